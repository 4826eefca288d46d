// Expressions of program statements decoded once. The first time the
// expression at a place in a statement is evaluated, its text is read into a
// small tree: numbers converted, operators as codes, built-in functions and
// the program's FUNCTIONs found, each variable remembered with the record it
// names. Later evaluations at the same place run the tree and read no text
// (EVAL reads only the text its argument gives). What the tree does not
// cover (most device functions, MM.INFO items read with an argument ...) is
// evaluated from the text in place, so every result and every error is the
// text evaluator's own.
#pragma once
#include "interp/expressions/operators.h"
#include "interp/values/value.h"

struct VariableRecord;
struct ArgumentSource;

// At the cursor of a program statement: evaluates the expression there from
// its decoded form (decoding it the first time) and leaves the cursor after
// it. False, with nothing done, where there is no decoded form (text that is
// no program statement's, or an expression only the text evaluator reads).
bool RunDecodedExpression(ValueRecord& result);
// Forgets every decoded expression: the program, its SUBs or the board changed.
void ForgetDecodedExpressions();
// The next expression read is EVAL's text, the whole parse text (no program
// statement's): its tree is kept by the exact text, so a text met again
// runs without being read. Off again once that expression is read.
void NextExpressionIsEvalText(bool on);

// ---- Trees that run without their statement's text -----------------------
struct DecodedExpression;
// A decoded expression none of whose parts reads the text as it runs (no
// FUNCTION of the program, no operand left to the text evaluator), and the
// parse text it was decoded from (a part of a program statement's text),
// which an element on its way to an error reads. Such a tree stays put
// until the program's decodes are forgotten.
struct TextFreeTree {
  DecodedExpression* Tree = nullptr;
  int Base = 0;
  int Length = 0;
};
// At the cursor of a program statement's text: the expression there as a
// text-free tree (decoding it the first time) when it reaches the end of the
// parse text; no tree otherwise. The cursor stays.
TextFreeTree TextFreeExpressionHere();
// The same, where the tree may also read members of structure arrays'
// elements: such a tree runs only while TreeMembersNamePlainArrays says no
// (its caller reads the text otherwise).
TextFreeTree TextFreeExpressionWithMembersHere();
// Runs a tree TextFreeExpressionHere gave in program statement `statement`
// as EvalExpression would at the statement's level, whatever the parse text
// is; false, with nothing done, where EvalExpression would refuse it for its
// depth (the text path then raises the error).
bool RunTextFreeExpression(const TextFreeTree& tree, int statement, ValueRecord& result);
// The same for a tree whose value is worked out on plain numbers (one
// number variable or constant; sums, comparisons ... of number variables, elements and
// constants): its number,
// exactly as RunTextFreeExpression would give it. False, with nothing done,
// for any other tree or where its number path cannot finish (a text, a
// rounding operand ...): RunTextFreeExpression then runs it. True with the
// error raised where the tree raises one (a function's domain).
bool RunTextFreeNumber(const TextFreeTree& tree, PlainNumber& result);
// Whether a text-free tree is an element standing alone whose indexes call
// no FUNCTION: a call's argument bound by reference.
bool TextFreeElementAlone(const TextFreeTree& tree);
// Such a tree as a call's argument of program statement `statement`: its
// value, and the element's key and scope as its source, as the text binds
// it (its text binds it where the tree cannot find it). False, with nothing
// done, where it is too deep for the tree; true otherwise (after an error
// too).
bool RunTextFreeElementArgument(const TextFreeTree& tree, int statement, ValueRecord& value, ArgumentSource& source);
// ---- Trees of any kind, run as a statement's decoded form --------------
// At the cursor of a program statement's text: the expression there as a
// tree (decoding it the first time), the cursor moved past it. No tree, the
// cursor where it was, where the text evaluator must read the expression
// (text that is no program statement's, or one the decoder leaves to it).
// Unlike a text-free tree it may hold operands the text evaluator reads or
// FUNCTIONs of the program: the statement's text is set for them as they run.
TextFreeTree ExpressionTreeHere();
// The same, where the tree may also read members of structure arrays'
// elements: such a tree runs only while TreeMembersNamePlainArrays says no
// (its caller runs the text otherwise).
TextFreeTree ExpressionTreeWithMembersHere();
// Whether a member the tree reads names a plain array now (the text then
// reads that array's element and stops at the "."), seen without raising
// anything.
bool TreeMembersNamePlainArrays(const TextFreeTree& tree);
// Whether nothing in the tree reads the statement's text or runs a FUNCTION
// of the program (so nothing in it changes a variable).
bool TreeChangesNoVariable(const TextFreeTree& tree);
// Whether nothing in the tree runs a routine of the program: it may read the
// text, but only for a special read (PIN, PORT, PIXEL, RGB) of arguments that
// run none either.
bool TreeRunsNoRoutine(const TextFreeTree& tree);
// Runs a tree ExpressionTreeHere gave in program statement `statement` as
// EvalExpression would at the statement's level; raises EvalExpression's
// "Expression too complex" where it would refuse the tree for its depth.
void RunStatementTree(const TextFreeTree& tree, int statement, ValueRecord& result);

// A tree whose text is worked out without value records (a text function
// such as LEFT$, MID$ or UCASE$ of text leaves and numbers, a sum of texts,
// or a text leaf alone): its text, exactly as RunTextFreeExpression would
// give it, worked out into `out`, or for a text constant, string variable
// or string element alone read where it is kept (holding until something is
// stored or a name is made). nullptr, with nothing done but `out` cleared,
// for any other tree or where the path cannot finish (a number where a text
// was expected, an error to raise): RunStatementTree then runs it. `out`
// with the error raised where a number operand raises one (a function's
// domain): it then holds no value.
const Text* RunTextFreeText(const TextFreeTree& tree, Text& out);

// At the cursor of a program statement's text: when the expression there is
// a text constant, a string variable or a string element the text path reads
// (its indexes variables, constants or one operator on them) and it ends the
// parse text,
// its text where it is kept, the cursor moved past it. nullptr, with the
// cursor where it was, for anything else or where the text is not found so
// (the caller then evaluates the expression, which raises its error). The
// text holds until something is stored or a name is made.
const Text* TextInPlaceHere();

// What a tree of one leaf is: 1 a variable (`name` points to its name), 2
// an integer constant (`number`), 0 anything else.
int TreeLeaf(const TextFreeTree& tree, const Text*& name, int64_t& number);
// A tree that is one +, - or * on two such leaves (i% + 1): the operator's
// character, each leaf as TreeLeaf gives it; 0 for any other tree.
struct TreeLeafOperand {
  int Kind = 0;
  const Text* Name = nullptr;
  int64_t Number = 0;
};
char TreeOperationOfLeaves(const TextFreeTree& tree, TreeLeafOperand& left, TreeLeafOperand& right);
// Whether the tree is the plain variable `name`'s value, then + and more.
bool TreeAddsToVariable(const TextFreeTree& tree, const Text& name);
// For `v$ = v$ + rest` run in place: when the tree is the plain variable
// `target`'s own value, then + and the rest, runs the rest into `tail` (as
// RunTextFreeExpression would run it) without reading the variable, and
// returns true. False, with nothing run, for any other tree or where the
// depth refuses it.
bool RunTextFreeAppendTail(const TextFreeTree& tree, int statement, const VariableRecord& target, ValueRecord& tail);
// The same on the text path, for a tree RunTextFreeText takes (the rest one
// text leaf or text function): the rest's text into `tail`. False, with
// nothing done, where the path does not take it (RunTextFreeAppendTail then
// runs it); true with the error raised where a number operand raises one.
bool RunTextFreeAppendText(const TextFreeTree& tree, const VariableRecord& target, Text& tail);
