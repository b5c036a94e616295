// The scene graph's element: position, anchor, scale, rotation, visibility, opacity, z-order,
// tag and children. Drawing coordinates have y growing up from the bottom of the visible area.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Action;
class Renderer;
class TouchListener;
class TouchTarget;
struct DrawContext;

class Node : public Ref {
 public:
  static Node* create();

  // Tree. A child is retained by its parent and released when removed.
  void addChild(Node* child);
  void addChild(Node* child, int z);
  void addChild(Node* child, int z, int tag);
  void removeChild(Node* child);
  void removeFromParent();
  void removeAllChildren();
  Node* childByTag(int tag) const;
  const std::vector<Node*>& children() const { return children_; }
  Node* parent() const { return parent_; }

  // Geometry.
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  Vec2 position() const { return position_; }
  // Fractions of the content size; (0, 0) is the bottom-left corner.
  void setAnchorPoint(Vec2 a) { anchor_ = a; }
  Vec2 anchorPoint() const { return anchor_; }
  void setContentSize(Size s) { contentSize_ = s; }
  Size contentSize() const { return contentSize_; }
  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  float scale() const { return scaleX_; }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  // Degrees, clockwise on the screen.
  void setRotation(float degrees) { rotation_ = degrees; }
  float rotation() const { return rotation_; }

  void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  // True when this node and every ancestor are visible.
  bool isVisibleOnScreen() const;
  // Multiplies down the tree.
  void setOpacity(std::uint8_t o) { opacity_ = o; }
  std::uint8_t opacity() const { return opacity_; }
  void setColor(Color3 c) { color_ = c; }
  Color3 color() const { return color_; }

  void setLocalZOrder(int z);
  int localZOrder() const { return z_; }
  void setTag(int tag) { tag_ = tag; }
  int tag() const { return tag_; }
  void setName(const std::string& n) { name_ = n; }
  const std::string& name() const { return name_; }

  // The content rectangle in the parent's space.
  Rect boundingBox() const;
  Affine nodeToParent() const;
  Affine nodeToWorld() const;
  Vec2 toWorld(Vec2 local) const { return nodeToWorld().apply(local); }
  Vec2 toLocal(Vec2 world) const { return nodeToWorld().inverse().apply(world); }
  // The content rectangle in world (drawing) space.
  Rect worldBoundingBox() const;

  // Actions run while the node is in the running scene; they die with the node.
  Action* runAction(std::unique_ptr<Action> action);
  void stopAllActions();
  void stopAction(Action* action);
  std::size_t runningActionCount() const;
  // Calls back once after delay seconds (an action, so it stops with the others).
  void scheduleOnce(std::function<void()> callback, float delay);
  // update(dt) every frame while running.
  void scheduleUpdate();
  void unscheduleUpdate();
  void unscheduleAll();
  virtual void update(float dt) { (void)dt; }

  // Touch listeners receive the touches that no button or scroll view took.
  TouchListener* addTouchListener(std::unique_ptr<TouchListener> listener);
  const std::vector<std::unique_ptr<TouchListener>>& touchListeners() const { return listeners_; }
  // Buttons and scroll views take touches for themselves.
  virtual TouchTarget* touchTarget() { return nullptr; }

  // Hooks: joined the running scene; finished appearing (a fade ended); left the running scene.
  virtual void onEnter();
  virtual void onAppeared();
  virtual void onExit();
  bool isRunning() const { return running_; }
  bool hasAppeared() const { return appeared_; }

  ~Node() override;

  // Drawing.
  void visit(DrawContext& ctx, const Affine& parentWorld, float parentOpacity);
  // Children in drawing order (z, then order of arrival).
  const std::vector<Node*>& sortedChildren();

 public:
  Node();

 protected:
  // Draws this node's own content; world maps local points to target pixels.
  virtual void draw(DrawContext& ctx, const Affine& world, float opacity);
  // Clipping containers override to wrap their children.
  virtual void visitChildren(DrawContext& ctx, const Affine& world, float opacity, bool afterSelf);

 private:
  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
  bool visible_ = true;
  std::uint8_t opacity_ = 255;
  Color3 color_;
  int z_ = 0;
  unsigned arrival_ = 0;
  int tag_ = -1;
  std::string name_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  bool sortDirty_ = false;
  bool running_ = false;
  bool appeared_ = false;
  bool wantsUpdate_ = false;
  std::vector<std::unique_ptr<TouchListener>> listeners_;
};

// A full-screen content node of a screen: it has the visible size.
class Layer : public Node {
 public:
  static Layer* create();
  // The layer's own set-up: false when it cannot be a layer (the factory then gives nothing).
  virtual bool init();

 public:
  Layer() = default;
};

// The root of what the director runs.
class Scene : public Node {
 public:
  static Scene* create();

 public:
  Scene();
};

// Builds a screen the way every screen is built: construct, set up, hand to the release pool;
// a set-up that fails destroys the object and gives null.
template <class T, class... Args>
T* createAndInit(Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  if (!object->init()) {
    delete object;
    return nullptr;
  }
  return object;
}

}  // namespace engine
