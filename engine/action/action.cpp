/*
 * Changes a node over time. IntervalAction::step adds the frame's seconds to a clock, turns the
 * clock into progress from 0 to 1 and passes that to update, where the move, scale, fade and
 * rotate actions write the node from values saved in start. So start has to run before the first
 * step. An interval that ends hands back the seconds it did not use, and Sequence spends them on
 * its next step within the same frame. The classes are local; the free functions at the end build
 * them.
 */
#include "engine/action/action.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {
namespace {

// Frame steps of 1/60 s add up to a hair under round durations; count that as on time.
constexpr double kTimeSlack = 1e-7;

class Delay : public IntervalAction {
 public:
  using IntervalAction::IntervalAction;
  void update(float) override {}
};

// The starting point is read in start, so a move built early begins wherever the node stands when
// its turn comes. From (10, 0) to (30, 0) delta_ is (20, 0), and progress 0.5 gives (20, 0). Each
// update sets the whole position, so a change made elsewhere during the move is overwritten.
class MoveTo : public IntervalAction {
 public:
  MoveTo(double d, Vec2 to, bool relative) : IntervalAction(d), to_(to), relative_(relative) {}
  void start(Node* target) override {
    IntervalAction::start(target);
    from_ = target->position();
    delta_ = relative_ ? to_ : to_ - from_;
  }
  void update(float t) override { target_->setPosition(from_ + delta_ * t); }

 private:
  Vec2 to_, from_, delta_;
  bool relative_;
};

class ScaleTo : public IntervalAction {
 public:
  ScaleTo(double d, float sx, float sy) : IntervalAction(d), toX_(sx), toY_(sy) {}
  void start(Node* target) override {
    IntervalAction::start(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
  }
  void update(float t) override {
    target_->setScaleX(fromX_ + (toX_ - fromX_) * t);
    target_->setScaleY(fromY_ + (toY_ - fromY_) * t);
  }

 private:
  float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

class FadeTo : public IntervalAction {
 public:
  FadeTo(double d, std::uint8_t to) : IntervalAction(d), to_(to) {}
  void start(Node* target) override {
    IntervalAction::start(target);
    from_ = target->opacity();
  }
  void update(float t) override {
    // Rounds to the nearest step instead of cutting off: from 255 to 0 at progress 0.5 is 127.5,
    // stored as 128.
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(from_ + (to_ - from_) * t)));
  }

 private:
  float to_, from_ = 255;
};

// The turn is relative to the angle found in start, so each repeat goes on from where the last one
// ended.
class RotateBy : public IntervalAction {
 public:
  RotateBy(double d, float by) : IntervalAction(d), by_(by) {}
  void start(Node* target) override {
    IntervalAction::start(target);
    from_ = target->rotation();
  }
  void update(float t) override { target_->setRotation(from_ + by_ * t); }

 private:
  float by_, from_ = 0;
};

// Bends the progress of another interval. Only this object's clock runs: inner_ gets start and
// update but no step. The base is built before the members, so the duration is read before inner
// is moved away; inner must not be null.
class Eased : public IntervalAction {
 public:
  Eased(IntervalPtr inner, std::function<float(float)> curve)
      : IntervalAction(inner->duration()), inner_(std::move(inner)), curve_(std::move(curve)) {}
  void start(Node* target) override {
    IntervalAction::start(target);
    inner_->start(target);
  }
  void update(float t) override { inner_->update(curve_(t)); }

 private:
  IntervalPtr inner_;
  std::function<float(float)> curve_;
};

class Instant : public IntervalAction {
 public:
  explicit Instant(std::function<void(Node*)> fn) : IntervalAction(0), fn_(std::move(fn)) {}
  void update(float) override {
    if (!fired_) {
      // Set before the call, so an update that comes back in from fn_ does not run it twice. start
      // clears it for the next repeat.
      fired_ = true;
      fn_(target_);
    }
  }
  void start(Node* target) override {
    IntervalAction::start(target);
    fired_ = false;
  }

 private:
  std::function<void(Node*)> fn_;
  bool fired_ = false;
};

double totalDuration(const std::vector<IntervalPtr>& steps) {
  double d = 0;
  for (const auto& s : steps) d += s->duration();
  return d;
}

class Sequence : public IntervalAction {
 public:
  explicit Sequence(std::vector<IntervalPtr> steps)
      : IntervalAction(totalDuration(steps)), steps_(std::move(steps)) {}
  void start(Node* target) override {
    IntervalAction::start(target);
    index_ = 0;
    if (!steps_.empty()) steps_[0]->start(target);
  }
  // Each step is started only when the one before has ended, so it reads the node as that one left
  // it. With a 0.1 s delay before a call back and dt 0.15, the delay leaves 0.05 and the call back
  // runs in the same frame.
  double step(double dt) override {
    while (index_ < steps_.size()) {
      const double left = steps_[index_]->step(dt);
      if (left < 0) return -1;
      // The step before may have ended the target's life (remove self is always last).
      if (++index_ == steps_.size()) break;
      steps_[index_]->start(target_);
      dt = left;
    }
    done_ = true;
    return dt;
  }
  void update(float) override {}

 private:
  std::vector<IntervalPtr> steps_;
  std::size_t index_ = 0;
};

class RepeatForever : public Action {
 public:
  explicit RepeatForever(IntervalPtr body) : body_(std::move(body)) {}
  void start(Node* target) override {
    Action::start(target);
    body_->start(target);
  }
  double step(double dt) override {
    // Limits one call to 1000 cycles, so a short body and a huge dt cannot hold up the frame.
    for (int guard = 0; guard < 1000; ++guard) {
      const double left = body_->step(dt);
      if (left < 0) return -1;
      body_->start(target_);
      // A body without duration uses up no time and would spin here, so it runs once a frame. It
      // has been started again already, ready for the next one.
      if (body_->duration() <= 0) return -1;
      dt = left;
    }
    return -1;
  }
  bool isDone() const override { return false; }

 private:
  IntervalPtr body_;
};

}  // namespace

void IntervalAction::start(Node* target) {
  Action::start(target);
  elapsed_ = 0;
  done_ = false;
}

// With duration 0.5 and steps of 0.2, update gets 0.4, then 0.8, then 1, and the last call returns
// 0.1. A zero duration ends in the first step, before the division is reached.
double IntervalAction::step(double dt) {
  elapsed_ += dt;
  if (elapsed_ + kTimeSlack >= duration_) {
    update(1.0f);
    done_ = true;
    // The slack can end an action a hair early; the clamp keeps that from giving a negative
    // result, which would mean it is still going.
    return std::max(0.0, elapsed_ - duration_);
  }
  update(static_cast<float>(elapsed_ / duration_));
  return -1;
}

// Four parabolas that meet at height 1. 7.5625 is 2.75 squared, so the first reaches 1 at t =
// 1/2.75; the others dip to 0.75, 0.9375 and 0.984375 at their middles and come back to 1.
float bounceOutCurve(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float easeInOutCurve(float t, float rate) {
  t *= 2;
  if (t < 1) return 0.5f * std::pow(t, rate);
  return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

IntervalPtr delay(double s) { return std::make_unique<Delay>(s); }
IntervalPtr moveTo(double s, Vec2 to) { return std::make_unique<MoveTo>(s, to, false); }
IntervalPtr moveBy(double s, Vec2 by) { return std::make_unique<MoveTo>(s, by, true); }
IntervalPtr scaleTo(double s, float scale) { return std::make_unique<ScaleTo>(s, scale, scale); }
IntervalPtr scaleTo(double s, float sx, float sy) { return std::make_unique<ScaleTo>(s, sx, sy); }
IntervalPtr fadeTo(double s, std::uint8_t o) { return std::make_unique<FadeTo>(s, o); }
IntervalPtr rotateBy(double s, float d) { return std::make_unique<RotateBy>(s, d); }
IntervalPtr bounceOut(IntervalPtr inner) {
  return std::make_unique<Eased>(std::move(inner), bounceOutCurve);
}
IntervalPtr easeInOut(IntervalPtr inner, float rate) {
  return std::make_unique<Eased>(std::move(inner), [rate](float t) { return easeInOutCurve(t, rate); });
}
IntervalPtr callBack(std::function<void()> fn) {
  return std::make_unique<Instant>([fn = std::move(fn)](Node*) { fn(); });
}
IntervalPtr removeSelf() {
  return std::make_unique<Instant>([](Node* n) { n->removeFromParent(); });
}
IntervalPtr show() {
  return std::make_unique<Instant>([](Node* n) { n->setVisible(true); });
}
IntervalPtr hide() {
  return std::make_unique<Instant>([](Node* n) { n->setVisible(false); });
}
IntervalPtr sequence(std::vector<IntervalPtr> steps) { return std::make_unique<Sequence>(std::move(steps)); }
ActionPtr repeatForever(IntervalPtr body) { return std::make_unique<RepeatForever>(std::move(body)); }

}  // namespace engine
