/*
 * Draws a plain colour box by mapping the node's content rectangle through its world transform.
 */
#include "engine/scene/color_rect.h"

#include <algorithm>

#include "engine/scene/draw_context.h"

namespace engine {

ColorRect* ColorRect::create(Color4 color, Size size) {
  auto* r = new ColorRect();
  r->fill_ = color;
  r->setContentSize(size);
  return r;
}

void ColorRect::draw(DrawContext& ctx, const Affine& world, float opacity) {
  // Axis-aligned only: enough for panels and stand-ins.
  const Rect box = transformRect({0, 0, contentSize().width, contentSize().height}, world);
  Color4 c = fill_;
  // Opacity runs 0..255 like alpha: a fill alpha of 200 at opacity 127.5 gives 100.
  c.a = static_cast<std::uint8_t>(std::clamp(c.a * opacity / 255.0f, 0.0f, 255.0f));
  ctx.renderer->fillRect({box.minX(), box.minY(), box.size.width, box.size.height}, c);
}

}  // namespace engine
