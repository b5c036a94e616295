// Measures a frame of the engine against a raw SDL loop that draws the same textures at the
// same places on the same renderer: the engine's own cost is the difference.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace frame_harness {

inline SDL_Renderer* sdlRenderer() {
  return static_cast<engine::SdlRenderer&>(engine::Director::get()->view()->renderer()).raw();
}

// One texture copy of the raw loop.
struct RawDraw {
  SDL_Texture* texture;
  SDL_FRect dst;
};

// Walks a scene the way the engine draws it and records every sprite's texture and pixel rect,
// so that the raw loop draws exactly the same pictures at the same places.
inline void collect(engine::Node* node, std::vector<RawDraw>& out) {
  if (!node->isVisible()) return;
  const auto& kids = node->sortedChildren();
  for (engine::Node* c : kids)
    if (c->localZOrder() < 0) collect(c, out);
  if (auto* s = dynamic_cast<engine::Sprite*>(node); s && s->texture()) {
    const engine::Rect box = node->worldBoundingBox();
    engine::Director* d = engine::Director::get();
    const float k = d->pixelsPerPoint(), h = d->visibleSize().height;
    out.push_back({static_cast<engine::SdlTexture&>(*s->texture()).raw(),
                   {box.minX() * k, (h - box.maxY()) * k, box.size.width * k, box.size.height * k}});
  }
  for (engine::Node* c : kids)
    if (c->localZOrder() >= 0) collect(c, out);
}

// The raw frame: clear, copy every recorded picture, present.
inline void rawFrame(const std::vector<RawDraw>& draws) {
  SDL_Renderer* r = sdlRenderer();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (const RawDraw& d : draws) SDL_RenderCopyF(r, d.texture, nullptr, &d.dst);
  SDL_RenderPresent(r);
}

}  // namespace frame_harness
