// TEMPR START and TEMPR( ): steps by precision, the conversion wait on a
// clock the test moves (none from the command box), no sensor, messages.
#include "board/devices/tempr.h"

#include "board/devices/onewire.h"
#include "interp/commandbox.h"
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
  EXPECT_EQ(EvalText("TEMPR GP5"), "ERR: Expected (");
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
