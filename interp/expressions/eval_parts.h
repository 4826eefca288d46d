// The pieces of the text evaluator that the decoder of expressions reads
// the text with, so both take the same tokens the same way.
#pragma once
#include "interp/expressions/operators.h"
#include "interp/values/variables.h"

// Literals at the cursor (a digit or "." / "&" there): the value, the cursor
// after it. A based literal without H, O or B raises a syntax error.
void ReadNumberLiteral(ValueRecord& result);
void ReadBasedLiteral(ValueRecord& result);
// The value of a string constant from the text between its quotes: as
// written, or with its backslash escapes read under OPTION ESCAPE.
void AssignStringConstant(Text& value, TextView written);
// True for the names the evaluator serves itself (PIN, EOF, MM.INFO, EVAL ...).
bool IsSpecialName(const Text& name);
// The kind of a special name whose bracketed call runs the same handler
// wherever it stands (0 for the others), and that handler run with the
// cursor just after the name: the tree keeps the kind and skips the look-up.
int SpecialCallKind(const Text& name);
bool EvalSpecialCall(int kind, const Text& name, ValueRecord& result);
// A system value read by its name alone, without a bracket after it
// (MM.ERRNO, MM.ERRMSG$, MM.VER, MM.HRES ...): its value as the evaluator
// reads that name, which depends on nothing after it; false, with nothing
// done, for a name that is none.
bool ReadSystemValue(const Text& name, ValueRecord& result);
// Whether that kind's handler only reads (a pin, a port, a pixel, a colour):
// it runs no routine of the program, no interrupt, and changes no variable.
bool SpecialKindReadsOnly(int kind);
// The calls a tree runs from its own decoded arguments: the reads above, and
// EOF/LOC/LOF/INPUT$ of a file, SPI( ) and SPI2( ), PEEK of a width, BOUND
// of a plain array, the long string functions but LINPUT (one kind: the
// tree tells them by name), KEYDOWN, BIN2STR$ and STR2BIN.
enum class SpecialRead : uint8_t { kOther, kPin, kPort, kRgb, kPixel, kFile, kSpi, kSpi2, kPeek, kBound, kLongString, kKeydown, kBinStr, kMath };
SpecialRead SpecialReadOf(int kind);
// A name that exists nowhere: 0 or "", or an error under OPTION EXPLICIT.
void UnknownName(const Text& name, ValueRecord& result);
// True when the chosen board's command set offers the function.
bool InBoardFunctions(const Text& name);

// Operators at the cursor of each level; false (cursor unmoved) when none.
// AND, OR and XOR share the lowest level and go left to right.
bool ReadLogicOperator(BinaryOp& op);
bool ReadComparisonOperator(BinaryOp& op);
bool ReadShiftOperator(BinaryOp& op);
bool ReadAddOperator(BinaryOp& op);
bool ReadMultiplyOperator(BinaryOp& op);
// One run of the operators written before an operand (signs, NOT or INV,
// the operator only where an operand follows the word): false, the cursor
// unmoved, when none stands at the cursor.
bool ReadPrefix(Prefix& prefix);
