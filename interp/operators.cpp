// The operators of expressions on tagged values: integers stay exact where
// the operator allows, everything else works in floats.
#include "interp/operators.h"

#include <cmath>

#include "interp/parse.h"
#include "interp/variables.h"

namespace {

bool BothNumbers(const ValueRecord& a, const ValueRecord& b) { return RequireNumber(a) && RequireNumber(b); }

// = <> < > <= >= of two numbers or two texts, as 1 or 0. A NaN is unordered:
// only <> holds for it.
bool Compare(BinaryOp op, ValueRecord& left, const ValueRecord& right) {
  if (left.Kind() != right.Kind()) {
    RaiseError("Cannot compare a string with a number");
    return false;
  }
  const int cmp = left.IsString() ? left.Str().compare(right.Str()) : CompareNumbers(left, right);
  bool r = false;
  if (cmp == 2 && left.IsNumber()) {
    r = op == BinaryOp::kNotEqual;
  } else {
    switch (op) {
      case BinaryOp::kLessEqual: r = cmp <= 0; break;
      case BinaryOp::kGreaterEqual: r = cmp >= 0; break;
      case BinaryOp::kNotEqual: r = cmp != 0; break;
      case BinaryOp::kLess: r = cmp < 0; break;
      case BinaryOp::kGreater: r = cmp > 0; break;
      default: r = cmp == 0; break;
    }
  }
  left.SetInteger(r ? 1 : 0);
  return true;
}

// << and >> of the 64-bit pattern, zeros shifted in at either end (>> of a
// negative number is no division); the count must be 0 to 63.
bool Shift(bool leftShift, ValueRecord& left, const ValueRecord& right) {
  int64_t count = 0;
  bool inRange;
  if (right.IsInteger()) {
    count = right.Integer();
    inRange = count >= 0 && count <= 63;
  } else {
    const double c = std::round(right.Number());
    inRange = c >= 0 && c <= 63;
    if (inRange) count = int64_t(c);
  }
  if (!inRange) {
    RaiseError("Shift count must be 0 to 63");
    return false;
  }
  const int64_t a = left.Integer();
  const int n = int(count);
  left.SetInteger(int64_t(leftShift ? uint64_t(a) << n : uint64_t(a) >> n));
  return true;
}

// * / \ MOD. \ and MOD work on whole numbers (floats rounded halves away).
bool MultiplyOrDivide(BinaryOp op, ValueRecord& left, const ValueRecord& right) {
  if (op == BinaryOp::kMultiply) {
    int64_t product;
    if (left.IsInteger() && right.IsInteger() && MulExact(left.Integer(), right.Integer(), product))
      left.SetInteger(product);
    else
      left.SetFloat(left.Number() * right.Number());
    return true;
  }
  if (op == BinaryOp::kDivide) {
    if (right.Number() == 0) {
      RaiseError("Divide by zero");
      return false;
    }
    left.SetFloat(left.Number() / right.Number());
    return true;
  }
  const int64_t a = left.Integer(), b = right.Integer();
  if (b == 0) {
    RaiseError("Divide by zero");
    return false;
  }
  // The one quotient that does not fit: the most negative number by -1.
  if (b == -1) {
    int64_t negated;
    if (op == BinaryOp::kMod) left.SetInteger(0);
    else if (SubExact(0, a, negated)) left.SetInteger(negated);
    else left.SetFloat(-double(a));
    return true;
  }
  left.SetInteger(op == BinaryOp::kIntDivide ? a / b : a % b);
  return true;
}

// ^: two integers with an exponent of 0 or more give the exact integer
// power; a result beyond the 64-bit range gives the float power instead, as
// * does. A negative exponent or a float on either side gives the float.
void Power(ValueRecord& left, const ValueRecord& right) {
  if (left.IsInteger() && right.IsInteger() && right.Integer() >= 0) {
    int64_t base = left.Integer(), exponent = right.Integer(), product = 1;
    bool exact = true;
    while (exact && exponent > 0) {
      if (exponent & 1) exact = MulExact(product, base, product);
      exponent >>= 1;
      if (exact && exponent > 0) exact = MulExact(base, base, base);
    }
    if (exact) {
      left.SetInteger(product);
      return;
    }
  }
  left.SetFloat(std::pow(left.Number(), right.Number()));
}

}  // namespace

bool ApplyBinary(BinaryOp op, ValueRecord& left, const ValueRecord& right) {
  switch (op) {
    case BinaryOp::kLessEqual: case BinaryOp::kGreaterEqual: case BinaryOp::kNotEqual:
    case BinaryOp::kLess: case BinaryOp::kGreater: case BinaryOp::kEqual:
      return Compare(op, left, right);
    case BinaryOp::kAdd:
      if (left.IsString()) {
        if (!ExpectedString(right)) return false;
        if (!StringLengthAllowed(int64_t(left.Str().size()) + int64_t(right.Str().size()))) return false;
        left.MutableStr() += right.Str();
        return true;
      }
      break;
    default:
      break;
  }
  if (!BothNumbers(left, right)) return false;
  switch (op) {
    case BinaryOp::kOr: left.SetInteger(left.Integer() | right.Integer()); return true;
    case BinaryOp::kXor: left.SetInteger(left.Integer() ^ right.Integer()); return true;
    case BinaryOp::kAnd: left.SetInteger(left.Integer() & right.Integer()); return true;
    case BinaryOp::kShiftLeft: return Shift(true, left, right);
    case BinaryOp::kShiftRight: return Shift(false, left, right);
    case BinaryOp::kAdd: AddNumbers(left, right, true); return true;
    case BinaryOp::kSubtract: AddNumbers(left, right, false); return true;
    case BinaryOp::kPower: Power(left, right); return true;
    default: return MultiplyOrDivide(op, left, right);
  }
}

bool ApplyNot(ValueRecord& value, int64_t count) {
  if (!RequireNumber(value)) return false;
  bool truth = value.IsInteger() ? value.Integer() != 0 : value.Number() != 0;
  if (count % 2) truth = !truth;
  value.SetInteger(truth ? 1 : 0);
  return true;
}

bool ApplyInv(ValueRecord& value, int64_t count) {
  if (!RequireNumber(value)) return false;
  const int64_t whole = value.Integer();
  value.SetInteger(count % 2 ? ~whole : whole);
  return true;
}

bool ApplySign(ValueRecord& value, bool negate) {
  if (!RequireNumber(value)) return false;
  if (negate) NegateNumber(value);
  return true;
}
