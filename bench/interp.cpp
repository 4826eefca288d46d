// Interpreter throughput through the run control's own time slice: 2,000-
// statement slices back to back on a simulated clock, as the main loop runs
// a program that never waits.
#include <benchmark/benchmark.h>

#include <string>

#include "interp/run/console_model.h"
#include "interp/program/loader.h"
#include "bench/program_bench.h"

namespace {

std::string Repeat(const std::string& line, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += line;
  return s;
}

// Straight-line simple assignments (the first program the interpreter runs).
void BM_SimpleAssignments(benchmark::State& state) {
  RunProgramBenchmark(state, Repeat("A = 1\nB = A\nC% = 7\n", 4000));
}

void BM_StraightArithmetic(benchmark::State& state) {
  RunProgramBenchmark(state, "X = 0 : I = 3\n" + Repeat("X = X + I * 2\n", 10000));
}

void BM_StringConcatenation(benchmark::State& state) {
  RunProgramBenchmark(state, Repeat("S$ = \"\"\n" + Repeat("S$ = S$ + \"x\"\n", 99), 100));
}

void BM_ForLoopArithmetic(benchmark::State& state) {
  RunProgramBenchmark(state, "X = 0\nFOR I = 1 TO 10000\n  X = X + I * 2\nNEXT I\n");
}

void BM_IfChains(benchmark::State& state) {
  RunProgramBenchmark(state,
                      "Y = 0\nFOR I = 1 TO 5000\n  X = I MOD 4\n"
                      "  IF X = 0 THEN\n    Y = Y + 1\n  ELSEIF X = 1 THEN\n    Y = Y + 2\n"
                      "  ELSEIF X = 2 THEN\n    Y = Y + 3\n  ELSE\n    Y = Y + 4\n  ENDIF\nNEXT I\n");
}

// PRINT without a line end in a tight loop: the pending line grows and wraps
// at the console's line length, and nothing is shown until the timer asks.
void BM_PrintWithoutLineEnds(benchmark::State& state) {
  RunProgramBenchmark(state, "FOR I = 1 TO 20000\n  PRINT \"ab\";\nNEXT I\nPRINT\n");
}

// PRINT of a character and a backspace (range(1) 8) or a carriage return
// (13), range(0) times without a line end: the cursor moves back each time,
// the line stays one character long, and its cost per PRINT must not grow
// with the number of PRINTs before it (compare 5,000 and 20,000).
void BM_PrintMovingTheCursorBack(benchmark::State& state) {
  RunProgramBenchmark(state, "FOR I = 1 TO " + std::to_string(state.range(0)) + "\n  PRINT \"x\"; CHR$(" +
                                 std::to_string(state.range(1)) + ");\nNEXT I\nPRINT\n");
}

// Reads of a 1,000,000-character long string: each statement touches a few
// characters of it (a search finds its mark 200 characters on), so its
// cost should not grow with the long string.
void BM_LongStringReads(benchmark::State& state) {
  RunProgramBenchmark(state,
                      "DIM s%(125000)\nLONGSTRING RESIZE s%(), 1000000\nc% = 0\n"
                      "FOR k% = 1000 TO 990000 STEP 1000\n  LONGSTRING SETBYTE s%(), k% + 200, 81\nNEXT k%\n"
                      "FOR k% = 1000 TO 990000 STEP 1000\n"
                      "  c% = c% + LEN(LGETSTR$(s%(), k%, 255)) + LINSTR(s%(), \"Q\", k%) - k%\n"
                      "  c% = c% + LGETBYTE(s%(), k% + 200) + LLEN(s%()) MOD 7\nNEXT k%\n");
}

}  // namespace

BENCHMARK(BM_SimpleAssignments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StraightArithmetic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringConcatenation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForLoopArithmetic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IfChains)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintWithoutLineEnds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintMovingTheCursorBack)->ArgsProduct({{5000, 20000}, {8, 13}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongStringReads)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
