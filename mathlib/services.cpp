// Stand-ins for the numeric library until it is built.
#include "mathlib/services.h"

#include "interp/parse.h"

void MathCommand(const Text&) { RaiseError("MATH is not simulated yet"); }
void MathFunction(ValueRecord&) { RaiseError("MATH() is not simulated yet"); }
void LongStringCryptoCommand() { RaiseError("LONGSTRING AES128 and BASE64 are not simulated yet"); }
void ResetMathForRun() {}
