// Replace All on a 10,000-line program in the code editor, offscreen, with
// comments skipped (one style read per match) and twenty breakpoints. Goal: well under a second,
// and one undo step.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "ide/find_replace.h"
#include "ide/ids.h"
#include "ide/settings.h"
#include "platform/platform.h"
#include "platform/scintilla_view.h"

namespace {

// Ten thousand lines, each with two matches in code and one in a comment.
std::string BigProgram() {
  std::string text;
  for (int i = 0; i < 10000; ++i)
    text += "  count = count + " + std::to_string(i) + " ' count\r\n";
  return text;
}

// Comments (from the apostrophe to the line end) get style 1, the rest 0.
void StyleComments(plat::ScintillaView* ed, const std::string& text) {
  ed->StartStyling(0);
  size_t lineStart = 0;
  while (lineStart < text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    lineEnd = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
    size_t quote = text.find('\'', lineStart);
    if (quote < lineEnd) {
      ed->SetStyling(static_cast<int>(quote - lineStart), 0);
      ed->SetStyling(static_cast<int>(lineEnd - quote), 1);
    } else {
      ed->SetStyling(static_cast<int>(lineEnd - lineStart), 0);
    }
    lineStart = lineEnd;
  }
}

void BM_ReplaceAllTenThousandLines(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!plat::InitPlatform() || !plat::OpenWindow(kMainWindow, 0, 0, 800, 600, "Bench", plat::WindowResizable)) {
    state.SkipWithError("no window");
    return;
  }
  plat::CreateStatusBar(kMainStatusBar, kMainWindow);
  plat::AddStatusBarField(kMainStatusBar, -1);
  plat::UseWindowControls(kMainWindow);
  plat::CreateScintilla(kCodeEditor, 0, 0, 800, 560);
  plat::ScintillaView* ed = plat::Scintilla(kCodeEditor);
  ed->SetCodePage(plat::sci::SC_CP_UTF8);
  ed->SetLexerContainer();
  ed->MarkerDefine(0, plat::sci::SC_MARK_CIRCLE);
  const std::string text = BigProgram();
  ResetSettings();
  FindNoComments = true;
  for (auto _ : state) {
    state.PauseTiming();
    ed->SetText(text);
    ed->EmptyUndoBuffer();
    StyleComments(ed, text);
    for (int line = 5; line < 10000; line += 500) ed->MarkerAdd(line, 0);  // breakpoints
    ResetFindState();
    FindText = "count";
    ReplaceText = "total";
    ReplaceEnabled = true;
    state.ResumeTiming();
    ReplaceAllInCode();
    state.PauseTiming();
    if (plat::GetStatusBarText(kMainStatusBar, 0) != "Replace All: 20000 replaced") {
      state.SkipWithError("wrong count");
      break;
    }
    ed->Undo();
    if (ed->GetLength() != static_cast<int>(text.size()) || ed->CanUndo()) {
      state.SkipWithError("not one undo step");
      break;
    }
    state.ResumeTiming();
  }
  plat::ShutdownPlatform();
}
BENCHMARK(BM_ReplaceAllTenThousandLines)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
