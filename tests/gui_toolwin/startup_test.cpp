#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ide/ids.h"
#include "ide/startup.h"
#include "ide/tool_ids.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// The tool windows as the application's start-up leaves them.
class ToolWindowsStartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vantrel_toolwin_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Vantrel");
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (started_) ShutdownIde();
    fs::remove_all(dir_);
  }
  fs::path dir_;
  bool started_ = false;
};

TEST_F(ToolWindowsStartUpTest, WindowsStayHiddenAndTakeTheirSavedOnTopSetting) {
  {
    std::ofstream ini(dir_ / "Vantrel" / "Vantrel.ini");
    ini << "[Modules]\nOnTop8 = 1\n";
  }
  std::string name = "vantrel";
  char* argv[] = {name.data()};
  ASSERT_TRUE(StartIde(1, argv));
  started_ = true;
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
