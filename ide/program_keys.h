// Keys typed while a program runs go to its key queue, as on a board's serial
// console or keyboard: the main window, the console and the Display window
// capture them (the editor never sees them), and the IDE's run and debug keys
// stay shortcuts.
#pragma once
#include <string>

#include "platform/platform.h"

// Whether typed keys go to the program now: it runs (or waits in PAUSE), not
// paused, with no INPUT or command-box line waiting and no real Pico
// monitored.
bool ProgramTakesKeys();
// Whether the key (Key code with Mod bits, 0 for none; the characters it
// types) pressed in the window goes to the program. Ctrl and Alt keys, the
// run and debug function keys (F5 to F8, F10, F11, with or without Shift)
// and Esc outside the console (Break) stay the IDE's; every other key that
// types something or has a code on the board goes to the program, F1 to F4,
// F9 and F12 included, and Esc in the console (27, as its Esc key gave).
bool KeyGoesToProgram(int window, int key, const std::string& text);
// A Key event the capture posted: its characters or code join the queue.
void HandleProgramKeyEvent(const plat::Event& event);
// The three windows capture keys.
void InstallProgramKeys();
// At a run's start the keyboard goes where the program is seen: the console
// when it is shown, else the Display window when it is shown; a run started
// from the command box leaves it there. Where it was is noted.
void FocusWindowForRun();
// The run continues after a pause: a keyboard in a window that passes no
// keys to the program (the command box's) goes where a run start puts it,
// else to the main window, and that place is noted as at a run start.
void FocusWindowForContinue();
// The run has ended or was stopped: the keyboard, while it stands where the
// run put it (the console, the Display window) or where it was at the start,
// goes back to the window and control that had it when the run started
// (else from the console's answer line to its output area).
void ReturnKeyboardAfterRun();
