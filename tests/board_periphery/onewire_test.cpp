// The 1-Wire bus and its DS18B20 as byte scripts: READ ROM, the scratchpad
// after CONVERT T, SEARCH ROM and ALARM SEARCH bit by bit, no sensor, and
// the Activity lines of ONEWIRE.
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

TEST_F(OneWireTest, AlarmSearchFindsTheSensorOnlyAtOrAbove85Degrees) {
  ASSERT_EQ(Run("ONEWIRE WRITE GP2, 1, 1, &HEC"), "");  // Ds18b20Raw is 1360 after the run start
  EXPECT_EQ(SearchRound(RomCodeBit(0)), std::make_pair(RomCodeBit(0), 1 - RomCodeBit(0)));

  ASSERT_EQ(Run({"ONEWIRE WRITE GP2, 1, 2, &HCC, &H44", "ONEWIRE WRITE GP2, 1, 1, &HEC"}), "");
  for (int n = 0; n < 64; ++n) EXPECT_EQ(SearchRound(RomCodeBit(n)), std::make_pair(1, 1)) << n;
  EXPECT_EQ(EvalText("MM.ONEWIRE"), "0");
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
