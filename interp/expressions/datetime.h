// The simulated real-time clock and the date functions. Date numbers count
// seconds since 1970-01-01 00:00:00 on the wall clock.
#pragma once
#include <cstdint>

#include "interp/program/text.h"

extern int64_t ClockOffset;  // seconds added to the PC's local time

struct DateFields {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// -1 when the calendar refuses the fields (years 1601 to 9999).
int64_t DateNumberFromFields(const DateFields& f);
DateFields FieldsFromDateNumber(int64_t n);
int DayOfWeek(int64_t n);  // 0 Sunday

int64_t NowUtcDate();
int64_t SimulatedNow();
// Sets the simulated clock so that it reads the date number now.
void SetSimulatedClockTo(int64_t dateNumber);
// -1 when the text is not a valid date with optional time.
int64_t ParseDateTimeText(TextView text);

Text DateText(int64_t n);      // dd-mm-yyyy
Text TimeText(int64_t n);      // hh:mm:ss
Text DateTimeText(int64_t n);  // dd-mm-yyyy hh:mm:ss
Text DayName(int64_t n);

// The function entries; a date they cannot read raises "Invalid date".
Text DateFunction();
Text TimeFunction();
Text DateTimeFunction(double n);
double EpochFunction(TextView s);
Text DayFunction(TextView s);
