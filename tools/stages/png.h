// Writes 8-bit RGB pictures as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stages {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width x height x 3, rows from the top

  Picture(int w, int h, uint32_t colour);
  void fill(int x, int y, int w, int h, uint32_t colour);  // 0xRRGGBB, clipped to the picture
};

// The PNG file's bytes; empty if compression fails.
std::vector<uint8_t> encodePng(const Picture& picture);
// False, with a reason in `error`, when the file cannot be written.
bool writePng(const std::string& path, const Picture& picture, std::string* error);

}  // namespace stages
