/*
 * Checks the exact-cover solver on small drawn boards and on four shipped stages. A picture
 * becomes a list of cells and a stock becomes counts per kind; both go to a Solver, whose answers
 * are compared with known totals or with a plain recursive search. Solutions are judged by the
 * cells they cover, so equal rotations of a piece pass as the same. Several tests call one Solver
 * repeatedly, which works only if a search leaves its matrix as it found it.
 */
#include "tools/stages/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tools/stages/stage.h"

namespace {

using stages::Cell;
using stages::Counts;
using stages::Placement;
using stages::Solver;

Counts stock(std::initializer_list<std::pair<int, int>> kindCount) {
  Counts c{};
  for (auto [k, n] : kindCount) c[k] = n;
  return c;
}

std::vector<Cell> board(const char* picture) { return stages::cellsFromPicture(picture, 2, 5); }

// Exact cover of `cells` by the solution, each piece inside the box and the stock used up.
void expectCovering(const std::vector<Cell>& cells, const Counts& counts, const std::vector<Placement>& solution) {
  std::vector<Cell> covered;
  Counts used{};
  for (const Placement& p : solution) {
    ++used[p.kind];
    for (const Cell& c : stages::cellsOf(p)) covered.push_back(c);
  }
  // Sorting drops the order of placement but keeps duplicates, so an overlap shows up as a
  // repeated cell and a gap as a missing one.
  std::sort(covered.begin(), covered.end());
  std::vector<Cell> want = cells;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(covered, want);
  EXPECT_EQ(used, counts);
}

TEST(Solver, CountsDistinctCoverings) {
  struct Case {
    const char* name;
    const char* picture;
    Counts counts;
    long long solutions;
  };
  const Case cases[] = {
      // Identical dominoes swapped are the same covering.
      {"2x2 by two dominoes", "##/##", stock({{0, 2}}), 2},
      {"2x3 by three dominoes", "##/##/##", stock({{0, 3}}), 3},
      {"2x4 by four dominoes", "####/####", stock({{0, 4}}), 5},
      // The square's four equal rotations are one placement.
      {"square alone", "##/##", stock({{4, 1}}), 1},
      {"2x3 by square and domino", "###/###", stock({{0, 1}, {4, 1}}), 2},
      {"T by two dominoes", "###/.#.", stock({{0, 2}}), 0},
      {"stock larger than board", "##/##", stock({{0, 3}}), 0},
      {"stock smaller than board", "###/###", stock({{0, 2}}), 0},
      {"plus alone", ".#./###/.#.", stock({{16, 1}}), 1},
  };
  for (const Case& c : cases) {
    Solver solver(board(c.picture), c.counts);
    EXPECT_EQ(solver.count(1000), c.solutions) << c.name;
    std::vector<Placement> solution;
    EXPECT_EQ(solver.solve(&solution), c.solutions > 0) << c.name;
    if (c.solutions > 0) expectCovering(board(c.picture), c.counts, solution);
  }
}

// An independent count: every multiset of placements, identical pieces taken in rising row
// order, checked for overlap.
long long bruteForce(const std::vector<Placement>& rows, const std::vector<int>& pieces, size_t next,
                     size_t minRow, std::set<std::pair<int, int>>& used) {
  // Placing the last piece counts as one result without a look at the board, so the total equals
  // the number of coverings only where the pieces' cells add up to the board's.
  if (next == pieces.size()) return 1;
  long long n = 0;
  // A piece equal to the one before it must take a later row, so two dominoes on rows 3 and 7 are
  // counted as (3, 7) and not again as (7, 3). Equal pieces must therefore be adjacent in the
  // list.
  const size_t start = next > 0 && pieces[next] == pieces[next - 1] ? minRow : 0;
  for (size_t r = start; r < rows.size(); ++r) {
    if (rows[r].kind != pieces[next]) continue;
    const std::vector<Cell> cells = stages::cellsOf(rows[r]);
    bool free = true;
    for (const Cell& c : cells) free = free && !used.count({c.col, c.row});
    if (!free) continue;
    for (const Cell& c : cells) used.insert({c.col, c.row});
    n += bruteForce(rows, pieces, next + 1, r + 1, used);
    // Puts `used` back to the caller's state before the next row is tried.
    for (const Cell& c : cells) used.erase({c.col, c.row});
  }
  return n;
}

TEST(Solver, CountMatchesBruteForceOnShippedStages) {
  for (int no : {1, 2, 3, 26}) {
    const stages::Stage s = stages::shippedStage(no);
    Solver solver(s.board, s.counts);
    std::vector<int> pieces;
    for (int k = 0; k < stages::kKinds; ++k)
      for (int i = 0; i < s.counts[k]; ++i) pieces.push_back(k);
    std::set<std::pair<int, int>> used;
    // The rows come from the solver itself, so this compares the two searches, not the way
    // placements are generated.
    EXPECT_EQ(solver.count(1 << 30), bruteForce(solver.placements(), pieces, 0, 0, used)) << "stage " << no;
  }
}

TEST(Solver, CountStopsAtTheLimitAndCanRunAgain) {
  Solver solver(board("####/####"), stock({{0, 4}}));
  EXPECT_EQ(solver.count(3), 3);
  EXPECT_EQ(solver.count(1000), 5);  // the matrix is whole again after a stopped search
  stages::SearchStats stats;
  stats.nodeLimit = 2;
  solver.count(1000, &stats);
  EXPECT_TRUE(stats.cutOff);
  EXPECT_EQ(stats.nodes, 2);
}

TEST(Solver, ExtendsFixedPieces) {
  // 2x4 board, columns 2..5, rows 5..6.
  Solver solver(board("####/####"), stock({{0, 2}, {4, 1}}));
  struct Case {
    const char* name;
    std::vector<Placement> fixed;
    bool extends;
  };
  // A placement reads kind, rotation, column, row. The domino {0, 0, 3, 5} takes columns 3 and 4
  // of row 5, which leaves columns 2 and 5 as the only full ones; they are not neighbours, so the
  // square no longer fits.
  const Case cases[] = {
      {"nothing fixed", {}, true},
      {"square at the left", {{4, 0, 2, 5}}, true},
      {"square in the middle", {{4, 0, 3, 5}}, true},
      {"domino lying across the middle", {{0, 0, 3, 5}}, false},
      {"square given as another equal rotation", {{4, 2, 4, 5}}, true},
      {"domino upright at the left", {{0, 1, 2, 5}}, true},
      {"domino off the board", {{0, 0, 1, 5}}, false},
      {"two overlapping dominoes", {{0, 0, 2, 5}, {0, 1, 3, 5}}, false},
      {"three dominoes, two in stock", {{0, 0, 2, 5}, {0, 0, 2, 6}, {0, 0, 4, 5}}, false},
      {"kind not in stock", {{1, 0, 2, 5}}, false},
      {"whole covering", {{0, 1, 2, 5}, {0, 1, 3, 5}, {4, 0, 4, 5}}, true},
  };
  for (const Case& c : cases) {
    std::vector<Placement> solution;
    EXPECT_EQ(solver.extend(c.fixed, &solution), c.extends) << c.name;
    if (!c.extends) continue;
    expectCovering(board("####/####"), stock({{0, 2}, {4, 1}}), solution);
    // The solution starts with the fixed pieces in the order given. Cells are compared rather than
    // placements, because an equal rotation may come back under another number.
    for (size_t i = 0; i < c.fixed.size(); ++i) {
      EXPECT_EQ(stages::cellsOf(solution[i]), stages::cellsOf(c.fixed[i])) << c.name;
    }
  }
  EXPECT_EQ(solver.count(100), 5);  // every failed or found extension left the matrix whole
}

TEST(Solver, RejectsBadBoards) {
  const Counts two = stock({{0, 2}});
  // Two dominoes match the four listed cells here and on the next line, so a mismatch in size
  // cannot be the reason for the refusal.
  EXPECT_FALSE(Solver({{0, 0}, {1, 0}, {1, 0}, {0, 1}}, two).solve()) << "cell listed twice";
  EXPECT_FALSE(Solver({{9, 0}, {10, 0}, {9, 1}, {10, 1}}, two).solve()) << "cells off the grid";
  // The empty covering counts as one solution, not zero.
  EXPECT_EQ(Solver({}, Counts{}).count(10), 1) << "nothing to cover, nothing in stock";
}

}  // namespace
