// The PC side of the file transfers and the UF2 copy: the file choosers that
// stand in for a terminal program. The application puts the system's dialogs
// in; without them every chooser answers as if cancelled, and tests put their
// own answers in.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct PcDialogSet {
  // filters: "MMBasic programs (*.bas)|*.bas|All files (*.*)|*.*". The chosen
  // path, or "" when cancelled.
  std::function<std::string(const std::string& title, const std::string& start, const std::string& filters)>
      chooseOpen, chooseSave;
  // Open with multiple selection: the chosen paths, none when cancelled.
  std::function<std::vector<std::string>(const std::string& title, const std::string& start,
                                         const std::string& filters)>
      chooseOpenMany;
  // Shows a folder in the system's file manager.
  std::function<bool(const std::string& folder)> showFolder;
};
extern PcDialogSet PcDialogs;
// Every chooser back to "cancelled".
void ResetPcDialogs();

// The PC folder the last transfer dialog used (settings key PcFolder).
extern std::string PcFolder;
