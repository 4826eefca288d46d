#include "ide/gui_link.h"

#include "ide/dispatcher.h"
#include "ide/ids.h"
#include "ide/main_menu.h"
#include "ide/program_file.h"
#include "ide/run_commands.h"
#include "ide/windows.h"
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

void GuiIdeLink::UpdateBreakButton() { ::UpdateBreakButton(); }

void GuiIdeLink::PumpEvents() {
  // Only what is already waiting; a quit is kept for the main loop.
  for (plat::Event e = plat::WaitEvent(0); e.kind != plat::EventKind::None; e = plat::WaitEvent(0))
    if (HandleEvent(e)) QuitRequested = true;
}
