// Opening and colouring a 10,000-line program in the code editor, offscreen
// (goal: under 200 ms), and the re-colouring after one typed line.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ide/editor.h"
#include "ide/program_file.h"
#include "ide/startup.h"
#include "tests/support/ide_session.h"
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

}  // namespace

BENCHMARK_MAIN();
