// What the interpreter calls of the numeric library.
#pragma once
#include "interp/program/text.h"

class ValueRecord;

void MathCommand(TextView rest);
// ARRAY SET, ADD, SLICE and INSERT: the same statements as MATH's.
void ArrayCommand(TextView rest);
// MATH(...) with the arguments at the parse cursor.
void MathFunction(ValueRecord& result);
// How many numbers MATH(word ...) of a scalar word takes (RAND none, LOG10,
// COSH, SINH and TANH one, ATAN3 two); -1 for any other word.
int MathScalarArity(const Text& word);
// MATH(word ...) of a scalar word answered on its numbers; the text's
// reading and a decoded expression's node both end here.
void MathScalarOf(const Text& word, const double* args, ValueRecord& result);
// LONGSTRING AES128 | BASE64 with the cursor after the word.
void LongStringCryptoCommand(const Text& word);
// PID channels off, sensor fusion back to its start (run reset).
void ResetMathForRun();
