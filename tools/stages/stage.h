// A stage as the tools see it: board cells, hint cells and piece counts, plus the small pieces of
// geometry (placed shapes, the starting tray layout) that the solver and the checks share.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace stages {

constexpr int kKinds = 22;
constexpr int kStages = 100;
constexpr int kCols = 10;  // play grid, columns 0..9
constexpr int kRows = 11;  // play grid, rows 0..10

struct Cell {
  int col = 0;
  int row = 0;
};
bool operator==(const Cell& a, const Cell& b);
bool operator!=(const Cell& a, const Cell& b);
// Catalogue order: row by row from the top, by rising column inside a row.
bool operator<(const Cell& a, const Cell& b);

using Counts = std::array<int, kKinds>;

// One piece on the grid: the top-left cell of its shape's bounding box, as the game keeps it.
struct Placement {
  int kind = 0;
  int rot = 0;
  int col = 0;
  int row = 0;
};

// The grid cells a placement covers, in catalogue order.
std::vector<Cell> cellsOf(const Placement& p);

struct Stage {
  std::vector<Cell> board;
  std::vector<Cell> hints;
  Counts counts{};
};

// Stage n (1..100) as the game links it.
Stage shippedStage(int n);
std::vector<Stage> shippedCatalogue();

int levelOf(int stageNo);          // 1..4
int hintPiecesFor(int stageNo);    // 1 up to stage 62, 2 up to 99, 0 for stage 100
int pieceTotal(const Counts& c);
int kindsUsed(const Counts& c);
int pieceCells(const Counts& c);   // sum of count x cells of the kind

// Where the starting layout puts each piece (all in rotation 0), in piece order.
struct TraySlot {
  int kind = 0;
  int col = 0;
  int row = 0;
  int width = 0;
  int height = 0;
};
std::vector<TraySlot> trayLayout(const Counts& c);

// Small text pictures of cell sets, for tests and messages: '#' cell, '.' empty, rows by '/'.
std::vector<Cell> cellsFromPicture(const std::string& picture, int col0, int row0);

}  // namespace stages
