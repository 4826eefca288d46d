// Where the application's windows stand: the status line, the system's own
// message box, remembered places, the side windows, the main window's two
// splitters and panes, Always On Top and the window menu ticks.
#pragma once
#include <string>

// Message box buttons (low three bits of the flags) and answers.
constexpr int kBoxButtonsYesNoCancel = 3;
constexpr int kBoxButtonsYesNo = 4;

void SetStatus(const std::string& text);
// A notice shown after every status text until the next run starts ("" none).
void SetStatusNotice(const std::string& notice);
std::string StatusText();
// The second field: the echo of the console's last output.
void SetOutputStatus(const std::string& text);

// The modal box: answers 6 Yes, 7 No, 2 Cancel (1 for OK).
int ShowMessageBox(const std::string& title, const std::string& text, int flags);

bool IsWindowShown(int window);
bool IsOnScreen(int x, int y);
// Whether a window `width` wide whose inner area's top-left corner is at
// (x, y) has both ends of its top on the screens: true for one flush with
// any edge of a screen.
bool PlaceIsOnScreen(int x, int y, int width);
void CentreOnMainWindow(int window);
// The settings that keep the place of a window made late: the ten tool
// windows' and those of kKeptPlaceRows; false for any other window.
bool KeptPlaceOf(int window, int*& x, int*& y);
// The settings that keep the size of a window the user can resize; false
// for a window whose size is its contents'.
bool KeptSizeOf(int window, int*& width, int*& height);
void PlaceAtKeptPlace(int window);
int ToolWindowNumber(int index);
int OnTopCheckBox(int index);
void ApplyStayOnTop(int index);
void ApplyAlwaysOnTop();
bool IsModuleOn(int kind);
std::string DeviceMenuSignature();
void UpdateWindowMenuChecks();
void ActivateToolWindow(int window);
// A module's window shown or hidden as it is: what the modules' own show
// operations use to hide their windows, and what ShowDeviceWindow does for
// a module without an operation (a module is on while its window is shown).
void ShowModuleWindow(int kind, bool show);
// The show operation most device windows share: shown without taking the
// focus (restored if minimised) and filled by `refresh`, or hidden; the
// Window menu's checks follow.
void SetDeviceWindowShown(int kind, bool show, void (*refresh)());
void ToggleModuleWindow(int kind, int window);
// The module kind of a View or Window menu item (0 for any other item).
int ModuleKindOfViewItem(int item);
int ModuleKindOfWindowItem(int item);
void ShowSideWindow(int window, bool show);
void PlaceSideWindows(bool reset);
// A first start (no saved place): the main window moves left so that the
// side windows find room beside it, where the screen is wide enough.
void PlaceMainWindowBesideSideWindows();
// A window beside the main window where the screen has room (else its
// place stays).
void PlaceBesideMainWindow(int window);
void BringPopOutsToFront();
void RememberWindowPositions();
void ResetWindowLayout();
void ResizeMainWindow();
// The Pico window's contents follow its size (and widen it for wide labels).
void FitPicoWindowContents();
void LayoutMainWindow();
std::string LayoutToString();
void TogglePane(int item);
void ApplyPaneVisibility();
void FixSplitterPosition();

// The console window (its contents arrive with the console model, whose
// ShowConsole sets ConsoleShown and calls this through the IDE link). While
// the keyboard stays in the command box the console comes forward without
// taking it.
void ShowConsoleWindow(bool show);

// A command typed in the command box runs within one of these: the windows
// its output brings forward leave the keyboard in the command box.
class CommandLineKeyboard {
 public:
  CommandLineKeyboard();
  ~CommandLineKeyboard();
  CommandLineKeyboard(const CommandLineKeyboard&) = delete;
  CommandLineKeyboard& operator=(const CommandLineKeyboard&) = delete;
};
// Whether the keyboard is to stay in the command box: a command typed there
// runs, or the box has the keyboard (a run's output does not take it from
// there; an INPUT's answer does).
bool KeyboardStaysInCommandBox();
void LayoutConsoleWindow();

// The signature of the last layout, and the menu bar's state (shared with
// the menu builder).
extern std::string LayoutSignature;
extern std::string MenuSignature;
extern bool MenuBuilding;
