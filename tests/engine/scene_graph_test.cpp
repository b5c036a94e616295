// Node tree ownership, drawing order, geometry and actions on the hand-driven clock.
#include <gtest/gtest.h>

#include "engine/action/action.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "tests/support/headless_engine.h"

using namespace engine;

namespace {

// Counts its own destruction, to see who owns what.
struct Tracked : Node {
  // The counter belongs to the test and must outlive the node, because the destructor writes
  // through this pointer.
  explicit Tracked(int* deaths) : deaths_(deaths) {}
  ~Tracked() override { ++*deaths_; }
  int* deaths_;
};

// Actions advance only for nodes in the running scene, so the action tests hang their nodes under
// the scene returned here.
Scene* runEmptyScene() {
  Scene* scene = Scene::create();
  Director::get()->runWithScene(scene);
  return scene;
}

}  // namespace

TEST(SceneGraph, ParentOwnsChildrenAndUnownedNodesAreFreedAtFrameEnd) {
  test_support::HeadlessEngine engine;
  Scene* scene = runEmptyScene();
  int deaths = 0;
  auto* kept = new Tracked(&deaths);
  auto* dropped = new Tracked(&deaths);
  (void)dropped;
  // The scene has to take the node before the frame ends, or kept would be freed together with
  // dropped.
  scene->addChild(kept, 0, 7);
  engine.frames(1);
  EXPECT_EQ(deaths, 1) << "a node nobody took is freed when the frame ends";
  EXPECT_EQ(scene->childByTag(7), kept);
  // This frees kept, so the pointer is dead from here on and the last check asks the scene by tag.
  kept->removeFromParent();
  EXPECT_EQ(deaths, 2) << "removing the last owner frees the node at once";
  EXPECT_EQ(scene->childByTag(7), nullptr);
}

TEST(SceneGraph, ChildrenDrawInZOrderThenArrival) {
  test_support::HeadlessEngine engine;
  Node* root = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  root->addChild(a, 5);
  root->addChild(b, 1);
  root->addChild(c, 5);
  // a and c share order 5, so the earlier arrival, a, comes first; b with order 1 goes before
  // both.
  const std::vector<Node*> order = root->sortedChildren();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], b);
  EXPECT_EQ(order[1], a);
  EXPECT_EQ(order[2], c);
  // Order 0 is now below b's 1, so the next call to sortedChildren() must reflect the change.
  a->setLocalZOrder(0);
  EXPECT_EQ(root->sortedChildren()[0], a);
  // Nobody owns root and no frame runs here. Taking and dropping ownership frees it at once, by
  // the rule the ownership test checks.
  root->retain();
  root->release();
}

TEST(SceneGraph, BoundingBoxFollowsAnchorScaleAndParent) {
  test_support::HeadlessEngine engine;
  Node* parent = Node::create();
  parent->setPosition(100, 50);
  Node* child = Node::create();
  child->setContentSize({40, 20});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(10, 10);
  child->setScale(2);
  parent->addChild(child);
  // Scaled by 2, the 40x20 child is 80x40. Its centre sits at (10, 10), so the box starts at 10 -
  // 40 = -30 and 10 - 20 = -10.
  const Rect local = child->boundingBox();
  EXPECT_FLOAT_EQ(local.minX(), -30);
  EXPECT_FLOAT_EQ(local.minY(), -10);
  EXPECT_FLOAT_EQ(local.size.width, 80);
  // The parent's position (100, 50) is added: -30 becomes 70 and -10 becomes 40. The far corner is
  // then (150, 80), and contains() counts it as inside.
  const Rect world = child->worldBoundingBox();
  EXPECT_FLOAT_EQ(world.minX(), 70);
  EXPECT_FLOAT_EQ(world.minY(), 40);
  EXPECT_TRUE(world.contains({150, 80}));
  parent->setVisible(false);
  // The child's own flag was not touched; a hidden ancestor is enough.
  EXPECT_FALSE(child->isVisibleOnScreen());
  parent->retain();
  parent->release();
}

TEST(Actions, SequenceHitsEachStepOnTheFrameItIsDue) {
  test_support::HeadlessEngine engine;
  Scene* scene = runEmptyScene();
  Node* n = Node::create();
  scene->addChild(n);
  std::vector<double> firedAt;
  const double start = Director::get()->clock().frameTime();
  auto now = [start] { return Director::get()->clock().frameTime() - start; };
  n->runAction(sequence(delay(2.8), callBack([&] { firedAt.push_back(now()); }), delay(0.3),
                        callBack([&] { firedAt.push_back(now()); })));
  engine.advance(4.0);
  ASSERT_EQ(firedAt.size(), 2u);
  EXPECT_NEAR(firedAt[0], 2.8, 1e-9) << "168 frames of 1/60 s reach 2.8 s exactly";
  // 0.3 s is 18 more frames, so the second call comes on frame 186, which is 3.1 s. A sequence
  // that lost a frame between steps would be late here.
  EXPECT_NEAR(firedAt[1], 3.1, 1e-9);
  EXPECT_EQ(n->runningActionCount(), 0u);
}

TEST(Actions, MovesScalesAndEasingsEndExactlyOnTarget) {
  test_support::HeadlessEngine engine;
  Scene* scene = runEmptyScene();
  Node* n = Node::create();
  n->setPosition(240, 1260);
  scene->addChild(n);
  n->runAction(bounceOut(moveTo(2.0, {240, 480})));
  Node* m = Node::create();
  scene->addChild(m);
  // 1.5 s of moving and 0.5 s of scaling end at 2.0 s, together with the bounce above.
  m->runAction(sequence(easeInOut(moveBy(1.5, {30, -40}), 2), scaleTo(0.5, 1.3f)));
  engine.advance(1.0);
  EXPECT_GT(n->position().y, 480);
  engine.advance(1.0);
  // Vec2 is compared without a tolerance, so the move must land on the target itself and not on a
  // sum of small steps.
  EXPECT_EQ(n->position(), Vec2(240, 480));
  EXPECT_FLOAT_EQ(m->position().x, 30);
  EXPECT_FLOAT_EQ(m->position().y, -40);
  EXPECT_FLOAT_EQ(m->scale(), 1.3f);
  EXPECT_FLOAT_EQ(bounceOutCurve(0), 0);
  EXPECT_FLOAT_EQ(bounceOutCurve(1), 1);
  EXPECT_FLOAT_EQ(easeInOutCurve(0.5f, 2), 0.5f);
}

TEST(Actions, RepeatForeverPulsesUntilStoppedAndDiesWithItsNode) {
  test_support::HeadlessEngine engine;
  Scene* scene = runEmptyScene();
  Node* n = Node::create();
  scene->addChild(n);
  int cycles = 0;
  n->runAction(repeatForever(sequence(scaleTo(0.3, 1.2f), bounceOut(scaleTo(0.5, 1.0f)), delay(0.7),
                                      callBack([&] { ++cycles; }))));
  engine.advance(3.0);  // 1.5 s a cycle
  // The second call is due at 3.0 s, the very end of this advance, so time lost between cycles
  // would leave the count at 1.
  EXPECT_EQ(cycles, 2);
  n->removeFromParent();  // frees the node and its actions
  engine.advance(3.0);
  EXPECT_EQ(cycles, 2);
}

TEST(Actions, WaitWhileTheNodeIsOffTheRunningSceneAndWhileTheLoopIsStopped) {
  test_support::HeadlessEngine engine;
  Scene* scene = runEmptyScene();
  Node* n = Node::create();
  // The node is in no tree yet, and without this hold it would be freed at the end of the first
  // frame.
  n->retain();
  bool fired = false;
  n->runAction(sequence(delay(0.5), callBack([&] { fired = true; })));
  engine.advance(1.0);
  EXPECT_FALSE(fired) << "not yet in the running scene";
  scene->addChild(n);
  Director::get()->stopLoop();
  engine.advance(1.0);
  EXPECT_FALSE(fired) << "the frame loop is stopped";
  Director::get()->startLoop();
  // Neither earlier second was counted, so the 0.5 s delay runs out only now.
  engine.advance(0.5);
  EXPECT_TRUE(fired);
  // Gives back the hold taken above; the scene still owns the node.
  n->release();
}

TEST(Actions, RemoveSelfEndsASequence) {
  test_support::HeadlessEngine engine;
  Scene* scene = runEmptyScene();
  Node* n = Node::create();
  scene->addChild(n, 0, 42);
  n->runAction(sequence(delay(1.0), removeSelf()));
  engine.advance(0.9);
  // The node is looked up by tag because removeSelf() can free it, which would leave n pointing at
  // nothing.
  EXPECT_NE(scene->childByTag(42), nullptr);
  engine.advance(0.2);
  EXPECT_EQ(scene->childByTag(42), nullptr);
}

TEST(Sprites, MissingPictureGivesAnEmptySpriteAndOneLogLine) {
  // The asset root is a fresh empty directory, so the picture is sure to be missing.
  test_support::HeadlessEngine engine(test_support::HeadlessOptions{960, 1920, test_support::makeTempDir("no-assets")});
  std::vector<std::string> lines;
  setLogSink([&](const std::string& l) { lines.push_back(l); });
  Sprite* a = Sprite::create("back/none.png");
  Sprite* b = Sprite::create("back/none.png");
  // The sink writes to the local vector, so it is taken down before that vector goes away.
  setLogSink(nullptr);
  EXPECT_EQ(a->contentSize(), Size(0, 0));
  EXPECT_EQ(b->texture(), nullptr);
  // Both sprites ask for the same path, and only the first failure is logged.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("back/none.png"), std::string::npos);
  Scene* scene = runEmptyScene();
  scene->addChild(a);
  engine.frames(2);  // drawing an empty sprite is harmless
}
