// The scroll view: what its content offset means, dragging with its threshold and limits, the
// press it cancels, the glide after a release, and clipping.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/render/view.h"
#include "engine/scene/color_rect.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/headless_engine.h"
#include "tests/support/test_pictures.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A 480x960 screen with a map-like view: 600 points tall from y 100, over content 2000 points
// tall, with a 40-point button at content (240, 300) and another at (240, 650), above the view
// while the offset is 0. Touch y = 960 - drawing y.
class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = test_support::makeTempDir("scroll-assets");
    ASSERT_TRUE(images::savePng(test_support::solidImage(80, 80, 0, 255, 0), root_ + "/Button.png", true));
    ASSERT_TRUE(images::savePng(test_support::solidImage(80, 80, 0, 120, 0), root_ + "/Pushed.png", true));
    test_support::HeadlessOptions options;
    options.assetRoot = root_;
    engine_ = std::make_unique<test_support::HeadlessEngine>(options);

    scene_ = Scene::create();
    Director::get()->runWithScene(scene_);
    view_ = ScrollView::create({480, 600});
    view_->setPosition(0, 100);
    view_->setContentSize({480, 2000});
    view_->setDirection(ScrollView::Direction::Vertical);
    low_ = ImageButton::create("Button.png", "Pushed.png", [this](ImageButton*) { ++lowTaps_; });
    low_->setPosition(240, 300);
    high_ = ImageButton::create("Button.png", "Pushed.png", [this](ImageButton*) { ++highTaps_; });
    high_->setPosition(240, 650);
    view_->container()->addChild(ButtonGroup::create({low_, high_}), 20);
    scene_->addChild(view_);
  }

  void TearDown() override {
    engine_.reset();
    fs::remove_all(root_);
  }

  float offsetY() const { return view_->contentOffset().y; }

  std::string root_;
  std::unique_ptr<test_support::HeadlessEngine> engine_;
  Scene* scene_ = nullptr;
  ScrollView* view_ = nullptr;
  ImageButton* low_ = nullptr;
  ImageButton* high_ = nullptr;
  int lowTaps_ = 0, highTaps_ = 0;
};

TEST_F(ScrollViewTest, OffsetIsWhereTheContentsBottomLeftLiesInTheView) {
  const Node* content = view_->container();
  for (float y : {0.0f, -500.0f, -1400.0f, 250.0f, -3000.0f}) {
    view_->setContentOffset({0, y});
    EXPECT_EQ(view_->contentOffset(), Vec2(0, y)) << "set exactly, limits or not";
    // Content point (10, k) is drawn at the view's bottom (y 100) plus the offset plus k.
    const Vec2 p = content->toWorld({10, 700});
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.y, 100 + y + 700) << y;
  }
  EXPECT_EQ(view_->minContentOffset(), Vec2(0, -1400)) << "the top of the content at the view's top";
  EXPECT_EQ(view_->maxContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, DragPastTheThresholdScrollsAndCancelsThePressUnderTheFinger) {
  struct Case {
    const char* what;
    std::vector<float> moves;  // finger positions, touch y relative to where it came down
    bool tapped;
    float offset;
  } cases[] = {
      {"still", {}, true, 0},
      {"jitter below the threshold", {5, -3, 7, 0}, true, 0},
      {"drag down shows content higher up", {4, 20, 40}, false, -40},
      {"drag away and back", {30, 0}, false, 0},
      {"drag up at the bottom edge", {-15, -40}, false, 0},
  };
  for (const Case& c : cases) {
    view_->setContentOffset({0, 0});
    engine_->frames(1);
    lowTaps_ = 0;
    const float x = 240, y = 960 - 400;  // the low button at offset 0
    engine_->touchBegan(x, y);
    EXPECT_TRUE(low_->isPushed()) << c.what;
    bool dragged = false;
    for (float m : c.moves) {
      engine_->touchMoved(x, y + m);
      engine_->frames(1);
      dragged = dragged || view_->isDragging();
      if (dragged) {
        EXPECT_FALSE(low_->isPushed()) << c.what << ": a drag takes the press away";
      }
    }
    engine_->touchEnded(x, y + (c.moves.empty() ? 0 : c.moves.back()));
    EXPECT_EQ(lowTaps_ == 1, c.tapped) << c.what;
    EXPECT_EQ(dragged, !c.tapped) << c.what;
    EXPECT_FLOAT_EQ(offsetY(), c.offset) << c.what;
    engine_->advance(3);  // let any glide end
  }
}

TEST_F(ScrollViewTest, ButtonsOutsideTheViewCannotBePressed) {
  engine_->tap(240, 960 - 750);  // the high button, drawn above the view's top edge
  EXPECT_EQ(highTaps_, 0);
  view_->setContentOffset({0, -400});
  engine_->tap(240, 960 - 350);
  EXPECT_EQ(highTaps_, 1) << "scrolled into the view it works";
  engine_->tap(240, 960 - 10);
  EXPECT_EQ(lowTaps_, 0) << "the low button is below the view's bottom edge now";
  view_->setVisible(false);
  view_->setContentOffset({0, 0});
  engine_->tap(240, 960 - 400);
  EXPECT_EQ(lowTaps_, 0) << "a hidden view takes nothing";
}

TEST_F(ScrollViewTest, DraggingKeepsTheOffsetWithinTheContent) {
  struct Case {
    float start, fingerDown, expected;
  } cases[] = {
      {0, -40, 0},           // the bottom edge
      {0, 300, -300},
      {-1390, 50, -1400},    // the top edge
      {-1390, -50, -1340},
      {-3000, -10, -1400},   // set beyond the limits, the first drag brings it back
  };
  for (const Case& c : cases) {
    view_->setContentOffset({0, c.start});
    engine_->touchBegan(100, 500);
    engine_->touchMoved(100, 500 + c.fingerDown / 2);
    engine_->touchMoved(100, 500 + c.fingerDown);
    EXPECT_FLOAT_EQ(offsetY(), c.expected) << c.start << " " << c.fingerDown;
    engine_->touchEnded(100, 500 + c.fingerDown);
    engine_->advance(3);
  }
}

TEST_F(ScrollViewTest, ReleaseGlidesToAStopOnlyAfterAMovingFinger) {
  const auto drag = [&](float start, int holdFrames) {
    view_->setContentOffset({0, start});
    engine_->touchBegan(100, 400);
    for (int i = 1; i <= 5; ++i) {
      engine_->touchMoved(100, 400 + 20.0f * i);
      engine_->frames(1);
    }
    engine_->frames(holdFrames);
    engine_->touchEnded(100, 500);
    return offsetY();
  };
  const float released = drag(-200, 0);
  EXPECT_FLOAT_EQ(released, -300);
  engine_->frames(1);
  EXPECT_LT(offsetY(), released) << "it goes on the way the finger went";
  engine_->advance(3);
  const float settled = offsetY();
  EXPECT_LT(settled, released - 50);
  engine_->advance(1);
  EXPECT_FLOAT_EQ(offsetY(), settled) << "and stops";
  EXPECT_FALSE(view_->isMoving());

  EXPECT_FLOAT_EQ(drag(-1200, 0), -1300);
  engine_->advance(3);
  EXPECT_FLOAT_EQ(offsetY(), -1400) << "a glide stops at the top edge";

  EXPECT_FLOAT_EQ(drag(-200, 10), -300);
  engine_->advance(1);
  EXPECT_FLOAT_EQ(offsetY(), -300) << "a finger held still leaves the content still";

  view_->setContentOffset({0, -1000}, true);
  engine_->frames(3);
  EXPECT_LT(offsetY(), -300);
  EXPECT_GT(offsetY(), -1000);
  engine_->advance(1);
  EXPECT_FLOAT_EQ(offsetY(), -1000) << "an animated offset ends exactly where it was sent";
}

TEST_F(ScrollViewTest, ChildrenAreClippedToTheViewAndTheClipIsLiftedAfter) {
  // Red content filling its whole 2000 points, a green band at content y 500..510, and a blue
  // strip on the screen below the view, drawn after it.
  view_->container()->addChild(ColorRect::create({255, 0, 0, 255}, {480, 2000}), 0);
  auto* band = ColorRect::create({0, 255, 0, 255}, {480, 10});
  band->setPosition(0, 500);
  view_->container()->addChild(band, 1);
  scene_->addChild(ColorRect::create({0, 0, 255, 255}, {480, 50}), 5);
  low_->setVisible(false);
  high_->setVisible(false);
  view_->setContentOffset({0, -500});
  engine_->frames(1);
  Image frame;
  ASSERT_TRUE(Director::get()->view()->renderer().readPixels(frame));
  // The view covers drawing y 100..700: pixel rows 520..1719.
  const std::array<int, 3> red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, black{0, 0, 0};
  EXPECT_EQ(test_support::pixelAt(frame, 480, 519), black) << "content above the view";
  EXPECT_EQ(test_support::pixelAt(frame, 480, 520), red);
  EXPECT_EQ(test_support::pixelAt(frame, 480, 1000), red);
  EXPECT_EQ(test_support::pixelAt(frame, 480, 1700), green) << "content y 500 sits on the view's bottom at offset -500";
  EXPECT_EQ(test_support::pixelAt(frame, 480, 1719), green);
  EXPECT_EQ(test_support::pixelAt(frame, 480, 1720), black) << "content below the view";
  EXPECT_EQ(test_support::pixelAt(frame, 480, 1850), blue) << "a later sibling outside the view is drawn";
}

}  // namespace
