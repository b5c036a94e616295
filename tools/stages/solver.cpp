/*
 * Finds ways to tile a board exactly with a given stock of pieces, using exact cover with dancing
 * links. The constructor makes a column for each board cell and each kind, and a row for each
 * placement that fits the board. `search` picks a cell, tries each placement on it and recurses;
 * `solve`, `count` and `extend` differ in what they lay first and when they stop. All share one
 * set of links, so whatever is covered must be uncovered in exact reverse order before a call
 * returns.
 */
#include "tools/stages/solver.h"

#include <algorithm>

#include "game/puzzle/neko_shapes.h"

namespace stages {
namespace {

constexpr int kRoot = 0;

// Rotations of each kind as cell offsets from the top-left of the box, rotations that repeat an
// earlier one's cells left out.
struct ShapeCells {
  int count = 0;
  int width = 0, height = 0;
  int dc[7], dr[7];
};
struct ShapeTable {
  ShapeCells rot[kKinds][4];
  bool repeats[kKinds][4];
};

// Built on first use and then shared by all solvers.
const ShapeTable& shapeTable() {
  static const ShapeTable table = [] {
    const auto& shapes = neko_shapes::shapes();
    ShapeTable t{};
    for (int k = 0; k < kKinds; ++k) {
      for (int n = 0; n < 4; ++n) {
        ShapeCells& s = t.rot[k][n];
        s.width = shapes.width[k][n];
        s.height = shapes.height[k][n];
        for (int r = 0; r < neko_shapes::kBox; ++r)
          for (int c = 0; c < neko_shapes::kBox; ++c)
            if (shapes.block[k][n][r][c] && s.count < 7) {
              s.dc[s.count] = c;
              s.dr[s.count] = r;
              ++s.count;
            }
        t.repeats[k][n] = false;
        // Compares all 16 entries of the box with each earlier rotation. Keeping a repeat would
        // give two rows with the same cells, and `count` would count the same tiling twice.
        for (int earlier = 0; earlier < n; ++earlier)
          if (std::equal(&shapes.block[k][n][0][0], &shapes.block[k][n][0][0] + 16, &shapes.block[k][earlier][0][0]))
            t.repeats[k][n] = true;
      }
    }
    return t;
  }();
  return table;
}

}  // namespace

Solver::Solver(const std::vector<Cell>& boardIn, const Counts& counts) {
  std::vector<Cell> board = boardIn;
  // Sorting fixes the column numbers, and with them the search order, whatever order the cells
  // were given in. It also brings duplicates together for `unique`.
  std::sort(board.begin(), board.end());
  board.erase(std::unique(board.begin(), board.end()), board.end());
  for (const Cell& cell : board) {
    if (cell.col < 0 || cell.col >= kCols || cell.row < 0 || cell.row >= kRows) {
      feasible_ = false;
      continue;
    }
    // Numbering starts at 1 because 0 is the root; a 0 in `columnAt_` means there is no board cell
    // there.
    columnAt_[cell.row][cell.col] = ++cellColumns_;
  }
  for (int k = 0; k < kKinds; ++k)
    if (counts[k] < 0) feasible_ = false;
  // Duplicate cells, or pieces whose total area differs from the board's, rule out an exact tiling
  // before any search.
  if (board.size() != boardIn.size() || pieceCells(counts) != cellColumns_) feasible_ = false;

  // Headers: root, the cell columns 1..N, then one column per kind. Only the cell columns hang
  // off the root; kind headers are linked to themselves sideways, so covering one only takes
  // its rows out of play.
  const int headers = 1 + cellColumns_ + kKinds;
  // A row takes up to 8 nodes: one for the kind and up to 7 for cells. The reserve only saves
  // reallocation; links are indices, so they survive growth.
  nodes_.reserve(headers + 8 * 1500);
  for (int h = 0; h < headers; ++h) {
    nodes_.push_back({h, h, h, h});
    column_.push_back(h);
    rowOf_.push_back(-1);
  }
  for (int c = 1; c <= cellColumns_; ++c) {
    nodes_[c].left = c - 1;
    nodes_[c].right = c == cellColumns_ ? kRoot : c + 1;
  }
  nodes_[kRoot].left = cellColumns_;
  nodes_[kRoot].right = cellColumns_ > 0 ? 1 : kRoot;
  size_.assign(headers, 0);

  // Adds a node at the bottom of column `col`. With `first` below 0 it starts a new row, linked to
  // itself; otherwise it goes in just left of `first`, which is the end of the circular row.
  auto append = [&](int col, int rowId, int first) {
    const int n = static_cast<int>(nodes_.size());
    Node node{n, n, nodes_[col].up, col};
    column_.push_back(col);
    rowOf_.push_back(rowId);
    if (first >= 0) {
      node.left = nodes_[first].left;
      node.right = first;
    }
    nodes_.push_back(node);
    nodes_[nodes_[n].up].down = n;
    nodes_[col].up = n;
    if (first >= 0) {
      nodes_[nodes_[n].left].right = n;
      nodes_[first].left = n;
    }
    ++size_[col];
    return n;
  };

  const ShapeTable& shapes = shapeTable();
  int ids[7];
  for (int k = 0; k < kKinds; ++k) {
    if (counts[k] <= 0) continue;
    for (int rot = 0; rot < 4; ++rot) {
      if (shapes.repeats[k][rot]) continue;
      const ShapeCells& shape = shapes.rot[k][rot];
      for (int row = 0; row + shape.height <= kRows; ++row) {
        for (int col = 0; col + shape.width <= kCols; ++col) {
          int found = 0;
          // Stops at the first shape cell that is off the board, where the id is 0; the placement
          // is then dropped because `found` falls short of the count.
          while (found < shape.count && (ids[found] = columnAt_[row + shape.dr[found]][col + shape.dc[found]]))
            ++found;
          if (found != shape.count) continue;
          const int rowId = static_cast<int>(rows_.size());
          rows_.push_back({k, rot, col, row});
          // The kind's node comes first, so `first + 1` is always the row's first cell node.
          // `extend` relies on this to start from a cell column.
          const int first = append(1 + cellColumns_ + k, rowId, -1);
          for (int i = 0; i < shape.count; ++i) append(ids[i], rowId, first);
          rowNode_.push_back(first + 1);
          rowCells_.emplace_back(ids, ids + shape.count);
          // Sorted so that `rowFor` can compare whole cell sets directly.
          std::sort(rowCells_.back().begin(), rowCells_.back().end());
        }
      }
    }
  }
  remaining_ = counts;
}

// Unlinks the header and removes every row through it from the other columns of that row. The
// removed nodes keep their own links, which is what lets `uncover` put them back.
void Solver::cover(int c) {
  Node* n = nodes_.data();
  n[n[c].left].right = n[c].right;
  n[n[c].right].left = n[c].left;
  for (int i = n[c].down; i != c; i = n[i].down) {
    for (int j = n[i].right; j != i; j = n[j].right) {
      n[n[j].up].down = n[j].down;
      n[n[j].down].up = n[j].up;
      --size_[column_[j]];
    }
  }
}

// Walks up and left where `cover` walks down and right. Each node has to return to the neighbours
// it had when it was removed, so the order must stay the exact mirror.
void Solver::uncover(int c) {
  Node* n = nodes_.data();
  for (int i = n[c].up; i != c; i = n[i].up) {
    for (int j = n[i].left; j != i; j = n[j].left) {
      ++size_[column_[j]];
      n[n[j].up].down = j;
      n[n[j].down].up = j;
    }
  }
  n[n[c].left].right = c;
  n[n[c].right].left = c;
}

// A kind's column is covered only once its last piece is laid.
void Solver::take(int node) {
  // Skips the column of `node` itself, which the caller must already have covered. Columns past
  // the cells are kinds: with 20 cells, column 21 is kind 0. A kind with two pieces goes from 2 to
  // 1 and stays open, then from 1 to 0 and is covered.
  for (int j = nodes_[node].right; j != node; j = nodes_[j].right) {
    const int c = column_[j];
    if (c <= cellColumns_ || --remaining_[c - 1 - cellColumns_] == 0) cover(c);
  }
  chosen_.push_back(rowOf_[node]);
}

void Solver::untake(int node) {
  chosen_.pop_back();
  for (int j = nodes_[node].left; j != node; j = nodes_[j].left) {
    const int c = column_[j];
    // Mirrors `take`: a kind that was at 0 had its column covered, so only then is it uncovered.
    // The increment happens either way.
    if (c <= cellColumns_ || remaining_[c - 1 - cellColumns_]++ == 0) uncover(c);
  }
}

template <class OnSolution>
bool Solver::search(OnSolution& onSolution, SearchStats* stats) {
  const Node* n = nodes_.data();
  // No cell is left open. As the areas match and no kind can be overdrawn, every piece has been
  // used as well.
  if (n[kRoot].right == kRoot) return onSolution();
  // The cell with the fewest ways to cover it; the first such cell in board order.
  int best = n[kRoot].right;
  // Fewest choices first keeps the tree small. A cell with no choice left ends the scan at once,
  // since nothing can beat it.
  for (int c = n[best].right; c != kRoot && size_[best] > 0; c = n[c].right)
    if (size_[c] < size_[best]) best = c;
  if (size_[best] == 0) return false;
  cover(best);
  bool stop = false;
  // Every tiling covers the chosen cell with exactly one row, so the branches cannot lead to the
  // same tiling twice.
  for (int r = nodes_[best].down; r != best && !stop; r = nodes_[r].down) {
    if (stats) {
      // Tested before counting, so `nodes` does not pass the limit; a limit of 0 means none.
      // `cutOff` records that the tree was not finished.
      if (stats->nodeLimit > 0 && stats->nodes >= stats->nodeLimit) {
        stats->cutOff = true;
        stop = true;
        break;
      }
      ++stats->nodes;
    }
    take(r);
    stop = search(onSolution, stats);
    // Undone even when the search is stopping, so the links are whole again for the next call.
    untake(r);
  }
  uncover(best);
  return stop;
}

bool Solver::solve(std::vector<Placement>* solution, SearchStats* stats) {
  return extend({}, solution, stats);
}

long long Solver::count(long long limit, SearchStats* stats) {
  if (!feasible_ || limit <= 0) return 0;
  long long found = 0;
  // Returning true stops the search. A limit of 2, for example, is enough to learn whether a
  // solution is unique without counting them all.
  auto onSolution = [&] { return ++found >= limit; };
  search(onSolution, stats);
  return found;
}

int Solver::rowFor(const Placement& p) const {
  if (p.kind < 0 || p.kind >= kKinds || p.rot < 0 || p.rot > 3) return -1;
  std::vector<int> ids;
  for (const Cell& c : cellsOf(p)) {
    if (c.col < 0 || c.col >= kCols || c.row < 0 || c.row >= kRows || !columnAt_[c.row][c.col]) return -1;
    ids.push_back(columnAt_[c.row][c.col]);
  }
  std::sort(ids.begin(), ids.end());
  // Matched by kind and cells rather than by rotation, because a rotation that repeats an earlier
  // one has no row of its own.
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
    if (rows_[r].kind == p.kind && rowCells_[r] == ids) return r;
  return -1;
}

bool Solver::extend(const std::vector<Placement>& fixed, std::vector<Placement>* solution,
                    SearchStats* stats) {
  if (!feasible_) return false;
  // Lay the fixed pieces one by one; stop at the first that no longer fits.
  std::vector<int> laid;
  bool fits = true;
  for (const Placement& p : fixed) {
    const int r = rowFor(p);
    // A row is still in play while none of its columns is covered.
    bool live = r >= 0 && remaining_[p.kind] > 0;
    for (int i = 0; live && i < static_cast<int>(rowCells_[r].size()); ++i) {
      const int c = rowCells_[r][i];
      // A covered column is skipped by its left neighbour, so the neighbour pointing back at `c`
      // shows the cell is still free.
      live = nodes_[nodes_[c].left].right == c;
    }
    if (!live) {
      fits = false;
      break;
    }
    const int node = rowNode_[r];
    // `take` leaves out the node's own column, so it is covered first, just as `search` does.
    cover(column_[node]);
    take(node);
    laid.push_back(node);
  }
  bool found = false;
  if (fits) {
    auto onSolution = [&] {
      if (solution) {
        solution->clear();
        // `chosen_` holds the fixed pieces first, in the order given, then those the search added.
        for (int r : chosen_) solution->push_back(rows_[r]);
      }
      return true;
    };
    found = search(onSolution, stats);
  }
  // Last laid, first lifted. This also clears the pieces laid before one that did not fit, so the
  // solver can be used again.
  for (auto it = laid.rbegin(); it != laid.rend(); ++it) {
    untake(*it);
    uncover(column_[*it]);
  }
  return found;
}

}  // namespace stages
