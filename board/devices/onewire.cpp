// The 1-Wire bus model and the ONEWIRE statement. There is one DS18B20 on
// the bus, and it answers on every pin: the bus state is shared.
#include "board/devices/onewire.h"

#include <cmath>
#include <vector>

#include "board/devices/i2c_bus.h"
#include "board/pins.h"
#include "board/services.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/statements/data.h"
#include "interp/values/variables.h"

double Ds18b20Temperature = 21.5;
int Ds18b20NoSensor = 0;
int Ds18b20Raw = kDs18b20PowerOnRaw;
int Ds18b20Th = kDs18b20PowerOnTh, Ds18b20Tl = kDs18b20PowerOnTl, Ds18b20Config = kDs18b20PowerOnConfig;
int Ds18b20Alarm = 1;  // the power-on 85 °C is above TH
int Ds18b20EepromTh = kDs18b20PowerOnTh, Ds18b20EepromTl = kDs18b20PowerOnTl,
    Ds18b20EepromConfig = kDs18b20PowerOnConfig;
int Ds18b20Converting = 0;
int64_t Ds18b20ConversionDueUs = 0;
std::deque<int> OneWireReplies;
int OneWirePresent = 0;
int OneWireFunctionPhase = 0;
int OneWireSkipBytes = 0;
int OneWireScratchpadBytes = 0;
int OneWireConvertStatus = 0;
int OneWireSearching = 0, OneWireSearchBit = 0, OneWireSearchStep = 0, OneWireDeselected = 0;

namespace {

const char kUsage[] =
    "Use ONEWIRE RESET pin, ONEWIRE WRITE pin, flag, length, data ... or ONEWIRE READ pin, flag, length, var ...";

// The usage as a text, made once: a transfer checks its commas against it.
const Text& UsageText() {
  static const Text usage = BytesToText(kUsage);
  return usage;
}
constexpr int kRomBytes = 8;

// The reading a running conversion gives when it is done.
int pendingRaw = kDs18b20PowerOnRaw;

// Bits written one at a time make a byte; a byte read out one bit at a time.
int writeBits = 0, writeBitCount = 0;
int readByte = 0, readBitsLeft = 0;

// PIN(TEMP) gives the chip's temperature, which follows the sensor's.
double SensorTemperature() { return Ds18b20Temperature; }
[[maybe_unused]] const bool kSourceInstalled = (ChipTemperatureSource = SensorTemperature, true);

Text HexByteText(int v) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  return Text{kDigits[(v >> 4) & 15], kDigits[v & 15]};
}

// CONVERT T: the reading is taken now at the configured resolution and
// reaches the scratchpad when the conversion time has passed.
void StartConversion() {
  pendingRaw = Ds18b20Convert(Ds18b20Temperature, Ds18b20Config);
  Ds18b20Converting = 1;
  Ds18b20ConversionDueUs = MsClock() * 1000 + Ds18b20ConversionUs(Ds18b20Config);
}

// A conversion whose time has passed puts its reading in the scratchpad and
// sets the alarm flag from it; called before the sensor answers anything.
void FinishConversion() {
  if (!Ds18b20Converting || MsClock() * 1000 < Ds18b20ConversionDueUs) return;
  Ds18b20StoreReading(pendingRaw);
}

// Read slots right after CONVERT T give 0 while it runs and 1 once done;
// -1 when the sensor is not telling (a reply is queued or another command
// came).
int ConversionStatusBit() {
  if (!OneWireConvertStatus || !OneWireReplies.empty()) return -1;
  FinishConversion();
  return Ds18b20Converting ? 0 : 1;
}

// RECALL E2 and power-on: TH, TL and the configuration from the EEPROM.
void RecallEeprom() {
  Ds18b20Th = Ds18b20EepromTh;
  Ds18b20Tl = Ds18b20EepromTl;
  Ds18b20Config = Ds18b20EepromConfig;
}

void StartSearch(bool alarm) {
  OneWireSearching = 1;
  OneWireSearchBit = 0;
  OneWireSearchStep = 0;
  if (alarm && !Ds18b20Alarm) OneWireDeselected = 1;
  LogActivity(u"ONEWIRE: SEARCH ROM started");
}

void RomCommand(int byte) {
  switch (byte) {
    case 0x33: {
      int rom[kRomBytes - 1];
      for (int i = 0; i < kRomBytes - 1; ++i) rom[i] = RomCodeByte(i);
      QueueOneWireReply(rom, kRomBytes - 1);
      break;
    }
    case 0x55: OneWireSkipBytes = kRomBytes; break;
    case 0xCC: break;
    case 0xF0:
    case 0xEC:
      StartSearch(byte == 0xEC);
      return;  // the next bytes are still ROM commands
    default:
      LogActivity(u"ONEWIRE: ROM command &H" + HexByteText(byte) + u" is not simulated");
      break;
  }
  OneWireFunctionPhase = 1;
}

void FunctionCommand(int byte) {
  OneWireConvertStatus = byte == 0x44 ? 1 : 0;
  switch (byte) {
    case 0x44: StartConversion(); break;
    case 0xBE: {
      const int pad[8] = {Ds18b20Raw & 255, (Ds18b20Raw >> 8) & 255, Ds18b20Th, Ds18b20Tl, Ds18b20Config,
                          0xFF, 0x0C, 0x10};
      QueueOneWireReply(pad, 8);
      break;
    }
    case 0x4E: OneWireScratchpadBytes = 3; break;
    case 0xB4: OneWireReplies.push_back(0xFF); break;
    case 0x48:  // COPY SCRATCHPAD
      Ds18b20EepromTh = Ds18b20Th;
      Ds18b20EepromTl = Ds18b20Tl;
      Ds18b20EepromConfig = Ds18b20Config;
      break;
    case 0xB8: RecallEeprom(); break;  // RECALL E2: done at once, read slots give 1
    default:
      LogActivity(u"ONEWIRE: function command &H" + HexByteText(byte) + u" is not simulated");
      break;
  }
}

// WRITE SCRATCHPAD's data: TH, TL, then the configuration, of which only
// the resolution bits can be written (bit 7 reads 0, bits 4 to 0 read 1).
void WriteScratchpadByte(int byte) {
  const int index = 3 - OneWireScratchpadBytes--;
  if (index == 0) Ds18b20Th = byte;
  else if (index == 1) Ds18b20Tl = byte;
  else Ds18b20Config = (byte & 0x60) | 0x1F;
}

void ClearBitAssembly() { writeBits = writeBitCount = readByte = readBitsLeft = 0; }

// ONEWIRE WRITE / READ pin, flag, length, items: the items are read one by
// one after the optional reset before them, through the list kept per
// place (READ's targets too).
void Transfer(bool write, CommandArguments& a) {
  const int gp = ParsePinArg(a);
  if (gp < 0 || ErrorPending) return;
  if (!a.ExpectComma(UsageText())) return;
  const int64_t flag = RoundHalfAway(a.Number());
  if (ErrorPending || !a.ExpectComma(UsageText())) return;
  const int64_t length = RoundHalfAway(a.Number());
  if (ErrorPending) return;
  const bool bitMode = (flag & 4) != 0;
  std::vector<int64_t> values;
  if (write) {
    // Every data item is read before anything goes out on the bus.
    for (int64_t k = 0; k < length; ++k) {
      if (!a.ExpectComma(UsageText())) return;
      values.push_back(RoundHalfAway(a.Number()));
      if (ErrorPending) return;
    }
    a.ExpectEnd();
    if (ErrorPending) return;
  }
  if (flag & 1) OneWireReset(gp);
  Text log;
  if (write) {
    for (int64_t v : values) {
      if (OneWirePresent) {
        if (bitMode) OneWireWriteBit(static_cast<int>(v & 1));
        else OneWireWriteByte(static_cast<int>(v & 255));
      }
      log += u" " + HexByteText(static_cast<int>(v & 255));
    }
  } else {
    for (int64_t k = 0; k < length; ++k) {
      if (!a.ExpectComma(UsageText())) return;
      VarRef target = a.Target();
      if (target == nullptr || ErrorPending) return;
      int v;
      if (bitMode) {
        v = OneWirePresent ? OneWireReadBit() : 1;
      } else if (const int status = OneWirePresent ? ConversionStatusBit() : -1; status >= 0) {
        v = status * 255;  // eight read slots of the conversion's state
      } else if (OneWirePresent && !OneWireReplies.empty()) {
        v = OneWireReplies.front();
        OneWireReplies.pop_front();
      } else {
        v = 255;
      }
      ValueRecord value;
      MakeNumberValue(value, v);
      AssignVariable(target, value);
      if (ErrorPending) return;
      log += u" " + HexByteText(v);
    }
    a.ExpectEnd();
    if (ErrorPending) return;
  }
  if (flag & 2) OneWireReset(gp);
  LogActivity(u"ONEWIRE " + Text(write ? u"WRITE" : u"READ") + u" GP" + IntToText(gp) + u":" + log);
}

}  // namespace

void Ds18b20StoreReading(int raw) {
  Ds18b20Converting = 0;
  Ds18b20Raw = raw;
  Ds18b20Alarm = Ds18b20AlarmCondition(Ds18b20Raw, Ds18b20Th, Ds18b20Tl);
}

uint8_t RomCodeByte(int n) {
  static const int kRom[kRomBytes - 1] = {0x28, 'V', 'A', 'N', 'T', 'R', 0};
  if (n < 0 || n >= kRomBytes) return 0;
  if (n < kRomBytes - 1) return static_cast<uint8_t>(kRom[n]);
  return static_cast<uint8_t>(OneWireCrc8(kRom, kRomBytes - 1));
}

// The sensor measures in 1/16 °C; at 9, 10 or 11 bits (configuration bits
// 6 and 5 = 0, 1, 2) the lowest 3, 2 or 1 bits of the register are 0.
int Ds18b20Convert(double celsius, int config) {
  const int raw = static_cast<int>(RoundHalfAway(celsius * 16));
  const int undefinedBits = 3 - ((config >> 5) & 3);
  return raw & ~((1 << undefinedBits) - 1);
}

// TH and TL are single signed bytes, so only bits 11 to 4 of the reading
// take part.
int Ds18b20AlarmCondition(int raw, int th, int tl) {
  const int whole = raw >> 4;
  const int high = static_cast<int8_t>(th & 255), low = static_cast<int8_t>(tl & 255);
  return whole >= high || whole <= low ? 1 : 0;
}

int RomCodeBit(int n) { return (RomCodeByte(n / 8) >> (n % 8)) & 1; }

int OneWireCrc8(const int* bytes, int count) {
  int crc = 0;
  for (int i = 0; i < count; ++i) {
    int b = bytes[i] & 255;
    for (int bit = 0; bit < 8; ++bit) {
      const int mix = (crc ^ b) & 1;
      crc >>= 1;
      if (mix) crc ^= 0x8C;
      b >>= 1;
    }
  }
  return crc;
}

void QueueOneWireReply(const int* bytes, int count) {
  for (int i = 0; i < count; ++i) OneWireReplies.push_back(((bytes[i] % 256) + 256) % 256);
  OneWireReplies.push_back(OneWireCrc8(bytes, count));
}

void OneWireReset(int gp) {
  FinishConversion();
  OneWireReplies.clear();
  OneWireFunctionPhase = OneWireSkipBytes = OneWireScratchpadBytes = OneWireConvertStatus = 0;
  OneWireSearching = OneWireSearchBit = OneWireSearchStep = OneWireDeselected = 0;
  ClearBitAssembly();
  OneWirePresent = Ds18b20NoSensor ? 0 : 1;
  ClaimPin(gp, u"ONEWIRE");
}

void OneWireWriteByte(int byte) {
  byte &= 255;
  FinishConversion();
  if (OneWireSkipBytes > 0) {
    --OneWireSkipBytes;
  } else if (OneWireScratchpadBytes > 0) {
    WriteScratchpadByte(byte);
  } else if (!OneWireFunctionPhase) {
    RomCommand(byte);
  } else {
    FunctionCommand(byte);
  }
}

void OneWireWriteBit(int bit) {
  bit &= 1;
  if (!OneWireSearching) {
    writeBits |= bit << writeBitCount;
    if (++writeBitCount == 8) {
      const int byte = writeBits;
      writeBits = writeBitCount = 0;
      OneWireWriteByte(byte);
    }
    return;
  }
  if (OneWireSearchStep != 2) return;
  if (bit != RomCodeBit(OneWireSearchBit)) OneWireDeselected = 1;
  OneWireSearchStep = 0;
  if (++OneWireSearchBit < 64) return;
  OneWireSearching = 0;
  OneWireFunctionPhase = 1;
  if (OneWireDeselected) OneWirePresent = 0;
  LogActivity(u"ONEWIRE: SEARCH ROM finished");
}

// During a search a left-out sensor stays silent (the line reads 1) while
// the master's read, read, write rounds go on, so the search still ends
// after 64 rounds.
int OneWireReadBit() {
  if (OneWireSearching) {
    const int step = OneWireSearchStep;
    if (step < 2) OneWireSearchStep = step + 1;
    if (OneWireDeselected || step == 2) return 1;
    const int romBit = RomCodeBit(OneWireSearchBit);
    return step == 0 ? romBit : 1 - romBit;
  }
  if (readBitsLeft == 0) {
    const int status = ConversionStatusBit();
    if (status >= 0) return status;
    if (OneWireReplies.empty()) {
      readByte = 255;
    } else {
      readByte = OneWireReplies.front();
      OneWireReplies.pop_front();
    }
    readBitsLeft = 8;
  }
  const int bit = readByte & 1;
  readByte >>= 1;
  --readBitsLeft;
  return bit;
}

void OneWireCommand(const Text& rest) {
  SetParseText(rest);
  const Text word = ReadKeptName();
  CommandArguments a;
  if (word == u"RESET") {
    const int gp = ParsePinArg(a);
    if (gp < 0 || ErrorPending) return;
    a.ExpectEnd();
    if (ErrorPending) return;
    OneWireReset(gp);
    LogActivity(u"ONEWIRE RESET GP" + IntToText(gp) +
                (OneWirePresent ? Text(u": a DS18B20 answered")
                                : Text(u": no device (No sensor is ticked in the DS18B20 window)")));
  } else if (word == u"WRITE" || word == u"READ") {
    Transfer(word == u"WRITE", a);
  } else {
    RaiseError(kUsage);
  }
}

void ResetOneWireForRun() {
  OneWireReplies.clear();
  OneWireFunctionPhase = 0;
  OneWireSkipBytes = 0;
  OneWireScratchpadBytes = 0;
  OneWireConvertStatus = 0;
  Ds18b20Converting = 0;
  Ds18b20Raw = kDs18b20PowerOnRaw;
  RecallEeprom();
  Ds18b20Alarm = Ds18b20AlarmCondition(Ds18b20Raw, Ds18b20Th, Ds18b20Tl);
}

void ResetOneWire() {
  Ds18b20EepromTh = kDs18b20PowerOnTh;
  Ds18b20EepromTl = kDs18b20PowerOnTl;
  Ds18b20EepromConfig = kDs18b20PowerOnConfig;
  ResetOneWireForRun();
  Ds18b20Temperature = 21.5;
  Ds18b20NoSensor = 0;
  OneWirePresent = 0;
  OneWireSearching = OneWireSearchBit = OneWireSearchStep = OneWireDeselected = 0;
  ClearBitAssembly();
}
