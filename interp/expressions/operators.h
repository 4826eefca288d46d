// What each operator of an expression does to its values, in one place: the
// evaluator that reads the text and the one that runs decoded expressions
// both apply them, so the two cannot differ in a result or an error.
#pragma once
#include <cstdint>

#include "interp/values/value.h"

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
// ---- The number path of decoded expressions ----
// A number without the text a ValueRecord may hold: what a decoded tree's
// number path carries from node to node (nothing to drop or destroy; left
// unset until a number is set, so a stack of them costs nothing to make).
struct PlainNumber {
  bool IsInteger;
  union {
    double Float;
    int64_t Int;
  };
  double Number() const { return IsInteger ? double(Int) : Float; }
  void SetInteger(int64_t v) {
    IsInteger = true;
    Int = v;
  }
  void SetFloat(double v) {
    IsInteger = false;
    Float = v;
  }
};

// A number as \, MOD and the logic operators take it, when that needs no
// rounding: an integer, or a whole float well inside the 64-bit range
// (RoundHalfAway gives it unchanged). False for any other float.
[[gnu::always_inline]] inline bool PlainWhole(const PlainNumber& v, int64_t& out) {
  if (v.IsInteger) {
    out = v.Int;
    return true;
  }
  if (!(v.Float >= -4e18 && v.Float <= 4e18) || double(int64_t(v.Float)) != v.Float) return false;
  out = int64_t(v.Float);
  return true;
}

// left = left ^ right (never an error): the one way both paths raise to a
// power.
void PlainPower(PlainNumber& left, const PlainNumber& right);

// The order of two numbers as CompareNumbers gives it.
[[gnu::always_inline]] inline int PlainOrder(const PlainNumber& a, const PlainNumber& b) {
  if (a.IsInteger && b.IsInteger) return a.Int < b.Int ? -1 : a.Int > b.Int ? 1 : 0;
  if (a.IsInteger) return CompareIntegerWithFloat(a.Int, b.Float);
  if (b.IsInteger) {
    const int r = CompareIntegerWithFloat(b.Int, a.Float);
    return r == 2 ? 2 : -r;
  }
  return a.Float < b.Float ? -1 : a.Float > b.Float ? 1 : a.Float == b.Float ? 0 : 2;
}

// left = left op right for two numbers, as ApplyNumberOperator works it out
// (the operator tests hold the two to the same results), for the cases that
// raise no error and round no operand: false, with left
// as it was, for the rest (division by zero, a float that \, MOD or a logic
// operator would round, a shift count outside 0 to 63), which the general
// path then takes.
[[gnu::always_inline]] inline bool QuickNumberOperator(BinaryOp op, PlainNumber& left, const PlainNumber& right) {
  int64_t a, b, r;
  switch (op) {
    case BinaryOp::kAdd:
      if (left.IsInteger && right.IsInteger && AddExact(left.Int, right.Int, r)) left.SetInteger(r);
      else left.SetFloat(left.Number() + right.Number());
      return true;
    case BinaryOp::kSubtract:
      if (left.IsInteger && right.IsInteger && SubExact(left.Int, right.Int, r)) left.SetInteger(r);
      else left.SetFloat(left.Number() - right.Number());
      return true;
    case BinaryOp::kMultiply:
      if (left.IsInteger && right.IsInteger && MulExact(left.Int, right.Int, r)) left.SetInteger(r);
      else left.SetFloat(left.Number() * right.Number());
      return true;
    case BinaryOp::kDivide:
      if (right.Number() == 0) return false;
      left.SetFloat(left.Number() / right.Number());
      return true;
    case BinaryOp::kLessEqual: case BinaryOp::kGreaterEqual: case BinaryOp::kNotEqual:
    case BinaryOp::kLess: case BinaryOp::kGreater: case BinaryOp::kEqual:
      left.SetInteger(OrderMeets(op, PlainOrder(left, right)) ? 1 : 0);
      return true;
    case BinaryOp::kIntDivide: case BinaryOp::kMod:
      // (b -1: the general path, for the one quotient that does not fit)
      if (!PlainWhole(left, a) || !PlainWhole(right, b) || b == 0 || b == -1) return false;
      left.SetInteger(op == BinaryOp::kMod ? a % b : a / b);
      return true;
    case BinaryOp::kAnd: case BinaryOp::kOr: case BinaryOp::kXor:
      if (!PlainWhole(left, a) || !PlainWhole(right, b)) return false;
      left.SetInteger(op == BinaryOp::kAnd ? a & b : op == BinaryOp::kOr ? a | b : a ^ b);
      return true;
    case BinaryOp::kShiftLeft: case BinaryOp::kShiftRight:
      if (!PlainWhole(left, a) || !PlainWhole(right, b) || b < 0 || b > 63) return false;
      left.SetInteger(int64_t(op == BinaryOp::kShiftLeft ? uint64_t(a) << b : uint64_t(a) >> b));
      return true;
    case BinaryOp::kPower:
      PlainPower(left, right);
      return true;
    default:
      return false;
  }
}

// A value's number as the number path carries it.
inline PlainNumber PlainOf(const ValueRecord& v) {
  PlainNumber n;
  if (v.IsInteger()) n.SetInteger(v.Integer());
  else n.SetFloat(v.Number());
  return n;
}
inline void SetPlain(ValueRecord& v, const PlainNumber& n) {
  if (n.IsInteger) v.SetInteger(n.Int);
  else v.SetFloat(n.Float);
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
