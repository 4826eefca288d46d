#include "ide/main_menu.h"

#include <filesystem>
#include <string>

#include "board/board_list.h"
#include "board/services.h"
#include "ide/ids.h"
#include "ide/settings.h"
#include "ide/windows.h"
#include "interp/ide_link.h"
#include "interp/runctl.h"
#include "interp/trace.h"
#include "platform/platform.h"

namespace {

constexpr int kIconImageBase = 1000;  // image numbers of the toolbar icons

std::string StripTrailingSlash(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

struct ModuleItem {
  int kind;
  const char* text;
  int viewItem, windowItem;
};
const ModuleItem kModuleItems[kModuleKinds] = {
    {1, "&Serial Terminal", 174, 175},   {2, "&I2C Devices", 180, 181},
    {3, "Ser&vos", 182, 183},            {4, "WS2812 &LEDs", 184, 185},
    {5, "&Keypad", 186, 187},            {6, "P&ulse / Distance", 188, 189},
    {7, "DS18B20 &Temperature", 192, 193}, {8, "I&R Remote", 194, 195},
    {9, "Wi&Fi Sim", 196, 197},          {10, "D&isplay (LCD panel)", 128, 129},
    {11, "C&amera", 0, 224},             {12, "&GPS", 0, 225},
};

void RecentSubMenu() {
  plat::OpenSubMenu("&Recent");
  if (RecentFiles.empty()) {
    plat::MenuItem(kCmdRecentFirst, "(no recent files)");
    plat::DisableMenuItem(kMainMenuBar, kCmdRecentFirst, true);
  } else {
    for (size_t i = 0; i < RecentFiles.size() && i < 10; ++i) {
      std::string label = i == 9 ? "1&0" : "&" + std::to_string(i + 1);
      plat::MenuItem(kCmdRecentFirst + static_cast<int>(i), label + "  " + RecentFiles[i]);
    }
    plat::MenuSeparator();
    plat::MenuItem(kCmdClearRecent, "&Clear List");
  }
  plat::CloseSubMenu();
}

void DriveASubMenu() {
  plat::OpenSubMenu("&Drive A:");
  plat::MenuItem(kCmdDriveANow, "Now: " + StripTrailingSlash(DriveAPath));
  plat::MenuSeparator();
  plat::MenuItem(kCmdShowDriveA, "&Show Drive A in Explorer");
  plat::MenuItem(kCmdChooseDriveA, "&Choose Drive A Folder...  (or make a new one)");
  plat::MenuItem(kCmdDriveADefault, "Use &Default  (the Drive A folder next to Vantrel)");
  for (int i = 0; i < kDriveARecentCount; ++i) {
    if (DriveARecent[i].empty()) continue;
    if (i == 0) plat::MenuSeparator();
    plat::MenuItem(kCmdDriveARecentFirst + i,
                   "&" + std::to_string(i + 1) + "  " + StripTrailingSlash(DriveARecent[i]));
  }
  plat::CloseSubMenu();
}

void HardwareSubMenu() {
  plat::OpenSubMenu("&Hardware: " + TextToUtf8(BoardName));
  for (int j = 0; j < BoardModelCount && j < kMaxBoardModels; ++j) {
    std::string name = TextToUtf8(BoardModelName[j]);
    if (!BoardModelImplemented[j]) name += "   (not implemented yet)";
    plat::MenuItem(kCmdBoardFirst + j, name, plat::MenuCheckable);
  }
  plat::CloseSubMenu();
}

void SetBoardMenuStates() {
  for (int j = 0; j < BoardModelCount && j < kMaxBoardModels; ++j) {
    plat::SetMenuItemChecked(kMainMenuBar, kCmdBoardFirst + j, j == BoardIndex);
    plat::DisableMenuItem(kMainMenuBar, kCmdBoardFirst + j, !BoardModelImplemented[j]);
  }
}

bool ModuleShownInMenus(int kind) { return ModuleTicked[kind] && (kind != 9 || BoardIsWebMite()); }

}  // namespace

bool BoardIsWebMite() { return IsWebMite != 0; }

void BuildBoardPopupMenu() {
  if (!plat::CreatePopupMenu(kBoardPopupMenu)) return;
  for (const auto& item : BoardMenu) plat::MenuItem(item.id, TextToUtf8(item.text), plat::MenuCheckable);
  for (const auto& item : BoardMenu) {
    plat::SetMenuItemChecked(kBoardPopupMenu, item.id, item.checked);
    plat::DisableMenuItem(kBoardPopupMenu, item.id, !item.enabled);
  }
}

void BuildMainMenu() {
  MenuBuilding = true;
  MenuSignature = DeviceMenuSignature();
  const unsigned check = plat::MenuCheckable;
  plat::CreateMenuBar(kMainMenuBar, kMainWindow);

  plat::MenuTitle("&File");
  plat::MenuItem(kCmdNew, "&New\tCtrl+N");
  plat::MenuItem(kCmdOpen, "&Open...\tCtrl+O");
  plat::MenuItem(kCmdReload, "Re&load From Disk");
  RecentSubMenu();
  plat::MenuItem(kCmdSave, "&Save\tCtrl+S");
  plat::MenuItem(kCmdSaveAs, "Save &As...");
  plat::MenuItem(kCmdCloseFile, "&Close File\tCtrl+W");
  plat::MenuSeparator();
  plat::OpenSubMenu("&Project");
  plat::MenuItem(kCmdNewProject, "&New Project...");
  plat::MenuItem(kCmdOpenProject, "&Open Project...");
  plat::MenuItem(kCmdCloseProject, "&Close Project");
  plat::CloseSubMenu();
  plat::MenuSeparator();
  plat::MenuItem(kCmdProjectLater, "&Project...   (coming later)");
  plat::MenuSeparator();
  plat::MenuItem(kCmdExit, "E&xit");

  plat::MenuTitle("&Edit");
  plat::MenuItem(kCmdUndo, "&Undo\tCtrl+Z");
  plat::MenuItem(kCmdRedo, "&Redo\tCtrl+Y");
  plat::MenuSeparator();
  plat::MenuItem(kCmdCut, "Cu&t\tCtrl+X");
  plat::MenuItem(kCmdCopy, "&Copy\tCtrl+C");
  plat::MenuItem(kCmdPaste, "&Paste\tCtrl+V");
  plat::MenuItem(kCmdSelectAll, "Select &All\tCtrl+A");
  plat::MenuSeparator();
  plat::MenuItem(kCmdFindReplace, "&Find / Replace...\tCtrl+F");
  plat::MenuItem(kCmdFindNext, "Find &Next\tF3");
  plat::MenuItem(kCmdFindPrevious, "Find Pre&vious\tShift+F3");

  plat::MenuTitle("&View");
  plat::MenuItem(kCmdConsole, "&Console\tCtrl+K", check);
  plat::MenuSeparator();
  plat::MenuItem(kCmdPinsPane, "&Pins In Use", check);
  plat::MenuItem(kCmdVarsPane, "&Variables", check);
  plat::MenuSeparator();
  plat::MenuItem(kCmdViewPicoDevice, "Pico &Device (flash, drive A:, firmware)", check);
  if (ModuleTicked[10]) plat::MenuItem(kCmdViewDisplay, "D&isplay (LCD panel)", check);
  bool separated = false;
  for (int kind = 1; kind <= 9; ++kind) {
    if (!ModuleShownInMenus(kind)) continue;
    if (!separated) plat::MenuSeparator();
    separated = true;
    plat::MenuItem(kModuleItems[kind - 1].viewItem, kModuleItems[kind - 1].text, check);
  }

  plat::MenuTitle("&Options");
  plat::MenuItem(kCmdFont, "&Font...");
  plat::MenuItem(kCmdWordWrap, "&Word Wrap", check);
  plat::MenuItem(kCmdAutoCaps, "Capitalise &Keywords As You Type", check);
  plat::MenuItem(kCmdAutoComplete, "Auto &Complete (Enter after SUB, FOR, DO, IF ... THEN)", check);
  plat::MenuItem(kCmdPinHoverTips, "Pin &Hover Tips", check);
  plat::MenuItem(kCmdUnusedPinNames, "Show &Unused Pin Names", check);
  plat::MenuItem(kCmdOpenUsedModules, "&Open Used Modules On Load", check);
  plat::MenuItem(kCmdMuteSound, "&Mute Sound", check);
  plat::MenuItem(kCmdCapitaliseNow, "Capitalise Keywords &Now");
  plat::MenuItem(kCmdCodeAppearance, "Code &Appearance...");
  plat::MenuSeparator();
  plat::MenuItem(kCmdResetPinColours, "&Reset Pin Colours");
  plat::MenuSeparator();
  DriveASubMenu();

  plat::MenuTitle("&Simulate");
  plat::MenuItem(kCmdCheckProgram, "C&heck Program\tCtrl+F7");
  plat::MenuItem(kCmdDeploy, "Check and &Deploy to Pico...\tF2");
  plat::MenuItem(kCmdRun, "&Run / Continue\tF5");
  plat::MenuItem(kCmdPause, "&Pause\tF6");
  plat::MenuItem(kCmdBreak, Paused ? "&Continue\tEsc" : "&Break\tEsc");
  plat::MenuItem(kCmdStop, "S&top Program\tShift+F5");
  plat::MenuSeparator();
  plat::MenuItem(kCmdStep, "S&tep\tF7");
  plat::MenuItem(kCmdStepOver, "Step &Over\tF10");
  plat::MenuItem(kCmdSkipLine, "S&kip Line\tShift+F10");
  plat::MenuSeparator();
  plat::MenuItem(kCmdTrace, "&Trace\tF8", check);
  plat::MenuSeparator();
  HardwareSubMenu();

  plat::MenuTitle("&Window");
  plat::MenuItem(kCmdWindowMain, "&Main Window", check);
  plat::MenuItem(kCmdWindowConsole, "&Console", check);
  plat::MenuItem(kCmdWindowPicoDevice, "Pico &Device", check);
  plat::MenuItem(kCmdWindowPico, "&Pico Picture", check);
  plat::MenuItem(kCmdWindowBreak, "&Breakpoints / Command", check);
  plat::MenuItem(kCmdBringPopOuts, "Bring Pop-outs to &Front\tCtrl+D");
  plat::OpenSubMenu("M&odules");
  for (const auto& m : kModuleItems)
    if (m.kind != 9 || BoardIsWebMite()) plat::MenuItem(600 + m.kind, m.text, check);
  plat::CloseSubMenu();
  separated = false;
  for (const auto& m : kModuleItems) {
    if (!ModuleShownInMenus(m.kind)) continue;
    if (!separated) plat::MenuSeparator();
    separated = true;
    plat::MenuItem(m.windowItem, m.text, check);
  }
  plat::MenuSeparator();
  plat::MenuItem(kCmdResetLayout, "&Reset Window Layout");

  plat::MenuTitle("&Help");
  plat::MenuItem(kCmdWhatWorks, "&What works...");
  plat::MenuSeparator();
  plat::MenuItem(kCmdAbout, "&About");

  // Ticks and disabled items.
  auto tick = [](int item, bool on) { plat::SetMenuItemChecked(kMainMenuBar, item, on); };
  tick(kCmdConsole, ConsoleShown);
  tick(kCmdPinsPane, ShowPins);
  tick(kCmdVarsPane, ShowVars);
  tick(kCmdWordWrap, EditorWordWrap);
  tick(kCmdAutoCaps, AutoCaps);
  tick(kCmdAutoComplete, AutoComplete);
  tick(kCmdPinHoverTips, PinHoverTips);
  tick(kCmdUnusedPinNames, UnusedPinNames);
  tick(kCmdOpenUsedModules, OpenUsedModules);
  tick(kCmdMuteSound, SoundMute);
  for (int kind = 1; kind <= kModuleKinds; ++kind) tick(600 + kind, ModuleTicked[kind]);
  tick(kCmdTrace, TraceMode);
  SetBoardMenuStates();
  plat::DisableMenuItem(kMainMenuBar, kCmdProjectLater, true);
  plat::DisableMenuItem(kMainMenuBar, kCmdDriveANow, true);
  plat::DisableMenuItem(kMainMenuBar, kCmdCloseProject, true);
  std::error_code ec;
  plat::DisableMenuItem(kMainMenuBar, kCmdShowDriveA,
                        DriveAPath.empty() || !std::filesystem::is_directory(DriveAPath, ec));
  for (int i = 0; i < kDriveARecentCount; ++i)
    if (!DriveARecent[i].empty())
      plat::DisableMenuItem(kMainMenuBar, kCmdDriveARecentFirst + i,
                            !std::filesystem::is_directory(DriveARecent[i], ec));
  if (RecentFiles.empty()) plat::DisableMenuItem(kMainMenuBar, kCmdRecentFirst, true);

  MenuBuilding = false;
  UpdateWindowMenuChecks();
  if (plat::ToolBarHeight(kMainToolBar) > 0) UpdateBreakButton();
}

namespace {

using plat::Rgb;

void Page(double x, double y, double w, double h, int outline) {
  plat::AddPathBox(x, y, w, h);
  plat::FillPath(Rgb(255, 255, 255), true);
  plat::StrokePath(1.5, outline);
}

void Poly(std::initializer_list<std::pair<double, double>> points, int colour) {
  bool first = true;
  for (auto [x, y] : points) {
    if (first)
      plat::MovePathCursor(x, y);
    else
      plat::AddPathLine(x, y);
    first = false;
  }
  plat::ClosePathSegment();
  plat::FillPath(colour);
}

void Line(double x1, double y1, double x2, double y2, double width, int colour) {
  plat::MovePathCursor(x1, y1);
  plat::AddPathLine(x2, y2);
  plat::StrokePath(width, colour, true);
}

void Box(double x, double y, double w, double h, int colour) {
  plat::AddPathBox(x, y, w, h);
  plat::FillPath(colour);
}

void Disc(double x, double y, double r, int colour) {
  plat::AddPathCircle(x, y, r);
  plat::FillPath(colour);
}

}  // namespace

bool DrawToolbarIcon(int number, int image) {
  if (!plat::CreateImage(image, 24, 24, Rgb(255, 255, 255))) return false;
  if (!plat::StartDrawingImage(image)) return false;
  const int grey = Rgb(90, 90, 90), blue = Rgb(30, 100, 220);
  switch (number) {
    case kCmdNew: Page(5, 2, 14, 20, grey); break;
    case kCmdOpen: Poly({{2, 6}, {9, 6}, {11, 8}, {22, 8}, {22, 20}, {2, 20}}, Rgb(235, 180, 50)); break;
    case kCmdSave:
    case kCmdSaveConsole:
      Box(3, 3, 18, 18, Rgb(50, 90, 170));
      Box(7, 3, 10, 6, Rgb(255, 255, 255));
      Box(6, 13, 12, 8, Rgb(255, 255, 255));
      break;
    case kCmdCheckProgram:
      plat::MovePathCursor(4, 13);
      plat::AddPathLine(10, 19);
      plat::AddPathLine(20, 5);
      plat::StrokePath(3.5, Rgb(30, 150, 60), true);
      break;
    case kCmdDeploy:
      Box(4, 14, 16, 8, Rgb(40, 120, 70));
      Line(12, 2, 12, 9, 3, blue);
      Poly({{7, 8}, {17, 8}, {12, 13}}, blue);
      break;
    case kCmdRun: Poly({{6, 3}, {21, 12}, {6, 21}}, Rgb(30, 160, 60)); break;
    case kCmdPause:
      Box(6, 4, 5, 16, Rgb(230, 150, 0));
      Box(14, 4, 5, 16, Rgb(230, 150, 0));
      break;
    case kCmdBreak: Disc(12, 12, 8, Rgb(210, 40, 40)); break;
    case kCmdStop: Box(5, 5, 14, 14, Rgb(170, 20, 20)); break;
    case kCmdStep:
      Box(4, 19, 16, 2, grey);
      Line(12, 2, 12, 12, 3, blue);
      Poly({{6, 11}, {18, 11}, {12, 17}}, blue);
      break;
    case kCmdStepOver:
      Box(8, 18, 8, 3, grey);
      plat::MovePathCursor(4, 15);
      plat::AddPathCurve(4, 3, 18, 3, 18, 11);
      plat::StrokePath(2.5, blue, true);
      Poly({{13, 10}, {23, 10}, {18, 17}}, blue);
      break;
    case kCmdTrace:
      for (int y : {5, 11, 17}) Box(10, y, 12, 2, grey);
      Poly({{2, 8}, {8, 12}, {2, 16}}, blue);
      break;
    case kCmdClearConsole:
      Box(2, 3, 16, 14, Rgb(40, 40, 40));
      Line(12, 12, 22, 22, 3, Rgb(210, 40, 40));
      Line(22, 12, 12, 22, 3, Rgb(210, 40, 40));
      break;
    case kCmdCopyAllConsole:
      Page(3, 3, 12, 15, grey);
      Page(9, 7, 12, 15, blue);
      break;
    case kCmdCopyConsoleSelection:
      Page(4, 2, 16, 20, grey);
      Box(7, 6, 10, 2, Rgb(150, 150, 150));
      Box(7, 16, 10, 2, Rgb(150, 150, 150));
      Box(6, 10, 12, 4, blue);
      break;
    case 155:
      Disc(12, 12, 9, Rgb(200, 30, 30));
      Box(6, 10, 12, 4, Rgb(255, 255, 255));
      break;
    case kCmdConsoleFont:
      plat::MovePathCursor(4, 21);
      plat::AddPathLine(12, 3);
      plat::AddPathLine(20, 21);
      plat::StrokePath(2.5, Rgb(30, 60, 160), true);
      Line(7.5, 14, 16.5, 14, 2.5, Rgb(30, 60, 160));
      break;
    case kCmdConsoleColours:
      Disc(8, 9, 5, Rgb(0, 200, 0));
      Disc(16, 9, 5, Rgb(240, 170, 0));
      Disc(12, 17, 5, Rgb(40, 40, 40));
      break;
    default:
      break;
  }
  plat::StopDrawing();
  return true;
}

namespace {
void AddToolbarButton(int toolbar, int number, const char* text, const char* tip, bool toggle = false) {
  int image = kIconImageBase + number;
  if (!DrawToolbarIcon(number, image)) return;  // no picture, no button
  plat::ToolBarButton(number, image, text, toggle ? plat::ToolBarToggle : 0);
  plat::ToolBarToolTip(toolbar, number, tip);
}
}  // namespace

void BuildMainToolBar() {
  if (!plat::CreateToolBar(kMainToolBar, kMainWindow)) return;
  const int t = kMainToolBar;
  AddToolbarButton(t, kCmdNew, "New", "New program (Ctrl+N)");
  AddToolbarButton(t, kCmdOpen, "Open", "Open a .bas file (Ctrl+O)");
  AddToolbarButton(t, kCmdSave, "Save", "Save (Ctrl+S)");
  plat::ToolBarSeparator();
  AddToolbarButton(t, kCmdCheckProgram, "Check", "Check the whole program for faults without running it (Ctrl+F7)");
  AddToolbarButton(t, kCmdDeploy, "Deploy", "Check the program and send it to a real Pico on a COM port (F2)");
  AddToolbarButton(t, kCmdRun, "Run", "Run, or continue after Pause (F5)");
  AddToolbarButton(t, kCmdPause, "Pause", "Pause the program (F6)");
  AddToolbarButton(t, kCmdBreak, "Break", "Break into the program (Esc)");
  AddToolbarButton(t, kCmdStop, "Stop", "Stop the program (Shift+F5)");
  plat::ToolBarSeparator();
  AddToolbarButton(t, kCmdStep, "Step", "Run one statement, going into SUBs (F7)");
  AddToolbarButton(t, kCmdStepOver, "Step Over",
                   "Run the next line, SUB calls and all, then stop (F10). Shift+F10 skips the line without running it");
  plat::ToolBarSeparator();
  AddToolbarButton(t, kCmdTrace, "Trace", "Follow the code line by line (F8)", true);
  plat::SetToolBarButtonWidthForTexts(t, kCmdBreak, {"Continue", "Break"});
}

void BuildConsoleToolBar() {
  if (!plat::CreateToolBar(kConsoleToolBar, kConsoleWindow)) return;
  const int t = kConsoleToolBar;
  AddToolbarButton(t, kCmdClearConsole, "Clear", "Clear the console");
  AddToolbarButton(t, kCmdCopyConsoleSelection, "Copy Selected", "Copy the selected console text");
  AddToolbarButton(t, kCmdCopyAllConsole, "Copy All", "Copy the whole console to the clipboard");
  AddToolbarButton(t, kCmdSaveConsole, "Save", "Save the console text to a file");
  plat::ToolBarSeparator();
  AddToolbarButton(t, 155, "Ctrl+C", "Send Ctrl+C to the real Pico (when monitoring it)");
  plat::DisableToolBarButton(t, 155, true);
  plat::ToolBarSeparator();
  AddToolbarButton(t, kCmdConsoleFont, "Font", "Choose the console font (saved for next time)");
  AddToolbarButton(t, kCmdConsoleColours, "Colours",
                   "Choose the console's text and background colours (saved for next time)");
}

void UpdateBreakButton() {
  bool runs = RunState != kStopped;
  bool running = runs && !Paused;
  auto menuOff = [](int item, bool off) {
    if (plat::IsMenu(kMainMenuBar)) plat::DisableMenuItem(kMainMenuBar, item, off);
  };
  auto buttonOff = [](int item, bool off) { plat::DisableToolBarButton(kMainToolBar, item, off); };
  for (int item : {kCmdNew, kCmdOpen, kCmdReload, kCmdCloseFile, kCmdCheckProgram, kCmdDeploy})
    menuOff(item, runs);
  for (int item : {kCmdNew, kCmdOpen, kCmdCheckProgram, kCmdDeploy}) buttonOff(item, runs);
  for (int item : {kCmdCut, kCmdPaste, kCmdUndo, kCmdRedo}) menuOff(item, running);
  for (int item : {kCmdRun, kCmdStep, kCmdStepOver}) {
    menuOff(item, running);
    buttonOff(item, running);
  }
  menuOff(kCmdPause, !running);
  buttonOff(kCmdPause, !running);
  for (int item : {kCmdBreak, kCmdStop}) {
    menuOff(item, !runs);
    buttonOff(item, !runs);
  }
  plat::SetToolBarButtonText(kMainToolBar, kCmdBreak, Paused ? "Continue" : "Break");
  plat::ToolBarToolTip(kMainToolBar, kCmdBreak,
                       Paused ? "Continue the program (Esc)" : "Break into the program (Esc)");
  if (plat::IsMenu(kMainMenuBar))
    plat::SetMenuItemText(kMainMenuBar, kCmdBreak, Paused ? "&Continue\tEsc" : "&Break\tEsc");
}
