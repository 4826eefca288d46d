// The DS3231 real-time clock: time kept as an offset from the PC's local
// clock, registers in BCD, the day of the week, the alarms and their flags,
// the temperature registers, and the RTC statement.
#include <algorithm>
#include <climits>
#include <cmath>

#include "board/devices/i2c_bus.h"
#include "board/services.h"
#include "interp/run/console_model.h"
#include "interp/expressions/datetime.h"
#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"

int64_t PcLocalNow() { return SimulatedNow() - ClockOffset; }

namespace {
constexpr int64_t kSecondsPerDay = 86400;
// Alarms are compared over at most this much of the past: an alarm that can
// match at all (a date, a day of the week, a time) matches within it.
constexpr int64_t kAlarmLookBackDays = 400;
// Chip times beyond this (about 12,000 years either way) are no dates the
// calendar knows: no alarm is compared there.
constexpr int64_t kCalendarLimit = 400000000000;
constexpr int kHourRegister = 2, kDayOfWeekRegister = 3;
constexpr int kAlarm1Registers = 7, kAlarm2Registers = 11;  // seconds (alarm 1 only), minutes, hours, day or date
constexpr int kTemperatureHigh = 17, kTemperatureLow = 18;
constexpr int kA1F = 0x01, kA2F = 0x02, kBsy = 0x04, kEn32kHz = 0x08, kOsf = 0x80;
constexpr int kConv = 0x20;
constexpr int kMonthRegister = 5, kYearRegister = 6;
constexpr int kCenturyBit = 0x80;
constexpr int kTwelveHourBit = 0x40, kPmBit = 0x20;

// Whole days since 1970 of a date value, rounded down.
int64_t DayNumber(int64_t t) { return t >= 0 ? t / kSecondsPerDay : -((-t + kSecondsPerDay - 1) / kSecondsPerDay); }

int64_t ChipNow(const I2cDevice& d) { return PcLocalNow() + d.RtcOffset; }

// The day-of-week register counts on with the calendar from whatever was
// written to it.
int DayOfWeekRegister(const I2cDevice& d, int64_t chipTime) { return (DayOfWeek(chipTime) + d.RtcDayShift) % 7 + 1; }

// The shift that makes the day-of-week register read `value` (1 to 7) at a
// chip time.
int DayShiftFor(int value, int64_t chipTime) { return (((value - 1 - DayOfWeek(chipTime)) % 7) + 7) % 7; }

// An hour 0 to 23 as the hour register shows it: 12-hour form (1 to 12 with
// the PM bit) while bit 6 is set, else 24-hour BCD.
int HourRegister(int hour, bool twelveHour) {
  if (!twelveHour) return BinaryToBcd(hour);
  const int h12 = hour % 12 == 0 ? 12 : hour % 12;
  return kTwelveHourBit | (hour >= 12 ? kPmBit : 0) | BinaryToBcd(h12);
}

// One alarm's registers: each field either matches anything (its mask bit
// set) or one value; the day field is a date or a day of the week (DY/DT).
struct AlarmPattern {
  bool anySecond;
  int second;
  bool anyMinute;
  int minute;
  bool anyHour;
  int hour;
  bool anyDay;
  bool byDayOfWeek;
  int day;
};

// Alarm 2 has no seconds register: it matches at second 0.
AlarmPattern ReadAlarm(const I2cDevice& d, int firstRegister, bool hasSeconds) {
  const int base = hasSeconds ? firstRegister + 1 : firstRegister;
  const int s = hasSeconds ? d.Memory[firstRegister] : 0;
  const int m = d.Memory[base], h = d.Memory[base + 1], day = d.Memory[base + 2];
  const bool byDayOfWeek = (day & 0x40) != 0;
  return {(s & 0x80) != 0,
          BcdToBinary(s & 0x7F),
          (m & 0x80) != 0,
          BcdToBinary(m & 0x7F),
          (h & 0x80) != 0,
          Ds3231RegisterHour(h & 0x7F),
          (day & 0x80) != 0,
          byDayOfWeek,
          byDayOfWeek ? (day & 0x0F) : BcdToBinary(day & 0x3F)};
}

bool DayMatches(const AlarmPattern& a, const I2cDevice& d, int64_t dayStart) {
  if (a.anyDay) return true;
  if (a.byDayOfWeek) return DayOfWeekRegister(d, dayStart) == a.day;
  return FieldsFromDateNumber(dayStart).day == a.day;
}

// Whether a second of the day from lo to hi matches the alarm's hour,
// minute and second.
bool TimeOfDayMatches(const AlarmPattern& a, int64_t lo, int64_t hi) {
  if (!a.anySecond && a.second > 59) return false;
  for (int h = 0; h < 24; ++h) {
    if (!a.anyHour && h != a.hour) continue;
    for (int m = 0; m < 60; ++m) {
      if (!a.anyMinute && m != a.minute) continue;
      const int64_t minuteStart = h * 3600 + m * 60;
      const int64_t first = a.anySecond ? minuteStart : minuteStart + a.second;
      const int64_t last = a.anySecond ? minuteStart + 59 : first;
      if (first <= hi && last >= lo) return true;
    }
  }
  return false;
}

// Whether the alarm matched at some second after `from` up to `to` (chip
// times), day by day.
bool AlarmMatched(const AlarmPattern& a, const I2cDevice& d, int64_t from, int64_t to) {
  from = std::max(from, to - kAlarmLookBackDays * kSecondsPerDay);
  for (int64_t day = DayNumber(from + 1); day * kSecondsPerDay <= to; ++day) {
    const int64_t dayStart = day * kSecondsPerDay;
    if (!DayMatches(a, d, dayStart)) continue;
    const int64_t lo = std::max(from + 1, dayStart) - dayStart;
    const int64_t hi = std::min(to, dayStart + kSecondsPerDay - 1) - dayStart;
    if (TimeOfDayMatches(a, lo, hi)) return true;
  }
  return false;
}

// The chip compares its alarms every second; the model catches up on the
// seconds since it last looked and sets A1F and A2F for alarms that matched.
void CompareAlarms(I2cDevice& d, int64_t now) {
  const int64_t from = d.RtcAlarmsComparedTo;
  d.RtcAlarmsComparedTo = now;
  if (from == INT64_MIN || now <= from || from < -kCalendarLimit || now > kCalendarLimit) return;
  if (AlarmMatched(ReadAlarm(d, kAlarm1Registers, true), d, from, now)) d.Memory[kDs3231Status] |= kA1F;
  if (AlarmMatched(ReadAlarm(d, kAlarm2Registers, false), d, from, now)) d.Memory[kDs3231Status] |= kA2F;
}

// The century bit of the month register turns over each time the year
// register rolls from 99 to 00: it is 0 for 2000 to 2099, 1 for 2100 to
// 2199 and so on.
int CenturyBit(int year) {
  const int centuries = year >= 2000 ? (year - 2000) / 100 : -((2099 - year) / 100);
  return (centuries & 1) ? kCenturyBit : 0;
}

// A conversion forced by CONV: CONV stays 1 and BSY is set until it ends,
// then both read 0. A conversion already running is not started again.
void StartConversion(I2cDevice& d) {
  if (d.RtcConverting) return;
  d.RtcConverting = true;
  d.RtcConversionEndMs = MsClock() + kDs3231ConversionMs;
}

// CONV and BSY as the conversion stands at the ms clock.
void FinishConversion(I2cDevice& d) {
  if (d.RtcConverting && MsClock() >= d.RtcConversionEndMs) d.RtcConverting = false;
  if (d.RtcConverting) {
    d.Memory[kDs3231Control] |= kConv;
    d.Memory[kDs3231Status] |= kBsy;
  } else {
    d.Memory[kDs3231Control] &= ~kConv;
    d.Memory[kDs3231Status] &= ~kBsy;
  }
}

// Moves the clock to a new offset while the day-of-week register keeps its
// value (it is a register of its own, not worked out from the date).
void MoveClockKeepingDayOfWeek(I2cDevice& d, int64_t offset) {
  const int dayOfWeek = DayOfWeekRegister(d, ChipNow(d));
  d.RtcOffset = offset;
  const int64_t now = ChipNow(d);
  d.RtcDayShift = DayShiftFor(dayOfWeek, now);
  d.RtcAlarmsComparedTo = now;
}

// What a bus write does to one register: the temperature registers are
// read-only; in the status register OSF, A2F and A1F can only be cleared,
// EN32kHz is written and BSY stays the chip's (busy only while a
// conversion forced by CONV runs).
void Ds3231BusWrite(I2cDevice& d, int reg, int value) {
  if (reg == kTemperatureHigh || reg == kTemperatureLow) return;
  if (reg == kDs3231Status)
    value = (d.Memory[reg] & value & (kOsf | kA2F | kA1F)) | (value & kEn32kHz) | (d.Memory[reg] & kBsy);
  I2cDeviceSetRegister(d, reg, value);
}
}  // namespace

int Ds3231RegisterHour(int reg) {
  if (reg & kTwelveHourBit) {
    const int h12 = BcdToBinary(reg & 0x1F);
    return h12 % 12 + ((reg & kPmBit) ? 12 : 0);
  }
  return BcdToBinary(reg & 0x3F);
}

void UpdateRtcRegisters(I2cDevice& d) {
  const int64_t t = ChipNow(d);
  CompareAlarms(d, t);
  FinishConversion(d);
  const DateFields f = FieldsFromDateNumber(t);
  d.Memory[0] = static_cast<uint8_t>(BinaryToBcd(f.second));
  d.Memory[1] = static_cast<uint8_t>(BinaryToBcd(f.minute));
  d.Memory[kHourRegister] =
      static_cast<uint8_t>(HourRegister(f.hour, (d.Memory[kHourRegister] & kTwelveHourBit) != 0));
  d.Memory[kDayOfWeekRegister] = static_cast<uint8_t>(DayOfWeekRegister(d, t));
  d.Memory[4] = static_cast<uint8_t>(BinaryToBcd(f.day));
  d.Memory[kMonthRegister] = static_cast<uint8_t>(CenturyBit(f.year) | BinaryToBcd(f.month));
  d.Memory[kYearRegister] = static_cast<uint8_t>(BinaryToBcd(((f.year % 100) + 100) % 100));
  const double q4 = std::floor(d.Temperature * 4.0);
  const int64_t q = std::isfinite(q4) && std::fabs(q4) < 1e9 ? static_cast<int64_t>(q4) : 0;
  d.Memory[kTemperatureHigh] = static_cast<uint8_t>((q >> 2) & 255);
  d.Memory[kTemperatureLow] = static_cast<uint8_t>((q & 3) * 64);
}

void Ds3231RegistersToOffset(I2cDevice& d) {
  DateFields f;
  f.second = BcdToBinary(d.Memory[0] & 0x7F);
  f.minute = BcdToBinary(d.Memory[1] & 0x7F);
  f.hour = Ds3231RegisterHour(d.Memory[kHourRegister]);
  f.day = BcdToBinary(d.Memory[4] & 0x3F);
  f.month = BcdToBinary(d.Memory[kMonthRegister] & 0x1F);
  f.year = 2000 + ((d.Memory[kMonthRegister] & kCenturyBit) ? 100 : 0) + BcdToBinary(d.Memory[kYearRegister]);
  const int64_t value = DateNumberFromFields(f);
  if (value > 0) MoveClockKeepingDayOfWeek(d, value - PcLocalNow());
}

void SetRtcOffset(I2cDevice& d, int64_t offset) {
  UpdateRtcRegisters(d);
  d.RtcOffset = offset;
  d.RtcDayShift = 0;
  d.RtcAlarmsComparedTo = ChipNow(d);
}

void Ds3231SetRegister(I2cDevice& d, int reg, int64_t value) {
  if (reg < 0 || reg >= kI2cMemoryBytes) return;
  d.Memory[reg] = static_cast<uint8_t>(value & 255);
  if (reg == kDayOfWeekRegister) d.RtcDayShift = DayShiftFor(static_cast<int>(value & 7), ChipNow(d));
  else if (reg <= kYearRegister) Ds3231RegistersToOffset(d);
  if (reg == kDs3231Control && (value & kConv)) StartConversion(d);
  if (reg == kDs3231Control || reg == kDs3231Status) FinishConversion(d);
  if (reg == kTemperatureHigh || reg == kTemperatureLow)
    d.Temperature =
        static_cast<double>(SignExtend16(d.Memory[kTemperatureHigh] * 256 + d.Memory[kTemperatureLow])) / 256.0;
}

void Ds3231Write(I2cDevice& d, const ByteList& bytes) {
  UpdateRtcRegisters(d);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 0) {
      d.Pointer = bytes[0] % kDs3231Registers;
      continue;
    }
    Ds3231BusWrite(d, d.Pointer, bytes[i]);
    d.Pointer = (d.Pointer + 1) % kDs3231Registers;
  }
}

int Ds3231ReadByte(I2cDevice& d) {
  const int byte = d.Memory[d.Pointer % kDs3231Registers];
  d.Pointer = (d.Pointer + 1) % kDs3231Registers;
  return byte;
}

int EnsureRtcDevice() {
  for (int i = 0; i < I2cDeviceCount; ++i)
    if (I2cDevices[i].Kind == kI2cDs3231) return i;
  if (I2cDeviceCount >= kI2cMaxDevices || FindI2cDevice(0x68) >= 0) {
    RaiseError("RTC: no DS3231 on the I2C bus (add one in the I2C Devices window)");
    return -1;
  }
  const int index = I2cDeviceCount++;
  InitI2cDevice(I2cDevices[index], kI2cDs3231, 0x68, kDs3231Registers);
  I2cDevices[index].RtcOffset = ClockOffset;
  I2cDevicesChanged = true;
  if (I2cDeviceListChangedHook != nullptr) I2cDeviceListChangedHook();
  FlushConsoleOutput();
  ConsolePrintNow(u"(Vantrel added a DS3231 clock at &H68 - see View > I2C Devices)");
  return index;
}

namespace {
// Leading decimal digits of a text from a position; 0 when there are none.
int64_t LeadingDigits(const Text& t, size_t from) {
  int64_t v = 0;
  for (size_t i = from; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i)
    if (v < 100000000) v = v * 10 + (t[i] - u'0');
  return v;
}

void SetTime() {
  int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (PeekCode() == u'"') {
    const Text text = TrimSpaces(EvalStringExpr());
    if (ErrorPending) return;
    const size_t slash1 = text.find(u'/');
    const size_t slash2 = slash1 == Text::npos ? Text::npos : text.find(u'/', slash1 + 1);
    day = LeadingDigits(text, 0);
    if (slash1 != Text::npos) month = LeadingDigits(text, slash1 + 1);
    if (slash2 != Text::npos) year = LeadingDigits(text, slash2 + 1);
    const size_t blank = text.find(u' ');
    if (blank != Text::npos) {
      const size_t colon = text.find(u':', blank);
      size_t start = blank;
      while (start < text.size() && text[start] == u' ') ++start;
      hour = LeadingDigits(text, start);
      if (colon != Text::npos) minute = LeadingDigits(text, colon + 1);
    }
  } else {
    int64_t* fields[] = {&year, &month, &day, &hour, &minute, &second};
    for (int i = 0; i < 6; ++i) {
      if (i > 0 && !MatchChar(u',')) break;
      *fields[i] = RoundHalfAway(EvalNumber());
      if (ErrorPending) return;
    }
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (year < 100) year += 2000;
  DateFields f;
  f.year = static_cast<int>(year);
  f.month = static_cast<int>(month);
  f.day = static_cast<int>(day);
  f.hour = static_cast<int>(hour);
  f.minute = static_cast<int>(minute);
  f.second = static_cast<int>(second);
  const bool inRange = year >= 2000 && year <= 2099 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
                       hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
  const int64_t value = inRange ? DateNumberFromFields(f) : -1;
  if (value < 0) {
    RaiseError("RTC SETTIME: invalid date or time");
    return;
  }
  const int index = EnsureRtcDevice();
  if (index < 0) return;
  SetRtcOffset(I2cDevices[index], value - PcLocalNow());
  I2cDevicesChanged = true;
}

void RegisterCommand(bool set) {
  const int64_t reg = RoundHalfAway(EvalNumber());
  if (ErrorPending) return;
  if (!MatchChar(u',')) {
    RaiseError("Expected , after the register number");
    return;
  }
  if (reg < 0 || reg > 18) {
    RaiseError("RTC: the DS3231 has registers 0 to 18");
    return;
  }
  const int index = EnsureRtcDevice();
  if (index < 0) return;
  const int address = I2cDevices[index].Address;
  if (set) {
    const int64_t value = RoundHalfAway(EvalNumber());
    ExpectStatementEnd();
    if (ErrorPending) return;
    const ByteList bytes = {static_cast<int>(reg), static_cast<int>(value & 255)};
    I2cDeviceWrite(address, bytes);
    LogI2cTransfer(1, address, false, true, bytes);
    return;
  }
  VarRef target = ParseVariableRef();
  if (target == nullptr || ErrorPending) return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  const ByteList pointer = {static_cast<int>(reg)};
  I2cDeviceWrite(address, pointer);
  LogI2cTransfer(1, address, false, true, pointer);
  ByteList bytes;
  I2cReadBytes(address, 1, bytes);
  LogI2cTransfer(1, address, true, true, bytes);
  ValueRecord value;
  MakeNumberValue(value, bytes.empty() ? 0 : bytes[0]);
  AssignVariable(target, value);
}
}  // namespace

void RtcCommand(const Text& rest) {
  SetParseText(rest);
  if (MatchKeyword(u"GETTIME")) {
    ExpectStatementEnd();
    if (ErrorPending) return;
    const int index = EnsureRtcDevice();
    if (index >= 0) ClockOffset = I2cDevices[index].RtcOffset;
  } else if (MatchKeyword(u"SETTIME")) {
    SetTime();
  } else if (MatchKeyword(u"GETREG")) {
    RegisterCommand(false);
  } else if (MatchKeyword(u"SETREG")) {
    RegisterCommand(true);
  } else {
    RaiseError("Expected RTC GETTIME, SETTIME, GETREG or SETREG");
  }
}
