// The Display window: the panel and orientation lists and the panel picture.
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows.h"
#include "ide/tool_windows/kit.h"
#include "interp/program/text.h"
#include "media/services.h"
#include "platform/platform.h"

using namespace toolkit;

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
    if (UpperCase(LcdOrientation) == BytesToText(kOrientations[i])) orientation = i;
  Choice(kDisplayOrientationChoice, 186, 8, 110, 24,
         {kOrientations[0], kOrientations[1], kOrientations[2], kOrientations[3]}, orientation);
  plat::CreateText(kDisplayInfo, 8, 38, 404, 18, "");
  plat::CreateImageView(kDisplayPicture, 8, 62, 0, 0);
  // The saved panel is set up at once, as the two lists show it: a saved name
  // the panel table lacks gives no panel, a strange orientation LANDSCAPE.
  // A panel set up already (start-up does it before the window is made)
  // keeps its picture.
  const Text shownOrientation = BytesToText(kOrientations[orientation]);
  const bool setUp = panel == LcdPanel && shownOrientation == LcdOrientation && (DisplayWidth > 0) == !panel.empty();
  if (!setUp) ConfigureDisplayPanel(panel, shownOrientation);
  return true;
}
