// Start-up: process start to the first frame presented, headless. The run is the whole process
// with one frame (`--frames 1`), so the figure also holds the shutdown: an upper bound.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace {

void BM_StartToFirstFrame(benchmark::State& state) {
  char dirTemplate[] = "/tmp/korokoro-bench-XXXXXX";
  const std::string dir = mkdtemp(dirTemplate);
  std::string bin = KK_KOROKORO_BIN, a1 = "--headless", a2 = "--frames", a3 = "1", a4 = "--data-dir";
  std::string d = dir;
  char* argv[] = {bin.data(), a1.data(), a2.data(), a3.data(), a4.data(), d.data(), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("korokoro did not start");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("korokoro failed");
      break;
    }
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
