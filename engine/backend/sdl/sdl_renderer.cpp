/*
 * Draws the engine's textures and rectangles through an SDL_Renderer, in output pixels. Images are
 * converted once into static textures, and each draw then sets that texture's alpha and tint
 * before copying it. A frame begins with clear, which also drops the clip, and ends with present,
 * which does nothing when the target is an off-screen surface. The clip set by setClip stays in
 * force for later draws until it is replaced or cleared.
 */
#include "engine/backend/sdl/sdl_renderer.h"

#include <cstring>
#include <vector>

namespace engine {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
  // This mode governs fillRect, so translucent fills mix with what is beneath. Textures carry
  // their own blend mode, set in createTexture.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  // The software renderer draws into the surface, so it has to go first.
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> SdlRenderer::createTexture(const Image& image) {
  if (image.empty()) return nullptr;
  // ARGB8888 is the software renderer's own format: blits from it take the fast path.
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     image.width, image.height);
  if (!t) return nullptr;
  std::vector<std::uint8_t> argb(image.rgba.size());
  // SDL names packed formats from the highest bits down, so on a little-endian machine ABGR8888 is
  // R, G, B, A in memory, the order Image uses.
  SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), image.width * 4,
                    SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width * 4);
  SDL_UpdateTexture(t, nullptr, argb.data(), image.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_shared<SdlTexture>(t, image.width, image.height);
}

int SdlRenderer::pixelWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderer::pixelHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRenderer::clear(Color4 c) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::drawTexture(const Texture& texture, const PixelRect& src, const PixelRect& dst, float angle,
                              bool flipX, bool flipY, std::uint8_t alpha, Color3 tint) {
  // The cast is unchecked: the texture must come from an SdlRenderer.
  SDL_Texture* t = static_cast<const SdlTexture&>(texture).raw();
  // Full alpha and a white tint leave the software blitter on its plain path.
  SDL_SetTextureAlphaMod(t, alpha);
  // Both modulations stay on the texture after the draw, so they are set every time, or a shared
  // texture would keep the previous caller's tint.
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  // Source edges are cut to whole pixels, 10.9 to 10, while the destination keeps its fractions.
  const SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w),
                   static_cast<int>(src.h)};
  const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  if (angle == 0 && !flipX && !flipY) {
    SDL_RenderCopyF(renderer_, t, &s, &d);
    return;
  }
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  // The null centre makes SDL rotate about the middle of dst; the angle is in degrees, clockwise.
  SDL_RenderCopyExF(renderer_, t, &s, &d, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::fillRect(const PixelRect& dst, Color4 c) {
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  SDL_RenderFillRectF(renderer_, &d);
}

void SdlRenderer::setClip(const ClipRect* clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::present() {
  if (!surface_) SDL_RenderPresent(renderer_);
}

bool SdlRenderer::readPixels(Image& out) {
  const int w = pixelWidth(), h = pixelHeight();
  if (w <= 0 || h <= 0) return false;
  out.width = w;
  out.height = h;
  out.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, out.rgba.data(), w * 4) != 0) {
    // A failed read leaves the caller an empty image, not a blank one of full size.
    out = Image{};
    return false;
  }
  // Alpha is every fourth byte, starting at 3. Forcing it to 255 makes the frame opaque whatever
  // blending left in the target.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

}  // namespace engine
