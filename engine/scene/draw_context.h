// What a node needs while drawing one frame.
#pragma once

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace engine {

struct DrawContext {
  Renderer* renderer = nullptr;
  float contentScale = 2.0f;  // texture pixels per point
  ClipRect clip;              // active clip, valid while hasClip
  bool hasClip = false;
};

// Draws the texture region src (texture pixels) so that it covers local rectangle
// (0, 0)..(size) of a node whose local-to-pixel transform is world.
void drawQuad(DrawContext& ctx, const Texture& texture, const PixelRect& src, Size size,
              const Affine& world, float opacity, Color3 tint);

}  // namespace engine
