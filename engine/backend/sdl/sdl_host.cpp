// The desktop's frame loop and event pump.
#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/app/host.h"
#include "engine/base/log.h"
#include "engine/image/image.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

int gWindowWidth = 450, gWindowHeight = 900;

// Turns SDL events into touch and lifecycle calls on the engine. The backgrounded flag makes the
// two lifecycle calls alternate, since one return to the foreground can arrive as more than one
// event, such as RESTORED and SHOWN.
struct Pump {
  Application& app;
  bool backgrounded = false;
  bool mouseDown = false;
  bool quit = false;

  void toBackground() {
    if (backgrounded) return;
    backgrounded = true;
    app.enteredBackground();
  }
  void toForeground() {
    if (!backgrounded) return;
    backgrounded = false;
    app.enteringForeground();
  }

  // Window coordinates to touch coordinates (design points from the top of the visible area).
  static Vec2 toPoints(SDL_Window* window, float x, float y) {
    Director* d = Director::get();
    // The 1s keep the division below defined when the event names no window.
    int ww = 1, wh = 1;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    const float outW = d->view() ? static_cast<float>(d->view()->pixelWidth()) : ww;
    // On a high-density display one window unit covers several pixels. With a 450-unit window, 900
    // output pixels and 2 pixels per point, x = 100 becomes 200 pixels and then 100 points. The
    // horizontal ratio serves y as well.
    const float pixelsPerWindowUnit = outW / ww;
    const float ppp = d->pixelsPerPoint();
    return {x * pixelsPerWindowUnit / ppp, y * pixelsPerWindowUnit / ppp};
  }

  void handle(const SDL_Event& e) {
    Director* d = Director::get();
    // Only the mouse cases use this lookup; their events keep windowID at the same place in the
    // union as window events do.
    SDL_Window* window = SDL_GetWindowFromID(e.window.windowID);
    switch (e.type) {
      case SDL_QUIT:
        quit = true;
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE) quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        toBackground();
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        toForeground();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) toBackground();
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) toForeground();
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also reports fingers as mouse events under SDL_TOUCH_MOUSEID. They are skipped here
        // because the finger cases already deliver them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown = true;
        d->touchesBegan({{0, toPoints(window, e.button.x, e.button.y)}});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
        d->touchesMoved({{0, toPoints(window, e.motion.x, e.motion.y)}});
        break;
      case SDL_MOUSEBUTTONUP:
        // Without a recorded press there is no touch to end, so a stray release is dropped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
        mouseDown = false;
        d->touchesEnded({{0, toPoints(window, e.button.x, e.button.y)}});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions run from 0 to 1 across the window. Height is derived from the visible
        // width and the view's pixel proportions: 320 points wide on 640 x 1280 pixels gives 640
        // points, so y = 0.5 lands at 320.
        const Size vis = d->visibleSize();
        // The added 1 keeps finger ids clear of 0, which is the mouse: finger 1002 becomes touch
        // 3.
        const TouchPoint p{static_cast<int>(e.tfinger.fingerId % 1000) + 1,
                           {e.tfinger.x * vis.width, e.tfinger.y * vis.width * (d->view() ? float(d->view()->pixelHeight()) / d->view()->pixelWidth() : 2.0f)}};
        if (e.type == SDL_FINGERDOWN) d->touchesBegan({p});
        if (e.type == SDL_FINGERMOTION) d->touchesMoved({p});
        if (e.type == SDL_FINGERUP) d->touchesEnded({p});
        break;
      }
      default:
        break;
    }
  }
};

// A failure is only logged, so it does not change the exit code of runHost.
void writeScreenshot(const std::string& path) {
  Director* d = Director::get();
  Image frame;
  if (!d->view() || !d->view()->renderer().readPixels(frame) || !images::savePng(frame, path, false))
    logLine("screenshot could not be written: " + path);
}

}  // namespace

// runHost stores the size before launchFinished, so the application can read it while it launches.
void setPreferredWindowSize(int width, int height) {
  gWindowWidth = width;
  gWindowHeight = height;
}

void preferredWindowSize(int& width, int& height) {
  width = gWindowWidth;
  height = gWindowHeight;
}

// Returns 1 when there is no view to draw into, and 0 after a completed run and shutdown.
int runHost(Application& app, const HostOptions& options) {
  Director* d = Director::get();
  (void)app.surfaceAttributes();
  if (options.headless) {
    // The platform supplies the surface; the application reuses it.
    d->setView(View::createHeadless(options.width, options.height));
    if (!d->view()) return 1;
    d->clock().useWallClock(false);
  } else {
    setPreferredWindowSize(options.width, options.height);
    d->clock().useWallClock(true);
  }
  // In a window run the application has to have set the director's view by the time this returns;
  // the host creates one only when headless.
  app.launchFinished();
  if (!d->view()) {
    logLine("no view to draw into");
    return 1;
  }

  Pump pump{app};
  const double step = d->frameInterval();
  auto last = std::chrono::steady_clock::now();
  // A negative frame count runs until quit. The sign is tested before the cast, which would turn
  // -1 into a huge number.
  for (std::uint64_t frame = 0; options.frames < 0 || frame < static_cast<std::uint64_t>(options.frames);) {
    if (!options.headless) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) pump.handle(e);
      if (pump.quit) break;
    }
    // While a window's loop is stopped, the hook runs on each pass with the same frame number,
    // since only stepped frames are counted.
    if (options.beforeFrame) options.beforeFrame(frame, d->clock().frameTime());
    if (options.headless) {
      d->stepFrame(step);
      ++frame;
      continue;
    }
    const auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    // Updated even when no frame is stepped, so time spent stopped is not charged to the first
    // frame afterwards.
    last = now;
    if (dt > 0.1) dt = 0.1;  // after a stall, do not jump the game ahead
    if (d->isLoopRunning()) {
      d->stepFrame(dt);
      ++frame;
    }
    // Pace to the frame interval; vsync may already have waited.
    const auto spent = std::chrono::steady_clock::now() - now;
    // A stopped loop still polls events, about 20 times a second.
    const auto target = std::chrono::duration<double>(d->isLoopRunning() ? step : 0.05);
    if (spent < target) std::this_thread::sleep_for(target - spent);
  }
  // Must come before shutdown, because the pixels are read through the director's view.
  if (!options.screenshotPath.empty()) writeScreenshot(options.screenshotPath);
  d->shutdown();
  return 0;
}

}  // namespace engine
