/*
 * Builds the menu bar and the board pop-up from the current settings, project, board and module
 * choices, and keeps the run commands in step with the program's state. BuildMainMenu adds all the
 * items first and then sets their ticks and disabled states by command number, since an item has
 * to exist before it can be changed. It finishes through UpdateBreakButton, which can also be
 * called alone when a run starts, pauses or ends, without building the menus again. Menu items and
 * toolbar buttons share their command numbers, so both are switched by the same lists.
 */
#include "ide/main_menu.h"
#include "ide/toolbar.h"

#include <filesystem>
#include <string>

#include "board/board_list.h"
#include "board/services.h"
#include "ide/drive_a_folder.h"
#include "ide/find_replace.h"
#include "ide/ids.h"
#include "ide/projects.h"
#include "ide/settings.h"
#include "ide/watch_rows.h"
#include "ide/windows.h"
#include "interp/run/ide_link.h"
#include "interp/run/runctl.h"
#include "interp/run/trace.h"
#include "platform/platform.h"
#include "platform/scintilla_view.h"

namespace {

// Stops at one character, so the root "/" survives; "/pico/files/" becomes "/pico/files".
std::string StripTrailingSlash(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

struct ModuleItem {
  // Counts from 1, and the entry of a kind must stand at place kind - 1: BuildMainMenu looks
  // entries up that way.
  int kind;
  const char* text;
  // The module's command numbers in the two menus. A viewItem of 0 means that it has no item in
  // the View menu.
  int viewItem, windowItem;
};
// The module items stand in the Modules submenu and beside the fixed items
// of the View and Window menus: each underlined letter is one no other item
// of those menus has (View: C P V D; Window: M C D P B F O R), so a letter
// chooses its item at once.
const ModuleItem kModuleItems[kModuleKinds] = {
    {1, "&Serial Terminal", 174, 175},   {2, "I&2C Devices", 180, 181},
    {3, "S&ervos", 182, 183},            {4, "WS2812 &LEDs", 184, 185},
    {5, "&Keypad", 186, 187},            {6, "P&ulse / Distance", 188, 189},
    {7, "DS18B20 &Temperature", 192, 193}, {8, "&IR Remote", 194, 195},
    {9, "&WiFi Sim", 196, 197},          {10, "Displa&y (LCD panel)", 128, 129},
    {11, "C&amera", 0, 224},             {12, "&GPS", 0, 225},
};

void RecentSubMenu() {
  plat::OpenSubMenu("&Recent");
  if (RecentFiles.empty()) {
    // The placeholder borrows the first file's number, so it is disabled to keep it from being
    // chosen as a file.
    plat::MenuItem(kCmdRecentFirst, "(no recent files)");
    plat::DisableMenuItem(kMainMenuBar, kCmdRecentFirst, true);
  } else {
    // At most ten, the count of numbers from kCmdRecentFirst to kCmdRecentLast.
    for (size_t i = 0; i < RecentFiles.size() && i < 10; ++i) {
      // The underlined digits run 1 to 9 and then 0: the tenth file is labelled "10" with its 0
      // underlined, as a letter key can be only one character.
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
  plat::MenuItem(kCmdShowDriveA, "&Show Drive A in the File Manager");
  plat::MenuItem(kCmdChooseDriveA, "&Choose Drive A Folder...  (or make a new one)");
  plat::MenuItem(kCmdDriveADefault, "Use &Default  (" + StripTrailingSlash(DefaultDriveAPath()) + ")");
  for (int i = 0; i < kDriveARecentCount; ++i) {
    // An empty slot is left out, but the others keep their numbers: slot i always has
    // kCmdDriveARecentFirst + i.
    if (DriveARecent[i].empty()) continue;
    // The separator comes with slot 0, so the list is expected to be filled from the front.
    if (i == 0) plat::MenuSeparator();
    plat::MenuItem(kCmdDriveARecentFirst + i,
                   "&" + std::to_string(i + 1) + "  " + StripTrailingSlash(DriveARecent[i]));
  }
  plat::CloseSubMenu();
}

void HardwareSubMenu() {
  plat::OpenSubMenu("&Hardware: " + TextToUtf8(BoardName));
  // Stops at kMaxBoardModels as well, to stay within the command numbers kept for boards.
  // SetBoardMenuStates uses the same limits, so it touches only items made here.
  for (int j = 0; j < BoardModelCount && j < kMaxBoardModels; ++j) {
    std::string name = TextToUtf8(BoardModelName[j]);
    if (!BoardModelImplemented[j]) name += "   (not implemented yet)";
    plat::MenuItem(kCmdBoardFirst + j, name, plat::MenuCheckable);
  }
  plat::CloseSubMenu();
}

// Must run after HardwareSubMenu has made the items. Boards that are not implemented stay in the
// list but cannot be chosen.
void SetBoardMenuStates() {
  for (int j = 0; j < BoardModelCount && j < kMaxBoardModels; ++j) {
    plat::SetMenuItemChecked(kMainMenuBar, kCmdBoardFirst + j, j == BoardIndex);
    plat::DisableMenuItem(kMainMenuBar, kCmdBoardFirst + j, !BoardModelImplemented[j]);
  }
}

// Esc goes to the program as a key in the console, where Ctrl+C breaks in:
// the Break item and button name both keys.
constexpr const char* kBreakItemText = "&Break\tEsc (Ctrl+C in the console)";
constexpr const char* kBreakTip = "Break into the program (Esc; Ctrl+C in the console)";

// Kind 9, the WiFi Sim, needs a WebMite board besides its tick in the Modules submenu.
bool ModuleShownInMenus(int kind) { return ModuleTicked[kind] && (kind != 9 || BoardIsWebMite()); }

}  // namespace

bool BoardIsWebMite() { return IsWebMite != 0; }

void BuildBoardPopupMenu() {
  if (!plat::CreatePopupMenu(kBoardPopupMenu)) return;
  for (const auto& item : BoardMenu) plat::MenuItem(item.id, TextToUtf8(item.text), plat::MenuCheckable);
  // States are set in a second pass, when the items exist.
  for (const auto& item : BoardMenu) {
    plat::SetMenuItemChecked(kBoardPopupMenu, item.id, item.checked);
    plat::DisableMenuItem(kBoardPopupMenu, item.id, !item.enabled);
  }
}

// Makes the whole bar anew, so it has to be called again when something its items or texts depend
// on changes, such as the recent files, the project, the board or the ticked modules.
void BuildMainMenu() {
  // Stays true until all items and their states are in place, so other code can tell that the bar
  // is half made.
  MenuBuilding = true;
  // Keeps the signature this bar is built from; a different DeviceMenuSignature later shows that
  // the bar no longer matches.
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
  // The "Now:" item exists only with a project open, so the code that disables it below makes the
  // same test.
  if (!ProjectPath.empty()) {
    plat::MenuItem(kCmdProjectNow, "Now: " + std::filesystem::path(ProjectPath).stem().string() + "  (" +
                                       StripTrailingSlash(ProjectFolder()) + ")");
    plat::MenuSeparator();
  }
  plat::MenuItem(kCmdNewProject, "&New Project...");
  plat::MenuItem(kCmdOpenProject, "&Open Project...");
  plat::MenuItem(kCmdCloseProject, "&Close Project");
  plat::CloseSubMenu();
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
  // Kind 10 stands apart from the loop below, beside the Pico Device item; its text is at place 9
  // of the table.
  if (ModuleTicked[10]) plat::MenuItem(kCmdViewDisplay, kModuleItems[9].text, check);
  // Set at the first module shown, so the separator appears once, and not at all when no module
  // is.
  bool separated = false;
  // Ends at 9 because kind 10 is added above and kinds 11 and 12 have no View item.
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
  // The text follows Paused here as well, so a bar built during a pause already says Continue.
  plat::MenuItem(kCmdBreak, Paused ? "&Continue\tEsc" : kBreakItemText);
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
  // The main window cannot be closed from here: its item has no tick.
  plat::MenuItem(kCmdWindowMain, "&Main Window");
  plat::MenuItem(kCmdWindowConsole, "&Console", check);
  plat::MenuItem(kCmdWindowPicoDevice, "Pico &Device", check);
  plat::MenuItem(kCmdWindowPico, "&Pico Picture", check);
  plat::MenuItem(kCmdWindowBreak, "&Breakpoints / Command", check);
  plat::MenuItem(kCmdBringPopOuts, "Bring Pop-outs to &Front\tCtrl+D");
  plat::OpenSubMenu("M&odules");
  // This submenu offers the modules whether ticked or not, so that they can be ticked; the Window
  // items after it are for ticked ones only. Item numbers are 600 + kind, giving 601 to 612.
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
  tick(kCmdTrace, TraceMode);
  SetBoardMenuStates();
  // The "Now:" items only show the current folder or project and are never commands.
  plat::DisableMenuItem(kMainMenuBar, kCmdDriveANow, true);
  plat::DisableMenuItem(kMainMenuBar, kCmdCloseProject, ProjectPath.empty());
  if (!ProjectPath.empty()) plat::DisableMenuItem(kMainMenuBar, kCmdProjectNow, true);
  // With an error code is_directory returns false instead of throwing, so a folder that is gone or
  // cannot be reached just disables its item.
  std::error_code ec;
  plat::DisableMenuItem(kMainMenuBar, kCmdShowDriveA,
                        DriveAPath.empty() || !std::filesystem::is_directory(DriveAPath, ec));
  // Skips empty slots as DriveASubMenu does, since those have no item.
  for (int i = 0; i < kDriveARecentCount; ++i)
    if (!DriveARecent[i].empty())
      plat::DisableMenuItem(kMainMenuBar, kCmdDriveARecentFirst + i,
                            !std::filesystem::is_directory(DriveARecent[i], ec));
  if (RecentFiles.empty()) plat::DisableMenuItem(kMainMenuBar, kCmdRecentFirst, true);

  // Cleared before the update calls below, which work on a finished bar.
  MenuBuilding = false;
  UpdateWindowMenuChecks();
  // The toolbar has no height until it is built, and UpdateBreakButton changes its buttons.
  if (plat::ToolBarHeight(kMainToolBar) > 0) UpdateBreakButton();
}

// Works from two flags that give three states: stopped (neither), running (both) and paused (runs
// only). While paused, for example, Run, Step, Cut, Break and Stop are enabled, and New, Deploy
// and Pause are disabled.
void UpdateBreakButton() {
  bool runs = RunState != kStopped;
  bool running = runs && !Paused;
  // The stop a watch row's light stood for ends with the run.
  if (!runs) SetWatchStopLight(-1);
  // The program's text cannot change under a running program.
  if (plat::ScintillaView* ed = plat::Scintilla(kCodeEditor)) ed->SetReadOnly(running);
  // Replace and Replace All follow the editor's read-only state; the board
  // can be changed only while no program runs.
  UpdateFindButtons();
  // The button belongs to the Pico window and is missing if that window could not be opened.
  if (plat::IsControl(kBoardButton)) plat::DisableControl(kBoardButton, runs);
  // The bar is tested on each call, so this function can also run when there is no menu bar.
  auto menuOff = [](int item, bool off) {
    if (plat::IsMenu(kMainMenuBar)) plat::DisableMenuItem(kMainMenuBar, item, off);
  };
  auto buttonOff = [](int item, bool off) { plat::DisableToolBarButton(kMainToolBar, item, off); };
  // These stay off during a pause too, because the paused program still has to continue from its
  // place.
  for (int item : {kCmdNew, kCmdOpen, kCmdReload, kCmdCloseFile, kCmdCheckProgram, kCmdDeploy})
    menuOff(item, runs);
  for (int item : {kCmdNew, kCmdOpen, kCmdCheckProgram, kCmdDeploy}) buttonOff(item, runs);
  // Editing follows running, as the editor's read-only state does: the text can be changed during
  // a pause.
  for (int item : {kCmdCut, kCmdPaste, kCmdUndo, kCmdRedo}) menuOff(item, running);
  // Enabled when stopped, to start the program, and when paused, to go on with it.
  for (int item : {kCmdRun, kCmdStep, kCmdStepOver}) {
    menuOff(item, running);
    buttonOff(item, running);
  }
  menuOff(kCmdPause, !running);
  buttonOff(kCmdPause, !running);
  // Both stay enabled during a pause, when Break serves as Continue.
  for (int item : {kCmdBreak, kCmdStop}) {
    menuOff(item, !runs);
    buttonOff(item, !runs);
  }
  // The button's text, its tip and the menu item change together, so all three name what the
  // command does now.
  SetToolbarButtonText(kMainToolBar, kCmdBreak, Paused ? "Continue" : "Break");
  plat::ToolBarToolTip(kMainToolBar, kCmdBreak,
                       Paused ? "Continue the program (Esc)" : kBreakTip);
  if (plat::IsMenu(kMainMenuBar))
    plat::SetMenuItemText(kMainMenuBar, kCmdBreak, Paused ? "&Continue\tEsc" : kBreakItemText);
}
