// Running whole programs in a benchmark: through the run control's own time
// slices, back to back on a simulated clock, as the main loop runs a program
// that never waits. Preparing each run is left out of the time measured.
#pragma once
#include <benchmark/benchmark.h>

#include <string>

#include "interp/run/ide_link.h"
#include "interp/run/runctl.h"

struct BenchIde : IdeLink {
  Text program;
  Text GetCodeText() override { return program; }
  int ShowMessageBox(const Text&, const Text&, int) override { return kAnswerYes; }
  // As the application's editor with no breakpoint set.
  bool HasBreakpoints() override { return false; }
};

// The program in the code window and the simulated clock, for as long as
// this lives.
class BenchProgram {
 public:
  explicit BenchProgram(const std::string& source) {
    ide_.program = BytesToText(source);
    SetIdeLink(&ide_);
    UseSimulatedClock(0);
  }
  ~BenchProgram() {
    SetIdeLink(nullptr);
    UseRealClock();
  }
  BenchProgram(const BenchProgram&) = delete;
  BenchProgram& operator=(const BenchProgram&) = delete;

 private:
  BenchIde ide_;
};

// Runs a started program to its end; the statement count out. True when it
// ended by itself: past its last line or at END.
inline bool RunToEnd(long long& statements) {
  statements = 0;
  while (RunState != kStopped) {
    int before = StepRan;
    RunTimeSlice();
    statements += StepRan - before;
    AdvanceSimulatedClock(1);
  }
  return LastEndStatus == u"Program finished" || LastEndStatus == u"Program ended (END)";
}

// Times whole runs of the program and reports nanoseconds per statement.
inline void RunProgramBenchmark(benchmark::State& state, const std::string& source) {
  BenchProgram program(source);
  long long statements = 0;
  if (!RunProgram() || !RunToEnd(statements)) {
    state.SkipWithError(("does not run: " + TextToUtf8(LastEndStatus)).c_str());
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
}
