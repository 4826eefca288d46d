// The matrix keypad: KEYPAD's checks, the pins it takes and gives back, the
// window's presses with and without an interrupt routine.
#include "input_fixture.h"

namespace {

using KeypadTest = InputTest;

// Runs small programs that take a 4 x 3 or 4 x 4 keypad, presses keys between time slices and
// checks the variable, the pins and the status line. The program has to be running its KEYPAD
// before a press counts. With interrupt 0 the code goes into the variable at once; with a SUB it
// waits until the routine is entered. KEYPAD CLOSE, a second KEYPAD and the end of the run each
// give the pins back.
constexpr const char* kSevenPins = "GP1, GP2, GP3, GP4, GP5, GP6, GP7";

TEST_F(KeypadTest, FourByThreeKeypadStoresTheKeyAtOnceAndCloses) {
  ASSERT_TRUE(StartAndSettle(std::string("KEYPAD k, 0, ") + kSevenPins + "\nDO : PAUSE 5 : LOOP UNTIL k = 10\n" +
                             "PRINT \"k =\"; k\nKEYPAD CLOSE\nDO : PAUSE 5 : LOOP\n"));
  EXPECT_EQ(U(KeypadStatusLine), "4 x 3 keypad: key code goes in K");
  EXPECT_EQ(U(PinModeName(1)), "KEYPAD R1");
  EXPECT_EQ(U(PinModeName(4)), "KEYPAD R4");
  EXPECT_EQ(U(PinModeName(5)), "KEYPAD C1");
  EXPECT_EQ(U(PinModeName(7)), "KEYPAD C3");
  EXPECT_EQ(VariableNumber("K", -1), 0);
  // Key numbers count four to a row even on a 4 x 3 keypad, so these are the missing fourth
  // column.
  for (int key : {3, 7, 11, 15}) EXPECT_FALSE(KeypadKeyEnabled(key)) << key;

  PressKeypadKey(3);  // A does not exist on a 4 x 3 keypad
  EXPECT_EQ(VariableNumber("K", -1), 0);
  PressKeypadKey(12);  // *
  EXPECT_EQ(VariableNumber("K", -1), 10);
  EXPECT_EQ(U(KeypadStatusLine), "Pressed *  (code 10)");
  RunSlices(30);
  EXPECT_EQ(Output(), "k = 10");
  // The program is still in its second loop, so it was KEYPAD CLOSE that freed the pins and not
  // the end of the run.
  for (int gp = 1; gp <= 7; ++gp) EXPECT_EQ(PinTable[gp].PinMode, kPinOff) << gp;
  EXPECT_EQ(U(KeypadStatusLine), "Waiting for a KEYPAD command");
  EXPECT_TRUE(KeypadKeyEnabled(3));
}

TEST_F(KeypadTest, TwoPressesBeforeTheRoutineRunsLeaveTheSecondCodeAndOneCall) {
  // The PAUSE 20 before PRINT gives a second call, if there were one, time to raise calls to 2.
  ASSERT_TRUE(StartAndSettle(
      "KEYPAD key%, Pressed, GP10, GP11, GP12, GP13, GP14, GP15, GP16, GP17\n"
      "DO : PAUSE 5 : LOOP UNTIL calls > 0\nPAUSE 20\nPRINT key%; calls\nEND\n"
      "SUB Pressed : calls = calls + 1 : END SUB\n"));
  EXPECT_EQ(U(KeypadStatusLine), "4 x 4 keypad: key code goes in KEY%, then PRESSED runs");
  // No time slice runs between the two presses, so the routine cannot start in between and code 23
  // replaces code 5.
  PressKeypadKey(5);
  PressKeypadKey(15);  // D
  EXPECT_TRUE(KeypadIntPending);
  EXPECT_EQ(VariableNumber("KEY%", -1), 0);  // stored only when the routine is entered
  RunSlices(100);
  EXPECT_EQ(Output(), " 23 1");
}

TEST_F(KeypadTest, PressesWithoutARunningKeypadOnlyChangeTheStatus) {
  PressKeypadKey(0);
  EXPECT_EQ(U(KeypadStatusLine), "Run a program that uses KEYPAD first");
  EXPECT_FALSE(KeypadIntPending);
  ASSERT_TRUE(StartAndSettle("DO : PAUSE 5 : LOOP\n"));
  PressKeypadKey(1);
  EXPECT_EQ(U(KeypadStatusLine), "Run a program that uses KEYPAD first");
  // The -1 is the fallback passed in: the press did not create a K.
  EXPECT_EQ(VariableNumber("K", -1), -1);
}

struct BadKeypad {
  const char* program;
  const char* message;
};

TEST_F(KeypadTest, BadStatementsGiveTheirMessages) {
  // Pin messages use the board's pin numbers: GP3 is pin 5 and GP1 is pin 2. In the case that
  // names GP1 twice, the statement collides with a row pin it has just taken itself.
  const BadKeypad cases[] = {
      {"KEYPAD k$, 0, GP1, GP2, GP3, GP4, GP5, GP6, GP7", "KEYPAD needs a numeric variable for the key"},
      {"KEYPAD k, 5, GP1, GP2, GP3, GP4, GP5, GP6, GP7", "The interrupt must be a SUB or label name, or 0"},
      {"KEYPAD k, Nowhere, GP1, GP2, GP3, GP4, GP5, GP6, GP7", "KEYPAD: no SUB or label called NOWHERE"},
      {"KEYPAD k GP1", "Use KEYPAD var, int, r1, r2, r3, r4, c1, c2, c3 [, c4]"},
      {"KEYPAD k, 0, GP1, GP2, GP3, GP4, GP5, GP6", "KEYPAD takes 4 row pins and 3 or 4 column pins"},
      {"KEYPAD k, 0, GP1, GP2, GP3, GP4, GP5, GP6, GP7, GP8, GP9", "KEYPAD takes 4 row pins and 3 or 4 column pins"},
      {"SETPIN GP3, DOUT : KEYPAD k, 0, GP1, GP2, GP3, GP4, GP5, GP6, GP7", "Pin 5 is already in use"},
      {"KEYPAD k, 0, GP1, GP2, GP3, GP1, GP5, GP6, GP7", "Pin 2 is already in use"},
      {"OPTION EXPLICIT\nKEYPAD k, 0, GP1, GP2, GP3, GP4, GP5, GP6, GP7", "K is not declared"},
      {"KEYPAD CLOSE now", "Syntax error near 'now'"},
  };
  for (const BadKeypad& c : cases) {
    // Clears the pins and interrupts of the case before, so that a pin it took cannot cause this
    // case's message.
    ResetMore();
    EXPECT_FALSE(StartAndSettle(c.program)) << c.program;
    EXPECT_NE(StopReason().find(c.message), std::string::npos) << c.program << " -> " << StopReason();
    EXPECT_FALSE(Keypad.Active) << c.program;
  }
}

TEST_F(KeypadTest, AnotherKeypadReplacesTheFirstAndTheRunsEndFreesItsPins) {
  ASSERT_TRUE(StartAndSettle("KEYPAD a, 0, GP1, GP2, GP3, GP4, GP5, GP6, GP7\n"
                             "KEYPAD b, 0, GP8, GP9, GP10, GP11, GP12, GP13, GP14, GP15\n"
                             "DO : PAUSE 5 : LOOP\n"));
  // GP1 belonged only to the first keypad, so the second statement must have released it.
  EXPECT_EQ(PinTable[1].PinMode, kPinOff);
  EXPECT_EQ(U(PinModeName(15)), "KEYPAD C4");
  PressKeypadKey(3);
  // Key 3 is the A that a 4 x 3 keypad lacks; on the second keypad, with four columns, it gives
  // 20.
  EXPECT_EQ(VariableNumber("B", -1), 20);
  EXPECT_EQ(VariableNumber("A", -1), 0);
  StopRunningProgram(u"Stopped");
  EXPECT_FALSE(Keypad.Active);
  EXPECT_EQ(PinTable[15].PinMode, kPinOff);
  EXPECT_EQ(U(KeypadIntHandler), "");
}

TEST(KeypadKeys, CodesAndCaptionsFollowTheWindowsOrder) {
  const char* captions = "123A456B789C*0#D";
  // Digits give their own value, * and # give 10 and 11, and A to D give 20 to 23.
  const int codes[kKeypadKeys] = {1, 2, 3, 20, 4, 5, 6, 21, 7, 8, 9, 22, 10, 0, 11, 23};
  for (int k = 0; k < kKeypadKeys; ++k) {
    EXPECT_EQ(U(KeypadKeyCaption(k)), std::string(1, captions[k]));
    EXPECT_EQ(KeypadKeyCode(k), codes[k]);
  }
  // Key numbers run from 0 to 15; outside them the code is -1 and the caption empty.
  EXPECT_EQ(KeypadKeyCode(16), -1);
  EXPECT_EQ(U(KeypadKeyCaption(-1)), "");
}

}  // namespace
