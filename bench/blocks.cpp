// Block statements and jumps through the run control's time slice: FOR/NEXT
// (the simple-statement target of at most 300 ns per statement holds for the
// loop body with its NEXT), GOSUB/RETURN, multi-line IF chains and SELECT
// CASE.
#include <benchmark/benchmark.h>

#include <string>

#include "interp/ide_link.h"
#include "interp/runctl.h"

namespace {

struct BenchIde : IdeLink {
  Text program;
  Text GetCodeText() override { return program; }
};

bool RunToEnd(long long& statements) {
  statements = 0;
  while (RunState != kStopped) {
    int before = StepRan;
    RunTimeSlice();
    statements += StepRan - before;
    AdvanceSimulatedClock(1);
  }
  return LastEndStatus == u"Program finished";
}

void RunProgramBenchmark(benchmark::State& state, const std::string& source) {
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
}

void BM_ForBareNext(benchmark::State& state) {
  RunProgramBenchmark(state, "X = 0\nFOR I = 1 TO 20000\n  X = X + I * 2\nNEXT\n");
}

void BM_NestedFor(benchmark::State& state) {
  RunProgramBenchmark(state, "X = 0\nFOR I = 1 TO 100\n FOR J = 1 TO 200\n  X = X + J\n NEXT J\nNEXT I\n");
}

void BM_GosubReturn(benchmark::State& state) {
  RunProgramBenchmark(state,
                      "GOTO start\nwork:\n  X = X + I\nRETURN\nstart:\nX = 0\nFOR I = 1 TO 10000\n  GOSUB work\nNEXT I\n");
}

void BM_IfChain(benchmark::State& state) {
  RunProgramBenchmark(state,
                      "FOR I = 1 TO 10000\n  IF I MOD 3 = 0 THEN\n    A = A + 1\n  ELSEIF I MOD 3 = 1 THEN\n"
                      "    B = B + 1\n  ELSE\n    C = C + 1\n  ENDIF\nNEXT I\n");
}

void BM_SelectCase(benchmark::State& state) {
  RunProgramBenchmark(state,
                      "FOR I = 1 TO 10000\n  SELECT CASE I MOD 4\n    CASE 0\n      A = A + 1\n"
                      "    CASE 1, 2\n      B = B + 1\n    CASE ELSE\n      C = C + 1\n  END SELECT\nNEXT I\n");
}

void BM_DoLoop(benchmark::State& state) {
  RunProgramBenchmark(state, "I = 0\nDO WHILE I < 20000\n  I = I + 1\nLOOP\n");
}

BENCHMARK(BM_ForBareNext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestedFor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GosubReturn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IfChain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
