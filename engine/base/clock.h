// The one clock of the frame loop, actions and game time readings. Headless and in tests it is
// the frame clock (advanced only by frame steps); in a window it reads the wall clock.
#pragma once

namespace engine {

class Clock {
 public:
  void useWallClock(bool wall) { wall_ = wall; }
  bool isWallClock() const { return wall_; }
  // Seconds. Only differences of two readings mean anything.
  double now() const;
  // Frame time: advanced by the frame loop.
  void advance(double dt) { frameTime_ += dt; }
  double frameTime() const { return frameTime_; }

 private:
  bool wall_ = false;
  double frameTime_ = 0;
};

}  // namespace engine
