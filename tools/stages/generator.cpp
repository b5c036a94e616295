#include "tools/stages/generator.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/puzzle/neko_shapes.h"
#include "tools/stages/samples.h"

namespace stages {
namespace {

// After the first six, one new kind per stage from stage 2 to stage 17.
constexpr int kIntroOrder[] = {4, 2, 5, 8, 12, 13, 10, 11, 14, 15, 16, 18, 20, 17, 21, 19};
constexpr int kIntroFirstStage = 2;

// Difficulty the last generated stage of each level aims at; level 4 stays below stage 100.
constexpr double kLevelTop[4] = {90.0, 260.0, 500.0, 1400.0};
constexpr int kCandidatesPerStage = 30;
constexpr int kAttemptsPerStage = 20000;
constexpr long long kCandidateNodeLimit = 400'000;  // keeps a whole check of the catalogue quick

// How a piece is chosen while a board grows: touching many cells keeps the board compact,
// and lower rows are preferred so that boards sit on row 10 like the designed ones.
constexpr double kContactWeight = 1.1;
constexpr double kGravity = 0.35;

struct Piece {
  Placement at;
  std::vector<Cell> cells;
};

bool randomStock(int no, Rng& rng, Counts* counts) {
  const LevelRange& level = levelRange(levelOf(no));
  const std::vector<int> allowed = kindsAllowed(no);
  const int required = kindIntroduced(no);
  const int cellsMax = levelOf(no) == 4 ? level.cellsMax - 1 : level.cellsMax;  // 100 is largest
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const int pieces = rng.between(level.piecesMin, level.piecesMax);
    const int kindsHi = std::min({level.kindsMax, pieces, static_cast<int>(allowed.size())});
    if (kindsHi < level.kindsMin) continue;
    const int kinds = rng.between(level.kindsMin, kindsHi);
    std::vector<int> pool = allowed;
    std::vector<int> chosen;
    if (required >= 0) {
      chosen.push_back(required);
      pool.erase(std::find(pool.begin(), pool.end(), required));
    }
    while (static_cast<int>(chosen.size()) < kinds) {
      const int i = rng.below(static_cast<int>(pool.size()));
      chosen.push_back(pool[i]);
      pool.erase(pool.begin() + i);
    }
    Counts c{};
    for (int k : chosen) c[k] = 1;
    bool full = false;
    for (int extra = pieces - kinds; extra > 0 && !full; --extra) {
      std::vector<int> open;
      for (int k : chosen)
        if (c[k] < 4) open.push_back(k);
      if (open.empty()) full = true;
      else ++c[open[rng.below(static_cast<int>(open.size()))]];
    }
    if (full) continue;
    const int cells = pieceCells(c);
    if (cells < level.cellsMin || cells > cellsMax) continue;
    if (trayBottomRow(c) > kRows - 1) continue;  // keep the whole starting layout on the grid
    *counts = c;
    return true;
  }
  return false;
}

// Lays the stock one piece at a time, each touching what is there, inside the level's bounds.
bool growBoard(int no, const Counts& counts, Rng& rng, std::vector<Piece>* laid) {
  const auto& shapes = neko_shapes::shapes();
  const LevelRange& level = levelRange(levelOf(no));
  const int rowTop = std::max(level.rowMin, 3);
  std::vector<int> order;
  for (int k = 0; k < kKinds; ++k)
    for (int i = 0; i < counts[k]; ++i) order.push_back(k);
  for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[rng.below(static_cast<int>(i))]);

  bool used[kRows][kCols] = {};
  laid->clear();
  for (int kind : order) {
    std::vector<Piece> options;
    std::vector<double> weights;
    for (int rot = 0; rot < 4; ++rot) {
      const int w = shapes.width[kind][rot], h = shapes.height[kind][rot];
      for (int row = rowTop; row + h - 1 <= level.rowMax; ++row) {
        for (int col = level.colMin; col + w - 1 <= level.colMax; ++col) {
          Piece p{{kind, rot, col, row}, cellsOf({kind, rot, col, row})};
          int contacts = 0;
          bool free = true;
          for (const Cell& c : p.cells) {
            free = free && !used[c.row][c.col];
            const Cell next[] = {{c.col + 1, c.row}, {c.col - 1, c.row}, {c.col, c.row + 1}, {c.col, c.row - 1}};
            for (const Cell& n : next)
              if (n.col >= 0 && n.col < kCols && n.row >= 0 && n.row < kRows && used[n.row][n.col]) ++contacts;
          }
          if (!free) continue;
          if (laid->empty() ? row + h - 1 != kRows - 1 : contacts == 0) continue;
          options.push_back(p);
          weights.push_back(std::exp(kContactWeight * contacts + kGravity * (row + h - kRows)));
        }
      }
    }
    if (options.empty()) return false;
    double total = 0;
    for (double w : weights) total += w;
    double pick = rng.unit() * total;
    size_t i = 0;
    while (i + 1 < options.size() && pick >= weights[i]) pick -= weights[i++];
    for (const Cell& c : options[i].cells) used[c.row][c.col] = true;
    laid->push_back(options[i]);
  }
  return true;
}

// Hint cells: the cells of one or two of the pieces just laid, within the level's range.
bool pickHints(int no, const std::vector<Piece>& laid, Rng& rng, std::vector<Cell>* hints) {
  const LevelRange& level = levelRange(levelOf(no));
  const int pieces = hintPiecesFor(no);
  std::vector<std::vector<Cell>> options;
  for (size_t a = 0; a < laid.size(); ++a) {
    if (pieces == 1) {
      options.push_back(laid[a].cells);
      continue;
    }
    for (size_t b = a + 1; b < laid.size(); ++b) {
      std::vector<Cell> both = laid[a].cells;
      both.insert(both.end(), laid[b].cells.begin(), laid[b].cells.end());
      options.push_back(both);
    }
  }
  options.erase(std::remove_if(options.begin(), options.end(),
                               [&](const std::vector<Cell>& o) {
                                 const int n = static_cast<int>(o.size());
                                 return n < level.hintCellsMin || n > level.hintCellsMax;
                               }),
                options.end());
  if (options.empty()) return false;
  *hints = options[rng.below(static_cast<int>(options.size()))];
  std::sort(hints->begin(), hints->end());
  return true;
}

std::vector<Cell> shapeKey(std::vector<Cell> cells) {
  int col0 = kCols, row0 = kRows;
  for (const Cell& c : cells) {
    col0 = std::min(col0, c.col);
    row0 = std::min(row0, c.row);
  }
  for (Cell& c : cells) c = {c.col - col0, c.row - row0};
  std::sort(cells.begin(), cells.end());
  return cells;
}

std::string cellArray(const char* name, int no, const std::vector<Cell>& cells) {
  std::ostringstream out;
  out << "const int " << name << no << "[] = {";
  const std::string indent(std::string("const int ").size() + std::string(name).size() +
                               std::to_string(no).size() + 6, ' ');
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out << (i % 10 == 0 ? ",\n" + indent : ", ");
    out << cells[i].col << ", " << cells[i].row;
  }
  out << "};\n";
  return out.str();
}

}  // namespace

uint64_t Rng::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Rng::below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
int Rng::between(int lo, int hi) { return lo + below(hi - lo + 1); }
double Rng::unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

std::vector<int> kindsAllowed(int no) {
  std::vector<int> kinds(std::begin(kFirstKinds), std::end(kFirstKinds));
  const int introduced = std::clamp(no - kIntroFirstStage + 1, 0, static_cast<int>(std::size(kIntroOrder)));
  kinds.insert(kinds.end(), kIntroOrder, kIntroOrder + introduced);
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

int kindIntroduced(int no) {
  const int i = no - kIntroFirstStage;
  return i >= 0 && i < static_cast<int>(std::size(kIntroOrder)) ? kIntroOrder[i] : -1;
}

bool growStage(int no, Rng& rng, Stage* out) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    Counts counts;
    if (!randomStock(no, rng, &counts)) return false;
    std::vector<Piece> laid;
    if (!growBoard(no, counts, rng, &laid)) continue;
    Stage s;
    for (const Piece& p : laid) s.board.insert(s.board.end(), p.cells.begin(), p.cells.end());
    std::sort(s.board.begin(), s.board.end());
    s.counts = counts;
    if (!pickHints(no, laid, rng, &s.hints)) continue;
    if (!checkStage(no, s).empty()) continue;
    *out = s;
    return true;
  }
  return false;
}

std::vector<Stage> generateCatalogue(uint64_t seed, const LogLine& log) {
  Rng rng(seed);
  std::vector<Stage> catalogue(kStages);
  std::vector<std::vector<Cell>> boards;
  for (int no : kSampleNumbers) {
    catalogue[no - 1] = sampleStage(no);
    boards.push_back(shapeKey(catalogue[no - 1].board));
  }
  const double ceiling = measureDifficulty(catalogue[kStages - 1]).value();

  for (int level = 1; level <= 4; ++level) {
    const int first = (level - 1) * 25 + 1;
    const double start = measureDifficulty(catalogue[first - 1]).value();
    const int last = std::min(first + 24, kStages - 1);
    const double top = kLevelTop[level - 1];
    double previous = start;
    for (int no = first + 1; no <= last; ++no) {
      const double target = start * std::pow(top / start, double(no - first) / (last - first));
      Stage best;
      double bestValue = 0, bestDistance = 1e300;
      int found = 0;
      for (int attempt = 0; attempt < kAttemptsPerStage && found < kCandidatesPerStage; ++attempt) {
        Stage s;
        if (!growStage(no, rng, &s)) continue;
        const Difficulty d = measureDifficulty(s, kCandidateNodeLimit);
        if (!d.complete || d.value() <= previous || d.value() >= ceiling) continue;
        if (std::find(boards.begin(), boards.end(), shapeKey(s.board)) != boards.end()) continue;
        ++found;
        const double distance = std::fabs(std::log(d.value() / target));
        if (distance < bestDistance) {
          best = s;
          bestValue = d.value();
          bestDistance = distance;
        }
      }
      if (found == 0) {
        if (log) log("stage " + std::to_string(no) + ": no stage found harder than the one before");
        return {};
      }
      catalogue[no - 1] = best;
      boards.push_back(shapeKey(best.board));
      previous = bestValue;
      if (log) {
        std::ostringstream line;
        line.setf(std::ios::fixed);
        line.precision(1);
        line << "stage " << no << ": difficulty " << bestValue << " (aim " << target << ")";
        log(line.str());
      }
    }
  }
  return catalogue;
}

std::string stageDataSource(const std::vector<Stage>& catalogue, const std::string& how) {
  std::ostringstream out;
  out << "// Stage rows, generated: " << how << "\n"
      << "// Stages 1, 26, 51, 76 and 100 are the designed ones, the others come from the seed.\n"
      << "// Do not edit by hand: change tools/stages and run the command again.\n"
      << "#include \"game/core/stage_data.h\"\n\n"
      << "namespace stage_data {\nnamespace {\n\n";
  for (int no = 1; no <= static_cast<int>(catalogue.size()); ++no) {
    const Stage& s = catalogue[no - 1];
    out << cellArray("kPanels", no, s.board);
    if (!s.hints.empty()) out << cellArray("kHints", no, s.hints);
    out << "\n";
  }
  out << "}  // namespace\n\nconst StageRow kRows[kStages] = {\n";
  for (int no = 1; no <= static_cast<int>(catalogue.size()); ++no) {
    const Stage& s = catalogue[no - 1];
    out << "    {" << s.board.size() << ", kPanels" << no << ", " << s.hints.size() << ", ";
    if (s.hints.empty()) out << "nullptr";
    else out << "kHints" << no;
    out << ", {";
    for (int k = 0; k < kKinds; ++k) out << (k ? ", " : "") << s.counts[k];
    out << "}},  // stage " << no << "\n";
  }
  out << "};\n\n}  // namespace stage_data\n";
  return out.str();
}

}  // namespace stages
