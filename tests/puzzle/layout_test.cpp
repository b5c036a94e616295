// Where the grid, the buttons, the clear panel and the windows sit for a visible size: the pure
// layout at the documented heights, then the real screen on three phone shapes.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "tests/puzzle/game_fixture.h"

using puzzle_test::Game;

TEST(Layout, GridRectangleForVisibleHeights) {
  const struct {
    // boardTop and boardBottom are measured down from the top edge, the other heights up from the
    // bottom. The grid is 517 high and centred in what is left: for 640, 78 + (640 - 78 - 517) / 2
    // = 100.5, and 640 - 100.5 = 539.5 is boardTopY. midY is the middle above the banner space, so
    // for 1120 it is 75 + 1045 / 2 = 597.5. In these rows clearY is half the full height plus 140.
    float height, bannerSpace, boardTop, boardBottom, boardTopY, midY, clearY;
  } cases[] = {
      // Short screen: no banner space.
      {640, 0, 100.5f, 617.5f, 539.5f, 320, 460},
      // The 16:9 example; centred between the 78-point header and the banner space.
      {853.33f, 75, 169.67f, 686.67f, 683.67f, 464.17f, 566.67f},
      {1120, 75, 303, 820, 817, 597.5f, 700},
  };
  for (const auto& c : cases) {
    // The layout is a static function of the size alone, so no screen or engine is needed here.
    const GameScene::Layout l = GameScene::layoutFor({480, c.height});
    SCOPED_TRACE(c.height);
    EXPECT_FLOAT_EQ(l.bannerSpace, c.bannerSpace);
    EXPECT_FLOAT_EQ(l.boardLeft, 5);
    EXPECT_FLOAT_EQ(l.boardRight, 475);
    // The table is rounded to two decimals (169.67 stands for 169.666...), so these values get a
    // tolerance in place of an exact float comparison.
    EXPECT_NEAR(l.boardTop, c.boardTop, 0.01);
    EXPECT_NEAR(l.boardBottom, c.boardBottom, 0.01);
    EXPECT_NEAR(l.boardTopY, c.boardTopY, 0.01);
    EXPECT_NEAR(l.midY, c.midY, 0.01);
    EXPECT_NEAR(l.clearY, c.clearY, 0.01);
  }
  // Together with the 640 row this pins the limit: 640 itself has no banner space, one point more
  // has all of it.
  EXPECT_FLOAT_EQ(GameScene::layoutFor({480, 641}).bannerSpace, 75) << "any height over 640 keeps the banner space";
}

TEST(Layout, RealScreensPlaceEveryElement) {
  const struct {
    int width, height;
    // The width is always scaled to 480 points. 1080 pixels give a factor of 2.25, and 1920 / 2.25
    // = 853.33 is expected as 854, a whole number of points; 960 by 2240 halves to 1120.
    float visibleHeight;
  } screens[] = {{480, 640, 640}, {1080, 1920, 854}, {960, 2240, 1120}};
  for (const auto& s : screens) {
    SCOPED_TRACE(s.height);
    Game g(1, {s.width, s.height, {}});
    GameScene* game = g.game;
    const float W = 480, H = s.visibleHeight;
    // This is fatal because the expected positions below are computed from H, and a wrong height
    // would make them all fail for one cause.
    ASSERT_FLOAT_EQ(game->visibleSize.height, H);
    const GameScene::Layout l = GameScene::layoutFor({W, H});
    EXPECT_FLOAT_EQ(game->bannerSpace, l.bannerSpace);
    EXPECT_FLOAT_EQ(game->boardTop, l.boardTop);
    EXPECT_FLOAT_EQ(game->boardBottom, l.boardBottom);
    EXPECT_FLOAT_EQ(game->boardTopY, H - l.boardTop);
    // Ten columns and eleven rows of 47 points.
    EXPECT_FLOAT_EQ(game->boardWidth, 470);
    EXPECT_FLOAT_EQ(game->boardHeight, 517);
    EXPECT_EQ(game->getPos(0, 0), engine::Vec2(5, game->boardTopY));
    // getPos gives a cell's top-left corner, so the last cell starts 9 * 47 = 423 to the right and
    // 10 * 47 = 470 down.
    EXPECT_EQ(game->getPos(9, 10), engine::Vec2(5 + 423, game->boardTopY - 470));

    // Cell i of the catalogue is the tile tagged 1000 + i, top-left on its cell.
    ASSERT_EQ(game->panelNum, 20);
    for (int i = 0; i < game->panelNum; ++i) {
      engine::Node* cell = game->childByTag(1000 + i);
      ASSERT_NE(cell, nullptr);
      const auto [col, row] = game->panelPos[i];
      EXPECT_EQ(cell->localZOrder(), 20);
      EXPECT_FLOAT_EQ(cell->boundingBox().minX(), game->getPos(col, row).x);
      // Scene y grows upwards, so the top of a tile is its maxY.
      EXPECT_FLOAT_EQ(cell->boundingBox().maxY(), game->getPos(col, row).y);
      EXPECT_FLOAT_EQ(cell->boundingBox().size.width, 47);
    }

    // The header row: Title, Retry, Hint left to right with gaps of 5, all above the grid.
    auto* title = static_cast<engine::ImageButton*>(game->titleMenu->children().front());
    auto* retry = static_cast<engine::ImageButton*>(game->retryMenu->children().front());
    auto* hint = static_cast<engine::ImageButton*>(game->hintMenu->children().front());
    const engine::Rect t = title->worldBoundingBox(), r = retry->worldBoundingBox(), h = hint->worldBoundingBox();
    // With missing pictures the sizes would be zero and the gap checks below could still pass, so
    // this stops the test first.
    ASSERT_GT(t.size.width, 0) << "button pictures are missing";
    EXPECT_FLOAT_EQ(t.minX(), 12);
    EXPECT_FLOAT_EQ(t.maxY(), H - 25);
    EXPECT_FLOAT_EQ(r.minX(), t.maxX() + 5);
    EXPECT_FLOAT_EQ(h.minX(), r.maxX() + 5);
    // Retry is centred vertically on Title, whatever the heights of the two pictures.
    EXPECT_FLOAT_EQ(r.minY(), t.minY() + (t.size.height - r.size.height) / 2);
    EXPECT_GT(t.minY(), game->boardTopY) << "the buttons stay clear of the grid";
    EXPECT_TRUE(game->hintMenu->isVisible());

    // The stage caption and number, right-aligned 18 points from the edge, right of the buttons.
    EXPECT_FLOAT_EQ(game->stageCaption->boundingBox().maxX(), W - 18);
    EXPECT_FLOAT_EQ(game->stageNoLabel->boundingBox().maxX(), W - 18);
    EXPECT_FLOAT_EQ(game->stageCaption->position().y, title->position().y + 18);
    EXPECT_FLOAT_EQ(game->stageNoLabel->position().y, title->position().y - 18);
    EXPECT_EQ(game->stageNoLabel->text(), "1");
    EXPECT_GT(game->stageCaption->boundingBox().minX(), h.maxX());

    // The clear panel waits one screen width to the right of its place.
    EXPECT_EQ(game->clearBack->position(), engine::Vec2(W / 2 + W, 0));
    // With this anchor, x is the middle of the panel and y its bottom edge.
    EXPECT_EQ(game->clearBack->anchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(game->clearBack->localZOrder(), 110);
    // The buttons wait at 560, 720 and 880, all beyond the 480-point width. Sliding 480 to the
    // left brings them to 80, 240 and 400.
    EXPECT_EQ(game->clearEndItem->position(), engine::Vec2(W + 80, l.clearY));
    EXPECT_EQ(game->clearTwitterItem->position(), engine::Vec2(W / 2 + W, l.clearY));
    EXPECT_EQ(game->clearNextMenu->children().front()->position(), engine::Vec2(W + 400, l.clearY));
    EXPECT_EQ(game->clearEndMenu->localZOrder(), 120);

    // The windows wait hidden around the middle above the banner space.
    for (engine::Node* window :
         {static_cast<engine::Node*>(game->hintWindow), static_cast<engine::Node*>(game->reviewWindow),
          static_cast<engine::Node*>(game->hintConfirmWindow)}) {
      EXPECT_FALSE(window->isVisible());
      EXPECT_EQ(window->position(), engine::Vec2(W / 2, l.midY));
    }
    EXPECT_EQ(game->hintWindow->localZOrder(), 1000);
    EXPECT_EQ(game->reviewWindow->localZOrder(), 1010);
    // The three windows share one centre, so their z-order decides which covers which:
    // confirmation over review over hint.
    EXPECT_EQ(game->hintConfirmWindow->localZOrder(), 1020);
    // The buttons of the hint window are placed in screen heights, not relative to the window, so
    // they are compared with midY. Help sits 55 above it and reveal 45 below.
    const float helpY = game->hintHelpMenu->children().front()->position().y;
    EXPECT_FLOAT_EQ(helpY, l.midY + 55);
    EXPECT_FLOAT_EQ(game->hintYesMenu->children().front()->position().y, helpY - 100);
    // Close is measured from the window's lower edge, 60 points up, so its place depends on the
    // height of the window picture. The check after it makes sure that it still ends below reveal.
    EXPECT_FLOAT_EQ(game->hintNoMenu->children().front()->position().y,
                    l.midY - game->hintWindow->contentSize().height / 2 + 60);
    EXPECT_LT(game->hintNoMenu->children().front()->position().y, helpY - 100) << "close sits below reveal";
    // The button menus have visibility flags of their own, so a hidden window is not enough and
    // each one is checked.
    for (engine::Node* menu : {game->hintHelpMenu, game->hintYesMenu, game->hintNoMenu, game->hintYes2Menu,
                               game->hintNo2Menu, game->reviewMenu, game->reviewAfterMenu})
      EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(game->catchSprite->isVisible());
    EXPECT_EQ(game->catchSprite->localZOrder(), 50);
  }
}

TEST(Layout, StageHundredHidesTheHintButtonAndEachLevelHasItsBackground) {
  const struct {
    // The stages sit on both sides of the background changes at 25/26 and 75/76. Stage 100 shares
    // its background with 76 and differs only in the hint button.
    int stage;
    const char* background;
    bool hint;
  } cases[] = {{1, "back/Game/Background/Stage1.png", true},  {25, "back/Game/Background/Stage1.png", true},
               {26, "back/Game/Background/Stage2.png", true}, {75, "back/Game/Background/Stage3.png", true},
               {76, "back/Game/Background/Stage4.png", true}, {100, "back/Game/Background/Stage4.png", false}};
  for (const auto& c : cases) {
    Game g(c.stage);
    EXPECT_EQ(g.game->backSprite->picturePath(), c.background) << c.stage;
    // The default screen is 480 by 960 points, so this is its centre.
    EXPECT_EQ(g.game->backSprite->position(), engine::Vec2(240, 480));
    EXPECT_EQ(g.game->hintMenu->isVisible(), c.hint) << c.stage;
    EXPECT_EQ(g.game->stageNoLabel->text(), std::to_string(c.stage));
  }
}
