// Windows as a window manager sees them: every window but the main window is
// owned by it, a hidden window comes back where it was, a disabled input
// line looks disabled, and the main window is laid out before a start-up box.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "ide/ids.h"
#include "ide/settings.h"
#include "ide/windows.h"
#include "interp/run/console_model.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "support/ide_session_test.h"

namespace fs = std::filesystem;

namespace {

class OwnedWindowsTest : public IdeSessionTest {
 protected:
  void SetUp() override {
    MakeTestFolder("vantrel_owned");
    fs::create_directories(dir_ / "config");
    fs::create_directories(dir_ / "documents");
    ide_session::UseSettingsFolder(dir_ / "config", dir_ / "documents");
  }
  void TearDown() override {
    ProgramModified = false;
    StopSession();
    RemoveTestFolder();
  }
  // Every window that exists now, the main window left out.
  static std::vector<int> OtherWindows() {
    std::vector<int> out;
    for (const auto& [id, rec] : plat::detail::S().windows)
      if (id != kMainWindow && rec.widget) out.push_back(id);
    return out;
  }
};

// The windows made at start-up and those made on first use all stay above
// the main window, whether shown or hidden and after Always On Top changes.
TEST_F(OwnedWindowsTest, EveryOtherWindowIsOwnedByTheMainWindow) {
  StartSession();
  Command(kCmdFindReplace);
  Command(kCmdCodeAppearance);
  Command(kCmdWhatWorks);
  ShowConsole(true);
  Pump();
  const std::vector<int> windows = OtherWindows();
  for (int window : {kConsoleWindow, kFindWindow, kAppearanceWindow, kWhatWorksWindow, kPicoWindow, kBreakWindow,
                     kServosWindow})
    EXPECT_NE(std::find(windows.begin(), windows.end(), window), windows.end()) << window;
  for (int window : windows)
    EXPECT_EQ(plat::WindowOwner(window), kMainWindow) << window << " " << plat::GetWindowTitle(window);
  EXPECT_EQ(plat::WindowOwner(kMainWindow), -1);

  // Always On Top keeps its meaning, and the window stays owned.
  ConsoleAlwaysOnTop = true;
  ApplyAlwaysOnTop();
  ToolOnTop[3] = true;
  ApplyStayOnTop(3);
  ShowConsole(false);
  ShowConsole(true);
  Pump();
  for (int window : {kConsoleWindow, kServosWindow}) {
    QWidget* w = plat::detail::WindowWidget(window);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint) << window;
    EXPECT_EQ(plat::WindowOwner(window), kMainWindow) << window;
  }

  // The system's message box too, while it waits for its answer.
  int boxOwner = -2;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (!plat::IsWindow(kMessageBoxWindow)) return;
    boxOwner = plat::WindowOwner(kMessageBoxWindow);
    ide_session::PostMenu(kMessageBoxButton0, kMessageBoxWindow);
  });
  answer.start(10);
  ShowMessageBox("Vantrel", "Owned?", 0);
  answer.stop();
  EXPECT_EQ(boxOwner, kMainWindow);
}

// The console hidden and shown again (Ctrl+K twice) comes back where it was,
// even when the window system moved the hidden window to its corner.
TEST_F(OwnedWindowsTest, HiddenWindowComesBackWhereItWas) {
  StartSession();
  ShowConsole(true);
  Pump();
  plat::ResizeWindow(kConsoleWindow, 300, 200, plat::kKeep, plat::kKeep);
  const int x = plat::WindowX(kConsoleWindow), y = plat::WindowY(kConsoleWindow);
  Command(kCmdConsole);
  ASSERT_FALSE(plat::IsWindowVisible(kConsoleWindow));
  plat::detail::WindowWidget(kConsoleWindow)->move(0, 0);
  Command(kCmdConsole);
  ASSERT_TRUE(plat::IsWindowVisible(kConsoleWindow));
  EXPECT_EQ(plat::WindowX(kConsoleWindow), x);
  EXPECT_EQ(plat::WindowY(kConsoleWindow), y);
  // A place the program gives a hidden window is kept.
  Command(kCmdConsole);
  plat::ResizeWindow(kConsoleWindow, 120, 90, plat::kKeep, plat::kKeep);
  Command(kCmdConsole);
  EXPECT_EQ(plat::WindowX(kConsoleWindow), 120);
  EXPECT_EQ(plat::WindowY(kConsoleWindow), 90);
}

// The console's answer line is pale yellow while it takes answers and shows
// the usual disabled look while it does not.
TEST_F(OwnedWindowsTest, DisabledInputLineLooksDisabled) {
  StartSession();
  ShowConsole(true);
  Pump();
  QWidget* input = plat::detail::ControlWidget(kConsoleInput);
  ASSERT_NE(input, nullptr);
  auto middleColour = [&] {
    QImage shot = input->grab().toImage();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2).rgb() & 0xFFFFFF;
  };
  const unsigned paleYellow = 0xFFFCCD;
  ASSERT_TRUE(plat::IsControlDisabled(kConsoleInput));
  EXPECT_NE(middleColour(), paleYellow);
  plat::DisableControl(kConsoleInput, false);
  EXPECT_EQ(middleColour(), paleYellow);
  plat::DisableControl(kConsoleInput, true);
  EXPECT_NE(middleColour(), paleYellow);
}

// The Drive A: box of a start-up is modal: the main window behind it is
// already laid out (the code area below the toolbar, filling the window).
TEST_F(OwnedWindowsTest, MainWindowIsLaidOutBeforeTheStartUpBox) {
  fs::create_directories(dir_ / "config" / "Vantrel");
  {
    std::FILE* f = std::fopen((dir_ / "config" / "Vantrel" / "Vantrel.ini").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::string text = "[Options]\r\nDriveAFolder = " + (dir_ / "gone").string() + "\r\n";
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  ASSERT_TRUE(plat::InitPlatform(0, nullptr));
  bool seen = false;
  int top = -1, toolBar = -1, width = -1, windowWidth = -1;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (!plat::IsWindow(kMessageBoxWindow)) return;
    if (!seen) {
      seen = true;
      top = plat::ControlY(kCodeSplitter);
      toolBar = plat::ToolBarHeight(kMainToolBar);
      width = plat::ControlWidth(kCodeSplitter);
      windowWidth = plat::WindowWidth(kMainWindow);
    }
    ide_session::PostMenu(kMessageBoxButton0, kMessageBoxWindow);
  });
  answer.start(20);
  StartSession();
  answer.stop();
  ASSERT_TRUE(seen);
  EXPECT_GT(toolBar, 0);
  EXPECT_EQ(top, toolBar + 8);
  EXPECT_EQ(width, windowWidth - 16);
}

}  // namespace
