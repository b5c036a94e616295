/*
 * Turns a textured quad under an affine transform into the renderer's terms: an upright rectangle,
 * an angle about its centre and mirror flags.
 */
#include "engine/scene/draw_context.h"

#include <algorithm>
#include <cmath>

namespace engine {

void drawQuad(DrawContext& ctx, const Texture& texture, const PixelRect& src, Size size,
              const Affine& world, float opacity, Color3 tint) {
  if (opacity <= 0 || size.width <= 0 || size.height <= 0) return;
  const std::uint8_t alpha = static_cast<std::uint8_t>(std::clamp(opacity, 0.0f, 255.0f) + 0.5f);
  // world maps into pixels with y down; the local top-left corner is (0, height).
  const Vec2 tl = world.apply({0, size.height});
  const Vec2 tr = world.apply({size.width, size.height});
  const Vec2 bl = world.apply({0, 0});
  const Vec2 u = tr - tl, v = bl - tl;
  if (std::fabs(u.y) < 1e-4f && std::fabs(v.x) < 1e-4f) {
    // No rotation: the common, fast case.
    PixelRect dst{std::min(tl.x, tr.x), std::min(tl.y, bl.y), std::fabs(u.x), std::fabs(v.y)};
    ctx.renderer->drawTexture(texture, src, dst, 0, u.x < 0, v.y < 0, alpha, tint);
    return;
  }
  const float w = std::hypot(u.x, u.y), h = std::hypot(v.x, v.y);
  const float angle = std::atan2(u.y, u.x) * 180.0f / 3.14159265f;
  // With y down, an unmirrored quad has a positive cross product: u = (1, 0), v = (0, 1) gives 1.
  // A left-right mirror, u = (-1, 0), gives -1 and is drawn as a half turn plus a vertical flip.
  const bool mirrored = (u.x * v.y - u.y * v.x) < 0;
  const Vec2 centre = tl + (u + v) * 0.5f;
  PixelRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  ctx.renderer->drawTexture(texture, src, dst, angle, false, mirrored, alpha, tint);
}

}  // namespace engine
