/*
 * Moves a container node inside a clipped window; the container's own position is the only record
 * of the current offset. During a drag the touch handlers move it directly, while update samples
 * that motion to learn the release speed. Once the finger is up, update carries on an animated
 * slide or a glide. It looks for a held finger first, then a slide, then a glide, so at most one
 * of these branches runs per frame.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/draw_context.h"

namespace engine {
namespace {

// Release glide: speed decays by this factor each second; it ends below kStopSpeed.
constexpr float kGlideDecayPerSecond = 0.02f;
constexpr float kStopSpeed = 10.0f;
constexpr float kMaxSpeed = 4000.0f;
constexpr float kSlideSeconds = 0.25f;

float length(Vec2 v) { return std::hypot(v.x, v.y); }

}  // namespace

ScrollView::ScrollView() = default;

ScrollView* ScrollView::create(Size viewSize, Node* container) {
  auto* v = new ScrollView();
  v->setViewSize(viewSize);
  v->setContainer(container ? container : Node::create());
  return v;
}

void ScrollView::setContainer(Node* container) {
  if (!container || container == container_) return;
  // Read while the old container is still in place, since the offset lives only in its position.
  const Vec2 offset = contentOffset();
  if (container_) removeChild(container_);
  container_ = container;
  container_->removeFromParent();
  container_->setAnchorPoint({0, 0});
  container_->setPosition(offset);
  addChild(container_, 0);
}

void ScrollView::setContentSize(Size size) {
  if (container_) container_->setContentSize(size);
}

Size ScrollView::contentSize() const { return container_ ? container_->contentSize() : Size(); }

Vec2 ScrollView::contentOffset() const { return container_ ? container_->position() : Vec2(); }

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
  if (!container_) return;
  gliding_ = false;
  velocity_ = {};
  // Shifts the drag's starting offset by the distance already covered. With a start of -100, a
  // current offset of -130 and a new offset of 0, the start becomes 30, so the same finger
  // position still maps to 0.
  if (dragging_) {
    // The finger keeps dragging from the new place.
    offsetStart_ = offset - (contentOffset() - offsetStart_);
  }
  // The slide is advanced by update, which is scheduled only between onEnter and onExit; a view
  // that is not running jumps straight to the offset instead.
  if (animated && isRunning()) {
    sliding_ = true;
    slideFrom_ = contentOffset();
    slideTo_ = offset;
    slideTime_ = 0;
    return;
  }
  sliding_ = false;
  container_->setPosition(offset);
  // Keeps the jump out of the next speed reading, which would otherwise count it as finger motion.
  lastSample_ = offset;
}

Vec2 ScrollView::minContentOffset() const {
  const Size view = viewSize();
  const Size content = contentSize();
  // Scaled size counts, so an enlarged container scrolls further. A view 300 high over content
  // 1000 high gives a lowest y of -700; content 200 high gives +100, which lifts it to the top.
  const float w = content.width * (container_ ? container_->scaleX() : 1);
  const float h = content.height * (container_ ? container_->scaleY() : 1);
  // Short content keeps its left edge at the view's left and its top at the view's top.
  return {std::min(0.0f, view.width - w), view.height - h};
}

Vec2 ScrollView::maxContentOffset() const {
  const Vec2 lo = minContentOffset();
  // For short content both vertical limits meet at the same positive value, so the lower bound
  // never exceeds the upper one, as std::clamp requires.
  return {0.0f, std::max(0.0f, lo.y)};
}

Vec2 ScrollView::alongAxes(Vec2 v) const {
  switch (direction_) {
    case Direction::Vertical: return {0, v.y};
    case Direction::Horizontal: return {v.x, 0};
    case Direction::Both: break;
  }
  return v;
}

// An axis that does not scroll keeps its present value rather than being limited, so an
// out-of-range offset set there survives a drag.
Vec2 ScrollView::clamped(Vec2 offset) const {
  const Vec2 lo = minContentOffset(), hi = maxContentOffset();
  const Vec2 now = contentOffset();
  Vec2 out = offset;
  if (direction_ == Direction::Vertical) out.x = now.x;
  else out.x = std::clamp(offset.x, lo.x, hi.x);
  if (direction_ == Direction::Horizontal) out.y = now.y;
  else out.y = std::clamp(offset.y, lo.y, hi.y);
  return out;
}

bool ScrollView::hitTest(Vec2 p) const { return isVisibleOnScreen() && worldBoundingBox().contains(p); }

void ScrollView::touchBegan(const Touch& t) {
  if (touchId_ != -1 || !container_) return;  // one finger drives the view
  touchId_ = t.id();
  dragging_ = false;
  gliding_ = false;  // a finger catches the gliding content
  sliding_ = false;
  velocity_ = {};
  touchStart_ = toLocal(t.drawingLocation());
  offsetStart_ = contentOffset();
  lastSample_ = offsetStart_;
}

// The offset is worked out from the start of the touch, not added up move by move, so a finger
// that overshoots an edge must come back over that distance before the content moves again. Once
// dragging_ is set it stays set until the touch ends, even if the finger returns to its start.
void ScrollView::follow(const Touch& t) {
  const Vec2 moved = alongAxes(toLocal(t.drawingLocation()) - touchStart_);
  if (!dragging_ && length(moved) >= kDragThreshold) dragging_ = true;
  if (dragging_) container_->setPosition(clamped(offsetStart_ + moved));
}

bool ScrollView::touchMoved(const Touch& t) {
  if (t.id() != touchId_) return false;
  follow(t);
  return dragging_;
}

void ScrollView::touchEnded(const Touch& t) {
  if (t.id() != touchId_) return;
  // This last move can still cross the drag threshold, so it has to run before dragging_ is
  // tested. The speed tested below is the one update last smoothed.
  follow(t);
  touchId_ = -1;
  if (dragging_ && length(velocity_) >= kStopSpeed) gliding_ = true;
  dragging_ = false;
}

// The content stays where the drag left it, with no glide.
void ScrollView::touchCancelled(const Touch& t) {
  if (t.id() != touchId_) return;
  touchId_ = -1;
  dragging_ = false;
  velocity_ = {};
}

void ScrollView::update(float dt) {
  if (!container_ || dt <= 0) return;
  if (touchId_ != -1) {
    // The release speed: a smoothed per-frame reading, so a finger that stops before lifting
    // leaves the content still.
    const Vec2 now = contentOffset();
    const Vec2 speed = (now - lastSample_) * (1.0f / dt);
    // A steady 600 points per second reads as 420, 546, then about 584. When the finger stops, 600
    // falls to 180, 54, 16.2 and 4.9, so four still frames bring it under kStopSpeed.
    velocity_ = velocity_ * 0.3f + speed * 0.7f;
    const float s = length(velocity_);
    if (s > kMaxSpeed) velocity_ = velocity_ * (kMaxSpeed / s);
    lastSample_ = now;
    return;
  }
  if (sliding_) {
    slideTime_ += dt;
    const float k = std::min(1.0f, slideTime_ / kSlideSeconds);
    // Fast at first, then slowing: halfway through the time, the content has covered 0.875 of the
    // distance.
    const float eased = 1.0f - (1.0f - k) * (1.0f - k) * (1.0f - k);
    container_->setPosition(k >= 1 ? slideTo_ : slideFrom_ + (slideTo_ - slideFrom_) * eased);
    if (k >= 1) sliding_ = false;
    return;
  }
  if (gliding_) {
    const Vec2 want = contentOffset() + velocity_ * dt;
    const Vec2 got = clamped(want);
    container_->setPosition(got);
    // An edge stops the motion across it.
    if (got.x != want.x) velocity_.x = 0;
    if (got.y != want.y) velocity_.y = 0;
    // Raising the factor to dt makes the decay independent of frame rate: 1000 points per second
    // becomes 20 after one second, however many frames that took.
    velocity_ = velocity_ * std::pow(kGlideDecayPerSecond, dt);
    if (length(velocity_) < kStopSpeed) {
      gliding_ = false;
      velocity_ = {};
    }
  }
}

void ScrollView::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ScrollView::onExit() {
  unscheduleUpdate();
  touchId_ = -1;
  dragging_ = gliding_ = false;
  // No further update would finish the slide, so it lands on its target now.
  if (sliding_) {
    sliding_ = false;
    if (container_) container_->setPosition(slideTo_);
  }
  Node::onExit();
}

void ScrollView::visitChildren(DrawContext& ctx, const Affine& world, float opacity, bool afterSelf) {
  const Size view = viewSize();
  const Rect px = transformRect({0, 0, view.width, view.height}, world);
  int x0 = static_cast<int>(std::lround(px.minX())), y0 = static_cast<int>(std::lround(px.minY()));
  int x1 = static_cast<int>(std::lround(px.maxX())), y1 = static_cast<int>(std::lround(px.maxY()));
  // Intersects with the clip already in force, so a nested view cannot draw outside its outer one:
  // 100 to 300 within 200 to 500 leaves 200 to 300.
  if (ctx.hasClip) {
    x0 = std::max(x0, ctx.clip.x);
    y0 = std::max(y0, ctx.clip.y);
    x1 = std::min(x1, ctx.clip.x + ctx.clip.w);
    y1 = std::min(y1, ctx.clip.y + ctx.clip.h);
  }
  if (x1 <= x0 || y1 <= y0) return;  // nothing of the view is on the target

  // Saved so that both the context and the renderer get the outer clip back for whatever is drawn
  // after this view.
  const ClipRect outer = ctx.clip;
  const bool hadClip = ctx.hasClip;
  ctx.clip = {x0, y0, x1 - x0, y1 - y0};
  ctx.hasClip = true;
  if (ctx.renderer) ctx.renderer->setClip(&ctx.clip);
  Node::visitChildren(ctx, world, opacity, afterSelf);
  ctx.clip = outer;
  ctx.hasClip = hadClip;
  if (ctx.renderer) ctx.renderer->setClip(hadClip ? &outer : nullptr);
}

}  // namespace engine
