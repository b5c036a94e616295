// Turns text into a picture with a TrueType font.
#pragma once

#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/image/image.h"

namespace engine {

struct TextStyle {
  std::string fontPath;  // full path
  int pixelSize = 24;
  Color4 fill{255, 255, 255, 255};
  int outlinePixels = 0;  // 0: none
  Color4 outline{0, 0, 0, 255};
};

class FontRenderer {
 public:
  virtual ~FontRenderer() = default;
  // False (and out empty) when the font cannot be opened; logged once per font.
  virtual bool render(const std::string& utf8, const TextStyle& style, Image& out) = 0;
};

// SDL_ttf.
std::unique_ptr<FontRenderer> createTtfFontRenderer();

}  // namespace engine
