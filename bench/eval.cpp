// Micro benchmarks of the language core's hot path: one simple assignment
// statement dispatched and evaluated from its text, as the run slice does.
#include <benchmark/benchmark.h>

#include "interp/expressions/eval.h"
#include "interp/run/exec.h"
#include "interp/program/parse.h"
#include "interp/values/variables.h"

namespace {

void Prepare() {
  ResetVariables();
  ClearError();
  ExecuteStatement(u"X = 0");
  ExecuteStatement(u"I = 3");
}

void BM_AssignmentStatement(benchmark::State& state) {
  Prepare();
  const Text statement = u"X = X + I * 2";
  for (auto _ : state) {
    ExecuteStatement(statement);
    if (ErrorPending) state.SkipWithError("error");
  }
}
BENCHMARK(BM_AssignmentStatement);

void BM_ExpressionOnly(benchmark::State& state) {
  Prepare();
  const Text expr = u"X + I * 2";
  for (auto _ : state) {
    SetParseText(expr);
    benchmark::DoNotOptimize(EvalNumber());
  }
}
BENCHMARK(BM_ExpressionOnly);

void BM_ArrayElement(benchmark::State& state) {
  Prepare();
  ExecuteStatement(u"DIM A(100)");
  const Text statement = u"A(I) = A(I) + 1";
  for (auto _ : state) ExecuteStatement(statement);
}
BENCHMARK(BM_ArrayElement);

}  // namespace

BENCHMARK_MAIN();
