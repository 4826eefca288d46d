// The Pulse / Distance window: the HC-SR04 distance and the pulse width the
// program reads, their "no echo" and "no pulse" boxes, and what it read last.
#include "board/devices/pulse_window.h"

#include <string>

#include "board/devices/pulsin.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/window_handlers.h"
#include "ide/windows.h"
#include "platform/platform.h"

namespace {

// Carries values both ways between the window's controls and the Sensor variables that PULSIN and
// DISTANCE read. A Change event copies one control into its variable and refreshes the readouts;
// making or showing the window copies the variables back into the controls. Program reads reach
// the readouts through SensorReadingHook, which InstallPulseWindow sets.
constexpr int kModuleKind = 6;

void ShowBoxes() {
  plat::SetControlState(kDistanceSlider, SensorDistance);
  plat::SetControlState(kPulseSlider, SensorPulseWidth);
  plat::SetControlState(kNoEchoBox, SensorNoEcho);
  plat::SetControlState(kNoPulseBox, SensorNoPulse);
}

bool HandlePulseEvent(const plat::Event& e) {
  // True is returned only after one of the four inputs has updated its variable; other events and
  // controls give false and leave the readouts alone.
  if (e.kind != plat::EventKind::Control || e.type != plat::ControlEventType::Change) return false;
  switch (e.control) {
    case kDistanceSlider:
      SensorDistance = plat::GetControlState(kDistanceSlider);
      break;
    case kNoEchoBox:
      SensorNoEcho = plat::GetControlState(kNoEchoBox) != 0 ? 1 : 0;
      break;
    case kPulseSlider:
      SensorPulseWidth = plat::GetControlState(kPulseSlider);
      break;
    case kNoPulseBox:
      SensorNoPulse = plat::GetControlState(kNoPulseBox) != 0 ? 1 : 0;
      break;
    default:
      return false;
  }
  UpdateSensorReadout();
  return true;
}

}  // namespace

void UpdateSensorReadout() {
  // The hook also runs this when a program reads a sensor or a run starts, so the window may not
  // be standing then.
  if (!WindowStands(kPulseWindow)) return;
  plat::SetControlText(kDistanceReadout, std::to_string(SensorDistance) + " cm");
  // The two escaped bytes are the micro sign in UTF-8.
  plat::SetControlText(kPulseReadout, std::to_string(SensorPulseWidth) + " \xC2\xB5s");
  plat::SetControlText(kSensorLastReading, LastSensorReading.empty()
                                               ? std::string("Not read by the program yet")
                                               : "Last read: " + TextToUtf8(LastSensorReading));
}

void ShowPulseWindow(bool show) {
  SetDeviceWindowShown(kModuleKind, show, [] {
    ShowBoxes();
    UpdateSensorReadout();
  });
}

void InstallPulseWindow() {
  SetWindowEventHandler(kPulseWindow, HandlePulseEvent);
  SensorReadingHook = UpdateSensorReadout;
  // The window, once it stands, shows the sensors' values.
  OnWindowMade(kPulseWindow, [] {
    ShowBoxes();
    UpdateSensorReadout();
  });
}
