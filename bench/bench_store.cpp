// Cost of a durable settings write (what a stage clear or the sound switch pays).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;

void BM_DurableSet(benchmark::State& state) {
  std::string dir = (fs::temp_directory_path() / "bench_store_XXXXXX").string();
  // mkdtemp replaces the X's in place, so dir holds the real directory name afterwards.
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary directory");
    return;
  }
  {
    // The inner block ends the store's life before remove_all deletes the directory under it.
    auto store = engine::openSqliteStore(dir + "/settings.db");
    int value = 0;
    for (auto _ : state) {
      ++value;
      // Cycles through LEVEL1 to LEVEL100, starting at LEVEL2. The value grows every time, so no
      // write repeats what its key already holds.
      store->setInt("LEVEL" + std::to_string(value % 100 + 1), value);
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_DurableSet)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Get(benchmark::State& state) {
  std::string dir = (fs::temp_directory_path() / "bench_store_XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary directory");
    return;
  }
  {
    auto store = engine::openSqliteStore(dir + "/settings.db");
    // Only odd levels are stored, so the reads below alternate between a missing key, which yields
    // the default 0 (LEVEL2 comes first), and a stored 1.
    for (int i = 1; i <= 100; i += 2) store->setInt("LEVEL" + std::to_string(i), 1);
    int key = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("LEVEL" + std::to_string(++key % 100 + 1), 0));
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_Get)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
