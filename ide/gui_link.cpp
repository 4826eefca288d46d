#include "ide/gui_link.h"

#include "board/pins.h"
#include "board/storage/autosave_window.h"
#include "board/services.h"
#include "ide/console_window.h"
#include "ide/debugger.h"
#include "ide/hardware_use.h"
#include "ide/ids.h"
#include "ide/main_menu.h"
#include "ide/program_file.h"
#include "interp/run/runctl.h"
#include "ide/program_keys.h"
#include "ide/variables_view.h"
#include "ide/watch_rows.h"
#include "ide/windows.h"
#include "interp/run/console_model.h"
#include "platform/platform.h"

GuiIdeLink& TheGuiLink() {
  static GuiIdeLink link;
  InstallDebugger();
  return link;
}

void GuiIdeLink::ConsoleLineAppended(const Text& line, bool scroll) {
  ShowAppendedConsoleLine(line, scroll);
}

void GuiIdeLink::ConsoleLineChanged(int row, const Text& line) { ShowChangedConsoleRow(row, line); }

void GuiIdeLink::ConsoleOldestLineDropped(const Text& line) { ShowDroppedConsoleLine(); }

// The status bar's last output goes with the console's text (a new run, a
// file opened, Clear).
void GuiIdeLink::ConsoleCleared() {
  ShowClearedConsole();
  ::SetOutputStatus("");
}

void GuiIdeLink::ShowConsoleWindow(bool visible) { ::ShowConsoleWindow(visible); }

// The answer line closes when the run ends: the keyboard goes back to where
// it was when the run took it.
void GuiIdeLink::SetConsoleAnswerLine(const Text& label, bool enabled, bool focus) {
  if (!plat::IsControl(kConsoleInput)) return;
  if (!enabled) ReturnKeyboardAfterRun();
  plat::SetControlText(kConsoleInputLabel, TextToUtf8(label));
  plat::SetControlText(kConsoleInput, "");
  plat::DisableControl(kConsoleInput, !enabled);
  if (focus) plat::SetControlFocus(kConsoleInput);
}

void GuiIdeLink::SetStatus(const Text& text) { ::SetStatus(TextToUtf8(text)); }
void GuiIdeLink::SetStatusNotice(const Text& notice) { ::SetStatusNotice(TextToUtf8(notice)); }

void GuiIdeLink::SetOutputStatus(const Text& text) { ::SetOutputStatus(TextToUtf8(text)); }

int GuiIdeLink::ShowMessageBox(const Text& text, const Text& title, int flags) {
  return ::ShowMessageBox(TextToUtf8(title), TextToUtf8(text), flags);
}

// The interpreter, Check and Deploy take the program as its bytes.
Text GuiIdeLink::GetCodeText() {
  Text bytes;
  ProgramBytesOf(::GetCodeText(), ::ProgramEncoding, bytes);
  return bytes;
}

bool GuiIdeLink::LoadProgramIntoEditor(const Text& text, const std::string& path, TextEncoding encoding) {
  return ::LoadProgramIntoEditor(text, path, encoding);
}

void GuiIdeLink::ClearEditorProgram() { ::ClearEditorProgram(); }

bool GuiIdeLink::ConfirmSaveChanges() { return ::ConfirmSaveChanges(); }

std::string GuiIdeLink::ProgramFilePath() { return ProgramPath; }

TextEncoding GuiIdeLink::ProgramEncoding() { return ::ProgramEncoding; }

void GuiIdeLink::AdoptSavedProgramFile(const std::string& path, const Text& text, TextEncoding encoding) {
  ::AdoptSavedProgramFile(path, text, encoding);
}

// ---- Debugger ------------------------------------------------------------------

bool GuiIdeLink::HasBreakpoints() { return ::AnyBreakpoints(); }
bool GuiIdeLink::LineHasBreakpoint(int sourceLine) { return ::LineHasBreakpoint(sourceLine); }
void GuiIdeLink::PauseProgram() { ::PauseProgram(); }
// Run / Continue after a pause: the keys typed go to the program again.
bool GuiIdeLink::ContinueRun() {
  if (::ContinueRun() != 0) return false;
  FocusWindowForContinue();
  return true;
}
int GuiIdeLink::StepMode() { return ::StepMode; }
void GuiIdeLink::SetStepMode(int mode) { ::StepMode = mode; }
bool GuiIdeLink::StepFinished() { return ::StepFinished(); }
void GuiIdeLink::ShowCurrentStatement(int statement) { ::ShowCurrentStatement(statement); }
void GuiIdeLink::MarkCurrentLine(int sourceLine) { ::MarkCurrentLine(sourceLine); }
void GuiIdeLink::UpdateBreakButton() { ::UpdateBreakButton(); }
bool GuiIdeLink::WatchActive() { return ::WatchActive; }
int GuiIdeLink::TestWatchConditions() { return ::TestWatchRowsForLink(); }
Text GuiIdeLink::WatchMessage(int row) { return ::WatchStopMessage; }
void GuiIdeLink::SetWatchStopLight(int row) { ::SetWatchStopLight(row - 1); }
void GuiIdeLink::ResetWatchRows() { ::ResetWatchState(); }

void GuiIdeLink::TraceModeChanged(bool on) {
  if (plat::IsMenu(kMainMenuBar)) plat::SetMenuItemChecked(kMainMenuBar, kCmdTrace, on);
  plat::SetToolBarButtonState(kMainToolBar, kCmdTrace, on);
}

// The console's log keeps why the program stopped, beside the pop-up and
// the status bar.
void GuiIdeLink::RunErrorReported(const Text& status) { AddOutputLine(status); }

// Every run start, not only a load, shows the console and the module
// windows the program uses: a program typed into the editor was never
// scanned, and one edited since its load may use other modules now.
void GuiIdeLink::RunStarting() {
  plat::ForgetHeldKeys();
  DetectUsedHardware();
  OpenWindowsForProgram();
  FocusWindowForRun();
  // A notice kept in the status bar lasts until this run.
  ::SetStatusNotice("");
}

// The views of the program's state: after CLEAR, ERASE, a reset or a command
// the variables list is built again from scratch.
void GuiIdeLink::RefreshViews() {
  VarsListCache.clear();
  RefreshVarsPanel();
  if (PinViewRefreshHook != nullptr) PinViewRefreshHook();
}

// A command typed in the command box leaves the keyboard there: the main
// window is not made active under it.
void GuiIdeLink::ActivateMainWindow() {
  if (KeyboardStaysInCommandBox()) return;
  if (plat::IsWindow(kMainWindow)) plat::SetActiveWindow(kMainWindow);
}

void GuiIdeLink::OpenAutosaveWindow(bool crunch, bool append) {
  ::OpenAutosaveWindow(crunch, append);
}

void GuiIdeLink::ShowPicoDeviceWindow(bool show) {
  if (plat::IsWindow(kPicoDeviceWindow)) {
    if (show) {
      ActivateToolWindow(kPicoDeviceWindow);
      RefreshStoragePanel();
    } else {
      RememberWindowPositions();
      plat::ShowWindow(kPicoDeviceWindow, false);
    }
    UpdateWindowMenuChecks();
    return;
  }
  ::SetStatus("The Pico Device window is not available yet");
}

void GuiIdeLink::ServeEvents() { DebuggerPumpEvents(); }
