#include "ide/device_windows.h"

#include "board/devices/camera_window.h"
#include "board/devices/ds18b20_window.h"
#include "board/devices/gps_window.h"
#include "board/devices/pulse_window.h"
#include "board/devices/servo_window.h"
#include "board/devices/ws2812_window.h"
#include "board/storage/com_ports.h"
#include "ide/windows.h"
#include "media/services.h"
#include "netsim/network_windows.h"

namespace {

void SetCameraModule(bool show) {
  if (show) OpenCameraWindow();
  else ShowModuleWindow(kModuleCamera, false);
}

// The one table of module operations, indexed by ModuleKind. A module whose
// window has no operation of its own yet (nullptr) is switched by showing or
// hiding its window; its device code puts its operation in its row.
const ModuleShowOperation kModuleOperations[kModuleGps + 1] = {
    nullptr,
    SetSerialTerminalWindow,  // 1 Serial Terminal
    nullptr,                  // 2 I2C Devices
    SetServoWindow,           // 3 Servos
    ShowWs2812Window,         // 4 WS2812 LEDs
    nullptr,                  // 5 Keypad
    ShowPulseWindow,          // 6 Pulse / Distance
    SetDs18b20Window,         // 7 DS18B20 Temperature
    nullptr,                  // 8 IR Remote
    ShowWifiSimWindow,        // 9 WiFi Sim
    ShowDisplayWindow,        // 10 Display
    SetCameraModule,          // 11 Camera
    ShowGpsWindow,            // 12 GPS
};

}  // namespace

void ShowDeviceWindow(int kind, bool show) {
  if (kind < kModuleSerialTerminal || kind > kModuleGps) return;
  if (kModuleOperations[kind] != nullptr) {
    kModuleOperations[kind](show);
    return;
  }
  ShowModuleWindow(kind, show);
  UpdateWindowMenuChecks();
}
