// The drawing surface: a window on the desktop, an off-screen picture when headless.
#pragma once

#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace engine {

class View {
 public:
  virtual ~View() = default;
  virtual Renderer& renderer() = 0;
  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;
  virtual bool isHeadless() const = 0;
  virtual const std::string& name() const = 0;

  // A window of the given pixel size (SDL picks the driver), or null when none can be made.
  static std::unique_ptr<View> createWindow(const std::string& name, int width, int height);
  // An off-screen surface drawn by SDL's software renderer; needs no display.
  static std::unique_ptr<View> createHeadless(int width, int height);
};

}  // namespace engine
