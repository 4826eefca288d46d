/*
 * Checks how PWM and SERVO statements become a duty for each pin and a frequency for each channel.
 * A channel drives the pins whose GP number, halved and taken modulo 8, equals it; the first value
 * goes to the even pins (A) and the second to the odd ones (B). The tests put pins into PWM mode
 * by writing the table, because both handlers refuse a channel with no pin set up, and then read
 * PinTable and PwmFrequency.
 */
#include "pins_fixture.h"

namespace {

class PwmTest : public PinsTest {
 protected:
  // The base set-up comes first because it makes the pin table fresh and would undo these modes.
  // GP0 and GP1 are channel 0; GP2, GP3 and GP19 are channel 1, with two pins on its B output.
  void SetUp() override {
    PinsTest::SetUp();
    for (int gp : {0, 1, 2, 3, 19}) PinTable[gp].PinMode = kPinPwm;
  }
};

// Channels 2, 3 and 5 have no pin here, and the message suggests the channel's first A pin, twice
// its number: channel 5 gives GP10.
TEST_F(PwmTest, Errors) {
  struct Case {
    void (*handler)(TextView);
    const char* rest;
    const char* error;
  } cases[] = {
      {PwmCommand, "8, 1000, 50", "PWM channel must be 0 to 7"},
      {PwmCommand, "1 1000", "Expected ,"},
      {PwmCommand, "1, 0, 50", "PWM frequency must be more than 0"},
      {PwmCommand, "1, 1000, 101", "PWM duty must be -100 to 100"},
      {PwmCommand, "1, 1000, 50, -100.5", "PWM duty must be -100 to 100"},
      {PwmCommand, "1, 1000, 50, 50, 0.5", "PWM phase must be 0 or 1"},
      {PwmCommand, "1, 1000, 50, 50, 0, 2", "PWM defer must be 0 or 1"},
      {PwmCommand, "1, 10, 50", "PWM frequency must be 11.9209290147 to 50000000 Hz"},
      {PwmCommand, "SYNC -2", "PWM SYNC offset must be -1 (left out) or 0 to 100"},
      {PwmCommand, "2, OFF", "No pin is set up for PWM channel 2 (SETPIN GP4, PWM)"},
      {PwmCommand, "3, 50", "No pin is set up for PWM channel 3 (SETPIN GP6, PWM)"},
      {PwmCommand, "1, OFF, 2", "Syntax error near ', 2'"},
      {ServoCommand, "-1, 0", "SERVO channel must be 0 to 7"},
      {ServoCommand, "0 0", "Expected , and a position"},
      {ServoCommand, "0, 121", "SERVO position must be -120 to 120"},
      {ServoCommand, "5, 0", "No pin is set up for PWM channel 5 (SETPIN GP10, PWM)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Do(c.handler, c.rest), c.error) << c.rest;
}

TEST_F(PwmTest, DutiesGoToTheirOutputs) {
  EXPECT_EQ(Do(PwmCommand, "1, 1000, 20, 40"), "");
  EXPECT_EQ(PinTable[2].PwmDuty, 20);
  EXPECT_EQ(PinTable[3].PwmDuty, 40);
  EXPECT_EQ(PinTable[19].PwmDuty, 40);
  EXPECT_EQ(PwmFrequency[1], 1000);
  // An empty duty leaves that output as it was, so GP2 keeps 20 while the new frequency still
  // applies to the channel.
  EXPECT_EQ(Do(PwmCommand, "1, 2000, , 30"), "");  // only the B outputs
  EXPECT_EQ(PinTable[2].PwmDuty, 20);
  EXPECT_EQ(PinTable[3].PwmDuty, 30);
  EXPECT_EQ(PinTable[19].PwmDuty, 30);
  EXPECT_EQ(Do(PwmCommand, "1, 2000, 10, 10, 0, 0, 99"), "");  // values after defer are ignored
  EXPECT_EQ(PinTable[2].PwmDuty, 10);
  EXPECT_EQ(Do(PwmCommand, "1, OFF"), "");
  EXPECT_EQ(PinTable[3].PwmDuty, 0);
  EXPECT_EQ(PwmFrequency[1], 2000);  // OFF keeps the frequency
  EXPECT_EQ(PinValue(3), 0);
}

// Position 0 is a duty of 7.5 % and the ends are 3.5 away from it, so 60 gives 7.5 + 60 * 3.5 /
// 120 = 9.25. At 50 Hz the period is 20 ms, which makes 7.5 % a pulse of 1.5 ms.
TEST_F(PwmTest, ServoPositionsBecomeDuties) {
  EXPECT_EQ(Do(ServoCommand, "0, 0"), "");
  EXPECT_DOUBLE_EQ(PinTable[0].PwmDuty, 7.5);
  EXPECT_EQ(PinTable[0].PinIsServo, 1);
  EXPECT_EQ(PinTable[1].PinIsServo, 0);
  EXPECT_EQ(PwmFrequency[0], 50);
  EXPECT_EQ(Do(ServoCommand, "0, , 60"), "");
  EXPECT_DOUBLE_EQ(PinTable[0].PwmDuty, 7.5);
  EXPECT_DOUBLE_EQ(PinTable[1].ServoPosition, 60);
  EXPECT_DOUBLE_EQ(PinTable[1].PwmDuty, 9.25);
  EXPECT_EQ(Do(ServoCommand, "0, -120, 120"), "");
  EXPECT_DOUBLE_EQ(PinTable[0].PwmDuty, 4.0);
  EXPECT_DOUBLE_EQ(PinTable[1].PwmDuty, 11.0);
  EXPECT_EQ(Do(PwmCommand, "0, 100, 50"), "");  // PWM ends the servo
  EXPECT_EQ(PinTable[0].PinIsServo, 0);
  EXPECT_EQ(PinTable[1].PinIsServo, 0);
}

// With every pin on PWM, each slice's PWM, SERVO and OFF reach exactly its
// own pins (two, or four where the pins wrap round past GP15) and no other.
TEST_F(PwmTest, EachSliceReachesOnlyItsOwnPins) {
  for (PinState& p : PinTable) p.PinMode = kPinPwm;
  for (int slice = 0; slice < kPwmSlices; ++slice) {
    // The statements below never set -1, so a pin that still holds it was not touched.
    for (PinState& p : PinTable) p.PwmDuty = -1;
    const std::string s = std::to_string(slice);
    // The duties differ for each slice, 13 and 53 for slice 3, so a value landing on the wrong
    // output shows up.
    ASSERT_EQ(Do(PwmCommand, (s + ", 1000, " + std::to_string(10 + slice) + ", " + std::to_string(50 + slice)).c_str()), "");
    int reached = 0;
    for (int gp = 0; gp < kPinCount; ++gp) {
      const bool own = (gp / 2) % kPwmSlices == slice;
      reached += own;
      EXPECT_EQ(PinTable[gp].PwmDuty, own ? (gp % 2 == 0 ? 10 : 50) + slice : -1) << "PWM " << slice << " GP" << gp;
    }
    // Slice 6 has GP12, GP13, GP28 and GP29; slice 7 has just GP14 and GP15, because the pins end
    // at GP29.
    EXPECT_EQ(reached, slice < 7 ? 4 : 2) << slice;
    // With the B position left out, the odd pins of the slice must not become servos.
    ASSERT_EQ(Do(ServoCommand, (s + ", 120").c_str()), "");
    for (int gp = 0; gp < kPinCount; ++gp) {
      const bool servo = (gp / 2) % kPwmSlices == slice && gp % 2 == 0;
      EXPECT_EQ(PinTable[gp].PinIsServo, servo ? 1 : 0) << "SERVO " << slice << " GP" << gp;
    }
    ASSERT_EQ(Do(PwmCommand, (s + ", OFF").c_str()), "");
    for (int gp = 0; gp < kPinCount; ++gp) {
      const bool own = (gp / 2) % kPwmSlices == slice;
      EXPECT_EQ(PinTable[gp].PwmDuty, own ? 0 : -1) << "OFF " << slice << " GP" << gp;
      EXPECT_EQ(PinTable[gp].PinIsServo, 0) << "OFF " << slice << " GP" << gp;
    }
  }
}

}  // namespace
