// The console while it monitors a real Pico: the box switches the monitor,
// the input box and the keys go to the Pico, the title names the port.
#include "deploy/monitor_window.h"

#include "deploy/monitor.h"
#include "ide/ids.h"
#include "ide/window_handlers.h"
#include "interp/run/console_model.h"
#include "interp/run/runctl.h"
#include "platform/platform.h"

namespace {

// Menu events of the monitor's keys.
enum MonitorKey { kSendCtrlC = 155, kSendEsc = 156, kSendBackspace = 157, kSendUp = 158, kSendDown = 159,
                  kSendLeft = 160, kSendRight = 161 };

// Goes by MonitorMode and not by a parameter, so the flag and the port name must be up to date
// before the call. Starting and stopping the monitor both change them before they call the hook.
void SetConsoleTitle() {
  if (!plat::IsWindow(kConsoleWindow)) return;
  plat::SetWindowTitle(kConsoleWindow, MonitorMode ? "Vantrel - Console  (monitoring the real Pico on " +
                                                         MonitorPortName + ")"
                                                   : std::string("Vantrel - Console"));
}

void SetMonitorShortcuts(bool on) {
  if (!plat::IsWindow(kConsoleWindow)) return;
  // Escape has a shortcut in both modes, so the old one is removed before either branch adds its
  // own.
  plat::RemoveKeyboardShortcut(kConsoleWindow, plat::KeyEscape);
  if (on) {
    const int keys[][2] = {{plat::KeyEscape, kSendEsc}, {plat::KeyBack, kSendBackspace}, {plat::KeyUp, kSendUp},
                           {plat::KeyDown, kSendDown},  {plat::KeyLeft, kSendLeft},     {plat::KeyRight, kSendRight},
                           {plat::ModControl | 'C', kSendCtrlC}};
    // As shortcuts these keys raise menu events, which HandleConsoleMonitorEvent turns into bytes
    // for the Pico.
    for (const auto& k : keys) plat::AddKeyboardShortcut(kConsoleWindow, k[0], k[1]);
  } else {
    // Backspace and the arrows get no shortcut back, which leaves them to the input box for
    // editing. Escape and Ctrl+C return to their console commands.
    for (int key : {int(plat::KeyBack), int(plat::KeyUp), int(plat::KeyDown), int(plat::KeyLeft),
                    int(plat::KeyRight), plat::ModControl | 'C'})
      plat::RemoveKeyboardShortcut(kConsoleWindow, key);
    plat::AddKeyboardShortcut(kConsoleWindow, plat::KeyEscape, kCmdConsoleEsc);
    plat::AddKeyboardShortcut(kConsoleWindow, plat::ModControl | 'C', kCmdConsoleCtrlC);
  }
}

void MonitorSwitched(bool on) {
  if (plat::IsControl(kConsoleInput)) {
    plat::SetControlText(kConsoleInputLabel, on ? "Send:" : "Input:");
    // Cleared on each switch, so text typed for the simulation is not left in the box for the
    // Pico, or the reverse.
    plat::SetControlText(kConsoleInput, "");
    // The monitor always accepts typing; without it the box is usable only while a simulated
    // program is not stopped.
    plat::DisableControl(kConsoleInput, on ? false : RunState == kStopped);
    plat::SetControlToolTip(kConsoleInput, on ? "Keys typed here go straight to the real Pico (Enter, Backspace, "
                                                "arrows, Esc, Ctrl+C)"
                                              : "Answers to INPUT / LINE INPUT: type here and press Enter");
  }
  // The tool bar button shares its number with the Ctrl+C shortcut, so both reach the same
  // handler.
  plat::DisableToolBarButton(kConsoleToolBar, kSendCtrlC, !on);
  SetMonitorShortcuts(on);
  SetConsoleTitle();
  if (on) {
    ShowConsole(true);
    if (plat::IsControl(kConsoleInput)) plat::SetControlFocus(kConsoleInput);
  }
}

bool HandleConsoleMonitorEvent(const plat::Event& e) {
  if (e.kind == plat::EventKind::Control && e.control == kConsoleMonitorBox &&
      e.type == plat::ControlEventType::Change) {
    // The null port makes the monitor open DeployPort or ask for a name. If that fails, it unticks
    // the box again through setBoxTicked.
    if (plat::GetControlState(kConsoleMonitorBox) != 0) StartRealPicoMonitor(nullptr);
    else StopMonitoring(u"");
    return true;
  }
  // The range check also keeps the table index below within 0 to 6, so the key numbers must stay
  // consecutive.
  if (e.kind != plat::EventKind::Menu || e.menu < kSendCtrlC || e.menu > kSendRight) return false;
  // The entries follow the order of MonitorKey. Left is 160, so index 5 gives ESC [ D, and right
  // gives ESC [ C; the terminal codes put right before left, the key numbers do not.
  static const char16_t* const kBytes[] = {u"\x03", u"\x1b", u"\x08", u"\x1b[A", u"\x1b[B", u"\x1b[D", u"\x1b[C"};
  SendToRealPico(kBytes[e.menu - kSendCtrlC]);
  return true;
}

}  // namespace

void InstallMonitorWindow() {
  SetWindowEventHandler(kConsoleWindow, HandleConsoleMonitorEvent);
  MonitorHooks.setBoxTicked = [](bool ticked) {
    if (plat::IsControl(kConsoleMonitorBox)) plat::SetControlState(kConsoleMonitorBox, ticked ? 1 : 0);
  };
  MonitorHooks.monitorSwitched = MonitorSwitched;
  MonitorHooks.askPortName = [] {
    // The field starts empty, and an empty answer makes StartRealPicoMonitor give up without
    // opening a port.
    return plat::InputRequester("Vantrel - Monitor",
                                "Serial port of the real Pico (e.g. /dev/ttyACM0).\nCheck and Deploy (F2) "
                                "remembers the port too.",
                                "");
  };
}
