#include "ide/tool_windows.h"

#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows/kit.h"
#include "platform/platform.h"

#include <utility>
#include <vector>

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
// One tool window: how it is made and the keys it registers.
struct ToolWindowRow {
  int window;
  bool (*create)();
  std::vector<std::pair<int, int>> keys;  // (key, menu number)
};

// F5 runs, Esc breaks and Shift+F5 stops from most device windows.
std::vector<std::pair<int, int>> RunKeys(std::vector<std::pair<int, int>> more = {}) {
  more.insert(more.begin(), {{KeyF5, kCmdRun}, {KeyEscape, kCmdBreak}, {ModShift | KeyF5, kCmdStop}});
  return more;
}

// The windows in start-up order.
const std::vector<ToolWindowRow>& ToolWindowRows() {
  static const std::vector<ToolWindowRow> rows = {
      {kSerialTerminalWindow, CreateSerialTerminalWindow, RunKeys({{KeyReturn, kCmdSerialEnter}})},
      {kI2cDevicesWindow, CreateI2cDevicesWindow, RunKeys({{KeyReturn, kCmdI2cEnter}})},
      {kServosWindow, CreateServosWindow, RunKeys()},
      {kWs2812Window, CreateWs2812Window, RunKeys()},
      {kKeypadWindow, CreateKeypadWindow, RunKeys()},
      {kPulseWindow, CreatePulseWindow, RunKeys()},
      {kDeployWindow, CreateDeployWindow, {{KeyF2, kCmdDeploy}}},
      {kDs18b20Window, CreateDs18b20Window, RunKeys()},
      {kIrRemoteWindow, CreateIrRemoteWindow, RunKeys()},
      {kWifiSimWindow, CreateWifiSimWindow, RunKeys()},
      {kNetMessagesWindow, CreateNetMessagesWindow, {{KeyF5, kCmdRun}, {KeyEscape, kCmdBreak}}},
      // A run may give the Display window the keyboard: Shift+F5 stops from there too.
      {kDisplayWindow, CreateDisplayWindow, RunKeys()},
      {kWebBrowserWindow, CreateWebBrowserWindow, RunKeys({{KeyReturn, kCmdBrowserEnter}})},
      {kPicoDeviceWindow, CreatePicoDeviceWindow, RunKeys()},
      {kAutosaveWindow, CreateAutosaveWindow,
       {{KeyF1, kCmdAutosaveSave}, {KeyF2, kCmdAutosaveSaveRun}, {KeyEscape, kCmdAutosaveCancel}}},
  };
  return rows;
}

void AddKeys(const ToolWindowRow& row) {
  for (const auto& [key, item] : row.keys) plat::AddKeyboardShortcut(row.window, key, item);
}
}  // namespace

int CreateToolWindows() {
  int made = 0;
  for (const ToolWindowRow& row : ToolWindowRows()) {
    if (!row.create()) continue;
    ++made;
    AddKeys(row);
  }
  return made;
}

void DeferToolWindows(void (*made)(int window)) {
  for (const ToolWindowRow& row : ToolWindowRows()) {
    plat::DeferWindow(row.window, [&row, made] {
      if (row.create() && made) made(row.window);
    });
    AddKeys(row);  // kept for the window until it is made
  }
}
