// The 1-Wire bus and its DS18B20 as byte scripts: READ ROM, the scratchpad
// after CONVERT T and its conversion time, the EEPROM, SEARCH ROM and ALARM
// SEARCH bit by bit, no sensor, and the Activity lines of ONEWIRE.
#include "board/devices/onewire.h"

#include "periphery_fixture.h"

namespace {

class OneWireTest : public PeripheryTest {
 protected:
  // ONEWIRE READ of n bytes into r(0) .. r(n-1), as hex pairs.
  std::string ReadBytes(int n, int flag = 0) {
    std::string statement = "ONEWIRE READ GP2, " + std::to_string(flag) + ", " + std::to_string(n);
    for (int i = 0; i < n; ++i) statement += ", r(" + std::to_string(i) + ")";
    EXPECT_EQ(Run({"DIM r(15)", statement.c_str()}), "");
    std::string out;
    for (int i = 0; i < n; ++i) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%s%02X", i ? " " : "", std::stoi(EvalText(("r(" + std::to_string(i) + ")").c_str())));
      out += hex;
    }
    Run("ERASE r");
    return out;
  }
  static std::string Hex(int v) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", v);
    return hex;
  }
  std::string Scratchpad(int lsb, int msb) {
    const int pad[8] = {lsb, msb, 75, 70, 0x7F, 0xFF, 0x0C, 0x10};
    std::string out;
    for (int b : pad) out += Hex(b) + " ";
    return out + Hex(OneWireCrc8(pad, 8));
  }
  // One search round: read the bit, read its complement, write the choice.
  std::pair<int, int> SearchRound(int choice) {
    EXPECT_EQ(Run({"ONEWIRE READ GP2, 4, 2, b0, b1", ("ONEWIRE WRITE GP2, 4, 1, " + std::to_string(choice)).c_str()}),
              "");
    return {std::stoi(EvalText("b0")), std::stoi(EvalText("b1"))};
  }
};

TEST_F(OneWireTest, CrcOfKnownBytes) {
  const int maxim[7] = {0x02, 0x1C, 0xB8, 0x01, 0, 0, 0};  // the Maxim application note's ROM: CRC &HA2
  EXPECT_EQ(OneWireCrc8(maxim, 7), 0xA2);
  const int none[1] = {0};
  EXPECT_EQ(OneWireCrc8(none, 0), 0);
  int rom[8];
  for (int i = 0; i < 8; ++i) rom[i] = RomCodeByte(i);
  EXPECT_EQ(OneWireCrc8(rom, 8), 0);  // a whole ROM code checks to zero
}

TEST_F(OneWireTest, ReadRomGivesTheCodeThenAllOnes) {
  ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 1, &H33"), "");
  EXPECT_EQ(ReadBytes(9), "28 56 41 4E 54 52 00 " + Hex(RomCodeByte(7)) + " FF");
  EXPECT_EQ(EvalText("MM.ONEWIRE"), "1");
  EXPECT_EQ(PinTable[2].PinMode, kPinReserved);
  EXPECT_EQ(U(PinTable[2].PinUse), "ONEWIRE");
}

TEST_F(OneWireTest, ScratchpadAfterConvert) {
  const struct {
    double celsius;
    bool convert;
    int lsb, msb;
  } cases[] = {
      {21.5, true, 0x58, 0x01},
      {-10.5, true, 0x58, 0xFF},
      {21.5, false, 0x50, 0x05},   // no CONVERT T since the run start: 85 °C
      {125, true, 0xD0, 0x07},
      {-55, true, 0x90, 0xFC},
      {0.03125, true, 0x01, 0x00},  // half a step rounds away from zero
  };
  for (const auto& c : cases) {
    ResetBoardForRun();
    Ds18b20Temperature = c.celsius;
    if (c.convert) {
      ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 2, &HCC, &H44"), "");
      AdvanceSimulatedClock(750);  // the 12-bit conversion time
    }
    ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE"), "");
    EXPECT_EQ(ReadBytes(9), Scratchpad(c.lsb, c.msb)) << c.celsius;
  }
  // MATCH ROM takes the eight code bytes as data; WRITE SCRATCHPAD three.
  ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 13, &H55, 1, 2, 3, 4, 5, 6, 7, 8, &H4E, &HBE, &HBE, &HBE"), "");
  ASSERT_EQ(Run("ONEWIRE WRITE GP2, 0, 2, &HB4, &HBE"), "");
  EXPECT_EQ(ReadBytes(2), "FF 01");
}

TEST_F(OneWireTest, BitWritesMakeBytesAndBitReadsTakeThemApart) {
  // &H33 written bit by bit (least significant first), then the family code
  // &H28 read bit by bit.
  ASSERT_EQ(Run("ONEWIRE WRITE GP2, 5, 8, 1, 1, 0, 0, 1, 1, 0, 0"), "");
  ASSERT_EQ(Run("ONEWIRE READ GP2, 4, 8, a, b, c, d, e, f, g, h"), "");
  EXPECT_EQ(EvalText("a + b*2 + c*4 + d*8 + e*16 + f*32 + g*64 + h*128"), "40");
  EXPECT_EQ(ActivitySeen.back(), "ONEWIRE READ GP2: 00 00 00 01 00 01 00 00");
}

TEST_F(OneWireTest, SearchRomWalksTheCode) {
  ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 1, &HF0"), "");
  for (int n = 0; n < 64; ++n) {
    const int bit = RomCodeBit(n);
    EXPECT_EQ(SearchRound(bit), std::make_pair(bit, 1 - bit)) << n;
  }
  EXPECT_EQ(EvalText("MM.ONEWIRE"), "1");
  EXPECT_EQ(OneWireFunctionPhase, 1);
  EXPECT_NE(std::find(ActivitySeen.begin(), ActivitySeen.end(), "ONEWIRE: SEARCH ROM finished"), ActivitySeen.end());

  // A wrong direction leaves the sensor out: every later read is 1, and
  // after the search nobody is there.
  ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 1, &HF0"), "");
  EXPECT_EQ(SearchRound(1 - RomCodeBit(0)), std::make_pair(RomCodeBit(0), 1 - RomCodeBit(0)));
  for (int n = 1; n < 64; ++n) EXPECT_EQ(SearchRound(1), std::make_pair(1, 1)) << n;
  EXPECT_EQ(EvalText("MM.ONEWIRE"), "0");
}

// ALARM SEARCH finds the sensor when the last conversion's whole degrees are
// at or above TH or at or below TL (single signed bytes).
TEST_F(OneWireTest, AlarmSearchComparesTheLastConversionWithThAndTl) {
  ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 1, &HEC"), "");  // power-on: 85 degrees, TH 75
  EXPECT_EQ(SearchRound(RomCodeBit(0)), std::make_pair(RomCodeBit(0), 1 - RomCodeBit(0)));

  const struct {
    double celsius;
    int th, tl;
    bool answers;
  } cases[] = {
      {21.5, 75, 70, true},       // the power-on thresholds: 21 is at or below TL
      {21.5, 30, 10, false},      //
      {29.9375, 30, 10, false},   // only the whole degrees count
      {30, 30, 10, true},         // at TH
      {10.9375, 30, 10, true},    // at TL
      {-10.5, 30, 0xF6, true},    // -11 is below TL -10
      {-9.5, 30, 0xF6, true},     // bits 11 to 4 round down: -10, at TL
      {-9, 30, 0xF6, false},      //
      {-55, 0x80, 0x81, true},    // TH -128: everything is at or above it
  };
  for (const auto& c : cases) {
    Ds18b20Temperature = c.celsius;
    const std::string write = "ONEWIRE WRITE GP2, 1, 5, &HCC, &H4E, " + std::to_string(c.th) + ", " +
                              std::to_string(c.tl) + ", &H7F";
    ASSERT_EQ(Run({write.c_str(), "ONEWIRE WRITE GP2, 1, 2, &HCC, &H44"}), "");
    AdvanceSimulatedClock(750);
    ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 1, &HEC"), "");
    const int bit = RomCodeBit(0);
    EXPECT_EQ(SearchRound(bit), c.answers ? std::make_pair(bit, 1 - bit) : std::make_pair(1, 1))
        << c.celsius << " " << c.th << " " << c.tl;
  }
  // A search that leaves the sensor out ends with nobody there.
  for (int n = 1; n < 64; ++n) SearchRound(1);
  EXPECT_EQ(EvalText("MM.ONEWIRE"), "0");
}

// The resolution in configuration bits 6 and 5 leaves the lowest 3, 2, 1 or
// no bits of the reading 0; WRITE SCRATCHPAD writes only those two bits.
TEST_F(OneWireTest, ResolutionClearsTheUndefinedLowBits) {
  const struct {
    double celsius;
    int config;  // as written
    int raw;
    int configRead;
  } cases[] = {
      {21.9375, 0x1F, 0x158, 0x1F},   // 9 bits: 21.5
      {21.9375, 0x3F, 0x15C, 0x3F},   // 10 bits: 21.75
      {21.9375, 0x5F, 0x15E, 0x5F},   // 11 bits: 21.875
      {21.9375, 0x7F, 0x15F, 0x7F},   // 12 bits
      {-0.0625, 0x00, -8, 0x1F},      // 9 bits, the reserved bits read as fixed
      {-10.0625, 0xE0, -161, 0x7F},   // bit 7 cannot be set
  };
  for (const auto& c : cases) {
    ResetBoardForRun();
    Ds18b20Temperature = c.celsius;
    const std::string write = "ONEWIRE WRITE GP2, 1, 5, &HCC, &H4E, 75, 70, " + std::to_string(c.config);
    ASSERT_EQ(Run({write.c_str(), "ONEWIRE WRITE GP2, 1, 2, &HCC, &H44"}), "");
    AdvanceSimulatedClock(750);
    ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE"), "");
    const int pad[8] = {c.raw & 255, (c.raw >> 8) & 255, 75, 70, c.configRead, 0xFF, 0x0C, 0x10};
    std::string expected;
    for (int b : pad) expected += Hex(b) + " ";
    EXPECT_EQ(ReadBytes(9), expected + Hex(OneWireCrc8(pad, 8))) << c.celsius << " " << c.config;
  }
  // A run start brings back the power-on bytes.
  ResetBoardForRun();
  EXPECT_EQ(Ds18b20Config, 0x7F);
  EXPECT_EQ(Ds18b20Th, 75);
}

// CONVERT T takes the conversion time of the resolution: read slots right
// after it give 0 until then and 1 after, and the scratchpad keeps its old
// reading (85 degrees after power-on) until the conversion is done.
TEST_F(OneWireTest, ConversionTakesTheTimeOfTheResolution) {
  const struct {
    int config;
    int64_t doneAfterMs;  // 93.75, 187.5, 375 and 750 ms on the ms clock
    const char* pad;      // the first two scratchpad bytes at 21.9375 degrees
  } cases[] = {
      {0x1F, 94, "58 01"},
      {0x3F, 188, "5C 01"},
      {0x5F, 375, "5E 01"},
      {0x7F, 750, "5F 01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    ResetBoardForRun();
    Ds18b20Temperature = 21.9375;
    const std::string write = "ONEWIRE WRITE GP2, 1, 5, &HCC, &H4E, 75, 70, " + std::to_string(c.config);
    ASSERT_EQ(Run({write.c_str(), "ONEWIRE WRITE GP2, 1, 2, &HCC, &H44"}), "");
    AdvanceSimulatedClock(c.doneAfterMs - 1);
    ASSERT_EQ(Run("ONEWIRE READ GP2, 4, 1, b"), "");
    EXPECT_EQ(EvalText("b"), "0");
    EXPECT_EQ(ReadBytes(1), "00");
    AdvanceSimulatedClock(1);
    ASSERT_EQ(Run("ONEWIRE READ GP2, 4, 1, b"), "");
    EXPECT_EQ(EvalText("b"), "1");
    EXPECT_EQ(ReadBytes(1), "FF");
    ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE"), "");
    EXPECT_EQ(ReadBytes(2), c.pad);
  }
  // Read too early, the scratchpad holds the power-on 85 degrees, then the
  // last finished conversion while the next one runs.
  ResetBoardForRun();
  Ds18b20Temperature = 21.5;
  ASSERT_EQ(Run({"ONEWIRE WRITE GP2, 1, 2, &HCC, &H44", "ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE"}), "");
  EXPECT_EQ(ReadBytes(2), "50 05");
  AdvanceSimulatedClock(750);
  ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE"), "");
  EXPECT_EQ(ReadBytes(2), "58 01");
  Ds18b20Temperature = 30;
  ASSERT_EQ(Run({"ONEWIRE WRITE GP2, 1, 2, &HCC, &H44", "ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE"}), "");
  EXPECT_EQ(ReadBytes(2), "58 01");
  // After a reset the sensor no longer tells its state: the line reads 1.
  ASSERT_EQ(Run({"ONEWIRE RESET GP2", "ONEWIRE READ GP2, 4, 1, b"}), "");
  EXPECT_EQ(EvalText("b"), "1");
  AdvanceSimulatedClock(750);
  ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE"), "");
  EXPECT_EQ(ReadBytes(2), "E0 01");
  // A run start ends a conversion that was running.
  ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 2, &HCC, &H44"), "");
  ResetBoardForRun();
  AdvanceSimulatedClock(750);
  ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE"), "");
  EXPECT_EQ(ReadBytes(2), "50 05");
}

// COPY SCRATCHPAD keeps TH, TL and the configuration in the EEPROM; RECALL
// E2 and every run start (the sensor's power-on) copy them back. Until a
// program copies, the EEPROM holds the power-on values; it keeps a copy
// across runs.
TEST_F(OneWireTest, EepromCopyAndRecall) {
  auto thTlConfig = [&] {
    EXPECT_EQ(Run("ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE"), "");
    return ReadBytes(9).substr(6, 8);
  };
  ASSERT_EQ(Run({"ONEWIRE WRITE GP2, 1, 5, &HCC, &H4E, 30, &HF6, &H1F", "ONEWIRE WRITE GP2, 1, 2, &HCC, &HB8"}), "");
  EXPECT_EQ(thTlConfig(), "4B 46 7F");
  ASSERT_EQ(Run({"ONEWIRE WRITE GP2, 1, 5, &HCC, &H4E, 30, &HF6, &H1F", "ONEWIRE WRITE GP2, 1, 2, &HCC, &H48",
                 "ONEWIRE WRITE GP2, 1, 5, &HCC, &H4E, 1, 2, &H7F"}),
            "");
  EXPECT_EQ(thTlConfig(), "01 02 7F");
  ASSERT_EQ(Run({"ONEWIRE WRITE GP2, 1, 2, &HCC, &HB8", "ONEWIRE READ GP2, 4, 1, b"}), "");
  EXPECT_EQ(EvalText("b"), "1");  // the recall is done at once
  EXPECT_EQ(thTlConfig(), "1E F6 1F");
  ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 5, &HCC, &H4E, 5, 6, &H7F"), "");
  ResetBoardForRun();
  EXPECT_EQ(thTlConfig(), "1E F6 1F");
  // The recalled resolution and thresholds are the ones a conversion uses.
  Ds18b20Temperature = 21.9375;
  ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 2, &HCC, &H44"), "");
  AdvanceSimulatedClock(94);
  ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE"), "");
  EXPECT_EQ(ReadBytes(2), "58 01");
  EXPECT_EQ(Ds18b20Alarm, 0);
  ResetOneWire();  // a fresh sensor
  EXPECT_EQ(thTlConfig(), "4B 46 7F");
}

TEST_F(OneWireTest, NoSensorAnswersAllOnes) {
  Ds18b20NoSensor = 1;
  ASSERT_EQ(Run("ONEWIRE RESET GP2"), "");
  EXPECT_EQ(ActivitySeen.back(), "ONEWIRE RESET GP2: no device (No sensor is ticked in the DS18B20 window)");
  EXPECT_EQ(EvalText("MM.ONEWIRE"), "0");
  ASSERT_EQ(Run("ONEWIRE WRITE GP2, 0, 1, &H33"), "");
  EXPECT_EQ(ReadBytes(2), "FF FF");
  ASSERT_EQ(Run("ONEWIRE READ GP2, 4, 1, b"), "");
  EXPECT_EQ(EvalText("b"), "1");
  Ds18b20NoSensor = 0;
  ASSERT_EQ(Run("ONEWIRE RESET 4"), "");
  EXPECT_EQ(ActivitySeen.back(), "ONEWIRE RESET GP2: a DS18B20 answered");
}

TEST_F(OneWireTest, UnknownCommandsAreLoggedNotRaised) {
  ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 3, &HCC, &H12, &HBE"), "");
  ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 1, &H0F"), "");
  const std::vector<std::string> expected = {
      "ONEWIRE: function command &H12 is not simulated", "ONEWIRE WRITE GP2: CC 12 BE",
      "ONEWIRE: ROM command &H0F is not simulated", "ONEWIRE WRITE GP2: 0F"};
  EXPECT_EQ(ActivitySeen, expected);
}

TEST_F(OneWireTest, Messages) {
  const std::string usage =
      "Use ONEWIRE RESET pin, ONEWIRE WRITE pin, flag, length, data ... or ONEWIRE READ pin, flag, length, var ...";
  const char* statements[] = {"ONEWIRE SEND GP2", "ONEWIRE WRITE GP2", "ONEWIRE WRITE GP2, 1",
                              "ONEWIRE WRITE GP2, 1, 2, 3", "ONEWIRE READ GP2, 0, 1"};
  for (const char* s : statements) EXPECT_EQ(Run(s), usage) << s;
  EXPECT_EQ(Run("ONEWIRE RESET GP2, 1"), "Syntax error near ', 1'");
  // A write with a bad item sends nothing.
  ActivitySeen.clear();
  EXPECT_NE(Run("ONEWIRE WRITE GP2, 1, 2, &H33, \"x\""), "");
  EXPECT_TRUE(ActivitySeen.empty());
  EXPECT_TRUE(OneWireReplies.empty());
}

TEST_F(OneWireTest, ChipTemperatureFollowsTheSensor) {
  Ds18b20Temperature = 30;
  for (int i = 0; i < 20; ++i) {
    const double t = std::stod(EvalText("PIN(TEMP)"));
    EXPECT_GE(t, 35.0 - 1e-9);
    EXPECT_LE(t, 36.0 + 1e-9);
  }
}

}  // namespace
