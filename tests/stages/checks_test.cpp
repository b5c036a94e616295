/*
 * Tests the stage checkers mostly by breaking good data on purpose: a designed stage or the
 * shipped catalogue is copied, one thing is changed, and the matching property name must appear
 * among the reported failures. The unbroken designs must give no failures, which makes the broken
 * cases meaningful. Other tests cover the helpers for hint coverings, tray layout and connectivity
 * with small boards that can be worked out by hand. The last one compares the shipped stages with
 * their designs.
 */
#include "tools/stages/checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "tools/stages/samples.h"
#include "tools/stages/stage.h"

namespace {

using stages::Cell;
using stages::Stage;

// Reduces the failures to a set of property names, so a property that fails several times counts
// once.
std::set<std::string> failed(int no, const Stage& s) {
  std::set<std::string> names;
  for (const stages::Failure& f : stages::checkStage(no, s)) names.insert(f.property);
  return names;
}

TEST(StageChecks, DesignedStagesPass) {
  for (int no : stages::kSampleNumbers) EXPECT_EQ(failed(no, stages::sampleStage(no)), std::set<std::string>{}) << no;
}

// Only the named property is required; a change may break others too. For example, removing a cell
// also upsets the match between board area and pieces.
TEST(StageChecks, EachBrokenPropertyIsReported) {
  struct Case {
    const char* property;
    // Where no differs from from, an otherwise good design is held to the limits of another stage
    // number. That is why several level cases need no change at all.
    int no;                     // checked as this stage
    int from;                   // starting from this designed stage
    std::function<void(Stage&)> breakIt;
  };
  const Case cases[] = {
      {"distinct", 1, 1, [](Stage& s) { s.board.insert(s.board.begin(), s.board[0]); }},
      {"order", 1, 1, [](Stage& s) { std::swap(s.board[0], s.board[1]); }},
      {"order", 1, 1, [](Stage& s) { std::swap(s.hints[0], s.hints[3]); }},
      {"grid", 1, 1, [](Stage& s) { s.board[0] = {3, 2}; }},
      {"cells", 1, 1, [](Stage& s) { s.board.erase(s.board.begin()); }},
      {"connected", 1, 1, [](Stage& s) { s.board[0] = {8, 5}; std::sort(s.board.begin(), s.board.end()); }},
      {"row10", 1, 1, [](Stage& s) {
         // Stage 1 covers rows 7 to 10, so moving it up by one leaves row 10 empty. The hints move
         // too, so they stay on the board.
         for (Cell& c : s.board) --c.row;
         for (Cell& c : s.hints) --c.row;
       }},
      {"counts", 1, 1, [](Stage& s) { s.counts[0] = 5; }},
      {"cover", 1, 1, [](Stage& s) {
         // The picture is a T of four cells and the stock is two dominoes, also four cells. The
         // areas agree, yet no covering exists, so the cover check has to search and not just
         // count.
         s.board = stages::cellsFromPicture("###/.#.", 3, 9);
         s.hints = {};
         s.counts = {};
         s.counts[0] = 2;
       }},
      // Four in a row is a shape, but not one in stock.
      {"hints", 1, 1, [](Stage& s) { s.hints = {{3, 7}, {4, 7}, {5, 7}, {6, 7}}; }},
      {"hints", 1, 1, [](Stage& s) { s.hints[1] = {8, 9}; }},
      {"hints", 100, 100, [](Stage& s) { s.hints = {{0, 3}, {1, 3}}; }},
      {"level-cells", 2, 26, [](Stage&) {}},
      {"level-kinds", 2, 26, [](Stage&) {}},
      {"level-pieces", 26, 76, [](Stage&) {}},
      {"level-hints", 26, 1, [](Stage& s) { s.hints = {{6, 9}, {7, 9}}; }},
      {"level-columns", 2, 51, [](Stage&) {}},
      {"level-rows", 2, 76, [](Stage&) {}},
      {"tray", 1, 1, [](Stage& s) { s.counts = {}; s.counts[16] = s.counts[18] = s.counts[19] = s.counts[20] = 4; }},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so changes do not add up.
    Stage s = stages::sampleStage(c.from);
    c.breakIt(s);
    EXPECT_EQ(failed(c.no, s).count(c.property), 1u) << c.property << " from stage " << c.from;
  }
}

TEST(StageChecks, HintsAreWholePiecesOfACovering) {
  std::vector<stages::Placement> laid;
  // Stage 1's hints are (6,9), (7,9), (5,10) and (6,10), which together form one piece of kind 7.
  EXPECT_TRUE(stages::hintsBelongToCovering(stages::sampleStage(1), 1, &laid));
  ASSERT_EQ(laid.size(), 1u);
  EXPECT_EQ(laid[0].kind, 7);
  // Four cells split between two pieces need two of the two-cell kind, and stage 1 stocks one.
  EXPECT_FALSE(stages::hintsBelongToCovering(stages::sampleStage(1), 2)) << "one domino in stock";
  EXPECT_TRUE(stages::hintsBelongToCovering(stages::sampleStage(76), 2, &laid));
  // The vector already held one entry from the first call, so a size of 2 shows that it is
  // replaced, not extended.
  EXPECT_EQ(laid.size(), 2u);
  // Eight hint cells cannot be one piece: the largest kind has seven.
  EXPECT_FALSE(stages::hintsBelongToCovering(stages::sampleStage(76), 1));
  // A piece lying exactly on the hint cells is not enough: the rest must still be coverable.
  Stage s;
  // A board of 4 by 2 cells at columns 2 to 5, rows 9 and 10, to be filled by two dominoes and one
  // 2 by 2 square.
  s.board = stages::cellsFromPicture("####/####", 2, 9);
  s.counts[0] = 2;
  s.counts[4] = 1;
  // A domino in the middle of the top row leaves no 2 by 2 space for the square.
  s.hints = {{3, 9}, {4, 9}};
  EXPECT_FALSE(stages::hintsBelongToCovering(s, 1));
  // With the domino at the left, the square fits at columns 4 and 5 and the other domino goes
  // below the first.
  s.hints = {{2, 9}, {3, 9}};
  EXPECT_TRUE(stages::hintsBelongToCovering(s, 1));
}

// The tray is ten columns wide, and a new row starts below the tallest piece of the row before. In
// the spaced example the third piece would start at column 7 and reach 10, so it moves to row 3.
TEST(StageChecks, TrayLayout) {
  using Slots = std::vector<std::tuple<int, int, int>>;  // kind, col, row
  auto layout = [](std::initializer_list<std::pair<int, int>> kindCount) {
    stages::Counts c{};
    for (auto [k, n] : kindCount) c[k] = n;
    Slots out;
    for (const stages::TraySlot& s : stages::trayLayout(c)) out.emplace_back(s.kind, s.col, s.row);
    return out;
  };
  // Stage 1: packed from (0, 0); kind 7 would reach column 12 and starts row 2.
  EXPECT_EQ(layout({{0, 1}, {1, 1}, {3, 1}, {6, 1}, {7, 1}, {9, 1}}),
            (Slots{{0, 0, 0}, {1, 2, 0}, {3, 5, 0}, {6, 7, 0}, {7, 0, 2}, {9, 3, 2}}));
  // Four pieces: spaced from (1, 1), one empty column and row between; the last reaches column 9.
  EXPECT_EQ(layout({{0, 2}, {2, 2}}), (Slots{{0, 1, 1}, {0, 4, 1}, {2, 1, 3}, {2, 6, 3}}));
  // Packed: a piece exactly reaching column 9 stays on its row.
  EXPECT_EQ(layout({{0, 3}, {2, 2}}), (Slots{{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, {2, 6, 0}, {2, 0, 1}}));
}

TEST(StageChecks, Connectivity) {
  EXPECT_TRUE(stages::isConnected(stages::cellsFromPicture("##./.##", 0, 0)));
  EXPECT_FALSE(stages::isConnected(stages::cellsFromPicture("#./.#", 0, 0))) << "corners do not join";
  // An empty board counts as not connected, so callers cannot take it for a valid one.
  EXPECT_FALSE(stages::isConnected({}));
}

// Catalogue-wide properties, each broken on purpose in a copy of the shipped catalogue.
TEST(CatalogueChecks, EachBrokenPropertyIsReported) {
  struct Case {
    const char* property;
    // The stage number the failure must name; the vector index is one less.
    int stage;
    std::function<void(std::vector<Stage>&)> breakIt;
  };
  // For a copied board the later stage is blamed: all[3] = all[2] is reported at stage 4. Swapping
  // stages 2 and 24 shows up at stage 3, the one that follows the misplaced stage.
  const Case cases[] = {
      {"unique", 4, [](std::vector<Stage>& all) { all[3] = all[2]; }},
      {"difficulty", 3, [](std::vector<Stage>& all) { std::swap(all[1], all[23]); }},
      {"largest", 99, [](std::vector<Stage>& all) { all[98] = all[99]; }},
      {"sample", 26, [](std::vector<Stage>& all) { all[25].hints = {{4, 5}}; }},
      {"kinds-entry", 1, [](std::vector<Stage>& all) { all[0].counts[2] = 1; }},
  };
  for (const Case& c : cases) {
    std::vector<Stage> all = stages::shippedCatalogue();
    c.breakIt(all);
    bool found = false;
    // Property and stage must match in the same failure; other failures are ignored.
    for (const stages::Failure& f : stages::checkCatalogue(all)) found = found || (f.property == c.property && f.stage == c.stage);
    EXPECT_TRUE(found) << c.property << " at stage " << c.stage;
  }
}

TEST(CatalogueChecks, SameBoardMovedIsStillTheSame) {
  std::vector<Stage> all = stages::shippedCatalogue();
  all[4] = all[3];
  int colMax = 0;
  for (const Cell& c : all[4].board) colMax = std::max(colMax, c.col);
  // Shift towards free space: a rightmost column of 7 becomes 8, while 8 becomes 7.
  const int shift = colMax < 8 ? 1 : -1;
  for (Cell& c : all[4].board) c.col += shift;
  // The hints move with the board so that they still mark the same cells of the shape.
  for (Cell& c : all[4].hints) c.col += shift;
  all[5] = all[3];  // the same as two stages before it, yet reported on one line
  std::vector<std::string> stage5, stage6;
  for (const stages::Failure& f : stages::checkCatalogue(all)) {
    if (f.property != "unique") continue;
    if (f.stage == 5) stage5.push_back(f.detail);
    if (f.stage == 6) stage6.push_back(f.detail);
  }
  EXPECT_EQ(stage5, std::vector<std::string>{"same board as stage 4"});
  // Stage 6 matches both 4 and 5, but only the earliest is named. Comparing whole vectors also
  // catches a second line.
  EXPECT_EQ(stage6, std::vector<std::string>{"same board as stage 4"});
}

TEST(Catalogue, DesignedStagesShipAsDesigned) {
  // Compares board, hints and counts separately, so a mismatch shows which part has drifted from
  // the design.
  for (int no : stages::kSampleNumbers) {
    const Stage shipped = stages::shippedStage(no), designed = stages::sampleStage(no);
    EXPECT_EQ(shipped.board, designed.board) << no;
    EXPECT_EQ(shipped.hints, designed.hints) << no;
    EXPECT_EQ(shipped.counts, designed.counts) << no;
  }
  // A few figures straight from the design notes.
  EXPECT_EQ(stages::shippedStage(1).board.size(), 20u);
  EXPECT_EQ(stages::shippedStage(100).board.size(), 69u);
  EXPECT_EQ(stages::pieceTotal(stages::shippedStage(100).counts), 14);
  EXPECT_TRUE(stages::shippedStage(100).hints.empty());
  EXPECT_EQ(stages::shippedStage(76).hints.size(), 8u);
  // Boards are stored row by row, so the last cell is the rightmost one in the bottom row.
  EXPECT_EQ(stages::shippedStage(51).board.back(), (Cell{8, 10}));
}

}  // namespace
