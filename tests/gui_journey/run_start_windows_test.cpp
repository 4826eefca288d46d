// A first-time user types a program into the editor and runs it: the
// console and the windows of the modules the program uses appear at the run
// start, however the run is started, as they do when a file is loaded.
#include <functional>

#include "board/board_list.h"
#include "ide/settings.h"
#include "interp/run/console_model.h"
#include "interp/run/runctl.h"
#include "journey_fixture.h"
#include "media/services.h"

namespace {

class RunStartWindowsTest : public JourneyTest {
 protected:
  // Main-loop passes over the waiting events, then until the run has
  // stopped or paused (bounded).
  void Settle() {
    ide_session::RunWaitingPasses();
    for (int i = 0; i < 200 && RunState != kStopped && !Paused; ++i) MainLoopPass();
  }
  void HideWindows() {
    if (RunState != kStopped) Command(kCmdStop);
    ShowConsole(false);
    ShowDisplayWindow(false);
    Pump();
  }
  bool ConsoleUp() { return ConsoleShown && IsWindowShown(kConsoleWindow); }
  std::string Output() { return plat::GetControlText(kConsoleOutput); }
};

// F5 in the editor, Run on the menu, Step from the start and RUN in the
// command box each show the console and the Display window of a typed
// program that prints and draws.
TEST_F(RunStartWindowsTest, EveryRunStartShowsTheProgramsWindows) {
  plat::SetControlFocus(kCodeEditor);
  Type("print \"hi\"\nIF 0 THEN PIXEL 1, 1\n");
  ASSERT_FALSE(ConsoleUp()) << "a fresh start shows no console";
  ASSERT_FALSE(IsWindowShown(kDisplayWindow));
  const struct {
    const char* how;
    std::function<void()> start;
    bool finishes;
  } starts[] = {
      {"F5 in the editor", [this] { Key(Qt::Key_F5); }, true},
      {"Run on the menu", [this] { Menu(kCmdRun); }, true},
      {"Step from the start", [this] { Menu(kCmdStep); }, false},
      {"RUN in the command box",
       [this] {
         plat::SetControlText(kCommandBox, "RUN");
         ide_session::PostMenu(kCmdCommandEnter, kBreakWindow);
       },
       true},
  };
  for (const auto& s : starts) {
    SCOPED_TRACE(s.how);
    HideWindows();
    s.start();
    Settle();
    EXPECT_TRUE(ConsoleUp());
    EXPECT_TRUE(IsWindowShown(kDisplayWindow));
    if (s.finishes) {
      EXPECT_EQ(RunState, kStopped);
      EXPECT_NE(Output().find("hi"), std::string::npos) << Output();
    } else {
      EXPECT_TRUE(Paused);
    }
  }
}

// The words that show the console are the ones a load uses (PRINT, ?,
// INPUT, INKEY$, WAITKEY, never inside a comment or a string), and module
// windows open only while Open Used Modules is on.
TEST_F(RunStartWindowsTest, TheRunStartFollowsTheLoadRule) {
  const struct {
    const char* program;
    bool openUsed, console, display;
  } cases[] = {
      {"x = 1\n", true, false, false},
      {"? 1\n", true, true, false},
      {"' print it\nx$ = \"print\"\n", true, false, false},
      {"k$ = INKEY$\n", true, true, false},
      {"IF 0 THEN BOX 0, 0, 2, 2\n", true, false, true},
      {"PRINT 1\nIF 0 THEN BOX 0, 0, 2, 2\n", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    HideWindows();
    OpenUsedModules = c.openUsed;
    SetEditorText(BytesToText(c.program));
    Menu(kCmdRun);
    Settle();
    EXPECT_EQ(RunState, kStopped);
    EXPECT_EQ(ConsoleUp(), c.console);
    EXPECT_EQ(IsWindowShown(kDisplayWindow), c.display);
  }
}

// Text a program writes other than with PRINT (a listing, drive A:'s
// files, a MATH table, the pin list, the stepper's status) shows the console
// as PRINT's does; a program that writes nothing leaves it hidden.
TEST_F(RunStartWindowsTest, OutputOtherThanPrintShowsTheConsole) {
  ASSERT_TRUE(SelectBoardByName(u"PicoMiteRP2350"));  // STEPPER
  const struct {
    const char* program;
    bool console;
  } cases[] = {
      {"LIST\n", true},
      {"FILES\n", true},
      {"DIM a(1)\nMATH M_PRINT a()\n", true},
      {"LIST PINS\n", true},
      {"STEPPER INIT\nSTEPPER STATUS\n", true},
      {"x = 1\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    HideWindows();
    SetEditorText(BytesToText(c.program));
    Menu(kCmdRun);
    Settle();
    EXPECT_EQ(LastEndStatus, u"Program finished");
    EXPECT_EQ(ConsoleUp(), c.console);
  }
}

}  // namespace
