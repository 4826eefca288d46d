#include "ide/tool_windows.h"

#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows/kit.h"
#include "platform/platform.h"

using plat::KeyEscape;
using plat::KeyF1;
using plat::KeyF2;
using plat::KeyF5;
using plat::KeyReturn;
using plat::ModShift;

ToolWindowStartValues ToolWindowStart;
ToolWindowHooks ToolWindowHook;

void ResetToolWindowGlobals() {
  ToolWindowStart = ToolWindowStartValues{};
  ToolWindowHook = ToolWindowHooks{};
}

namespace {
// F5 runs, Esc breaks and Shift+F5 stops from most device windows.
void RunKeys(int window) {
  toolkit::Shortcuts(window, {{KeyF5, kCmdRun}, {KeyEscape, kCmdBreak}, {ModShift | KeyF5, kCmdStop}});
}
}  // namespace

int CreateToolWindows() {
  int made = 0;
  if (CreateSerialTerminalWindow()) {
    ++made;
    toolkit::Shortcuts(kSerialTerminalWindow, {{KeyReturn, kCmdSerialEnter}});
    RunKeys(kSerialTerminalWindow);
  }
  if (CreateI2cDevicesWindow()) {
    ++made;
    toolkit::Shortcuts(kI2cDevicesWindow, {{KeyReturn, kCmdI2cEnter}});
    RunKeys(kI2cDevicesWindow);
  }
  // The plain device windows, in start-up order up to Pulse / Distance.
  struct Plain {
    bool (*create)();
    int window;
  };
  for (const Plain& p : {Plain{CreateServosWindow, kServosWindow}, Plain{CreateWs2812Window, kWs2812Window},
                         Plain{CreateKeypadWindow, kKeypadWindow}, Plain{CreatePulseWindow, kPulseWindow}}) {
    if (!p.create()) continue;
    ++made;
    RunKeys(p.window);
  }
  if (CreateDeployWindow()) {
    ++made;
    toolkit::Shortcuts(kDeployWindow, {{KeyF2, kCmdDeploy}});
  }
  for (const Plain& p : {Plain{CreateDs18b20Window, kDs18b20Window}, Plain{CreateIrRemoteWindow, kIrRemoteWindow},
                         Plain{CreateWifiSimWindow, kWifiSimWindow}}) {
    if (!p.create()) continue;
    ++made;
    RunKeys(p.window);
  }
  if (CreateNetMessagesWindow()) {
    ++made;
    toolkit::Shortcuts(kNetMessagesWindow, {{KeyF5, kCmdRun}, {KeyEscape, kCmdBreak}});
  }
  if (CreateDisplayWindow()) {
    ++made;
    // A run may give it the keyboard: Shift+F5 stops from here too.
    RunKeys(kDisplayWindow);
  }
  if (CreateWebBrowserWindow()) {
    ++made;
    toolkit::Shortcuts(kWebBrowserWindow, {{KeyReturn, kCmdBrowserEnter}});
    RunKeys(kWebBrowserWindow);
  }
  if (CreatePicoDeviceWindow()) {
    ++made;
    RunKeys(kPicoDeviceWindow);
  }
  if (CreateAutosaveWindow()) {
    ++made;
    toolkit::Shortcuts(kAutosaveWindow,
                       {{KeyF1, kCmdAutosaveSave}, {KeyF2, kCmdAutosaveSaveRun}, {KeyEscape, kCmdAutosaveCancel}});
  }
  return made;
}
