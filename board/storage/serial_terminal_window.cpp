// The Serial Terminal window: the log of both simulated COM ports and the
// send row through which the user types what the program receives.
#include "board/storage/serial_terminal_window.h"

#include <algorithm>

#include "board/storage/com_ports.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows.h"
#include "ide/window_handlers.h"
#include "ide/windows.h"
#include "platform/platform.h"

namespace {

constexpr int kLogTimer = 1;
constexpr int kLogTimerMs = 100;

// What the log area shows: the model's line count and clear count when it
// was last brought up to date.
uint64_t shownTotal = 0;
unsigned shownClears = 0;

void ShowWholeLog() {
  std::string text;
  const auto& lines = SerialTerminalLines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += '\n';
    text += TextToUtf8(lines[i]);
  }
  plat::SetControlText(kSerialLog, text);
}

// A program may log thousands of lines a second: the area gets the new lines
// appended (at most one timer tick's worth), never the whole log again.
void RefreshSerialLog() {
  if (!plat::IsWindow(kSerialTerminalWindow)) return;
  const auto& lines = SerialTerminalLines();
  uint64_t fresh = SerialLogTotal - shownTotal;
  if (SerialLogClears != shownClears || fresh >= lines.size()) {
    ShowWholeLog();
  } else if (fresh > 0) {
    std::string text;
    bool empty = plat::GetControlText(kSerialLog).empty() && lines.size() == fresh;
    for (size_t i = lines.size() - fresh; i < lines.size(); ++i) {
      if (!empty || i != lines.size() - fresh) text += '\n';
      text += TextToUtf8(lines[i]);
    }
    plat::AppendControlText(kSerialLog, text);
    int extra = plat::TextLineCount(kSerialLog) - int(kSerialLogLines);
    if (extra > 0) plat::RemoveFirstTextLines(kSerialLog, extra);
  } else {
    return;
  }
  shownTotal = SerialLogTotal;
  shownClears = SerialLogClears;
  plat::ScrollTextToEnd(kSerialLog);
}

void SendFromWindow() {
  int port = plat::GetControlState(kSerialPortChoice) == 1 ? 2 : 1;
  Text text = BytesToText(plat::GetControlText(kSerialSendField));
  bool addCr = plat::GetControlState(kSerialAddCrBox) != 0;
  if (text.empty() && !addCr) return;
  SerialTerminalSendText(port, text, addCr);
  plat::SetControlText(kSerialSendField, "");
  plat::SetControlFocus(kSerialSendField);
  RefreshSerialLog();
}

void ShowSerialTerminal(bool on) {
  if (!plat::IsWindow(kSerialTerminalWindow)) return;
  if (on) plat::RestoreIfMinimised(kSerialTerminalWindow);
  if (on != plat::IsWindowVisible(kSerialTerminalWindow)) {
    if (on) plat::ShowWindowNoActivate(kSerialTerminalWindow);
    else ShowModuleWindow(1, false);
  }
  RefreshSerialLog();
  UpdateWindowMenuChecks();
}

bool HandleSerialTerminalEvent(const plat::Event& e) {
  if (e.kind == plat::EventKind::Timer && e.timer == kLogTimer) {
    RefreshSerialLog();
    return true;
  }
  if (e.kind == plat::EventKind::Menu && e.menu == kCmdSerialEnter) {
    SendFromWindow();
    return true;
  }
  if (e.kind != plat::EventKind::Control || e.type != plat::ControlEventType::Change) return false;
  switch (e.control) {
    case kSerialSendButton:
      SendFromWindow();
      return true;
    case kSerialClearButton:
      ClearSerialTerminalLog();
      RefreshSerialLog();
      return true;
    default:
      return false;
  }
}

}  // namespace

void LayoutSerialTerminal() {
  if (!plat::IsWindow(kSerialTerminalWindow)) return;
  const int w = plat::WindowWidth(kSerialTerminalWindow), h = plat::WindowHeight(kSerialTerminalWindow);
  plat::ResizeControl(kSerialOnTopBox, 6, 4, 120, 22);
  plat::ResizeControl(kSerialFontButton, 132, 3, 70, 24);
  plat::ResizeControl(kSerialLog, 0, 30, w, std::max(h - 64, 1));
  const int y = h - 29;
  plat::ResizeControl(kSerialPortChoice, 4, y, 70, 24);
  plat::ResizeControl(kSerialSendField, 78, y, std::max(w - 288, 1), 24);
  plat::ResizeControl(kSerialAddCrBox, w - 206, y, 70, 24);
  plat::ResizeControl(kSerialSendButton, w - 132, y, 62, 24);
  plat::ResizeControl(kSerialClearButton, w - 66, y, 62, 24);
}

void InstallSerialTerminalWindow() {
  SetWindowEventHandler(kSerialTerminalWindow, HandleSerialTerminalEvent);
  SerialTerminalWindowHook = ShowSerialTerminal;
  ToolWindowHook.LayoutSerialTerminal = LayoutSerialTerminal;
  shownTotal = 0;
  shownClears = SerialLogClears;
  // The window, once it stands, shows the whole log and follows it.
  OnWindowMade(kSerialTerminalWindow, [] {
    LayoutSerialTerminal();
    plat::SetTextUndo(kSerialLog, false);
    ShowWholeLog();
    shownTotal = SerialLogTotal;
    plat::AddWindowTimer(kSerialTerminalWindow, kLogTimer, kLogTimerMs);
  });
}
