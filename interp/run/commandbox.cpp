#include "interp/statements/calls.h"
#include "interp/run/commandbox.h"

#include <chrono>
#include <thread>

#include "board/board_list.h"
#include "board/pins.h"
#include "interp/run/console_model.h"
#include "interp/run/exec.h"
#include "interp/run/ide_link.h"
#include "interp/program/loader.h"
#include "interp/statements/loops.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"
#include "interp/program/word_lists.h"

using namespace std::literals;

bool CommandBoxActive = false;
bool CommandBoxStartedIdle = false;

namespace {

// Words whose statements need the program's block structure around them.
const char16_t* const kBlockKeywords[] = {
    u"FOR",   u"NEXT",     u"DO",     u"LOOP",   u"WHILE", u"WEND",    u"SELECT",
    u"CASE",  u"GOTO",     u"GOSUB",  u"RETURN", u"EXIT",  u"SUB",     u"FUNCTION",
    u"END",   u"ELSE",     u"ELSEIF", u"ENDIF",  u"IRETURN", u"CONTINUE", u"DATA",
    u"INPUT", u"LINE",     u"PAUSE",  u"STATIC", u"LOCAL"};

// The program state a command-box line must hand back untouched.
struct SavedRunPosition {
  int Current = 0;
  int Next = 0;
  int State = 0;
  bool ReachedByJump = false;
  bool BlockJump = false;
  bool Refused = false;
  int Loops = 0;
  int Gosubs = 0;
  int Selects = 0;
  int Scope = 0;
  int64_t WaitUntil = 0;
  PartResumePoint Resume;
};

bool IsProgramSub(const Text& word) { return SubMap.count(word) != 0 && FunctionSet.count(word) == 0; }

// A bare expression is printed: "2+3", "a", "PIN(5)"; assignments are not.
// A line that begins with a name no command, variable, array or function
// has ("prnt", "setpn") runs as a statement, so it gets the error a program
// line gets instead of printing the name as a variable worth 0.
Text WithImplicitPrint(const Text& line, const Text& word, const Text& rest) {
  if (word == u"PRINT"sv || IsProgramSub(word)) return line;
  if (!IsBoardCommand(word)) {
    const bool assignment = (!rest.empty() && rest[0] == u'=') ||
                            (!rest.empty() && rest[0] == u'(' && rest.find(u'=') != Text::npos);
    if (assignment) return line;
    // A name with a bracket after it reads an array element or calls a
    // function: an expression still.
    const bool printable = word.empty() || (!rest.empty() && rest[0] == u'(') || IsSimulatedFunction(word) ||
                           FunctionSet.count(word) != 0 || FindVariable(word) != nullptr;
    return printable ? u"PRINT " + line : line;
  }
  if (IsSimulatedFunction(word) && rest.find(u'=') == Text::npos) return u"PRINT " + line;
  return line;
}

}  // namespace

// A PAUSE (or other timed wait) inside the line is waited out on the spot:
// the line runs to completion inside the event that submitted it.
void WaitOutTimedWait() {
  while (RunState == kTimedWait) {
    const int64_t now = MsClock();
    if (now >= WaitUntil) break;
    if (SimulatedClockInUse()) {
      AdvanceSimulatedClock(WaitUntil - now);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  if (RunState == kTimedWait) RunState = kRunning;
}

namespace {

// An INPUT reached inside the line (a single-line IF, a called SUB) cannot get
// its answer while the line runs: it is refused instead of leaving a wait that
// nobody answers.
void RefuseInputWait(int savedState) {
  if (RunState != kWaitingInput) return;
  InputVariableList.clear();
  InputPromptLine.clear();
  RunState = kRunning;
  if (savedState == kStopped)
    Ide().SetConsoleAnswerLine(u"Input:", false, false);
  else if (savedState != kWaitingInput)
    Ide().SetConsoleAnswerLine(u"Keys:", true, false);
  RaiseError("INPUT can't be used in the command box (it needs the program around it)");
}

// After each statement of the line: waits, refused INPUT; false ends the line.
bool AfterStatement(int savedState) {
  if (ErrorPending || RunState == kStopped) return false;
  RefuseInputWait(savedState);
  if (ErrorPending) return false;
  WaitOutTimedWait();
  return true;
}

// Runs the body of a SUB the line entered until it returns.
void RunEnteredSub(int savedScope, int savedState) {
  for (int count = 0; ScopeLevel > savedScope; ++count) {
    if (count >= kCommandBoxStatementLimit) {
      RaiseError("The command ran for too long and was stopped");
      return;
    }
    CurrentStatement = NextStatement;
    if (CurrentStatement < 1 || CurrentStatement > StatementCount) {
      RaiseError("SUB has no END SUB");
      return;
    }
    RunCurrentStatement();
    if (!AfterStatement(savedState)) return;
  }
}

// The statement's first word (a leading "?" is PRINT) and the text after it.
Text FirstWordOf(const Text& statement, Text& rest) {
  SetParseText(statement);
  Text word;
  if (statement[0] == u'?') {
    word = u"PRINT";
    ++ParsePos;
  } else {
    word = ReadName();
  }
  rest = RestOfStatement();
  return word;
}

// A bare CONTINUE takes the stopped program up again; CONTINUE DO and
// CONTINUE FOR need the loop around them.
bool TakesRunUp(const Text& word, const Text& rest) { return word == u"CONTINUE"sv && rest.empty(); }

// Runs the line's statements one after another, each to its end (a SUB it
// calls included), until one fails, starts a run or takes one up again.
// Whether a bare name prints is decided when its statement comes, after the
// ones before it have made their variables ("x = 5 : x").
void RunStatementsOfLine(const std::vector<Text>& statements, int savedScope, int savedState) {
  for (const Text& statement : statements) {
    CurrentStatement = 0;
    NextStatement = 1;
    ReachedByJump = false;
    BlockJumpFlag = false;
    BlockStatementsRefused = true;
    Text rest;
    const Text word = FirstWordOf(statement, rest);
    if (TakesRunUp(word, rest)) {
      ContinueAtPrompt();
      return;
    }
    ExecuteStatement(WithImplicitPrint(statement, word, rest));
    BlockStatementsRefused = false;
    if (!AfterStatement(savedState)) return;
    if (ScopeLevel > savedScope) RunEnteredSub(savedScope, savedState);
    if (ErrorPending || RunState == kStopped || DeferredAction == kDeferRun) return;
  }
}

}  // namespace

bool IsBlockKeyword(TextView word) {
  for (const char16_t* w : kBlockKeywords)
    if (word == w) return true;
  return false;
}

void RunImmediateCommand(TextView typed) {
  Text line = TrimSpaces(typed);
  if (line.empty()) return;
  if (CommandBoxActive) {
    // A line typed while another is still running (its SUB pumps no events,
    // but a FUNCTION's wait does) would run inside the first one's state.
    Ide().SetStatus(u"The previous command is still running");
    return;
  }
  if (RunState == kWaitingInput) {
    Ide().SetStatus(u"The program is waiting for INPUT - answer it in the console first");
    return;
  }
  if (BootselMode) {
    Ide().SetStatus(
        u"The Pico is in BOOTSEL mode (MMBasic is not running): use Reset or Copy UF2 File in the Pico Device window");
    return;
  }
  if (!ConsoleShown) {
    ShowConsole(true);
    Ide().ActivateMainWindow();
  }
  FlushConsoleOutput();
  AddOutputLine(u"> " + line);

  ParseCursor outerCursor = SaveParseCursor();
  const std::vector<Text> statements = StatementsOfLine(line);
  // A word that needs the program around it refuses the whole line before
  // any of its statements runs.
  for (const Text& statement : statements) {
    Text rest;
    const Text word = FirstWordOf(statement, rest);
    if (IsBlockKeyword(word) && !TakesRunUp(word, rest)) {
      AddOutputLine(u"Error: " + word + u" can't be used in the command box (it needs the program around it)");
      RestoreParseCursor(outerCursor);
      return;
    }
  }

  SavedRunPosition saved;
  saved.Current = CurrentStatement;
  saved.Next = NextStatement;
  saved.State = RunState;
  saved.ReachedByJump = ReachedByJump;
  saved.BlockJump = BlockJumpFlag;
  saved.Refused = BlockStatementsRefused;
  saved.Loops = LoopDepth;
  saved.Gosubs = GosubDepth;
  saved.Selects = SelectDepth;
  saved.Scope = ScopeLevel;
  saved.WaitUntil = WaitUntil;
  saved.Resume = PendingPartResume;
  PendingPartResume = PartResumePoint();

  CommandBoxActive = true;
  CommandBoxStartedIdle = RunState == kStopped;
  if (RunState == kStopped || RunState == kTimedWait) RunState = kRunning;
  ClearError();
  RunStatementsOfLine(statements, saved.Scope, saved.State);

  if (ErrorPending) UnwindScopesTo(saved.Scope);
  FlushConsoleOutput();
  if (ErrorPending) {
    AddOutputLine(u"Error: " + ErrorMessage);
    ClearError();
  }

  CommandBoxActive = false;
  CommandBoxStartedIdle = false;
  if (RunState != kStopped) {
    RunState = saved.State;
    // A wait of the program that the line interrupted goes on as before.
    if (saved.State == kTimedWait) WaitUntil = saved.WaitUntil;
  }
  CurrentStatement = saved.Current;
  NextStatement = saved.Next;
  ReachedByJump = saved.ReachedByJump;
  BlockJumpFlag = saved.BlockJump;
  BlockStatementsRefused = saved.Refused;
  LoopDepth = saved.Loops;
  GosubDepth = saved.Gosubs;
  SelectDepth = saved.Selects;
  PendingPartResume = saved.Resume;
  RestoreParseCursor(outerCursor);
  RefreshPinsInUse();
  Ide().RefreshViews();
}

void ResetCommandBox() {
  CommandBoxActive = false;
  CommandBoxStartedIdle = false;
}
