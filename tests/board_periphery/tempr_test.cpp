// TEMPR START and TEMPR( ): steps by precision, the conversion wait on a
// clock the test moves (none from the command box), no sensor, messages.
#include "board/devices/tempr.h"

#include "board/devices/onewire.h"
#include "interp/run/commandbox.h"
#include "periphery_fixture.h"

namespace {

class TemprTest : public PeripheryTest {
 protected:
  void SetUp() override {
    PeripheryTest::SetUp();
    Ds18b20Temperature = 21.6;
  }
  // TEMPR's value and the ms the clock moved while it waited.
  std::pair<std::string, int64_t> Tempr(const char* expression) {
    const int64_t before = MsClock();
    std::string value = EvalText(expression);
    return {value, MsClock() - before};
  }
};

TEST_F(TemprTest, PrecisionGivesTheStep) {
  EXPECT_EQ(Tempr("TEMPR(GP5)"), std::make_pair(std::string("21.5"), int64_t{200}));
  const struct {
    const char* start;
    const char* value;
    int64_t waited;
  } cases[] = {
      {"TEMPR START GP5, 0", "21.5", 100},
      {"TEMPR START GP5, 1", "21.5", 200},
      {"TEMPR START GP5, 2", "21.625", 400},
      {"TEMPR START GP5, 3", "21.625", 800},
      {"TEMPR START GP5, 3, 50", "21.625", 50},  // the time-out given is the conversion time
      {"TEMPR START GP5", "21.5", 200},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Run(c.start), "");
    EXPECT_EQ(U(LastTemprText), "TEMPR START GP5");
    AdvanceSimulatedClock(10);  // time the program spends meanwhile is not waited again
    EXPECT_EQ(Tempr("TEMPR(GP5)"), std::make_pair(std::string(c.value), c.waited - 10)) << c.start;
    // The next reading is back at precision 1.
    EXPECT_EQ(EvalText("TEMPR(GP5)"), "21.5");
  }
  EXPECT_EQ(U(LastTemprText), "TEMPR(GP5)");
  EXPECT_EQ(U(PinTable[5].PinUse), "DS18B20");
}

TEST_F(TemprTest, WaitsAtMostASecondAndNotInTheCommandBox) {
  EXPECT_EQ(Tempr("TEMPR(GP5, 5000)").second, 1000);
  EXPECT_EQ(Tempr("TEMPR(GP5, 0)").second, 0);
  ASSERT_EQ(Run("TEMPR START GP5, 3"), "");
  AdvanceSimulatedClock(900);
  EXPECT_EQ(Tempr("TEMPR(GP5)").second, 0);  // long done

  CommandBoxActive = true;
  ASSERT_EQ(Run("TEMPR START GP6, 3"), "");
  EXPECT_EQ(Tempr("TEMPR(GP6)"), std::make_pair(std::string("21.625"), int64_t{0}));
  CommandBoxActive = false;
}

// TEMPR gives what the sensor's conversion at the same resolution puts in
// the scratchpad (10.3 degrees at 9 bits is 10, not 10.5).
TEST_F(TemprTest, AgreesWithTheScratchpadAtEachResolution) {
  for (double celsius : {10.3, -10.3, 21.6, 21.97, 0.03, -0.03, 125.0, -55.0}) {
    for (int precision = 0; precision < 4; ++precision) {
      SCOPED_TRACE(std::to_string(celsius) + " at precision " + std::to_string(precision));
      ResetBoardForRun();
      Ds18b20Temperature = celsius;
      ASSERT_EQ(Run("TEMPR START GP5, " + std::to_string(precision)), "");
      const double tempr = std::stod(EvalText("TEMPR(GP5)"));
      const std::string write = "ONEWIRE WRITE GP2, 1, 5, &HCC, &H4E, 75, 70, " + std::to_string(precision * 32 + 0x1F);
      ASSERT_EQ(Run({write.c_str(), "ONEWIRE WRITE GP2, 1, 2, &HCC, &H44"}), "");
      AdvanceSimulatedClock(750);
      ASSERT_EQ(Run({"ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE", "ONEWIRE READ GP2, 0, 2, lo, hi"}), "");
      const int raw = static_cast<int16_t>(std::stoi(EvalText("hi")) * 256 + std::stoi(EvalText("lo")));
      EXPECT_EQ(tempr, raw / 16.0);
    }
  }
  Ds18b20Temperature = 10.3;
  ASSERT_EQ(Run("TEMPR START GP5, 0"), "");
  EXPECT_EQ(EvalText("TEMPR(GP5)"), "10");
}

TEST_F(TemprTest, NoSensorReads1000AndMessages) {
  Ds18b20NoSensor = 1;
  EXPECT_EQ(EvalText("TEMPR(GP5)"), "1000");
  const char* cases[][2] = {
      {"TEMPR START GP5, 4", "TEMPR START: precision must be 0 to 3"},
      {"TEMPR START GP5, -1", "TEMPR START: precision must be 0 to 3"},
      {"TEMPR GP5", "Expected TEMPR START pin [, precision] [, timeout]"},
      {"TEMPR START GP5, 1, 2, 3", "Syntax error near ', 3'"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c[0]), c[1]) << c[0];
  EXPECT_EQ(EvalText("TEMPR GP5"), "0");  // without a bracket the name is a variable
  EXPECT_EQ(EvalText("TEMPR(GP5, 10"), "ERR: Expected )");
}

TEST_F(TemprTest, ARunStartForgetsStartedConversions) {
  ASSERT_EQ(Run("TEMPR START GP5, 3"), "");
  ResetBoardForRun();
  EXPECT_EQ(TemprDueTime[5], 0);
  EXPECT_EQ(TemprPrecision[5], 1);
  EXPECT_EQ(U(LastTemprText), "TEMPR START GP5");  // kept across runs
}

}  // namespace
