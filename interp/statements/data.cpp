// READ takes the DATA items in order. A numeric target evaluates its item
// when it is read; a string target takes a word or a number as written. An
// item that does not evaluate cleanly is read as its own text.
#include "interp/statements/data.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <vector>

#include "interp/values/arrays.h"
#include "interp/statements/arrays_ops.h"
#include "interp/statements/assign.h"
#include "interp/expressions/eval.h"
#include "interp/values/format.h"
#include "interp/values/structs.h"
#include "interp/program/forms_in_use.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/run/decoded_text.h"
#include "interp/run/exec.h"
#include "interp/statements/pending_handlers.h"
#include "interp/expressions/statement_operand.h"
#include "interp/values/variables.h"

namespace {

// Evaluates one item on its own parse text and gives its value. Errors of
// the item are dropped (the text itself is the value then); the expression
// depth of any expression this READ runs inside is kept.
void EvaluateItem(const Text& item, ValueRecord& value) {
  value = ValueRecord();
  if (item.empty()) return SetStringResult(value, Text());
  ParseCursor saved = SaveParseCursor();
  SetParseText(item);
  EvalExpression(value);
  if (!ErrorPending && !AtStatementEnd()) RaiseError("Syntax error");
  if (ErrorPending) {
    const int depth = ExpressionDepth;
    ClearError();
    ExpressionDepth = depth;
    value = ValueRecord();
    SetStringResult(value, item);
  }
  RestoreParseCursor(saved);
}

// An unquoted DATA word ("DATA rope, red") is its own text, whatever
// variable or function of that name exists.
bool IsPlainWord(const Text& item) {
  if (item.empty() || !IsNameStartCode(item[0])) return false;
  size_t n = 1;
  while (n < item.size() && IsNameCode(item[n])) ++n;
  if (n < item.size() && (item[n] == u'$' || item[n] == u'%' || item[n] == u'!')) ++n;
  return n == item.size();
}

// The value an item gives a string target: a word or a number as written
// (no PRINT space: DATA 7 reads "7"), a string as it evaluates.
void StringItem(const Text& item, ValueRecord& value) {
  if (!IsPlainWord(item)) {
    EvaluateItem(item, value);
    if (value.Kind() == 1) return;
  }
  value = ValueRecord();
  SetStringResult(value, item);
}

// READ SAVE (`save`) puts the read position aside and READ RESTORE goes
// back to the latest one put aside, so a routine can read a table of its own
// and leave the caller's reading where it was, and such routines may call
// each other. RESTORE with nothing put aside is an error rather than a
// silent start from the first item: reading on from a place the program
// never chose would give wrong data quietly. The saves are bounded, as a
// loop's frames are, so a SAVE in a loop without its RESTORE stops with a
// clear error.
void MoveReadPosition(bool save) {
  if (save) {
    if (DataSavedPositions.size() >= kMaxReadSaves)
      RaiseError(u"READ SAVE nested too deeply (at most " + IntToText(int64_t(kMaxReadSaves)) + u" without READ RESTORE)");
    else
      DataSavedPositions.push_back(DataReadPos);
  } else if (DataSavedPositions.empty()) {
    RaiseError("READ RESTORE without READ SAVE");
  } else {
    DataReadPos = DataSavedPositions.back();
    DataSavedPositions.pop_back();
  }
}

// READ SAVE or READ RESTORE at the cursor, done; false when the statement is
// neither (the cursor is left where it was).
bool ReadPositionCommand() {
  const int mark = ParsePos;
  const bool save = MatchKeyword(u"SAVE");
  if (!save && !MatchKeyword(u"RESTORE")) return false;
  if (!AtStatementEnd()) {
    ParsePos = mark;
    return false;
  }
  MoveReadPosition(save);
  return true;
}

// Digits only: a line number as written ("0100" is no line 100).
bool IsLineNumberText(const Text& text) {
  if (text.empty()) return false;
  for (char16_t c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// The key a RESTORE target's value names: a string the label, a number the
// line.
Text RestoreKeyOfValue(const ValueRecord& value) {
  if (value.Kind() == 1) return UpperCase(TrimSpaces(value.Str()));
  const double number = value.Number();
  if (number >= 0 && number <= 2147483647.0 && number == double(int64_t(number))) return IntToText(int64_t(number));
  return FormatValue(value);
}

// A DATA item that evaluates to the same value on every read, whatever the
// program has done: empty, a number as written (a sign, digits, a point, an
// exponent; or &H, &O or &B and digits), or a quoted string.
bool IsLiteralItem(const Text& item) {
  const size_t size = item.size();
  if (size == 0) return true;
  if (size >= 2 && item[0] == u'"') return item.find(u'"', 1) == size - 1;
  const auto digit = [&item](size_t n) { return item[n] >= u'0' && item[n] <= u'9'; };
  const auto upper = [&item](size_t n) { return char16_t(item[n] & ~char16_t(0x20)); };
  size_t n = item[0] == u'-' || item[0] == u'+' ? 1 : 0;
  if (n < size && item[n] == u'&') {
    if (n + 2 >= size) return false;
    const char16_t base = upper(n + 1);
    if (base != u'H' && base != u'O' && base != u'B') return false;
    n += 2;
    for (; n < size; ++n)
      if (!digit(n) && !(upper(n) >= u'A' && upper(n) <= u'F')) return false;
    return true;
  }
  bool digits = false;
  for (; n < size && digit(n); ++n) digits = true;
  if (n < size && item[n] == u'.') ++n;
  for (; n < size && digit(n); ++n) digits = true;
  if (!digits) return false;
  if (n < size && (item[n] == u'E' || item[n] == u'e')) {
    ++n;
    if (n < size && (item[n] == u'-' || item[n] == u'+')) ++n;
    if (n == size) return false;
    for (; n < size && digit(n); ++n) {}
  }
  return n == size;
}

// What a READ needs of a DATA item, worked out on its first read: its text
// without the spaces around it and its shape. A literal's value is kept, as
// evaluating it again gives the same (its errors included, which make it its
// own text); a word or an expression may read variables or run a FUNCTION,
// so a number target evaluates it on every read.
struct ItemForm {
  enum Shape : uint8_t { kUnread, kLiteral, kWord, kExpression } Shape = kUnread;
  bool HasValue = false;  // kLiteral: Value is worked out
  Text Written;
  ValueRecord Value;
};
std::vector<ItemForm> itemForms;
uint32_t itemFormsGeneration = 0;

// Item `at`'s form: its text trimmed and its shape; a literal's value
// worked out too when `evaluate`.
void FormItem(size_t at, bool evaluate) {
  ItemForm& form = itemForms[at];
  if (form.Shape == ItemForm::kUnread) {
    form.Written = TrimSpaces(DataItems[at]);
    form.Shape = IsLiteralItem(form.Written) ? ItemForm::kLiteral
                 : IsPlainWord(form.Written) ? ItemForm::kWord
                                             : ItemForm::kExpression;
  }
  if (evaluate && form.Shape == ItemForm::kLiteral && !form.HasValue) {
    EvaluateItem(form.Written, form.Value);
    form.HasValue = true;
  }
}

// ItemFormAt's first read of item `at`. For another program every item's
// form is made at once, so that the READs after the first take their items
// without reading any text (a literal gives the same value whenever it is
// worked out; at the depth limit it is left to its first read, as its text
// is refused there).
[[gnu::noinline]] ItemForm& MakeItemForm(size_t at) {
  if (itemFormsGeneration != ProgramGeneration || itemForms.size() != size_t(DataItemCount)) {
    itemForms.clear();
    itemForms.resize(size_t(DataItemCount));
    itemFormsGeneration = ProgramGeneration;
    const bool evaluate = ExpressionDepth - ExpressionBase < kMaxExpressionDepth - 8;
    const size_t count = std::min(itemForms.size(), DataItems.size());
    for (size_t k = 0; k < count; ++k) FormItem(k, evaluate);
  }
  FormItem(at, false);
  return itemForms[at];
}

// The form of DATA item `at` (in range), made on its first read. The items
// are collected again only after the program's generation moved on.
[[gnu::always_inline]] inline ItemForm& ItemFormAt(size_t at) {
  if (itemFormsGeneration == ProgramGeneration && itemForms.size() == size_t(DataItemCount) &&
      itemForms[at].Shape != ItemForm::kUnread) [[likely]]
    return itemForms[at];
  return MakeItemForm(at);
}

// The next DATA item as a target of the kind takes it (0 number, 1 string);
// false after an error. `evaluated`: the item was evaluated as an expression,
// which may have run a FUNCTION.
bool TakeNextItem(int kind, ValueRecord& value, bool& evaluated) {
  evaluated = false;
  if (DataReadPos >= DataItemCount || DataReadPos >= int(DataItems.size())) {
    RaiseError("No more DATA to READ");
    return false;
  }
  ItemForm& item = ItemFormAt(size_t(DataReadPos));
  ++DataReadPos;
  // (At the depth limit a literal's evaluation is refused, as its text's is.)
  if (item.Shape == ItemForm::kLiteral && ExpressionDepth - ExpressionBase < kMaxExpressionDepth) {
    if (!item.HasValue) {
      EvaluateItem(item.Written, item.Value);
      item.HasValue = true;
    }
    if (kind == 1 && item.Value.Kind() != 1) SetStringResult(value, item.Written);
    else value = item.Value;
    return true;
  }
  if (item.Shape == ItemForm::kWord && kind == 1) {
    SetStringResult(value, item.Written);
    return true;
  }
  evaluated = true;
  const Text written = item.Written;  // (the item may run a FUNCTION that loads a program)
  if (kind == 1) StringItem(written, value);
  else EvaluateItem(written, value);
  return !ErrorPending;
}

// Stores a read item into its target; a number target refuses a word.
void StoreItem(VarRef target, const ValueRecord& value) {
  if (target.Kind() == 0 && value.Kind() == 1) {
    RaiseError(u"READ: \"" + value.Str() + u"\" is not a number");
    return;
  }
  AssignVariable(target, value);
}

// One variable or element of a READ list.
void ReadOneTarget() {
  VarRef target = ParseVariableRef();
  if (ErrorPending || target == nullptr) return;
  const Text key = LastRefKey;
  const int scope = LastRefScope;
  ValueRecord value;
  bool evaluated = false;
  if (!TakeNextItem(target.Kind(), value, evaluated)) return;
  // The item may have called a FUNCTION that erased or re-made the target.
  if (evaluated) target = RefindVariable(scope, key);
  if (ErrorPending || target == nullptr) return;
  StoreItem(target, value);
}

// READ arr(): as many items as the array holds, into its elements in order
// (first index fastest), as the boards' documentation says.
void ReadWholeArray() {
  int scope = 0;
  const VariableRecord* found = ParseArrayArg(scope);
  if (found == nullptr) return;
  const Text name = LastArrayName;
  const Text descKey = name + u"()";
  const int kind = found->Kind;
  const int64_t count = ArrayElementCount(*found);
  ValueRecord value;
  bool evaluated = false;
  for (int64_t k = 0; k < count; ++k) {
    if (!TakeNextItem(kind, value, evaluated)) return;
    // Found again for each item: one that called a FUNCTION may have erased it.
    auto& map = ScopeTable[scope].Variables;
    auto desc = map.find(descKey);
    VarRef element = desc == map.end() || k >= ArrayElementCount(desc->second) ? VarRef()
                                                                                : FlatElement(desc->second, k, true);
    if (element == nullptr) {
      RaiseError(u"READ: array " + name + u"() was changed while it was read");
      return;
    }
    StoreItem(element, value);
    if (ErrorPending) return;
  }
}

// ---- Decoded forms ----------------------------------------------------------
// A READ of a program statement is decoded the first time it runs: READ SAVE
// or READ RESTORE, or its list of targets. A plain variable target is kept
// by name and found as the text's target is, without reading the text; an
// element whose indexes run no routine is kept as its array's name and an
// index tree each (in a program without TYPEs). The first target that is a whole array or anything else,
// and every target after it, are read from the text from there on, so their
// results and errors are the text reader's own.
struct ReadForm {
  enum Kind : uint8_t { kTargets, kSave, kRestore } Which = kTargets;
  std::vector<ListTarget> Targets;  // the decoded targets, in order
  int TextFrom = -1;        // where the text is read from after them; -1 not at all
  int End = 0;              // the end of the statement's rest in its text
};

// An element target whose indexes run no routine: nothing between finding
// it and storing into it can erase or move it.
bool ElementRunsNoRoutine(const TargetForm& t) {
  if (t.Count == 0) return false;
  for (int k = 0; k < t.Count; ++k)
    if (!TreeRunsNoRoutine(t.Indexes[size_t(k)]) || !TreeChangesNoVariable(t.Indexes[size_t(k)])) return false;
  return true;
}

// A READ's rest (at `from` of program statement `statement`, `size` long)
// read into its form.
ReadForm DecodeRead(int statement, int from, int size) {
  ReadForm form;
  form.End = from + size;
  SetStatementPartParseText(statement, from, TextView(StatementTable[size_t(statement)].Text).substr(size_t(from), size_t(size)));
  const int mark = ParsePos;
  const bool save = MatchKeyword(u"SAVE");
  if ((save || MatchKeyword(u"RESTORE")) && AtStatementEnd()) {
    form.Which = save ? ReadForm::kSave : ReadForm::kRestore;
    return form;
  }
  ParsePos = mark;
  form.TextFrom = DecodeListTargets(form.Targets, false);
  return form;
}

// The targets of a READ read from the parse text at its cursor, and the
// statement's end.
void ReadTargetsFromText() {
  do {
    if (IsWholeArrayArg()) ReadWholeArray();
    else ReadOneTarget();
    if (ErrorPending) return;
  } while (MatchChar(u','));
  ExpectStatementEnd();
}

// The forms of program statements' READs, by number (from 1): a whole
// statement's number is kept with its decode, a part's (in a single-line
// IF) by its place. A form stays where it is while more are added; the
// forms of an older program are set aside while a READ runs (an item it
// evaluates may run a FUNCTION that loads another program), and let go once
// none does.
std::deque<ReadForm> readForms;
std::unordered_map<uint64_t, uint32_t> readFormPlaces;
FormsInUse<std::deque<ReadForm>> readFormsInUse;

// The targets from the one at `from` of the statement's text to `end` read
// from the text.
void ReadTargetsFromTextAt(int statement, int from, int end) {
  const TextView source = StatementTable[size_t(statement)].Text;
  SetStatementPartParseText(statement, from, source.substr(size_t(from), size_t(end - from)));
  ReadTargetsFromText();
}

// Whether the next DATA item gives its value without being evaluated (a
// literal), or there is none (the read's error then): an element found
// before it is still where it was when it is stored.
bool NextItemNeedsNoRun() {
  if (DataReadPos >= DataItemCount || DataReadPos >= int(DataItems.size())) return true;
  return ItemFormAt(size_t(DataReadPos)).Shape == ItemForm::kLiteral;
}

// An element target: found as the text finds it, then given the next item.
// An item that must be evaluated (it may run a FUNCTION that moves the
// element) has this target and those after it read from the text, as the
// text reader finds them again after the item. False when the READ ends
// here (an error, or the rest read from the text).
[[gnu::noinline]] bool ReadIntoElement(ListTarget& t, int statement, int end, ValueRecord& value) {
  if (!NextItemNeedsNoRun()) {
    ReadTargetsFromTextAt(statement, t.From, end);
    return false;
  }
  VarRef element;
  int scope = 0;
  VariableRecord* desc = nullptr;
  if (!FindElementTarget(*t.Element, statement, element, scope, desc)) return false;
  bool evaluated = false;
  if (!TakeNextItem(element.Kind(), value, evaluated)) return false;
  StoreItem(element, value);
  return !ErrorPending;
}

// What every READ of a program statement does, from its form: each plain
// target takes the next item, then the targets left to the text.
void RunReadForm(ReadForm& form, int statement) {
  const FormsInUse<std::deque<ReadForm>>::Run running(readFormsInUse);
  if (form.Which != ReadForm::kTargets) return MoveReadPosition(form.Which == ReadForm::kSave);
  const uint32_t generation = ProgramGeneration;
  ValueRecord value;
  for (ListTarget& t : form.Targets) {
    if (t.Element != nullptr) {
      if (!ReadIntoElement(t, statement, form.End, value)) return;
      continue;
    }
    int scope = 0;
    VarRef target = FindListTarget(t, scope);
    if (target == nullptr) return;
    bool evaluated = false;
    if (!TakeNextItem(target.Kind(), value, evaluated)) return;
    if (evaluated) {
      // The item may have called a FUNCTION that erased or re-made the target.
      target = RefindVariable(scope, t.Name);
      if (ErrorPending || target == nullptr) return;
    }
    StoreItem(target, value);
    if (ErrorPending || ProgramGeneration != generation) return;
  }
  if (form.TextFrom >= 0) ReadTargetsFromTextAt(statement, form.TextFrom, form.End);
}

// The form of the READ whose rest is at `base` of program statement
// `statement`, `size` long, decoded the first time; a whole statement's
// number is kept with its decode.
ReadForm& KeptReadForm(int statement, int base, int size, bool whole) {
  const uint64_t key = (uint64_t(uint32_t(statement)) << 32) | uint32_t(base);
  uint32_t& number = readFormPlaces[key];
  if (number == 0 || readForms[number - 1].End != base + size) {
    readForms.push_back(DecodeRead(statement, base, size));
    number = uint32_t(readForms.size());
  }
  if (whole) KeepStatementForm(statement, number);
  return readForms[number - 1];
}

}  // namespace

bool DecodeListTarget(ListTarget& t, bool& more) {
  const int at = ParsePos;
  ReadNameInto(t.Name);
  more = false;
  if (!t.Name.empty() && PeekCode() != u'(') {
    more = MatchChar(u',');
    if (more || AtStatementEnd()) return true;
  } else if (!t.Name.empty() && TypeMap.empty()) {
    ParsePos = at;
    t.Element = std::make_unique<TargetForm>();
    t.From = ParseBase + at - 1;
    if (DecodeTarget(*t.Element) && ElementRunsNoRoutine(*t.Element)) {
      more = MatchChar(u',');
      if (more || AtStatementEnd()) return true;
    }
  }
  ParsePos = at;
  return false;
}

int DecodeListTargets(std::vector<ListTarget>& targets, bool single) {
  int textFrom = -1;
  while (true) {
    const int at = ParsePos;
    ListTarget target;
    bool more = false;
    if (IsWholeArrayArg() || !DecodeListTarget(target, more) || (single && more)) {
      // (Anything after a name but "," or the end: the text reads the name
      // again and raises the error after it.)
      textFrom = ParseBase + at - 1;
      break;
    }
    targets.push_back(std::move(target));
    if (!more) break;
  }
  targets.shrink_to_fit();
  return textFrom;
}

VarRef FindListTargetRef(ListTarget& t, int statement, int& scope) {
  if (t.Element == nullptr) return FindListTarget(t, scope);
  VarRef element;
  VariableRecord* desc = nullptr;
  if (!FindElementTarget(*t.Element, statement, element, scope, desc)) return nullptr;
  return element;
}

VariableRecord* FindListTargetByName(ListTarget& t, int& scope) {
  const VarRef found = PlainTargetNamed(t.Name);
  if (ErrorPending || found == nullptr) return nullptr;
  t.Record = found.Record();
  t.Changes = PlainRecordChanges;
  t.Level = ScopeLevel;
  t.Scope = scope = LastRefScope;
  return t.Record;
}

int FirstDataItemFrom(int statement) {
  int count = std::min<int>(DataItemCount, int(DataItemStatement.size()));
  auto begin = DataItemStatement.begin();
  auto it = std::lower_bound(begin, begin + count, statement);
  if (it == begin + count) return DataItemCount;
  return int(it - begin);
}

void ReadCommand(TextView rest) {
  int statement = 0, base = 0;
  if (StatementPlaceOf(rest, statement, base)) {
    const bool whole = statement == CurrentStatement && WholeStatementAtCursor(statement);
    return RunReadForm(KeptReadForm(statement, base, int(rest.size()), whole), statement);
  }
  SetParseText(rest);
  if (ReadPositionCommand()) return;
  ReadTargetsFromText();
}

uint32_t ReadFormAt(int statement, int base, int size) {
  const auto found = readFormPlaces.find((uint64_t(uint32_t(statement)) << 32) | uint32_t(base));
  if (found == readFormPlaces.end() || readForms[found->second - 1].End != base + size) return 0;
  return found->second;
}

bool RunReadStatement(int statement, uint32_t form) {
  if (size_t(form) - 1 >= readForms.size()) return false;
  RunReadForm(readForms[form - 1], statement);
  return true;
}

namespace {

// RESTORE as its text decoded. Its target is a label or line number as
// written; otherwise a variable or expression whose value gives it, a string
// the label and a number the line. A name that is a label of the program is
// that label, whatever variable has its name: labels are found before the
// run, as GOTO finds them, and `RESTORE label` keeps its meaning when a
// variable of the same name comes to exist. A bare name that is neither a
// label nor a FUNCTION is a variable's when one of that name exists as the
// RESTORE runs, and otherwise a label name (reported as not found; no
// variable is made under it).
struct RestoreForm {
  enum Kind : uint8_t { kStart, kWritten, kName, kExpression } Which = kStart;
  int Statement = 0;  // kWritten: the label's statement, 0 when not found
  Text Key;           // kWritten, kName: the target as written, upper-cased
  StatementOperand Operand;  // kName, kExpression
};

// Forms of whole program statements, by their Form number (1 onwards);
// forgotten with the program's decodes. An expression may call a FUNCTION
// whose RESTOREs add forms here (or load another program): a run reads what
// it needs of its form before the expression runs.
std::vector<RestoreForm> restoreForms;

// Reads a RESTORE's rest (at `from` in `source`, program statement
// `statement` or 0) into its form.
RestoreForm DecodeRestore(int statement, TextView source, int from, int size) {
  RestoreForm form;
  const TextView rest = source.substr(size_t(from), size_t(size));
  if (TrimSpaces(rest).empty()) return form;
  form.Key = UpperCase(TrimSpaces(rest));
  if (const auto label = LabelMap.find(form.Key); label != LabelMap.end() || IsLineNumberText(form.Key)) {
    form.Which = RestoreForm::kWritten;
    form.Statement = label == LabelMap.end() ? 0 : label->second;
    return form;
  }
  form.Which = IsPlainWord(form.Key) && !FunctionSet.count(form.Key) ? RestoreForm::kName : RestoreForm::kExpression;
  form.Operand = DecodeOperand(statement, source, from, size);
  return form;
}

void RaiseRestoreNotFound(const Text& key) { RaiseError(u"RESTORE: label or line " + key + u" not found"); }

// The read position goes to the first DATA item at or after the label or
// line the form names.
void RunRestore(const RestoreForm& form, int statement, TextView source) {
  switch (form.Which) {
    case RestoreForm::kStart:
      DataReadPos = 0;
      return;
    case RestoreForm::kWritten:
      if (form.Statement <= 0) return RaiseRestoreNotFound(form.Key);
      DataReadPos = FirstDataItemFrom(form.Statement);
      return;
    case RestoreForm::kName:
      if (FindVariable(form.Key) == nullptr) return RaiseRestoreNotFound(form.Key);
      break;
    case RestoreForm::kExpression:
      break;
  }
  // (A copy: the expression may run a FUNCTION whose RESTOREs add forms.)
  const StatementOperand operand = form.Operand;
  ValueRecord value;
  if (!RunOperand(operand, statement, source, value)) return;
  const Text key = RestoreKeyOfValue(value);
  const auto label = LabelMap.find(key);
  if (label == LabelMap.end()) return RaiseRestoreNotFound(key);
  DataReadPos = FirstDataItemFrom(label->second);
}

}  // namespace

// RESTORE's text handler: decoded once where it can be kept.
void RestoreCommand(TextView rest) { RunFromDecodedText(rest, restoreForms, DecodeRestore, RunRestore); }

bool RunRestoreStatement(int statement, uint32_t form) { return RunKeptForm(restoreForms, statement, form, RunRestore); }

void ForgetReadForms() {
  restoreForms.clear();
  readFormsInUse.SetAside(std::move(readForms));
  readForms.clear();
  readFormPlaces.clear();
}
