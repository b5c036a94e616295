// A window onto a larger content node that the finger drags. The content offset is where the
// content's bottom-left corner lies in the view (y up): (0, 0) shows the bottom of the content,
// (0, -k) shows it k points higher. Children are clipped to the view's rectangle, and a touch
// outside that rectangle never reaches the content.
//
// The view's own node size is its view size (its position is its bottom-left corner); the
// scrollable size is the content node's size, set with setContentSize.
#pragma once

#include "engine/scene/node.h"
#include "engine/touch/touch_target.h"

namespace engine {

class ScrollView : public Node, public TouchTarget {
 public:
  enum class Direction { Vertical, Horizontal, Both };

  // A finger must travel this far (points, along the scrolling axes) before it drags.
  static constexpr float kDragThreshold = 8.0f;

  // Without a container the view makes an empty one.
  static ScrollView* create(Size viewSize, Node* container = nullptr);

  // The content node, owned as the view's child; it keeps the current offset.
  void setContainer(Node* container);
  Node* container() const { return container_; }

  void setViewSize(Size size) { Node::setContentSize(size); }
  Size viewSize() const { return Node::contentSize(); }
  // The scrollable content size, kept as the container's size. Hides Node's on purpose.
  void setContentSize(Size size);
  Size contentSize() const;

  void setDirection(Direction d) { direction_ = d; }
  Direction direction() const { return direction_; }

  // Without animation the offset is exactly what is given (no limits applied); animated, the
  // content slides there over a short time. Either way a running glide stops.
  void setContentOffset(Vec2 offset, bool animated = false);
  Vec2 contentOffset() const;
  // Dragging keeps the offset between these, per scrolling axis: the lowest shows the content's
  // top (or right) edge at the view's; content smaller than the view stays at its top-left.
  Vec2 minContentOffset() const;
  Vec2 maxContentOffset() const;

  bool isDragging() const { return dragging_; }
  // Dragged, gliding after a release, or sliding to an animated offset.
  bool isMoving() const { return dragging_ || gliding_ || sliding_; }

  // Touches.
  TouchTarget* touchTarget() override { return this; }
  bool isScrollContainer() const override { return true; }
  bool hitTest(Vec2 drawingPoint) const override;
  void touchBegan(const Touch& t) override;
  bool touchMoved(const Touch& t) override;
  void touchEnded(const Touch& t) override;
  void touchCancelled(const Touch& t) override;

  void update(float dt) override;
  void onEnter() override;
  void onExit() override;

  ScrollView();

 protected:
  void visitChildren(DrawContext& ctx, const Affine& world, float opacity, bool afterSelf) override;

 private:
  Vec2 alongAxes(Vec2 v) const;
  Vec2 clamped(Vec2 offset) const;
  void follow(const Touch& t);

  Node* container_ = nullptr;
  Direction direction_ = Direction::Vertical;

  int touchId_ = -1;
  bool dragging_ = false;
  Vec2 touchStart_;   // view-local point where the finger came down
  Vec2 offsetStart_;  // offset at that moment
  Vec2 lastSample_;   // offset at the previous frame, for the release speed
  Vec2 velocity_;     // points per second

  bool gliding_ = false;
  bool sliding_ = false;
  Vec2 slideFrom_, slideTo_;
  float slideTime_ = 0;
};

}  // namespace engine
