#include "ide/debugger.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/hardware_scan.h"
#include "ide/dispatcher.h"
#include "ide/editor.h"
#include "ide/ids.h"
#include "ide/main_menu.h"
#include "ide/program_file.h"
#include "ide/program_keys.h"
#include "ide/run_commands.h"
#include "ide/variables_view.h"
#include "ide/watch_rows.h"
#include "ide/windows.h"
#include "interp/statements/blocks.h"
#include "interp/statements/calls.h"
#include "interp/run/commandbox.h"
#include "interp/run/console_model.h"
#include "interp/statements/declarations.h"
#include "interp/expressions/eval.h"
#include "interp/run/ide_link.h"
#include "interp/program/loader.h"
#include "interp/statements/loops.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"
#include "platform/scintilla_view.h"

int StepMode = kStepNone;
int StepStartLine = 0;
int StepStartDepth = 0;
int64_t PauseTimeLeft = 0;
int FunctionStopDepth = 0;
int MarkedLine = 0;
DebuggerEventHandler PumpEventHandler = &HandleEvent;

namespace {

// Edits were left for later (paused inside a FUNCTION): the status keeps
// saying so instead of the continue's own text.
bool EditsDeferred = false;

plat::ScintillaView* Editor() { return plat::Scintilla(kCodeEditor); }

bool InTable(int s) { return s >= 1 && s <= StatementCount; }
int LineOf(int s) { return InTable(s) ? StatementTable[s].SourceLine : 0; }

void Status(const std::string& text) { SetStatus(text); }
std::string Num(int n) { return std::to_string(n); }

}  // namespace

// ---- Breakpoints -------------------------------------------------------------

bool HasBreakpointMarker(int n) {
  plat::ScintillaView* ed = Editor();
  if (!ed || n < 1 || n > ed->GetLineCount()) return false;
  return (ed->MarkerGet(n - 1) & (1 << kMarkBreakpoint)) != 0;
}

namespace {
// False while no breakpoint marker has been added since they were all
// cleared: the run asks before every statement, and then needs no editor.
bool breakpointMarkersAdded = false;
}  // namespace

bool AnyBreakpoints() { return breakpointMarkersAdded; }

bool LineHasBreakpoint(int n) {
  if (CommandBoxActive || !breakpointMarkersAdded) return false;
  return HasBreakpointMarker(n);
}

void AddBreakpointMarkers(plat::ScintillaView* ed, int line0) {
  ed->MarkerAdd(line0, kMarkBreakpoint);
  ed->MarkerAdd(line0, kMarkBreakpointLine);
  breakpointMarkersAdded = true;
}

bool CanHaveBreakpoint(int n) {
  plat::ScintillaView* ed = Editor();
  if (!ed || n < 1 || n > ed->GetLineCount()) return false;
  if (IsBlockCommentLine(n - 1)) return false;
  std::string raw = ed->GetLine(n - 1);
  if (raw.empty()) return false;
  Text line = BytesToText(raw);
  for (auto& c : line)
    if (c == u'\t') c = u' ';
  line.erase(std::remove_if(line.begin(), line.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }),
             line.end());
  line = UpperCase(TrimSpaces(line));
  if (line.empty() || line[0] == u'\'') return false;
  if (line.rfind(u"REM", 0) == 0 && (line.size() == 3 || line[3] == u' ')) return false;
  Text single;
  for (size_t i = 0; i < line.size(); ++i) {
    single += line[i];
    if (line[i] == u' ' && i + 1 < line.size() && line[i + 1] == u' ') ++i;
  }
  for (const char16_t* start : {u"SUB ", u"FUNCTION ", u"CSUB ", u"END SUB", u"END FUNCTION"})
    if (single.rfind(start, 0) == 0) return false;
  return true;
}

void ToggleBreakpoint(int n) {
  plat::ScintillaView* ed = Editor();
  if (!ed || n < 1 || n > ed->GetLineCount()) return;
  if (HasBreakpointMarker(n)) {
    ed->MarkerDelete(n - 1, kMarkBreakpoint);
    ed->MarkerDelete(n - 1, kMarkBreakpointLine);
    Status("Breakpoint removed from line " + Num(n));
    return;
  }
  if (!CanHaveBreakpoint(n)) {
    Status("No breakpoint on line " + Num(n) + ": it is blank, a comment, or a SUB / FUNCTION line");
    return;
  }
  AddBreakpointMarkers(ed, n - 1);
  Status("Breakpoint set on line " + Num(n));
}

void ClearLineMarkers() {
  if (plat::ScintillaView* ed = Editor()) {
    ed->MarkerDeleteAll(kMarkBreakpoint);
    ed->MarkerDeleteAll(kMarkBreakpointLine);
    breakpointMarkersAdded = false;
  }
}

void ClearErrorMarks() {
  if (plat::ScintillaView* ed = Editor()) {
    ed->MarkerDeleteAll(kMarkProblem);
    ed->SetIndicatorCurrent(kIndicProblem);
    ed->IndicatorClearRange(0, ed->GetLength());
  }
}

void ClearAllBreakpointsCommand() {
  ClearLineMarkers();
  Status("All breakpoints cleared");
}

// ---- Current-line marks ------------------------------------------------------

void MarkCurrentLine(int n) {
  plat::ScintillaView* ed = Editor();
  MarkedLine = n > 0 ? n : 0;
  if (!ed) return;
  ed->SetIndicatorCurrent(kIndicStatement);
  ed->IndicatorClearRange(0, ed->GetLength());
  ed->MarkerDeleteAll(kMarkCurrentLine);
  ed->MarkerDeleteAll(kMarkCurrentArrow);
  if (n <= 0 || n > ed->GetLineCount()) return;
  ed->MarkerAdd(n - 1, kMarkCurrentLine);
  ed->MarkerAdd(n - 1, kMarkCurrentArrow);
  ed->EnsureVisibleEnforcePolicy(n - 1);
  ed->GotoLine(n - 1);
}

void ShowCurrentStatement(int s) {
  if (!InTable(s)) {
    MarkCurrentLine(0);
    return;
  }
  const int line = LineOf(s);
  MarkCurrentLine(line);
  plat::ScintillaView* ed = Editor();
  if (!ed || line <= 0 || line > ed->GetLineCount()) return;
  bool shared = (s > 1 && LineOf(s - 1) == line) || (s < StatementCount && LineOf(s + 1) == line);
  if (!shared) return;
  const StatementRecord& r = StatementTable[s];
  int lineStart = ed->PositionFromLine(line - 1);
  int start = ed->PositionRelative(lineStart, r.StartColumn);
  int end = ed->PositionRelative(lineStart, r.EndColumn);
  if (start < end && end <= ed->GetLineEndPosition(line - 1)) {
    ed->SetIndicatorCurrent(kIndicStatement);
    ed->IndicatorFillRange(start, end - start);
  }
}

// ---- Run control -------------------------------------------------------------

namespace {
// The statement a stopped program stands at: the INPUT whose answer it still
// waits for (`where` then says so, for the status text), else the current one.
int StoppedStatement(std::string& where) {
  if (RunState == kWaitingInput && InTable(InputStatement)) {
    where = " (waiting for input)";
    return InputStatement;
  }
  where.clear();
  return CurrentStatement;
}
}  // namespace

int PauseProgram() {
  if (RunState == kStopped || Paused) return 1;
  const int stepping = StepMode;
  Paused = true;
  StepMode = kStepNone;
  if (RunState == kTimedWait) PauseTimeLeft = std::max<int64_t>(0, WaitUntil - MsClock());
  std::string where;
  if (const int at = StoppedStatement(where); InTable(at)) {
    ShowCurrentStatement(at);
    Status("Paused at line " + Num(LineOf(at)) + where + " - press Run to continue");
  } else {
    Status("Paused - press Run to continue");
  }
  // A stop that the FUNCTION caller asked for (it marks the statement as the
  // one to resume from) names the FUNCTION and shows its locals at once.
  Text function = InnermostFunctionName();
  if (!function.empty() && !CommandBoxActive && ResumeStatement == CurrentStatement && InTable(CurrentStatement)) {
    const std::string name = TextToUtf8(function), n = Num(LineOf(CurrentStatement));
    if (stepping != kStepNone)
      Status("Inside FUNCTION " + name + " at line " + n + " - Step, or Run to continue");
    else
      Status("Breakpoint at line " + n + " inside FUNCTION " + name + " - Step, or Run to continue");
    RefreshVarsPanel();
  }
  UpdateBreakButton();
  return 0;
}

int ContinueRun() {
  if (RunState == kStopped || !Paused) return 1;
  if (!ApplyEditsWhilePaused()) return 1;
  Paused = false;
  ResumeStatement = CurrentStatement;
  if (RunState == kTimedWait) WaitUntil = MsClock() + PauseTimeLeft;
  MarkCurrentLine(0);
  SetWatchStopLight(-1);
  UpdateBreakButton();
  if (!EditsDeferred)
    Status(TextToUtf8(RunState == kWaitingInput ? kWaitingInputStatus : kRunningStatus));
  return 0;
}

void BreakOrContinue() {
  if (RunState == kStopped) return;
  if (Paused) {
    StepMode = kStepNone;
    if (ContinueRun() == 0) FocusWindowForContinue();
    return;
  }
  // The text a PRINT left without its line end stays so: the output is the
  // same whether the program was broken into or not.
  PauseProgram();
  std::string where;
  if (const int at = StoppedStatement(where); InTable(at))
    Status("Break at line " + Num(LineOf(at)) + where +
           " - Continue (Esc) or Run carries on; Simulate > Stop Program ends it");
}

void StepProgram(int kind) {
  if (RunState == kStopped) {
    if (RunProgram() && RunState != kStopped) PauseProgram();
    return;
  }
  if (!Paused) {
    PauseProgram();
    return;
  }
  if (!ApplyEditsWhilePaused()) return;
  if (!InTable(CurrentStatement)) {
    MarkCurrentLine(0);
    EndProgramRun(u"Program finished");
    return;
  }
  const int line = LineOf(CurrentStatement);
  if (kind == kSkipLine) {
    StepStartLine = line;
    int s = CurrentStatement;
    while (s <= StatementCount && LineOf(s) == line) ++s;
    if (s > StatementCount) {
      MarkCurrentLine(0);
      EndProgramRun(u"Skipped line " + IntToText(line) + u" - end of program");
      return;
    }
    CurrentStatement = s;
    NextStatement = s;
    FindNamesAfresh();
    PauseTimeLeft = 0;
    if (RunState == kTimedWait) RunState = kRunning;
    ShowCurrentStatement(CurrentStatement);
    Status("Skipped line " + Num(line) + ", now at line " + Num(LineOf(CurrentStatement)));
    return;
  }
  if (kind != kStepInto && kind != kStepOver) return;
  StepStartLine = line;
  StepStartDepth = ScopeLevel;
  StepRan = 0;
  if (ContinueRun() != 0) return;
  StepMode = kind;
  if (!EditsDeferred) Status("Stepping from line " + Num(line));
}

bool StepFinished() {
  if (CommandBoxActive || StepRan == 0) return false;
  if (StepMode == kStepInto) return true;
  if (StepMode == kStepOver) {
    if (ScopeLevel > StepStartDepth) return false;
    return LineOf(CurrentStatement) != StepStartLine;
  }
  return false;
}

// ---- Taking over edits made while paused ---------------------------------------

namespace {

struct SavedPosition {
  int* Slot;
  int Line;
  int Offset;
};

void NotePosition(std::vector<SavedPosition>& out, int* slot) {
  const int s = *slot;
  if (s < 1) return;
  if (s > StatementCount) {
    out.push_back({slot, -1, 0});
    return;
  }
  const int line = LineOf(s);
  int offset = 0;
  for (int k = s - 1; k >= 1 && LineOf(k) == line; --k) ++offset;
  out.push_back({slot, line, offset});
}

// A return into a single-line IF part, noted with the text of its statement
// before an edit.
struct NotedPartReturn {
  PartResumePoint* Point;
  Text StatementText;
};

// Every return into a part: the one the run is about to finish, and those of
// the open calls and GOSUBs. Their statements are noted as positions too.
std::vector<NotedPartReturn> NotePartReturns(std::vector<SavedPosition>& positions) {
  std::vector<NotedPartReturn> noted;
  auto note = [&](PartResumePoint& point) {
    if (point.Statement < 1 || point.Statement > StatementCount) return;
    noted.push_back({&point, StatementTable[point.Statement].Text});
    NotePosition(positions, &point.Statement);
  };
  note(PendingPartResume);
  for (int level = 1; level <= ScopeLevel && level < kScopeCount; ++level) note(ScopeTable[level].ReturnInto);
  for (int g = 0; g < GosubDepth && g < kMaxGosubDepth; ++g) note(GosubStack[g].ReturnInto);
  return noted;
}

// After the program was prepared again: a return whose statement kept its
// text still finishes its part there; one whose statement changed finishes
// nothing of it, and the run goes on after that statement.
void KeepPartReturns(const std::vector<NotedPartReturn>& noted) {
  for (const NotedPartReturn& n : noted) {
    PartResumePoint& point = *n.Point;
    const int s = point.Statement;
    if (s < 1 || s > StatementCount || StatementTable[s].Text != n.StatementText) point.From = point.End = 0;
    point.Generation = ProgramGeneration;
  }
}

// Builds the statement table from a text and pairs its blocks; false when
// the text has a fault the loader or the pairing reported.
bool PrepareAndPair(const Text& text) {
  PrepareProblemLine = 0;
  PrepareProblemMessage.clear();
  PrepareProgramText(text);
  if (!PrepareProblemMessage.empty()) {
    ReportPrepareProblem(text);
    return false;
  }
  return MatchBlocks();
}

}  // namespace

bool ApplyEditsWhilePaused() {
  EditsDeferred = false;
  // The program's bytes, as the run was prepared from (an 8-bit file's are
  // not the editor's UTF-8).
  Text now = Ide().GetCodeText();
  if (now == PreparedText) return true;
  if (FunctionStopDepth > 0) {
    EditsDeferred = true;
    Status("Code changes are picked up when the program next stops outside the FUNCTION");
    return true;
  }
  std::vector<SavedPosition> positions;
  NotePosition(positions, &CurrentStatement);
  for (int level = 1; level <= ScopeLevel && level < kScopeCount; ++level)
    NotePosition(positions, &ScopeTable[level].ReturnStatement);
  for (int g = 0; g < GosubDepth && g < kMaxGosubDepth; ++g) NotePosition(positions, &GosubStack[g].ReturnStatement);
  for (int f = 0; f < LoopDepth && f < kMaxForFrames; ++f) NotePosition(positions, &LoopStack[f].BodyStart);
  const std::vector<NotedPartReturn> partReturns = NotePartReturns(positions);

  std::vector<Text> oldLines, newLines;
  const int a = SplitLines(PreparedText, oldLines);
  const int b = SplitLines(now, newLines);
  // The split lines are numbered from 1.
  int j = 0;
  while (j < a && j < b && oldLines[j + 1] == newLines[j + 1]) ++j;
  int i = 0;
  while (i < a - j && i < b - j && oldLines[a - i] == newLines[b - i]) ++i;

  // The interpreter's error state is left as it was: a fault found here is
  // reported as a pre-run error and the program stays paused.
  const bool errorWas = ErrorPending;
  if (!PrepareAndPair(now)) {
    PrepareAndPair(PreparedText);
    KeepPartReturns(partReturns);
    ErrorPending = errorWas;
    Status("Fix the error, then press Run or Step again");
    return false;
  }
  // What the views show of the declarations and pins still to come.
  ReadDeclaredGlobals();
  ReadProgramPins();
  ErrorPending = errorWas;
  for (SavedPosition& p : positions) {
    int line = p.Line, offset = p.Offset;
    if (line > a - i) {
      line += b - a;
    } else if (line > j) {
      line = std::min(line, b);
      offset = 0;
    }
    *p.Slot = StatementIndexForLine(line, offset);
  }
  KeepPartReturns(partReturns);
  NextStatement = CurrentStatement;
  PreparedText = now;
  return true;
}

// ---- The interpreter's event pump ------------------------------------------------

void DebuggerPumpEvents() {
  const bool heldInFunction = Paused && RunState != kStopped && ExpressionDepth > 0 && !CommandBoxActive;
  if (heldInFunction) {
    ++FunctionStopDepth;
    plat::Event e = plat::WaitEvent(-1);
    if (e.kind != plat::EventKind::None && PumpEventHandler && PumpEventHandler(e)) QuitRequested = true;
    --FunctionStopDepth;
  } else {
    for (plat::Event e = plat::WaitEvent(0); e.kind != plat::EventKind::None; e = plat::WaitEvent(0))
      if (PumpEventHandler && PumpEventHandler(e)) QuitRequested = true;
  }
  if (QuitRequested && RunState != kStopped) {
    FlushConsoleOutput();
    MarkCurrentLine(0);
    EndProgramRun(u"Stopped");
  }
}

void ResetDebugger() {
  StepMode = kStepNone;
  StepStartLine = 0;
  StepStartDepth = 0;
  PauseTimeLeft = 0;
  FunctionStopDepth = 0;
  MarkedLine = 0;
  PumpEventHandler = &HandleEvent;
}
