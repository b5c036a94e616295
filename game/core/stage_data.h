// The constant rows of the stage catalogue: what CommonItem's builders are fed at creation.
#pragma once

namespace stage_data {

constexpr int kStages = 100;
constexpr int kKinds = 22;

struct StageRow {
  int panelCount;     // board cells
  const int* panels;  // 2 x panelCount integers: col, row, col, row, ...
  int hintCount;      // hint cells
  const int* hints;   // 2 x hintCount integers
  int neko[kKinds];   // pieces of each kind
};

// Slot i holds stage i + 1.
extern const StageRow kRows[kStages];

}  // namespace stage_data
