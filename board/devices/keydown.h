// KEYDOWN(n): the PC's own keyboard as the program sees it while one of the
// system's windows is in front. The window layer hands over the keys held as
// virtual-key codes (Windows numbering, US layout for the punctuation keys).
#pragma once
#include <vector>

#include "interp/program/text.h"

// What the window layer saw of the keyboard at the moment of the call.
struct KeyboardSnapshot {
  bool InFront = false;      // one of the system's windows is the active one
  std::vector<int> Held;     // virtual-key codes of the keys held down
  int Locks = 0;             // 1 Caps Lock, 2 Num Lock, 4 Scroll Lock (on)
};

// Fills the snapshot; installed by the window layer (without one every
// KEYDOWN(n) gives 0).
using KeyboardReader = void (*)(KeyboardSnapshot& out);
extern KeyboardReader KeyboardReaderHook;

// The code KEYDOWN gives for a virtual-key code with Shift held or not; 0
// for a key it does not count.
int KeyCodeFromVirtualKey(int virtualKey, bool shift);
// What a key pressed in the system's windows puts into the program's key
// queue (INKEY$, ON KEY): the characters it types, else the code KEYDOWN
// gives for it (arrows 128 to 131, F1 to F12 145 to 156, Delete 127,
// Backspace 8, Tab 9, Enter 13, Esc 27...), else nothing.
Text KeyQueueText(int virtualKey, bool shift, const Text& typed);
// KEYDOWN(n) for a snapshot (n already checked to be 0 to 8).
int KeydownValue(const KeyboardSnapshot& keys, int n);
// KeydownFunction(result) is declared in board/services.h.
