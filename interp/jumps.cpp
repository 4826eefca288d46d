// Jumps, returns and ON. A jump only overwrites NextStatement, which the
// statement runner set to the following statement before dispatching.
#include "interp/jumps.h"

#include <vector>

#include "interp/calls.h"
#include "interp/eval.h"
#include "interp/interrupts.h"
#include "interp/loader.h"
#include "interp/loops.h"
#include "interp/parse.h"
#include "interp/pending_handlers.h"
#include "interp/runctl.h"
#include "interp/variables.h"

using namespace std::literals;

int OnKeyAscii = 0;

// GOTO, ON ... GOTO and a line number after THEN or ELSE: leaving SELECT
// CASE blocks drops their selectors.
void GotoTarget(TextView target) {
  FindJumpTarget(target);
  if (!ErrorPending) LeaveSelectBlocks(NextStatement);
}

namespace {

bool IsRoutineOrLabel(const Text& name) { return SubMap.count(name) || LabelMap.count(name); }

// GOSUB and ON ... GOSUB: the return position is pushed only when the jump
// found its target.
namespace {

// A GOSUB past the most that may nest is refused before its target is read.
inline bool GosubRefused() {
  if (GosubDepth < kMaxGosubDepth) return false;
  RaiseError(TooManyMessage(BoardLimit::kGosubs));
  return true;
}

// The return position of a GOSUB that found its target.
inline void PushGosubReturn() {
  GosubStack[GosubDepth] = GosubFrame{CurrentStatement + 1, PartResumePoint(), SelectDepth};
  ++GosubDepth;
}

}  // namespace

void GosubTo(TextView target) {
  if (GosubRefused()) return;
  FindJumpTarget(target);
  if (ErrorPending) return;
  PushGosubReturn();
}

const char kOnKeyUsage[] = "Use ON KEY target, ON KEY 0, or ON KEY ascii, target";

void OnKeyCommand() {
  int mark = ParsePos;
  Text name = ReadInterruptTarget();
  if (!name.empty() && AtStatementEnd() && IsRoutineOrLabel(name)) {
    OnKeyHandler = name;
    return;
  }
  ParsePos = mark;
  double number = EvalNumber();
  if (ErrorPending) return;
  int64_t key = RoundHalfAway(number);
  if (AtStatementEnd()) {
    if (key == 0)
      OnKeyHandler.clear();
    else
      RaiseError(kOnKeyUsage);
    return;
  }
  if (!MatchChar(u',')) {
    RaiseError(kOnKeyUsage);
    return;
  }
  if (key < 1 || key > 255) {
    RaiseError("ON KEY: the key code must be 1 to 255");
    return;
  }
  mark = ParsePos;
  name = ReadInterruptTarget();
  if (name.empty()) {
    ParsePos = mark;
    double target = EvalNumber();
    if (ErrorPending) return;
    if (RoundHalfAway(target) != 0) {
      RaiseError("ON KEY: the interrupt SUB or label is missing");
      return;
    }
    OnKeyAsciiHandler.clear();
    OnKeyAscii = 0;
    ExpectStatementEnd();
    return;
  }
  if (!IsRoutineOrLabel(name)) {
    RaiseError(u"Interrupt routine " + name + u" not found");
    return;
  }
  OnKeyAscii = int(key);
  OnKeyAsciiHandler = name;
  ExpectStatementEnd();
}

// ON PS2 target and ON PS2 0. No PS2 keyboard is simulated (keys reach the
// program through the console), so the routine is checked as every interrupt
// statement checks its routine, and is never called.
void OnPs2Command() {
  const char kUsage[] = "Use ON PS2 target or ON PS2 0";
  const int mark = ParsePos;
  const Text name = ReadInterruptTarget();
  if (name.empty()) {
    ParsePos = mark;
    const double number = EvalNumber();
    if (!ErrorPending && number != 0) RaiseError(kUsage);
  } else if (!IsRoutineOrLabel(name)) {
    RaiseError(u"Interrupt routine " + name + u" not found");
  }
  ExpectStatementEnd();
}

void OnErrorCommand() {
  const char kUsage[] = "Use ON ERROR ABORT, IGNORE, SKIP [n] or CLEAR";
  enum { kAbort, kIgnore, kSkip, kClear } form;
  int64_t count = 1;
  if (MatchKeyword(u"ABORT")) {
    form = kAbort;
  } else if (MatchKeyword(u"IGNORE")) {
    form = kIgnore;
    // A number after IGNORE is taken and has no effect, as on the boards.
    if (!AtStatementEnd()) EvalNumber();
    if (ErrorPending) return;
  } else if (MatchKeyword(u"SKIP")) {
    form = kSkip;
    if (!AtStatementEnd()) {
      double n = EvalNumber();
      if (ErrorPending) return;
      count = RoundHalfAway(n);
    }
  } else if (MatchKeyword(u"CLEAR")) {
    form = kClear;
  } else {
    RaiseError(kUsage);
    return;
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  ++OnErrorSettings;
  switch (form) {
    case kAbort:
      OnErrorIgnore = false;
      OnErrorSkipCount = 0;
      break;
    case kIgnore:
      // A program tests MM.ERRNO right after the statement IGNORE covers: an
      // error left from before must not read as that statement's.
      OnErrorIgnore = true;
      MmErrNo = 0;
      MmErrMsg.clear();
      break;
    case kSkip:
      // The count is a statement count: clamped into int. Once it is used
      // up errors abort again, whatever was set before the SKIP.
      if (count < 0) count = 0;
      if (count > 2147483647) count = 2147483647;
      OnErrorIgnore = false;
      OnErrorSkipCount = int(count);
      OnErrorSkipJustSet = true;
      AskForLook();
      MmErrNo = 0;
      MmErrMsg.clear();
      break;
    case kClear:
      MmErrNo = 0;
      MmErrMsg.clear();
      break;
  }
}

void OnListCommand() {
  double number = EvalNumber();
  if (ErrorPending) return;
  int64_t n = RoundHalfAway(number);
  bool isGosub;
  if (MatchKeyword(u"GOSUB")) {
    isGosub = true;
  } else if (MatchKeyword(u"GOTO")) {
    isGosub = false;
  } else {
    RaiseError("ON supports ERROR, KEY, and n GOTO / GOSUB for now");
    return;
  }
  std::vector<Text> targets;
  SplitArguments(RestOfStatement(), targets);
  if (n < 1 || n > int64_t(targets.size())) return;
  const Text& target = targets[size_t(n - 1)];
  if (isGosub)
    GosubTo(target);
  else
    GotoTarget(target);
}

}  // namespace

// A jump from a program statement finds its label once: labels change only
// with the program.
namespace {
// The statement each jump of the program found for its label.
PlaceMemo<int> jumpTargets;
}  // namespace

void FindJumpTarget(TextView text) {
  auto* place = jumpTargets.At(text);
  if (PlaceMemo<int>::Known(place)) {
    NextStatement = place->Value;
    return;
  }
  Text key = UpperCase(TrimSpaces(text));
  if (key.empty()) {
    RaiseError("Label or line number expected");
    return;
  }
  auto it = LabelMap.find(key);
  if (it == LabelMap.end()) {
    RaiseError(u"Label not found: " + Text(text));
    return;
  }
  NextStatement = it->second;
  PlaceMemo<int>::Keep(place, it->second);
}

void ExitRoutine() { ReturnFromRoutine(); }

void GotoCommand(TextView rest) { GotoTarget(rest); }

void GosubCommand(TextView rest) { GosubTo(rest); }

bool RunDirectGosub(int statement, int restStart, int restSize) {
  const auto* place = jumpTargets.AtPlace(statement, restStart, size_t(restSize));
  if (!PlaceMemo<int>::Known(place)) return false;
  // (As GosubTo, with the target its FindJumpTarget found before.)
  if (GosubRefused()) return true;
  NextStatement = place->Value;
  PushGosubReturn();
  return true;
}

bool RunDirectGoto(int statement, int restStart, int restSize) {
  const auto* place = jumpTargets.AtPlace(statement, restStart, size_t(restSize));
  if (!PlaceMemo<int>::Known(place)) return false;
  // (As GotoTarget, with the target its FindJumpTarget found before.)
  NextStatement = place->Value;
  LeaveSelectBlocks(NextStatement);
  return true;
}

void ReturnCommand(TextView) {
  if (GosubDepth <= 0) {
    RaiseError("RETURN without GOSUB");
    return;
  }
  --GosubDepth;
  const GosubFrame& frame = GosubStack[GosubDepth];
  NextStatement = frame.ReturnStatement;
  if (frame.ReturnInto.Statement != 0) ReturnIntoPart(frame.ReturnInto);
  // SELECT CASE blocks the subroutine left by its RETURN go with it.
  if (SelectDepth > frame.SelectDepth) SelectDepth = frame.SelectDepth;
}

void OnCommand(TextView rest) {
  SetParseText(rest);
  if (MatchKeyword(u"KEY"))
    OnKeyCommand();
  else if (MatchKeyword(u"ERROR"))
    OnErrorCommand();
  else if (MatchKeyword(u"PS2"))
    OnPs2Command();
  else
    OnListCommand();
}

void IreturnCommand(TextView) {
  if (InInterrupt && InterruptViaLabel) {
    ReturnFromLabelInterrupt();
    return;
  }
  if (InInterrupt && ScopeLevel > 0 && ScopeTable[ScopeLevel].CallKind == kCallInterrupt) {
    ReturnFromRoutine();
    return;
  }
  RaiseError("IRETURN without an interrupt");
}

void EndCommand(TextView rest) {
  if (rest.empty()) {
    // CONTINUE at the prompt takes the run up after the END.
    EndProgramRun(u"Program ended (END)", NextStatement);
    return;
  }
  if (EqualsNoCase(rest, u"SUB"sv) || EqualsNoCase(rest, u"FUNCTION"sv)) {
    ReturnFromRoutine();
    return;
  }
  RaiseError(u"END " + Text(rest) + u" is not supported");
}

void CallCommand(TextView rest) {
  SetParseText(rest);
  Text name = ReadName();
  if (ErrorPending) return;
  if ((name.empty() || name.back() == u'$') && !SubMap.count(name)) {
    // A string names the SUB at run time: a constant, a variable or any
    // string expression ("CALL d$, 5").
    ParsePos = 1;
    ValueRecord chosen;
    EvalExpression(chosen);
    if (ErrorPending) return;
    if (chosen.Kind() != 1 || TrimSpaces(chosen.Str()).empty()) {
      RaiseError(u"CALL needs a SUB's name or a string that holds one (e.g. CALL MySub, 5 or CALL name$, 5)");
      return;
    }
    name = UpperCase(TrimSpaces(chosen.Str()));
  }
  // The arguments follow the name after a comma ("CALL MySub, 23, , 55"), or
  // as they follow it in a plain call.
  MatchChar(u',');
  Text args = RestOfStatement();
  CallUserSub(name, args);
}

void SubDefinitionReached(const Text& word) {
  if (RefuseInSingleLineIf(word)) return;
  // Only a header of the program itself has an END to jump past.
  int partner = 0;
  if (CurrentStatement >= 1 && CurrentStatement <= StatementCount)
    partner = StatementTable[CurrentStatement].Partner;
  if (partner <= CurrentStatement) {
    RaiseError(word + u" without END " + word);
    return;
  }
  NextStatement = partner + 1;
}

void TypeBlockReached() {
  if (CurrentStatement >= 1 && CurrentStatement <= StatementCount) {
    int partner = StatementTable[CurrentStatement].Partner;
    if (partner > CurrentStatement) {
      NextStatement = partner + 1;
      return;
    }
  }
  RaiseError("TYPE can only be used in a program (TYPE name ... END TYPE)");
}

void ResetJumpState() {
  OnKeyAscii = 0;
  OnKeyHandler.clear();
  OnKeyAsciiHandler.clear();
}
