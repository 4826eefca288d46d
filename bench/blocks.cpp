// Block statements and jumps through the run control's time slice: FOR/NEXT
// (the simple-statement target of at most 300 ns per statement holds for the
// loop body with its NEXT), GOSUB/RETURN, multi-line IF chains and SELECT
// CASE.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/program_bench.h"

namespace {

void BM_ForBareNext(benchmark::State& state) {
  RunProgramBenchmark(state, "X = 0\nFOR I = 1 TO 20000\n  X = X + I * 2\nNEXT\n");
}

void BM_NestedFor(benchmark::State& state) {
  RunProgramBenchmark(state, "X = 0\nFOR I = 1 TO 100\n FOR J = 1 TO 200\n  X = X + J\n NEXT J\nNEXT I\n");
}

// Many starts of a short loop (as a sieve's inner loop): each start should
// cost about what a statement of its body does, not several times that.
void BM_ShortLoopStarts(benchmark::State& state) {
  RunProgramBenchmark(state,
                      "X = 0\nFOR I% = 1 TO 5000\n FOR J% = I% TO I% + 4 STEP 2\n  X = X + J%\n NEXT J%\nNEXT I%\n");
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
BENCHMARK(BM_ShortLoopStarts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GosubReturn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IfChain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
