// G-code lines for the stepper controller: the small dialect it understands
// (straight moves, dwell, home, absolute and relative coordinates, setting
// the position, the spindle), read from a line of text and applied to the
// commanded positions.
#pragma once
#include <cstdint>

#include "board/devices/stepper.h"
#include "interp/text.h"

// What one line says. The words are read left to right; a second code word
// ends the line.
struct GcodeLine {
  Text Prepared;  // trimmed, upper case, without its ";" comment
  Text Code;      // "G1", "M3"...; empty when the line names none
  double Axis[kStepperAxes] = {};
  bool Given[kStepperAxes] = {};
  bool HasFeed = false, HasSpindle = false;
  double Feed = 0, Spindle = 0;
  int64_t DwellMs = 0;  // P
};

// Reads a line; never fails (unknown words are skipped).
GcodeLine ParseGcodeLine(TextView line);
// True when the axis is A, its limits are off or the value lies within them;
// otherwise raises the soft-limit error and returns false.
bool CheckStepperLimits(int axis, double value);
// Interprets one line against the controller. A line that fails changes
// nothing: every axis is checked before any commanded position moves.
void RunGcodeLine(TextView line);
