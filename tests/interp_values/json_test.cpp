// JSON$ path lookups, malformed input and the long-string layout.
#include <string>

#include "interp/expressions/json.h"
#include "values_fixture.h"

namespace {

// Takes C strings, so a document ends at its first NUL. The result goes through TextToUtf8 for
// comparison with plain literals.
std::string Lookup(const char* json, const char* path) {
  return TextToUtf8(JsonLookup(BytesToText(json), BytesToText(path)));
}

TEST(JsonLookupTest, Paths) {
  const char* doc = R"({"a":{"b":[10,20,{"c":"x\ny"}]}, "u":"\u0041\"\\", "n": null, "e":[ ]})";
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {
      {"a.b[1]", "20"}, {"a.b[2].c", "x\ny"}, {"a.b[3]", ""},    {"a.B", ""},
      {"a", R"({"b":[10,20,{"c":"x\ny"}]})"}, {"u", "A\"\\"},     {"n", "null"},
      {"e[0]", ""},     {"a.b[99999999999999999999]", ""},          {"a.b[", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Lookup(doc, c.path), c.expected) << c.path;
  // A path may start with an index when the document is an array.
  EXPECT_EQ(Lookup("[1, {\"k\": true}]", "[1].k"), "true");
  // An empty path selects the whole document, without the blanks around it.
  EXPECT_EQ(Lookup("  42  ", ""), "42");
}

// A string holds bytes: an escaped character is its UTF-8 bytes, a
// surrogate pair one character, a lone surrogate U+FFFD; raw bytes pass.
TEST(JsonLookupTest, EscapedCharactersBecomeTheirUtf8Bytes) {
  // The pair D83D DE00 combines to 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600, which is F0 9F 98 80
  // in UTF-8. The "!" shows that the character after a pair or a lone surrogate is not swallowed.
  const struct {
    const char* json;
    std::string bytes;
  } cases[] = {
      {R"({"s":"\u00e9\u2192"})", "\xC3\xA9\xE2\x86\x92"},
      {R"({"s":"\ud83d\ude00!"})", "\xF0\x9F\x98\x80!"},
      {R"({"s":"\ud83d!"})", "\xEF\xBF\xBD!"},
      {"{\"s\":\"\xC3\xA9\xFF\"}", "\xC3\xA9\xFF"},
  };
  // The two sides are compared as Text, without the conversion in Lookup, so the bytes are seen as
  // they are stored.
  for (const auto& c : cases)
    EXPECT_EQ(JsonLookup(BytesToText(c.json), u"s"), BytesToText(c.bytes)) << c.json;
}

TEST(JsonLookupTest, MalformedDeepAndHugeInputGiveEmptyOrCut) {
  const char* bad[] = {"", "{", "{\"a\"", "{\"a\":", "{\"a\" 1}", "[1 2]", "\"abc", "{1:2}", "}", "]]]"};
  // Each text is searched by name and by index, so both the object and the array scan meet broken
  // input.
  for (const char* json : bad) {
    EXPECT_EQ(Lookup(json, "a"), "") << json;
    EXPECT_EQ(Lookup(json, "[1]"), "") << json;
  }
  // So many levels would exhaust the stack if the scan called itself once per level.
  std::string deep(200000, '[');
  // An array that never closes runs to the end of the text (cut to 255).
  EXPECT_EQ(Lookup(deep.c_str(), "[0][0][0]"), std::string(255, '['));
  std::string deepObject;
  for (int i = 0; i < 100000; ++i) deepObject += "{\"a\":";
  // "b" isn't there, so the scan has to skip the deeply nested value of "a" to find that out.
  EXPECT_EQ(Lookup(deepObject.c_str(), "b"), "");
  std::string longText = "{\"s\":\"" + std::string(1000, 'x') + "\"}";
  // 255 is the longest string a program can hold; a longer value is cut, not refused.
  EXPECT_EQ(Lookup(longText.c_str(), "s").size(), 255u);
}

using LongStrings = ValuesTest;

TEST_F(LongStrings, CommandsAndFunctions) {
  // Element 0 holds the length and elements 1 to 4 the text, 8 bytes each, which makes room for 32
  // characters. Variables live on from one Run or Eval to the next, so each step builds on the one
  // before.
  EXPECT_EQ(Run({"DIM s%(4)", "LONGSTRING APPEND s%(), \"abc\""}), "");
  EXPECT_EQ(Eval("LLEN(s%())"), "3");
  EXPECT_EQ(Eval("s%(0)"), "3");
  EXPECT_EQ(Eval("LGETBYTE(s%(), 0)"), "97");
  EXPECT_EQ(Eval("LGETBYTE(s%(), 3)"), "ERR: LGETBYTE: byte 3 is outside the long string");
  // LGETSTR$ counts from 1, where LGETBYTE above counts from 0; a length past the end just returns
  // what is there.
  EXPECT_EQ(Eval("LGETSTR$(s%(), 3, 10)"), "c");
  EXPECT_EQ(Eval("LGETSTR$(s%(), 2, 256)"), "ERR: LGETSTR$: start must be 1 or more and length 0 to 255");
  EXPECT_EQ(Eval("LINSTR(s%(), \"bc\")"), "2");
  // Writing element 0 directly shortens the text, as it is the stored length.
  EXPECT_EQ(Run({"s%(0) = 2"}), "");
  EXPECT_EQ(Eval("LGETSTR$(s%(), 1, 5)"), "ab");
  EXPECT_EQ(Run({"s%(0) = 1E15"}), "");  // a length past the text stays within the array
  EXPECT_EQ(Eval("LLEN(s%())"), "32");
  // Replacing from position 3 overwrites "c" and runs one character past the end, so the text
  // grows to 4.
  EXPECT_EQ(Run({"LONGSTRING CLEAR s%()", "LONGSTRING APPEND s%(), \"abc\"", "LONGSTRING REPLACE s%(), \"XY\", 3"}), "");
  EXPECT_EQ(Eval("LGETSTR$(s%(), 1, 10)"), "abXY");
  EXPECT_EQ(Run({"LONGSTRING REPLACE s%(), \"Q\", 6"}), "LONGSTRING REPLACE: start 6 is outside the long string");
  // SETBYTE counts from 0: "abXY" becomes "aAXY", and the trim drops the first character, leaving
  // "AXY".
  EXPECT_EQ(Run({"LONGSTRING SETBYTE s%(), 1, 65", "LONGSTRING TRIM s%(), 1"}), "");
  EXPECT_EQ(Eval("LGETSTR$(s%(), 1, 10)"), "AXY");
  EXPECT_EQ(Run({"LONGSTRING SETBYTE s%(), 0, 256"}), "LONGSTRING SETBYTE: data must be 0 to 255");
  // 3 + 30 = 33 is one more than fits; the append is refused as a whole.
  EXPECT_EQ(Run({"LONGSTRING APPEND s%(), STRING$(30, \"z\")"}),
            "Long string too long for S%() (room for 32 characters)");
  EXPECT_EQ(Eval("LLEN(s%())"), "3");  // unchanged after the refusal
  EXPECT_EQ(Run({"DIM t%(4)", "LONGSTRING LOAD t%(), 3, \"abd\""}), "");
  // "A" (65) sorts before "a" (97), so the comparison goes by character code, case included.
  EXPECT_EQ(Eval("LCOMPARE(s%(), t%())"), "-1");
  EXPECT_EQ(Run({"LONGSTRING FOO s%()"}), "Unknown LONGSTRING command FOO");
  EXPECT_EQ(Run({"DIM f(3)", "LONGSTRING CLEAR f()"}),
            "A long string must be a one dimensional integer array, e.g. DIM s%(32)");
}

TEST_F(LongStrings, JsonAndBound) {
  // CHR$(34) supplies the quotes of the JSON text {"a":[1,2]}.
  EXPECT_EQ(Run({"DIM j%(20)", "LONGSTRING APPEND j%(), \"{\" + CHR$(34) + \"a\" + CHR$(34) + \":[1,2]}\""}), "");
  EXPECT_EQ(Eval("JSON$(j%(), \"a[1]\")"), "2");
  EXPECT_EQ(Eval("JSON$(j%(), \"z\")"), "");
  EXPECT_EQ(Run({"DIM a(10)", "DIM m(2, 5)"}), "");
  // Without a second argument, the first dimension is meant. A dimension the array lacks gives 0
  // up to 6, and an error at 7.
  EXPECT_EQ(Eval("BOUND(a())"), "10");
  EXPECT_EQ(Eval("BOUND(a(), 0)"), "0");
  EXPECT_EQ(Eval("BOUND(m(), 2)"), "5");
  EXPECT_EQ(Eval("BOUND(a(), 2)"), "0");
  EXPECT_EQ(Eval("BOUND(m(), 6)"), "0");
  EXPECT_EQ(Eval("BOUND(a(), 7)"), "ERR: A() has no dimension 7");
}

}  // namespace
