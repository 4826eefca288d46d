/*
 * Pins down how numbers become text: the shortest display form, the padded and scientific forms of
 * FormatStr, printf-like patterns, and integers in other bases. Most tests run a table of inputs
 * against exact strings, while the fixed-decimal test compares thousands of generated values with
 * the C library. Refusals are seen through the global ErrorPending and ErrorMessage, so a test
 * that provokes one clears it before checking the next call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "interp/values/format.h"
#include "interp/program/parse.h"

namespace {

class FormatTest : public ::testing::Test {
 protected:
  // The error state outlives a test, so an error left by one would otherwise fail the next test's
  // check that nothing is pending.
  void SetUp() override { ClearError(); }
  std::string U8(const Text& t) { return TextToUtf8(t); }
};

TEST_F(FormatTest, CanonicalNumberText) {
  struct Case {
    double x;
    const char* text;
  } cases[] = {
      {3, "3"},          {-3, "-3"},        {2.5, "2.5"},        {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.3333333333"}, {1e15, "1E+15"}, {999999999999999, "999999999999999"},
      {1e-11, "1E-11"},  {-1e-11, "-1E-11"}, {-0.0, "0"},        {1e20, "1E+20"},
      {2.5e-11, "2.5E-11"}, {0.1, "0.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(U8(FormatNumber(c.x)), c.text) << c.x;
  EXPECT_EQ(U8(FormatNumber(std::numeric_limits<double>::infinity())), "+Infinity");
  EXPECT_EQ(U8(FormatNumber(-std::numeric_limits<double>::infinity())), "-Infinity");
  EXPECT_EQ(U8(FormatNumber(std::nan(""))), "NaN");
}

// Never more than 15 significant digits: the double's noise beyond them does
// not show, and what fits in 15 digits keeps its ten decimals.
TEST_F(FormatTest, NumberTextStopsAtFifteenSignificantDigits) {
  // Digits before the point use up the fifteen: 123456.1234567891 has six, which leaves nine
  // decimals. 9999999.999999999 has seven, so it is rounded at the eighth decimal and carries to
  // 10000000.
  struct Case {
    double x;
    const char* text;
  } cases[] = {
      {1234567.1, "1234567.1"},          {3000000 * 1.1, "3300000"},
      {-1234567.1, "-1234567.1"},        {123456.1234567891, "123456.123456789"},
      {12345.123456789, "12345.123456789"}, {0.1234567891, "0.1234567891"},
      {99999999999999.5, "99999999999999.5"}, {1e15 + 0.5, "1E+15"},
      {9999999.999999999, "10000000"},   {1.0 / 3 + 100000000, "100000000.333333"},
  };
  for (const Case& c : cases) EXPECT_EQ(U8(FormatNumber(c.x)), c.text) << c.x;
}

// Beyond 0.0001 to 1E15 a float is a mantissa of up to ten decimals and a
// signed power of ten without leading zeros; the switch-over follows the
// number as it shows, so nothing rounds to a form of the other side.
TEST_F(FormatTest, ScientificFormOutsideTheFullRange) {
  // The pair just under 0.0001 shows the switch-over: 0.0000999999999999 has mantissa
  // 9.99999999999, which rounds at ten decimals to 10 and so shows as 0.0001, while
  // 0.00009999999999 has only nine decimals in its mantissa and stays scientific.
  struct Case {
    double x;
    const char* text;
  } cases[] = {
      {4.56e-8, "4.56E-8"},
      {7.5e18, "7.5E+18"},
      {-7.5e18, "-7.5E+18"},
      {0.0001, "0.0001"},
      {-0.0001, "-0.0001"},
      {0.00009999, "9.999E-5"},
      {0.0000999999999999, "0.0001"},
      {-0.0000999999999999, "-0.0001"},
      {0.00009999999999, "9.999999999E-5"},
      {999999999999999.9, "1E+15"},
      {-999999999999999.9, "-1E+15"},
      {999999999999999.0, "999999999999999"},
      {999999999999999.4, "999999999999999"},
      {1.0 / 3 * 1e-20, "3.3333333333E-21"},
      {2.0 / 3 * 1e20, "6.6666666667E+19"},
      {9.99999999999e20, "1E+21"},
      {1.5e300, "1.5E+300"},
      {1e-300, "1E-300"},
      {4.9406564584124654e-324, "4.9406564584E-324"},
      {1.7976931348623157e308, "1.7976931349E+308"},
  };
  for (const Case& c : cases) EXPECT_EQ(U8(FormatNumber(c.x)), c.text) << c.x;
  EXPECT_EQ(U8(FormatNumberForPrint(4.56e-8)), " 4.56E-8");
  EXPECT_EQ(U8(FormatNumberForPrint(-4.56e-8)), "-4.56E-8");
  ValueRecord integer;
  // The record's type decides, not the size: an integer is written in full where the float 7.5e18
  // above turns scientific.
  integer.SetInteger(7500000000000000000LL);
  EXPECT_EQ(U8(FormatValue(integer)), "7500000000000000000");
}

TEST_F(FormatTest, PrintFormKeepsTheSignPosition) {
  EXPECT_EQ(U8(FormatNumberForPrint(5)), " 5");
  EXPECT_EQ(U8(FormatNumberForPrint(-5)), "-5");
  EXPECT_EQ(U8(FormatNumberForPrint(0)), " 0");
  EXPECT_EQ(U8(FormatNumberForPrint(std::nan(""))), " NaN");
}

TEST_F(FormatTest, StrWithWidthsDecimalsAndPad) {
  // The width counts the places before the point, so 5 gives four spaces and the 3, with ".5"
  // added after them. With the fourth argument false the number keeps its own decimals even though
  // the third is 0.
  EXPECT_EQ(U8(FormatStr(3.5, 5, 0, false, u" ")), "    3.5");
  EXPECT_EQ(U8(FormatStr(-5, 4, 0, true, u"0")), "-005");
  // A negative width asks for a plus sign on positive numbers, and its size still counts the sign:
  // -3 gives three characters.
  EXPECT_EQ(U8(FormatStr(5, -3, 0, false, u" ")), " +5");
  // Negative decimals select the scientific form with that many mantissa decimals, so -2 gives
  // 1.23e+04.
  EXPECT_EQ(U8(FormatStr(12345, 0, -2, true, u" ")), "1.23e+04");
  EXPECT_EQ(U8(FormatStr(0, 0, -2, true, u" ")), "0.00e+00");
  std::string big = U8(FormatStr(1e100, 0, -1, true, u" "));
  EXPECT_EQ(big.substr(big.size() - 5), "e+100");
  EXPECT_EQ(U8(FormatStr(2, 1, 3, true, u" ")), "2.000");
  EXPECT_EQ(U8(FormatStr(9.99, 0, -1, true, u" ")), "1.0e+01");  // carry to 10
  EXPECT_EQ(U8(FormatStr(7, 3, 0, false, u"")), "  7");          // empty pad counts as a space
  EXPECT_FALSE(ErrorPending);
}

TEST_F(FormatTest, StrRefusesHugeWidthsAndLimitsDecimals) {
  FormatStr(1, 1e12, 0, false, u" ");
  EXPECT_TRUE(ErrorPending);
  ClearError();
  FormatStr(1, std::nan(""), 0, false, u" ");
  EXPECT_TRUE(ErrorPending);
  ClearError();
  Text t = FormatStr(1, 0, 1e300, true, u" ");  // decimals are limited to 512
  EXPECT_FALSE(ErrorPending);
  // The two extra characters are the "1" and the point.
  EXPECT_EQ(t.size(), 2u + 512u);
  // Infinite decimals are an error, whereas the finite 1e300 above is merely cut to the limit.
  FormatStr(1, 0, std::numeric_limits<double>::infinity(), true, u" ");
  EXPECT_TRUE(ErrorPending);
}

// Without a precision, %g keeps four significant digits and %e four decimals, not C's six, so
// 123456789 gives 1.235E+08. Integer conversions accept a fractional number and round it, 2.5 to
// 3, and %X shows a negative one as 64-bit two's complement.
TEST_F(FormatTest, FormatPatterns) {
  struct Case {
    double x;
    const char16_t* pattern;
    const char* text;
  } cases[] = {
      {0, u"%g", "0"},           {1234.5, u"%g", "1234"},   {1e6, u"%g", "1e+06"},
      {0.0001, u"%g", "0.0001"}, {0.00001, u"%g", "1e-05"},   {3.14159, u"%.2f", "3.14"},
      {42, u"%5d", "   42"},     {42, u"%-5d|", "42   |"},    {-42, u"%05d", "-0042"},
      {255, u"%x", "ff"},        {255, u"%X", "FF"},          {1.5, u"%e", "1.5000e+00"},
      {5, u"100%%", "100%"},     {7, u"n=%d%%", "n=7%"},      {2.5, u"%d", "3"},
      {-1, u"%X", "FFFFFFFFFFFFFFFF"}, {42, u"%+d", "+42"},   {42, u"% d", " 42"},
      {1.5, u"%#g", "1.500"},  {123456789, u"%G", "1.235E+08"}, {9.9999999, u"%.3e", "1.000e+01"},
      {3, u"x=%-+05d", "x=+3   "},
  };
  for (const Case& c : cases) EXPECT_EQ(U8(FormatWithPattern(c.x, c.pattern)), c.text) << U8(c.pattern);
  EXPECT_FALSE(ErrorPending);
}

// Fixed decimals are C's "%.*f" of the exact value, the halves that only
// look like halves (2.675 is a little below) and the true ones (0.125, ties
// to even) included, from small numbers up past where a double holds no
// decimals, for every number of decimals a statement's usual sizes give.
TEST_F(FormatTest, FixedDecimalsAreTheExactValueRounded) {
  // 4503599627370495.5 is 2^52 - 0.5, the largest double that still has a fraction; the larger
  // values here are whole numbers.
  std::vector<double> values = {0,         0.5,        1.5,         2.5,       0.125,     0.375,   2.675,
                                1.005,     0.045,      1e-7,        0.0049999, 999.9995,  9.995,   99.5,
                                123456.785, 4503599627370495.5, 4e15, 3.999999999999999e15, 1e16, 1e22,
                                0.1 + 0.2, 1.0 / 3,    2.0 / 3,     1e-300,    5e-324};
  // A fixed seed makes each run test the same values. It must not be zero, because the shifts and
  // XORs below would then yield zero forever.
  uint64_t state = 88172645463325252ULL;
  for (int k = 0; k < 4000; ++k) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // The remainder 0 to 18 less 6 gives scales from 1e-6 to 1e12.
    const double scale = std::pow(10.0, double(int(state % 19)) - 6);
    // The top 53 bits divided by 2^53 give a fraction from 0 up to but excluding 1, exactly held
    // by a double.
    values.push_back(double(state >> 11) / double(uint64_t(1) << 53) * scale);
    // Thousandths plus half a thousandth land next to a rounding tie at three decimals: 1234 gives
    // 1.2345.
    values.push_back(double(int64_t(state % 2000001)) / 1000.0 + 0.0005);
  }
  char expected[1024];
  for (double x : values) {
    for (int d = 0; d <= 17; ++d) {
      for (double signed_x : {x, -x}) {
        std::snprintf(expected, sizeof expected, "%.*f", d, std::fabs(signed_x));
        // The precision is written with two digits, so 7 becomes "%.07f" and 17 becomes "%.17f";
        // the parser has to accept the leading zero.
        const std::u16string pattern = u"%." + std::u16string(1, char16_t(u'0' + d / 10)) +
                                       std::u16string(1, char16_t(u'0' + d % 10)) + u"f";
        // The sign is added by hand because negative zero must show none, where snprintf would
        // print "-0". A tiny negative keeps it: -1e-300 with two decimals is "-0.00".
        const std::string sign = signed_x < 0 ? "-" : "";
        ASSERT_EQ(U8(FormatWithPattern(signed_x, pattern)), sign + expected) << x << " with " << d;
      }
    }
  }
  EXPECT_FALSE(ErrorPending);
}

TEST_F(FormatTest, FormatRefusesHugeWidthAndLimitsPrecision) {
  FormatWithPattern(1, u"%99999999999d");
  EXPECT_TRUE(ErrorPending);
  ClearError();
  Text t = FormatWithPattern(1, u"%.99999f");
  EXPECT_FALSE(ErrorPending);
  EXPECT_EQ(t.size(), 2u + 512u);
}

TEST_F(FormatTest, BasesAndWidths) {
  // A width of -1 means as many digits as the number needs.
  EXPECT_EQ(U8(HexText(255, -1)), "FF");
  EXPECT_EQ(U8(HexText(255, 4)), "00FF");
  EXPECT_EQ(U8(HexText(-1, -1)), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(U8(BinText(5, 8)), "00000101");
  EXPECT_EQ(U8(BinText(-1, -1)), std::string(64, '1'));
  EXPECT_EQ(U8(OctText(8, -1)), "10");
  // 64 bits are 21 groups of three with one left over, hence a single 1 before the 21 sevens.
  EXPECT_EQ(U8(OctText(-1, -1)), "1" + std::string(21, '7'));
  EXPECT_EQ(U8(BaseText(36, 35, -1)), "Z");
  EXPECT_EQ(U8(BaseText(10, -42, -1)), "-42");
  // This value has no positive counterpart in 64 bits, so a plain negation before extracting the
  // digits would overflow.
  EXPECT_EQ(U8(BaseText(10, INT64_MIN, -1)), "-9223372036854775808");
  EXPECT_EQ(U8(FormatBaseN(0, 2, 0)), "0");
  EXPECT_FALSE(ErrorPending);
  BaseText(1, 5, -1);
  EXPECT_EQ(U8(ErrorMessage), "BASE$: the base must be 2 to 36");
  ClearError();
  // A huge width must raise an error, as in FormatStr and the patterns.
  HexText(1, 1'000'000'000);
  EXPECT_TRUE(ErrorPending);
}

}  // namespace
