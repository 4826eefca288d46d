// The I2C device table, master transfers, the I2C statements and the
// settings group of the simulated devices.
#include "board/devices/i2c_bus.h"

#include <cmath>
#include <cstdio>

#include "board/field_number.h"
#include "board/pins.h"
#include "board/services.h"
#include "interp/statements/arrays_ops.h"
#include "interp/values/arrays.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "interp/values/variables.h"

I2cDevice I2cDevices[kI2cMaxDevices];
int I2cDeviceCount = 0;
bool I2cBusOpen[3] = {false, false, false};
bool I2cDevicesChanged = false;
bool I2cBusLogOn = true;
I2cLogWriter I2cBusLogHook = nullptr;
void (*I2cDeviceListChangedHook)() = nullptr;

Text I2cBusName(int bus) { return bus == 2 ? Text(u"I2C2") : Text(u"I2C"); }

Text HexTwoDigits(int v) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02X", v & 255);
  return BytesToText(buffer);
}

namespace {
Text BusName(int bus) { return I2cBusName(bus); }

std::vector<std::string> SplitFields(const std::string& text) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return fields;
}

// The bus speeds the boards offer, in kHz: standard, fast and fast plus.
bool IsI2cSpeed(double khz) { return khz == 100 || khz == 400 || khz == 1000; }

// The bus must be open for WRITE, READ and CHECK.
bool RequireOpen(int bus) {
  if (I2cBusOpen[bus]) return true;
  RaiseError(BusName(bus) + u" is not open (use " + BusName(bus) + u" OPEN speed, timeout)");
  return false;
}

// The statement's name in its messages ("I2C2 READ"), made only for one.
Text StatementName(int bus, const char16_t* word) { return BusName(bus) + u" " + word; }

// A bus address, which has 7 bits; false after an error (outside 0 to 127:
// the statement's message).
bool ReadBusAddress(CommandArguments& a, int bus, const char16_t* word, int64_t& address) {
  const double value = a.Number();
  if (ErrorPending) return false;
  if (!(value >= -0.5 && value < 127.5)) {
    RaiseError(StatementName(bus, word) + u": the address must be 0 to 127");
    return false;
  }
  address = RoundHalfAway(value);
  return true;
}

// "address, option, count," of WRITE and READ; false after an error.
// The cursor is left in the parse text at what follows.
bool ReadTransferHead(CommandArguments& a, int bus, const char16_t* word, int64_t& address, int64_t& count) {
  if (!ReadBusAddress(a, bus, word, address) || !a.ExpectComma(u"Expected ,")) return false;
  a.Number();
  if (ErrorPending || !a.ExpectComma(u"Expected ,")) return false;
  count = a.Rounded();
  if (ErrorPending) return false;
  if (count < 1 || count > 255) {
    RaiseError("Byte count must be 1 to 255");
    return false;
  }
  return a.ExpectComma(u"Expected ,");
}
}  // namespace

int BinaryToBcd(int v) { return (v / 10) * 16 + v % 10; }
int BcdToBinary(int b) { return (b >> 4) * 10 + (b & 15); }
int64_t SignExtend16(int64_t v) {
  v &= 0xFFFF;
  return v >= 0x8000 ? v - 0x10000 : v;
}

void InitI2cDevice(I2cDevice& device, int kind, int address, int registers) {
  device = I2cDevice();
  device.Kind = kind;
  device.Address = address;
  device.RegisterCount = registers < 1 ? 1 : (registers > 256 ? 256 : registers);
  device.Memory.assign(kI2cMemoryBytes, kind == kI2cEeprom ? 0xFF : 0);
  if (kind == kI2cDs3231) {
    device.Memory[kDs3231Control] = kDs3231PowerOnControl;
    device.Memory[kDs3231Status] = kDs3231PowerOnStatus;
  }
}

int FindI2cDevice(int address) {
  for (int i = 0; i < I2cDeviceCount; ++i)
    if (I2cDevices[i].Address == address) return i;
  return -1;
}

int I2cDeviceSize(const I2cDevice& device) {
  switch (device.Kind) {
    case kI2cDs3231: return kDs3231Registers;
    case kI2cLm75: return 4;
    case kI2cPcf8574: return 3;
    case kI2cEeprom: return kI2cMemoryBytes;
    default: return device.RegisterCount;
  }
}

int RegisterWidthBits(const I2cDevice& device, int reg) {
  return device.Kind == kI2cLm75 && reg != 1 ? 16 : 8;
}

Text I2cDeviceTypeName(int kind) {
  switch (kind) {
    case kI2cDs3231: return u"DS3231 clock";
    case kI2cLm75: return u"LM75 temperature";
    case kI2cPcf8574: return u"PCF8574 I/O expander";
    case kI2cEeprom: return u"24C32 EEPROM";
    default: return u"Generic device";
  }
}

int I2cDeviceWrite(int address, const ByteList& bytes) {
  const int index = FindI2cDevice(address);
  if (index < 0) return 0;
  I2cDevice& d = I2cDevices[index];
  switch (d.Kind) {
    case kI2cDs3231: Ds3231Write(d, bytes); break;
    case kI2cLm75: Lm75Write(d, bytes); break;
    case kI2cPcf8574: Pcf8574Write(d, bytes); break;
    case kI2cEeprom: EepromWrite(d, bytes); break;
    default:
      for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 0) {
          d.Pointer = bytes[0] % d.RegisterCount;
        } else {
          d.Memory[d.Pointer] = static_cast<uint8_t>(bytes[i]);
          d.Pointer = (d.Pointer + 1) % d.RegisterCount;
        }
      }
      break;
  }
  I2cDevicesChanged = true;
  return 1;
}

int I2cReadBytes(int address, int count, ByteList& out) {
  out.clear();
  const int index = FindI2cDevice(address);
  if (index < 0) return 0;
  I2cDevice& d = I2cDevices[index];
  if (d.Kind == kI2cDs3231) UpdateRtcRegisters(d);
  for (int i = 1; i <= count; ++i) {
    int byte;
    switch (d.Kind) {
      case kI2cDs3231: byte = Ds3231ReadByte(d); break;
      case kI2cLm75: byte = Lm75ReadByte(d, i); break;
      case kI2cPcf8574: byte = Pcf8574ReadByte(d); break;
      case kI2cEeprom: byte = EepromReadByte(d); break;
      default:
        byte = d.Memory[d.Pointer % d.RegisterCount];
        d.Pointer = (d.Pointer + 1) % d.RegisterCount;
        break;
    }
    out.push_back(byte & 255);
  }
  I2cDevicesChanged = true;
  return 1;
}

void I2cDeviceSetRegister(I2cDevice& device, int reg, int64_t value) {
  switch (device.Kind) {
    case kI2cDs3231: Ds3231SetRegister(device, reg, value); break;
    case kI2cLm75: Lm75SetRegister(device, reg, value); break;
    case kI2cPcf8574: Pcf8574SetRegister(device, reg, value); break;
    default:
      if (reg >= 0 && reg < kI2cMemoryBytes) device.Memory[reg] = static_cast<uint8_t>(value & 255);
      break;
  }
  I2cDevicesChanged = true;
}

int64_t I2cReadRegister(const I2cDevice& device, int reg) {
  switch (device.Kind) {
    case kI2cLm75: return Lm75ReadRegister(device, reg);
    case kI2cPcf8574: return Pcf8574ReadRegister(device, reg);
    default: return reg >= 0 && reg < kI2cMemoryBytes ? device.Memory[reg] : 0;
  }
}

void AppendBoundedLog(std::vector<Text>& lines, const Text& line, size_t maxLines) {
  lines.push_back(line);
  if (lines.size() > maxLines) lines.erase(lines.begin(), lines.begin() + static_cast<long>(lines.size() - maxLines));
}

void LogI2cTransfer(int bus, int address, bool read, bool acknowledged, const ByteList& bytes) {
  if (I2cBusLogHook == nullptr || !I2cBusLogOn) return;
  Text line = BusName(bus) + u":  START  &H" + HexTwoDigits(address) + (read ? u" R" : u" W");
  if (acknowledged) {
    line += u"  ACK ";
    for (int b : bytes) line += u" " + HexTwoDigits(b);
  } else {
    line += u"  NACK (no device)";
  }
  line += u"  STOP";
  I2cBusLogHook(line);
}

void SetDefaultI2cDevices() {
  I2cDeviceCount = 2;
  InitI2cDevice(I2cDevices[0], kI2cDs3231, 0x68, kDs3231Registers);
  InitI2cDevice(I2cDevices[1], kI2cLm75, 0x48, 4);
  I2cDevicesChanged = true;
}

std::string I2cDeviceSettingLine(const I2cDevice& d) {
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, "%d,%d,%d,%.2f,%d,%d,%d,%d,%lld", d.Kind, d.Address, d.RegisterCount,
                d.Temperature, d.PcfInputs, d.Lm75Config, d.Lm75Thyst, d.Lm75Tos,
                static_cast<long long>(d.RtcOffset));
  return buffer;
}

void LoadI2cDevices(const SettingReader& read, std::vector<Text>& notes) {
  std::string value;
  int64_t count = read("Count", value) ? FieldNumber(value) : -1;
  if (count < 0) {
    SetDefaultI2cDevices();
    return;
  }
  if (count > kI2cMaxDevices) count = kI2cMaxDevices;
  I2cDeviceCount = 0;
  for (int i = 0; i < count; ++i) {
    const std::string key = "Dev" + std::to_string(i);
    if (!read(key, value) || value.empty()) continue;
    const std::vector<std::string> f = SplitFields(value);
    auto field = [&](size_t n) { return n < f.size() ? FieldNumber(f[n]) : 0; };
    const int64_t kind = field(0), address = field(1);
    // A device the window could not have made is never put on the bus.
    if (kind < kI2cDs3231 || kind > kI2cGeneric || address < 8 || address > 119 ||
        FindI2cDevice(static_cast<int>(address)) >= 0) {
      notes.push_back(u"I2C settings: " + BytesToText(key) + u" dropped (kind " + IntToText(kind) + u", address " +
                      IntToText(address) + u" cannot be used)");
      continue;
    }
    I2cDevice& d = I2cDevices[I2cDeviceCount++];
    InitI2cDevice(d, static_cast<int>(kind), static_cast<int>(address), static_cast<int>(field(2)));
    if (f.size() > 3) {
      const double t = std::strtod(f[3].c_str(), nullptr);
      d.Temperature = std::isfinite(t) ? t : 22.5;
    }
    d.PcfInputs = static_cast<int>(field(4) & 255);
    d.Lm75Config = static_cast<int>(field(5) & 255);
    d.Lm75Thyst = static_cast<int>(field(6) & 0xFFFF);
    d.Lm75Tos = static_cast<int>(field(7) & 0xFFFF);
    d.RtcOffset = field(8);
    if (read("Mem" + std::to_string(i), value)) {
      const size_t pairs = std::min(value.size() / 2, static_cast<size_t>(kI2cMemoryBytes));
      for (size_t j = 0; j < pairs; ++j) {
        d.Memory[j] = static_cast<uint8_t>(std::strtol(value.substr(2 * j, 2).c_str(), nullptr, 16));
      }
    }
  }
  I2cDevicesChanged = true;
}

void SaveI2cDevices(const SettingWriter& write) {
  write("Count", std::to_string(I2cDeviceCount));
  for (int i = 0; i < I2cDeviceCount; ++i) {
    const I2cDevice& d = I2cDevices[i];
    write("Dev" + std::to_string(i), I2cDeviceSettingLine(d));
    if (d.Kind == kI2cEeprom || d.Kind == kI2cGeneric) {
      std::string mem;
      const int size = I2cDeviceSize(d);
      mem.reserve(static_cast<size_t>(size) * 2);
      char two[4];
      for (int j = 0; j < size; ++j) {
        std::snprintf(two, sizeof two, "%02X", d.Memory[j]);
        mem += two;
      }
      write("Mem" + std::to_string(i), mem);
    }
  }
}

// ---- Byte lists of bus statements ----------------------------------------

namespace {
// The low bits (mask) of a number's whole part; 0 for one no integer holds.
int DataBits(double v, int mask) {
  return static_cast<int>(static_cast<int64_t>(std::isfinite(v) && InInt64Range(v) ? std::trunc(v) : 0) & mask);
}
// A number item gives one byte (its bits under the mask), a text item each
// of its characters (no more than the count needs, and a little over).
void AddWriteValue(const ValueRecord& value, int64_t count, int mask, ByteList& out) {
  if (value.Kind() != 1) {
    out.push_back(DataBits(value.Number(), mask));
    return;
  }
  for (char16_t c : value.Str()) {
    out.push_back(c & mask);
    if (static_cast<int64_t>(out.size()) > count + 255) break;  // no need to hold more
  }
}

}  // namespace

// Each item's value is kept in the argument list where no whole array can
// stand in it; from an item that may be one on, the text is read.
void CollectWriteData(CommandArguments& a, int64_t count, ByteList& out, int mask) {
  out.clear();
  if (count < 0) count = 0;
  out.reserve(size_t(std::min<int64_t>(count, 4096)));  // (the usual counts in one go)
  for (;;) {
    if (a.Kept() && !a.MayHoldArrays()) {
      ValueRecord value;
      a.Value(value);
      if (ErrorPending) return;
      AddWriteValue(value, count, mask, out);
      if (!a.MatchComma()) break;
      continue;
    }
    a.ReadTextFromHere();
    const int saved = ParsePos;
    const Text name = ReadName();
    if (!name.empty() && MatchChar(u'(') && MatchChar(u')')) {
      VariableRecord* desc = FindVariable(name + u"()");
      if (desc == nullptr) {
        RaiseError(u"Array " + name + u" is not declared");
        return;
      }
      const int64_t elements = ArrayElementCount(*desc);
      if (elements < count) {
        RaiseError(u"Array " + name + u" is too small for " + IntToText(count) + u" bytes");
        return;
      }
      const VariableRecord shape = ShapeOf(*desc);
      for (int64_t k = 0; static_cast<int64_t>(out.size()) < count; ++k) {
        VariableRecord* e = FindVariable(ArrayElementName(name, shape, k));
        out.push_back(DataBits(e != nullptr && e->Kind == 0 ? e->Number() : 0, mask));
      }
    } else {
      ParsePos = saved;
      ValueRecord value;
      EvalExpression(value);
      if (ErrorPending) return;
      AddWriteValue(value, count, mask, out);
    }
    if (!a.MatchComma()) break;
  }
  if (static_cast<int64_t>(out.size()) > count) out.resize(static_cast<size_t>(count));
  if (static_cast<int64_t>(out.size()) < count) {
    RaiseError(u"Not enough data: " + IntToText(count) + u" bytes needed, " + IntToText(static_cast<int64_t>(out.size())) +
               u" given");
  }
}

namespace {
// The received bytes stored in the array `name` (`desc` as a look-up by
// name finds it, in `scope`; `own` its record in the scope's map where that
// is known), which must hold them all.
void StoreBytesInArray(const Text& name, int scope, const VariableRecord& desc, VariableRecord* own,
                       const ByteList& bytes) {
  if (ArrayElementCount(desc) < static_cast<int64_t>(bytes.size())) {
    RaiseError(u"Array " + name + u" is too small");
    return;
  }
  const int kind = desc.Kind, isInteger = desc.IsInteger;
  const VariableRecord shape = ShapeOf(desc);
  if (kind != 1) {
    // A number array takes the bytes straight into its elements.
    const std::vector<double> numbers(bytes.begin(), bytes.end());
    if (own != nullptr && own->Dims == shape.Dims)
      StoreFlatNumbersInto(*own, numbers);
    else
      StoreFlatNumbers(scope, name, shape, numbers);
    return;
  }
  ValueRecord value;
  for (size_t k = 0; k < bytes.size() && !ErrorPending; ++k) {
    SetStringResult(value, Text(1, static_cast<char16_t>(bytes[k])));
    StoreVariableInScope(scope, ArrayElementName(name, shape, static_cast<int64_t>(k)), kind, isInteger, value);
  }
}

// A string variable takes every byte, a numeric one the first (0 for none).
void StoreBytesInVariable(VarRef& target, const ByteList& bytes) {
  ValueRecord value;
  if (target.Kind() == 1) {
    Text text;
    for (int b : bytes) text += static_cast<char16_t>(b);
    SetStringResult(value, text);
  } else {
    MakeNumberValue(value, bytes.empty() ? 0 : bytes[0]);
  }
  AssignVariable(target, value);
}
}  // namespace

void StoreReceivedBytes(const ByteList& bytes) {
  const int saved = ParsePos;
  const Text name = ReadName();
  if (name.empty()) {
    RaiseError("Variable expected for the received data");
    return;
  }
  if (MatchChar(u'(') && MatchChar(u')')) {
    const int scope = FindVariableScope(name + u"()");
    VariableRecord* desc = scope < 0 ? nullptr : FindVariable(name + u"()");
    if (desc == nullptr) {
      RaiseError(u"Array " + name + u" is not declared");
      return;
    }
    StoreBytesInArray(name, scope, *desc, nullptr, bytes);
    return;
  }
  ParsePos = saved;
  VarRef target = ParseVariableRef();
  if (target == nullptr || ErrorPending) return;
  StoreBytesInVariable(target, bytes);
}

// A whole array or a variable kept in the argument list is found through
// it; any other target is read from the text.
void StoreReceivedBytes(CommandArguments& a, const ByteList& bytes) {
  const Text* name = nullptr;
  VariableRecord* record = nullptr;
  int scope = 0;
  if (a.TargetHere()) {
    VarRef target = a.Target();
    if (target != nullptr && !ErrorPending) StoreBytesInVariable(target, bytes);
    return;
  }
  if (!a.PeekWholeArray(name, record, scope)) {
    a.ReadTextFromHere();
    StoreReceivedBytes(bytes);
    return;
  }
  a.PassWord();
  if (record == nullptr) {
    RaiseError(u"Array " + *name + u" is not declared");
    return;
  }
  StoreBytesInArray(*name, scope, *Resolved(record), record, bytes);
}

// ---- The I2C and I2C2 statements -----------------------------------------

namespace {
// Whether the variable or element named at the cursor holds a number,
// found without evaluating anything or making a variable: an existing
// record's kind, else the kind a new variable of that name would get. False
// for anything a store judges itself (no name, a structure member, an array
// not declared).
bool NamesNumericVariable() {
  const Text name = ReadName();
  if (name.empty() || name.find(u'.') != Text::npos) return false;
  const bool element = PeekCode() == u'(';
  const Text key = element ? name + u"()" : name;
  if (FindVariableScope(key) >= 0) {
    const VariableRecord* record = FindVariable(key);
    return record != nullptr && record->Kind == 0;
  }
  if (element || (OptionDefault == 3 && name.back() != u'%' && name.back() != u'!')) return false;
  int kind, isInteger;
  TypeFromSuffix(name, kind, isInteger);
  return kind == 0;
}

// I2C READ's target looked at before the transfer, so that one that cannot
// take `count` bytes reads nothing from the device: an array needs as many
// elements, a numeric variable holds one byte (a string variable takes
// them all). The cursor is left where it was; false after an error. A
// whole array kept in the argument list is found through it.
bool ReceiveTargetHolds(CommandArguments& a, int bus, int64_t count) {
  const Text* kept = nullptr;
  VariableRecord* record = nullptr;
  int scope = 0;
  if (a.PeekWholeArray(kept, record, scope)) {
    if (record != nullptr && ArrayElementCount(*Resolved(record)) < count) RaiseError(u"Array " + *kept + u" is too small");
    return !ErrorPending;
  }
  if (count <= 1 && a.TargetHere()) return true;  // (any variable holds one byte)
  a.ReadTextFromHere();
  const int saved = ParsePos;
  const Text name = ReadName();
  if (MatchChar(u'(') && MatchChar(u')')) {
    VariableRecord* desc = FindVariableScope(name + u"()") < 0 ? nullptr : FindVariable(name + u"()");
    if (desc != nullptr && ArrayElementCount(*desc) < count) RaiseError(u"Array " + name + u" is too small");
  } else if (count > 1) {
    ParsePos = saved;
    if (NamesNumericVariable())
      RaiseError(StatementName(bus, u"READ") + u": " + IntToText(count) + u" bytes need an array or a string variable");
  }
  ParsePos = saved;
  return !ErrorPending;
}
}  // namespace

void I2cCommand(int bus, TextView rest) {
  ParseRestInPlace(rest);
  const Text& word = ReadKeptName();
  if (word == u"OPEN") {
    // The speed in kHz; the time-out is not needed on the simulated bus.
    CommandArguments a;
    const double speed = a.Number();
    if (!ErrorPending && !IsI2cSpeed(speed))
      RaiseError(BusName(bus) + u" OPEN: the speed must be 100, 400 or 1000 kHz");
    if (!ErrorPending && a.MatchComma()) a.Number();
    a.ExpectEnd();
    if (!ErrorPending && RequireBusPins(BusName(bus), BusName(bus) + u" OPEN")) I2cBusOpen[bus] = true;
  } else if (word == u"CLOSE") {
    ExpectKeptEnd();
    if (ErrorPending) return;
    I2cBusOpen[bus] = false;
    ReleaseBusPins(BusName(bus));
  } else if (word == u"CHECK") {
    if (!RequireOpen(bus)) return;
    int64_t address = 0;
    CommandArguments a;
    if (!ReadBusAddress(a, bus, u"CHECK", address)) return;
    a.ExpectEnd();
    if (ErrorPending) return;
    const bool found = FindI2cDevice(static_cast<int>(address)) >= 0;
    I2cAck = found ? 0 : 1;
    LogI2cTransfer(bus, static_cast<int>(address), false, found, ByteList());
  } else if (word == u"WRITE") {
    if (!RequireOpen(bus)) return;
    int64_t address, count;
    CommandArguments a;
    if (!ReadTransferHead(a, bus, u"WRITE", address, count)) return;
    ByteList bytes;
    CollectWriteData(a, count, bytes);
    a.ExpectEnd();
    if (ErrorPending) return;
    const bool ack = I2cDeviceWrite(static_cast<int>(address), bytes) == 1;
    LogI2cTransfer(bus, static_cast<int>(address), false, ack, bytes);
    I2cAck = ack ? 0 : 1;
  } else if (word == u"READ") {
    if (!RequireOpen(bus)) return;
    int64_t address, count;
    CommandArguments a;
    if (!ReadTransferHead(a, bus, u"READ", address, count)) return;
    if (!ReceiveTargetHolds(a, bus, count)) return;
    ByteList bytes;
    const bool ack = I2cReadBytes(static_cast<int>(address), static_cast<int>(count), bytes) == 1;
    LogI2cTransfer(bus, static_cast<int>(address), true, ack, bytes);
    I2cAck = ack ? 0 : 1;
    if (!ack) {
      ParsePos = ParseEnd + 1;  // nobody answered: the variable is left alone
      return;
    }
    StoreReceivedBytes(a, bytes);
    a.ExpectEnd();
  } else if (word == u"SLAVE") {
    I2cSlaveCommand(bus);
  } else {
    RaiseError(u"Expected OPEN, WRITE, READ, CHECK or CLOSE after " + BusName(bus));
  }
}

void ResetI2cForRun() {
  I2cBusOpen[1] = I2cBusOpen[2] = false;
  I2cAck = 0;
}

void ResetI2cBus() {
  ResetI2cForRun();
  SetDefaultI2cDevices();
  I2cDevicesChanged = false;
  I2cBusLogOn = true;
}

namespace {
// The bus holds the default devices from start-up until the settings (or
// the window) say otherwise, also in headless runs.
[[maybe_unused]] const bool kDefaultBusMade = (SetDefaultI2cDevices(), true);
}  // namespace
