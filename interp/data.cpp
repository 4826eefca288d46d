// READ takes the DATA items in order. A numeric target evaluates its item
// when it is read; a string target takes a word or a number as written. An
// item that does not evaluate cleanly is read as its own text.
#include "interp/data.h"

#include <algorithm>

#include "interp/eval.h"
#include "interp/loader.h"
#include "interp/parse.h"
#include "interp/variables.h"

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
  ValueRecord value;
  for (;;) {
    VarRef target = ParseVariableRef();
    if (ErrorPending || target == nullptr) return;
    const Text key = LastRefKey;
    const int scope = LastRefScope;
    if (DataReadPos >= DataItemCount || DataReadPos >= int(DataItems.size())) {
      RaiseError("No more DATA to READ");
      return;
    }
    Text item = TrimSpaces(DataItems[size_t(DataReadPos)]);
    ++DataReadPos;
    if (target.Kind() == 1) StringItem(item, value);
    else EvaluateItem(item, value);
    // The item may have called a FUNCTION that erased or re-made the target.
    target = RefindVariable(scope, key);
    if (ErrorPending || target == nullptr) return;
    if (target.Kind() == 0 && value.Kind() == 1) {
      RaiseError(u"READ: \"" + value.Str() + u"\" is not a number");
      return;
    }
    AssignVariable(target, value);
    if (ErrorPending) return;
    if (!MatchChar(u',')) {
      ExpectStatementEnd();
      return;
    }
  }
}

void RestoreCommand(TextView rest) {
  Text label = UpperCase(TrimSpaces(rest));
  if (label.empty()) {
    DataReadPos = 0;
    return;
  }
  auto it = LabelMap.find(label);
  if (it == LabelMap.end()) {
    RaiseError(u"RESTORE: label or line " + label + u" not found");
    return;
  }
  DataReadPos = FirstDataItemFrom(it->second);
}
