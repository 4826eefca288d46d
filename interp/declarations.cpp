// The reading of a program's top-level declarations: each DIM and CONST
// outside the routines gives the names it will declare, with their types as
// far as the text tells them (nothing evaluated, nothing declared). And the
// DIM, LOCAL and CONST statements themselves, run from a form decoded once.
#include "interp/declarations.h"

#include <memory>
#include <unordered_set>

#include "interp/arrays.h"
#include "interp/calls.h"
#include "interp/decoded_expr.h"
#include "interp/eval.h"
#include "interp/exec.h"
#include "interp/loader.h"
#include "interp/parse.h"
#include "interp/structs.h"
#include "interp/variables.h"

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
};

// A program statement's declaration decoded. A statement the decoder does
// not take apart (a structure, LENGTH, a list of values, an expression that
// reads text as it runs, any fault) is declared from its text at each run
// (WholeText), which gives its errors as they always were.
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
};
// By statement (made when a statement first declares).
std::vector<std::unique_ptr<DeclarationForm>> declarationForms;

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
  ParseCursor whole = SaveParseCursor();
  const int base = ParseBase + from - 1;
  SetStatementPartParseText(index, base,
                            TextView(StatementTable[size_t(index)].Text).substr(size_t(base), size_t(at - from)));
  const TextFreeTree tree = TextFreeExpressionHere();
  RestoreParseCursor(whole);
  ParsePos = at;
  return tree;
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
  // (A structure's TYPE, a LENGTH: declared from the text.)
  if (!TypeMap.empty() || MatchKeyword(u"LENGTH")) return false;
  if (kind != kDeclareConst && !ReadAsType(out.AsGiven, out.AsKind, out.AsInteger)) return false;
  if (MatchKeyword(u"LENGTH")) return false;
  out.HasValue = MatchChar(u'=');
  if (out.HasValue) {
    if (out.Dims > 0) return false;
    out.Value = ReadDeclaredExpression(index, false);
    if (out.Value.Tree == nullptr) return false;
  }
  return kind != kDeclareConst || (out.Dims == 0 && out.HasValue);
}

// Takes the statement's rest (at `restBase` in its text) apart into `form`.
void DecodeDeclaration(int index, int restBase, int kind, DeclarationForm& form) {
  form = DeclarationForm();
  form.Generation = ProgramGeneration;
  form.RestBase = restBase;
  const Text& text = StatementTable[size_t(index)].Text;
  ParseCursor cursor = SaveParseCursor();
  SetStatementPartParseText(index, restBase, TextView(text).substr(size_t(restBase)));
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
}

// A bound or value of a decoded name, as EvalExpression would give it there.
void RunDeclaredExpression(const TextFreeTree& tree, int index, ValueRecord& out) {
  if (RunTextFreeExpression(tree, index, out)) return;
  // (Too deep for the tree: the text path raises the error.)
  SetStatementPartParseText(index, tree.Base,
                            TextView(StatementTable[size_t(index)].Text).substr(size_t(tree.Base), size_t(tree.Length)));
  EvalExpression(out);
}

// The record of a name being declared in `scope`: the one its routine's
// frame parked at its last call when `keep` (taken back as it is made
// anew), else made after the checks of a new name. Null after an error.
VariableRecord* DeclaredRecord(int scope, const DeclaredName& name, int kind, int isInteger, bool keep) {
  VariableMap& map = ScopeTable[scope].Variables;
  if (keep && map.IsParked(name.Key)) {
    if (!RoomForVariable(scope, name.Key)) return nullptr;
    if (VariableMap::value_type* entry = map.Revive(name.Key)) {
      entry->second.Kind = kind;
      entry->second.IsInteger = isInteger;
      NoteFrameLocal(&entry->second, &entry->first);
      return &entry->second;
    }
  }
  VariableRecord* record = CheckNewVariableName(scope, name.Key, kind, isInteger);
  if (record != nullptr && keep) NoteFrameLocal(record, &map.find(name.Key)->first);
  return record;
}

// Declares one decoded name, as the text declares it: its bounds, then its
// type, its value and its record; false after an error.
bool DeclareName(int index, int scope, int declKind, const DeclarationForm& form, const DeclaredName& name,
                 bool keep) {
  ValueRecord value;
  int64_t bounds[kMaxArrayDims] = {};
  if (name.Dims > 0) {
    double raw[kMaxArrayDims] = {};
    for (int k = 0; k < name.Dims; ++k) {
      RunDeclaredExpression(name.Bounds[k], index, value);
      if (ErrorPending || !RequireNumber(value)) return false;
      raw[k] = value.Number();
    }
    if (!CheckArrayBounds(name.Dims, raw, bounds)) return false;
  }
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
  if (declKind != kDeclareConst && !form.Typed && !name.AsGiven && RefuseUntypedName(name.Name)) return false;
  if (name.HasValue) {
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
  for (int k = 0; k < kMaxArrayDims; ++k) SetDimensionBound(*record, k, k < name.Dims ? bounds[k] : 0);
  if (!MakeArrayBlock(scope, name.Key)) return false;
  if (kind == 1) {
    if (ArrayValues* block = ElementsOf(*record)) block->SetTextLimit(kMaxStringLength);
  }
  return true;
}

// Runs a decoded declaration of program statement `index`.
void RunDeclarationForm(int index, int kind, const DeclarationForm& form) {
  const int scope = kind == kDeclareDim ? 0 : ScopeLevel;
  const KeptFrame& frame = ScopeTable[scope].Frame;
  const bool keep = form.KeepingRoutine != 0 && scope > 0 && frame.Header == form.KeepingRoutine &&
                    frame.Generation == ProgramGeneration;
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
void DeclareFromText(TextView rest, int kind) {
  if (kind == kDeclareDim) DeclareVariables(rest, 0);
  else if (kind == kDeclareLocal) DeclareVariables(rest, 1);
  else DeclareVariables(rest, 2);
}

}  // namespace

void RunDeclaration(TextView rest, int kind) {
  int index = 0, restBase = 0;
  if (!StatementPlaceOf(rest, index, restBase) || index < 1 || index > StatementCount) {
    DeclareFromText(rest, kind);
    return;
  }
  const size_t size = rest.size();
  // (The decoding sets parse texts of its own: the rest is read again from
  // the statement table, which stays.)
  const DeclarationForm* form = DeclarationFormOf(index, restBase, kind);
  if (form == nullptr || form->WholeText) {
    DeclareFromText(TextView(StatementTable[size_t(index)].Text).substr(size_t(restBase), size), kind);
    return;
  }
  RunDeclarationForm(index, kind, *form);
}

bool RunDeclarationStatement(int index, int kind) {
  if (size_t(index) >= declarationForms.size() || !declarationForms[size_t(index)]) return false;
  const DeclarationForm& form = *declarationForms[size_t(index)];
  if (form.Generation != ProgramGeneration) return false;
  if (form.WholeText) {
    const Text& text = StatementTable[size_t(index)].Text;
    SetStatementParseText(index, text);
    DeclareFromText(TextView(text).substr(size_t(form.RestBase)), kind);
    return true;
  }
  RunDeclarationForm(index, kind, form);
  return true;
}
