/*
 * Fills a replaceable set of functions with ones that show the real message box and the platform's
 * file and folder requesters.
 */
#include "ide/file_dialogs.h"

#include "ide/windows.h"
#include "platform/platform.h"

namespace {
FileDialogSet RealDialogs() {
  FileDialogSet set;
  set.ask = [](const std::string& title, const std::string& text, int flags) {
    return ShowMessageBox(title, text, flags);
  };
  set.chooseOpen = [](const std::string& title, const std::string& start, const std::string& filters) {
    return plat::OpenFileRequester(title, start, filters, 0);
  };
  set.chooseSave = [](const std::string& title, const std::string& start, const std::string& filters) {
    return plat::SaveFileRequester(title, start, filters, 0);
  };
  set.chooseFolder = [](const std::string& title, const std::string& start) {
    return plat::PathRequester(title, start);
  };
  return set;
}
}  // namespace

// Built before main runs. The lambdas are only stored here, so no dialog opens until one of them
// is called.
FileDialogSet FileDialogs = RealDialogs();

void ResetFileDialogs() { FileDialogs = RealDialogs(); }
