// TEMPR START and TEMPR( ): the firmware's ready-made DS18B20 reading on a
// pin, with a conversion time that TEMPR( ) waits out (at most a second,
// with the windows still served) unless it runs from the command box.
#pragma once
#include <cstdint>

#include "board/pins.h"
#include "interp/program/text.h"

extern int64_t TemprDueTime[kPinCount];  // ms clock a started conversion is ready, 0 none
extern int TemprPrecision[kPinCount];    // 0 to 3 (0.5 to 0.0625 °C)
extern Text LastTemprText;               // "TEMPR START GP5" / "TEMPR(GP5)", "" until then

constexpr int64_t kTemprMaxWaitMs = 1000;

// The DS18B20 window's refresh, installed by the window (nothing without one).
using TempViewRefresh = void (*)();
extern TempViewRefresh TempViewHook;
void UpdateTempView();

// TEMPR's value at a precision: the sensor's temperature converted as the
// DS18B20 does at 9 / 10 / 11 / 12 bits (steps of 0.5 / 0.25 / 0.125 /
// 0.0625 °C), or 1000 with no sensor.
double TemprReading(int precision);
// Waits until the ms clock reaches due, at most kTemprMaxWaitMs, serving
// the windows; false (with "Stopped" raised) when the run was stopped meanwhile.
bool WaitForConversion(int64_t due);

// Run start and end: no conversion pending, precision 1 on every pin.
void ResetTemprForRun();
// The power-on state (tests).
void ResetTempr();
