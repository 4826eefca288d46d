// The operators of expressions on tagged values: integers stay exact where
// the operator allows, everything else works in floats.
#include "interp/expressions/operators.h"

#include <cmath>

#include "interp/program/parse.h"
#include "interp/values/variables.h"

void RaiseDivideByZero() { RaiseError("Divide by zero"); }

namespace {

// = <> < > <= >= where a text stands on either side: two texts compare, a
// text and a number cannot.
bool CompareTexts(BinaryOp op, ValueRecord& left, const ValueRecord& right) {
  if (left.Kind() != right.Kind()) {
    RaiseError("Cannot compare a string with a number");
    return false;
  }
  const int cmp = left.Str().compare(right.Str());
  left.SetInteger(OrderMeets(op, cmp < 0 ? -1 : cmp > 0 ? 1 : 0) ? 1 : 0);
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

// \ and MOD work on whole numbers (floats rounded halves away).
bool WholeDivide(BinaryOp op, ValueRecord& left, const ValueRecord& right) {
  const int64_t a = left.Integer(), b = right.Integer();
  if (b == 0) {
    RaiseDivideByZero();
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

// ^ on values: worked out on their plain numbers, as the number path does.
void Power(ValueRecord& left, const ValueRecord& right) {
  PlainNumber result = PlainOf(left);
  PlainPower(result, PlainOf(right));
  SetPlain(left, result);
}

}  // namespace

// ^: two integers with an exponent of 0 or more give the exact integer
// power; a result beyond the 64-bit range gives the float power instead, as
// * does. A negative exponent or a float on either side gives the float.
void PlainPower(PlainNumber& left, const PlainNumber& right) {
  if (left.IsInteger && right.IsInteger && right.Int >= 0) {
    int64_t base = left.Int, exponent = right.Int, product = 1;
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

bool ApplyOtherNumberOperator(BinaryOp op, ValueRecord& left, const ValueRecord& right) {
  switch (op) {
    case BinaryOp::kOr: left.SetInteger(left.Integer() | right.Integer()); return true;
    case BinaryOp::kXor: left.SetInteger(left.Integer() ^ right.Integer()); return true;
    case BinaryOp::kAnd: left.SetInteger(left.Integer() & right.Integer()); return true;
    case BinaryOp::kShiftLeft: return Shift(true, left, right);
    case BinaryOp::kShiftRight: return Shift(false, left, right);
    case BinaryOp::kPower: Power(left, right); return true;
    case BinaryOp::kIntDivide: case BinaryOp::kMod: return WholeDivide(op, left, right);
    default: return ApplyNumberOperator(op, left, right);
  }
}

// A text on either side: comparisons of two texts, + joining two texts;
// anything else is the error of the operand that is no number.
bool ApplyBinary(BinaryOp op, ValueRecord& left, const ValueRecord& right) {
  if (left.IsNumber() && right.IsNumber()) return ApplyNumberOperator(op, left, right);
  switch (op) {
    case BinaryOp::kLessEqual: case BinaryOp::kGreaterEqual: case BinaryOp::kNotEqual:
    case BinaryOp::kLess: case BinaryOp::kGreater: case BinaryOp::kEqual:
      return CompareTexts(op, left, right);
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
  return RequireNumber(left) && RequireNumber(right);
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
