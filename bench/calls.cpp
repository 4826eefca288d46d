// Speed of SUB and FUNCTION calls and of whole-array work, measured on small
// programs run to their end through the run control (1,000 calls a run).
#include <benchmark/benchmark.h>

#include "interp/run/console_model.h"
#include "bench/program_bench.h"

namespace {

// Runs the program to its end once per iteration, so parsing, start-up and loops are timed along
// with the calls. The link points at the local ide, which is why a failed run leaves by break, not
// return: the lines after the loop must still clear the link and restore the real clock.
void RunProgramText(benchmark::State& state, const char* program, int itemsPerRun) {
  BenchIde ide;
  ide.program = BytesToText(program);
  SetIdeLink(&ide);
  UseSimulatedClock(0);
  for (auto _ : state) {
    ResetConsoleModel();
    if (!RunProgram()) {
      state.SkipWithError("the program did not start");
      break;
    }
    while (RunState != kStopped) {
      RunTimeSlice();
      // Program time moves one step per slice, whatever the slice really took.
      AdvanceSimulatedClock(1);
    }
    // A program stopped by an error also ends the loop above; only the end status tells it from a
    // full run.
    if (LastEndStatus != u"Program finished") {
      state.SkipWithError(TextToUtf8(LastEndStatus).c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * itemsPerRun);
  SetIdeLink(nullptr);
  UseRealClock();
}

void BM_FunctionInExpression(benchmark::State& state) {
  RunProgramText(state, "FUNCTION F(N)\nF = N + 1\nEND FUNCTION\nFOR I = 1 TO 1000\nX = F(I)\nNEXT I\n", 1000);
}
BENCHMARK(BM_FunctionInExpression);

void BM_SubByReference(benchmark::State& state) {
  RunProgramText(state, "SUB S(A)\nA = A + 1\nEND SUB\nFOR I = 1 TO 1000\nS X\nNEXT I\n", 1000);
}
BENCHMARK(BM_SubByReference);

void BM_WholeArrayArgument(benchmark::State& state) {
  RunProgramText(state,
                 "SUB S(P())\nP(1) = P(1) + 1\nEND SUB\nDIM B(10)\nFOR I = 0 TO 10\nB(I) = I\nNEXT I\n"
                 "FOR I = 1 TO 1000\nS B()\nNEXT I\n",
                 1000);
}
BENCHMARK(BM_WholeArrayArgument);

// D(50) calls itself down to N = 1, which is 50 calls, and 20 rounds make the 1,000 items.
void BM_RecursiveFunction(benchmark::State& state) {
  RunProgramText(state,
                 "FUNCTION D(N)\nIF N <= 1 THEN\nD = 1\nELSE\nD = 1 + D(N - 1)\nENDIF\nEND FUNCTION\n"
                 "FOR I = 1 TO 20\nX = D(50)\nNEXT I\n",
                 1000);
}
BENCHMARK(BM_RecursiveFunction);

// Items here are elements, not calls. 7919 shares no factor with 1000, so V holds each of 0 to 999
// once, scattered: 0, 919, 838 and so on.
void BM_SortThousand(benchmark::State& state) {
  RunProgramText(state, "DIM V(999)\nFOR I = 0 TO 999\nV(I) = (I * 7919) MOD 1000\nNEXT I\nSORT V()\n", 1000);
}
BENCHMARK(BM_SortThousand);

}  // namespace

BENCHMARK_MAIN();
