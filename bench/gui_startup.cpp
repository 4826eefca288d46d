// Start-up of the whole application: in this process offscreen, up to the
// first idle pass of the main loop, and as a user starts it, under an X
// server up to its main window being mapped, beside a bare Qt window started
// in turns with it (goals: under 300 ms and within 1.5 times the bare
// window's time, and at most 80 MB resident at idle). Both run in a session
// with a session bus, as on a desktop; the same pair is also started with no
// bus to find, as under xvfb-run, where Qt's first question to the bus costs
// a fork of the process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ide/ids.h"
#include "ide/program_file.h"
#include "ide/startup.h"
#include "interp/run/runctl.h"
#include "mathlib/mathlib.h"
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

// What the starts under X measured: each launch of the application and of
// the bare window, or why there is none.
struct StartSamples {
  std::vector<xlaunch::LaunchResult> app, bare;  // with the session's bus
  std::vector<xlaunch::LaunchResult> appNoBus, bareNoBus;  // with none
  std::string error;
  std::string where;
};

constexpr int kStartRounds = 7;

// The launches in turns, application and bare window, swapping which goes
// first each round, so that both meet the same load of a shared machine.
// VANTREL_BENCH_APP names another build of the application to measure.
StartSamples TakeInterleavedStarts() {
  StartSamples samples;
  static xlaunch::Display display;
  if (!display.Open(samples.error)) return samples;
  samples.where = display.Description();
  const char* other = std::getenv("VANTREL_BENCH_APP");
  const std::string app = other && *other ? other : VANTREL_APP_PATH;
  auto scratch = std::filesystem::temp_directory_path() / ("vantrel_bench_x_" + std::to_string(getpid()));
  for (int round = 0; round < kStartRounds; ++round) {
    for (int turn = 0; turn < 4; ++turn) {
      const bool appTurn = (turn % 2 == 0) == (round % 2 == 1);
      const bool withBus = turn < 2;
      xlaunch::LaunchResult r =
          xlaunch::LaunchOnce(display, appTurn ? app : VANTREL_BARE_WINDOW_PATH, scratch, withBus);
      if (!r.ok) {
        samples.error = (appTurn ? "the application: " : "the bare window: ") + r.error;
        return samples;
      }
      if (withBus)
        (appTurn ? samples.app : samples.bare).push_back(r);
      else
        (appTurn ? samples.appNoBus : samples.bareNoBus).push_back(r);
    }
  }
  return samples;
}

// Taken once for all the rows below, whichever of them runs first.
const StartSamples& InterleavedStarts() {
  static const StartSamples samples = TakeInterleavedStarts();
  return samples;
}

// The median of one measure over the launches.
double MedianOver(const std::vector<xlaunch::LaunchResult>& runs, double xlaunch::LaunchResult::*field) {
  std::vector<double> values;
  for (const xlaunch::LaunchResult& r : runs) values.push_back(r.*field);
  return MedianOf(values);
}

// One row for one program's launches: the median time from its process
// start to its window being mapped (the row's time), the fastest and
// slowest, the processor time it used until mapped (cpu_ms) and its
// resident memory a second later (idle_rss_MB), medians too.
void ReportStarts(benchmark::State& state, const std::vector<xlaunch::LaunchResult>& runs) {
  const StartSamples& samples = InterleavedStarts();
  for (auto _ : state) {
    if (!samples.error.empty()) {
      state.SkipWithError(samples.error.c_str());
      return;
    }
    state.SetIterationTime(MedianOver(runs, &xlaunch::LaunchResult::mappedMs) / 1000.0);
  }
  double fastest = runs.front().mappedMs, slowest = fastest;
  for (const xlaunch::LaunchResult& r : runs) {
    fastest = std::min(fastest, r.mappedMs);
    slowest = std::max(slowest, r.mappedMs);
  }
  state.counters["mapped_ms"] = MedianOver(runs, &xlaunch::LaunchResult::mappedMs);
  state.counters["fastest_ms"] = fastest;
  state.counters["slowest_ms"] = slowest;
  state.counters["cpu_ms"] = MedianOver(runs, &xlaunch::LaunchResult::cpuMs);
  state.counters["idle_rss_MB"] = MedianOver(runs, &xlaunch::LaunchResult::idleRssMb);
  state.SetLabel(samples.where + ", " + std::to_string(runs.size()) + " starts");
}

// The least a Qt Widgets program does to show a window, started in turns
// with the application below.
void BM_BareQtWindowStartUnderX(benchmark::State& state) { ReportStarts(state, InterleavedStarts().bare); }
BENCHMARK(BM_BareQtWindowStartUnderX)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The application as a user starts it, to its main window being mapped.
void BM_ApplicationStartUnderX(benchmark::State& state) { ReportStarts(state, InterleavedStarts().app); }
BENCHMARK(BM_ApplicationStartUnderX)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The application's median time to its window over the bare window's
// (app_vs_bare); the row's time is what the application takes beyond the
// bare window.
void ReportRatio(benchmark::State& state, const std::vector<xlaunch::LaunchResult>& appRuns,
                 const std::vector<xlaunch::LaunchResult>& bareRuns, const std::string& label) {
  const StartSamples& samples = InterleavedStarts();
  for (auto _ : state) {
    if (!samples.error.empty()) {
      state.SkipWithError(samples.error.c_str());
      return;
    }
    const double app = MedianOver(appRuns, &xlaunch::LaunchResult::mappedMs),
                 bare = MedianOver(bareRuns, &xlaunch::LaunchResult::mappedMs);
    state.SetIterationTime(std::max(0.0, app - bare) / 1000.0);
    state.counters["app_ms"] = app;
    state.counters["bare_ms"] = bare;
    state.counters["app_vs_bare"] = bare > 0 ? app / bare : 0;
  }
  state.SetLabel(label);
}

// In the session as it is, with its bus (goal: app_vs_bare at most 1.5, in
// this row and the next).
void BM_ApplicationVsBareWindow(benchmark::State& state) {
  const StartSamples& samples = InterleavedStarts();
  ReportRatio(state, samples.app, samples.bare, "time: the application beyond the bare window");
}
BENCHMARK(BM_ApplicationVsBareWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The same with no session bus to find.
void BM_ApplicationVsBareWindowWithoutSessionBus(benchmark::State& state) {
  const StartSamples& samples = InterleavedStarts();
  ReportRatio(state, samples.appNoBus, samples.bareNoBus, "the same, with no session bus");
}
BENCHMARK(BM_ApplicationVsBareWindowWithoutSessionBus)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
