// The value type's out-of-line parts: rounding to an integer and the exact
// order of two numbers.
#include "interp/values/value.h"

#include "interp/program/parse.h"

const ::Text& ValueRecord::EmptyText() {
  static const ::Text empty;
  return empty;
}

int64_t ValueRecord::RoundedInteger() const { return tag_ == kFloat ? RoundHalfAway(float_) : 0; }

// Without rounding the integer to a float (which would make 2^53 + 1 equal
// to 2^53).
int CompareIntegerWithFloat(int64_t i, double f) {
  if (std::isnan(f)) return 2;
  constexpr double kTwo63 = 9223372036854775808.0;
  if (f >= kTwo63) return -1;
  if (f < -kTwo63) return 1;
  const double whole = std::trunc(f);
  const int64_t w = int64_t(whole);
  if (i != w) return i < w ? -1 : 1;
  const double rest = f - whole;
  return rest > 0 ? -1 : rest < 0 ? 1 : 0;
}

int CompareNumbers(const ValueRecord& a, const ValueRecord& b) {
  if (a.IsInteger() && b.IsInteger()) {
    const int64_t x = a.Integer(), y = b.Integer();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  if (a.IsInteger()) return CompareIntegerWithFloat(a.Integer(), b.Number());
  if (b.IsInteger()) {
    const int r = CompareIntegerWithFloat(b.Integer(), a.Number());
    return r == 2 ? 2 : -r;
  }
  const double x = a.Number(), y = b.Number();
  if (x < y) return -1;
  if (x > y) return 1;
  if (x == y) return 0;
  return 2;
}
