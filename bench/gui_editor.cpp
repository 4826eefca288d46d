// Opening and colouring a 10,000-line program in the code editor, offscreen
// (goal: under 200 ms), and the re-colouring after one typed line.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ide/editor.h"
#include "ide/file_dialogs.h"
#include "ide/program_file.h"
#include "ide/startup.h"
#include "tests/support/ide_session.h"
#include "platform/platform_internal.h"
#include "platform/scintilla_view.h"

namespace {

namespace fs = std::filesystem;

std::string TenThousandLines() {
  std::string text;
  for (int i = 0; i < 10000; i += 10) {
    text += "SUB Blink" + std::to_string(i) + "(pin%, times)\r\n";
    text += "  LOCAL n = &HFF + 1.5 ' count the flashes\r\n";
    text += "  FOR n = 1 TO times\r\n";
    text += "    PIN(pin%) = NOT PIN(pin%) : PAUSE 250\r\n";
    text += "    PRINT \"flash \"; n; TAB(10); LEFT$(\"done\", 2)\r\n";
    text += "  NEXT n\r\n";
    text += "again: IF n > 3 THEN GOTO again\r\n";
    text += "  REM the end of the loop\r\n";
    text += "  Blink" + std::to_string(i) + " 25, 2\r\n";
    text += "END SUB\r\n";
  }
  return text;
}

using Ide = ide_session::ScopedIde;

void BM_OpenAndColourTenThousandLines(benchmark::State& state) {
  Ide ide("editor_open_");
  if (!ide.ok) {
    state.SkipWithError("the main window could not be opened");
    return;
  }
  fs::path file = ide.dir / "big.bas";
  std::ofstream(file, std::ios::binary) << TenThousandLines();
  for (auto _ : state) {
    ProgramModified = false;
    if (!ReadProgramIntoEditor(file.string())) state.SkipWithError("the file could not be read");
  }
}
BENCHMARK(BM_OpenAndColourTenThousandLines)->Unit(benchmark::kMillisecond)->Iterations(5);

// One typed character in a 10,000-line program: the modified check and the
// timer's re-colouring of the changed line and the SUB list.
void BM_TypeOneCharacterInTenThousandLines(benchmark::State& state) {
  Ide ide("editor_type_");
  if (!ide.ok) {
    state.SkipWithError("the main window could not be opened");
    return;
  }
  SetEditorText(BytesToText(TenThousandLines()));
  plat::ScintillaView* ed = CodeEditor();
  ed->GotoPos(ed->PositionFromLine(5000));
  for (auto _ : state) {
    ed->AddText("x");
    EditorTimerTick();
  }
}
BENCHMARK(BM_TypeOneCharacterInTenThousandLines)->Unit(benchmark::kMillisecond)->Iterations(20);

// Opening a program of about a million characters, the most a program may
// have, in one line or in 100,000 short ones, and a file of 10 million
// characters in one line, which is refused: the load, the colouring and the
// first paint (goal: a couple of seconds at most).
void BM_OpenTheLargestPrograms(benchmark::State& state) {
  Ide ide("editor_largest_");
  if (!ide.ok) {
    state.SkipWithError("the main window could not be opened");
    return;
  }
  std::string refusal;
  FileDialogs.ask = [&](const std::string&, const std::string& text, int) {
    refusal = text;
    return 0;
  };
  fs::path file = ide.dir / "large.bas";
  const int64_t length = state.range(1);
  std::ofstream out(file, std::ios::binary);
  if (state.range(0) == 0) {
    out << "PRINT \"" << std::string(size_t(length), 'a') << "\"\r\nPRINT 1\r\n";
    state.SetLabel(std::to_string(length) + " characters in one line");
  } else {
    for (int64_t n = 0; n < length; n += 10) out << "PRINT " << (n % 997) << "\r\n";
    state.SetLabel(std::to_string(length) + " characters in short lines");
  }
  out.close();
  for (auto _ : state) {
    ProgramModified = false;
    LoadProgramFile(file.string());
    EditorTimerTick();
    if (QWidget* w = plat::detail::ControlWidget(kCodeEditor)) w->grab();
  }
  if (!refusal.empty()) state.SetLabel(refusal);
  ResetFileDialogs();
}
BENCHMARK(BM_OpenTheLargestPrograms)
    ->Args({0, 1040000})
    ->Args({1, 1040000})
    ->Args({0, 10000000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A paint of the editor showing a line of a million characters, the caret on
// another line (goal: a few ms; each paint once laid the line out afresh).
void BM_RepaintALongLine(benchmark::State& state) {
  Ide ide("editor_long_paint_");
  if (!ide.ok) {
    state.SkipWithError("the main window could not be opened");
    return;
  }
  SetEditorText(u"' " + Text(1040000, u'w') + u"\nPRINT 1\n");
  plat::ScintillaView* ed = CodeEditor();
  ed->GotoPos(ed->PositionFromLine(1));
  QWidget* w = plat::detail::ControlWidget(kCodeEditor);
  w->grab();
  for (auto _ : state) w->grab();
}
BENCHMARK(BM_RepaintALongLine)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
