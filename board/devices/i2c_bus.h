// The simulated I2C bus: up to 16 slave devices of five kinds that both of
// the program's controllers (I2C and I2C2) reach, the I2C statements, the
// bus log line, the settings group and the byte lists of bus transfers.
#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "interp/program/text.h"

enum I2cKind { kI2cDs3231 = 1, kI2cLm75 = 2, kI2cPcf8574 = 3, kI2cEeprom = 4, kI2cGeneric = 5 };
constexpr int kI2cMaxDevices = 16;
constexpr int kI2cMemoryBytes = 4096;
constexpr int kDs3231Registers = 19;
constexpr int kDs3231Control = 14, kDs3231Status = 15;
constexpr int kDs3231PowerOnControl = 0x1C, kDs3231PowerOnStatus = 0x88;  // status: OSF and EN32kHz
// A temperature conversion forced by CONV takes the datasheet's typical
// conversion time (tCONV 125 ms, at most 200 ms).
constexpr int64_t kDs3231ConversionMs = 125;
constexpr int kI2cBusLogMaxLines = 2000;

struct I2cDevice {
  int Kind = kI2cGeneric;
  int Address = 0;
  int RegisterCount = 16;
  int Pointer = 0;
  double Temperature = 22.5;
  int64_t RtcOffset = 0;
  // DS3231: what the day-of-week register adds to the calendar's day of the
  // week (0 to 6; 0 gives Sunday = 1), and the chip time up to which the
  // alarms were compared (INT64_MIN before the first look).
  int RtcDayShift = 0;
  int64_t RtcAlarmsComparedTo = INT64_MIN;
  // DS3231: whether a conversion forced by CONV runs, and the ms clock at
  // which it ends (CONV and BSY read 1 until then).
  bool RtcConverting = false;
  int64_t RtcConversionEndMs = 0;
  int Lm75Config = 0;
  int Lm75Thyst = 19200;
  int Lm75Tos = 20480;
  int PcfInputs = 255;
  int PcfLatch = 255;
  // kI2cMemoryBytes once the device is set up (InitI2cDevice): the table's
  // unused places hold none.
  std::vector<uint8_t> Memory;
};

extern I2cDevice I2cDevices[kI2cMaxDevices];
extern int I2cDeviceCount;
extern bool I2cBusOpen[3];  // index 1 I2C, 2 I2C2
extern bool I2cDevicesChanged;
extern bool I2cBusLogOn;

using ByteList = std::vector<int>;

void InitI2cDevice(I2cDevice& device, int kind, int address, int registers);
int FindI2cDevice(int address);
int I2cDeviceSize(const I2cDevice& device);
int RegisterWidthBits(const I2cDevice& device, int reg);
Text I2cDeviceTypeName(int kind);
// One master write / read transfer: 1 acknowledged, 0 no device there.
int I2cDeviceWrite(int address, const ByteList& bytes);
int I2cReadBytes(int address, int count, ByteList& out);
void I2cDeviceSetRegister(I2cDevice& device, int reg, int64_t value);
int64_t I2cReadRegister(const I2cDevice& device, int reg);

// Per-kind behaviour, one file per model.
void Ds3231Write(I2cDevice& d, const ByteList& bytes);
int Ds3231ReadByte(I2cDevice& d);
void Ds3231SetRegister(I2cDevice& d, int reg, int64_t value);
void UpdateRtcRegisters(I2cDevice& d);
void Ds3231RegistersToOffset(I2cDevice& d);
// Sets the chip's clock (seconds ahead of the PC's local clock) as RTC
// SETTIME does: the day of the week becomes the calendar's (Sunday = 1);
// alarms are compared from the new time on.
void SetRtcOffset(I2cDevice& d, int64_t offset);
// The hour of a DS3231 hour register (time or alarm), 0 to 23: 12-hour form
// when bit 6 is set (bit 5 PM), else 24-hour BCD.
int Ds3231RegisterHour(int reg);
// The PC's present local time as a date value (without the program's offset).
int64_t PcLocalNow();
void Lm75Write(I2cDevice& d, const ByteList& bytes);
int Lm75ReadByte(I2cDevice& d, int byteNumber);
void Lm75SetRegister(I2cDevice& d, int reg, int64_t value);
int64_t Lm75ReadRegister(const I2cDevice& d, int reg);
int64_t Lm75TempRegister(double celsius);
void Pcf8574Write(I2cDevice& d, const ByteList& bytes);
int Pcf8574ReadByte(const I2cDevice& d);
void Pcf8574SetRegister(I2cDevice& d, int reg, int64_t value);
int64_t Pcf8574ReadRegister(const I2cDevice& d, int reg);
void EepromWrite(I2cDevice& d, const ByteList& bytes);
int EepromReadByte(I2cDevice& d);

int BinaryToBcd(int v);
int BcdToBinary(int b);
int64_t SignExtend16(int64_t v);

// "I2C" for bus 1, "I2C2" for bus 2; a byte as two upper-case hex digits.
Text I2cBusName(int bus);
Text HexTwoDigits(int v);

// The bus log: the I2C Devices window installs the writer of its log (none
// while the window does not exist).
using I2cLogWriter = void (*)(const Text& line);
extern I2cLogWriter I2cBusLogHook;
void LogI2cTransfer(int bus, int address, bool read, bool acknowledged, const ByteList& bytes);
// Lines of a log that keeps at most kI2cBusLogMaxLines (oldest dropped).
void AppendBoundedLog(std::vector<Text>& lines, const Text& line, size_t maxLines);

// The device list changed (a device added by RTC): the window refills.
extern void (*I2cDeviceListChangedHook)();

// Settings group I2CDevices, through a reader and a writer of keys.
using SettingReader = std::function<bool(const std::string& key, std::string& value)>;
using SettingWriter = std::function<void(const std::string& key, const std::string& value)>;
void SetDefaultI2cDevices();
// Reads the group; devices with a kind or address that cannot be used are
// dropped and each is described in notes.
void LoadI2cDevices(const SettingReader& read, std::vector<Text>& notes);
void SaveI2cDevices(const SettingWriter& write);
std::string I2cDeviceSettingLine(const I2cDevice& device);

class CommandArguments;

// Byte lists of bus statements: the data items read through the argument
// cursor, the received bytes stored at the parse cursor.
void CollectWriteData(CommandArguments& a, int64_t count, ByteList& out, int mask = 255);
void StoreReceivedBytes(const ByteList& bytes);
// The same at the cursor of an argument list.
void StoreReceivedBytes(CommandArguments& a, const ByteList& bytes);

// The RTC statement's DS3231: index, or -1 after raising an error.
int EnsureRtcDevice();
void I2cSlaveCommand(int bus);

// Run start and end: buses closed, MM.I2C 0.
void ResetI2cForRun();
// Test support: the default bus, nothing open.
void ResetI2cBus();
