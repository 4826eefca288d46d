// The variable store: the value every expression gives, the record every
// variable, constant, array descriptor and element lives in, the 65 scopes and
// the rules by which names are found, declared, stored and removed.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "interp/program/board_limits.h"
#include "interp/program/parse.h"
#include "interp/program/run_state.h"
#include "interp/program/text.h"
#include "interp/values/value.h"
#include "interp/values/variable_map.h"
#include "interp/values/variable_record.h"

// What a routine leaves at its level for its next call there (calls.cpp):
// its parameters' records (then its result's), kept while the scope's map has
// held exactly them since they were bound.
struct KeptFrame {
  int Header = 0;  // the routine's header statement; 0 when nothing is kept
  int Kind = 0;    // the call's kind (SUB, FUNCTION, interrupt)
  uint32_t Generation = 0;
  bool Keepable = false;
  uint64_t Removals = 0;
  size_t Count = 0;
  std::vector<VariableRecord*> Records;
  VariableRecord* Result = nullptr;
  // What each kept parameter stood for at the last call (itself, or the
  // caller's variable it shared): the look-up caches hold these.
  std::vector<VariableRecord*> Targets;
  // The LOCAL variables this call made or took back (the map's entries):
  // parked there at its return when the frame is kept (see
  // VariableMap::Park), so its next call takes the same records back.
  std::vector<VariableMap::value_type*> Locals;
};

// By call level: the LOCAL statement whose take-back of parked records
// began the level's KeptFrame::Locals (By, 0: none), whose Count names'
// records the list starts with, in their order. Parked as it is, they are
// that statement's again at the next call. (Beside the scope table: a scope
// record is 512 bytes, indexed with a shift.)
struct LocalsFront {
  int By = 0;
  uint32_t Count = 0;
};

// A parameter (or a STATIC variable) that stands for another record for the
// whole call: the local record's Link names this place, and every look-up by name
// goes through to Caller. CallerKey finds the record again in CallerMap after
// that map freed a record.
struct ByRefPlace {
  VariableRecord* Local = nullptr;
  VariableRecord* Caller = nullptr;
  VariableMap* CallerMap = nullptr;
  uint64_t CallerRemovals = 0;
  Text CallerKey;
};

// The rest of a single-line IF's THEN or ELSE part that a SUB or GOSUB
// called from the part returns into: text offsets From to End of program
// statement Statement, in the program of that generation. Statement 0: none
// (the return goes on after the calling statement).
struct PartResumePoint {
  int Statement = 0;
  int From = 0;
  int End = 0;
  uint32_t Generation = 0;
  // Where the part that From lies in begins (-1: at From); a loop word of
  // the part looks back as far as this.
  int PartStart = -1;
};

// The part resume point the run waits on: setting one asks the run loop for
// a look of its own, as the statement after it must go back into the part.
struct PendingPartResumePoint : PartResumePoint {
  PendingPartResumePoint& operator=(const PartResumePoint& point) {
    PartResumePoint::operator=(point);
    if (Statement != 0) AskForPartResume();
    return *this;
  }
};

// What a name, by its slot number, found from one scope: the record (the
// local one, before its link is followed, or the global one), the local
// map's entry (null when found among the globals), and the stamp of the two
// maps it was found in (see FindBySlot).
struct FoundSlot {
  VariableRecord* Record = nullptr;
  VariableMap::value_type* Local = nullptr;
  uint64_t Stamp = ~uint64_t(0);
};

// Each record starts a cache line: the table's stride once kept the hot
// fields of every level on lines of their own, and the run loop is measurably
// slower when a level's fields straddle two lines.
struct alignas(64) ScopeRecord {
  VariableMap Variables;
  int CallKind = 0;  // 0 globals, 1 SUB, 2 FUNCTION, 3 interrupt SUB
  int ReturnStatement = 0;
  PartResumePoint ReturnInto;  // set after the call when it stood in a part
  Text RoutineName;
  int LoopBase = 0;
  int SelectBase = 0;  // SelectDepth when the call began
  Text StaticNames;
  // The call's linked records (STATIC adds more in the middle of a call).
  std::vector<ByRefPlace> ByRefPlaces;
  KeptFrame Frame;
  // The records the calls below this one held when it began: with its own,
  // at least as many as the local variables active (a record names one
  // variable or none), so the limit's count is made only near it.
  size_t RecordsBelow = 0;
  // How many STATIC arrays the call noted sharing the store's block.
  int SharedStatics = 0;
  // The header of the SUB whose plain return last left this level, its
  // frame kept just as its next call enters it (the records it bound, no
  // record made, no STATIC name): a call of it without arguments enters
  // without a look at them. 0 from the moment any call enters the level.
  int PlainSeal = 0;
};

constexpr int kScopeCount = 65;
extern ScopeRecord ScopeTable[kScopeCount];
extern LocalsFront LocalsFronts[kScopeCount];
extern int ScopeLevel;
// What each name found from each scope, by the name's slot number
// (NameSlotOf); grown as names are found. (Beside the table, not in it: a
// scope record of 512 bytes is indexed with a shift.)
extern std::vector<FoundSlot> ScopeSlots[kScopeCount];
// The look-up caches' rule: something found by name when PlainRecordChanges
// was `changes`, at scope level `level`, is still what a look-up would find.
inline bool FindStillHolds(uint64_t changes, int level) {
  return changes == PlainRecordChanges && level == ScopeLevel;
}
extern VariableMap StaticStore;
// Counts the keys the store has gained: a list of its keys made when it was
// `n` still holds those it had, while each is still found there.
extern uint64_t StaticStoreGrowth;
extern int OptionDefault;   // 0 FLOAT, 1 INTEGER, 2 STRING, 3 NONE
extern int OptionExplicit;  // 0 or 1
extern int OptionBase;      // 0 or 1

// A name's slot number: one for each key text a decoded reference finds
// (the same text in any routine), the place in every scope's Slots where
// what it found there is kept; -1 once there are too many.
int32_t NameSlotOf(const Text& key);
// The stamp a scope's found slots hold under: it moves whenever a record is
// made in or freed from the scope's map or freed from the globals, which is
// when a name may find another record there (a parked record is told apart
// where it is read).
inline uint64_t SlotStamp(const ScopeRecord& scope) {
  return scope.Variables.Shape() + ScopeTable[0].Variables.Removals();
}
// What the name of `slot` finds from the current scope, as a look-up by
// name would (a parameter's caller's record, a local hiding a global), when
// the scope holds what it held when the name was last found there; null
// otherwise (the caller finds it by name: FindBySlot). No name is read, so
// the same reference reaches each level's own record in a recursion.
[[gnu::always_inline]] inline VariableRecord* SlotRecord(int32_t slot, int& scope) {
  const std::vector<FoundSlot>& foundSlots = ScopeSlots[ScopeLevel];
  if (size_t(uint32_t(slot)) >= foundSlots.size()) return nullptr;
  const FoundSlot& found = foundSlots[size_t(slot)];
  const ScopeRecord& top = ScopeTable[ScopeLevel];
  if (found.Stamp != SlotStamp(top)) return nullptr;
  if (found.Local != nullptr) {
    if (top.Variables.IsParkedEntry(found.Local)) [[unlikely]]
      return nullptr;
    scope = ScopeLevel;
  } else {
    scope = 0;
  }
  return Resolved(found.Record);
}
// The record of `key` from the current scope as LookUpVariable finds it,
// through its slot when that holds; else found by name, and the slot (its
// number taken when it has none) noted for the next time.
VariableRecord* FindBySlot(const Text& key, int32_t& slot, int& scope);
// The same for an array's descriptor, `name` without "()".
VariableRecord* DescriptorBySlot(const Text& name, int32_t& slot, int& scope);

// Counts SUB and FUNCTION entries. Records are erased only by routines
// (their locals, ERASE, CLEAR, REDIM run as statements), so a record pointer
// taken while this count stays the same is still good: hot paths keep the
// pointer instead of looking the key up again.
extern uint64_t RoutineEntries;

// The key and scope of the target the last ParseVariableRef resolved (the
// element's key when it was an element); empty key when none.
extern Text LastRefKey;
extern int LastRefScope;

// The record of `key` in the local scope, else among the globals, and the
// scope it was found in; nullptr when neither has it. The key may name the
// variable with any suffix that says its type, or with none (one name is one
// variable); one whose suffix says another type finds nothing. (For an
// element key: the element as the map shows it, to read; stores go through
// a VarRef.)
VariableRecord* LookUpVariable(const Text& key, int& scope);
// A name the look-up above did not find that the local scope, else the
// globals, hold under another spelling with a type its suffix does not say
// (N! where N% is): true after raising the clash, which names both.
bool RefuseNameClash(const Text& key);
// Whether a name written with `suffix` (0 for none, which fits any type)
// may stand for a variable of the type: the suffix must say it.
bool SuffixFitsType(char16_t suffix, int kind, int isInteger);
// "N% is an integer variable, so it can't be used as N! (a name is one
// variable, of one type)": `written` for the variable `found` of that type
// (with "()" for an array); the run and the checker say it alike.
Text NameClashProblem(const Text& written, const Text& found, int kind, int isInteger, bool constant, bool array);
int FindVariableScope(const Text& key);
VariableRecord* FindVariable(const Text& key);
// (Inlined: every call of a routine asks it for each parameter.)
inline void TypeFromSuffix(TextView name, int& kind, int& isInteger) {
  const char16_t last = name.empty() ? 0 : name.back();
  if (last == u'$') {
    kind = 1;
    isInteger = 0;
  } else if (last == u'%') {
    kind = 0;
    isInteger = 1;
  } else if (last == u'!') {
    kind = 0;
    isInteger = 0;
  } else {
    kind = OptionDefault == 2 ? 1 : 0;
    isInteger = OptionDefault == 1 ? 1 : 0;
  }
}
// A variable name of more than kMaxNameLength characters (the suffix not
// counted): true after raising the error.
bool RefuseLongName(TextView name);
bool NameTooLong(TextView name);
// "Variable name NAME is too long (at most 31 characters)".
Text LongNameProblem(TextView name);
// A constant's suffix must agree with its value (the boards' documentation,
// CONST): an integer constant takes no value with a fractional part, which
// storing would round away. The refusal, or empty when the value fits.
Text ConstantValueProblem(const Text& name, int isInteger, const ValueRecord& value);
// The boards keep a STATIC variable under its routine's name and its own
// together, which may have at most 31 characters (type suffixes not
// counted, as in any name). The refusal, or empty when they fit.
Text StaticNameProblem(const Text& routine, const Text& name);
// Under OPTION DEFAULT NONE a variable, parameter or FUNCTION result whose
// name has no suffix must be given a type: true after raising "Variable
// type not specified" for such a name.
inline bool RefuseUntypedName(TextView name) {
  if (OptionDefault != 3) return false;
  const char16_t last = name.empty() ? 0 : name.back();
  if (last == u'$' || last == u'%' || last == u'!') return false;
  RaiseError("Variable type not specified");
  return true;
}
// Reads "AS INTEGER", "AS FLOAT" or "AS STRING" when AS follows (given says
// whether it did); false, with nothing raised, when AS names anything else.
bool ReadAsType(bool& given, int& kind, int& isInteger);
bool ParseAsType(int& kind, int& isInteger);
// The same, telling whether AS was there.
bool ParseAsType(int& kind, int& isInteger, bool& given);
// Stores a value into a variable or element, checked: "Cannot change a
// constant", "Expected a string", "Number out of range for an integer"...
void AssignVariableChecked(const VarRef& target, const ValueRecord& value);
// A text stored into a string variable or element as AssignVariableChecked
// stores a string value, without a value record to carry it.
void AssignVariableText(const VarRef& target, const Text& text);
// A number stored where it needs no conversion and no check: into a float
// variable or element, or an integer into an integer one (most stores).
// False, with nothing done, for any other store.
inline bool StoreMatchingNumber(const VarRef& target, const ValueRecord& value) {
  if (!value.IsNumber()) return false;
  if (VariableRecord* record = target.Record()) {
    if (record->Kind != 0 || record->IsConstant) return false;
    if (!record->IsInteger) record->SetFloat(value.Number());
    else if (value.IsInteger()) record->SetInteger(value.Integer());
    else return false;
    return true;
  }
  ArrayValues* array = target.Array();
  if (array->Kind() != 0) return false;
  if (!array->IsInteger()) array->SetFloat(target.Position(), value.Number());
  else if (value.IsInteger()) array->SetInteger(target.Position(), value.Integer());
  else return false;
  return true;
}
// Stores a value into a variable or element (checked as above).
inline void AssignVariable(const VarRef& target, const ValueRecord& value) {
  if (!StoreMatchingNumber(target, value)) AssignVariableChecked(target, value);
}
inline void AssignVariable(VariableRecord& target, const ValueRecord& value) { AssignVariable(VarRef(&target), value); }
void StoreVariableInScope(int scope, const Text& key, int kind, int isInteger, const ValueRecord& value);
void LoadVarValue(int scope, const Text& key, int kind, ValueRecord& out);
// A record's or element's value (inline: every read of a variable comes here).
inline void GetVariableValue(const VariableRecord& record, ValueRecord& out) {
  if (record.Kind == 1) out.SetString(record.Text);
  else if (record.IsInteger) out.SetInteger(record.Integer());
  else out.SetFloat(record.Number());
}
inline void GetVariableValue(const VarRef& target, ValueRecord& out) {
  if (const VariableRecord* record = target.Record()) {
    GetVariableValue(*record, out);
    return;
  }
  const ArrayValues& a = *target.Array();
  const int64_t position = target.Position();
  if (a.Kind() == 1) out.SetString(a.TextAt(position));
  else if (a.IsInteger()) out.SetInteger(a.NumberBits()[position]);
  else out.SetFloat(a.Number(position));
}
inline void MakeNumberValue(ValueRecord& out, double number) { out.SetFloat(number); }
inline void MakeIntegerValue(ValueRecord& out, int64_t number) { out.SetInteger(number); }
// The whole number an integer record stores for a value: false after
// raising the error when a float is beyond the 64-bit range or NaN.
bool IntegerFromValue(const ValueRecord& value, int64_t& out);
// The longest text a long string (or a file line read whole) may be:
// 16,777,216 characters. A string value holds at most kMaxStringLength.
constexpr int64_t kMaxTextLength = 16 * 1024 * 1024;
// True when a text of `length` characters may be made; otherwise raises
// "String too long" and gives false.
bool TextLengthAllowed(int64_t length);
// True when a string value of `length` characters may be made (at most
// kMaxStringLength); otherwise raises "String too long" and gives false.
bool StringLengthAllowed(int64_t length);
void SetStringResult(ValueRecord& out, const Text& text);
void SetStringResult(ValueRecord& out, Text&& text);
void CopyVariableRecord(VariableRecord& target, const VariableRecord& source);
VariableRecord* CheckNewVariableName(int scope, const Text& key, int kind, int isInteger);
// The refusal of a variable, array or constant (`what`: "a variable" or "an
// array") named after one of the program's SUBs or FUNCTIONs, whatever
// suffix either is written with, for the run and the checker; empty for any
// other name. A FUNCTION's result inside it is no such name: its call makes it.
Text RoutineNamedVariableProblem(const Text& name, const char16_t* what = u"a variable");
// Raises RoutineNamedVariableProblem's refusal of a new variable's name;
// true when it did.
bool RefuseRoutineName(const Text& name, bool isArray = false);
// The boards hold at most so many global variables and constants, and so
// many local variables over all the calls active at once (BoardLimit): a
// structure counts once, its members and an array's elements are part of it.
// Whether a new variable `key` may be made in `scope` (0 the globals, else
// that call level's); false after raising the refusal.
// (Inlined: below any board's limit it counts nothing; LOCAL asks it for
// each name at every call.)
bool CountedRoomForVariable(int scope, const Text& key);
inline bool RoomForVariable(int scope, const Text& key);
inline BoardLimit VariableLimitOf(int scope) {
  return scope == 0 ? BoardLimit::kGlobalVariables : BoardLimit::kLocalVariables;
}
// At least as many as the variables counted against the scope's limit: its
// records, with a call level's the records of the calls below it.
[[gnu::always_inline]] inline size_t RecordsCounted(int scope) {
  const ScopeRecord& record = ScopeTable[scope];
  return (scope == 0 ? 0 : record.RecordsBelow) + record.Variables.RecordCount();
}
// Whether the variables of `scope` (with a call level, the locals of the
// calls up to it) are within the limit after several were made at once (a
// call's parameters, STATIC, VAR RESTORE); false after raising the refusal.
// (Inlined: every call asks it, and below any board's limit it counts nothing.)
inline bool RoomForVariable(int scope, const Text& key) {
  return RecordsCounted(scope) < size_t(FewestOnAnyBoard(VariableLimitOf(scope))) ||
         CountedRoomForVariable(scope, key);
}
bool CountedVariablesWithinLimit(int scope);
[[gnu::always_inline]] inline bool VariablesWithinLimit(int scope) {
  // (Both limits worked out when compiled: a call's entry asks at every call.)
  constexpr size_t globals = size_t(FewestOnAnyBoard(BoardLimit::kGlobalVariables));
  constexpr size_t locals = size_t(FewestOnAnyBoard(BoardLimit::kLocalVariables));
  return RecordsCounted(scope) <= (scope == 0 ? globals : locals) || CountedVariablesWithinLimit(scope);
}
// What the count above starts from when a call at `level` begins.
[[gnu::always_inline]] inline void NoteRecordsBelow(int level) {
  ScopeTable[level].RecordsBelow = level > 1 ? RecordsCounted(level - 1) : 0;
}
// Makes the block of the array just declared under `key` (descriptor
// "NAME()"), so a declaration the memory budget cannot hold fails at once;
// its pages cost the host nothing until elements are written. After "Not
// enough memory" the descriptor is taken away again (false).
bool MakeArrayBlock(int scope, const Text& key);
// Reads an assignment target at the cursor: a variable (made as a global
// when new), an element or a structure member; null after an error. Sets
// LastRefKey and LastRefScope.
VarRef ParseVariableRef();
// ParseVariableRef's plain variable `name` (upper-cased, with its suffix),
// found, or made as a global when new, with the same refusals.
VarRef PlainTargetNamed(const Text& name);
// PlainTargetNamed through the name's slot (see FindBySlot): a variable
// found there is not made, and only its scope is noted (LastRefScope).
VarRef PlainTargetBySlot(const Text& name, int32_t& slot);
// The global plain variable `key`, made (typed by its suffix and OPTION
// DEFAULT, with no value) when it is not there: as an assignment to a new
// name or a reading of one makes it.
VariableRecord& MakeGlobalVariable(const Text& key);
// A target found earlier, looked up again by key after code ran that may
// have erased or re-made it; raises an error and gives null when it is gone
// for good.
VarRef RefindVariable(int scope, const Text& key);
void DeclareVariables(TextView text, int kind);
// The type DIM and LOCAL may give before their names ([AS] INTEGER, FLOAT or
// STRING) at the parse cursor: true, with the type, when it stands there;
// false with the cursor where it was otherwise.
bool ReadLeadingType(int& kind, int& isInteger);
void SetNumericVariable(const Text& name, double number);
void ClearCommand(TextView text);
void EraseCommand(TextView text);
// A program statement's ERASE run from the form its first run kept (number
// `form`, from 1); false when none is kept.
bool RunEraseStatement(int statement, uint32_t form);
// The program's decodes are forgotten: so are the ERASE forms.
void ForgetEraseForms();
void ListVariables();
Text DescribeVariable(const Text& key, const VariableRecord& record);
// The number of a record as the variables list shows it (an integer with
// all its digits).
Text FormatRecordNumber(const VariableRecord& record);

// Test support and run start: every scope emptied, options back to 0.
void ResetVariables();
