#include "pins_fixture.h"

namespace {

TEST_F(PinsTest, PinAssignmentNeedsAnOutput) {
  EXPECT_EQ(SetPin("GP2, DOUT"), "");
  EXPECT_EQ(Do(PinCommand, "(GP2) = 5"), "");
  EXPECT_EQ(PinTable[2].PinLevel, 1);
  EXPECT_EQ(Do(PinCommand, "(GP2) = 0"), "");
  EXPECT_EQ(PinTable[2].PinLevel, 0);
  EXPECT_EQ(Do(PinCommand, "(GP2) = 0.0001"), "");
  EXPECT_EQ(PinTable[2].PinLevel, 1);
  EXPECT_EQ(SetPin("GP2, DIN"), "");
  EXPECT_EQ(Do(PinCommand, "(GP2) = 1"), "Pin GP2 is not set as an output (use SETPIN GP2, DOUT)");
  EXPECT_EQ(PinTable[2].PinLevel, 0);
  struct Case {
    const char* rest;
    const char* error;
  } cases[] = {{"GP2 = 1", "Expected ("}, {"(GP2 = 1", "Expected )"}, {"(GP2) 1", "Expected ="},
               {"(GP2) = 1 2", "Syntax error near '2'"}, {"(3) = 1", "Pin 3 is not a GPIO pin"}};
  for (const Case& c : cases) EXPECT_EQ(Do(PinCommand, c.rest), c.error) << c.rest;
}

// A pin not yet configured takes the level and drives it once SETPIN makes
// it an output; SETPIN for another use forgets it.
TEST_F(PinsTest, PinAssignmentBeforeSetPinIsTheOutputsLevel) {
  EXPECT_EQ(Do(PinCommand, "(GP2) = 1"), "");
  EXPECT_EQ(PinTable[2].PinMode, kPinOff);
  EXPECT_EQ(PinTable[2].PinLevel, 0);
  EXPECT_EQ(SetPin("GP2, DOUT"), "");
  EXPECT_EQ(PinTable[2].PinLevel, 1);
  // SETPIN DOUT again (as the pre-run scan's SETPIN is followed by the
  // run's) keeps the level the program wrote.
  EXPECT_EQ(SetPin("GP2, DOUT"), "");
  EXPECT_EQ(PinTable[2].PinLevel, 1);
  EXPECT_EQ(Do(PortCommand, "(GP2, 1) = 0"), "");
  EXPECT_EQ(SetPin("GP2, DOUT"), "");
  EXPECT_EQ(PinTable[2].PinLevel, 0);

  EXPECT_EQ(Do(PinCommand, "(GP3) = 1"), "");
  EXPECT_EQ(SetPin("GP3, DIN"), "");
  EXPECT_EQ(SetPin("GP3, OFF"), "");
  EXPECT_EQ(SetPin("GP3, DOUT"), "");
  EXPECT_EQ(PinTable[3].PinLevel, 0);
}

TEST_F(PinsTest, PortWritesAndReadsGroups) {
  for (int gp = 0; gp < 4; ++gp) PinTable[gp].PinMode = kPinDout;
  EXPECT_EQ(Do(PortCommand, "(GP0, 4) = &B1010"), "");
  EXPECT_EQ(PinTable[0].PinLevel, 0);
  EXPECT_EQ(PinTable[1].PinLevel, 1);
  EXPECT_EQ(PinTable[2].PinLevel, 0);
  EXPECT_EQ(PinTable[3].PinLevel, 1);
  EXPECT_EQ(Do(PortCommand, "(GP28, 3) = 0"), "PORT runs past GP29");
  EXPECT_EQ(Do(PortCommand, "(GP0, 5) = 31"), "PORT: GP4 is not set as an output");
  EXPECT_EQ(PinTable[0].PinLevel, 0);  // nothing changed
  EXPECT_EQ(Do(PortCommand, "(GP0 4) = 1"), "PORT needs start pin and count pairs");
  EXPECT_EQ(Do(PortCommand, "(GP0, 4; = 1"), "Expected )");
  EXPECT_EQ(Do(PortCommand, "(GP0, 0) = 1"), "");  // a count of 0 adds no pins

  EXPECT_EQ(SetPin("GP10, DIN, PULLUP"), "");
  PinTable[0].PinLevel = 1;
  PinTable[1].PinLevel = 0;
  EXPECT_EQ(Eval("PORT(GP0, 2, GP10, 1)"), 1 + 4);
  EXPECT_EQ(Eval("PORT(GP0, 2, GP10, 1e300)"), 0);
  EXPECT_EQ(Error(), "PORT runs past GP29");
}

// PORT( ) reads digital inputs and outputs only.
TEST_F(PinsTest, PortReadRefusesOtherPins) {
  EXPECT_EQ(SetPin("GP0, DOUT"), "");
  EXPECT_EQ(SetPin("GP1, DIN"), "");
  EXPECT_EQ(SetPin("GP26, AIN"), "");
  EXPECT_EQ(SetPin("GP2, PWM"), "");
  EXPECT_EQ(SetPin("GP6, FIN"), "");
  EXPECT_EQ(SetPin("GP13, GP12, COM1"), "");
  EXPECT_EQ(Eval("PORT(GP0, 2)"), 0);
  EXPECT_EQ(Error(), "");
  for (int gp : {3, 26, 2, 6, 12}) {
    const std::string pin = "GP" + std::to_string(gp);
    Eval(("PORT(GP0, 2, " + pin + ", 1)").c_str());
    EXPECT_EQ(Error(), "PORT: " + pin + " is not set as an input or output");
  }
}

// A pulse shorter than 3 ms is over when the statement returns and has
// taken its length on the clock; the fractions of a ms add up.
TEST_F(PinsTest, ShortPulseIsOverWhenTheStatementReturns) {
  EXPECT_EQ(Do(PulseCommand, "GP5, 1"), "Pin GP5 is not set as an output (use SETPIN GP5, DOUT)");
  EXPECT_EQ(SetPin("GP5, DOUT"), "");
  EXPECT_EQ(Do(PulseCommand, "GP5, 2"), "");
  EXPECT_EQ(PinTable[5].PinLevel, 0);
  EXPECT_EQ(PinTable[5].PulseEnd, 0);
  EXPECT_EQ(MsClock(), kStart + 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Do(PulseCommand, "GP5, 0.5"), "");
  EXPECT_EQ(MsClock(), kStart + 4);
  EXPECT_EQ(Do(PulseCommand, "GP5, 2.999"), "");
  EXPECT_EQ(MsClock(), kStart + 6);
  // The opposite level to the pin's, also after PIN( ) = set it high.
  EXPECT_EQ(Do(PinCommand, "(GP5) = 1"), "");
  EXPECT_EQ(Do(PulseCommand, "GP5, 1"), "");
  EXPECT_EQ(PinTable[5].PinLevel, 1);
  EXPECT_EQ(Do(PulseCommand, "GP5, -1"), "PULSE: the width must be 0 ms or more");
}

// From 3 ms on a pulse runs in the background: the tick ends it at its end
// time, PULSE pin, 0 at once; a PULSE on a running pulse moves its end.
TEST_F(PinsTest, LongPulseRunsInTheBackground) {
  EXPECT_EQ(SetPin("GP5, DOUT"), "");
  EXPECT_EQ(Do(PinCommand, "(GP5) = 1"), "");
  EXPECT_EQ(Do(PulseCommand, "GP5, 3"), "");
  EXPECT_EQ(PinTable[5].PinLevel, 0);
  EXPECT_EQ(PinTable[5].PulseEnd, kStart + 3);
  EXPECT_EQ(MsClock(), kStart);
  EXPECT_EQ(Do(PulseCommand, "GP5, 5"), "");  // only moves the end
  EXPECT_EQ(PinTable[5].PinLevel, 0);
  Advance(4);
  SimulationTick();
  EXPECT_EQ(PinTable[5].PinLevel, 0);
  Advance(1);
  SimulationTick();
  EXPECT_EQ(PinTable[5].PinLevel, 1);
  EXPECT_EQ(PinTable[5].PulseEnd, 0);

  EXPECT_EQ(Do(PulseCommand, "GP5, 100"), "");
  EXPECT_EQ(PinTable[5].PinLevel, 0);
  EXPECT_EQ(Do(PulseCommand, "GP5, 0"), "");
  EXPECT_EQ(PinTable[5].PinLevel, 1);
  EXPECT_EQ(PinTable[5].PulseEnd, 0);
  EXPECT_EQ(Do(PulseCommand, "GP5, 0"), "");  // no pulse: nothing happens
  EXPECT_EQ(PinTable[5].PinLevel, 1);

  // A short pulse on a running one lasts its length more and ends it.
  EXPECT_EQ(Do(PulseCommand, "GP5, 100"), "");
  EXPECT_EQ(Do(PulseCommand, "GP5, 1"), "");
  EXPECT_EQ(PinTable[5].PinLevel, 1);
  EXPECT_EQ(PinTable[5].PulseEnd, 0);
  // A level the program writes ends the pulse and stands.
  EXPECT_EQ(Do(PulseCommand, "GP5, 100"), "");
  EXPECT_EQ(Do(PinCommand, "(GP5) = 0"), "");
  Advance(200);
  SimulationTick();
  EXPECT_EQ(PinTable[5].PinLevel, 0);

  EXPECT_EQ(Do(PulseCommand, "GP5, 1e308"), "");  // never ends, but no overflow
  EXPECT_GT(PinTable[5].PulseEnd, kStart);
}

// The board runs at most 5 background pulses at a time.
TEST_F(PinsTest, AtMostFiveBackgroundPulses) {
  for (int gp = 0; gp <= 6; ++gp) EXPECT_EQ(SetPin(("GP" + std::to_string(gp) + ", DOUT").c_str()), "");
  for (int gp = 0; gp < 5; ++gp) EXPECT_EQ(Do(PulseCommand, ("GP" + std::to_string(gp) + ", 10").c_str()), "");
  EXPECT_EQ(Do(PulseCommand, "GP5, 10"), "Too many background pulses (the board allows 5)");
  EXPECT_EQ(PinTable[5].PinLevel, 0);
  EXPECT_EQ(PinTable[5].PulseEnd, 0);
  EXPECT_EQ(Do(PulseCommand, "GP4, 20"), "");  // moving a running one's end
  EXPECT_EQ(Do(PulseCommand, "GP5, 2"), "");   // a short one
  Advance(10);
  SimulationTick();
  EXPECT_EQ(Do(PulseCommand, "GP5, 10"), "");
  EXPECT_EQ(Do(PulseCommand, "GP6, 10"), "");
  EXPECT_EQ(Do(PulseCommand, "GP0, 10"), "");
  EXPECT_EQ(Do(PulseCommand, "GP1, 10"), "");
  EXPECT_EQ(Do(PulseCommand, "GP2, 10"), "Too many background pulses (the board allows 5)");
}

TEST_F(PinsTest, ReadPinLevelsWrapsAt32) {
  for (int gp : {0, 1, 28, 29}) PinTable[gp].PinLevel = 1;
  PinTable[1].PinLevel = 0;
  // GP28, GP29, (30), (31), GP0, GP1
  EXPECT_EQ(ReadPinLevels(28, 6), 0b010011);
}

}  // namespace

namespace {

// Garbage in any handler gives an error or nothing, never a crash or a
// changed pin it should not touch.
TEST_F(PinsTest, BadInputIsRefusedCleanly) {
  void (*handlers[])(TextView) = {SetPinCommand, PinCommand, PortCommand, PwmCommand, ServoCommand, PulseCommand};
  const char* inputs[] = {"", "(", ")", ",", ",,,,", "GP", "GP-1", "(GP", "((((GP1))))", "1e999", "-1e999",
                          "\"GP1\"", "GP1,", "GP1, , , ,", "(GP0, 1e18) = 1", "(GP0, -5) = 1", "0, 1e308, 1e308",
                          "7, 1e-300", "GP6, FIN, 1e300", "GP8, CIN, -1e300", "GP1, GP2, GP3, GP4, SPI"};
  for (auto handler : handlers)
    for (const char* input : inputs) Do(handler, input);
  for (const char* expression : {"PIN(", "PIN()", "PIN(GP1", "PORT(", "PORT(GP0)", "PORT(GP0, 1"}) {
    Eval(expression);
    EXPECT_TRUE(ErrorPending) << expression;
  }
}

}  // namespace
