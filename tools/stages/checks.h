// What every stage of the catalogue must satisfy, and how hard a stage is.
#pragma once

#include <string>
#include <vector>

#include "tools/stages/solver.h"
#include "tools/stages/stage.h"

namespace stages {

// Ranges per level; columns and rows bound every board cell.
struct LevelRange {
  int cellsMin, cellsMax;
  int piecesMin, piecesMax;
  int kindsMin, kindsMax;
  int hintCellsMin, hintCellsMax;
  int colMin, colMax;
  int rowMin, rowMax;
};
const LevelRange& levelRange(int level);  // level 1..4

// The kinds stage 1 uses; every kind has appeared by kAllKindsBy.
constexpr int kFirstKinds[] = {0, 1, 3, 6, 7, 9};
constexpr int kAllKindsBy = 20;

// Difficulty: nodes of the complete search tree per distinct solution, i.e. how many piece
// placements a systematic search tries for each covering it finds. The tree does not depend on
// the order of the rows, only on the board and the stock.
struct Difficulty {
  long long treeNodes = 0;
  long long solutions = 0;
  bool complete = true;  // false when the node limit cut the search short
  double value() const;
};
Difficulty measureDifficulty(const Stage& stage, long long nodeLimit = 0);

// Lays `pieces` whole pieces of the stock exactly on the hint cells such that the rest of the
// board can still be covered; fills `laid` with them when found.
bool hintsBelongToCovering(const Stage& stage, int pieces, std::vector<Placement>* laid = nullptr);

bool isConnected(const std::vector<Cell>& cells);

// The lowest row the starting layout reaches.
int trayBottomRow(const Counts& counts);

struct Failure {
  int stage;             // 1..100
  std::string property;  // short name of the broken property
  std::string detail;
};

// The properties of one stage on its own (everything but difficulty and the comparisons
// between stages). `no` selects the level and the number of hint pieces.
std::vector<Failure> checkStage(int no, const Stage& stage);

// All properties of a whole catalogue of 100 stages, at most one failure per stage and
// property; `difficulties` gets one entry per stage.
std::vector<Failure> checkCatalogue(const std::vector<Stage>& catalogue,
                                    std::vector<Difficulty>* difficulties = nullptr);

std::string describe(const Failure& f);

}  // namespace stages
