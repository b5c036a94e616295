/*
 * Checks the tables of 22 piece kinds in four rotations each, where blocks are indexed by kind,
 * rotation, row and column. Hand-written pictures and sizes fix the expected content, while other
 * tests check rules that hold between rotations, so a wrong entry tends to show up from two sides.
 * The picture helper turns a table entry into text that can be compared and counted. The last test
 * runs the fill functions on dirty tables and compares the result with the shared one.
 */
#include "game/puzzle/neko_shapes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using neko_shapes::kKinds;

// Rotation n of kind k as rows joined by '/', cut to its width and height.
std::string picture(int k, int n) {
  // Only the part inside the stored width and height is drawn, so a wrong size changes the text as
  // well as a wrong block does.
  const auto& s = neko_shapes::shapes();
  std::string out;
  for (int r = 0; r < s.height[k][n]; ++r) {
    if (r) out += '/';
    for (int c = 0; c < s.width[k][n]; ++c) out += s.block[k][n][r][c] ? '#' : '.';
  }
  return out;
}

// In a clockwise turn, the left column read from the bottom up becomes the top row. For kind 5,
// #../### has the left column ##, so rotation 1 starts with ##.
TEST(NekoShapes, WorkedExamplesTurnClockwise) {
  const std::vector<std::string> kind5 = {"#../###", "##/#./#.", "###/..#", ".#/.#/##"};
  const std::vector<std::string> kind17 = {"..#./####/..#.", ".#./.#./###/.#.", ".#../####/.#..",
                                           ".#./###/.#./.#."};
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(picture(5, n), kind5[n]) << "rotation " << n;
    EXPECT_EQ(picture(17, n), kind17[n]) << "rotation " << n;
  }
}

TEST(NekoShapes, RotationZeroAsDrawn) {
  const char* const drawn[kKinds] = {
      "##",        "###",      "####",      "##/#.",       "##/##",       "#../###",
      "###/#..",   ".##/##.",  "##./.##",   ".#./###",     "###/#.#",     "###/###",
      "###/##.",   "##./###",  "..##/###.", "###./..##",   ".#./###/.#.", "..#./####/..#.",
      "###/..#/..#", "###/..#/###", ".##/##./#..", "#.#/###/.#."};
  // Written out by hand and not counted from the pictures, so the cells table is checked on its
  // own.
  const int cells[kKinds] = {2, 3, 4, 3, 4, 4, 4, 4, 4, 4, 5, 6, 5, 5, 5, 5, 5, 6, 5, 7, 5, 6};
  for (int k = 0; k < kKinds; ++k) {
    EXPECT_EQ(picture(k, 0), drawn[k]) << "kind " << k;
    EXPECT_EQ(neko_shapes::shapes().cells[k], cells[k]) << "kind " << k;
  }
}

TEST(NekoShapes, SizeTable) {
  struct Row {
    // Kinds that share the same sizes; the arrays below are indexed by rotation.
    std::vector<int> kinds;
    int width[4];
    int height[4];
  };
  const Row table[] = {
      {{0}, {2, 1, 2, 1}, {1, 2, 1, 2}},
      {{1}, {3, 1, 3, 1}, {1, 3, 1, 3}},
      {{2}, {4, 1, 4, 1}, {1, 4, 1, 4}},
      {{3, 4}, {2, 2, 2, 2}, {2, 2, 2, 2}},
      {{5, 6, 7, 8, 9, 10, 11, 12, 13}, {3, 2, 3, 2}, {2, 3, 2, 3}},
      {{14, 15}, {4, 2, 4, 2}, {2, 4, 2, 4}},
      {{16, 18, 19, 20, 21}, {3, 3, 3, 3}, {3, 3, 3, 3}},
      {{17}, {4, 3, 4, 3}, {3, 4, 3, 4}},
  };
  // Collects the kinds covered, so that one left out of the table is noticed at the end.
  std::set<int> seen;
  for (const Row& row : table) {
    for (int k : row.kinds) {
      seen.insert(k);
      for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(neko_shapes::shapes().width[k][n], row.width[n]) << "kind " << k << " rot " << n;
        EXPECT_EQ(neko_shapes::shapes().height[k][n], row.height[n]) << "kind " << k << " rot " << n;
      }
    }
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kKinds));
}

TEST(NekoShapes, DistinctRotations) {
  // One for the square (4) and the plus (16), which look the same after any turn; two where a half
  // turn changes nothing; four for the rest.
  const int distinct[kKinds] = {2, 2, 2, 4, 1, 4, 4, 2, 2, 4, 4, 2, 4, 4, 4, 4, 1, 4, 4, 4, 4, 4};
  for (int k = 0; k < kKinds; ++k) {
    std::set<std::string> sets;
    for (int n = 0; n < 4; ++n) sets.insert(picture(k, n));
    EXPECT_EQ(static_cast<int>(sets.size()), distinct[k]) << "kind " << k;
    // With two distinct pictures the repeats must be half a turn apart: 0 with 2, and 1 with 3.
    if (distinct[k] == 2) {
      EXPECT_EQ(picture(k, 0), picture(k, 2)) << "kind " << k;
      EXPECT_EQ(picture(k, 1), picture(k, 3)) << "kind " << k;
    }
  }
}

// A fifth turn by the rotation rule, applied to rotation 3, must give rotation 0 back; every
// rotation is anchored top-left, keeps the cell count and swaps width and height.
TEST(NekoShapes, FourTurnsGiveTheStartBack) {
  const auto& s = neko_shapes::shapes();
  for (int k = 0; k < kKinds; ++k) {
    int turned[4][4] = {};
    // The turn sends row r to column h - 1 - r, so it needs the real height and not 4, or the
    // result would not touch the left edge. Kind 0 in rotation 3 is two high: rows 0 and 1 go to
    // columns 1 and 0, giving ## again.
    const int h = s.height[k][3];
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        if (s.block[k][3][r][c]) turned[c][h - 1 - r] = 1;
    // Compares the whole 4 by 4 grid, so stray blocks outside the piece are caught too.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) EXPECT_EQ(turned[r][c], s.block[k][0][r][c]) << "kind " << k;
    for (int n = 0; n < 4; ++n) {
      int cells = 0, inRow0 = 0, inCol0 = 0;
      for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
          // Adds the entries themselves, so this equals the cell count only while the table holds
          // 0 and 1.
          cells += s.block[k][n][r][c];
          inRow0 += r == 0 && s.block[k][n][r][c];
          inCol0 += c == 0 && s.block[k][n][r][c];
        }
      }
      EXPECT_EQ(cells, s.cells[k]) << "kind " << k << " rot " << n;
      // A filled cell in the first row and one in the first column mean there is no empty margin
      // at the top or left.
      EXPECT_GT(inRow0, 0) << "kind " << k << " rot " << n;
      EXPECT_GT(inCol0, 0) << "kind " << k << " rot " << n;
      // The modulo compares rotation 3 with rotation 0, closing the circle.
      EXPECT_EQ(s.width[k][(n + 1) % 4], s.height[k][n]) << "kind " << k << " rot " << n;
      EXPECT_EQ(s.height[k][(n + 1) % 4], s.width[k][n]) << "kind " << k << " rot " << n;
    }
  }
}

// The fill functions write every entry, so a table that held rubbish comes out the same.
TEST(NekoShapes, FillIgnoresEarlierContents) {
  neko_shapes::BlockTable block;
  neko_shapes::SizeTable width, height;
  // 7 is never a block value and 9 is larger than any size, so an entry that is skipped cannot
  // match by chance.
  for (auto& kind : block)
    for (auto& rot : kind)
      for (auto& row : rot)
        for (int& v : row) v = 7;
  for (auto& kind : width)
    for (int& v : kind) v = 9;
  // The blocks must be filled first, because fillSizes is given that table.
  neko_shapes::fillBlocks(block);
  neko_shapes::fillSizes(block, width, height);
  const auto& s = neko_shapes::shapes();
  for (int k = 0; k < kKinds; ++k) {
    for (int n = 0; n < 4; ++n) {
      EXPECT_EQ(width[k][n], s.width[k][n]);
      EXPECT_EQ(height[k][n], s.height[k][n]);
      // Covers the cells outside each piece as well, where a leftover 7 would otherwise stay
      // hidden. The assertion stops at the first mismatch.
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) ASSERT_EQ(block[k][n][r][c], s.block[k][n][r][c]);
    }
  }
}

}  // namespace
