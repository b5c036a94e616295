// SDL_Renderer behind the engine's Renderer: a window's renderer, or the software renderer on an
// off-screen surface.
#pragma once

#include <SDL.h>

#include "engine/render/renderer.h"

namespace engine {

class SdlTexture : public Texture {
 public:
  SdlTexture(SDL_Texture* t, int w, int h) : Texture(w, h), texture_(t) {}
  ~SdlTexture() override { SDL_DestroyTexture(texture_); }
  SDL_Texture* raw() const { return texture_; }

 private:
  SDL_Texture* texture_;
};

class SdlRenderer : public Renderer {
 public:
  // Takes ownership of renderer; surface (headless) may be null.
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
  ~SdlRenderer() override;

  std::shared_ptr<Texture> createTexture(const Image& image) override;
  int pixelWidth() const override;
  int pixelHeight() const override;
  void clear(Color4 color) override;
  void drawTexture(const Texture& texture, const PixelRect& src, const PixelRect& dst, float angle,
                   bool flipX, bool flipY, std::uint8_t alpha, Color3 tint) override;
  void fillRect(const PixelRect& dst, Color4 color) override;
  void setClip(const ClipRect* clip) override;
  void present() override;
  bool readPixels(Image& out) override;

  SDL_Renderer* raw() const { return renderer_; }

 private:
  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
};

}  // namespace engine
