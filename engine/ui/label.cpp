/*
 * Draws a string into a texture for the sprite base to show. Each setter stores its value and
 * calls refresh, which renders the whole string again from the stored fields.
 */
#include "engine/ui/label.h"

#include <cmath>

#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

namespace engine {

Label* Label::create(const std::string& text, const std::string& fontPath, float size) {
  auto* l = new Label();
  l->text_ = text;
  l->fontPath_ = fontPath;
  l->size_ = size;
  l->refresh();
  return l;
}

void Label::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  refresh();
}

void Label::setTextColor(Color4 color) {
  fill_ = color;
  refresh();
}

void Label::enableOutline(Color4 color, float width) {
  outline_ = color;
  outlineWidth_ = width;
  refresh();
}

void Label::refresh() {
  Director* d = Director::get();
  const float scale = d->contentScale();
  TextStyle style;
  style.fontPath = d->files().assetPath(fontPath_);
  // Rounded to whole pixels with a floor of 1: 24 points at content scale 2 give 48.
  style.pixelSize = std::max(1, static_cast<int>(std::lround(size_ * scale)));
  style.fill = fill_;
  style.outline = outline_;
  style.outlinePixels = static_cast<int>(std::lround(outlineWidth_ * scale));
  Image image;
  // A failed or empty render drops the texture, so the previous text does not linger.
  if (d->fonts().render(text_, style, image) && !image.empty())
    setTexture(d->textures().fromImage(image));
  else
    setTexture(nullptr);
}

}  // namespace engine
