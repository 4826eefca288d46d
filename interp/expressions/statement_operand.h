// An expression held by a decoded statement (a loop's condition, ON's
// selector, a CASE item, a PRINT item): where its text lies, and its
// text-free tree when it has one. A decoded statement evaluates it without
// reading its own text again; an operand with no text-free tree (a FUNCTION
// call, an element written to) is left to the expression layer, which
// decodes it once per place of a program statement.
#pragma once
#include "interp/expressions/decoded_expr.h"
#include "interp/program/parse.h"
#include "interp/program/text.h"

class ValueRecord;

struct StatementOperand {
  TextFreeTree Tree;
  int From = 0;    // 0-based, in the text it was decoded from
  int Length = 0;
  bool Members = false;  // its tree reads members of structure arrays' elements
};

// The operand at [from, from + length) of `source`: the text of program
// statement `statement` (its tree is looked up), or for 0 any other text
// (a copy the decoded form keeps; no tree).
StatementOperand DecodeOperand(int statement, TextView source, int from, int length);
// The same for a condition, whose tree may also read members of structure
// arrays' elements (run only while no member names a plain array).
StatementOperand DecodeConditionOperand(int statement, TextView source, int from, int length);
// Whether the operand's tree runs now: it has one, and no member it reads
// names a plain array (the text then reads that array's element).
inline bool OperandTreeRuns(const StatementOperand& operand) {
  return operand.Tree.Tree != nullptr && (!operand.Members || !TreeMembersNamePlainArrays(operand.Tree));
}
// Evaluates it as EvalExpression and ExpectStatementEnd over its text do,
// with their results and errors; false after an error.
bool RunOperand(const StatementOperand& operand, int statement, TextView source, ValueRecord& out);
// The same for an operand that must be a number (EvalNumberValue). Text
// left after the expression raises `trailing` when given (the statement's
// own usage message) instead of the syntax error.
bool RunNumberOperand(const StatementOperand& operand, int statement, TextView source, ValueRecord& out,
                      const char* trailing = nullptr);
// A condition: whether the number is not 0; false after an error (truth is
// then false). The plain-number way inline: every loop pass takes it.
bool RunConditionValue(const StatementOperand& operand, int statement, TextView source, bool& truth);
inline bool RunConditionOperand(const StatementOperand& operand, int statement, TextView source, bool& truth) {
  PlainNumber number;
  if (OperandTreeRuns(operand) && RunTextFreeNumber(operand.Tree, number)) {
    truth = number.IsInteger ? number.Int != 0 : number.Float != 0;
    return !ErrorPending;
  }
  return RunConditionValue(operand, statement, source, truth);
}
