// Every armature the game has loaded, by name. Screens register the files they use when they
// are set up; a file is read once, however often it is registered.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/armature/armature_data.h"

namespace engine {

class ArmatureLibrary {
 public:
  // Lives for the whole process, as the screens expect.
  static ArmatureLibrary& shared();

  // Reads an `.ExportJson` file by its asset path ("Rogo/Rogo.ExportJson") and registers every
  // armature in it by name (a name loaded before is replaced). A missing or broken file is
  // refused whole with one log line and not read again. True when the file's armatures are in.
  bool addFile(const std::string& relativePath);
  bool isLoaded(const std::string& relativePath) const { return loaded_.count(relativePath) != 0; }

  // Null for a name never loaded.
  std::shared_ptr<const ArmatureData> find(const std::string& armatureName) const;

 private:
  ArmatureLibrary() = default;

  std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
  std::set<std::string> loaded_, refused_;
};

}  // namespace engine
