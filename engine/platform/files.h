// Where the game reads its assets and writes its files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Files {
 public:
  void setAssetRoot(const std::string& dir);
  const std::string& assetRoot() const { return assetRoot_; }
  // Full path of an asset named by its relative path ("back/Game/Masu.png").
  std::string assetPath(const std::string& relative) const;

  // Created on set when missing.
  void setWritableDir(const std::string& dir);
  const std::string& writableDir() const { return writableDir_; }
  std::string writablePath(const std::string& fileName) const;

  static bool readAll(const std::string& path, std::vector<std::uint8_t>& out);
  static bool exists(const std::string& path);
  static bool makeDirs(const std::string& dir);

 private:
  std::string assetRoot_ = ".";
  std::string writableDir_ = ".";
};

}  // namespace engine
