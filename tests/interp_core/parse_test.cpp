/*
 * Checks the helpers that statement parsing is built on. One group shares a cursor: SetParseText
 * loads a text, ParsePos is the position of the next character, counted from 1, and each helper
 * reads from there and moves it on. The other group takes its text as an argument and leaves the
 * cursor out of it, with positions again counted from 1 and 0 for not found. Failures land in the
 * shared error state, which keeps its first message until ClearError.
 */
#include "core_fixture.h"

using ParseTest = CoreTest;

TEST_F(ParseTest, MatchKeywordNeedsAWordBoundary) {
  // A miss still skips leading blanks, so "  PRINT_" leaves the cursor at 3; a match ends just
  // past the word, 8 for "  print x". A $ ends the word, while a letter, dot or underscore
  // continues it.
  struct Case { const char* text; bool match; int posAfter; } cases[] = {
      {"  print x", true, 8}, {"PRINTX", false, 1}, {"PRINT.X", false, 1}, {"PRINT$", true, 6},
      {"  PRINT_", false, 3}, {"print(", true, 6}};
  for (const Case& c : cases) {
    SetParseText(T(c.text));
    EXPECT_EQ(MatchKeyword(u"PRINT"), c.match) << c.text;
    EXPECT_EQ(ParsePos, c.posAfter) << c.text;
  }
}

TEST_F(ParseTest, MatchTokenIsExact) {
  SetParseText(u"  = 5");
  EXPECT_TRUE(MatchToken(u"="));
  EXPECT_EQ(ParsePos, 4);
  // Unlike MatchKeyword, case counts here.
  SetParseText(u"as");
  EXPECT_FALSE(MatchToken(u"AS"));
}

TEST_F(ParseTest, ReadNameTakesOneSuffixAndUpperCases) {
  SetParseText(u"  a.b$(1)");
  EXPECT_EQ(U(ReadName()), "A.B$");
  EXPECT_EQ(PeekCode(), u'(');
  // Only the first % belongs to the name, so the cursor stops on the second one, at 3.
  SetParseText(u"a%%");
  EXPECT_EQ(U(ReadName()), "A%");
  EXPECT_EQ(ParsePos, 3);
  SetParseText(u"  1abc");
  EXPECT_EQ(U(ReadName()), "");
  EXPECT_EQ(ParsePos, 3);
  SetParseText(u"(x");
  EXPECT_EQ(U(ReadName()), "");
  EXPECT_EQ(ParsePos, 1);
}

TEST_F(ParseTest, ExpectStatementEndQuotesTheRestAndFirstErrorWins) {
  SetParseText(u"PAUSE 5 x");
  // Position 8 is the blank before x; the message quotes the rest without it.
  ParsePos = 8;
  ExpectStatementEnd();
  EXPECT_EQ(Error(), "Syntax error near 'x'");
  RaiseError("second");
  EXPECT_EQ(Error(), "Syntax error near 'x'");
  ClearError();
  SetParseText(u"5   ");
  ParsePos = 2;
  ExpectStatementEnd();
  EXPECT_FALSE(ErrorPending);
}

TEST_F(ParseTest, ParseOptionalIntSkipsEmptyArguments) {
  int64_t v = 0;
  SetParseText(u", 2.5");
  EXPECT_TRUE(ParseOptionalInt(v));
  EXPECT_EQ(v, 3);
  SetParseText(u", -2.5");
  EXPECT_TRUE(ParseOptionalInt(v));
  EXPECT_EQ(v, -3);
  // The first call takes one comma and stops at the next, at 3, reporting no value; that second
  // comma then introduces the 7.
  SetParseText(u", , 7");
  EXPECT_FALSE(ParseOptionalInt(v));
  EXPECT_EQ(ParsePos, 3);
  EXPECT_TRUE(ParseOptionalInt(v));
  EXPECT_EQ(v, 7);
  SetParseText(u"   ");
  EXPECT_FALSE(ParseOptionalInt(v));
}

TEST_F(ParseTest, BracketArgumentCounting) {
  int close = -1;
  EXPECT_EQ(CountBracketArguments(u"f()", 2, close), 0);
  EXPECT_EQ(close, 3);
  EXPECT_EQ(CountBracketArguments(u"(  )", 1, close), 0);
  EXPECT_EQ(CountBracketArguments(u"(a)", 1, close), 1);
  EXPECT_EQ(CountBracketArguments(u"(a, (b, c))", 1, close), 2);
  EXPECT_EQ(CountBracketArguments(u"(,)", 1, close), 2);
  EXPECT_EQ(CountBracketArguments(u"(\"x,y\", n)", 1, close), 2);
  // Without a closing bracket the arguments are still counted, but close becomes 0.
  EXPECT_EQ(CountBracketArguments(u"(a, b", 1, close), 2);
  EXPECT_EQ(close, 0);
}

TEST_F(ParseTest, SplitArgumentsRespectsQuotesAndBrackets) {
  std::vector<Text> list;
  SplitArguments(u" a , (1,2) ,b", list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(U(list[0]), "a");
  EXPECT_EQ(U(list[1]), "(1,2)");
  EXPECT_EQ(U(list[2]), "b");
  SplitArguments(u"\"x,y\", z", list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(U(list[0]), "\"x,y\"");
  // An empty text is one empty item, whereas empty brackets count as 0 arguments above.
  SplitArguments(u"", list);
  EXPECT_EQ(list.size(), 1u);
  SplitArguments(u"a,,b", list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(U(list[1]), "");
}

TEST_F(ParseTest, WordSearches) {
  EXPECT_TRUE(IsWholeParenGroup(u"(1)"));
  EXPECT_FALSE(IsWholeParenGroup(u"(1)*(2)"));
  EXPECT_TRUE(IsWholeParenGroup(u"(\")\")"));
  EXPECT_FALSE(ContainsWord(u"I2C2 OPEN", u"I2C"));
  EXPECT_TRUE(ContainsWord(u"I2C2 OPEN", u"OPEN"));
  // The quoted word starts at 8 and is passed over; the bare one starts at 14.
  EXPECT_EQ(FindWordOutsideQuotes(u"IF a$=\"then\" then x", u"then"), 14);
  EXPECT_EQ(FindWordOutsideQuotes(u"A=ATHEN", u"then"), 0);
}

TEST_F(ParseTest, NameUtilities) {
  EXPECT_EQ(U(BaseName(u"A.B(1)")), "A");
  EXPECT_EQ(U(NameBeforeParen(u"X$(1,2)")), "X$");
  EXPECT_EQ(U(StripTypeSuffix(u"N%")), "N");
  EXPECT_EQ(U(StripTypeSuffix(u"")), "");
  EXPECT_EQ(SkipBlanks(u" \t\r\nx", 1), 5);
  EXPECT_EQ(SkipBlanks(u"  ", 1), 3);
}

TEST_F(ParseTest, RoundingHelpersNeverConvertOutOfRange) {
  EXPECT_EQ(RoundHalfAway(2.5), 3);
  EXPECT_EQ(RoundHalfAway(-2.5), -3);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  // Values beyond 64 bits clamp to the nearest limit, and NaN gives 0.
  EXPECT_EQ(RoundHalfAway(1e300), INT64_MAX);
  EXPECT_EQ(RoundHalfAway(-1e300), INT64_MIN);
  EXPECT_EQ(RoundHalfAway(std::nan("")), 0);
  int64_t out = 0;
  EXPECT_FALSE(CheckedRound(1e20, 0, 100, "too big", out));
  EXPECT_EQ(Error(), "too big");
}

// Copies of rests made inside one another each keep their own text, an
// outer copy's text stays whole while inner ones come and go (they reuse
// room from earlier copies), and a copy of a long rest holds all of it.
TEST_F(ParseTest, NestedRestCopiesKeepTheirOwnTexts) {
  const Text longRest(5000, u'x');
  for (int round = 0; round < 2; ++round) {
    RestCopy outer(u"outer 1, 2");
    {
      RestCopy inner(u"inner");
      {
        RestCopy innermost(longRest);
        EXPECT_EQ(static_cast<const Text&>(innermost), longRest);
      }
      EXPECT_EQ(U(inner), "inner");
      // Made after innermost has ended but while outer and inner still live, so any room it reuses
      // must not be theirs.
      RestCopy second(u"second, 3");
      EXPECT_EQ(U(second), "second, 3");
      EXPECT_EQ(U(inner), "inner");
    }
    RestCopy again(u"a");
    EXPECT_EQ(U(again), "a");
    EXPECT_EQ(U(outer), "outer 1, 2");
  }
}
