// The GPS window: latitude, longitude, altitude, speed and track fields,
// satellites, fix and moving, a Set button and a three-line status.
#include "board/devices/gps_window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/devices/gps.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows/kit.h"
#include "ide/window_handlers.h"
#include "ide/windows.h"
#include "platform/platform.h"

namespace {

// Moves numbers between the fix variables and the window's controls, in both directions.
// FillControls writes the fix out, and SetGpsFromWindow reads every control back, hands the lot to
// SetGpsFix and refills. HandleGpsEvent starts either that or, on a timer tick, a movement step.
// All filling is bracketed by one flag, so that it is not mistaken for the user's input.
constexpr int kMoveTimer = 1;
constexpr int kMoveMs = 300;
constexpr int kFieldCount = 5;
const char* const kLabels[kFieldCount] = {"Latitude (N +, S -)", "Longitude (E +, W -)", "Altitude (m)",
                                          "Speed (knots)", "Track (degrees)"};
constexpr int kDecimals[kFieldCount] = {6, 6, 1, 1, 1};
bool filling = false;  // the window is being filled: its change events are ours

// The order here must match kLabels, kDecimals, the control numbers from kGpsField0 and the reads
// in SetGpsFromWindow. n must be 0 to 4, as nothing checks it.
double* FieldValue(int n) {
  double* values[kFieldCount] = {&GpsLat, &GpsLon, &GpsAlt, &GpsSpeed, &GpsTrack};
  return values[n];
}

std::string Fixed(double v, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

// Unreadable text is 0, as is a number that is not finite.
double ReadNumber(int id) {
  // strtod stops at the first character it cannot use, so "51.5N" gives 51.5.
  const std::string text = plat::GetControlText(id);
  const double v = std::strtod(text.c_str(), nullptr);
  // NaN differs from itself, and infinity minus infinity is NaN, so both fail and give 0.
  return v == v && v - v == 0 ? v : 0;
}

void FillField(int n) { plat::SetControlText(kGpsField0 + n, Fixed(*FieldValue(n), kDecimals[n])); }

void FillControls() {
  filling = true;
  for (int n = 0; n < kFieldCount; ++n) FillField(n);
  plat::SetControlText(kGpsSatsField, std::to_string(GpsSats));
  // The entry's index is the fix number itself, so the value is held to the three entries there
  // are.
  plat::SetControlState(kGpsFixChoice, GpsFix < 0 ? 0 : (GpsFix > 2 ? 2 : GpsFix));
  plat::SetControlState(kGpsMovingBox, GpsMoving ? 1 : 0);
  filling = false;
}

bool MakeWindow() {
  if (plat::IsWindow(kGpsWindow)) return true;
  if (!toolkit::OpenToolWindow(kGpsWindow, 380, 282, "Vantrel - GPS")) return false;
  // Rows are 28 apart: the track field (n = 4) stands at 122, the satellites follow at 150 and the
  // status ends the column at 234.
  for (int n = 0; n < kFieldCount; ++n) {
    plat::CreateText(kGpsLabel0 + n, 10, 14 + 28 * n, 128, 20, kLabels[n]);
    plat::CreateStringField(kGpsField0 + n, 140, 10 + 28 * n, 120, 24, "");
  }
  plat::CreateText(kGpsSatsLabel, 10, 14 + 28 * 5, 128, 20, "Satellites");
  plat::CreateStringField(kGpsSatsField, 140, 10 + 28 * 5, 60, 24, "", plat::FieldNumeric);
  toolkit::Choice(kGpsFixChoice, 140, 10 + 28 * 6, 120, 24, {"0 No fix", "1 GPS fix", "2 DGPS fix"}, 1);
  plat::CreateCheckBox(kGpsMovingBox, 10, 10 + 28 * 7, 250, 22, "Moving (along the track at the speed)");
  plat::CreateButton(kGpsSetButton, 280, 10, 90, 24, "Set", plat::ButtonDefault);
  plat::SetControlToolTip(kGpsSetButton, "Use the numbers typed in the boxes (Enter in a box does the same)");
  plat::CreateText(kGpsStatus, 10, 234, 360, 46, "");
  toolkit::Shortcuts(kGpsWindow, {{plat::KeyReturn, kCmdGpsEnter},
                                  {plat::KeyF5, kCmdRun},
                                  {plat::KeyEscape, kCmdBreak},
                                  {plat::ModShift | plat::KeyF5, kCmdStop}});
  FillControls();
  plat::AddWindowTimer(kGpsWindow, kMoveTimer, kMoveMs);
  return true;
}

void UpdateGpsWindow() {
  if (!plat::IsWindow(kGpsWindow)) return;
  plat::SetControlText(kGpsStatus, TextToUtf8(GpsStatusText()));
  if (!GpsMoving) return;
  const int focus = plat::GetFocusControl();
  // With the cursor in either position field both are left alone, or the next tick would overwrite
  // what is being typed.
  if (focus == kGpsField0 || focus == kGpsField0 + 1) return;
  filling = true;
  FillField(0);
  FillField(1);
  filling = false;
}

void SetGpsFromWindow() {
  GpsFields f;
  f.lat = ReadNumber(kGpsField0);
  f.lon = ReadNumber(kGpsField0 + 1);
  f.alt = ReadNumber(kGpsField0 + 2);
  f.speed = ReadNumber(kGpsField0 + 3);
  f.track = ReadNumber(kGpsField0 + 4);
  f.sats = static_cast<int>(ReadNumber(kGpsSatsField));
  f.fix = plat::GetControlState(kGpsFixChoice);
  f.moving = plat::GetControlState(kGpsMovingBox) != 0;
  SetGpsFix(f);
  FillControls();  // as the receiver took them: a track of 450 shows 90
  UpdateGpsWindow();
}

bool HandleGpsEvent(const plat::Event& e) {
  if (e.kind == plat::EventKind::Timer && e.timer == kMoveTimer) {
    // A tick with the window hidden moves nothing, but still counts as handled.
    if (plat::IsWindowVisible(kGpsWindow)) {
      GpsAdvance();
      UpdateGpsWindow();
    }
    return true;
  }
  if (e.kind == plat::EventKind::Menu && e.menu == kCmdGpsEnter) {
    SetGpsFromWindow();
    return true;
  }
  if (e.kind != plat::EventKind::Control || e.type != plat::ControlEventType::Change || filling) return false;
  switch (e.control) {
    // The five number fields are not listed, so typing there waits for Set or Enter. A change to
    // the controls listed applies the whole window, including whatever those fields hold by then.
    case kGpsSetButton:
    case kGpsSatsField:
    case kGpsFixChoice:
    case kGpsMovingBox:
      SetGpsFromWindow();
      return true;
    default:
      return false;
  }
}

}  // namespace

void ShowGpsWindow(bool show) {
  if (show && !MakeWindow()) return;
  if (!plat::IsWindow(kGpsWindow)) return;
  if (show) {
    // The fix may have changed since the last fill, and UpdateGpsWindow alone renews at most the
    // position and the status.
    FillControls();
    UpdateGpsWindow();
    ActivateToolWindow(kGpsWindow);
  } else {
    ShowModuleWindow(12, false);
  }
  UpdateWindowMenuChecks();
}

void InstallGpsWindow() {
  SetWindowEventHandler(kGpsWindow, HandleGpsEvent);
  // The hook may run before the window exists, as UpdateGpsWindow then returns at once.
  GpsWindowHook = UpdateGpsWindow;
  // The Modules menu shows a window that exists: it is made now, hidden.
  if (plat::IsWindow(kMainWindow)) MakeWindow();
}
