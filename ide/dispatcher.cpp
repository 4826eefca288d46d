#include "ide/dispatcher.h"

#include <algorithm>
#include <filesystem>

#include "board/board_list.h"
#include "board/pico_window.h"
#include "board/services.h"
#include "deploy/checker.h"
#include "ide/editor.h"
#include "ide/ids.h"
#include "ide/main_menu.h"
#include "ide/program_file.h"
#include "ide/run_commands.h"
#include "ide/settings.h"
#include "ide/windows.h"
#include "interp/console_model.h"
#include "interp/console_io.h"
#include "interp/console_model.h"
#include "deploy/services.h"
#include "interp/commandbox.h"
#include "interp/ide_link.h"
#include "interp/runctl.h"
#include "interp/trace.h"

namespace {

using namespace plat;

struct Shortcut {
  int key, menu;
};

const Shortcut kMainShortcuts[] = {
    {ModControl | 'N', kCmdNew},        {ModControl | 'O', kCmdOpen},     {ModControl | 'S', kCmdSave},
    {ModControl | 'W', kCmdCloseFile},  {ModControl | 'K', kCmdConsole},  {KeyF5, kCmdRun},
    {ModControl | KeyF7, kCmdCheckProgram}, {KeyF2, kCmdDeploy},        {KeyF6, kCmdPause},
    {KeyEscape, kCmdBreak},             {ModShift | KeyF5, kCmdStop},    {KeyF8, kCmdTrace},
    {KeyF7, kCmdStep},                  {KeyF10, kCmdStepOver},          {ModShift | KeyF10, kCmdSkipLine},
    {KeyF11, kCmdStepF11},
};
const Shortcut kSideShortcuts[] = {
    {KeyF5, kCmdRun},     {KeyF6, kCmdPause},       {ModShift | KeyF5, kCmdStop},
    {KeyF7, kCmdStep},    {KeyF8, kCmdTrace},       {KeyF10, kCmdStepOver},
    {ModShift | KeyF10, kCmdSkipLine}, {KeyF11, kCmdStepF11}, {ModControl | 'D', kCmdBringPopOuts},
    {ModControl | 'K', kCmdConsole},
};
const Shortcut kConsoleShortcuts[] = {
    {KeyReturn, kCmdConsoleEnter}, {ModControl | 'C', kCmdConsoleCtrlC}, {ModControl | 'K', kCmdConsole},
    {KeyF5, kCmdRun},              {ModControl | KeyF7, kCmdCheckProgram}, {KeyF2, kCmdDeploy},
    {KeyF6, kCmdPause},            {KeyEscape, kCmdConsoleEsc},       {ModShift | KeyF5, kCmdStop},
    {KeyF8, kCmdTrace},            {KeyF7, kCmdStep},                 {KeyF10, kCmdStepOver},
    {KeyF11, kCmdStepF11},
};

template <size_t N>
void Register(int window, const Shortcut (&table)[N]) {
  if (!IsWindow(window)) return;
  for (const auto& s : table) AddKeyboardShortcut(window, s.key, s.menu);
}

void FlipOption(bool& option, int item) {
  option = !option;
  SetMenuItemChecked(kMainMenuBar, item, option);
}

void FlipOption(int& option, int item) {
  option = option ? 0 : 1;
  SetMenuItemChecked(kMainMenuBar, item, option != 0);
}

// The command box's line runs at once and goes to the top of its history.
void SubmitCommandLine() {
  std::string line = GetControlText(kCommandBox);
  if (line.find_first_not_of(" \t") == std::string::npos) return;
  CommandHistory.erase(std::remove(CommandHistory.begin(), CommandHistory.end(), line), CommandHistory.end());
  CommandHistory.insert(CommandHistory.begin(), line);
  if (CommandHistory.size() > 20) CommandHistory.resize(20);
  ClearControlItems(kCommandBox);
  for (const auto& entry : CommandHistory) AddControlItem(kCommandBox, -1, entry);
  SetControlText(kCommandBox, "");
  RunImmediateCommand(Utf8ToText(line));
}

void HandleControlEvent(const Event& e) {
  switch (e.control) {
    case kCodeEditor:
      if (e.type == ControlEventType::ContextMenu && EditorHooks.showBreakpointMenu) EditorHooks.showBreakpointMenu();
      break;
    case kConsoleOnTopBox:
      ConsoleAlwaysOnTop = GetControlState(kConsoleOnTopBox) != 0;
      ApplyAlwaysOnTop();
      break;
    case kConsoleWrapBox:
      ConsoleWordWrap = GetControlState(kConsoleWrapBox) != 0;
      SetTextWordWrap(kConsoleOutput, ConsoleWordWrap);
      break;
    case kConsoleInput:
      // Typing while a program runs (not at an INPUT) goes to the program's
      // key queue at once.
      if (e.type != ControlEventType::Change) break;
      {
        std::string typed = GetControlText(kConsoleInput);
        if (typed.empty()) break;
        if (MonitorMode) {
          SendToRealPico(Utf8ToText(typed));
          SetControlText(kConsoleInput, "");
        } else if (RunState == kRunning || RunState == kTimedWait) {
          KeyQueue += Utf8ToText(typed);
          SetControlText(kConsoleInput, "");
        }
      }
      break;
    case kCommandBox:
      if (e.type == ControlEventType::Focus) {
        AddKeyboardShortcut(kBreakWindow, KeyReturn, kCmdCommandEnter);
        AddKeyboardShortcut(kBreakWindow, KeyUp, kCmdCommandUp);
        AddKeyboardShortcut(kBreakWindow, KeyDown, kCmdCommandDown);
      } else if (e.type == ControlEventType::LostFocus) {
        RemoveKeyboardShortcut(kBreakWindow, KeyReturn);
        RemoveKeyboardShortcut(kBreakWindow, KeyUp);
        RemoveKeyboardShortcut(kBreakWindow, KeyDown);
      }
      break;
    case kBoardPicture:
      switch (e.type) {
        case ControlEventType::MouseLeave:
        case ControlEventType::MouseMove:
        case ControlEventType::LeftButtonDown:
        case ControlEventType::LeftButtonUp:
        case ControlEventType::RightButtonDown:
          PicoCanvasEvent(static_cast<int>(e.type), e.x, e.y);
          break;
        default:
          break;
      }
      break;
    case kBoardButton:
      if (!IsMenu(kBoardPopupMenu)) BuildBoardPopupMenu();
      DisplayPopupMenu(kBoardPopupMenu, kPicoWindow);
      break;
    case kCommandRunButton:
      SubmitCommandLine();
      SetControlFocus(kCommandBox);
      break;
    default:
      if (e.control >= kWatchClear0 && e.control < kWatchClear0 + 3) {
        int r = e.control - kWatchClear0;
        SetControlState(kWatchVariable0 + r, 0);
        SetControlState(kWatchCondition0 + r, 0);
        SetControlText(kWatchTarget0 + r, "");
      }
      break;
  }
}

void HandleCloseRequest(int window, bool& quit) {
  switch (window) {
    case kMainWindow:
      quit = ConfirmSaveChanges();
      break;
    case kConsoleWindow:
      ShowConsole(false);
      break;
    case kPicoWindow:
    case kBreakWindow:
      ShowSideWindow(window, false);
      break;
    case kWhatWorksWindow:
      CloseWindow(window);
      break;
    default:
      if (IsWindow(window)) ShowWindow(window, false);
      UpdateWindowMenuChecks();
      break;
  }
}

void RunFastTimer() {
  EditorTimerTick();
  PicoTipTimer();
  std::string layout = LayoutToString();
  if (layout != LayoutSignature) {
    LayoutSignature = layout;
    LayoutMainWindow();
  }
}

}  // namespace

void RegisterKeyboardShortcuts() {
  Register(kMainWindow, kMainShortcuts);
  Register(kPicoWindow, kSideShortcuts);
  Register(kBreakWindow, kSideShortcuts);
  Register(kConsoleWindow, kConsoleShortcuts);
}

void RegisterLastShortcuts() {
  AddKeyboardShortcut(kMainWindow, ModControl | 'D', kCmdBringPopOuts);
  AddKeyboardShortcut(kMainWindow, ModControl | 'F', kCmdFindReplace);
  AddKeyboardShortcut(kMainWindow, KeyF3, kCmdFindNext);
  AddKeyboardShortcut(kMainWindow, ModShift | KeyF3, kCmdFindPrevious);
}

bool HandleMenuCommand(int n) {
  // File, project, recent-file and Edit commands.
  if (HandleFileCommand(n)) return false;
  switch (n) {
    case kCmdExit:
      return ConfirmSaveChanges();
    case kCmdConsole:
      ShowConsole(!ConsoleShown);
      return false;
    case kCmdPinsPane:
    case kCmdVarsPane:
      TogglePane(n);
      return false;
    case kCmdWordWrap:
      FlipOption(::EditorWordWrap, n);
      ApplyEditorOptions();
      return false;
    case kCmdAutoCaps:
      FlipOption(AutoCaps, n);
      return false;
    case kCmdAutoComplete:
      FlipOption(AutoComplete, n);
      return false;
    case kCmdPinHoverTips:
      FlipOption(PinHoverTips, n);
      DrawPicoBoard();
      return false;
    case kCmdUnusedPinNames:
      FlipOption(UnusedPinNames, n);
      DrawPicoBoard();
      return false;
    case kCmdResetPinColours:
      ResetPinColours();
      DrawPicoBoard();
      SetStatus("Pin LED colours set back to the defaults");
      return false;
    case kCmdOpenUsedModules:
      FlipOption(OpenUsedModules, n);
      return false;
    case kCmdMuteSound:
      FlipOption(SoundMute, n);
      return false;
    case kCmdShowDriveA: {
      if (DriveAPath.empty()) return false;
      std::error_code ec;
      std::filesystem::create_directories(DriveAPath, ec);
      ShowFolder(DriveAPath);
      return false;
    }
    case kCmdCheckProgram:
      CheckProgramCommand();
      return false;
    case kCmdClearConsole:
      ClearConsole();
      return false;
    case kCmdCopyAllConsole:
      SetClipboardText(TextToUtf8(ConsoleAllText()));
      return false;
    case kCmdCopyConsoleSelection:
      CopySelectionToClipboard(kConsoleOutput);
      return false;
    case kCmdConsoleEnter:
      if (MonitorMode) {
        std::string typed = GetControlText(kConsoleInput);
        if (!typed.empty()) SendToRealPico(Utf8ToText(typed));
        SetControlText(kConsoleInput, "");
        SendToRealPico(u"\r");
      } else {
        std::string typed = GetControlText(kConsoleInput);
        SetControlText(kConsoleInput, "");
        SubmitConsoleInput(Utf8ToText(typed));
      }
      return false;
    case kCmdConsoleEsc:
      if ((RunState == kRunning || RunState == kTimedWait) && !Paused) KeyQueue += u'\x1b';
      return false;
    case kCmdConsoleCtrlC:
      if (RunState == kStopped || MonitorMode) {
        int focus = GetFocusControl();
        if (focus == kConsoleOutput || focus == kConsoleInput) CopySelectionToClipboard(focus);
      }
      return false;
    case kCmdCommandEnter:
      SubmitCommandLine();
      return false;
    case kCmdTrace:
      SetTraceMode(TraceMode ? 0 : 1);
      return false;
    case kCmdRun:
      RunCommand();
      return false;
    case kCmdStop:
      StopRunCommand();
      return false;
    case kCmdWindowMain:
      ActivateToolWindow(kMainWindow);
      return false;
    case kCmdWindowConsole:
      ActivateToolWindow(kConsoleWindow);
      return false;
    case kCmdWindowPicoDevice:
      ActivateToolWindow(kPicoDeviceWindow);
      return false;
    case kCmdWindowPico:
    case kCmdWindowBreak: {
      int window = n == kCmdWindowPico ? kPicoWindow : kBreakWindow;
      ShowSideWindow(window, !IsWindowShown(window));
      return false;
    }
    case kCmdBringPopOuts:
      BringPopOutsToFront();
      return false;
    case kCmdResetLayout:
      ResetWindowLayout();
      return false;
    case kCmdAbout:
      ShowMessageBox("About Vantrel",
                     "Vantrel (Ver 1.2a)\nA development environment and simulator for MMBasic on the "
                     "PicoMite and WebMite.",
                     64);
      return false;
    default:
      break;
  }
  if (n >= kCmdBoardFirst && n <= kCmdBoardLast) {
    if (RunState == kStopped && n - kCmdBoardFirst < BoardModelCount) {
      SelectBoardModel(n - kCmdBoardFirst);
      BuildMainMenu();
    }
  } else if (n >= kCmdModuleFirst && n <= kCmdModuleLast) {
    int kind = n - 600;
    ModuleTicked[kind] = !ModuleTicked[kind];
    BuildMainMenu();
  }
  // The commands of the editor, console, debugger and devices arrive with
  // their windows; until then they do nothing.
  return false;
}

bool HandleEvent(const Event& e) {
  bool quit = false;
  switch (e.kind) {
    case EventKind::None:
      break;
    case EventKind::Control:
      HandleControlEvent(e);
      break;
    case EventKind::Menu:
      quit = HandleMenuCommand(e.menu);
      break;
    case EventKind::WindowActivated:
      CheckProgramFileChanged();
      break;
    case EventKind::FilesDropped: {
      std::string first = e.text.substr(0, e.text.find('\n'));
      if (!first.empty()) LoadProgramFile(first);
      break;
    }
    case EventKind::Timer:
      if (e.timer == kFastTimer) RunFastTimer();
      break;
    case EventKind::CloseWindow:
      HandleCloseRequest(e.window, quit);
      break;
    case EventKind::WindowMoved:
      RememberWindowPositions();
      break;
    case EventKind::WindowResized:
      if (e.window == kMainWindow) ResizeMainWindow();
      if (e.window == kConsoleWindow) LayoutConsoleWindow();
      if (e.window == kPicoWindow) {
        ResizeControl(kPicoContainer, 0, 0, WindowWidth(kPicoWindow), WindowHeight(kPicoWindow));
        LayoutMainWindow();
      }
      RememberWindowPositions();
      break;
  }
  return quit;
}
