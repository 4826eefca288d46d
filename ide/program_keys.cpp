#include "ide/program_keys.h"

#include <algorithm>
#include <iterator>

#include "board/devices/keydown.h"
#include "deploy/services.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/windows.h"
#include "interp/run/commandbox.h"
#include "interp/run/console_model.h"
#include "interp/run/runctl.h"

namespace {

constexpr int kWindowsThatCapture[] = {kMainWindow, kConsoleWindow, kDisplayWindow};

// The function keys the IDE keeps while a program runs: Run, Pause, Step,
// Trace, Step Over and Step (Shift+F5 Stop, Shift+F10 Skip Line).
bool IsRunKey(int virtualKey) {
  switch (virtualKey) {
    case plat::KeyF5: case plat::KeyF6: case plat::KeyF7: case plat::KeyF8: case plat::KeyF10: case plat::KeyF11:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool ProgramTakesKeys() {
  return (RunState == kRunning || RunState == kTimedWait) && !Paused && !CommandBoxActive && !PreparingProgram &&
         !MonitorMode;
}

bool KeyGoesToProgram(int window, int key, const std::string& text) {
  if (!ProgramTakesKeys()) return false;
  if (key & (plat::ModControl | plat::ModAlt)) return false;
  const int virtualKey = key & 0xFFFF;
  if (IsRunKey(virtualKey)) return false;
  if (virtualKey == plat::KeyEscape && window != kConsoleWindow) return false;
  return !KeyQueueText(virtualKey, (key & plat::ModShift) != 0, BytesToText(text)).empty();
}

void HandleProgramKeyEvent(const plat::Event& event) {
  // The run may have ended, paused or reached an INPUT since the key went.
  if (!ProgramTakesKeys()) return;
  KeyQueue += KeyQueueText(event.key & 0xFFFF, (event.key & plat::ModShift) != 0, BytesToText(event.text));
}

void InstallProgramKeys() {
  for (int window : kWindowsThatCapture)
    plat::SetKeyCapture(window, [window](int key, const std::string& text) {
      return KeyGoesToProgram(window, key, text);
    });
}

namespace {
// Where the keyboard was when the run started (or continued and took it):
// the window and the control.
int keyboardWindowAtRun = -1, keyboardControlAtRun = -1;

void NoteKeyboardPlace() {
  keyboardWindowAtRun = plat::GetActiveWindow();
  keyboardControlAtRun = plat::GetFocusControl();
}

// The keyboard goes where the program is seen: the console (its answer
// line) when it is shown, else the Display window when it is shown. With the
// Display window shown it stays in front: the console comes forward when the
// run writes to it (a drawing program may never do). False when neither is
// shown.
bool KeyboardToProgramWindow() {
  const bool display = IsWindowShown(kDisplayWindow);
  if (ConsoleShown && plat::IsWindowVisible(kConsoleWindow) && !display) {
    ShowConsoleWindow(true);
    plat::SetActiveWindow(kConsoleWindow);
    if (plat::IsControl(kConsoleInput) && !plat::IsControlDisabled(kConsoleInput)) plat::SetControlFocus(kConsoleInput);
    return true;
  }
  if (display) plat::SetActiveWindow(kDisplayWindow);
  return display;
}

}  // namespace

void FocusWindowForRun() {
  if (MonitorMode) return;
  NoteKeyboardPlace();
  // A run started from the command box (F5 there, or RUN typed) leaves the
  // keyboard there: what is typed there is meant for the command line.
  if (KeyboardStaysInCommandBox()) return;
  KeyboardToProgramWindow();
}

void FocusWindowForContinue() {
  if (MonitorMode || RunState == kStopped || Paused) return;
  const int active = plat::GetActiveWindow();
  if (std::find(std::begin(kWindowsThatCapture), std::end(kWindowsThatCapture), active) !=
      std::end(kWindowsThatCapture))
    return;
  NoteKeyboardPlace();
  // The main window passes keys on too, when neither program window is shown.
  if (!KeyboardToProgramWindow()) plat::SetActiveWindow(kMainWindow);
}

namespace {

// Whether the keyboard stands where the run put it, or where it was when the
// run started (the window the run brought forward may not have taken it
// yet): anywhere else, another application included, the user has moved it
// on, and it stays there.
bool KeyboardAtRunsPlace(int windowAtRun) {
  const int active = plat::GetActiveWindow();
  return active >= 0 && (active == kConsoleWindow || active == kDisplayWindow || active == windowAtRun);
}

// The control that takes the keyboard back in the window: the one that had
// it, unless it is gone, disabled or the console's answer line; in the
// console the output area, not a box whose Space would tick it.
int ControlToReturnTo(int window, int control) {
  if (control >= 0 && control != kConsoleInput && plat::IsControl(control) && !plat::IsControlDisabled(control) &&
      plat::ControlWindow(control) == window && (window != kConsoleWindow || control == kConsoleOutput))
    return control;
  return window == kConsoleWindow && plat::IsControl(kConsoleOutput) ? kConsoleOutput : -1;
}

}  // namespace

void ReturnKeyboardAfterRun() {
  const int window = keyboardWindowAtRun, control = keyboardControlAtRun;
  keyboardWindowAtRun = keyboardControlAtRun = -1;
  const bool answerLineHadIt = plat::GetFocusControl() == kConsoleInput;
  if (!answerLineHadIt && !KeyboardAtRunsPlace(window)) return;
  if (window >= 0 && IsWindowShown(window)) {
    plat::SetActiveWindow(window);
    if (const int to = ControlToReturnTo(window, control); to >= 0) plat::SetControlFocus(to);
    return;
  }
  // Not into a box whose Space would tick it: the output area, which only reads.
  if (answerLineHadIt && plat::IsControl(kConsoleOutput)) plat::SetControlFocus(kConsoleOutput);
}
