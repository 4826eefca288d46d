// The DS3231 real-time clock: time kept as an offset from the PC's local
// clock, registers in BCD, the temperature registers, and the RTC statement.
#include <cmath>

#include "board/devices/i2c_bus.h"
#include "board/services.h"
#include "interp/console_model.h"
#include "interp/datetime.h"
#include "interp/eval.h"
#include "interp/parse.h"
#include "interp/variables.h"

int64_t PcLocalNow() { return SimulatedNow() - ClockOffset; }

void UpdateRtcRegisters(I2cDevice& d) {
  const int64_t t = PcLocalNow() + d.RtcOffset;
  const DateFields f = FieldsFromDateNumber(t);
  d.Memory[0] = static_cast<uint8_t>(BinaryToBcd(f.second));
  d.Memory[1] = static_cast<uint8_t>(BinaryToBcd(f.minute));
  d.Memory[2] = static_cast<uint8_t>(BinaryToBcd(f.hour));
  d.Memory[3] = static_cast<uint8_t>(DayOfWeek(t) + 1);
  d.Memory[4] = static_cast<uint8_t>(BinaryToBcd(f.day));
  d.Memory[5] = static_cast<uint8_t>(BinaryToBcd(f.month));
  d.Memory[6] = static_cast<uint8_t>(BinaryToBcd(((f.year % 100) + 100) % 100));
  const double q4 = std::floor(d.Temperature * 4.0);
  const int64_t q = std::isfinite(q4) && std::fabs(q4) < 1e9 ? static_cast<int64_t>(q4) : 0;
  d.Memory[17] = static_cast<uint8_t>((q >> 2) & 255);
  d.Memory[18] = static_cast<uint8_t>((q & 3) * 64);
}

void Ds3231RegistersToOffset(I2cDevice& d) {
  DateFields f;
  f.second = BcdToBinary(d.Memory[0] & 0x7F);
  f.minute = BcdToBinary(d.Memory[1] & 0x7F);
  f.hour = BcdToBinary(d.Memory[2] & 0x3F);
  f.day = BcdToBinary(d.Memory[4] & 0x3F);
  f.month = BcdToBinary(d.Memory[5] & 0x1F);
  f.year = 2000 + BcdToBinary(d.Memory[6]);
  const int64_t value = DateNumberFromFields(f);
  if (value > 0) d.RtcOffset = value - PcLocalNow();
}

void Ds3231SetRegister(I2cDevice& d, int reg, int64_t value) {
  if (reg < 0 || reg >= kI2cMemoryBytes) return;
  d.Memory[reg] = static_cast<uint8_t>(value & 255);
  if (reg <= 6) Ds3231RegistersToOffset(d);
  if (reg == 17 || reg == 18)
    d.Temperature = static_cast<double>(SignExtend16(d.Memory[17] * 256 + d.Memory[18])) / 256.0;
}

void Ds3231Write(I2cDevice& d, const ByteList& bytes) {
  UpdateRtcRegisters(d);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 0) {
      d.Pointer = bytes[0] % kDs3231Registers;
      continue;
    }
    I2cDeviceSetRegister(d, d.Pointer, bytes[i]);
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
  I2cDevices[index].RtcOffset = value - PcLocalNow();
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
