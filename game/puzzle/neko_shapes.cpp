/*
 * Turns small text drawings into the block tables that the puzzle uses. fillBlocks writes rotation
 * 0 from the drawings and derives the other three by turning the previous one, then fillSizes
 * measures each result, so it must run second. shapes() does both once and adds the cell counts.
 */
#include "game/puzzle/neko_shapes.h"

namespace neko_shapes {
namespace {

// Rotation 0 of every kind, rows from the top, '#' a cell.
const char* const kDrawings[kKinds][kBox] = {
    {"##"},                          // 0
    {"###"},                         // 1
    {"####"},                        // 2
    {"##", "#."},                    // 3
    {"##", "##"},                    // 4
    {"#..", "###"},                  // 5
    {"###", "#.."},                  // 6
    {".##", "##."},                  // 7
    {"##.", ".##"},                  // 8
    {".#.", "###"},                  // 9
    {"###", "#.#"},                  // 10
    {"###", "###"},                  // 11
    {"###", "##."},                  // 12
    {"##.", "###"},                  // 13
    {"..##", "###."},                // 14
    {"###.", "..##"},                // 15
    {".#.", "###", ".#."},           // 16
    {"..#.", "####", "..#."},        // 17
    {"###", "..#", "..#"},           // 18
    {"###", "..#", "###"},           // 19
    {".##", "##.", "#.."},           // 20
    {"#.#", "###", ".#."},           // 21
};

// Measures from the top down to the last filled row; a shape without cells gives 0.
int heightOf(const int shape[kBox][kBox]) {
  int h = 0;
  for (int r = 0; r < kBox; ++r)
    for (int c = 0; c < kBox; ++c)
      if (shape[r][c]) h = r + 1;
  return h;
}

}  // namespace

void fillBlocks(BlockTable block) {
  for (int k = 0; k < kKinds; ++k) {
    // Cleared first because the turns below only ever write ones; old values in the caller's table
    // would otherwise remain.
    for (int n = 0; n < kRotations; ++n)
      for (int r = 0; r < kBox; ++r)
        for (int c = 0; c < kBox; ++c) block[k][n][r][c] = 0;
    // Rows left out of a drawing are null pointers, which end the loop.
    for (int r = 0; r < kBox && kDrawings[k][r]; ++r)
      for (int c = 0; kDrawings[k][r][c]; ++c) block[k][0][r][c] = kDrawings[k][r][c] == '#';
    // Clockwise quarter turn: (row r, col c) of height h goes to (row c, col h - 1 - r).
    for (int n = 1; n < kRotations; ++n) {
      // Taken anew each time, since a turn swaps width and height. Kind 3, "##" over "#.", has h =
      // 2: (0,0) goes to (0,1), (0,1) to (1,1) and (1,0) to (0,0), giving "##" over ".#".
      const int h = heightOf(block[k][n - 1]);
      for (int r = 0; r < kBox; ++r)
        for (int c = 0; c < kBox; ++c)
          if (block[k][n - 1][r][c]) block[k][n][c][h - 1 - r] = 1;
    }
  }
}

void fillSizes(const BlockTable block, SizeTable width, SizeTable height) {
  for (int k = 0; k < kKinds; ++k) {
    for (int n = 0; n < kRotations; ++n) {
      int w = 0, h = 0;
      for (int r = 0; r < kBox; ++r) {
        for (int c = 0; c < kBox; ++c) {
          // Kind 14, "..##" over "###.", comes out 4 wide and 2 high.
          if (!block[k][n][r][c]) continue;
          if (c + 1 > w) w = c + 1;
          if (r + 1 > h) h = r + 1;
        }
      }
      width[k][n] = w;
      height[k][n] = h;
    }
  }
}

const Shapes& shapes() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const Shapes table = [] {
    Shapes s{};
    fillBlocks(s.block);
    fillSizes(s.block, s.width, s.height);
    for (int k = 0; k < kKinds; ++k) {
      s.cells[k] = 0;
      for (int r = 0; r < kBox; ++r)
        for (int c = 0; c < kBox; ++c) s.cells[k] += s.block[k][0][r][c];
    }
    return s;
  }();
  return table;
}

}  // namespace neko_shapes
