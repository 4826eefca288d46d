/*
 * Feeds expression texts to the evaluator and checks the value, its kind and the error message it
 * leaves. Tables of rows cover operators, precedence and errors, and separate tests cover unset
 * names, nesting depth, EVAL and the board's list of functions. The text travels through the
 * parser's shared cursor, and failures come back in the shared pending error rather than as a
 * return value. The fixture therefore clears the error before each evaluation, so a test must look
 * at it before the next one starts.
 */
#include "core_fixture.h"

namespace {

struct EvalCase {
  const char* expr;
  double number;
};

struct ErrorCase {
  const char* expr;
  const char* message;
};

}  // namespace

class EvalTest : public CoreTest {
 protected:
  // Evaluates the whole text as one expression. Text left over after a good expression becomes an
  // error through ExpectStatementEnd: "2E" reads as 2 and then fails at 'E'. That check is skipped
  // when an error is already pending, so the first message stands.
  ValueRecord Eval(const char* text) {
    ClearError();
    SetParseText(T(text));
    ValueRecord v;
    EvalExpression(v);
    if (!ErrorPending) ExpectStatementEnd();
    return v;
  }
};

TEST_F(EvalTest, NumbersAndOperators) {
  const EvalCase cases[] = {
      {"2 + 3 * 4", 14}, {"(2 + 3) * 4", 20}, {"2 ^ 3 ^ 2", 64}, {"-2 ^ 2", 4}, {"2 ^ -1", 0.5},
      {"10 - 2 - 3", 5}, {"7 \\ 2", 3}, {"-7 \\ 2", -3}, {"7.5 \\ 2", 4}, {"-7 MOD 3", -1},
      {"2.5 MOD 2", 1}, {"-8 >> 4", 1152921504606846975.0}, {"1 << 63", -9223372036854775808.0}, {"3 AND 5", 1},
      {"2.5 AND 3", 3}, {"6 XOR 3", 5}, {"1 OR 2", 3}, {"NOT 5", 0}, {"NOT 0", 1}, {"NOT 0.4", 0},
      {"NOT NOT 7", 1}, {"NOT 1 = 2", 0}, {"\"abc\" = \"abc\"", 1}, {"\"B\" < \"a\"", 1},
      {"\"ab\" < \"abc\"", 1}, {"3 <> 3", 0}, {"2 >= 2", 1}, {"&HFF", 255}, {"&hff", 255}, {"&B101", 5},
      {"&O17", 15}, {"&H", 0}, {"&HFFFFFFFFFFFFFFFF", -1}, {"&HFFFFFFFFFFFFFFFFF", -1}, {"1E3", 1000},
      {"1.5e-2", 0.015}, {".5", 0.5}, {"- - 3", 3}, {"+-+3", -3}, {"(-9223372036854775807 - 1) \\ -1", 9223372036854775808.0},
  };
  for (const EvalCase& c : cases) {
    ValueRecord v = Eval(c.expr);
    EXPECT_FALSE(ErrorPending) << c.expr << ": " << Error();
    EXPECT_EQ(v.Kind(), 0) << c.expr;
    EXPECT_DOUBLE_EQ(v.Number(), c.number) << c.expr;
  }
}

struct WholeCase {
  const char* expr;
  int64_t value;
};

// NOT and INV bind tightest, to the value on their right; AND, OR and XOR
// share the lowest level, left to right; =< and => are <= and >=; >> brings
// in zeros. Each row as written, then bracketed as it is read and the other
// way, exactly (the results are whole numbers).
TEST_F(EvalTest, OperatorPrecedenceAsTheBoardsReadIt) {
  // The name p0 has no value and reads as 0, so NOT p0 * 128 is 1 * 128. INV rounds before it
  // flips the bits: INV 2.5 is INV 3 = -4. In 7 AND INV 1 << 1, INV 1 is -2, shifted to -4, and 7
  // AND -4 is 4.
  const WholeCase cases[] = {
      {"NOT p0 * 128", 128}, {"(NOT p0) * 128", 128}, {"NOT (p0 * 128)", 1},
      {"NOT 0 + 1", 2}, {"(NOT 0) + 1", 2}, {"NOT (0 + 1)", 0},
      {"NOT 1 - 1", -1}, {"NOT (1 - 1)", 1},
      {"NOT 2 = 1", 0}, {"NOT (2 = 1)", 1},
      {"NOT 0 << 3", 8}, {"NOT (0 << 3)", 1},
      {"-NOT 0", -1}, {"NOT -1", 0}, {"- - NOT NOT 5", 1}, {"NOT - NOT 0", 0},
      {"INV 5", -6}, {"INV(5)", -6}, {"INV &B101", -6}, {"INV INV 5", 5}, {"inv 0", -1},
      {"INV 5 + 1", -5}, {"(INV 5) + 1", -5}, {"INV (5 + 1)", -7},
      {"INV 0 * 2", -2}, {"INV (0 * 2)", -1}, {"INV 2.5", -4}, {"INV NOT 0", -2}, {"NOT INV (-1)", 1},
      {"7 AND INV (1 << 1)", 5}, {"7 AND (INV 1 << 1)", 4}, {"7 AND INV 1 << 1", 4},
      {"1 OR 0 AND 0", 0}, {"(1 OR 0) AND 0", 0}, {"1 OR (0 AND 0)", 1},
      {"1 XOR 1 AND 0", 0}, {"1 XOR (1 AND 0)", 1},
      {"6 OR 1 AND 3", 3}, {"6 OR (1 AND 3)", 7},
      {"2 OR 1 XOR 3 AND 1", 0}, {"2 OR 1 XOR (3 AND 1)", 2},
      {"1 = 1 AND 2 > 1", 1}, {"1 < 2 OR 3 < 2 AND 0", 0},
      {"3 =< 4", 1}, {"4 =< 3", 0}, {"4 => 4", 1}, {"3 => 4", 0}, {"\"b\" => \"a\"", 1},
      {"3 > 2 > 1", 0}, {"(3 > 2) > 1", 0}, {"3 > (2 > 1)", 1}, {"1 < 2 < 3", 1}, {"1 = 1 => 1", 1},
      {"2 = 2 = 2", 0}, {"1 + 1 = 2 = 1", 1}, {"1 < 2 < 3 AND 3 > 2 > 1", 0},
      {"-8 >> 1", 9223372036854775804}, {"-1 >> 63", 1}, {"-1 >> 0", -1}, {"&H8000000000000000 >> 63", 1},
      {"-8 << 1", -16}, {"3 << 62", -4611686018427387904}, {"12 >> 1.5", 3},
  };
  for (const WholeCase& c : cases) {
    ValueRecord v = Eval(c.expr);
    EXPECT_FALSE(ErrorPending) << c.expr << ": " << Error();
    // The results are compared as 64-bit integers because a double can't hold them all:
    // 9223372036854775804, the result of -8 >> 1, would round to 2^63.
    EXPECT_TRUE(v.IsInteger()) << c.expr;
    EXPECT_EQ(v.Integer(), c.value) << c.expr;
  }
}

TEST_F(EvalTest, Errors) {
  const ErrorCase cases[] = {
      {"5 / 0", "Divide by zero"}, {"5 \\ 0.4", "Divide by zero"}, {"5 MOD 0", "Divide by zero"},
      {"1 << 64", "Shift count must be 0 to 63"}, {"1 >> -1", "Shift count must be 0 to 63"},
      {"\"a\" = 1", "Cannot compare a string with a number"}, {"\"a\" + 1", "Expected a string"},
      {"1 + \"a\"", "Expected a number"}, {"\"a\" - \"b\"", "Expected a number"}, {"&Q1", "Syntax error near '&Q1'"},
      {"\"abc", "Missing closing quote"}, {"", "Expression expected"}, {"(1 + 2", "Expected )"},
      {"-\"a\"", "Expected a number"}, {"NOT \"a\"", "Expected a number"}, {"INV \"a\"", "Expected a number"},
      {"NOT \"a\" = \"b\"", "Expected a number"}, {"\"a\" < \"b\" < \"c\"", "Cannot compare a string with a number"},
      {"2E", "Syntax error near 'E'"}, {"1 + * 2", "Syntax error near '* 2'"},
  };
  for (const ErrorCase& c : cases) {
    Eval(c.expr);
    EXPECT_EQ(Error(), c.message) << c.expr;
  }
}

TEST_F(EvalTest, StringsJoin) {
  ValueRecord v = Eval("\"a\" + \"b\" + \"\"");
  EXPECT_EQ(v.Kind(), 1);
  EXPECT_EQ(U(v.Str()), "ab");
}

TEST_F(EvalTest, HugeNumbersGiveCleanResults) {
  // A value too large for a double becomes infinity and one too small becomes 0, neither being an
  // error.
  EXPECT_TRUE(std::isinf(Eval("1e999").Number()));
  EXPECT_FALSE(ErrorPending);
  EXPECT_TRUE(std::isinf(Eval("1E308 * 10").Number()));
  EXPECT_EQ(Eval("1e-999").Number(), 0);
  // Integer operators on values beyond 64 bits saturate instead of overflowing.
  Eval("1e300 AND 1");
  EXPECT_FALSE(ErrorPending);
  Eval("1e300 \\ 1");
  EXPECT_FALSE(ErrorPending);
  // The number ends at the second point. Only the value is checked here, not the error state.
  EXPECT_DOUBLE_EQ(Eval("1.2.3").Number(), 1.2);
}

// As on the boards, reading a name makes the variable, with its type and no
// value; a name too long for a variable is refused as an assignment would.
TEST_F(EvalTest, UnknownNamesReadEmptyAndAreMade) {
  EXPECT_EQ(Eval("X").Number(), 0);
  ValueRecord s = Eval("S$");
  EXPECT_EQ(s.Kind(), 1);
  ASSERT_NE(FindVariable(u"X"), nullptr);
  EXPECT_EQ(FindVariable(u"X")->Kind, 0);
  ASSERT_NE(FindVariable(u"S$"), nullptr);
  EXPECT_EQ(FindVariable(u"S$")->Kind, 1);
  // This name has 32 characters, one over the limit.
  Eval("ABCDEFGHIJABCDEFGHIJABCDEFGHIJ12");
  EXPECT_EQ(Error(), "Variable name ABCDEFGHIJABCDEFGHIJABCDEFGHIJ12 is too long (at most 31 characters)");
  ClearError();
  OptionExplicit = 1;
  Eval("W + 1");
  EXPECT_EQ(Error(), "W is not declared");
  Eval("Y$");
  EXPECT_EQ(Error(), "Y$ is not declared");
  // Z is a new name too, so it would be refused as undeclared if the explicit option stayed on.
  OptionExplicit = 0;
  // With this default a name without a type suffix is made as a string, kind 1.
  OptionDefault = 2;
  EXPECT_EQ(Eval("Z").Kind(), 1);
}

TEST_F(EvalTest, DeepNestingIsRefusedNotOverflowed) {
  std::string deep(100000, '(');
  deep += "1";
  deep += std::string(100000, ')');
  Eval(deep.c_str());
  EXPECT_EQ(Error(), "Expression too complex");
  // The depth must be back at 0 even after the refusal, or later expressions would begin part of
  // the way to the limit.
  EXPECT_EQ(ExpressionDepth, 0);
  std::string signs(1000000, '-');
  signs += "1";
  // A million minus signs is an even number, so they cancel out to 1; the 10001 NOTs below are an
  // odd number, so they turn 0 into 1.
  EXPECT_EQ(Eval(signs.c_str()).Number(), 1);
  std::string nots;
  for (int i = 0; i < 10001; ++i) nots += "NOT ";
  nots += "0";
  EXPECT_EQ(Eval(nots.c_str()).Number(), 1);
  EXPECT_FALSE(ErrorPending);
}

TEST_F(EvalTest, EvalPrefixesItsErrorAndRestoresTheCursor) {
  SetParseText(u"EVAL(\"1/0\") + 1");
  ValueRecord v;
  EvalExpression(v);
  EXPECT_EQ(Error(), "EVAL(\"1/0\"): Divide by zero");
  // The inner text must not stay in the parser after EVAL fails; the outer expression is in place
  // again.
  EXPECT_EQ(U(ParseText), "EVAL(\"1/0\") + 1");
  ValueRecord ok = Eval("EVAL(\"2 * 3\") + 1");
  EXPECT_FALSE(ErrorPending) << Error();
  EXPECT_EQ(ok.Number(), 7);
  // EVAL within EVAL without end is stopped by the depth limit.
  Run("s$ = \"EVAL(s$)\"");
  Eval("EVAL(s$)");
  // The message is searched rather than compared whole because EVAL puts its own prefix in front
  // of the inner error.
  EXPECT_NE(Error().find("Expression too complex"), std::string::npos) << Error();
  EXPECT_EQ(ExpressionDepth, 0);
}

TEST_F(EvalTest, BinaryJunkAndLongTextGiveErrorsNotCrashes) {
  const char junk[] = {'\x01', '\x7f', '@', '#', '\xc3', '\xa9', 0};
  Eval(junk);
  EXPECT_TRUE(ErrorPending);
  std::string longLine(1 << 20, '1');
  Eval(longLine.c_str());
  EXPECT_FALSE(ErrorPending);
  std::string unbalanced(1 << 20, '"');
  // Nothing is checked about this result; the evaluation only has to return.
  Eval(unbalanced.c_str());
}

TEST_F(EvalTest, BoardGateOnFunctions) {
  // Loading the board's list switches the gate on. LEN is absent from the list and is refused
  // although the interpreter has it, while GADGET is listed but not implemented and gets the other
  // message.
  BoardCommandsLoaded = 1;
  BoardName = u"PicoMite";
  BoardFunctions.clear();
  BoardFunctions[u"ABS"] = u"";
  BoardFunctions[u"GADGET"] = u"";
  Eval("LEN(\"a\")");
  EXPECT_EQ(Error(), "LEN is not available on PicoMite");
  Eval("GADGET(1)");
  EXPECT_EQ(Error(), "GADGET is a PicoMite function that Vantrel does not simulate yet");
  ClearError();
  Run("GADGET = 4");
  EXPECT_FALSE(ErrorPending) << Error();
  // Without a bracket the name reads the variable just assigned, not the board's function.
  EXPECT_EQ(Eval("GADGET").Number(), 4);
  EXPECT_FALSE(ErrorPending) << Error();
  BoardCommandsLoaded = 0;
  BoardFunctions.clear();
  BoardName.clear();
}
