// The core built-in functions through the evaluator: values and messages.
#include <gtest/gtest.h>

#include <cmath>

#include "interp/run/console_model.h"
#include "interp/expressions/corefunc_core.h"
#include "interp/expressions/eval.h"
#include "interp/run/exec.h"
#include "interp/values/format.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"

namespace {

// "n:" + number, "s:" + text, or "e:" + the error message.
std::string Evaluate(const std::string& expression) {
  // An error left by an earlier expression would otherwise be reported as the result of this one.
  ClearError();
  SetParseText(BytesToText(expression));
  ValueRecord v;
  EvalExpression(v);
  // Text left after a complete expression must count as an error, or a half-read expression would
  // pass on its first part. The check is skipped when an error is pending, which keeps the first
  // message.
  if (!ErrorPending && !AtStatementEnd()) ExpectStatementEnd();
  if (ErrorPending) return "e:" + TextToUtf8(ErrorMessage);
  if (v.Kind() == 1) return "s:" + TextToUtf8(v.Str());
  return "n:" + TextToUtf8(FormatNumber(v.Number()));
}

// The prefix in the expected text also fixes the type: a string "3" gives "s:3" and does not match
// "n:3".
struct Case {
  const char* expression;
  const char* expected;
};

// Gives each case fresh variables to work on: a number, a numeric array and a string, which the
// INSTR cases use as targets for the match length.
class Builtins : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ResetParseState();
    ResetVariables();
    SubMap.clear();
    FunctionSet.clear();
    // Starts at a value no match here would give, so a length that was not written shows up: the
    // case expecting 22 would give 20 + 99 = 119.
    ExecuteStatement(u"n = 99");
    ExecuteStatement(u"DIM a(3)");
    ExecuteStatement(u"s$ = \"x\"");
    // Evaluate clears errors too, but a failed setup statement leaves no message behind here; it
    // would show only through the cases that use its variable.
    ClearError();
  }
  void TearDown() override {
    ResetVariables();
    ClearError();
  }
};

TEST_P(Builtins, GiveTheValueOrTheMessage) {
  EXPECT_EQ(Evaluate(GetParam().expression), GetParam().expected) << GetParam().expression;
}

// The three roundings differ on halves: INT goes down (-2.5 to -3), FIX cuts towards zero (-2),
// and CINT goes away from zero (-3, and 3 for 2.5). Comparisons yield 1 when true, which lets the
// PI cases avoid printing long fractions. CHOICE takes its second argument for a nonzero condition
// and its third for 0. The generated names use the position in the list, so inserting a case
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, Builtins,
    ::testing::Values(Case{"INT(-2.5)", "n:-3"}, Case{"FIX(-2.5)", "n:-2"}, Case{"CINT(-2.5)", "n:-3"},
                      Case{"CINT(2.5)", "n:3"}, Case{"SGN(-4)", "n:-1"}, Case{"ABS(-3)", "n:3"},
                      Case{"SQR(-1)", "e:Number out of bounds"}, Case{"LOG(0)", "e:Number out of bounds"},
                      Case{"ACOS(1.5)", "e:Number out of bounds"}, Case{"ASIN(1)*2 = PI", "n:1"},
                      Case{"ATAN2(1, 0) * 2 = PI", "n:1"}, Case{"DEG(PI)", "n:180"},
                      Case{"MAX(3, 7, 7, 1)", "n:7"}, Case{"MIN(2)", "n:2"}, Case{"MAX()", "e:MAX needs arguments"},
                      Case{"MIN(1, \"a\")", "e:Expected a number"}, Case{"BIT(5, 0)", "n:1"}, Case{"BIT(5, 1)", "n:0"},
                      Case{"BIT(-1, 63)", "n:1"}, Case{"BIT(1, 64)", "e:Number out of bounds"},
                      Case{"PI(1)", "e:PI takes no arguments"}, Case{"ABS(\"x\")", "e:Expected a number"},
                      Case{"ABS()", "e:ABS needs one argument"}, Case{"ABS(1, 2)", "e:ABS needs one argument"},
                      Case{"RND(1, 2)", "e:RND takes at most one argument"}, Case{"RND(\"x\") < 1", "n:1"},
                      Case{"CHOICE(0, \"yes\", \"no\")", "s:no"}, Case{"CHOICE(2, 1, 2)", "n:1"},
                      Case{"CHOICE(1, 2)", "e:CHOICE needs three arguments"},
                      Case{"TAB(5)", "e:TAB() can only be used in PRINT"},
                      Case{"DATETIME$(1, 2)", "e:DATETIME$ needs one argument (a number or NOW)"},
                      Case{"EPOCH(\"a\", \"b\")", "e:EPOCH needs one argument (a date string or NOW)"},
                      Case{"DAY$()", "e:DAY$ needs a value or NOW"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Halves in counts and codes agree with rounding to the even neighbour, unlike CINT: 2.5 gives 2
// characters and 65.5 gives code 66, "B". Negative lengths give an empty string, but position 0 in
// MID$ is an error. VAL reads the longest numeric start, so "2e" is 2 and "inf" is 0. UCASE$ and
// LCASE$ leave the accented and Greek letters alone. TRIM$ works on the left unless told
// otherwise, and its side argument may be lower case with blanks around it.
INSTANTIATE_TEST_SUITE_P(
    Strings, Builtins,
    ::testing::Values(
        Case{"LEFT$(\"abc\", 2.5)", "s:ab"}, Case{"LEFT$(\"abc\", 3.5)", "s:abc"}, Case{"RIGHT$(\"abc\", 2)", "s:bc"},
        Case{"LEFT$(\"abc\", -1)", "s:"}, Case{"MID$(\"abc\", 0)", "e:Number out of bounds"},
        Case{"MID$(\"abc\", 4)", "s:"}, Case{"MID$(\"abc\", 2, -1)", "s:"}, Case{"MID$(\"abcdef\", 2, 3)", "s:bcd"},
        Case{"MID$(\"abc\")", "e:MID$ needs two or three arguments"}, Case{"CHR$(256)", "e:Number out of bounds"},
        Case{"CHR$(65.5)", "s:B"}, Case{"STRING$(3, 65)", "s:AAA"}, Case{"STRING$(2, \"xyz\")", "s:xx"},
        Case{"STRING$(0, \"x\")", "s:"}, Case{"STRING$(2, \"\")", "s:"},
        Case{"STRING$(1E9, \"x\")", "e:String too long"},
        Case{"STRING$(2, 256)", "e:Number out of bounds"}, Case{"STRING$(2, 200) = CHR$(200) + CHR$(200)", "n:1"},
        Case{"SPACE$(-3)", "s:"}, Case{"SPACE$(2) + \"|\"", "s:  |"},
        Case{"SPACE$(1E12)", "e:String too long"}, Case{"ASC(\"\")", "n:0"},
        Case{"LEN(\"\")", "n:0"}, Case{"LEN(5)", "e:Expected a string"}, Case{"LEN()", "e:LEN needs one argument"},
        Case{"VAL(\"&hff\")", "n:255"}, Case{"VAL(\"&O17\")", "n:15"}, Case{"VAL(\"&B101\")", "n:5"},
        Case{"VAL(\" 12abc\")", "n:12"}, Case{"VAL(\"abc\")", "n:0"}, Case{"VAL(\"-1.5e2x\")", "n:-150"},
        Case{"VAL(\"2e\")", "n:2"}, Case{"VAL(\"inf\")", "n:0"}, Case{"UCASE$(\"abc\")", "s:ABC"},
        Case{"LCASE$(\"AbC\")", "s:abc"},
        Case{"UCASE$(\"\u00e4\u00f6 \u03b1\")", "s:\u00e4\u00f6 \u03b1"}, Case{"LCASE$(\"\u00c9\")", "s:\u00c9"}, Case{"BYTE(\"AB\", 2)", "n:66"},
        Case{"BYTE(\"AB\", 3)", "e:BYTE: byte 3 is outside the string"},
        Case{"FIELD$(\"a, b ,c\", 2, \",\")", "s:b"}, Case{"FIELD$(\"'a,b',c\", 1, \",\", \"'\")", "s:a,b"},
        Case{"FIELD$(\"a,b\", 3, \",\")", "s:"}, Case{"FIELD$(\"a,b\", 0, \",\")", "s:"},
        Case{"FIELD$(\"a\", 1)", "e:FIELD$ needs three or four arguments"}, Case{"TRIM$(\"  ab  \")", "s:ab  "},
        Case{"TRIM$(\"xxabxx\", \"x\", \"b\")", "s:ab"}, Case{"TRIM$(\"xxabxx\", \"x\", \" r\")", "s:xxab"},
        Case{"TRIM$(\"ab\", \" \", \"q\")", "e:TRIM$: where must be L, R or B"},
        Case{"TRIM$(\"ab\", \" \", 1)", "e:TRIM$: where must be \"L\", \"R\" or \"B\""},
        Case{"TRIM$(\"ab\", \"\")", "s:ab"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A variable as last argument turns the search text into a regular expression and receives the
// match length. "a\+" in "xaay" matches at 2 for 2 characters, so 2 * 10 + 2 = 22. Positions count
// from the start of the string even with a start argument: the search from 3 in "abcb" finds 4,
// plus length 1 is 5. Strings are held as bytes: the accented letters take two each, so "w..r"
// matches at 8 with length 4, giving 84.
INSTANTIATE_TEST_SUITE_P(
    Search, Builtins,
    ::testing::Values(
        Case{"INSTR(\"abcabc\", \"c\")", "n:3"}, Case{"INSTR(4, \"abcabc\", \"c\")", "n:6"},
        Case{"INSTR(0, \"abc\", \"a\")", "n:1"}, Case{"INSTR(\"abc\", \"\")", "n:0"},
        Case{"INSTR(9, \"abc\", \"a\")", "n:0"}, Case{"INSTR(\"abc\")", "e:INSTR needs two to four arguments"},
        Case{"INSTR(\"xaay\", \"a\\+\", n) * 10 + n", "n:22"}, Case{"INSTR(\"abc\", \"a\\{,2\\}\", n)", "n:1"},
        Case{"INSTR(\"abc\", \"\\(\", n)", "e:Bad regular expression: missing closing parenthesis"},
        Case{"INSTR(\"abc\", \"b\", 5)", "e:INSTR: the size must be a variable (it gets the length of the match)"},
        Case{"INSTR(\"abc\", \"b\", a())", "e:INSTR: the size must be a variable (it gets the length of the match)"},
        Case{"INSTR(\"abc\", \"b\", s$)", "e:Expected a string"},
        Case{"INSTR(\"abc\", \"q\", a(2)) + a(2)", "n:0"}, Case{"INSTR(3, \"abcb\", \"b\", n) + n", "n:5"},
        Case{"INSTR(\"h\u00e9llo w\u00f6rld\", \"w..r\", n) * 10 + n", "n:84"},
        // Without a back-reference the longest-match search keeps no
        // choices to go back to; with one, the search that does stops at
        // its limit.
        Case{"INSTR(STRING$(40, \"a\") + \"b\", \"^\\(a\\+\\)\\+$\", n)", "n:0"},
        Case{"INSTR(STRING$(40, \"a\") + \"b\", \"^\\(a\\+\\)\\+\\1$\", n)",
             "e:Regular expression too complex: ^\\(a\\+\\)\\+\\1$"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(BuiltinHelpers, TrimCharsAndFields) {
  EXPECT_EQ(TrimChars(u"..a..", u".", u"B"), u"a");
  // When the mask covers the whole text, trimming from both ends must stop at an empty string.
  EXPECT_EQ(TrimChars(u"....", u".", u"B"), u"");
  // Each character of the delimiter text separates on its own: ";" ends field 1 and "," ends field
  // 2.
  EXPECT_EQ(FieldFunction(u"a;b,c", 2, u";,", u""), u"b");
  EXPECT_EQ(FieldFunction(u"\"x,y\"", 1, u",", u"\""), u"x,y");
}

TEST(BuiltinConsole, InkeyAndPos) {
  // Keys or output left by another test would shift both the INKEY$ and the POS results.
  ResetConsoleModel();
  KeyQueue = u"ab";
  EXPECT_EQ(Evaluate("INKEY$"), "s:a");
  EXPECT_EQ(Evaluate("INKEY$"), "s:b");
  // An empty queue gives an empty string at once; INKEY$ does not wait for a key.
  EXPECT_EQ(Evaluate("INKEY$"), "s:");
  PendingOutput = u"abc";
  // Columns count from 1 and output still pending is included, so three waiting characters put the
  // position at 4.
  EXPECT_EQ(Evaluate("POS"), "n:4");
  EXPECT_EQ(Evaluate("INKEY$(1)"), "e:INKEY$ takes no arguments");
  // PendingOutput still holds "abc" here and must not carry over into later tests.
  ResetConsoleModel();
}

}  // namespace
