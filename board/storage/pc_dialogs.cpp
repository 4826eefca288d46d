/*
 * Holds the set of PC file choosers, filled at start and on reset with functions that return empty
 * results, so calling one before a dialog is installed does not throw.
 */
#include "board/storage/pc_dialogs.h"

namespace {
PcDialogSet Cancelling() {
  PcDialogSet set;
  set.chooseOpen = [](const std::string&, const std::string&, const std::string&) { return std::string(); };
  set.chooseSave = set.chooseOpen;
  set.chooseOpenMany = [](const std::string&, const std::string&, const std::string&) {
    return std::vector<std::string>();
  };
  set.showFolder = [](const std::string&) { return false; };
  return set;
}
}  // namespace

PcDialogSet PcDialogs = Cancelling();
std::string PcFolder;

void ResetPcDialogs() { PcDialogs = Cancelling(); }
