// Text in a TrueType font with a colour and an optional outline. Size and outline width are in
// points; the text is drawn at content scale, so it stays sharp.
#pragma once

#include <string>

#include "engine/scene/sprite.h"
#include "engine/text/font_renderer.h"

namespace engine {

class Label : public Sprite {
 public:
  // fontPath is relative to the asset root ("Font/nikumaru.otf").
  static Label* create(const std::string& text, const std::string& fontPath, float size);

  void setText(const std::string& text);
  const std::string& text() const { return text_; }
  void setTextColor(Color4 color);
  void enableOutline(Color4 color, float width);

  Label() = default;

 private:
  void refresh();

  std::string text_;
  std::string fontPath_;
  float size_ = 24;
  Color4 fill_{255, 255, 255, 255};
  Color4 outline_{0, 0, 0, 255};
  float outlineWidth_ = 0;
};

}  // namespace engine
