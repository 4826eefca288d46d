// The ADC statements: opening with its pin and rate checks, ADC START
// filling (scaled) arrays with the wait or the interrupt on a clock the test
// moves, ADC RUN packing eight samples per integer into alternating arrays.
#include "board/devices/adc.h"

#include "board/tick.h"
#include "board/system_clock.h"
#include "interp/run/commandbox.h"
#include "periphery_fixture.h"

namespace {

class AdcTest : public PeripheryTest {
 protected:
  void SetUp() override {
    PeripheryTest::SetUp();
    SubMap[u"DONE"] = 1;
  }
  void TearDown() override {
    RunState = kStopped;
    PeripheryTest::TearDown();
  }
  // How an integer element holding these 64 bits reads back.
  static std::string AsStored(uint64_t bits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", static_cast<double>(static_cast<int64_t>(bits)));
    return buffer;
  }
  void Volts(double gp26, double gp27 = 0, double gp28 = 0) {
    PinTable[26].PinVolts = gp26;
    PinTable[27].PinVolts = gp27;
    PinTable[28].PinVolts = gp28;
  }
};

TEST_F(AdcTest, OpenChecksItsArgumentsAndPins) {
  const char* cases[][2] = {
      {"ADC OPEN 1000, 0", "ADC OPEN: 1 to 4 channels"},
      {"ADC OPEN 1000, 5", "ADC OPEN: 1 to 4 channels"},
      {"ADC OPEN 0, 1", "ADC OPEN: frequency out of range"},
      {"ADC OPEN 600000, 4", "ADC OPEN: frequency out of range"},  // 2,400,000 samples a second
      {"ADC OPEN 1000 1", "Use ADC OPEN freq, channels [, interrupt]"},
      {"ADC OPEN 1000, 1, nowhere", "ADC OPEN: no SUB or label called NOWHERE"},
      {"ADC OPEN 1000, 1,", "ADC OPEN: no SUB or label called "},
      {"ADC FREQUENCY 10", "ADC is not open (ADC OPEN first)"},
      {"ADC START a()", "ADC is not open (ADC OPEN first)"},
      {"ADC RUN a%(), b%()", "ADC is not open (ADC OPEN first)"},
      {"ADC STOP", "Expected ADC OPEN, START, RUN, FREQUENCY or CLOSE"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c[0]), c[1]) << c[0];
  EXPECT_EQ(AdcOpen, 0);

  ASSERT_EQ(Run("ADC OPEN 500000, 4, done"), "");
  EXPECT_EQ(AdcChannels, 4);
  EXPECT_EQ(U(AdcIntHandler), "DONE");
  for (int gp = 26; gp <= 28; ++gp) EXPECT_EQ(PinTable[gp].PinMode, kPinAin) << gp;
  EXPECT_EQ(Run("ADC FREQUENCY 520834"), "ADC FREQUENCY: out of range");
  EXPECT_EQ(Run("ADC FREQUENCY 520833"), "");
  EXPECT_EQ(AdcFrequency, 520833);

  // A pin in another mode stops OPEN after the lower pins became AIN.
  ASSERT_EQ(Run({"ADC CLOSE", "SETPIN GP28, AIN", "SETPIN GP27, DOUT"}), "");
  EXPECT_EQ(PinTable[26].PinMode, kPinOff);
  EXPECT_EQ(Run("ADC OPEN 1000, 4"), "ADC OPEN: GP27 is already in use");
  EXPECT_EQ(AdcOpen, 0);
  EXPECT_EQ(PinTable[26].PinMode, kPinAin);

  // CLOSE gives back only the pins OPEN took.
  ASSERT_EQ(Run({"SETPIN GP27, OFF", "ADC OPEN 1000, 3", "ADC CLOSE"}), "");
  EXPECT_EQ(PinTable[26].PinMode, kPinOff);
  EXPECT_EQ(PinTable[27].PinMode, kPinOff);
  EXPECT_EQ(PinTable[28].PinMode, kPinAin);  // set by SETPIN
}

// OPTION CPUSPEED is taken only at the command prompt; there it sets the
// clock that MM.INFO(CPUSPEED), the ADC's limit (clock / 96 samples a
// second) and the PIO clock's range follow.
TEST_F(AdcTest, OptionCpuSpeedSetsTheClockTheModelsFollow) {
  struct Restore {
    ~Restore() { SetBoardSystemClockHz(0); }
  } restore;
  EXPECT_EQ(Run("OPTION CPUSPEED 96000"), "OPTION CPUSPEED must be run at the command prompt");
  EXPECT_EQ(BoardSystemClockHz(), 200000000);
  CommandBoxActive = true;
  EXPECT_EQ(Run("OPTION CPUSPEED 47999"), "OPTION CPUSPEED must be 48000 to 420000 (kHz)");
  ASSERT_EQ(Run("OPTION CPUSPEED 96000"), "");
  CommandBoxActive = false;
  EXPECT_EQ(BoardSystemClockHz(), 96000000);
  EXPECT_EQ(EvalText("MM.INFO(CPUSPEED)"), "96000000");
  EXPECT_EQ(Run("ADC OPEN 1000001, 1"), "ADC OPEN: frequency out of range");
  ASSERT_EQ(Run({"ADC OPEN 1000000, 1", "ADC CLOSE"}), "");
  EXPECT_EQ(Run("PIO INIT MACHINE 0, 0, 96000001"),
            "PIO INIT MACHINE: the clock must be 1464.84375 to 96000000 Hz (the system clock)");
}

TEST_F(AdcTest, StartFillsScaledArraysAndHoldsTheProgram) {
  Volts(1.65, 3.3);
  ASSERT_EQ(Run({"DIM a(99), b(99)", "ADC OPEN 1000, 2"}), "");
  ASSERT_EQ(Run("ADC START a(), b(), 0, 100"), "");
  EXPECT_EQ(EvalText("a(0)"), "50");
  EXPECT_EQ(EvalText("a(99)"), "50");
  EXPECT_EQ(EvalText("b(50)"), "3.2999999999999998");  // no scale for the second array
  // 100 elements at 1000 Hz a channel (both channels at once): 100 ms.
  EXPECT_EQ(RunState, kTimedWait);
  EXPECT_EQ(WaitUntil, kStart + 100);
  RunState = kStopped;

  ASSERT_EQ(Run("ADC START a(), b(), 0, 100, -1, 1"), "");
  EXPECT_EQ(EvalText("b(7)"), "1");
  RunState = kStopped;

  // From the command box nothing waits.
  CommandBoxActive = true;
  ASSERT_EQ(Run("ADC START a(), b()"), "");
  CommandBoxActive = false;
  EXPECT_EQ(RunState, kStopped);

  const char* cases[][2] = {
      {"ADC START a()", "ADC START needs one array for each of the 2 channel(s)"},
      {"ADC START a(), c()", "ADC START: the arrays must be the same size"},
      {"ADC START a(), i%()", "ADC START: the arrays must be floating point"},
      {"ADC START a(), b(), 1, 2, 3, 4, 5, 6, 7, 8, 9", "ADC START: too many arguments"},
      {"ADC START a(), 1, b()", "Syntax error near ')'"},
  };
  ASSERT_EQ(Run({"DIM c(5)", "DIM i%(99)"}), "");
  for (const auto& c : cases) EXPECT_EQ(Run(c[0]), c[1]) << c[0];
}

TEST_F(AdcTest, StartWithAnInterruptCompletesOnTheTick) {
  Volts(0, 0, 0);
  ASSERT_EQ(Run({"DIM a(9), b(9), c(9), d(9)", "ADC OPEN 4000, 4, done", "ADC START a(), b(), c(), d()"}), "");
  EXPECT_EQ(RunState, kStopped);  // the program goes on
  EXPECT_EQ(EvalText("d(3)"), "1.6666666666666667");  // the internal channel
  EXPECT_EQ(AdcDoneTime, kStart + 3);                  // 10 / 4000 s a channel, rounded up
  AdcTick(kStart + 2);
  EXPECT_FALSE(AdcIntPending);
  AdcTick(kStart + 3);
  EXPECT_TRUE(AdcIntPending);
  EXPECT_EQ(AdcDoneTime, 0);
  CloseAdc();  // as every run start and end: the interrupt that was due is forgotten
  EXPECT_FALSE(AdcIntPending);
  EXPECT_EQ(AdcOpen, 0);
}

TEST_F(AdcTest, RunPacksEightSamplesAndAlternatesItsArrays) {
  Volts(3.3, 0.0129, 1.65);
  ASSERT_EQ(Run({"ADC OPEN 1000, 4", "DIM x%(1), y%(1)"}), "");
  int channel = 0;
  // Channels 0, 1, 2, 3, 0, 1, 2, 3: 255, 1, 128, 129 twice, lowest byte first.
  EXPECT_EQ(static_cast<uint64_t>(PackAdcRunSamples(channel)), 0x818001FF818001FFull);
  EXPECT_EQ(channel, 0);
  EXPECT_EQ(AdcRunSample(3), 129);

  ASSERT_EQ(Run("ADC RUN x%(), y%()"), "");
  EXPECT_EQ(AdcRunInterval, 4);  // 2 elements x 8 samples at 1000 Hz x 4 channels
  EXPECT_EQ(AdcRunNext, kStart + 4);
  EXPECT_EQ(EvalText("MM.INFO(ADC)"), "0");
  AdcTick(kStart + 3);
  EXPECT_EQ(EvalText("x%(0)"), "0");
  const std::string packed = AsStored(0x818001FF818001FFull);
  AdcTick(kStart + 4);
  EXPECT_EQ(EvalText("MM.INFO(ADC)"), "1");
  EXPECT_EQ(EvalText("x%(1)"), packed);
  EXPECT_EQ(EvalText("y%(0)"), "0");
  AdcTick(kStart + 8);
  EXPECT_EQ(EvalText("MM.INFO(ADC)"), "2");
  EXPECT_EQ(EvalText("y%(0)"), packed);
  Volts(0, 0, 0);
  AdcTick(kStart + 12);
  EXPECT_EQ(EvalText("MM.INFO(ADC)"), "1");
  EXPECT_EQ(EvalText("x%(0)"), AsStored(0x8100000081000000ull));

  const char* cases[][2] = {
      {"ADC RUN x%(), f()", "ADC RUN: the arrays must be integer arrays"},
      {"ADC RUN x%() y%()", "Use ADC RUN array1%(), array2%()"},
  };
  ASSERT_EQ(Run("DIM f(1)"), "");
  for (const auto& c : cases) EXPECT_EQ(Run(c[0]), c[1]) << c[0];
}

TEST_F(AdcTest, TheTickCallsTheAdcStep) {
  ASSERT_EQ(AdcTickHook, &AdcTick);
}

}  // namespace
