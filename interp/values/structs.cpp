// TYPE blocks, structure variables, structure references, leaf order and
// whole-structure assignment.
#include "interp/values/structs.h"

#include <algorithm>
#include <cmath>

#include "interp/values/arrays.h"
#include "interp/statements/blocks.h"
#include "interp/statements/calls.h"
#include "interp/expressions/eval.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/program/word_lists.h"

using namespace std::literals;

// Filled by ParseTypeBlock and emptied by ResetTypeMap. Members name other TYPEs by key and look
// them up here at each use. Pointers from FindType hold until the map is cleared, since adding
// entries to an unordered_map does not move the old ones.
std::unordered_map<Text, TypeDefinition> TypeMap;

void ResetTypeMap() { TypeMap.clear(); }

bool IsTypeName(const Text& name) { return TypeMap.count(name) != 0; }

const TypeDefinition* FindType(const Text& name) {
  auto it = TypeMap.find(name);
  return it == TypeMap.end() ? nullptr : &it->second;
}

// ---- TYPE blocks -----------------------------------------------------------------

namespace {

bool ReportAt(int statement, const Text& message) {
  ReportLineError(statement, message);
  return false;
}

// The pending error of a member line, moved into a line report.
bool ReportPending(int statement) {
  Text message = ErrorMessage;
  ClearError();
  return ReportAt(statement, message);
}

// A name and its bounds as read before AS; the type comes after the whole list, so the names wait
// here until ParseMemberLine knows the shape they share.
struct MemberName {
  Text Key;
  Text Written;
  int Dims = 0;
  int64_t Bound1 = 0;
  int64_t Bound2 = 0;
};

// "a, b(3), c(2, 4)" at the cursor; stops at the first missing name.
void ReadMemberNames(std::vector<MemberName>& names) {
  for (;;) {
    SkipSpaces();
    int start = ParsePos;
    MemberName m;
    m.Key = ReadName();
    if (m.Key.empty()) return;
    m.Written = ParseText.substr(size_t(start - 1), size_t(ParsePos - start));
    if (MatchChar(u'(')) {
      double raw1 = EvalNumber(), raw2 = 0;
      m.Dims = 1;
      if (!ErrorPending && MatchChar(u',')) {
        raw2 = EvalNumber();
        m.Dims = 2;
      }
      if (ErrorPending) return;
      if (!ExpectChar(u')')) return;
      if (!CheckArrayBounds(m.Dims, raw1, raw2, m.Bound1, m.Bound2)) return;
      if (m.Dims == 1) m.Bound2 = 0;
    }
    names.push_back(m);
    if (!MatchChar(u',')) return;
  }
}

// One member line of a TYPE block.
bool ParseMemberLine(int statement, const Text& typeKey, TypeDefinition& def) {
  SetParseText(StatementTable[statement].Text);
  std::vector<MemberName> names;
  ReadMemberNames(names);
  if (ErrorPending) return ReportPending(statement);
  if (names.empty()) return ReportAt(statement, u"Member name expected, e.g. x AS INTEGER");
  if (!MatchKeyword(u"AS")) return ReportAt(statement, u"Expected AS, e.g. x AS INTEGER");
  TypeMember shape;
  if (MatchKeyword(u"INTEGER")) {
    shape.IsInteger = 1;
  } else if (MatchKeyword(u"FLOAT")) {
  } else if (MatchKeyword(u"STRING")) {
    shape.Kind = 1;
    if (MatchKeyword(u"LENGTH")) {
      double raw = EvalNumber();
      int64_t length = 0;
      // The upper bound of 255 lets the length fit the single count byte of the saved form in
      // struct_layout.cpp.
      if (!ErrorPending && !CheckedRound(raw, 1, 255, "STRING LENGTH must be 1 to 255", length))
        return ReportPending(statement);
      shape.StringLength = int(length);
    }
  } else {
    Text nested = ReadName();
    if (!ErrorPending) {
      // ParseTypeBlock has already entered this TYPE in TypeMap, so its own name would pass the
      // look-up below; without this test a TYPE could hold itself. Since other names must be
      // defined earlier, nesting cannot form a loop.
      if (!nested.empty() && nested == typeKey) return ReportAt(statement, u"A TYPE can't contain itself");
      if (nested.empty() || !TypeMap.count(nested))
        return ReportAt(statement,
                        u"Structure type not found (a TYPE used inside another must be defined first)");
      shape.IsNested = 1;
      shape.NestedType = nested;
    }
  }
  if (!ErrorPending) ExpectStatementEnd();
  if (ErrorPending) return ReportPending(statement);
  for (const MemberName& name : names) {
    // def.Members already holds the earlier names of this line, so "a, a AS FLOAT" is refused as
    // well as a repeat from another line.
    for (const TypeMember& m : def.Members)
      if (m.Key == name.Key)
        return ReportAt(statement,
                        u"Member " + name.Written + u" is in TYPE " + def.WrittenName + u" twice");
    if (int(def.Members.size()) >= kMaxTypeMembers)
      return ReportAt(statement, u"Too many members in TYPE " + def.WrittenName + u" (16 at most)");
    TypeMember m = shape;
    m.Key = name.Key;
    m.WrittenName = name.Written;
    m.Dims = name.Dims;
    m.Bound1 = name.Bound1;
    m.Bound2 = name.Bound2;
    def.Members.push_back(m);
    // An array counts as one record whatever its size. A nested TYPE brings its whole count: one
    // with 3 records used by two members adds 6. Stopping at one past the limit still marks the
    // TYPE as too large and keeps deep nesting from overflowing the sum.
    const int64_t records = m.IsNested ? TypeMap.at(m.NestedType).RecordCount : 1;
    def.RecordCount = std::min(def.RecordCount + records, kMaxStructLeaves + 1);
  }
  return true;
}

}  // namespace

bool ParseTypeBlock(int typeStatement, int endStatement) {
  SetParseText(StatementTable[typeStatement].Text);
  MatchKeyword(u"TYPE");
  SkipSpaces();
  int start = ParsePos;
  Text key = ReadName();
  Text written = ParseText.substr(size_t(start - 1), size_t(ParsePos - start));
  if (!key.empty()) ExpectStatementEnd();
  if (key.empty() || ErrorPending) {
    ClearError();
    return ReportAt(typeStatement, u"Use TYPE name (then the members, then END TYPE)");
  }
  if (TypeMap.count(key)) return ReportAt(typeStatement, u"TYPE " + written + u" is defined twice");
  if (int(TypeMap.size()) >= kMaxTypes) return ReportAt(typeStatement, u"Too many TYPEs (32 at most)");
  // The entry exists before its members are read, and def stays valid while they are added. The
  // line at endStatement is not read as a member.
  TypeDefinition& def = TypeMap[key];
  def.WrittenName = written;
  for (int i = typeStatement + 1; i < endStatement; ++i)
    if (!ParseMemberLine(i, key, def)) return false;
  if (def.Members.empty()) return ReportAt(typeStatement, u"TYPE " + written + u" has no members");
  return true;
}

// ---- Declaring ---------------------------------------------------------------------

namespace {

const char kArrayOfArrays[] = "Vantrel can't make an array of structures whose members are arrays yet";

// The array of a member, each element holding at most the member's LENGTH.
bool DeclareArrayRecord(int scope, const Text& key, const TypeMember& m, int dims, int64_t b1, int64_t b2) {
  // The descriptor lives under the key with () and holds the dimensions. They are set before
  // MakeArrayBlock, which is given only the scope and key and so has to find them through the
  // record.
  VariableRecord* d = CheckNewVariableName(scope, key + u"()", m.Kind, m.IsInteger);
  if (!d) return false;
  d->Dims = dims;
  d->Bound1 = b1;
  d->Bound2 = dims == 2 ? b2 : 0;
  if (!MakeArrayBlock(scope, key + u"()")) return false;
  if (m.Kind == 1)
    if (ArrayValues* block = ElementsOf(*d)) block->SetTextLimit(m.StringLength);
  return true;
}

// The variable of a member that is neither an array nor a structure.
bool DeclareMemberRecord(int scope, const Text& key, const TypeMember& m) {
  VariableRecord* r = CheckNewVariableName(scope, key, m.Kind, m.IsInteger);
  if (r == nullptr) return false;
  if (m.Kind == 1) r->TextLimit = m.StringLength;
  return true;
}

// Makes the records of one structure and recurses into nested ones. The {} marker keeps the TYPE's
// name and the dimensions. An array of structures is stored by member: p with 3 elements and
// members x and y gives p{}, p.x() and p.y(), not a record for each element.
bool CreateLevel(int scope, const Text& path, const Text& typeName, int dims, int64_t b1, int64_t b2, int depth) {
  const TypeDefinition* def = FindType(typeName);
  if (!def) {
    RaiseError("Structure type not found");
    return false;
  }
  if (depth > kMaxTypeDepth) {
    RaiseError("Structure types nested too deeply");
    return false;
  }
  VariableRecord* marker = CheckNewVariableName(scope, path + u"{}", 1, 0);
  if (!marker) return false;
  marker->Text = typeName;
  marker->Dims = dims;
  marker->Bound1 = b1;
  marker->Bound2 = dims == 2 ? b2 : 0;
  for (const TypeMember& m : def->Members) {
    Text p = path + u"." + m.Key;
    bool ok;
    // With one array per member, an element of p.x() has no room for a second set of bounds, so
    // this combination is refused; either level alone may have dimensions.
    if (m.Dims > 0 && dims > 0) {
      RaiseError(kArrayOfArrays);
      return false;
    }
    if (m.IsNested) {
      // A nested array brings its own bounds; otherwise the outer ones pass down, so p.pos.x() is
      // indexed by the element of p.
      ok = m.Dims > 0 ? CreateLevel(scope, p, m.NestedType, m.Dims, m.Bound1, m.Bound2, depth + 1)
                      : CreateLevel(scope, p, m.NestedType, dims, b1, b2, depth + 1);
    } else if (m.Dims > 0) {
      ok = DeclareArrayRecord(scope, p, m, m.Dims, m.Bound1, m.Bound2);
    } else if (dims > 0) {
      ok = DeclareArrayRecord(scope, p, m, dims, b1, b2);
    } else {
      ok = DeclareMemberRecord(scope, p, m);
    }
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool CreateStructureVariables(int scope, const Text& path, const Text& typeName, int dims, int64_t bound1,
                              int64_t bound2) {
  // The marker key carries braces, so the built-in name check is made on the
  // plain name here.
  if (path.find(u'.') == Text::npos && IsBuiltinFunction(path)) {
    RaiseError(BuiltinNameProblem(path));
    return false;
  }
  if (path.find(u'.') == Text::npos && IsReservedKeyword(path)) {
    RaiseError(ReservedNameProblem(path));
    return false;
  }
  if (path.find(u'.') == Text::npos && RefuseRoutineName(path, dims > 0)) return false;
  // The record count is checked before the first record is made, so an oversized TYPE leaves
  // nothing behind. An unknown TYPE goes on to CreateLevel, which raises the error.
  const TypeDefinition* def = FindType(typeName);
  if (def != nullptr && def->RecordCount > kMaxStructLeaves) {
    RaiseError("Structure too large (more than 1048576 values)");
    return false;
  }
  return CreateLevel(scope, path, typeName, dims, bound1, bound2, 0);
}

// Tries the rest of a declaration as AS and a known TYPE. False means it is something else, with
// the cursor put back if AS had been read, so that the caller can read it; true means the
// declaration was handled, even when an error is now pending.
bool DeclareStructure(int scope, const Text& name, int dims, int64_t bound1, int64_t bound2) {
  if (TypeMap.empty()) return false;
  const int noted = ParsePos;
  if (!MatchKeyword(u"AS")) return false;
  Text typeName = ReadName();
  if (typeName.empty() || !TypeMap.count(typeName)) {
    ParsePos = noted;
    return false;
  }
  if (dims > 2) {
    RaiseError("An array of structures has at most two dimensions");
    return true;
  }
  if (!CreateStructureVariables(scope, name, typeName, dims, bound1, bound2)) return true;
  if (!MatchChar(u'=')) return true;
  if (!MatchChar(u'(')) {
    RaiseError("Expected '(' for structure initialisation");
    return true;
  }
  // Describes the structure just made so that FlattenStructValue can list its values; the
  // initialisers are matched to that list in order, element by element for an array.
  StructureRef ref;
  ref.Scope = scope;
  ref.Path = name;
  ref.TypeName = typeName;
  ref.IsWholeArray = dims > 0 ? 1 : 0;
  ref.Dims = dims;
  ref.Bound1 = bound1;
  ref.Bound2 = bound2;
  std::vector<StructLeaf> leaves;
  FlattenStructValue(ref, leaves);
  if (ErrorPending) return true;
  ValueRecord value;
  for (size_t k = 0; k < leaves.size(); ++k) {
    // A value after the first needs a comma, and a ) before each leaf has its value means too few:
    // (1, 2) for three leaves stops here at k = 2. Values stored before the error stay.
    if ((k > 0 && !MatchChar(u',')) || PeekCode() == u')') {
      RaiseError("Not enough initialisation values");
      return true;
    }
    EvalExpression(value);
    if (ErrorPending) return true;
    StoreVariableInScope(scope, leaves[k].Key, leaves[k].Kind, leaves[k].IsInteger, value);
    if (ErrorPending) return true;
  }
  if (MatchChar(u',')) {
    RaiseError("Too many initialisation values");
    return true;
  }
  if (!MatchChar(u')')) RaiseError("Expected )");
  return true;
}

// ---- References ----------------------------------------------------------------------

int ParseStructMember(StructureRef& ref) {
  // The result is 1 for a structure, one element or a whole array of them, 2 for one member across
  // a whole array such as p().x, and 0 for anything else. A 0 without an error puts the cursor
  // back so the text can be read as a variable; after an error it stays where reading stopped.
  const int noted = ParsePos;
  if (TypeMap.empty()) return 0;
  SkipSpaces();
  Text name = ReadName();
  int scope = name.empty() ? -1 : FindVariableScope(name + u"{}");
  if (scope < 0) {
    ParsePos = noted;
    return 0;
  }
  const VariableRecord& marker = ScopeTable[scope].Variables.find(name + u"{}")->second;
  ref = StructureRef();
  ref.Scope = scope;
  ref.Path = name;
  ref.TypeName = marker.Text;
  ref.Dims = marker.Dims;
  ref.Bound1 = marker.Bound1;
  ref.Bound2 = marker.Bound2;
  if (ref.Dims == 0) return 1;
  if (!MatchChar(u'(')) {
    ParsePos = noted;
    return 0;
  }
  if (MatchChar(u')')) {
    ref.IsWholeArray = 1;
  } else {
    ref.Index = ParseArrayIndex(name, ref.Dims, ref.Bound1, ref.Bound2);
    if (ErrorPending || ref.Index.empty()) return 0;
  }
  if (ParsePos > ParseEnd || ParseText[ParsePos - 1] != u'.') return 1;
  ++ParsePos;
  Text member = ReadName();
  if (member.empty()) {
    RaiseError("Structure member name expected after .");
    return 0;
  }
  Text nested = name + u"." + member;
  auto it = ScopeTable[scope].Variables.find(nested + u"{}");
  if (it != ScopeTable[scope].Variables.end()) {
    // p(2).pos becomes path p.pos with the index still held in ref.Index, because the nested
    // members are arrays under p.pos with the same dimensions as p.
    ref.Path = nested;
    ref.TypeName = it->second.Text;
    return 1;
  }
  if (ref.IsWholeArray) {
    ref.Member = member;
    return 2;
  }
  // A plain member of one element is a single value, not a structure, so the cursor goes back and
  // the caller can read it as a variable.
  ParsePos = noted;
  return 0;
}

// Reads (index).member for an array of structures and returns the member's element; a failure
// gives an empty reference.
VarRef ResolveStructureRef(const Text& name) {
  int scope = FindVariableScope(name + u"{}");
  if (scope < 0) {
    RaiseError(u"Array " + name + u" is not declared (use DIM " + name + u"(n))");
    return VarRef();
  }
  // Copied, because evaluating the index can run a FUNCTION that changes the variable tables and
  // could leave a reference dangling.
  VariableRecord marker = ScopeTable[scope].Variables.find(name + u"{}")->second;
  if (marker.Dims == 0) {
    RaiseError(name + u" is a structure, not an array");
    return VarRef();
  }
  if (!ExpectChar(u'(')) return VarRef();
  Text index = ParseArrayIndex(name, marker.Dims, marker.Bound1, marker.Bound2);
  if (ErrorPending || index.empty()) return VarRef();
  if (ParsePos > ParseEnd || ParseText[ParsePos - 1] != u'.') {
    RaiseError(name + index + u" is a structure: use a member, e.g. " + name + index + u".name");
    return VarRef();
  }
  ++ParsePos;
  Text member = ReadName();
  Text p = name + u"." + member;
  // The index expressions may have run a FUNCTION: look the scope up again.
  scope = FindVariableScope(name + u"{}");
  // The member's array must be found in the structure's own scope; one of the same name elsewhere
  // belongs to another variable.
  if (member.empty() || scope < 0 || FindVariableScope(p + u"()") != scope) {
    if (!member.empty() && FindVariableScope(p + u"{}") >= 0) RaiseError(p + u" is a structure: use one of its members");
    else RaiseError(u"Unknown structure member " + member);
    return VarRef();
  }
  auto& map = ScopeTable[scope].Variables;
  const VariableRecord& desc = map.find(p + u"()")->second;
  const Text key = p + index;
  VarRef element = map.Make(key, desc.Kind, desc.IsInteger);
  LastRefKey = key;
  LastRefScope = scope;
  return element;
}

// Reads name(index).member into a form without evaluating it: the index expressions are kept as
// trees, run later by FindMemberElement each time it is called. Text that does not fit, including
// an index for which there is no tree, puts the cursor back and returns false; form may then be
// half filled.
bool DecodeMemberForm(MemberForm& form) {
  const int start = ParsePos;
  auto refuse = [&] {
    ParsePos = start;
    return false;
  };
  SkipSpaces();
  form.Name = ReadName();
  if (form.Name.empty() || !MatchChar(u'(')) return refuse();
  do {
    const TextFreeTree index = ExpressionTreeHere();
    if (index.Tree == nullptr) return refuse();
    form.Indexes.push_back(index);
  } while (form.Indexes.size() < size_t(kMaxArrayDims) && MatchChar(u','));
  if (!MatchChar(u')') || ParsePos > ParseEnd || ParseText[ParsePos - 1] != u'.') return refuse();
  ++ParsePos;
  form.Member = ReadName();
  if (form.Member.empty()) return refuse();
  form.Path = form.Name + u"." + form.Member;
  form.Indexes.shrink_to_fit();
  return true;
}

namespace {

// The structure's marker and the member's array of a member form, found
// again when the name cache's rule says they may have moved: 1 found, 0
// after the error (no array or structure of the name, or a structure that
// is no array), -1 for a plain array of the name.
int FindMemberMarker(MemberForm& form) {
  // The records found last time are reused while FindStillHolds accepts the change count and scope
  // level noted below. Otherwise Marker is cleared first, so a failed search cannot leave the old
  // pointer in use.
  if (form.Marker != nullptr && FindStillHolds(form.Changes, form.Level)) return 1;
  form.Marker = nullptr;
  int scope = 0;
  if (ArrayDescriptorOf(form.Name, scope) != nullptr) return -1;
  VariableRecord* marker = LookUpVariable(form.Name + u"{}", scope);
  if (marker == nullptr) {
    RaiseArrayNotDeclared(form.Name);
    return 0;
  }
  form.Marker = marker;
  form.Scope = scope;
  // (the member's array must be of the structure's scope, where a look-up finds it)
  auto& map = ScopeTable[scope].Variables;
  const Text descKey = form.Path + u"()";
  const auto desc = map.find(descKey);
  // A missing member is only noted as a null Desc here; FindMemberElementBy raises the error after
  // the indexes have been read and checked.
  form.Desc = desc == map.end() || FindVariableScope(descKey) != scope ? nullptr : &desc->second;
  form.Changes = PlainRecordChanges;
  form.Level = ScopeLevel;
  return 1;
}

// An index's value rounded, as the text's index is read; false after an
// error.
bool MemberIndex(const TextFreeTree& tree, int statement, double& out) {
  PlainNumber number;
  // RunTextFreeNumber is tried first, and when it returns false the tree is run in full below.
  // std::round takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
  if (RunTextFreeNumber(tree, number)) {
    out = number.IsInteger ? double(number.Int) : std::round(number.Float);
    return !ErrorPending;
  }
  ValueRecord value;
  RunStatementTree(tree, statement, value);
  if (ErrorPending || !RequireNumber(value)) return false;
  out = std::round(value.Number());
  return true;
}

// The indexes of a form decoded from a statement's text, as
// FindMemberElementBy reads them.
struct FormIndexes {
  MemberForm* Form;
  int Statement;
};
bool ReadFormIndex(void* context, int k, double& out) {
  const FormIndexes& at = *static_cast<FormIndexes*>(context);
  return MemberIndex(at.Form->Indexes[size_t(k)], at.Statement, out);
}

}  // namespace

int FindMemberElement(MemberForm& form, int statement, VarRef& element) {
  FormIndexes context{&form, statement};
  return FindMemberElementBy(form, int(form.Indexes.size()), ReadFormIndex, &context, element);
}

bool MemberNamesPlainArray(MemberForm& form) {
  // A Marker that still holds was stored only after FindMemberMarker found no plain array of this
  // name, so the search can be skipped.
  if (form.Marker != nullptr && FindStillHolds(form.Changes, form.Level)) return false;
  int scope = 0;
  return ArrayDescriptorOf(form.Name, scope) != nullptr;
}

// Returns 1 with element set, 0 on failure, or -1 when the name is a plain array and the caller
// has to treat it as one. count must not exceed kMaxArrayDims, the size of the local index array.
// readIndex hides where the indexes come from, so different sources can share the checks.
int FindMemberElementBy(MemberForm& form, int count, MemberIndexReader readIndex, void* context, VarRef& element) {
  const int found = FindMemberMarker(form);
  if (found <= 0) return found;
  // (kept by value: an index's FUNCTION may erase the structure)
  const int dims = form.Marker->Dims;
  const int64_t bound1 = form.Marker->Bound1, bound2 = form.Marker->Bound2;
  if (dims == 0) {
    RaiseError(form.Name + u" is a structure, not an array");
    return 0;
  }
  // Comparing this count after the indexes have been read tells whether a routine ran in between.
  // If none did, the scope and Desc from the form still serve and the second look-up is saved.
  const uint64_t entries = RoutineEntries;
  double index[kMaxArrayDims] = {0, 0};
  for (int k = 0; k < count; ++k)
    if (!readIndex(context, k, index[k])) return 0;
  if (!CheckIndexes(form.Name, count, index[0], index[1], dims, bound1, bound2)) return 0;
  // The index expressions may have run a FUNCTION: the scope is looked up again.
  const bool again = RoutineEntries != entries;
  int scope = form.Scope;
  VariableRecord* desc = form.Desc;
  if (again) {
    scope = FindVariableScope(form.Name + u"{}");
    desc = scope < 0 || FindVariableScope(form.Path + u"()") != scope
               ? nullptr
               : &ScopeTable[scope].Variables.find(form.Path + u"()")->second;
  }
  if (desc == nullptr) {
    if (FindVariableScope(form.Path + u"{}") >= 0) RaiseError(form.Path + u" is a structure: use one of its members");
    else RaiseError(u"Unknown structure member " + form.Member);
    return 0;
  }
  // The array's block is tried first; when it gives no element, one is made under its text key
  // instead. An unused second index stays 0.
  if (ArrayValues* a = UsualBlock(*desc, count))
    if (UsualElementAt(*a, *desc, scope, int64_t(index[0]), int64_t(index[1]), element)) return 1;
  element = ScopeTable[scope].Variables.Make(ElementKey(form.Path, count, int64_t(index[0]), int64_t(index[1])),
                                             desc->Kind, desc->IsInteger);
  return element ? 1 : 0;
}

VariableRecord* FindStructMember(const StructureRef& ref) {
  // A scope out of range gives nullptr without raising an error, unlike the two cases below, so a
  // caller must test the pointer and not ErrorPending alone.
  if (ref.Scope < 0 || ref.Scope >= kScopeCount) return nullptr;
  auto& map = ScopeTable[ref.Scope].Variables;
  auto it = map.find(ref.Path + u"." + ref.Member + u"()");
  if (it == map.end()) {
    RaiseError("Member not found in structure");
    return nullptr;
  }
  if (ref.Dims != 1) {
    RaiseError("Expected a one-dimensional structure array");
    return nullptr;
  }
  return &it->second;
}

Text ReadMemberArg() {
  const int noted = ParsePos;
  Text name = ReadName();
  if (!name.empty()) {
    char16_t next = PeekCode();
    // A bare word before a comma or ) is taken as the member name itself unless a variable has
    // that name. Otherwise the cursor goes back and the text is evaluated as a string expression,
    // whose value is trimmed and put in upper case.
    if ((next == u',' || next == u')') && !FindVariable(name)) return name;
  }
  ParsePos = noted;
  Text text = EvalStringExpr();
  return UpperCase(TrimSpaces(text));
}

// ---- Leaves ------------------------------------------------------------------------

namespace {

bool RoomForLeaves(const std::vector<StructLeaf>& list, int64_t more) {
  if (int64_t(list.size()) + more <= kMaxStructLeaves) return true;
  RaiseError("Structure too large (more than 1048576 values)");
  return false;
}

// Appends the values below one structure in declared order, going into nested structures where
// they stand. Two structures of the same TYPE and index form therefore give lists that match
// position by position, which CopyStructure depends on. list is not cleared here.
void FlattenLevel(const Text& path, const Text& suffix, const Text& typeName, std::vector<StructLeaf>& list,
                  int depth) {
  const TypeDefinition* def = FindType(typeName);
  if (!def) {
    RaiseError("Structure type not found");
    return;
  }
  if (depth > kMaxTypeDepth) {
    RaiseError("Structure types nested too deeply");
    return;
  }
  for (const TypeMember& m : def->Members) {
    if (ErrorPending) return;
    Text p = path + u"." + m.Key;
    const bool eachElement = m.Dims > 0 && suffix.empty();
    const int64_t count = eachElement ? ArrayElementCount(m.Dims, m.Bound1, m.Bound2) : 1;
    if (m.IsNested) {
      for (int64_t e = 0; e < count && !ErrorPending; ++e)
        FlattenLevel(p, eachElement ? ArrayElementName(Text(), m.Dims, m.Bound1, e) : suffix, m.NestedType, list,
                     depth + 1);
      continue;
    }
    // Room for the whole member is checked before its first leaf is added, so a huge array is
    // refused without building its keys.
    if (!RoomForLeaves(list, count)) return;
    for (int64_t e = 0; e < count; ++e) {
      StructLeaf leaf;
      leaf.Key = p + (eachElement ? ArrayElementName(Text(), m.Dims, m.Bound1, e) : suffix);
      leaf.Kind = m.Kind;
      leaf.IsInteger = m.IsInteger;
      list.push_back(std::move(leaf));
    }
  }
}

}  // namespace

void FlattenStructType(const Text& path, const Text& suffix, const Text& typeName, std::vector<StructLeaf>& list) {
  FlattenLevel(path, suffix, typeName, list, 0);
}

void FlattenStructValue(const StructureRef& ref, std::vector<StructLeaf>& list) {
  list.clear();
  if (!ref.IsWholeArray) {
    FlattenStructType(ref.Path, ref.Index, ref.TypeName, list);
    return;
  }
  // The values of the first element come before those of the second, so three elements with
  // members x and y give x, y, x, y, x, y.
  const int64_t count = ArrayElementCount(ref.Dims, ref.Bound1, ref.Bound2);
  for (int64_t k = 0; k < count && !ErrorPending; ++k)
    FlattenStructType(ref.Path, ArrayElementName(Text(), ref.Dims, ref.Bound1, k), ref.TypeName, list);
}

// ---- Assignment and copy ------------------------------------------------------------

void CopyStructure(const StructureRef& destination, const StructureRef& source) {
  if (destination.TypeName != source.TypeName) {
    RaiseError("Structure type mismatch");
    return;
  }
  // Both lists are complete before the first store, so a structure that is too large is refused
  // with the destination untouched. If the lists differ in length the shorter one decides: 2
  // elements of 3 values copied to 5 elements change 6 values.
  std::vector<StructLeaf> to, from;
  FlattenStructValue(destination, to);
  if (!ErrorPending) FlattenStructValue(source, from);
  ValueRecord value;
  for (size_t k = 0; k < to.size() && k < from.size() && !ErrorPending; ++k) {
    LoadVarValue(source.Scope, from[k].Key, from[k].Kind, value);
    StoreVariableInScope(destination.Scope, to[k].Key, to[k].Kind, to[k].IsInteger, value);
  }
}

// False hands the line back with the cursor where it was; true means it was handled or ended in an
// error. A member across a whole array, result 2 of ParseStructMember, is handed back too.
bool AssignStructure(TextView) {
  if (TypeMap.empty()) return false;
  const int noted = ParsePos;
  StructureRef destination;
  if (ParseStructMember(destination) != 1) {
    if (ErrorPending) return true;
    ParsePos = noted;
    return false;
  }
  if (!MatchChar(u'=')) {
    ParsePos = noted;
    return false;
  }
  if (destination.IsWholeArray) {
    RaiseError("Use STRUCT COPY to copy a whole array of structures");
    return true;
  }
  StructureRef source;
  if (ParseStructMember(source) != 1 || source.IsWholeArray) {
    if (!ErrorPending) RaiseError(u"Expected a structure (of type " + destination.TypeName + u") after =");
    return true;
  }
  // Checked before copying so that stray text after the source leaves the destination as it was.
  ExpectStatementEnd();
  if (!ErrorPending) CopyStructure(destination, source);
  return true;
}

// ---- Call arguments and parameters ----------------------------------------------------

namespace {

const Text kSourceTag = u"{S}\t";

bool AtArgumentEnd() {
  char16_t c = PeekCode();
  return c == 0 || c == u',' || c == u')';
}

// Splits a structure source "{S}\tPATH\tINDEX\tTYPE\tWHOLE".
bool SplitSource(const Text& source, StructureRef& ref) {
  if (source.compare(0, kSourceTag.size(), kSourceTag) != 0) return false;
  std::vector<Text> fields;
  size_t at = kSourceTag.size();
  for (;;) {
    size_t tab = source.find(u'\t', at);
    fields.push_back(source.substr(at, tab == Text::npos ? Text::npos : tab - at));
    if (tab == Text::npos) break;
    at = tab + 1;
  }
  // A path P, no index, TYPE POINT and a whole array give the fields P, an empty one, POINT and 1.
  // The empty index still counts, hence exactly four. The scope is not in the text and must be set
  // by the caller.
  if (fields.size() != 4) return false;
  ref.Path = fields[0];
  ref.Index = fields[1];
  ref.TypeName = fields[2];
  ref.IsWholeArray = fields[3] == u"1"sv ? 1 : 0;
  return true;
}

}  // namespace

bool ParseStructArgument(ValueRecord& out, ArgumentSource& source) {
  StructureRef ref;
  if (ParseStructMember(ref) != 1 || !AtArgumentEnd()) return false;
  // The value is only 0; what identifies the structure is the tagged text and the scope in source,
  // which BindStructArgument takes apart again.
  MakeNumberValue(out, 0);
  source.SourceName = kSourceTag + ref.Path + u"\t" + ref.Index + u"\t" + ref.TypeName + u"\t" +
                      (ref.IsWholeArray ? u"1" : u"0");
  source.SourceScope = ref.Scope;
  return true;
}

// Creates param in the routine's scope and joins its records to the caller's. The checks on the
// argument come before anything is created. With no arg, a single structure starts as a fresh
// local one, while an array is an error.
bool BindStructArgument(int scope, const Text& param, const Text& typeName, bool isArray, const ArgumentSource* arg,
                        const Text& routine, int position) {
  const Text argument = u"Argument " + IntToText(position + 1) + u" of " + routine;
  if (!arg) {
    if (isArray) RaiseError(argument + u" (a structure array) is missing");
    else CreateStructureVariables(scope, param, typeName, 0, 0, 0);
    return !ErrorPending;
  }
  StructureRef source;
  if (!SplitSource(arg->SourceName, source)) {
    RaiseError(argument + u" must be a structure (" + typeName + u")");
    return false;
  }
  source.Scope = arg->SourceScope;
  if (source.Scope < 0 || source.Scope >= kScopeCount) {
    RaiseError("Expected a structure variable");
    return false;
  }
  auto& callerMap = ScopeTable[source.Scope].Variables;
  auto marker = callerMap.find(source.Path + u"{}");
  if (marker == callerMap.end()) {
    RaiseError("Expected a structure variable");
    return false;
  }
  if (source.TypeName != typeName) {
    RaiseError(u"Structure type mismatch: argument " + IntToText(position + 1) + u" of " + routine + u" must be " +
               typeName);
    return false;
  }
  if (isArray && !source.IsWholeArray) {
    RaiseError(argument + u" must be a structure array, e.g. name()");
    return false;
  }
  if (!isArray && source.IsWholeArray) {
    RaiseError(argument + u" is a whole array: pass one element, e.g. name(1)");
    return false;
  }
  // An element passed to a single-structure parameter becomes a structure without dimensions, so
  // the array's Dims are replaced by 0.
  const VariableRecord shape = ShapeOf(marker->second);
  if (!CreateStructureVariables(scope, param, typeName, isArray ? shape.Dims : 0, shape.Bound1, shape.Bound2))
    return false;
  // The parameter is the caller's structure for the whole call: each member
  // record made here stands for the caller's (a variable linked, an array
  // sharing its block; a member of one element of a structure array is that
  // element of the member's array).
  auto& local = ScopeTable[scope].Variables;
  const Text head = param + u".";
  // Collected first so that JoinRecord does not run while the table is being walked. Keys ending
  // in } are markers, which CreateStructureVariables has already filled.
  std::vector<Text> keys;
  for (const auto& [key, record] : local.Records())
    if (key.compare(0, head.size(), head) == 0 && key.back() != u'}') keys.push_back(key);
  for (const Text& key : keys) {
    // For param q and source p(2), q.x becomes p.x and then p.x(2); for a whole array, q.x()
    // becomes p.x() and takes no index.
    Text callerKey = source.Path + key.substr(param.size());
    const bool descriptor = key.size() > 2 && key.compare(key.size() - 2, 2, u"()") == 0;
    if (!source.IsWholeArray && !source.Index.empty() && !descriptor) callerKey += source.Index;
    auto it = local.find(key);
    if (it == local.end()) continue;
    if (!JoinRecord(scope, it->second, key, callerMap, callerKey)) return false;
  }
  return true;
}

// ---- Hooks of the block pass and of SUB / FUNCTION calls ------------------------------
// This file is always linked (DIM and the evaluator call into it), so setting
// the hooks here at start-up is reliable.
namespace {
const bool kStructureHooksSet = [] {
  ParseTypeBlockHook = &ParseTypeBlock;
  ResetTypeMapHook = &ResetTypeMap;
  IsTypeNameHook = &IsTypeName;
  ParseStructArgumentHook = &ParseStructArgument;
  BindStructArgumentHook = &BindStructArgument;
  return true;
}();
}  // namespace
