// Picking, dragging, turning and dropping pieces through real touch events.
#include <gtest/gtest.h>

#include "tests/puzzle/game_fixture.h"

using puzzle_test::effect;
using puzzle_test::Game;
using puzzle_test::setStage;

namespace {

int nyans(Game& g) { return g.count(effect("sound/Nyan1.ogg")) + g.count(effect("sound/Nyan2.ogg")); }

}  // namespace

// Stage 1 starts with kind 9 (.#. / ###) as piece 5 at (3, 2) and kind 7 as piece 4 at (0, 2).
TEST(Touch, PickingTakesTheFirstBoxInIndexOrderStrictlyInsideTheGrid) {
  Game g(1);
  GameScene& game = *g.game;

  // The empty top-left corner of piece 5's box still picks it up.
  g.began(3, 2);
  EXPECT_TRUE(game.isHold);
  EXPECT_EQ(game.holdIndex, 5);
  EXPECT_EQ(game.holdOffsetCol, 0);
  EXPECT_EQ(game.holdOffsetRow, 0);
  EXPECT_EQ(nyans(g), 1) << "a cat greets the pick-up";
  g.engine.frames(1);
  // Dragged one cell left, its box overlaps piece 4's; the lower index wins there.
  g.moved(2, 2);
  g.ended(2, 2);
  ASSERT_EQ(g.cellOf(5), std::make_pair(2, 2));
  g.began(2, 2);
  EXPECT_EQ(game.holdIndex, 4);
  g.ended(2, 2);

  // On the grid's left or top edge the piece's box holds the point but the grid does not.
  const struct { float x, y; } edges[] = {{game.boardLeft, g.cellY(0)}, {g.cellX(0), game.boardTop}};
  for (const auto& e : edges) {
    g.engine.advance(1.0);
    const double before = game.touchStartTime;
    g.engine.touchBegan(e.x, e.y);
    EXPECT_FALSE(game.isHold);
    EXPECT_GT(game.touchStartTime, before) << "the start time is still taken";
    g.engine.touchEnded(e.x, e.y);
  }
}

TEST(Touch, APieceHangingBelowTheGridIsOnlyTakenFromInside) {
  // Twelve 3 x 3 pieces: the last row of the starting layout reaches row 11.
  setStage(2, "#", 0, 10, {{16, 12}});
  Game g(2);
  g.began(1, 11);
  EXPECT_FALSE(g.game->isHold);
  g.ended(1, 11);
  g.began(1, 10);
  EXPECT_TRUE(g.game->isHold);
  EXPECT_EQ(g.game->holdIndex, 9);
  EXPECT_EQ(g.game->holdOffsetRow, 1);
}

TEST(Touch, DraggingJumpsCellByCellWhileTheDragPictureGlides) {
  Game g(1);
  GameScene& game = *g.game;
  g.began(4, 3);  // piece 5's second column, bottom row: offset (1, 1)
  g.engine.frames(1);
  g.moved(5, 3);
  EXPECT_EQ(g.cellOf(5), std::make_pair(4, 2));
  EXPECT_EQ(game.nekoSprite[5]->position(), game.getPos(4, 2));
  EXPECT_TRUE(game.isMoved);
  EXPECT_TRUE(game.isCatchShown);
  EXPECT_TRUE(game.catchSprite->isVisible());
  EXPECT_EQ(game.catchSprite->picturePath(), "back/Game/NEko/Catch_Neko9_0.png");
  EXPECT_EQ(g.count(effect("sound/move.ogg")), 1);

  // Inside the same cell only the picture moves, keeping its offset from the finger.
  g.engine.touchMoved(g.cellX(5) + 10, g.cellY(3));
  EXPECT_EQ(g.count(effect("sound/move.ogg")), 1);
  const engine::Vec2 corner = game.getPos(4, 2);
  EXPECT_FLOAT_EQ(game.catchSprite->position().x, corner.x + 10);
  EXPECT_FLOAT_EQ(game.catchSprite->position().y, corner.y);

  // Over another piece and the board: allowed, and nothing snaps back on release.
  g.moved(2, 8);
  EXPECT_EQ(g.cellOf(5), std::make_pair(1, 7));
  g.ended(2, 8);
  EXPECT_FALSE(game.isHold);
  EXPECT_FALSE(game.catchSprite->isVisible());
  EXPECT_EQ(g.cellOf(5), std::make_pair(1, 7));
  EXPECT_EQ(game.nekoRot[5], 0) << "a drag never turns";
  EXPECT_EQ(g.count(effect("sound/move.ogg")), 2);
  EXPECT_EQ(nyans(g), 2) << "one cat at the pick-up, one at the drop";
}

TEST(Touch, ThePieceStaysInsideTheGrid) {
  // A lone kind 2 (####) starts spaced at (1, 1); a tap first stands it up (1 x 4).
  const struct {
    const char* why;
    bool standUp;
    int grabCol, grabRow;
    float fingerX, fingerY;  // in cells from the grid's top-left corner
    int col, row;
  } cases[] = {
      {"held by its second cell, finger at column 0", false, 2, 1, 0.5f, 1.5f, 0, 1},
      {"finger left of the grid counts as column 0", false, 2, 1, -0.7f, 1.5f, 0, 1},
      {"width 4 held at its left cell stops at column 6", false, 1, 1, 9.5f, 1.5f, 6, 1},
      {"finger right of the grid", false, 4, 1, 11.5f, 1.5f, 6, 1},
      {"held by its last cell, finger at column 0", false, 4, 1, 0.5f, 1.5f, 0, 1},
      {"height 4 held at its top cell stops at row 7", true, 1, 1, 1.5f, 10.5f, 1, 7},
      {"finger below the grid", true, 1, 4, 1.5f, 12.5f, 1, 7},
      {"finger above the grid counts as row 0", true, 1, 2, 1.5f, -0.4f, 1, 0},
  };
  for (const auto& c : cases) {
    setStage(2, "#", 0, 10, {{2, 1}});
    Game g(2);
    if (c.standUp) g.tap(1, 1);
    g.began(c.grabCol, c.grabRow);
    g.engine.frames(1);
    g.engine.touchMoved(g.game->boardLeft + 47 * c.fingerX, g.game->boardTop + 47 * c.fingerY);
    g.engine.touchEnded(g.game->boardLeft + 47 * c.fingerX, g.game->boardTop + 47 * c.fingerY);
    EXPECT_EQ(g.cellOf(0), std::make_pair(c.col, c.row)) << c.why;
  }
}

TEST(Touch, AShortTapTurnsAndALongHoldDrops) {
  Game g(1);
  GameScene& game = *g.game;
  // Four taps turn piece 5 through every rotation, the picture following; a turn is silent.
  for (int rot : {1, 2, 3, 0}) {
    g.tap(3, 2);
    EXPECT_EQ(game.nekoRot[5], rot);
    EXPECT_EQ(game.nekoSprite[5]->picturePath(), "back/Game/NEko/Neko9_" + std::to_string(rot) + ".png");
    EXPECT_EQ(g.cellOf(5), std::make_pair(3, 2)) << "it keeps its top-left cell";
  }
  EXPECT_EQ(nyans(g), 4) << "only the pick-ups mew";

  // A finger wandering inside the cell is still a tap.
  g.began(4, 3);
  g.engine.frames(2);
  g.engine.touchMoved(g.cellX(4) + 20, g.cellY(3) - 20);
  g.engine.frames(2);
  g.ended(4, 3);
  EXPECT_EQ(game.nekoRot[5], 1);
  EXPECT_FALSE(game.isCatchShown);

  // Held still for a second: dropped as it is, and the drag picture never showed.
  g.began(3, 2);
  g.engine.advance(1.0);
  g.ended(3, 2);
  EXPECT_EQ(game.nekoRot[5], 1);
  EXPECT_FALSE(game.catchSprite->isVisible());
  EXPECT_EQ(nyans(g), 5 + 2) << "pick-up and drop";

  // Half a second, then a wiggle: not yet the drag picture. After 0.6 s it appears on the
  // piece's corner at once.
  g.began(3, 2);
  g.engine.advance(0.5);
  g.engine.touchMoved(g.cellX(3) + 5, g.cellY(2));
  EXPECT_FALSE(game.isCatchShown);
  g.engine.advance(0.2);
  g.engine.touchMoved(g.cellX(3) + 8, g.cellY(2));
  EXPECT_TRUE(game.isCatchShown);
  EXPECT_EQ(game.catchSprite->picturePath(), "back/Game/NEko/Catch_Neko9_1.png");
  EXPECT_FLOAT_EQ(game.catchSprite->position().x, game.getPos(3, 2).x);
  EXPECT_FLOAT_EQ(game.catchSprite->position().y, game.getPos(3, 2).y);
  g.ended(3, 2);
  EXPECT_EQ(game.nekoRot[5], 1) << "a hold of 0.6 s or more never turns";
}

TEST(Touch, ATurnAtTheRightEdgeIsPulledBackByTheNextDrag) {
  setStage(2, "#", 0, 10, {{2, 1}});
  Game g(2);
  g.tap(1, 1);         // stands up: 1 x 4
  g.drag(1, 1, 9, 1);  // to the last column
  ASSERT_EQ(g.cellOf(0), std::make_pair(9, 1));
  g.tap(9, 1);  // lies down again, reaching past column 9
  EXPECT_EQ(g.game->nekoRot[0], 2);
  EXPECT_EQ(g.cellOf(0), std::make_pair(9, 1));
  EXPECT_GT(g.game->nekoSprite[0]->boundingBox().maxX(), g.game->boardRight);
  // The first move of the next hold, even inside the same cell, brings it back.
  g.began(9, 1);
  g.engine.touchMoved(g.cellX(9) + 3, g.cellY(1));
  EXPECT_EQ(g.cellOf(0), std::make_pair(6, 1));
  g.ended(9, 1);
}

TEST(Touch, WithTwoFingersOnlyOnePieceIsHeld) {
  Game g(1);
  GameScene& game = *g.game;
  g.began(0, 0, 0);  // piece 0
  g.began(4, 3, 1);  // piece 5 under a second finger: ignored
  EXPECT_EQ(game.holdIndex, 0);
  EXPECT_EQ(nyans(g), 1);
  // The second finger's moves drag the held piece, and its release drops it.
  g.moved(3, 5, 1);
  EXPECT_EQ(g.cellOf(0), std::make_pair(3, 5));
  EXPECT_EQ(g.cellOf(5), std::make_pair(3, 2));
  g.ended(3, 5, 1);
  EXPECT_FALSE(game.isHold);
  g.ended(0, 0, 0);
  EXPECT_EQ(g.cellOf(0), std::make_pair(3, 5));
  EXPECT_EQ(nyans(g), 2) << "the first finger's release has nothing to drop";
}
