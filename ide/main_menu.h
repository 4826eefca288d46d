// The main window's menu bar, the run-state enabling of its items and
// buttons, and the board models' pop-up menu.
#pragma once
#include "ide/toolbar.h"

// Builds the whole menu bar again from the current state.
void BuildMainMenu();
// Enables the run-control items and buttons by the run state.
void UpdateBreakButton();
bool BoardIsWebMite();
// The board models' pop-up menu of the Pico window's board button.
void BuildBoardPopupMenu();
