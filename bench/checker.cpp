// Checking a 10,000-line program must take well under 100 ms; checking and
// preparing one deeply nested line grow linearly with its length.
#include <benchmark/benchmark.h>

#include <string>

#include "board/board_list.h"
#include "deploy/checker.h"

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
    p += "GOSUB sub" + k + "\n";
    p += "sub" + k + ":\n";
    p += "RETURN\n";
    lines += 12;
  }
  return Utf8ToText(p);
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
  const Text program = Utf8ToText(p + "\n");
  for (auto _ : state) benchmark::DoNotOptimize(CheckProgramText(program));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CheckDeepNesting)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
