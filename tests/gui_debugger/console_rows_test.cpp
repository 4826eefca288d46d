// PRINT @ on a full console: the window rewrites that row alone and leaves
// the view where the user put it; new lines still scroll to the end.
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QFontMetrics>
#include <QImage>

#include <chrono>
#include <sstream>

#include "ide/console_window.h"
#include "ide_fixture.h"
#include "interp/run/console_model.h"
#include "platform/platform_internal.h"

namespace {

QScrollBar* ConsoleScroll() {
  return static_cast<QPlainTextEdit*>(plat::detail::ControlWidget(kConsoleOutput))->verticalScrollBar();
}

std::vector<std::string> WindowLines() {
  std::vector<std::string> lines;
  std::stringstream in(plat::GetControlText(kConsoleOutput));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ConsoleRows : public IdeTest {
 protected:
  // Time slices until the program waits in a PAUSE (or stops).
  void RunToPause() {
    for (int i = 0; i < 200 && RunState == kRunning; ++i) {
      RunTimeSlice();
      AdvanceSimulatedClock(1);
    }
  }
  // Runs a program typed into the editor to its first PAUSE, with the
  // console's pending text and the cursor shown as the window would.
  void RunTypedToPause(const char* program) {
    ShowConsole(true);
    Type(program);
    ASSERT_TRUE(RunProgram());
    RunToPause();
    ASSERT_EQ(RunState, kTimedWait);
    ShowPendingConsoleText();
    ShowConsoleCursor();
  }
  void PastPause() {
    AdvanceSimulatedClock(2000);
    RunTimeSlice();
    RunToPause();
  }
};

TEST_F(ConsoleRows, PrintAtOnAFullConsoleRewritesOneRowAndKeepsTheView) {
  ShowConsole(true);
  Type("FOR i = 1 TO 2100 : PRINT \"line\"; i : NEXT\n"
       "PAUSE 1000\n"
       "PRINT @(0, 60) \"row5\"; : PRINT \"!\"\n"
       "PAUSE 1000\n"
       "PRINT @(0, 12 * 1999) \"bottom\"\n"
       "PAUSE 1000\n"
       "PRINT \"appended\"\n"
       "PAUSE 1000\n");
  ASSERT_TRUE(RunProgram());
  RunToPause();
  ASSERT_EQ(RunState, kTimedWait);
  ASSERT_EQ(ConsoleLineCount(), kConsoleMaxLines);
  const std::vector<std::string> before = WindowLines();
  ASSERT_EQ(before.size(), 2000u);
  ASSERT_EQ(before[5], "line 106");

  // The user scrolls back to look at the older lines.
  ConsoleScroll()->setValue(40);
  PastPause();
  ASSERT_EQ(RunState, kTimedWait);
  std::vector<std::string> expected = before;
  expected[5] = "row5!106";
  EXPECT_EQ(WindowLines(), expected);
  EXPECT_EQ(ConsoleScroll()->value(), 40) << "a row write does not scroll";

  PastPause();
  expected[1999] = "bottom100";
  EXPECT_EQ(WindowLines(), expected);
  EXPECT_EQ(ConsoleScroll()->value(), 40);
  EXPECT_EQ(plat::TextLineCount(kConsoleOutput), 2000);

  // An appended line drops the oldest and scrolls to the newest.
  PastPause();
  expected.erase(expected.begin());
  expected.push_back("appended");
  EXPECT_EQ(WindowLines(), expected);
  EXPECT_EQ(ConsoleScroll()->value(), ConsoleScroll()->maximum());
  auto* area = static_cast<QPlainTextEdit*>(plat::detail::ControlWidget(kConsoleOutput));
  EXPECT_EQ(area->document()->availableUndoSteps(), 0) << "dropped and rewritten lines are not kept";
}

// A line break inside one console line (PRINT CHR$(10)) stays inside that
// line in the window, so later row writes still land on the right row.
TEST_F(ConsoleRows, ALineBreakInsideALineKeepsTheRowsInStep) {
  StartConsoleAfresh();
  for (const char16_t* t : {u"zero", u"one\ntwo", u"three"}) AddOutputLine(t);
  ASSERT_EQ(plat::TextLineCount(kConsoleOutput), 3);
  SetConsoleRow(2);
  ConsoleWrite(u"THREE");
  const std::vector<std::string> expected = {"zero", "one two", "THREE"};
  EXPECT_EQ(WindowLines(), expected);
  EXPECT_EQ(TextToUtf8(ConsoleLine(1)), "one\ntwo") << "the console keeps its text";
}

// PRINT @ to a row below the last line fills the console with empty lines;
// that row write leaves the view where it was, and the next ordinary line
// scrolls to the end again.
TEST_F(ConsoleRows, PrintAtFarBelowTheEndPadsWithoutScrolling) {
  ShowConsole(true);
  Type("FOR i = 1 TO 100 : PRINT \"line\"; i : NEXT\n"
       "PAUSE 1000\n"
       "PRINT @(0, 12 * 1500) \"far\"\n"
       "PAUSE 1000\n"
       "PRINT \"next\"\n"
       "PAUSE 1000\n");
  // Where the view is before the row write: still at the newest line, or
  // scrolled back by the user.
  struct Case {
    const char* name;
    bool atEnd;
  };
  for (const Case& c : {Case{"view at the end", true}, Case{"view scrolled back", false}}) {
    SCOPED_TRACE(c.name);
    StartConsoleAfresh();
    ASSERT_TRUE(RunProgram());
    RunToPause();
    ASSERT_EQ(RunState, kTimedWait);
    ASSERT_EQ(ConsoleLineCount(), 100);
    ASSERT_EQ(ConsoleScroll()->value(), ConsoleScroll()->maximum()) << "output lines scroll to the end";
    if (!c.atEnd) ConsoleScroll()->setValue(40);
    const int view = ConsoleScroll()->value();

    PastPause();
    ASSERT_EQ(RunState, kTimedWait);
    EXPECT_EQ(ConsoleLineCount(), 1501);
    EXPECT_EQ(plat::TextLineCount(kConsoleOutput), 1501);
    EXPECT_EQ(TextToUtf8(ConsoleLine(1500)), "far");
    EXPECT_EQ(TextToUtf8(ConsoleLine(1499)), "");
    EXPECT_EQ(ConsoleScroll()->value(), view) << "padding lines do not scroll";
    EXPECT_LT(ConsoleScroll()->value(), ConsoleScroll()->maximum());

    PastPause();
    EXPECT_EQ(ConsoleLineCount(), 1502);
    EXPECT_EQ(TextToUtf8(ConsoleLine(1501)), "next");
    EXPECT_EQ(ConsoleScroll()->value(), ConsoleScroll()->maximum()) << "a new line scrolls to the end";
    EndProgramRun(u"Stopped");
  }
}

// The output area shows the program's cursor as a block where its next text
// goes, filled with the text colour; it follows the program, hides and shows
// with ESC[?25l / ESC[?25h, and goes when the run ends.
TEST_F(ConsoleRows, TheProgramsCursorShowsWhereItsNextTextGoes) {
  ASSERT_NO_FATAL_FAILURE(RunTypedToPause("E$ = CHR$(27) + \"[\"\n"
                                          "PRINT \"abc\";\n"
                                          "PAUSE 1000\n"
                                          "PRINT E$ \"?25l\";\n"
                                          "PAUSE 1000\n"
                                          "PRINT E$ \"?25h\" E$ \"1;2H\";\n"
                                          "PAUSE 1000\n"));
  int line = -1, column = -1;
  ASSERT_TRUE(plat::GetTextMarker(kConsoleOutput, line, column));
  EXPECT_EQ(line, 0);
  EXPECT_EQ(column, 3);

  // The block is drawn: the blank cell after "abc" takes the text colour.
  auto* area = static_cast<QPlainTextEdit*>(plat::detail::ControlWidget(kConsoleOutput));
  area->resize(400, 200);
  QTextCursor at(area->document()->findBlockByNumber(0));
  at.setPosition(3);
  const QRect caret = area->cursorRect(at);
  const int cellWidth = QFontMetrics(area->font()).horizontalAdvance(QLatin1Char('M'));
  const QPoint middle(caret.left() + cellWidth / 2, caret.center().y());
  const QColor text = area->palette().color(QPalette::Text);
  EXPECT_EQ(area->viewport()->grab().toImage().pixelColor(middle).rgb(), text.rgb());

  PastPause();
  ShowPendingConsoleText();
  ShowConsoleCursor();
  EXPECT_FALSE(plat::GetTextMarker(kConsoleOutput, line, column)) << "hidden by ESC[?25l";
  EXPECT_NE(area->viewport()->grab().toImage().pixelColor(middle).rgb(), text.rgb());

  PastPause();
  ShowPendingConsoleText();
  ShowConsoleCursor();
  ASSERT_TRUE(plat::GetTextMarker(kConsoleOutput, line, column)) << "shown again by ESC[?25h";
  EXPECT_EQ(line, 0);
  EXPECT_EQ(column, 1);

  EndProgramRun(u"Stopped");
  ShowConsoleCursor();
  EXPECT_FALSE(plat::GetTextMarker(kConsoleOutput, line, column)) << "no program, no cursor";
}

// A program that moves the cursor about its row with the terminal's codes
// costs the window what one printing backspaces does: 20,000 moves once took
// 6 to 13 seconds, each rewriting the row in the window, and now a fraction
// of one. The bound is a generous outer one; the row still reads right.
TEST_F(ConsoleRows, CursorMovesAlongARowCostNoWindowWorkEach) {
  const struct {
    const char* move;
    std::string row;
  } cases[] = {
      {"9999C", std::string(1023, ' ') + "!"},
      {"1C", std::string(1023, ' ') + "!"},
      {"D", "!"},
      {"1;5H", "    !"},
  };
  ShowConsole(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.move);
    StartConsoleAfresh();
    Type(std::string("FOR i = 1 TO 20000 : PRINT CHR$(27) + \"[") + c.move + "\"; : NEXT\nPRINT \"!\"\n");
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunProgram());
    while (RunState != kStopped && std::chrono::steady_clock::now() - started < std::chrono::seconds(60)) {
      RunTimeSlice();
      ShowPendingConsoleText();
      AdvanceSimulatedClock(1);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_EQ(RunState, kStopped);
    EXPECT_EQ(WindowLines(), std::vector<std::string>{c.row});
  }
}

// The colour the output area gives the character at `column` of `line`.
QColor ShownColour(int line, int column) {
  auto* area = static_cast<QPlainTextEdit*>(plat::detail::ControlWidget(kConsoleOutput));
  const QTextBlock block = area->document()->findBlockByNumber(line);
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    if (column >= f.position() - block.position() && column < f.position() - block.position() + f.length())
      return f.charFormat().foreground().color();
  }
  return {};
}

// The console is a terminal: a UTF-8 run of bytes shows as its character,
// any other byte as the character of its number, and the colours and the
// cursor, which count bytes, land on the characters shown.
TEST_F(ConsoleRows, BytesShowAsATerminalShowsThem) {
  ASSERT_NO_FATAL_FAILURE(RunTypedToPause("E$ = CHR$(27) + \"[\"\n"
                                          "PRINT CHR$(200) \"\xE2\x86\x92\" E$ \"31m\" \"red\" E$ \"0m\" \"!\"\n"
                                          "PRINT \"\xC3\xA9\xE2\x86\x92\";\n"
                                          "PAUSE 1000\n"));
  const std::vector<std::string> lines = WindowLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "\xC3\x88\xE2\x86\x92red!");
  EXPECT_EQ(lines[1], "\xC3\xA9\xE2\x86\x92");
  EXPECT_EQ(ConsoleLine(0).size(), 8u) << "the console keeps the bytes";
  EXPECT_EQ(ShownColour(0, 2).rgb(), QColor(0xCD0000).rgb());
  EXPECT_EQ(ShownColour(0, 4).rgb(), QColor(0xCD0000).rgb());
  EXPECT_NE(ShownColour(0, 1).rgb(), QColor(0xCD0000).rgb());
  EXPECT_NE(ShownColour(0, 5).rgb(), QColor(0xCD0000).rgb());
  int line = -1, column = -1;
  ASSERT_TRUE(plat::GetTextMarker(kConsoleOutput, line, column));
  EXPECT_EQ(line, 1);
  EXPECT_EQ(column, 2);
}

}  // namespace
