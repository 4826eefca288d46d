#include "ide/windows.h"

#include <algorithm>
#include <vector>

#include "board/pico_window.h"
#include "ide/console_window.h"
#include "ide/device_windows.h"
#include "ide/ide_windows.h"
#include "ide/ids.h"
#include "ide/main_menu.h"
#include "ide/settings.h"
#include "ide/watch_rows.h"
#include "ide/window_handlers.h"
#include "interp/run/console_model.h"
#include "interp/run/runctl.h"
#include "platform/platform.h"

std::string LayoutSignature;
std::string MenuSignature;
bool MenuBuilding = false;

namespace {

struct ModuleRow {
  int kind, viewItem, windowItem, window;
};
const ModuleRow kModules[kModuleKinds] = {
    {1, 174, 175, kSerialTerminalWindow}, {2, 180, 181, kI2cDevicesWindow},
    {3, 182, 183, kServosWindow},         {4, 184, 185, kWs2812Window},
    {5, 186, 187, kKeypadWindow},         {6, 188, 189, kPulseWindow},
    {7, 192, 193, kDs18b20Window},        {8, 194, 195, kIrRemoteWindow},
    {9, 196, 197, kWifiSimWindow},        {10, 128, 129, kDisplayWindow},
    {11, 0, 224, kCameraWindow},          {12, 0, 225, kGpsWindow},
};

const int kToolWindows[kToolCount + 1] = {6, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14};
const int kOnTopBoxes[kToolCount + 1] = {78, 74, 76, 78, 81, 82, 100, 141, 168, 174, 201};

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (true) {
    size_t end = text.find('\n', pos);
    lines.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return lines;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    pos += to.size();
  }
  return text;
}

// A window not made yet has no place or size of its own to remember.
bool IsNormalWindow(int window) {
  return WindowStands(window) && plat::GetWindowState(window) == plat::WindowState::Normal;
}

}  // namespace

namespace {
std::string statusNotice;
}  // namespace

void SetStatus(const std::string& text) {
  plat::SetStatusBarText(kMainStatusBar, 0, statusNotice.empty() ? text : text + "  -  " + statusNotice);
}

void SetStatusNotice(const std::string& notice) {
  statusNotice = notice;
}

std::string StatusText() { return plat::GetStatusBarText(kMainStatusBar, 0); }

void SetOutputStatus(const std::string& text) {
  plat::SetStatusBarText(kMainStatusBar, 1, text);
}

// The system's own modal box: sized to its text, answered by its buttons,
// Enter (first button), Esc or the close box (last button), and Y / N where
// it asks a question. Events of other
// windows are dropped while it is open.
int ShowMessageBox(const std::string& title, const std::string& rawText, int flags) {
  std::string text = Replace(rawText, "\r\n", "\n");
  constexpr int kFont = 90;
  int fontSize = std::max(9, (CodeFontSize + 3) / 2);
  int lineHeight = 20;
  int boxWidth = 260;
  std::vector<std::string> lines = SplitLines(text);
  bool measured = plat::LoadFont(kFont, "Sans Serif", fontSize);
  std::vector<int> widths;
  if (measured) {
    lineHeight = plat::FontTextHeight(kFont, "Ay") + 2;
    for (const auto& line : lines) {
      widths.push_back(plat::FontTextWidth(kFont, line));
      boxWidth = std::max(boxWidth, std::min(760, widths.back() + 30));
    }
  }
  int rows = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    rows += measured ? (widths[i] + 30) / boxWidth + 1 : 1;
  int textHeight = std::min(520, rows * lineHeight + 12);

  int buttonsKind = flags & 7;
  std::vector<std::pair<std::string, int>> buttons;
  if (buttonsKind == kBoxButtonsYesNoCancel)
    buttons = {{"&Yes", 6}, {"&No", 7}, {"Cancel", 2}};
  else if (buttonsKind == kBoxButtonsYesNo)
    buttons = {{"&Yes", 6}, {"&No", 7}};
  else
    buttons = {{"OK", 1}};
  int buttonsWidth = static_cast<int>(buttons.size()) * 106 - 10;
  if (boxWidth < buttonsWidth + 10) boxWidth = buttonsWidth + 10;

  int owner = plat::IsWindow(kMainWindow) ? kMainWindow : -1;
  if (!plat::OpenWindow(kMessageBoxWindow, 0, 0, boxWidth + 20, textHeight + 66, title,
                        plat::WindowDialog | plat::WindowHidden | plat::WindowCentreScreen, owner)) {
    if (measured) plat::FreeFont(kFont);
    return plat::SystemMessageBox(title, rawText, flags);
  }
  plat::UseWindowControls(kMessageBoxWindow);
  plat::CreateTextEditor(kMessageBoxText, 10, 10, boxWidth, textHeight,
                         plat::FieldReadOnly | plat::EditorWordWrap);
  plat::SetControlText(kMessageBoxText, Replace(text, "\n", "\r\n"));
  if (measured) plat::SetControlFont(kMessageBoxText, kFont);
  int x = boxWidth + 10 - buttonsWidth;
  for (size_t i = 0; i < buttons.size(); ++i) {
    int id = kMessageBoxButton0 + static_cast<int>(i);
    plat::CreateButton(id, x, textHeight + 32, 96, 30, buttons[i].first);
    if (measured) plat::SetControlFont(id, kFont);
    x += 106;
  }
  // Enter and Esc arrive as menu events numbered like the buttons.
  int first = kMessageBoxButton0;
  int last = kMessageBoxButton0 + static_cast<int>(buttons.size()) - 1;
  plat::AddKeyboardShortcut(kMessageBoxWindow, plat::KeyReturn, first);
  plat::AddKeyboardShortcut(kMessageBoxWindow, plat::KeyEscape, last);
  // Y and N answer a question box on their own, as the system's own boxes
  // let them (with or without Alt): "Save changes?" answered with N must not
  // need the mouse.
  if (buttons.size() > 1)
    for (int mods : {0, int(plat::ModAlt)}) {
      plat::AddKeyboardShortcut(kMessageBoxWindow, 'Y' | mods, first);
      plat::AddKeyboardShortcut(kMessageBoxWindow, 'N' | mods, first + 1);
    }

  if (owner >= 0) plat::DisableWindow(owner, true);
  // Modal itself, so a box asked from a modal window (Check and Deploy's
  // questions) takes the keys instead of being blocked by it.
  plat::SetWindowModal(kMessageBoxWindow, true);
  plat::ShowWindow(kMessageBoxWindow, true);
  plat::SetControlFocus(first);

  int answer = -1;
  while (answer == -1) {
    plat::Event e = plat::WaitEvent(-1);
    if (e.window != kMessageBoxWindow) continue;
    int pressed = -1;
    if (e.kind == plat::EventKind::Control && e.type == plat::ControlEventType::Change &&
        e.control >= first && e.control <= last)
      pressed = e.control;
    else if (e.kind == plat::EventKind::Menu && e.menu >= first && e.menu <= last)
      pressed = e.menu;
    else if (e.kind == plat::EventKind::CloseWindow)
      pressed = last;
    if (pressed >= 0) answer = buttons[pressed - first].second;
  }
  if (owner >= 0) plat::DisableWindow(owner, false);
  plat::CloseWindow(kMessageBoxWindow);
  if (measured) plat::FreeFont(kFont);
  if (owner >= 0 && plat::IsWindowVisible(owner)) plat::SetActiveWindow(owner);
  return answer;
}

bool IsWindowShown(int window) { return plat::IsWindow(window) && plat::IsWindowVisible(window); }

namespace {
bool PointOnScreen(int px, int py) {
  for (const auto& d : plat::Desktops())
    if (px >= d.x && px < d.x + d.width && py >= d.y && py < d.y + d.height) return true;
  return false;
}
}  // namespace

bool IsOnScreen(int x, int y) { return PointOnScreen(x + 60, y + 10); }

// A point of the top near each end, inside the window: a window that stands
// flush with an edge has them on the screen.
bool PlaceIsOnScreen(int x, int y, int width) {
  const int in = std::clamp(width / 2, 1, 60);
  return PointOnScreen(x + in, y + 10) && PointOnScreen(x + width - in, y + 10);
}

void CentreOnMainWindow(int window) {
  if (plat::IsWindow(window)) plat::CentreWindowOn(window, kMainWindow);
}

namespace {
// The window's row of kKeptPlaceRows, -1 for none.
int KeptPlaceIndex(int window) {
  for (int k = 0; k < kKeptPlaceCount; ++k)
    if (kKeptPlaceRows[k].window == window) return k;
  return -1;
}

// A size a settings file gives that some screen has room for; a broken
// one is passed over.
bool SizeFitsAScreen(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  for (const auto& d : plat::Desktops())
    if (width <= d.width && height <= d.height) return true;
  return false;
}
}  // namespace

bool KeptPlaceOf(int window, int*& x, int*& y) {
  for (int m = 1; m <= kToolCount; ++m) {
    if (kToolWindows[m] != window) continue;
    x = &ToolWindowX[m];
    y = &ToolWindowY[m];
    return true;
  }
  const int row = KeptPlaceIndex(window);
  if (row < 0 || !kKeptPlaceRows[row].place) return false;
  x = &KeptPlaces[row].x;
  y = &KeptPlaces[row].y;
  return true;
}

bool KeptSizeOf(int window, int*& width, int*& height) {
  const int row = KeptPlaceIndex(window);
  if (row < 0 || !kKeptPlaceRows[row].size) return false;
  width = &KeptPlaces[row].width;
  height = &KeptPlaces[row].height;
  return true;
}

// A window just made takes the size and place the settings kept for it,
// where the place is on a screen; without them it stays where the toolkit
// puts it (the Pico Device window beside the main window).
void PlaceAtKeptPlace(int window) {
  if (!plat::IsWindow(window)) return;
  int *width = nullptr, *height = nullptr;
  if (KeptSizeOf(window, width, height) && SizeFitsAScreen(*width, *height))
    plat::ResizeWindow(window, plat::kKeep, plat::kKeep, *width, *height);
  int *x = nullptr, *y = nullptr;
  if (!KeptPlaceOf(window, x, y)) return;
  if (*x != -1 && *y != -1 && IsOnScreen(*x, *y)) {
    plat::ResizeWindow(window, *x, *y, plat::kKeep, plat::kKeep);
    plat::KeepWindowOnScreen(window);
  } else if (window == kPicoDeviceWindow && *x == -1) {
    PlaceBesideMainWindow(kPicoDeviceWindow);
  }
}

int ToolWindowNumber(int index) {
  return (index >= 1 && index <= kToolCount) ? kToolWindows[index] : kServosWindow;
}

int OnTopCheckBox(int index) {
  return (index >= 1 && index <= kToolCount) ? kOnTopBoxes[index] : 78;
}

void ApplyStayOnTop(int index) {
  bool onTop = index >= 1 && index <= kToolCount && ToolOnTop[index];
  int window = ToolWindowNumber(index);
  if (plat::IsWindow(window)) plat::SetWindowStayOnTop(window, onTop);
  int box = OnTopCheckBox(index);
  if (plat::IsControl(box)) plat::SetControlState(box, onTop ? 1 : 0);
}

void ApplyAlwaysOnTop() {
  if (plat::IsControl(kConsoleOnTopBox)) plat::SetControlState(kConsoleOnTopBox, ConsoleAlwaysOnTop);
  if (plat::IsWindow(kConsoleWindow)) plat::SetWindowStayOnTop(kConsoleWindow, ConsoleAlwaysOnTop);
}

// The device windows come with their devices; until then a module is on
// while its window is shown.
bool IsModuleOn(int kind) {
  if (kind < 1 || kind > kModuleKinds) return false;
  return IsWindowShown(kModules[kind - 1].window);
}

std::string DeviceMenuSignature() {
  std::string signature;
  for (int kind = 1; kind <= kModuleKinds; ++kind) {
    if (IsModuleOn(kind)) ModuleTicked[kind] = true;
    signature.push_back(ModuleTicked[kind] ? '1' : '0');
  }
  signature.push_back(BoardIsWebMite() ? '1' : '0');
  return signature;
}

void UpdateWindowMenuChecks() {
  if (!plat::IsMenu(kMainMenuBar)) return;
  if (!MenuBuilding && DeviceMenuSignature() != MenuSignature) {
    BuildMainMenu();
    return;
  }
  // Every module item, in the Modules submenu too, is ticked while its
  // window is shown.
  for (const auto& m : kModules) {
    bool on = IsModuleOn(m.kind);
    if (m.viewItem) plat::SetMenuItemChecked(kMainMenuBar, m.viewItem, on);
    plat::SetMenuItemChecked(kMainMenuBar, m.windowItem, on);
    plat::SetMenuItemChecked(kMainMenuBar, kCmdModuleFirst - 1 + m.kind, on);
  }
  bool deviceShown = IsWindowShown(kPicoDeviceWindow);
  plat::SetMenuItemChecked(kMainMenuBar, kCmdViewPicoDevice, deviceShown);
  plat::SetMenuItemChecked(kMainMenuBar, kCmdWindowPicoDevice, deviceShown);
  plat::SetMenuItemChecked(kMainMenuBar, kCmdWindowConsole, ConsoleShown);
  plat::SetMenuItemChecked(kMainMenuBar, kCmdConsole, ConsoleShown);
  plat::SetMenuItemChecked(kMainMenuBar, kCmdWindowPico, IsWindowShown(kPicoWindow));
  plat::SetMenuItemChecked(kMainMenuBar, kCmdWindowBreak, IsWindowShown(kBreakWindow));
}

void ActivateToolWindow(int window) {
  if (!plat::IsWindow(window)) return;
  if (window == kConsoleWindow) {
    ShowConsole(true);
    return;
  }
  plat::RestoreIfMinimised(window);
  plat::ShowWindow(window, true);
  plat::SetActiveWindow(window);
}

void ShowModuleWindow(int kind, bool show) {
  if (kind < 1 || kind > kModuleKinds) return;
  int window = kModules[kind - 1].window;
  if (!plat::IsWindow(window)) return;
  if (!show) RememberWindowPositions();
  plat::ShowWindow(window, show);
}

void SetDeviceWindowShown(int kind, bool show, void (*refresh)()) {
  if (kind < 1 || kind > kModuleKinds) return;
  const int window = kModules[kind - 1].window;
  if (!plat::IsWindow(window)) return;
  if (show) {
    plat::RestoreIfMinimised(window);
    plat::ShowWindowNoActivate(window);
    refresh();
  } else {
    ShowModuleWindow(kind, false);
  }
  UpdateWindowMenuChecks();
}

void ToggleModuleWindow(int kind, int window) {
  if (IsModuleOn(kind)) {
    ShowDeviceWindow(kind, false);
  } else {
    ShowDeviceWindow(kind, true);
    if (plat::IsWindow(window)) ActivateToolWindow(window);
  }
  UpdateWindowMenuChecks();
}

int ModuleKindOfViewItem(int item) {
  for (const auto& m : kModules)
    if (m.viewItem != 0 && m.viewItem == item) return m.kind;
  return 0;
}

int ModuleKindOfWindowItem(int item) {
  for (const auto& m : kModules)
    if (m.windowItem == item) return m.kind;
  return 0;
}

void ShowSideWindow(int window, bool show) {
  if (!plat::IsWindow(window)) return;
  if (show) {
    plat::RestoreIfMinimised(window);
    plat::ShowWindowNoActivate(window);
  } else {
    RememberWindowPositions();
    plat::ShowWindow(window, false);
  }
  (window == kPicoWindow ? PicoShown : BreakShown) = show;
  if (show && window == kPicoWindow) DrawPicoBoard();
  if (plat::IsMenu(kMainMenuBar)) UpdateWindowMenuChecks();
}

namespace {
// A window's place and inner size.
plat::Rect WindowPlace(int window) {
  return {plat::WindowX(window), plat::WindowY(window), plat::WindowWidth(window), plat::WindowHeight(window)};
}

// The main window's place and inner size; a maximised one's as the window
// system makes them, which it may not have done yet.
plat::Rect MainWindowPlace() {
  if (plat::GetWindowState(kMainWindow) == plat::WindowState::Maximised) return plat::MaximisedPlace(kMainWindow);
  return WindowPlace(kMainWindow);
}

// Room between the side windows and the main window, for their frames.
constexpr int kSideGap = 16;
// Room a title bar takes above a window's inner area.
constexpr int kTitleRoom = 40;

// The screen that holds a point (the first one when none does).
plat::Rect ScreenAt(int x, int y) {
  const auto desktops = plat::Desktops();
  plat::Rect screen = desktops.empty() ? plat::Rect{0, 0, 1024, 768} : desktops[0];
  for (const plat::Rect& s : desktops)
    if (x >= s.x && x < s.x + s.width && y >= s.y && y < s.y + s.height) screen = s;
  return screen;
}

// The screen the main window stands on (most of it).
plat::Rect MainScreen() {
  const plat::Rect main = MainWindowPlace();
  return ScreenAt(main.x + main.width / 2, main.y);
}

// The x of a window `width` wide beside another (`beside`): on its right
// where the screen has room, else on its left; false where neither has.
bool BesideX(const plat::Rect& beside, const plat::Rect& screen, int width, int& x) {
  if (beside.x + beside.width + kSideGap + width <= screen.x + screen.width) {
    x = beside.x + beside.width + kSideGap;
    return true;
  }
  if (beside.x - kSideGap - width >= screen.x) {
    x = beside.x - kSideGap - width;
    return true;
  }
  return false;
}

// A side window's place beside the main window, on its right or else its
// left, at the height given; false where the screen has no room for it.
bool PlaceBesideMain(int width, int height, int top, int& x, int& y) {
  const plat::Rect screen = MainScreen();
  if (top + height > screen.y + screen.height) return false;
  y = top;
  return BesideX(MainWindowPlace(), screen, width, x);
}

void PlaceSideWindow(int window, int& savedX, int& savedY, bool reset) {
  if (!plat::IsWindow(window)) return;
  int width = plat::WindowWidth(window);
  int height = plat::WindowHeight(window);
  int x = savedX, y = savedY;
  bool useSaved = !reset && x != -1 && y != -1 && PlaceIsOnScreen(x, y, width);
  // Beside the main window where the screen has room: the Pico picture at
  // its top, the Command and Breakpoints window below the picture.
  const plat::Rect main = MainWindowPlace();
  const int top = window == kPicoWindow ? main.y
                                        : main.y + plat::WindowHeight(kPicoWindow) + kTitleRoom + kSideGap;
  if (!useSaved && !PlaceBesideMain(width, height, top, x, y)) {
    if (window == kPicoWindow) {
      x = main.x + main.width - width - 30;
      y = main.y + 90;
    } else {
      x = main.x + 30;
      y = main.y + main.height - height - 70;
    }
  }
  if (PlaceIsOnScreen(x, y, width))
    plat::ResizeWindow(window, x, y, plat::kKeep, plat::kKeep);
  else
    CentreOnMainWindow(window);
  savedX = plat::WindowX(window);
  savedY = plat::WindowY(window);
}
}  // namespace

void PlaceMainWindowBesideSideWindows() {
  if (plat::GetWindowState(kMainWindow) != plat::WindowState::Normal) return;
  const plat::Rect main = MainWindowPlace();
  const plat::Rect screen = MainScreen();
  const int side = std::max(plat::WindowWidth(kPicoWindow), plat::WindowWidth(kBreakWindow));
  const int group = main.width + kSideGap + side;
  if (group > screen.width) return;
  const int x = screen.x + (screen.width - group) / 2;
  if (x < main.x) plat::ResizeWindow(kMainWindow, x, main.y, plat::kKeep, plat::kKeep);
}

void PlaceBesideMainWindow(int window) {
  if (!plat::IsWindow(window)) return;
  const int width = plat::WindowWidth(window), height = plat::WindowHeight(window);
  const plat::Rect main = MainWindowPlace();
  int x = 0, y = 0;
  if (!PlaceBesideMain(width, height, main.y, x, y)) {
    // Over the main window, below its menu bar and toolbar.
    x = main.x + std::max(0, (main.width - width) / 2);
    y = main.y + plat::ToolBarHeight(kMainToolBar) + 2 * kTitleRoom;
  }
  plat::ResizeWindow(window, x, y, plat::kKeep, plat::kKeep);
}

void PlaceSideWindows(bool reset) {
  PlaceSideWindow(kPicoWindow, PicoX, PicoY, reset);
  PlaceSideWindow(kBreakWindow, BreakX, BreakY, reset);
}

void BringPopOutsToFront() {
  RememberWindowPositions();
  PlaceSideWindows(false);
  ShowSideWindow(kPicoWindow, true);
  ShowSideWindow(kBreakWindow, true);
  for (int w : {kPicoWindow, kBreakWindow, kMainWindow})
    if (plat::IsWindow(w)) plat::SetActiveWindow(w);
}

// A place is taken only from a window that has stood on the screen (or was
// given its place): a console never shown in a session would otherwise
// save the corner the toolkit parked it in, and open there next time.
// Until then the place read from the settings file stays.
void RememberWindowPositions() {
  if (IsNormalWindow(kMainWindow)) {
    if (plat::WindowHasPlace(kMainWindow)) {
      MainX = plat::WindowX(kMainWindow);
      MainY = plat::WindowY(kMainWindow);
    }
    MainWidth = plat::WindowWidth(kMainWindow);
    MainHeight = plat::WindowHeight(kMainWindow);
  }
  if (IsNormalWindow(kConsoleWindow)) {
    if (plat::WindowHasPlace(kConsoleWindow)) {
      ConsoleX = plat::WindowX(kConsoleWindow);
      ConsoleY = plat::WindowY(kConsoleWindow);
    }
    ConsoleWidth = plat::WindowWidth(kConsoleWindow);
    ConsoleHeight = plat::WindowHeight(kConsoleWindow);
  }
  auto visibleNormal = [](int w) { return IsNormalWindow(w) && plat::IsWindowVisible(w); };
  if (visibleNormal(kPicoWindow)) {
    PicoX = plat::WindowX(kPicoWindow);
    PicoY = plat::WindowY(kPicoWindow);
  }
  if (visibleNormal(kBreakWindow)) {
    BreakX = plat::WindowX(kBreakWindow);
    BreakY = plat::WindowY(kBreakWindow);
  }
  auto keep = [&](int w) {
    if (!visibleNormal(w)) return;
    int *x = nullptr, *y = nullptr;
    if (KeptPlaceOf(w, x, y)) {
      *x = plat::WindowX(w);
      *y = plat::WindowY(w);
    }
    if (KeptSizeOf(w, x, y)) {
      *x = plat::WindowWidth(w);
      *y = plat::WindowHeight(w);
    }
  };
  for (int m = 1; m <= kToolCount; ++m) keep(kToolWindows[m]);
  for (const KeptPlaceRow& row : kKeptPlaceRows) keep(row.window);
}

void ResetWindowLayout() {
  if (plat::GetWindowState(kMainWindow) != plat::WindowState::Normal)
    plat::SetWindowState(kMainWindow, plat::WindowState::Normal);
  auto desktops = plat::Desktops();
  int x = 40, y = 40;
  if (!desktops.empty()) {
    x = std::max(desktops[0].x, desktops[0].x + (desktops[0].width - 1000) / 2);
    y = std::max(desktops[0].y, desktops[0].y + (desktops[0].height - 660) / 2);
  }
  plat::ResizeWindow(kMainWindow, x, y, 1000, 660);
  auto splitToDefaults = [] {
    ResizeMainWindow();
    plat::SetControlState(kCodeSplitter, plat::ControlHeight(kCodeSplitter) * 70 / 100);
    CodeSplitPosition = plat::GetControlState(kCodeSplitter);
    plat::SetControlState(kPaneSplitter, plat::ControlWidth(kPaneSplitter) / 2);
    SideSplitPosition = plat::GetControlState(kPaneSplitter);
  };
  splitToDefaults();
  PicoX = PicoY = BreakX = BreakY = -1;
  plat::SetWindowState(kMainWindow, plat::WindowState::Maximised);
  splitToDefaults();
  if (plat::IsWindow(kPicoWindow)) {
    plat::ResizeWindow(kPicoWindow, plat::kKeep, plat::kKeep, kPicoWindowWidth, kPicoWindowHeight);
    FitPicoWindowContents();
  }
  if (plat::IsWindow(kBreakWindow))
    plat::ResizeWindow(kBreakWindow, plat::kKeep, plat::kKeep, kBreakWindowWidth, plat::kKeep);
  PlaceSideWindows(true);
  ShowSideWindow(kPicoWindow, true);
  ShowSideWindow(kBreakWindow, true);
  if (plat::IsWindow(kConsoleWindow)) {
    FitWindowsToFonts(true);
    CentreOnMainWindow(kConsoleWindow);
  }
  for (int m = 1; m <= kToolCount; ++m) {
    ToolWindowX[m] = ToolWindowY[m] = -1;
    // The Pico Device window keeps clear of the toolbar's buttons.
    if (ToolWindowNumber(m) == kPicoDeviceWindow) PlaceBesideMainWindow(kPicoDeviceWindow);
    else CentreOnMainWindow(ToolWindowNumber(m));
  }
  for (int k = 0; k < kKeptPlaceCount; ++k) {
    KeptPlaces[k] = KeptWindowPlace{};
    if (kKeptPlaceRows[k].place) CentreOnMainWindow(kKeptPlaceRows[k].window);
  }
  RememberWindowPositions();
  SetStatus("Window layout reset");
}

// The picture is laid out and drawn for the window's new size: pin labels
// wider than it has room for widen the window again, so the whole board and
// every label show.
void FitPicoWindowContents() {
  if (!plat::IsWindow(kPicoWindow)) return;
  plat::ResizeControl(kPicoContainer, 0, 0, plat::WindowWidth(kPicoWindow), plat::WindowHeight(kPicoWindow));
  LayoutMainWindow();
}

void ResizeMainWindow() {
  if (!plat::IsControl(kCodeSplitter)) return;
  int top = plat::ToolBarHeight(kMainToolBar);
  int width = plat::WindowWidth(kMainWindow) - 16;
  int height = plat::WindowHeight(kMainWindow) - top - plat::StatusBarHeight(kMainStatusBar) - 16;
  plat::ResizeControl(kCodeSplitter, 8, top + 8, std::max(width, 1), std::max(height, 1));
  if (ShowPins && ShowVars) FixSplitterPosition();
  LayoutMainWindow();
  LayoutSignature = LayoutToString();
}

void LayoutMainWindow() {
  auto w = plat::ControlWidth, h = plat::ControlHeight;
  if (plat::IsControl(kCodeArea)) {
    plat::ResizeControl(kCodeCaption, 0, 3, std::max(w(kCodeArea) - 92, 1), 18);
    plat::ResizeControl(kCodeEditor, 0, 24, w(kCodeArea), std::max(h(kCodeArea) - 24, 1));
  }
  if (plat::IsControl(kPicoContainer)) {
    int pw = w(kPicoContainer), ph = h(kPicoContainer);
    plat::ResizeControl(kHardwareLabel, 0, 4, 62, 18);
    plat::ResizeControl(kBoardButton, 64, 0, 200, 24);
    plat::ResizeControl(kPicoHint, 272, 4, std::max(pw - 272, 1), 18);
    plat::ResizeControl(kBoardPicture, 0, 28, pw, std::max(ph - 28, 1));
  }
  DrawPicoBoard();
  for (auto [pane, caption, list] : {std::tuple{kPinsPane, kPinsCaption, kPinsList},
                                     std::tuple{kVarsPane, kVarsCaption, kVarsList}}) {
    if (!plat::IsControl(pane)) continue;
    plat::ResizeControl(caption, 0, 0, w(pane), 18);
    plat::ResizeControl(list, 0, 20, w(pane), std::max(h(pane) - 20, 1));
  }
  // The command box and the watch rows, with their header drawn.
  if (plat::IsControl(kCommandContainer)) LayoutCommandPanel(w(kCommandContainer));
}

std::string LayoutToString() {
  auto w = plat::ControlWidth, h = plat::ControlHeight;
  int values[] = {w(kCodeArea),  h(kCodeArea),         w(kPicoContainer),     h(kPinsPane),
                  h(kVarsPane),  w(kPinsPane),         w(kCommandContainer),  h(kCommandContainer)};
  std::string text;
  for (int v : values) {
    if (!text.empty()) text.push_back(',');
    text += std::to_string(v);
  }
  return text;
}

void FixSplitterPosition() {
  int width = plat::ControlWidth(kPaneSplitter);
  int pos = plat::GetControlState(kPaneSplitter);
  if (width > 100 && (pos < 40 || pos > width - 40)) {
    plat::SetControlState(kPaneSplitter, width * 45 / 100);
    SideSplitPosition = plat::GetControlState(kPaneSplitter);
  }
}

void TogglePane(int item) {
  if (ShowPins && ShowVars) SideSplitPosition = plat::GetControlState(kPaneSplitter);
  if (item == kCmdPinsPane)
    ShowPins = !ShowPins;
  else
    ShowVars = !ShowVars;
  ApplyPaneVisibility();
}

void ApplyPaneVisibility() {
  plat::SetMenuItemChecked(kMainMenuBar, kCmdPinsPane, ShowPins);
  plat::SetMenuItemChecked(kMainMenuBar, kCmdVarsPane, ShowVars);
  // The panes are shown or hidden first, so that the splitters below are
  // set for the panes that remain.
  // With neither pane shown both stay below the fully opened code splitter:
  // a splitter whose sides are all hidden hides itself and then cannot be
  // given its room back.
  bool anyPane = ShowPins || ShowVars;
  plat::HideControl(kPinsPane, anyPane && !ShowPins);
  plat::HideControl(kVarsPane, anyPane && !ShowVars);
  int codeHeight = plat::ControlHeight(kCodeSplitter);
  if (ShowPins || ShowVars) {
    if (CodeSplitPosition > 0 && plat::GetControlState(kCodeSplitter) >= codeHeight - 12)
      plat::SetControlState(kCodeSplitter, CodeSplitPosition);
  } else {
    CodeSplitPosition = plat::GetControlState(kCodeSplitter);
    plat::SetControlState(kCodeSplitter, codeHeight);
  }
  int width = plat::ControlWidth(kPaneSplitter);
  if (ShowPins && ShowVars) {
    if (SideSplitPosition > 40 && SideSplitPosition < width - 40)
      plat::SetControlState(kPaneSplitter, SideSplitPosition);
    FixSplitterPosition();
  } else if (ShowPins) {
    plat::SetControlState(kPaneSplitter, width);
  } else if (ShowVars) {
    plat::SetControlState(kPaneSplitter, 0);
  }
  LayoutMainWindow();
  LayoutSignature = LayoutToString();
}

namespace {
// While a program runs, the console that comes forward stands beside the
// Display window rather than over it, where the screen has room on the
// Display window's right or left (its place is kept otherwise).
void PlaceConsoleBesideDisplay() {
  if (RunState == kStopped || !IsWindowShown(kDisplayWindow)) return;
  const plat::Rect d = WindowPlace(kDisplayWindow);
  const plat::Rect c = WindowPlace(kConsoleWindow);
  const bool overlap = c.x < d.x + d.width && d.x < c.x + c.width && c.y < d.y + d.height && d.y < c.y + c.height;
  if (!overlap) return;
  const plat::Rect screen = ScreenAt(d.x, d.y);
  int x;
  if (!BesideX(d, screen, c.width, x)) return;
  const int y = std::clamp(d.y, screen.y, std::max(screen.y, screen.y + screen.height - c.height));
  plat::ResizeWindow(kConsoleWindow, x, y, plat::kKeep, plat::kKeep);
}
}  // namespace

namespace {
int commandLineDepth = 0;
}  // namespace

CommandLineKeyboard::CommandLineKeyboard() { ++commandLineDepth; }
CommandLineKeyboard::~CommandLineKeyboard() { --commandLineDepth; }

bool KeyboardStaysInCommandBox() {
  return commandLineDepth > 0 || (RunState != kWaitingInput && plat::GetFocusControl() == kCommandBox);
}

void ShowConsoleWindow(bool show) {
  if (!plat::IsWindow(kConsoleWindow)) return;
  if (show) {
    plat::RestoreIfMinimised(kConsoleWindow);
    PlaceConsoleBesideDisplay();
    if (KeyboardStaysInCommandBox())
      plat::RaiseWindowNoActivate(kConsoleWindow);
    else
      plat::ShowWindow(kConsoleWindow, true);
  } else {
    RememberWindowPositions();
    plat::ShowWindow(kConsoleWindow, false);
  }
  UpdateWindowMenuChecks();
}

void LayoutConsoleWindow() {
  if (!plat::IsWindow(kConsoleWindow)) return;
  int top = plat::ToolBarHeight(kConsoleToolBar);
  int w = plat::WindowWidth(kConsoleWindow);
  int h = plat::WindowHeight(kConsoleWindow);
  plat::ResizeControl(kConsoleOnTopBox, 8, top + 3, 160, 20);
  plat::ResizeControl(kConsoleMonitorBox, 176, top + 3, 230, 20);
  plat::ResizeControl(kConsoleWrapBox, 412, top + 3, 110, 20);
  plat::ResizeControl(kConsoleOutput, 0, top + 26, std::max(w, 1), std::max(h - top - 66, 1));
  plat::ResizeControl(kConsoleInputLabel, 6, h - 31, 60, 24);
  plat::ResizeControl(kConsoleInput, 68, h - 36, std::max(w - 74, 1), 32);
}
