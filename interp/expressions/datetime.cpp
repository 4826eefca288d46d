// The simulated real-time clock: the PC's local time plus an offset the
// program can set, and the date texts and numbers built on it.
#include "interp/expressions/datetime.h"

#include <cmath>
#include <cstdio>
#include <vector>
#include <ctime>
#include <string>

#include "interp/program/parse.h"
#include "interp/program/run_state.h"

// Turns calendar fields into a count of seconds and back, and reads the current time in the same
// units. Text goes in through ParseDateTimeText and DateNumberFromFields; numbers come out through
// FieldsFromDateNumber into the text functions. The functions serving the program raise "Invalid
// date" themselves, while the helpers below them only return -1. ClockOffset is the state shared
// by reading and setting the clock, and it is added last in either clock mode.
int64_t ClockOffset = 0;

namespace {

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int64_t y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a Gregorian date (proleptic, any year).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as months 10 and 11 of the year before, so a leap day falls at the
  // end of the counted year. For 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe 135080, and
  // 584388 + 135080 - 719468 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, through the same 400-year eras of 146097 days and years starting
// in March.
void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365; the last term keeps the era's final day
  // (146096) in year 399 instead of 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y += m <= 2;
}

// Rounds towards minus infinity, so second -1 belongs to day -1 (23:59:59) and not to day 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Leading decimal digits of a field; none reads 0.
int64_t LeadingNumber(TextView t) {
  int64_t v = 0;
  for (char16_t c : t) {
    if (c < u'0' || c > u'9') break;
    // Further digits are skipped once v has nine, so a long run cannot overflow and the result
    // fits an int.
    if (v < 100000000) v = v * 10 + (c - u'0');
  }
  return v;
}

// Gives at least one part, even for an empty text, so a caller may read parts[0] unchecked.
std::vector<Text> Split(TextView t, char16_t sep) {
  std::vector<Text> parts;
  size_t start = 0;
  for (size_t i = 0; i <= t.size(); ++i) {
    if (i == t.size() || t[i] == sep) {
      parts.emplace_back(t.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::string Two(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// Date numbers the calendar texts can show: years 1601 to 9999.
constexpr int64_t kFirstShown = -11644473600LL;  // 01-01-1601 00:00:00
constexpr int64_t kLastShown = 253402300799LL;   // 31-12-9999 23:59:59

}  // namespace

int64_t DateNumberFromFields(const DateFields& f) {
  if (f.year < 1601 || f.year > 9999 || f.month < 1 || f.month > 12) return -1;
  // Needs the month check above it, because DaysInMonth indexes its table by month.
  if (f.day < 1 || f.day > DaysInMonth(f.year, f.month)) return -1;
  if (f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59) return -1;
  return DaysFromCivil(f.year, f.month, f.day) * 86400 + f.hour * 3600 + f.minute * 60 + f.second;
}

DateFields FieldsFromDateNumber(int64_t n) {
  DateFields f;
  int64_t days = FloorDiv(n, 86400);
  int64_t secs = n - days * 86400;
  int64_t y;
  CivilFromDays(days, y, f.month, f.day);
  f.year = static_cast<int>(y);
  f.hour = static_cast<int>(secs / 3600);
  f.minute = static_cast<int>(secs / 60 % 60);
  f.second = static_cast<int>(secs % 60);
  return f;
}

int DayOfWeek(int64_t n) {
  int64_t days = FloorDiv(n, 86400);
  // The remainder is -6 to 6, so adding 11 (4 + 7) keeps it positive: day 0 gives 4, day -1 gives
  // 3.
  return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday (4)
}

// Ignores both the time zone and ClockOffset, unlike SimulatedNow.
int64_t NowUtcDate() { return static_cast<int64_t>(std::time(nullptr)); }

namespace {

int64_t WallClockNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  DateFields f;
  f.year = local.tm_year + 1900;
  f.month = local.tm_mon + 1;
  f.day = local.tm_mday;
  f.hour = local.tm_hour;
  f.minute = local.tm_min;
  // A leap second (60) would be refused by DateNumberFromFields and come back as -1.
  f.second = local.tm_sec > 59 ? 59 : local.tm_sec;
  return DateNumberFromFields(f);
}

}  // namespace

int64_t SimulatedNow() {
  // Under the simulated clock the date and time move with it from the wall
  // time it was first read at, so a PAUSE 61000 moves TIME$ by a minute.
  static bool anchored = false;
  static int64_t anchorDate = 0, anchorMs = 0;
  if (!SimulatedClockInUse()) {
    // Leaving the simulated clock drops the anchor, so its next use starts from the wall time of
    // that moment.
    anchored = false;
    return WallClockNow() + ClockOffset;
  }
  if (!anchored) {
    anchorDate = WallClockNow();
    anchorMs = MsClock();
    anchored = true;
  }
  return anchorDate + FloorDiv(MsClock() - anchorMs, 1000) + ClockOffset;
}

// SimulatedNow already includes the old offset, which therefore cancels out. With wall time 1000
// and offset 10, setting 5000 adds 3990, and the clock then reads 1000 + 4000.
void SetSimulatedClockTo(int64_t dateNumber) { ClockOffset += dateNumber - SimulatedNow(); }

int64_t ParseDateTimeText(TextView text) {
  Text t = TrimSpaces(text);
  Text datePart = t, timePart;
  bool hasTime = false;
  size_t space = t.find(u' ');
  if (space != Text::npos) {
    datePart = t.substr(0, space);
    timePart = TrimSpaces(TextView(t).substr(space + 1));
    hasTime = true;
  }
  for (char16_t& c : datePart)
    if (c == u'/' || c == u'.') c = u'-';
  std::vector<Text> fields = Split(datePart, u'-');
  if (fields.size() != 3) return -1;
  DateFields f;
  int64_t a = LeadingNumber(fields[0]), b = LeadingNumber(fields[1]), c = LeadingNumber(fields[2]);
  int64_t year, month = b, day;
  // Four characters in the first field mean year first (2024-03-05); otherwise the day leads, and
  // a year below 100 is taken as 20xx.
  if (fields[0].size() == 4) {
    year = a;
    day = c;
  } else {
    day = a;
    year = c < 100 ? c + 2000 : c;
  }
  // With years from 1970 on, a valid result is never negative, so -1 can only mean failure.
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1970 || year > 2099) return -1;
  f.year = static_cast<int>(year);
  f.month = static_cast<int>(month);
  f.day = static_cast<int>(day);
  if (hasTime) {
    std::vector<Text> parts = Split(timePart, u':');
    int64_t h = LeadingNumber(parts[0]);
    // Missing minutes or seconds read as 0: "7:30" is 07:30:00.
    int64_t mi = parts.size() > 1 ? LeadingNumber(parts[1]) : 0;
    int64_t s = parts.size() > 2 ? LeadingNumber(parts[2]) : 0;
    if (h > 23 || mi > 59 || s > 59) return -1;
    f.hour = static_cast<int>(h);
    f.minute = static_cast<int>(mi);
    f.second = static_cast<int>(s);
  }
  // Days the month lacks, such as 31-02, are refused here.
  return DateNumberFromFields(f);
}

Text DateText(int64_t n) {
  DateFields f = FieldsFromDateNumber(n);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", f.day, f.month, f.year);
  return BytesToText(buf);
}

Text TimeText(int64_t n) {
  DateFields f = FieldsFromDateNumber(n);
  return BytesToText(Two(f.hour) + ":" + Two(f.minute) + ":" + Two(f.second));
}

Text DateTimeText(int64_t n) { return DateText(n) + u" " + TimeText(n); }

Text DayName(int64_t n) {
  // The order must match DayOfWeek, where 0 is Sunday.
  static const char* kNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  return BytesToText(kNames[DayOfWeek(n)]);
}

Text DateFunction() { return DateText(SimulatedNow()); }
Text TimeFunction() { return TimeText(SimulatedNow()); }

// Numbers outside what the calendar shows (years 1601 to 9999) are refused
// rather than printed as nonsense.
Text DateTimeFunction(double n) {
  // Tested before rounding, so a NaN, an infinity or a huge value never reaches the integer
  // conversion.
  if (!std::isfinite(n) || n < static_cast<double>(kFirstShown) || n > static_cast<double>(kLastShown)) {
    RaiseError("Invalid date");
    return {};
  }
  return DateTimeText(RoundHalfEven(n));
}

double EpochFunction(TextView s) {
  int64_t n = ParseDateTimeText(s);
  if (n == -1) {
    RaiseError("Invalid date");
    return 0;
  }
  return static_cast<double>(n);
}

Text DayFunction(TextView s) {
  int64_t n = ParseDateTimeText(s);
  if (n == -1) {
    RaiseError("Invalid date");
    return {};
  }
  return DayName(n);
}
