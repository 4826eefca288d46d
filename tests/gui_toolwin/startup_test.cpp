#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

}  // namespace
