// Help > What works through the whole application: the window is made on
// first use with the overview text, closing destroys it, and opening it again
// builds it anew (events posted to the new window still arrive). Also the
// board button, which opens the board menu only while no program runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>

#include "board/board_list.h"
#include "deploy/what_works.h"
#include "ide/ids.h"
#include "ide/program_file.h"
#include "ide/startup.h"
#include "ide/what_works_window.h"
#include "interp/run/runctl.h"
#include "interp/program/text.h"
#include "platform/platform.h"
#include "support/ide_session_test.h"

namespace fs = std::filesystem;

namespace {

class WhatWorksWindowTest : public IdeSessionTest {
 protected:
  void SetUp() override {
    MakeTestFolder("vantrel_whatworks");
    ide_session::UseSettingsFolder(dir_);
    StartSession();
  }
  void TearDown() override {
    ClosePopup();
    IdeSessionTest::TearDown();
  }
  // Posts a window event and runs main-loop passes until the queue is empty.
  void WindowEvent(plat::EventKind kind, int window) {
    ide_session::PostWindowEvent(kind, window);
    ide_session::RunWaitingPasses();
  }
  void ClickBoardButton() {
    ide_session::PostControl(kBoardButton, kPicoWindow);
    ide_session::RunWaitingPasses();
  }
  static bool PopupShown() { return QApplication::activePopupWidget() != nullptr; }
  static void ClosePopup() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
  // The text as the text control holds it (line ends as LF).
  static std::string ExpectedText() {
    std::string text = TextToUtf8(WhatWorksText());
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
      if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
  }
  // Made anew at its default size, or at the size the user left it.
  void ExpectFreshWindow(int width = 640, int height = 560) {
    ASSERT_TRUE(plat::IsWindow(kWhatWorksWindow));
    EXPECT_TRUE(plat::IsWindowVisible(kWhatWorksWindow));
    EXPECT_EQ(plat::GetWindowTitle(kWhatWorksWindow), "Vantrel - What works");
    EXPECT_EQ(plat::WindowWidth(kWhatWorksWindow), width);
    EXPECT_EQ(plat::WindowHeight(kWhatWorksWindow), height);
    ASSERT_EQ(plat::GetControlKind(kWhatWorksText), plat::ControlKind::TextEditor);
    EXPECT_EQ(plat::ControlWindow(kWhatWorksText), kWhatWorksWindow);
    EXPECT_EQ(plat::ControlWidth(kWhatWorksText), width);
    EXPECT_EQ(plat::ControlHeight(kWhatWorksText), height);
    EXPECT_EQ(plat::GetControlText(kWhatWorksText), ExpectedText());
  }
  bool started_ = false;
};

TEST_F(WhatWorksWindowTest, HelpMenuOpensTheWindowWithTheOverview) {
  EXPECT_FALSE(plat::IsWindow(kWhatWorksWindow)) << "made only when first needed";
  EXPECT_TRUE(plat::HasMenuItem(kMainMenuBar, kCmdWhatWorks));
  Menu(kCmdWhatWorks);
  ExpectFreshWindow();
  const std::string text = plat::GetControlText(kWhatWorksText);
  EXPECT_EQ(text.rfind("Vantrel (Ver 1.2a)  -  what works and needs testing\n", 0), 0u);
  for (const char* heading : {"\nCOMMANDS\n", "\nFUNCTIONS\n", "\nNOT SIMULATED YET\n"})
    EXPECT_NE(text.find(heading), std::string::npos) << heading;
  const size_t inlinePio = text.find("in-line PIO programs, .PROGRAM ... .END PROGRAM");
  ASSERT_NE(inlinePio, std::string::npos);
  EXPECT_GT(inlinePio, text.find("\nNOT SIMULATED YET\n"));
}

// The overview sends the user only to places there are: menu paths and
// items that exist (no Step Into, no Console menu), no file of the source
// tree; the stepping items it names are the Simulate menu's.
TEST_F(WhatWorksWindowTest, TheOverviewPointsOnlyAtPlacesThatExist) {
  Menu(kCmdWhatWorks);
  const std::string text = plat::GetControlText(kWhatWorksText);
  for (const char* nowhere : {"todo.txt", "View > Display", "commands/", "Step Into", "Console > "})
    EXPECT_EQ(text.find(nowhere), std::string::npos) << nowhere;
  EXPECT_NE(text.find("Window > Modules > Display with the panel"), std::string::npos);
  EXPECT_NE(text.find("Stop, Step, Step Over, Skip Line, Trace (Simulate menu)"), std::string::npos);
  for (int item : {kCmdPause, kCmdStop, kCmdStep, kCmdStepOver, kCmdSkipLine, kCmdTrace})
    EXPECT_TRUE(plat::HasMenuItem(kMainMenuBar, item)) << item;
}

TEST_F(WhatWorksWindowTest, OpeningTwiceKeepsTheSameWindow) {
  Menu(kCmdWhatWorks);
  // The user widened it; a second Help > What works must not make a new one.
  plat::ResizeWindow(kWhatWorksWindow, plat::kKeep, plat::kKeep, 760, 500);
  WindowEvent(plat::EventKind::WindowResized, kWhatWorksWindow);
  EXPECT_EQ(plat::ControlWidth(kWhatWorksText), 760);
  plat::SetControlText(kWhatWorksText, "stale");
  Menu(kCmdWhatWorks);
  EXPECT_EQ(plat::WindowWidth(kWhatWorksWindow), 760);
  EXPECT_EQ(plat::WindowHeight(kWhatWorksWindow), 500);
  EXPECT_EQ(plat::GetControlText(kWhatWorksText), ExpectedText()) << "the text is built anew each time";
  EXPECT_EQ(plat::GetActiveWindow(), kWhatWorksWindow);
}

TEST_F(WhatWorksWindowTest, ClosingDestroysAndReopeningBuildsAnew) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Menu(kCmdWhatWorks);
    // Closed, it is made again at the size the user left it.
    if (round == 0) ExpectFreshWindow();
    else ExpectFreshWindow(700, 420);
    // Events posted to the window made again still arrive and are handled.
    plat::ResizeWindow(kWhatWorksWindow, plat::kKeep, plat::kKeep, 700, 420);
    WindowEvent(plat::EventKind::WindowResized, kWhatWorksWindow);
    EXPECT_EQ(plat::ControlWidth(kWhatWorksText), 700);
    EXPECT_EQ(plat::ControlHeight(kWhatWorksText), 420);
    plat::SetControlText(kWhatWorksText, "stale");
    Menu(kCmdWhatWorks, kWhatWorksWindow);
    EXPECT_EQ(plat::GetControlText(kWhatWorksText), ExpectedText()) << "a menu event of the new window arrives";
    WindowEvent(plat::EventKind::CloseWindow, kWhatWorksWindow);
    EXPECT_FALSE(plat::IsWindow(kWhatWorksWindow)) << "closed, not hidden";
    EXPECT_FALSE(plat::IsControl(kWhatWorksText));
  }
  // Close and reopen at once, with both events waiting in the queue.
  Menu(kCmdWhatWorks);
  ide_session::PostWindowEvent(plat::EventKind::CloseWindow, kWhatWorksWindow);
  ide_session::PostMenu(kCmdWhatWorks);
  ide_session::RunWaitingPasses();
  ExpectFreshWindow(700, 420);
}

TEST_F(WhatWorksWindowTest, BoardButtonOpensTheMenuOnlyWhileNoProgramRuns) {
  ASSERT_GE(BoardModelCount, 2);
  const int chosen = BoardIndex;
  int other = -1;
  for (int row = 0; row < BoardModelCount; ++row)
    if (row != chosen && BoardModelImplemented[row]) other = row;
  ASSERT_GE(other, 0);

  ClickBoardButton();
  EXPECT_TRUE(PopupShown()) << "no program runs: the board menu opens";
  ClosePopup();

  SetEditorText(u"DO\n  PAUSE 5\nLOOP\n");
  Menu(kCmdRun);
  ASSERT_NE(RunState, kStopped);
  struct Case {
    const char* what;
    int command;  // menu command that sets the case up, 0 none
  } cases[] = {{"running", 0}, {"paused", kCmdPause}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.command) Menu(c.command);
    ASSERT_NE(RunState, kStopped);
    ClickBoardButton();
    EXPECT_FALSE(PopupShown());
    ClosePopup();
    // A choice that arrives anyway while the program runs is ignored.
    Menu(kCmdBoardFirst + other);
    EXPECT_EQ(BoardIndex, chosen);
  }
  Menu(kCmdStop);
  ASSERT_EQ(RunState, kStopped);
  Menu(kCmdBoardFirst + other);
  EXPECT_EQ(BoardIndex, other) << "stopped: the choice is taken";
}

}  // namespace
