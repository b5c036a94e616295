// The stage clear on its timeline, the final stage's ending, and the banner after a clear.
#include <gtest/gtest.h>

#include "engine/armature/armature.h"
#include "engine/store/key_value_store.h"
#include "tests/puzzle/game_fixture.h"

using puzzle_test::effect;
using puzzle_test::Game;
using puzzle_test::setStage;

namespace {

// The ad recorder's lines carry these numbers: "setVisibility 21 0" hides the banner and
// "setVisibility 22 1" shows the rectangle.
constexpr int kBannerView = 21, kRectView = 22;

// A board of two cells at (4, 10) and one domino, which starts at (1, 1).
void twoCellStage(int stageNo) {
  // The board becomes cells (4, 10) and (5, 10), with one piece of kind 0, so dragging that piece
  // from (1, 1) to (4, 10) solves the stage in one move. The catalogue and the view ids live in
  // the shared CommonItem, so the tests call this before they build a Game, whose constructor
  // creates the screen.
  setStage(stageNo, "##", 4, 10, {{0, 1}});
  CommonItem::sharedCommonItem()->bannerViewId = kBannerView;
  CommonItem::sharedCommonItem()->rectViewId = kRectView;
}

// Finds the picture by its path among the direct children. A null result is meaningful: the
// timeline test uses it to see that the picture has been removed.
engine::Node* clearPicture(GameScene& game) {
  for (engine::Node* n : game.children())
    if (auto* s = dynamic_cast<engine::Sprite*>(n); s && s->picturePath() == "back/StageClear/StageClear.png") return s;
  return nullptr;
}

// Collects the pieces that are children at this moment. Ask again after stepping the clock, since
// a piece removes itself when its fall ends and a pointer kept from an earlier list may dangle.
std::vector<engine::Armature*> confetti(GameScene& game) {
  std::vector<engine::Armature*> out;
  for (engine::Node* n : game.children())
    if (auto* a = dynamic_cast<engine::Armature*>(n)) out.push_back(a);
  return out;
}

// The clock since the release that solved the stage (the drag helper steps one frame after it).
struct SinceRelease {
  Game& g;
  double release;
  // Build this straight after the drag. The clock is then one frame past the release, and taking
  // off 1/60 s gives the release time itself; any further frame in between would shift all later
  // checks.
  explicit SinceRelease(Game& game) : g(game), release(game.engine.director().clock().now() - 1.0 / 60) {}
  // Steps whole frames until t seconds after the release.
  void to(double t) { g.engine.advance(release + t - g.engine.director().clock().now()); }
};

}  // namespace

TEST(Clear, TimelineOfAnOrdinaryStage) {
  twoCellStage(7);
  Game g(7);
  GameScene& game = *g.game;
  const float W = 480, H = 960;
  g.drag(1, 1, 4, 10);
  SinceRelease t(g);

  EXPECT_TRUE(game.isBusy);
  EXPECT_TRUE(game.isClearEffect);
  // The key holds the stage number padded to three digits, and 1 marks the stage as cleared.
  EXPECT_EQ(g.engine.director().store().getInt("LEVEL007", 0), 1);
  EXPECT_EQ(g.audio().calls().back(), effect("sound/Clear.ogg")) << "the clear sound and no cat";
  engine::Node* picture = clearPicture(game);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->localZOrder(), 100);
  EXPECT_GT(picture->position().y, H) << "it drops in from above";
  EXPECT_TRUE(g.ads.calls().empty());

  // The board is locked for good.
  g.began(4, 10);
  EXPECT_FALSE(game.isHold);
  g.ended(4, 10);

  t.to(2.02);
  EXPECT_NEAR(picture->position().x, W / 2, 0.01);
  EXPECT_NEAR(picture->position().y, H / 2, 0.01);

  // The checks bracket each event. Nothing has happened at 2.75 s, and by 2.85 s the banner is
  // hidden, the sound has played and the panel has left its waiting place at x = 720.
  t.to(2.75);
  EXPECT_TRUE(g.ads.calls().empty());
  EXPECT_EQ(g.count(effect("sound/close.ogg")), 0);
  EXPECT_FLOAT_EQ(game.clearBack->position().x, W / 2 + W);

  t.to(2.85);
  EXPECT_EQ(g.ads.calls(), std::vector<std::string>{"setVisibility 21 0"}) << "the banner hides as the panel starts";
  EXPECT_EQ(g.count(effect("sound/close.ogg")), 1);
  EXPECT_LT(game.clearBack->position().x, W / 2 + W);

  t.to(3.05);
  EXPECT_EQ(clearPicture(game), nullptr) << "the picture is gone after its second at the centre";
  // The rectangle ad is still missing at 3.05 s and present at 3.15 s, once the panel has arrived.
  EXPECT_EQ(g.ads.calls().size(), 1u);

  t.to(3.15);
  EXPECT_EQ(g.ads.calls(), (std::vector<std::string>{"setVisibility 21 0", "setVisibility 22 1"}));
  EXPECT_FALSE(game.isBannerShown) << "no banner arrived";
  EXPECT_EQ(game.clearBack->position(), engine::Vec2(W / 2, 0));
  // World positions are compared because it is the menus that move, not the buttons in them.
  // Ending at 80, 240 and 400, the three centres lie 480 left of where they wait before the slide.
  EXPECT_FLOAT_EQ(game.clearEndItem->worldBoundingBox().minX() + game.clearEndItem->contentSize().width / 2, 80);
  EXPECT_FLOAT_EQ(game.clearTwitterItem->toWorld({0, 0}).x + game.clearTwitterItem->contentSize().width / 2, W / 2);
  engine::Node* next = game.clearNextMenu->children().front();
  EXPECT_FLOAT_EQ(next->toWorld({0, 0}).x + next->contentSize().width / 2, 400);

  // No button reacts until 4.9 s.
  t.to(4.6);
  // This is a copy, so calls recorded by the presses below cannot slip into the expected value.
  const auto adsBefore = g.ads.calls();
  for (engine::ButtonGroup* button : {game.clearEndMenu, game.clearNextMenu, game.titleMenu, game.retryMenu})
    g.press(button);
  EXPECT_EQ(g.ads.calls(), adsBefore);
  EXPECT_EQ(g.count(effect("sound/button.ogg")), 0);
  EXPECT_FALSE(g.engine.director().isTransitioning());
  EXPECT_TRUE(game.isClearEffect);

  t.to(4.95);
  // Two locks are told apart here: the clear effect is over, which frees the panel's buttons,
  // while the busy state stays and keeps the board, Title and Retry locked.
  EXPECT_FALSE(game.isClearEffect);
  EXPECT_TRUE(game.isBusy);
  g.press(game.titleMenu);
  g.press(game.retryMenu);
  EXPECT_EQ(g.count(effect("sound/button.ogg")), 0) << "Title and Retry stay locked after a clear";
  g.press(game.clearEndMenu);
  EXPECT_EQ(g.count(effect("sound/button.ogg")), 1);
  EXPECT_EQ(g.ads.calls().back(), "setVisibility 22 0");
  // The order matters as well as the content: the banner is shown first, then the rectangle is
  // hidden.
  EXPECT_EQ(g.ads.calls()[g.ads.calls().size() - 2], "setVisibility 21 1");
  EXPECT_EQ(g.audio().calls().back(), "stopMusic");
  EXPECT_EQ(CommonItem::sharedCommonItem()->sceneNo, 0);
  EXPECT_TRUE(g.engine.director().isTransitioning());
}

TEST(Clear, ATurnThatSolvesClearsTheSameWay) {
  // A standing domino's place: the piece at (1, 1) only has to turn.
  setStage(9, "#/#", 1, 1, {{0, 1}});
  Game g(9);
  g.tap(1, 1);
  // One tap takes the domino from rotation 0 to 1, which covers (1, 1) and (1, 2).
  EXPECT_EQ(g.game->nekoRot[0], 1);
  EXPECT_TRUE(g.game->isBusy);
  EXPECT_EQ(g.engine.director().store().getInt("LEVEL009", 0), 1);
  const auto& calls = g.audio().calls();
  EXPECT_EQ(calls.back(), effect("sound/Clear.ogg"));
  EXPECT_EQ(calls.size(), 2u + 1u) << "effects volume, the pick-up cat, then only the clear sound";
}

TEST(Clear, NextSetsTheHandOverAndKeepsTheMusic) {
  twoCellStage(8);
  Game g(8);
  g.drag(1, 1, 4, 10);
  // Five seconds take the clock past the lock on the panel's buttons, which still holds at 4.6 s.
  g.engine.advance(5.0);
  // Both recorders are emptied so that the lists below hold only what the press causes.
  g.audio().clear();
  g.ads.clear();
  g.press(g.game->clearNextMenu);
  CommonItem* common = CommonItem::sharedCommonItem();
  EXPECT_EQ(common->toNextStage, 1);
  EXPECT_EQ(common->sceneNo, 1);
  EXPECT_EQ(g.ads.calls(), (std::vector<std::string>{"setVisibility 21 1", "setVisibility 22 0"}));
  EXPECT_EQ(g.audio().calls(), std::vector<std::string>{effect("sound/button.ogg")}) << "the music goes on";
  EXPECT_TRUE(g.game->isSceneChanging);
  // The handler is called directly, past the button, to show that it refuses a second run by
  // itself.
  g.game->tapNextStage(nullptr);
  EXPECT_EQ(g.ads.calls().size(), 2u) << "a second press starts nothing";
}

TEST(Clear, TheBannerShownAfterAClearTakesTheButtonsAndTaps) {
  twoCellStage(5);
  Game g(5);
  GameScene& game = *g.game;
  // A plain sprite plays the banner; the screen recognises it by its tag. It is added hidden and
  // before the clear, so the screen has to show it.
  engine::Sprite* banner = engine::Sprite::create("back/Game/Masu.png");
  banner->setPosition(240, 40);
  banner->setVisible(false);
  game.addChild(banner, 200, GameScene::kBannerTag);
  g.drag(1, 1, 4, 10);
  // The drag already ran one frame after the release, so this is about 3.02 s on the timeline and
  // the next step about 3.22 s, either side of the moment the banner appears.
  g.engine.advance(3.0);
  EXPECT_FALSE(banner->isVisible());
  g.engine.advance(0.2);
  EXPECT_TRUE(banner->isVisible());
  EXPECT_TRUE(game.isBannerShown);

  g.engine.advance(2.0);
  g.audio().clear();
  g.press(game.titleMenu);
  g.press(game.retryMenu);
  EXPECT_EQ(g.count(effect("sound/button.ogg")), 2) << "both open the banner's link";
  // The scene number is still the 2 set by the Game constructor, so Title did not leave the
  // screen.
  EXPECT_EQ(CommonItem::sharedCommonItem()->sceneNo, 2);
  EXPECT_FALSE(g.engine.director().isTransitioning());
  EXPECT_EQ(game.nekoCol[0], 4) << "Retry did not lay the pieces out again";
  // A tap on the banner itself; one beside it does nothing.
  g.engine.tap(240, 960 - 40);
  // Touches count y from the top while nodes count it from the bottom, so the banner at y = 40 is
  // touched at 920. This x lies beside the picture and must not raise the count beyond the two
  // presses and the one tap.
  g.engine.tap(100, 960 - 40);
  EXPECT_EQ(g.count(effect("sound/button.ogg")), 3);
}

TEST(Clear, FinalStageEndingWithSoundOnAndOff) {
  for (int soundOff : {0, 1}) {
    SCOPED_TRACE(soundOff);
    twoCellStage(100);
    CommonItem* common = CommonItem::sharedCommonItem();
    // The flag is set before the Game is built because the screen makes its first audio call, the
    // effects volume, early on, and that call must be absent too.
    common->soundOff = soundOff;
    common->bgmNo = 4;
    Game g(100, {480, 960, {}});  // the same 960-point screen, drawn at a quarter of the pixels
    GameScene& game = *g.game;
    g.drag(1, 1, 4, 10);
    SinceRelease t(g);

    engine::KeyValueStore& store = g.engine.director().store();
    EXPECT_EQ(store.getInt("CLEARFLG", 0), 1);
    EXPECT_EQ(store.getInt("LEVEL100", 0), 1);

    // 150 pieces of confetti wait just above the top edge, each for at least a second.
    std::vector<engine::Armature*> pieces = confetti(game);
    ASSERT_EQ(pieces.size(), 150u);
    int colours[6] = {};
    for (engine::Armature* a : pieces) {
      EXPECT_EQ(a->localZOrder(), 5000);
      EXPECT_FLOAT_EQ(a->position().y, 960 + 50);
      EXPECT_GE(a->position().x, 150);
      EXPECT_LE(a->position().x, 359);
      EXPECT_FALSE(a->isEmpty()) << a->armatureName();
      EXPECT_TRUE(a->animation().isPlaying());
      for (int c = 0; c < 6; ++c)
        if (a->armatureName() == GameScene::armatureName(c)) {
          ++colours[c];
          // The look and the movement must come from the same colour index, so a piece with one
          // colour's picture and another's movement fails.
          EXPECT_EQ(a->animation().currentMovement(), GameScene::movementName(c));
        }
    }
    for (int c = 0; c < 6; ++c) EXPECT_GT(colours[c], 0) << "colour " << c;

    t.to(0.95);
    for (engine::Armature* a : confetti(game)) EXPECT_FLOAT_EQ(a->position().y, 960 + 50);
    t.to(3.2);
    EXPECT_EQ(game.clearBack->position(), engine::Vec2(240, 0));
    EXPECT_EQ(game.clearEndMenu->position(), engine::Vec2(-480, 0));
    EXPECT_EQ(game.clearTwitterMenu->position(), engine::Vec2(-480, 0));
    // The Next button waits to the right of the 480-point screen, so a menu left at 0 keeps it out
    // of sight while the other two menus slide in.
    EXPECT_EQ(game.clearNextMenu->position(), engine::Vec2(0, 0)) << "there is no next stage";
    EXPECT_EQ(g.ads.calls(), (std::vector<std::string>{"setVisibility 21 0", "setVisibility 22 1"}));
    int fallen = 0;
    // Each comparison adds 0 or 1, which counts the pieces that have left their starting height.
    for (engine::Armature* a : confetti(game)) fallen += a->position().y < 960 + 50;
    EXPECT_GT(fallen, 0);
    t.to(12.6);
    EXPECT_TRUE(confetti(game).empty()) << "every piece removes itself at the end of its fall";

    if (soundOff) {
      EXPECT_TRUE(g.audio().calls().empty()) << "not one audio call with sound off";
    } else {
      const std::vector<std::string> expected = {
          "setEffectsVolume 1", effect("sound/Nyan1.ogg"),        effect("sound/move.ogg"), effect("sound/Clear.ogg"),
          "stopMusic",          "playMusic sound/end.ogg loop=1", effect("sound/close.ogg")};
      std::vector<std::string> calls = g.audio().calls();
      // The pick-up cat can be either of two sounds, so the second is rewritten to the first
      // before comparing. Anything else in that place still fails, and the size check guards the
      // index.
      if (calls.size() > 1 && calls[1] == effect("sound/Nyan2.ogg")) calls[1] = effect("sound/Nyan1.ogg");
      EXPECT_EQ(calls, expected);
    }
  }
}
