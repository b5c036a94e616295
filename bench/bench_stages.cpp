// Solver speed on the shipped catalogue.
#include <benchmark/benchmark.h>

#include <limits>

#include "tools/stages/checks.h"
#include "tools/stages/solver.h"

namespace {

// What proving the catalogue costs: one covering per stage, plus the check that its hint cells
// are whole pieces of a covering.
void BM_ProveCatalogue(benchmark::State& state) {
  const std::vector<stages::Stage> all = stages::shippedCatalogue();
  for (auto _ : state) {
    int proven = 0;
    for (int no = 1; no <= stages::kStages; ++no) {
      const stages::Stage& s = all[no - 1];
      stages::Solver solver(s.board, s.counts);
      std::vector<stages::Placement> solution;
      bool ok = solver.solve(&solution);
      const int hintPieces = stages::hintPiecesFor(no);
      if (hintPieces > 0) ok = ok && stages::hintsBelongToCovering(s, hintPieces);
      proven += ok;
    }
    if (proven != stages::kStages) state.SkipWithError("a stage did not prove");
    benchmark::DoNotOptimize(proven);
  }
}
BENCHMARK(BM_ProveCatalogue)->Unit(benchmark::kMillisecond);

// Every distinct covering of the largest board.
void BM_CountStage100(benchmark::State& state) {
  const stages::Stage s = stages::shippedStage(100);
  long long solutions = 0;
  for (auto _ : state) {
    stages::Solver solver(s.board, s.counts);
    solutions = solver.count(std::numeric_limits<long long>::max());
    benchmark::DoNotOptimize(solutions);
  }
  state.counters["solutions"] = static_cast<double>(solutions);
}
BENCHMARK(BM_CountStage100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
