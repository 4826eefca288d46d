// Checking a 10,000-line program must take well under 100 ms; checking and
// preparing one deeply nested line grow linearly with its length, and so
// does preparing a program of lines continued with " _".
#include <benchmark/benchmark.h>

#include <string>

#include <chrono>

#include "board/board_list.h"
#include "deploy/checker.h"
#include "interp/program/loader.h"
#include "interp/run/runctl.h"

namespace {

Text TenThousandLines() {
  std::string p = "OPTION EXPLICIT\nDIM INTEGER i, total, values(100)\nDIM s$ = \"text\"\n";
  p += "SUB show(a, b$)\n  PRINT a; b$\nEND SUB\n";
  p += "FUNCTION twice(x)\n  twice = x * 2\nEND FUNCTION\n";
  int lines = 10;
  int n = 0;
  while (lines < 10000) {
    std::string k = std::to_string(n++);
    p += "FOR i = 1 TO " + k + " STEP 2\n";
    p += "  total = total + twice(i) + LEN(s$) + MAX(i, 3, 4)\n";
    p += "  IF total > 100 THEN\n";
    p += "    show total, LEFT$(s$, 2) + MID$(s$, 1, 2)\n";
    p += "  ELSEIF total = 3 THEN\n";
    p += "    values(i MOD 100) = INT(SQR(total))\n";
    p += "  ENDIF\n";
    p += "  PRINT \"line " + k + "\", STR$(total), HEX$(total, 4) ' comment\n";
    p += "NEXT i\n";
    // (Numbered lines: a label for each would pass the labels the boards allow.)
    p += "GOSUB " + std::to_string(10000 + n) + "\n";
    p += std::to_string(10000 + n) + "\n";
    p += "RETURN\n";
    lines += 12;
  }
  return BytesToText(p);
}

void BM_CheckTenThousandLines(benchmark::State& state) {
  ResetBoardList();
  CommandsFolderOverride = "-";
  ReadBoardList();
  const Text program = TenThousandLines();
  for (auto _ : state) benchmark::DoNotOptimize(CheckProgramText(program));
  state.counters["problems"] = double(ProblemList.size());
}
BENCHMARK(BM_CheckTenThousandLines)->Unit(benchmark::kMillisecond);

// PRINT ABS(ABS(...(1)...)) nested n deep, on one line.
void BM_CheckDeepNesting(benchmark::State& state) {
  ResetBoardList();
  CommandsFolderOverride = "-";
  ReadBoardList();
  std::string p = "PRINT ";
  for (int64_t i = 0; i < state.range(0); ++i) p += "ABS(";
  p += "1";
  p += std::string(size_t(state.range(0)), ')');
  const Text program = BytesToText(p + "\n");
  for (auto _ : state) benchmark::DoNotOptimize(CheckProgramText(program));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CheckDeepNesting)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity()->Unit(benchmark::kMillisecond);

// `statements` assignments, each written over four lines joined by " _" or,
// for the comparison, each on one line.
Text ContinuedProgram(int64_t statements, bool continued) {
  const std::string join = continued ? " _\n    " : " ";
  std::string p;
  for (int64_t i = 0; i < statements; ++i) {
    const std::string k = std::to_string(i);
    p += "a" + k + " = " + k + " +" + join + "LEN(s$) *" + join + "MAX(1, " + k + ") -" + join + "3\n";
  }
  return BytesToText(p + "PRINT a0\n");
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Preparing a program whose every statement goes on over four lines, beside
// the same program with each statement on one line (ratio_vs_one_line).
void BM_PrepareContinuedProgram(benchmark::State& state) {
  const Text continued = ContinuedProgram(state.range(0), true);
  const Text oneLine = ContinuedProgram(state.range(0), false);
  int64_t runs = 0;
  for (auto _ : state) {
    PrepareProgramText(continued);
    benchmark::DoNotOptimize(StatementCount);
    ++runs;
  }
  const auto start = std::chrono::steady_clock::now();
  for (int64_t i = 0; i < runs; ++i) PrepareProgramText(oneLine);
  const double oneLineSeconds = SecondsSince(start) / double(runs);
  PrepareProgramText(continued);
  state.counters["statements"] = double(StatementCount);
  state.counters["one_line_ms"] = oneLineSeconds * 1e3;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrepareContinuedProgram)->RangeMultiplier(4)->Range(1 << 8, 1 << 14)->Complexity()->Unit(benchmark::kMillisecond);

// One statement continued over n lines of " + 1 _": the hostile form, which
// the board refuses once its line passes 255 characters.
void BM_PrepareOneLongContinuedStatement(benchmark::State& state) {
  std::string p = "x = 1 _\n";
  for (int64_t i = 0; i < state.range(0); ++i) p += " + 1 _\n";
  const Text program = BytesToText(p + " + 1\nPRINT x\n");
  for (auto _ : state) PrepareProgramText(program);
  state.counters["refused"] = PrepareProblemMessage.empty() ? 0 : 1;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrepareOneLongContinuedStatement)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 14)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// A statement followed by n lines that hold only " _": its line never grows,
// so nothing refuses it, and preparing it stays linear in the lines.
void BM_PrepareLinesThatOnlyContinue(benchmark::State& state) {
  std::string p = "x = 1 _\n";
  for (int64_t i = 0; i < state.range(0); ++i) p += " _\n";
  const Text program = BytesToText(p + " + 1\nPRINT x\n");
  for (auto _ : state) PrepareProgramText(program);
  state.counters["statements"] = double(StatementCount);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrepareLinesThatOnlyContinue)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 18)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// Check and Deploy's check of the continued program: it prepares the
// program too.
void BM_CheckContinuedProgram(benchmark::State& state) {
  ResetBoardList();
  CommandsFolderOverride = "-";
  ReadBoardList();
  const Text program = ContinuedProgram(state.range(0), true);
  for (auto _ : state) benchmark::DoNotOptimize(CheckProgramText(program));
  state.counters["problems"] = double(ProblemList.size());
}
BENCHMARK(BM_CheckContinuedProgram)->Arg(1 << 14)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
