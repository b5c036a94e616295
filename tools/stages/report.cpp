/*
 * Formats stages, solutions and difficulty figures as text and returns it as strings, leaving the
 * printing to the caller. The JSON is assembled by hand, which works without escaping because it
 * holds only numbers and fixed keys. The drawing and the curve rely on position: an index in a
 * list stands for a stage, a kind or a piece letter.
 */
#include "tools/stages/report.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace stages {
namespace {

// Column comes first, then row. An empty list gives `[]`, so a stage without hints is still valid
// JSON.
void cellsJson(std::ostringstream& out, const std::vector<Cell>& cells) {
  out << '[';
  for (size_t i = 0; i < cells.size(); ++i)
    out << (i ? "," : "") << '[' << cells[i].col << ',' << cells[i].row << ']';
  out << ']';
}

std::string fixed1(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

}  // namespace

std::string catalogueJson(const std::vector<Stage>& catalogue) {
  std::ostringstream out;
  out << "{\"stages\":[";
  for (size_t i = 0; i < catalogue.size(); ++i) {
    const Stage& s = catalogue[i];
    // Stage numbers start at 1 and come from the position in the list, so the catalogue has to be
    // in stage order.
    out << (i ? "," : "") << "{\"no\":" << i + 1 << ",\"board\":";
    cellsJson(out, s.board);
    out << ",\"hints\":";
    cellsJson(out, s.hints);
    out << ",\"counts\":[";
    for (int k = 0; k < kKinds; ++k) out << (k ? "," : "") << s.counts[k];
    out << "]}";
  }
  out << "]}";
  return out.str();
}

std::string solutionText(const Stage& stage, const std::vector<Placement>& solution) {
  std::ostringstream out;
  // Spaces mean no cell and dots mean a board cell no piece has covered. Pieces are drawn over the
  // dots, so a dot left in the output shows a gap.
  std::vector<std::string> grid(kRows, std::string(kCols, ' '));
  for (const Cell& c : stage.board)
    if (c.row >= 0 && c.row < kRows && c.col >= 0 && c.col < kCols) grid[c.row][c.col] = '.';
  // The letter follows the order of the solution: the first line printed is piece a, the second b.
  for (size_t i = 0; i < solution.size(); ++i) {
    const Placement& p = solution[i];
    out << "kind " << p.kind << " rot " << p.rot << " at " << p.col << ',' << p.row << '\n';
    for (const Cell& c : cellsOf(p))
      if (c.row >= 0 && c.row < kRows && c.col >= 0 && c.col < kCols) grid[c.row][c.col] = char('a' + i);
  }
  // Rows without any cell are left out, so the first line drawn is the board's top row rather than
  // row 0.
  for (const std::string& line : grid)
    if (line.find_first_not_of(' ') != std::string::npos) out << "  " << line << '\n';
  return out.str();
}

std::string curveText(const std::vector<Stage>& catalogue, const std::vector<Difficulty>& difficulty,
                      const std::vector<long long>& firstNodes) {
  std::ostringstream out;
  out << "stage level cells pieces solutions tree-nodes first-nodes difficulty\n";
  // Stops at the shorter of the two lists. A missing entry in `firstNodes` does not end the table
  // but prints as 0.
  for (size_t i = 0; i < catalogue.size() && i < difficulty.size(); ++i) {
    char line[128];
    std::snprintf(line, sizeof line, "%5zu %5d %5zu %6d %9lld %10lld %11lld %10s\n", i + 1,
                  levelOf(static_cast<int>(i) + 1), catalogue[i].board.size(),
                  pieceTotal(catalogue[i].counts), difficulty[i].solutions, difficulty[i].treeNodes,
                  i < firstNodes.size() ? firstNodes[i] : 0LL, fixed1(difficulty[i].value()).c_str());
    out << line;
  }
  out << "level  first   median     last\n";
  for (int level = 1; level <= 4; ++level) {
    std::vector<double> values;
    // Level 2 takes indices 25 to 49, which are stages 26 to 50. A short catalogue gives a level
    // fewer values, or none, and then its line is skipped.
    for (size_t i = (level - 1) * 25; i < size_t(level * 25) && i < difficulty.size(); ++i)
      values.push_back(difficulty[i].value());
    if (values.empty()) continue;
    // Read before sorting, while the values are still in stage order; afterwards they would be the
    // lowest and highest.
    const double first = values.front(), last = values.back();
    std::sort(values.begin(), values.end());
    char line[96];
    // The median is the element at half the size: index 12 of 25 values. With an even number it is
    // the upper of the middle two.
    std::snprintf(line, sizeof line, "%5d %6s %8s %8s\n", level, fixed1(first).c_str(),
                  fixed1(values[values.size() / 2]).c_str(), fixed1(last).c_str());
    out << line;
  }
  return out.str();
}

}  // namespace stages
