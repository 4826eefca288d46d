// PRINT @ to a row below the last line fills the console with empty lines;
// that row write leaves the view where it was, and the next ordinary line
// scrolls to the end again.
#include <QPlainTextEdit>
#include <QScrollBar>

#include "ide/console_window.h"
#include "ide_fixture.h"
#include "interp/console_model.h"
#include "platform/platform_internal.h"

namespace {

QScrollBar* ConsoleScroll() {
  return static_cast<QPlainTextEdit*>(plat::detail::ControlWidget(kConsoleOutput))->verticalScrollBar();
}

class ConsolePadding : public IdeTest {
 protected:
  // Time slices until the program waits in a PAUSE (or stops).
  void RunToPause() {
    for (int i = 0; i < 200 && RunState == kRunning; ++i) {
      RunTimeSlice();
      AdvanceSimulatedClock(1);
    }
  }
  void PastPause() {
    AdvanceSimulatedClock(2000);
    RunTimeSlice();
    RunToPause();
  }
};

TEST_F(ConsolePadding, PrintAtFarBelowTheEndPadsWithoutScrolling) {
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

}  // namespace
