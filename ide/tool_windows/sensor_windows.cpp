// The DS18B20 Temperature and IR Remote windows.
#include <algorithm>
#include <cmath>
#include <string>

#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows.h"
#include "ide/tool_windows/kit.h"
#include "platform/platform.h"

using namespace toolkit;

namespace {
// Builds the temperature and IR remote windows and holds the conversions their controls depend on.
// Sliders work in whole numbers, so temperatures are kept as quarter degrees and signal strengths
// as an offset from -95 dBm, each with a function for either direction. The IR keys are described
// by two tables read with the same index, which also numbers the buttons.
const char* const kIrKeyNames[kIrKeyCount] = {"CH-",  "CH",   "CH+", "|<<", ">>|", ">||", "VOL-",
                                               "VOL+", "EQ",   "0",   "100+", "200+", "1",   "2",
                                               "3",    "4",    "5",   "6",    "7",    "8",   "9"};
// Entry i belongs to entry i of kIrKeyNames, so both tables must change together. The index is not
// the digit on the key: "0" is key 9 with code 22, and "2" is key 13 with code 24.
const int kIrKeyCodes[kIrKeyCount] = {69, 70, 71, 68, 64, 67, 7,  21, 9,  22, 25,
                                      13, 12, 24, 94, 8,  28, 90, 66, 82, 74};
}  // namespace

int TempSliderPosition(double celsius) {
  // NaN would pass through the clamp below and lround has no defined result for it; infinity is
  // also turned into 0 here, not into an end of the slider.
  if (!std::isfinite(celsius)) return 0;
  double quarters = std::clamp(celsius * 4, -1e9, 1e9);  // far outside the slider, but no overflow
  // Rounds to the nearest quarter degree: 21.3 becomes 85.2, then 85, which reads back as 21.25.
  return static_cast<int>(std::lround(quarters));
}

double TempFromSliderPosition(int position) { return position / 4.0; }

// No range check: -95 gives 0 and -30 gives 65, and anything outside that lands off the slider's
// range.
int SignalSliderPosition(int dbm) { return dbm + 95; }

int SignalFromSliderPosition(int position) { return position - 95; }

// A key outside the table gives -1, which no entry of the table uses.
int IrKeyCode(int key) { return key >= 0 && key < kIrKeyCount ? kIrKeyCodes[key] : -1; }

std::string IrKeyLabel(int key) {
  if (key < 0 || key >= kIrKeyCount) return "";
  return std::string(kIrKeyNames[key]) + "  (" + std::to_string(kIrKeyCodes[key]) + ")";
}

bool CreateDs18b20Window() {
  if (!OpenToolWindow(kDs18b20Window, 420, 170, "Vantrel - DS18B20 Temperature")) return false;
  OnTopBox(kTempOnTopBox, 6, 4, 140, 22);
  plat::CreateText(kTempCaption, 10, 36, 400, 18, "Temperature read by TEMPR() (all pins)");
  // The range is in quarter degrees: -220 is -55 and 500 is 125 degrees Celsius.
  Slider(kTempSlider, 10, 56, 320, 30, -220, 500, TempSliderPosition(ToolWindowStart.Ds18b20Temperature));
  plat::CreateText(kTempReadout, 340, 62, 70, 18, "");
  plat::CreateCheckBox(kNoSensorBox, 10, 90, 300, 22, "No sensor (TEMPR returns 1000)");
  plat::CreateText(kTempLastReading, 10, 124, 400, 18, "");
  if (ToolWindowHook.UpdateTempView) ToolWindowHook.UpdateTempView();
  return true;
}

bool CreateIrRemoteWindow() {
  if (!OpenToolWindow(kIrRemoteWindow, 300, 520, "Vantrel - IR Remote")) return false;
  OnTopBox(kIrOnTopBox, 6, 4, 140, 22);
  plat::CreateText(kIrDeviceLabel, 10, 38, 130, 18, "Device code sent:");
  plat::CreateStringField(kIrDeviceField, 140, 34, 80, 22, "0", plat::FieldNumeric);
  // Lays the keys out in rows of three, 94 apart across and 36 down. Key 20 goes to column 2, row
  // 6, at 198, 282, and ends at 312, above the check box at 322. The control numbers from kIrKey0
  // on must be free for kIrKeyCount keys in a row.
  for (int i = 0; i < kIrKeyCount; ++i)
    plat::CreateButton(kIrKey0 + i, 10 + 94 * (i % 3), 66 + 36 * (i / 3), 88, 30, IrKeyLabel(i));
  // Up to the window's edge, so the text is whole in the Linux desktop fonts.
  plat::CreateCheckBox(kIrLoopBackBox, 10, 322, 290, 22, "IR SEND is heard by the receiver (loop back)");
  plat::SetControlState(kIrLoopBackBox, ToolWindowStart.IrLoopBack ? 1 : 0);
  plat::CreateText(kIrStatus, 10, 348, 280, 34, "");
  plat::CreateTextEditor(kIrLog, 10, 386, 280, 124, plat::FieldReadOnly);
  if (ToolWindowHook.UpdateIrStatus) ToolWindowHook.UpdateIrStatus();
  return true;
}
