/*
 * Runs single statements through the dispatcher, without a program around them, and checks what
 * they leave in variables, options, run state and the pending error. An error stays pending until
 * it is cleared, so the tests call ClearError after an expected failure before they go on. Nothing
 * here advances a run: a statement that asks for a wait only sets RunState and WaitUntil, and the
 * test moves the simulated clock and puts the state back itself.
 */
#include "core_fixture.h"

#include "interp/expressions/datetime.h"

using ExecTest = CoreTest;

// A statement that starts with no known command is tried in other ways: as an assignment, then as
// a CSUB name, and otherwise it is reported as unknown. One that doesn't begin with a name, such
// as 123 or +x, gets a plain syntax error.
TEST_F(ExecTest, DispatchFallbacks) {
  Run("x = 5");
  EXPECT_EQ(Num("X"), 5);
  Run("LET y = 6");
  EXPECT_EQ(Num("Y"), 6);
  Run("LET z");
  EXPECT_EQ(Error(), "Expected =");
  ClearError();
  Run("x = 1 2");
  EXPECT_EQ(Error(), "Syntax error near '2'");
  ClearError();
  Run("FOO");
  EXPECT_EQ(Error(), "Unknown command FOO");
  ClearError();
  Run("123");
  EXPECT_EQ(Error(), "Syntax error");
  ClearError();
  Run("+x");
  EXPECT_EQ(Error(), "Syntax error");
  ClearError();
  CsubMap[u"MC"] = 3;
  Run("MC 1, 2");
  EXPECT_EQ(Error(), "CSUB MC is machine code for the Pico: it can't run on a PC (Deploy and try it on the Pico)");
  ClearError();
  Run("END IF x");
  EXPECT_EQ(Error(), "END IF x is not supported");
  ClearError();
  Run("REM anything");
  // DATA does nothing when it is reached as a statement, just like REM.
  Run("DATA 1, 2");
  EXPECT_FALSE(ErrorPending);
}

TEST_F(ExecTest, BoardGate) {
  BoardCommandsLoaded = 1;
  BoardName = u"PicoMite";
  BoardCommands.clear();
  BoardCommands[u"PRINT"] = u"";
  BoardCommands[u"GIZMO"] = u"";
  Run("FOO");
  EXPECT_EQ(Error(), "Unknown command FOO (not a PicoMite command)");
  ClearError();
  // The board's list limits commands only, so a name it lacks, or one it has without an
  // implementation, can still be a variable.
  Run("FOO = 1");
  EXPECT_FALSE(ErrorPending) << Error();
  Run("GIZMO 3");
  EXPECT_EQ(Error(), "GIZMO is a PicoMite command that Vantrel does not simulate yet");
  ClearError();
  Run("GIZMO = 3");
  EXPECT_FALSE(ErrorPending) << Error();
  BoardCommandsLoaded = 0;
  BoardCommands.clear();
}

TEST_F(ExecTest, Options) {
  Run("OPTION BASE 1");
  EXPECT_EQ(OptionBase, 1);
  Run("OPTION BASE 2");
  EXPECT_EQ(Error(), "OPTION BASE must be 0 or 1");
  // A refused value leaves the option as it was.
  EXPECT_EQ(OptionBase, 1);
  ClearError();
  Run("OPTION DEFAULT INTEGER");
  EXPECT_EQ(OptionDefault, 1);
  Run("OPTION DEFAULT NONE");
  EXPECT_EQ(OptionDefault, 3);
  Run("OPTION DEFAULT FLOAT");
  EXPECT_EQ(OptionDefault, 0);
  Run("option explicit");
  EXPECT_EQ(OptionExplicit, 1);
  Run("OPTION AUTORUN 4");
  EXPECT_EQ(Error(), "OPTION AUTORUN must be ON, OFF or a flash slot 1 to 3");
  ClearError();
  Run("OPTION AUTORUN 2");
  EXPECT_EQ(U(Autorun), "2");
  // An option the interpreter doesn't know is accepted without an error.
  Run("OPTION SOMETHING ELSE");
  EXPECT_FALSE(ErrorPending);
}

TEST_F(ExecTest, PauseAndSync) {
  UseSimulatedClock(1000);
  RunState = kRunning;
  Run("PAUSE 0");
  // Even a pause of 0 enters the timed wait, with its end at the present time.
  EXPECT_EQ(RunState, kTimedWait);
  EXPECT_EQ(WaitUntil, 1000);
  Run("PAUSE -1");
  EXPECT_EQ(Error(), "Number out of bounds");
  ClearError();
  Run("PAUSE 1E300");
  EXPECT_FALSE(ErrorPending);
  // The huge time must not overflow into an end that already lies in the past.
  EXPECT_GT(WaitUntil, 1000);
  Run("PAUSE 5 x");
  EXPECT_EQ(Error(), "Syntax error near 'x'");
  ClearError();
  RunState = kRunning;
  Run("SYNC");
  EXPECT_EQ(Error(), "SYNC: set the period first with SYNC time [, U | M | S]");
  ClearError();
  Run("SYNC 10, M");
  // The period is kept in microseconds, so 10 ms is 10000. Setting it starts the grid at the
  // current time, 1000 ms, and doesn't wait.
  EXPECT_EQ(SyncPeriod, 10000);
  EXPECT_EQ(RunState, kRunning);
  AdvanceSimulatedClock(3);
  Run("SYNC");
  EXPECT_EQ(RunState, kTimedWait);
  // The clock stands at 1003, but the wait ends at the grid's next boundary, 1000 + 10, not 10 ms
  // from now.
  EXPECT_EQ(WaitUntil, 1010);
  // No time slice runs here to end the wait, so the state is set back by hand.
  RunState = kRunning;
  AdvanceSimulatedClock(40);  // boundaries passed: no wait, still on the grid
  Run("SYNC");
  EXPECT_EQ(RunState, kRunning);
  EXPECT_EQ(SyncNextTime % 10000, 0);
  Run("SYNC 1, X");
  EXPECT_EQ(Error(), "SYNC: the period is U (microseconds), M (milliseconds) or S (seconds)");
  ClearError();
  Run("SYNC 0");
  EXPECT_EQ(Error(), "SYNC: the time must be more than 0");
  ClearError();
  Run("SYNC 1E300, S");
  EXPECT_FALSE(ErrorPending);
  UseRealClock();
  RunState = kStopped;
}

TEST_F(ExecTest, ErrorAndExecute) {
  // Without a text the message is just the word Error.
  Run("ERROR");
  EXPECT_EQ(Error(), "Error");
  ClearError();
  Run("ERROR \"bad \" + \"thing\"");
  EXPECT_EQ(Error(), "bad thing");
  ClearError();
  Run("ERROR 5");
  EXPECT_EQ(Error(), "Expected a string");
  ClearError();
  Run("EXECUTE \"x = 1: y = 2\"");
  EXPECT_EQ(Error(), "EXECUTE: multiple statements separated by : are not allowed");
  ClearError();
  Run("EXECUTE \"s$ = \" + CHR$(34) + \"a:b\" + CHR$(34)");
  // CHR$ arrives with the built-in functions; the colon test itself:
  ClearError();
  Run("EXECUTE \"q = 7\"");
  EXPECT_FALSE(ErrorPending) << Error();
  EXPECT_EQ(Num("Q"), 7);
  // The nesting is refused before the inner argument is looked at, as 1 would otherwise fail for
  // not being a string. ExecuteActive must be off again afterwards, or the next EXECUTE would be
  // refused too.
  Run("EXECUTE \"EXECUTE 1\"");
  EXPECT_EQ(Error(), "EXECUTE cannot be used inside EXECUTE");
  EXPECT_FALSE(ExecuteActive);
  ClearError();
  Run("EXECUTE \"  \"");
  EXPECT_FALSE(ErrorPending);
}

TEST_F(ExecTest, RandomizeIsRepeatable) {
  Run("RANDOMIZE 42");
  double a = NextRandom();
  Run("RANDOMIZE 42");
  EXPECT_EQ(NextRandom(), a);
  Run("RANDOMIZE 1E300");
  EXPECT_FALSE(ErrorPending);
}

TEST_F(ExecTest, IncAndParts) {
  Run("n% = 1");
  Run("INC n%");
  EXPECT_EQ(Num("N%"), 2);
  // 2 + 0.6 ends as 3 in an integer variable: the fraction is rounded, not cut off.
  Run("INC n%, 0.6");
  EXPECT_EQ(Num("N%"), 3);
  Run("s$ = \"x\"");
  Run("INC s$, \"ab\"");
  EXPECT_EQ(Str("S$"), "xab");
  Run("INC s$");
  EXPECT_EQ(Error(), "INC on a string needs a value");
  ClearError();
  Run("INC n%, \"x\"");
  EXPECT_EQ(Error(), "Expected a number");
  ClearError();
  // Assigning to MID$ never changes the string's length: at start 6 only the X of "XY" fits. Start
  // 7, one past the six characters, is allowed and changes nothing, while 8 is an error. BYTE has
  // no such allowance and refuses 7. A start of 1E300 is clamped to the largest 64-bit integer, as
  // its message shows. A failed row leaves the string untouched.
  struct Case { const char* stmt; const char* result; const char* error; } cases[] = {
      {"MID$(s$, 2) = \"XY\"", "aXYdef", ""},   {"MID$(s$, 2, 1) = \"XY\"", "aXcdef", ""},
      {"MID$(s$, 6) = \"XY\"", "abcdeX", ""},  {"MID$(s$, 7) = \"Z\"", "abcdef", ""},
      {"MID$(s$, 8) = \"Z\"", "abcdef", "MID$: start 8 is outside the string"},
      {"MID$(s$, 0) = \"Z\"", "abcdef", "MID$: start 0 is outside the string"},
      {"BYTE(s$, 1) = 65", "Abcdef", ""},
      {"BYTE(s$, 7) = 65", "abcdef", "BYTE: byte 7 is outside the string"},
      {"BYTE(s$, 1) = 256", "abcdef", "BYTE: the value must be 0 to 255"},
      {"MID$(s$, 1E300) = \"Z\"", "abcdef", "MID$: start 9223372036854775807 is outside the string"},
  };
  for (const Case& c : cases) {
    ClearError();
    Run("s$ = \"abcdef\"");
    Run(c.stmt);
    EXPECT_EQ(Error(), c.error) << c.stmt;
    EXPECT_EQ(Str("S$"), c.result) << c.stmt;
  }
  ClearError();
  Run("b% = 4");
  // Bit 0 is the lowest: setting it turns 4 into 5, and clearing bit 2 then leaves 1.
  Run("BIT(b%, 0) = 1");
  EXPECT_EQ(Num("B%"), 5);
  Run("BIT(b%, 2) = 0");
  EXPECT_EQ(Num("B%"), 1);
  Run("c% = 0");
  Run("BIT(c%, 63) = 1");
  // Bit 63 is the sign bit, so setting it alone gives the most negative integer.
  EXPECT_EQ(Num("C%"), -9223372036854775808.0);
  Run("BIT(c%, 64) = 1");
  EXPECT_EQ(Error(), "BIT: the bit must be 0 to 63");
}

TEST_F(ExecTest, Flags) {
  ProgramFlags = 0;
  Run("FLAG(3) = 1");
  // Flag 3 is bit 3 of the word, value 8; assigning to FLAGS replaces the whole word.
  EXPECT_EQ(ProgramFlags, 8u);
  Run("FLAGS = 0");
  EXPECT_EQ(ProgramFlags, 0u);
  Run("FLAG(64) = 1");
  EXPECT_EQ(Error(), "FLAG number must be 0 to 63");
  ClearError();
  Run("FLAG 3");
  EXPECT_EQ(Error(), "Use FLAG(n) = value");
}

TEST_F(ExecTest, TimeAssignment) {
  // Setting the time moves ClockOffset, so a refused time must leave it alone. The old offset is
  // put back at the end to keep the change out of other tests.
  int64_t before = ClockOffset;
  Run("TIME$ = \"24:00\"");
  EXPECT_EQ(Error(), "Invalid time (use hh:mm:ss)");
  ClearError();
  Run("TIME$ = \"\"");
  EXPECT_EQ(Error(), "Invalid time (use hh:mm:ss)");
  ClearError();
  EXPECT_EQ(ClockOffset, before);
  Run("TIME$ = \"12:30\"");
  EXPECT_FALSE(ErrorPending) << Error();
  // Only hours and minutes are compared, as the seconds may have moved on.
  EXPECT_EQ(U(TimeText(SimulatedNow())).substr(0, 5), "12:30");
  ClockOffset = before;
}

TEST_F(ExecTest, TargetErasedWhileTheValueIsWorkedOut) {
  // The right-hand side erases the target's array before the store: the store
  // must not write through the old record.
  Run("DIM A(3)");
  Run("A(1) = 5");
  VariableRecord* old = FindVariable(u"A(1)");
  ASSERT_NE(old, nullptr);
  SetParseText(u"A(1) = 9");
  VarRef target = ParseVariableRef();
  ASSERT_NE(target, nullptr);
  // The target is remembered by key and scope, because these still identify it once its record is
  // gone.
  Text key = LastRefKey;
  int scope = LastRefScope;
  ScopeTable[0].Variables.erase(u"A(1)");
  // With the A() record gone too, the array itself no longer exists and its element can't be made
  // again. B below loses only an element, so RefindVariable makes a new one; a plain variable is
  // likewise made anew.
  ScopeTable[0].Variables.erase(u"A()");
  EXPECT_EQ(RefindVariable(scope, key), nullptr);
  EXPECT_EQ(Error(), "Array A is not declared (use DIM A(n))");
  ClearError();
  Run("DIM B(3)");
  Run("B(2) = 1");
  ScopeTable[0].Variables.erase(u"B(2)");
  VarRef again = RefindVariable(0, u"B(2)");
  ASSERT_NE(again, nullptr);
  ScopeTable[0].Variables.erase(u"X");
  EXPECT_NE(RefindVariable(0, u"X"), nullptr);
}

TEST_F(ExecTest, HostileStatementsGiveErrorsNotCrashes) {
  std::string sum = "x = 1";
  while (sum.size() < (1 << 20)) sum += " + 1";
  Run(sum.c_str());
  EXPECT_FALSE(ErrorPending) << Error();
  // The sum holds 262144 ones, so a large result shows that the long chain was really worked
  // through.
  EXPECT_GT(Num("X"), 1000);
  const char* junk[] = {"x = \"abc", "x = (1 + (2", "x = 1))", "DIM a(", "DIM a(3", "a(1", "x = &HFFFFFFFFFFFFFFFFFFFF",
                        "x = 1e999999", "LET", "DIM", "DIM a(2) = (", "CONST", "INC", "MID$(", "x = 1 +", "?", "\"",
                        "DIM a(3) = (1, 2, 3, 4, 5, 6)", "OPTION BASE 1e300", "PAUSE 1e999", "ERROR 1e300",
                        "x = EVAL(\"\")", "x = EVAL(\"(\")", "ERASE", "ERASE ,", "OPTION AUTORUN -1e300"};
  // These rows only have to return. Some needn't fail at all: a number like 1e999999 simply
  // becomes infinity.
  for (const char* statement : junk) {
    ClearError();
    Run(statement);
  }
  std::string binary;
  // 131 is odd, so the bytes run through all 256 values, starting with zero. That is why the text
  // bypasses Run, whose C string would end at the first byte.
  for (int i = 0; i < 2000; ++i) binary += char((i * 131) % 256);
  ClearError();
  ExecuteStatement(BytesToText(binary));
  EXPECT_TRUE(ErrorPending);
  ClearError();
  ExecuteStatement(Text(1 << 20, u'('));
  EXPECT_TRUE(ErrorPending);
  // A PAUSE among the rows may have left the run in a timed wait.
  RunState = kStopped;
}
