// SPI and SPI2 with the simulated MCP3008: the three-byte exchange as byte
// tables, the sine of channel 0 on a clock the test moves, and the messages.
#include "board/devices/mcp3008.h"
#include "board/devices/spi.h"

#include <cmath>

#include "periphery_fixture.h"

namespace {

class SpiTest : public PeripheryTest {
 protected:
  void SetUp() override {
    PeripheryTest::SetUp();
    ASSERT_EQ(Run({"SETPIN GP16, GP19, GP18, SPI", "SETPIN GP12, GP11, GP10, SPI2"}), "");
    ASSERT_EQ(Run("SPI OPEN 1000000, 0, 8"), "");
  }
  // Each byte sent with SPI( ), the answers joined with blanks.
  std::string Exchange(std::initializer_list<const char*> bytes, const char* bus = "SPI") {
    std::string out;
    for (const char* b : bytes) {
      if (!out.empty()) out += " ";
      out += EvalText((std::string(bus) + "(" + b + ")").c_str());
    }
    return out;
  }
};

// The converter is clocked bit by bit: the first 1 sent is the start bit,
// then single/differential, the channel, a sampling clock, a null bit and
// the ten result bits.
TEST_F(SpiTest, ThreeByteExchangesReadEachChannel) {
  const struct {
    std::initializer_list<const char*> bytes;
    const char* answers;
  } cases[] = {
      {{"1", "&H90", "0"}, "0 2 0"},       // channel 1: 512 = &H200
      {{"1", "&HA0", "0"}, "0 0 255"},     // channel 2
      {{"1", "&H70", "0"}, "0 0 128"},     // differential: channel 7 (895) less channel 6 (767)
      {{"1", "&H60", "0"}, "0 0 0"},       // channel 6 less channel 7: below 0 gives 0
      {{"&HFF", "&HB0", "0"}, "1 191 128"},  // the top bit of &HFF starts: channel 7, ten bits early
      {{"2", "&H60", "0", "0"}, "0 1 0 0"},  // bit 1 of 2 starts, bit 0 is differential: pair 3 gives 128
      {{"1.9", "&HD0", "0"}, "0 2 127"},   // fractions cut: 1 starts; channel 5: 639
  };
  for (const auto& c : cases) EXPECT_EQ(Exchange(c.bytes), c.answers) << *c.bytes.begin();
}

TEST_F(SpiTest, ChannelZeroIsASineOnTheClock) {
  const int64_t times[] = {0, 1000, 3141, 9425};
  for (int64_t t : times) {
    SetSimulatedClock(t);
    const int expected = static_cast<int>(std::lround(512 + 500 * std::sin(t / 2000.0)));
    EXPECT_EQ(Mcp3008Reading(0), expected) << t;
    EXPECT_EQ(Exchange({"1", "&H80", "0"}),
              "0 " + std::to_string(expected >> 8) + " " + std::to_string(expected & 255))
        << t;
  }
  SetSimulatedClock(3142);  // a quarter period: the top of the sine
  EXPECT_EQ(Mcp3008Reading(0), 1012);
}

TEST_F(SpiTest, WriteEndsAnExchangeAndReadSendsZeros) {
  ASSERT_EQ(Run({"DIM x%(1)", "SPI WRITE 3, 1, &H80, 0", "SPI READ 2, x%()"}), "");
  EXPECT_EQ(EvalText("x%(0) + x%(1)"), "0");
  // A write that starts an exchange leaves the rest for the read.
  ASSERT_EQ(Run({"SPI WRITE 2, 1, &H90", "SPI READ 1, y"}), "");
  EXPECT_EQ(EvalText("y"), "0");  // low byte of 512
  // A read whose answers cannot be stored leaves the converter as it was.
  ASSERT_EQ(Run("SPI WRITE 2, 1, &HA0"), "");
  EXPECT_EQ(Run({"DIM z%(0)", "SPI READ 2, z%()"}), "Array Z% is too small");
  EXPECT_EQ(Exchange({"0"}), "255");
}

TEST_F(SpiTest, MessagesAndTheSecondBus) {
  const char* cases[][2] = {
      {"SPI2 READ 1, x", "SPI2 is not open (use SPI2 OPEN speed, mode, bits)"},
      {"SPI2 WRITE 1, 0", "SPI2 is not open (use SPI2 OPEN speed, mode, bits)"},
      {"SPI WRITE 0, 1", "Count must be 1 or more"},
      {"SPI WRITE 1 2", "Expected ,"},
      {"SPI WRITE 2, 1", "Not enough data: 2 bytes needed, 1 given"},
      {"SPI READ 99999999, x", "Count must be at most 16777216"},
      {"SPI OPEN", "Expression expected"},
      {"SPI OPEN 100000, 2, 3 4", "Syntax error near '4'"},
      {"SPI SEND 1", "Expected OPEN, WRITE, READ or CLOSE after SPI"},
      {"SPI2 FLUSH", "Expected OPEN, WRITE, READ or CLOSE after SPI2"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c[0]), c[1]) << c[0];
  EXPECT_EQ(EvalText("SPI2(0)"), "ERR: SPI is not open (use SPI OPEN speed, mode, bits)");
  EXPECT_EQ(EvalText("SPI 1"), "0");  // without a bracket the name is a variable
  EXPECT_EQ(EvalText("SPI(1"), "ERR: Expected )");

  // SPI2 has its own converter and phase.
  ASSERT_EQ(Run("SPI2 OPEN 500000, 3, 8"), "");
  EXPECT_EQ(Exchange({"1"}), "0");
  EXPECT_EQ(Exchange({"1", "&H90", "0"}, "SPI2"), "0 2 0");
  EXPECT_EQ(Exchange({"&HA0", "0"}), "0 255");

  // CLOSE closes; a run start closes both and resets the phases.
  ASSERT_EQ(Run("SPI CLOSE"), "");
  EXPECT_EQ(Run("SPI READ 1, x"), "SPI is not open (use SPI OPEN speed, mode, bits)");
  ASSERT_EQ(Run("SPI2 WRITE 1, 1"), "");
  ResetBoardForRun();
  EXPECT_EQ(Mcp3008Phase[2], 0);
  EXPECT_EQ(SpiBusOpen[2], 0);
}

}  // namespace
