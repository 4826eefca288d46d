// Start-up of the whole application, offscreen, up to the first idle pass of
// the main loop (goal: under 300 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "ide/ids.h"
#include "ide/program_file.h"
#include "ide/startup.h"
#include "interp/runctl.h"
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

// One pass of the main loop while a program that never waits runs: the
// windows get their events at least this often (goal: about 21 ms at most).
void BM_MainLoopPassWhileBusy(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  auto dir = std::filesystem::temp_directory_path() / ("vantrel_bench_busy_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  char name[] = "vantrel";
  char* argv[] = {name, nullptr};
  if (!StartIde(1, argv)) {
    state.SkipWithError("the main window could not be opened");
    return;
  }
  SetEditorText(u"x = 0\nDO\n  x = x + 1\nLOOP\n");
  plat::Event run;
  run.kind = plat::EventKind::Menu;
  run.window = kMainWindow;
  run.menu = kCmdRun;
  plat::PostEvent(run);
  MainLoopPass();
  for (auto _ : state) MainLoopPass();
  if (RunState == kStopped) state.SkipWithError("the program did not keep running");
  ShutdownIde();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MainLoopPassWhileBusy)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
