/*
 * Routes a window event to the code that reacts to it. An event is offered first to the editing
 * aids, then to the handler of its own window, and what both decline is sorted by kind in
 * HandleEvent. Shortcuts are registered with command numbers, so a key takes the same path through
 * HandleMenuCommand as a menu item, where the file commands get the first look. The bool that
 * travels back up means quit; it becomes true just when ConfirmSaveChanges agrees, after Exit or
 * after closing the main window.
 */
#include "ide/dispatcher.h"

#include "ide/device_windows.h"
#include "ide/window_handlers.h"

#include "ide/console_window.h"
#include "ide/debugger.h"
#include "ide/variables_view.h"
#include "ide/watch_rows.h"

#include <algorithm>
#include <filesystem>

#include "board/board_list.h"
#include "board/pico_window.h"
#include "board/services.h"
#include "deploy/checker.h"
#include "ide/drive_a_folder.h"
#include "ide/editor.h"
#include "ide/find_replace.h"
#include "ide/ids.h"
#include "ide/main_menu.h"
#include "ide/program_file.h"
#include "ide/program_keys.h"
#include "ide/run_commands.h"
#include "ide/settings.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows.h"
#include "ide/what_works_window.h"
#include "ide/windows.h"
#include "interp/run/console_model.h"
#include "interp/statements/console_io.h"
#include "interp/run/console_model.h"
#include "deploy/deploy_window.h"
#include "deploy/services.h"
#include "interp/run/commandbox.h"
#include "interp/run/ide_link.h"
#include "interp/run/runctl.h"
#include "interp/run/trace.h"
#include "media/services.h"

namespace {

using namespace plat;

// The key is a key code with its modifier bits or-ed in; menu is the command number that
// HandleMenuCommand receives when the key is pressed.
struct Shortcut {
  int key, menu;
};

// F7 and F11 carry different command numbers, but HandleMenuCommand treats both as step into.
const Shortcut kMainShortcuts[] = {
    {ModControl | 'N', kCmdNew},        {ModControl | 'O', kCmdOpen},     {ModControl | 'S', kCmdSave},
    {ModControl | 'W', kCmdCloseFile},  {ModControl | 'K', kCmdConsole},  {KeyF5, kCmdRun},
    {ModControl | KeyF7, kCmdCheckProgram}, {KeyF2, kCmdDeploy},        {KeyF6, kCmdPause},
    {KeyEscape, kCmdBreak},             {ModShift | KeyF5, kCmdStop},    {KeyF8, kCmdTrace},
    {KeyF7, kCmdStep},                  {KeyF10, kCmdStepOver},          {ModShift | KeyF10, kCmdSkipLine},
    {KeyF11, kCmdStepF11},
};
// Shared by the Pico and break windows. Ctrl+D stands in this table because RegisterLastShortcuts
// adds it to the main window alone.
const Shortcut kSideShortcuts[] = {
    {KeyF5, kCmdRun},     {KeyF6, kCmdPause},       {ModShift | KeyF5, kCmdStop},
    {KeyF7, kCmdStep},    {KeyF8, kCmdTrace},       {KeyF10, kCmdStepOver},
    {ModShift | KeyF10, kCmdSkipLine}, {KeyF11, kCmdStepF11}, {ModControl | 'D', kCmdBringPopOuts},
    {ModControl | 'K', kCmdConsole},
};
// Return, Ctrl+C and Escape have commands of their own here: the console decides what they do,
// whereas Escape in the main window goes straight to BreakOrContinue.
const Shortcut kConsoleShortcuts[] = {
    {KeyReturn, kCmdConsoleEnter}, {ModControl | 'C', kCmdConsoleCtrlC}, {ModControl | 'K', kCmdConsole},
    {KeyF5, kCmdRun},              {ModControl | KeyF7, kCmdCheckProgram}, {KeyF2, kCmdDeploy},
    {KeyF6, kCmdPause},            {KeyEscape, kCmdConsoleEsc},       {ModShift | KeyF5, kCmdStop},
    {KeyF8, kCmdTrace},            {KeyF7, kCmdStep},                 {KeyF10, kCmdStepOver},
    {KeyF11, kCmdStepF11},
};

// Taking the table by reference to an array lets the compiler supply its length, so rows can be
// added without keeping a count. A window that does not exist is passed over.
template <size_t N>
void Register(int window, const Shortcut (&table)[N]) {
  if (!IsWindow(window)) return;
  for (const auto& s : table) AddKeyboardShortcut(window, s.key, s.menu);
}

void FlipOption(bool& option, int item) {
  option = !option;
  SetMenuItemChecked(kMainMenuBar, item, option);
}

// For options stored as numbers: any value but 0 counts as on, so 2 flips to 0, and 0 flips to 1.
void FlipOption(int& option, int item) {
  option = option ? 0 : 1;
  SetMenuItemChecked(kMainMenuBar, item, option != 0);
}

void HandleControlEvent(const Event& e) {
  // Every control reports getting and losing the focus; only the command
  // box listens to that. A button clicked with the mouse must act once, on
  // its click, not also when it takes or leaves the focus.
  bool focusEvent = e.type == ControlEventType::Focus || e.type == ControlEventType::LostFocus;
  if (focusEvent && e.control != kCommandBox) return;
  switch (e.control) {
    case kCodeEditor:
      // The editor's mouse handler has stored the clicked line in ContextMenuLine before it posts
      // this event; the menu hook reads it from there.
      if (e.type == ControlEventType::ContextMenu && EditorHooks.showBreakpointMenu) EditorHooks.showBreakpointMenu();
      break;
    case kConsoleOnTopBox:
      ConsoleAlwaysOnTop = GetControlState(kConsoleOnTopBox) != 0;
      ApplyAlwaysOnTop();
      break;
    case kConsoleWrapBox:
      ConsoleWrapBoxClicked();
      break;
    case kVarsList:
      if (e.type == ControlEventType::LeftDoubleClick) ShowChangeValueDialog();
      break;
    case kConsoleInput:
      if (e.type == ControlEventType::Change) ConsoleInputChanged();
      break;
    case kCommandBox:
      if (e.type == ControlEventType::Focus) {
        // Return and the arrow keys belong to the command box just while it has the focus. Left
        // registered, they would be taken from the other controls of this window too.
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
      // Only these mouse events reach the picture's code, which gets the type as a plain number
      // together with the position.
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
      // The board can be changed only while no program runs.
      if (RunState != kStopped) break;
      // The menu is built at the first click and used again after that.
      if (!IsMenu(kBoardPopupMenu)) BuildBoardPopupMenu();
      DisplayPopupMenu(kBoardPopupMenu, kPicoWindow, kBoardButton);
      break;
    case kCommandRunButton:
      SubmitCommandBox();
      break;
    case kSerialClearButton:
      SetControlText(kSerialLog, "");
      break;
    case kI2cLogClearButton:
      SetControlText(kI2cBusLog, "");
      break;
    case kSerialFontButton:
      ChooseWindowFont(1);
      break;
    case kI2cLogFontButton:
      ChooseWindowFont(2);
      break;
    default:
      // Any control number in this span that has no case above goes to the watch rows, so a new
      // control must not be given a number inside it.
      if (e.control >= kWatchVariable0 && e.control <= kWatchLight0 + 2) {
        WatchControlEvent(e.control, static_cast<int>(e.type));
        break;
      }
      // A tool window's Always On Top box.
      for (int index = 1; index <= kToolCount; ++index) {
        // Tool windows count from 1. The box is found by comparing numbers, so a control that
        // belongs to no tool window falls through without effect.
        if (e.control != OnTopCheckBox(index)) continue;
        ToolOnTop[index] = GetControlState(e.control) != 0;
        ApplyStayOnTop(index);
      }
      break;
  }
}

// Sets quit for the main window alone, and there a refusal from ConfirmSaveChanges leaves the
// program running. A window without a case of its own is hidden, not destroyed, so it can be shown
// again with its contents.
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
      CloseWhatWorks();
      break;
    default:
      if (IsWindow(window)) ShowWindow(window, false);
      UpdateWindowMenuChecks();
      break;
  }
}

void RunFastTimer() {
  EditorTimerTick();
  ShowPendingConsoleText();
  ShowConsoleCursor();
  PicoTipTimer();
  // The layout as a string serves as the change test: the main window is laid out again just on a
  // tick where the string differs from the one kept, so a tick without a change costs no layout.
  std::string layout = LayoutToString();
  if (layout != LayoutSignature) {
    LayoutSignature = layout;
    LayoutMainWindow();
  }
}

}  // namespace

// Each window has its own registration, so a key can mean something else in the console than in
// the main window.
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

// Three stages: the file commands, then the switch over single commands, then number ranges for
// boards, modules and recent folders. A number that none of them knows returns false and changes
// nothing.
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
      ApplyCodeStyles();
      return false;
    case kCmdAutoComplete:
      FlipOption(AutoComplete, n);
      return false;
    case kCmdPinHoverTips:
      FlipOption(PinHoverTips, n);
      // Cleared whichever way the option went, so a tip state from before the switch does not
      // linger.
      TipsActive = 0;  // armed again by the next mouse move over the picture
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
      ApplyVolume();
      return false;
    case kCmdShowDriveA: {
      if (DriveAPath.empty()) return false;
      // The error code form keeps a failure to create the folder, such as a missing drive, from
      // throwing out of the event handler.
      std::error_code ec;
      std::filesystem::create_directories(DriveAPath, ec);
      ShowFolder(DriveAPath);
      return false;
    }
    case kCmdChooseDriveA:
      ChooseDriveAFolder();
      return false;
    case kCmdDriveADefault:
      SetDriveAFolder("");
      return false;
    case kCmdCheckProgram:
      CheckProgramCommand();
      return false;
    case kCmdClearConsole:
      ClearConsole();
      return false;
    case kCmdCopyAllConsole:
      CopyAllConsole();
      return false;
    case kCmdCopyConsoleSelection:
      CopyConsoleSelection();
      return false;
    case kCmdSaveConsole:
      SaveConsoleText();
      return false;
    case kCmdConsoleFont:
      ChooseConsoleFont();
      return false;
    case kCmdConsoleColours:
      if (IsMenu(kConsoleColourMenu)) DisplayPopupMenu(kConsoleColourMenu, kConsoleWindow);
      return false;
    // The number itself is handed on, since it tells ChooseConsoleColours which of the six items
    // was picked.
    case 216: case 217: case 218: case 219: case 220: case 221:
      ChooseConsoleColours(n);
      return false;
    case kCmdConsoleEnter:
      ConsoleEnterKey();
      return false;
    case kCmdConsoleEsc:
      ConsoleEscKey();
      return false;
    case kCmdConsoleCtrlC:
      ConsoleCtrlCKey();
      return false;
    case kCmdCommandEnter:
      SubmitCommandBox();
      return false;
    case kCmdCommandUp:
      CommandHistoryMove(-1);
      return false;
    case kCmdCommandDown:
      CommandHistoryMove(+1);
      return false;
    case kCmdPause:
      PauseProgram();
      return false;
    case kCmdBreak:
      BreakOrContinue();
      return false;
    case kCmdStep:
    // Both step commands end in the same call; the second number exists for the F11 key.
    case kCmdStepF11:
      StepProgram(kStepInto);
      return false;
    case kCmdStepOver:
      StepProgram(kStepOver);
      return false;
    case kCmdSkipLine:
      StepProgram(kSkipLine);
      return false;
    case kCmdClearBreakpoint:
      ClearBreakpointCommand();
      return false;
    case kCmdClearAllBreakpoints:
      ClearAllBreakpointsCommand();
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
    // The Window menu's items bring their window forward; their ticks say
    // what is shown (a click on a ticked item must not take its tick away).
    case kCmdWindowMain:
      ActivateToolWindow(kMainWindow);
      UpdateWindowMenuChecks();
      return false;
    case kCmdWindowConsole:
      ActivateToolWindow(kConsoleWindow);
      UpdateWindowMenuChecks();
      return false;
    case kCmdWindowPicoDevice:
      ActivateToolWindow(kPicoDeviceWindow);
      UpdateWindowMenuChecks();
      return false;
    // Unlike the Window menu's item for the same window, which brings it forward, this one
    // switches it between shown and hidden.
    case kCmdViewPicoDevice:
      if (IsWindow(kPicoDeviceWindow)) {
        bool show = !IsWindowShown(kPicoDeviceWindow);
        // Positions are recorded before the window is hidden, while it is still on the screen.
        if (!show) RememberWindowPositions();
        ShowWindow(kPicoDeviceWindow, show);
      }
      UpdateWindowMenuChecks();
      return false;
    case kCmdDeploy:
      OpenDeployWindow();
      return false;
    case kCmdWindowPico:
      ShowSideWindow(kPicoWindow, !IsWindowShown(kPicoWindow));
      return false;
    case kCmdWindowBreak:
      ShowSideWindow(kBreakWindow, true);
      ActivateToolWindow(kBreakWindow);
      UpdateWindowMenuChecks();
      return false;
    case kCmdBringPopOuts:
      BringPopOutsToFront();
      return false;
    case kCmdResetLayout:
      ResetWindowLayout();
      return false;
    case kCmdWhatWorks:
      ShowWhatWorks();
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
    // Numbers in the board range beyond the known models are ignored, and so is a choice made
    // while a program runs. The first command of the range selects model 0.
    if (RunState == kStopped && n - kCmdBoardFirst < BoardModelCount) {
      SelectBoardModel(n - kCmdBoardFirst);
      BuildMainMenu();
    }
  } else if (n >= kCmdModuleFirst && n <= kCmdModuleLast) {
    // The item's tick is its window's: ticking shows the window and keeps
    // the module in the menus, unticking hides it and takes it out.
    int kind = n - 600;
    // The kind is the command number less 600, so 603 gives 3, kModuleServos. The new state is
    // read once, before ModuleTicked changes, and then used for both tick and window so that the
    // two agree.
    const bool show = !IsModuleOn(kind);
    ModuleTicked[kind] = show;
    ShowDeviceWindow(kind, show);
    BuildMainMenu();
  } else if (n >= kCmdDriveARecentFirst && n <= kCmdDriveARecentLast) {
    // An empty slot of the recent list does nothing, and neither does a folder that has since been
    // deleted or cannot be read: is_directory gives false with an error code instead of throwing.
    const std::string& folder = DriveARecent[n - kCmdDriveARecentFirst];
    std::error_code ec;
    if (!folder.empty() && std::filesystem::is_directory(folder, ec)) SetDriveAFolder(folder);
  } else if (int kind = ModuleKindOfViewItem(n)) {
    // ModuleKindOfViewItem gives 0 for a number that is no such item, which lets the chain go on
    // to the next test.
    ShowDeviceWindow(kind, !IsModuleOn(kind));
    UpdateWindowMenuChecks();
  } else if (int kind = ModuleKindOfWindowItem(n)) {
    // Indexed by ModuleKind, so the order must follow that enum: kind 4 picks kWs2812Window. Slot
    // 0 is a filler, as kind 0 does not enter this branch.
    static const int kWindows[] = {0, kSerialTerminalWindow, kI2cDevicesWindow, kServosWindow,
                                   kWs2812Window, kKeypadWindow, kPulseWindow, kDs18b20Window,
                                   kIrRemoteWindow, kWifiSimWindow, kDisplayWindow, kCameraWindow,
                                   kGpsWindow};
    ToggleModuleWindow(kind, kWindows[kind]);
  }
  // The commands of the editor, console, debugger and devices arrive with
  // their windows; until then they do nothing.
  return false;
}

// The order of the stages matters: a handler that returns true ends the event, and nothing below
// sees it. A window handler that wants the common reaction as well has to return false.
bool HandleEvent(const Event& e) {
  // Find/Replace, Code Appearance, the code font and the comment items.
  if (HandleEditAidsEvent(e)) return false;
  // A device area's own window handles its events first.
  if (e.window >= 0) {
    if (WindowEventHandler handler = FindWindowEventHandler(e.window); handler && handler(e)) return false;
  }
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
      // Coming back to any window is the moment to look whether the program file was changed by
      // another application.
      if (e.window == kPicoDeviceWindow) RefreshStoragePanel();
      CheckProgramFileChanged();
      break;
    case EventKind::FilesDropped: {
      // Dropped paths arrive one to a line and just the first is loaded. With a single path find
      // gives npos, and substr then takes the whole text.
      std::string first = e.text.substr(0, e.text.find('\n'));
      if (!first.empty()) LoadProgramFile(first);
      break;
    }
    case EventKind::Timer:
      // The two timers are tested separately: the fast one drives editor, console and layout
      // upkeep, the slow one refreshes the variables.
      if (e.timer == kFastTimer) RunFastTimer();
      if (e.timer == kSlowTimer) RefreshVarsPanel();
      break;
    case EventKind::CloseWindow:
      HandleCloseRequest(e.window, quit);
      break;
    case EventKind::Key:
      HandleProgramKeyEvent(e);
      break;
    case EventKind::WindowMoved:
      RememberWindowPositions();
      break;
    case EventKind::WindowResized:
      if (e.window == kMainWindow) ResizeMainWindow();
      if (e.window == kConsoleWindow) LayoutConsoleWindow();
      if (e.window == kBreakWindow) LayoutCommandPanel(ControlWidth(kCommandContainer));
      if (e.window == kWhatWorksWindow) LayoutWhatWorksWindow();
      // Tool window layouts are reached through hooks that may be unset, hence the test before the
      // call.
      if (e.window == kSerialTerminalWindow && ToolWindowHook.LayoutSerialTerminal) ToolWindowHook.LayoutSerialTerminal();
      if (e.window == kI2cDevicesWindow && ToolWindowHook.LayoutI2cWindow) ToolWindowHook.LayoutI2cWindow();
      if (e.window == kPicoWindow) FitPicoWindowContents();
      // Runs after the layouts above, for whichever window was resized.
      RememberWindowPositions();
      break;
  }
  return quit;
}
