#include "ide/program_file.h"

#include <algorithm>

#include "ide/ids.h"
#include "ide/main_menu.h"
#include "ide/settings.h"
#include "ide/windows.h"
#include "interp/runctl.h"
#include "platform/platform.h"

std::string ProgramPath;

Text GetCodeText() {
  if (!plat::IsControl(kCodeEditor)) return {};
  std::string text = plat::GetControlText(kCodeEditor);
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return Utf8ToText(text);
}

void SetEditorText(const Text& text) {
  if (plat::IsControl(kCodeEditor)) plat::SetControlText(kCodeEditor, TextToUtf8(text));
}

void AddRecentFile(const std::string& path) {
  RecentFiles.erase(std::remove(RecentFiles.begin(), RecentFiles.end(), path), RecentFiles.end());
  RecentFiles.insert(RecentFiles.begin(), path);
  if (RecentFiles.size() > 10) RecentFiles.resize(10);
}

bool LoadProgramFile(const std::string& path) {
  bool ok = false;
  Text text = ReadTextFile(path, ok);
  if (!ok) {
    ShowMessageBox("Vantrel", "Cannot open " + path, 48);
    return false;
  }
  SetEditorText(text);
  ProgramPath = path;
  AddRecentFile(path);
  if (plat::IsMenu(kMainMenuBar)) BuildMainMenu();
  SetStatus("Loaded " + path);
  return true;
}
