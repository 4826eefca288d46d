#include <gtest/gtest.h>

#include "interp/run/console_model.h"
#include "interp/run/ide_link.h"
#include "support/program_run.h"

namespace {

class ConsoleModelTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetConsoleModel(); }
  void TearDown() override { ResetConsoleModel(); }
  static std::string Line(int row) { return TextToUtf8(ConsoleLine(row)); }
};

TEST_F(ConsoleModelTest, KeepsAtMost2000Lines) {
  for (int i = 0; i < 2001; ++i) AddOutputLine(IntToText(i));
  EXPECT_EQ(ConsoleLineCount(), 2000);
  EXPECT_EQ(Line(0), "1");
  EXPECT_EQ(Line(1999), "2000");
}

TEST_F(ConsoleModelTest, SetConsoleRowLimitsAndFills) {
  SetConsoleRow(5000);
  EXPECT_EQ(ConsoleLineCount(), 2000);
  EXPECT_EQ(ConsoleRowTarget, 1999);
}

TEST_F(ConsoleModelTest, RowTargetOverwritesThenAppends) {
  for (const char16_t* t : {u"r0", u"r1", u"abcde", u"r3", u"r4"}) AddOutputLine(t);
  SetConsoleRow(2);
  ConsoleWrite(u"XY");
  EXPECT_EQ(Line(2), "XYcde");
  EXPECT_EQ(ConsoleRowTarget, 3);
  ConsoleWrite(u"three");
  EXPECT_EQ(Line(3), "three");
  ConsoleWrite(u"four");
  EXPECT_EQ(ConsoleRowTarget, -1);
  ConsoleWrite(u"new");
  EXPECT_EQ(ConsoleLineCount(), 6);
  EXPECT_EQ(Line(5), "new");
}

TEST_F(ConsoleModelTest, PrintNowAndPrintLines) {
  PendingOutput = u"partial";
  ConsolePrintNow(u"");
  EXPECT_EQ(ConsoleLineCount(), 1);
  EXPECT_EQ(Line(0), "partial");
  ConsolePrintLines(0, u"a\nb\n");
  EXPECT_EQ(ConsoleLineCount(), 3);
  EXPECT_EQ(Line(2), "b");
  ConsolePrintLines(0, u"");
  EXPECT_EQ(ConsoleLineCount(), 3);
}

// The link sees each appended line and each line that falls off the top.
TEST_F(ConsoleModelTest, LinkMirrorsTheLines) {
  struct Recorder : IdeLink {
    int appended = 0, dropped = 0, changed = 0;
    void ConsoleLineAppended(const Text&, bool) override { ++appended; }
    void ConsoleOldestLineDropped(const Text&) override { ++dropped; }
    void ConsoleLineChanged(int, const Text&) override { ++changed; }
  } recorder;
  SetIdeLink(&recorder);
  for (int i = 0; i < 2003; ++i) AddOutputLine(u"x");
  SetConsoleRow(0);
  ConsoleWrite(u"y");
  SetIdeLink(nullptr);
  EXPECT_EQ(recorder.appended, 2003);
  EXPECT_EQ(recorder.dropped, 3);
  EXPECT_EQ(recorder.changed, 1);
}

// A carriage return sends the cursor of the line being built back to its
// start, so what follows overwrites it, as on a terminal; a CR LF pair stays
// text; backspaces move the cursor as before. A tab moves it to the next
// column that is a multiple of 8: past the end it adds blanks, inside the
// line it passes over what stands there.
TEST_F(ConsoleModelTest, CarriageReturnGoesBackToTheLineStart) {
  const struct {
    const char16_t* line;
    const char16_t* put;
    const char16_t* after;
    int back;
  } cases[] = {
      {u"abcdef", u"\rXY", u"XYcdef", 4},
      {u"code 1234", u"\r     XXXX", u"     XXXX", 0},
      {u"abc", u"\r", u"abc", 3},
      {u"step 1", u"\rstep 2\r", u"step 2", 6},
      {u"abc", u"\b\bX\rY", u"YXc", 2},
      {u"abc", u"\r\nd", u"abc\r\nd", 0},
      {u"", u"\rab", u"ab", 0},
      {u"", u"\t", u"        ", 0},
      {u"ab", u"\tc", u"ab      c", 0},
      {u"abcdefg", u"\t", u"abcdefg ", 0},
      {u"abcdefgh", u"\t|", u"abcdefgh        |", 0},
      {u"abcdefghij", u"\r\tX", u"abcdefghXj", 1},
      {u"abcdefghijklmnopq", u"\r\t\t", u"abcdefghijklmnopq", 1},
      {u"abc", u"\b\t", u"abc     ", 0},
  };
  for (const auto& c : cases) {
    Text line = c.line;
    int back = 0;
    PutLineText(line, back, c.put);
    EXPECT_EQ(TextToUtf8(line), TextToUtf8(c.after)) << TextToUtf8(c.put);
    EXPECT_EQ(back, c.back) << TextToUtf8(c.put);
  }
  // The last tab stop of a console row is its end: what follows starts the
  // next row.
  Text line(kConsoleMaxLineLength - 3, u'x');
  int back = 0;
  PutLineText(line, back, u"\tZ");
  ASSERT_EQ(line.size(), size_t(kConsoleMaxLineLength) + 1);
  EXPECT_EQ(line.back(), u'Z');
}

// No console line holds more than kConsoleMaxLineLength characters: a longer
// line wraps onto the lines after it, at the end and on a PRINT @ row alike,
// and so does a pending line as it grows; an INPUT echo is cut.
TEST_F(ConsoleModelTest, LongOutputWrapsAtTheLineLength) {
  const size_t n = kConsoleMaxLineLength;
  AddOutputLine(Text(2 * n + 5, u'a'));
  ASSERT_EQ(ConsoleLineCount(), 3);
  EXPECT_EQ(ConsoleLine(0), Text(n, u'a'));
  EXPECT_EQ(ConsoleLine(2), Text(5, u'a'));

  SetConsoleRow(1);
  ConsoleWrite(Text(n + 2, u'b'));
  EXPECT_EQ(ConsoleLine(1), Text(n, u'b'));
  EXPECT_EQ(ConsoleLine(2), u"bbaaa");
  EXPECT_EQ(ConsoleLineCount(), 3);

  ResetConsoleModel();
  PutPendingText(Text(n, u'c'));
  EXPECT_EQ(ConsoleLineCount(), 0) << "a full line still waits for its end";
  PutPendingText(u"dd");
  ASSERT_EQ(ConsoleLineCount(), 1);
  EXPECT_EQ(ConsoleLine(0), Text(n, u'c'));
  EXPECT_EQ(PendingOutput, u"dd");
  PutPendingText(Text(3 * n, u'e'));
  EXPECT_EQ(ConsoleLineCount(), 4);
  EXPECT_EQ(ConsoleLine(1), u"dd" + Text(n - 2, u'e'));
  EXPECT_EQ(PendingOutput, u"ee");

  SetConsoleLine(0, Text(n + 10, u'f'));
  EXPECT_EQ(ConsoleLine(0), Text(n, u'f'));
}

// The pending text stands on a new last line, or on the row a PRINT @ left
// it on, written over what stands there.
TEST_F(ConsoleModelTest, PendingRowIsWhereTheLineWillStand) {
  int row = -1;
  Text text;
  EXPECT_FALSE(PendingRow(row, text));
  AddOutputLine(u"one");
  AddOutputLine(u"abcdef");
  PutPendingText(u"xy");
  ASSERT_TRUE(PendingRow(row, text));
  EXPECT_EQ(row, 2);
  EXPECT_EQ(text, u"xy");
  FlushConsoleOutput();
  SetConsoleRow(1);
  PutPendingText(u"XY");
  ASSERT_TRUE(PendingRow(row, text));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(text, u"XYcdef");
}

// A line that never ends (PRINT a$; for ever) wraps as it grows: 10 million
// characters printed in pieces leave the console within its lines and their
// length, the pending line included, with the last characters kept.
class EndlessLineTest : public ProgramRunTest<> {};

TEST_F(EndlessLineTest, TheConsoleStaysBounded) {
  ASSERT_TRUE(Start("a$ = STRING$(250, \"x\")\nFOR i = 1 TO 40000\n  PRINT a$;\nNEXT\nPRINT \"end\"\n"));
  for (int slice = 0; slice < 1000 && RunState != kStopped; ++slice) {
    RunSlices(1);
    ASSERT_LE(PendingOutput.size(), size_t(kConsoleMaxLineLength)) << "slice " << slice;
  }
  EXPECT_EQ(ide.status, u"Program finished");
  ASSERT_EQ(ConsoleLineCount(), kConsoleMaxLines);
  size_t total = 0;
  for (int row = 0; row < ConsoleLineCount(); ++row) {
    ASSERT_LE(ConsoleLine(row).size(), size_t(kConsoleMaxLineLength)) << row;
    total += ConsoleLine(row).size();
  }
  EXPECT_LE(total, size_t(kConsoleMaxLines) * kConsoleMaxLineLength);
  // 10,000,000 = 9,765 lines of 1,024 and 640 more.
  EXPECT_EQ(ConsoleLine(kConsoleMaxLines - 1), Text(640, u'x') + u"end");
  EXPECT_EQ(ConsoleLine(kConsoleMaxLines - 2), Text(kConsoleMaxLineLength, u'x'));
}

}  // namespace
