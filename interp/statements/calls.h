// Calls of the program's own SUBs and FUNCTIONs: binding arguments (by
// reference: the parameter stands for the caller's variable, array or
// element for the whole call), opening and closing call scopes, and the
// nested loop that runs a FUNCTION inside an expression.
#pragma once
#include <vector>

#include "interp/program/board_limits.h"
#include "interp/expressions/decoded_expr.h"
#include "interp/expressions/eval.h"
#include "interp/values/variables.h"

// Calls active at once (scopes 1 to 50): the boards' recursion limit.
constexpr int kMaxCallDepth = BoardAllows(BoardLimit::kCallLevels);

enum CallKindCode { kCallSub = 1, kCallFunction = 2, kCallInterrupt = 3 };

// The value of the FUNCTION that returned last.
extern ValueRecord FunctionResult;

// A call's arguments planned once, so its runs bind them without the text: a
// plain variable standing alone (found again by name only when the look-up
// caches' rule no longer holds), a value worked out from its tree, a whole
// array (found by name at each call), an element standing alone (found from
// its tree at each call, bound by reference) or an argument left out. A SUB
// call statement is planned from what its text path bound the first time; a
// FUNCTION's call in an expression when the expression is decoded. A call
// with any other argument (a structure's, say) keeps binding from its text.
struct DirectArgument {
  bool Variable = false;
  Text Name;
  VariableRecord* Record = nullptr;
  int Scope = 0;
  uint64_t Changes = ~uint64_t(0);
  int Level = -1;
  int32_t Slot = -1;  // the variable name's slot number (FindBySlot)
  TextFreeTree Value;
  // A value whose text is a number written out (digits and operators, no
  // name): it is the same at every call, kept once it was worked out.
  bool Fixed = false;
  bool FixedKnown = false;
  ValueRecord FixedValue;
  // The type of the parameter it is bound to: a string (1) or a number
  // (0), then whether an integer (see TypesUnder).
  int ParamKind = 0;
  int ParamInteger = 0;
  // A whole array (`a()`): Name is its descriptor's key; Shared is its
  // descriptor as the call being entered found it (FindWholeArray, or the
  // short entry when values ran after its turn), read by that entry only.
  bool WholeArray = false;
  VariableRecord* Shared = nullptr;
  // An argument left out (`s 1, , 3`): its parameter is made as a missing one.
  bool Missing = false;
  // An element standing alone, bound by reference: found in its turn, from
  // its node (a FUNCTION's call in an expression) or from Value (a call
  // statement's), with its key and scope as the call's source.
  bool Element = false;
};
struct DirectCall {
  uint32_t Generation = 0;  // 0: not planned in this program
  bool Usable = false;
  std::vector<DirectArgument> Args;
  int Variables = 0;  // how many arguments are variables
  int ValuesToRun = 0;  // how many are values to work out at each call
  int Shaped = 0;  // how many are whole arrays or left out (bound from sources)
  // Bound in their turn, as the text binds them: an element is found, a
  // variable read, before the arguments after it run (a FUNCTION among them
  // may change what it finds).
  bool InTurn = false;
  // The OPTION DEFAULT under which the parameters' types were worked out for
  // the short entry (-1: not yet), and whether every parameter fits it.
  int TypesUnder = -1;
  bool TypesFit = false;
  // A FUNCTION's header statement, found in the program of Generation (0:
  // not yet), and the type its result takes (worked out with the parameters').
  int Header = 0;
  int ResultKind = 0;
  int ResultInteger = 0;
};

// A planned variable argument's record as the text path would find it: the
// one found before while the caches' rule holds, else the plain record its
// name finds now; false where the name no longer finds one (the text path
// decides).
// (Out of line: the find by name, when the one before no longer holds.)
bool FindDirectVariable(DirectArgument& arg);
inline bool DirectVariableHolds(DirectArgument& arg) {
  return (arg.Record != nullptr && FindStillHolds(arg.Changes, arg.Level)) || FindDirectVariable(arg);
}
// Whether `name` followed by empty brackets can only name the program's
// array (no built-in, special name or FUNCTION of the program reads so):
// when no such array is there, the text reads "Array ... is not declared".
bool NamesOnlyAnArray(const Text& name);
// A planned whole array argument's scope found by its name when its turn
// comes among the arguments, into the call's own value of it (the plan is
// shared by the calls of the same place that a FUNCTION may start meanwhile),
// and its descriptor into the plan's Shared;
// false after "Array ... is not declared" (as its text raises) when no
// array has the name.
bool FindWholeArray(DirectArgument& arg, ValueRecord& scope);
// A FUNCTION's call planned when its expression was decoded, run with the
// values of its arguments that are not variables in `args` (a variable's
// value is read here): bound from the plan as a SUB call statement's, its
// body run to its end and its value in `result`. With `keepParseText` the
// parse text is the same after the call; without, the caller reads none.
void CallPlannedFunction(const Text& name, DirectCall& call, std::vector<ValueRecord>& args,
                         std::vector<ArgumentSource>& sources, bool keepParseText, ValueRecord& result);

// A statement call: "CALL name args" or "name args".
void CallUserSub(const Text& name, TextView argText);
// The same for a routine found before (its header statement and call kind).
void CallUserSubAt(int header, int kind, TextView argText);
// A program statement's call decoded before (its routine's header statement
// and call kind), run without its text: each argument a plain variable found
// before or a value whose tree reads no text. False, with nothing done, where
// the text path must run it (the first time, which plans the arguments).
// With `partPlan`, the call is a piece of a single-line IF's part of the
// statement, whose plan that is (filled by its text path when it is not
// planned yet).
bool RunDirectSubCall(int statement, int header, int kind, DirectCall* partPlan = nullptr);
// A FUNCTION inside an expression: runs it to its end and sets result.
void CallUserFunction(const Text& name, std::vector<ValueRecord>& args, const std::vector<ArgumentSource>* sources,
                      int count, ValueRecord& result);
// True while the running call is the FUNCTION of that name: inside its own
// body the name without "(" reads the value assigned to it so far.
inline bool InOwnFunction(const Text& name) {
  const ScopeRecord& scope = ScopeTable[ScopeLevel];
  return ScopeLevel > 0 && scope.CallKind == kCallFunction && scope.RoutineName == name;
}
// The innermost FUNCTION whose body runs inside an expression, or empty.
Text InnermostFunctionName();
// CALL("name", args...) with the cursor after CALL.
void CallFunctionByName(ValueRecord& result);
// One argument that may be passed by reference; with `emptyMissing` an empty
// one (before ",", ")" or the end) is marked missing.
void BindCallArgument(ValueRecord& out, ArgumentSource& source, bool emptyMissing = false);
// Opens the call scope of the routine whose header is the statement given.
// Reads what follows a SUB or FUNCTION name on its header (the parse cursor
// stands after the name): a parameter list in brackets or bare, and for a
// FUNCTION an AS type. Gives the problem, or an empty text when it is sound.
// A routine named like a built-in, or an array parameter named like one, is
// a problem too.
Text RoutineHeaderProblem(const Text& name, bool isFunction);
// The statement of the first label, SUB or FUNCTION (in program order) past
// the number the board allows of them together, which the board refuses
// before the program runs; 0 when they are within it.
int StatementPastRoutineLimit();
// `sources` (may be nullptr: every argument a value) says where each argument came from.
bool EnterUserRoutine(int header, std::vector<ValueRecord>& args, const std::vector<ArgumentSource>* sources,
                      int count, int kind, int returnStatement);
// END SUB, END FUNCTION, EXIT SUB, EXIT FUNCTION (and IRETURN of a SUB interrupt).
void ReturnFromRoutine();
// The routine (its header statement) whose calls keep the variables the
// LOCAL statement `statement` declares with their frame between calls, or
// 0: the statement stands among the LOCAL statements that open its routine,
// and no other statement of the routine declares a LOCAL. Those run before
// every other statement of a call, so no statement of the routine runs
// while a record of its is parked.
int RoutineKeepingLocalsOf(int statement);
// Notes a record the running call's LOCAL statement made or took back (its
// entry in the call's map), to be parked at the call's return.
// (Inlined: LOCAL notes each name at every call.)
[[gnu::always_inline]] inline void NoteFrameLocal(VariableMap::value_type* entry) {
  std::vector<VariableMap::value_type*>& locals = ScopeTable[ScopeLevel].Frame.Locals;
  // (A list begun here is no LOCAL statement's take-back.)
  if (locals.empty()) LocalsFronts[ScopeLevel].By = 0;
  locals.push_back(entry);
}
// The run goes on at a statement its own statements did not lead to (the
// debugger's Skip Line): every name is found afresh, so a LOCAL passed over
// leaves its parked record unfound.
void FindNamesAfresh();
// A jump inside a call (GOTO, GOSUB, ON ... GOTO, a label interrupt): code
// outside the routine's body may run at its level, so the frames of several
// routines may share it there. Until then each level's code is its routine's
// own, and a frame taken back from the shelf finds what it found before.
extern bool LevelCodeShared;
inline void NoteJumpInCall() {
  if (ScopeLevel > 0) LevelCodeShared = true;
}
// The first word of program statement `s` as the parser reads it, and the
// second into `second` when given.
Text FirstWordOfStatement(int s, Text* second = nullptr);
// The SUB or FUNCTION (its header statement) that `statement` opens as one
// of the run of LOCAL and STATIC statements (in any order) standing right
// after the header, the routine named `routine` when given: every call runs
// them before any other statement. 0 for such a statement anywhere else.
int RoutineOpenedBy(int statement, const Text* routine = nullptr);
void SaveStaticVariables(int scope);
// A STATIC array of the call at `level` whose record shares its block with
// `home`, the store's: while it still does, the return has nothing of it to
// give back to the store.
void NoteSharedStatic(int level, const VariableRecord& local, const VariableRecord& home);

// Makes `local` (a record of call level `level`, under `localKey`) stand for
// what `key` names in `map` for the rest of the call: a variable (made there
// when missing, linked), an array (its block shared) or an element of an
// array (bound). A differing type joins nothing: the record keeps its own
// value. False after an error.
bool JoinRecord(int level, VariableRecord& local, const Text& localKey, VariableMap& map, const Text& key);
// The same for the plain record or array descriptor `found`, which `map`
// holds under `key` and the caller has found already: no look-up by key.
bool JoinFoundRecord(int level, VariableRecord& local, VariableRecord& found, VariableMap& map, const Text& key);
// JoinFoundRecord for a record a kept frame took back: a plain variable takes
// back the by-reference place its frame's last call left for it, when that
// place stands for the same record of the same map, instead of a new one.
bool RejoinFoundRecord(int level, VariableRecord& local, VariableRecord& found, VariableMap& map, const Text& key);

// A parameter bound to an array element and the element are one value: what
// one statement wrote to either is carried to the other before the next
// statement runs (and when the call returns). True while any is bound.
extern LookFlag ElementBindingsActive;
void SyncElementBindings();
// Before each statement: cheap while nothing is bound.
inline void SyncBoundElements() {
  if (ElementBindingsActive) [[unlikely]]
    SyncElementBindings();
}
// Every element binding dropped (a run's start, scopes emptied).
void DropElementBindings();

// ---- Hooks for structure arguments (set by the structure module) -----------
// True when the name is a TYPE; nullptr means no TYPE exists.
extern bool (*IsTypeNameHook)(const Text& name);
// At the cursor (blanks skipped): when a structure, structure element, whole
// structure array or structure member stands there followed by ",", ")" or
// the end, fills out (number 0) and its source (the structure source) and
// returns true; otherwise returns false (the caller restores the cursor).
extern bool (*ParseStructArgumentHook)(ValueRecord& out, ArgumentSource& source);
// Binds a parameter declared AS a TYPE (joined to the caller's structure
// through JoinRecord); false after an error.
extern bool (*BindStructArgumentHook)(int scope, const Text& param, const Text& typeName, bool isArray,
                                      const ArgumentSource* arg, const Text& routine, int position);

// Test support: FunctionResult and the call nesting state cleared.
// Drops the routines' frames set aside at their call levels (a new run).
void ForgetShelvedFrames();
void ResetCalls();

// Removes every call scope above the given level: the calls there did not
// return (what they wrote through their parameters stays written).
void UnwindScopesTo(int level);
