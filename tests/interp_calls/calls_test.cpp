// SUB and FUNCTION calls run as whole programs through the run control.
#include "calls_fixture.h"

#include "interp/statements/console_io.h"
#include "interp/statements/loops.h"

namespace {

struct ErrorCase {
  const char* program;
  const char* status;
};

class CallErrors : public ProgramTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(CallErrors, EndTheRunWithTheMessage) {
  EXPECT_EQ(Run(GetParam().program), GetParam().status) << GetParam().program;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CallErrors,
    ::testing::Values(
        ErrorCase{"SUB S(X)\nEND SUB\nS 1, 2\n", "Error in line 3: Too many arguments for S"},
        ErrorCase{"SUB S\nEND SUB\nS 1\n", "Error in line 3: Too many arguments for S"},
        ErrorCase{"SUB S(A())\nEND SUB\nB = 1\nS B\n", "Error in line 4: Argument 1 of S must be an array, e.g. S a()"},
        ErrorCase{"SUB S(X, A())\nEND SUB\nS 1\n", "Error in line 3: Argument 2 of S must be an array, e.g. S a()"},
        ErrorCase{"SUB S(X)\nEND SUB\nDIM B(3)\nS B()\n",
                  "Error in line 4: Argument 1 of S is an array but X is not (use X())"},
        ErrorCase{"SUB S(X$)\nEND SUB\nS 1\n", "Error in line 3: Expected a string"},
        ErrorCase{"SUB S(X)\nEND SUB\nS \"a\"\n", "Error in line 3: Expected a number"},
        // A header whose parameter list is malformed is refused before the run.
        ErrorCase{"SUB S(1)\nEND SUB\nS\n", "not started: Error in line 1: Parameter name expected"},
        ErrorCase{"SUB S(A(1))\nEND SUB\nS\n",
                  "not started: Error in line 1: Expected ) after the array parameter A"},
        ErrorCase{"SUB S(A B)\nEND SUB\nS\n", "not started: Error in line 1: Expected )"},
        ErrorCase{"SUB S\nEND SUB\nPRINT CALL(\"s\")\n", "Error in line 3: CALL( ): there is no FUNCTION S"},
        // (Without a bracket CALL is a variable's name, as LEN is.)
        ErrorCase{"FUNCTION F()\nEND FUNCTION\nPRINT CALL(\"f\", 1)\n", "Error in line 3: Too many arguments for F"},
        ErrorCase{"FUNCTION F()\nEND FUNCTION\nPRINT CALL(\"f\"\n", "Error in line 3: Expected )"},
        ErrorCase{"FUNCTION F(N)\nF = F(N + 1)\nEND FUNCTION\nPRINT F(1)\n",
                  "Error in line 2: Too many nested SUB and FUNCTION calls (the board allows 50)"},
        ErrorCase{"SUB R(N)\nR N + 1\nEND SUB\nR 1\n", "Error in line 2: Too many nested SUB and FUNCTION calls (the board allows 50)"},
        ErrorCase{"EXIT SUB\n", "Error in line 1: END SUB / END FUNCTION without a call"},
        // (This IDE stand-in's pump brings no answers: see the tests below.)
        ErrorCase{"FUNCTION ASK()\nINPUT A\nASK = A\nEND FUNCTION\nPRINT ASK()\n",
                  "Error in line 2: INPUT can't wait for an answer here"},
        ErrorCase{"FUNCTION F(X)\nF = X\nEND FUNCTION\nPRINT F(1, 2)\n", "Error in line 4: Too many arguments for F"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// An INPUT inside a FUNCTION that an expression calls waits for its answer
// in the FUNCTION's loop, which serves the windows meanwhile: the answer
// comes through the pump, and the expression goes on with it.
TEST_F(ProgramTest, InputInsideFunctionWaitsForTheAnswer) {
  ide.answersInput = true;
  int answered = 0;
  ide.onPump = [&answered] {
    if (RunState != kWaitingInput) return;
    SubmitConsoleInput(answered == 0 ? u"7" : u"y");
    ++answered;
  };
  EXPECT_EQ(Run("FUNCTION ASK()\nINPUT \"Number\"; A\nLINE INPUT \"Again? \"; B$\nASK = A * 2 + LEN(B$)\n"
                "END FUNCTION\nX = ASK() + 1\nPRINT \"got\"; X\n"),
            "Program finished");
  EXPECT_EQ(answered, 2);
  EXPECT_EQ(Output(), "Number? 7|Again? y|got 16");
  EXPECT_EQ(ScopeLevel, 0);
}

// Stop while the INPUT waits ends the run; nothing after it runs.
TEST_F(ProgramTest, StopWhileInputWaitsInsideFunction) {
  ide.answersInput = true;
  ide.onPump = [] {
    if (RunState == kWaitingInput) StopRunningProgram(u"Stopped");
  };
  EXPECT_EQ(Run("FUNCTION ASK()\nINPUT A\nASK = A\nEND FUNCTION\nPRINT ASK()\nPRINT \"after\"\n"), "Stopped");
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(Output(), "? ");
}

// The boards' recursion limit: 50 levels.
TEST_F(ProgramTest, RecursionFiftyDeepWorks) {
  EXPECT_EQ(Run("FUNCTION D(N)\nIF N <= 1 THEN\nD = 1\nELSE\nD = 1 + D(N - 1)\nENDIF\nEND FUNCTION\n"
                "PRINT D(50)\n"),
            "Program finished");
  EXPECT_EQ(Output(), " 50");
  EXPECT_EQ(ScopeLevel, 0);
}

TEST_F(ProgramTest, FunctionArgumentsAreByReference) {
  EXPECT_EQ(Run("FUNCTION ADD1(X)\nX = X + 1\nADD1 = X * 10\nEND FUNCTION\nA = 1\nB = ADD1(A)\n"
                "C = ADD1(A + 0)\n"),
            "Program finished");
  EXPECT_EQ(Global("A"), 2);
  EXPECT_EQ(Global("B"), 20);
  EXPECT_EQ(Global("C"), 30);
}

TEST_F(ProgramTest, WholeArrayIsCopiedBackIncludingNewElements) {
  EXPECT_EQ(Run("SUB S(P())\nP(2) = P(1) + 1\nEND SUB\nDIM B(3)\nB(1) = 4\nS B()\nPRINT B(1); B(2)\n"),
            "Program finished");
  EXPECT_EQ(Output(), " 4 5");
}

// A small array among many other variables reaches the SUB whole as well.
TEST_F(ProgramTest, SmallArrayAmongManyVariables) {
  EXPECT_EQ(Run("SUB S(P())\nP(0) = P(1) + P(2)\nEND SUB\nDIM G(100)\nFOR I = 0 TO 100\nG(I) = I\nNEXT I\n"
                "DIM B(2)\nB(1) = 3\nB(2) = 4\nS B()\nPRINT B(0); G(100)\n"),
            "Program finished");
  EXPECT_EQ(Output(), " 7 100");
}

TEST_F(ProgramTest, StaticKeepsItsValueBetweenCalls) {
  EXPECT_EQ(Run("SUB C\nSTATIC N\nN = N + 1\nPRINT N\nEND SUB\nC\nC\nC\n"), "Program finished");
  EXPECT_EQ(Output(), " 1| 2| 3");
}

// An error inside a FUNCTION caught by ON ERROR IGNORE: the program goes on
// in the caller's scope with the loop stacks as they were.
TEST_F(ProgramTest, CaughtErrorInFunctionLeavesItsScope) {
  EXPECT_EQ(Run("FUNCTION BAD(N)\nLOCAL Q\nQ = 2\nFOR K = 1 TO 3\nBAD = 1 / N\nNEXT K\nEND FUNCTION\n"
                "ON ERROR IGNORE\nX = BAD(0)\nPRINT MM.ERRNO\nQ = 7\nFOR J = 1 TO 2\nNEXT J\nPRINT Q\n"),
            "Program finished");
  EXPECT_EQ(Output(), " 16| 7");
  EXPECT_EQ(ScopeLevel, 0);
  EXPECT_EQ(LoopDepth, 0);
  EXPECT_EQ(Global("Q"), 7);
}

// A FUNCTION that never returns still serves the windows, and Stop ends it.
TEST_F(ProgramTest, StopReachesAnEndlessFunction) {
  ide.onPump = [&] {
    if (ide.pumps == 3) StopRunningProgram(u"Stopped");
  };
  ASSERT_TRUE(Start("FUNCTION SPIN()\nDO\nLOOP\nEND FUNCTION\nPRINT SPIN()\nPRINT \"after\"\n"));
  EXPECT_EQ(RunToEnd(), "Stopped");
  EXPECT_GE(ide.pumps, 3);
  EXPECT_EQ(Output(), "");
}

// Break while a FUNCTION runs holds it (events still served) until Continue.
TEST_F(ProgramTest, BreakHoldsTheFunctionUntilContinue) {
  int pausedPumps = 0;
  ide.onPump = [&] {
    if (ide.pumps == 2) Paused = true;
    if (Paused) ++pausedPumps;
    if (ide.pumps == 5) Paused = false;
  };
  ASSERT_TRUE(Start("FUNCTION LONG()\nFOR I = 1 TO 10000\nNEXT I\nLONG = I\nEND FUNCTION\nPRINT LONG()\n"));
  EXPECT_EQ(RunToEnd(), "Program finished");
  EXPECT_EQ(Output(), " 10001");
  EXPECT_GE(pausedPumps, 3);
}

TEST_F(ProgramTest, PauseInsideFunctionIsWaitedOut) {
  ASSERT_TRUE(Start("FUNCTION W()\nPAUSE 100\nW = TIMER\nEND FUNCTION\nT = W()\n"));
  EXPECT_EQ(RunToEnd(), "Program finished");
  EXPECT_GE(Global("T"), 100);
  EXPECT_LT(Global("T"), 110);
  EXPECT_GE(ide.pumps, 4);  // windows served during the wait
}

TEST_F(ProgramTest, BreakpointInsideFunctionStopsThere) {
  ide.breakLine = 2;
  int stops = 0;
  ide.onPump = [&] {
    if (Paused) {
      ++stops;
      Paused = false;  // Continue
    }
  };
  EXPECT_EQ(Run("FUNCTION F()\nF = 5\nEND FUNCTION\nPRINT F()\n"), "Program finished");
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(Output(), " 5");
}

// The debugger's state changes only while events are served: a breakpoint
// set while a FUNCTION runs its loop stops the FUNCTION at that line.
TEST_F(ProgramTest, DebuggerChangedWhileAFunctionRunsTakesEffectThere) {
  int stops = 0;
  int stoppedAt = 0;
  ide.onPump = [&] {
    if (ide.pumps == 2) ide.breakLine = 3;
    if (Paused) {
      ++stops;
      stoppedAt = int(Global("I"));
      ide.breakLine = 0;
      Paused = false;  // Continue
    }
  };
  EXPECT_EQ(Run("FUNCTION LONG()\nFOR I = 1 TO 100000\nX = X + 1\nNEXT I\nLONG = X\nEND FUNCTION\n"
                "PRINT LONG()\n"),
            "Program finished");
  EXPECT_EQ(stops, 1);
  EXPECT_GT(stoppedAt, 1);
  EXPECT_LT(stoppedAt, 100000);
  EXPECT_EQ(Output(), " 100000");
}

TEST_F(ProgramTest, InterruptedFunctionStatementsKeepTheCallerPosition) {
  // A SUB called inside a FUNCTION returns into the FUNCTION, not the caller.
  EXPECT_EQ(Run("SUB HELP(X)\nX = X * 3\nEND SUB\nFUNCTION F(N)\nHELP N\nF = N\nEND FUNCTION\n"
                "PRINT F(2) + F(3)\nPRINT \"done\"\n"),
            "Program finished");
  EXPECT_EQ(Output(), " 15|done");
}

}  // namespace
