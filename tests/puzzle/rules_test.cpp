// The starting layout of the pieces, the solution check, and the confetti's five draws.
#include <gtest/gtest.h>

#include "tests/puzzle/game_fixture.h"

using puzzle_test::Game;
using puzzle_test::setStage;

namespace {

std::vector<std::pair<int, int>> cells(const GameScene& g) {
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < g.nekoTotal; ++i) out.emplace_back(g.nekoCol[i], g.nekoRow[i]);
  return out;
}

}  // namespace

TEST(Tray, StartingLayoutRowsFromTheTopLeft) {
  using Cells = std::vector<std::pair<int, int>>;
  const struct {
    const char* why;
    std::vector<std::pair<int, int>> pieces;  // (kind, count)
    Cells expected;
  } cases[] = {
      // Four pieces or fewer: one empty column and row between them, from (1, 1).
      {"spaced", {{0, 2}, {2, 1}, {11, 1}}, {{1, 1}, {4, 1}, {1, 3}, {6, 3}}},
      // A piece reaching exactly column 9 stays on its row; one more column starts a new one,
      // as high as the tallest piece of the row before.
      {"packed, exact fit", {{1, 2}, {2, 1}, {11, 2}}, {{0, 0}, {3, 0}, {6, 0}, {0, 1}, {3, 1}}},
      {"packed, one too wide",
       {{0, 1}, {1, 2}, {2, 1}, {11, 2}, {16, 1}},
       {{0, 0}, {2, 0}, {5, 0}, {0, 1}, {4, 1}, {7, 1}, {0, 3}}},
      // Rows run on below the grid: the fourth row of 3x3 pieces reaches row 11.
      {"below the grid",
       {{16, 12}},
       {{0, 0}, {3, 0}, {6, 0}, {0, 3}, {3, 3}, {6, 3}, {0, 6}, {3, 6}, {6, 6}, {0, 9}, {3, 9}, {6, 9}}},
  };
  for (const auto& c : cases) {
    setStage(2, "#", 0, 10, c.pieces);
    Game g(2);
    EXPECT_EQ(cells(*g.game), c.expected) << c.why;
  }
}

TEST(Tray, StageOneMatchesItsWorkedExample) {
  Game g(1);
  const GameScene& game = *g.game;
  ASSERT_EQ(game.nekoTotal, 6);
  EXPECT_EQ(game.nekoKind, (std::vector<int>{0, 1, 3, 6, 7, 9}));
  EXPECT_EQ(cells(game), (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {5, 0}, {7, 0}, {0, 2}, {3, 2}}));
  EXPECT_EQ(game.nekoRot, std::vector<int>(6, 0));
  for (int i = 0; i < game.nekoTotal; ++i) {
    engine::Node* piece = game.childByTag(3000 + i);
    ASSERT_EQ(piece, game.nekoSprite[i]);
    EXPECT_EQ(piece->localZOrder(), 30);
    EXPECT_EQ(game.nekoSprite[i]->picturePath(), "back/Game/NEko/Neko" + std::to_string(game.nekoKind[i]) + "_0.png");
    // The picture covers exactly the shape's box, top-left on the piece's cell.
    const engine::Rect box = piece->boundingBox();
    EXPECT_EQ(engine::Vec2(box.minX(), box.maxY()), game.getPos(game.nekoCol[i], game.nekoRow[i]));
    EXPECT_FLOAT_EQ(box.size.width, 47.0f * game.nekoWidth[game.nekoKind[i]][0]);
    EXPECT_FLOAT_EQ(box.size.height, 47.0f * game.nekoHeight[game.nekoKind[i]][0]);
  }
  // The drawn sizes and the shape table agree.
  EXPECT_EQ(game.nekoWidth[2][0], 4);
  EXPECT_EQ(game.nekoHeight[2][1], 4);
  EXPECT_EQ(game.nekoBlock[5][1][2][0], 1);
}

TEST(ChkAnswer, EveryBoardCellCoveredByAPieceCell) {
  // Board ### / #.. at (2, 9); pieces: kind 0 (##) as piece 0, kind 3 (## / #.) as piece 1.
  setStage(2, "###/#..", 2, 9, {{0, 1}, {3, 1}});
  {
    Game g(2);
    GameScene& game = *g.game;
    const struct {
      const char* why;
      int col0, row0, rot0, col1, row1, rot1;
      bool solved;
    } cases[] = {
        {"starting layout", 1, 1, 0, 4, 1, 0, false},
        {"covered, with the pieces overlapping", 3, 9, 0, 2, 9, 0, true},
        {"covered, with a cell spilling beside the board", 4, 9, 0, 2, 9, 0, true},
        {"one cell left open", 5, 9, 1, 2, 9, 0, false},
        {"turned the wrong way", 4, 9, 0, 2, 9, 1, false},
    };
    for (const auto& c : cases) {
      game.nekoCol = {c.col0, c.col1};
      game.nekoRow = {c.row0, c.row1};
      game.nekoRot = {c.rot0, c.rot1};
      EXPECT_EQ(game.chkAnswer(), c.solved) << c.why;
    }
  }
  setStage(3, "", 0, 0, {{0, 1}});
  Game empty(3);
  EXPECT_EQ(empty.game->panelNum, 0);
  EXPECT_EQ(empty.game->childByTag(1000), nullptr);
  EXPECT_TRUE(empty.game->chkAnswer()) << "nothing to cover";
}

TEST(Confetti, FiveDrawsInOrder) {
  const struct {
    std::uint32_t draws[5];
    float startX, endX, fallTime, delay;
    int colour;
  } cases[] = {
      {{0, 0, 0, 0, 0}, 150, -300, 2.5f, 1.0f, 0},
      {{209, 1079, 2147483648u, 2147483648u, 5}, 359, 779, 4.0f, 4.0f, 5},
      {{210, 1080, 4294967295u, 4294967295u, 4294967295u}, 150, -300, 5.5f, 7.0f, 3},
      {{1000, 500, 1073741824u, 3221225472u, 8}, 1000 % 210 + 150, 200, 3.25f, 5.5f, 2},
  };
  for (const auto& c : cases) {
    const GameScene::KamihubukiPlan p = GameScene::planKamihubuki(c.draws);
    EXPECT_FLOAT_EQ(p.startX, c.startX);
    EXPECT_FLOAT_EQ(p.endX, c.endX);
    EXPECT_NEAR(p.fallTime, c.fallTime, 1e-5);
    EXPECT_NEAR(p.delay, c.delay, 1e-5);
    EXPECT_EQ(p.colour, c.colour);
  }
  // The orange file is spelled "Orenge", its movement "Orange".
  EXPECT_STREQ(GameScene::armatureName(2), "Orenge");
  EXPECT_STREQ(GameScene::movementName(2), "Orange");
  EXPECT_STREQ(GameScene::armatureName(5), "Yellow");
}
