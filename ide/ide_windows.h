// Makes the IDE's own windows with their controls: the main window's code
// area and panes, the Pico window, the Command and Breakpoints window, the
// console and the pop-up menus.
#pragma once

// The main window (hidden) with its menu bar, toolbar, status bar and
// controls; false when the window cannot be opened.
bool CreateMainWindow();
// The code editor's font, margins and styles. Measuring the line-number
// margin loads the code font in every face the styles use, which the main
// window's map need not wait for: this is done after the window is shown,
// before its first paint.
void SetupCodeEditorLook();
// Windows 25 and 26, hidden, made at these inner sizes (Reset Window Layout
// gives them back): the Pico picture, and the command box with the watch
// rows, 6 pixels in from each edge.
constexpr int kPicoWindowWidth = 528, kPicoWindowHeight = 572;
constexpr int kBreakWindowWidth = 712, kBreakWindowHeight = 164;
void CreateSideWindows();
void CreatePopupMenus();
// The console window (1), hidden, with its toolbar and controls.
void CreateConsoleWindow();
