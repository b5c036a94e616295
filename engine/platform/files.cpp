/*
 * Joins names onto an asset root and a writable directory, and reports file system errors as false
 * rather than by throwing.
 */
#include "engine/platform/files.h"

#include <fstream>
#include <system_error>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

void Files::setAssetRoot(const std::string& dir) { assetRoot_ = dir.empty() ? "." : dir; }

std::string Files::assetPath(const std::string& relative) const {
  if (!relative.empty() && relative[0] == '/') return relative;
  return assetRoot_ + "/" + relative;
}

void Files::setWritableDir(const std::string& dir) {
  writableDir_ = dir.empty() ? "." : dir;
  makeDirs(writableDir_);
}

std::string Files::writablePath(const std::string& fileName) const {
  return writableDir_ + "/" + fileName;
}

bool Files::readAll(const std::string& path, std::vector<std::uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  in.seekg(0);
  // The buffer is sized before the read, so after a false result it may hold partial data.
  out.resize(static_cast<std::size_t>(size));
  if (size > 0) in.read(reinterpret_cast<char*>(out.data()), size);
  return static_cast<bool>(in);
}

bool Files::exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Files::makeDirs(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // create_directories also returns false when the directory already exists, so the result comes
  // from checking what is there now.
  return fs::is_directory(dir, ec);
}

}  // namespace engine
