// Touches. A touch location is in design points with y growing down from the top of the visible
// area (touch coordinates); drawingLocation() is the same point with y up (drawing coordinates).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

class Touch {
 public:
  Touch(int id, Vec2 location, float visibleHeight)
      : id_(id), location_(location), visibleHeight_(visibleHeight) {}
  int id() const { return id_; }
  Vec2 location() const { return location_; }
  Vec2 drawingLocation() const { return {location_.x, visibleHeight_ - location_.y}; }

 private:
  int id_;
  Vec2 location_;
  float visibleHeight_;
};

using Touches = std::vector<Touch>;

// Receives all touches of an event at once.
class TouchListener {
 public:
  std::function<void(const Touches&)> onBegan;
  std::function<void(const Touches&)> onMoved;
  std::function<void(const Touches&)> onEnded;
  std::function<void(const Touches&)> onCancelled;

  static std::unique_ptr<TouchListener> create() { return std::make_unique<TouchListener>(); }
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A raw touch from the host, in touch coordinates (design points).
struct TouchPoint {
  int id = 0;
  Vec2 location;
};

}  // namespace engine
