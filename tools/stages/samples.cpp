/*
 * Keeps a few designed stages as short texts and parses them into cells and counts on request.
 * `sampleStage` looks up the text by stage number and hands its three parts to the two parsers,
 * which do not report errors but return what they read up to the first bad spot. A slip in a text
 * therefore shows up as a smaller board or missing pieces.
 */
#include "tools/stages/samples.h"

#include <cstdlib>

namespace stages {
namespace {

struct SampleText {
  int no;
  const char* board;
  const char* hints;
  const char* counts;
};

// Cells are written as column,row. In the last text the position is the kind, so "1 1 0 1" at the
// start means one piece each of kinds 0, 1 and 3.
const SampleText kSamples[] = {
    {1,
     "3,7 4,7 5,7 6,7 2,8 3,8 4,8 6,8 1,9 2,9 3,9 4,9 5,9 6,9 7,9 1,10 2,10 4,10 5,10 6,10",
     "6,9 7,9 5,10 6,10", "1 1 0 1 0 0 1 1 0 1 0 0 0 0 0 0 0 0 0 0 0 0"},
    {26,
     "4,5 1,6 2,6 3,6 4,6 5,6 6,6 7,6 1,7 2,7 3,7 4,7 5,7 7,7 1,8 2,8 4,8 5,8 6,8 7,8 1,9 2,9 "
     "3,9 4,9 5,9 6,9 7,9 1,10 3,10 5,10",
     "4,5 4,6 5,6 5,7", "0 1 0 0 0 0 1 1 1 0 1 0 0 0 0 0 0 0 1 0 1 0"},
    {51,
     "3,5 4,5 5,5 7,5 8,5 0,6 1,6 2,6 3,6 4,6 5,6 6,6 7,6 8,6 1,7 2,7 3,7 4,7 5,7 6,7 7,7 1,8 "
     "3,8 4,8 5,8 6,8 7,8 8,8 1,9 2,9 3,9 4,9 5,9 6,9 7,9 8,9 3,10 5,10 7,10 8,10",
     "7,8 8,8 7,9 8,9 7,10 8,10", "0 1 1 0 1 1 0 0 0 1 1 1 0 1 0 0 0 0 1 0 0 0"},
    {76,
     "2,4 3,4 0,5 1,5 2,5 5,5 6,5 0,6 1,6 3,6 4,6 5,6 6,6 8,6 9,6 0,7 1,7 2,7 3,7 5,7 6,7 7,7 "
     "8,7 9,7 0,8 1,8 2,8 4,8 5,8 6,8 7,8 8,8 9,8 0,9 1,9 2,9 3,9 4,9 5,9 6,9 7,9 8,9 0,10 1,10 "
     "2,10 3,10 4,10 5,10 6,10 8,10",
     "8,6 9,6 7,7 8,7 3,9 2,10 3,10 4,10", "0 0 0 1 1 0 0 2 0 1 0 1 1 0 1 1 0 0 0 0 2 0"},
    {100,
     "0,3 1,3 2,3 3,3 4,3 6,3 1,4 2,4 3,4 4,4 5,4 6,4 7,4 0,5 1,5 2,5 3,5 4,5 5,5 6,5 7,5 8,5 "
     "9,5 1,6 2,6 3,6 4,6 5,6 6,6 7,6 8,6 9,6 0,7 1,7 2,7 3,7 4,7 5,7 6,7 7,7 8,7 0,8 1,8 2,8 "
     "3,8 5,8 6,8 7,8 8,8 9,8 0,9 1,9 2,9 3,9 4,9 5,9 6,9 7,9 8,9 9,9 0,10 1,10 2,10 4,10 5,10 "
     "6,10 7,10 8,10 9,10",
     "", "0 1 2 0 0 0 1 0 1 0 1 1 0 1 0 1 1 0 0 1 1 2"},
};

}  // namespace

std::vector<Cell> parseCells(const char* text) {
  std::vector<Cell> cells;
  const char* p = text;
  while (*p) {
    char* end = nullptr;
    const long col = std::strtol(p, &end, 10);
    // Text without a digit, or a number not followed by a comma, ends the parsing; the cells read
    // so far are kept.
    if (end == p || *end != ',') break;
    p = end + 1;
    const long row = std::strtol(p, &end, 10);
    if (end == p) break;
    cells.push_back({static_cast<int>(col), static_cast<int>(row)});
    p = end;
    while (*p == ' ') ++p;
  }
  return cells;
}

Counts parseCounts(const char* text) {
  // Starts at zero for all kinds, so a text with fewer numbers leaves the remaining kinds without
  // pieces.
  Counts counts{};
  const char* p = text;
  for (int k = 0; k < kKinds && *p; ++k) {
    char* end = nullptr;
    counts[k] = static_cast<int>(std::strtol(p, &end, 10));
    // `strtol` yields 0 when it finds no number, so the entry just stored is already 0 when the
    // loop ends.
    if (end == p) break;
    p = end;
  }
  return counts;
}

// Reads `kSampleNumbers`, while `sampleStage` searches `kSamples`. A stage added to one has to be
// added to the other.
bool isSample(int stageNo) {
  for (int n : kSampleNumbers)
    if (n == stageNo) return true;
  return false;
}

Stage sampleStage(int stageNo) {
  for (const SampleText& s : kSamples) {
    if (s.no != stageNo) continue;
    return {parseCells(s.board), parseCells(s.hints), parseCounts(s.counts)};
  }
  // An unknown number gives a stage with no board, hints or pieces.
  return {};
}

}  // namespace stages
