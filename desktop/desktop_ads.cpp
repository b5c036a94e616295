/*
 * Draws labelled boxes in place of ads, on an overlay node handed to the director the first time
 * an ad is shown. A full-screen ad exists exactly while fullScreen_ is set; in that time the touch
 * interceptor answers true to every touch, and a tap or a timer ends it through closeFullScreen().
 * Inline ads stay in the overlay and are shown or hidden through the number that show() returned.
 * Spots should be registered first: an unknown full-screen spot is refused, while an unknown
 * inline one is logged and drawn all the same.
 */
#include "desktop/desktop_ads.h"

#include "engine/action/action.h"
#include "engine/base/log.h"
#include "engine/scene/color_rect.h"
#include "engine/scene/director.h"
#include "engine/ui/label.h"

namespace {

const char* kFont = "Font/nikumaru.otf";

engine::Node* placeholder(engine::Size size, engine::Color4 fill, const std::string& caption) {
  auto* box = engine::ColorRect::create(fill, size);
  auto* edge = engine::ColorRect::create({90, 61, 27, 255}, {size.width, 2});
  box->addChild(edge);
  // The 250-point rectangle and the full-screen ad get the larger letters, the 50-point banner the
  // smaller.
  auto* label = engine::Label::create(caption, kFont, size.height > 60 ? 22 : 16);
  label->setTextColor({90, 61, 27, 255});
  label->setPosition(size.width / 2, size.height / 2);
  box->addChild(label);
  return box;
}

}  // namespace

engine::Node* DesktopAds::layer() {
  if (!layer_) {
    layer_ = engine::Node::create();
    engine::Director::get()->setOverlay(layer_);
  }
  return layer_;
}

DesktopAds::DesktopAds() {
  // The callback captures this and is not taken back here, so the object must outlive the
  // director's touch handling.
  engine::Director::get()->setTouchInterceptor([this](engine::TouchPhase phase, const engine::Touch&) {
    if (!fullScreen_) return false;
    // Closes on the finger's release, not its press. Closing on Began would leave the rest of the
    // same tap answered with false.
    if (phase == engine::TouchPhase::Ended) closeFullScreen();
    return true;
  });
}

void DesktopAds::registerSpotFullScreen(const std::string&, const std::string&, const std::string& spotId) {
  fullScreenSpots_.insert(spotId);
}

void DesktopAds::registerSpotInline(const std::string&, const std::string&, const std::string& spotId) {
  inlineSpots_.insert(spotId);
}

void DesktopAds::show(const std::string& spotId) {
  if (!fullScreenSpots_.count(spotId)) {
    engine::logLine("ad spot not registered: " + spotId);
    return;
  }
  // One full-screen ad at a time: fullScreen_ is about to be overwritten, and the old box could no
  // longer be removed through it.
  closeFullScreen();
  const engine::Size vis = engine::Director::get()->visibleSize();
  fullScreen_ = placeholder(vis, {255, 248, 231, 235}, "広告 (全画面) " + spotId);
  auto* hint = engine::Label::create("タップでとじる", kFont, 18);
  hint->setTextColor({90, 61, 27, 255});
  hint->setPosition(vis.width / 2, vis.height / 2 - 40);
  fullScreen_->addChild(hint);
  layer()->addChild(fullScreen_, 100);
  // The timer runs on the ad's own node and ends in the same call as a tap.
  fullScreen_->runAction(engine::sequence(engine::delay(2.0), engine::callBack([this] { closeFullScreen(); })));
}

// The two alignment arguments are ignored, and any type other than Rectangle becomes a banner. On
// a 480-point-wide screen the banner starts at x = 80 and the rectangle at x = 90.
int DesktopAds::show(const std::string& spotId, int adType, int, int, bool visible) {
  if (!inlineSpots_.count(spotId)) engine::logLine("ad spot not registered: " + spotId);
  const bool rect = adType == Rectangle;
  const engine::Size size = rect ? engine::Size{300, 250} : engine::Size{320, 50};
  const engine::Size vis = engine::Director::get()->visibleSize();
  engine::Node* view = placeholder(size, rect ? engine::Color4{168, 214, 240, 255} : engine::Color4{255, 214, 153, 255},
                                   rect ? "広告 300x250" : "広告 320x50");
  // Centred, on the bottom edge.
  view->setPosition((vis.width - size.width) / 2, 0);
  // A hidden ad is still built and numbered, so setVisibility() can reveal it later.
  view->setVisible(visible);
  layer()->addChild(view, rect ? 2 : 1);
  // Numbers start at 1 and are not reused, which leaves 0 free to mean no view.
  const int id = nextViewId_++;
  views_[id] = view;
  return id;
}

void DesktopAds::setVisibility(int viewId, bool visible) {
  auto it = views_.find(viewId);
  if (it == views_.end()) return;  // never returned (0 included): nothing to do
  it->second->setVisible(visible);
}

void DesktopAds::closeFullScreen() {
  // The tap, the timer and show() all come here, possibly with no ad up.
  if (!fullScreen_) return;
  fullScreen_->removeFromParent();
  fullScreen_ = nullptr;
}
