// The console window with a full console (2,000 lines), offscreen: a PRINT @
// row write (goal: well under 1 ms) and, for comparison, an appended line.
// Programs run in the window: 20,000 PRINTs of a terminal cursor move or of
// a backspace, each ending with ";" (goal: the moves cost what the
// backspaces do, a fraction of a second).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ide/program_file.h"
#include "ide/run_commands.h"
#include "ide/startup.h"
#include "interp/run/runctl.h"
#include "tests/support/ide_session.h"
#include "interp/run/console_model.h"
#include "interp/program/text.h"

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

// The program runs in the window as Run starts it, main-loop passes until
// it ends (a minute at most).
void RunInTheWindow(benchmark::State& state, const Text& program) {
  ide_session::ScopedIde ide("console_moves_");
  if (!ide.ok) {
    state.SkipWithError("the main window could not be opened");
    return;
  }
  SetEditorText(program);
  for (auto _ : state) {
    RunCommand();
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (RunState != kStopped && std::chrono::steady_clock::now() < until) MainLoopPass();
  }
  if (RunState != kStopped) state.SkipWithError("the program ran past a minute");
  ProgramModified = false;
}

void BM_CursorMovesInTheWindow(benchmark::State& state) {
  static const char* const kMoves[] = {"[9999C", "[1C", "[D", "[2;5H", "[A", "[B"};
  state.SetLabel(std::string("ESC") + kMoves[state.range(0)]);
  RunInTheWindow(state, u"FOR i = 1 TO 20000 : PRINT CHR$(27) + \"" + BytesToText(kMoves[state.range(0)]) +
                            u"\"; : NEXT\n");
}
BENCHMARK(BM_CursorMovesInTheWindow)->DenseRange(0, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BackspacesInTheWindow(benchmark::State& state) {
  RunInTheWindow(state, u"FOR i = 1 TO 20000 : PRINT CHR$(8); : NEXT\n");
}
BENCHMARK(BM_BackspacesInTheWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
