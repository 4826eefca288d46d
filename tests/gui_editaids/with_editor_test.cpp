// The aids inside the whole application: the real code editor, its
// colouring and its character notifications, offscreen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/ide_session_test.h"
#include "ide/code_appearance.h"
#include "ide/dispatcher.h"
#include "ide/find_replace.h"
#include "ide/ids.h"
#include "ide/settings.h"
#include "ide/startup.h"
#include "ide/typing_aids.h"
#include "ide/windows.h"
#include "platform/platform.h"
#include "platform/scintilla_view.h"

namespace fs = std::filesystem;

namespace {

class WithEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ide_session::FreshFolder("vantrel_editaids");
    ide_session::UseSettingsFolder(dir_);
    ASSERT_TRUE(ide_session::Start());
    boxWatch_ = std::make_unique<ide_session::BoxWatch>();
    ed = plat::Scintilla(kCodeEditor);
    ASSERT_NE(ed, nullptr);
  }
  void TearDown() override {
    ShutdownIde();
    boxWatch_.reset();
    fs::remove_all(dir_);
  }
  // Keys as the editor sees them: the text goes in and the character-added
  // notification follows (an Enter is CR LF, notified as CR then LF).
  void Type(const std::string& keys) {
    for (char c : keys) {
      if (c == '\n') {
        ed->AddText("\r\n");
        Notify('\r');
        Notify('\n');
      } else {
        ed->AddText(std::string(1, c));
        Notify(static_cast<unsigned char>(c));
      }
    }
  }
  void Notify(int ch) {
    plat::SciNotification n;
    n.code = plat::sci::SCN_CHARADDED;
    n.ch = ch;
    ed->Notify(n);
  }
  fs::path dir_;
  plat::ScintillaView* ed = nullptr;
  std::unique_ptr<ide_session::BoxWatch> boxWatch_;
};

TEST_F(WithEditor, TypingWithTheApplicationsColouring) {
  Type("for i = 1 to 3\nprint \"for\" ' next\n");
  EXPECT_EQ(ed->GetText(), "FOR i = 1 TO 3\r\n  PRINT \"for\" ' next\r\n  \r\nNEXT i");
  CapitaliseKeywordsNow();
  EXPECT_EQ(StatusText(), "All the reserved words were in capitals already");
}

// Through the main loop: Ctrl+F, close the window, open it again and press
// Find Next there.
TEST_F(WithEditor, FindWindowClosedAndOpenedAgainStillWorks) {
  ed->SetText("a = 1\r\nb = a\r\n");
  ed->GotoPos(0);
  // Posts the event and handles everything waiting, as the main loop does.
  auto post = [](plat::Event e) {
    plat::PostEvent(e);
    for (plat::Event got = plat::WaitEvent(0); got.kind != plat::EventKind::None; got = plat::WaitEvent(0))
      HandleEvent(got);
  };
  plat::Event menu;
  menu.kind = plat::EventKind::Menu;
  menu.window = kMainWindow;
  menu.menu = kCmdFindReplace;
  post(menu);
  ASSERT_TRUE(plat::IsWindow(kFindWindow));
  plat::SetControlText(kFindCombo, "a");
  plat::Event close;
  close.kind = plat::EventKind::CloseWindow;
  close.window = kFindWindow;
  post(close);
  EXPECT_FALSE(plat::IsWindow(kFindWindow));
  post(menu);
  ASSERT_TRUE(plat::IsWindow(kFindWindow));
  EXPECT_EQ(plat::GetControlText(kFindCombo), "a");
  plat::Event click;
  click.kind = plat::EventKind::Control;
  click.window = kFindWindow;
  click.control = kFindNextButton;
  post(click);
  EXPECT_EQ(ed->GetSelectionStart(), 0);
  post(click);
  EXPECT_EQ(ed->GetSelectionStart(), 11);
  EXPECT_EQ(StatusText(), "Find: line 2");
}

TEST_F(WithEditor, CodeAppearanceReachesTheCodeEditor) {
  ShowCodeAppearance();
  plat::Event e;
  e.kind = plat::EventKind::Control;
  e.window = kAppearanceWindow;
  e.control = kAppearanceDark;
  ASSERT_TRUE(HandleEditAidsEvent(e));
  e.control = kAppearanceOk;
  ASSERT_TRUE(HandleEditAidsEvent(e));
  EXPECT_EQ(ed->StyleGetBack(0), plat::Rgb(30, 30, 30));
  EXPECT_EQ(ed->StyleGetFore(4), plat::Rgb(86, 156, 214));
}

}  // namespace
