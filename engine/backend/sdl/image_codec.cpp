// PNG/JPEG decoding and PNG writing with SDL_image. Only software surfaces: no SDL_Init needed.
//
// Decoding reads the picture size from the header first, so a hostile header cannot make the
// decoder allocate gigabytes before we notice.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/image/image.h"

namespace engine {
namespace images {
namespace {

enum class Format { Png, Jpeg };

// What the byte-level readers find before SDL_image sees the data. decodeChecked holds it against
// the side limit first and against the decoded surface afterwards.
struct Header {
  Format format = Format::Png;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Big-endian reads, as both formats store their numbers: 0x01 0x2C gives 300. Neither checks
// bounds, so the caller must know that the 2 or 4 bytes are there.
std::uint32_t be16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }
std::uint32_t be32(const std::uint8_t* p) { return (be16(p) << 16) | be16(p + 2); }

// PNG: 8-byte signature, then the IHDR chunk (length, "IHDR", width, height, ...).
bool readPngHeader(const std::uint8_t* data, std::size_t size, Header& header, std::string& error) {
  // 24 bytes reach to the end of the height: signature 8, chunk length 4, "IHDR" 4, width 4,
  // height 4. The reads at offsets 16 and 20 below rely on this test.
  if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) {
    error = "PNG without an IHDR header";
    return false;
  }
  // Every chunk must lie whole inside the bytes, up to IEND: libpng skips a chunk that claims
  // more than follows by reading on past the end, and never returns.
  for (std::size_t pos = 8;;) {
    // 12 bytes is the least a chunk takes: length, type and checksum around empty data.
    if (pos + 12 > size) {
      error = "PNG is truncated";
      return false;
    }
    const std::uint32_t length = be32(data + pos);
    // Subtracting from size cannot wrap, because the test above proved pos + 12 fits, whereas
    // adding a huge length to pos could overflow a 32-bit size_t.
    if (length > 0x7FFFFFFFu || length > size - pos - 12) {
      error = "PNG chunk runs past the end of the data";
      return false;
    }
    if (std::memcmp(data + pos + 4, "IEND", 4) == 0) break;
    // Steps over length, type, data and checksum: an IHDR with 13 bytes of data moves pos from 8
    // to 33.
    pos += 12 + length;
  }
  header.format = Format::Png;
  header.width = be32(data + 16);
  header.height = be32(data + 20);
  return true;
}

bool isJpegFrameMarker(std::uint8_t marker) {
  // SOF0..SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// JPEG: walk the marker segments after SOI up to the frame header (SOFn), which holds the size.
bool readJpegHeader(const std::uint8_t* data, std::size_t size, Header& header, std::string& error) {
  // Starts behind the two SOI bytes, which readHeader has matched. Each break below leads to the
  // shared "truncated or damaged" error at the end.
  std::size_t pos = 2;
  while (true) {
    if (pos >= size || data[pos] != 0xFF) break;
    while (pos < size && data[pos] == 0xFF) ++pos;  // fill bytes
    if (pos >= size) break;
    const std::uint8_t marker = data[pos++];
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length field
    // A second start of image, the end of image or the start of scan data: the size should have
    // come before these, so the walk gives up.
    if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) {
      error = "JPEG without a frame header before its data";
      return false;
    }
    if (pos + 2 > size) break;
    const std::size_t length = be16(data + pos);
    // The length counts its own two bytes, so a smaller value is damage.
    if (length < 2) break;
    if (isJpegFrameMarker(marker)) {
      // length(2) precision(1) height(2) width(2)
      if (length < 7 || pos + 7 > size) break;
      header.format = Format::Jpeg;
      // JPEG stores the height before the width, the reverse of PNG.
      header.height = be16(data + pos + 3);
      header.width = be16(data + pos + 5);
      return true;
    }
    // pos stands on the length field, so adding the length lands on the next marker: a 16-byte
    // segment whose length is at offset 4 leads to 20.
    pos += length;
  }
  error = "JPEG header is truncated or damaged";
  return false;
}

// The format is chosen by the leading bytes and not by a file name, so a JPEG named .png still
// decodes. The third JPEG byte is the 0xFF that opens the first marker after SOI.
bool readHeader(const std::uint8_t* data, std::size_t size, Header& header, std::string& error) {
  static const std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return readPngHeader(data, size, header, error);
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
    return readJpegHeader(data, size, header, error);
  error = "not a PNG or JPEG picture";
  return false;
}

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Goes from cheap checks to costly work: byte count, header, side limit, decode, conversion to
// RGBA. out is not written until the last check has passed.
bool decodeChecked(const std::uint8_t* data, std::size_t size, Image& out, std::string& error) {
  if (!data || size == 0) {
    error = "no bytes";
    return false;
  }
  if (size > kMaxEncodedBytes) {
    error = "encoded picture of " + std::to_string(size) + " bytes is over the limit";
    return false;
  }
  Header header;
  if (!readHeader(data, size, header, error)) return false;
  // Compared as unsigned, since a PNG width above 0x7FFFFFFF would turn negative as an int. Past
  // this point both sides fit the int casts below.
  if (header.width == 0 || header.height == 0 || header.width > static_cast<std::uint32_t>(kMaxSide) ||
      header.height > static_cast<std::uint32_t>(kMaxSide)) {
    error = "header claims " + std::to_string(header.width) + "x" + std::to_string(header.height) +
            ", outside 1.." + std::to_string(kMaxSide);
    return false;
  }

  SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!source) {
    error = SDL_GetError();
    return false;
  }
  // The 1 makes SDL_image close source whether or not decoding works, so it must not be closed
  // here. The stream reads data in place, without a copy.
  SurfacePtr loaded(IMG_LoadTyped_RW(source, 1, header.format == Format::Png ? "PNG" : "JPG"));
  if (!loaded) {
    error = std::string("does not decode: ") + IMG_GetError();
    return false;
  }
  // The side limit was applied to the header's numbers only, so a surface of another size has not
  // been held to it.
  if (loaded->w != static_cast<int>(header.width) || loaded->h != static_cast<int>(header.height)) {
    error = "decoded size differs from the header";
    return false;
  }
  // RGBA32 is R, G, B, A in memory whatever the byte order; a colour key becomes alpha here.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    error = SDL_GetError();
    return false;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  // Copied row by row because SDL may pad its rows: pitch is the step in the surface, while rows
  // in out follow each other with no gap.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.rgba.data() + rowBytes * static_cast<std::size_t>(y), pixels + static_cast<std::size_t>(y) * rgba->pitch,
                rowBytes);
  return true;
}

// An SDL_RWops that appends to a byte vector, so a PNG is complete in memory before any file exists.
SDL_RWops* vectorWriter(std::vector<std::uint8_t>& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  // The stream keeps only this pointer, so the vector must stay in place until the stream is
  // closed.
  rw->hidden.unknown.data1 = &bytes;
  rw->hidden.unknown.data2 = nullptr;  // write position, as an integer
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    auto* v = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
    const auto pos = static_cast<Sint64>(reinterpret_cast<std::uintptr_t>(self->hidden.unknown.data2));
    // Stands as it is for RW_SEEK_SET; the other two origins replace it.
    Sint64 next = offset;
    if (whence == RW_SEEK_CUR) next = pos + offset;
    if (whence == RW_SEEK_END) next = static_cast<Sint64>(v->size()) + offset;
    if (next < 0) return SDL_SetError("seek before start");
    // A position beyond the end is accepted and nothing grows yet. The next write resizes the
    // vector, which fills the gap with zeros.
    self->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<std::uintptr_t>(next));
    return next;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* ptr, size_t size, size_t count) -> size_t {
    auto* v = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
    const auto pos = reinterpret_cast<std::uintptr_t>(self->hidden.unknown.data2);
    const std::size_t bytes = size * count;
    // Grows only by what passes the end, so a write after a seek back overwrites in place: with
    // 100 bytes and the position at 96, writing 8 makes 104.
    if (v->size() < pos + bytes) v->resize(pos + bytes);
    if (bytes) std::memcpy(v->data() + pos, ptr, bytes);
    self->hidden.unknown.data2 = reinterpret_cast<void*>(pos + bytes);
    // SDL 2 expects the number of objects written here, not the number of bytes.
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    // Frees the stream alone; the vector and the finished PNG in it stay with the caller.
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

bool encodePng(const Image& image, bool withAlpha, std::vector<std::uint8_t>& png, std::string& error) {
  const int bytesPerPixel = withAlpha ? 4 : 3;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, bytesPerPixel * 8,
                                                    withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24));
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* from = image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4;
    // Steps by pitch, not by width * 3: an RGB row of 3 pixels is 9 bytes but may occupy 12.
    std::uint8_t* to = pixels + static_cast<std::size_t>(y) * surface->pitch;
    if (withAlpha) {
      std::memcpy(to, from, static_cast<std::size_t>(image.width) * 4);
    } else {
      for (int x = 0; x < image.width; ++x, from += 4, to += 3) {
        // Alpha is dropped, not blended, so a transparent pixel is saved with its stored colour.
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
      }
    }
  }
  SDL_RWops* writer = vectorWriter(png);
  if (!writer) {
    error = SDL_GetError();
    return false;
  }
  // The 1 hands writer over to be closed, which frees it, so neither path below touches it again.
  if (IMG_SavePNG_RW(surface.get(), writer, 1) != 0) {
    error = IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace

bool decode(const std::uint8_t* data, std::size_t size, Image& out) {
  // Emptied before the bytes are read, so data must not point into out. A caller that ignores the
  // result finds an empty picture, not the previous one.
  out = Image{};
  std::string error;
  if (decodeChecked(data, size, out, error)) return true;
  out = Image{};
  logLine("image: refused: " + error);
  return false;
}

bool loadFile(const std::string& path, Image& out) {
  out = Image{};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    logLine("image: cannot open " + path);
    return false;
  }
  // The length is taken from the end position, so the size limit is applied before memory is
  // allocated for the file.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) {
    logLine("image: cannot read " + path);
    return false;
  }
  if (static_cast<std::uint64_t>(size) > kMaxEncodedBytes) {
    logLine("image: " + path + " is over the size limit (" + std::to_string(size) + " bytes)");
    return false;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  // An empty file skips the read and is refused by decodeChecked with "no bytes".
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    logLine("image: cannot read " + path);
    return false;
  }
  std::string error;
  if (decodeChecked(bytes.data(), bytes.size(), out, error)) return true;
  out = Image{};
  logLine("image: " + path + ": " + error);
  return false;
}

bool savePng(const Image& image, const std::string& path, bool withAlpha) {
  // encodePng copies by width and height without looking at the buffer's length, so a shorter
  // buffer would be read past its end. The cast comes first so that the product is worked out in
  // size_t, not int.
  if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    logLine("image: not saving " + path + ": picture is empty or its pixels do not match its size");
    return false;
  }
  std::vector<std::uint8_t> png;
  std::string error;
  if (!encodePng(image, withAlpha, png, error)) {
    logLine("image: cannot encode " + path + ": " + error);
    return false;
  }
  // Write beside the target and rename, so a reader never sees half a file and a failed write
  // leaves nothing behind (and an older picture of that name intact).
  const std::string partial = path + ".part";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (!file) {
    logLine("image: cannot write " + path);
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // fclose writes out what is still buffered, so a full disk may show up only here. It runs even
  // after a short write, so the file is closed before it is renamed or removed.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || std::rename(partial.c_str(), path.c_str()) != 0) {
    std::remove(partial.c_str());
    logLine("image: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace images
}  // namespace engine
