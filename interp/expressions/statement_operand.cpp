// Operands of decoded statements: the tree's plain-number way first, then
// its whole way, then the text at its place (an operand with no text-free
// tree, or one too deep for the tree's way, which the text path refuses
// with its own error).
#include "interp/expressions/statement_operand.h"

#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "interp/values/value.h"

StatementOperand DecodeOperand(int statement, TextView source, int from, int length) {
  StatementOperand operand;
  operand.From = from;
  operand.Length = length;
  if (statement < 1 || length <= 0) return operand;
  SetStatementPartParseText(statement, from, source.substr(size_t(from), size_t(length)));
  operand.Tree = TextFreeExpressionHere();
  return operand;
}

StatementOperand DecodeConditionOperand(int statement, TextView source, int from, int length) {
  StatementOperand operand = DecodeOperand(statement, source, from, length);
  if (operand.Tree.Tree != nullptr || statement < 1 || length <= 0) return operand;
  SetStatementPartParseText(statement, from, source.substr(size_t(from), size_t(length)));
  operand.Tree = TextFreeExpressionWithMembersHere();
  operand.Members = operand.Tree.Tree != nullptr;
  return operand;
}

namespace {

// The operand's text as the parse text, at its place in its statement.
void ParseOperandText(const StatementOperand& operand, int statement, TextView source) {
  const TextView text = source.substr(size_t(operand.From), size_t(operand.Length));
  if (statement > 0)
    SetStatementPartParseText(statement, operand.From, text);
  else
    SetParseText(text);
}

}  // namespace

bool RunOperand(const StatementOperand& operand, int statement, TextView source, ValueRecord& out) {
  if (OperandTreeRuns(operand) && RunTextFreeExpression(operand.Tree, statement, out)) return !ErrorPending;
  ParseOperandText(operand, statement, source);
  EvalExpression(out);
  ExpectStatementEnd();
  return !ErrorPending;
}

bool RunNumberOperand(const StatementOperand& operand, int statement, TextView source, ValueRecord& out,
                      const char* trailing) {
  if (OperandTreeRuns(operand)) {
    PlainNumber number;
    if (RunTextFreeNumber(operand.Tree, number)) {
      SetPlain(out, number);
      return !ErrorPending;
    }
    if (RunTextFreeExpression(operand.Tree, statement, out)) return !ErrorPending && RequireNumber(out);
  }
  ParseOperandText(operand, statement, source);
  if (!EvalNumberValue(out)) return false;
  if (trailing != nullptr && !AtStatementEnd()) RaiseError(trailing);
  ExpectStatementEnd();
  return !ErrorPending;
}

bool RunConditionValue(const StatementOperand& operand, int statement, TextView source, bool& truth) {
  truth = false;
  ValueRecord value;
  if (!RunNumberOperand(operand, statement, source, value)) return false;
  truth = value.Number() != 0;
  return true;
}
