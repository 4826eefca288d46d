// The numeric library's heavy words on arrays the size programs use: a
// program fills the arrays once, then the one statement (or function) is
// timed on its own, array reading and result storing included.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/program_bench.h"
#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "mathlib/services.h"

namespace {

// Runs the setup program to its end, so the arrays it dimensions and fills are there for the
// statement or function timed afterwards. The library may call a benchmark function several times
// while it settles the iteration count, and each call runs the setup again.
bool Prepare(benchmark::State& state, const std::string& setup) {
  static BenchIde ide;
  ide.program = BytesToText(setup);
  SetIdeLink(&ide);
  UseSimulatedClock(0);
  long long statements = 0;
  const bool ok = RunProgram() && RunToEnd(statements);
  // Link and clock are put back before the result is looked at, so a failed setup leaves neither
  // behind.
  SetIdeLink(nullptr);
  UseRealClock();
  if (!ok) state.SkipWithError("setup program does not run");
  return ok;
}

// Setup falls outside the timed loop. An error ends the row, and is cleared so that it does not
// stay pending for the next one.
void TimeStatement(benchmark::State& state, const std::string& setup, const char16_t* statement) {
  if (!Prepare(state, setup)) return;
  for (auto _ : state) {
    MathCommand(statement);
    if (ErrorPending) {
      state.SkipWithError(TextToUtf8(ErrorMessage).c_str());
      ClearError();
      return;
    }
  }
}

void TimeFunction(benchmark::State& state, const std::string& setup, const char16_t* expression) {
  if (!Prepare(state, setup)) return;
  for (auto _ : state) {
    double v = EvalNumberText(expression);
    // Keeps the compiler from dropping a result nobody reads.
    benchmark::DoNotOptimize(v);
    if (ErrorPending) {
      state.SkipWithError(TextToUtf8(ErrorMessage).c_str());
      ClearError();
      return;
    }
  }
}

// Bounds are inclusive from 0: 1024 samples in, two values for each of 1024 points out.
void BM_Fft1024(benchmark::State& state) {
  TimeStatement(state, "DIM s(1023), f(1, 1023)\nFOR k = 0 TO 1023: s(k) = SIN(k / 7) + COS(k / 3): NEXT\n",
                u"FFT s(), f()");
}

// Every element of c() comes to 64 * 1.5 * 2 = 192.
void BM_MatrixMultiply64(benchmark::State& state) {
  TimeStatement(state, "DIM a(63, 63), b(63, 63), c(63, 63)\nMATH SET 1.5, a(): MATH SET 2, b()\n",
                u"M_MULT a(), b(), c()");
}

// One expression, so the row's time covers both functions.
void BM_MeanAndDeviation10000(benchmark::State& state) {
  TimeFunction(state, "DIM d(9999)\nFOR k = 0 TO 9999: d(k) = k MOD 97: NEXT\n",
               u"MATH(MEAN d()) + MATH(SD d())");
}

void BM_Crc32Of4K(benchmark::State& state) {
  TimeFunction(state, "DIM b(4095)\nFOR k = 0 TO 4095: b(k) = k AND 255: NEXT\n", u"MATH(CRC32 b())");
}

// o() has 4112 elements, 16 more than b().
void BM_Aes128CbcOf4K(benchmark::State& state) {
  TimeStatement(state, "DIM b(4095), o(4111), k(15)\nFOR i = 0 TO 4095: b(i) = i AND 255: NEXT\n",
                u"AES128 ENCRYPT CBC k(), b(), o(), k()");
}

}  // namespace

BENCHMARK(BM_Fft1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixMultiply64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeanAndDeviation10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crc32Of4K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Aes128CbcOf4K)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
