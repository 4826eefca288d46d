// What the interpreter calls of the numeric library.
#pragma once
#include "interp/text.h"

struct ValueRecord;

void MathCommand(const Text& rest);
// MATH(...) with the arguments at the parse cursor.
void MathFunction(ValueRecord& result);
void LongStringCryptoCommand();
// PID channels off, sensor fusion back to its start (run reset).
void ResetMathForRun();
