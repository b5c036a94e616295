// Windows and off-screen surfaces.
#include <SDL.h>

#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/base/log.h"
#include "engine/render/view.h"

namespace engine {
namespace {

// Owns a window and the renderer that draws to it. A null window marks the view as headless.
class SdlView : public View {
 public:
  SdlView(std::string name, SDL_Window* window, std::unique_ptr<SdlRenderer> renderer)
      : name_(std::move(name)), window_(window), renderer_(std::move(renderer)) {}
  ~SdlView() override {
    // Members are destroyed only after this body ends, so without the explicit reset the window
    // would go before the renderer made for it.
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
  }
  Renderer& renderer() override { return *renderer_; }
  int pixelWidth() const override { return renderer_->pixelWidth(); }
  int pixelHeight() const override { return renderer_->pixelHeight(); }
  bool isHeadless() const override { return window_ == nullptr; }
  const std::string& name() const override { return name_; }

 private:
  std::string name_;
  SDL_Window* window_;
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace

std::unique_ptr<View> View::createWindow(const std::string& name, int width, int height) {
  // Video is started on first use, so a headless run gets by without a display.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    logLine(std::string("no display for a window: ") + SDL_GetError());
    return nullptr;
  }
  // SDL reads these attributes when it creates a window or context, so they have to be set first.
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // With high DPI allowed, the output can hold more pixels than the requested width and height.
  // Pixel sizes are therefore asked of the renderer.
  SDL_Window* window = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    logLine(std::string("window could not be created: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  // Falls back to software drawing when no renderer with vsync can be had.
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    logLine(std::string("renderer could not be created: ") + SDL_GetError());
    // No SdlView owns the window yet, so this path has to destroy it.
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::make_unique<SdlView>(name, window, std::make_unique<SdlRenderer>(r, nullptr));
}

std::unique_ptr<View> View::createHeadless(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    logLine(std::string("off-screen surface could not be created: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    logLine(std::string("software renderer could not be created: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  // SdlRenderer takes both the renderer and the surface and frees them in its destructor. The
  // surface has the same pixel format as the textures from createTexture.
  return std::make_unique<SdlView>("headless", nullptr, std::make_unique<SdlRenderer>(r, surface));
}

}  // namespace engine
