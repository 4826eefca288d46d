/*
 * Checks the functions around the pin table: reading a pin argument, naming and claiming pins, the
 * mode and capability texts, the header map, edge interrupts, the slider's frequency and the
 * reset. Most tests write PinTable fields by hand to stand for what a statement would have left,
 * then call one function and compare its result or the table. ParsePinArg reads the text given to
 * SetParseText and reports a failure as -1 with a pending error, so the error is cleared before
 * each case.
 */
#include "pins_fixture.h"

namespace {

// A GP name gives its own number, while a plain number or expression is a header position: 2*2 is
// pin 4, which is GP2. Numbers 41 to 44 reach GP23, GP24, GP25 and GP29, which have no header
// position.
TEST_F(PinsTest, PinArgumentsMapHeaderPinsAndRefuseBadOnes) {
  struct Case {
    const char* arg;
    int gp;
    const char* error;
  } cases[] = {
      {"GP0", 0, ""},  {"gp29", 29, ""}, {"1", 0, ""},   {"25", 19, ""}, {"34", 28, ""},
      {"2*2", 2, ""},  {"GP30", -1, "Invalid pin GP30"}, {"41", 23, ""}, {"42", 24, ""},
      {"43", 25, ""},  {"44", 29, ""},   {"45", -1, "Invalid pin 45"},
      {"0", -1, "Invalid pin 0"},    {"3", -1, "Pin 3 is not a GPIO pin"},
      {"40", -1, "Pin 40 is not a GPIO pin"}, {"1e300", -1, "*"}, {"GP123456789012", -1, "Invalid pin GP123456789012"},
  };
  for (const Case& c : cases) {
    ClearError();
    SetParseText(T(c.arg));
    int gp = ParsePinArg();
    EXPECT_EQ(gp, c.gp) << c.arg;
    // A star accepts whatever error is pending, without fixing its wording.
    if (std::string(c.error) == "*") EXPECT_TRUE(ErrorPending) << c.arg;
    else EXPECT_EQ(Error(), c.error) << c.arg;
  }
}

// By GP name or by pin number 41 to 44.
TEST_F(PinsTest, WebMiteRefusesTheWifiPins) {
  IsWebMite = 1;
  for (const char* pin : {"GP23", "GP24", "GP25", "GP29", "41", "42", "43", "44"}) {
    ClearError();
    SetParseText(T(pin));
    EXPECT_EQ(ParsePinArg(), -1) << pin;
    EXPECT_EQ(Error(), "The WebMite firmware does not allow these pins to be re-allocated") << pin;
  }
  ClearError();
  SetParseText(u"GP22");
  EXPECT_EQ(ParsePinArg(), 22);
}

TEST_F(PinsTest, NamedConstantBecomesThePinName) {
  // 25 is a header position, so LED here means GP19 and not the on-board LED on GP25.
  DeclareVariables(u"LED = 25", 2);
  ASSERT_EQ(Error(), "");
  EXPECT_EQ(SetPin("LED, DOUT"), "");
  EXPECT_EQ(PinTable[19].PinMode, kPinDout);
  EXPECT_EQ(U(PinTable[19].PinName), "LED");
  EXPECT_EQ(PinNameMap.at(u"LED"), 19);
  // An expression or a call is no name.
  EXPECT_EQ(SetPin("LED + 1, DOUT"), "");
  // The sum is 26, the header position of GP20, so that pin is set up but stays unnamed.
  EXPECT_EQ(U(PinTable[20].PinName), "");
  ListPins();
  EXPECT_EQ(U(ConsoleLine(0)), "GPIO  Pin  Use");
  EXPECT_EQ(U(ConsoleLine(1)), "GP0   1    OFF");
  EXPECT_EQ(U(ConsoleLine(20)), "GP19  25   DOUT  (LED)");
  EXPECT_EQ(U(ConsoleLine(24)), "GP23  -    OFF");
  EXPECT_EQ(U(ConsoleLine(26)), "GP25  LED  OFF");
}

// A pin in use keeps its mode unless the new claim has the same first seven characters. KEYPAD ROW
// and KEYPAD COL share them, so the second replaces the first; COM1 TX and COM1 RX already differ
// at the sixth, so GP4 stays COM1 TX.
TEST_F(PinsTest, ClaimPinTakesFreePinsAndItsOwnUseOnly) {
  PinTable[2].PinMode = kPinDout;
  ClaimPin(2, u"IR");
  EXPECT_EQ(PinTable[2].PinMode, kPinDout);
  ClaimPin(3, u"KEYPAD ROW");
  EXPECT_EQ(ModeName(3), "KEYPAD ROW");
  ClaimPin(3, u"KEYPAD COL");  // the same first seven characters
  EXPECT_EQ(ModeName(3), "KEYPAD COL");
  ClaimPin(4, u"COM1 TX");
  ClaimPin(4, u"COM1 RX");
  EXPECT_EQ(ModeName(4), "COM1 TX");
  ClaimPin(4, u"COM1 TX");
  EXPECT_EQ(ModeName(4), "COM1 TX");
  ClaimPin(99, u"IR");  // out of range: ignored
}

// The name shown can come from a second field rather than the mode itself: the heartbeat flag
// overrides DOUT on GP25, interrupt kind 3 turns a digital input into INTB, and a counting pin
// shows its count mode.
TEST_F(PinsTest, ModeNames) {
  PinTable[25].PinMode = kPinDout;
  HeartbeatOn = 1;
  EXPECT_EQ(ModeName(25), "HEARTBEAT");
  PinTable[1].PinMode = kPinDin;
  PinTable[1].PinIntKind = 3;
  EXPECT_EQ(ModeName(1), "INTB");
  PinTable[2].PinMode = kPinReserved;
  EXPECT_EQ(ModeName(2), "RESERVED");
  PinTable[7].PinMode = kPinCounting;
  PinTable[7].CountMode = kCountPin;
  EXPECT_EQ(ModeName(7), "PIN");
  EXPECT_EQ(ModeName(8), "OFF");
}

// The PWM label follows from the GP number: half of it, modulo 8, is the channel, and even pins
// are A. GP28 gives 14, so 6A; GP19 gives 9, so 1B.
TEST_F(PinsTest, CapabilityTexts) {
  EXPECT_EQ(U(PinCapabilityText(25)), "DOUT (lights the LED), HEARTBEAT, PIO0 / PIO1");
  EXPECT_EQ(U(PinCapabilityText(3)),
            "DIN, DOUT, INTH / INTL / INTB, PWM 1B\nI2C2 SCL, SPI TX\nPIO0 / PIO1, IR, WS2812, ONEWIRE ...");
  EXPECT_EQ(U(PinCapabilityText(28)),
            "DIN, DOUT, INTH / INTL / INTB, PWM 6A, AIN / ARAW (ADC 2)\nI2C SDA, COM1 TX, SPI2 RX\nPIO0 / PIO1, IR, "
            "WS2812, ONEWIRE ...");
  EXPECT_EQ(U(PinCapabilityText(8)),
            "DIN, DOUT, INTH / INTL / INTB, PWM 4A, FIN / PIN / CIN\nI2C SDA, COM2 TX, SPI2 RX\nPIO0 / PIO1, IR, "
            "WS2812, ONEWIRE ...");
  // The WebMite's GP20 to GP28 serve no bus.
  IsWebMite = 1;
  EXPECT_EQ(U(PinCapabilityText(28)),
            "DIN, DOUT, INTH / INTL / INTB, PWM 6A, AIN / ARAW (ADC 2)\nPIO0 / PIO1, IR, WS2812, ONEWIRE ...");
  EXPECT_EQ(U(PinCapabilityText(19)),
            "DIN, DOUT, INTH / INTL / INTB, PWM 1B\nI2C2 SCL, SPI TX\nPIO0 / PIO1, IR, WS2812, ONEWIRE ...");
}

TEST_F(PinsTest, HeaderMapBothWays) {
  EXPECT_EQ(PhysicalPinOfGP(0), 1);
  EXPECT_EQ(PhysicalPinOfGP(22), 29);
  EXPECT_EQ(PhysicalPinOfGP(28), 34);
  for (int gp : {23, 24, 25, 29}) EXPECT_EQ(PhysicalPinOfGP(gp), 0);
  EXPECT_EQ(U(PowerPinName(38)), "GND");
  EXPECT_EQ(U(PowerPinName(36)), "3V3 (OUT)");
  EXPECT_EQ(U(PowerPinName(1)), "");
  int gpio = 0;
  // Each of the 40 header positions must be either a named power or control pin or a GPIO, never
  // both or neither. The 26 GPIOs are GP0 to GP22 and GP26 to GP28.
  for (int pin = 1; pin <= 40; ++pin) {
    bool power = !PowerPinName(pin).empty();
    EXPECT_EQ(power, PhysicalPinMap[pin] < 0) << pin;
    gpio += power ? 0 : 1;
  }
  EXPECT_EQ(gpio, 26);
}

// Only clicks on input pins come here, and only while a program runs.
TEST_F(PinsTest, PinInterruptEdges) {
  // Kind 1 fires on a rise, 2 on a fall, 3 on both and 0 on neither; an unchanged level fires
  // nothing.
  struct Case {
    int kind, from, to, pending;
  } cases[] = {{1, 0, 1, 1}, {1, 1, 0, 0}, {2, 1, 0, 1}, {2, 0, 1, 0},
               {3, 0, 1, 1}, {3, 1, 0, 1}, {3, 1, 1, 0}, {0, 0, 1, 0}};
  for (const Case& c : cases) {
    PinTable[4].PinIntKind = c.kind;
    PinTable[4].PinIntPending = 0;
    CheckPinInterrupt(4, c.from, c.to);
    EXPECT_EQ(PinTable[4].PinIntPending, c.pending) << c.kind << c.from << c.to;
  }
  RunState = kStopped;
  PinTable[4].PinIntKind = 3;
  CheckPinInterrupt(4, 0, 1);
  EXPECT_EQ(PinTable[4].PinIntPending, 0);
}

// The scale is logarithmic: the expected values fit 10 to the power of 5 * volts / 3.3. So 1.98 V
// is 0.6 of the range and gives 10^3 Hz, and full scale gives 10^5 Hz.
TEST_F(PinsTest, InputFrequencyFollowsTheSlider) {
  PinTable[6].PinVolts = 1.98;
  EXPECT_EQ(PinInputFrequency(6), 1000);
  PinTable[6].PinVolts = 0.01;  // below the 0.5 % floor
  EXPECT_EQ(PinInputFrequency(6), 0);
  PinTable[6].PinVolts = 0.66;  // 10 Hz, one decimal below 100 Hz
  EXPECT_DOUBLE_EQ(PinInputFrequency(6), 10.0);
  PinTable[6].PinVolts = 3.3;
  EXPECT_EQ(PinInputFrequency(6), 100000);
}

// The slider's volts and the LED colours outlive a reset, while modes, pulses, PWM frequencies and
// tick timers do not.
TEST_F(PinsTest, ResetKeepsVoltsAndColours) {
  EXPECT_EQ(SetPin("GP26, AIN"), "");
  PinTable[26].PinVolts = 1.5;
  PinTable[26].PinLedColours = 0xFF;
  PinTable[3].PulseEnd = 5;
  PwmFrequency[2] = 100;
  TickPeriod[1] = 100;
  TickFired[1] = true;
  ResetPinState();
  EXPECT_EQ(PinTable[26].PinMode, kPinOff);
  EXPECT_EQ(PinTable[26].PinVolts, 1.5);
  EXPECT_EQ(PinTable[26].PinLedColours, 0xFF);
  EXPECT_EQ(PinTable[3].PulseEnd, 0);
  EXPECT_EQ(PwmFrequency[2], 0);
  EXPECT_EQ(TickPeriod[1], 0);
  EXPECT_FALSE(TickFired[1]);
  EXPECT_EQ(BigLedPin, -1);
}

}  // namespace
