// A simulated Wii Classic controller or Nunchuck on the I2C bus: the WII
// statement opens and closes it, DEVICE( ) reads its sticks, tilt, triggers
// and buttons, and the Wii controller window moves them. A change of the
// buttons raises the Wii interrupt when the program named a routine.
#pragma once
#include <cstdint>

#include "interp/program/text.h"

enum WiiType { kWiiNone = 0, kWiiClassic = 1, kWiiNunchuck = 2 };
constexpr int kWiiValues = 6;
constexpr int kWiiButtons = 15;

extern int WiiType;                 // a WiiType
extern int WiiValues[kWiiValues];   // Classic LX LY RX RY L R; Nunchuck JX JY AX AY AZ (sixth unused)
extern int WiiButtonMask;           // Classic 15 bits, Nunchuck 2 (bit 0 C, bit 1 Z)

// WiiCommand(rest) and DeviceFunction(result) are declared in board/services.h.
// Full scale of value i of the open type (a Classic when none is open).
int WiiFullScale(int item);
// The item's name ("LX" ... for a Classic, "JX" ... for a Nunchuck, "-" for
// the Nunchuck's unused sixth).
Text WiiItemNames(int item);
// The window's controls as the user left them: the six values and the
// buttons pressed (bit j for button j). A new button mask raises the
// interrupt when a routine is recorded; values alone never do.
void SetWiiControls(const int values[kWiiValues], int buttons);
// The controller's state cleared, the window hidden (run start and end).
void ResetWiiForRun();

// The window: shown with the open controller's values, or hidden.
using WiiWindowShow = void (*)(bool show);
extern WiiWindowShow WiiWindowHook;
