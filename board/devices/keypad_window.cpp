// The Keypad window: sixteen key buttons that press the simulated keypad's
// keys, and the status line. KEYDOWN's view of the PC keyboard is handed
// over from here as well, since the window layer is what sees the keys.
#include "board/devices/keypad_window.h"

#include "board/devices/keydown.h"
#include "board/devices/keypad.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/window_handlers.h"
#include "platform/platform.h"

namespace {

// Keys A to D greyed while a 4 x 3 keypad is active; the status line.
void RefreshKeypadWindow() {
  if (!WindowStands(kKeypadWindow)) return;
  for (int key = 0; key < kKeypadKeyCount && key < kKeypadKeys; ++key)
    plat::DisableControl(kKeypadKey0 + key, !KeypadKeyEnabled(key));
  plat::SetControlText(kKeypadStatus, TextToUtf8(KeypadStatusLine));
}

bool HandleKeypadEvent(const plat::Event& e) {
  if (e.kind != plat::EventKind::Control || e.type != plat::ControlEventType::Change) return false;
  const int key = e.control - kKeypadKey0;
  if (key < 0 || key >= kKeypadKeyCount) return false;
  PressKeypadKey(key);
  return true;
}

void ReadPcKeyboard(KeyboardSnapshot& out) {
  out.InFront = plat::ApplicationInFront();
  out.Held = plat::HeldKeys();
  out.Locks = plat::LockKeys();
}

}  // namespace

void InstallKeypadWindow() {
  SetWindowEventHandler(kKeypadWindow, HandleKeypadEvent);
  KeypadWindowHook = RefreshKeypadWindow;
  KeyboardReaderHook = ReadPcKeyboard;
  OnWindowMade(kKeypadWindow, RefreshKeypadWindow);
}
