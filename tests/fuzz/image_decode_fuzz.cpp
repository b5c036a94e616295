// Picture bytes from anywhere (a banner fetched from the web) must decode or fail cleanly, never
// crash or allocate without bound.
#include <cstddef>
#include <cstdint>

#include "engine/base/log.h"
#include "engine/image/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::setLogSink([](const std::string&) {});
    return true;
  }();
  (void)quiet;
  engine::Image image;
  if (engine::images::decode(data, size, image)) {
    // A decoded picture is whole and within the limits.
    if (image.width <= 0 || image.height <= 0 || image.width > engine::images::kMaxSide ||
        image.height > engine::images::kMaxSide ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
      __builtin_trap();
  } else if (!image.empty()) {
    __builtin_trap();
  }
  return 0;
}
