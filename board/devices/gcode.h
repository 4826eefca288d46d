// G-code lines for the stepper controller: the small dialect it understands
// (straight moves and arcs, dwell, home, absolute and relative coordinates,
// millimetres and inches, setting the position, the spindle), read from a
// line of text and applied to the commanded positions.
#pragma once
#include <cstdint>
#include <vector>

#include "board/devices/stepper.h"
#include "interp/program/text.h"

// The modal groups a line's code words fall in: a line holds at most one
// word of each, and the words act in this order whatever their order on
// the line (the spindle, the settings, dwell/home/set position, the move).
enum GcodeGroup {
  kGcodeSpindle,   // M3, M4, M5
  kGcodePlane,     // G17
  kGcodeUnits,     // G20, G21
  kGcodeDistance,  // G90, G91
  kGcodeNonModal,  // G4, G28, G92
  kGcodeMotion,    // G0, G1, G2, G3
  kGcodeStop,      // M2, M30
  kGcodeGroups
};

// What one line says. The words are read left to right.
struct GcodeLine {
  Text Prepared;  // trimmed, upper case, without its ";" comment
  Text Group[kGcodeGroups];         // "G1", "M3"...; empty when none
  std::vector<Text> NotSimulated;   // other code words, in line order
  bool HasCode = false;             // any G or M word
  Text Error;                       // two words of one group; empty when none
  double Axis[kStepperAxes] = {};
  bool Given[kStepperAxes] = {};
  bool HasFeed = false, HasSpindle = false;
  double Feed = 0, Spindle = 0;
  int64_t DwellMs = 0;  // P
  double I = 0, J = 0, R = 0;  // arc centre (from the start) or radius
  bool HasI = false, HasJ = false, HasR = false;
};

// Reads a line; never raises (unknown words are skipped, two words of one
// group are left in Error for RunGcodeLine).
GcodeLine ParseGcodeLine(TextView line);
// True when the axis is A, its limits are off or the value lies within them;
// otherwise raises the soft-limit error and returns false.
bool CheckStepperLimits(int axis, double value);
// Interprets one line against the controller. A line that fails changes
// nothing: every axis is checked before any commanded position moves.
void RunGcodeLine(TextView line);
