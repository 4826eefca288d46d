// The Window menu's module ticks follow the windows, across restarts too,
// and Close File closes only the windows Open Used Modules On Load opened.
#include <fstream>

#include "ide/device_windows.h"
#include "ide/settings.h"
#include "ide/tool_ids.h"
#include "workbench_fixture.h"

namespace {

class WindowMenuTest : public WorkbenchTest {
 protected:
  bool Ticked(int item) {
    QAction* a = MenuAction(item);
    return a && a->isChecked();
  }
  void CloseByTitleBar(int window) {
    ide_session::PostWindowEvent(plat::EventKind::CloseWindow, window);
    Pump();
  }
  std::string WriteProgram(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

// Window > Modules > Display is ticked while the Display window is shown,
// and not once it is closed, then or after a restart (the module stays in
// the menus, unticked).
TEST_F(WindowMenuTest, ModuleTicksFollowTheirWindows) {
  Command(kCmdModuleFirst + 9);
  ASSERT_TRUE(IsWindowShown(kDisplayWindow));
  EXPECT_TRUE(Ticked(kCmdModuleFirst + 9));
  EXPECT_TRUE(Ticked(kCmdViewDisplay));
  CloseByTitleBar(kDisplayWindow);
  ASSERT_FALSE(IsWindowShown(kDisplayWindow));
  EXPECT_FALSE(Ticked(kCmdModuleFirst + 9));
  EXPECT_FALSE(Ticked(kCmdViewDisplay));
  Restart();
  EXPECT_FALSE(IsWindowShown(kDisplayWindow));
  EXPECT_FALSE(Ticked(kCmdModuleFirst + 9));
  ASSERT_NE(MenuAction(kCmdViewDisplay), nullptr) << "the module is still kept";
  EXPECT_FALSE(Ticked(kCmdViewDisplay));
  // The unticked item shows the window again; ticked, it hides it.
  Command(kCmdModuleFirst + 9);
  EXPECT_TRUE(IsWindowShown(kDisplayWindow));
  EXPECT_TRUE(Ticked(kCmdModuleFirst + 9));
  Command(kCmdModuleFirst + 9);
  EXPECT_FALSE(IsWindowShown(kDisplayWindow));
  EXPECT_FALSE(Ticked(kCmdModuleFirst + 9));
}

// With Open Used Modules On Load, Close File closes the windows the load
// opened and leaves the one the user opened; with it off, it closes none.
TEST_F(WindowMenuTest, CloseFileClosesOnlyTheWindowsOpenedForTheProgram) {
  OpenUsedModules = true;
  ShowDeviceWindow(8, true);  // IR Remote, opened by the user
  ASSERT_TRUE(IsModuleOn(8));
  LoadProgramFile(WriteProgram("uses.bas", "I2C OPEN 100, 100\r\nPIXEL 1, 1\r\n"));
  ASSERT_TRUE(IsModuleOn(2));
  ASSERT_TRUE(IsModuleOn(10));
  Command(kCmdCloseFile);
  EXPECT_FALSE(IsModuleOn(2));
  EXPECT_FALSE(IsModuleOn(10));
  EXPECT_TRUE(IsModuleOn(8));

  OpenUsedModules = false;
  ShowDeviceWindow(10, true);
  LoadProgramFile(WriteProgram("draws.bas", "PIXEL 1, 1\r\n"));
  ASSERT_EQ(ProgramPath, (dir_ / "draws.bas").string());
  Command(kCmdCloseFile);
  EXPECT_TRUE(IsModuleOn(10));
  EXPECT_TRUE(IsModuleOn(8));
}

}  // namespace
