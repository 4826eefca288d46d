#include "ide_fixture.h"
#include "board/pins.h"
#include "interp/statements/console_io.h"
#include "interp/run/console_model.h"
#include "interp/expressions/eval.h"
#include "interp/run/commandbox.h"
#include "ide/dispatcher.h"
#include "ide/run_commands.h"
#include "ide/debugger.h"
#include "interp/statements/declarations.h"

namespace {

TEST_F(IdeTest, ProgramTypedIntoTheEditorPrintsToTheConsoleWindow) {
  Type("PRINT \"hello\"\nPRINT 1 + 2;\nPRINT \"!\"\n");
  ASSERT_TRUE(RunProgram());
  Slices();
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(Console(), "hello\n 3!");
  EXPECT_EQ(StatusText(), "Program finished");
}

TEST_F(IdeTest, BreakpointStopsBeforeTheFirstStatementOfItsLineOnly) {
  Type("a = 1\nb = 2 : c = 3\nFOR i = 1 TO 3 : d = d + 1 : NEXT\ne = 4\n");
  ToggleBreakpoint(2);
  EXPECT_EQ(StatusText(), "Breakpoint set on line 2");
  ToggleBreakpoint(3);
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_TRUE(Paused);
  EXPECT_EQ(Line(), 2);
  EXPECT_EQ(StatusText(), "Breakpoint at line 2 - Run to continue, or step");
  EXPECT_EQ(MarkedLine, 2);
  EXPECT_EQ(Global("B"), nullptr);
  EXPECT_EQ(ContinueRun(), 0);
  Slices();
  ASSERT_TRUE(Paused) << "the FOR line's breakpoint";
  EXPECT_EQ(Line(), 3);
  EXPECT_EQ(Number("C"), 3);
  EXPECT_EQ(ContinueRun(), 0);
  Slices();
  EXPECT_EQ(RunState, kStopped) << "the loop's repeats start mid-line and never stop again";
  EXPECT_EQ(Number("D"), 3);
}

// A statement continued over lines ending in " _" stops, once, for a
// breakpoint on any of its lines, save a line where another statement
// starts: that breakpoint is the other statement's.
TEST_F(IdeTest, BreakpointOnAContinuedLineStopsItsStatement) {
  Type("a = 1\nb = 2 + _\n  3 + _\n  4 : c$ = \" _\"\nd = 5\n");
  struct Case {
    int breakpoint;
    int stopsAt;
  } cases[] = {{3, 2}, {2, 2}, {4, 4}, {5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.breakpoint);
    ClearAllBreakpointsCommand();
    ToggleBreakpoint(c.breakpoint);
    ASSERT_TRUE(RunProgram());
    Slices();
    ASSERT_TRUE(Paused);
    EXPECT_EQ(Line(), c.stopsAt);
    EXPECT_EQ(StatusText(), "Breakpoint at line " + std::to_string(c.stopsAt) + " - Run to continue, or step");
    EXPECT_EQ(ContinueRun(), 0);
    Slices();
    EXPECT_EQ(RunState, kStopped);
    EXPECT_EQ(Number("B"), 9);
  }
}

// The run asks the editor for breakpoints only once one has been set: one
// set while the program runs, after all were cleared, still stops it, and one
// set again after the breakpoints were restored from a clear does too.
TEST_F(IdeTest, BreakpointSetWhileTheProgramRunsStopsIt) {
  Type("DO\n  n = n + 1\nLOOP\n");
  ToggleBreakpoint(2);
  ClearAllBreakpointsCommand();
  ASSERT_TRUE(RunProgram());
  Slices(3);
  ASSERT_FALSE(Paused);
  ASSERT_EQ(RunState, kRunning);
  const double before = Number("N");
  EXPECT_GT(before, 100);
  ToggleBreakpoint(2);
  Slices(1);
  ASSERT_TRUE(Paused);
  EXPECT_EQ(Line(), 2);
  EXPECT_EQ(Number("N"), before);
  ClearAllBreakpointsCommand();
  EXPECT_EQ(ContinueRun(), 0);
  Slices(2);
  EXPECT_FALSE(Paused);
  StopRunningProgram(u"Stopped");
}

TEST_F(IdeTest, ContinueOnABreakpointInALoopStopsThereNextTimeRound) {
  Type("FOR i = 1 TO 3\n  n = n + 1\nNEXT\n");
  ToggleBreakpoint(2);
  ASSERT_TRUE(RunProgram());
  int stops = 0;
  while (RunState != kStopped && stops < 10) {
    Slices();
    if (Paused) {
      ++stops;
      ContinueRun();
    }
  }
  EXPECT_EQ(stops, 3);
  EXPECT_EQ(Number("N"), 3);
}

TEST_F(IdeTest, WhichLinesTakeABreakpoint) {
  Type("\n' comment\nREM note\nREMARK = 1\nSUB  foo\nEND  SUB\nFUNCTION f(a)\n  x = 1\nDO\nlabel:\n");
  struct Case {
    int line;
    bool ok;
  } cases[] = {{1, false}, {2, false}, {3, false}, {4, true}, {5, false},
               {6, false}, {7, false}, {8, true},  {9, true}, {10, true}};
  for (const Case& c : cases) EXPECT_EQ(CanHaveBreakpoint(c.line), c.ok) << c.line;
  ToggleBreakpoint(2);
  EXPECT_EQ(StatusText(), "No breakpoint on line 2: it is blank, a comment, or a SUB / FUNCTION line");
  EXPECT_FALSE(HasBreakpointMarker(2));
  ToggleBreakpoint(99);
  EXPECT_FALSE(HasBreakpointMarker(99));
  // A breakpoint on a line that has since become a comment can still go.
  ToggleBreakpoint(8);
  Type("\n' comment\nREM note\nREMARK = 1\nSUB  foo\nEND  SUB\nFUNCTION f(a)\n  ' x = 1\nDO\nlabel:\n");
  ToggleBreakpoint(8);
  ToggleBreakpoint(4);
  ClearAllBreakpointsCommand();
  EXPECT_FALSE(HasBreakpointMarker(4));
  EXPECT_EQ(StatusText(), "All breakpoints cleared");
}

// No line of a /* */ comment takes a breakpoint, from its opening line to
// its closing one; the lines around it do.
TEST_F(IdeTest, BlockCommentLinesTakeNoBreakpoint) {
  Type("x = 1\n/* the loop\nFOR i = 1 TO 3\n*/\nPRINT x\n");
  const bool expected[] = {true, false, false, false, true};
  for (int line = 1; line <= 5; ++line) EXPECT_EQ(CanHaveBreakpoint(line), expected[line - 1]) << line;
  ToggleBreakpoint(3);
  EXPECT_FALSE(HasBreakpointMarker(3));
  EXPECT_EQ(StatusText(), "No breakpoint on line 3: it is blank, a comment, or a SUB / FUNCTION line");
}

TEST_F(IdeTest, StepIntoStepOverAndStepOutOfASub) {
  Type("x = 1\nfoo\nPRINT x\nSUB foo\n  x = 5\n  x = x + 1\nEND SUB\n");
  StepProgram(kStepInto);
  ASSERT_TRUE(Paused);
  EXPECT_EQ(Line(), 1);
  EXPECT_EQ(StatusText(), "Paused at line 1 - press Run to continue");
  StepProgram(kStepInto);
  Slices();
  EXPECT_EQ(Line(), 2);
  StepProgram(kStepInto);
  Slices();
  EXPECT_EQ(Line(), 5) << "Step enters the SUB";
  StepProgram(kStepOver);
  Slices();
  EXPECT_EQ(Line(), 6);
  StepProgram(kStepOver);
  Slices();
  EXPECT_EQ(Line(), 7);
  StepProgram(kStepOver);
  Slices();
  EXPECT_EQ(Line(), 3) << "Step Over on the SUB's last line stops after the call";
  EXPECT_EQ(Number("X"), 6);

  StopRunCommand();
  StepProgram(kStepInto);
  StepProgram(kStepInto);
  Slices();
  ASSERT_EQ(Line(), 2);
  StepProgram(kStepOver);
  EXPECT_EQ(StatusText(), "Stepping from line 2");
  Slices();
  EXPECT_EQ(Line(), 3) << "Step Over runs the whole SUB";
}

// A SUB called from a single-line IF's part returns into the IF's line, where
// the rest of the part runs: stepping shows that line again before the next.
TEST_F(IdeTest, SteppingOutOfASubCalledFromASingleLineIfComesBackToItsLine) {
  Type("x = 1\nIF x THEN foo : PRINT \"after\"\nPRINT \"end\"\nSUB foo\n  x = 5\nEND SUB\n");
  StepProgram(kStepInto);
  StepProgram(kStepInto);
  Slices();
  ASSERT_EQ(Line(), 2);
  StepProgram(kStepInto);
  Slices();
  EXPECT_EQ(Line(), 5) << "Step enters the SUB";
  StepProgram(kStepInto);
  Slices();
  EXPECT_EQ(Line(), 6);
  StepProgram(kStepInto);
  Slices();
  EXPECT_EQ(Line(), 2) << "Step Into on END SUB comes back to the IF's line";
  EXPECT_EQ(MarkedLine, 2);
  EXPECT_EQ(Console(), "");
  StepProgram(kStepInto);
  Slices();
  EXPECT_EQ(Line(), 3);
  EXPECT_EQ(Console(), "after");

  StopRunCommand();
  StepProgram(kStepInto);
  StepProgram(kStepInto);
  Slices();
  StepProgram(kStepInto);
  Slices();
  StepProgram(kStepOver);
  Slices();
  ASSERT_EQ(Line(), 6);
  StepProgram(kStepOver);
  Slices();
  EXPECT_EQ(Line(), 2) << "Step Over on END SUB stops where the next piece is";
  EXPECT_EQ(Console(), "");

  StopRunCommand();
  StepProgram(kStepInto);
  StepProgram(kStepInto);
  Slices();
  ASSERT_EQ(Line(), 2);
  StepProgram(kStepOver);
  Slices();
  EXPECT_EQ(Line(), 3) << "Step Over the IF runs the call and the rest of the part";
  EXPECT_EQ(Console(), "after");
  EXPECT_EQ(Number("X"), 5);
}

TEST_F(IdeTest, SkipLineAndThePastTheEndCases) {
  Type("a = 1\nb = 2 : c = 3\nd = 4\n");
  StepProgram(kStepInto);
  StepProgram(kStepInto);
  Slices();
  ASSERT_EQ(Line(), 2);
  StepProgram(kSkipLine);
  EXPECT_EQ(Line(), 3);
  EXPECT_EQ(StatusText(), "Skipped line 2, now at line 3");
  EXPECT_EQ(Global("B"), nullptr);
  StepProgram(kSkipLine);
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(StatusText(), "Skipped line 3 - end of program");
}

// A LOCAL passed over by Skip Line declares nothing: the statements after it
// in that call reach the global of the name, though the calls before had
// their own.
TEST_F(IdeTest, SkipLineOverALocalLeavesTheGlobalSeen) {
  Type("x% = 1\nFOR i = 1 TO 3\n  bump\nNEXT\nSUB bump\n  LOCAL x%\n  x% = x% + 10\n  PRINT x%;\nEND SUB\n");
  ToggleBreakpoint(6);
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_EQ(Line(), 6);
  EXPECT_EQ(ContinueRun(), 0);
  Slices();
  ASSERT_EQ(Line(), 6);
  StepProgram(kSkipLine);
  ASSERT_EQ(Line(), 7);
  EXPECT_EQ(ContinueRun(), 0);
  Slices();
  ASSERT_EQ(Line(), 6);
  EXPECT_EQ(ContinueRun(), 0);
  Slices();
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(Console(), " 10 11 10");
  EXPECT_EQ(Number("X%"), 11);
}

TEST_F(IdeTest, PauseKeepsWhatIsLeftOfATimedWait) {
  Type("PAUSE 5000\nPRINT \"done\"\n");
  ASSERT_TRUE(RunProgram());
  RunTimeSlice();
  ASSERT_EQ(RunState, kTimedWait);
  AdvanceSimulatedClock(2000);
  EXPECT_EQ(PauseProgram(), 0);
  EXPECT_EQ(PauseTimeLeft, 3000);
  EXPECT_NE(PauseProgram(), 0) << "already paused";
  AdvanceSimulatedClock(60000);
  EXPECT_EQ(ContinueRun(), 0);
  EXPECT_EQ(WaitUntil, MsClock() + 3000);
  AdvanceSimulatedClock(2900);
  RunTimeSlice();
  EXPECT_EQ(RunState, kTimedWait);
  AdvanceSimulatedClock(200);
  Slices();
  EXPECT_EQ(Console(), "done");

  ASSERT_TRUE(RunProgram());
  RunTimeSlice();
  BreakOrContinue();
  EXPECT_TRUE(Paused);
  EXPECT_EQ(StatusText(), "Break at line 2 - Continue (Esc) or Run carries on; Simulate > Stop Program ends it");
}

// Breaking in and continuing leaves the output as it would be without the
// break: text a PRINT left without its line end goes on on the same line.
TEST_F(IdeTest, BreakAndContinueAddNoLineEndToTheOutput) {
  Type("PRINT \"a\";\nPAUSE 100\nPRINT \"b\"\n");
  ASSERT_TRUE(RunProgram());
  RunTimeSlice();
  ASSERT_EQ(RunState, kTimedWait);
  BreakOrContinue();
  ASSERT_TRUE(Paused);
  BreakOrContinue();
  ASSERT_FALSE(Paused);
  AdvanceSimulatedClock(200);
  Slices();
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(Console(), "ab");
}

// A break while the program waits at INPUT marks the INPUT's line and says
// it waits for input; going on it still waits, and says so.
TEST_F(IdeTest, BreakDuringInputMarksTheInputLine) {
  Type("PRINT \"start\"\nINPUT \"Name\"; n$\nPRINT \"hello \"; n$\n");
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_EQ(RunState, kWaitingInput);
  BreakOrContinue();
  ASSERT_TRUE(Paused);
  EXPECT_EQ(MarkedLine, 2);
  EXPECT_EQ(StatusText(),
            "Break at line 2 (waiting for input) - Continue (Esc) or Run carries on; Simulate > Stop Program ends it");
  BreakOrContinue();
  EXPECT_FALSE(Paused);
  EXPECT_EQ(RunState, kWaitingInput);
  EXPECT_EQ(StatusText(), "Waiting for input: type it in the console and press Enter");
  SubmitConsoleInput(u"Ann");
  Slices();
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(Console(), "start\nName? Ann\nhello Ann");
}

TEST_F(IdeTest, EditsWhilePausedMoveTheCurrentPosition) {
  Type("a = 1\nb = 2\nc = 3 : d = 4\ne = 5\n");
  ToggleBreakpoint(3);
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_EQ(Line(), 3);
  StepProgram(kSkipLine);
  ASSERT_EQ(Line(), 4);
  // Two new lines above: the same statement, two lines down.
  Type("x = 10\ny = 20\na = 1\nb = 2\nc = 3 : d = 4\ne = 5\n");
  EXPECT_EQ(ContinueRun(), 0) << (link_.boxes.empty() ? StatusText() : link_.boxes[0]);
  EXPECT_EQ(Line(), 6);
  EXPECT_EQ(StatementTable[CurrentStatement].Text, u"e = 5");
  Slices();
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(Number("E"), 5);
  EXPECT_EQ(Global("D"), nullptr) << "the skipped statements never ran";
}

// After an edit while paused the declarations and pins still to come are
// read from the new text; nothing of it runs before the run reaches it.
TEST_F(IdeTest, EditsWhilePausedAreReadForTheDeclarationsAndPinsToCome) {
  Type("PRINT 1\nPRINT 2\nDIM a\nSETPIN GP4, DIN\n");
  ResetProgramState();
  ASSERT_EQ(ProgramPinUses.size(), 1u) << "a program loaded lists its pins";
  EXPECT_EQ(PinTable[4].PinMode, kPinOff);
  ToggleBreakpoint(2);
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_EQ(Line(), 2);
  Type("PRINT 1\nPRINT 2\nDIM b$\nSETPIN GP3, DOUT\n");
  ASSERT_TRUE(ApplyEditsWhilePaused());
  ASSERT_EQ(DeclaredGlobals.size(), 1u);
  EXPECT_EQ(DeclaredGlobals[0].Key, u"B$");
  ASSERT_EQ(ProgramPinUses.size(), 1u);
  EXPECT_EQ(ProgramPinUses[0].Gp, 3);
  EXPECT_EQ(PinTable[3].PinMode, kPinOff);
  EXPECT_EQ(Global("B$"), nullptr);
  EXPECT_EQ(ContinueRun(), 0);
  Slices();
  EXPECT_EQ(RunState, kStopped);
  EXPECT_NE(Global("B$"), nullptr);
  EXPECT_EQ(PinTable[3].PinMode, kPinDout);
  EXPECT_TRUE(ProgramPinUses.empty()) << "the ended run's pins show as it left them";
  EXPECT_TRUE(DeclaredGlobals.empty());
}

// An 8-bit program edited while paused goes on with its own bytes: the
// editor shows é, and the run prints the byte E9 before and after the edit.
TEST_F(IdeTest, EditsWhilePausedKeepAn8BitProgramsBytes) {
  Type("PRINT \"caf\xC3\xA9\"\nPRINT \"one\"\nPRINT \"caf\xC3\xA9\"\n");
  ProgramEncoding = TextEncoding::kEightBit;
  ToggleBreakpoint(2);
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_EQ(Line(), 2);
  Type("PRINT \"caf\xC3\xA9\"\nPRINT \"two\"\nPRINT \"caf\xC3\xA9\"\n");
  EXPECT_EQ(ContinueRun(), 0) << (link_.boxes.empty() ? StatusText() : link_.boxes[0]);
  Slices();
  EXPECT_EQ(RunState, kStopped);
  ASSERT_GE(ConsoleLineCount(), 3);
  EXPECT_EQ(ConsoleLine(0), BytesToText("caf\xE9"));
  EXPECT_EQ(ConsoleLine(1), u"two");
  EXPECT_EQ(ConsoleLine(2), BytesToText("caf\xE9"));
  ProgramEncoding = TextEncoding::kUtf8;
}

// Paused inside a SUB called from a single-line IF's part: after an edit the
// SUB still returns into the rest of the part when the IF's text is
// unchanged, and goes on after the IF (never running it again) when not.
TEST_F(IdeTest, EditsWhilePausedInASubCalledFromAnIfPartKeepOrEndThePart) {
  const std::string program = "n = 0\nIF 1 THEN foo : PRINT \"after\"; n\nPRINT \"end\"; n\n"
                              "SUB foo\n  n = n + 1\nEND SUB\n";
  struct Case {
    std::string edited;
    std::string console;
  } cases[] = {
      {"' two lines\n' above\n" + program, "after 1\nend 1"},
      {"n = 0\nIF 1 THEN foo : PRINT \"changed\"; n\nPRINT \"end\"; n\nSUB foo\n  n = n + 1\nEND SUB\n",
       "end 1"},
  };
  for (const Case& c : cases) {
    Type(program);
    ToggleBreakpoint(5);
    ASSERT_TRUE(RunProgram());
    Slices();
    ASSERT_TRUE(Paused);
    ASSERT_EQ(Line(), 5);
    ToggleBreakpoint(5);
    Type(c.edited);
    EXPECT_EQ(ContinueRun(), 0) << (link_.boxes.empty() ? StatusText() : link_.boxes[0]);
    Slices();
    EXPECT_EQ(RunState, kStopped);
    EXPECT_EQ(Console(), c.console) << c.edited;
  }
}

TEST_F(IdeTest, EditOfTheCurrentLineAndABrokenEditAreHandled) {
  Type("a = 1\nb = 2 : c = 3\nd = 4\n");
  ToggleBreakpoint(2);
  ASSERT_TRUE(RunProgram());
  Slices();
  StepProgram(kStepInto);
  Slices();
  ASSERT_EQ(Line(), 2);
  ASSERT_EQ(StatementTable[CurrentStatement].Text, u"c = 3");
  Type("a = 1\nb = 7 : c = 8\nd = 4\n");
  ASSERT_EQ(TextToUtf8(GetCodeText()), "a = 1\nb = 7 : c = 8\nd = 4\n");
  StepProgram(kStepInto);
  Slices();
  EXPECT_EQ(Number("B"), 7) << "the edited line runs from its first statement";
  EXPECT_EQ(Line(), 2);
  StepProgram(kStepInto);
  Slices();
  EXPECT_EQ(Line(), 3);
  EXPECT_EQ(Number("C"), 8);

  Type("a = 1\nb = 7 : c = 8\nLOOP\nd = 4\n");
  link_.boxes.clear();
  EXPECT_NE(ContinueRun(), 0);
  EXPECT_TRUE(Paused);
  EXPECT_EQ(StatusText(), "Fix the error, then press Run or Step again");
  EXPECT_FALSE(link_.boxes.empty());
  EXPECT_EQ(Line(), 3);
  // An edit past the most a program may hold is the whole program's error,
  // not one of a line 0.
  link_.boxes.clear();
  SetEditorText(BytesToText("a = 1\n" + std::string(1100000, ' ') + "\n"));
  EXPECT_NE(ContinueRun(), 0);
  EXPECT_TRUE(Paused);
  ASSERT_EQ(link_.boxes.size(), 1u);
  EXPECT_EQ(link_.boxes[0].rfind("Program too large: the program has 1100007 characters", 0), 0u) << link_.boxes[0];
  Type("a = 1\nb = 7 : c = 8\nd = 4\n");
  EXPECT_EQ(ContinueRun(), 0);
  Slices();
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(Number("D"), 4);
}

// Posted menu numbers the test's own handler turns into debugger commands,
// as the dispatcher does for the real ones.
constexpr int kTestStep = 7001, kTestContinue = 7002, kTestEditThenStep = 7003, kTestStop = 7004,
              kTestQuit = 7005;
std::vector<std::string> SeenStatus;
std::vector<int> SeenDepth;

bool TestHandler(const plat::Event& e) {
  if (e.kind != plat::EventKind::Menu) return false;
  SeenStatus.push_back(StatusText());
  SeenDepth.push_back(FunctionStopDepth);
  switch (e.menu) {
    case kTestStep: StepProgram(kStepInto); break;
    case kTestContinue: ContinueRun(); break;
    case kTestEditThenStep:
      SetEditorText(u"' new line\ny = f(2)\nPRINT y\nFUNCTION f(a)\n  b = a * 2\n  f = b + 1\nEND FUNCTION\n");
      StepProgram(kStepInto);
      break;
    case kTestStop: StopRunCommand(); break;
    case kTestQuit: return true;
  }
  return false;
}

void Post(int menu) {
  plat::Event e;
  e.kind = plat::EventKind::Menu;
  e.window = kMainWindow;
  e.menu = menu;
  plat::PostEvent(e);
}

TEST_F(IdeTest, StopsInsideAFunctionPumpEventsUntilTheUserGoesOn) {
  Type("y = f(2)\nPRINT y\nFUNCTION f(a)\n  b = a * 2\n  f = b + 1\nEND FUNCTION\n");
  ToggleBreakpoint(4);
  PumpEventHandler = &TestHandler;
  SeenStatus.clear();
  SeenDepth.clear();
  plat::FlushEvents();
  Post(kTestStep);
  Post(kTestContinue);
  ASSERT_TRUE(RunProgram());
  Slices();
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(Console(), " 5");
  ASSERT_EQ(SeenStatus.size(), 2u);
  EXPECT_EQ(SeenStatus[0], "Breakpoint at line 4 inside FUNCTION F - Step, or Run to continue");
  EXPECT_EQ(SeenStatus[1], "Inside FUNCTION F at line 5 - Step, or Run to continue");
  EXPECT_EQ(SeenDepth[0], 1);
  EXPECT_EQ(FunctionStopDepth, 0);
}

TEST_F(IdeTest, EditsInsideAFunctionWaitForTheNextStopOutsideIt) {
  const char* program = "y = f(2)\nPRINT y\nFUNCTION f(a)\n  b = a * 2\n  f = b + 1\nEND FUNCTION\n";
  Type(program);
  ToggleBreakpoint(4);
  PumpEventHandler = &TestHandler;
  SeenStatus.clear();
  plat::FlushEvents();
  Post(kTestEditThenStep);
  Post(kTestStep);
  Post(kTestStep);  // from END FUNCTION back to the caller
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_EQ(SeenStatus.size(), 3u);
  EXPECT_EQ(SeenStatus[1], "Inside FUNCTION F at line 5 - Step, or Run to continue");
  EXPECT_EQ(PreparedText, BytesToText(program)) << "the old table runs on inside the FUNCTION";
  ASSERT_TRUE(Paused) << "the step stops after the FUNCTION returns";
  EXPECT_EQ(Line(), 2);
  EXPECT_EQ(ContinueRun(), 0);
  EXPECT_EQ(Line(), 3) << "edits taken over at the first stop outside the FUNCTION";
  Slices();
  EXPECT_EQ(Console(), " 5");
}

TEST_F(IdeTest, StopWhileHeldInsideAFunctionEndsTheCall) {
  Type("y = f(2)\nPRINT y\nFUNCTION f(a)\n  b = a * 2\n  f = b + 1\nEND FUNCTION\n");
  ToggleBreakpoint(5);
  PumpEventHandler = &TestHandler;
  plat::FlushEvents();
  Post(kTestStop);
  ASSERT_TRUE(RunProgram());
  Slices();
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(Console(), "");
  EXPECT_TRUE(link_.boxes.empty()) << "the Stopped error of the FUNCTION call is not reported";
}

TEST_F(IdeTest, ACommandLineCallingAFunctionIgnoresItsBreakpoints) {
  Type("x = 1\nPRINT f(x)\nFUNCTION f(a)\n  f = a * 4\nEND FUNCTION\n");
  ToggleBreakpoint(2);
  ToggleBreakpoint(4);
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_TRUE(Paused);
  ASSERT_EQ(Line(), 2);
  RunImmediateCommand(u"? f(2)");
  EXPECT_NE(Console().find(" 8"), std::string::npos) << Console();
  EXPECT_TRUE(Paused);
  EXPECT_EQ(Line(), 2);
}

TEST_F(IdeTest, QuittingWhileHeldInsideAFunctionStopsTheRun) {
  Type("y = f(2)\nPRINT y\nFUNCTION f(a)\n  f = a\nEND FUNCTION\n");
  ToggleBreakpoint(4);
  PumpEventHandler = &TestHandler;
  plat::FlushEvents();
  Post(kTestQuit);
  ASSERT_TRUE(RunProgram());
  Slices();
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(StatusText(), "Stopped");
  EXPECT_TRUE(QuitRequested);
  QuitRequested = false;
}

}  // namespace

namespace {

void PostMenu(int command, int window = kMainWindow) {
  plat::Event e;
  e.kind = plat::EventKind::Menu;
  e.window = window;
  e.menu = command;
  plat::PostEvent(e);
}

// Posts a command and hands every waiting event to the dispatcher.
void Dispatch(int command, int window = kMainWindow) {
  PostMenu(command, window);
  while (plat::PendingEventCount() > 0) HandleEvent(plat::WaitEvent(0));
}

// The real keys as the dispatcher gets them: F7 steps into a FUNCTION that
// an expression calls, and the events are served from inside the call.
TEST_F(IdeTest, MenuCommandsStepThroughAFunctionCalledFromAnExpression) {
  Type("y = f(2) + 1\nPRINT y\nFUNCTION f(a)\n  f = a * 2\nEND FUNCTION\n");
  plat::FlushEvents();
  Dispatch(kCmdStep);  // starts the run, paused before line 1
  ASSERT_TRUE(Paused);
  ASSERT_EQ(Line(), 1);
  Dispatch(kCmdStep);
  // The next two steps are taken while the run is held inside the FUNCTION.
  PostMenu(kCmdStepF11);
  PostMenu(kCmdRun, kBreakWindow);
  Slices();
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(Console(), " 5");
  EXPECT_EQ(FunctionStopDepth, 0);
}

TEST_F(IdeTest, BreakFromTheConsoleAndContinueWithTheBreakCommand) {
  Type("DO\n  n = n + 1\nLOOP\n");
  ASSERT_TRUE(RunProgram());
  RunTimeSlice();
  Dispatch(kCmdConsoleCtrlC, kConsoleWindow);
  EXPECT_TRUE(Paused);
  Dispatch(kCmdBreak);
  EXPECT_FALSE(Paused);
  Dispatch(kCmdStop);
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(StatusText(), "Stopped");
}

}  // namespace

namespace {

// A run-time error is also written in the console, as the board prints it,
// after what the program printed, besides the pop-up and the status bar.
TEST_F(IdeTest, ARunTimeErrorIsPrintedInTheConsole) {
  Type("PRINT \"start\"\nx = 0\ny = 1 / x\n");
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_EQ(RunState, kStopped);
  EXPECT_EQ(Console(), "start\nError in line 3: Divide by zero");
  EXPECT_EQ(StatusText(), "Error in line 3: Divide by zero");
  ASSERT_EQ(link_.boxes.size(), 1u);
  // A program that ends without an error adds nothing.
  Type("PRINT \"done\"\n");
  ASSERT_TRUE(RunProgram());
  Slices();
  EXPECT_EQ(Console(), "done");
}

}  // namespace
