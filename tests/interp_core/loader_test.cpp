#include "core_fixture.h"

#include "media/services.h"

using LoaderTest = CoreTest;

namespace {
std::string Stmt(int i) { return TextToUtf8(StatementTable[i].Text); }
}  // namespace

TEST_F(LoaderTest, LineNumbersAndLabels) {
  PrepareProgramText(u"10 PRINT 1\n10PRINT 1\nstart: x = 1 : y = 2\nELSE: PRINT\n");
  ASSERT_EQ(StatementCount, 6);
  EXPECT_EQ(LabelMap.at(u"10"), 1);
  EXPECT_EQ(Stmt(1), "PRINT 1");
  EXPECT_EQ(Stmt(2), "10PRINT 1");
  EXPECT_EQ(LabelMap.at(u"START"), 3);
  EXPECT_EQ(StatementTable[3].StartColumn, 7);
  EXPECT_EQ(StatementTable[3].EndColumn, 12);
  EXPECT_EQ(StatementTable[4].StartColumn, 15);
  EXPECT_EQ(StatementTable[4].EndColumn, 20);
  EXPECT_EQ(Stmt(5), "ELSE");
  EXPECT_EQ(Stmt(6), "PRINT");
  EXPECT_EQ(LabelMap.count(u"ELSE"), 0u);
}

// Continued lines are one statement line; each statement is told at the
// line it starts in, its columns on that line. Multi-line comments keep
// their lines, so the lines after them keep their numbers.
TEST_F(LoaderTest, ContinuedLinesAndMultiLineComments) {
  PrepareProgramText(u"x = 1 + _\n    2 : y = 3 : _\n  PRINT \"a\n/* c\nz = 1\n */ w = 2\nlast: PRINT 4 _");
  ASSERT_EQ(StatementCount, 4);
  EXPECT_EQ(Stmt(1), "x = 1 + 2");
  EXPECT_EQ(StatementTable[1].SourceLine, 1);
  EXPECT_EQ(Stmt(2), "y = 3");
  EXPECT_EQ(StatementTable[2].SourceLine, 2);
  EXPECT_EQ(StatementTable[2].StartColumn, 8);
  EXPECT_EQ(StatementTable[2].EndColumn, 13);
  EXPECT_EQ(Stmt(3), "PRINT \"a\"");
  EXPECT_EQ(StatementTable[3].SourceLine, 3);
  EXPECT_EQ(StatementTable[3].StartColumn, 2);
  EXPECT_EQ(StatementTable[3].EndColumn, 10);
  EXPECT_EQ(Stmt(4), "PRINT 4 _");
  EXPECT_EQ(StatementTable[4].SourceLine, 7);
  EXPECT_EQ(LabelMap.at(u"LAST"), 4);
  EXPECT_TRUE(PrepareProblemMessage.empty());
  PrepareProgramText(u"PRINT 1\nSUB s\n  /*\n  */\nEND SUB\n/*\n*/");
  EXPECT_EQ(StatementCount, 3);
  EXPECT_EQ(PrepareProblemLine, 3);
  EXPECT_EQ(TextToUtf8(PrepareProblemMessage),
            "A multi-line comment /* */ cannot be used inside a SUB or FUNCTION: use ' or REM");
}

// A " _" inside a string goes on too, and takes its blank with it; one in a
// comment does not. Lines that only continue keep the line short however
// many there are.
TEST_F(LoaderTest, ContinuationInStringsAndLinesThatOnlyContinue) {
  PrepareProgramText(u"PRINT \"abc _\n   def\" : x = 1 _\n  + 2 ' c \"q _\nPRINT 3");
  ASSERT_EQ(StatementCount, 3);
  EXPECT_EQ(Stmt(1), "PRINT \"abcdef\"");
  EXPECT_EQ(StatementTable[1].SpanLines, 1);
  EXPECT_EQ(Stmt(2), "x = 1 + 2");
  EXPECT_EQ(StatementTable[2].SourceLine, 2);
  EXPECT_EQ(StatementTable[2].StartColumn, 10);
  EXPECT_EQ(Stmt(3), "PRINT 3");
  EXPECT_EQ(StatementTable[3].SourceLine, 4);
  std::u16string only = u"x = 1 _\n";
  for (int i = 0; i < 100000; ++i) only += u" _\n";
  PrepareProgramText(only + u" + 1\nPRINT x");
  ASSERT_EQ(StatementCount, 2);
  EXPECT_EQ(Stmt(1), "x = 1 + 1");
  EXPECT_EQ(StatementTable[1].SpanLines, 100001);
  EXPECT_EQ(StatementTable[2].SourceLine, 100003);
  EXPECT_TRUE(PrepareProblemMessage.empty());
}

// A line, or a line joined from several, of more than 255 characters is the
// program's problem at the line it starts in; 255 are fine.
TEST_F(LoaderTest, LinesPastTheBoardsLimitAreRefusedWhereTheyStart) {
  struct Case {
    std::u16string text;
    int line;  // 0: no problem
    bool joined;
  };
  const std::u16string long255(255 - 6, u'a');
  const Case cases[] = {
      {u"PRINT 1\nx$ = \"" + long255.substr(1) + u"\"", 0, false},
      {u"PRINT 1\nx$ = \"" + long255 + u"\"\r\nPRINT 2", 2, false},
      {u"PRINT 1\nx = 1 _\n" + std::u16string(250, u' ') + u"+ 2", 0, false},
      {u"PRINT 1\nx = 1 _\n" + std::u16string(253, u' ') + u"+ 2", 2, true},
      {u"PRINT 1\n\nx = 1 + _\n 2 + _\n" + std::u16string(249, u'3'), 3, true},
      {u"'" + std::u16string(255, u'c'), 1, false},
  };
  for (const Case& c : cases) {
    PrepareProgramText(c.text);
    EXPECT_EQ(PrepareProblemLine, c.line) << U(c.text).substr(0, 20);
    if (c.line == 0) continue;
    EXPECT_EQ(U(PrepareProblemMessage), c.joined ? "Line too long when joined with _ (the board allows 255 characters in a "
                                                   "joined line)"
                                                 : "Line too long (the board allows 255 characters in a line)");
  }
}

// NUL bytes and Ctrl-Z after the last line end the text; one with code after
// it is left where it stands.
TEST_F(LoaderTest, FilePaddingEndsTheText) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {std::u16string(u"END\n\0\0\0", 7), u"END\n"},
      {u"END\r\n\x1A\r\n", u"END\r\n"},
      {std::u16string(u"END\x1A\0 \n\0", 8), u"END"},
      {std::u16string(u"a\0b\n", 4), std::u16string(u"a\0b\n", 4)},
      {u"a\x1A b", u"a\x1A b"},
      {std::u16string(u"\0", 1), u""},
      {u"", u""},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(std::u16string(WithoutFilePadding(text)), want);
}

TEST_F(LoaderTest, SplittingRespectsIfQuotesAndComments) {
  PrepareProgramText(
      u"IF a THEN b = 1 : c = 2 ELSE d = 3\nIF a THEN : b = 1\nPRINT \"a:b'c\"\nx = 1 ' note: y = 2\n"
      u"REM x\nrem\nREMARK = 5\na=1::b=2\nlast:");
  std::vector<std::string> want = {"IF a THEN b = 1 : c = 2 ELSE d = 3", "IF a THEN", "b = 1", "PRINT \"a:b'c\"",
                                   "x = 1", "REMARK = 5", "a=1", "b=2"};
  ASSERT_EQ(StatementCount, int(want.size()));
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(Stmt(int(i) + 1), want[i]);
  EXPECT_EQ(LabelMap.at(u"LAST"), StatementCount + 1);
  EXPECT_EQ(StatementTable[7].SourceLine, 8);
}

TEST_F(LoaderTest, RemRunsToTheEndOfItsLine) {
  struct Case {
    const char16_t* line;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {u"REM Repo: https://example.com", {}},
      {u"REM x: PRINT \"bad\"", {}},
      {u"rem", {}},
      {u"x = 1 : REM note: y = 2", {"x = 1"}},
      {u"10 REM a: b", {}},
      {u"top: REM a: b", {}},
      {u"REMARK = 5 : y = 2", {"REMARK = 5", "y = 2"}},
      {u"PRINT \"REM: a\" : y = 2", {"PRINT \"REM: a\"", "y = 2"}},
      {u"IF a THEN PRINT 1 : REM x: PRINT 2", {"IF a THEN PRINT 1 : REM"}},
      {u"IF a THEN REM x ELSE PRINT 2", {"IF a THEN REM"}},
      {u"IF a THEN PRINT 1 ELSE REM x: PRINT 2", {"IF a THEN PRINT 1 ELSE REM"}},
      {u"IF a THEN PRINT REMAINS : y = 1", {"IF a THEN PRINT REMAINS : y = 1"}},
  };
  for (const Case& c : cases) {
    PrepareProgramText(c.line);
    std::vector<std::string> got;
    for (int i = 1; i <= StatementCount; ++i) got.push_back(Stmt(i));
    EXPECT_EQ(got, c.want) << U(Text(c.line));
  }
}

TEST_F(LoaderTest, LibraryComesFirstWithNegativeLines) {
  LibraryText = u"a=1\nb=2\nc=3";
  PrepareProgramText(u"d=4\ne=5");
  LibraryText.clear();
  ASSERT_EQ(StatementCount, 5);
  int want[] = {-1, -2, -3, 1, 2};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(StatementTable[i + 1].SourceLine, want[i]);
  EXPECT_EQ(U(LineRefText(-3)), "Library line 3");
  EXPECT_EQ(U(LineRefText(7)), "Line 7");
}

TEST_F(LoaderTest, CsubBlocks) {
  PrepareProgramText(u"CSUB mine(integer)\n00000000 4770477\nEND CSUB\nx = 1");
  ASSERT_EQ(StatementCount, 1);
  EXPECT_EQ(Stmt(1), "x = 1");
  EXPECT_EQ(CsubMap.at(u"MINE"), 1);
  ASSERT_EQ(CsubProblems.size(), 1u);
  EXPECT_EQ(U(CsubProblems.begin()->first), "2");
  EXPECT_NE(U(CsubProblems.begin()->second).find("4770477 isn't a hex word"), std::string::npos);
}

// A text too large to prepare is refused whole, and nothing of the program
// prepared before it is left for the run or the check to find.
TEST_F(LoaderTest, TooLargeTextLeavesNoEarlierTables) {
  PrepareProgramText(u"CSUB mine(integer)\n00000000 4770477\nEND CSUB\nx = 1");
  ASSERT_EQ(CsubProblems.size(), 1u);
  PrepareProgramText(Text(size_t(kMaxProgramChars) + 1, u':'));
  EXPECT_EQ(StatementCount, 0);
  EXPECT_TRUE(CsubProblems.empty());
  EXPECT_EQ(U(PrepareProblemMessage), "Program too large: the program has 1048577 characters (at most 1048576)");
  EXPECT_EQ(PrepareProblemLine, 0);
}

// Font data are 32-bit words of eight hex digits, each word's bytes lowest
// first: 01200C08 is width 8, height 12, first code 32, one character.
TEST_F(LoaderTest, DefineFontFillsItsSlot) {
  PrepareProgramText(u"DEFINEFONT #9\n01200C08 00FF00FF\n  &H00FF00FF, 00FF00FF ' rows\nEND DEFINEFONT\nx = 1");
  EXPECT_EQ(StatementCount, 1);
  EXPECT_EQ(FontTable[9].Width, 8);
  EXPECT_EQ(FontTable[9].Height, 12);
  EXPECT_EQ(FontTable[9].FirstChar, 32);
  EXPECT_EQ(FontTable[9].CharCount, 1);
  EXPECT_EQ(FontTable[9].Bitmap.size(), 96u);
  EXPECT_EQ(U(FontTable[9].Bitmap.substr(0, 16)), "1111111100000000");
  EXPECT_TRUE(PrepareProblemMessage.empty());
  PrepareProgramText(u"DEFINEFONT #17\n01200C08 FF\nEND DEFINEFONT");
  EXPECT_EQ(FontTable[9].Width, 0);
  EXPECT_TRUE(PrepareProblemMessage.empty());
}

TEST_F(LoaderTest, DefineFontDataShortOrLongStillFillTheSlot) {
  // 8 x 12 x 1 needs 12 bytes: four leave the other rows unset, fourteen
  // leave the last two unread.
  PrepareProgramText(u"x = 1\nDEFINEFONT #9\n01200C08 000000FF\nEND DEFINEFONT");
  EXPECT_TRUE(PrepareProblemMessage.empty());
  EXPECT_EQ(FontTable[9].Width, 8);
  EXPECT_EQ(FontTable[9].Height, 12);
  EXPECT_EQ(FontTable[9].FirstChar, 32);
  EXPECT_EQ(FontTable[9].CharCount, 1);
  EXPECT_EQ(U(FontTable[9].Bitmap), "11111111" + std::string(88, '0'));
  PrepareProgramText(u"DEFINEFONT #10\n01200C08 " + Text(24, u'0') + u"FFFFFFFF\nEND DEFINEFONT");
  EXPECT_EQ(U(FontTable[10].Bitmap), std::string(96, '0'));
  // The header alone: every pixel unset.
  PrepareProgramText(u"DEFINEFONT #11\n02410202\nEND DEFINEFONT");
  EXPECT_EQ(U(FontTable[11].Bitmap), "00000000");
  // Fewer than eight digits make no header: the slot stays empty.
  PrepareProgramText(u"DEFINEFONT #12\n0241020\nEND DEFINEFONT");
  EXPECT_EQ(FontTable[12].Width, 0);
}

TEST_F(LoaderTest, DefineFontLastWordCutShortKeepsItsBytesInPlace) {
  // The digits a last word has are its upper bytes; the missing ones are 0.
  PrepareProgramText(u"DEFINEFONT #9\n01200C08 00FF\nEND DEFINEFONT");
  EXPECT_EQ(U(FontTable[9].Bitmap), std::string(16, '0') + "11111111" + std::string(72, '0'));
  // A lone last digit, half a byte, is dropped.
  PrepareProgramText(u"DEFINEFONT #9\n01200C08 FFF\nEND DEFINEFONT");
  EXPECT_EQ(U(FontTable[9].Bitmap), std::string(24, '0') + "11111111" + std::string(64, '0'));
}

TEST_F(LoaderTest, DataItemsAndLineHelpers) {
  PrepareProgramText(u"DATA 1, \"a,b\" , x\nDATA\nPRINT 1");
  CollectDataItems();
  ASSERT_EQ(DataItemCount, 4);
  EXPECT_EQ(U(DataItems[1]), "\"a,b\"");
  EXPECT_EQ(U(DataItems[3]), "");
  EXPECT_EQ(DataItemStatement[3], 2);
  EXPECT_EQ(CountLines(u"a"), 1);
  EXPECT_EQ(CountLines(u"a\n"), 1);
  EXPECT_EQ(CountLines(u"\n\n"), 2);
  EXPECT_EQ(CountLines(u""), 0);
  PrepareProgramText(u"a=1\nb=1\nc=1\nd=1\ne=1:f=1:g=1\nh=1");
  EXPECT_EQ(StatementIndexForLine(5, 2), 7);
  EXPECT_EQ(StatementIndexForLine(5, 5), 5);
  EXPECT_EQ(StatementIndexForLine(0, 0), StatementCount + 1);
  EXPECT_EQ(StatementIndexForLine(99, 0), StatementCount + 1);
}

TEST_F(LoaderTest, StripCommentsAndStrings) {
  EXPECT_EQ(U(StripCommentsAndStrings(u"PRINT \"ab\" ' c\nx=1 REM y\nREMARK", false)), "PRINT \"  \" \nx=1 \nREMARK");
  EXPECT_EQ(U(StripCommentsAndStrings(u"a$=\"x'y\"", true)), "a$=\"x'y\"");
}

TEST_F(LoaderTest, OddInputNeverCrashes) {
  std::string junk;
  for (int i = 0; i < 4096; ++i) junk += char(i * 37 % 256);
  PrepareProgramText(BytesToText(junk));
  PrepareProgramText(Text(1 << 20, u'"'));
  PrepareProgramText(u"DEFINEFONT #1\n&H41");
  PrepareProgramText(u"CSUB x");
  EXPECT_EQ(StatementCount, 0);
}
