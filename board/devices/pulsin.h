// PULSIN( ) and DISTANCE( ): the pulse width and the HC-SR04 distance the
// user sets in the Pulse / Distance window, read at once (no pin is timed).
#pragma once
#include "interp/program/text.h"

// The window's values (kept between runs, not saved).
extern int SensorDistance;    // cm, 2 to 400
extern int SensorNoEcho;      // 1: DISTANCE returns -1
extern int SensorPulseWidth;  // µs, 1 to 20000
extern int SensorNoPulse;     // 1: PULSIN times out
// What the program last read ("PULSIN on GP2" ...), "" since the run start.
extern Text LastSensorReading;

// The window's readout refresh, installed by the window (nothing without one).
using SensorViewRefresh = void (*)();
extern SensorViewRefresh SensorReadingHook;
void UpdateSensorView();

// PULSIN's answer for a time-out in µs: the width, or -1.
double PulsinReading(double timeoutUs);
// A run starts: nothing read yet.
void ResetSensorsForRun();
// The power-on values (tests).
void ResetSensorValues();
