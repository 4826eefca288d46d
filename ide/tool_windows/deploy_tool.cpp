// The Check and Deploy to Pico window.
#include <filesystem>
#include <string>

#include "deploy/deploy_sequence.h"
#include "ide/ids.h"
#include "ide/settings.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows.h"
#include "ide/tool_windows/kit.h"
#include "ide/user_folders.h"
#include "platform/platform.h"

using namespace toolkit;

namespace {

// The folder the deploy log is saved in, the home folder written as "~";
// a folder too long for the caption's one line keeps its start and end
// (the caption's tip has it whole).
std::string DeployLogFolderText() {
  constexpr size_t kShown = 36;
  std::string folder = std::filesystem::path(DeployLogFilePath()).parent_path().string();
  const std::string home = HomeFolderPath();
  if (!home.empty() && folder.rfind(home, 0) == 0 && (folder.size() == home.size() || folder[home.size()] == '/'))
    folder = "~" + folder.substr(home.size());
  if (folder.size() > kShown) folder = folder.substr(0, kShown / 2) + "..." + folder.substr(folder.size() - kShown / 2);
  return folder;
}

}  // namespace

bool CreateDeployWindow() {
  if (!OpenToolWindow(kDeployWindow, 600, 600, "Vantrel - Check and Deploy to Pico")) return false;
  plat::CreateText(kDeployPortLabel, 10, 14, 66, 18, "Pico port:");
  if (plat::CreateComboBox(kDeployPortChoice, 78, 10, 130, 24, plat::ComboEditable))
    plat::SetControlText(kDeployPortChoice, DeployPort);
  plat::CreateButton(kDeployRefreshButton, 214, 10, 70, 24, "Refresh");
  plat::CreateText(kDeployMethodLabel, 300, 14, 56, 18, "Method:");
  // A saved choice outside the list falls back to its first entry.
  int method = (DeployMethod >= 0 && DeployMethod <= 1) ? DeployMethod : 0;
  Choice(kDeployMethodChoice, 358, 10, 232, 24, {"XMODEM (checked blocks)", "AUTOSAVE (types the text in)"},
         method);
  plat::CreateText(kDeployBoardLine, 10, 42, 580, 18, "");
  plat::CreateText(kDeployPortLine, 10, 62, 580, 18, "");
  plat::CreateCheckBox(kDeployVerifyBox, 10, 84, 200, 22, "Read it back and compare");
  plat::SetControlState(kDeployVerifyBox, DeployVerify ? 1 : 0);
  plat::CreateCheckBox(kDeployRunBox, 214, 84, 170, 22, "RUN it afterwards");
  plat::SetControlState(kDeployRunBox, DeployRun ? 1 : 0);
  plat::CreateText(kDeploySaveLabel, 390, 88, 66, 18, "Also save:");
  int saveTo = (DeploySaveTo >= 0 && DeploySaveTo <= 4) ? DeploySaveTo : 0;
  // 6 pixels wider than the other controls' right edge: in the Linux
  // desktop fonts "No (memory only)" lost its closing bracket.
  Choice(kDeploySaveChoice, 458, 82, 138, 24,
         {"No (memory only)", "FLASH slot 1", "FLASH slot 2", "FLASH slot 3", "A file on drive A:"}, saveTo);
  plat::SetControlToolTip(kDeploySaveChoice,
                          "After writing: FLASH OVERWRITE n, or SAVE the program as a file on the Pico's drive A: "
                          "(named as in Vantrel)");
  ListWithColumns(kDeployStepList, 10, 112, 580, 158, {{"Step", 230}, {"Result", 340}}, plat::ListFitColumns);
  plat::CreateText(kDeployLogCaption, 10, 278, 580, 18,
                   "Serial log (also saved as deploy_log.txt in " + DeployLogFolderText() + "):");
  plat::SetControlToolTip(kDeployLogCaption, DeployLogFilePath());
  if (plat::CreateTextEditor(kDeployLog, 10, 298, 580, 248, plat::FieldReadOnly) &&
      plat::LoadFont(kDeployLogFont, "Consolas", 9))
    plat::SetControlFont(kDeployLog, kDeployLogFont);
  plat::CreateButton(kDeployStartButton, 10, 558, 120, 30, "Check and Deploy");
  plat::CreateButton(kDeployCancelButton, 136, 558, 90, 30, "Cancel");
  plat::DisableControl(kDeployCancelButton, true);
  plat::CreateButton(kDeployCopyLogButton, 232, 558, 90, 30, "Copy Log");
  plat::CreateButton(kDeployCloseButton, 500, 558, 90, 30, "Close");
  return true;
}
