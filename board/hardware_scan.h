// What hardware a prepared program uses, found before it runs: the PWM
// channels its SERVO statements name, the I2C addresses it talks to, the
// COM ports it opens and the pins its SETPINs set up (ProgramPinUses, in
// board/pins.h). Nothing of the program runs: only arguments made of
// constants are evaluated (ScanHardwareUse is declared in board/services.h).
#pragma once
#include <vector>

#include "interp/program/text.h"

// Found by the last scan, in order of first use.
extern std::vector<int> ProgramI2cAddresses;
extern std::vector<Text> ProgramComPorts;

// Reads the pins the program's SETPINs set up (ProgramPinUses) afresh, as
// ScanHardwareUse does, touching nothing else (after an edit while paused).
void ReadProgramPins();

// True when the expression that starts at the 0-based position `from` (up to
// a comma, a closing bracket, FOR or AS at its own level, or the end) holds
// only numbers, strings, operators, the program's CONSTs and built-in
// functions that have no side effects.
bool IsConstantExpressionAt(TextView text, size_t from);
