// A filled rectangle of its content size.
#pragma once

#include "engine/scene/node.h"

namespace engine {

class ColorRect : public Node {
 public:
  static ColorRect* create(Color4 color, Size size);
  void setFill(Color4 c) { fill_ = c; }
  Color4 fill() const { return fill_; }

  ColorRect() = default;

 protected:
  void draw(DrawContext& ctx, const Affine& world, float opacity) override;

 private:
  Color4 fill_;
};

}  // namespace engine
