// A 4 x 3 or 4 x 4 matrix keypad wired to seven or eight GP pins: the KEYPAD
// statement sets it up, the Keypad window's buttons press its keys, and each
// press puts the key's code into the program's variable (through the keypad
// interrupt when the program named a routine).
#pragma once
#include "interp/program/text.h"

constexpr int kKeypadKeys = 16;   // row by row, four to a row
constexpr int kKeypadPins = 8;    // rows 1 to 4, then columns 1 to 4

// The keypad as the last KEYPAD statement left it (the routine and the
// pending press live with the interrupt sources: KeypadIntHandler and
// KeypadIntPending).
struct KeypadState {
  bool Active = false;
  int Columns = 4;                 // 3 or 4
  Text Variable;                   // upper-case name of the key variable
  int Pins[kKeypadPins] = {-1, -1, -1, -1, -1, -1, -1, -1};
  int LastCode = 0;
};
extern KeypadState Keypad;
// What the Keypad window's status line says.
extern Text KeypadStatusLine;

// Key k (0 to 15, row by row): its code and caption; -1 and "" outside.
int KeypadKeyCode(int key);
Text KeypadKeyCaption(int key);
// False for the A to D keys while a 4 x 3 keypad is active.
bool KeypadKeyEnabled(int key);

// KeypadCommand(rest) and KeypadClose() are declared in board/services.h.
// A press of key k in the Keypad window.
void PressKeypadKey(int key);
// The last key code into the key variable (a global made when missing).
void StoreKeypadValue();
// The status line from the keypad's state, and the window told.
void UpdateKeypadWindow();
// Everything back to power-on (tests).
void ResetKeypad();

// The window's refresh: enables the keys and shows the status line.
using KeypadWindowRefresh = void (*)();
extern KeypadWindowRefresh KeypadWindowHook;
