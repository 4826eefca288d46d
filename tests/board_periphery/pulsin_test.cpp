// PULSIN( ) and DISTANCE( ): the values of the Pulse / Distance window, the
// time-outs, the pins they claim and the reading they note.
#include "board/devices/pulsin.h"

#include "periphery_fixture.h"

namespace {

class PulsinTest : public PeripheryTest {};

TEST_F(PulsinTest, PulseWidthAgainstTheTimeOuts) {
  ASSERT_EQ(Run("SETPIN GP2, DIN"), "");
  const char* cases[][2] = {
      {"PULSIN(GP2, 1)", "1500"},              // default time-out 100000 µs
      {"PULSIN(GP2, 0, 1000)", "-1"},          // shorter than the width
      {"PULSIN(GP2, 1, 1000, 1500)", "1500"},  // the last time-out given counts
      {"PULSIN(GP2, 1, 99999, 1499)", "-1"},
      {"PULSIN(4, 1)", "1500"},  // header pin 4 is GP2
  };
  for (const auto& c : cases) EXPECT_EQ(EvalText(c[0]), c[1]) << c[0];
  EXPECT_EQ(U(LastSensorReading), "PULSIN on GP2");

  SensorNoPulse = 1;
  EXPECT_EQ(EvalText("PULSIN(GP2, 1)"), "-1");
  SensorNoPulse = 0;
  SensorPulseWidth = 20000;
  EXPECT_EQ(EvalText("PULSIN(GP2, 1, 20000)"), "20000");
}

TEST_F(PulsinTest, PulsinMessages) {
  ASSERT_EQ(Run("SETPIN GP2, DOUT"), "");
  const char* cases[][2] = {
      {"PULSIN(GP2, 1)", "ERR: Pin 4 is not set as a digital input (SETPIN pin, DIN)"},
      {"PULSIN(GP25, 1)", "ERR: Pin 43 is not set as a digital input (SETPIN pin, DIN)"},
      {"PULSIN(GP2)", "ERR: PULSIN needs a pin and a polarity"},
      {"PULSIN GP2, 1", "0"},  // without a bracket the name is a variable
      {"PULSIN(GP2, 1, 5", "ERR: Expected )"},
  };
  for (const auto& c : cases) EXPECT_EQ(EvalText(c[0]), c[1]) << c[0];
  EXPECT_EQ(U(LastSensorReading), "");  // a failed reading notes nothing
}

TEST_F(PulsinTest, DistanceClaimsItsPinsAndReadsTheWindow) {
  EXPECT_EQ(EvalText("DISTANCE(GP2)"), "100");
  EXPECT_EQ(PinTable[2].PinMode, kPinReserved);
  EXPECT_EQ(U(PinTable[2].PinUse), "HC-SR04 TRIG/ECHO");
  EXPECT_EQ(U(LastSensorReading), "DISTANCE on GP2");

  SensorDistance = 37;
  EXPECT_EQ(EvalText("DISTANCE(GP4, GP5)"), "37");
  EXPECT_EQ(U(PinTable[4].PinUse), "HC-SR04 TRIG");
  EXPECT_EQ(U(PinTable[5].PinUse), "HC-SR04 ECHO");
  EXPECT_EQ(U(LastSensorReading), "DISTANCE on GP4 / GP5");

  // A pin already in another mode is left alone; the distance still comes.
  ASSERT_EQ(Run("SETPIN GP6, DOUT"), "");
  SensorNoEcho = 1;
  EXPECT_EQ(EvalText("DISTANCE(GP6)"), "-1");
  EXPECT_EQ(PinTable[6].PinMode, kPinDout);

  EXPECT_EQ(EvalText("DISTANCE GP6"), "0");  // without a bracket the name is a variable
  EXPECT_EQ(EvalText("DISTANCE(GP6, GP7"), "ERR: Expected )");
}

TEST_F(PulsinTest, ARunStartForgetsTheLastReadingButKeepsTheValues) {
  SensorDistance = 250;
  EvalText("DISTANCE(GP2)");
  int refreshes = 0;
  static int* counter;
  counter = &refreshes;
  SensorReadingHook = [] { ++*counter; };
  ResetBoardForRun();  // as at a run start (no program runs)
  SensorReadingHook = nullptr;
  EXPECT_EQ(U(LastSensorReading), "");
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(SensorDistance, 250);
}

}  // namespace
