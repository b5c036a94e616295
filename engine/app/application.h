// The object the platform drives: start-up, background and foreground.
#pragma once

namespace engine {

struct SurfaceAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8;
  int depth = 24, stencil = 8;
};

class Application {
 public:
  virtual ~Application() = default;
  // Asked before the drawing surface is made.
  virtual SurfaceAttributes surfaceAttributes() const { return {}; }
  // The platform is up: configure the view and open the first screen.
  virtual bool launchFinished() = 0;
  virtual void enteredBackground() = 0;
  virtual void enteringForeground() = 0;
};

}  // namespace engine
