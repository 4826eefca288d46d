// The IR Remote window: 21 remote keys sent with the device code typed in
// the field, the loop-back box, the status line and the log.
#include "board/devices/ir_window.h"

#include "board/devices/ir.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/window_handlers.h"
#include "platform/platform.h"

namespace {

void ShowIrStatus() {
  if (WindowStands(kIrRemoteWindow) && plat::IsControl(kIrStatus)) plat::SetControlText(kIrStatus, TextToUtf8(IrStatusLine));
}

// The newest line at the end of the log; the oldest go beyond 200 lines.
void AddIrLogLine(const Text& line) {
  if (!plat::IsControl(kIrLog)) return;
  const bool empty = plat::GetControlText(kIrLog).empty();
  plat::AppendControlText(kIrLog, (empty ? "" : "\n") + TextToUtf8(line));
  const int extra = plat::TextLineCount(kIrLog) - static_cast<int>(kIrLogLines);
  if (extra > 0) plat::RemoveFirstTextLines(kIrLog, extra);
  plat::ScrollTextToEnd(kIrLog);
}

bool HandleIrEvent(const plat::Event& e) {
  if (e.kind != plat::EventKind::Control || e.type != plat::ControlEventType::Change) return false;
  if (e.control == kIrLoopBackBox) {
    IrLoopBack = plat::GetControlState(kIrLoopBackBox) != 0;
    return true;
  }
  const int key = e.control - kIrKey0;
  if (key < 0 || key >= kIrKeyCount) return false;
  SendIrRemoteKey(key, IrDeviceCodeFromText(plat::GetControlText(kIrDeviceField)));
  ShowIrStatus();
  return true;
}

}  // namespace

void InstallIrRemoteWindow() {
  SetWindowEventHandler(kIrRemoteWindow, HandleIrEvent);
  IrWindowHook.Status = ShowIrStatus;
  IrWindowHook.LogAdded = AddIrLogLine;
  // The window, once it stands, sets the loop-back and shows the status.
  OnWindowMade(kIrRemoteWindow, [] {
    IrLoopBack = plat::GetControlState(kIrLoopBackBox) != 0;
    ShowIrStatus();
  });
}
