// The Check and Deploy to Pico window: the port list, the choices, the step
// list and the serial log. While a deploy runs the window is modal, so keys
// meant for other windows are not taken and lost; the deploy's waits see only
// Cancel and the window's close, and every other event is kept for the main
// loop, which gets it once the deploy ends.
#include "deploy/deploy_window.h"

#include <deque>

#include "board/board_list.h"
#include "deploy/deploy_sequence.h"
#include "deploy/pico_link.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/window_handlers.h"
#include "ide/windows.h"
#include "platform/platform.h"
#include "platform/serial/serial_port.h"

namespace {

// Turns the window's controls into deploy settings, runs the deploy from inside an event handler
// and shows its progress. InstallDeployWindow connects the hooks the rest relies on. StartDeploy
// then calls CheckAndDeploy, which returns only when the deploy is over. Until then the link's
// waits come back through PollDuringDeploy, while the step and log hooks write to the controls.
// The deploying flag blocks a second start, and heldEvents carries other windows' events across to
// the main loop.
bool deploying = false;
std::deque<plat::Event> heldEvents;

bool IsCancelEvent(const plat::Event& e) {
  if (e.window != kDeployWindow) return false;
  if (e.kind == plat::EventKind::CloseWindow) return true;
  return e.kind == plat::EventKind::Control && e.control == kDeployCancelButton &&
         e.type == plat::ControlEventType::Change;
}

// The deploy's waits drain the queue: Cancel and the close end the deploy,
// the rest waits for the main loop.
void PollDuringDeploy() {
  for (;;) {
    // A zero timeout returns at once, and None marks the empty queue, so the poll goes back to the
    // transfer instead of blocking it.
    plat::Event e = plat::WaitEvent(0);
    if (e.kind == plat::EventKind::None) break;
    // Only the flag is set, so the deploy ends through its own code and not from inside the poll.
    // The window's own remaining events match neither branch and are dropped, not replayed
    // afterwards.
    if (IsCancelEvent(e)) DeployCancel = true;
    else if (e.window != kDeployWindow) heldEvents.push_back(std::move(e));
  }
}

void FillSteps() {
  if (!plat::IsControl(kDeployStepList)) return;
  plat::ClearControlItems(kDeployStepList);
  // The newline separates the columns: the name goes in column 0 and column 1 starts empty for
  // StepStatus to fill.
  for (const char* name : kDeployStepNames) plat::AddControlItem(kDeployStepList, -1, std::string(name) + "\n");
}

void StepStatus(int row, const std::string& text) {
  // A row past the end of the list is ignored, for instance when the list has not been filled yet.
  if (!plat::IsControl(kDeployStepList) || row >= plat::CountControlItems(kDeployStepList)) return;
  plat::SetControlItemText(kDeployStepList, row, TextToUtf8(BytesToText(text)), 1);
}

void ShowBoardLine() {
  plat::SetControlText(kDeployBoardLine,
                       "Vantrel hardware: " + TextToUtf8(BoardName) + "   (change it with the Hardware button)");
}

void EnableButtons(bool busy) {
  for (int id : {kDeployPortChoice, kDeployRefreshButton, kDeployMethodChoice, kDeployVerifyBox, kDeployRunBox,
                 kDeployStartButton, kDeployCloseButton})
    if (plat::IsControl(id)) plat::DisableControl(id, busy);
  // Cancel runs opposite to the other buttons: it is live only while a deploy runs.
  if (plat::IsControl(kDeployCancelButton)) plat::DisableControl(kDeployCancelButton, !busy);
  plat::SetWindowModal(kDeployWindow, busy);
}

void LogLineAdded(const std::string& line) {
  if (!plat::IsControl(kDeployLog)) return;
  plat::AppendControlText(kDeployLog, TextToUtf8(BytesToText(line)) + "\n");
  plat::ScrollTextToEnd(kDeployLog);
}

void StartDeploy() {
  if (deploying) return;
  deploying = true;
  // Anything but entry 1, including no selection, means XMODEM. The settings are read once here,
  // before the blocking call.
  DeployMethod = plat::GetControlState(kDeployMethodChoice) == 1 ? 1 : 0;
  DeployVerify = plat::GetControlState(kDeployVerifyBox) != 0;
  DeployRun = plat::GetControlState(kDeployRunBox) != 0;
  int save = plat::GetControlState(kDeploySaveChoice);
  // The list index is the setting itself: 3 is flash slot 3 and 4 is drive A:. An index outside 0
  // to 4, such as -1 for no selection, falls back to not saving.
  DeploySaveTo = save >= 0 && save <= 4 ? save : 0;
  CheckAndDeploy(plat::GetControlText(kDeployPortChoice));
  deploying = false;
  // The flag is cleared first, so handlers that get these events see the deploy as finished.
  // Taking them from the front keeps their order of arrival.
  while (!heldEvents.empty()) {
    plat::PostEvent(heldEvents.front());
    heldEvents.pop_front();
  }
}

bool HandleDeployEvent(const plat::Event& e) {
  if (e.kind == plat::EventKind::CloseWindow) {
    // Closing during a deploy only asks it to stop; the window stays up to show how it ended.
    if (deploying) DeployCancel = true;
    else ShowDeployWindow(false);
    return true;
  }
  if (e.kind != plat::EventKind::Control || e.type != plat::ControlEventType::Change) return false;
  switch (e.control) {
    case kDeployRefreshButton:
      ListComPorts();
      return true;
    case kDeployStartButton:
      StartDeploy();
      return true;
    case kDeployCancelButton:
      if (deploying) DeployCancel = true;
      return true;
    case kDeployCopyLogButton:
      plat::SetClipboardText(plat::GetControlText(kDeployLog));
      SetStatus("Deploy log copied to the clipboard");
      return true;
    case kDeployCloseButton:
      ShowDeployWindow(false);
      return true;
    default:
      return false;
  }
}

}  // namespace

void ListComPorts() {
  if (!plat::IsControl(kDeployPortChoice)) return;
  // A port already chosen or typed survives a refresh; the saved port is used only when the box is
  // empty.
  std::string kept = PortNameFromChoice(plat::GetControlText(kDeployPortChoice));
  if (kept.empty()) kept = DeployPort;
  const std::vector<SerialPortEntry> ports = SerialPorts.list ? SerialPorts.list() : std::vector<SerialPortEntry>{};
  plat::ClearControlItems(kDeployPortChoice);
  int pick = -1;
  for (size_t i = 0; i < ports.size(); ++i) {
    plat::AddControlItem(kDeployPortChoice, -1, PortListText(ports[i]));
    // The last Pico wins, and without one the last port does: plain, Pico, plain picks index 1,
    // and two plain ports also pick index 1.
    if (ports[i].pico || pick < 0 || !ports[pick].pico) pick = static_cast<int>(i);
  }
  // The kept name takes precedence over the pick, even when that port is not in the new list.
  if (!kept.empty()) plat::SetControlText(kDeployPortChoice, kept);
  else if (pick >= 0) plat::SetControlState(kDeployPortChoice, pick);
  const std::string board = TextToUtf8(BoardName);
  plat::SetControlText(kDeployPortLine, ports.empty() ? "No serial ports found. Plug the Pico in, then click Refresh."
                                                      : std::to_string(ports.size()) +
                                                            " serial port(s) found. Vantrel is set to " + board + ".");
}

void ShowDeployWindow(bool show) {
  if (!plat::IsWindow(kDeployWindow)) return;
  if (!show) {
    plat::ShowWindow(kDeployWindow, false);
    return;
  }
  ShowBoardLine();
  ListComPorts();
  ActivateToolWindow(kDeployWindow);
}

void DeployBoardChanged() {
  // A hidden window needs no update, because ShowDeployWindow renews both lines before showing it.
  if (!IsWindowShown(kDeployWindow)) return;
  ShowBoardLine();
  ListComPorts();
}

void OpenDeployWindow() {
  if (deploying) return;
  ShowDeployWindow(true);
  if (DeployPort.empty() || !SerialPorts.list) return;
  for (const SerialPortEntry& port : SerialPorts.list()) {
    if (port.name != DeployPort) continue;
    // StartDeploy takes the port from this box, where ListComPorts may have kept a different name,
    // so the saved port is put there first.
    plat::SetControlText(kDeployPortChoice, port.name);
    StartDeploy();
    return;
  }
}

void InstallDeployWindow() {
  // Fills in SerialPorts, whose list function ListComPorts and OpenDeployWindow test before use.
  InstallSerialPorts();
  SetWindowEventHandler(kDeployWindow, HandleDeployEvent);
  LinkHooks.pollEvents = PollDuringDeploy;
  LinkHooks.logLineAdded = LogLineAdded;
  DeployHooks.fillSteps = FillSteps;
  DeployHooks.stepStatus = StepStatus;
  DeployHooks.enableButtons = EnableButtons;
  DeployHooks.clearLog = [] {
    if (plat::IsControl(kDeployLog)) plat::SetControlText(kDeployLog, "");
  };
  OnWindowMade(kDeployWindow, FillSteps);  // the seven steps are listed from the start
}
