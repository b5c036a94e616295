// Image buttons: a normal and a pushed picture. A finger that begins on the button shows the
// pushed picture while it is over it; lifting it over the button acts. A button acts only while
// it and all its ancestors are visible. Buttons sit in a ButtonGroup placed at (0, 0), so a
// button's position is its screen position.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/scene/node.h"
#include "engine/touch/touch_target.h"

namespace engine {

class Texture;

class ImageButton : public Node, public TouchTarget {
 public:
  using Handler = std::function<void(ImageButton*)>;
  static ImageButton* create(const std::string& normalPath, const std::string& pushedPath, Handler onTap);

  void setHandler(Handler h) { handler_ = std::move(h); }
  void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }
  bool isPushed() const { return pushed_; }
  void setNormalPicture(const std::string& path);
  // Acts as if tapped (tests and key shortcuts).
  void activate();

  TouchTarget* touchTarget() override { return this; }
  bool hitTest(Vec2 p) const override;
  void touchBegan(const Touch& t) override;
  bool touchMoved(const Touch& t) override;
  void touchEnded(const Touch& t) override;
  void touchCancelled(const Touch& t) override;

  ImageButton();

 protected:
  void draw(DrawContext& ctx, const Affine& world, float opacity) override;

 private:
  std::shared_ptr<Texture> normal_, pushed_picture_;
  Handler handler_;
  bool enabled_ = true;
  bool pushed_ = false;
  int touchId_ = -1;
};

class ButtonGroup : public Node {
 public:
  static ButtonGroup* create(std::initializer_list<ImageButton*> buttons = {});
};

}  // namespace engine
