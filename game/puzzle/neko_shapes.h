// The 22 piece shapes, their four rotations and their sizes: the one table the game screen and
// the stage tools both read.
#pragma once

namespace neko_shapes {

constexpr int kKinds = 22;
constexpr int kRotations = 4;
constexpr int kBox = 4;  // every shape fits in a 4 x 4 box, anchored at its top-left

using BlockTable = int[kKinds][kRotations][kBox][kBox];  // [kind][rotation][row][col], 0 or 1
using SizeTable = int[kKinds][kRotations];

// Writes all 1408 entries, zeros included: rotation 0 from the drawings, each next rotation a
// clockwise quarter turn of the one before.
void fillBlocks(BlockTable block);

// Width = 1 + greatest column holding a cell, height = 1 + greatest row holding a cell.
void fillSizes(const BlockTable block, SizeTable width, SizeTable height);

// The same tables, filled once, for code that has no screen to own them.
struct Shapes {
  BlockTable block;
  SizeTable width;
  SizeTable height;
  int cells[kKinds];  // cells per kind, equal in all rotations
};
const Shapes& shapes();

}  // namespace neko_shapes
