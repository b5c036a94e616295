/*
 * Holds a picture as plain RGB bytes and turns it into a PNG file with zlib. `writePng` has
 * `encodePng` build the whole file in memory, then writes it in one go. Encoding puts a filter
 * byte before each row, compresses all rows as one stream and wraps the result in checksummed
 * chunks.
 */
#include "tools/stages/png.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace stages {
namespace {

// PNG numbers have their highest byte first: 258 is written as 0, 0, 1, 2.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, because the checksum covers the type and the data but not
  // the length.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

Picture::Picture(int w, int h, uint32_t colour) : width(w), height(h), rgb(size_t(w) * h * 3) {
  fill(0, 0, w, h, colour);
}

void Picture::fill(int x, int y, int w, int h, uint32_t colour) {
  // Clipping both ends lets callers draw partly or wholly outside: x = -3 with w = 5 fills columns
  // 0 and 1, and a rectangle fully outside gives an empty loop.
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      uint8_t* p = &rgb[(size_t(py) * width + px) * 3];
      p[0] = static_cast<uint8_t>(colour >> 16);
      p[1] = static_cast<uint8_t>(colour >> 8);
      p[2] = static_cast<uint8_t>(colour);
    }
  }
}

std::vector<uint8_t> encodePng(const Picture& picture) {
  std::vector<uint8_t> raw;  // each row: filter byte 0, then the pixels
  raw.reserve(size_t(picture.height) * (picture.width * 3 + 1));
  for (int y = 0; y < picture.height; ++y) {
    raw.push_back(0);
    const uint8_t* row = &picture.rgb[size_t(y) * picture.width * 3];
    raw.insert(raw.end(), row, row + picture.width * 3);
  }
  // `compressBound` gives the worst case, so the buffer is large enough. `compress2` then replaces
  // `packedSize` with the real length, and the resize drops the unused tail.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
    return {};
  packed.resize(packedSize);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  put32(header, static_cast<uint32_t>(picture.width));
  put32(header, static_cast<uint32_t>(picture.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter set, no interlace
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", {});
  return out;
}

bool writePng(const std::string& path, const Picture& picture, std::string* error) {
  // Encoded before the file is opened, since "wb" empties an existing file and a failed
  // compression should not cost the old picture.
  const std::vector<uint8_t> bytes = encodePng(picture);
  if (bytes.empty()) {
    *error = "could not compress the picture";
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    *error = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closed even after a short write, so the handle is released. The result counts because buffered
  // bytes may reach the disk only now.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    *error = "write failed";
    return false;
  }
  return true;
}

}  // namespace stages
