// The core built-in functions without a device behind them: arithmetic,
// trigonometry, string slicing and searching, FIELD$, TRIM$, CHOICE, INKEY$,
// POS. (Number formatting and the date functions are served beside them.)
#pragma once
#include <cstdint>
#include <vector>

#include "interp/eval.h"
#include "interp/variables.h"

// Longest text SPACE$ and STRING$ make.
constexpr int64_t kMaxBuiltinTextLength = 16 * 1024 * 1024;

// name is upper case; the arguments are evaluated (INSTR's by reference).
void EvalCoreBuiltin(const Text& name, std::vector<ValueRecord>& args, int count, ValueRecord& result,
                     const std::vector<ArgumentSource>* sources = nullptr);

// where: "L" left end, "R" right end, "B" both.
Text TrimChars(const Text& text, const Text& chars, const Text& where);
Text FieldFunction(const Text& text, int64_t n, const Text& delimiters, const Text& quotes);
// VAL of a text: an integer for &H, &O and &B forms and for digits alone
// that fit in 64 bits, else a float.
void ValOfText(const Text& text, ValueRecord& out);
