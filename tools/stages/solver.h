// Exact cover by dancing links for one board and its stock of pieces.
//
// Every board cell is a primary column that must be covered once. Each kind in stock also gets a
// column, holding all rows of that kind; it is covered only when the last piece of the kind has
// been laid, so a kind is never used more often than its count. The search always branches on a
// board cell, so swapping two identical pieces never yields a second solution, and rotations of
// one kind that give the same cells are kept once (the lowest rotation index).
#pragma once

#include <vector>

#include "tools/stages/stage.h"

namespace stages {

struct SearchStats {
  long long nodes = 0;      // rows tried during the search
  long long nodeLimit = 0;  // give up after this many rows; 0 = no limit
  bool cutOff = false;      // the limit was reached, so the answer is incomplete
};

class Solver {
 public:
  Solver(const std::vector<Cell>& board, const Counts& counts);

  // Every distinct way to lay a piece in stock on the board: the rows of the matrix.
  const std::vector<Placement>& placements() const { return rows_; }

  // One covering of the board with exactly the stock; false if there is none.
  bool solve(std::vector<Placement>* solution = nullptr, SearchStats* stats = nullptr);

  // Distinct coverings, counting stops at limit.
  long long count(long long limit, SearchStats* stats = nullptr);

  // Whether the pieces already laid in `fixed` belong to some covering; false when they overlap,
  // leave the board or use more pieces of a kind than in stock. `solution` gets the whole
  // covering, fixed pieces first.
  bool extend(const std::vector<Placement>& fixed, std::vector<Placement>* solution = nullptr,
              SearchStats* stats = nullptr);

 private:
  struct Node {
    int left, right, up, down;
  };

  int rowFor(const Placement& p) const;  // -1 when the placement is no row
  void cover(int c);
  void uncover(int c);
  void take(int node);   // lay the row holding `node`, whose own column is already covered
  void untake(int node);
  template <class OnSolution>
  bool search(OnSolution& onSolution, SearchStats* stats);

  bool feasible_ = true;  // board cells equal stock cells and all lie on the grid
  int cellColumns_ = 0;
  int columnAt_[kRows][kCols] = {};  // cell column id per grid cell, 0 off the board
  std::vector<Placement> rows_;
  std::vector<std::vector<int>> rowCells_;  // sorted cell column ids per row
  std::vector<int> rowNode_;                // first cell node of each row
  std::vector<Node> nodes_;
  std::vector<int> column_;  // header of each node
  std::vector<int> rowOf_;   // row id of each node, -1 in headers
  std::vector<int> size_;  // live rows per column
  Counts remaining_{};
  std::vector<int> chosen_;  // row ids on the current path
};

}  // namespace stages
