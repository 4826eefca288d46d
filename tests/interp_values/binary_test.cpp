// BIN2STR$ / STR2BIN byte layouts, FLAG( ) and the fixed MM. values.
#include <cmath>
#include <cstdint>
#include <limits>

#include "interp/statements/assign.h"
#include "interp/expressions/sysvalues.h"
#include "media/services.h"
#include "values_fixture.h"

namespace {

using BinaryValues = ValuesTest;

// Test values are passed as floats for the integer types too, so packing has to convert them.
ValueRecord FloatValue(double v) {
  ValueRecord value;
  value.SetFloat(v);
  return value;
}

// Holds one byte per character, the form in which packed strings are kept, so codes must be 0 to
// 255.
Text Bytes(std::initializer_list<int> codes) {
  Text t;
  for (int c : codes) t += char16_t(c);
  return t;
}

TEST_F(BinaryValues, LayoutsLittleAndBigEndian) {
  // Just the little endian form is listed: 258 is 1 * 256 + 2, so UINT16 gives 2, 1. The last row
  // lies outside the 64-bit range and is packed as the lowest INT64, 0x8000000000000000, without a
  // failure.
  struct Case {
    const char* type;
    double value;
    Text little;
  } cases[] = {
      {"UINT16", 258, Bytes({2, 1})},
      {"INT16", -2, Bytes({254, 255})},
      {"INT32", -2147483648.0, Bytes({0, 0, 0, 128})},
      {"UINT32", 4294967295.0, Bytes({255, 255, 255, 255})},
      {"INT8", -128, Bytes({128})},
      {"UINT8", 255, Bytes({255})},
      {"INT64", -1, Bytes({255, 255, 255, 255, 255, 255, 255, 255})},
      {"DOUBLE", 1.0, Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
      {"SINGLE", 1.0, Bytes({0, 0, 0x80, 0x3F})},
      {"INT64", 1e30, Bytes({0, 0, 0, 0, 0, 0, 0, 128})},  // outside 64 bits
  };
  for (const Case& c : cases) {
    Text out;
    ASSERT_TRUE(PackBinaryValue(BytesToText(c.type), FloatValue(c.value), false, out)) << c.type;
    EXPECT_EQ(out, c.little) << c.type << " " << c.value;
    ASSERT_TRUE(PackBinaryValue(BytesToText(c.type), FloatValue(c.value), true, out));
    // BIG is the same bytes in reverse order. out still holds the first result here, so this also
    // checks that packing replaces the text and doesn't append to it.
    EXPECT_EQ(out, Text(c.little.rbegin(), c.little.rend())) << c.type << " BIG";
  }
}

TEST_F(BinaryValues, RoundTripsAtTheLimitsOfEachType) {
  // back differs from value where the type can't return it: SINGLE keeps 0.1 as the nearest float,
  // and UINT64 is read into a signed integer. INT64 appears just at its lower limit, since 2^63 -
  // 1 has no exact double.
  struct Case {
    const char* type;
    double value;
    double back;
  } cases[] = {
      {"INT8", -128, -128},          {"INT8", 127, 127},
      {"UINT8", 0, 0},               {"UINT8", 255, 255},
      {"INT16", -32768, -32768},     {"INT16", 32767, 32767},
      {"UINT16", 65535, 65535},      {"INT32", -2147483648.0, -2147483648.0},
      {"INT32", 2147483647, 2147483647}, {"UINT32", 4294967295.0, 4294967295.0},
      {"INT64", -9223372036854775808.0, -9223372036854775808.0},
      {"UINT64", 9223372036854775808.0, -9223372036854775808.0},  // top bit reads back negative
      {"DOUBLE", 0.1, 0.1},          {"DOUBLE", -1.7976931348623157e308, -1.7976931348623157e308},
      {"DOUBLE", 4.9e-324, 4.9e-324}, {"SINGLE", 0.1, double(0.1f)},
      {"SINGLE", 3.4028234663852886e38, 3.4028234663852886e38},
  };
  for (const Case& c : cases) {
    // Both byte orders must return the same number, as long as packing and unpacking are given the
    // same flag.
    for (bool big : {false, true}) {
      Text bytes;
      ASSERT_TRUE(PackBinaryValue(BytesToText(c.type), FloatValue(c.value), big, bytes)) << c.type;
      ValueRecord back;
      ASSERT_TRUE(UnpackBinaryValue(BytesToText(c.type), bytes, big, back));
      EXPECT_EQ(back.Number(), c.back) << c.type << " " << c.value << (big ? " BIG" : "");
    }
  }
}

TEST_F(BinaryValues, FunctionsAndTheirErrors) {
  // A half is not simply rounded up: 126.5 gives 126 and 2.5 gives 2, while 127.5 is refused for
  // INT8 instead of being stored as 127. Type names may be lower case, and STR2BIN wants exactly
  // the size of the type, so 3 bytes are refused for INT32. Errors come back from Eval as text
  // that starts with "ERR: ".
  struct Case {
    const char* expression;
    const char* expected;
  } cases[] = {
      {"STR2BIN(INT16, CHR$(254) + CHR$(255))", "-2"},
      {"STR2BIN(uint16, CHR$(254) + CHR$(255))", "65534"},
      {"STR2BIN(UINT16, CHR$(1) + CHR$(2), BIG)", "258"},
      {"STR2BIN(DOUBLE, BIN2STR$(DOUBLE, 0.1)) = 0.1", "1"},
      {"ASC(BIN2STR$(INT8, 126.5))", "126"},
      {"ASC(BIN2STR$(UINT8, 2.5))", "2"},
      {"BIN2STR$(UINT8, -1)", "ERR: -1 does not fit in UINT8"},
      {"BIN2STR$(INT8, 127.5)", "ERR: 127.5 does not fit in INT8"},
      {"BIN2STR$(UINT8, 256)", "ERR: 256 does not fit in UINT8"},
      {"STR2BIN(INT32, \"abc\")", "ERR: STR2BIN: INT32 needs a string of 4 bytes"},
      {"BIN2STR$(FOO, 1)",
       "ERR: BIN2STR$: the type must be INT64, UINT64, INT32, UINT32, INT16, UINT16, INT8, UINT8, SINGLE or DOUBLE"},
      {"BIN2STR$(INT8, 1, LITTLE)", "ERR: Expected BIG"},
      {"BIN2STR$(INT8 1)", "ERR: Expected , after the type"},
      {"BIN2STR$(INT8, \"x\")", "ERR: Expected a number"},
      {"STR2BIN(INT8, 1)", "ERR: Expected a string"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
}

TEST_F(BinaryValues, FlagsAndFixedValues) {
  // 8 is bit 3 alone, so FLAG(3) is 1 and its neighbour FLAG(2) is 0. The flags are 64 bits, hence
  // the range of 0 to 63.
  ProgramFlags = 8;
  EXPECT_EQ(Eval("FLAG(3)"), "1");
  EXPECT_EQ(Eval("FLAG(2)"), "0");
  EXPECT_EQ(Eval("MM.FLAGS"), "8");
  EXPECT_EQ(Eval("FLAG(64)"), "ERR: FLAG number must be 0 to 63");
  EXPECT_EQ(Eval("FLAG(-1)"), "ERR: FLAG number must be 0 to 63");
  // ProgramFlags is global, so it is reset here for whatever runs next.
  ProgramFlags = 0;
  EXPECT_EQ(Eval("MM.VER"), "7");
  EXPECT_EQ(Eval("MM.SUPPLY"), "5");
  EXPECT_EQ(Eval("MM.WIDTH"), "80");
  EXPECT_EQ(Eval("MM.HEIGHT"), "24");
}

}  // namespace

namespace {

TEST_F(BinaryValues, FontSizeFollowsTheTableOrTheDefaults) {
  // The font table, the current font and the scale are shared with other tests, so they are saved
  // here and restored at the end; the EXPECT checks between don't leave the function when they
  // fail.
  FontRecord saved = FontTable[1];
  int savedFont = CurrentFont, savedScale = FontScale;
  CurrentFont = 1;
  FontScale = 2;
  // Width 0 marks the entry as unset, and both sizes then come from the defaults: 8 by 12 times
  // the scale of 2 gives 16 and 24. With a width set, the table's 10 by 14 gives 20 and 28.
  FontTable[1].Width = 0;
  EXPECT_EQ(Eval("MM.FONTWIDTH"), "16");
  EXPECT_EQ(Eval("MM.FONTHEIGHT"), "24");
  FontTable[1].Width = 10;
  FontTable[1].Height = 14;
  EXPECT_EQ(Eval("MM.FONTWIDTH"), "20");
  EXPECT_EQ(Eval("MM.FONTHEIGHT"), "28");
  FontTable[1] = saved;
  CurrentFont = savedFont;
  FontScale = savedScale;
}

}  // namespace
