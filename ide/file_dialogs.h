// The questions and file choosers the program-file and project commands
// use. They default to the system's message box and the platform's file
// dialogs; tests put their own answers in.
#pragma once
#include <functional>
#include <string>

struct FileDialogSet {
  // A message box: the answer (6 Yes, 7 No, 2 Cancel, 1 OK).
  std::function<int(const std::string& title, const std::string& text, int flags)> ask;
  // File choosers: the chosen path, or "" when cancelled.
  std::function<std::string(const std::string& title, const std::string& start, const std::string& filters)>
      chooseOpen, chooseSave;
  std::function<std::string(const std::string& title, const std::string& start)> chooseFolder;
};
extern FileDialogSet FileDialogs;

// Puts the real dialogs back.
void ResetFileDialogs();
