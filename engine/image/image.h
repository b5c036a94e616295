// Pictures in memory: straight-alpha RGBA, 8 bits a channel, rows top to bottom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes: R, G, B, A

  bool empty() const { return width <= 0 || height <= 0; }
};

namespace images {

// Decoding refuses anything larger: such a picture is hostile or broken, never ours.
constexpr int kMaxSide = 4096;
constexpr std::size_t kMaxEncodedBytes = 8u << 20;

// PNG or JPEG bytes to an image. False (and `out` left empty) when the bytes do not decode,
// are over kMaxEncodedBytes, or the header claims a side over kMaxSide; the size is checked
// from the header before any pixel memory is allocated.
bool decode(const std::uint8_t* data, std::size_t size, Image& out);
// Reads and decodes a file (full path). False when it is missing or does not decode.
bool loadFile(const std::string& path, Image& out);
// Writes a PNG (full path); withAlpha false writes RGB, dropping the alpha channel.
bool savePng(const Image& image, const std::string& path, bool withAlpha);

}  // namespace images
}  // namespace engine
