// Text pictures with SDL_ttf. Fill and outline use separate font handles, since setting an
// outline on a handle flushes its glyph cache.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <tuple>

#include "engine/base/log.h"
#include "engine/text/font_renderer.h"

namespace engine {
namespace {

// Caches one open font per path, size and outline width, and keeps them all until it is destroyed.
class TtfFontRenderer : public FontRenderer {
 public:
  ~TtfFontRenderer() override {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [key, font] : fonts_)
      if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
  }

  bool render(const std::string& utf8, const TextStyle& style, Image& out) override {
    out = Image{};
    if (!ready_) {
      if (TTF_Init() != 0) {
        logLine(std::string("text rendering unavailable: ") + TTF_GetError());
        return false;
      }
      ready_ = true;
    }
    TTF_Font* fill = font(style.fontPath, style.pixelSize, 0);
    // The font is checked before the text, so an empty string with a missing font fails, while
    // with a working font it succeeds and leaves an empty image.
    if (!fill) return false;
    if (utf8.empty()) return true;
    const SDL_Color fc{style.fill.r, style.fill.g, style.fill.b, style.fill.a};
    SDL_Surface* text = TTF_RenderUTF8_Blended(fill, utf8.c_str(), fc);
    if (!text) return false;
    SDL_Surface* result = text;
    if (style.outlinePixels > 0) {
      TTF_Font* outlineFont = font(style.fontPath, style.pixelSize, style.outlinePixels);
      const SDL_Color oc{style.outline.r, style.outline.g, style.outline.b, style.outline.a};
      // If the outline cannot be made, the plain fill is returned instead of failing.
      SDL_Surface* back = outlineFont ? TTF_RenderUTF8_Blended(outlineFont, utf8.c_str(), oc) : nullptr;
      if (back) {
        // The outlined picture grows by the outline width on each side, so the fill is shifted to
        // stay centred: with an outline of 2 it is placed at (2, 2).
        SDL_Rect at{style.outlinePixels, style.outlinePixels, text->w, text->h};
        // Blending lets the outline show through the transparent parts of the fill.
        SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(text, nullptr, back, &at);
        SDL_FreeSurface(text);
        result = back;
      }
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(result, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(result);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row, because a surface's pitch may be larger than width * 4, while Image rows
    // are packed.
    for (int y = 0; y < rgba->h; ++y)
      std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                  out.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4);
    SDL_FreeSurface(rgba);
    return true;
  }

 private:
  TTF_Font* font(const std::string& path, int size, int outline) {
    const auto key = std::make_tuple(path, size, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) {
      // The set holds paths alone, so a missing font is logged once, not once per size.
      if (failed_.insert(path).second) logLine("font missing or unreadable: " + path);
    } else if (outline > 0) {
      TTF_SetFontOutline(f, outline);
    }
    // A null is stored too, so a font that failed is not opened again on each call.
    fonts_[key] = f;
    return f;
  }

  bool ready_ = false;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
  std::set<std::string> failed_;
};

}  // namespace

std::unique_ptr<FontRenderer> createTtfFontRenderer() { return std::make_unique<TtfFontRenderer>(); }

}  // namespace engine
