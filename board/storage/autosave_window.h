// The AUTOSAVE window: the user pastes or types a program into it in place
// of a terminal program typing it to the board.
#pragma once

// Shows the window, emptied, with the hint for the statement's options.
void OpenAutosaveWindow(bool crunch, bool append);
// 1 Save, 2 Save and Run, 0 Cancel (also Esc and the close box).
void FinishAutosave(int choice);
void InstallAutosaveWindow();
