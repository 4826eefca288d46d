/*
 * Opens the IDE's own windows, all of them hidden, and fills them with controls numbered in ids.h.
 * Each window is opened, made the target with UseWindowControls and then filled; controls made
 * between OpenControlList and CloseControlList go inside that container, placed from its corner.
 * The main window has to come first, because the others name it as their parent. Sizes, fonts,
 * colours and the command history are read from shared variables at the moment of the call, so
 * those must hold their values by then.
 */
#include "ide/ide_windows.h"

#include <algorithm>

#include "board/board_list.h"
#include "ide/editor.h"
#include "ide/ids.h"
#include "ide/main_menu.h"
#include "ide/settings.h"
#include "ide/windows.h"
#include "platform/platform.h"

namespace {
// LoadFont stores a font under one of these numbers and SetControlFont picks it by the same
// number, so two fonts must not share one.
constexpr int kSegoe9 = 1, kSegoe9Bold = 2, kInputLabelFont = 3, kInputFont = 4, kConsoleFont = 5,
              kCodeFont = 6;
constexpr const char* kUiFont = "Sans Serif";
}  // namespace

// Only a failed OpenWindow gives false. A status bar that cannot be made just loses its fields,
// and the rest of the window is still built.
bool CreateMainWindow() {
  // A stored width of 600 opens at 760, while 900 stays 900. The same floor is used for the
  // minimum size and for the resize further down, so the three pairs of numbers must change
  // together.
  if (!plat::OpenWindow(kMainWindow, 0, 0, std::max(MainWidth, 760), std::max(MainHeight, 480),
                        "Vantrel (Ver 1.2a)",
                        plat::WindowResizable | plat::WindowHidden | plat::WindowCentreScreen))
    return false;
  plat::SetWindowMinimumSize(kMainWindow, 760, 480);
  // The bar only, which sets the window's height: its menus are built once
  // the board is known, still before the window's first paint (StartIde).
  plat::CreateMenuBar(kMainMenuBar, kMainWindow);
  BuildMainToolBar();
  if (plat::CreateStatusBar(kMainStatusBar, kMainWindow)) {
    // The messages (errors, hints) take two thirds of the bar, at least 450
    // pixels, so a wider window shows more of them; the last output the rest.
    plat::AddStatusBarField(kMainStatusBar, 450, 2);
    plat::AddStatusBarField(kMainStatusBar, -1);
  }
  // The menu bar takes its height from the window: give the inner size back.
  plat::ResizeWindow(kMainWindow, plat::kKeep, plat::kKeep, std::max(MainWidth, 760), std::max(MainHeight, 480));

  plat::UseWindowControls(kMainWindow);
  // The editor starts at 24, below the caption that ends at 21, and fills the rest of the 400
  // pixels: 24 + 376.
  plat::CreateContainer(kCodeArea, 0, 0, 600, 400);
  plat::OpenControlList(kCodeArea);
  plat::CreateText(kCodeCaption, 0, 3, 500, 18, "Program  (double-click a line number for a breakpoint)");
  plat::CreateScintilla(kCodeEditor, 0, 24, 600, 376);
  plat::CloseControlList();

  plat::CreateContainer(kPinsPane, 0, 0, 300, 150);
  plat::OpenControlList(kPinsPane);
  plat::CreateText(kPinsCaption, 0, 0, 300, 18, "Pins in use");
  // The list is created with its column 0, "GP", so the columns added after it count from 1.
  plat::CreateListView(kPinsList, 0, 20, 300, 130, "GP", 55, plat::ListFullRowSelect | plat::ListFitColumns);
  plat::AddListColumn(kPinsList, 1, "Pin", 45);
  plat::AddListColumn(kPinsList, 2, "Mode", 55);
  plat::AddListColumn(kPinsList, 3, "Value", 50);
  plat::CloseControlList();

  plat::CreateContainer(kVarsPane, 0, 0, 300, 150);
  plat::OpenControlList(kVarsPane);
  plat::CreateText(kVarsCaption, 0, 0, 300, 18, "Variables");
  plat::CreateListView(kVarsList, 0, 20, 300, 130, "Name", 80, plat::ListFullRowSelect);
  const char* columns[] = {"Type", "Value", "Pin", "Use", "Scope"};
  const int widths[] = {60, 70, 70, 55, 60};
  // Column 0 is "Name", hence c + 1. The loop's 5 must match the length of both arrays.
  for (int c = 0; c < 5; ++c) plat::AddListColumn(kVarsList, c + 1, columns[c], widths[c]);
  plat::CloseControlList();

  // The panes have to exist before the splitter that joins them, and this inner splitter before
  // the outer one, which takes it as its second half beside the code area.
  plat::CreateSplitter(kPaneSplitter, 0, 0, 600, 150, kPinsPane, kVarsPane, plat::SplitterVertical);
  plat::CreateSplitter(kCodeSplitter, 8, 8, 600, 560, kCodeArea, kPaneSplitter);
  return true;
}

// Needs the kCodeEditor control, so CreateMainWindow must have run. SetupCodeEditor is called even
// when the font does not load; only the SetControlFont step is skipped then.
void SetupCodeEditorLook() {
  if (plat::LoadFont(kCodeFont, CodeFontName, CodeFontSize, static_cast<unsigned>(CodeFontStyle)))
    plat::SetControlFont(kCodeEditor, kCodeFont);
  SetupCodeEditor();
}

// The two windows do not depend on each other: when the Pico window cannot be opened the second is
// still tried, and when the second fails the first stays.
void CreateSideWindows() {
  const unsigned toolFlags = plat::WindowTool | plat::WindowHidden | plat::WindowCentreParent;
  if (plat::OpenWindow(kPicoWindow, 0, 0, kPicoWindowWidth, kPicoWindowHeight, "Vantrel - Pico", toolFlags,
                       kMainWindow)) {
    plat::UseWindowControls(kPicoWindow);
    plat::CreateContainer(kPicoContainer, 0, 0, kPicoWindowWidth, kPicoWindowHeight);
    plat::OpenControlList(kPicoContainer);
    plat::CreateText(kHardwareLabel, 0, 4, 62, 18, "Hardware:");
    plat::CreateButton(kBoardButton, 64, 0, 200, 24, TextToUtf8(BoardName));
    plat::CreateText(kPicoHint, 272, 4, 256, 18, "(click an input's label to toggle it)");
    // The picture fills what the top row leaves: 28 + 544 is the window height of 572, and its
    // width is the full 528. A change of kPicoWindowHeight or kPicoWindowWidth needs these numbers
    // changed too.
    plat::CreateCanvas(kBoardPicture, 0, 28, 528, 544);
    plat::CloseControlList();
  }

  if (!plat::OpenWindow(kBreakWindow, 0, 0, kBreakWindowWidth, kBreakWindowHeight,
                        "Vantrel - Command and Breakpoints", toolFlags, kMainWindow))
    return;
  plat::LoadFont(kSegoe9, kUiFont, 9);
  plat::LoadFont(kSegoe9Bold, kUiFont, 9, plat::FontBold);
  plat::UseWindowControls(kBreakWindow);
  // The 6-pixel edge on both sides leaves 700 by 152 inside, from 712 by 164.
  plat::CreateContainer(kCommandContainer, 6, 6, kBreakWindowWidth - 12, kBreakWindowHeight - 12);
  plat::OpenControlList(kCommandContainer);
  plat::CreateText(kCommandLabel, 0, 6, 70, 18, "Command:");
  plat::CreateComboBox(kCommandBox, 72, 2, 400, 24, plat::ComboEditable);
  plat::SetControlToolTip(kCommandBox,
                          "Type a statement or expression, e.g. ? MM.INFO(VERSION) or PIN(GP15) = 1, then Enter "
                          "(Up / Down or the drop-down for the last 20)");
  for (const auto& line : CommandHistory) plat::AddControlItem(kCommandBox, -1, line);
  plat::CreateButton(kCommandRunButton, 480, 2, 66, 24, "Run");
  plat::CreateText(kWatchTitle, 2, 32, 600, 18, "Set Conditional Breakpoints");
  // kSegoe9Bold must be loaded by now, which is why the fonts come before the controls.
  plat::SetControlFont(kWatchTitle, kSegoe9Bold);
  plat::CreateCanvas(kWatchHeader, 0, 50, 640, 21);
  // The order gives each condition its number in the combo box: 0 is the empty entry, 1 Value
  // Change, up to 8 Falling Edge. Moving an entry changes the number it is selected by.
  const char* conditions[] = {"", "Value Change", "Value Increase", "Value Decrease", "Equals Target",
                              "> Target", "< Target", "Rising Edge", "Falling Edge"};
  // Each row takes its controls from a base number plus r, so row 2's variable box is 117 + 2 =
  // 119. The bases lie three apart in ids.h: a fourth row would take numbers of the next group.
  for (int r = 0; r < 3; ++r) {
    // The rows start at 74, 100 and 126. The last one's 24-pixel fields end at 150, just inside
    // the container's 152, so another row needs a taller window.
    int y = 74 + r * 26;
    plat::CreateCanvas(kWatchLight0 + r, 0, y + 2, 18, 18);
    plat::SetControlToolTip(kWatchLight0 + r, "Lights up when this row stopped the program");
    plat::CreateCheckBox(kWatchUse0 + r, 20, y + 2, 18, 18, "");
    // A new row starts ticked, so its Break On counts as soon as one is chosen.
    plat::SetControlState(kWatchUse0 + r, 1);
    plat::SetControlToolTip(kWatchUse0 + r, "Use this row's Break On (untick to keep it but not stop)");
    plat::CreateButton(kWatchClear0 + r, 40, y, 22, 22, "\xC3\x97");
    plat::SetControlToolTip(kWatchClear0 + r, "Clear this row: no variable, no Break On, no target");
    plat::CreateComboBox(kWatchVariable0 + r, 64, y, 150, 24);
    plat::SetControlToolTip(kWatchVariable0 + r, "Choose a variable to watch");
    plat::CreateStringField(kWatchValue0 + r, 218, y, 140, 24, "", plat::FieldReadOnly);
    plat::CreateComboBox(kWatchCondition0 + r, 362, y, 130, 24);
    for (const char* c : conditions) plat::AddControlItem(kWatchCondition0 + r, -1, c);
    // Item 0 is the empty condition: a new row has no Break On.
    plat::SetControlState(kWatchCondition0 + r, 0);
    plat::SetControlToolTip(kWatchCondition0 + r, "Stop the program on the line where this happens to the variable");
    plat::CreateStringField(kWatchTarget0 + r, 496, y, 110, 24, "");
    plat::SetControlToolTip(kWatchTarget0 + r,
                            "The value for Equals Target (a number, or text for a string variable)");
    plat::CreateStringField(kWatchIndex0 + r, 610, y, 60, 24, "", plat::FieldReadOnly);
    plat::SetControlToolTip(kWatchIndex0 + r,
                            "For a whole array, e.g. A(): the index last read or written (its value is in Current Value)");
  }
  plat::CloseControlList();
}

// Each block adds items only if its menu was created, because MenuItem names no menu and goes to
// the one made last. Copy, Cut, Find and the other shared entries carry the same command numbers
// as in the menu bar, so one number stands for the action in both places.
void CreatePopupMenus() {
  if (plat::CreatePopupMenu(kEditorPopupMenu)) {
    plat::MenuItem(kCmdCopy, "Copy Selected Text\tCtrl+C");
    plat::MenuItem(kCmdCut, "Cut\tCtrl+X");
    plat::MenuItem(kCmdPaste, "Paste\tCtrl+V");
    plat::MenuItem(kCmdSelectAll, "Select All\tCtrl+A");
    plat::MenuSeparator();
    plat::MenuItem(kCmdFindReplace, "Find / Replace...\tCtrl+F");
    plat::MenuItem(kCmdFindNext, "Find Next\tF3");
    plat::MenuSeparator();
    plat::MenuItem(kCmdMarkComments, "Mark All Selected as Comments");
    plat::MenuItem(kCmdRemoveComments, "Remove Selected Comments");
    plat::MenuSeparator();
    plat::MenuItem(kCmdClearBreakpoint, "Clear Breakpoint");
    plat::MenuItem(kCmdClearAllBreakpoints, "Clear All Breakpoints");
  }
  if (plat::CreatePopupMenu(kI2cPopupMenu)) {
    // A single & in a menu text marks the underlined letter, so it is doubled here to show one:
    // "&&H68" reads &H68. The numbers 206 to 210 have no name in MenuCommand and must stay clear
    // of the named ones, such as kCmdAbout at 211.
    plat::MenuItem(206, "DS3231 real time clock  (&&H68)");
    plat::MenuItem(207, "LM75 temperature sensor  (&&H48)");
    plat::MenuItem(208, "PCF8574 8-bit I/O expander  (&&H20)");
    plat::MenuItem(209, "24C32 EEPROM, 4K bytes  (&&H50)");
    plat::MenuItem(210, "Generic device (choose the registers)");
  }
  if (plat::CreatePopupMenu(kConsoleColourMenu)) {
    // 216 to 221 are also unnamed in MenuCommand; they lie between kCmdConsoleColours (215) and
    // kCmdReload (222).
    plat::MenuItem(216, "Text Colour...");
    plat::MenuItem(217, "Background Colour...");
    plat::MenuSeparator();
    plat::MenuItem(218, "Green on Black (the usual)");
    plat::MenuItem(219, "Amber on Black");
    plat::MenuItem(220, "Black on White");
    plat::MenuItem(221, "White on Dark Grey");
  }
}

void CreateConsoleWindow() {
  if (!plat::OpenWindow(kConsoleWindow, 0, 0, 560, 380, "Vantrel - Console",
                        plat::WindowResizable | plat::WindowHidden | plat::WindowCentreParent, kMainWindow))
    return;
  BuildConsoleToolBar();
  plat::UseWindowControls(kConsoleWindow);
  plat::CreateCheckBox(kConsoleOnTopBox, 8, 0, 160, 20, "Always On Top");
  plat::SetControlToolTip(kConsoleOnTopBox, "Keep the console above all other windows");
  plat::CreateCheckBox(kConsoleMonitorBox, 176, 0, 230, 20, "Monitor real-world device");
  plat::SetControlToolTip(kConsoleMonitorBox,
                          "Show what the real Pico prints and send it the keys typed below (the COM port from "
                          "Check and Deploy)");
  plat::CreateCheckBox(kConsoleWrapBox, 412, 0, 110, 20, "Word Wrap");
  plat::SetControlToolTip(kConsoleWrapBox,
                          "Wrap long lines at the window's edge (PRINT @ rows line up best with this off)");
  // The tick and the editor's wrap flag below both come from ConsoleWordWrap, so the box shows how
  // the output was really created.
  plat::SetControlState(kConsoleWrapBox, ConsoleWordWrap);
  plat::CreateTextEditor(kConsoleOutput, 4, 24, 552, 300,
                         plat::FieldReadOnly | (ConsoleWordWrap ? plat::EditorWordWrap : 0u));
  plat::SetControlColour(kConsoleOutput, plat::ColourKind::Front, ConsoleTextColour);
  plat::SetControlColour(kConsoleOutput, plat::ColourKind::Back, ConsoleBackColour);
  // An empty font name falls back to Consolas. If the font cannot be loaded, the output keeps the
  // font it was created with.
  if (plat::LoadFont(kConsoleFont, ConsoleFontName.empty() ? "Consolas" : ConsoleFontName, ConsoleFontSize,
                     static_cast<unsigned>(ConsoleFontStyle)))
    plat::SetControlFont(kConsoleOutput, kConsoleFont);
  plat::CreateText(kConsoleInputLabel, 6, 330, 56, 20, "Input:");
  if (plat::LoadFont(kInputLabelFont, kUiFont, 10, plat::FontBold))
    plat::SetControlFont(kConsoleInputLabel, kInputLabelFont);
  plat::CreateStringField(kConsoleInput, 66, 326, 480, 28, "");
  plat::SetControlColour(kConsoleInput, plat::ColourKind::Back, plat::Rgb(255, 252, 205));
  if (plat::LoadFont(kInputFont, "Consolas", 12)) plat::SetControlFont(kConsoleInput, kInputFont);
  plat::SetControlToolTip(kConsoleInput, "Answers to INPUT / LINE INPUT: type here and press Enter");
  // The field starts disabled, so nothing can be typed into it until other code enables it.
  plat::DisableControl(kConsoleInput, true);
  // Comes last, when all the controls above exist; the positions given to them are only their
  // starting ones.
  LayoutConsoleWindow();
}
