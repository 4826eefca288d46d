// Array elements against plain variables, statement for statement, and a
// sieve of Eratosthenes over 200,000 elements beside the same sieve in
// brandy (BBC BASIC, Debian package brandy) when that is installed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/peer_brandy.h"
#include "bench/program_bench.h"

namespace {

std::string Repeat(const std::string& line, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += line;
  return s;
}

const char* kSetup = "DIM a%(19999)\ni% = 12345\nb% = 0\nx% = 0\n";

void BM_PlainIntegerStore(benchmark::State& state) {
  RunProgramBenchmark(state, kSetup + Repeat("b% = 7\n", 10000));
}
void BM_ElementIntegerStore(benchmark::State& state) {
  RunProgramBenchmark(state, kSetup + Repeat("a%(i%) = 7\n", 10000));
}
void BM_PlainIntegerRead(benchmark::State& state) {
  RunProgramBenchmark(state, kSetup + Repeat("x% = b%\n", 10000));
}
void BM_ElementIntegerRead(benchmark::State& state) {
  RunProgramBenchmark(state, kSetup + Repeat("x% = a%(i%)\n", 10000));
}

const char* kSieve =
    "n% = 200000\nDIM f%(n%)\nc% = 0\nFOR i% = 2 TO n%\n  IF f%(i%) = 0 THEN\n    c% = c% + 1\n"
    "    FOR j% = i% * 2 TO n% STEP i%\n      f%(j%) = 1\n    NEXT j%\n  ENDIF\nNEXT i%\n";

void BM_Sieve200000(benchmark::State& state) { RunProgramBenchmark(state, kSieve); }

// brandy's own start-up is large and noisy, so it runs the sieve `times`
// times and an empty program once; the difference per sieve is reported.
double BrandySeconds(const std::string& program) {
  ChildRun run = RunBrandy(program);
  return run.ok ? run.wallSeconds : -1;
}

void BM_Sieve200000Brandy(benchmark::State& state) {
  if (!BrandyInstalled()) {
    state.SkipWithError("brandy is not installed (apt-get install brandy)");
    return;
  }
  const int times = 10;
  const std::string sieve =
      "n% = 200000\nDIM f%(n%)\nFOR r% = 1 TO " + std::to_string(times) +
      "\nf%() = 0\nc% = 0\nFOR i% = 2 TO n%\n"
      "IF f%(i%) = 0 THEN c% = c% + 1 : IF i% <= n% DIV 2 THEN FOR j% = i% * 2 TO n% STEP i% : f%(j%) = 1 : NEXT j%\n"
      "NEXT i%\nNEXT r%\n";
  for (auto _ : state) {
    const double empty = BrandySeconds("n% = 200000\nDIM f%(n%)\n"), full = BrandySeconds(sieve);
    if (empty < 0 || full < 0) {
      state.SkipWithError("brandy did not run the sieve");
      return;
    }
    state.SetIterationTime(std::max(0.0, (full - empty) / times));
  }
}

}  // namespace

BENCHMARK(BM_PlainIntegerStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementIntegerStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainIntegerRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementIntegerRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sieve200000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sieve200000Brandy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_MAIN();
