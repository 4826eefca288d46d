// Assignment statements: LET and implicit assignment, TIMER =, INC, the
// part assignments MID$/BYTE/BIT, DATE$/TIME$ and FLAG/FLAGS.
#include "interp/statements/assign.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "interp/expressions/datetime.h"
#include "interp/expressions/decoded_expr.h"
#include "interp/values/arrays.h"
#include "interp/expressions/eval.h"
#include "interp/statements/longstring.h"
#include "interp/expressions/operators.h"
#include "interp/program/forms_in_use.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/program/run_state.h"
#include "interp/values/structs.h"
#include "interp/values/variables.h"

using namespace std::literals;

uint64_t ProgramFlags = 0;

namespace {

// Keys of the assignments in progress, one per nesting level (a FUNCTION on
// the right-hand side may assign too), kept so that an element's key costs
// no allocation once the level has been used.
std::vector<std::unique_ptr<Text>> TargetKeys;  // each text stays put as the list grows
size_t TargetDepth = 0;

// A target read from the text and its key: the value after it may run a
// FUNCTION that erases or makes variables, so after one has run the record
// is looked up again before the store instead of trusting the pointer.
struct Target {
  Text& Key;
  int Scope = 0;
  uint64_t Entries = 0;
  Target()
      : Key(TargetDepth < TargetKeys.size() ? *TargetKeys[TargetDepth]
                                            : *TargetKeys.emplace_back(std::make_unique<Text>())) {
    ++TargetDepth;
  }
  ~Target() { --TargetDepth; }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;
};

bool ReadTarget(Target& target, VarRef& record) {
  record = ParseVariableRef();
  if (!record || ErrorPending) return false;
  target.Key = LastRefKey;
  target.Scope = LastRefScope;
  target.Entries = RoutineEntries;
  return true;
}

// The target again after a routine ran on the way (the usual case, none
// did, keeps the record).
VarRef Refind(const Target& target, VarRef record) {
  if (target.Key.empty()) return VarRef();  // structure members resolve elsewhere
  if (RoutineEntries == target.Entries) return record;
  return RefindVariable(target.Scope, target.Key);
}

// INC and CAT: the increment added to a number target or appended to a text
// one. `evaluated`: a value was worked out after the target was read, so it
// may have moved.
void AddToTarget(const Target& target, VarRef record, const ValueRecord& increment, bool evaluated) {
  if (evaluated && !target.Key.empty()) {
    record = Refind(target, record);
    if (!record) return;
  }
  ValueRecord value;
  GetVariableValue(record, value);
  if (value.Kind() == 0) {
    if (!RequireNumber(increment)) return;
    AddNumbers(value, increment, true);
  } else {
    if (!ExpectedString(increment)) return;
    if (!StringLengthAllowed(int64_t(value.Str().size()) + int64_t(increment.Str().size()))) return;
    value.MutableStr() += increment.Str();
  }
  AssignVariable(record, value);
}

// What follows the target of an assignment read from the text: "=", the
// value, the store.
void FinishAssignment(const Target& target, VarRef record) {
  if (!ExpectChar(u'=')) return;
  ValueRecord value;
  EvalExpression(value);
  if (ErrorPending) return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (RoutineEntries != target.Entries && !target.Key.empty()) record = Refind(target, record);
  if (record) AssignVariable(record, value);
}

// ---- Decoded forms ----------------------------------------------------------
// An assignment or INC of a program statement is decoded the first time it
// runs: its target (a variable by name, or an array by name and a tree for
// each index) and its value (a tree), each decoded expression read once.
// Every run after that, the first included, runs the form and reads no text:
// the target's record is kept while the look-up cache's rule holds and found
// again by name when it does not. A statement the form does not cover (TIMER
// =, a whole structure's copy, text that fails to decode) has a form that
// says so and runs from its text, which gives its error. In a program with
// TYPEs a form runs only while its target names no structure (see
// StructuresAllow): the text copies one, or refuses it.


// MID$( ) =, BYTE( ) = and BIT( ) =: which, the start's tree and MID$'s
// count's (none: to the end).
enum class PartWord : uint8_t { kMid, kByte, kBit };
struct PartTrees {
  PartWord Word = PartWord::kMid;
  TextFreeTree Start, Count;
};

struct AssignmentForm {
  enum Kind : uint8_t { kFromText, kAssign, kInc, kPart } Shape = kFromText;
  // No tree in it runs a routine (it reads the text only for a pure special
  // read): the target found before the value is still there after it.
  bool NoRoutine = true;
  // The value is the target's own text, then + and more (v$ = v$ + ...).
  bool Appends = false;
  uint32_t Generation = 0;
  int Base = 0;  // where its text starts in its statement's, and its length
  int Length = 0;
  // Decoded in a program with TYPEs; StructuresAllow's answer holds while
  // the look-up cache's rule holds for these.
  bool Structures = false;
  uint64_t StructChanges = ~uint64_t(0);
  int StructLevel = -1;
  TargetForm Target;
  TextFreeTree Value;  // INC: its increment (none: 1)
  std::unique_ptr<PartTrees> Part;  // (kPart only)
  // A member of a structure array's element as the target,
  // "NAME(i).MEMBER" (Target then holds NAME and the index trees).
  std::unique_ptr<MemberForm> Member;
};

// The forms by statement: the first decoded in a statement (a whole
// statement's, or the rest after its word for INC) by index, any others (the
// parts of single-line IFs) by statement and start. A form stays where it is while they grow; an
// older program's forms are let go only while no form runs (a FUNCTION
// one runs may have loaded this program), else kept aside until then.
std::vector<std::unique_ptr<AssignmentForm>> statementForms;
std::unordered_map<uint64_t, std::unique_ptr<AssignmentForm>> partForms;
uint32_t formsGeneration = 0;
FormsInUse<std::unique_ptr<AssignmentForm>> formsInUse;
using FormRun = FormsInUse<std::unique_ptr<AssignmentForm>>::Run;

// The part forms met most recently, by statement and start: a part of a
// single-line IF runs again and again, and found here its form costs no
// search of partForms. An entry holds while formsEpoch is the one it was
// kept in; the epoch moves on whenever a form is let go or replaced.
struct PartFormMemo {
  uint64_t Key = 0;
  AssignmentForm* Form = nullptr;
  uint32_t Epoch = 0;
};
constexpr size_t kPartFormMemoSize = 256;
PartFormMemo partFormMemo[kPartFormMemoSize];
uint32_t formsEpoch = 1;

// The forms of an older program set aside (or let go when none runs).
void ForgetOlderForms() {
  if (formsGeneration == ProgramGeneration) return;
  formsGeneration = ProgramGeneration;
  ++formsEpoch;
  if (formsInUse.Running()) {
    for (auto& form : statementForms)
      if (form) formsInUse.SetAside(std::move(form));
    for (auto& [key, form] : partForms) formsInUse.SetAside(std::move(form));
  }
  statementForms.clear();
  partForms.clear();
}

uint64_t PartKey(int index, int base) { return (uint64_t(uint32_t(index)) << 32) | uint32_t(base); }

// The form slot of the program statement (or part) being parsed; nullptr
// for other text.
std::unique_ptr<AssignmentForm>* FormSlotHere() {
  if (ParseOwner <= 0 || ParseGeneration != ProgramGeneration) return nullptr;
  ForgetOlderForms();
  if (statementForms.size() <= size_t(ParseOwner)) statementForms.resize(size_t(ParseOwner) + 1);
  std::unique_ptr<AssignmentForm>& first = statementForms[size_t(ParseOwner)];
  if (!first || first->Base == ParseBase) return &first;
  return &partForms[PartKey(ParseOwner, ParseBase)];
}

// The form kept for the text at `base` of program statement `index` (and
// `length` long, when given), when it runs as a form of `shape`; nullptr
// otherwise.
AssignmentForm* KeptFormAt(int index, int base, int shape, int length = -1) {
  if (formsGeneration != ProgramGeneration || size_t(index) >= statementForms.size()) return nullptr;
  AssignmentForm* form = statementForms[size_t(index)].get();
  if (form == nullptr) return nullptr;
  if (form->Base != base) {
    const uint64_t key = PartKey(index, base);
    PartFormMemo& memo = partFormMemo[(uint32_t(index) * 31u + uint32_t(base)) % kPartFormMemoSize];
    if (memo.Epoch == formsEpoch && memo.Key == key) {
      form = memo.Form;
    } else {
      const auto found = partForms.find(key);
      if (found == partForms.end()) return nullptr;
      form = found->second.get();
      memo = {key, form, formsEpoch};
    }
  }
  return form->Generation == ProgramGeneration && form->Shape == shape && (length < 0 || form->Length == length)
             ? form
             : nullptr;
}

// One leaf of a place's index filled: its number, or its variable as found
// now; false where that variable is no number.
bool FillPlaceLeaf(const TreeLeafOperand& leaf, const VariableRecord*& variable, int64_t& number, int32_t& slot) {
  if (leaf.Kind == 2) {
    number = leaf.Number;
    return true;
  }
  int found = 0;
  variable = FindBySlot(*leaf.Name, slot, found);
  return variable != nullptr && variable->Kind == 0;
}

// The place of an element target whose indexes are leaves or one operator
// on two leaves, filled for the array and index variables found now; left
// empty (never taken) where an index variable is no number.
void FillPlace(TargetForm& t, VariableRecord* desc, int scope) {
  ElementPlace& place = *t.Place;
  place.Desc = nullptr;
  for (int k = 0; k < t.Count; ++k) {
    TreeLeafOperand left, right;
    ElementPlace::Index& index = place.Indexes[k];
    const int32_t slot = index.Slot, slot2 = index.Slot2;
    index = ElementPlace::Index();
    index.Slot = slot;
    index.Slot2 = slot2;
    left.Kind = TreeLeaf(t.Indexes[size_t(k)], left.Name, left.Number);
    if (left.Kind == 0) index.Operator = TreeOperationOfLeaves(t.Indexes[size_t(k)], left, right);
    if (!FillPlaceLeaf(left, index.Variable, index.Number, index.Slot) ||
        (index.Operator != 0 && !FillPlaceLeaf(right, index.Variable2, index.Number2, index.Slot2)))
      return;
  }
  place.Changes = PlainRecordChanges;
  place.Level = ScopeLevel;
  place.Desc = desc;
  place.Scope = scope;
  place.Count = t.Count;
}

// The value tree at the cursor, reaching the end of the statement. (It may
// read members only in a program with TYPEs, where the form's run sees to
// their names first.)
bool DecodeValue(TextFreeTree& value) {
  value = ExpressionTreeWithMembersHere();
  return value.Tree != nullptr && AtStatementEnd();
}

// Whether some TYPE has a structure nested in it as a member named `name`
// (a member path's last part): "NAME(i).MEMBER = " then copies a whole
// structure, which the text does.
bool NamesNestedMember(const Text& name) {
  const size_t dot = name.rfind(u'.');
  const Text last = dot == Text::npos ? name : name.substr(dot + 1);
  for (const auto& [typeName, type] : TypeMap)
    for (const TypeMember& member : type.Members)
      if (member.IsNested && member.Key == last) return true;
  return false;
}

// "NAME(i).MEMBER" after a target's indexes, the cursor at the "." right
// after ")" (as the text's reference reads it): the member form, its index
// trees the target's. False where the text does not decode so.
bool DecodeMemberTarget(AssignmentForm& form) {
  if (ParsePos > ParseEnd || ParseText[ParsePos - 1] != u'.') return false;
  ++ParsePos;
  auto member = std::make_unique<MemberForm>();
  member->Member = ReadName();
  if (member->Member.empty() || NamesNestedMember(member->Member)) return false;
  member->Name = form.Target.Name;
  member->Path = member->Name + u"." + member->Member;
  member->Indexes.assign(form.Target.Indexes.get(), form.Target.Indexes.get() + form.Target.Count);
  form.Member = std::move(member);
  return true;
}

// Whether every tree of the form passes `test` (TreeRunsNoRoutine: the
// target found before the value still stands after it; TreeChangesNoVariable
// as well: no text is read, so the target's own text may be added to in place).
bool EveryTreeOfForm(const AssignmentForm& form, bool (*test)(const TextFreeTree&)) {
  if (form.Value.Tree != nullptr && !test(form.Value)) return false;
  if (form.Part && (!test(form.Part->Start) || (form.Part->Count.Tree != nullptr && !test(form.Part->Count))))
    return false;
  for (int k = 0; k < form.Target.Count; ++k)
    if (!test(form.Target.Indexes[size_t(k)])) return false;
  return true;
}

// The part of a MID$( ) =, BYTE( ) = or BIT( ) = after its target: the
// start, MID$'s count, ")", "=" and the value; false where the text does
// not decode so.
bool DecodePart(AssignmentForm& form, PartWord word) {
  form.Part = std::make_unique<PartTrees>();
  PartTrees& part = *form.Part;
  part.Word = word;
  if (!MatchChar(u',')) return false;
  part.Start = ExpressionTreeHere();
  if (part.Start.Tree == nullptr) return false;
  if (word == PartWord::kMid && MatchChar(u',')) {
    part.Count = ExpressionTreeHere();
    if (part.Count.Tree == nullptr) return false;
  }
  return MatchChar(u')') && MatchChar(u'=') && DecodeValue(form.Value);
}

// The form of the statement of shape `shape` (of the part assignment
// `word`) whose text is the parse text, decoded: kFromText where it does
// not decode (the cursor then stands anywhere; the text handler starts
// again).
void DecodeForm(AssignmentForm& form, AssignmentForm::Kind shape, PartWord word) {
  form.Generation = ProgramGeneration;
  form.Base = ParseBase;
  form.Length = ParseEnd;
  form.Shape = AssignmentForm::kFromText;
  form.Structures = !TypeMap.empty();
  ParsePos = 1;
  if (shape == AssignmentForm::kAssign) {
    // TIMER = sets the clock: no variable.
    if (MatchKeyword(u"TIMER") && MatchChar(u'=')) return;
    ParsePos = 1;
  }
  if (shape == AssignmentForm::kPart && !MatchChar(u'(')) return;
  if (!DecodeTarget(form.Target)) return;
  // (after an element, an assignment's "=" or a member's "."; INC's and a
  // part's target is followed by "," or the end unless a member's "." comes)
  if (form.Structures && form.Target.Count != 0 &&
      (shape == AssignmentForm::kAssign ? PeekCode() != u'=' : PeekCode() == u'.') && !DecodeMemberTarget(form))
    return;
  switch (shape) {
    case AssignmentForm::kInc:
      if (MatchChar(u',') ? !DecodeValue(form.Value) : !AtStatementEnd()) return;
      break;
    case AssignmentForm::kPart:
      if (!DecodePart(form, word)) return;
      break;
    default:
      if (!MatchChar(u'=') || !DecodeValue(form.Value)) return;
      form.Appends = form.Target.Count == 0 && TreeAddsToVariable(form.Value, form.Target.Name);
      break;
  }
  form.NoRoutine = EveryTreeOfForm(form, TreeRunsNoRoutine);
  form.Appends = form.Appends && EveryTreeOfForm(form, TreeChangesNoVariable);
  // (a member target's indexes are read twice by the text: they must do
  // nothing that shows)
  if (form.Member && !EveryTreeOfForm(form, TreeChangesNoVariable)) return;
  form.Shape = shape;
}

// The form of the statement at the parse text, decoded the first time;
// nullptr for text that is no program statement's.
AssignmentForm* FormHere(AssignmentForm::Kind shape, PartWord word = PartWord::kMid) {
  std::unique_ptr<AssignmentForm>* slot = FormSlotHere();
  if (slot == nullptr) return nullptr;
  if (*slot && (*slot)->Generation == ProgramGeneration && (*slot)->Length == ParseEnd) return slot->get();
  if (*slot) {
    formsInUse.SetAside(std::move(*slot));  // (another text at the same place)
    ++formsEpoch;
  }
  *slot = std::make_unique<AssignmentForm>();
  DecodeForm(**slot, shape, word);
  return slot->get();
}

// The target as one run of a form found it: enough to find it again by key
// after a routine ran on the way.
struct FoundTarget {
  VarRef Record;
  int Scope = 0;
  uint64_t Entries = 0;
};

// An index tree's value as a rounded index, as the text's index is read
// (EvalNumber, then rounded); false after an error. An integer's (the
// usual index) is kept whole too, for the usual element.
[[gnu::always_inline]] inline bool RunIndex(const TextFreeTree& tree, int statement, double& index, int64_t& whole,
                                            bool& wholes) {
  PlainNumber number;
  if (RunTextFreeNumber(tree, number)) [[likely]] {
    if (ErrorPending) return false;
    if (number.IsInteger) {
      whole = number.Int;
      index = double(number.Int);
    } else {
      index = std::round(number.Float);
      wholes = false;
    }
    return true;
  }
  ValueRecord value;
  RunStatementTree(tree, statement, value);
  if (ErrorPending || !RequireNumber(value)) return false;
  index = std::round(value.Number());
  wholes = false;
  return true;
}

// An element target: the array found (before its indexes, as the text
// reads it), the indexes worked out, the array found again when they ran a
// routine, then the element, made: the usual one the short way, any other
// (and every error) as the text's target is found.
[[gnu::noinline]] bool RunElementTarget(TargetForm& t, int statement, FoundTarget& found) {
  if (t.Record == nullptr || !FindStillHolds(t.Changes, t.Level)) {
    t.Record = DescriptorBySlot(t.Name, t.Slot, t.Scope);
    t.Changes = PlainRecordChanges;
    t.Level = ScopeLevel;
    if (t.Record == nullptr) {
      RaiseArrayNotDeclared(t.Name);
      return false;
    }
  }
  VariableRecord* desc = t.Record;
  int scope = t.Scope;
  const uint64_t entries = RoutineEntries;
  double index[kMaxArrayDims];
  int64_t whole[kMaxArrayDims] = {0, 0};
  bool wholes = true;
  index[1] = 0;
  for (int k = 0; k < t.Count; ++k)
    if (!RunIndex(t.Indexes[size_t(k)], statement, index[k], whole[k], wholes)) return false;
  if (RoutineEntries != entries) {
    desc = DescriptorBySlot(t.Name, t.Slot, scope);
    if (desc == nullptr) {
      RaiseArrayNotDeclared(t.Name);
      return false;
    }
  }
  VarRef element;
  ArrayValues* a = wholes && t.Count <= 2 ? UsualBlock(*desc, t.Count) : nullptr;
  if (a != nullptr && UsualElementAt(*a, *desc, scope, whole[0], whole[1], element)) found.Record = element;
  else if (t.Count > 2 && wholes && ManyElementAt(*desc, scope, whole, t.Count, element)) found.Record = element;
  else found.Record = ElementAtIndexes(*desc, scope, t.Name, t.Count, index, false);
  if (t.Place != nullptr && RoutineEntries == entries) FillPlace(t, desc, scope);
  found.Scope = LastRefScope;
  found.Entries = RoutineEntries;
  return bool(found.Record);
}

// The target of a form now: its record while the look-up cache's rule
// holds, else found (or made) by name as the text's target is; false after
// an error.
[[gnu::always_inline]] inline bool RunTarget(TargetForm& t, int statement, FoundTarget& found) {
  if (t.Count != 0) {
    VarRef element;
    if (t.Place != nullptr && UsualElementOfPlace(*t.Place, element)) [[likely]] {
      found.Record = element;
      found.Scope = t.Place->Scope;
      found.Entries = RoutineEntries;
      return true;
    }
    return RunElementTarget(t, statement, found);
  }
  found.Entries = RoutineEntries;
  if (t.Record == nullptr || !FindStillHolds(t.Changes, t.Level)) [[unlikely]] {
    const VarRef record = PlainTargetBySlot(t.Name, t.Slot);
    if (!record) return false;
    t.Record = record.Record();
    t.Changes = PlainRecordChanges;
    t.Level = ScopeLevel;
    t.Scope = LastRefScope;
  }
  found.Record = t.Record;
  found.Scope = t.Scope;
  return true;
}

// RunTarget's record for a form that runs no routine (no key is kept).
[[gnu::noinline]] bool FindTargetRecord(TargetForm& t, int statement, VarRef& record) {
  FoundTarget found;
  if (!RunTarget(t, statement, found)) return false;
  record = found.Record;
  return true;
}

// The same, the kept record or place taken inline.
[[gnu::always_inline]] inline bool TargetRecord(TargetForm& t, int statement, VarRef& record) {
  if (t.Count == 0) {
    if (t.Record != nullptr && FindStillHolds(t.Changes, t.Level)) [[likely]] {
      record = t.Record;
      return true;
    }
    return FindTargetRecord(t, statement, record);
  }
  if (t.Place != nullptr && UsualElementOfPlace(*t.Place, record)) [[likely]]
    return true;
  FoundTarget found;
  if (!RunElementTarget(t, statement, found)) return false;
  record = found.Record;
  return true;
}

// The target found again by its key after the value ran a routine; false
// after the error when it is gone for good. A plain variable whose find the
// look-up caches' rule still holds is what its name finds (the routine made
// or freed no record since), as the statement's next run would take it.
[[gnu::noinline]] bool RefindTarget(const TargetForm& t, FoundTarget& found, Text& elementKey) {
  if (RoutineEntries == found.Entries) return true;
  if (t.Count == 0 && t.Record != nullptr && found.Record.Record() == t.Record && FindStillHolds(t.Changes, t.Level))
    return true;
  found.Record = RefindVariable(found.Scope, t.Count == 0 ? t.Name : elementKey);
  return bool(found.Record);
}

// A target's element key, kept before a value that may run a routine
// (which may free the array block the element lies in).
void NoteElementKey(const TargetForm& t, const FoundTarget& found, Text& key) {
  if (const ArrayValues* a = found.Record.Array()) BuildElementKey(key, t.Name, *a, found.Record.Position());
}

// v$ = v$ + rest on a plain string variable: the rest is appended to the
// variable's text in place instead of the text being copied out and back.
// The sum's and the store's checks are the same, in the same order; a rest
// that is no string goes the ordinary way to its error. False, with nothing
// run, when the statement is no such append.
// The rest is worked out on the text path where it takes it (a text leaf
// or text function: no value record), else as a value.
bool AppendInPlace(const TextFreeTree& tree, int index, const VarRef& record) {
  VariableRecord* target = record.Record();
  if (target == nullptr || record.Kind() != 1 || record.IsConstant()) return false;
  static Text tailText;  // (the text path runs no routine: no other append uses it meanwhile)
  ValueRecord tail;
  const Text* piece = &tailText;
  if (!RunTextFreeAppendText(tree, *target, tailText)) {
    if (!RunTextFreeAppendTail(tree, index, *target, tail)) return false;
    piece = &tail.Str();
  }
  if (ErrorPending) return true;
  const int64_t length = int64_t(target->Text.size()) + int64_t(piece->size());
  if ((piece != &tailText && !tail.IsString()) || length > target->TextLimit) {
    if (piece == &tailText) tail.SetString(tailText);
    ValueRecord value;
    GetVariableValue(*target, value);
    if (ApplyBinary(BinaryOp::kAdd, value, tail)) AssignVariable(record, value);
    return true;
  }
  if (!StringLengthAllowed(length)) return true;
  if (target->TextCharge.Set(length * int64_t(sizeof(char16_t)))) target->Text += *piece;
  return true;
}

// A float as the integer a checked store makes of it (rounded halves away
// from zero); false where no 64-bit integer holds it, whose error the
// checked store gives.
inline bool StoredWhole(double f, int64_t& out) {
  constexpr double kTwo63 = 9223372036854775808.0;
  if (!(f >= -kTwo63 && f < kTwo63)) return false;  // (NaN too)
  // (a whole float, what LEN, ASC and the like give, without the library's
  // rounding; a float that is not whole is far inside the range)
  const int64_t truncated = int64_t(f);
  out = double(truncated) == f ? truncated : int64_t(std::round(f));
  return true;
}

// A number target's value worked out on plain numbers (RunTextFreeNumber),
// then stored as any value is. False, with nothing done, where the value is
// no plain number's; true after the value's error.
bool StoreNumberPath(const TextFreeTree& tree, const VarRef& record) {
  PlainNumber number;
  if (record.Kind() != 0 || !RunTextFreeNumber(tree, number)) return false;
  if (ErrorPending) return true;
  // (a plain variable of the number's own form, or an integer one and a
  // float: StoreMatchingNumber's store, and the checked store's)
  int64_t whole = number.Int;
  if (VariableRecord* target = record.Record();
      target != nullptr && !target->IsConstant && (!target->IsInteger || number.IsInteger || StoredWhole(number.Float, whole))) {
    if (target->IsInteger) target->SetInteger(whole);
    else target->SetFloat(number.Number());
    return true;
  }
  // (an element, the same stores)
  if (ArrayValues* a = record.Array();
      a != nullptr && (!a->IsInteger() || number.IsInteger || StoredWhole(number.Float, whole))) {
    if (a->IsInteger()) a->SetInteger(record.Position(), whole);
    else a->SetFloat(record.Position(), number.Number());
    return true;
  }
  ValueRecord value;
  SetPlain(value, number);
  AssignVariable(record, value);
  return true;
}

// A text target's value worked out on the text path (RunTextFreeText) into
// a buffer kept from run to run, or read where it is kept when it is a text
// leaf alone, then stored as any text is (a plain variable takes the
// buffer's text, without making room; an element is copied into its place;
// a number target gets the ordinary store's error). False, with nothing
// done, where the value is not worked out so; true after the value's error
// (a number operand's), with nothing stored.
bool StoreTextPath(const TextFreeTree& tree, const VarRef& record) {
  static Text buffer;  // (the text path runs no routine: no other store uses it meanwhile)
  const Text* value = RunTextFreeText(tree, buffer);
  if (value == nullptr) return false;
  if (ErrorPending) return true;
  const int64_t length = int64_t(value->size());
  VariableRecord* target = record.Record();
  if (target != nullptr && target->Kind == 1 && !target->IsConstant && length <= target->TextLimit) {
    if (!target->TextCharge.Set(length * int64_t(sizeof(char16_t)))) return true;
    // (copied where it fits the variable's room, else the buffer's text taken)
    if (value != &buffer || buffer.size() <= target->Text.capacity()) target->Text.assign(*value);
    else target->Text.swap(buffer);
    return true;
  }
  if (ArrayValues* a = record.Array(); a != nullptr && a->Kind() == 1 && length <= a->TextLimit()) {
    a->SetText(record.Position(), *value);
    return true;
  }
  ValueRecord text;
  text.SetString(*value);
  AssignVariable(record, text);
  return true;
}

// The value of a form that may run a routine, then the store into the
// target found again if one ran.
// A plain variable is found again by its name: it needs no key. A text
// that fits is moved into the variable, not copied (the value is the
// routine's result, read by nothing else).
[[gnu::noinline]] void StoreAfterRoutine(AssignmentForm& form, int statement, FoundTarget& found) {
  static Text noKey;  // (a plain variable's: never written)
  const bool plain = form.Target.Count == 0;
  std::optional<Target> keyed;  // (an element's key, kept before the value runs)
  if (!plain) NoteElementKey(form.Target, found, keyed.emplace().Key);
  ValueRecord value;
  RunStatementTree(form.Value, statement, value);
  if (ErrorPending || !RefindTarget(form.Target, found, plain ? noKey : keyed->Key)) return;
  VariableRecord* target = found.Record.Record();
  if (value.IsString() && target != nullptr && target->Kind == 1 && !target->IsConstant &&
      int64_t(value.Str().size()) <= target->TextLimit) {
    StoreRecordText(*target, std::move(value.MutableStr()));
    return;
  }
  AssignVariable(found.Record, value);
}

// The value run as any tree, then stored (the value's paths above did not
// take it).
[[gnu::noinline]] void StoreTreeValue(const TextFreeTree& tree, int statement, const VarRef& record) {
  ValueRecord value;
  RunStatementTree(tree, statement, value);
  if (!ErrorPending) AssignVariable(record, value);
}

// An assignment whose trees may run a routine: the target, then the value,
// then the store into the target found again if a routine ran. The form
// stays while it runs, whatever the routine loads.
[[gnu::noinline]] void RunAssignmentWithRoutines(AssignmentForm& form, int statement) {
  FormRun running(formsInUse);
  FoundTarget found;
  if (RunTarget(form.Target, statement, found)) StoreAfterRoutine(form, statement, found);
}

// The value of a form that runs no routine stored into its target's
// record, by the first of the value's paths that takes it.
void StoreFormValue(AssignmentForm& form, int statement, const VarRef& record) {
  if (StoreNumberPath(form.Value, record)) return;  // (a text target: at once false)
  if (form.Appends && AppendInPlace(form.Value, statement, record)) return;
  if (StoreTextPath(form.Value, record)) return;
  StoreTreeValue(form.Value, statement, record);
}

// Whether a form decoded in a program with TYPEs runs now as the text would
// run: its target's name names no structure (the text copies a whole
// structure, or reaches a member of a structure array's element), or for a
// member target a structure array and no plain array; and no member its
// value reads names a plain array. The answer is kept under the look-up
// cache's rule.
[[gnu::noinline]] bool StructuresAllow(AssignmentForm& form) {
  const bool structure = FindVariableScope(form.Target.Name + u"{}") >= 0;
  if (form.Member ? !structure || MemberNamesPlainArray(*form.Member) : structure) return false;
  if (form.Value.Tree != nullptr && TreeMembersNamePlainArrays(form.Value)) return false;  // (INC: none)
  form.StructChanges = PlainRecordChanges;
  form.StructLevel = ScopeLevel;
  return true;
}

// A member target's usual element the short way, its indexes worked out
// on plain numbers: 1 found, 0 after an index's error (raised where the full
// way raises it: the structure is an array of as many dimensions), -1 where
// it cannot (the full way then works them out again, which changes
// nothing: they read no text and run no routine).
int UsualMemberTarget(AssignmentForm& form, VarRef& record) {
  const MemberForm& member = *form.Member;
  const int count = form.Target.Count;
  if (count > 2 || !MemberFormHolds(member) || member.Marker->Dims != count) return -1;
  int64_t whole[2] = {0, 0};
  for (int k = 0; k < count; ++k) {
    PlainNumber number;
    if (!RunTextFreeNumber(form.Target.Indexes[size_t(k)], number)) return -1;
    if (ErrorPending) return 0;
    if (number.IsInteger) whole[k] = number.Int;
    else if (!FloatIndex(number.Float, whole[k])) return -1;
  }
  return UsualMemberElement(member, count, whole, record) ? 1 : -1;
}

// A member target's element, found as the text's reference finds it (with
// its checks and messages): the usual one the short way; false after an
// error.
[[gnu::noinline]] bool MemberTargetRecord(AssignmentForm& form, int statement, VarRef& record) {
  int found = UsualMemberTarget(form, record);
  if (found < 0) found = FindMemberElement(*form.Member, statement, record);
  return found == 1;
}

// Whether a form runs now: decoded in a program without TYPEs, or its
// names still allow it (see StructuresAllow); else its text runs.
[[gnu::always_inline]] inline bool FormRunsNow(AssignmentForm& form) {
  return !form.Structures || FindStillHolds(form.StructChanges, form.StructLevel) || StructuresAllow(form);
}

// A member target's element for an INC or part assignment's form, as the
// text's reference finds it; false after an error. (A member form's trees
// run no routine.)
[[gnu::noinline]] bool RunMemberFormTarget(AssignmentForm& form, int statement, FoundTarget& found) {
  found.Entries = RoutineEntries;
  return MemberTargetRecord(form, statement, found.Record);
}

// The target of an INC or part assignment's form: a member's element, or
// any other target as RunTarget finds it; false after an error.
[[gnu::always_inline]] inline bool RunFormTarget(AssignmentForm& form, int statement, FoundTarget& found) {
  if (form.Member) [[unlikely]]
    return RunMemberFormTarget(form, statement, found);
  return RunTarget(form.Target, statement, found);
}

// An assignment's form run: the target, then the value, then the store.
// True, so that its callers end with it; false, with nothing run, where a
// program with TYPEs must run its text now (see StructuresAllow).
bool RunAssignmentForm(AssignmentForm& form, int statement) {
  if (!FormRunsNow(form)) [[unlikely]]
    return false;
  VarRef record;
  if (form.Structures && form.Member) [[unlikely]] {
    if (!MemberTargetRecord(form, statement, record)) return true;
  } else {
    if (!form.NoRoutine) [[unlikely]] {
      RunAssignmentWithRoutines(form, statement);
      return true;
    }
    if (!TargetRecord(form.Target, statement, record)) return true;
  }
  StoreFormValue(form, statement, record);
  return true;
}

// INC's form run: the target, the increment (1 when none is given; a
// string target needs one), the sum stored. True, so that its callers end
// with it; false, with nothing run, where its text must run now (see
// FormRunsNow).
bool RunIncForm(AssignmentForm& form, int statement) {
  if (!FormRunsNow(form)) [[unlikely]]
    return false;
  FormRun running(formsInUse);  // (cheap beside INC's own work)
  FoundTarget found;
  if (!RunFormTarget(form, statement, found)) return true;
  if (form.Value.Tree == nullptr) {
    // (an integer variable or element, a member's included, steps in place)
    if (const VarRef& r = found.Record; r && r.Kind() == 0 && r.IsInteger() && !r.IsConstant()) {
      int64_t sum;
      if (AddExact(r.Integer(), 1, sum)) {
        r.SetInteger(sum);
        return true;
      }
    }
    if (found.Record.Kind() == 1) {
      RaiseError("INC on a string needs a value");
      return true;
    }
  }
  Target keyed;
  keyed.Entries = found.Entries;
  keyed.Scope = found.Scope;
  if (!form.NoRoutine) {
    if (form.Target.Count == 0) keyed.Key = form.Target.Name;
    else NoteElementKey(form.Target, found, keyed.Key);
  }
  ValueRecord increment;
  if (form.Value.Tree != nullptr) {
    RunStatementTree(form.Value, statement, increment);
    if (ErrorPending) return true;
  } else {
    MakeIntegerValue(increment, 1);
  }
  AddToTarget(keyed, found.Record, increment, !form.NoRoutine);
  return true;
}

// The assignment read from its text, for text that has no form.
void AssignFromText() {
  if (MatchKeyword(u"TIMER")) {
    if (MatchChar(u'=')) {
      double value = EvalNumber();
      if (ErrorPending) return;
      if (!(std::fabs(value) <= 1e15)) {
        RaiseError("Number out of bounds");
        return;
      }
      TimerBase = MsClock() - RoundHalfEven(value);
      ExpectStatementEnd();
      return;
    }
    ParsePos = 1;
  }
  // AssignStructure leaves the parse text alone when the statement is not one.
  if (AssignStructure(ParseText)) return;
  ParsePos = 1;
  Target target;
  VarRef record;
  if (!ReadTarget(target, record)) return;
  FinishAssignment(target, record);
}

// INC read from its text, for text that has no form.
void IncFromText() {
  ParsePos = 1;
  Target target;
  VarRef record;
  if (!ReadTarget(target, record)) return;
  ValueRecord increment;
  bool given = false;
  if (MatchChar(u',')) {
    EvalExpression(increment);
    if (ErrorPending) return;
    given = true;
  } else if (record.Kind() == 1) {
    RaiseError("INC on a string needs a value");
    return;
  } else {
    MakeIntegerValue(increment, 1);
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  AddToTarget(target, record, increment, given);
}

}  // namespace

bool DecodeTarget(TargetForm& t) {
  SkipSpaces();
  t.Name = ReadName();
  if (t.Name.empty()) return false;
  if (!MatchChar(u'(')) return true;
  TextFreeTree trees[kMaxArrayDims];
  int count = 0;
  do {
    trees[count] = ExpressionTreeHere();
    if (trees[count].Tree == nullptr) return false;
    ++count;
  } while (count < kMaxArrayDims && MatchChar(u','));
  if (!MatchChar(u')')) return false;
  t.Count = uint8_t(count);
  t.Indexes = std::make_unique<TextFreeTree[]>(size_t(count));
  bool leaves = count <= 2;
  for (int k = 0; k < count; ++k) {
    t.Indexes[size_t(k)] = trees[k];
    TreeLeafOperand left, right;
    leaves = leaves && (TreeLeaf(trees[k], left.Name, left.Number) != 0 ||
                        TreeOperationOfLeaves(trees[k], left, right) != 0);
  }
  if (leaves) t.Place = std::make_unique<ElementPlace>();
  return true;
}

bool FindElementTarget(TargetForm& t, int statement, VarRef& element, int& scope, VariableRecord*& desc) {
  const uint64_t entries = RoutineEntries;
  FoundTarget found;
  if (!RunTarget(t, statement, found)) return false;
  element = found.Record;
  scope = found.Scope;
  // (The array as last found is the element's while no routine ran on the
  // way: the short way's place was filled with it.)
  desc = RoutineEntries == entries && FindStillHolds(t.Changes, t.Level) ? t.Record : nullptr;
  return true;
}

bool RunDirectAssignment(int index) {
  // (a whole statement's form is the first of its statement)
  if (size_t(index) >= statementForms.size()) return false;
  AssignmentForm* form = statementForms[size_t(index)].get();
  if (form == nullptr || form->Generation != ProgramGeneration || form->Shape != AssignmentForm::kAssign ||
      form->Base != 0)
    return false;
  return RunAssignmentForm(*form, index);
}

bool RunDirectPartAssignment(int index, int base, int size) {
  AssignmentForm* form = base > 0 ? KeptFormAt(index, base, AssignmentForm::kAssign, size) : nullptr;
  return form != nullptr && RunAssignmentForm(*form, index);
}

bool RunDirectInc(int index, int base) {
  AssignmentForm* form = KeptFormAt(index, base, AssignmentForm::kInc);
  return form != nullptr && RunIncForm(*form, index);
}

namespace {

// The forms that pieces of single-line IFs' parts hold by number (from 1):
// each with the epoch it was found in, and where it was found, to find it
// again once the epoch has moved on. Let go with the program.
struct HeldForm {
  AssignmentForm* Form = nullptr;
  uint32_t Epoch = 0;
  int Index = 0, Base = 0, Length = -1;
  AssignmentForm::Kind Shape = AssignmentForm::kAssign;
};
std::vector<HeldForm> heldForms;
uint32_t heldGeneration = 0;

}  // namespace

uint32_t HoldPartForm(int index, int base, int size, bool inc) {
  const AssignmentForm::Kind shape = inc ? AssignmentForm::kInc : AssignmentForm::kAssign;
  const int length = inc ? -1 : size;
  AssignmentForm* form = base > 0 || inc ? KeptFormAt(index, base, shape, length) : nullptr;
  if (form == nullptr) return 0;
  if (heldGeneration != ProgramGeneration) {
    heldForms.clear();
    heldGeneration = ProgramGeneration;
  }
  heldForms.push_back({form, formsEpoch, index, base, length, shape});
  return uint32_t(heldForms.size());
}

namespace {

// A held form let go since it was held (another text decoded at its
// place): found again at its place; false when it has none there now.
[[gnu::noinline]] bool FindHeldFormAgain(HeldForm& h) {
  h.Form = KeptFormAt(h.Index, h.Base, h.Shape, h.Length);
  h.Epoch = formsEpoch;
  return h.Form != nullptr;
}

[[gnu::noinline]] bool RunHeldInc(AssignmentForm& form, int index) { return RunIncForm(form, index); }

}  // namespace

bool RunHeldForm(uint32_t held, int index) {
  if (heldGeneration != ProgramGeneration || size_t(held) - 1 >= heldForms.size()) return false;
  HeldForm& h = heldForms[held - 1];
  if (h.Epoch != formsEpoch && !FindHeldFormAgain(h)) [[unlikely]]
    return false;
  return h.Shape == AssignmentForm::kInc ? RunHeldInc(*h.Form, index) : RunAssignmentForm(*h.Form, index);
}

namespace {

// The statement at the parse text run from its form of `shape` (decoded
// the first time); false, the cursor at the start, where it has none and
// its text must run.
bool RunFormHere(AssignmentForm::Kind shape) {
  const int statement = ParseOwner;
  AssignmentForm* form = FormHere(shape);
  if (form == nullptr || form->Shape != shape) {
    ParsePos = 1;
    return false;
  }
  if (shape == AssignmentForm::kInc ? !RunIncForm(*form, statement) : !RunAssignmentForm(*form, statement)) {
    ParsePos = 1;
    return false;
  }
  return true;
}

}  // namespace

void ExecuteAssignment(TextView text) {
  SetParseText(text);
  if (!RunFormHere(AssignmentForm::kAssign)) AssignFromText();
}

void IncCommand(TextView text) {
  SetParseText(text);
  if (!RunFormHere(AssignmentForm::kInc)) IncFromText();
}

// CAT s$, t$: INC's string form with the text required and a string target
// (a number target would be added to, which CAT never means).
void CatCommand(TextView text) {
  SetParseText(text);
  Target target;
  VarRef record;
  if (!ReadTarget(target, record)) return;
  if (record.Kind() != 1) {
    RaiseError("CAT needs a string variable");
    return;
  }
  if (!ExpectChar(u',')) return;
  ValueRecord tail;
  EvalExpression(tail);
  if (ErrorPending) return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  AddToTarget(target, record, tail, true);
}

namespace {

// MID$( ) = text: the characters from start on are overwritten by the
// text's first ones, at most n of them (all when n is below 0), and never
// past the end, so the string keeps its length. Raises the start message and
// returns false when start is outside 1 to length + 1.
bool OverwriteText(Text& current, double start, double count, const Text& value) {
  const double length = double(current.size());
  if (!(start >= 1 && start <= length + 1)) {
    RaiseError(u"MID$: start " + IntToText(RoundHalfAway(start)) + u" is outside the string");
    return false;
  }
  const size_t s = size_t(start) - 1;
  double n = double(value.size());
  if (count >= 0 && count < n) n = count;
  if (double(current.size() - s) < n) n = double(current.size() - s);
  current.replace(s, size_t(n), value, 0, size_t(n));
  return true;
}

// The rest of a part assignment read from its text, after its target (or
// long string) and ",": the start, a count where `counted` allows one, ")",
// "=", the value and the statement's end; false after an error.
bool ReadPartRest(bool counted, double& start, double& count, ValueRecord& value) {
  start = std::round(EvalNumber());
  count = -1;
  if (!ErrorPending && counted && MatchChar(u',')) count = std::round(EvalNumber());
  if (ErrorPending || !ExpectChar(u')') || !ExpectChar(u'=')) return false;
  EvalExpression(value);
  ExpectStatementEnd();
  return !ErrorPending;
}

// LMID(array%(), start [, n]) = text, the cursor after "(".
void AssignToLongString() {
  int scope = 0;
  int64_t upperBound = 0;
  if (!GetLongStringArray(scope, upperBound)) return;
  Text name = LastArrayName;
  if (!ExpectChar(u',')) return;
  double start = 0, count = -1;
  ValueRecord value;
  if (!ReadPartRest(true, start, count, value) || !ExpectedString(value)) return;
  // The value may have come from a FUNCTION that erased or re-dimensioned
  // the array: take its descriptor again.
  if (!LongStringStillThere(scope, name)) return;
  // The characters from start on, count of them (the new text's length when
  // count is below 0), give way to the new text, in place.
  const size_t length = LongStringBytes(scope, name).size();
  if (!(start >= 1 && start <= double(length) + 1)) {
    RaiseError(u"LMID: start " + IntToText(RoundHalfAway(start)) + u" is outside the string");
    return;
  }
  const size_t at = size_t(start) - 1;
  const double n = count < 0 ? double(value.Str().size()) : count;
  const size_t erase = n < double(length - at) ? size_t(n) : length - at;
  SpliceLongString(scope, name, at, erase, value.Str());
}

}  // namespace

namespace {

// The part assignment's work once its target, start, count and value are
// known: the target's text overwritten, its byte or its bit set, stored.
void StorePart(PartWord word, const VarRef& record, double start, double count, const ValueRecord& value) {
  ValueRecord current;
  GetVariableValue(record, current);
  if (word == PartWord::kMid) {
    if (!ExpectedString(value) || !OverwriteText(current.MutableStr(), start, count, value.Str())) return;
  } else if (word == PartWord::kByte) {
    if (!RequireNumber(value)) return;
    if (!(start >= 1 && start <= double(current.Str().size()))) {
      RaiseError(u"BYTE: byte " + IntToText(RoundHalfAway(start)) + u" is outside the string");
      return;
    }
    if (!(value.Number() >= 0 && value.Number() <= 255)) {
      RaiseError("BYTE: the value must be 0 to 255");
      return;
    }
    current.MutableStr()[size_t(start) - 1] = char16_t(RoundHalfEven(value.Number()));
  } else {
    if (!RequireNumber(value)) return;
    if (!(start >= 0 && start <= 63)) {
      RaiseError("BIT: the bit must be 0 to 63");
      return;
    }
    uint64_t bits = uint64_t(current.Integer());
    uint64_t mask = uint64_t(1) << int(start);
    bits = value.Number() != 0 ? (bits | mask) : (bits & ~mask);
    MakeIntegerValue(current, int64_t(bits));
  }
  AssignVariable(record, current);
}

// A part assignment's target of the wrong kind: raises its error (true).
bool RefusePartTarget(PartWord word, const Text& name, const VarRef& record) {
  if (word == PartWord::kBit && record.Kind() == 1) {
    RaiseError("BIT( ) = needs an integer variable");
    return true;
  }
  if (word != PartWord::kBit && record.Kind() == 0) {
    RaiseError(name + u"( ) = needs a string variable");
    return true;
  }
  return false;
}

// A number tree rounded, as round(EvalNumber()) reads it; false after an
// error.
bool RunRounded(const TextFreeTree& tree, int statement, double& out) {
  ValueRecord value;
  RunStatementTree(tree, statement, value);
  if (ErrorPending || !RequireNumber(value)) return false;
  out = std::round(value.Number());
  return true;
}

// A part assignment's form run: the target, its kind checked, the start,
// MID$'s count, the value, then the target found again if a routine ran on
// the way, and the store. True, so that its callers end with it; false,
// with nothing run, where its text must run now (see FormRunsNow).
bool RunPartForm(AssignmentForm& form, int statement, const Text& wordName) {
  if (!FormRunsNow(form)) [[unlikely]]
    return false;
  FormRun running(formsInUse);
  const PartTrees& part = *form.Part;
  FoundTarget found;
  if (!RunFormTarget(form, statement, found) || RefusePartTarget(part.Word, wordName, found.Record)) return true;
  Target keyed;
  if (!form.NoRoutine) {
    if (form.Target.Count == 0) keyed.Key = form.Target.Name;
    else NoteElementKey(form.Target, found, keyed.Key);
  }
  double start = 0, count = -1;
  if (!RunRounded(part.Start, statement, start)) return true;
  if (part.Count.Tree != nullptr && !RunRounded(part.Count, statement, count)) return true;
  ValueRecord value;
  RunStatementTree(form.Value, statement, value);
  if (ErrorPending || !RefindTarget(form.Target, found, keyed.Key)) return true;
  StorePart(part.Word, found.Record, start, count, value);
  return true;
}

// The word of a part assignment, as the statement's handler names it.
PartWord PartWordOf(const Text& word) {
  return word == u"BYTE"sv ? PartWord::kByte : word == u"BIT"sv ? PartWord::kBit : PartWord::kMid;
}

const Text& PartWordName(PartWord word) {
  static const Text kNames[] = {u"MID$", u"BYTE", u"BIT"};
  return kNames[int(word)];
}

}  // namespace

bool RunDirectPartTarget(int index, int base) {
  AssignmentForm* form = KeptFormAt(index, base, AssignmentForm::kPart);
  return form != nullptr && RunPartForm(*form, index, PartWordName(form->Part->Word));
}

void AssignToPart(const Text& word, TextView text) {
  SetParseText(text);
  const int statement = ParseOwner;
  if (word != u"LMID"sv) {
    if (AssignmentForm* form = FormHere(AssignmentForm::kPart, PartWordOf(word));
        form != nullptr && form->Shape == AssignmentForm::kPart && RunPartForm(*form, statement, word))
      return;
    ParsePos = 1;
  }
  if (!ExpectChar(u'(')) return;
  if (word == u"LMID"sv) {
    AssignToLongString();
    return;
  }
  Target target;
  VarRef record;
  if (!ReadTarget(target, record)) return;
  if (RefusePartTarget(PartWordOf(word), word, record)) return;
  if (!ExpectChar(u',')) return;
  double start = 0, count = -1;
  ValueRecord value;
  if (!ReadPartRest(word == u"MID$"sv, start, count, value)) return;
  if (!target.Key.empty()) {
    record = Refind(target, record);
    if (!record) return;
  }
  StorePart(PartWordOf(word), record, start, count, value);
}

void DateTimeAssignCommand(const Text& word, TextView text) {
  SetParseText(text);
  if (!ExpectChar(u'=')) return;
  Text value = TrimSpaces(EvalStringExpr());
  ExpectStatementEnd();
  if (ErrorPending) return;
  int64_t now = SimulatedNow();
  if (word == u"TIME$"sv) {
    std::vector<Text> fields;
    size_t start = 0;
    for (;;) {
      size_t colon = value.find(u':', start);
      fields.push_back(value.substr(start, colon == Text::npos ? Text::npos : colon - start));
      if (colon == Text::npos) break;
      start = colon + 1;
    }
    // HH, HH:MM or HH:MM:SS.
    if (value.empty() || fields.size() > 3) {
      RaiseError("Invalid time (use hh:mm:ss)");
      return;
    }
    int parts[3] = {0, 0, 0};
    for (size_t k = 0; k < fields.size(); ++k) {
      Text f = TrimSpaces(fields[k]);
      int v = 0;
      bool ok = !f.empty() && f.size() <= 6;
      for (char16_t c : f) ok = ok && c >= u'0' && c <= u'9';
      if (ok)
        for (char16_t c : f) v = v * 10 + (c - u'0');
      parts[k] = ok ? v : 0;
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) {
      RaiseError("Invalid time (use hh:mm:ss)");
      return;
    }
    DateFields f = FieldsFromDateNumber(now);
    f.hour = parts[0];
    f.minute = parts[1];
    f.second = parts[2];
    int64_t moment = DateNumberFromFields(f);
    if (moment < 0) {
      RaiseError("Invalid time (use hh:mm:ss)");
      return;
    }
    ClockOffset += moment - now;
    return;
  }
  int64_t moment = ParseDateTimeText(value + u" " + TimeText(now));
  if (moment < 0) {
    RaiseError("Invalid date (use dd-mm-yyyy)");
    return;
  }
  ClockOffset += moment - now;
}

void FlagCommand(const Text& word, TextView text) {
  SetParseText(text);
  int n = -1;
  if (word == u"FLAG"sv) {
    if (!MatchChar(u'(')) {
      RaiseError("Use FLAG(n) = value");
      return;
    }
    double v = std::round(EvalNumber());
    if (ErrorPending) return;
    if (!ExpectChar(u')')) return;
    if (!(v >= 0 && v <= 63)) {
      RaiseError("FLAG number must be 0 to 63");
      return;
    }
    n = int(v);
  }
  if (!MatchChar(u'=')) {
    RaiseError("Use FLAG(n) = value or FLAGS = value");
    return;
  }
  ValueRecord value;
  if (!EvalNumberValue(value)) return;
  if (n < 0)
    ProgramFlags = uint64_t(value.Integer());
  else if (value.Number() == 0)
    ProgramFlags &= ~(uint64_t(1) << n);
  else
    ProgramFlags |= uint64_t(1) << n;
  ExpectStatementEnd();
}
