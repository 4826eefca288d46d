// The Find/Replace window in the running application: its place, keys,
// texts, and the options and histories kept across a restart.
#include "aids_fixture.h"
#include "ide/find_replace.h"

namespace {

TEST_F(AidsTest, FindWindowPlaceTitleAndKeys) {
  ed->SetText("a = 1\r\nb = a\r\n");
  ed->GotoPos(0);
  Command(kCmdFindReplace);
  ASSERT_TRUE(plat::IsWindow(kFindWindow));
  EXPECT_EQ(plat::GetWindowTitle(kFindWindow), "Find/Replace");
  EXPECT_EQ(plat::WindowWidth(kFindWindow), 560);
  EXPECT_EQ(plat::WindowHeight(kFindWindow), 218);
  int x = std::max(0, plat::WindowX(kMainWindow) + plat::WindowWidth(kMainWindow) - 600);
  EXPECT_EQ(plat::WindowX(kFindWindow), x);
  EXPECT_EQ(plat::WindowY(kFindWindow), plat::WindowY(kMainWindow) + 90);
  plat::SetControlText(kFindCombo, "a");
  // Enter (171) in the window finds forwards, F3 again, Shift+F3 backwards.
  Command(kCmdFindWindowEnter, kFindWindow);
  EXPECT_EQ(ed->GetSelectionStart(), 0);
  Command(kCmdFindNext, kFindWindow);
  EXPECT_EQ(ed->GetSelectionStart(), 11);
  EXPECT_EQ(StatusText(), "Find: line 2");
  Command(kCmdFindPrevious, kFindWindow);
  EXPECT_EQ(ed->GetSelectionStart(), 0);
  // Esc closes (destroys) it.
  Command(kCmdFindWindowClose, kFindWindow);
  EXPECT_FALSE(plat::IsWindow(kFindWindow));
  // F3 in the main window goes on searching without the window.
  Command(kCmdFindNext);
  EXPECT_EQ(ed->GetSelectionStart(), 11);
  EXPECT_FALSE(plat::IsWindow(kFindWindow));
}

TEST_F(AidsTest, NotFoundTexts) {
  ed->SetText("x = 1 ' y\r\n");
  ed->GotoPos(0);
  Command(kCmdFindReplace);
  plat::SetControlText(kFindCombo, "zz");
  Control(kFindNextButton, kFindWindow);
  EXPECT_EQ(plat::GetControlText(kFindMessage), "Text not found...");
  EXPECT_EQ(StatusText(), "Find: \"zz\" not found");
  plat::SetControlState(kFindWrapBox, 0);
  Control(kFindNextButton, kFindWindow);
  EXPECT_EQ(plat::GetControlText(kFindMessage),
            "Text not found... (no more matches this way; tick AutoWrap to go round)");
  EXPECT_EQ(StatusText(), "Find: no more matches to the end (tick AutoWrap to go round)");
  Control(kFindPreviousButton, kFindWindow);
  EXPECT_EQ(StatusText(), "Find: no more matches before this point (tick AutoWrap to go round)");
  plat::SetControlText(kFindCombo, "");
  Control(kFindNextButton, kFindWindow);
  EXPECT_EQ(StatusText(), "Find: nothing to search for");
}

// The five options and both histories survive a restart; the texts and the
// Replace box do not.
TEST_F(AidsTest, FindOptionsAndHistoriesAreKept) {
  ed->SetText("alpha beta\r\n");
  ed->GotoPos(0);
  Command(kCmdFindReplace);
  plat::SetControlText(kFindCombo, "beta");
  plat::SetControlState(kReplaceEnableBox, 1);
  Control(kReplaceEnableBox, kFindWindow);
  plat::SetControlText(kReplaceCombo, "gamma");
  for (int box : {kFindCaseBox, kFindWholeBox, kFindNoCommentsBox, kFindNoStringsBox}) plat::SetControlState(box, 1);
  plat::SetControlState(kFindWrapBox, 0);
  Control(kReplaceAllButton, kFindWindow);
  EXPECT_EQ(ed->GetText(), "alpha gamma\r\n");
  EXPECT_EQ(plat::GetWindowTitle(kFindWindow), "Find/Replace  -  1 replaced");
  EXPECT_EQ(StatusText(), "Replace All: 1 replaced");
  plat::SetControlText(kFindCombo, "alpha");
  Control(kFindNextButton, kFindWindow);
  Control(kFindCloseButton, kFindWindow);
  EXPECT_FALSE(plat::IsWindow(kFindWindow));
  Restart();
  ResetFindState();  // a new process starts with empty texts and no kept range
  EXPECT_TRUE(FindCase && FindWholeWords && FindNoComments && FindNoStrings);
  EXPECT_FALSE(FindAutoWrap);
  EXPECT_EQ(FindHistory, (std::vector<std::string>{"alpha", "beta"}));
  EXPECT_EQ(ReplaceHistory, (std::vector<std::string>{"gamma"}));
  Command(kCmdFindReplace);
  ASSERT_TRUE(plat::IsWindow(kFindWindow));
  EXPECT_EQ(plat::GetControlText(kFindCombo), "");
  EXPECT_EQ(plat::CountControlItems(kFindCombo), 2);
  EXPECT_EQ(plat::GetControlItemText(kFindCombo, 0), "alpha");
  EXPECT_EQ(plat::GetControlState(kReplaceEnableBox), 0);
  EXPECT_TRUE(plat::IsControlDisabled(kReplaceCombo));
  EXPECT_TRUE(plat::IsControlDisabled(kReplaceButton));
  EXPECT_TRUE(plat::IsControlDisabled(kFindSelectionBox));
  EXPECT_EQ(plat::GetControlState(kFindCaseBox), 1);
  EXPECT_EQ(plat::GetControlState(kFindWrapBox), 0);
}

}  // namespace

namespace {

// Real key presses in the search box: Enter finds the next match once (the
// default button must not search a second time), Esc closes the window.
TEST_F(AidsTest, EnterAndEscInTheFindWindow) {
  ed->SetText("a\r\na\r\na\r\na\r\n");
  ed->GotoPos(0);
  Command(kCmdFindReplace);
  plat::SetControlText(kFindCombo, "a");
  QWidget* box = plat::detail::ControlWidget(kFindCombo);
  ASSERT_NE(box, nullptr);
  auto key = [&](int k) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, k == Qt::Key_Return ? "\r" : "\x1b");
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
    Pump();
  };
  box->setFocus();
  key(Qt::Key_Return);
  EXPECT_EQ(ed->GetSelectionStart(), 0);
  key(Qt::Key_Return);
  EXPECT_EQ(ed->GetSelectionStart(), 3);
  key(Qt::Key_Escape);
  EXPECT_FALSE(plat::IsWindow(kFindWindow));
}

}  // namespace
