// Nodes that take a touch for themselves (buttons, scroll views) implement this.
#pragma once

#include "engine/touch/touch.h"

namespace engine {

class TouchTarget {
 public:
  virtual ~TouchTarget() = default;
  // Whether a touch beginning at this drawing-space point is ours.
  virtual bool hitTest(Vec2 drawingPoint) const = 0;
  virtual void touchBegan(const Touch& touch) = 0;
  // Scroll views return true once the touch has become a drag (it then cancels a button press
  // under the same finger); buttons return false.
  virtual bool touchMoved(const Touch& touch) = 0;
  virtual void touchEnded(const Touch& touch) = 0;
  virtual void touchCancelled(const Touch& touch) = 0;
  virtual bool isScrollContainer() const { return false; }
};

}  // namespace engine
