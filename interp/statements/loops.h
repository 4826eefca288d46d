// Block statements and loops: IF / ELSEIF / ELSE / ENDIF (also the
// single-line IF), SELECT CASE, DO / LOOP, WHILE / WEND, FOR / NEXT, EXIT DO,
// EXIT FOR, CONTINUE, and the three run-time stacks: FOR frames, SELECT CASE
// selectors and GOSUB return positions.
#pragma once
#include "interp/expressions/operators.h"
#include "interp/program/board_limits.h"
#include "interp/program/loader.h"
#include "interp/program/run_state.h"
#include "interp/values/variables.h"

// One active FOR loop. The loop variable is kept by its key and the scope it
// lives in, never by address: ERASE or a re-declaration may remove the record
// while the loop is open, and NEXT then finds out instead of writing freed
// memory. (Aligned so that a frame is a power of two long: every NEXT
// indexes the stack with a shift.)
struct alignas(256) ForFrame {
  ::Text VarKey;
  // The build of an element form's key VarKey was copied from (its
  // LoopElement::KeyStamp; 0: none), by which a FOR entered again at the
  // same element knows its key without comparing it.
  uint64_t KeyStamp = 0;
  int VarScope = 0;
  int Level = 0;      // ScopeLevel when the frame was pushed
  PlainNumber Limit{};  // an integer loop counts exactly
  PlainNumber Step{};
  int BodyStart = 0;  // the statement after the FOR
  // The plain variable's record as last found, good while its scope's map
  // has freed no record since (Removals).
  VariableRecord* Record = nullptr;
  uint64_t RecordRemovals = 0;
  // And the globals' (a parameter's record may be the global it shares).
  uint64_t GlobalRemovals = 0;
  // And as a look-up by its name found it, good under the name cache's rule
  // (no plain record made or freed, the same scope level).
  uint64_t NameChanges = ~uint64_t(0);
  int NameLevel = -1;
  // The program place (statement and start, in a program of this
  // generation) of the NEXT whose name was last found to be this loop's.
  int NextStatement = 0;
  int NextBase = -1;
  uint32_t NextGeneration = 0;
  // An element as the loop variable: its array's descriptor (none: a
  // plain variable, or an element found by its key) and its indexes, good
  // under the same rule as the name's record above.
  VariableRecord* ElementDesc = nullptr;
  int64_t ElementI = 0, ElementJ = 0;
  // The NEXT that closes this loop's FOR in the program text (its partner).
  int ClosingNext = 0;
  // A FOR standing in a single-line IF's part: the rest of the part its
  // body starts with (Statement 0: the body starts at BodyStart).
  PartResumePoint BodyInto;
};
static_assert((sizeof(ForFrame) & (sizeof(ForFrame) - 1)) == 0);

constexpr int kMaxForFrames = BoardAllows(BoardLimit::kForLoops);
constexpr int kMaxSelectDepth = 33;
constexpr int kMaxGosubDepth = BoardAllows(BoardLimit::kGosubs);

extern ForFrame LoopStack[kMaxForFrames];
extern int LoopDepth;
extern ValueRecord SelectStack[kMaxSelectDepth];
extern int SelectDepth;
// An active GOSUB: where RETURN goes on, the rest of the single-line IF
// part the GOSUB stood in (when pieces follow it there), and the SELECT CASE
// depth to go back to.
struct GosubFrame {
  int ReturnStatement = 0;
  PartResumePoint ReturnInto;
  int SelectDepth = 0;
};
extern GosubFrame GosubStack[kMaxGosubDepth];
extern int GosubDepth;
// Set by a return into a single-line IF part: the next run of that statement
// runs the rest of the part instead of the whole statement.
extern PendingPartResumePoint PendingPartResume;
// Set while the parts of a single-line IF or a command-box line run.
extern bool BlockStatementsRefused;

// Raises word + " cannot be used in a single-line IF" while block statements
// are refused; true when it did. (Asked by every block statement: inlined.)
bool RefuseBlockStatement(TextView word);
inline bool RefuseInSingleLineIf(TextView word) { return BlockStatementsRefused && RefuseBlockStatement(word); }
// The same for a word written as a literal: its length is counted only when
// it is refused, not on every run of the statement.
inline bool RefuseInSingleLineIf(const char16_t* word) {
  return BlockStatementsRefused && RefuseBlockStatement(TextView(word));
}
// Deeper than any real program needs (a recursive FUNCTION may add one level
// per call), far below what the machine stack holds.
constexpr int kMaxSingleLineIfNesting = 256;
// `index` and `base`: the program statement the text lies in and where (0:
// the text is a copy of its own).
void RunSingleLineIfPart(TextView text, int index = 0, int base = 0);
// A return from a SUB or GOSUB whose frame holds `into`: when it names a
// part of this program the run goes back to that statement to finish the
// part (NextStatement and PendingPartResume); otherwise nothing changes.
void ReturnIntoPart(const PartResumePoint& into);
// Runs the rest of the part a return went back into, when one is pending for
// CurrentStatement; true when it did (the statement itself is not run then).
// A pending rest for another statement is dropped.
bool RunPendingPart();
// Program statement `statement`, a DO, LOOP, WHILE or WEND, run from the
// decoded form number `form` its first run kept (KeepStatementForm); false,
// with nothing done, when it has none yet (its text handler decodes it).
bool RunLoopWordStatement(int statement, uint32_t form);
// The program's decodes are forgotten: so are the loop words' forms.
void ForgetLoopWordForms();
// Program statement `statement`, an ELSEIF, run from the decoded form number
// `form` its first run kept (KeepStatementForm); false, with nothing done,
// when it has none yet (its text handler decodes it).
bool RunElseIfStatement(int statement, uint32_t form);
// The program's decodes are forgotten: so are the ELSEIF forms.
void ForgetElseIfForms();
// The program's decodes are forgotten: so are the FOR forms.
void ForgetForForms();
// Program statement `statement`, a SELECT CASE or a CASE, run from the
// decoded form number `form` its first run kept (KeepStatementForm); false,
// with nothing done, when it has none yet (its text handler decodes it).
bool RunChoiceStatement(int statement, uint32_t form);
// Program statement EXIT or CONTINUE run from the decoded form `form` its
// first run kept (KeepStatementForm); false, with nothing done, when it has
// none yet.
bool RunLeaveStatement(uint32_t form);
// The program's decodes are forgotten: so are the SELECT CASE forms.
void ForgetChoiceForms();
int CompareValues(const ValueRecord& a, const ValueRecord& b);
// A jump from the statement being run to `target` (GOTO, EXIT, CONTINUE)
// drops the selectors of the SELECT CASE blocks it leaves. A statement in
// no SELECT CASE block leaves none: asked here, on every jump's way.
void LeaveSelectBlocksOf(int select, int target);
inline void LeaveSelectBlocks(int target) {
  const int here = CurrentStatement;
  if (here < 1 || here > StatementCount || here >= int(StatementTable.size())) return;
  if (const int select = StatementTable[size_t(here)].EnclosingSelect; select != 0)
    LeaveSelectBlocksOf(select, target);
}

// Run start and tests: every stack empty, block statements allowed.
void ResetLoopState();
