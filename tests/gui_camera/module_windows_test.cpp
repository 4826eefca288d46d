// The Servos window sizes itself to its dials and redraws only on a change;
// the Camera window drags the red box; the Modules switch goes through each
// module's own operation.
#include <gtest/gtest.h>

#include "board/devices/camera.h"
#include "board/devices/camera_window.h"
#include "board/devices/servo_window.h"
#include "board/pins.h"
#include "board/services.h"
#include "ide/device_windows.h"
#include "ide/ids.h"
#include "ide/settings.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows.h"
#include "ide/window_handlers.h"
#include "ide/windows.h"
#include "media/services.h"
#include "platform/platform.h"

namespace {

// Pins, windows and hooks are globals that outlive a test, so both ends of the fixture reset them.
// The Servos window is created in SetUp, but the Camera window only has its hooks installed, which
// lets a test watch it being made.
class ModuleWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The platform comes up before a window is made. If this ASSERT fails, gtest skips the test
    // body but still runs TearDown.
    ASSERT_TRUE(plat::InitPlatform());
    ResetSettings();
    ResetMediaServices();
    ResetToolWindowGlobals();
    ResetBoardServices();
    for (PinState& p : PinTable) p = PinState();
    ASSERT_TRUE(CreateServosWindow());
    InstallServoWindow();
    InstallCameraWindow();
  }
  void TearDown() override {
    for (PinState& p : PinTable) p = PinState();
    ClearWindowEventHandlers();
    CameraWindow = CameraWindowHooks();
    ResetBoardServices();
    ResetToolWindowGlobals();
    ResetMediaServices();
    plat::ShutdownPlatform();
  }
  // Writes the pin table directly, so no program has to run; the window takes its new size at the
  // next UpdateServoWindow().
  static void Servo(int gp, double position) {
    PinTable[gp].PinMode = kPinPwm;
    PinTable[gp].PinIsServo = 1;
    PinTable[gp].ServoPosition = position;
  }
  static std::pair<int, int> Size() { return {plat::WindowWidth(kServosWindow), plat::WindowHeight(kServosWindow)}; }
};

TEST_F(ModuleWindowsTest, ServosWindowTakesTheSizeOfItsDials) {
  SetServoWindow(true);
  EXPECT_TRUE(IsWindowShown(kServosWindow));
  EXPECT_EQ(Size(), std::make_pair(530, 88)) << "no servos: the hint alone";

  // A dial is 300 wide with four to a row, and a row adds 190 to a fixed 28: five servos need two
  // rows, so 1200 by 2 * 190 + 28 = 408. The last case shows the window shrinking back to the
  // hint, 60 + 28 = 88 high.
  const struct {
    int servos;
    int width, height;
  } cases[] = {{1, 300, 218}, {4, 1200, 218}, {5, 1200, 408}, {9, 1200, 598}, {0, 530, 88}};
  for (const auto& c : cases) {
    for (PinState& p : PinTable) p = PinState();
    for (int k = 0; k < c.servos; ++k) Servo(2 * k, 10 * k);
    UpdateServoWindow();
    EXPECT_EQ(Size(), std::make_pair(c.width, c.height)) << c.servos << " servos";
    EXPECT_EQ(plat::ControlHeight(kServoView), c.height - 28) << c.servos << " servos";
  }

  // The signature names each servo's position; an unchanged state leaves it.
  Servo(0, 120);
  Servo(3, -45.25);
  // The size at the end is the view's as last updated, still the empty 530x60 with two servos on;
  // the update makes it 2 * 300 by 190. Positions have one decimal, and the exact tie -45.25 gives
  // -45.2.
  EXPECT_EQ(ServoWindowSignature(), "0:120.0|3:-45.2|530x60");
  UpdateServoWindow();
  PinTable[0].ServoPosition = 30;
  EXPECT_EQ(ServoWindowSignature(), "0:30.0|3:-45.2|600x190");
  SetServoWindow(false);
  EXPECT_FALSE(IsWindowShown(kServosWindow));
}

TEST_F(ModuleWindowsTest, CameraWindowDragsTheBoxAndFollowsTheModulesSwitch) {
  EXPECT_FALSE(plat::IsWindow(kCameraWindow)) << "made when first needed";
  ShowDeviceWindow(kModuleCamera, true);
  ASSERT_TRUE(IsWindowShown(kCameraWindow));
  EXPECT_TRUE(IsModuleOn(kModuleCamera));
  EXPECT_EQ(plat::GetControlText(kCameraStatus),
            "Camera closed (CAMERA OPEN starts it). Drag the red box to make movement.");

  WindowEventHandler handler = FindWindowEventHandler(kCameraWindow);
  ASSERT_NE(handler, nullptr);
  // One event serves the whole test and goes straight to the handler, so each step sets just the
  // fields that differ.
  plat::Event e;
  e.kind = plat::EventKind::Control;
  e.window = kCameraWindow;
  e.control = kCameraView;
  e.type = plat::ControlEventType::LeftButtonDown;
  // The box's place is a fraction of the view: 160,120 gives one half each way, which fits a view
  // of 320 by 240.
  e.x = 160, e.y = 120;
  EXPECT_TRUE(handler(e));
  EXPECT_TRUE(Camera.Box.Dragging);
  EXPECT_DOUBLE_EQ(Camera.Box.X, 0.5);
  EXPECT_DOUBLE_EQ(Camera.Box.Y, 0.5);
  e.type = plat::ControlEventType::MouseMove;
  e.x = 0, e.y = 0;
  handler(e);
  EXPECT_EQ(Camera.Box.X, 0);
  e.type = plat::ControlEventType::LeftButtonUp;
  handler(e);
  e.type = plat::ControlEventType::MouseMove;
  // Well away from 0, so a box still following the mouse would show it.
  e.x = 300, e.y = 200;
  handler(e);
  EXPECT_EQ(Camera.Box.X, 0) << "no longer dragging";

  // Picture without one chosen keeps the scene and says so.
  e.control = kCameraPictureButton;
  e.type = plat::ControlEventType::Change;
  EXPECT_TRUE(handler(e));
  EXPECT_EQ(Camera.Source, 0);
  EXPECT_EQ(plat::GetControlText(kCameraStatus), "No picture yet: click Choose Picture... first.");

  ShowDeviceWindow(kModuleCamera, false);
  EXPECT_FALSE(IsWindowShown(kCameraWindow));
  EXPECT_FALSE(IsModuleOn(kModuleCamera));
  ShowDeviceWindow(kModuleServos, true);
  EXPECT_TRUE(IsModuleOn(kModuleServos));
  ShowDeviceWindow(kModuleServos, false);
  EXPECT_FALSE(IsModuleOn(kModuleServos));
}

}  // namespace
