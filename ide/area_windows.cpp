// The one place start-up hands each area its windows. An area adds one call
// here to its own install operation (which sets its window handlers, hooks
// and timers); the dispatcher itself never learns about a device.
#include "board/storage/autosave_window.h"
#include "board/storage/serial_terminal_window.h"
#include "board/storage/storage_panel_window.h"
#include "ide/window_handlers.h"
#include "media/display/panel.h"

#include "board/devices/camera_window.h"
#include "board/devices/char_lcd_window.h"
#include "board/devices/ds18b20_window.h"
#include "board/devices/gps_window.h"
#include "board/devices/i2c_window.h"
#include "board/devices/servo_window.h"
#include "board/devices/pulse_window.h"
#include "board/devices/ir_window.h"
#include "board/devices/keypad_window.h"
#include "board/devices/wii_window.h"
#include "board/devices/ws2812_window.h"
#include "netsim/network_windows.h"
#include "deploy/deploy_window.h"
#include "deploy/monitor_window.h"

void InstallAreaSettings() { InstallNetworkSettings(); }

void InstallAreaWindows() {
  InstallI2cWindows();
  InstallDisplayWindow();
  InstallNetworkWindows();
  InstallSerialTerminalWindow();
  InstallStoragePanelWindow();
  InstallAutosaveWindow();
  InstallWs2812Window();
  InstallCharLcdWindow();
  InstallGpsWindow();
  InstallWiiWindow();
  InstallServoWindow();
  InstallCameraWindow();
  InstallDeployWindow();
  InstallMonitorWindow();
  InstallPulseWindow();
  InstallDs18b20Window();
  InstallKeypadWindow();
  InstallIrRemoteWindow();
}
