#include <gtest/gtest.h>

#include "interp/console_model.h"
#include "interp/ide_link.h"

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

}  // namespace
