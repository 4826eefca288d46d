// The variable store: scopes, look-up, storing, DIM/LOCAL/CONST, STATIC,
// CLEAR and ERASE.
#include "interp/values/variables.h"

#include <deque>
#include <algorithm>
#include <cmath>
#include <memory>

#include "interp/values/arrays.h"
#include "interp/program/board_limits.h"
#include "interp/program/loader.h"
#include "interp/statements/calls.h"
#include "interp/run/decoded_text.h"
#include "interp/expressions/eval.h"
#include "interp/values/format.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/program/run_state.h"
#include "interp/values/structs.h"
#include "interp/program/word_lists.h"

ScopeRecord ScopeTable[kScopeCount];
LocalsFront LocalsFronts[kScopeCount];
std::vector<FoundSlot> ScopeSlots[kScopeCount];
int ScopeLevel = 0;
VariableMap StaticStore;
uint64_t StaticStoreGrowth = 0;
int OptionDefault = 0;
int OptionExplicit = 0;
int OptionBase = 0;
uint64_t RoutineEntries = 0;
Text LastRefKey;
int LastRefScope = 0;

uint64_t PlainRecordChanges = 0;

namespace {

// The names a program reads over and over (loop counters, array names) are
// remembered with the record they were found at; an entry holds while no
// plain record was made or freed anywhere and the scope level is the same.
struct LookupEntry {
  Text Key;
  uint64_t Changes = ~uint64_t(0);
  int Level = -1;
  int Scope = 0;
  VariableRecord* Record = nullptr;
};
LookupEntry LookupCache[64];

LookupEntry& LookupSlot(const Text& key) {
  const size_t n = key.size();
  return LookupCache[(n * 7 + key[0] * 3 + key[n - 1] + (n > 2 ? key[1] * 5 : 0)) & 63];
}

// Whether `key` reaches the record the map holds under another spelling of
// its name. A bare INV is the operator, whatever INV% the program has.
bool SpellingFits(const Text& key, const VariableRecord& record) {
  size_t nameEnd, stemLength;
  SplitVariableKey(key, nameEnd, stemLength);
  if (stemLength < nameEnd) return SuffixFitsType(key[stemLength], record.Kind, record.IsInteger);
  return !(nameEnd == 3 && key.compare(0, 3, u"INV") == 0);
}

// Whether a key and the key a map found for it (one variable's: they differ
// in the name's suffix at most) are written alike. The look-ups are given
// names, markers, descriptors and element keys: only the last two hold a
// bracket, and the others end in their suffix.
[[gnu::always_inline]] inline bool SameSpelling(const Text& found, const Text& key) {
  if (found.size() != key.size()) return false;
  if (key.empty()) return true;
  return key.back() == u')' ? SameKeyText(found, key) : found.back() == key.back();
}

// The local scope first, then the globals. A name that the scope holds with
// a type its suffix does not say is found nowhere: a local hides the
// global of its name, and the name's user raises the clash (RefuseNameClash).
VariableRecord* SearchScopes(const Text& key, int& scope) {
  if (ScopeLevel > 0) {
    auto& local = ScopeTable[ScopeLevel].Variables;
    auto it = local.find(key);
    if (it != local.end()) {
      if (!SameSpelling(it->first, key) && !SpellingFits(key, it->second)) return nullptr;
      scope = ScopeLevel;
      return Resolved(&it->second);
    }
  }
  auto& globals = ScopeTable[0].Variables;
  auto it = globals.find(key);
  if (it == globals.end()) return nullptr;
  if (!SameSpelling(it->first, key) && !SpellingFits(key, it->second)) return nullptr;
  scope = 0;
  return &it->second;
}

}  // namespace

Text NameClashProblem(const Text& written, const Text& found, int kind, int isInteger, bool constant, bool array) {
  const char16_t* type = kind == 1 ? u"a string" : isInteger ? u"an integer" : u"a float";
  const char16_t* what = constant ? u" constant" : array ? u" array" : u" variable";
  return found + u" is " + type + what + u", so it can't be used as " + written +
         u" (a name is one variable, of one type)";
}

bool SuffixFitsType(char16_t suffix, int kind, int isInteger) {
  if (suffix == u'$') return kind == 1;
  if (suffix == u'%') return kind == 0 && isInteger;
  if (suffix == u'!') return kind == 0 && !isInteger;
  return true;
}

bool RefuseNameClash(const Text& key) {
  for (int scope = ScopeLevel;; scope = 0) {
    auto& map = ScopeTable[scope].Variables;
    auto it = map.find(key);
    if (it != map.end()) {
      if (SameText(it->first, key) || SpellingFits(key, it->second)) return false;
      const VariableRecord& r = it->second;
      RaiseError(NameClashProblem(key, it->first, r.Kind, r.IsInteger, r.IsConstant != 0, r.Dims > 0));
      return true;
    }
    if (scope == 0) return false;
  }
}

VariableRecord* LookUpVariable(const Text& key, int& scope) {
  // Element keys are not remembered: making an element is no plain change.
  if (key.empty() || IsElementKey(key)) return SearchScopes(key, scope);
  LookupEntry& entry = LookupSlot(key);
  if (FindStillHolds(entry.Changes, entry.Level) && SameText(entry.Key, key)) {
    scope = entry.Scope;
    return entry.Record;
  }
  VariableRecord* record = SearchScopes(key, scope);
  if (record) {
    entry.Key = key;
    entry.Changes = PlainRecordChanges;
    entry.Level = ScopeLevel;
    entry.Scope = scope;
    entry.Record = record;
  }
  return record;
}

namespace {

// The slot numbers given so far, by key text. Bounded: past the bound a
// reference finds its name by text, as before slots.
constexpr size_t kMaxNameSlots = 4096;
std::unordered_map<Text, int32_t>& NameSlots() {
  static std::unordered_map<Text, int32_t> slots;
  return slots;
}

// After `key` was found by name from the current scope (`record`, at
// `scope`): the entry it was found at noted in the scope's slot for the next
// find, when it is written as the key is (a look-up by another spelling
// also tests the type). A global is noted only while no local record is
// parked here, so that taking one back cannot hide it unnoticed.
void NoteFoundSlot(const Text& key, int32_t& slot, int scope) {
  if (slot < 0) slot = NameSlotOf(key);
  if (slot < 0) return;
  ScopeRecord& top = ScopeTable[ScopeLevel];
  VariableMap& map = ScopeTable[scope].Variables;
  if (scope != ScopeLevel && (scope != 0 || top.Variables.ParkedCount() != 0)) return;
  auto it = map.find(key);
  if (it == map.end() || it.IsElement() || !SameKeyText(it->first, key)) return;
  std::vector<FoundSlot>& foundSlots = ScopeSlots[ScopeLevel];
  if (foundSlots.size() <= size_t(slot)) foundSlots.resize(size_t(slot) + 1);
  FoundSlot& found = foundSlots[size_t(slot)];
  found.Record = &it->second;
  found.Local = scope == ScopeLevel && scope != 0 ? &*it : nullptr;
  found.Stamp = SlotStamp(top);
}

}  // namespace

int32_t NameSlotOf(const Text& key) {
  auto& slots = NameSlots();
  auto it = slots.find(key);
  if (it != slots.end()) return it->second;
  if (slots.size() >= kMaxNameSlots) return -1;
  const int32_t slot = int32_t(slots.size());
  slots.emplace(key, slot);
  return slot;
}

VariableRecord* FindBySlot(const Text& key, int32_t& slot, int& scope) {
  if (VariableRecord* record = SlotRecord(slot, scope)) return record;
  VariableRecord* record = LookUpVariable(key, scope);
  if (record != nullptr && !key.empty() && !IsElementKey(key)) NoteFoundSlot(key, slot, scope);
  return record;
}

VariableRecord* DescriptorBySlot(const Text& name, int32_t& slot, int& scope) {
  if (VariableRecord* record = SlotRecord(slot, scope)) return record;
  static Text descKey;
  descKey = name;
  descKey += u"()";
  VariableRecord* record = LookUpVariable(descKey, scope);
  if (record != nullptr) NoteFoundSlot(descKey, slot, scope);
  return record;
}

int FindVariableScope(const Text& key) {
  int scope = -1;
  return LookUpVariable(key, scope) ? scope : -1;
}

VariableRecord* FindVariable(const Text& key) {
  int scope = 0;
  return LookUpVariable(key, scope);
}

bool ReadAsType(bool& given, int& kind, int& isInteger) {
  given = MatchKeyword(u"AS");
  if (!given) return true;
  if (MatchKeyword(u"INTEGER")) {
    kind = 0;
    isInteger = 1;
  } else if (MatchKeyword(u"FLOAT")) {
    kind = 0;
    isInteger = 0;
  } else if (MatchKeyword(u"STRING")) {
    kind = 1;
    isInteger = 0;
  } else {
    return false;
  }
  return true;
}

bool ParseAsType(int& kind, int& isInteger) {
  bool given = false;
  return ParseAsType(kind, isInteger, given);
}

bool ParseAsType(int& kind, int& isInteger, bool& given) {
  if (ReadAsType(given, kind, isInteger)) return true;
  RaiseError("Expected INTEGER, FLOAT or STRING");
  return false;
}

// An integer record keeps its number exactly: an integer value as it is, a
// float rounded halves away from zero; a float that no 64-bit integer can
// hold is refused rather than stored as some other number.
bool IntegerFromValue(const ValueRecord& value, int64_t& out) {
  if (value.IsInteger()) {
    out = value.Integer();
    return true;
  }
  const double r = std::round(value.Number());
  if (!InInt64Range(r)) {
    RaiseError("Number out of range for an integer");
    return false;
  }
  out = int64_t(r);
  return true;
}

namespace {

// A string of `length` characters fits the target: at most kMaxStringLength,
// and for an element of an array DIMmed with LENGTH, or a structure member
// declared with one, at most that. Otherwise raises "String too long" (false).
bool StringFitsTarget(const VarRef& target, int64_t length) {
  if (!StringLengthAllowed(length)) return false;
  if (const ArrayValues* array = target.Array()) {
    if (length <= array->TextLimit()) return true;
    RaiseError(u"String too long (the array's LENGTH is " + IntToText(array->TextLimit()) + u")");
    return false;
  }
  const int64_t limit = target.Record()->TextLimit;
  if (length <= limit) return true;
  RaiseError(u"String too long (the " + Text(target.Record()->LimitIsArrays ? u"array" : u"member") +
             u"'s LENGTH is " + IntToText(limit) + u")");
  return false;
}

}  // namespace

void AssignVariableChecked(const VarRef& target, const ValueRecord& value) {
  if (target.IsConstant()) {
    RaiseError("Cannot change a constant");
    return;
  }
  if (target.Kind() == 1) {
    if (!value.IsString()) {
      RaiseError("Expected a string");
      return;
    }
    return AssignVariableText(target, value.Str());
  }
  if (!value.IsNumber()) {
    RaiseError("Expected a number");
    return;
  }
  if (!target.IsInteger()) {
    target.SetFloat(value.Number());
    return;
  }
  int64_t whole = 0;
  if (IntegerFromValue(value, whole)) target.SetInteger(whole);
}

void AssignVariableText(const VarRef& target, const Text& text) {
  if (target.IsConstant()) {
    RaiseError("Cannot change a constant");
    return;
  }
  if (target.Array() || int64_t(text.size()) > target.Record()->TextLimit) {
    if (!StringFitsTarget(target, int64_t(text.size()))) return;
  }
  target.SetText(text);
}

bool StoreRecordText(VariableRecord& record, const Text& text) {
  if (!record.TextCharge.Set(int64_t(text.size()) * int64_t(sizeof(char16_t)))) return false;
  record.Text = text;
  return true;
}

bool StoreRecordText(VariableRecord& record, Text&& text) {
  if (!record.TextCharge.Set(int64_t(text.size()) * int64_t(sizeof(char16_t)))) return false;
  record.Text = std::move(text);
  return true;
}

bool MakeArrayBlock(int scope, const Text& key) {
  auto& map = ScopeTable[scope].Variables;
  auto desc = map.find(key);
  if (desc == map.end() || ElementsOf(desc->second) != nullptr) return true;
  map.erase(key);
  return false;
}

bool BlockFitsManyDimensions(const ArrayValues& a, const VariableRecord& desc) {
  if (a.Dims() != desc.Dims || a.Kind() != desc.Kind || a.IsInteger() != (desc.Kind == 1 ? 0 : desc.IsInteger))
    return false;
  for (int k = 0; k < desc.Dims; ++k) {
    const int64_t e = DimensionBound(desc, k) + 1;
    if (a.Extent(k) != (e < 1 ? 1 : e)) return false;
  }
  return true;
}

ArrayValues* ElementsOf(VariableRecord& desc) {
  if (desc.Dims < 1 || desc.Dims > kMaxArrayDims) return nullptr;
  ArrayValues* a = desc.Elements.get();
  if (a != nullptr && BlockFitsDescriptor(*a, desc)) return a;
  // (Bounds come checked from DIM and REDIM; a block is never larger than
  // the budget could hold anyway.)
  int64_t extents[kMaxArrayDims];
  int64_t positions = 1;
  for (int k = 0; k < desc.Dims; ++k) {
    const int64_t e = DimensionBound(desc, k) + 1;
    extents[k] = e < 1 ? 1 : e;
    if (extents[k] > kProgramMemoryBudget || positions * extents[k] > kProgramMemoryBudget / 8) {
      RaiseError("Not enough memory");
      return nullptr;
    }
    positions *= extents[k];
  }
  const int isInteger = desc.Kind == 1 ? 0 : desc.IsInteger;
  if (a != nullptr && a->Kind() == desc.Kind && a->IsInteger() == isInteger) {
    // Bounds changed under the block: the elements that still fit stay. A
    // block another descriptor or a bound element shares keeps its shape for
    // them: this descriptor goes on with a copy of its own.
    if (desc.Elements.IsShared()) {
      auto own = ArrayValues::Copy(*a);
      if (!own) return nullptr;
      desc.Elements.reset(std::move(own));
      a = desc.Elements.get();
    }
    return a->Reshape(desc.Dims, extents) ? a : nullptr;
  }
  auto block = ArrayValues::Make(desc.Kind, isInteger, desc.Dims, extents);
  if (!block) return nullptr;
  desc.Elements.reset(std::move(block));
  return desc.Elements.get();
}

void StoreVariableInScope(int scope, const Text& key, int kind, int isInteger, const ValueRecord& value) {
  if (scope < 0 || scope >= kScopeCount) return;
  VarRef target = ScopeTable[scope].Variables.Make(key, kind, isInteger);
  if (target) AssignVariable(target, value);
}

void LoadVarValue(int scope, const Text& key, int kind, ValueRecord& out) {
  if (kind == 1) out.SetString(Text());
  else out.SetFloat(0);
  if (scope < 0 || scope >= kScopeCount) return;
  VarRef found = ScopeTable[scope].Variables.Ref(key);
  if (!found) return;
  if (kind == 1) out.SetString(found.Str());
  else if (found.IsInteger()) out.SetInteger(found.Integer());
  else out.SetFloat(found.Number());
}

bool TextLengthAllowed(int64_t length) {
  if (length <= kMaxTextLength) return true;
  RaiseError(u"String too long (at most " + IntToText(kMaxTextLength) + u" characters)");
  return false;
}

bool NameTooLong(TextView name) {
  size_t length = name.size();
  const size_t paren = name.find(u'(');
  if (paren != TextView::npos) length = paren;
  if (length > 0 && (name[length - 1] == u'$' || name[length - 1] == u'%' || name[length - 1] == u'!')) --length;
  return length > kMaxNameLength;
}

Text LongNameProblem(TextView name) {
  return u"Variable name " + Text(NameBeforeParen(name)) + u" is too long (at most " +
         IntToText(int64_t(kMaxNameLength)) + u" characters)";
}

bool RefuseLongName(TextView name) {
  if (!NameTooLong(name)) return false;
  RaiseError(LongNameProblem(name));
  return true;
}

bool StringLengthAllowed(int64_t length) {
  if (length <= kMaxStringLength) return true;
  RaiseError("String too long");
  return false;
}

void SetStringResult(ValueRecord& out, const Text& text) { out.SetString(text); }

void SetStringResult(ValueRecord& out, Text&& text) { out.SetString(std::move(text)); }

void CopyVariableRecord(VariableRecord& target, const VariableRecord& source) { target = source; }

namespace {

// A new variable may not take the name of a built-in read without brackets
// (reading it back would call the built-in), nor an array that of any
// built-in, nor the name of the operator INV, nor be longer than the boards
// allow, nor that of one of the program's routines. `name` stands without
// brackets. True after raising the error.
bool RefuseBuiltinName(const Text& name, bool isArray = false) {
  if (RefuseLongName(name)) return true;
  if (name == u"INV") {
    RaiseError("INV is an operator, so it can't be a variable: choose another name");
    return true;
  }
  if (IsReservedKeyword(name)) {
    RaiseError(ReservedNameProblem(name, isArray ? u"an array" : u"a variable"));
    return true;
  }
  if (IsBuiltinVariableName(name, isArray)) {
    RaiseError(BuiltinNameProblem(name, isArray ? u"an array" : u"a variable"));
    return true;
  }
  return RefuseRoutineName(name, isArray);
}

// Whether `key` is a member of a structure whose marker the map holds
// ("P.X" of "P{}", "P.Q{}" and "P.Q.X" of "P{}"): no variable of its own.
bool IsStructureMemberKey(const VariableMap& map, const Text& key) {
  for (size_t dot = key.find(u'.'); dot != Text::npos; dot = key.find(u'.', dot + 1))
    if (map.count(key.substr(0, dot) + u"{}")) return true;
  return false;
}

// The variables a scope's records name: each variable, constant, array and
// structure once.
size_t NamedVariables(const VariableMap& map) {
  size_t count = 0;
  for (const auto& entry : map.Records())
    if (!IsElementKey(entry.first) && !IsStructureMemberKey(map, entry.first)) ++count;
  return count;
}

// The variables counted against the scope's limit: the globals, or the
// locals of the calls up to that level.
size_t VariablesCounted(int scope) {
  if (scope == 0) return NamedVariables(ScopeTable[0].Variables);
  size_t count = 0;
  for (int level = 1; level <= scope; ++level) count += NamedVariables(ScopeTable[level].Variables);
  return count;
}

}  // namespace

bool CountedRoomForVariable(int scope, const Text& key) {
  const BoardLimit limit = VariableLimitOf(scope);
  const size_t allowed = size_t(BoardAllows(limit));
  if (RecordsCounted(scope) < allowed) return true;
  if (IsElementKey(key) || IsStructureMemberKey(ScopeTable[scope].Variables, key)) return true;
  if (VariablesCounted(scope) < allowed) return true;
  RaiseError(TooManyMessage(limit));
  return false;
}

bool CountedVariablesWithinLimit(int scope) {
  const BoardLimit limit = VariableLimitOf(scope);
  const size_t allowed = size_t(BoardAllows(limit));
  if (RecordsCounted(scope) <= allowed || VariablesCounted(scope) <= allowed) return true;
  RaiseError(TooManyMessage(limit));
  return false;
}

// The boards refuse a variable named after a routine of the program, and
// reading the name would run the routine rather than give the value. Only
// a new name pays for the look-ups: one per suffix the routine may have.
Text RoutineNamedVariableProblem(const Text& name, const char16_t* what) {
  if (SubMap.empty()) return Text();
  Text routine = StripTypeSuffix(NameBeforeParen(name));
  const size_t baseLength = routine.size();
  for (const char16_t suffix : {u'\0', u'$', u'%', u'!'}) {
    routine.resize(baseLength);
    if (suffix != u'\0') routine.push_back(suffix);
    if (!SubMap.count(routine)) continue;
    return routine + u" is the name of " + (FunctionSet.count(routine) ? u"a FUNCTION" : u"a SUB") +
           u", so it can't be " + what + u": choose another name";
  }
  return Text();
}

bool RefuseRoutineName(const Text& name, bool isArray) {
  const Text problem = RoutineNamedVariableProblem(name, isArray ? u"an array" : u"a variable");
  if (problem.empty()) return false;
  RaiseError(problem);
  return true;
}

VariableRecord* CheckNewVariableName(int scope, const Text& key, int kind, int isInteger) {
  auto& map = ScopeTable[scope].Variables;
  Text base = NameBeforeParen(key);
  const bool isArray = base.size() != key.size();
  if (RefuseBuiltinName(base, isArray)) return nullptr;
  auto it = map.find(key);
  if (it != map.end()) {
    RaiseError(key + u" is already declared");
    return nullptr;
  }
  if (!RoomForVariable(scope, key)) return nullptr;
  if (isArray && IsUnreservedWord(base)) BuiltinNamesTaken = true;
  VariableRecord& r = map[key];
  r.Kind = kind;
  r.IsInteger = isInteger;
  return &r;
}

VarRef ParseVariableRef() {
  LastRefKey.clear();
  LastRefScope = 0;
  Text name = ReadName();
  if (name.empty()) {
    RaiseError("Variable name expected");
    return VarRef();
  }
  if (PeekCode() == u'(') return GetArrayElement(name, true);
  return PlainTargetNamed(name);
}

VarRef PlainTargetNamed(const Text& name) {
  int scope = 0;
  if (VariableRecord* found = LookUpVariable(name, scope)) {
    LastRefKey = name;
    LastRefScope = scope;
    return found;
  }
  // Only a new variable pays for these tests: an existing one was found above.
  if (RefuseBuiltinName(name) || RefuseNameClash(name)) return VarRef();
  if (OptionExplicit) {
    RaiseError(name + u" is not declared");
    return VarRef();
  }
  if (RefuseUntypedName(name)) return VarRef();
  if (!RoomForVariable(0, name)) return VarRef();
  VariableRecord* record = &MakeGlobalVariable(name);
  LastRefKey = name;
  LastRefScope = 0;
  return record;
}

VarRef PlainTargetBySlot(const Text& name, int32_t& slot) {
  int scope = 0;
  if (VariableRecord* record = SlotRecord(slot, scope)) {
    LastRefScope = scope;
    return record;
  }
  const VarRef record = PlainTargetNamed(name);
  if (record) NoteFoundSlot(name, slot, LastRefScope);
  return record;
}

VarRef RefindVariable(int scope, const Text& key) {
  if (key.empty() || scope < 0 || scope >= kScopeCount) return VarRef();
  auto& map = ScopeTable[scope].Variables;
  if (VarRef found = map.Ref(key)) return found;
  // The record was erased while the value was being worked out.
  size_t nameLength = 0;
  int dims = 0;
  uint32_t indexes[kMaxArrayDims];
  if (SplitElementKey(key, nameLength, dims, indexes)) {
    const Text name = key.substr(0, nameLength);
    auto d = map.find(name + u"()");
    if (d == map.end()) {
      RaiseError(u"Array " + name + u" is not declared (use DIM " + name + u"(n))");
      return VarRef();
    }
    const VariableRecord& desc = d->second;
    if (desc.Dims != dims) {
      RaiseError(u"Array " + name + u" has " + IntToText(desc.Dims) + u" dimension(s)");
      return VarRef();
    }
    for (int k = 0; k < dims; ++k) {
      if (int64_t(indexes[k]) < OptionBase || int64_t(indexes[k]) > DimensionBound(desc, k)) {
        RaiseError("Index out of bounds");
        return VarRef();
      }
    }
    return map.Make(key, desc.Kind, desc.IsInteger);
  }
  if (key.find_first_of(u".({") != Text::npos) {
    RaiseError(BaseName(key) + u" is not declared");
    return VarRef();
  }
  // A plain variable: made again as a global, as an assignment to a new name is.
  if (OptionExplicit) {
    RaiseError(key + u" is not declared");
    return VarRef();
  }
  if (RefuseUntypedName(key)) return VarRef();
  if (ScopeTable[0].Variables.count(key) == 0 && !RoomForVariable(0, key)) return VarRef();
  return &MakeGlobalVariable(key);
}

VariableRecord& MakeGlobalVariable(const Text& key) {
  auto [g, made] = ScopeTable[0].Variables.try_emplace(key);
  if (made) TypeFromSuffix(key, g->second.Kind, g->second.IsInteger);
  return g->second;
}

Text ConstantValueProblem(const Text& name, int isInteger, const ValueRecord& value) {
  if (!isInteger || value.Kind() != 0 || value.IsInteger()) return Text();
  const double number = value.Number();
  if (std::isfinite(number) && number == std::floor(number)) return Text();
  return u"CONST " + name + u" is an integer: its value must be a whole number, not " + FormatValue(value);
}

Text StaticNameProblem(const Text& routine, const Text& name) {
  const size_t length = StripTypeSuffix(routine).size() + StripTypeSuffix(name).size();
  if (length <= kMaxNameLength) return Text();
  return u"STATIC " + name + u": the names of " + routine + u" and " + name + u" together have " +
         IntToText(int64_t(length)) + u" characters (at most " + IntToText(int64_t(kMaxNameLength)) + u")";
}

namespace {

// A refusal the run shares with the checker (empty for none): raised here
// when there is one, and then true.
bool RaisedProblem(const Text& problem) {
  if (problem.empty()) return false;
  RaiseError(problem);
  return true;
}

// One name of DIM / LOCAL / CONST with its bounds, type and initial value.
bool DeclareOne(int scope, int declKind, bool typed, int typedKind, int typedInteger) {
  Text name = ReadName();
  if (name.empty()) {
    RaiseError("Variable name expected");
    return false;
  }
  int kind, isInteger;
  TypeFromSuffix(name, kind, isInteger);
  if (typed) {
    kind = typedKind;
    isInteger = typedInteger;
  }
  int dims = 0;
  double raw[kMaxArrayDims] = {};
  if (MatchChar(u'(')) {
    dims = ReadArrayBounds(raw);
    if (dims == 0) return false;
  }
  int64_t bounds[kMaxArrayDims] = {};
  if (dims > 0 && !CheckArrayBounds(dims, raw, bounds)) return false;
  const int64_t bound1 = bounds[0], bound2 = bounds[1];
  // "AS <TYPE>": the structure module declares the rest of this name.
  if (declKind != 2 && DeclareStructure(scope, name, dims, bound1, bound2)) return !ErrorPending;
  // LENGTH n stands after the type or before it (DIM s(5) LENGTH 20 AS
  // STRING), once.
  int64_t textLimit = kMaxStringLength;
  bool lengthRead = false;
  auto readLength = [&lengthRead, &textLimit]() {
    if (lengthRead || !MatchKeyword(u"LENGTH")) return true;
    lengthRead = true;
    // Read below the comparison level: the "=" after the length starts the
    // initial value (DIM s$ LENGTH 10 = "abc"), it is no comparison.
    ValueRecord length;
    EvalShift(length);
    if (!ErrorPending) RequireNumber(length);
    if (ErrorPending) return false;
    textLimit = RoundHalfAway(length.Number());
    if (textLimit < 1 || textLimit > kMaxStringLength) {
      RaiseError("LENGTH must be 1 to 255");
      return false;
    }
    return true;
  };
  if (declKind != 2 && !readLength()) return false;
  bool asGiven = false;
  if (declKind != 2 && !ParseAsType(kind, isInteger, asGiven)) return false;
  if (declKind != 2 && !typed && !asGiven && RefuseUntypedName(name)) return false;
  if (!readLength()) return false;
  bool hasValue = MatchChar(u'=');
  if (declKind == 2 && (dims > 0 || !hasValue)) {
    RaiseError("Expected CONST name = value");
    return false;
  }
  if (dims == 0) {
    ValueRecord value;
    if (hasValue) {
      EvalExpression(value);
      if (ErrorPending) return false;
      if (declKind == 2) {
        char16_t last = name.back();
        if (last != u'$' && last != u'%' && last != u'!') {
          kind = value.Kind();
          isInteger = 0;
        }
        if (RaisedProblem(ConstantValueProblem(name, isInteger, value))) return false;
      }
    }
    VariableRecord* r = CheckNewVariableName(scope, name, kind, isInteger);
    if (!r) return false;
    if (hasValue) AssignVariable(*r, value);
    if (declKind == 2 && !ErrorPending) r->IsConstant = 1;
    return !ErrorPending;
  }
  Text key = name + u"()";
  VariableRecord* d = CheckNewVariableName(scope, key, kind, isInteger);
  if (!d) return false;
  d->Dims = dims;
  for (int k = 0; k < kMaxArrayDims; ++k) SetDimensionBound(*d, k, k < dims ? bounds[k] : 0);
  const VariableRecord shape = ShapeOf(*d);
  if (!MakeArrayBlock(scope, key)) return false;
  if (kind == 1) {
    if (ArrayValues* block = ElementsOf(*d)) block->SetTextLimit(textLimit);
  }
  if (!hasValue) return true;
  if (!MatchChar(u'(')) {
    RaiseError("Expected ( before the list of values");
    return false;
  }
  int64_t count = ArrayElementCount(shape);
  int64_t k = 0;
  ValueRecord value;
  auto& map = ScopeTable[scope].Variables;
  do {
    if (k >= count) {
      RaiseError(u"Too many values for " + name + u"() (it has " + IntToText(count) + u" elements)");
      return false;
    }
    EvalExpression(value);
    if (ErrorPending) return false;
    // (Looked up for each value: a FUNCTION in the list may have erased it.)
    auto desc = map.find(key);
    VarRef element = desc == map.end() ? VarRef() : FlatElement(desc->second, k, true);
    if (element) AssignVariable(element, value);
    else StoreVariableInScope(scope, ArrayElementName(name, shape, k), kind, isInteger, value);
    if (ErrorPending) return false;
    ++k;
  } while (MatchChar(u','));
  if (k < count) {
    RaiseError(u"Not enough values for " + name + u"() (it has " + IntToText(count) + u" elements)");
    return false;
  }
  if (!ExpectChar(u')')) return false;
  return true;
}

}  // namespace

bool ReadLeadingType(int& kind, int& isInteger) {
  const int mark = ParsePos;
  const bool as = MatchKeyword(u"AS");
  kind = isInteger = 0;
  if (MatchKeyword(u"INTEGER")) isInteger = 1;
  else if (MatchKeyword(u"STRING")) kind = 1;
  else if (!MatchKeyword(u"FLOAT")) {
    if (as) ParsePos = mark;
    return false;
  }
  return true;
}

void DeclareVariables(TextView text, int kind) {
  SetParseText(text);
  // DIM makes globals; LOCAL, and a CONST inside a SUB or FUNCTION, belong to
  // the running call (a CONST there is made anew at each call and hides a
  // global constant of the same name).
  int scope = kind == 0 ? 0 : ScopeLevel;
  int typedKind = 0, typedInteger = 0;
  const bool typed = kind != 2 && ReadLeadingType(typedKind, typedInteger);
  do {
    if (!DeclareOne(scope, kind, typed, typedKind, typedInteger)) return;
  } while (MatchChar(u','));
  ExpectStatementEnd();
}

void SetNumericVariable(const Text& name, double number) {
  if (name.empty()) return;
  auto& globals = ScopeTable[0].Variables;
  auto [it, made] = globals.try_emplace(name);
  if (made) {
    int kind;
    TypeFromSuffix(name, kind, it->second.IsInteger);
    it->second.Kind = 0;
  }
  if (it->second.Kind == 0 && !it->second.IsConstant) {
    ValueRecord v;
    MakeNumberValue(v, number);
    AssignVariable(it->second, v);
  }
}

// CLEAR reads its text only when something stands after it (the error).
void ClearCommand(TextView text) {
  if (text.find_first_not_of(u" \t") != TextView::npos) {
    SetParseText(text);
    ExpectStatementEnd();
    return;
  }
  if (ScopeLevel > 0) {
    RaiseError("CLEAR cannot be used inside a SUB or FUNCTION");
    return;
  }
  ScopeTable[0].Variables.clear();
  StaticStore.clear();
}

namespace {

// Removes NAME, NAME(... and (with a structure marker) NAME{} and NAME.... from
// one scope; true when anything was there.
bool EraseFromScope(VariableMap& map, const Text& name, bool structure) {
  bool found = false;
  Text dot = name + u".";
  // An array's elements go with its descriptor. The name may be written
  // with or without its suffix.
  auto records = map.Records();
  for (auto it = records.begin(); it != map.end();) {
    const Text& key = it->first;
    // A suffix written after the name erases only what has that type: a
    // float s and a string array s$() are two variables.
    bool match = (SameVariableKey(TextView(key).substr(0, key.find(u'(')), name) && SpellingFits(name, it->second)) ||
                 (structure && (key == name + u"{}" || key.compare(0, dot.size(), dot) == 0));
    if (match) {
      it = map.erase(it);
      found = true;
    } else {
      ++it;
    }
  }
  return found;
}

}  // namespace

namespace {

// An ERASE's names, read once from its text, and the error its text raises
// after them (a bad name, an element, text after the last name), if any.
struct EraseForm {
  std::vector<Text> Names;
  Text Error;
};
// Forms of whole program statements, by the number Form of their statement
// decode (1 onwards); forgotten with the program's decodes.
std::deque<EraseForm> eraseForms;

// Reads an ERASE's rest (at `from` in `source`, `size` long) into its form,
// raising nothing: the reading stops at the first fault, whose message the
// run raises after erasing the names before it, as reading it there would.
EraseForm DecodeErase(int, TextView source, int from, int size) {
  EraseForm form;
  ParseCursor cursor = SaveParseCursor();
  SetParseText(source.substr(size_t(from), size_t(size)));
  do {
    Text name = ReadName();
    if (name.empty()) {
      form.Error = u"ERASE: variable name expected";
      break;
    }
    if (MatchChar(u'(') && !MatchChar(u')')) {
      form.Error = u"ERASE takes whole arrays, e.g. dat()";
      break;
    }
    form.Names.push_back(std::move(name));
  } while (MatchChar(u','));
  if (form.Error.empty() && !AtStatementEnd()) {
    form.Error = u"Syntax error near '";
    form.Error.append(ParseText, size_t(ParsePos - 1), Text::npos);
    form.Error += u"'";
  }
  RestoreParseCursor(cursor);
  return form;
}

// Erases one name of an ERASE: from the call's scope, else the globals; a
// name found in neither is refused. False after an error.
bool EraseName(const Text& name) {
  // The run's command line is a constant a program may free once.
  if (name == u"MM.CMDLINE$" && !CmdLineErased) {
    CmdLine.clear();
    CmdLineErased = true;
    return true;
  }
  Text marker = name + u"{}";
  bool structure = ScopeTable[ScopeLevel].Variables.count(marker) || ScopeTable[0].Variables.count(marker);
  bool found = EraseFromScope(ScopeTable[ScopeLevel].Variables, name, structure);
  if (!found && ScopeLevel > 0) found = EraseFromScope(ScopeTable[0].Variables, name, structure);
  if (found) return true;
  // A suffix that says another type than the variable's names the clash.
  if (RefuseNameClash(name + u"()") || RefuseNameClash(name)) return false;
  RaiseError(u"ERASE: cannot find " + name);
  return false;
}

// ERASE's one way to run: each name erased in turn, then the error its text
// raises there.
void RunEraseForm(const EraseForm& form, int, TextView) {
  for (const Text& name : form.Names)
    if (!EraseName(name)) return;
  if (!form.Error.empty()) RaiseError(form.Error);
}

}  // namespace

// ERASE's text handler: decoded once where it can be kept.
void EraseCommand(TextView text) { RunFromDecodedText(text, eraseForms, DecodeErase, RunEraseForm); }

bool RunEraseStatement(int statement, uint32_t form) { return RunKeptForm(eraseForms, statement, form, RunEraseForm); }

void ForgetEraseForms() { eraseForms.clear(); }

void ResetVariables() {
  DropElementBindings();
  for (auto& scope : ScopeTable) scope = ScopeRecord();
  ScopeLevel = 0;
  StaticStore.clear();
  OptionDefault = OptionExplicit = OptionBase = 0;
  LastRefKey.clear();
  LastRefScope = 0;
}
