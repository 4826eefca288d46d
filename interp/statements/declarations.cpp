// The reading of a program's top-level declarations: each DIM and CONST
// outside the routines gives the names it will declare, with their types as
// far as the text tells them (nothing evaluated, nothing declared). And the
// DIM, LOCAL, CONST and STATIC statements themselves, run from a form decoded
// once.
#include "interp/statements/declarations.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_set>

#include "interp/values/arrays.h"
#include "interp/statements/calls.h"
#include "interp/expressions/decoded_expr.h"
#include "interp/expressions/eval.h"
#include "interp/run/exec.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/values/structs.h"
#include "interp/values/variables.h"

using namespace std::literals;

std::vector<DeclaredGlobal> DeclaredGlobals;

namespace {

Text TypeWord(int kind, int isInteger) {
  return kind == 1 ? Text(u"STRING") : isInteger ? Text(u"INTEGER") : Text(u"FLOAT");
}

// Collects the declarations; the first of each key counts.
class Reader {
 public:
  void Add(const Text& key, const Text& type) {
    if (seen_.insert(key).second) DeclaredGlobals.push_back({key, type});
  }

 private:
  std::unordered_set<Text> seen_;
};

// After the name: past its bounds, if it has them (the cursor on the "(");
// true when it had them.
bool SkipBounds() {
  if (PeekCode() != u'(') return false;
  int close = 0;
  CountBracketArguments(ParseText, ParsePos, close);
  ParsePos = close > 0 ? close + 1 : ParseEnd + 1;
  return true;
}

// One name of a DIM with what stands after it: bounds, LENGTH, AS and a
// type or a structure's TYPE, an initial value. `typed`: the type the
// statement gave before its names.
void ReadDimName(const Text& piece, bool typed, int typedKind, int typedInteger, Reader& reader) {
  SetParseText(piece);
  const Text name = ReadName();
  if (name.empty()) return;
  const bool array = SkipBounds();
  int kind, isInteger;
  TypeFromSuffix(name, kind, isInteger);
  if (typed) {
    kind = typedKind;
    isInteger = typedInteger;
  }
  Text type = TypeWord(kind, isInteger);
  const Text tail = UpperCase(RestOfStatement());
  if (const int as = FindWordOutsideQuotes(tail, u"AS"); as > 0) {
    SetParseText(TextView(tail).substr(size_t(as - 1 + 2)));
    const Text word = ReadName();
    if (word == u"INTEGER"sv || word == u"FLOAT"sv || word == u"STRING"sv) {
      type = word;
    } else if (TypeMap.count(word)) {
      reader.Add(name + u"{}", u"STRUCT");
      return;
    }
  }
  reader.Add(array ? name + u"()" : name, type);
}

void ReadDim(Reader& reader) {
  int typedKind = 0, typedInteger = 0;
  const bool typed = ReadLeadingType(typedKind, typedInteger);
  std::vector<Text> pieces;
  SplitArguments(RestOfStatement(), pieces);
  for (const Text& piece : pieces) ReadDimName(piece, typed, typedKind, typedInteger, reader);
}

// A constant without a suffix takes its value's type: a string when the
// value starts with a string or a name ending in "$".
void ReadConst(Reader& reader) {
  std::vector<Text> pieces;
  SplitArguments(RestOfStatement(), pieces);
  for (const Text& piece : pieces) {
    SetParseText(piece);
    const Text name = ReadName();
    if (name.empty() || !MatchChar(u'=')) continue;
    int kind, isInteger;
    TypeFromSuffix(name, kind, isInteger);
    const char16_t last = name.back();
    if (last != u'$' && last != u'%' && last != u'!') {
      const Text first = PeekCode() == u'"' ? Text(u"$") : ReadName();
      kind = !first.empty() && first.back() == u'$' ? 1 : 0;
      isInteger = 0;
    }
    reader.Add(name, u"CONST " + TypeWord(kind, isInteger));
  }
}

}  // namespace

void ReadDeclaredGlobals() {
  DeclaredGlobals.clear();
  ParseCursor saved = SaveParseCursor();
  // The names take the type OPTION DEFAULT will have given them when the
  // run reaches their statement.
  const int runDefault = OptionDefault;
  OptionDefault = 0;
  Reader reader;
  Text word;
  for (int i = 1; i <= StatementCount; ++i) {
    SetParseText(StatementTable[i].Text);
    ReadNameInto(word);
    if (word == u"SUB"sv || word == u"FUNCTION"sv) {
      if (StatementTable[i].Partner > i) i = StatementTable[i].Partner;
    } else if (word == u"OPTION"sv) {
      if (MatchKeyword(u"DEFAULT")) OptionDefault = ReadDefaultType();
    } else if (word == u"DIM"sv) {
      ReadDim(reader);
    } else if (word == u"CONST"sv) {
      ReadConst(reader);
    }
  }
  OptionDefault = runDefault;
  RestoreParseCursor(saved);
}

// ---- DIM, LOCAL and CONST as statements ----------------------------------

namespace {

// One name of a declaration as its text reads, taken apart once: its bounds
// and its value as trees that run without the text.
struct DeclaredName {
  Text Name;  // as written
  Text Key;   // the name, with "()" for an array
  int Dims = 0;
  TextFreeTree Bounds[kMaxArrayDims];
  bool AsGiven = false;
  int AsKind = 0;
  int AsInteger = 0;
  bool HasValue = false;
  TextFreeTree Value;
  // LENGTH before AS (1) or after it (2), 0 none, and its length.
  int LengthAt = 0;
  TextFreeTree Length;
  // An array's list of values, "= (v1, v2, ...)", or a structure's.
  std::vector<TextFreeTree> Values;
  // A structure: the TYPE it is declared AS (empty for any other name).
  Text TypeName;
  // A plain variable without bounds, value, LENGTH or structure, whose type
  // the text fixes (a suffix, AS, or a type word before the names): a kept
  // frame's LOCAL takes its parked record back without the general checks.
  bool Plain = false;
  int PlainKind = 0;
  int PlainInteger = 0;
};

// A program statement's declaration decoded. A statement the decoder does
// not take apart (a LENGTH holding a comparison or AND/OR/XOR/NOT, an
// expression that reads text as it runs, any fault) is declared from its
// text at each run (WholeText), which gives its errors as they always were.
struct DeclarationForm {
  uint32_t Generation = 0;  // 0: not decoded in this program
  int RestBase = -1;        // where the statement's rest starts in its text
  bool WholeText = true;
  bool Typed = false;
  int TypedKind = 0;
  int TypedInteger = 0;
  // LOCAL: the routine whose kept frames keep these records between calls.
  int KeepingRoutine = 0;
  std::vector<DeclaredName> Names;
  // Every name is Plain (see DeclaredName).
  bool AllPlain = false;
};
// By statement (made when a statement first declares).
std::vector<std::unique_ptr<DeclarationForm>> declarationForms;
// The declarations that are pieces of single-line IFs' parts, numbered from
// 1 in their pieces' decodes (KeepForm): a statement may hold several.
std::deque<DeclarationForm> pieceDeclarations;

// The text from the parse cursor to `at` (a cursor position) as a tree
// that reads no text; the cursor at `at`. No tree where the decoder does not
// take the expression.
TextFreeTree TreeUpTo(int index, int at) {
  const int from = ParsePos;
  ParseCursor whole = SaveParseCursor();
  const int base = ParseBase + from - 1;
  SetStatementPartParseText(index, base,
                            TextView(StatementTable[size_t(index)].Text).substr(size_t(base), size_t(at - from)));
  const TextFreeTree tree = TextFreeExpressionHere();
  RestoreParseCursor(whole);
  ParsePos = at;
  return tree;
}

// At the parse cursor: the expression that runs to the next "," (or with
// `bracketed` ")") outside brackets and quotes, as a tree that reads no
// text; the cursor after it. No tree for anything else.
TextFreeTree ReadDeclaredExpression(int index, bool bracketed) {
  const int from = ParsePos;
  int depth = 0;
  bool quoted = false;
  int at = from;
  for (; at <= ParseEnd; ++at) {
    const char16_t c = ParseText[size_t(at - 1)];
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    if (c == u'(') ++depth;
    else if (c == u')' && depth-- == 0) break;
    else if (c == u',' && depth == 0) break;
  }
  if (at == from || quoted || (!bracketed && at <= ParseEnd && ParseText[size_t(at - 1)] == u')'))
    return {};
  return TreeUpTo(index, at);
}

// "LENGTH" and its length at the cursor: the length runs to a "," or "="
// outside brackets and quotes, or to the word AS, as the text reads it below
// the comparisons. Its tree, the cursor after it; false, with nothing read,
// where no LENGTH stands there or the length holds what the text would read
// otherwise (a comparison, AND, OR, XOR, NOT: the text then declares it).
bool ReadLengthExpression(int index, TextFreeTree& out) {
  const int mark = ParsePos;
  if (!MatchKeyword(u"LENGTH")) return false;
  SkipSpaces();
  const int from = ParsePos;
  int depth = 0;
  bool quoted = false, sound = true;
  int at = from;
  while (at <= ParseEnd && sound) {
    const char16_t c = ParseText[size_t(at - 1)];
    if (c == u'"') quoted = !quoted;
    if (quoted) {
      ++at;
      continue;
    }
    if (c == u'(') {
      ++depth;
    } else if (c == u')') {
      sound = depth-- > 0;
    } else if (depth == 0 && (c == u',' || c == u'=')) {
      break;
    } else if (c == u'<' || c == u'>') {
      sound = false;
    } else if (IsNameCode(c) && (at == from || !IsNameCode(ParseText[size_t(at - 2)]))) {
      int end = at;
      while (end <= ParseEnd && IsNameCode(ParseText[size_t(end - 1)])) ++end;
      const Text word = UpperCase(TextView(ParseText).substr(size_t(at - 1), size_t(end - at)));
      if (word == u"AS"sv && depth == 0) break;
      sound = word != u"AND"sv && word != u"OR"sv && word != u"XOR"sv && word != u"NOT"sv;
      at = end;
      continue;
    }
    ++at;
  }
  if (sound && !quoted && at > from) out = TreeUpTo(index, at);
  if (!sound || quoted || at == from || out.Tree == nullptr) {
    ParsePos = mark;
    return false;
  }
  return true;
}

// An array's list of values at the cursor, after its "=": "(" and the
// values to its ")"; false for any other text.
bool DecodeValueList(int index, DeclaredName& out) {
  if (!MatchChar(u'(')) return false;
  do {
    TextFreeTree& value = out.Values.emplace_back();
    value = ReadDeclaredExpression(index, true);
    if (value.Tree == nullptr) return false;
  } while (MatchChar(u','));
  return MatchChar(u')');
}

// "AS" and one of the program's TYPEs at the cursor, with the list of
// values that may follow: true when the name is a structure (false after
// it when the list is not one the decoder takes); nothing read otherwise.
bool DecodeStructureType(int index, DeclaredName& out, bool& decoded) {
  decoded = true;
  if (TypeMap.empty()) return false;
  const int mark = ParsePos;
  if (MatchKeyword(u"AS")) {
    Text typeName = ReadName();
    if (!typeName.empty() && TypeMap.count(typeName)) {
      out.TypeName = std::move(typeName);
      out.HasValue = MatchChar(u'=');
      decoded = !out.HasValue || DecodeValueList(index, out);
      return true;
    }
  }
  ParsePos = mark;
  return false;
}

// One name of the statement at the parse cursor; false where the decoder
// leaves the statement to its text.
bool DecodeDeclaredName(int index, int kind, DeclaredName& out) {
  out.Name = ReadName();
  if (out.Name.empty()) return false;
  out.Key = out.Name;
  if (MatchChar(u'(')) {
    for (;;) {
      if (out.Dims == MaxArrayDims()) return false;
      TextFreeTree& bound = out.Bounds[out.Dims++];
      bound = ReadDeclaredExpression(index, true);
      if (bound.Tree == nullptr) return false;
      if (!MatchChar(u',')) break;
    }
    if (!MatchChar(u')')) return false;
    out.Key += u"()";
  }
  bool decoded = true;
  if (kind != kDeclareConst && DecodeStructureType(index, out, decoded)) return decoded;
  // (A CONST's LENGTH: declared from the text.)
  if (kind != kDeclareConst && ReadLengthExpression(index, out.Length)) out.LengthAt = 1;
  if (kind != kDeclareConst && !ReadAsType(out.AsGiven, out.AsKind, out.AsInteger)) return false;
  if (out.LengthAt == 0 && kind != kDeclareConst && ReadLengthExpression(index, out.Length)) out.LengthAt = 2;
  if (MatchKeyword(u"LENGTH")) return false;
  out.HasValue = MatchChar(u'=');
  if (out.HasValue && out.Dims > 0) {
    if (!DecodeValueList(index, out)) return false;
  } else if (out.HasValue) {
    out.Value = ReadDeclaredExpression(index, false);
    if (out.Value.Tree == nullptr) return false;
  }
  return kind != kDeclareConst || (out.Dims == 0 && out.HasValue);
}

// Whether a decoded LOCAL name is a plain variable whose type does not hang
// on OPTION DEFAULT, and that type: its kept record is taken back the short
// way (TakeBackPlainNames).
void NotePlainName(const DeclarationForm& form, DeclaredName& name) {
  const char16_t last = name.Name.empty() ? 0 : name.Name.back();
  name.Plain = name.Dims == 0 && name.TypeName.empty() && !name.HasValue && name.LengthAt == 0 &&
               (form.Typed || name.AsGiven || IsTypeSuffix(last));
  if (!name.Plain) return;
  TypeFromSuffix(name.Name, name.PlainKind, name.PlainInteger);
  if (form.Typed) {
    name.PlainKind = form.TypedKind;
    name.PlainInteger = form.TypedInteger;
  }
  if (name.AsGiven) {
    name.PlainKind = name.AsKind;
    name.PlainInteger = name.AsInteger;
  }
}

// Takes the statement's rest (at `restBase` in its text, `size` long: to
// the statement's end where not given) apart into `form`.
void DecodeDeclaration(int index, int restBase, int kind, DeclarationForm& form, size_t size = Text::npos) {
  form = DeclarationForm();
  form.Generation = ProgramGeneration;
  form.RestBase = restBase;
  const Text& text = StatementTable[size_t(index)].Text;
  ParseCursor cursor = SaveParseCursor();
  SetStatementPartParseText(index, restBase, TextView(text).substr(size_t(restBase), size));
  form.Typed = kind != kDeclareConst && ReadLeadingType(form.TypedKind, form.TypedInteger);
  bool whole = false;
  do {
    DeclaredName& name = form.Names.emplace_back();
    if (!DecodeDeclaredName(index, kind, name)) {
      whole = true;
      break;
    }
  } while (MatchChar(u','));
  whole = whole || !AtStatementEnd() || ErrorPending;
  ClearError();
  RestoreParseCursor(cursor);
  form.WholeText = whole;
  if (whole) form.Names.clear();
  if (!whole && kind == kDeclareLocal) form.KeepingRoutine = RoutineKeepingLocalsOf(index);
  if (form.KeepingRoutine == 0) return;
  form.AllPlain = true;
  for (DeclaredName& name : form.Names) {
    NotePlainName(form, name);
    form.AllPlain = form.AllPlain && name.Plain;
  }
}

// A bound or value of a decoded name, as EvalExpression would give it there.
void RunDeclaredExpression(const TextFreeTree& tree, int index, ValueRecord& out) {
  if (RunTextFreeExpression(tree, index, out)) return;
  // (Too deep for the tree: the text path raises the error.)
  SetStatementPartParseText(index, tree.Base,
                            TextView(StatementTable[size_t(index)].Text).substr(size_t(tree.Base), size_t(tree.Length)));
  EvalExpression(out);
}

// RunDeclaredNumber's way for a tree that does not run on plain numbers.
[[gnu::noinline]] bool RunDeclaredValueNumber(const TextFreeTree& tree, int index, double& out) {
  ValueRecord value;
  RunDeclaredExpression(tree, index, value);
  if (ErrorPending || !RequireNumber(value)) return false;
  out = value.Number();
  return true;
}

// A bound or LENGTH of a decoded name worked out into `out`, as the text
// does (a number, "Expected a number" else): the short way where the tree
// runs on plain numbers, as most of them (constants) do. False after an
// error. (Inlined: a LOCAL array works out its bounds at every call.)
[[gnu::always_inline]] inline bool RunDeclaredNumber(const TextFreeTree& tree, int index, double& out) {
  PlainNumber plain;
  if (!RunTextFreeNumber(tree, plain)) [[unlikely]]
    return RunDeclaredValueNumber(tree, index, out);
  out = plain.Number();
  return true;
}

// The record of a name being declared in `scope`: the one its routine's
// frame parked at its last call when `keep` (taken back as it is made
// anew), else made after the checks of a new name. Null after an error.
VariableRecord* DeclaredRecord(int scope, const DeclaredName& name, int kind, int isInteger, bool keep) {
  VariableMap& map = ScopeTable[scope].Variables;
  const size_t parked = keep ? map.ParkedIndex(name.Key) : VariableMap::kNoParked;
  if (parked != VariableMap::kNoParked) {
    if (!RoomForVariable(scope, name.Key)) return nullptr;
    if (VariableMap::value_type* entry = map.ReviveAt(parked)) {
      entry->second.Kind = kind;
      entry->second.IsInteger = isInteger;
      NoteFrameLocal(entry);
      return &entry->second;
    }
  }
  VariableRecord* record = CheckNewVariableName(scope, name.Key, kind, isInteger);
  if (record != nullptr && keep) NoteFrameLocal(&*map.find(name.Key));
  return record;
}

// A LOCAL array taken back with its routine's frame holds the block its
// last call rested: taken again when it has the shape declared now (and
// the budget room for it), else it goes and a new one is made. True when
// taken.
bool TakeRestedBlock(VariableRecord& record) {
  ArrayValues* block = record.Elements.get();
  if (block == nullptr || !block->Rested()) return false;
  if (!record.Elements.IsShared() && BlockFitsDescriptor(*block, record) && block->Rearm()) return true;
  record.Elements.reset();
  return false;
}

// A decoded name's LENGTH worked out into `limit`, as the text does: a
// number, rounded, 1 to 255. False after an error.
bool RunLength(const DeclaredName& name, int index, int64_t& limit) {
  double length = 0;
  if (!RunDeclaredNumber(name.Length, index, length)) return false;
  limit = RoundHalfAway(length);
  if (limit >= 1 && limit <= kMaxStringLength) return true;
  RaiseError("LENGTH must be 1 to 255");
  return false;
}

// A name with a LENGTH: the length worked out before or after the refusal
// of a name given no type (`refuse`), where the text has it. False after an
// error. (Out of line: most names have no LENGTH.)
[[gnu::noinline]] bool RunLengthAndType(const DeclaredName& name, int index, bool refuse, int64_t& limit) {
  if (name.LengthAt == 1 && !RunLength(name, index, limit)) return false;
  if (refuse && RefuseUntypedName(name.Name)) return false;
  return name.LengthAt != 2 || RunLength(name, index, limit);
}

// An array just declared in `scope` given its list of values, in the order
// of its elements, as the text gives them: each value worked out and stored
// in turn, a list longer or shorter than the array refused. False after an
// error.
[[gnu::noinline]] bool FillDeclaredArray(int index, int scope, const DeclaredName& name, const VariableRecord& shape) {
  const int64_t count = ArrayElementCount(shape);
  VariableMap& map = ScopeTable[scope].Variables;
  ValueRecord value;
  int64_t k = 0;
  VariableRecord* desc = nullptr;
  bool find = true;
  for (const TextFreeTree& tree : name.Values) {
    if (k >= count) {
      RaiseError(u"Too many values for " + name.Name + u"() (it has " + IntToText(count) + u" elements)");
      return false;
    }
    PlainNumber plain;
    if (RunTextFreeNumber(tree, plain)) {
      SetPlain(value, plain);
    } else {
      RunDeclaredExpression(tree, index, value);
      if (ErrorPending) return false;
      // (Found again after a value that may have run a FUNCTION, which may
      // have erased it; plain numbers run none.)
      find = true;
    }
    if (find) {
      auto found = map.find(name.Key);
      desc = found == map.end() ? nullptr : &found->second;
      find = desc == nullptr;
    }
    VarRef element = desc == nullptr ? VarRef() : FlatElement(*desc, k, true);
    if (element) AssignVariable(element, value);
    else StoreVariableInScope(scope, ArrayElementName(name.Name, shape, k), shape.Kind, shape.IsInteger, value);
    if (ErrorPending) return false;
    ++k;
  }
  if (k < count) {
    RaiseError(u"Not enough values for " + name.Name + u"() (it has " + IntToText(count) + u" elements)");
    return false;
  }
  return true;
}

// A decoded name declared AS a structure in `scope`, with its bounds
// worked out: its variables made, then its list of values stored in the
// order of its members' leaves, as the text does it. False after an error.
[[gnu::noinline]] bool DeclareStructureName(int index, int scope, const DeclaredName& name, const int64_t* bounds) {
  if (name.Dims > 2) {
    RaiseError("An array of structures has at most two dimensions");
    return false;
  }
  if (!CreateStructureVariables(scope, name.Name, name.TypeName, name.Dims, bounds[0], bounds[1])) return false;
  if (!name.HasValue || ErrorPending) return !ErrorPending;
  StructureRef ref;
  ref.Scope = scope;
  ref.Path = name.Name;
  ref.TypeName = name.TypeName;
  ref.IsWholeArray = name.Dims > 0 ? 1 : 0;
  ref.Dims = name.Dims;
  ref.Bound1 = bounds[0];
  ref.Bound2 = bounds[1];
  std::vector<StructLeaf> leaves;
  FlattenStructValue(ref, leaves);
  if (ErrorPending) return false;
  ValueRecord value;
  for (size_t k = 0; k < leaves.size(); ++k) {
    if (k >= name.Values.size()) {
      RaiseError("Not enough initialisation values");
      return false;
    }
    RunDeclaredExpression(name.Values[k], index, value);
    if (ErrorPending) return false;
    StoreVariableInScope(scope, leaves[k].Key, leaves[k].Kind, leaves[k].IsInteger, value);
    if (ErrorPending) return false;
  }
  if (name.Values.size() > leaves.size()) {
    RaiseError("Too many initialisation values");
    return false;
  }
  return true;
}

// Declares one decoded name, as the text declares it: its bounds, then its
// type, its value and its record; false after an error.
// (Inlined: a LOCAL runs it for each name at every call.)
[[gnu::always_inline]] inline bool DeclareName(int index, int scope, int declKind, const DeclarationForm& form,
                                              const DeclaredName& name, bool keep) {
  ValueRecord value;
  int64_t bounds[kMaxArrayDims] = {};
  if (name.Dims > 0) {
    double raw[kMaxArrayDims] = {};
    for (int k = 0; k < name.Dims; ++k)
      if (!RunDeclaredNumber(name.Bounds[k], index, raw[k])) return false;
    if (!CheckArrayBounds(name.Dims, raw, bounds)) return false;
  }
  if (!name.TypeName.empty()) [[unlikely]]
    return DeclareStructureName(index, scope, name, bounds);
  int kind, isInteger;
  TypeFromSuffix(name.Name, kind, isInteger);
  if (form.Typed) {
    kind = form.TypedKind;
    isInteger = form.TypedInteger;
  }
  if (name.AsGiven) {
    kind = name.AsKind;
    isInteger = name.AsInteger;
  }
  const bool refuse = declKind != kDeclareConst && !form.Typed && !name.AsGiven;
  int64_t textLimit = kMaxStringLength;
  if (name.LengthAt != 0) [[unlikely]] {
    if (!RunLengthAndType(name, index, refuse, textLimit)) return false;
  } else if (refuse && RefuseUntypedName(name.Name)) {
    return false;
  }
  if (name.HasValue && name.Dims == 0) {
    RunDeclaredExpression(name.Value, index, value);
    if (ErrorPending) return false;
    if (declKind == kDeclareConst) {
      if (!IsTypeSuffix(name.Name.back())) {
        kind = value.Kind();
        isInteger = 0;
      }
      const Text problem = ConstantValueProblem(name.Name, isInteger, value);
      if (!problem.empty()) {
        RaiseError(problem);
        return false;
      }
    }
  }
  VariableRecord* record = DeclaredRecord(scope, name, kind, isInteger, keep);
  if (record == nullptr) return false;
  if (name.Dims == 0) {
    if (name.HasValue) AssignVariable(*record, value);
    if (declKind == kDeclareConst && !ErrorPending) record->IsConstant = 1;
    return !ErrorPending;
  }
  record->Dims = name.Dims;
  // (Field by field, not by SetDimensionBound's choice for each of them.)
  for (int k = name.Dims; k < kMaxArrayDims; ++k) bounds[k] = 0;
  record->Bound1 = bounds[0];
  record->Bound2 = bounds[1];
  std::copy(bounds + 2, bounds + kMaxArrayDims, record->MoreBounds);
  if (!TakeRestedBlock(*record) && !MakeArrayBlock(scope, name.Key)) return false;
  if (kind == 1) {
    if (ArrayValues* block = ElementsOf(*record)) block->SetTextLimit(textLimit);
  }
  // (The block made, the descriptor is as declared: its shape is taken
  // before a value's FUNCTION may erase it.)
  return !name.HasValue || FillDeclaredArray(index, scope, name, ShapeOf(*record));
}

// A LOCAL on its routine's kept frame whose names are all plain (AllPlain), and whose
// records the last call parked next in line in the same order (every call
// but the routine's first at this level): each taken back at its address
// with its type, its value emptied at the park, as DeclareName takes each
// back (no check can fail for them: their types are fixed and the scope is
// far below its limit). False, with nothing done, for anything else.
// (Asked before anything else of the statement: the whole LOCAL at every
// call but the first is this. In line where a program statement runs its
// form; the out-of-line twin below serves the rarer ways in.)
// When this statement (`index`) began the list of records the frame
// parked, the list starts with its names' in order: they are taken back in
// one go (VariableMap::ReviveFront), each given its type, with no look at
// their keys. Otherwise each is checked by its key (ReviveRun), and a
// take-back that begins the list leaves the statement's mark on it for the
// next call.
[[gnu::always_inline]] inline bool TakeBackPlainNamesInLine(int index, const DeclarationForm& form) {
  const int level = ScopeLevel;
  ScopeRecord& scope = ScopeTable[level];
  KeptFrame& frame = scope.Frame;
  if (level == 0 || frame.Header != form.KeepingRoutine || frame.Generation != ProgramGeneration) return false;
  const size_t count = form.Names.size();
  if (RecordsCounted(level) + count > size_t(FewestOnAnyBoard(BoardLimit::kLocalVariables)))
    return false;
  const DeclaredName* const names = form.Names.data();
  std::vector<VariableMap::value_type*>& locals = frame.Locals;
  LocalsFront& front = LocalsFronts[level];
  if (front.By == index && scope.Variables.ReviveFront(count, locals)) [[likely]] {
    for (size_t k = 0; k < count; ++k) {
      VariableRecord& record = locals[k]->second;
      record.Kind = names[k].PlainKind;
      record.IsInteger = names[k].PlainInteger;
    }
    return true;
  }
  const bool alone = locals.empty();
  if (!scope.Variables.ReviveRun(
          count, [names](size_t k) -> const Text& { return names[k].Key; },
          [names, &locals](size_t k, VariableMap::value_type* entry) {
            entry->second.Kind = names[k].PlainKind;
            entry->second.IsInteger = names[k].PlainInteger;
            locals.push_back(entry);
          }))
    return false;
  if (alone) {
    front.By = index;
    front.Count = uint32_t(count);
  }
  return true;
}
[[gnu::noinline]] bool TakeBackPlainNames(int index, const DeclarationForm& form) {
  return TakeBackPlainNamesInLine(index, form);
}

// Runs a decoded declaration of program statement `index`.
void RunDeclarationForm(int index, int kind, const DeclarationForm& form) {
  const int scope = kind == kDeclareDim ? 0 : ScopeLevel;
  ScopeRecord& record = ScopeTable[scope];
  const KeptFrame& frame = record.Frame;
  const bool keep = form.KeepingRoutine != 0 && scope > 0 && frame.Header == form.KeepingRoutine &&
                    frame.Generation == ProgramGeneration;
  if (keep && form.AllPlain && TakeBackPlainNames(index, form)) return;
  for (const DeclaredName& name : form.Names) {
    if (DeclareName(index, scope, kind, form, name, keep)) continue;
    // A LOCAL left short: what it did not take back stays parked, and a
    // name of it the routine uses now must find what it finds without it.
    if (keep) ++PlainRecordChanges;
    return;
  }
}

// The decoded form of program statement `index` whose rest starts at
// `restBase`, decoded when it is not yet; null where the statement's rest
// is not where it was decoded from (then it is declared from its text).
DeclarationForm* DeclarationFormOf(int index, int restBase, int kind) {
  if (declarationForms.size() <= size_t(index)) declarationForms.resize(size_t(StatementCount) + 1);
  std::unique_ptr<DeclarationForm>& slot = declarationForms[size_t(index)];
  if (!slot) slot = std::make_unique<DeclarationForm>();
  if (slot->Generation != ProgramGeneration) DecodeDeclaration(index, restBase, kind, *slot);
  return slot->RestBase == restBase ? slot.get() : nullptr;
}

// Declares from the text: a statement the decoder does not take apart, or
// text that is no program statement's.
void DeclareFromText(TextView rest, int kind) { DeclareVariables(rest, kind); }

}  // namespace

void RunDeclaration(TextView rest, int kind) {
  int index = 0, restBase = 0;
  if (!StatementPlaceOf(rest, index, restBase) || index < 1 || index > StatementCount) {
    DeclareFromText(rest, kind);
    return;
  }
  const size_t size = rest.size();
  // A piece of a single-line IF's part keeps a form of its own, so that its
  // later runs go straight to it (RunDeclarationPiece).
  // (One the decoder leaves to its text keeps none: its text declares it.)
  if (const FormPlace place = FormPlaceAtCursor(); place.Statement == index && !place.Whole && place.Piece != 0) {
    DeclarationForm form;
    DecodeDeclaration(index, restBase, kind, form, size);
    if (form.WholeText) {
      DeclareFromText(TextView(StatementTable[size_t(index)].Text).substr(size_t(restBase), size), kind);
      return;
    }
    // (A part runs when its condition holds: no LOCAL of it opens a routine.)
    form.KeepingRoutine = 0;
    form.AllPlain = false;
    pieceDeclarations.push_back(std::move(form));
    KeepForm(place, uint32_t(pieceDeclarations.size()));
    RunDeclarationForm(index, kind, pieceDeclarations.back());
    return;
  }
  // (The decoding sets parse texts of its own: the rest is read again from
  // the statement table, which stays.)
  const DeclarationForm* form = DeclarationFormOf(index, restBase, kind);
  if (form == nullptr || form->WholeText) {
    DeclareFromText(TextView(StatementTable[size_t(index)].Text).substr(size_t(restBase), size), kind);
    return;
  }
  RunDeclarationForm(index, kind, *form);
}

bool RunDeclarationPiece(int index, uint32_t form, int kind) {
  if (size_t(form) - 1 >= pieceDeclarations.size()) return false;
  const DeclarationForm& kept = pieceDeclarations[form - 1];
  if (kept.Generation != ProgramGeneration) return false;
  RunDeclarationForm(index, kind, kept);
  return true;
}

void ForgetPieceDeclarations() { pieceDeclarations.clear(); }

bool RunDeclarationStatement(int index, int kind) {
  if (size_t(index) >= declarationForms.size() || !declarationForms[size_t(index)]) return false;
  const DeclarationForm& form = *declarationForms[size_t(index)];
  if (form.Generation != ProgramGeneration) return false;
  if (form.AllPlain && TakeBackPlainNamesInLine(index, form)) [[likely]]
    return true;
  if (form.WholeText) {
    const Text& text = StatementTable[size_t(index)].Text;
    SetStatementParseText(index, text);
    DeclareFromText(TextView(text).substr(size_t(form.RestBase)), kind);
    return true;
  }
  RunDeclarationForm(index, kind, form);
  return true;
}

// ---- STATIC ----------------------------------------------------------------

namespace {

// A STATIC statement's names as its text reads, with the keys they have in
// the store once the routine's first call has put them there.
struct StaticForm {
  uint32_t Generation = 0;  // 0: not decoded in this program
  int RestBase = -1;
  size_t RestSize = 0;
  Text Routine;  // the routine it was read in, whose name keys the store
  Text Prefix;   // Routine + "|"
  std::vector<Text> Names;
  Text Listed;         // "|name|" for each name, as the call's StaticNames lists them
  Text Problem;        // a name the routine's name leaves no room for: raised
  bool Cacheable = true;  // false when reading it raised an error
  // A program statement's names declared as LOCAL ones, for the routine's
  // first call (Statement 0: any other text, declared from the text).
  int Statement = 0;
  DeclarationForm Declaration;
  // The routine (its header) among whose opening STATIC statements this one
  // stands, or 0: its records may stay parked with the routine's kept frame.
  int KeepingRoutine = 0;
  // The store's keys of the names, and their keys in the call's scope.
  std::vector<Text> Keys;
  std::vector<Text> Locals;
  uint64_t KeysGrowth = 0;
  bool KeysFound = false;
  // The store's records of the keys, while the store has freed none since
  // (HomesRemovals) and gained no key (KeysGrowth): found when each name has
  // exactly one key, a variable or an array's descriptor.
  std::vector<VariableRecord*> Homes;
  uint64_t HomesRemovals = 0;
  bool HomesFound = false;
};
// By statement (made when a statement first runs).
std::vector<std::unique_ptr<StaticForm>> staticForms;

// True when a record key of a routine's scope belongs to one of the names:
// the name itself, its array, or its structure's marker and members.
bool KeyOfNames(TextView key, const std::vector<Text>& names) {
  const TextView toParen = key.substr(0, key.find(u'('));
  const TextView toMember = key.substr(0, key.find_first_of(u".{("));
  for (const Text& n : names)
    if (toParen == n || toMember == n) return true;
  return false;
}

// Reads the names of STATIC's rest `text`, met in routine `routine`: each
// after the type words that may stand before it, checked against the
// routine's name.
void DecodeStatic(TextView text, const Text& routine, StaticForm& form) {
  form.Routine = routine;
  form.Prefix = routine + u"|";
  std::vector<Text> pieces;
  SplitArguments(text, pieces);
  for (const Text& piece : pieces) {
    SetParseText(piece);
    while (MatchKeyword(u"AS") || MatchKeyword(u"INTEGER") || MatchKeyword(u"FLOAT") || MatchKeyword(u"STRING")) {
    }
    Text name = ReadName();
    if (name.empty()) continue;
    form.Problem = StaticNameProblem(routine, name);
    if (!form.Problem.empty()) break;
    form.Listed += u"|" + name + u"|";
    form.Names.push_back(std::move(name));
  }
  form.Cacheable = !ErrorPending;
}

// Program statement `index`'s STATIC whose rest starts at `restBase`: its
// names as LOCAL declares them (run at a routine's first call), and whether
// its records may stay with the routine's frame.
void DecodeStaticStatement(int index, int restBase, StaticForm& form) {
  // (Only a rest that runs to the statement's end is a declaration's text;
  // anything else is declared from the text.)
  const Text& text = StatementTable[size_t(index)].Text;
  if (form.RestSize == 0 || size_t(restBase) + form.RestSize > text.size()) return;
  for (size_t at = size_t(restBase) + form.RestSize; at < text.size(); ++at)
    if (text[at] != u' ' && text[at] != u'\t') return;
  form.Statement = index;
  DecodeDeclaration(index, restBase, kDeclareLocal, form.Declaration);
  // (The records a STATIC declares go to the store: no LOCAL keeps them.)
  form.Declaration.KeepingRoutine = 0;
  form.KeepingRoutine = RoutineOpenedBy(index, &form.Routine);
}

// The STATIC variables the statement declared (first call of the routine)
// are moved into the store, which holds them from now on: an array's block
// goes over whole, without a copy.
void StoreStaticVariables(ScopeRecord& scope, const Text& prefix, const std::vector<Text>& names) {
  for (auto& [key, record] : scope.Variables.Records()) {
    if (!KeyOfNames(key, names)) continue;
    ++StaticStoreGrowth;
    if (record.Dims > 0 && !IsElementKey(key) && ElementsOf(record) != nullptr) {
      VariableRecord& home = StaticStore[prefix + key];
      home = ShapeOf(record);
      home.Elements.ShareWith(record.Elements);
    } else {
      StaticStore.Put(prefix + key, record);
    }
  }
}

// The store's records of the form's keys, when each name has one key, a
// variable or an array's descriptor (a structure's has several).
void FindStaticHomes(StaticForm& form) {
  form.Homes.clear();
  form.HomesFound = false;
  // (A STATIC without a name declares nothing: its text raises the error.)
  if (form.Keys.empty() || form.Keys.size() != form.Names.size()) return;
  for (size_t k = 0; k < form.Keys.size(); ++k) {
    const Text& local = form.Locals[k];
    if (IsElementKey(local) || local.find_first_of(u".{") != Text::npos) return;
    auto home = StaticStore.find(form.Keys[k]);
    if (home == StaticStore.end()) return;
    form.Homes.push_back(&home->second);
  }
  form.HomesRemovals = StaticStore.Removals();
  form.HomesFound = true;
}

// The store's keys of the form's names (and their keys in the call), found
// again only when the store has gained keys or lost one of them.
void FindStoredStaticKeys(StaticForm& form) {
  if (form.KeysFound && form.KeysGrowth == StaticStoreGrowth) {
    if (form.HomesFound && form.HomesRemovals == StaticStore.Removals()) return;
    bool all = true;
    for (const Text& key : form.Keys) all = all && StaticStore.find(key) != StaticStore.end();
    if (all) {
      FindStaticHomes(form);
      return;
    }
  }
  form.Keys.clear();
  form.Locals.clear();
  for (const auto& [key, record] : StaticStore.Records())
    if (key.compare(0, form.Prefix.size(), form.Prefix) == 0 &&
        KeyOfNames(TextView(key).substr(form.Prefix.size()), form.Names)) {
      form.Keys.push_back(key);
      form.Locals.push_back(key.substr(form.Prefix.size()));
    }
  form.KeysGrowth = StaticStoreGrowth;
  form.KeysFound = true;
  FindStaticHomes(form);
}

// Whether the running call's frame is the one the form's records may stay
// with: the routine it opens, in this program.
bool KeepsWithFrame(const StaticForm& form, const ScopeRecord& scope) {
  return form.KeepingRoutine != 0 && scope.Frame.Header == form.KeepingRoutine &&
         scope.Frame.Generation == ProgramGeneration;
}

// A later call of a routine whose frame was kept: the records its last call
// parked are taken back, at the same addresses, and stand for the store's
// again, so every look-up made at that call still finds what it found. False,
// with nothing done, when the store or the frame is not what it was.
bool RunKeptStatic(StaticForm& form, ScopeRecord& scope) {
  if (!KeepsWithFrame(form, scope) || !form.HomesFound || form.HomesRemovals != StaticStore.Removals() ||
      form.KeysGrowth != StaticStoreGrowth)
    return false;
  VariableMap& map = scope.Variables;
  for (size_t k = 0; k < form.Locals.size(); ++k) {
    // (One not parked after others taken back: the way below joins the rest
    // and, finding those in the scope, lets the frame go.)
    VariableMap::value_type* entry = map.Revive(form.Locals[k]);
    if (entry == nullptr) return false;
    VariableRecord& record = entry->second;
    VariableRecord& home = *form.Homes[k];
    // (Parked records are emptied: a plain number needs its type alone.)
    record.Kind = home.Kind;
    record.IsInteger = home.IsInteger;
    record.Dims = home.Dims;
    NoteFrameLocal(entry);
    if (!RejoinFoundRecord(ScopeLevel, record, home, StaticStore, form.Keys[k])) return true;
    if (record.Dims > 0) NoteSharedStatic(ScopeLevel, record, home);
  }
  VariablesWithinLimit(ScopeLevel);
  return true;
}

// The call's records of the form's names made to stand for the store's. The
// records this statement made (or took back from the frame's last call) may
// be parked with the frame for its next call; a STATIC that leaves any other
// record in its scope keeps the frame from being kept. `declared`: the
// statement declared its names in the scope just now. False after an error.
bool JoinStaticRecords(StaticForm& form, ScopeRecord& scope, bool declared) {
  VariableMap& map = scope.Variables;
  bool keep = form.HomesFound && KeepsWithFrame(form, scope);
  if (!keep) scope.Frame.Keepable = false;
  for (size_t k = 0; k < form.Keys.size(); ++k) {
    const Text& key = form.Keys[k];
    const Text& local = form.Locals[k];
    const VariableRecord& home = StaticStore.find(key)->second;
    if (IsElementKey(local) || local.back() == u'}') {
      map.Put(local, home);
      continue;
    }
    VariableMap::value_type* entry = keep ? map.Revive(local) : nullptr;
    bool ours = declared || entry != nullptr;
    if (entry == nullptr) {
      auto [at, made] = map.try_emplace(local);
      entry = &*at;
      ours = ours || made;
    }
    VariableRecord& record = entry->second;
    if (keep && ours) NoteFrameLocal(entry);
    else if (keep) keep = false;
    record = ShapeOf(home);
    if (!JoinRecord(ScopeLevel, record, local, StaticStore, key)) {
      scope.Frame.Keepable = false;
      return false;
    }
    if (record.Dims > 0) NoteSharedStatic(ScopeLevel, record, home);
  }
  // (A record still parked under a name now declared again: the frame goes.)
  for (size_t k = 0; keep && k < form.Locals.size(); ++k) keep = !map.IsParked(form.Locals[k]);
  if (!keep) scope.Frame.Keepable = false;
  return true;
}

// Declares the names as LOCAL does, in the call's scope: a program
// statement's from its decoded declaration, any other text from the text.
void DeclareStaticNames(StaticForm& form, TextView text) {
  if (form.Statement == 0 || form.Declaration.WholeText) {
    DeclareVariables(text, kDeclareLocal);
    return;
  }
  RunDeclarationForm(form.Statement, kDeclareLocal, form.Declaration);
}

void RunStaticNames(StaticForm& form, TextView text);

// Runs a STATIC of rest `text` from its form: the names are listed for the
// call's return, declared into the store at the routine's first call, and
// every call's records stand for those in the store. A STATIC that fails
// keeps its routine's frame from being kept, as any STATIC did before.
void RunStaticForm(StaticForm& form, TextView text) {
  RunStaticNames(form, text);
  if (ErrorPending) ScopeTable[ScopeLevel].Frame.Keepable = false;
}

// RunStaticForm's work.
void RunStaticNames(StaticForm& form, TextView text) {
  ScopeRecord& scope = ScopeTable[ScopeLevel];
  // (A STATIC with a bad name lists the names before it: Listed stops there.)
  scope.StaticNames += form.Listed;
  if (!form.Problem.empty()) {
    scope.Frame.Keepable = false;
    RaiseError(form.Problem);
    return;
  }
  if (RunKeptStatic(form, scope)) return;
  FindStoredStaticKeys(form);
  bool declared = false;
  if (form.Keys.empty()) {
    DeclareStaticNames(form, text);
    if (ErrorPending) return;
    StoreStaticVariables(scope, form.Prefix, form.Names);
    if (ErrorPending) return;
    FindStoredStaticKeys(form);
    declared = true;
  }
  // Every call of the routine, recursive ones too, names the same variables:
  // the records here stand for those in the store (an array shares its block).
  if (!JoinStaticRecords(form, scope, declared)) return;
  ++PlainRecordChanges;
  VariablesWithinLimit(ScopeLevel);
}

// The form of program statement `index` whose rest `rest` starts at
// `restBase`, met in `routine`: read again when the program, the place or the
// routine is not what it was read from. A reading that raised an error is
// not kept (the next run reads it again, and raises it again).
StaticForm& StaticFormOf(int index, int restBase, TextView rest, const Text& routine) {
  if (staticForms.size() <= size_t(index)) staticForms.resize(size_t(StatementCount) + 1);
  std::unique_ptr<StaticForm>& slot = staticForms[size_t(index)];
  if (slot && slot->Generation == ProgramGeneration && slot->RestBase == restBase &&
      slot->RestSize == rest.size() && slot->Routine == routine)
    return *slot;
  slot = std::make_unique<StaticForm>();
  DecodeStatic(rest, routine, *slot);
  slot->Generation = slot->Cacheable ? ProgramGeneration : 0;
  slot->RestBase = restBase;
  slot->RestSize = rest.size();
  if (slot->Cacheable) DecodeStaticStatement(index, restBase, *slot);
  return *slot;
}

}  // namespace

void StaticCommand(TextView view) {
  if (ScopeLevel == 0) {
    RaiseError("STATIC can only be used inside a SUB or FUNCTION");
    return;
  }
  const Text& routine = ScopeTable[ScopeLevel].RoutineName;
  int index = 0, restBase = 0;
  if (StatementPlaceOf(view, index, restBase) && index >= 1 && index <= StatementCount) {
    // (The rest is read again from the statement table, which stays.)
    const TextView rest = TextView(StatementTable[size_t(index)].Text).substr(size_t(restBase), view.size());
    RunStaticForm(StaticFormOf(index, restBase, rest, routine), rest);
    return;
  }
  // The reading below replaces the parse text the view may point into: keep
  // a copy of the statement.
  const Text text(view);
  StaticForm form;
  DecodeStatic(text, routine, form);
  RunStaticForm(form, text);
}

bool RunStaticStatement(int index, int restBase) {
  if (ScopeLevel == 0 || size_t(index) >= staticForms.size() || !staticForms[size_t(index)]) return false;
  StaticForm& form = *staticForms[size_t(index)];
  if (form.Generation != ProgramGeneration || form.RestBase != restBase) return false;
  // (A call of the routine the statement opens runs under the routine's
  // name: no name to compare.)
  const ScopeRecord& scope = ScopeTable[ScopeLevel];
  if (!KeepsWithFrame(form, scope) && form.Routine != scope.RoutineName) return false;
  RunStaticForm(form, TextView(StatementTable[size_t(index)].Text).substr(size_t(restBase), form.RestSize));
  return true;
}
