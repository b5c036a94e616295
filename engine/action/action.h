// Timed changes of a node: delay, move, scale, easing, call back, remove self, sequence, repeat.
// Build them with the free functions below and hand them to Node::runAction.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

class Node;

class Action {
 public:
  virtual ~Action() = default;
  // Called when the action starts on its target (again on every repeat).
  virtual void start(Node* target) { target_ = target; }
  // Advances by dt seconds; returns the time left over when the action finished in this step
  // (>= 0), or a negative number while it goes on.
  virtual double step(double dt) = 0;
  virtual bool isDone() const = 0;
  Node* target() const { return target_; }

 protected:
  Node* target_ = nullptr;
};

// An action with a duration, driven by progress t from 0 to 1.
class IntervalAction : public Action {
 public:
  explicit IntervalAction(double duration) : duration_(duration) {}
  void start(Node* target) override;
  double step(double dt) override;
  bool isDone() const override { return done_; }
  double duration() const { return duration_; }
  // Progress 0..1 (after easing for eased actions).
  virtual void update(float t) = 0;

 protected:
  double duration_;
  double elapsed_ = 0;
  bool done_ = false;
};

using ActionPtr = std::unique_ptr<Action>;
using IntervalPtr = std::unique_ptr<IntervalAction>;

IntervalPtr delay(double seconds);
IntervalPtr moveTo(double seconds, Vec2 to);
IntervalPtr moveBy(double seconds, Vec2 by);
IntervalPtr scaleTo(double seconds, float scale);
IntervalPtr scaleTo(double seconds, float scaleX, float scaleY);
IntervalPtr fadeTo(double seconds, std::uint8_t opacity);
IntervalPtr rotateBy(double seconds, float degrees);
// Bounces into place at the end, like a dropped ball.
IntervalPtr bounceOut(IntervalPtr inner);
// Slow start and end; rate 2 is a gentle curve, higher is sharper.
IntervalPtr easeInOut(IntervalPtr inner, float rate);
// Instant actions (zero duration).
IntervalPtr callBack(std::function<void()> fn);
IntervalPtr removeSelf();
IntervalPtr show();
IntervalPtr hide();

IntervalPtr sequence(std::vector<IntervalPtr> steps);
template <class... A>
IntervalPtr sequence(IntervalPtr first, A... rest) {
  std::vector<IntervalPtr> steps;
  steps.push_back(std::move(first));
  (steps.push_back(std::move(rest)), ...);
  return sequence(std::move(steps));
}
ActionPtr repeatForever(IntervalPtr body);

// Easing curves on progress t in 0..1, shared with animation code.
float bounceOutCurve(float t);
float easeInOutCurve(float t, float rate);

}  // namespace engine
