// Runs an application on this machine: in a window (mouse as the finger, wall-clock frames) or
// headless (off-screen software drawing, fixed 1/60 s frame steps as fast as possible).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/app/application.h"

namespace engine {

struct HostOptions {
  bool headless = false;
  int width = 450;  // screen pixels
  int height = 900;
  long frames = -1;            // stop after this many frames; -1 runs until the window closes
  std::string screenshotPath;  // the last frame drawn, written at exit when set
  // Called before each frame with its index and the frame clock's time (scripted touches).
  std::function<void(std::uint64_t frame, double time)> beforeFrame;
};

// Returns the process exit status.
int runHost(Application& app, const HostOptions& options);

// Window size the application's own view should take when the host made none.
void setPreferredWindowSize(int width, int height);
void preferredWindowSize(int& width, int& height);

}  // namespace engine
