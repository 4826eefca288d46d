// The GPS receiver, GPS( ), OPTION GPS and LOCATION.
#include "board/devices/gps.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "board/pins.h"
#include "board/services.h"
#include "interp/expressions/datetime.h"
#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"

// Keeps a simulated fix in globals and moves it by dead reckoning from the time elapsed between
// calls. Nothing here runs on a timer: GpsFunction and SetGpsFix call GpsAdvance first, so the
// position is brought up to now before it is read or replaced. OPTION GPS reserves two pins and
// records a line of text without touching the fix. LOCATION works out sidereal time from its own
// arguments and shares only LocalSiderealTime with GPS(SIDEREAL).
double GpsLat = 51.4779, GpsLon = -0.0015, GpsAlt = 46, GpsSpeed = 0, GpsTrack = 0;
int GpsSats = 8, GpsFix = 1;
bool GpsMoving = false;
// Clock reading of the last advance in milliseconds; 0 means none yet, so the first advance only
// notes the time and moves nothing.
int64_t GpsLastAdvance = 0;
Text GpsOptionLine;
UtcClock GpsUtcNow = NowUtcDate;
GpsWindowRefresh GpsWindowHook = nullptr;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMetresPerDegree = 111320;
constexpr double kKnotsToMetresPerSecond = 0.514444;

void RefreshWindow() {
  if (GpsWindowHook != nullptr) GpsWindowHook();
}

Text SixDecimals(double v) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.6f", v);
  return BytesToText(buffer);
}

// A decimal whole number of a LOCATION date field ("07" is 7); anything that
// does not start with digits is 0, and a value too large for any date stays
// too large without overflowing.
int DateField(const Text& field) {
  size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == u'-' || field[i] == u'+')) negative = field[i++] == u'-';
  int64_t v = 0;
  // Digits past the limit are still consumed but no longer added, so v stops at 999,999,999 at
  // most and fits an int.
  for (; i < field.size() && field[i] >= u'0' && field[i] <= u'9'; ++i)
    if (v < 100000000) v = v * 10 + (field[i] - u'0');
  return static_cast<int>(negative ? -v : v);
}

// The date value of "dd/mm/yyyy hh:mm:ss" counted as UTC, or -1.
int64_t LocationDate(const Text& text) {
  Text spaced = text;
  for (char16_t& c : spaced)
    if (c == u'-' || c == u'/' || c == u':' || c == u'\t') c = u' ';
  // Runs of separators leave no empty fields. A "-" has already become a space, so it parts fields
  // here and never reaches DateField as a sign.
  std::vector<Text> fields;
  Text field;
  for (char16_t c : spaced) {
    if (c == u' ') {
      if (!field.empty()) fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty()) fields.push_back(field);
  // Missing fields count as 0, so "1/2/2024" is midnight on 1 February.
  auto at = [&](size_t n) { return n < fields.size() ? DateField(fields[n]) : 0; };
  DateFields f;
  f.day = at(0);
  f.month = at(1);
  f.year = at(2);
  f.hour = at(3);
  f.minute = at(4);
  f.second = at(5);
  // Years are taken as written: "24" is the year 24 and gives -1, not 2024.
  if (f.year < 1970 || f.year > 2037) return -1;
  return DateNumberFromFields(f);
}

}  // namespace

// t is in seconds from the start of 1970, which is Julian date 2440587.5; the half is there
// because Julian days begin at noon. 86400 gives 2440588.5.
double EpochToJulian(double t) { return t / 86400 + 2440587.5; }

double LocalSiderealTime(double t, double eastLongitude) {
  const double jd = EpochToJulian(t);
  // The result is in hours, and 15 degrees of east longitude add one. At Julian date 2451545.0
  // longitude 0 gives about 18.697; longitude 90 makes that 24.697, which wraps to 0.697.
  double s = std::fmod((jd - 2451545.0) * 24.06570982441908 + eastLongitude / 15 + 18.697374558, 24);
  // fmod keeps the sign of its argument, so moments well before 2000 come out negative and need a
  // turn added.
  if (s < 0) s += 24;
  return s;
}

void GpsAdvance() { GpsAdvanceTo(MsClock()); }

void GpsAdvanceTo(int64_t nowMs) {
  if (GpsLastAdvance == 0) GpsLastAdvance = nowMs;
  const double dt = static_cast<double>(nowMs - GpsLastAdvance) / 1000;
  // The time is used up even when the receiver stands still; otherwise setting it moving later
  // would make it leap by the whole pause.
  GpsLastAdvance = nowMs;
  // Written as negations so that a NaN speed stops here too, as does a clock that went backwards.
  if (!GpsMoving || !(GpsSpeed > 0) || !(dt > 0)) return;
  const double d = GpsSpeed * kKnotsToMetresPerSecond * dt;
  const double track = GpsTrack * kPi / 180;
  // Track runs clockwise from north, so the cosine goes to latitude and the sine to longitude. 10
  // knots due north for 60 s is about 308.7 m, or 0.00277 degrees.
  GpsLat += d * std::cos(track) / kMetresPerDegree;
  GpsLon += d * std::sin(track) / (std::cos(GpsLat * kPi / 180) * kMetresPerDegree);
  if (GpsLat > 89.9) GpsLat = 89.9;
  if (GpsLat < -89.9) GpsLat = -89.9;
  // Crossing the 180 degree meridian comes out on the other side: 180.25 becomes -179.75.
  if (GpsLon > 180) GpsLon -= 360;
  if (GpsLon < -180) GpsLon += 360;
}

void SetGpsFix(const GpsFields& fields) {
  // Although the position is overwritten below, this moves GpsLastAdvance to now, so the time
  // before the new fix is not travelled again at the new speed.
  GpsAdvance();
  GpsLat = std::isfinite(fields.lat) ? std::fmax(-90.0, std::fmin(90.0, fields.lat)) : 0;
  GpsLon = std::isfinite(fields.lon) ? fields.lon : 0;
  GpsAlt = std::isfinite(fields.alt) ? fields.alt : 0;
  GpsSpeed = std::isfinite(fields.speed) ? fields.speed : 0;
  // Brings the track into 0 up to but not including 360: -90 becomes 270, and 720 becomes 0.
  double track = std::isfinite(fields.track) ? std::fmod(fields.track, 360.0) : 0;
  if (track < 0) track += 360;
  if (track >= 360) track = 0;  // a tiny negative remainder plus 360
  GpsTrack = track;
  GpsSats = fields.sats < 0 ? 0 : (fields.sats > 24 ? 24 : fields.sats);
  GpsFix = fields.fix < 0 ? 0 : (fields.fix > 2 ? 2 : fields.fix);
  GpsMoving = fields.moving;
}

// Shows the position as of the last advance; it does not advance it.
Text GpsStatusText() {
  Text text = u"UTC " + DateTimeText(GpsUtcNow()) + u"    ";
  if (GpsFix <= 0) text += u"NO FIX (GPS(VALID) = 0)";
  else text += u"fix, " + IntToText(GpsSats) + u" satellites";
  text += u"\nNow at " + SixDecimals(GpsLat) + u", " + SixDecimals(GpsLon);
  if (!GpsOptionLine.empty()) text += u"\nOPTION GPS " + GpsOptionLine + u"  (TX, RX, baud)";
  return text;
}

// Without a fix the position, speed and track read 0, while the satellite count, the date and time
// items and SIDEREAL still answer, the last from the stored longitude.
void GpsFunction(ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  const Text item = ReadName();
  GpsAdvance();
  const int64_t t = GpsUtcNow();
  const bool fixed = GpsFix > 0;
  double number = 0;
  Text text;
  bool isText = false;
  if (item == u"LATITUDE") number = fixed ? GpsLat : 0;
  else if (item == u"LONGITUDE") number = fixed ? GpsLon : 0;
  else if (item == u"ALTITUDE") number = fixed ? GpsAlt : 0;
  else if (item == u"SPEED") number = fixed ? GpsSpeed : 0;
  else if (item == u"TRACK") number = fixed ? GpsTrack : 0;
  else if (item == u"FIX") number = GpsFix;
  else if (item == u"VALID") number = fixed ? 1 : 0;
  else if (item == u"SATELLITES") number = GpsSats;
  else if (item == u"DOP") number = kGpsDop;
  else if (item == u"GEOID") number = kGpsGeoid;
  else if (item == u"DATE") text = DateText(t), isText = true;
  else if (item == u"TIME") text = TimeText(t), isText = true;
  else if (item == u"JULIAN") number = EpochToJulian(static_cast<double>(t));
  else if (item == u"SIDEREAL") number = LocalSiderealTime(static_cast<double>(t), GpsLon);
  else {
    RaiseError(
        "Use GPS(LATITUDE | LONGITUDE | ALTITUDE | DATE | TIME | SPEED | TRACK | FIX | SATELLITES | DOP | GEOID | "
        "VALID | SIDEREAL | JULIAN)");
    return;
  }
  // The result is written only after the closing bracket is found, so a malformed call leaves it
  // untouched.
  if (!ExpectChar(u')')) return;
  if (isText) SetStringResult(result, text);
  else MakeNumberValue(result, number);
}

// Arguments are parsed and checked in full before any pin or the option text changes, so a failed
// command leaves the earlier setting in place.
void OptionGpsCommand() {
  if (MatchKeyword(u"DISABLE")) {
    ExpectStatementEnd();
    if (ErrorPending) return;
    for (PinState& pin : PinTable) {
      // The pins to free are found by their label's "GPS" prefix, so the labels given when
      // reserving must keep it.
      if (pin.PinMode == kPinReserved && pin.PinUse.rfind(u"GPS", 0) == 0) {
        pin.PinMode = kPinOff;
        pin.PinUse.clear();
      }
    }
    GpsOptionLine.clear();
    RefreshPinsInUse();
    RefreshWindow();
    return;
  }
  const int tx = ParsePinArg();
  if (tx < 0) return;
  if (!ExpectComma(u"Use OPTION GPS tx_pin, rx_pin [, baud] or OPTION GPS DISABLE")) return;
  const int rx = ParsePinArg();
  if (rx < 0) return;
  int64_t baud = 9600;
  if (MatchChar(u',')) {
    const double value = EvalNumber();
    if (ErrorPending) return;
    // A rate too large for 64 bits becomes 0 instead of being rounded. The rate is only recorded
    // in the option text.
    baud = InInt64Range(value) ? RoundHalfAway(value) : 0;
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  // One pin given twice would be labelled GPS TX on both passes of the loop below, leaving no RX.
  if (tx == rx) {
    RaiseError("OPTION GPS: two different GP pins (a UART pair, e.g. GP0, GP1)");
    return;
  }
  for (int gp : {tx, rx}) {
    PinState& pin = PinTable[gp];
    pin.PinMode = kPinReserved;
    pin.PinUse = gp == tx ? u"GPS TX" : u"GPS RX";
    pin.PinLevel = 0;
  }
  GpsOptionLine = u"GP" + IntToText(tx) + u", GP" + IntToText(rx) + u", " + IntToText(baud);
  RefreshWindow();
  RefreshPinsInUse();
}

void LocationCommand(const Text& rest) {
  constexpr char16_t kUsage[] = u"Use LOCATION date$, latitude, longitude [, sidereal_var]";
  SetParseText(rest);
  const Text date = EvalStringExpr();
  if (ErrorPending || !ExpectComma(kUsage)) return;
  const double latitude = EvalNumber();
  if (ErrorPending || !ExpectComma(kUsage)) return;
  const double longitude = EvalNumber();
  if (ErrorPending) return;
  // Stated as what must hold and then negated, so NaN is refused as well.
  if (!(latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180)) {
    RaiseError("LOCATION: latitude -90 to 90, longitude -180 to 180");
    return;
  }
  const int64_t t = LocationDate(date);
  if (t < 0) {
    RaiseError("LOCATION: the date must be dd/mm/yyyy hh:mm:ss (1970 to 2037)");
    return;
  }
  if (MatchChar(u',')) {
    VarRef target = ParseVariableRef();
    if (target == nullptr || ErrorPending) return;
    ValueRecord value;
    MakeNumberValue(value, LocalSiderealTime(static_cast<double>(t), longitude));
    // The variable is assigned only once the statement is known to end here, so trailing text
    // raises an error without changing it.
    ExpectStatementEnd();
    if (ErrorPending) return;
    AssignVariable(target, value);
    return;
  }
  ExpectStatementEnd();
}

// Repeats the starting values of the globals above, so the two must be changed together. The
// moving flag and the clock are left to ResetGps.
void SetGpsFixDefaults() {
  GpsLat = 51.4779;
  GpsLon = -0.0015;
  GpsAlt = 46;
  GpsSpeed = GpsTrack = 0;
  GpsSats = 8;
  GpsFix = 1;
}

// Clears the option text but leaves pin reservations and GpsWindowHook as they are. Zeroing
// GpsLastAdvance makes the next advance start afresh.
void ResetGps() {
  SetGpsFixDefaults();
  GpsMoving = false;
  GpsLastAdvance = 0;
  GpsOptionLine.clear();
  GpsUtcNow = NowUtcDate;
}
