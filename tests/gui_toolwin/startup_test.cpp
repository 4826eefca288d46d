#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "ide/ids.h"
#include "ide/startup.h"
#include "ide/tool_ids.h"
#include "platform/platform.h"
#include "support/ide_session_test.h"

namespace fs = std::filesystem;

namespace {

// The tool windows as the application's start-up leaves them.
class ToolWindowsStartUpTest : public IdeSessionTest {
 protected:
  void SetUp() override {
    MakeTestFolder("vantrel_toolwin");
    fs::create_directories(dir_ / "Vantrel");
    ide_session::UseSettingsFolder(dir_);
  }
};

TEST_F(ToolWindowsStartUpTest, WindowsStayHiddenAndTakeTheirSavedOnTopSetting) {
  {
    std::ofstream ini(dir_ / "Vantrel" / "Vantrel.ini");
    ini << "[Modules]\nOnTop8 = 1\n";
  }
  StartSession();
  EXPECT_TRUE(plat::IsWindowVisible(kMainWindow));
  for (int w : {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}) {
    EXPECT_TRUE(plat::IsWindow(w)) << w;
    EXPECT_FALSE(plat::IsWindowVisible(w)) << w;
  }
  // ToolIndex 8 is the DS18B20 window.
  EXPECT_EQ(plat::GetControlState(kTempOnTopBox), 1);
  EXPECT_EQ(plat::GetControlState(kIrOnTopBox), 0);
  EXPECT_EQ(plat::GetControlState(kSerialOnTopBox), 0);
}

// The console and the tool windows are not made before the main window
// maps: each is made when first touched, the rest after the main window's
// first paint. Either way a window must come out the same.
class DeferredWindowsTest : public ToolWindowsStartUpTest {
 protected:
  // Saved places, fonts and Always On Top for the windows checked below.
  void WriteSettings() {
    std::ofstream ini(dir_ / "Vantrel" / "Vantrel.ini");
    ini << "[Console]\nX = 40\nY = 50\nWidth = 500\nHeight = 300\nAlwaysOnTop = 1\nWordWrap = 0\n"
        << "[Modules]\nX1 = 30\nY1 = 20\nOnTop1 = 1\nFontSize1 = 8\nX2 = 25\nY2 = 35\nFontSize2 = 9\n";
  }
  // Runs the event loop until the main window has been painted and the
  // work after that paint is done (at most two seconds).
  static void AwaitFirstPaint() {
    for (int i = 0; i < 200 && plat::IsWindowDeferred(kSerialTerminalWindow); ++i) plat::WaitEvent(10);
  }
  struct Look {
    int x, y, width, height, onTop;
    bool visible;
  };
  static Look LookOf(int window, int onTopBox) {
    return {plat::WindowX(window),     plat::WindowY(window),
            plat::WindowWidth(window), plat::WindowHeight(window),
            onTopBox ? plat::GetControlState(onTopBox) : -1, plat::IsWindowVisible(window)};
  }
  // The console, Serial Terminal and I2C Devices windows shown from the
  // menus, as they look then.
  std::vector<Look> ShowAndLook() {
    Command(kCmdConsole);
    Command(174);  // View > Serial Terminal
    Command(180);  // View > I2C Devices
    return {LookOf(kConsoleWindow, 0), LookOf(kSerialTerminalWindow, kSerialOnTopBox),
            LookOf(kI2cDevicesWindow, 0)};
  }
};

TEST_F(DeferredWindowsTest, HiddenWindowsWaitForTheMainWindowsFirstPaint) {
  StartSession();
  EXPECT_TRUE(plat::IsWindowVisible(kMainWindow));
  for (int w : {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}) {
    EXPECT_TRUE(plat::IsWindow(w)) << w;
    EXPECT_TRUE(plat::IsWindowDeferred(w)) << w;
    EXPECT_FALSE(plat::IsWindowVisible(w)) << w;
  }
  AwaitFirstPaint();
  for (int w : {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}) {
    EXPECT_FALSE(plat::IsWindowDeferred(w)) << w;
    EXPECT_FALSE(plat::IsWindowVisible(w)) << w;
  }
}

TEST_F(DeferredWindowsTest, AWindowTouchedBeforeThePaintComesOutAsOneMadeAfterIt) {
  WriteSettings();
  StartSession();
  AwaitFirstPaint();
  const std::vector<Look> madeAfterPaint = ShowAndLook();
  StopSession();

  WriteSettings();
  StartSession();
  ASSERT_TRUE(plat::IsWindowDeferred(kConsoleWindow));
  ASSERT_TRUE(plat::IsWindowDeferred(kSerialTerminalWindow));
  const std::vector<Look> madeOnTouch = ShowAndLook();
  ASSERT_EQ(madeOnTouch.size(), madeAfterPaint.size());
  for (size_t i = 0; i < madeOnTouch.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(madeOnTouch[i].visible);
    EXPECT_EQ(madeOnTouch[i].x, madeAfterPaint[i].x);
    EXPECT_EQ(madeOnTouch[i].y, madeAfterPaint[i].y);
    EXPECT_EQ(madeOnTouch[i].width, madeAfterPaint[i].width);
    EXPECT_EQ(madeOnTouch[i].height, madeAfterPaint[i].height);
    EXPECT_EQ(madeOnTouch[i].onTop, madeAfterPaint[i].onTop);
  }
  // The saved places are the ones the windows stand at.
  EXPECT_EQ(madeOnTouch[0].x, 40);
  EXPECT_EQ(madeOnTouch[0].y, 50);
  EXPECT_EQ(madeOnTouch[0].width, 500);
  EXPECT_EQ(madeOnTouch[1].x, 30);
  EXPECT_EQ(madeOnTouch[1].y, 20);
  EXPECT_EQ(madeOnTouch[1].onTop, 1);
  EXPECT_EQ(madeOnTouch[2].y, 35);
}

}  // namespace
