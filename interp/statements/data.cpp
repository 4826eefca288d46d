// READ takes the DATA items in order. A numeric target evaluates its item
// when it is read; a string target takes a word or a number as written. An
// item that does not evaluate cleanly is read as its own text.
#include "interp/statements/data.h"

#include <algorithm>

#include "interp/values/arrays.h"
#include "interp/statements/arrays_ops.h"
#include "interp/expressions/eval.h"
#include "interp/values/format.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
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

// READ SAVE puts the read position aside and READ RESTORE goes back to the
// latest one put aside, so a routine can read a table of its own and leave
// the caller's reading where it was, and such routines may call each other.
// RESTORE with nothing put aside is an error rather than a silent start from
// the first item: reading on from a place the program never chose would give
// wrong data quietly. The saves are bounded, as a loop's frames are, so a
// SAVE in a loop without its RESTORE stops with a clear error.
// False when the statement is neither (the cursor is left where it was).
bool ReadPositionCommand() {
  const int mark = ParsePos;
  const bool save = MatchKeyword(u"SAVE");
  if (!save && !MatchKeyword(u"RESTORE")) return false;
  if (!AtStatementEnd()) {
    ParsePos = mark;
    return false;
  }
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
  return true;
}

// Digits only: a line number as written ("0100" is no line 100).
bool IsLineNumberText(const Text& text) {
  if (text.empty()) return false;
  for (char16_t c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// The label or line a RESTORE target names: a label or line number as
// written; otherwise a variable or expression whose value gives it, a
// string the label and a number the line. A name that is a label of the
// program is that label, whatever variable has its name: labels are found
// before the run, as GOTO finds them, and `RESTORE label` keeps its meaning
// when a variable of the same name comes to exist. A bare name that is
// neither a label nor a variable, constant or FUNCTION stays a label name
// (reported as not found; no variable is made under it). Empty after an
// error.
Text RestoreTargetKey(TextView rest) {
  const Text written = UpperCase(TrimSpaces(rest));
  if (LabelMap.count(written) || IsLineNumberText(written)) return written;
  if (IsPlainWord(written) && FindVariable(written) == nullptr && !FunctionSet.count(written)) return written;
  SetParseText(rest);
  ValueRecord value;
  EvalExpression(value);
  ExpectStatementEnd();
  if (ErrorPending) return Text();
  if (value.Kind() == 1) return UpperCase(TrimSpaces(value.Str()));
  const double number = value.Number();
  if (number >= 0 && number <= 2147483647.0 && number == double(int64_t(number))) return IntToText(int64_t(number));
  return FormatValue(value);
}

// The next DATA item as a target of the kind takes it (0 number, 1 string);
// false after an error.
bool TakeNextItem(int kind, ValueRecord& value) {
  if (DataReadPos >= DataItemCount || DataReadPos >= int(DataItems.size())) {
    RaiseError("No more DATA to READ");
    return false;
  }
  Text item = TrimSpaces(DataItems[size_t(DataReadPos)]);
  ++DataReadPos;
  if (kind == 1) StringItem(item, value);
  else EvaluateItem(item, value);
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
  if (!TakeNextItem(target.Kind(), value)) return;
  // The item may have called a FUNCTION that erased or re-made the target.
  target = RefindVariable(scope, key);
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
  for (int64_t k = 0; k < count; ++k) {
    if (!TakeNextItem(kind, value)) return;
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

}  // namespace

int FirstDataItemFrom(int statement) {
  int count = std::min<int>(DataItemCount, int(DataItemStatement.size()));
  auto begin = DataItemStatement.begin();
  auto it = std::lower_bound(begin, begin + count, statement);
  if (it == begin + count) return DataItemCount;
  return int(it - begin);
}

void ReadCommand(TextView rest) {
  SetParseText(rest);
  if (ReadPositionCommand()) return;
  do {
    if (IsWholeArrayArg()) ReadWholeArray();
    else ReadOneTarget();
    if (ErrorPending) return;
  } while (MatchChar(u','));
  ExpectStatementEnd();
}

void RestoreCommand(TextView rest) {
  if (TrimSpaces(rest).empty()) {
    DataReadPos = 0;
    return;
  }
  const Text label = RestoreTargetKey(rest);
  if (ErrorPending) return;
  auto it = LabelMap.find(label);
  if (it == LabelMap.end()) {
    RaiseError(u"RESTORE: label or line " + label + u" not found");
    return;
  }
  DataReadPos = FirstDataItemFrom(it->second);
}
