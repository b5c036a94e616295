// The desktop's stand-in ads: where they draw, and how the full-screen spot goes away.
#include <gtest/gtest.h>

#include "desktop/desktop_ads.h"
#include "engine/scene/node.h"
#include "tests/support/headless_engine.h"

using engine::Director;

namespace {

// Drives DesktopAds on a headless engine and reads the result from the Director's overlay, whose
// children are the ad views. A spot is registered under an id before show() names that id, and
// shownCount() then tells how many views are still visible. Hidden views may stay in the tree, so
// the number of children would not answer that.
int shownCount(engine::Node* overlay) {
  int n = 0;
  for (engine::Node* c : overlay->children()) n += c->isVisible();
  return n;
}

}  // namespace

TEST(DesktopAds, InlineViewsSitCentredOnTheBottomEdgeAndUnknownIdsDoNothing) {
  test_support::HeadlessEngine engine;
  Director::get()->runWithScene(engine::Scene::create());
  DesktopAds ads;
  ads.registerSpotInline("pub", "media", "banner");
  ads.registerSpotInline("pub", "media", "rect");
  const int banner = ads.show("banner", AdService::Banner, AdService::AlignCenter, AdService::ValignBottom, true);
  const int rect = ads.show("rect", AdService::Rectangle, AdService::AlignCenter, AdService::ValignBottom, true);
  EXPECT_NE(banner, 0);
  EXPECT_NE(rect, banner);
  engine::Node* overlay = Director::get()->overlay();
  ASSERT_NE(overlay, nullptr);
  // The first child is the banner, shown first. The default screen is 480 points wide, so a 320
  // point view is centred at (480 - 320) / 2 = 80.
  const engine::Rect box = overlay->children()[0]->boundingBox();
  EXPECT_FLOAT_EQ(box.minX(), 80);
  EXPECT_FLOAT_EQ(box.minY(), 0);
  EXPECT_FLOAT_EQ(box.size.width, 320);
  EXPECT_FLOAT_EQ(box.size.height, 50);
  ads.setVisibility(rect, false);
  ads.setVisibility(0, false);
  ads.setVisibility(999, false);
  // Only the banner is left: hiding ids 0 and 999 touched neither view.
  EXPECT_EQ(shownCount(overlay), 1);
  engine.frames(1);
}

TEST(DesktopAds, FullScreenSpotSwallowsTouchesAndClosesOnATapOrAfterTwoSeconds) {
  test_support::HeadlessEngine engine;
  engine::Scene* scene = engine::Scene::create();
  Director::get()->runWithScene(scene);
  int heard = 0;
  auto listener = engine::TouchListener::create();
  listener->onBegan = [&](const engine::Touches&) { ++heard; };
  scene->addTouchListener(std::move(listener));
  DesktopAds ads;
  ads.registerSpotFullScreen("pub", "media", "logo");
  ads.show("logo");
  engine::Node* overlay = Director::get()->overlay();
  EXPECT_EQ(shownCount(overlay), 1);
  engine.tap(240, 480);
  EXPECT_EQ(heard, 0) << "the game does not see a tap on the ad";
  EXPECT_EQ(shownCount(overlay), 0);

  ads.show("logo");
  // 1.9 s and then 0.2 s more put one check on each side of the two second limit.
  engine.advance(1.9);
  EXPECT_EQ(shownCount(overlay), 1);
  engine.advance(0.2);
  EXPECT_EQ(shownCount(overlay), 0);
  engine.tap(240, 480);
  // The same tap now reaches the scene, which shows that the earlier zero came from the ad and not
  // from a deaf listener.
  EXPECT_EQ(heard, 1);

  ads.show("never-registered");
  EXPECT_EQ(shownCount(overlay), 0);
}
