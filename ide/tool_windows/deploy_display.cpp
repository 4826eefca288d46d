// The Check and Deploy to Pico window and the Display window.
#include <algorithm>

#include "ide/ids.h"
#include "ide/settings.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows.h"
#include "ide/tool_windows/kit.h"
#include "interp/text.h"
#include "media/services.h"
#include "platform/platform.h"

using namespace toolkit;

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
  Choice(kDeploySaveChoice, 458, 82, 132, 24,
         {"No (memory only)", "FLASH slot 1", "FLASH slot 2", "FLASH slot 3", "A file on drive A:"}, saveTo);
  plat::SetControlToolTip(kDeploySaveChoice,
                          "After writing: FLASH OVERWRITE n, or SAVE the program as a file on the Pico's drive A: "
                          "(named as in Vantrel)");
  ListWithColumns(kDeployStepList, 10, 112, 580, 158, {{"Step", 230}, {"Result", 340}});
  plat::CreateText(kDeployLogCaption, 10, 278, 580, 18,
                   "Serial log (also saved as deploy_log.txt in the Vantrel folder):");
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

namespace {
const char* const kOrientations[] = {"LANDSCAPE", "PORTRAIT", "RLANDSCAPE", "RPORTRAIT"};

// Fills the panel list: "(none)", then every panel of the panel table in
// table order; chooses the entry of the given panel ("(none)" when unknown)
// and returns the chosen panel's name ("" for none).
Text FillPanelList(const Text& chosen) {
  Text chosenName;
  plat::AddControlItem(kDisplayPanelChoice, -1, "(none)");
  int row = 0, choice = 0;
  TextView table(PanelTable);
  size_t pos = 0;
  while (pos < table.size()) {
    size_t bar = table.find(u'|', pos);
    if (bar == TextView::npos) bar = table.size();
    TextView entry = table.substr(pos, bar - pos);
    pos = bar + 1;
    size_t eq = entry.find(u'=');
    Text name(entry.substr(0, eq));
    if (name.empty()) continue;
    plat::AddControlItem(kDisplayPanelChoice, -1, TextToUtf8(name));
    ++row;
    if (!chosen.empty() && name == UpperCase(chosen)) {
      choice = row;
      chosenName = name;
    }
  }
  plat::SetControlState(kDisplayPanelChoice, choice);
  return chosenName;
}
}  // namespace

bool CreateDisplayWindow() {
  if (!OpenToolWindow(kDisplayWindow, 420, 70, "Vantrel - Display")) return false;
  plat::CreateText(kDisplayPanelLabel, 8, 12, 40, 18, "Panel");
  Text panel;
  if (plat::CreateComboBox(kDisplayPanelChoice, 50, 8, 130, 24)) panel = FillPanelList(LcdPanel);
  int orientation = 0;
  for (int i = 0; i < 4; ++i)
    if (UpperCase(LcdOrientation) == AsciiToText(kOrientations[i])) orientation = i;
  Choice(kDisplayOrientationChoice, 186, 8, 110, 24,
         {kOrientations[0], kOrientations[1], kOrientations[2], kOrientations[3]}, orientation);
  plat::CreateText(kDisplayInfo, 8, 38, 404, 18, "");
  plat::CreateImageView(kDisplayPicture, 8, 62, 0, 0);
  // The saved panel is set up at once, as the two lists show it: a saved name
  // the panel table lacks gives no panel, a strange orientation LANDSCAPE.
  ConfigureDisplayPanel(panel, AsciiToText(kOrientations[orientation]));
  return true;
}
