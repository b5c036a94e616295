/*
 * Keeps a tree of reference-counted nodes and walks it for placement, life-cycle hooks and
 * drawing. A parent holds one reference to each child, while the child's link back is a plain
 * pointer that is cleared on removal. Joining a running parent sends the enter hooks down the
 * subtree, and leaving it sends the exit hooks before the reference is dropped. Drawing starts at
 * visit, which combines transform and opacity on the way down. Actions and frame updates are
 * registered with the director, so the destructor withdraws them.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/action.h"
#include "engine/scene/director.h"
#include "engine/scene/draw_context.h"
#include "engine/touch/touch.h"

namespace engine {
namespace {
unsigned nextArrival() {
  static unsigned n = 0;
  return ++n;
}
}  // namespace

Node* Node::create() { return new Node(); }

Node::Node() : arrival_(nextArrival()) {}

Node::~Node() {
  Director* d = Director::get();
  d->actions().removeAllFor(this);
  if (wantsUpdate_) d->unregisterUpdate(this);
  // A child retained elsewhere outlives this node, so its back pointer is cleared before the
  // reference goes. No exit hook runs here.
  for (Node* c : children_) {
    c->parent_ = nullptr;
    c->release();
  }
}

// The shorter overloads keep the child's own z and tag; a null child gets dummies and is turned
// away in the full version.
void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0, child ? child->tag_ : -1); }
void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int z, int tag) {
  // A child that already has a parent is ignored, not moved: remove it from the old parent first.
  if (!child || child->parent_) return;
  child->retain();
  child->parent_ = this;
  child->z_ = z;
  child->tag_ = tag;
  // A fresh number on each add puts a re-added child above its siblings of equal z.
  child->arrival_ = nextArrival();
  children_.push_back(child);
  sortDirty_ = true;
  if (running_) {
    child->onEnter();
    if (appeared_) child->onAppeared();
  }
}

void Node::removeChild(Node* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  // Erased before the exit hook, so a hook that removes the same child again finds nothing and
  // cannot release it twice. The release comes last because it may destroy the child.
  children_.erase(it);
  if (child->running_) child->onExit();
  child->parent_ = nullptr;
  child->release();
}

void Node::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
  std::vector<Node*> old;
  // The swap empties the list first, so hooks that add or remove children here cannot disturb the
  // loop; a child added by a hook stays.
  old.swap(children_);
  for (Node* c : old) {
    if (c->running_) c->onExit();
    c->parent_ = nullptr;
    c->release();
  }
}

Node* Node::childByTag(int tag) const {
  // With duplicate tags the first in the current list order wins, and sorting can change that
  // order.
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

bool Node::isVisibleOnScreen() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

void Node::setLocalZOrder(int z) {
  if (z_ == z) return;
  z_ = z;
  // Only marks the parent's list; the sort waits for the next sortedChildren call. Without a
  // parent there is nothing to mark, as addChild marks the list itself.
  if (parent_) parent_->sortDirty_ = true;
}

// Scales, then rotates, then shifts so that the anchor lands on position_. With size 100x50,
// anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), the shift is (100, 50), and
// local (50, 25) maps to (200, 100).
Affine Node::nodeToParent() const {
  const float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
  float cs = 1, sn = 0;
  if (rotation_ != 0) {
    const float r = -rotation_ * 3.14159265358979f / 180.0f;  // clockwise on screen
    cs = std::cos(r);
    sn = std::sin(r);
  }
  Affine t;
  t.a = cs * scaleX_;
  t.b = sn * scaleX_;
  t.c = -sn * scaleY_;
  t.d = cs * scaleY_;
  t.tx = position_.x - (t.a * ax + t.c * ay);
  t.ty = position_.y - (t.b * ax + t.d * ay);
  return t;
}

Affine Node::nodeToWorld() const {
  Affine t = nodeToParent();
  // Each ancestor multiplies from the left, so the innermost transform is applied first.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParent() * t;
  return t;
}

Rect Node::boundingBox() const {
  return transformRect({0, 0, contentSize_.width, contentSize_.height}, nodeToParent());
}

Rect Node::worldBoundingBox() const {
  return transformRect({0, 0, contentSize_.width, contentSize_.height}, nodeToWorld());
}

Action* Node::runAction(std::unique_ptr<Action> action) {
  if (!action) return nullptr;
  return Director::get()->actions().add(this, std::move(action));
}

void Node::stopAllActions() { Director::get()->actions().removeAllFor(this); }
void Node::stopAction(Action* action) { Director::get()->actions().remove(action); }
std::size_t Node::runningActionCount() const { return Director::get()->actions().countFor(this); }

void Node::scheduleOnce(std::function<void()> callback, float seconds) {
  runAction(sequence(delay(seconds), callBack(std::move(callback))));
}

void Node::scheduleUpdate() {
  // The flag keeps the registration single and tells the destructor whether there is one to undo.
  if (wantsUpdate_) return;
  wantsUpdate_ = true;
  Director::get()->registerUpdate(this);
}

void Node::unscheduleUpdate() {
  if (!wantsUpdate_) return;
  wantsUpdate_ = false;
  Director::get()->unregisterUpdate(this);
}

void Node::unscheduleAll() {
  unscheduleUpdate();
  stopAllActions();
}

TouchListener* Node::addTouchListener(std::unique_ptr<TouchListener> listener) {
  // The node owns the listener; the returned pointer stays good when the vector grows, since only
  // the unique_ptr moves.
  listeners_.push_back(std::move(listener));
  return listeners_.back().get();
}

void Node::onEnter() {
  // Set before the walk, so a child added by a hook is entered by addChild itself. An override has
  // to call this version, or the node and its children never count as running.
  running_ = true;
  // Children may leave the tree from inside their hooks: walk a retained snapshot.
  std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
  for (auto& c : kids)
    if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onAppeared() {
  appeared_ = true;
  std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
  for (auto& c : kids)
    if (c->parent_ == this && !c->appeared_) c->onAppeared();
}

void Node::onExit() {
  std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
  // Children leave first, while this node still counts as running.
  for (auto& c : kids)
    if (c->parent_ == this && c->running_) c->onExit();
  running_ = false;
  appeared_ = false;
}

const std::vector<Node*>& Node::sortedChildren() {
  if (sortDirty_) {
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
      return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    sortDirty_ = false;
  }
  return children_;
}

void Node::visit(DrawContext& ctx, const Affine& parentWorld, float parentOpacity) {
  if (!visible_) return;
  const Affine world = parentWorld * nodeToParent();
  const float opacity = parentOpacity * (opacity_ / 255.0f);
  // Children with negative z go behind this node's own content, those with z 0 or more in front.
  // Opacity is a product: 128 under a parent at 0.5 gives about 0.25.
  visitChildren(ctx, world, opacity, false);
  draw(ctx, world, opacity);
  visitChildren(ctx, world, opacity, true);
}

void Node::visitChildren(DrawContext& ctx, const Affine& world, float opacity, bool afterSelf) {
  // Runs over the live child list, so drawing must not add or remove children of this node.
  for (Node* c : sortedChildren()) {
    if ((c->z_ >= 0) != afterSelf) continue;
    c->visit(ctx, world, opacity);
  }
}

void Node::draw(DrawContext&, const Affine&, float) {}

Layer* Layer::create() { return createAndInit<Layer>(); }

bool Layer::init() {
  setContentSize(Director::get()->visibleSize());
  return true;
}

Scene* Scene::create() { return new Scene(); }

Scene::Scene() { setContentSize(Director::get()->visibleSize()); }

}  // namespace engine
