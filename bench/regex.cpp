// Regular-expression searches (INSTR and LINSTR with a size variable): a
// string of the board's 255 characters and a long string of 1 MB, with the
// patterns programs use; each search must stay fast while it also counts
// its work and checks in with the run.
#include <benchmark/benchmark.h>

#include <string>

#include "interp/program/parse.h"
#include "interp/expressions/regex.h"

namespace {

// A line of a log as programs search them, repeated to the length asked.
Text LogText(size_t length) {
  const std::string line = "12:04:33 temp=21.5 hum=48 ok; ";
  std::string text;
  while (text.size() < length) text += line;
  text.resize(length);
  return BytesToText(text);
}

const char* const kPatterns[] = {
    "hum=[0-9]*",                 // a field
    "[0-9]\\+\\.[0-9]\\+",        // a number with a point
    "\\(warn\\|error\\):",        // alternatives that never match
    "^[0-9:]* temp=.*ok; $",      // the whole text, one long match
    "\\(t[a-z]*\\)=.*\\1",        // a back-reference
};

void Search(benchmark::State& state, const Text& text) {
  const Text pattern = BytesToText(kPatterns[state.range(0)]);
  int64_t found = 0;
  for (auto _ : state) {
    int64_t length = 0;
    found += RegexSearch(text, pattern, 1, length) + length;
    if (ErrorPending) {
      state.SkipWithError(TextToUtf8(ErrorMessage).c_str());
      ClearError();
      return;
    }
  }
  benchmark::DoNotOptimize(found);
  state.SetLabel(kPatterns[state.range(0)]);
}

void BM_RegexOnAString(benchmark::State& state) { Search(state, LogText(255)); }
void BM_RegexOnALongString(benchmark::State& state) { Search(state, LogText(1 << 20)); }

}  // namespace

BENCHMARK(BM_RegexOnAString)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegexOnALongString)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
