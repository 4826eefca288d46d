// The expression evaluator: recursive descent over the parse cursor that
// evaluates while it parses.
#pragma once
#include <vector>

#include "interp/values/variables.h"

// Deepest nesting of brackets, EVAL and FUNCTION calls inside one expression
// (about 1.1 KB of native stack a level), beyond which "Expression too
// complex". A FUNCTION's expressions count afresh, so the thread that runs
// programs needs room for this times the deepest chain of calls.
constexpr int kMaxExpressionDepth = 500;

void EvalExpression(ValueRecord& result);
double EvalNumber();
// A numeric expression as a value (an integer stays exact); false after an
// error, the non-number's included.
bool EvalNumberValue(ValueRecord& out);
// A numeric expression as a whole number: an integer exactly, a float
// rounded halves away from zero and clamped to the 64-bit range.
int64_t EvalInteger();
Text EvalStringExpr();
double EvalNumberText(TextView text);
void EvalFunction(ValueRecord& result);
// EVAL's work once its text is known: the text read as an expression to its
// end, an error's message led by EVAL("text"): , the parse cursor kept.
void EvalText(const Text& text, ValueRecord& result);
bool IsBuiltinFunction(TextView text);
// A built-in the evaluator reads without brackets too (PI, POS, RND, INKEY$,
// DATE$, TIME$, CWD$, TIMER, VARADDR and the MM. values). The others take
// their arguments in brackets, so the name without a bracket after it is a
// variable or constant of the program.
bool ReadsWithoutBrackets(const Text& name);
// True when a variable may not take the name: a built-in read without
// brackets (its variable could be stored to but never read back), or any
// built-in for an array (its element would read as the function).
bool IsBuiltinVariableName(TextView text, bool isArray);
// Set once the program has taken a name of the simulator's built-ins that
// the boards' documentation does not reserve: for a FUNCTION or SUB, a
// parameter, or an array it made. Until then no name needs the look-up
// below. Cleared when the variables are emptied for a new run.
extern bool BuiltinNamesTaken;
// A built-in's name that the boards' documentation does not reserve, which
// the program has taken for a FUNCTION of its own or for an array it made:
// the name is the program's then.
bool ProgramOwnsBuiltinName(const Text& name);
inline bool IsProgramsOwnBuiltinName(const Text& name) { return BuiltinNamesTaken && ProgramOwnsBuiltinName(name); }
// "NAME is the name of a built-in function, so it can't be a variable: ...",
// said wherever a variable (or `what`: a SUB, a FUNCTION) of such a name is
// refused.
Text BuiltinNameProblem(const Text& name, const char16_t* what = u"a variable");
// True when a name standing alone in an expression is read as a variable
// (no FUNCTION of that name, nor a built-in or system value read without
// brackets).
bool IsPlainVariableName(const Text& name);

void EvalComparison(ValueRecord& result);
void EvalShift(ValueRecord& result);
void EvalAddSub(ValueRecord& result);
void EvalMulDiv(ValueRecord& result);
void EvalPower(ValueRecord& result);
void EvalUnary(ValueRecord& result);
void EvalFactor(ValueRecord& result);

// Where a call argument came from, for passing it by reference: the key of
// the caller's variable ("N", "A()" for a whole array, "A(3)" for an element,
// or a structure source) and the scope that holds it; an empty key for a
// value worked out from an expression.
struct ArgumentSource {
  Text SourceName;
  int SourceScope = 0;
  // The plain variable's record as found, good while PlainRecordChanges is
  // still FoundChanges (binding then needs no look-up).
  VariableRecord* Found = nullptr;
  uint64_t FoundChanges = 0;
  // An empty argument ("MYSUB 23, , 55"): its parameter is made as a
  // missing trailing one is.
  bool Missing = false;
};

// Argument list of a call, the cursor after "(": returns the count (defined
// with the SUB and FUNCTION calls). With sources, each argument that names a
// variable is bound to it; without, every argument is a value. With
// `emptyMissing` (a call of the program's own routine, sources given) an
// empty argument is taken as missing.
int ParseCallArguments(std::vector<ValueRecord>& args, std::vector<ArgumentSource>* sources,
                       bool emptyMissing = false);

// Current expression nesting; every level restores it on the way out, so it
// is 0 whenever no expression is being evaluated.
extern int ExpressionDepth;
// ExpressionDepth where the running FUNCTION's expressions start: the limit
// counts from here.
extern int ExpressionBase;
