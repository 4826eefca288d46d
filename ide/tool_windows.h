// The fifteen tool windows of the simulated devices, the network and the
// deploy link, made hidden at start-up with their controls and keys. The
// device code shows, fills and lays them out; this module only makes them so
// that every control stands under its fixed number (ide/tool_ids.h).
#pragma once
#include <functional>
#include <string>

// What the windows show before their device code first refreshes them: the
// models' start values. Owners of those models may change them before the
// windows are made (their own refresh operations keep the views in step later).
struct ToolWindowStartValues {
  int SimDistance = 100;          // cm, HC-SR04
  int SimPulseWidth = 1500;       // µs, PULSIN
  double Ds18b20Temperature = 21.5;
  bool IrLoopBack = true;
  bool I2cLogTraffic = true;
  std::string WifiIpAddress = "192.168.1.50";
  std::string WifiGateway = "192.168.1.1";
  int ConnectedSignal = -42;      // dBm
  int NetLatency = 0;             // ms
  int PacketLossPercent = 0;
  std::string NtpTime;            // empty: the PC clock
};
extern ToolWindowStartValues ToolWindowStart;

// The device code's operations run right after their window is made (each
// only when its owner has installed it).
struct ToolWindowHooks {
  std::function<void()> LayoutSerialTerminal;
  std::function<void()> LayoutI2cWindow;
  std::function<void()> RefreshI2cDeviceList;
  std::function<void()> UpdateSensorReadout;
  std::function<void()> UpdateTempView;
  std::function<void()> UpdateIrStatus;
  std::function<void()> UpdateWifiStatus;
};
extern ToolWindowHooks ToolWindowHook;

// Start values and hooks back to their defaults (tests).
void ResetToolWindowGlobals();

// Makes the windows hidden, in the start-up order 4, 5, 6, 7, 8, 9, 18, 12,
// 13, 14, 16, 15, 17, 10, 11, each owned by the main window when it exists,
// with its own keyboard shortcuts. A window that cannot be opened is left out
// (no controls, no shortcuts); the others still follow. Returns how many were made.
int CreateToolWindows();
// The same windows made on first use instead (plat::DeferWindow), their keys
// registered now; `made` runs on each right after it is made.
void DeferToolWindows(void (*made)(int window));

// One window each (false when it cannot be opened).
bool CreateSerialTerminalWindow();
bool CreateI2cDevicesWindow();
bool CreateServosWindow();
bool CreateWs2812Window();
bool CreateKeypadWindow();
bool CreatePulseWindow();
bool CreateDeployWindow();
bool CreateDs18b20Window();
bool CreateIrRemoteWindow();
bool CreateWifiSimWindow();
bool CreateNetMessagesWindow();
bool CreateDisplayWindow();
bool CreateWebBrowserWindow();
bool CreatePicoDeviceWindow();
bool CreateAutosaveWindow();

// The DS18B20 slider counts quarter degrees.
int TempSliderPosition(double celsius);
double TempFromSliderPosition(int position);
// The WiFi signal slider runs 0 to 65 for -95 to -30 dBm.
int SignalSliderPosition(int dbm);
int SignalFromSliderPosition(int position);

// The texts of the IR Remote's key i (0 to 20), e.g. "CH-  (69)", and its code.
std::string IrKeyLabel(int key);
int IrKeyCode(int key);
// The label of Keypad key i (0 to 15), "1" .. "D".
std::string KeypadKeyLabel(int key);
