// Start-up of the whole application, offscreen, up to the first idle pass of
// the main loop (goal: under 300 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "ide/startup.h"
#include "platform/platform.h"

namespace {

void BM_StartupToFirstIdlePass(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  auto dir = std::filesystem::temp_directory_path() / ("vantrel_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  char name[] = "vantrel";
  char* argv[] = {name, nullptr};
  for (auto _ : state) {
    if (!StartIde(1, argv)) {
      state.SkipWithError("the main window could not be opened");
      break;
    }
    // The first pass that finds nothing waiting is the first idle pass.
    while (plat::WaitEvent(0).kind != plat::EventKind::None) {
    }
    state.PauseTiming();
    ShutdownIde();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToFirstIdlePass)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
