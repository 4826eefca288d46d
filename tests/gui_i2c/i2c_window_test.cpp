// The I2C Devices window as a user drives it: devices from the settings
// (checked when read back), the temperature entry, the PCF8574 pin boxes,
// removing the last device, and the devices kept at a normal exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/devices/i2c_bus.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "platform/platform.h"
#include "support/ide_session_test.h"

namespace fs = std::filesystem;

namespace {

class I2cWindowTest : public IdeSessionTest {
 protected:
  void SetUp() override {
    MakeTestFolder("vantrel_i2cwin");
    fs::create_directories(dir_ / "Vantrel");
    ide_session::UseSettingsFolder(dir_);
    std::ofstream ini(dir_ / "Vantrel" / "Vantrel.ini");
    ini << "[I2CDevices]\nCount = 4\n"
           "Dev0 = 2,72,4,22.50,255,0,19200,20480,0\n"
           "Dev1 = 7,80,4,22.50,255,0,19200,20480,0\n"
           "Dev2 = 3,32,3,22.50,255,0,19200,20480,0\n"
           "Dev3 = 5,64,2,22.50,255,0,19200,20480,0\nMem3 = 0A0B\n";
  }
  void Select(int row) {
    plat::SetControlState(kI2cDeviceList, row);
    Control(kI2cDeviceList, kI2cDevicesWindow);
  }
  std::string Settings() {
    std::ifstream in(dir_ / "Vantrel" / "Vantrel.ini");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(I2cWindowTest, DevicesFromTheSettingsAreCheckedAndEdited) {
  StartSession();
  // The device of an unknown kind is dropped with a note in the Activity list.
  ASSERT_EQ(plat::CountControlItems(kI2cDeviceList), 3);
  EXPECT_EQ(plat::GetControlItemText(kI2cDeviceList, 1, 1), "PCF8574 I/O expander");
  EXPECT_NE(plat::GetControlText(kActivityLog).find("Dev1 dropped (kind 7, address 80"), std::string::npos);
  EXPECT_EQ(I2cDevices[2].Memory[1], 0x0B);

  // The LM75's temperature: limited to 125, a comma read as a point.
  Select(0);
  EXPECT_FALSE(plat::IsControlHidden(kI2cTempField));
  plat::SetControlText(kI2cTempField, "130");
  Control(kI2cTempSetButton, kI2cDevicesWindow);
  EXPECT_EQ(I2cDevices[0].Temperature, 125.0);
  EXPECT_EQ(plat::GetControlText(kI2cTempField), "125.00");
  plat::SetControlText(kI2cTempField, "21,5");
  Command(kCmdI2cEnter, kI2cDevicesWindow);  // Enter does what Set does
  EXPECT_EQ(I2cDevices[0].Temperature, 21.5);

  // Unticking P0 of the PCF8574 pulls it low for the program.
  Select(1);
  EXPECT_TRUE(plat::IsControlHidden(kI2cTempField));
  EXPECT_EQ(plat::GetControlState(kI2cPinBox0), 1);
  ASSERT_EQ(I2cDeviceWrite(0x20, {0x0F}), 1);
  plat::SetControlState(kI2cPinBox0, 0);
  Control(kI2cPinBox0, kI2cDevicesWindow);
  ByteList read;
  ASSERT_EQ(I2cReadBytes(0x20, 1, read), 1);
  EXPECT_EQ(read, ByteList{0x0E});
  EXPECT_EQ(plat::CountControlItems(kI2cRegisterList), 3);

  // A normal exit keeps the devices as they are now.
  StopSession();
  const std::string ini = Settings();
  EXPECT_NE(ini.find("Count = 3"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Dev0 = 2,72,4,21.50,"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Dev1 = 3,32,3,22.50,254,"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Mem2 = 0A0B"), std::string::npos) << ini;
}

TEST_F(I2cWindowTest, RemovingTheLastDeviceLeavesNoSelection) {
  StartSession();
  for (int i = 0; i < 3; ++i) {
    Select(0);
    Control(kI2cRemoveButton, kI2cDevicesWindow);
  }
  EXPECT_EQ(I2cDeviceCount, 0);
  EXPECT_EQ(plat::CountControlItems(kI2cDeviceList), 0);
  EXPECT_EQ(plat::GetControlText(kI2cPanelCaption), "No device selected: use Add to put one on the bus");
  EXPECT_EQ(plat::CountControlItems(kI2cRegisterList), 0);
}

}  // namespace
