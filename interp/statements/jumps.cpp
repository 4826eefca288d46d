// Jumps, returns and ON. A jump only overwrites NextStatement, which the
// statement runner set to the following statement before dispatching.
#include "interp/statements/jumps.h"

#include <vector>

#include "interp/statements/calls.h"
#include "interp/expressions/eval.h"
#include "interp/run/exec.h"
#include "interp/run/interrupts.h"
#include "interp/program/loader.h"
#include "interp/statements/loops.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/run/runctl.h"
#include "interp/expressions/statement_operand.h"
#include "interp/values/variables.h"

using namespace std::literals;

int OnKeyAscii = 0;

namespace {

bool IsRoutineOrLabel(const Text& name) { return SubMap.count(name) || LabelMap.count(name); }

// GOSUB and ON ... GOSUB: the return position is pushed only when the jump
// found its target.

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

const char kOnKeyUsage[] = "Use ON KEY target, ON KEY 0, or ON KEY ascii, target";

void OnKeyCommand() {
  int mark = ParsePos;
  Text name = ReadInterruptTarget();
  if (!name.empty() && AtStatementEnd() && IsRoutineOrLabel(name)) {
    OnKeyHandler = name;
    // (A key may be waiting already: the run looks before the next statement.)
    AskForLook();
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

}  // namespace

// A jump from a program statement finds its label once: labels change only
// with the program.
namespace {
// The statement each jump of the program found for its label.
PlaceMemo<int> jumpTargets;

// The statement a label or line number names (found once per place of a
// program statement); 0 with the error raised when there is none.
int DecodeJumpTarget(TextView text) {
  auto* place = jumpTargets.At(text);
  if (PlaceMemo<int>::Known(place)) return place->Value;
  Text key = UpperCase(TrimSpaces(text));
  if (key.empty()) {
    RaiseError("Label or line number expected");
    return 0;
  }
  auto it = LabelMap.find(key);
  if (it == LabelMap.end()) {
    RaiseError(u"Label not found: " + Text(text));
    return 0;
  }
  PlaceMemo<int>::Keep(place, it->second);
  return it->second;
}

}  // namespace

void FindJumpTarget(TextView text) {
  if (const int target = DecodeJumpTarget(text); target > 0) {
    NextStatement = target;
    JumpTaken = true;
  }
}

void ExitRoutine() { ReturnFromRoutine(); }

namespace {

// GOTO with its target found: on there, leaving the SELECT CASE blocks
// the jump leaves.
inline void RunGoto(int target) {
  NoteJumpInCall();
  NextStatement = target;
  JumpTaken = true;
  LeaveSelectBlocks(target);
}

// GOSUB with its target found: refused past the most that may nest, else
// on there with the return position pushed.
inline void RunGosub(int target) {
  if (GosubRefused()) return;
  NoteJumpInCall();
  NextStatement = target;
  JumpTaken = true;
  PushGosubReturn();
}

}  // namespace

// A GOTO or GOSUB decodes to its target statement, which a program
// statement, whole or a piece of a single-line IF's part, keeps as its form;
// a target that is not found raises its error each time the jump runs.
void GotoCommand(TextView rest) {
  const FormPlace place = FormPlaceAtCursor();
  const int target = DecodeJumpTarget(rest);
  if (target <= 0) return;
  KeepForm(place, uint32_t(target));
  RunGoto(target);
}

void GosubCommand(TextView rest) {
  if (GosubRefused()) return;
  const FormPlace place = FormPlaceAtCursor();
  const int target = DecodeJumpTarget(rest);
  if (target <= 0) return;
  KeepForm(place, uint32_t(target));
  RunGosub(target);
}

// GOTO, ON ... GOTO and a line number after THEN or ELSE: leaving SELECT
// CASE blocks drops their selectors.
void GotoTarget(TextView target) {
  if (const int statement = DecodeJumpTarget(target); statement > 0) RunGoto(statement);
}

bool RunGotoStatement(uint32_t form) {
  if (form == 0) return false;
  RunGoto(int(form));
  return true;
}

bool RunGosubStatement(uint32_t form) {
  if (form == 0) return false;
  RunGosub(int(form));
  return true;
}

namespace {

const char kOnUsage[] = "ON supports ERROR, KEY, and n GOTO / GOSUB for now";

// ON n GOTO / GOSUB as its text decoded: the selector, which word (or
// neither, whose usage error follows the selector), and each target as
// found, or the error its label gives when it is chosen. ON ERROR (kError)
// keeps its word, and the number after IGNORE or SKIP as its selector
// (Length 0: none).
struct OnJumpForm {
  enum Word : uint8_t { kGoto, kGosub, kNeither, kError } Which = kNeither;
  enum ErrorWord : uint8_t { kAbort, kIgnore, kSkip, kClear } Error = kAbort;
  StatementOperand Selector;
  struct Target {
    int Statement = 0;
    Text Error;
  };
  std::vector<Target> Targets;
};

// Forms of whole program statements, by their Form number (1 onwards).
// The selector may run a FUNCTION whose ONs add forms here: a run finds its
// form again after the selector.
std::vector<OnJumpForm> onJumpForms;

// A target of the list, found as FindJumpTarget finds it.
OnJumpForm::Target DecodeOnTarget(const Text& text) {
  OnJumpForm::Target target;
  const Text key = UpperCase(TrimSpaces(text));
  if (key.empty()) {
    target.Error = u"Label or line number expected";
  } else if (auto it = LabelMap.find(key); it == LabelMap.end()) {
    target.Error = u"Label not found: " + text;
  } else {
    target.Statement = it->second;
  }
  return target;
}

// Reads the rest after ON (at `from` in `source`, program statement
// `statement` or 0): the selector up to GOTO or GOSUB, then the targets.
OnJumpForm DecodeOnJump(int statement, TextView source, int from, int size) {
  OnJumpForm form;
  const TextView rest = source.substr(size_t(from), size_t(size));
  const int gotoAt = FindWordOutsideQuotes(rest, u"GOTO");
  const int gosubAt = FindWordOutsideQuotes(rest, u"GOSUB");
  int wordAt = 0, wordSize = 0;
  if (gotoAt > 0 && (gosubAt == 0 || gotoAt < gosubAt)) {
    form.Which = OnJumpForm::kGoto, wordAt = gotoAt, wordSize = 4;
  } else if (gosubAt > 0) {
    form.Which = OnJumpForm::kGosub, wordAt = gosubAt, wordSize = 5;
  }
  const int selectorSize = form.Which == OnJumpForm::kNeither ? size : wordAt - 1;
  form.Selector = DecodeOperand(statement, source, from, selectorSize);
  if (form.Which == OnJumpForm::kNeither) return form;
  std::vector<Text> targets;
  SplitArguments(TrimSpaces(rest.substr(size_t(wordAt - 1 + wordSize))), targets);
  for (const Text& target : targets) form.Targets.push_back(DecodeOnTarget(target));
  return form;
}

// The selector's number, rounded as the boards round it; false after an
// error (the usage error of an ON with neither word among them). A tree on
// the plain-number way gives it without a value record.
// The selector's number on the plain-number way of its tree: true when it
// took that way (`n` set; the error raised, if any, is pending), false with
// nothing run where it did not.
[[gnu::always_inline]] inline bool PlainSelection(const OnJumpForm& form, int64_t& n) {
  PlainNumber number;
  // (kNeither and kError, the words after it, take no jump)
  if (form.Which >= OnJumpForm::kNeither || form.Selector.Tree.Tree == nullptr ||
      !RunTextFreeNumber(form.Selector.Tree, number))
    return false;
  // (An integer a double holds exactly needs no rounding.)
  constexpr int64_t kExact = int64_t(1) << 53;
  const bool exact = number.IsInteger && number.Int > -kExact && number.Int < kExact;
  n = exact ? number.Int : RoundHalfAway(number.IsInteger ? double(number.Int) : number.Float);
  return true;
}

bool OnSelection(const OnJumpForm& form, int statement, TextView source, int64_t& n) {
  if (PlainSelection(form, n)) return !ErrorPending;
  ValueRecord value;
  if (!RunNumberOperand(form.Selector, statement, source, value, kOnUsage)) return false;
  if (form.Which == OnJumpForm::kNeither) {
    RaiseError(kOnUsage);
    return false;
  }
  n = RoundHalfAway(value.Number());
  return true;
}

// ON ERROR's rest after ERROR, at the cursor in `source` (program statement
// `statement`, or 0 for a copy of other text), into its form; false for a
// word that is none of ABORT, IGNORE, SKIP and CLEAR, or text after ABORT
// or CLEAR (the usage or syntax error the text raises).
bool DecodeOnError(int statement, TextView source, OnJumpForm& form) {
  form.Which = OnJumpForm::kError;
  if (MatchKeyword(u"ABORT")) form.Error = OnJumpForm::kAbort;
  else if (MatchKeyword(u"IGNORE")) form.Error = OnJumpForm::kIgnore;
  else if (MatchKeyword(u"SKIP")) form.Error = OnJumpForm::kSkip;
  else if (MatchKeyword(u"CLEAR")) form.Error = OnJumpForm::kClear;
  else return false;
  if (AtStatementEnd()) return true;
  if (form.Error == OnJumpForm::kAbort || form.Error == OnJumpForm::kClear) return false;
  SkipSpaces();
  // (A program statement's parse text starts at ParseBase of its text.)
  const int from = (statement > 0 ? ParseBase : 0) + ParsePos - 1;
  form.Selector = DecodeOperand(statement, source, from, ParseEnd - ParsePos + 1);
  return true;
}

// ON ERROR from its form: a number after IGNORE is worked out and has no
// effect, as on the boards; SKIP's is the count of statements it covers.
void RunOnError(const OnJumpForm& form, int statement, TextView source) {
  const OnJumpForm::ErrorWord word = form.Error;
  int64_t count = 1;
  if (form.Selector.Length > 0) {
    // (A copy: the number may run a FUNCTION whose ONs add forms.)
    const StatementOperand number = form.Selector;
    ValueRecord value;
    if (!RunNumberOperand(number, statement, source, value)) return;
    if (word == OnJumpForm::kSkip) count = RoundHalfAway(value.Number());
  }
  ++OnErrorSettings;
  switch (word) {
    case OnJumpForm::kAbort:
      OnErrorIgnore = false;
      OnErrorSkipCount = 0;
      break;
    case OnJumpForm::kIgnore:
      // A program tests MM.ERRNO right after the statement IGNORE covers: an
      // error left from before must not read as that statement's.
      OnErrorIgnore = true;
      MmErrNo = 0;
      MmErrMsg.clear();
      break;
    case OnJumpForm::kSkip:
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
    case OnJumpForm::kClear:
      MmErrNo = 0;
      MmErrMsg.clear();
      break;
  }
}

// ON ERROR's text handler, the cursor after ERROR: a program statement,
// whole or a piece of a single-line IF's part, keeps its form at `place`;
// other text is decoded afresh from a copy. A rest the form does not take
// raises the text's own error.
void OnErrorCommand(const FormPlace& place) {
  const char kUsage[] = "Use ON ERROR ABORT, IGNORE, SKIP [n] or CLEAR";
  int statement = 0, base = 0;
  OnJumpForm form;
  const TextView rest = TextView(ParseText).substr(size_t(ParsePos - 1));
  if (StatementPlaceOf(rest, statement, base)) {
    const TextView source = StatementTable[size_t(statement)].Text;
    const int mark = ParsePos;
    if (!DecodeOnError(statement, source, form)) {
      ParsePos = mark;
      if (MatchKeyword(u"ABORT") || MatchKeyword(u"CLEAR")) return ExpectStatementEnd();
      return RaiseError(kUsage);
    }
    if (place.Statement == statement) {
      onJumpForms.push_back(form);
      KeepForm(place, uint32_t(onJumpForms.size()));
    }
    return RunOnError(form, statement, source);
  }
  const Text copy(rest);
  SetParseText(copy);
  if (!DecodeOnError(0, copy, form)) {
    ParsePos = 1;
    if (MatchKeyword(u"ABORT") || MatchKeyword(u"CLEAR")) return ExpectStatementEnd();
    return RaiseError(kUsage);
  }
  RunOnError(form, 0, copy);
}

// Jumps to the chosen target; a selector outside the list goes on.
[[gnu::always_inline]] inline void FollowOnTarget(const OnJumpForm& form, int64_t n) {
  if (n < 1 || n > int64_t(form.Targets.size())) return;
  const OnJumpForm::Target& target = form.Targets[size_t(n - 1)];
  if (form.Which == OnJumpForm::kGosub && GosubRefused()) return;
  if (target.Statement <= 0) return RaiseError(target.Error);
  if (form.Which == OnJumpForm::kGosub)
    RunGosub(target.Statement);
  else
    RunGoto(target.Statement);
}

// ON n GOTO / GOSUB from its text: a program statement, whole or a piece of
// a single-line IF's part, keeps its form at `place`; other text is decoded
// afresh from a copy.
void OnJumpCommand(TextView rest, const FormPlace& place) {
  int statement = 0, base = 0;
  if (StatementPlaceOf(rest, statement, base)) {
    const bool keep = place.Statement == statement;
    const TextView source = StatementTable[size_t(statement)].Text;
    const uint32_t generation = ProgramGeneration;
    OnJumpForm form = DecodeOnJump(statement, source, base, int(rest.size()));
    int64_t n = 0;
    if (!OnSelection(form, statement, source, n) || ProgramGeneration != generation) return;
    FollowOnTarget(form, n);
    if (keep && !ErrorPending) {
      onJumpForms.push_back(std::move(form));
      KeepForm(place, uint32_t(onJumpForms.size()));
    }
    return;
  }
  const Text copy(rest);
  const OnJumpForm form = DecodeOnJump(0, copy, 0, int(copy.size()));
  int64_t n = 0;
  if (OnSelection(form, 0, copy, n)) FollowOnTarget(form, n);
}

}  // namespace

namespace {

// A kept form whose selector needs its whole way: it may run a FUNCTION,
// whose ONs may add forms or load another program, so the form is found
// again after it. ON ERROR's form runs here too.
[[gnu::noinline]] void RunOnJumpFully(int statement, uint32_t form) {
  if (onJumpForms[form - 1].Which == OnJumpForm::kError)
    return RunOnError(onJumpForms[form - 1], statement, StatementTable[size_t(statement)].Text);
  const uint32_t generation = ProgramGeneration;
  int64_t n = 0;
  if (!OnSelection(onJumpForms[form - 1], statement, StatementTable[size_t(statement)].Text, n)) return;
  if (ProgramGeneration == generation && size_t(form) - 1 < onJumpForms.size())
    FollowOnTarget(onJumpForms[form - 1], n);
}

}  // namespace

// The usual ON, whose selector is on plain numbers (it runs nothing, so the
// form stays where it is), is taken here without a call of its own.
bool RunOnJumpStatement(int statement, uint32_t form) {
  if (size_t(form) - 1 >= onJumpForms.size()) return false;
  const OnJumpForm& on = onJumpForms[form - 1];
  int64_t n = 0;
  if (PlainSelection(on, n)) {
    if (!ErrorPending) FollowOnTarget(on, n);
    return true;
  }
  RunOnJumpFully(statement, form);
  return true;
}

void ForgetJumpForms() { onJumpForms.clear(); }

void ReturnCommand(TextView) {
  if (GosubDepth <= 0) {
    RaiseError("RETURN without GOSUB");
    return;
  }
  --GosubDepth;
  const GosubFrame& frame = GosubStack[GosubDepth];
  NextStatement = frame.ReturnStatement;
  JumpTaken = true;
  if (frame.ReturnInto.Statement != 0) ReturnIntoPart(frame.ReturnInto);
  // SELECT CASE blocks the subroutine left by its RETURN go with it.
  if (SelectDepth > frame.SelectDepth) SelectDepth = frame.SelectDepth;
}

void OnCommand(TextView rest) {
  const FormPlace place = FormPlaceAtCursor();
  SetParseText(rest);
  if (MatchKeyword(u"KEY"))
    OnKeyCommand();
  else if (MatchKeyword(u"ERROR"))
    OnErrorCommand(place);
  else if (MatchKeyword(u"PS2"))
    OnPs2Command();
  else
    OnJumpCommand(TextView(ParseText).substr(size_t(ParsePos - 1)), place);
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
  JumpTaken = true;
}

void TypeBlockReached() {
  if (CurrentStatement >= 1 && CurrentStatement <= StatementCount) {
    int partner = StatementTable[CurrentStatement].Partner;
    if (partner > CurrentStatement) {
      NextStatement = partner + 1;
      JumpTaken = true;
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
