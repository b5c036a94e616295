// Pictures made in the test itself, and pixel reads of drawn frames.
#pragma once

#include <array>
#include <cstdint>

#include "engine/image/image.h"

namespace test_support {

// An opaque picture of one colour.
inline engine::Image solidImage(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  engine::Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
    img.rgba[i] = r;
    img.rgba[i + 1] = g;
    img.rgba[i + 2] = b;
    img.rgba[i + 3] = 255;
  }
  return img;
}

// R, G, B of one pixel (x, y from the top-left).
inline std::array<int, 3> pixelAt(const engine::Image& img, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 4;
  return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
}

}  // namespace test_support
