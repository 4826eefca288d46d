// The number path's operators against the general ones: wherever the quick
// form takes two numbers it gives the same kind and the same bits, and it
// leaves every case that rounds an operand or raises an error alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "interp/expressions/operators.h"

namespace {

// Runs pairs of numbers through QuickNumberOperator and, where it accepts them, through
// ApplyNumberOperator, and demands identical results. Int and Float build the records, PlainOf
// turns them into the quick form, and SameNumber is the common yardstick. One test sweeps every
// operator over every pair of operands; the other two pin down cases that must be accepted or must
// be refused. Both operators write their result over the left operand, so each call starts from a
// new copy.
ValueRecord Int(int64_t v) {
  ValueRecord r;
  r.SetInteger(v);
  return r;
}
ValueRecord Float(double v) {
  ValueRecord r;
  r.SetFloat(v);
  return r;
}

// The kinds must agree first, so integer 7 and float 7.0 differ. Floats are compared byte by byte
// because == would call 0.0 and -0.0 equal and would never match a NaN with itself.
bool SameNumber(const ValueRecord& a, const PlainNumber& b) {
  if (a.IsInteger() != b.IsInteger) return false;
  if (b.IsInteger) return a.Integer() == b.Int;
  const double x = a.Number();
  return std::memcmp(&x, &b.Float, sizeof x) == 0;
}

const BinaryOp kAllOps[] = {BinaryOp::kOr,        BinaryOp::kXor,         BinaryOp::kAnd,      BinaryOp::kLessEqual,
                            BinaryOp::kGreaterEqual, BinaryOp::kNotEqual, BinaryOp::kLess,     BinaryOp::kGreater,
                            BinaryOp::kEqual,     BinaryOp::kShiftLeft,   BinaryOp::kShiftRight, BinaryOp::kAdd,
                            BinaryOp::kSubtract,  BinaryOp::kMultiply,    BinaryOp::kDivide,   BinaryOp::kIntDivide,
                            BinaryOp::kMod,       BinaryOp::kPower};

TEST(NumberPath, QuickOperatorsGiveTheGeneralResultsWhereTheyTakeTheOperands) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // The values sit at the edges of the two kinds: 9007199254740993 is 2^53 + 1, which a double
  // cannot hold, and 9.3e18 lies just above the largest int64_t (about 9.22e18), while -4e18 still
  // fits.
  const std::vector<ValueRecord> operands = {
      Int(0),         Int(1),        Int(-1),         Int(7),       Int(-7),         Int(3),      Int(kMax),
      Int(kMin),      Int(9007199254740993), Float(0.0), Float(-0.0), Float(7),    Float(-7),   Float(2.5),
      Float(-2.5),    Float(7.5),    Float(3),        Float(1e300), Float(9.3e18), Float(-4e18), Float(9007199254740992.0),
      Float(NAN),     Float(INFINITY), Float(-INFINITY)};
  int taken = 0;
  for (const BinaryOp op : kAllOps) {
    for (const ValueRecord& a : operands) {
      for (const ValueRecord& b : operands) {
        PlainNumber quick = PlainOf(a);
        if (!QuickNumberOperator(op, quick, PlainOf(b))) {
          // Left as it was for the general path.
          EXPECT_TRUE(SameNumber(a, quick));
          continue;
        }
        ++taken;
        ValueRecord general = a;
        // Where the quick form gave a result the general one must succeed too; a pair accepted
        // here that the general path refuses would hide an error from the program.
        ASSERT_TRUE(ApplyNumberOperator(op, general, b)) << int(op) << " " << a.Number() << " " << b.Number();
        EXPECT_TRUE(SameNumber(general, quick)) << "op " << int(op) << ": " << a.Number() << " and " << b.Number();
      }
    }
  }
  // Guards against an empty pass: a quick form that refused everything would satisfy the loop.
  // There are 18 operators and 24 operands, so 18 x 24 x 24 = 10368 calls in all.
  EXPECT_GT(taken, 1000);
}

// Shifts of whole numbers by a count of 0 to 63 (CRCs, generators, bit
// fields in loops) and powers stay on the number path.
TEST(NumberPath, QuickOperatorsTakeShiftsAndPowers) {
  // Right shifts bring in zeros, not the sign: -1 shifted by 60 leaves the top four bits, 15. 3
  // shifted left by 63 keeps only its lowest bit, which lands on the sign bit and gives the
  // minimum. Floats holding whole numbers are accepted and give an integer.
  struct Case {
    BinaryOp op;
    ValueRecord left, right;
    int64_t result;
  } cases[] = {
      {BinaryOp::kShiftLeft, Int(1), Int(3), 8},
      {BinaryOp::kShiftRight, Int(-1), Int(60), 15},
      {BinaryOp::kShiftLeft, Int(3), Int(63), std::numeric_limits<int64_t>::min()},
      {BinaryOp::kShiftRight, Float(4096), Float(4), 256},
      {BinaryOp::kShiftLeft, Int(5), Int(0), 5},
      {BinaryOp::kPower, Int(2), Int(3), 8},
      {BinaryOp::kPower, Int(-3), Int(3), -27},
  };
  for (const Case& c : cases) {
    PlainNumber quick = PlainOf(c.left);
    ASSERT_TRUE(QuickNumberOperator(c.op, quick, PlainOf(c.right))) << int(c.op) << " " << c.result;
    EXPECT_TRUE(quick.IsInteger);
    EXPECT_EQ(quick.Int, c.result);
  }
}

// Each row needs an error or a rounding: -0.0 is a zero divisor too, 0.4 would round to 0, the
// minimum divided by -1 would be 2^63 and does not fit, and the shift counts 64 and -1 lie outside
// 0 to 63.
TEST(NumberPath, QuickOperatorsLeaveErrorsAndRoundingsToTheGeneralPath) {
  struct Case {
    BinaryOp op;
    ValueRecord left, right;
  } cases[] = {
      {BinaryOp::kDivide, Int(1), Int(0)},       {BinaryOp::kDivide, Float(1), Float(-0.0)},
      {BinaryOp::kMod, Int(5), Int(0)},          {BinaryOp::kIntDivide, Float(5), Float(0.4)},
      {BinaryOp::kMod, Float(7.5), Int(2)},      {BinaryOp::kMod, Int(7), Float(2.5)},
      {BinaryOp::kIntDivide, Int(std::numeric_limits<int64_t>::min()), Int(-1)},
      {BinaryOp::kMod, Float(9.3e18), Int(10)},  {BinaryOp::kAnd, Float(1.5), Int(1)},
      {BinaryOp::kOr, Float(NAN), Int(1)},       {BinaryOp::kShiftLeft, Int(1), Int(64)},
      {BinaryOp::kShiftRight, Int(8), Int(-1)},  {BinaryOp::kShiftLeft, Int(1), Float(2.5)},
      {BinaryOp::kShiftRight, Float(8.5), Int(1)},
  };
  for (const Case& c : cases) {
    PlainNumber quick = PlainOf(c.left);
    EXPECT_FALSE(QuickNumberOperator(c.op, quick, PlainOf(c.right))) << int(c.op);
    // A refusal must leave the left operand untouched, as the general path still has to work from
    // it.
    EXPECT_TRUE(SameNumber(c.left, quick));
  }
}

}  // namespace
