/*
 * Reads armature files on request and keeps their armatures in one map by name. addFile remembers
 * either outcome per path in loaded_ or refused_, so a path goes to disk once. find looks only in
 * the map and never loads, so addFile has to come first.
 */
#include "engine/armature/armature_library.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/scene/director.h"

namespace engine {

ArmatureLibrary& ArmatureLibrary::shared() {
  // Never deleted, so no destructor runs at exit and other static objects can still use the
  // library while they are torn down.
  static ArmatureLibrary* library = new ArmatureLibrary();
  return *library;
}

bool ArmatureLibrary::addFile(const std::string& relativePath) {
  if (loaded_.count(relativePath)) return true;
  if (refused_.count(relativePath)) return false;
  const std::string path = Director::get()->files().assetPath(relativePath);
  std::vector<std::uint8_t> bytes;
  std::vector<ArmatureData> armatures;
  std::string error;
  if (!Files::readAll(path, bytes)) {
    error = "missing or unreadable";
  } else {
    const auto slash = relativePath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : relativePath.substr(0, slash);
    parseArmatureFile(std::string(bytes.begin(), bytes.end()), folder, armatures, error);
  }
  // A failed read and a failed parse both arrive here through error, before anything is
  // registered.
  if (!error.empty()) {
    logLine("armature file refused: " + path + ": " + error);
    refused_.insert(relativePath);
    return false;
  }
  for (ArmatureData& a : armatures) {
    // Copied first, because the move on the next line takes a.name along with the rest.
    std::string name = a.name;
    // Replacing an entry only swaps the pointer: whoever still holds the old armature keeps it
    // alive.
    armatures_[name] = std::make_shared<const ArmatureData>(std::move(a));
  }
  loaded_.insert(relativePath);
  return true;
}

std::shared_ptr<const ArmatureData> ArmatureLibrary::find(const std::string& armatureName) const {
  auto it = armatures_.find(armatureName);
  return it == armatures_.end() ? nullptr : it->second;
}

}  // namespace engine
