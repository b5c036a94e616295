/*
 * Turns one finger's touch into a tap on a picture button. touchBegan records the finger's id,
 * later calls act only for that id, and touchEnded runs the handler if the finger lifts over the
 * button. The pushed flag also picks the picture that draw shows.
 */
#include "engine/ui/button.h"

#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/draw_context.h"

namespace engine {

ImageButton::ImageButton() { setAnchorPoint({0.5f, 0.5f}); }

ImageButton* ImageButton::create(const std::string& normalPath, const std::string& pushedPath, Handler onTap) {
  auto* b = new ImageButton();
  TextureCache& cache = Director::get()->textures();
  b->pushed_picture_ = cache.get(pushedPath);
  b->handler_ = std::move(onTap);
  // The normal picture alone sets the content size, and with it the touch area; the pushed one is
  // stretched to fit.
  b->setNormalPicture(normalPath);
  return b;
}

void ImageButton::setNormalPicture(const std::string& path) {
  normal_ = Director::get()->textures().get(path);
  const float scale = Director::get()->contentScale();
  if (normal_)
    setContentSize({normal_->pixelWidth() / scale, normal_->pixelHeight() / scale});
  else
    setContentSize({0, 0});
}

void ImageButton::activate() {
  if (handler_) handler_(this);
}

bool ImageButton::hitTest(Vec2 p) const {
  return enabled_ && isVisibleOnScreen() && worldBoundingBox().contains(p);
}

void ImageButton::touchBegan(const Touch& t) {
  touchId_ = t.id();
  pushed_ = true;
}

bool ImageButton::touchMoved(const Touch& t) {
  if (t.id() == touchId_) pushed_ = worldBoundingBox().contains(t.drawingLocation());
  // False because a button never turns a touch into a drag.
  return false;
}

void ImageButton::touchEnded(const Touch& t) {
  if (t.id() != touchId_) return;
  // Checked again at the lift, since the button may have been hidden or disabled since the touch
  // began.
  const bool act = pushed_ && isVisibleOnScreen() && enabled_ && worldBoundingBox().contains(t.drawingLocation());
  // Cleared before the handler runs, so the handler sees a released button.
  pushed_ = false;
  touchId_ = -1;
  if (act) {
    RefPtr<Node> keep(this);  // the handler may take the button off the screen
    activate();
  }
}

void ImageButton::touchCancelled(const Touch& t) {
  if (t.id() != touchId_) return;
  pushed_ = false;
  touchId_ = -1;
}

void ImageButton::draw(DrawContext& ctx, const Affine& world, float opacity) {
  // Falls back to the normal picture when the pushed one is missing.
  const auto& tex = pushed_ && pushed_picture_ ? pushed_picture_ : normal_;
  if (!tex) return;
  const PixelRect src{0, 0, static_cast<float>(tex->pixelWidth()), static_cast<float>(tex->pixelHeight())};
  drawQuad(ctx, *tex, src, contentSize(), world, opacity, color());
}

ButtonGroup* ButtonGroup::create(std::initializer_list<ImageButton*> buttons) {
  auto* g = new ButtonGroup();
  // Each button keeps its own z and tag; null entries and buttons that already have a parent are
  // skipped by addChild.
  for (ImageButton* b : buttons) g->addChild(b);
  return g;
}

}  // namespace engine
