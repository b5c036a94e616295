// Armatures: loading and refusing files, movement events on the frame clock, poses between
// keyframes, bone hierarchy and drawing.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/armature/armature.h"
#include "engine/armature/armature_library.h"
#include "engine/base/log.h"
#include "engine/image/image.h"
#include "engine/render/view.h"
#include "tests/support/headless_engine.h"
#include "tests/support/test_pictures.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Events = std::vector<std::pair<int, MovementEvent>>;  // frame of the event, event

// tests/data/armature copied to a fresh asset root, with the pictures Sample.ExportJson names
// (all but Missing.png): Body.png 40x40 red, Arm.png 20x20 blue.
class ArmatureTest : public ::testing::Test {
 protected:
  // The pictures must be on disk before a test loads the armature. The log sink is set before any
  // loading too, so that log_ catches the report of the missing picture.
  void SetUp() override {
    root_ = test_support::makeTempDir("armature-assets");
    fs::copy(KK_TEST_DATA_DIR "/armature", root_, fs::copy_options::recursive);
    ASSERT_TRUE(images::savePng(test_support::solidImage(40, 40, 255, 0, 0), root_ + "/Sample/Body.png", true));
    ASSERT_TRUE(images::savePng(test_support::solidImage(20, 20, 0, 0, 255), root_ + "/Sample/Arm.png", true));
    test_support::HeadlessOptions options;
    options.assetRoot = root_;
    engine_ = std::make_unique<test_support::HeadlessEngine>(options);
    setLogSink([this](const std::string& line) { log_.push_back(line); });
    scene_ = Scene::create();
    Director::get()->runWithScene(scene_);
  }

  // The sink captures this fixture and goes first. The engine is destroyed next, while its asset
  // directory still exists, and the directory is removed last.
  void TearDown() override {
    setLogSink(nullptr);
    engine_.reset();
    fs::remove_all(root_);
  }

  // Tests call this once per case, so addFile() must also return true for a file that is already
  // loaded. The scene owns the returned armature. The check is an EXPECT because ASSERT macros can
  // only be used in functions that return void.
  Armature* walker() {
    EXPECT_TRUE(ArmatureLibrary::shared().addFile("Sample/Sample.ExportJson"));
    Armature* a = Armature::create("Walker");
    scene_->addChild(a);
    return a;
  }

  // Steps frames one at a time, noting at which frame (1-based) each event came.
  Events run(Armature* a, int frames) {
    Events seen;
    int frame = 0;
    // The handler refers to the locals seen and frame, so it is removed again before this method
    // returns.
    a->animation().setMovementHandler([&](Armature* who, MovementEvent e, const std::string& movement) {
      EXPECT_EQ(who, a);
      EXPECT_EQ(movement, a->animation().currentMovement());
      seen.emplace_back(frame, e);
    });
    // Counting starts at 1 on each call, so the frames in the result are relative to this call and
    // not to the start of the movement.
    for (frame = 1; frame <= frames; ++frame) engine_->frames(1);
    a->animation().setMovementHandler(nullptr);
    return seen;
  }

  std::string root_;
  std::unique_ptr<test_support::HeadlessEngine> engine_;
  std::vector<std::string> log_;
  // Not owned here: the scene goes away with the engine, so the pointer is of no use after
  // TearDown().
  Scene* scene_ = nullptr;
};

constexpr auto C = MovementEvent::Complete;
constexpr auto L = MovementEvent::LoopComplete;

TEST_F(ArmatureTest, MovementEventsFollowLoopAndBlendSettings) {
  struct Case {
    const char* movement;
    // -1 takes the value from the file. For loop, 0 means once and 1 means repeat. durationTo is a
    // blend in frames that runs before the movement: Settle lasts 60 frames, so its own blend of
    // 30 puts the end at 90, and Wave with a blend of 20 ends at 20 + 60 = 80.
    int durationTo, loop;
    Events expected;  // over 150 frames
  } cases[] = {
      {"Wave", -1, -1, {{60, C}}},                               // the file's: once
      {"Wave", -1, 1, {{60, L}, {120, L}}},                      // looping asked for
      {"Sway", -1, -1, {{30, L}, {60, L}, {90, L}, {120, L}, {150, L}}},  // the file's: loops
      {"Sway", -1, 0, {{30, C}}},                                // once asked for
      {"Settle", -1, -1, {{90, C}}},                             // the file's 30-frame blend first
      {"Settle", 0, -1, {{60, C}}},                              // no blend
      {"Wave", 20, -1, {{80, C}}},                               // a blend asked for
  };
  for (const Case& c : cases) {
    Armature* a = walker();
    a->animation().play(c.movement, c.durationTo, c.loop);
    EXPECT_EQ(run(a, 150), c.expected) << c.movement << " " << c.durationTo << " " << c.loop;
    // Frees this armature, so that the next case starts with a new one and an empty scene.
    a->removeFromParent();
  }
}

TEST_F(ArmatureTest, OneShotReportsOnceAtItsEndAndWaitsWhileTheLoopIsStopped) {
  Armature* a = walker();
  a->animation().play("Wave", -1, -1);
  EXPECT_TRUE(run(a, 30).empty());

  Director::get()->stopLoop();  // the application went to the background
  // Frames are still requested here, but with the loop stopped they move neither the pose nor the
  // event. Wave is left at frame 30 of 60, where x is 50.
  EXPECT_TRUE(run(a, 200).empty());
  engine_->advance(5);
  EXPECT_NEAR(a->bonePose("body")->x, 50, 1e-3) << "no time passed while stopped";
  Director::get()->startLoop();

  EXPECT_EQ(run(a, 29), Events{});
  // 30 frames before the stop and 29 after it make 59, so the first frame of this run is Wave's
  // 60th and last.
  EXPECT_EQ(run(a, 1), (Events{{1, C}}));
  EXPECT_FALSE(a->animation().isPlaying());
  EXPECT_TRUE(run(a, 120).empty());
  EXPECT_NEAR(a->bonePose("body")->x, 100, 1e-3) << "holds the last frame";

  // Played again from the handler that took it off the screen (as a logo hands over).
  a->animation().play("Wave");
  int reported = 0;
  // The scene is the armature's only owner, so this handler frees the armature while its own
  // animation is calling. The animation must not touch it after the handler returns, and neither
  // may the test, which looks at the scene instead.
  a->animation().setMovementHandler([&](Armature* who, MovementEvent, const std::string&) {
    ++reported;
    who->removeFromParent();
  });
  // Twice the length of Wave, so a second report would have time to show up.
  engine_->frames(120);
  EXPECT_EQ(reported, 1);
  EXPECT_TRUE(scene_->children().empty());
}

TEST_F(ArmatureTest, PosesBetweenKeyframes) {
  struct Case {
    const char* movement;
    int frames;
    const char* bone;
    // A pointer to member lets each row name the field it checks; it is read below with
    // pose->*c.field.
    float BonePose::*field;
    float expected;
  } cases[] = {
      {"Wave", 30, "body", &BonePose::x, 50},          // linear midpoint
      {"Wave", 30, "body", &BonePose::rotation, 45},
      {"Wave", 15, "arm", &BonePose::scaleX, 1.5f},
      {"Wave", 45, "arm", &BonePose::scaleX, 2},       // a step holds until the next key
      {"Wave", 60, "arm", &BonePose::scaleX, 3},
      {"Wave", 30, "arm", &BonePose::x, 5},            // left out of the keys: the set-up value
      {"Wave", 30, "ghost", &BonePose::rotation, 0},   // no track: the set-up pose
      {"Sway", 5, "body", &BonePose::y, 5},            // ease in-out at a quarter: 40 * 0.125
      {"Sway", 10, "body", &BonePose::y, 20},          // ... and at half way
      {"Sway", 25, "body", &BonePose::y, 20},          // linear after the eased key
      {"Sway", 5, "arm", &BonePose::opacity, 0},       // before the first key it holds
      {"Sway", 15, "arm", &BonePose::opacity, 127.5f},
      {"Sway", 35, "body", &BonePose::y, 5},           // second cycle
      {"Settle", 15, "body", &BonePose::x, 100},       // half way through the blend from x 0
      {"Settle", 45, "body", &BonePose::x, 200},
  };
  for (const Case& c : cases) {
    Armature* a = walker();
    // With only a name given, the file's own blend applies. That is why Settle at frame 15 is half
    // way through its 30 frame blend, at x 100, and at frame 45 is 15 frames into the movement
    // itself, at x 200.
    a->animation().play(c.movement);
    engine_->frames(c.frames);
    const BonePose* pose = a->bonePose(c.bone);
    // A bone without a track, like ghost in Wave, still has a pose; null here would make the read
    // below crash.
    ASSERT_NE(pose, nullptr);
    EXPECT_NEAR(pose->*c.field, c.expected, 1e-3) << c.movement << " frame " << c.frames << " " << c.bone;
    a->removeFromParent();
  }
}

TEST_F(ArmatureTest, ChildBonesFollowTheirParent) {
  Armature* a = walker();
  a->animation().play("Wave");
  engine_->frames(60);  // body at x 100 turned 90 degrees clockwise; arm stretched 3 times
  // The arm sits 5 points along the body's x axis. Turned 90 degrees clockwise that axis points
  // down, so the arm's origin is (100, 0 - 5). Ten points along the arm, stretched 3 times, reach
  // 30 further down, to y = -35.
  const Vec2 armOrigin = a->boneTransform("arm").apply({0, 0});
  const Vec2 armTip = a->boneTransform("arm").apply({10, 0});
  EXPECT_NEAR(armOrigin.x, 100, 1e-3);
  EXPECT_NEAR(armOrigin.y, -5, 1e-3);
  EXPECT_NEAR(armTip.x, 100, 1e-3);
  EXPECT_NEAR(armTip.y, -35, 1e-3);
}

TEST_F(ArmatureTest, DrawsPicturesAtTheirPivotsInZOrder) {
  Armature* a = walker();
  ASSERT_FALSE(a->isEmpty());
  ASSERT_EQ(log_.size(), 1u) << "only the missing picture is reported";
  EXPECT_NE(log_[0].find("Sample/Missing.png"), std::string::npos) << log_[0];
  a->setPosition(240, 480);
  engine_->frames(1);
  Image frame;
  ASSERT_TRUE(Director::get()->view()->renderer().readPixels(frame));
  // Points to pixels: x * 2, (960 - y) * 2. Body: 20x20 points centred on (240, 480). Arm:
  // 10x10 points from (245, 480) up and right, under the body where they overlap.
  const auto at = [&](float x, float y) { return test_support::pixelAt(frame, static_cast<int>(x * 2), static_cast<int>((960 - y) * 2)); };
  const std::array<int, 3> red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0};
  // The body spans x 230 to 250 and y 470 to 490, so this point is one point inside its
  // bottom-left corner. The arm spans x 245 to 255 and y 480 to 490; the points below test the
  // overlap, the arm alone and the background just outside each edge.
  EXPECT_EQ(at(231, 471), red);
  EXPECT_EQ(at(247, 485), red) << "the body is above the arm";
  EXPECT_EQ(at(252, 485), blue);
  EXPECT_EQ(at(254, 489), blue);
  EXPECT_EQ(at(252, 478), black) << "the arm's pivot is its bottom-left corner";
  EXPECT_EQ(at(229, 480), black);
  EXPECT_EQ(at(256, 485), black);
}

TEST_F(ArmatureTest, BrokenFilesAreRefusedWithOneLineEach) {
  // Wraps the given bones and movements in a valid header, so the only thing wrong with a file is
  // the part its case is about.
  const auto file = [](const std::string& bones, const std::string& movements = "[]") {
    return R"({"format": "armature", "version": 1, "armatures": [{"name": "Broken", "bones": )" + bones +
           R"(, "movements": )" + movements + "}]}";
  };
  const std::string oneBone = R"([{"name": "a"}])";
  struct Case {
    const char* name;
    const char* text;  // null: no file
    std::string reason;
  } cases[] = {
      {"missing", nullptr, "missing"},
      {"notjson", R"({"format": "armature", )", "not JSON"},
      {"format", R"({"format": "sprites", "version": 1, "armatures": []})", "format"},
      {"version", R"({"format": "armature", "version": 2, "armatures": []})", "version"},
      {"noparent", nullptr, "parent \"nobody\""},
      {"parentlater", nullptr, "parent \"b\""},
      {"twice", nullptr, "used twice"},
      {"notnumber", nullptr, "\"x\" is not a number"},
      {"nobone", nullptr, "no such bone"},
      {"unsorted", nullptr, "not sorted"},
      {"pastend", nullptr, "outside 0..duration"},
      {"easing", nullptr, "easing \"bounce\""},
      {"duration", nullptr, "duration"},
  };
  // Texts put together at run time are kept here under the case name. A case with null text that
  // is not in this map, which is only "missing", gets no file at all.
  const std::map<std::string, std::string> built = {
      {"noparent", file(R"([{"name": "a", "parent": "nobody"}])")},
      {"parentlater", file(R"([{"name": "a", "parent": "b"}, {"name": "b"}])")},
      {"twice", file(R"([{"name": "a"}, {"name": "a"}])")},
      {"notnumber", file(R"([{"name": "a", "x": "ten"}])")},
      {"nobone", file(oneBone, R"([{"name": "m", "duration": 10, "tracks": {"b": [{"frame": 0}]}}])")},
      {"unsorted", file(oneBone, R"([{"name": "m", "duration": 10, "tracks": {"a": [{"frame": 5}, {"frame": 2}]}}])")},
      {"pastend", file(oneBone, R"([{"name": "m", "duration": 10, "tracks": {"a": [{"frame": 11}]}}])")},
      {"easing", file(oneBone, R"([{"name": "m", "duration": 10, "tracks": {"a": [{"frame": 0, "easing": "bounce"}]}}])")},
      {"duration", file(oneBone, R"([{"name": "m", "duration": 0}])")},
  };
  fs::create_directories(root_ + "/Bad");
  for (const Case& c : cases) {
    const std::string relative = std::string("Bad/") + c.name + ".ExportJson";
    std::string text = c.text ? c.text : "";
    if (built.count(c.name)) text = built.at(c.name);
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before addFile() reads it.
    if (!text.empty()) std::ofstream(root_ + "/" + relative) << text;

    log_.clear();
    EXPECT_FALSE(ArmatureLibrary::shared().addFile(relative)) << c.name;
    ASSERT_EQ(log_.size(), 1u) << c.name;
    // The line must give the full path as well as the reason, so that the file can be found from
    // the log alone.
    EXPECT_NE(log_[0].find(root_ + "/" + relative), std::string::npos) << log_[0];
    EXPECT_NE(log_[0].find(c.reason), std::string::npos) << log_[0];
    // The refusal is remembered by path: the second call fails again but adds no line.
    EXPECT_FALSE(ArmatureLibrary::shared().addFile(relative));
    EXPECT_EQ(log_.size(), 1u) << c.name << ": a refused file is not read again";
  }

  log_.clear();
  // Every text built by file() names its armature "Broken", so this also shows that a refused file
  // leaves nothing behind under that name. create() still returns a node, an empty one that can be
  // added, played and drawn.
  Armature* broken = Armature::create("Broken");
  scene_->addChild(broken);
  broken->animation().play("m");
  engine_->frames(2);
  EXPECT_TRUE(broken->isEmpty());
  EXPECT_EQ(log_.size(), 1u) << "an armature never loaded: one line, and playing on it adds none";
}

TEST_F(ArmatureTest, UnknownMovementIsReportedAndChangesNothing) {
  Armature* a = walker();
  a->animation().play("Sway");
  engine_->frames(10);
  // Loading has already logged the missing picture, and that line must not be counted below.
  log_.clear();
  a->animation().play("Swing");
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("\"Swing\""), std::string::npos) << log_[0];
  EXPECT_EQ(a->animation().currentMovement(), "Sway");
  EXPECT_TRUE(a->animation().isPlaying());
  engine_->frames(10);
  // 10 frames before the bad call and 10 after it reach the top at y 40. Had the call restarted
  // Sway, this would be its frame 10, with y at 20.
  EXPECT_NEAR(a->bonePose("body")->y, 40, 1e-3) << "Sway went on to its frame 20";
}

}  // namespace
