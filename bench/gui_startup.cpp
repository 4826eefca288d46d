// Start-up of the whole application: in this process offscreen, up to the
// first idle pass of the main loop, and as a user starts it, under an X
// server up to its main window being mapped (goals: under 300 ms, and at most
// 80 MB resident at idle).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "ide/ids.h"
#include "ide/program_file.h"
#include "ide/startup.h"
#include "interp/runctl.h"
#include "platform/platform.h"
#include "tests/support/ide_session.h"
#include "bench/x_app_launch.h"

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

// The application as a user starts it: the time from its process start to
// its main window being mapped (the benchmark's time), the processor time it
// used until then (cpu_ms), and its resident memory a second later
// (idle_rss_MB). VANTREL_BENCH_APP names another build
// of the application to compare with this one.
void BM_ApplicationStartUnderX(benchmark::State& state) {
  static xlaunch::Display display;
  std::string why;
  if (!display.Open(why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  const char* other = std::getenv("VANTREL_BENCH_APP");
  const std::string app = other && *other ? other : VANTREL_APP_PATH;
  auto scratch = std::filesystem::temp_directory_path() / ("vantrel_bench_x_" + std::to_string(getpid()));
  for (auto _ : state) {
    xlaunch::LaunchResult r = xlaunch::LaunchOnce(display, app, scratch);
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      break;
    }
    state.SetIterationTime(r.mappedMs / 1000.0);
    state.counters["mapped_ms"] = r.mappedMs;
    state.counters["cpu_ms"] = r.cpuMs;
    state.counters["idle_rss_MB"] = r.idleRssMb;
  }
  state.SetLabel(display.Description());
}
BENCHMARK(BM_ApplicationStartUnderX)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(false);

}  // namespace

BENCHMARK_MAIN();
