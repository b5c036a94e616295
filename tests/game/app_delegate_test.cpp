// Launch configures the view and the shared state; background and foreground pause the frame
// loop and the music, and leave the music alone while sound is off.
#include <gtest/gtest.h>

#include "engine/action/action.h"
#include "engine/render/view.h"
#include "engine/scene/node.h"
#include "game/core/app_delegate.h"
#include "game/core/common_item.h"
#include "tests/support/headless_engine.h"

using engine::Director;

// Runs a real AppDelegate against a HeadlessEngine, with Director and CommonItem as the state that
// the launch fills in and the checks read back. The engine has to exist before launchFinished,
// because the launch works on the view the director already holds. One test compares the settings
// after the launch; the other starts a timed action on the launched scene, then drives the
// background and foreground calls while stepping the clock by hand.
TEST(AppDelegate, LaunchSetsTheDesignAndCreatesTheSharedStateFirst) {
  test_support::HeadlessEngine engine({1080, 2340, {}});
  // This scale and the interval below differ from the values expected later, so those checks pass
  // only if the launch itself sets them.
  Director::get()->setContentScale(1.0f);
  Director::get()->setFrameInterval(1.0);
  engine::View* view = Director::get()->view();
  AppDelegate app;
  const engine::SurfaceAttributes a = app.surfaceAttributes();
  EXPECT_EQ(a.red + a.green + a.blue + a.alpha, 32);
  EXPECT_EQ(a.depth, 24);
  EXPECT_EQ(a.stencil, 8);
  ASSERT_TRUE(app.launchFinished());
  EXPECT_EQ(Director::get()->view(), view) << "the platform's view is reused";
  EXPECT_FLOAT_EQ(Director::get()->contentScale(), 2.0f);
  EXPECT_DOUBLE_EQ(Director::get()->frameInterval(), 1.0 / 60);
  EXPECT_FALSE(Director::get()->showStats());
  EXPECT_EQ(Director::get()->designSize(), engine::Size(480, 960));
  // The surface is 1080 pixels wide for 480 design points, or 2.25 pixels per point, so its 2340
  // pixels of height show 2340 / 2.25 = 1040 points, 80 more than the design height.
  EXPECT_EQ(Director::get()->visibleSize(), engine::Size(480, 1040));
  EXPECT_TRUE(CommonItem::sharedCommonItem()->adsPending);
  EXPECT_EQ(CommonItem::sharedCommonItem()->stagePanels[0].size(), 20u);
  EXPECT_NE(Director::get()->runningScene(), nullptr);
}

TEST(AppDelegate, BackgroundStopsFramesAndPausesMusicOnlyWithSoundOn) {
  struct Case {
    int soundOff;
    std::vector<std::string> calls;
  } cases[] = {{0, {"pauseMusic", "resumeMusic"}}, {1, {}}};
  for (const Case& c : cases) {
    test_support::HeadlessEngine engine;
    AppDelegate app;
    app.launchFinished();
    // Set after the launch, so that nothing the launch does to the shared state can overwrite it.
    CommonItem::sharedCommonItem()->soundOff = c.soundOff;
    engine::Scene* scene = Director::get()->runningScene();
    bool fired = false;
    // The delay is much shorter than the 2 seconds spent in the background, so an action that
    // still advanced there would be caught.
    scene->runAction(engine::sequence(engine::delay(0.5), engine::callBack([&] { fired = true; })));
    // Drops the audio calls made up to here, leaving only those of the background and foreground
    // steps for the comparison at the end.
    engine.audio().clear();

    app.enteredBackground();
    const auto framesBefore = Director::get()->frameCount();
    engine.advance(2.0);
    EXPECT_EQ(Director::get()->frameCount(), framesBefore) << "no frame while in the background";
    EXPECT_FALSE(fired) << "and no action advances";
    app.enteringForeground();
    engine.advance(0.5);
    EXPECT_TRUE(fired);
    EXPECT_EQ(engine.audio().calls(), c.calls) << "soundOff " << c.soundOff;
  }
}
