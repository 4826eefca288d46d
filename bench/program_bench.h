// Running whole programs in a benchmark: through the run control's own time
// slices, back to back on a simulated clock, as the main loop runs a program
// that never waits. Preparing each run is left out of the time measured.
#pragma once
#include <benchmark/benchmark.h>

#include <string>

#include "interp/ide_link.h"
#include "interp/runctl.h"

struct BenchIde : IdeLink {
  Text program;
  Text GetCodeText() override { return program; }
  int ShowMessageBox(const Text&, const Text&, int) override { return kAnswerYes; }
};

// Runs a started program to its end; the statement count out.
inline bool RunToEnd(long long& statements) {
  statements = 0;
  while (RunState != kStopped) {
    int before = StepRan;
    RunTimeSlice();
    statements += StepRan - before;
    AdvanceSimulatedClock(1);
  }
  return LastEndStatus == u"Program finished";
}

// Times whole runs of the program and reports nanoseconds per statement.
inline void RunProgramBenchmark(benchmark::State& state, const std::string& source) {
  BenchIde ide;
  ide.program = Utf8ToText(source);
  SetIdeLink(&ide);
  UseSimulatedClock(0);
  long long statements = 0;
  if (!RunProgram() || !RunToEnd(statements)) {
    std::string why = TextToUtf8(LastEndStatus);
    SetIdeLink(nullptr);
    state.SkipWithError(("does not run: " + why).c_str());
    return;
  }
  long long total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RunProgram();
    state.ResumeTiming();
    long long n = 0;
    RunToEnd(n);
    total += n;
  }
  state.SetItemsProcessed(total);
  state.counters["ns_per_statement"] = benchmark::Counter(
      static_cast<double>(total), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  SetIdeLink(nullptr);
  UseRealClock();
}
