// The DS18B20 Temperature window: one temperature for every pin's sensor,
// in quarter degrees from -55 to 125 °C, and a "No sensor" box.
#include "board/devices/ds18b20_window.h"

#include <cstdio>
#include <string>

#include "board/devices/onewire.h"
#include "board/devices/tempr.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows.h"
#include "ide/window_handlers.h"
#include "ide/windows.h"
#include "platform/platform.h"

namespace {

// Keeps the window's controls and the sensor model in step, in both directions. A change event
// writes the model and then refreshes the texts, while ShowControls copies the model into the
// slider and box when the window is made or shown. TempViewHook gives the model a way to refresh
// the texts alone.
constexpr int kModuleKind = 7;

void ShowControls() {
  plat::SetControlState(kTempSlider, TempSliderPosition(Ds18b20Temperature));
  plat::SetControlState(kNoSensorBox, Ds18b20NoSensor);
}

bool HandleDs18b20Event(const plat::Event& e) {
  if (e.kind != plat::EventKind::Control || e.type != plat::ControlEventType::Change) return false;
  switch (e.control) {
    case kTempSlider:
      Ds18b20Temperature = TempFromSliderPosition(plat::GetControlState(kTempSlider));
      break;
    case kNoSensorBox:
      Ds18b20NoSensor = plat::GetControlState(kNoSensorBox) != 0 ? 1 : 0;
      break;
    default:
      // Changes of other controls are left unhandled and skip the refresh below.
      return false;
  }
  RefreshTempView();
  return true;
}

}  // namespace

void RefreshTempView() {
  // The hook can call this before the window is made.
  if (!plat::IsWindow(kDs18b20Window)) return;
  char degrees[64];
  // The literal is split before the C because a hex escape would take it as another digit. Two
  // decimals show quarter degrees exactly, as in 21.25.
  std::snprintf(degrees, sizeof degrees, "%.2f \xC2\xB0" "C", Ds18b20Temperature);
  plat::SetControlText(kTempReadout, degrees);
  plat::SetControlText(kTempLastReading, LastTemprText.empty() ? std::string("Not read by the program yet")
                                                               : "Last: " + TextToUtf8(LastTemprText));
}

void SetDs18b20Window(bool on) {
  SetDeviceWindowShown(kModuleKind, on, [] {
    ShowControls();
    RefreshTempView();
  });
}

void InstallDs18b20Window() {
  SetWindowEventHandler(kDs18b20Window, HandleDs18b20Event);
  TempViewHook = RefreshTempView;
  // The window, once it stands, shows the sensor's temperature.
  OnWindowMade(kDs18b20Window, [] {
    ShowControls();
    RefreshTempView();
  });
}
