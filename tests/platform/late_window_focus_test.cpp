// A window asked to take the keyboard before the window system shows it
// takes it when it appears only if nothing was chosen in the meantime: a key
// typed in another window, or the program asking for another window, keeps
// the keyboard there, however long the window system takes.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace plat;

namespace {

constexpr int kMain = 0, kLate = 5, kField = 1, kLateField = 51;

class LateWindowFocus : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitPlatform());
    ASSERT_TRUE(OpenWindow(kMain, 10, 10, 400, 300, "Main", WindowResizable));
    UseWindowControls(kMain);
    ASSERT_TRUE(CreateStringField(kField, 10, 10, 200, 24, ""));
    ASSERT_TRUE(OpenWindow(kLate, 60, 60, 300, 120, "Late", WindowTool | WindowHidden, kMain));
    UseWindowControls(kLate);
    ASSERT_TRUE(CreateStringField(kLateField, 10, 10, 200, 24, ""));
    WindowSystemTurn();
    SetControlFocus(kField);
    WindowSystemTurn();
    ASSERT_EQ(GetActiveWindow(), kMain);
  }
  void TearDown() override { ShutdownPlatform(); }
  // The window system shows the windows asked for and hands out activations.
  void WindowSystemTurn() {
    for (int i = 0; i < 5; ++i) {
      QTest::qWait(10);
      QApplication::processEvents();
    }
  }
};

TEST_F(LateWindowFocus, TheKeyboardStaysWhereTheUserOrTheProgramChoseSince) {
  const struct {
    const char* since;  // what happens between the late window's show and its appearing
    int active;         // the window with the keyboard afterwards
  } cases[] = {
      {"nothing", kLate},
      {"a key typed in the main window", kMain},
      {"the main window asked for", kMain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.since);
    SetControlText(kField, "");
    ShowWindow(kLate, true);
    ASSERT_FALSE(detail::WindowWidget(kLate)->windowHandle()->isExposed()) << "the window system has not shown it yet";
    if (std::string(c.since) == "a key typed in the main window") QTest::keyClick(detail::ControlWidget(kField), 'k');
    if (std::string(c.since) == "the main window asked for") SetActiveWindow(kMain);
    WindowSystemTurn();
    EXPECT_TRUE(IsWindowVisible(kLate));
    EXPECT_EQ(GetActiveWindow(), c.active);
    if (c.active == kMain) {
      QTest::keyClick(QApplication::focusWidget(), 'z');
      EXPECT_EQ(GetControlText(kField), std::string(c.since).starts_with("a key") ? "kz" : "z");
    }
    ShowWindow(kLate, false);
    SetActiveWindow(kMain);
    SetControlFocus(kField);
    WindowSystemTurn();
    ASSERT_EQ(GetActiveWindow(), kMain);
  }
}

}  // namespace
