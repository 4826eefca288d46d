// The simulated GPS receiver: a position fix the user sets in the GPS window
// and can let move along a track, read by GPS( ); OPTION GPS, which claims the
// receiver's UART pins; and LOCATION, the local sidereal time of a date and a
// place. Times are UTC date values (seconds since 1970).
#pragma once
#include <cstdint>

#include "interp/program/text.h"

// The fix (kept in the settings file by the IDE).
extern double GpsLat, GpsLon, GpsAlt, GpsSpeed, GpsTrack;  // degrees, metres, knots, degrees
extern int GpsSats, GpsFix;                                // 0 to 24; 0 none, 1 GPS, 2 DGPS
extern bool GpsMoving;              // the position advances along the track
extern int64_t GpsLastAdvance;      // ms clock of the last advance, 0 none yet
extern Text GpsOptionLine;          // "GP0, GP1, 9600" after OPTION GPS, else empty
constexpr double kGpsDop = 1.1;
constexpr double kGpsGeoid = 45.4;

// The present UTC date value; tests put a fixed clock here.
using UtcClock = int64_t (*)();
extern UtcClock GpsUtcNow;

double EpochToJulian(double t);
// Hours 0 to below 24 for a UTC date value and an east longitude in degrees.
double LocalSiderealTime(double t, double eastLongitude);
// One movement step up to the ms clock's present time.
void GpsAdvance();
void GpsAdvanceTo(int64_t nowMs);

// What the window's fields and controls hold, applied as Set does: the
// position first advanced, the track brought into 0 to below 360 and the
// latitude into -90 to 90.
struct GpsFields {
  double lat = 0, lon = 0, alt = 0, speed = 0, track = 0;
  int sats = 0, fix = 0;
  bool moving = false;
};
void SetGpsFix(const GpsFields& fields);
// The window's status text (three lines at most, LF-separated).
Text GpsStatusText();

// The window's refresh, installed by the window (nothing without one).
using GpsWindowRefresh = void (*)();
extern GpsWindowRefresh GpsWindowHook;

// The fix of a new settings file: Greenwich, 8 satellites, a GPS fix.
void SetGpsFixDefaults();
// The power-on values (tests).
void ResetGps();
