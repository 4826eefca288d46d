// What the interpreter calls of the numeric library.
#pragma once
#include "interp/program/text.h"

class ValueRecord;

void MathCommand(TextView rest);
// ARRAY SET, ADD, SLICE and INSERT: the same statements as MATH's.
void ArrayCommand(TextView rest);
// MATH(...) with the arguments at the parse cursor.
void MathFunction(ValueRecord& result);
// LONGSTRING AES128 | BASE64 with the cursor after the word.
void LongStringCryptoCommand(const Text& word);
// PID channels off, sensor fusion back to its start (run reset).
void ResetMathForRun();
