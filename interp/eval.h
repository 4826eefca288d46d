// The expression evaluator: recursive descent over the parse cursor that
// evaluates while it parses.
#pragma once
#include <vector>

#include "interp/variables.h"

// Deepest nesting of brackets, operators and EVAL an expression may have.
constexpr int kMaxExpressionDepth = 500;

void EvalExpression(ValueRecord& result);
double EvalNumber();
Text EvalStringExpr();
double EvalNumberText(TextView text);
void EvalFunction(ValueRecord& result);
bool IsBuiltinFunction(TextView text);

void EvalAnd(ValueRecord& result);
void EvalNot(ValueRecord& result);
void EvalComparison(ValueRecord& result);
void EvalShift(ValueRecord& result);
void EvalAddSub(ValueRecord& result);
void EvalMulDiv(ValueRecord& result);
void EvalPower(ValueRecord& result);
void EvalUnary(ValueRecord& result);
void EvalFactor(ValueRecord& result);

// Argument list of a call, the cursor after "(": returns the count (defined
// with the SUB and FUNCTION calls).
int ParseCallArguments(std::vector<ValueRecord>& args, bool byReference);

// Current expression depth (reset by the run control with the error state).
extern int ExpressionDepth;
