// The view rule, drawing in design points, scene changes, touch routing and screen capture.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/action/action.h"
#include "engine/image/image.h"
#include "engine/render/view.h"
#include "engine/scene/color_rect.h"
#include "engine/scene/sprite.h"
#include "engine/touch/touch.h"
#include "engine/ui/button.h"
#include "tests/support/headless_engine.h"
#include "tests/support/test_pictures.h"

using namespace engine;

namespace {

// Remembers which hooks ran, and when.
struct HookScene : Scene {
  // Scenes of one test share this vector, so it shows the order of hooks across scenes. The scene
  // only borrows it.
  std::vector<std::string>* log;
  std::string name;
  HookScene(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void onEnter() override {
    // The base hook runs first in all three overrides, so an entry in the log means that Scene's
    // own part of the hook is done.
    Scene::onEnter();
    log->push_back(name + " entered");
  }
  void onAppeared() override {
    Scene::onAppeared();
    log->push_back(name + " appeared");
  }
  void onExit() override {
    Scene::onExit();
    log->push_back(name + " left");
  }
};

}  // namespace

TEST(View, VisibleHeightFollowsTheScreenAtAFixedWidthOf480) {
  // The height is 480 * h / w, rounded up to whole points: 1080x2340 gives 1040 exactly, while
  // 1080x1920 gives 853.33 and is expected as 854.
  struct Case {
    int w, h;
    float visibleHeight;
  } cases[] = {{960, 1920, 960}, {1080, 2340, 1040}, {1080, 1920, 854}, {480, 640, 640},
               {720, 1680, 1120}, {450, 900, 960}, {1200, 1600, 640}};
  for (const Case& c : cases) {
    // The screen size is fixed when the engine is built, so each case needs an engine of its own.
    test_support::HeadlessEngine engine({c.w, c.h, {}});
    const Size vis = Director::get()->visibleSize();
    EXPECT_FLOAT_EQ(vis.width, 480) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(vis.height, c.visibleHeight) << c.w << "x" << c.h;
  }
}

TEST(Drawing, DesignPointsMapToPixelsWithYUpAndContentScaleTwo) {
  test_support::HeadlessEngine engine;
  Scene* scene = Scene::create();
  Director::get()->runWithScene(scene);
  Sprite* red = Sprite::createWithImage(test_support::solidImage(94, 94, 255, 0, 0));
  EXPECT_EQ(red->contentSize(), Size(47, 47)) << "94 pixels are 47 points";
  red->setAnchorPoint({0, 1});  // top-left, as board cells are placed
  red->setPosition(5, 960);     // top-left corner of the screen, 5 points in
  scene->addChild(red);
  scene->addChild(ColorRect::create({0, 0, 255, 255}, {10, 10}));  // bottom-left corner
  engine.frames(1);
  Image frame;
  ASSERT_TRUE(Director::get()->view()->renderer().readPixels(frame));
  // Rows count from the top of the picture. At two pixels a point the sprite's left edge, x = 5,
  // is column 10 and its top, y = 960, is row 0. Its 94 pixels cover columns 10 to 103 and rows 0
  // to 93, so the next checks take its last pixel and the first one past its corner.
  EXPECT_EQ(test_support::pixelAt(frame, 10, 0), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(test_support::pixelAt(frame, 10 + 93, 93), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(test_support::pixelAt(frame, 10 + 94, 94), (std::array<int, 3>{0, 0, 0}));
  // Row 1919 is the bottom row, where y is near 0 in design points.
  EXPECT_EQ(test_support::pixelAt(frame, 0, 1919), (std::array<int, 3>{0, 0, 255}));
}

TEST(SceneChange, FadeEntersHalfWayAppearsAtTheEndAndBlocksTouches) {
  std::vector<std::string> log;  // outlives the engine: the last scene logs its exit at shutdown
  test_support::HeadlessEngine engine;
  auto* first = new HookScene(&log, "first");
  Director::get()->runWithScene(first);
  int touched = 0;
  auto listener = TouchListener::create();
  listener->onBegan = [&](const Touches&) { ++touched; };
  first->addTouchListener(std::move(listener));
  EXPECT_EQ(log, (std::vector<std::string>{"first entered", "first appeared"}));

  log.clear();
  Director::get()->replaceSceneWithFade(new HookScene(&log, "second"), 0.7);
  engine.touchBegan(100, 100);
  EXPECT_EQ(touched, 0) << "no touch while the fade runs";
  // The 0.7 s fade swaps scenes at 0.35 s. The clock stops at 0.3 s, before the swap, then at 0.4
  // s, after it, and at last at 0.7 s, when the fade is over.
  engine.advance(0.3);
  EXPECT_TRUE(log.empty());
  engine.advance(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"first left", "second entered"}));
  engine.advance(0.3);
  EXPECT_EQ(log.back(), "second appeared");
  EXPECT_FALSE(Director::get()->isTransitioning());

  log.clear();
  Director::get()->replaceScene(new HookScene(&log, "third"));
  EXPECT_TRUE(log.empty()) << "an immediate change waits for the next frame";
  engine.frames(1);
  // Without a fade the new scene enters and appears within the same frame, and the old one leaves
  // before that.
  EXPECT_EQ(log, (std::vector<std::string>{"second left", "third entered", "third appeared"}));
}

TEST(TouchRouting, AVisibleButtonKeepsItsTouchAndActsOnReleaseInside) {
  test_support::HeadlessEngine engine;
  Scene* scene = Scene::create();
  Director::get()->runWithScene(scene);
  int taps = 0;
  std::vector<std::string> heard;
  auto listener = TouchListener::create();
  listener->onBegan = [&](const Touches& t) { heard.push_back("began " + std::to_string(t.size())); };
  listener->onEnded = [&](const Touches& t) { heard.push_back("ended " + std::to_string(t.size())); };
  scene->addTouchListener(std::move(listener));

  auto* button = ImageButton::create("none.png", "none.png", [&](ImageButton*) { ++taps; });
  button->setContentSize({100, 50});  // no picture here: give it a size by hand
  button->setPosition(240, 860);      // touch y = 960 - 860 = 100
  auto* group = ButtonGroup::create({button});
  scene->addChild(group);

  engine.tap(240, 100);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(heard.empty()) << "the button swallowed the touch";

  engine.touchBegan(240, 100);
  EXPECT_TRUE(button->isPushed());
  // The touch stays with the button when it slides off: the button only stops looking pushed. The
  // listener hears nothing of this drag, since the check on heard further down finds just the
  // later tap.
  engine.touchMoved(400, 400);
  EXPECT_FALSE(button->isPushed());
  engine.touchEnded(400, 400);
  EXPECT_EQ(taps, 1) << "released outside: no act";

  group->setVisible(false);
  engine.tap(240, 100);
  EXPECT_EQ(taps, 1) << "a hidden group's button does not act";
  EXPECT_EQ(heard, (std::vector<std::string>{"began 1", "ended 1"})) << "and the screen hears the touch";

  group->setVisible(true);
  // The press lands on a visible button and the group is hidden before the release, so visibility
  // has to hold at both ends of the touch.
  engine.touchBegan(240, 100);
  group->setVisible(false);
  engine.touchEnded(240, 100);
  EXPECT_EQ(taps, 1) << "hidden before the release: no act";
}

TEST(TouchRouting, ListenersGetEveryTouchOfAnEventAtOnce) {
  test_support::HeadlessEngine engine;
  Scene* scene = Scene::create();
  Director::get()->runWithScene(scene);
  std::vector<Touch> got;
  auto listener = TouchListener::create();
  // The handler replaces got instead of adding to it. Two touches in it therefore mean that one
  // call brought both; two separate calls would leave one.
  listener->onMoved = [&](const Touches& t) { got = t; };
  scene->addTouchListener(std::move(listener));
  Director::get()->touchesBegan({{0, {10, 20}}, {1, {30, 40}}});
  Director::get()->touchesMoved({{0, {11, 21}}, {1, {31, 41}}});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].id(), 1);
  EXPECT_EQ(got[1].location(), Vec2(31, 41));
  // location() counts y down from the top of the screen and drawingLocation() up from the bottom,
  // so 41 becomes 960 - 41 = 919.
  EXPECT_EQ(got[1].drawingLocation(), Vec2(31, 960 - 41));
}

TEST(Capture, WritesTheDrawnFrameAndAlwaysCallsBack) {
  test_support::HeadlessEngine engine;
  Scene* scene = Scene::create();
  Director::get()->runWithScene(scene);
  // The rectangle covers the whole 480 by 960 point screen, so the centre pixel read below must be
  // green.
  scene->addChild(ColorRect::create({0, 255, 0, 255}, {480, 960}));
  bool ok = false;
  std::string path;
  // The request is made before the frame that answers it. The callback writes to ok and path by
  // reference, so both must still exist when that frame runs.
  Director::get()->captureScreen("shot.png", [&](bool succeeded, const std::string& file) {
    ok = succeeded;
    path = file;
  });
  engine.frames(1);
  EXPECT_TRUE(ok);
  // A bare file name is placed in the writable directory, and the callback receives the full path.
  EXPECT_EQ(path, engine.writableDir() + "/shot.png");
  Image saved;
  ASSERT_TRUE(images::loadFile(path, saved));
  EXPECT_EQ(saved.width, 960);
  EXPECT_EQ(test_support::pixelAt(saved, 480, 960), (std::array<int, 3>{0, 255, 0}));

  int calls = 0;
  // No directory can be created under /proc, so saving fails there whatever rights the test has.
  Director::get()->files().setWritableDir("/proc/no-such-dir");
  Director::get()->captureScreen("shot.png", [&](bool succeeded, const std::string&) {
    ++calls;
    ok = succeeded;
  });
  engine.frames(1);
  EXPECT_EQ(calls, 1);
  // ok was still true from the first capture, so false shows that the second callback reported the
  // failure.
  EXPECT_FALSE(ok);
}
