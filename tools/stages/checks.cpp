/*
 * Judges stages against fixed rules and reports breaches as a list of Failure entries instead of
 * stopping at the first. checkStage looks at one stage alone: listing, board shape, stock,
 * covering, hints, level ranges and starting layout. checkCatalogue runs it for each stage, then
 * adds the comparisons between stages, using difficulties it measures on the way. Solver does the
 * searching behind the covering, hint and difficulty results. The generator also uses checkStage
 * as its filter, so a tighter rule here makes candidates harder to find.
 */
#include "tools/stages/checks.h"

#include <algorithm>
#include <limits>
#include <set>
#include <sstream>

#include "game/puzzle/neko_shapes.h"
#include "tools/stages/samples.h"

namespace stages {
namespace {

// Values follow the member order of LevelRange, in min and max pairs: cells, pieces, kinds, hint
// cells, columns, rows. The first row thus allows 20..26 cells, 5..7 pieces, 4..6 kinds, 2..6 hint
// cells, columns 1..8 and rows 5..10.
constexpr LevelRange kLevels[4] = {
    {20, 26, 5, 7, 4, 6, 2, 6, 1, 8, 5, 10},
    {30, 36, 6, 9, 5, 9, 3, 6, 1, 8, 3, 10},
    {38, 45, 8, 12, 4, 10, 2, 9, 0, 9, 4, 10},
    {49, 69, 11, 14, 8, 13, 5, 11, 0, 9, 3, 10},
};

constexpr int kBoardTopRow = 3;        // boards use rows 3..10 only
constexpr int kMaxPerKind = 4;
constexpr int kKindsMin = 4, kKindsMax = 13;
// Bounds the time spent on one stage; a search that hits it is reported as a failure and not
// compared.
constexpr long long kDifficultyNodeLimit = 20'000'000;

// Equal neighbours count as disorder too, so checkStage tests for duplicates first to give the
// more exact message.
bool strictlyOrdered(const std::vector<Cell>& cells) {
  for (size_t i = 1; i < cells.size(); ++i)
    if (!(cells[i - 1] < cells[i])) return false;
  return true;
}

// Works on its own copy, because sorting the caller's list would hide the listing order that is
// checked separately.
bool hasDuplicates(std::vector<Cell> cells) {
  std::sort(cells.begin(), cells.end());
  return std::adjacent_find(cells.begin(), cells.end()) != cells.end();
}

// Gives texts such as "pieces 8 outside 5..7"; both bounds are inclusive.
std::string range(const char* what, int value, int lo, int hi) {
  std::ostringstream out;
  out << what << ' ' << value << " outside " << lo << ".." << hi;
  return out.str();
}

// The board moved so that its top-left bounding corner is at (0, 0), in catalogue order.
std::vector<Cell> normalised(std::vector<Cell> cells) {
  if (cells.empty()) return cells;
  // Cells (3,5), (4,5), (4,6) become (0,0), (1,0), (1,1). Only shifts are evened out: a turned or
  // mirrored board still counts as different.
  int col0 = cells[0].col, row0 = cells[0].row;
  for (const Cell& c : cells) {
    col0 = std::min(col0, c.col);
    row0 = std::min(row0, c.row);
  }
  for (Cell& c : cells) {
    c.col -= col0;
    c.row -= row0;
  }
  std::sort(cells.begin(), cells.end());
  return cells;
}

bool sameStage(const Stage& a, const Stage& b) {
  // Vectors compare element by element, so the same cells listed in another order are a
  // difference.
  return a.board == b.board && a.hints == b.hints && a.counts == b.counts;
}

}  // namespace

// There is no range check: level must be 1..4.
const LevelRange& levelRange(int level) { return kLevels[level - 1]; }

double Difficulty::value() const {
  // Without solutions the ratio has no meaning, and 0 stands in for it. 900 nodes for 10 solutions
  // give 90.
  return solutions > 0 ? static_cast<double>(treeNodes) / static_cast<double>(solutions) : 0.0;
}

Difficulty measureDifficulty(const Stage& stage, long long nodeLimit) {
  Solver solver(stage.board, stage.counts);
  SearchStats stats;
  stats.nodeLimit = nodeLimit;
  Difficulty d;
  // The solution limit is set out of reach, so the count is meant to cover all solutions and only
  // the node limit should end it early. stats carries that limit in and brings the node count and
  // cut-off flag back.
  d.solutions = solver.count(std::numeric_limits<long long>::max(), &stats);
  d.treeNodes = stats.nodes;
  d.complete = !stats.cutOff;
  return d;
}

// Tries every way to build the hint cells from one or two placements, then asks the solver whether
// the rest can still be covered. Other piece counts and empty hints give false, and laid is
// written only on success.
bool hintsBelongToCovering(const Stage& stage, int pieces, std::vector<Placement>* laid) {
  if (pieces < 1 || pieces > 2 || stage.hints.empty()) return false;
  std::vector<Cell> hints = stage.hints;
  // Both std::includes and the equality tests below rely on sorted lists.
  std::sort(hints.begin(), hints.end());
  Solver solver(stage.board, stage.counts);
  // Rows lying wholly on the hint cells.
  std::vector<Placement> inside;
  // Runs parallel to inside: entry i holds the sorted cells of placement i.
  std::vector<std::vector<Cell>> insideCells;
  for (const Placement& p : solver.placements()) {
    std::vector<Cell> cells = cellsOf(p);
    std::sort(cells.begin(), cells.end());
    if (std::includes(hints.begin(), hints.end(), cells.begin(), cells.end())) {
      inside.push_back(p);
      insideCells.push_back(cells);
    }
  }
  auto tryLay = [&](const std::vector<Placement>& fixed) {
    if (!solver.extend(fixed)) return false;
    if (laid) *laid = fixed;
    return true;
  };
  for (size_t i = 0; i < inside.size(); ++i) {
    if (pieces == 1) {
      // A single piece has to match the hint cells completely; lying within them is not enough.
      if (insideCells[i] == hints && tryLay({inside[i]})) return true;
      continue;
    }
    // Starting at i + 1 visits each pair once and never pairs a placement with itself.
    for (size_t j = i + 1; j < inside.size(); ++j) {
      // A cheap filter before the merge: for 7 hint cells, placements of 3 and 4 cells go on, 3
      // and 3 do not.
      if (insideCells[i].size() + insideCells[j].size() != hints.size()) continue;
      std::vector<Cell> both = insideCells[i];
      both.insert(both.end(), insideCells[j].begin(), insideCells[j].end());
      std::sort(both.begin(), both.end());
      // Two overlapping placements would put a cell into the merged list twice, so they cannot
      // equal a hint list without duplicates.
      if (both == hints && tryLay({inside[i], inside[j]})) return true;
    }
  }
  return false;
}

// Flood fill from one cell through side neighbours; corners do not connect. An empty list counts
// as not connected, and repeated cells merge in the set.
bool isConnected(const std::vector<Cell>& cells) {
  if (cells.empty()) return false;
  std::set<std::pair<int, int>> left;
  for (const Cell& c : cells) left.insert({c.col, c.row});
  std::vector<std::pair<int, int>> todo{*left.begin()};
  left.erase(left.begin());
  while (!todo.empty()) {
    const auto [col, row] = todo.back();
    todo.pop_back();
    const std::pair<int, int> next[] = {{col + 1, row}, {col - 1, row}, {col, row + 1}, {col, row - 1}};
    for (const auto& n : next) {
      auto it = left.find(n);
      if (it == left.end()) continue;
      todo.push_back(n);
      left.erase(it);
    }
  }
  // Whatever is left could not be reached from the starting cell.
  return left.empty();
}

int trayBottomRow(const Counts& counts) {
  // Stays -1 when the layout has no slots. A slot at row 9 with height 3 reaches row 11.
  int bottom = -1;
  for (const TraySlot& s : trayLayout(counts)) bottom = std::max(bottom, s.row + s.height - 1);
  return bottom;
}

// An empty result means the stage passed. One property may appear several times here;
// checkCatalogue thins that out later.
std::vector<Failure> checkStage(int no, const Stage& s) {
  std::vector<Failure> out;
  auto fail = [&](const char* property, std::string detail) {
    out.push_back({no, property, std::move(detail)});
  };
  const LevelRange& level = levelRange(levelOf(no));

  // Listing and shape of the board.
  if (hasDuplicates(s.board)) fail("distinct", "a board cell is listed twice");
  else if (!strictlyOrdered(s.board)) fail("order", "board cells not listed row by row, by rising column");
  if (hasDuplicates(s.hints)) fail("distinct", "a hint cell is listed twice");
  else if (!strictlyOrdered(s.hints)) fail("order", "hint cells not listed row by row, by rising column");
  bool onGrid = true;
  // The extremes start outside the grid on the wrong side, so the first cell replaces them. An
  // empty board keeps them, which makes the row10 test fail and is why the column and row ranges
  // below skip empty boards.
  int colMin = kCols, colMax = -1, rowMin = kRows, rowMax = -1;
  for (const Cell& c : s.board) {
    onGrid = onGrid && c.col >= 0 && c.col < kCols && c.row >= kBoardTopRow && c.row < kRows;
    colMin = std::min(colMin, c.col);
    colMax = std::max(colMax, c.col);
    rowMin = std::min(rowMin, c.row);
    rowMax = std::max(rowMax, c.row);
  }
  if (!onGrid) fail("grid", "a board cell lies outside columns 0..9 and rows 3..10");
  if (!isConnected(s.board)) fail("connected", "the board is not one 4-connected region");
  if (rowMax != kRows - 1) fail("row10", "no board cell in row 10");

  // Stock.
  const int cells = static_cast<int>(s.board.size());
  if (pieceCells(s.counts) != cells) {
    fail("cells", std::to_string(cells) + " board cells but the pieces have " +
                      std::to_string(pieceCells(s.counts)));
  }
  // Collects all offending kinds into one failure, for example "kind 3 has 5, kind 7 has 6; counts
  // must be 0..4".
  std::string badCounts;
  for (int k = 0; k < kKinds; ++k) {
    if (s.counts[k] < 0 || s.counts[k] > kMaxPerKind)
      badCounts += (badCounts.empty() ? "" : ", ") + std::string("kind ") + std::to_string(k) + " has " +
                   std::to_string(s.counts[k]);
  }
  if (!badCounts.empty()) fail("counts", badCounts + "; counts must be 0..4");
  const int kinds = kindsUsed(s.counts), pieces = pieceTotal(s.counts);
  if (kinds < kKindsMin || kinds > kKindsMax) fail("kinds", range("kinds used", kinds, kKindsMin, kKindsMax));

  // Covering and hints.
  Solver solver(s.board, s.counts);
  // Kept for the hint test: without any covering, no hint piece can belong to one, and a second
  // failure would add nothing.
  const bool covers = solver.solve();
  if (!covers) fail("cover", "the pieces cannot cover the board exactly");
  const int hintPieces = hintPiecesFor(no);
  // Sorted copies for std::includes; the listing order of the originals has been judged above.
  std::vector<Cell> board = s.board, hints = s.hints;
  std::sort(board.begin(), board.end());
  std::sort(hints.begin(), hints.end());
  if (hintPieces == 0) {
    if (!s.hints.empty()) fail("hints", "this stage has no hints, yet hint cells are listed");
  } else if (!std::includes(board.begin(), board.end(), hints.begin(), hints.end())) {
    fail("hints", "a hint cell is not a board cell");
  } else if (covers && !hintsBelongToCovering(s, hintPieces)) {
    fail("hints", "hint cells are not " + std::to_string(hintPieces) +
                      (hintPieces == 1 ? " whole piece" : " whole pieces") + " of a covering");
  }

  // Level table.
  if (cells < level.cellsMin || cells > level.cellsMax)
    fail("level-cells", range("board cells", cells, level.cellsMin, level.cellsMax));
  if (pieces < level.piecesMin || pieces > level.piecesMax)
    fail("level-pieces", range("pieces", pieces, level.piecesMin, level.piecesMax));
  if (kinds < level.kindsMin || kinds > level.kindsMax)
    fail("level-kinds", range("kinds used", kinds, level.kindsMin, level.kindsMax));
  const int hintCells = static_cast<int>(s.hints.size());
  // A stage without hint pieces is exempt, as its zero hint cells would fall below a minimum.
  if (hintPieces > 0 && (hintCells < level.hintCellsMin || hintCells > level.hintCellsMax))
    fail("level-hints", range("hint cells", hintCells, level.hintCellsMin, level.hintCellsMax));
  if (!s.board.empty() && (colMin < level.colMin || colMax > level.colMax))
    fail("level-columns", "columns " + std::to_string(colMin) + ".." + std::to_string(colMax) +
                              " outside " + std::to_string(level.colMin) + ".." + std::to_string(level.colMax));
  if (!s.board.empty() && (rowMin < level.rowMin || rowMax > level.rowMax))
    fail("level-rows", "rows " + std::to_string(rowMin) + ".." + std::to_string(rowMax) + " outside " +
                           std::to_string(level.rowMin) + ".." + std::to_string(level.rowMax));

  // Starting layout: a piece is picked up by a touch inside the grid on its picture.
  for (const TraySlot& slot : trayLayout(s.counts)) {
    // Only the top row of a slot is tested, so a piece may hang over the bottom. The generator is
    // stricter and keeps the whole layout on the grid through trayBottomRow.
    if (slot.row > kRows - 1) {
      fail("tray", "a piece of kind " + std::to_string(slot.kind) + " starts at row " +
                       std::to_string(slot.row) + ", below the grid");
      break;
    }
  }
  return out;
}

std::vector<Failure> checkCatalogue(const std::vector<Stage>& catalogue,
                                    std::vector<Difficulty>* difficulties) {
  std::vector<Failure> out;
  // Everything below indexes by stage number up to kStages, so a wrong size ends the check here.
  // It is filed under stage 0, and difficulties stays untouched.
  if (catalogue.size() != static_cast<size_t>(kStages)) {
    out.push_back({0, "size", std::to_string(catalogue.size()) + " stages instead of 100"});
    return out;
  }
  std::vector<Difficulty> measured;
  for (int no = 1; no <= kStages; ++no) {
    const Stage& s = catalogue[no - 1];
    std::vector<Failure> own = checkStage(no, s);
    out.insert(out.end(), own.begin(), own.end());
    if (isSample(no) && !sameStage(s, sampleStage(no)))
      out.push_back({no, "sample", "differs from the designed stage"});
    measured.push_back(measureDifficulty(s, kDifficultyNodeLimit));
  }

  // Stage 100 is the largest board.
  const size_t largest = catalogue[kStages - 1].board.size();
  for (int no = 1; no < kStages; ++no) {
    // A tie fails too: stage 100 has to be strictly larger than each other board.
    if (catalogue[no - 1].board.size() >= largest)
      out.push_back({no, "largest", "board as large as stage 100's"});
  }

  // Kinds enter gradually: stage 1 has its six, and all have appeared by stage 20.
  Counts firstKinds{};
  for (int k : kFirstKinds) firstKinds[k] = 1;
  for (int k = 0; k < kKinds; ++k) {
    // Compares only whether a kind is present, not how many pieces of it there are.
    if ((catalogue[0].counts[k] > 0) != (firstKinds[k] > 0)) {
      out.push_back({1, "kinds-entry", "stage 1 must use exactly kinds 0, 1, 3, 6, 7 and 9"});
      break;
    }
  }
  std::string unseen;
  for (int k = 0; k < kKinds; ++k) {
    bool seen = false;
    for (int no = 1; no <= kAllKindsBy; ++no) seen = seen || catalogue[no - 1].counts[k] > 0;
    if (!seen) unseen += " " + std::to_string(k);
  }
  if (!unseen.empty()) out.push_back({kAllKindsBy, "kinds-entry", "kinds not seen yet:" + unseen});

  // No board twice, not even moved elsewhere on the grid.
  std::vector<std::vector<Cell>> shapes;
  for (const Stage& s : catalogue) shapes.push_back(normalised(s.board));
  for (int a = 0; a < kStages; ++a) {
    for (int b = a + 1; b < kStages; ++b) {
      // The later stage gets the blame. If stages 1, 2 and 3 share a board, stage 3 is found
      // twice, and the clean-up at the end keeps the mention of stage 1.
      if (shapes[a] == shapes[b])
        out.push_back({b + 1, "unique", "same board as stage " + std::to_string(a + 1)});
    }
  }

  // Difficulty rises with the stage number inside each level.
  for (int no = 1; no <= kStages; ++no) {
    const Difficulty& d = measured[no - 1];
    // The counts of a cut-off search are partial, so no comparison uses them, neither here nor for
    // the stage that follows.
    if (!d.complete) {
      out.push_back({no, "difficulty", "search too large to measure"});
      continue;
    }
    // The first stage of a level has no predecessor to beat, so a level may start easier than the
    // last one ended.
    if (no == 1 || levelOf(no) != levelOf(no - 1)) continue;
    // The test below multiplies crosswise in 128 bits, as a product of two 64-bit counts may not
    // fit in 64. Ties fail: 300 nodes for 4 solutions against 150 for 2 gives 600 on both sides.
    const Difficulty& before = measured[no - 2];
    // Compare the ratios exactly: a/b > c/d.
    if (before.complete && d.solutions > 0 && before.solutions > 0 &&
        static_cast<__int128>(d.treeNodes) * before.solutions <=
            static_cast<__int128>(before.treeNodes) * d.solutions) {
      std::ostringstream detail;
      detail.setf(std::ios::fixed);
      detail.precision(1);
      // The text rounds to one decimal, so two values that differ slightly can look equal here.
      detail << "difficulty " << d.value() << " not above stage " << no - 1 << "'s " << before.value();
      out.push_back({no, "difficulty", detail.str()});
    }
  }
  if (difficulties) *difficulties = measured;
  // One line per stage and property: the first finding stands for the rest.
  std::stable_sort(out.begin(), out.end(), [](const Failure& a, const Failure& b) { return a.stage < b.stage; });
  // insert reports false for a pair already present, which marks the later finding for removal.
  // The stable sort has kept findings of one stage in the order they were made, so the earliest
  // survives.
  std::set<std::pair<int, std::string>> reported;
  out.erase(std::remove_if(out.begin(), out.end(),
                           [&](const Failure& f) { return !reported.insert({f.stage, f.property}).second; }),
            out.end());
  return out;
}

std::string describe(const Failure& f) {
  // Reads like "stage 12: row10: no board cell in row 10".
  return "stage " + std::to_string(f.stage) + ": " + f.property + ": " + f.detail;
}

}  // namespace stages
