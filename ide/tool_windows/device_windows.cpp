// The Serial Terminal, I2C Devices, Servos, WS2812 LEDs, Keypad and
// Pulse / Distance windows.
#include <string>

#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows.h"
#include "ide/tool_windows/kit.h"
#include "platform/platform.h"

using namespace toolkit;

// The controls stand where the window's own layout would put them for its
// made size, so the window is whole even before the device code lays it out.
bool CreateSerialTerminalWindow() {
  // The places below are worked out from W and H, so a change to either moves the bottom row and
  // the right-hand buttons with it.
  constexpr int W = 560, H = 360;
  if (!OpenToolWindow(kSerialTerminalWindow, W, H, "Vantrel - Serial Terminal", plat::WindowResizable)) return false;
  plat::SetWindowMinimumSize(kSerialTerminalWindow, 480, 200);
  OnTopBox(kSerialOnTopBox, 6, 4, 120, 22);
  plat::CreateButton(kSerialFontButton, 132, 3, 70, 24, "Font...");
  plat::SetControlToolTip(kSerialFontButton, "Choose the Serial Terminal font");
  // The log is 296 high and ends at 326, which leaves a 34-pixel strip for the bottom row starting
  // at y = 331.
  plat::CreateTextEditor(kSerialLog, 0, 30, W, H - 64, plat::FieldReadOnly);
  plat::SetControlColour(kSerialLog, plat::ColourKind::Front, plat::Rgb(120, 210, 255));
  plat::SetControlColour(kSerialLog, plat::ColourKind::Back, plat::Rgb(10, 20, 40));
  const int y = H - 29;
  Choice(kSerialPortChoice, 4, y, 70, 24, {"COM1", "COM2"}, 0);
  // W - 288 makes the field 272 wide, so it ends at 350, 4 pixels before the Add CR box at 354.
  plat::CreateStringField(kSerialSendField, 78, y, W - 288, 24, "");
  plat::SetControlToolTip(kSerialSendField,
                          "Text sent to the program on this port (it reads it with LINE INPUT #, INPUT$ ...)");
  plat::CreateCheckBox(kSerialAddCrBox, W - 206, y, 70, 24, "Add CR");
  plat::SetControlState(kSerialAddCrBox, 1);
  plat::CreateButton(kSerialSendButton, W - 132, y, 62, 24, "Send", plat::ButtonDefault);
  plat::CreateButton(kSerialClearButton, W - 66, y, 62, 24, "Clear");
  // Calling an empty std::function throws, so the hook is tested first. It runs last because the
  // controls it lays out must already exist.
  if (ToolWindowHook.LayoutSerialTerminal) ToolWindowHook.LayoutSerialTerminal();
  return true;
}

// Stacks the window in three bands: the device list beside the device panel down to y = 376, the
// log's own bar from 382, and the bus log from 410 to the foot. The panel's parts are all made
// here once, whatever devices there are, and told apart later only by being shown or hidden.
bool CreateI2cDevicesWindow() {
  constexpr int W = 780, H = 600;
  if (!OpenToolWindow(kI2cDevicesWindow, W, H, "Vantrel - I2C Devices", plat::WindowResizable)) return false;
  // The bottom bar and a few lines of the bus log stay in view.
  plat::SetWindowMinimumSize(kI2cDevicesWindow, 780, 480);
  ListWithColumns(kI2cDeviceList, 4, 4, 224, 342, {{"Address", 70}, {"Device", 150}});
  plat::CreateButton(kI2cAddButton, 4, 350, 108, 24, "Add \xE2\x96\xBE");
  plat::CreateButton(kI2cRemoveButton, 120, 350, 108, 24, "Remove");

  // The device panel: which parts show depends on the selected device.
  plat::CreateText(kI2cPanelCaption, 236, 8, W - 240, 18, "");
  // The literal is split because a hex escape takes in every hex digit after it: joined up, the C
  // would be read as part of \xB0. This label also starts the number range hidden below, so the
  // temperature and clock controls must keep their numbers within it.
  plat::CreateText(kI2cTempLabel, 236, 36, 110, 18, "Temperature (\xC2\xB0" "C):");
  plat::CreateStringField(kI2cTempField, 348, 32, 70, 24, "");
  plat::CreateButton(kI2cTempSetButton, 422, 32, 50, 24, "Set");
  plat::CreateText(kI2cClockText, 236, 64, 260, 18, "");
  plat::CreateButton(kI2cSetClockButton, 500, 60, 130, 24, "Set to PC time");
  // Box n is control kI2cPinBox0 + n, so that run of numbers must stay reserved for the boxes.
  // They are 44 wide and 46 apart: P3 stands at 236 + 138 = 374.
  for (int n = 0; n < kI2cPinBoxCount; ++n) {
    std::string digit = std::to_string(n);
    plat::CreateCheckBox(kI2cPinBox0 + n, 236 + 46 * n, 34, 44, 20, "P" + digit);
    plat::SetControlToolTip(kI2cPinBox0 + n,
                            "Ticked = pin P" + digit + " is high from outside (untick = pulled low, e.g. a pressed button)");
  }
  plat::CreateText(kI2cPinsText, 236, 64, W - 240, 18, "");
  plat::CreateButton(kI2cEraseButton, 236, 32, 150, 24, "Erase (all &&HFF)");
  ListWithColumns(kI2cRegisterList, 236, 90, W - 240, 286,
                  {{"Register", 210}, {"Hex", 70}, {"Decimal", 70}, {"Binary", 140}});
  plat::SetControlToolTip(kI2cRegisterList, "Double-click a register to change its value");
  // No device is chosen yet: the panel's parts stay hidden (they share places
  // and would stand over each other) until the device code shows the ones
  // the chosen device has.
  for (int id = kI2cTempLabel; id <= kI2cSetClockButton; ++id) plat::HideControl(id, true);
  for (int n = 0; n < kI2cPinBoxCount; ++n) plat::HideControl(kI2cPinBox0 + n, true);
  plat::HideControl(kI2cPinsText, true);
  plat::HideControl(kI2cEraseButton, true);

  plat::CreateCheckBox(kI2cLogBox, 4, 384, 150, 22, "Log bus traffic");
  plat::SetControlState(kI2cLogBox, ToolWindowStart.I2cLogTraffic ? 1 : 0);
  plat::CreateButton(kI2cLogClearButton, 160, 382, 80, 24, "Clear");
  plat::CreateButton(kI2cLogFontButton, 246, 382, 100, 24, "Log Font...");
  plat::SetControlToolTip(kI2cLogFontButton, "Choose the font of the bus log");
  OnTopBox(kI2cOnTopBox, W - 130, 384, 124, 22);
  plat::CreateTextEditor(kI2cBusLog, 0, 410, W, H - 410, plat::FieldReadOnly);
  // Both hooks wait until the last control is made, and the layout runs before the list is
  // refreshed. Either may be missing without affecting the other.
  if (ToolWindowHook.LayoutI2cWindow) ToolWindowHook.LayoutI2cWindow();
  if (ToolWindowHook.RefreshI2cDeviceList) ToolWindowHook.RefreshI2cDeviceList();
  return true;
}

bool CreateServosWindow() {
  if (!OpenToolWindow(kServosWindow, 530, 88, "Vantrel - Servos")) return false;
  // The canvas begins under the On Top box and fills the rest of the window: 28 + 60 = 88, the
  // height passed above.
  plat::CreateCanvas(kServoView, 0, 28, 530, 60);
  OnTopBox(kServoOnTopBox, 6, 4, 140, 22);
  return true;
}

bool CreateWs2812Window() {
  if (!OpenToolWindow(kWs2812Window, 420, 88, "Vantrel - WS2812 LEDs")) return false;
  plat::CreateCanvas(kWs2812View, 0, 28, 420, 60);
  OnTopBox(kWs2812OnTopBox, 6, 4, 140, 22);
  return true;
}

// Labels run row by row, so key 3 is "A" and key 14 is "#"; a key outside the range gives an empty
// string. kKeypadKeyCount has to match the sixteen labels: a smaller count does not compile, and a
// larger one leaves null entries that cannot become a std::string.
std::string KeypadKeyLabel(int key) {
  static const char* const kLabels[kKeypadKeyCount] = {"1", "2", "3", "A", "4", "5", "6", "B",
                                                       "7", "8", "9", "C", "*", "0", "#", "D"};
  return key >= 0 && key < kKeypadKeyCount ? kLabels[key] : "";
}

bool CreateKeypadWindow() {
  if (!OpenToolWindow(kKeypadWindow, 278, 264, "Vantrel - Keypad")) return false;
  OnTopBox(kKeypadOnTopBox, 6, 4, 140, 22);
  // Four keys to a row: i % 4 picks the column and i / 4 the row. Key 6 lands in column 2, row 1,
  // at x = 142, y = 84. The last row ends at 228, clear of the status line at 240.
  for (int i = 0; i < kKeypadKeyCount; ++i)
    plat::CreateButton(kKeypadKey0 + i, 10 + 66 * (i % 4), 34 + 50 * (i / 4), 60, 44, KeypadKeyLabel(i));
  plat::CreateText(kKeypadStatus, 10, 240, 258, 20, "Waiting for a KEYPAD command");
  return true;
}

bool CreatePulseWindow() {
  if (!OpenToolWindow(kPulseWindow, 420, 250, "Vantrel - Pulse / Distance")) return false;
  OnTopBox(kPulseOnTopBox, 6, 4, 140, 22);
  plat::CreateText(kDistanceCaption, 10, 36, 400, 18, "HC-SR04 distance, read by DISTANCE()");
  // Slider passes the start value on without checking it, so whoever changes SimDistance
  // beforehand should keep it within 2 to 400; likewise SimPulseWidth within 1 to 20000 below.
  Slider(kDistanceSlider, 10, 56, 320, 30, 2, 400, ToolWindowStart.SimDistance);
  plat::CreateText(kDistanceReadout, 340, 62, 70, 18, "");
  plat::CreateCheckBox(kNoEchoBox, 10, 88, 300, 22, "No echo (DISTANCE returns -1)");
  plat::CreateText(kPulseCaption, 10, 120, 400, 18, "Pulse width, read by PULSIN()");
  Slider(kPulseSlider, 10, 140, 320, 30, 1, 20000, ToolWindowStart.SimPulseWidth);
  plat::CreateText(kPulseReadout, 340, 146, 70, 18, "");
  plat::CreateCheckBox(kNoPulseBox, 10, 172, 300, 22, "No pulse (PULSIN times out, returns -1)");
  plat::CreateText(kSensorLastReading, 10, 204, 400, 18, "");
  // The readouts were created blank and stay so here when no hook is installed. The call comes
  // after both sliders have their start positions.
  if (ToolWindowHook.UpdateSensorReadout) ToolWindowHook.UpdateSensorReadout();
  return true;
}
