// Contact sheet: every picture on a checkerboard with its name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct SheetEntry {
  std::string name;
  std::vector<std::uint8_t> png;
};

std::vector<std::uint8_t> drawSheet(const std::vector<SheetEntry>& pictures, std::string& error);

}  // namespace assetgen
