/*
 * Paints up to 100 stages into one picture, ten tiles a row in catalogue order. Each tile gets its
 * number, an empty grid, the board cells and then the hint cells, and every step paints over the
 * one before. The constants below fix the tile geometry that all these steps share.
 */
#include "tools/stages/atlas.h"

#include <string>

namespace stages {
namespace {

constexpr int kCell = 12;
constexpr int kTopRow = 3;  // boards use rows 3..10
constexpr int kPad = 8;
constexpr int kLabel = 16;
// With 10 columns and 11 rows a tile is 136 wide and 128 high.
constexpr int kTileW = kCols * kCell + 2 * kPad;
constexpr int kTileH = (kRows - kTopRow) * kCell + 2 * kPad + kLabel;
constexpr int kDigitScale = 2;

constexpr uint32_t kBackground = 0xFFF8EE;
constexpr uint32_t kGrid = 0xEDE3D3;
constexpr uint32_t kInk = 0x5A4636;
constexpr uint32_t kHintMark = 0xFFFFFF;
// Board colour per level.
constexpr uint32_t kLevelColour[4] = {0x7CC47F, 0x6FA8DC, 0xE6A157, 0xC97BB8};
constexpr uint32_t kLevelHint[4] = {0x3E7D42, 0x2F5F93, 0x9C5A1A, 0x7D3A6E};

// 3 x 5 digits, one row a string.
const char* const kDigits[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"}, {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"},
};

// The value must not be negative, as only digits have a glyph. A digit is 6 pixels wide and the
// pen advances 8, so 100 takes up 22 pixels.
void drawNumber(Picture& pic, int x, int y, int value) {
  const std::string text = std::to_string(value);
  for (char ch : text) {
    const auto& glyph = kDigits[ch - '0'];
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 3; ++c)
        if (glyph[r][c] == '#')
          pic.fill(x + c * kDigitScale, y + r * kDigitScale, kDigitScale, kDigitScale, kInk);
    x += 4 * kDigitScale;
  }
}

}  // namespace

Picture drawAtlas(const std::vector<Stage>& catalogue) {
  Picture pic(10 * kTileW, 10 * kTileH, kBackground);
  // Stages beyond the hundredth are left out; a shorter catalogue leaves its remaining tiles
  // blank.
  for (size_t i = 0; i < catalogue.size() && i < 100; ++i) {
    const Stage& s = catalogue[i];
    const int no = static_cast<int>(i) + 1;
    const int level = levelOf(no) - 1;
    // Index 37, stage 38, goes to column 7 of tile row 3.
    const int x0 = static_cast<int>(i % 10) * kTileW + kPad;
    const int y0 = static_cast<int>(i / 10) * kTileH + kPad;
    drawNumber(pic, x0, y0, no);
    const int gridY = y0 + kLabel;
    // Filling one pixel less than the cell size leaves background showing as grid lines.
    for (int r = kTopRow; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        pic.fill(x0 + c * kCell, gridY + (r - kTopRow) * kCell, kCell - 1, kCell - 1, kGrid);
    for (const Cell& cell : s.board)
      pic.fill(x0 + cell.col * kCell, gridY + (cell.row - kTopRow) * kCell, kCell - 1, kCell - 1,
               kLevelColour[level]);
    for (const Cell& cell : s.hints) {
      const int x = x0 + cell.col * kCell, y = gridY + (cell.row - kTopRow) * kCell;
      pic.fill(x, y, kCell - 1, kCell - 1, kLevelHint[level]);
      // In an 11 pixel cell this is a 3 x 3 mark with 4 pixels on each side.
      pic.fill(x + 4, y + 4, kCell - 9, kCell - 9, kHintMark);
    }
  }
  return pic;
}

}  // namespace stages
