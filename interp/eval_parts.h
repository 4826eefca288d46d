// The pieces of the text evaluator that the decoder of expressions reads
// the text with, so both take the same tokens the same way.
#pragma once
#include "interp/operators.h"
#include "interp/variables.h"

// Literals at the cursor (a digit or "." / "&" there): the value, the cursor
// after it. A based literal without H, O or B raises a syntax error.
void ReadNumberLiteral(ValueRecord& result);
void ReadBasedLiteral(ValueRecord& result);
// True for the names the evaluator serves itself (PIN, EOF, MM.INFO, EVAL ...).
bool IsSpecialName(const Text& name);
// A name that exists nowhere: 0 or "", or an error under OPTION EXPLICIT.
void UnknownName(const Text& name, ValueRecord& result);
// True when the chosen board's command set offers the function.
bool InBoardFunctions(const Text& name);

// Operators at the cursor of each level; false (cursor unmoved) when none.
bool ReadComparisonOperator(BinaryOp& op);
bool ReadShiftOperator(BinaryOp& op);
bool ReadAddOperator(BinaryOp& op);
bool ReadMultiplyOperator(BinaryOp& op);
// Leading signs: true when there was one; negate when their count is odd.
bool ReadSigns(bool& negate);
