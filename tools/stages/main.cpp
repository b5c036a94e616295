// stages: proves, exports, draws and generates the stage catalogue.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

#include "tools/stages/atlas.h"
#include "tools/stages/checks.h"
#include "tools/stages/generator.h"
#include "tools/stages/report.h"
#include "tools/stages/solver.h"

using namespace stages;

namespace {

constexpr const char* kUsage =
    "usage: stages validate | export | curve | solve N | count N | atlas FILE.png | "
    "generate SEED [FILE]   (N: stage number 1..100)";

// Exit status 2 marks a wrong command line. A command that ran and failed returns 1, so a calling
// script can tell the two apart.
int usage() {
  std::fprintf(stderr, "%s\n", kUsage);
  return 2;
}

// Digits only, no sign, no spaces.
bool parseNumber(const char* text, unsigned long long* value) {
  // Nineteen digits at most, leading zeros included: 9999999999999999999 is still below 2^64, so
  // the sum in the loop cannot overflow. Null and empty text are refused here too.
  if (!text || !*text || std::strlen(text) > 19) return false;
  unsigned long long v = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + static_cast<unsigned>(*p - '0');
  }
  *value = v;
  return true;
}

// Leaves `*no` untouched when the text is refused.
bool parseStageNo(const char* text, int* no) {
  unsigned long long v = 0;
  // The range is tested on the wide value, before the cast to int could cut it down to something
  // that looks valid.
  if (!parseNumber(text, &v) || v < 1 || v > kStages) return false;
  *no = static_cast<int>(v);
  return true;
}

int validate() {
  // Every failure is printed before returning, so one run shows all that is wrong with the shipped
  // stages.
  const std::vector<Failure> failures = checkCatalogue(shippedCatalogue());
  for (const Failure& f : failures) std::printf("%s\n", describe(f).c_str());
  if (!failures.empty()) {
    std::printf("stages: %zu failures\n", failures.size());
    return 1;
  }
  int inside = 0;
  std::string below;
  for (int no = 1; no <= kStages; ++no) {
    // A starting tray that reaches below the last row does not fail the validation; the stage
    // number is only collected for the summary line.
    if (trayBottomRow(shippedStage(no).counts) <= kRows - 1) ++inside;
    else below += " " + std::to_string(no);
  }
  std::printf("stages: all 100 stages pass; starting layout inside rows 0..10 in %d stages%s%s\n",
              inside, below.empty() ? "" : ", below row 10 in:", below.c_str());
  return 0;
}

int solve(int no) {
  const Stage stage = shippedStage(no);
  Solver solver(stage.board, stage.counts);
  std::vector<Placement> solution;
  if (!solver.solve(&solution)) {
    std::printf("stage %d: no solution\n", no);
    return 1;
  }
  std::printf("stage %d: %zu pieces\n%s", no, solution.size(), solutionText(stage, solution).c_str());
  return 0;
}

int count(int no) {
  const Stage stage = shippedStage(no);
  Solver solver(stage.board, stage.counts);
  SearchStats stats;
  // The highest possible limit keeps the count from ending early on the number of solutions found,
  // so the whole tree is walked. This can take far longer than `solve`, which ends at its first
  // solution.
  const long long n = solver.count(std::numeric_limits<long long>::max(), &stats);
  std::printf("stage %d: %lld distinct solutions, %lld search nodes\n", no, n, stats.nodes);
  return 0;
}

int curve() {
  const std::vector<Stage> catalogue = shippedCatalogue();
  std::vector<Difficulty> difficulty;
  // The three lists run in step: index i in each belongs to stage i + 1, which is how `curveText`
  // pairs them.
  std::vector<long long> firstNodes;
  for (const Stage& s : catalogue) {
    difficulty.push_back(measureDifficulty(s));
    Solver solver(s.board, s.counts);
    SearchStats stats;
    // No solution is asked for; the search runs only for `stats.nodes`, the pieces tried up to the
    // first solution.
    solver.solve(nullptr, &stats);
    firstNodes.push_back(stats.nodes);
  }
  std::printf("%s", curveText(catalogue, difficulty, firstNodes).c_str());
  return 0;
}

int atlas(const char* path) {
  std::string error;
  if (!writePng(path, drawAtlas(shippedCatalogue()), &error)) {
    std::fprintf(stderr, "stages: cannot write %s: %s\n", path, error.c_str());
    return 1;
  }
  return 0;
}

int generate(unsigned long long seed, const char* path) {
  // The command is rebuilt from the parsed seed rather than the typed text, so a seed given as 007
  // is recorded as 7.
  const std::string how = std::string("stages generate ") + std::to_string(seed) +
                          (path ? std::string(" ") + path : std::string());
  const std::vector<Stage> catalogue =
      generateCatalogue(seed, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  // An empty catalogue is how the generator's failure shows here; it has to be caught before the
  // checks.
  if (catalogue.empty()) {
    std::fprintf(stderr, "stages: no catalogue for seed %llu\n", seed);
    return 1;
  }
  // The checks run before the output is opened, so a catalogue that fails them leaves an existing
  // file as it was.
  const std::vector<Failure> failures = checkCatalogue(catalogue);
  for (const Failure& f : failures) std::fprintf(stderr, "%s\n", describe(f).c_str());
  if (!failures.empty()) return 1;
  const std::string source = stageDataSource(catalogue, "`" + how + "` (seed " + std::to_string(seed) + ")");
  if (!path) {
    // Progress and failures go to stderr, which leaves stdout holding just the source and lets it
    // be redirected into a file.
    std::fwrite(source.data(), 1, source.size(), stdout);
    return 0;
  }
  // Binary mode keeps line ends as '\n' on Windows too, so the same catalogue gives the same
  // bytes.
  std::ofstream out(path, std::ios::binary);
  out << source;
  // Closing flushes the buffer, and a failed flush sets the stream's state. Testing `out` before
  // this would miss such an error.
  out.close();
  if (!out) {
    std::fprintf(stderr, "stages: cannot write %s\n", path);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  // The argument count is part of each match, so a known command with too many or too few
  // arguments falls through to the usage text.
  if (argc == 2 && command == "validate") return validate();
  if (argc == 2 && command == "export") {
    std::printf("%s\n", catalogueJson(shippedCatalogue()).c_str());
    return 0;
  }
  if (argc == 2 && command == "curve") return curve();
  int no = 0;
  if (argc == 3 && command == "solve") return parseStageNo(argv[2], &no) ? solve(no) : usage();
  if (argc == 3 && command == "count") return parseStageNo(argv[2], &no) ? count(no) : usage();
  if (argc == 3 && command == "atlas") return atlas(argv[2]);
  unsigned long long seed = 0;
  if ((argc == 3 || argc == 4) && command == "generate")
    return parseNumber(argv[2], &seed) ? generate(seed, argc == 4 ? argv[3] : nullptr) : usage();
  return usage();
}
