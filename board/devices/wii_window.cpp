// The Wii controller window: a slider per analogue value and a toggle button
// per controller button; every change goes straight to the model.
#include "board/devices/wii_window.h"

#include <string>

#include "board/devices/wii.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows/kit.h"
#include "ide/window_handlers.h"
#include "platform/platform.h"

namespace {

// The position is the bit number in WiiButtonMask, which programs read through item B: "A" at
// index 11 is 2048. Reordering the names would change what each button reports.
const char* const kClassicButtons[kWiiButtons] = {"R",    "Start", "Home", "Select", "L", "Down", "Right", "Up",
                                                  "Left", "ZR",    "X",    "A",      "Y", "B",    "ZL"};
const char* const kNunchuckButtons[2] = {"C", "Z"};
bool filling = false;  // the window is being filled: its change events are ours

bool MakeWindow() {
  // The controls are made once and serve both controllers, so whatever depends on the type is set
  // in OpenWiiWindow at each showing.
  if (plat::IsWindow(kWiiWindow)) return true;
  if (!toolkit::OpenToolWindow(kWiiWindow, 440, 330, "Vantrel - Wii controller")) return false;
  // Two lines above the first row: the Classic's line is wider than the window.
  plat::CreateText(kWiiInfo, 10, 2, 420, 32, "");
  for (int row = 0; row < kWiiValues; ++row) {
    plat::CreateText(kWiiLabel0 + row, 10, 38 + 28 * row, 80, 20, "");
    plat::CreateTrackBar(kWiiSlider0 + row, 95, 34 + 28 * row, 335, 26, 0, 63);
  }
  // Five buttons to a row: button 7 is in column 2 of the second row, at x = 180 and y = 248.
  for (int b = 0; b < kWiiButtons; ++b)
    plat::CreateButton(kWiiButton0 + b, 10 + 85 * (b % 5), 214 + 34 * (b / 5), 80, 28, "", plat::ButtonToggle);
  toolkit::Shortcuts(kWiiWindow, {{plat::KeyF5, kCmdRun},
                                  {plat::KeyEscape, kCmdBreak},
                                  {plat::ModShift | plat::KeyF5, kCmdStop}});
  return true;
}

void UpdateWiiValueLabels() {
  for (int row = 0; row < kWiiValues; ++row)
    plat::SetControlText(kWiiLabel0 + row, TextToUtf8(WiiItemNames(row)) + "  " + std::to_string(WiiValues[row]));
}

void OpenWiiWindow() {
  if (!MakeWindow()) return;
  const bool nunchuck = WiiType == kWiiNunchuck;
  // ReadWiiWindow reads every control at once, so a change event handled halfway through the
  // filling would copy a mixture of old and new positions into the model.
  filling = true;
  for (int row = 0; row < kWiiValues; ++row) {
    const int slider = kWiiSlider0 + row;
    plat::SetControlAttribute(slider, plat::ControlAttribute::Minimum, 0);
    // The range goes in before the position, because a Nunchuck's 712 lies outside the 0 to 63 the
    // slider was made with.
    plat::SetControlAttribute(slider, plat::ControlAttribute::Maximum, WiiFullScale(row));
    plat::SetControlState(slider, WiiValues[row]);
    const bool hide = nunchuck && row == kWiiValues - 1;
    plat::HideControl(slider, hide);
    plat::HideControl(kWiiLabel0 + row, hide);
  }
  for (int b = 0; b < kWiiButtons; ++b) {
    const int id = kWiiButton0 + b;
    const bool hide = nunchuck && b >= 2;
    plat::HideControl(id, hide);
    plat::SetControlText(id, nunchuck ? (b < 2 ? kNunchuckButtons[b] : "") : kClassicButtons[b]);
    // The toggles follow the model's mask, so buttons still held when the same type is opened
    // again appear pressed.
    plat::SetControlState(id, (WiiButtonMask >> b) & 1);
  }
  filling = false;
  plat::SetControlText(kWiiInfo, nunchuck ? "Nunchuck: drag the joystick (JX, JY) and tilt (AX, AY, AZ); click C or Z"
                                          : "Classic: sticks LX LY RX RY, triggers L R; click a button to press "
                                            "it, again to let go");
  UpdateWiiValueLabels();
  plat::ShowWindow(kWiiWindow, true);
}

void ReadWiiWindow() {
  int values[kWiiValues];
  // Hidden controls are read as well. SetWiiControls masks off the buttons the Nunchuck lacks and
  // clamps its sixth value to 0.
  for (int row = 0; row < kWiiValues; ++row) values[row] = plat::GetControlState(kWiiSlider0 + row);
  int mask = 0;
  for (int b = 0; b < kWiiButtons; ++b)
    if (plat::GetControlState(kWiiButton0 + b) != 0) mask |= 1 << b;
  SetWiiControls(values, mask);
  // The labels are written from WiiValues after the clamping, so they show what DEVICE( ) will
  // return.
  UpdateWiiValueLabels();
}

void ShowWii(bool show) {
  // Only showing may create the window. Hiding, which each ResetWiiForRun asks for, leaves a
  // window that was never made unmade.
  if (show) OpenWiiWindow();
  else if (plat::IsWindow(kWiiWindow)) plat::ShowWindow(kWiiWindow, false);
}

bool HandleWiiEvent(const plat::Event& e) {
  if (e.kind != plat::EventKind::Control || e.type != plat::ControlEventType::Change || filling) return false;
  const bool slider = e.control >= kWiiSlider0 && e.control < kWiiSlider0 + kWiiValues;
  const bool button = e.control >= kWiiButton0 && e.control < kWiiButton0 + kWiiButtons;
  if (!slider && !button) return false;
  // After WII CLOSE the event still counts as handled, but the model is left alone.
  if (WiiType != kWiiNone) ReadWiiWindow();
  return true;
}

}  // namespace

void InstallWiiWindow() {
  // Both are needed: the handler carries the user's changes to the model, and the hook lets WII
  // OPEN and CLOSE show and hide the window.
  SetWindowEventHandler(kWiiWindow, HandleWiiEvent);
  WiiWindowHook = ShowWii;
}
