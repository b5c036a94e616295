// Retry, Title, the enter and exit hooks, and the level music across screens.
#include <gtest/gtest.h>

#include "engine/action/action.h"
#include "tests/puzzle/game_fixture.h"

using puzzle_test::effect;
using puzzle_test::Game;

TEST(Navigation, RetryLaysThePiecesOutAgainAndKeepsTheRest) {
  Game g(1);
  GameScene& game = *g.game;
  // These are copies, because the drags and the retry change the game's own vectors.
  const std::vector<int> startCols = game.nekoCol, startRows = game.nekoRow;
  std::vector<engine::Node*> cells;
  // Keeping the node pointers lets the last check tell a kept cell from one rebuilt under the same
  // tag.
  for (int i = 0; i < game.panelNum; ++i) cells.push_back(game.childByTag(1000 + i));
  g.drag(4, 3, 6, 8);  // piece 5 onto the board
  g.tap(0, 0);         // piece 0 turned
  g.drag(0, 0, 2, 5);
  ASSERT_NE(game.nekoCol, startCols);
  ASSERT_EQ(game.nekoRot[0], 1);
  // Drops the sounds of the moves above, so the next check sees only what the retry itself plays.
  g.audio().clear();

  g.press(game.retryMenu);
  EXPECT_EQ(g.audio().calls(), std::vector<std::string>{effect("sound/button.ogg")}) << "the music is left alone";
  EXPECT_FALSE(game.isBusy);
  EXPECT_EQ(game.nekoTotal, 6);
  EXPECT_EQ(game.nekoCol, startCols);
  EXPECT_EQ(game.nekoRow, startRows);
  EXPECT_EQ(game.nekoRot, std::vector<int>(6, 0));
  EXPECT_EQ(game.nekoKind, (std::vector<int>{0, 1, 3, 6, 7, 9}));
  for (int i = 0; i < game.nekoTotal; ++i) {
    ASSERT_EQ(game.childByTag(3000 + i), game.nekoSprite[i]);
    EXPECT_EQ(game.nekoSprite[i]->position(), game.getPos(startCols[i], startRows[i]));
    EXPECT_EQ(game.nekoSprite[i]->picturePath(), "back/Game/NEko/Neko" + std::to_string(game.nekoKind[i]) + "_0.png");
  }
  EXPECT_EQ(game.childByTag(3006), nullptr) << "the old pieces are gone";
  int pieces = 0;
  // Each comparison adds 0 or 1. Counting by z order 30 also finds leftover pieces that the tag
  // lookups above would miss.
  for (engine::Node* n : game.children()) pieces += n->localZOrder() == 30;
  EXPECT_EQ(pieces, 6);
  for (int i = 0; i < game.panelNum; ++i) EXPECT_EQ(game.childByTag(1000 + i), cells[i]) << "board cells stay";

  // The pieces still play after a retry.
  g.drag(4, 3, 6, 8);
  // The grab at (4, 3) is one column and one row into piece 5 at (3, 2), so a release at (6, 8)
  // leaves its corner at (5, 7). That only works if the retry really put it back.
  EXPECT_EQ(g.cellOf(5), std::make_pair(5, 7));
}

TEST(Navigation, TitleLeavesThroughAFadeAndTheScreenStopsOnExit) {
  CommonItem::sharedCommonItem()->rectViewId = 31;
  Game g(3);
  GameScene& game = *g.game;
  // Holds the scene, and with it the game, alive after the director moves on; otherwise the checks
  // after the fade would read a destroyed object.
  engine::RefPtr<engine::Node> keep(game.parent());
  bool fired = false;
  // Due after 5 s. The test later advances 0.8 + 5.0 s, so the callback would run if leaving the
  // screen did not stop it.
  game.runAction(engine::sequence(engine::delay(5.0), engine::callBack([&] { fired = true; })));

  // Ignored while a window is open.
  game.isWindowOpen = true;
  g.press(game.titleMenu);
  EXPECT_EQ(g.count(effect("sound/button.ogg")), 0);
  game.isWindowOpen = false;

  g.audio().clear();
  g.press(game.titleMenu);
  EXPECT_EQ(g.audio().calls(), (std::vector<std::string>{effect("sound/button.ogg"), "stopMusic"}));
  EXPECT_EQ(g.ads.calls(), std::vector<std::string>{"setVisibility 31 0"});
  EXPECT_EQ(CommonItem::sharedCommonItem()->sceneNo, 0);
  EXPECT_TRUE(game.isBusy) << "no second scene change";
  // Retry must be refused too while the screen is leaving: the log stays at the two calls made by
  // Title.
  g.press(game.retryMenu);
  EXPECT_EQ(g.audio().calls().size(), 2u);

  g.engine.advance(0.8);
  EXPECT_NE(g.engine.director().runningScene(), keep.get());
  EXPECT_FALSE(game.isRunning());
  EXPECT_EQ(game.runningActionCount(), 0u) << "its timers stopped with it";
  g.engine.advance(5.0);
  EXPECT_FALSE(fired);
}

TEST(Navigation, NothingReactsBeforeTheScreenHasEntered) {
  test_support::AdRecorder ads;
  test_support::HeadlessEngine engine;
  CommonItem::sharedCommonItem()->stageNo = 1;
  engine::RefPtr<engine::Scene> scene(GameScene::createScene());
  // The cast relies on the GameScene being the scene's first child.
  auto* game = static_cast<GameScene*>(scene->children().front());
  EXPECT_FALSE(game->isEntered);
  engine.audio().clear();
  game->tapTitle(nullptr);
  game->tapRetry(nullptr);
  // Cells are 47 wide, so 20 in from the left and top lies in cell (0, 0), where stage 1 puts
  // piece 0.
  engine::Touches touches{engine::Touch(0, {game->boardLeft + 20, game->boardTop + 20}, 960)};
  game->onTouchesBegan(touches);
  EXPECT_FALSE(game->isHold);
  EXPECT_TRUE(engine.audio().calls().empty());
  EXPECT_TRUE(ads.calls().empty());
  // Running the scene enters it. The same touch then picks up the piece, so it was refused before
  // for its timing and not for its position.
  engine.director().runWithScene(scene.get());
  EXPECT_TRUE(game->isEntered);
  game->onTouchesBegan(touches);
  EXPECT_TRUE(game->isHold);
}

TEST(Navigation, TheLevelMusicStartsOnlyWhenTheLevelChanges) {
  const std::vector<std::string> game2 = {"setMusicVolume 1", "preloadMusic sound/Game2.ogg",
                                          "playMusic sound/Game2.ogg loop=1", "setEffectsVolume 1"};
  // bgmNo is the music already playing and bgmAfter what must be recorded afterwards. Stages 26
  // and 50 both use music 2, so 50 after 2 restarts nothing, while 0 matches no level. With
  // soundOff set nothing is called and bgmNo stays 1, even though stage 26 has other music.
  const struct {
    int soundOff, bgmNo, stage;
    std::vector<std::string> calls;
    int bgmAfter;
  } cases[] = {
      {0, 1, 1, {"setEffectsVolume 1"}, 1},
      {0, 1, 26, game2, 2},
      {0, 2, 50, {"setEffectsVolume 1"}, 2},
      {0, 3, 26, game2, 2},
      {0,
       0,
       100,
       {"setMusicVolume 1", "preloadMusic sound/Game4.ogg", "playMusic sound/Game4.ogg loop=1", "setEffectsVolume 1"},
       4},
      {0, 4, 76, {"setEffectsVolume 1"}, 4},
      {1, 1, 26, {}, 1},
  };
  for (const auto& c : cases) {
    // Both values live in the shared CommonItem and outlast a Game, so each case sets them before
    // its screen is built.
    CommonItem::sharedCommonItem()->soundOff = c.soundOff;
    CommonItem::sharedCommonItem()->bgmNo = c.bgmNo;
    Game g(c.stage);
    EXPECT_EQ(g.audio().calls(), c.calls) << "stage " << c.stage << " after level " << c.bgmNo;
    EXPECT_EQ(CommonItem::sharedCommonItem()->bgmNo, c.bgmAfter);
  }
}
