// What each operator of an expression does to its values, in one place: the
// evaluator that reads the text and the one that runs decoded expressions
// both apply them, so the two cannot differ in a result or an error.
#pragma once
#include <cstdint>

#include "interp/value.h"

// Raises "Divide by zero" (the inline operators' one error).
void RaiseDivideByZero();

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

// The operators of two numbers that are not worked out inline below: the
// logic operators, shifts, \, MOD and ^. False after an error.
bool ApplyOtherNumberOperator(BinaryOp op, ValueRecord& left, const ValueRecord& right);

// Whether two numbers' order (CompareNumbers: -1, 0, 1, or 2 unordered)
// meets a comparison operator's test. A NaN is unordered: only <> holds.
inline bool OrderMeets(BinaryOp op, int order) {
  switch (op) {
    case BinaryOp::kLessEqual: return order == -1 || order == 0;
    case BinaryOp::kGreaterEqual: return order == 1 || order == 0;
    case BinaryOp::kNotEqual: return order != 0;
    case BinaryOp::kLess: return order == -1;
    case BinaryOp::kGreater: return order == 1;
    default: return order == 0;
  }
}

// The order of two numbers, integers compared inline.
inline int NumberOrder(const ValueRecord& a, const ValueRecord& b) {
  if (a.IsInteger() && b.IsInteger()) {
    const int64_t x = a.Integer(), y = b.Integer();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  return CompareNumbers(a, b);
}

// left = left op right for two numbers: every operator's number form is
// here or in ApplyOtherNumberOperator, and ApplyBinary comes here for two
// numbers, so an expression run from its decoded form (which calls this
// directly, inline) gives what the text evaluator gives. + - * / and the
// comparisons are inline: they are most of what programs work out.
inline bool ApplyNumberOperator(BinaryOp op, ValueRecord& left, const ValueRecord& right) {
  switch (op) {
    case BinaryOp::kAdd: AddNumbers(left, right, true); return true;
    case BinaryOp::kSubtract: AddNumbers(left, right, false); return true;
    case BinaryOp::kMultiply: {
      int64_t product;
      if (left.IsInteger() && right.IsInteger() && MulExact(left.Integer(), right.Integer(), product))
        left.SetInteger(product);
      else
        left.SetFloat(left.Number() * right.Number());
      return true;
    }
    case BinaryOp::kDivide:
      if (right.Number() == 0) {
        RaiseDivideByZero();
        return false;
      }
      left.SetFloat(left.Number() / right.Number());
      return true;
    case BinaryOp::kLessEqual: case BinaryOp::kGreaterEqual: case BinaryOp::kNotEqual:
    case BinaryOp::kLess: case BinaryOp::kGreater: case BinaryOp::kEqual:
      left.SetInteger(OrderMeets(op, NumberOrder(left, right)) ? 1 : 0);
      return true;
    default:
      return ApplyOtherNumberOperator(op, left, right);
  }
}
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
