#include "board/services.h"
#include "interp/statements/console_io.h"
#include "interp/run/interrupts.h"
#include "interp/statements/loops.h"
#include "media/services.h"
#include "support/program_run.h"

namespace {

// The scripted IDE with its own trace switch.
struct FakeIde : ScriptedIde {
  bool trace = false;
  bool TraceMode() override { return trace; }
};

class RunControlTest : public ProgramRunTest<FakeIde> {
 protected:
  void RunToEnd() { RunSlices(100000); }
};

TEST_F(RunControlTest, RunsToTheEnd) {
  ASSERT_TRUE(Start("PRINT 1\nPRINT \"two\";\n"));
  EXPECT_EQ(ide.status, u"Running: keys go to the program (Break: Ctrl+C in the console, Esc elsewhere; Shift+F5 = Stop)");
  EXPECT_EQ(TimerBase, 1000);
  RunToEnd();
  EXPECT_EQ(ide.status, u"Program finished");
  EXPECT_EQ(ConsoleLineCount(), 2);
  EXPECT_EQ(ConsoleLine(1), u"two");  // the pending line is flushed at the end
}

TEST_F(RunControlTest, NothingToRunAndRunWhileRunning) {
  EXPECT_FALSE(Start("' nothing\n"));
  EXPECT_EQ(ide.status, u"Nothing to run");
  ASSERT_TRUE(Start("PAUSE 100\n"));
  EXPECT_FALSE(RunProgram());  // running and not paused: nothing happens
  EXPECT_EQ(RunState, kRunning);
}

TEST_F(RunControlTest, SliceStopsAfter2000Statements) {
  std::string program;
  for (int i = 0; i < 2500; ++i) program += "a = 1\n";
  ASSERT_TRUE(Start(program.c_str()));
  RunTimeSlice();
  EXPECT_EQ(CurrentStatement, 2001);
  EXPECT_EQ(RunState, kRunning);
}

// On the real clock a slice ends within four statements of 20 ms having
// gone by (the clock is read after every fourth). Each statement here takes
// at least a millisecond (the interrupt test before it waits that long), so
// the slice cannot run more than 22.
TEST_F(RunControlTest, SliceOnTheRealClockEndsSoonAfter20Ms) {
  std::string program;
  for (int i = 0; i < 2500; ++i) program += "a = a + 1\n";
  ASSERT_TRUE(Start(program.c_str()));
  UseRealClock();
  IsInterruptPendingHook = [] {
    const int64_t start = MsClock();
    while (MsClock() - start < 2) {
    }
    return false;
  };
  const int before = StepRan;
  RunTimeSlice();
  EXPECT_EQ(RunState, kRunning);
  EXPECT_GE(StepRan - before, 1);
  EXPECT_LE(StepRan - before, 22);
}

TEST_F(RunControlTest, ErrorReportNamesTheLine) {
  ASSERT_TRUE(Start("a = 1\n\n\n\n ERROR \"boom\"\n"));
  RunToEnd();
  EXPECT_EQ(ide.status, u"Error in line 5: boom");
  EXPECT_EQ(ide.boxTitle, u"Vantrel - Error");
  EXPECT_EQ(ide.boxText.substr(0, 7), u"Line 5:");
  EXPECT_EQ(ide.boxText, u"Line 5:\n    ERROR \"boom\"\n\nboom");
}

TEST_F(RunControlTest, LibraryLinesAreNamedAsSuch) {
  LibraryText = u"x = 1\nx = 2\nERROR \"lib\"\n";
  ASSERT_TRUE(Start("ERROR \"main\"\n"));
  CurrentStatement = 3;  // the library's third line
  RunToEnd();
  LibraryText.clear();
  EXPECT_EQ(ide.status, u"Error in library line 3: lib");
}

TEST_F(RunControlTest, OnErrorSkipCoversTheNextTwoStatements) {
  ASSERT_TRUE(Start("a = 1\nERROR \"one\"\nb = 2\nERROR \"three\"\n"));
  OnErrorSkipCount = 2;  // as ON ERROR SKIP 2 leaves it
  CurrentStatement = 2;
  RunToEnd();
  EXPECT_EQ(MmErrNo, 16);
  EXPECT_EQ(MmErrLine, 2);
  EXPECT_EQ(ide.status, u"Error in line 4: three");
}

TEST_F(RunControlTest, OnErrorIgnoreKeepsRunning) {
  ASSERT_TRUE(Start("ERROR \"caught\"\nPRINT \"after\"\n"));
  OnErrorIgnore = true;
  RunToEnd();
  EXPECT_EQ(ide.status, u"Program finished");
  EXPECT_EQ(MmErrMsg, u"caught");
  EXPECT_EQ(ConsoleLine(0), u"after");
}

TEST_F(RunControlTest, BreakpointStopsOnceBeforeTheLine) {
  ide.breakLine = 2;
  ASSERT_TRUE(Start("a = 0\na = 1 : b = 2\nc = 3\n"));
  RunTimeSlice();
  EXPECT_TRUE(Paused);
  EXPECT_EQ(CurrentStatement, 2);
  EXPECT_EQ(ide.status, u"Breakpoint at line 2 - Run to continue, or step");
  Paused = false;  // Continue
  RunTimeSlice();
  EXPECT_FALSE(Paused);  // not again at once, nor before "b = 2"
  EXPECT_EQ(RunState, kStopped);
}

// A routine called from a single-line IF's part comes back into the middle
// of the IF's line: its breakpoint does not stop the run there again.
TEST_F(RunControlTest, BreakpointOnAnIfLineDoesNotStopAgainWhenACallReturnsIntoIt) {
  ide.breakLine = 1;
  ASSERT_TRUE(Start("IF 1 THEN s : PRINT \"b\"\nSUB s\n  PRINT \"a\"\nEND SUB\n"));
  RunTimeSlice();
  ASSERT_TRUE(Paused);
  EXPECT_EQ(CurrentStatement, 1);
  Paused = false;  // Continue
  RunToEnd();
  EXPECT_FALSE(Paused);
  EXPECT_EQ(ide.status, u"Program finished");
  EXPECT_EQ(Output(), "a|b");
}

// The run loop asks for breakpoints once a slice, and again after a statement
// served window events: one set meanwhile (here while a FUNCTION waits, for
// no longer than a slice may take)
// stops the run at its line in the same slice.
TEST_F(RunControlTest, BreakpointSetWhileAStatementServesEventsStopsThere) {
  ide.onPump = [this] { ide.breakLine = 2; };
  ASSERT_TRUE(Start("x = f()\ny = 1\nz = 2\nFUNCTION f()\n  PAUSE 20\n  f = 1\nEND FUNCTION\n"));
  RunTimeSlice();
  EXPECT_GT(ide.pumps, 0);
  EXPECT_TRUE(Paused);
  EXPECT_EQ(CurrentStatement, 2);
  EXPECT_EQ(ide.status, u"Breakpoint at line 2 - Run to continue, or step");
}

TEST_F(RunControlTest, TraceRunsOneStatementEvery250Ms) {
  ide.trace = true;
  ASSERT_TRUE(Start("a = 1\nb = 2\nc = 3\n"));
  RunTimeSlice();
  EXPECT_EQ(CurrentStatement, 2);
  EXPECT_EQ(ide.status, u"Trace: line 1");
  AdvanceSimulatedClock(100);
  RunTimeSlice();
  EXPECT_EQ(CurrentStatement, 2);
  AdvanceSimulatedClock(150);
  RunTimeSlice();
  EXPECT_EQ(CurrentStatement, 3);
}

bool AlwaysPending() { return true; }
bool EnterNothing() { return true; }

TEST_F(RunControlTest, TimedWaitEndsOrIsCutShortByAnInterrupt) {
  ASSERT_TRUE(Start("PAUSE 1000\nPRINT \"done\"\n"));
  RunTimeSlice();
  ASSERT_EQ(RunState, kTimedWait);
  EXPECT_EQ(WaitUntil, 2000);
  AdvanceSimulatedClock(300);
  RunTimeSlice();
  EXPECT_EQ(RunState, kTimedWait);  // nothing pending: keeps waiting
  IsInterruptPendingHook = AlwaysPending;
  DispatchInterruptHook = EnterNothing;
  RunTimeSlice();
  EXPECT_EQ(InterruptedWait, 700);
  IsInterruptPendingHook = savedPendingHook;
  RunToEnd();
  EXPECT_EQ(ConsoleLine(0), u"done");
}

// Fires timer 1 once, at the moment a routine has returned into a
// single-line IF's part and the rest of the part is still to run.
bool firedAtTheReturn = false;
bool PendingOnceAtTheReturn() {
  if (firedAtTheReturn || PendingPartResume.Statement == 0) return IsInterruptPending();
  firedAtTheReturn = true;
  TickFired[1] = true;
  return true;
}

TEST_F(RunControlTest, AnInterruptAtTheReturnIntoAnIfPartLeavesTheRestToRunAfterIt) {
  ASSERT_TRUE(Start("SETTICK 100000, T, 1\nIF 1 THEN S : PRINT \"b\"\nPRINT \"c\"\n"
                    "SUB S\n  PRINT \"a\"\nEND SUB\nSUB T\n  PRINT \"t\"\nEND SUB\n"));
  firedAtTheReturn = false;
  IsInterruptPendingHook = PendingOnceAtTheReturn;
  RunToEnd();
  EXPECT_TRUE(firedAtTheReturn);
  EXPECT_EQ(ide.status, u"Program finished");
  EXPECT_EQ(Output(), "a|t|b|c");
}

TEST_F(RunControlTest, InputWaitsForTheAnswer) {
  ASSERT_TRUE(Start("PRINT \"Total \";\nINPUT \"n\"; t\nPRINT t * 2\n"));
  RunTimeSlice();
  ASSERT_EQ(RunState, kWaitingInput);
  EXPECT_EQ(ConsoleLine(0), u"Total n? ");
  EXPECT_EQ(ide.status, u"Waiting for input: type it in the console and press Enter");
  RunTimeSlice();  // nothing runs while waiting
  EXPECT_EQ(RunState, kWaitingInput);
  SubmitConsoleInput(u"21");
  EXPECT_EQ(RunState, kRunning);
  RunToEnd();
  EXPECT_EQ(ConsoleLine(0), u"Total n? 21");
  EXPECT_EQ(ConsoleLine(1), u" 42");
}

// Interrupts do not run while INPUT or LINE INPUT waits (the boards'
// documentation: they are disabled during INPUT); a tick that fell due runs
// once when the INPUT ends, before the next statement. PAUSE lets them run.
TEST_F(RunControlTest, TickInterruptsWaitForTheInputToEnd) {
  for (const char* input : {"INPUT \"n\"; a$", "LINE INPUT \"n? \", a$"}) {
    ASSERT_TRUE(Start(std::string("SETTICK 10, T\n") + input + "\nPRINT n; \" \"; a$\nEND\nSUB T\n  n = n + 1\nEND SUB\n"));
    RunTimeSlice();
    ASSERT_EQ(RunState, kWaitingInput) << input;
    for (int slice = 0; slice < 20; ++slice) {
      AdvanceSimulatedClock(5);
      RunTimeSlice();
      ASSERT_EQ(RunState, kWaitingInput) << input;
      ASSERT_FALSE(InInterrupt) << input;
    }
    EXPECT_EQ(ide.status, u"Waiting for input: type it in the console and press Enter");
    SubmitConsoleInput(u"yes");
    RunToEnd();
    EXPECT_EQ(ConsoleLine(0), u"n? yes") << input;
    EXPECT_EQ(ConsoleLine(1), u" 1 yes") << input;
  }
  ASSERT_TRUE(Start("SETTICK 10, T\nPAUSE 100\nPRINT n\nEND\nSUB T\n  n = n + 1\nEND SUB\n"));
  for (int slice = 0; slice < 21; ++slice) {
    RunTimeSlice();
    AdvanceSimulatedClock(5);
  }
  RunToEnd();
  EXPECT_EQ(ConsoleLine(0), u" 10");  // a tick each 10 ms of the 100
}

// An answer typed while a tick is due is the INPUT's, not keys for the
// program; the routine runs after it.
TEST_F(RunControlTest, AnAnswerWithATickDueGoesToTheWaitingInput) {
  ASSERT_TRUE(Start("SETTICK 10, T\nLINE INPUT \"name \", a$\nPRINT n; \" \"; a$\nEND\n"
                    "SUB T\n  SETTICK 0, T\n  n = n + 1\n  PAUSE 20\nEND SUB\n"));
  RunTimeSlice();
  ASSERT_EQ(RunState, kWaitingInput);
  AdvanceSimulatedClock(10);
  RunTimeSlice();
  ASSERT_FALSE(InInterrupt);
  ASSERT_EQ(RunState, kWaitingInput);
  SubmitConsoleInput(u"Ada Lovelace");
  EXPECT_TRUE(KeyQueue.empty());
  RunTimeSlice();
  EXPECT_TRUE(InInterrupt);  // the routine's PAUSE
  RunToEnd();
  EXPECT_EQ(ConsoleLine(0), u"name Ada Lovelace");
  EXPECT_EQ(ConsoleLine(1), u" 1 Ada Lovelace");
  EXPECT_TRUE(KeyQueue.empty());
}

TEST_F(RunControlTest, KeysTypedWhileRunningGoToTheQueue) {
  ASSERT_TRUE(Start("PAUSE 50\n"));
  SubmitConsoleInput(u"ab");
  EXPECT_EQ(KeyQueue, u"ab\r");
  RunToEnd();
  EXPECT_TRUE(KeyQueue.empty());  // emptied by the run reset
}

TEST_F(RunControlTest, StopWhenNothingRunsDoesNothing) {
  EXPECT_TRUE(StopRunningProgram(u"Stopped"));
  ASSERT_TRUE(Start("PAUSE 100\n"));
  EXPECT_FALSE(StopRunningProgram(u"Stopped"));
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(ide.status, u"Stopped");
}

TEST_F(RunControlTest, ChainKeepsTheGlobals) {
  ASSERT_TRUE(Start("a = 5\n"));
  RunToEnd();
  ChainKeepVariables = true;
  ASSERT_TRUE(Start("PRINT a\n"));
  ChainKeepVariables = false;
  RunToEnd();
  EXPECT_EQ(ConsoleLine(ConsoleLineCount() - 1), u" 5");
  ASSERT_TRUE(Start("PRINT a\n"));  // a plain run starts with no variables
  RunToEnd();
  EXPECT_EQ(ConsoleLine(0), u" 0");
}

TEST_F(RunControlTest, LoadingFromARunStopsItAndDefersTheNewRun) {
  ASSERT_TRUE(Start("PAUSE 100\n"));
  LoadProgramFromRun(u"PRINT 2\n", "two.bas", true, false, u"args");
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(DeferredAction, kDeferRun);
  EXPECT_EQ(PendingCmdLine, u"args");
  EXPECT_EQ(ide.program, u"PRINT 2\n");
  ide.keepOldProgram = true;
  ClearError();
  LoadProgramFromRun(u"PRINT 3\n", "three.bas", false, false, u"");
  EXPECT_EQ(ErrorMessage, u"Cancelled: the program in the code window was kept");
  ClearError();
}

TEST_F(RunControlTest, ShortFontDataStillRuns) {
  // The loader raises no error: a font with less data than its header says
  // is kept with the missing pixels unset.
  EXPECT_TRUE(Start("PRINT 1\nDEFINEFONT #9\n01200C08 FF\nEND DEFINEFONT\n"));
  EXPECT_NE(RunState, kStopped);
  EXPECT_EQ(FontTable[9].Width, 8);
  EXPECT_TRUE(ide.boxText.empty());
}

}  // namespace
