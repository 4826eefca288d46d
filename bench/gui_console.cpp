// The console window with a full console (2,000 lines), offscreen: a PRINT @
// row write (goal: well under 1 ms) and, for comparison, an appended line.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ide/startup.h"
#include "tests/support/ide_session.h"
#include "interp/console_model.h"
#include "interp/text.h"

namespace {

namespace fs = std::filesystem;

// An IDE whose console is full, as a long run leaves it.
struct Ide : ide_session::ScopedIde {
  explicit Ide(const char* tag) : ScopedIde(tag) {
    if (!ok) return;
    ShowConsole(true);
    StartConsoleAfresh();
    for (int i = 1; i <= kConsoleMaxLines; ++i)
      AddOutputLine(u"line " + BytesToText(std::to_string(i)) + u" of a full console, as a long run leaves it");
  }
};

// What PRINT @(0, y) "text" does: target a row, then write over its start.
void BM_RowWriteOnAFullConsole(benchmark::State& state) {
  Ide ide("console_row_");
  if (!ide.ok) {
    state.SkipWithError("the main window could not be opened");
    return;
  }
  int row = 0;
  for (auto _ : state) {
    SetConsoleRow(row);
    ConsoleWrite(u"counter " + BytesToText(std::to_string(row)));
    row = (row + 37) % kConsoleMaxLines;
  }
}
BENCHMARK(BM_RowWriteOnAFullConsole)->Unit(benchmark::kMicrosecond);

// An appended line on a full console: the oldest line goes, the view
// scrolls to the end.
void BM_AppendOnAFullConsole(benchmark::State& state) {
  Ide ide("console_append_");
  if (!ide.ok) {
    state.SkipWithError("the main window could not be opened");
    return;
  }
  for (auto _ : state) AddOutputLine(u"another line of output");
}
BENCHMARK(BM_AppendOnAFullConsole)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
