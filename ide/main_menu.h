// The main window's menu bar and the two toolbars with their drawn icons.
#pragma once

// Builds the whole menu bar again from the current state.
void BuildMainMenu();
// The main window's toolbar (made once at start-up).
void BuildMainToolBar();
// The console window's toolbar.
void BuildConsoleToolBar();
// The 24 x 24 icon of a toolbar button as image number `image`; false when
// no picture could be made.
bool DrawToolbarIcon(int number, int image);
// Enables the run-control items and buttons by the run state.
void UpdateBreakButton();
bool BoardIsWebMite();
// The board models' pop-up menu of the Pico window's board button.
void BuildBoardPopupMenu();
