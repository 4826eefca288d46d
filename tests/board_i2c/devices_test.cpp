// The simulated I2C devices: what each kind answers to master writes and
// reads, their registers, and the settings group they are kept in.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/devices/i2c_bus.h"
#include "board/services.h"
#include "interp/expressions/datetime.h"
#include "interp/run/runctl.h"
#include "support/program_run.h"

namespace {

class I2cDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInterpreterTables();
    ResetI2cBus();
    I2cDeviceCount = 0;
    ClockOffset = 0;
  }
  void TearDown() override {
    ResetI2cBus();
    ClockOffset = 0;
    UseRealClock();
    ClearError();
  }
  int Add(int kind, int address, int registers) {
    InitI2cDevice(I2cDevices[I2cDeviceCount], kind, address, registers);
    return I2cDeviceCount++;
  }
  ByteList Read(int address, int count) {
    ByteList out;
    EXPECT_EQ(I2cReadBytes(address, count, out), 1);
    return out;
  }
};

// One transfer of a device's script: a write of bytes, or a read of
// expected bytes.
struct Transfer {
  bool write;
  ByteList bytes;
};
struct DeviceScript {
  const char* what;
  int kind, registers;
  std::vector<Transfer> transfers;
};

TEST_F(I2cDevicesTest, RegisterTablePerKind) {
  const std::vector<DeviceScript> scripts = {
      {"LM75 at 22.5 reads high, low, high from the temperature register",
       kI2cLm75, 4, {{true, {0}}, {false, {0x16, 0x80, 0x16}}}},
      {"LM75 TOS written in a pair", kI2cLm75, 4, {{true, {3, 0x50, 0x00}}, {false, {0x50, 0x00}}}},
      {"LM75 default THYST", kI2cLm75, 4, {{true, {2}}, {false, {0x4B, 0x00}}}},
      {"LM75 config repeats", kI2cLm75, 4, {{true, {1, 0x06}}, {false, {0x06, 0x06}}}},
      {"LM75 pointer masked to 2 bits", kI2cLm75, 4, {{true, {5, 0x07}}, {false, {0x07}}}},
      {"LM75 data to the temperature register is ignored", kI2cLm75, 4,
       {{true, {0, 0x7F, 0x00}}, {false, {0x16, 0x80}}}},
      {"PCF8574 reads inputs AND latch", kI2cPcf8574, 3, {{true, {0x0F}}, {false, {0x0F}}}},
      {"PCF8574 every byte is the latch", kI2cPcf8574, 3, {{true, {0xFF, 0x3C}}, {false, {0x3C, 0x3C}}}},
      {"EEPROM starts erased", kI2cEeprom, 4096, {{true, {0, 0}}, {false, {0xFF, 0xFF}}}},
      {"EEPROM write then read back", kI2cEeprom, 4096,
       {{true, {0x01, 0x10, 1, 2, 3}}, {true, {0x01, 0x10}}, {false, {1, 2, 3}}}},
      {"EEPROM one-byte write keeps the low address", kI2cEeprom, 4096,
       {{true, {0x00, 0x22, 9}}, {true, {0x00}}, {false, {0xFF}}, {true, {0x00}}, {true, {0x00, 0x22}},
        {false, {9}}}},
      {"EEPROM write wraps within the last page; reads wrap at &HFFF", kI2cEeprom, 4096,
       {{true, {0x0F, 0xFF, 7, 8}}, {true, {0x0F, 0xFF}}, {false, {7, 0xFF}}, {true, {0x0F, 0xE0}},
        {false, {8}}}},
      {"EEPROM high address masked to 4 bits", kI2cEeprom, 4096,
       {{true, {0x10, 0x00, 5}}, {true, {0x00, 0x00}}, {false, {5}}}},
      {"generic of 10 registers: pointer 15 starts at 5", kI2cGeneric, 10,
       {{true, {15, 1, 2, 3, 4, 5, 6}}, {true, {5}}, {false, {1, 2, 3, 4, 5, 6}}}},
      {"generic wraps at its size", kI2cGeneric, 3, {{true, {2, 7, 8}}, {true, {2}}, {false, {7, 8, 0}}}},
  };
  for (const DeviceScript& s : scripts) {
    SCOPED_TRACE(s.what);
    I2cDeviceCount = 0;
    Add(s.kind, 0x30, s.registers);
    for (const Transfer& t : s.transfers) {
      if (t.write) EXPECT_EQ(I2cDeviceWrite(0x30, t.bytes), 1);
      else EXPECT_EQ(Read(0x30, static_cast<int>(t.bytes.size())), t.bytes);
    }
  }
}

// A write stays in its 32-byte page: past the page's end the address rolls
// over to the page's start (more than 32 bytes overwrite the first ones),
// and the next read goes on from there. Reads run across pages.
TEST_F(I2cDevicesTest, EepromWritesWrapWithinTheirPage) {
  const struct {
    const char* what;
    int start, count;
    std::vector<int> changed;  // the addresses written, in order
  } cases[] = {
      {"inside one page", 0x105, 4, {0x105, 0x106, 0x107, 0x108}},
      {"up to the page's end", 0x11C, 4, {0x11C, 0x11D, 0x11E, 0x11F}},
      {"past the page's end", 0x11E, 4, {0x11E, 0x11F, 0x100, 0x101}},
      {"a whole page from its middle", 0x210, 32, {}},
      {"34 bytes: the first two overwritten", 0x300, 34, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    I2cDeviceCount = 0;
    const int e = Add(kI2cEeprom, 0x50, 4096);
    ByteList write = {c.start >> 8, c.start & 255};
    for (int k = 0; k < c.count; ++k) write.push_back(k + 1);
    EXPECT_EQ(I2cDeviceWrite(0x50, write), 1);
    std::vector<int> expected(4096, 0xFF);
    const int page = c.start & ~31;
    for (int k = 0; k < c.count; ++k) expected[page + (c.start + k) % 32] = k + 1;
    for (size_t k = 0; k < c.changed.size(); ++k) EXPECT_EQ(expected[c.changed[k]], static_cast<int>(k) + 1);
    EXPECT_EQ(std::vector<int>(I2cDevices[e].Memory.begin(), I2cDevices[e].Memory.end()), expected);
    EXPECT_EQ(I2cDevices[e].Pointer, page + (c.start + c.count) % 32);
  }
  // A sequential read runs on over the page boundary.
  EXPECT_EQ(I2cDeviceWrite(0x50, {0x03, 0x1F}), 1);
  EXPECT_EQ(Read(0x50, 3), (ByteList{0x20, 0xFF, 0xFF}));
}

// CONV forces a conversion of 125 ms: CONV reads 1 (also after a 0 is
// written) and BSY is set until it ends, then both read 0; a conversion
// already running is not made longer.
TEST_F(I2cDevicesTest, Ds3231ConvClearsWhenTheConversionEnds) {
  UseSimulatedClock(5000);
  Add(kI2cDs3231, 0x68, 19);
  auto controlAndStatus = [&] {
    EXPECT_EQ(I2cDeviceWrite(0x68, {14}), 1);
    return Read(0x68, 2);
  };
  EXPECT_EQ(controlAndStatus(), (ByteList{0x1C, 0x88}));
  EXPECT_EQ(I2cDeviceWrite(0x68, {14, 0x3C}), 1);
  EXPECT_EQ(controlAndStatus(), (ByteList{0x3C, 0x8C}));
  AdvanceSimulatedClock(100);
  EXPECT_EQ(I2cDeviceWrite(0x68, {14, 0x1C, 0x08}), 1);  // OSF cleared; BSY is the chip's
  EXPECT_EQ(controlAndStatus(), (ByteList{0x3C, 0x0C}));
  AdvanceSimulatedClock(24);
  EXPECT_EQ(controlAndStatus(), (ByteList{0x3C, 0x0C}));
  AdvanceSimulatedClock(1);
  EXPECT_EQ(controlAndStatus(), (ByteList{0x1C, 0x08}));
  EXPECT_EQ(I2cDeviceWrite(0x68, {14, 0x3C}), 1);
  AdvanceSimulatedClock(60);
  EXPECT_EQ(I2cDeviceWrite(0x68, {14, 0x3C}), 1);
  AdvanceSimulatedClock(65);
  EXPECT_EQ(controlAndStatus(), (ByteList{0x1C, 0x08}));
  // A register edit in the I2C Devices window starts one as well, and the
  // window's refresh sees it end.
  I2cDeviceSetRegister(I2cDevices[0], 14, 0x3C);
  EXPECT_EQ(I2cReadRegister(I2cDevices[0], 15), 0x0C);
  AdvanceSimulatedClock(125);
  UpdateRtcRegisters(I2cDevices[0]);
  EXPECT_EQ(I2cReadRegister(I2cDevices[0], 14), 0x1C);
}

// The century bit (month register bit 7) turns over when the year register
// rolls from 99 to 00, and keeps what was written otherwise.
TEST_F(I2cDevicesTest, Ds3231CenturyBitTurnsWithTheYear) {
  const struct {
    int month, year;  // written with 31 December 23:59:59
    int64_t laterMs;
    int monthRead, yearRead;
  } cases[] = {
      {0x12, 0x99, 1000, 0x81, 0x00},  // 2099 to 2100
      {0x92, 0x99, 1000, 0x01, 0x00},  // 2199 to 2200
      {0x92, 0x99, 0, 0x92, 0x99},
      {0x92, 0x42, 1000, 0x81, 0x43},
      {0x12, 0x42, 1000, 0x01, 0x43},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + " " + std::to_string(c.year));
    UseSimulatedClock(5000);
    I2cDeviceCount = 0;
    Add(kI2cDs3231, 0x68, 19);
    EXPECT_EQ(I2cDeviceWrite(0x68, {0, 0x59, 0x59, 0x23, 1, 0x31, c.month, c.year}), 1);
    AdvanceSimulatedClock(c.laterMs);
    EXPECT_EQ(I2cDeviceWrite(0x68, {5}), 1);
    EXPECT_EQ(Read(0x68, 2), (ByteList{c.monthRead, c.yearRead}));
  }
}

TEST_F(I2cDevicesTest, MissingDeviceIsNotAcknowledged) {
  ByteList out = {1};
  EXPECT_EQ(I2cDeviceWrite(0x11, {1, 2}), 0);
  EXPECT_EQ(I2cReadBytes(0x11, 2, out), 0);
  EXPECT_TRUE(out.empty());
}

TEST_F(I2cDevicesTest, Ds3231KeepsTimeAsAnOffset) {
  Add(kI2cDs3231, 0x68, 19);
  // Pointer 0, then seconds to year: 31 December 2099 12:30:00 (BCD).
  EXPECT_EQ(I2cDeviceWrite(0x68, {0, 0x00, 0x30, 0x12, 1, 0x31, 0x12, 0x99}), 1);
  EXPECT_EQ(I2cDeviceWrite(0x68, {1}), 1);
  const ByteList time = Read(0x68, 6);
  EXPECT_EQ(ByteList(time.begin(), time.end()), (ByteList{0x30, 0x12, 1 /* as written */, 0x31, 0x12, 0x99}));
  const int64_t expected = DateNumberFromFields(DateFields{2099, 12, 31, 12, 30, 0});
  EXPECT_NEAR(static_cast<double>(PcLocalNow() + I2cDevices[0].RtcOffset), static_cast<double>(expected), 2);
  // A read that starts at register 18 wraps to register 0; control is &H1C.
  EXPECT_EQ(I2cDeviceWrite(0x68, {14}), 1);
  EXPECT_EQ(Read(0x68, 1), ByteList{0x1C});
  I2cDevices[0].Temperature = 25.6;
  EXPECT_EQ(I2cDeviceWrite(0x68, {17}), 1);
  EXPECT_EQ(Read(0x68, 2), (ByteList{25, 0x80}));
  I2cDevices[0].Temperature = -0.25;
  EXPECT_EQ(I2cDeviceWrite(0x68, {18}), 1);
  const ByteList wrap = Read(0x68, 2);
  EXPECT_EQ(wrap[0], 0xC0);
  EXPECT_EQ(I2cDevices[0].Pointer, 1);
  // An impossible date (31 February) leaves the clock where it was.
  const int64_t offset = I2cDevices[0].RtcOffset;
  EXPECT_EQ(I2cDeviceWrite(0x68, {4, 0x31, 0x02}), 1);
  EXPECT_NEAR(static_cast<double>(I2cDevices[0].RtcOffset), static_cast<double>(offset), 1);
  // Temperature registers written set the temperature.
  I2cDeviceSetRegister(I2cDevices[0], 17, 0xFF);
  I2cDeviceSetRegister(I2cDevices[0], 18, 0xC0);
  EXPECT_DOUBLE_EQ(I2cDevices[0].Temperature, -0.25);
}

// Time that passed while nobody looked (the clock runs on between runs):
// the alarm flags still tell whether a match fell into it, even years long.
TEST_F(I2cDevicesTest, Ds3231AlarmsMatchedWhileNobodyLooked) {
  const struct {
    const char* what;
    ByteList alarm1;  // registers 7 to 10
    int64_t gap;      // seconds
    int flags;
  } cases[] = {
      {"the 31st at midnight, over three years", {0, 0, 0, 0x31}, 3 * 366 * 86400LL, 1},
      {"the 31st at midnight, over ten years", {0, 0, 0, 0x31}, 3650 * 86400LL, 1},
      {"the 32nd never comes", {0, 0, 0, 0x32}, 3650 * 86400LL, 0},
      {"second 60 never comes", {0x60, 0x80, 0x80, 0x80}, 86400, 0},
      {"a Sunday at 25:00 never comes", {0, 0, 0x25, 0x41}, 30 * 86400LL, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    I2cDeviceCount = 0;
    Add(kI2cDs3231, 0x68, 19);
    ByteList write = {7};
    write.insert(write.end(), c.alarm1.begin(), c.alarm1.end());
    write.insert(write.end(), {0x80, 0x80, 0x80 /* alarm 2 every minute */, 0x1C, 0});
    EXPECT_EQ(I2cDeviceWrite(0x68, write), 1);
    I2cDevices[0].RtcOffset += c.gap;  // the clock ran on
    EXPECT_EQ(I2cDeviceWrite(0x68, {15}), 1);
    EXPECT_EQ(Read(0x68, 1), ByteList{c.flags | 2});
  }
}

TEST_F(I2cDevicesTest, Lm75TemperatureRegister) {
  struct Case {
    double celsius;
    int64_t reg;
  };
  for (const Case& c : std::vector<Case>{{25, 0x1900}, {-0.5, 0xFF80}, {22.5, 0x1680}, {0.25, 0x0080},
                                          {-55, 0xC900}, {125, 0x7D00}})
    EXPECT_EQ(Lm75TempRegister(c.celsius), c.reg) << c.celsius;
  const int i = Add(kI2cLm75, 0x48, 4);
  I2cDeviceSetRegister(I2cDevices[i], 0, 0xE700);
  EXPECT_DOUBLE_EQ(I2cDevices[i].Temperature, -25.0);
  I2cDeviceSetRegister(I2cDevices[i], 1, 10);
  EXPECT_EQ(I2cReadRegister(I2cDevices[i], 1), 10);
}

TEST_F(I2cDevicesTest, SettingsRoundTripAndValidation) {
  Add(kI2cDs3231, 0x68, 19);
  const int e = Add(kI2cEeprom, 0x50, 4096);
  I2cDevices[e].Memory[0] = 0x12;
  I2cDevices[e].Memory[4095] = 0xAB;
  const int g = Add(kI2cGeneric, 0x40, 4);
  I2cDevices[g].Memory[3] = 7;
  I2cDevices[g].Temperature = 21.456;
  std::map<std::string, std::string> group;
  SaveI2cDevices([&](const std::string& k, const std::string& v) { group[k] = v; });
  EXPECT_EQ(group["Count"], "3");
  EXPECT_EQ(group["Dev0"], "1,104,19,22.50,255,0,19200,20480,0");
  EXPECT_EQ(group.count("Mem0"), 0u);
  EXPECT_EQ(group["Mem1"].size(), 8192u);
  EXPECT_EQ(group["Mem2"], "00000007");
  EXPECT_EQ(group["Dev2"], "5,64,4,21.46,255,0,19200,20480,0");

  // Bad kinds and addresses are dropped with a note; an empty line is
  // skipped and the devices after it move up; Count above 16 reads 16.
  group["Count"] = "20";
  group["Dev1"] = "";
  group["Dev3"] = "9,80,4,22.50,255,0,19200,20480,0";
  group["Dev4"] = "5,200,4,22.50,255,0,19200,20480,0";
  group["Dev5"] = "2,104,4,22.50,255,0,19200,20480,0";  // address already in use
  group["Dev6"] = "3,$20,3,22.50,15,0,19200,20480,0";
  group["Dev17"] = "2,72,4,22.50,255,0,19200,20480,0";  // beyond 16
  std::vector<Text> notes;
  LoadI2cDevices(
      [&](const std::string& k, std::string& v) {
        auto it = group.find(k);
        if (it == group.end()) return false;
        v = it->second;
        return true;
      },
      notes);
  ASSERT_EQ(I2cDeviceCount, 3);
  EXPECT_EQ(I2cDevices[0].Kind, kI2cDs3231);
  EXPECT_EQ(I2cDevices[1].Address, 0x40);
  EXPECT_EQ(I2cDevices[1].Memory[3], 7);
  EXPECT_DOUBLE_EQ(I2cDevices[1].Temperature, 21.46);
  EXPECT_EQ(I2cDevices[2].Kind, kI2cPcf8574);
  EXPECT_EQ(I2cDevices[2].Address, 0x20);
  EXPECT_EQ(I2cDevices[2].PcfInputs, 15);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(U(notes[0]), "I2C settings: Dev3 dropped (kind 9, address 80 cannot be used)");

  // No Count key: the default bus.
  notes.clear();
  LoadI2cDevices([](const std::string&, std::string&) { return false; }, notes);
  ASSERT_EQ(I2cDeviceCount, 2);
  EXPECT_EQ(I2cDevices[1].Kind, kI2cLm75);
  EXPECT_EQ(I2cDevices[1].Address, 0x48);
}

TEST_F(I2cDevicesTest, BusLogLinesAndTheirLimit) {
  std::vector<Text> lines;
  static std::vector<Text>* sink;
  sink = &lines;
  I2cBusLogHook = [](const Text& line) { AppendBoundedLog(*sink, line, kI2cBusLogMaxLines); };
  LogI2cTransfer(1, 0x48, false, true, {0, 0x1F});
  LogI2cTransfer(2, 0x11, true, false, {});
  I2cBusLogOn = false;
  LogI2cTransfer(1, 0x48, false, true, {});
  I2cBusLogOn = true;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(U(lines[0]), "I2C:  START  &H48 W  ACK  00 1F  STOP");
  EXPECT_EQ(U(lines[1]), "I2C2:  START  &H11 R  NACK (no device)  STOP");
  for (int i = 0; i < 2500; ++i) LogI2cTransfer(1, i & 127, false, true, {});
  EXPECT_EQ(lines.size(), static_cast<size_t>(kI2cBusLogMaxLines));
  I2cBusLogHook = nullptr;
}

}  // namespace
