#include "ide/gui_link.h"

#include "ide/dispatcher.h"
#include "ide/ids.h"
#include "ide/main_menu.h"
#include "ide/program_file.h"
#include "ide/run_commands.h"
#include "ide/windows.h"
#include "interp/console_model.h"
#include "platform/platform.h"

GuiIdeLink& TheGuiLink() {
  static GuiIdeLink link;
  return link;
}

void GuiIdeLink::ConsoleLineAppended(const Text& line) {
  if (!plat::IsControl(kConsoleOutput)) return;
  bool first = plat::GetControlText(kConsoleOutput).empty();
  plat::AppendControlText(kConsoleOutput, (first ? "" : "\n") + TextToUtf8(line));
  plat::ScrollTextToEnd(kConsoleOutput);
}

// A changed row (PRINT @, an INPUT answer): the window shows the model's
// lines again.
void GuiIdeLink::ConsoleLineChanged(int row, const Text& line) {
  if (!plat::IsControl(kConsoleOutput)) return;
  Text all;
  for (int i = 0, n = ConsoleLineCount(); i < n; ++i) {
    if (i) all += u'\n';
    all += ConsoleLine(i);
  }
  plat::SetControlText(kConsoleOutput, TextToUtf8(all));
  plat::ScrollTextToEnd(kConsoleOutput);
}

void GuiIdeLink::ConsoleOldestLineDropped(const Text& line) {
  if (plat::IsControl(kConsoleOutput)) plat::RemoveFirstTextLines(kConsoleOutput, 1);
}

void GuiIdeLink::ConsoleCleared() {
  if (plat::IsControl(kConsoleOutput)) plat::SetControlText(kConsoleOutput, "");
}

void GuiIdeLink::ShowConsoleWindow(bool visible) { ::ShowConsoleWindow(visible); }

void GuiIdeLink::SetConsoleAnswerLine(const Text& label, bool enabled, bool focus) {
  if (!plat::IsControl(kConsoleInput)) return;
  plat::SetControlText(kConsoleInputLabel, TextToUtf8(label));
  plat::SetControlText(kConsoleInput, "");
  plat::DisableControl(kConsoleInput, !enabled);
  if (focus) plat::SetControlFocus(kConsoleInput);
}

void GuiIdeLink::SetStatus(const Text& text) { ::SetStatus(TextToUtf8(text)); }

void GuiIdeLink::SetOutputStatus(const Text& text) { ::SetOutputStatus(TextToUtf8(text)); }

int GuiIdeLink::ShowMessageBox(const Text& text, const Text& title, int flags) {
  return ::ShowMessageBox(TextToUtf8(title), TextToUtf8(text), flags);
}

Text GuiIdeLink::GetCodeText() { return ::GetCodeText(); }

bool GuiIdeLink::LoadProgramIntoEditor(const Text& text, const std::string& path) {
  SetEditorText(text);
  ProgramPath = path;
  if (!path.empty()) AddRecentFile(path);
  return true;
}

void GuiIdeLink::ClearEditorProgram() {
  SetEditorText({});
  ProgramPath.clear();
}

// Nothing tracks unsaved edits yet, so there is nothing to ask about.
bool GuiIdeLink::ConfirmSaveChanges() { return true; }

std::string GuiIdeLink::ProgramFilePath() { return ProgramPath; }

void GuiIdeLink::AdoptSavedProgramFile(const std::string& path, const Text& text) { ProgramPath = path; }

void GuiIdeLink::UpdateBreakButton() { ::UpdateBreakButton(); }

void GuiIdeLink::TraceModeChanged(bool on) {
  if (plat::IsMenu(kMainMenuBar)) plat::SetMenuItemChecked(kMainMenuBar, kCmdTrace, on);
  plat::SetToolBarButtonState(kMainToolBar, kCmdTrace, on);
}

void GuiIdeLink::ActivateMainWindow() {
  if (plat::IsWindow(kMainWindow)) plat::SetActiveWindow(kMainWindow);
}

void GuiIdeLink::PumpEvents() {
  // Only what is already waiting; a quit is kept for the main loop.
  for (plat::Event e = plat::WaitEvent(0); e.kind != plat::EventKind::None; e = plat::WaitEvent(0))
    if (HandleEvent(e)) QuitRequested = true;
}
