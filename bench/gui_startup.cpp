// Start-up of the whole application, offscreen, up to the first idle pass of
// the main loop (goal: under 300 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "ide/ids.h"
#include "ide/program_file.h"
#include "ide/startup.h"
#include "interp/runctl.h"
#include "platform/platform.h"
#include "tests/support/ide_session.h"

namespace {

void BM_StartupToFirstIdlePass(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  auto dir = ide_session::FreshFolder("vantrel_bench");
  ide_session::UseSettingsFolder(dir);
  for (auto _ : state) {
    if (!ide_session::Start()) {
      state.SkipWithError("the main window could not be opened");
      break;
    }
    // The first pass that finds nothing waiting is the first idle pass.
    ide_session::DropWaiting();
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
  auto dir = ide_session::FreshFolder("vantrel_bench_busy");
  ide_session::UseSettingsFolder(dir);
  if (!ide_session::Start()) {
    state.SkipWithError("the main window could not be opened");
    return;
  }
  SetEditorText(u"x = 0\nDO\n  x = x + 1\nLOOP\n");
  ide_session::PostMenu(kCmdRun);
  MainLoopPass();
  for (auto _ : state) MainLoopPass();
  if (RunState == kStopped) state.SkipWithError("the program did not keep running");
  ShutdownIde();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MainLoopPassWhileBusy)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
