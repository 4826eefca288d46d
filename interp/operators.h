// What each operator of an expression does to its values, in one place: the
// evaluator that reads the text and the one that runs decoded expressions
// both apply them, so the two cannot differ in a result or an error.
#pragma once
#include <cstdint>

#include "interp/value.h"

enum class BinaryOp : uint8_t {
  kOr, kXor, kAnd,
  kLessEqual, kGreaterEqual, kNotEqual, kLess, kGreater, kEqual,
  kShiftLeft, kShiftRight,
  kAdd, kSubtract,
  kMultiply, kDivide, kIntDivide, kMod,
  kPower
};

// left = left op right; raises the operator's error (the operands' kinds,
// division by zero, a shift count, a text too long) and leaves left as it was
// then. False after an error.
bool ApplyBinary(BinaryOp op, ValueRecord& left, const ValueRecord& right);
// The operators written before an operand (signs, NOT, INV), a run of one
// kind at a time: they bind tighter than any binary operator, the one
// nearest the operand first.
enum class PrefixOp : uint8_t { kSign, kNot, kInv };
struct Prefix {
  PrefixOp Kind = PrefixOp::kSign;
  // For signs: 1 when their count is odd (the run negates); for NOT and
  // INV: how many stand in the run.
  int64_t Count = 0;
};

// NOT applied `count` times: 1 or 0 (NOT NOT x is the truth of x).
bool ApplyNot(ValueRecord& value, int64_t count);
// INV applied `count` times: the value as a whole number, each bit inverted
// when the count is odd.
bool ApplyInv(ValueRecord& value, int64_t count);
// A leading sign: the value must be a number; - negates it.
bool ApplySign(ValueRecord& value, bool negate);
// One run of prefix operators on the value; false after an error. (Inline:
// a sign before an operand is common in loops, and costs no extra call.)
inline bool ApplyPrefix(ValueRecord& value, const Prefix& prefix) {
  switch (prefix.Kind) {
    case PrefixOp::kNot: return ApplyNot(value, prefix.Count);
    case PrefixOp::kInv: return ApplyInv(value, prefix.Count);
    default: return ApplySign(value, prefix.Count != 0);
  }
}
