/*
 * Copies the game's stage rows into Stage values, whose counts can then feed the piece sums and
 * the tray layout. Masks, sizes and cell totals come from neko_shapes::shapes(), so these helpers
 * work from the same shape data. The functions keep no state between calls.
 */
#include "tools/stages/stage.h"

#include <algorithm>
#include <tuple>

#include "game/core/stage_data.h"
#include "game/puzzle/neko_shapes.h"

namespace stages {

// The tools' header repeats these counts, so a mismatch must stop the build before loops here
// index the game's tables with them.
static_assert(kKinds == neko_shapes::kKinds && kKinds == stage_data::kKinds, "one kind count");
static_assert(kStages == stage_data::kStages, "one stage count");

bool operator==(const Cell& a, const Cell& b) { return a.col == b.col && a.row == b.row; }
bool operator!=(const Cell& a, const Cell& b) { return !(a == b); }
bool operator<(const Cell& a, const Cell& b) {
  return std::tie(a.row, a.col) < std::tie(b.row, b.col);
}

// Scanning the box row by row yields catalogue order without a sort. Cells are not clipped to the
// grid, so callers must handle those outside it.
std::vector<Cell> cellsOf(const Placement& p) {
  const auto& block = neko_shapes::shapes().block[p.kind][p.rot];
  std::vector<Cell> cells;
  for (int r = 0; r < neko_shapes::kBox; ++r)
    for (int c = 0; c < neko_shapes::kBox; ++c)
      if (block[r][c]) cells.push_back({p.col + c, p.row + r});
  return cells;
}

namespace {

std::vector<Cell> cellList(int count, const int* xy) {
  std::vector<Cell> cells;
  for (int i = 0; i < count; ++i) cells.push_back({xy[2 * i], xy[2 * i + 1]});
  return cells;
}

}  // namespace

Stage shippedStage(int n) {
  const stage_data::StageRow& row = stage_data::kRows[n - 1];
  Stage s;
  s.board = cellList(row.panelCount, row.panels);
  s.hints = cellList(row.hintCount, row.hints);
  std::copy(std::begin(row.neko), std::end(row.neko), s.counts.begin());
  return s;
}

std::vector<Stage> shippedCatalogue() {
  std::vector<Stage> all;
  for (int n = 1; n <= kStages; ++n) all.push_back(shippedStage(n));
  return all;
}

// Stages 1 to 25 give 1 and stage 26 gives 2, since 25 / 25 + 1 = 2.
int levelOf(int stageNo) { return (stageNo - 1) / 25 + 1; }

int hintPiecesFor(int stageNo) {
  if (stageNo >= kStages) return 0;
  return stageNo <= 62 ? 1 : 2;
}

int pieceTotal(const Counts& c) {
  int n = 0;
  for (int v : c) n += v;
  return n;
}

int kindsUsed(const Counts& c) {
  int n = 0;
  for (int v : c) n += v > 0;
  return n;
}

int pieceCells(const Counts& c) {
  int n = 0;
  for (int k = 0; k < kKinds; ++k) n += c[k] * neko_shapes::shapes().cells[k];
  return n;
}

std::vector<TraySlot> trayLayout(const Counts& counts) {
  const auto& shapes = neko_shapes::shapes();
  const bool spaced = pieceTotal(counts) <= 4;
  const int gap = spaced ? 1 : 0;
  int col = spaced ? 1 : 0, row = spaced ? 1 : 0, rowMax = 0;
  std::vector<TraySlot> slots;
  for (int k = 0; k < kKinds; ++k) {
    const int w = shapes.width[k][0], h = shapes.height[k][0];
    for (int i = 0; i < counts[k]; ++i) {
      // Wrap when the last column would pass 9: unspaced pieces of width 3 start at 0, 3 and 6,
      // and a fourth at 9 would end at 11.
      if (col + w - 1 > kCols - 1) {
        row += rowMax + gap;
        col = spaced ? 1 : 0;
        rowMax = 0;
      }
      // The tallest piece so far sets how far the next line drops.
      rowMax = std::max(rowMax, h);
      slots.push_back({k, col, row, w, h});
      col += w + gap;
    }
  }
  return slots;
}

// Characters other than '#', '.' and '/' are skipped without advancing the column.
std::vector<Cell> cellsFromPicture(const std::string& picture, int col0, int row0) {
  std::vector<Cell> cells;
  int col = col0, row = row0;
  for (char ch : picture) {
    if (ch == '/') {
      ++row;
      col = col0;
    } else if (ch == '#' || ch == '.') {
      if (ch == '#') cells.push_back({col, row});
      ++col;
    }
  }
  std::sort(cells.begin(), cells.end());
  return cells;
}

}  // namespace stages
