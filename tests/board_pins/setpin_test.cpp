/*
 * Checks SETPIN from its argument text to the pin table, for single pins with a mode and options
 * and for buses, where a list of pins ends in the bus word. SetPin returns the error text, empty
 * when the statement was accepted, and the tests then read the pin's mode, level, interrupt and
 * name. A refused statement must leave the table as it was, so several tests look at the pins
 * after an error too. The others follow a mode into its use, through PIN( ), SERVO and PWM, and
 * the statement dispatcher.
 */
#include <algorithm>
#include <vector>

#include "pins_fixture.h"

namespace {

// The last word picks the form of the statement, so GP4, COM2 with a single pin is judged as a pin
// mode and gets the list of modes, while two or more pins before a bus word are counted against
// that bus.
TEST_F(PinsTest, SetPinErrorsNameTheRule) {
  struct Case {
    const char* rest;
    const char* error;
  } cases[] = {
      {"3, DOUT", "Pin 3 is not a GPIO pin"},
      {"45, DOUT", "Invalid pin 45"},
      {"GP30, DOUT", "Invalid pin GP30"},
      {"GP2 DOUT", "Expected ,"},
      {"GP2, AIN", "GP2 cannot be an analogue input (use GP26, GP27 or GP28)"},
      {"GP24, HEARTBEAT", "Only GP25 (the on-board LED) can be HEARTBEAT"},
      {"GP2, FIN", "Only GP6, GP7, GP8 and GP9 can be FIN, PIN or CIN"},
      {"GP1, FFIN", "FFIN is only on GP1 of an RP2350 board"},
      {"GP8, CIN, 4", "CIN option must be 1 (rising), 2 (falling), 3 (both) or 5 (both, with pullup)"},
      {"GP6, FIN, 5", "FIN gate time must be 10 to 100000 ms"},
      {"GP6, PIN, 10001", "PIN: the number of cycles must be 1 to 10000"},
      {"GP2, DIN, UP", "Expected PULLUP or PULLDOWN"},
      {"GP2, INTH", "Expected , and the interrupt SUB or label"},
      {"GP2, INTH, NoSuchSub", "Interrupt routine NOSUCHSUB not found"},
      {"GP4, COM2",
       "SETPIN supports DOUT, DIN, AIN, ARAW, PWM, INTH, INTL, INTB, FIN, PIN, CIN, FFIN, HEARTBEAT, IR, PIO0, "
       "PIO1, PIO2 and OFF for now"},
      {"GP4, GP5, GP6, I2C", "SETPIN sda, scl, I2C needs 2 pins"},
      {"GP4, COM1, x, COM1", "SETPIN rx, tx, COM1 needs 2 pins"},
      {"GP1, GP2, SPI", "SETPIN rx, tx, clk, SPI needs 3 pins"},
      {"GP4, GP99, COM1", "Invalid pin GP99"},
      {"GP2, DOUT, 5", "Syntax error near ', 5'"},
  };
  for (const Case& c : cases) EXPECT_EQ(SetPin(c.rest), c.error) << c.rest;
  // All the cases share one table, so a mode set by one of them before it failed would still show
  // here. GP2, DOUT, 5 is such a risk: its mode is valid and the fault comes after it.
  for (int gp = 0; gp < kPinCount; ++gp) EXPECT_EQ(PinTable[gp].PinMode, kPinOff) << gp;
}

TEST_F(PinsTest, DigitalModes) {
  EXPECT_EQ(SetPin("GP3, DOUT"), "");
  EXPECT_EQ(SetPin("GP4, DOUT"), "");
  // The first output pin becomes the big LED and a later one does not take it over.
  EXPECT_EQ(BigLedPin, 3);
  EXPECT_EQ(SetPin("GP5, DIN, PULLUP"), "");
  // With nothing driving the input, the pull resistor decides the level: 1 for PULLUP, 0 for
  // PULLDOWN.
  EXPECT_EQ(PinTable[5].PinLevel, 1);
  EXPECT_EQ(SetPin("GP6, DIN, PULLDOWN"), "");
  EXPECT_EQ(PinTable[6].PinLevel, 0);
  // The routine must exist before SETPIN names it. The key is in capitals, and the lower-case edge
  // in the statement still finds it.
  LabelMap[u"EDGE"] = 1;
  EXPECT_EQ(SetPin("GP7, INTL, edge, PULLUP"), "");
  EXPECT_EQ(ModeName(7), "INTL");
  EXPECT_EQ(U(PinTable[7].PinIntHandler), "EDGE");
  EXPECT_EQ(PinTable[7].PinLevel, 1);
  // A mode of 0 works as OFF and also drops the interrupt routine.
  EXPECT_EQ(SetPin("GP7, 0"), "");
  EXPECT_EQ(ModeName(7), "OFF");
  EXPECT_EQ(U(PinTable[7].PinIntHandler), "");
  EXPECT_EQ(SetPin("GP8, IR"), "");
  EXPECT_EQ(ModeName(8), "IR");
  // An IR input rests at level 1.
  EXPECT_EQ(PinTable[8].PinLevel, 1);
  // The level is set by hand first to show that handing the pin to PIO does not change it.
  PinTable[9].PinLevel = 1;
  EXPECT_EQ(SetPin("GP9, PIO1"), "");
  EXPECT_EQ(ModeName(9), "PIO1");
  EXPECT_EQ(PinTable[9].PinLevel, 1);
  EXPECT_EQ(SetPin("GP25, HEARTBEAT"), "");
  EXPECT_EQ(ModeName(25), "HEARTBEAT");
  // The first blink is due one second after the statement, in absolute clock time.
  EXPECT_EQ(HeartbeatNext, kStart + 1000);
  EXPECT_EQ(SetPin("GP25, DOUT"), "");
  EXPECT_EQ(ModeName(25), "DOUT");
}

// A failing mode keeps the earlier mode but not its interrupt and extras.
TEST_F(PinsTest, RefusedModeLeavesThePinAsItWas) {
  SubMap[u"TICK"] = 1;
  EXPECT_EQ(SetPin("GP2, INTB, tick"), "");
  // A firing is left waiting so the loop can check that a refusal loses neither the routine nor
  // the pending interrupt.
  RaisePinInterrupt(2);
  // The refusals fail at different points: a mode GP2 does not have, a bad option after a valid
  // mode, and extra text at the end. DIN and DOUT are valid on GP2, so they would replace the
  // interrupt if they were applied before the rest was read.
  for (const char* refused : {"GP2, AIN", "GP2, FIN", "GP2, DIN, UP", "GP2, DOUT junk"}) {
    EXPECT_NE(SetPin(refused), "") << refused;
    EXPECT_EQ(PinTable[2].PinMode, kPinDin) << refused;
    EXPECT_EQ(PinTable[2].PinIntKind, 3) << refused;
    EXPECT_EQ(U(PinTable[2].PinIntHandler), "TICK") << refused;
    EXPECT_EQ(PinTable[2].PinIntPending, 1) << refused;
  }
}

// AIN returns the slider's volts, while ARAW scales 0 to 3.3 V to 0 to 4095.
TEST_F(PinsTest, AnalogueInputsReadTheSlider) {
  EXPECT_EQ(SetPin("GP26, AIN"), "");
  PinTable[26].PinVolts = 1.25;
  EXPECT_DOUBLE_EQ(Eval("PIN(GP26)"), 1.25);
  EXPECT_EQ(SetPin("31, ARAW"), "");  // physical 31 is GP26
  EXPECT_EQ(ModeName(26), "ARAW");
  PinTable[26].PinVolts = 3.3;
  EXPECT_EQ(Eval("PIN(GP26)"), 4095);
  PinTable[26].PinVolts = 0;
  EXPECT_EQ(Eval("PIN(GP26)"), 0);
  EXPECT_EQ(PinValue(26), 0);
}

TEST_F(PinsTest, CountingInputs) {
  EXPECT_EQ(SetPin("GP6, FIN"), "");
  // Setting up FIN moves the slider to 1.98 V, which stands for 1000 Hz.
  EXPECT_DOUBLE_EQ(PinTable[6].PinVolts, 1.98);
  EXPECT_EQ(Eval("PIN(GP6)"), 1000);
  EXPECT_EQ(U(PinFrequencyText(6)), "1000.0 Hz");
  EXPECT_EQ(SetPin("GP6, FIN, 10"), "");
  PinTable[6].PinVolts = 2.1;  // 1520 Hz
  // A gate of 10 ms sees 15 whole cycles of 1520 Hz, and 15 / 0.010 s is 1500 Hz, so a short gate
  // reads in steps of 100 Hz.
  EXPECT_EQ(Eval("PIN(GP6)"), 1500);
  EXPECT_DOUBLE_EQ(PinTable[6].PinVolts, 2.1);  // still counting: the slider stays

  EXPECT_EQ(SetPin("GP7, PIN"), "");
  // PIN measures the period in milliseconds, so 1000 Hz reads as 1.
  EXPECT_EQ(Eval("PIN(GP7)"), 1);
  EXPECT_EQ(U(PinFrequencyText(7)), "1.000 ms");
  PinTable[7].PinVolts = 0;
  // With no frequency there is no period to work out, and the reading is 0.
  EXPECT_EQ(Eval("PIN(GP7)"), 0);

  EXPECT_EQ(SetPin("GP8, CIN, 5"), "");
  EXPECT_EQ(PinTable[8].CountOption, 5);
  PinTable[8].CountValue = 12.7;
  // The count is kept with a fraction, but PIN( ) returns whole edges, so 12.7 reads as 12.
  EXPECT_EQ(Eval("PIN(GP8)"), 12);
  EXPECT_EQ(U(PinFrequencyText(8)), "12 (1000.0 Hz)");

  IsRp2350 = 1;
  EXPECT_EQ(SetPin("GP1, FFIN"), "");
  EXPECT_EQ(ModeName(1), "FIN");
}

// Each pin takes the role the chip gives it on the bus.
TEST_F(PinsTest, BusPinsTakeRoles) {
  DeclareVariables(u"TXP = 6", 2);
  EXPECT_EQ(SetPin("GP5, TXP, com2"), "");  // physical 6 is GP4
  EXPECT_EQ(U(PinTable[4].PinName), "TXP");
  EXPECT_EQ(ModeName(4), "COM2 TX");
  EXPECT_EQ(ModeName(5), "COM2 RX");
  // The clock pin comes last in the statement and has the lowest GP number, yet each role follows
  // the GP number.
  EXPECT_EQ(SetPin("GP12, GP11, GP10, SPI2"), "");
  EXPECT_EQ(ModeName(10), "SPI2 CLK");
  EXPECT_EQ(ModeName(11), "SPI2 TX");
  EXPECT_EQ(ModeName(12), "SPI2 RX");
  PinTable[0].PinMode = kPinPwm;  // taken over
  EXPECT_EQ(SetPin("GP0, GP1, I2C"), "");
  EXPECT_EQ(ModeName(0), "I2C SDA");
  EXPECT_EQ(ModeName(1), "I2C SCL");
  // The first faulty pin stops the statement before any pin changes.
  EXPECT_EQ(SetPin("GP18, GP19 x, I2C2"), "Syntax error near 'x'");
  EXPECT_EQ(ModeName(18), "OFF");
}

// Every bus with its pins in every order, on every board model: each pin
// takes its own role whatever its place.
TEST_F(PinsTest, BusPinsInAnyOrderTakeTheirOwnRoles) {
  struct Bus {
    const char* word;
    std::vector<std::pair<int, const char*>> pins;  // GP and the role it takes
  } buses[] = {
      {"I2C", {{4, "SDA"}, {5, "SCL"}}},
      {"I2C2", {{10, "SDA"}, {11, "SCL"}}},
      {"COM1", {{13, "RX"}, {12, "TX"}}},
      {"COM2", {{9, "RX"}, {8, "TX"}}},
      {"SPI", {{16, "RX"}, {19, "TX"}, {18, "CLK"}}},
      {"SPI2", {{12, "RX"}, {15, "TX"}, {14, "CLK"}}},
  };
  const struct {
    int webMite, rp2350;
  } boards[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (const auto& board : boards) {
    for (const Bus& bus : buses) {
      // next_permutation returns false after the last order in sorted sequence, so starting from
      // ascending indexes visits them all: two orders for a two-pin bus, six for SPI.
      std::vector<size_t> order(bus.pins.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = i;
      do {
        // The pins are turned off before each order, so a role left by the previous one cannot
        // make this one pass.
        ResetPinState();
        IsWebMite = board.webMite;
        IsRp2350 = board.rp2350;
        std::string rest;
        for (size_t i : order) rest += "GP" + std::to_string(bus.pins[i].first) + ", ";
        rest += bus.word;
        const std::string shown = rest + " webmite=" + std::to_string(board.webMite);
        EXPECT_EQ(SetPin(rest.c_str()), "") << shown;
        for (const auto& [gp, role] : bus.pins)
          EXPECT_EQ(ModeName(gp), std::string(bus.word) + " " + role) << shown;
      } while (std::next_permutation(order.begin(), order.end()));
    }
  }
}

// A set of pins that cannot form the bus changes nothing and names the pin
// at fault: one with no role on the bus, a role given twice, a pin the
// board keeps from the bus. The WebMite keeps GP20 to GP28 from COM and
// SPI, and GP28 from I2C.
TEST_F(PinsTest, BusPinsThatCannotFormTheBusAreRefused) {
  // The message names the first pin at fault from the left. When two pins want one role, that is
  // the later one, with the earlier named as the holder: GP6 and GP2 are both SPI CLK, so GP2 is
  // refused. The same pin twice has its own message instead of this clash.
  struct Case {
    const char* rest;
    const char* error;
    int webMite = 0;
  } cases[] = {
      {"GP2, GP3, I2C", "GP2 cannot be I2C SDA or SCL"},
      {"GP0, GP4, I2C", "GP4 cannot be I2C SDA as well as GP0 (I2C needs one SDA and one SCL pin)"},
      {"GP22, GP27, I2C2", ""},
      {"GP6, GP3, GP2, SPI", "GP2 cannot be SPI CLK as well as GP6 (SPI needs one RX, one TX and one CLK pin)"},
      {"GP20, GP19, GP22, SPI", ""},
      {"GP5, GP6, GP7, SPI", "GP5 cannot be SPI RX, TX or CLK"},
      {"GP28, GP27, GP26, SPI2", ""},
      {"GP9, GP11, GP10, SPI2", "GP9 cannot be SPI2 RX, TX or CLK"},
      {"GP17, GP28, COM1", ""},
      {"GP1, GP13, COM1", "GP13 cannot be COM1 RX as well as GP1 (COM1 needs one RX and one TX pin)"},
      {"GP0, GP0, COM1", "GP0 is given twice"},
      {"GP2, GP3, COM1", "GP2 cannot be COM1 RX or TX"},
      {"GP21, GP20, COM2", ""},
      {"GP24, GP25, COM2", "GP24 cannot be COM2 RX or TX"},  // the Pico's own pins serve no bus
      {"GP1, GP5, COM2", "GP1 cannot be COM2 RX or TX"},
      {"GP28, GP1, I2C", ""},
      {"GP21, GP20, COM2", "GP21 cannot be COM2 RX on the WebMite (no COM or SPI on GP20 to GP28)", 1},
      {"GP17, GP28, COM1", "GP28 cannot be COM1 TX on the WebMite (no COM or SPI on GP20 to GP28)", 1},
      {"GP20, GP19, GP18, SPI", "GP20 cannot be SPI RX on the WebMite (no COM or SPI on GP20 to GP28)", 1},
      {"GP28, GP27, GP26, SPI2", "GP28 cannot be SPI2 RX on the WebMite (no COM or SPI on GP20 to GP28)", 1},
      {"GP28, GP1, I2C", "GP28 cannot be I2C SDA on the WebMite (no I2C on GP28)", 1},
      {"GP18, GP27, I2C2", "", 1},
      {"GP26, GP27, I2C2", "", 1},
      {"GP21, GP20, I2C", "", 1},
      {"GP22, GP19, I2C2", "", 1},
      {"GP16, GP19, GP18, SPI", "", 1},
      {"GP17, GP16, COM1", "", 1},
  };
  for (const Case& c : cases) {
    ResetPinState();
    IsWebMite = c.webMite;
    EXPECT_EQ(SetPin(c.rest), c.error) << c.rest;
    // An empty message marks a set that is accepted, whose pins do change, so the check for
    // untouched pins is left out.
    if (*c.error == 0) continue;
    for (int gp = 0; gp < kPinCount; ++gp) EXPECT_EQ(PinTable[gp].PinMode, kPinOff) << c.rest << " GP" << gp;
  }
}

// Setting PWM again on a pin already in PWM keeps its servo flag and its duty, 11 % for position
// 120. Another mode is refused until PWM OFF frees the channel; after that, a fresh PWM set-up
// starts with no servo and a duty of 0.
TEST_F(PinsTest, ServoPinSetToPwmStaysAServo) {
  EXPECT_EQ(SetPin("GP0, PWM"), "");
  EXPECT_EQ(Do(ServoCommand, "0, 120"), "");
  EXPECT_EQ(SetPin("GP0, PWM0A"), "");
  EXPECT_EQ(PinTable[0].PinIsServo, 1);
  EXPECT_DOUBLE_EQ(PinTable[0].PwmDuty, 11.0);
  EXPECT_EQ(SetPin("GP0, DOUT"), "GP0 is locked to PWM until PWM 0, OFF");
  EXPECT_EQ(Do(PwmCommand, "0, OFF"), "");
  EXPECT_EQ(SetPin("GP0, DOUT"), "");
  EXPECT_EQ(SetPin("GP0, PWM"), "");
  EXPECT_EQ(PinTable[0].PinIsServo, 0);
  EXPECT_EQ(PinTable[0].PwmDuty, 0);
}

TEST_F(PinsTest, WholeStatementsThroughTheDispatcher) {
  ExecuteStatement(u"SETPIN GP2, DOUT");
  ExecuteStatement(u"PIN(GP2) = 1");
  EXPECT_EQ(Error(), "");
  EXPECT_EQ(PinTable[2].PinLevel, 1);
  // BOOTSEL reads 0 here, so the sum is the level of GP2 alone.
  EXPECT_EQ(Eval("PIN(GP2) + PIN(BOOTSEL)"), 1);
  double t = Eval("PIN(TEMP)");
  // The temperature may vary by half a degree either side of 27, so a range is checked.
  EXPECT_GE(t, 21.5 + 5.5 - 0.5);
  EXPECT_LE(t, 21.5 + 5.5 + 0.5);
}

}  // namespace
