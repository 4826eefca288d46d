// The interrupt scheduler and SETTICK, run as whole programs on a simulated
// clock.
#include "calls_fixture.h"

namespace {

class InterruptTest : public ProgramTest {
 protected:
  // Slices until the simulated clock has moved on by ms (or the run ends).
  void RunFor(int64_t ms) {
    int64_t end = MsClock() + ms;
    while (RunState != kStopped && MsClock() < end) {
      RunTimeSlice();
      AdvanceSimulatedClock(1);
    }
  }
};

TEST_F(InterruptTest, SourcesAreServedInPriorityOrder) {
  ASSERT_TRUE(Start("SUB P1\nPRINT \"p1\"\nEND SUB\nSUB P3\nPRINT \"p3\"\nEND SUB\nSUB TK\nPRINT \"tick\"\nEND SUB\n"
                    "SUB KP\nPRINT \"keypad\"\nEND SUB\nPRINT \"a\"\nPRINT \"b\"\n"));
  PinTable[3].PinIntHandler = u"P3";
  RaisePinInterrupt(3);
  TickHandler[1] = u"TK";
  TickFired[1] = true;
  PinTable[1].PinIntHandler = u"P1";
  RaisePinInterrupt(1);
  KeypadIntHandler = u"KP";
  KeypadIntPending = true;
  EXPECT_EQ(RunToEnd(), "Program finished");
  EXPECT_EQ(Output(), "p1|p3|keypad|tick|a|b");
}

// A busy program does not slow a 100 ms timer down.
TEST_F(InterruptTest, TickKeepsItsPeriodUnderABusyProgram) {
  ASSERT_TRUE(Start("SETTICK 100, TK\nDO\nX = X + 1\nLOOP\nSUB TK\nC = C + 1\nEND SUB\n"));
  RunFor(1005);
  EXPECT_EQ(Global("C"), 10);
  EXPECT_GT(Global("X"), 10000);
}

// A routine that takes longer than the period runs again at once after it
// returns (one firing kept), not once per missed period.
TEST_F(InterruptTest, SlowRoutineKeepsOneFiring) {
  ASSERT_TRUE(Start("SETTICK 100, TK\nDO\nLOOP\nSUB TK\nC = C + 1\nPAUSE 350\nEND SUB\n"));
  RunFor(455);
  EXPECT_EQ(Global("C"), 2);  // first at 100, again at once at 450
  RunFor(545);
  EXPECT_EQ(Global("C"), 3);  // the second returned at 800
}

TEST_F(InterruptTest, PauseCutByAnInterruptGoesOnAfterIt) {
  ASSERT_TRUE(Start("SETTICK 300, TK\nPAUSE 1000\nPRINT TIMER\nSUB TK\nSETTICK 0, TK\nPRINT \"tick\"; TIMER\n"
                    "PAUSE 100\nEND SUB\n"));
  EXPECT_EQ(RunToEnd(), "Program finished");
  ASSERT_EQ(ConsoleLineCount(), 2);
  double tickTime = std::stod(TextToUtf8(ConsoleLine(0)).substr(4));
  double endTime = std::stod(TextToUtf8(ConsoleLine(1)));
  EXPECT_NEAR(tickTime, 300, 3);
  EXPECT_NEAR(endTime, 1100, 5);  // the 700 ms left are waited after the routine's own 100
}

TEST_F(InterruptTest, LabelInterruptReturnsWithIreturn) {
  EXPECT_EQ(Run("SETTICK 50, LBL\nDO\nLOOP UNTIL C >= 2\nSETTICK 0, LBL\nGOTO FIN\nLBL:\nC = C + 1\nIRETURN\n"
                "FIN:\nPRINT C\n"),
            "Program finished");
  EXPECT_EQ(Output(), " 2");
}

TEST_F(InterruptTest, OnKeyIsEnteredUntilTheKeysAreRead) {
  ASSERT_TRUE(Start("SUB K\nC = C + 1\nIF C >= 3 THEN key$ = INKEY$\nEND SUB\nA = 1\nA = 2\n"));
  OnKeyHandler = u"K";
  KeyQueue = u"x";
  EXPECT_EQ(RunToEnd(), "Program finished");
  EXPECT_EQ(Global("C"), 3);
}

// A key routine is due only while a key waits: until one is typed the run
// goes on statement after statement without stopping to look, and a key
// typed between slices is taken at the next statement.
TEST_F(InterruptTest, OnKeyIsDueOnlyWhileAKeyWaits) {
  ASSERT_TRUE(Start("SUB KH\nk = ASC(INKEY$)\nEND SUB\nON KEY KH\nDO\nLOOP UNTIL k > 0\n"));
  RunTimeSlice();
  ASSERT_EQ(OnKeyHandler, u"KH");
  EXPECT_FALSE(InterruptMayBePending());
  KeyQueue = u"q";
  EXPECT_TRUE(InterruptMayBePending());
  EXPECT_EQ(RunToEnd(), "Program finished");
  EXPECT_EQ(Global("K"), 113);
  EXPECT_FALSE(InterruptMayBePending());
}

// A key typed before ON KEY is taken right after it, before the next
// statement, however quietly the run goes.
TEST_F(InterruptTest, OnKeySetWithAKeyWaitingIsEnteredAtOnce) {
  ASSERT_TRUE(Start("ON KEY KH\nPRINT \"a\"\nPRINT \"b\"\nSUB KH\nPRINT \"key \"; INKEY$\nEND SUB\n"));
  KeyQueue = u"z";
  EXPECT_EQ(RunToEnd(), "Program finished");
  EXPECT_EQ(Output(), "key z|a|b");
}

// A FUNCTION's statements are statements: a timer that falls due during
// its PAUSE runs its routine there, and the PAUSE goes on after it.
TEST_F(InterruptTest, AnInterruptComesInsideAFunction) {
  EXPECT_EQ(Run("SETTICK 10, TK\nX = SLOW()\nPRINT \"after\"\nFUNCTION SLOW()\nPAUSE 50\nPRINT \"in slow\"\n"
                "SLOW = 1\nEND FUNCTION\nSUB TK\nSETTICK 0, TK\nPRINT \"tick\"\nEND SUB\n"),
            "Program finished");
  EXPECT_EQ(Output(), "tick|in slow|after");
}

TEST_F(InterruptTest, SetTickErrors) {
  struct Case {
    const char* program;
    const char* status;
  } cases[] = {
      {"SETTICK 500, nosuch\n", "Error in line 1: SETTICK routine NOSUCH not found"},
      {"SUB T\nEND SUB\nSETTICK 500, T, 5\n", "Error in line 3: SETTICK number must be 1 to 4"},
      {"SUB T\nEND SUB\nSETTICK 500 T\n", "Error in line 3: Expected ,"},
      {"SETTICK 500, 0\n", "Error in line 1: SETTICK routine  not found"},
      {"SUB T\nEND SUB\nSETTICK 500, T, 2 X\n", "Error in line 3: Syntax error near 'X'"},
      {"IRETURN\n", "Error in line 1: IRETURN without an interrupt"},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(Run(c.program), c.status) << c.program;
  }
}

TEST_F(InterruptTest, SetTickZeroTurnsTheTimerOff) {
  ASSERT_TRUE(Start("SUB T\nEND SUB\nSETTICK 100, T, 2\nSETTICK 0, T, 2\n"));
  EXPECT_EQ(RunToEnd(), "Program finished");
  EXPECT_EQ(TickPeriod[2], 0);
  EXPECT_FALSE(TickFired[2]);
}

// Pins clicked while a loop has long been running, so that the test between
// statements has found nothing due many times over: the first routine runs
// before the loop's next statement and the second right after it returns.
TEST_F(InterruptTest, PinsClickedMidRunAreServedBeforeTheNextStatement) {
  ASSERT_TRUE(Start("SETPIN GP2, INTH, A\nSETPIN GP3, INTL, B\nDO\n  n = n + 1\nLOOP\n"
                    "SUB A\n  PRINT \"a\"; n\nEND SUB\nSUB B\n  PRINT \"b\"; n\nEND SUB\n"));
  RunFor(3);
  ASSERT_EQ(RunState, kRunning);
  const double n = Global("N");
  ASSERT_GT(n, 1000);
  CheckPinInterrupt(2, 0, 1);
  CheckPinInterrupt(3, 1, 0);
  CheckPinInterrupt(4, 0, 1);  // no interrupt set on this pin
  RunFor(1);
  const std::string count = std::to_string(static_cast<long long>(n));
  EXPECT_EQ(Output(), "a " + count + "|b " + count);
  EXPECT_FALSE(IsInterruptPending());
}

TEST_F(InterruptTest, LostInterruptWhenTheRoutineIsGone) {
  ASSERT_TRUE(Start("PRINT \"a\"\n"));
  PinTable[5].PinIntHandler = u"GONE";
  RaisePinInterrupt(5);
  EXPECT_EQ(RunToEnd(), "Program finished");
  EXPECT_EQ(Output(), "a");
  EXPECT_FALSE(IsInterruptPending());
}

}  // namespace

namespace {

// A PAUSE cut short for an interrupt whose routine cannot be entered keeps
// waiting for the rest of its time.
TEST_F(InterruptTest, LostInterruptDoesNotEndAPauseEarly) {
  ASSERT_TRUE(Start("PAUSE 500\nPRINT TIMER\n"));
  RunTimeSlice();
  AdvanceSimulatedClock(100);
  PinTable[5].PinIntHandler = u"GONE";
  RaisePinInterrupt(5);
  EXPECT_EQ(RunToEnd(), "Program finished");
  EXPECT_NEAR(std::stod(Output()), 500, 3);
  EXPECT_FALSE(IsInterruptPending());
}

}  // namespace
