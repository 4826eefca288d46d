// The core built-in functions without a device behind them: arithmetic,
// trigonometry, string slicing and searching, FIELD$, TRIM$, CHOICE, INKEY$,
// POS. (Number formatting and the date functions are served beside them.)
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "interp/expressions/eval.h"
#include "interp/values/variables.h"

// The code serving one built-in function: name is its upper-case name (for
// its messages), the arguments are evaluated (INSTR's size by reference:
// sources tells where each came from).
using BuiltinHandler = void (*)(const Text& name, std::vector<ValueRecord>& args, int count, ValueRecord& result,
                                const std::vector<ArgumentSource>* sources);
struct BuiltinEntry {
  std::u16string_view Name;
  BuiltinHandler Handler;
};
// The handlers of the functions above, one per name.
std::span<const BuiltinEntry> CoreBuiltinEntries();

// The plain functions of one number (ABS, INT, FIX, CINT, SGN, SQR, SIN, COS,
// TAN, ATN, ACOS, ASIN, EXP, LOG, RAD, DEG) by number, so that a caller that
// found the name once skips the name tests: -1 for any other name.
int NumberFunctionIndex(const Text& name);
// True for ABS, INT, FIX, CINT and SGN, whose integer argument gives an
// integer: that form is served by the function's own handler only.
bool NumberFunctionHasWholeForm(int index);
// The float result of function `index` (raising its range error, if any).
double ApplyNumberFunction(int index, double x);
// Function `index` (one with a whole form) of integer `i`: the exact integer
// into `out`; false for ABS of the most negative integer, whose size only a
// float holds (-i as a float). Inline: the number path of decoded trees
// takes it for ABS(a% - b%(j%)) and the like.
inline bool WholeNumberOf(int index, int64_t i, int64_t& out) {
  if (index == 0) {
    if (i == INT64_MIN) return false;
    out = i < 0 ? -i : i;
  } else if (index == 4) {
    out = i > 0 ? 1 : i < 0 ? -1 : 0;
  } else {
    out = i;
  }
  return true;
}
// MAX and MIN by the order their result wins by: 1 for MAX, -1 for MIN, 0
// for any other name (so that a caller picks the argument as they do).
int BestFunctionOrder(const Text& name);
// The value of a function that takes no arguments and always gives the same
// number (PI); false for any other name.
bool NumberConstantFunction(const Text& name, double& value);

// OPTION ANGLE: false for radians (every run starts so), true for degrees,
// which SIN, COS and TAN take and ASIN, ACOS, ATN and ATAN2 give.
extern bool OptionAngleDegrees;
// An angle in radians as the program gets it (in degrees under OPTION ANGLE
// DEGREES).
double AngleOut(double radians);

// The part of a text LEFT$, RIGHT$ or MID$ gives: `first` is LEFT$'s and
// RIGHT$'s count or MID$'s start, `count` MID$'s count when given. False
// where MID$'s start is below 1 ("Number out of bounds").
enum class TextSliceKind : uint8_t { kLeft, kRight, kMid };
struct TextSlice {
  size_t From = 0;
  size_t Count = 0;
};
bool SliceOfText(TextSliceKind kind, const Text& text, double first, bool countGiven, double count, TextSlice& slice);
// The same for a text of `size` characters and whole numbers (the numbers as
// SliceOfText rounds them), inline: the text paths give it integers as they are.
inline bool SliceOfWholes(TextSliceKind kind, int64_t size, int64_t first, bool countGiven, int64_t count,
                          TextSlice& slice) {
  if (kind != TextSliceKind::kMid) {
    const size_t taken = size_t(first < 0 ? 0 : first > size ? size : first);
    slice.From = kind == TextSliceKind::kLeft ? 0 : size_t(size) - taken;
    slice.Count = taken;
    return true;
  }
  if (first < 1) return false;
  const int64_t n = countGiven ? count : size;
  slice.From = 0;
  slice.Count = 0;
  if (first > size || n < 0) return true;
  slice.From = size_t(first - 1);
  slice.Count = size_t(n < size - (first - 1) ? n : size - (first - 1));
  return true;
}
// The plain INSTR: where `find` first stands in `text` from `start` on (1 and
// up), 0 when nowhere or `find` is empty.
double InstrPosition(const Text& text, const Text& find, int64_t start);

// where: "L" left end, "R" right end, "B" both.
Text TrimChars(const Text& text, const Text& chars, const Text& where);
Text FieldFunction(const Text& text, int64_t n, const Text& delimiters, const Text& quotes);
// VAL of a text: an integer for &H, &O and &B forms and for digits alone
// that fit in 64 bits, else a float.
void ValOfText(const Text& text, ValueRecord& out);
