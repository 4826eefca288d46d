#include "progcmds_fixture.h"
#include "board/board_list.h"
#include "board/system_clock.h"
#include "interp/expressions/corefunc_core.h"
#include "support/test_paths.h"

namespace {

using CommandBoxTest = ProgCmdTest;

// The boards' list as the build's commands folder has it.
void ReadBuiltBoardList() {
  ResetBoardList();
  CommandsFolderOverride = BinaryPath("commands");
  ReadBoardList();
  CommandsFolderOverride.clear();
}

TEST_F(CommandBoxTest, ExpressionsPrintAndAssignmentsAssign) {
  struct Case {
    const char* line;
    const char16_t* shown;
  } cases[] = {
      {"? 1+1", u" 2"},   {"1+1", u" 2"},         {"x = 5", u"> x = 5"}, {"x", u" 5"},
      {"a(1)", u" 0"},    {"s$ = \"hi\"", u"> s$ = \"hi\""},              {"s$", u"hi"},
      {"  ", u"hi"},  // an empty line does nothing at all
  };
  // The program's DIM has run: its array is there for the command box.
  ASSERT_TRUE(Start("DIM a(3)\n"));
  RunSlices(10);
  for (const Case& c : cases) {
    Type(c.line);
    EXPECT_EQ(LastLine(), c.shown) << c.line;
  }
  EXPECT_EQ(ConsoleLine(0), u"> ? 1+1");
  EXPECT_EQ(RunState, kStopped);
  EXPECT_FALSE(CommandBoxActive);
}

// A loaded program that has not run has its SUBs and FUNCTIONs, as on the
// board, but none of its variables: its DIM and CONST run with the program.
TEST_F(CommandBoxTest, BeforeARunTheProgramsRoutinesAreThereButNotItsVariables) {
  Prepare("DIM a(3)\nCONST k = 2\nFUNCTION Twice(n)\n  Twice = n * 2\nEND FUNCTION\n");
  Type("Twice(3)");
  EXPECT_EQ(LastLine(), u" 6");
  Type("a(1)");
  EXPECT_EQ(LastLine(), u"Error: Array A is not declared (use DIM A(n))");
  Type("DIM k");
  EXPECT_EQ(LastLine(), u"> DIM k") << "no CONST K yet";
}

// A line that begins with a word no command, variable or function has is an
// unknown command, as in a program; variables, functions (built in and the
// program's own) and bare numbers still print.
TEST_F(CommandBoxTest, AnUnknownFirstWordIsAnUnknownCommand) {
  struct Case {
    const char* line;
    const char* shown;
  } cases[] = {
      {"prnt \"hello\"", "Error: Unknown command PRNT"},
      {"setpn GP2, DOUT", "Error: Unknown command SETPN"},
      {"nosuch + 1", "Error: Unknown command NOSUCH"},
      {"count", " 4"},
      {"count * 2", " 8"},
      {"name$", "abc"},
      {"Twice(3)", " 6"},
      {"LEN(\"abcd\")", " 4"},
      {"-count", "-4"},
      {"(1 + 2) * 3", " 9"},
  };
  Prepare("count = 4 : name$ = \"abc\"\nFUNCTION Twice(n)\n  Twice = n * 2\nEND FUNCTION\n");
  Type("count = 4");
  Type("name$ = \"abc\"");
  for (const Case& c : cases) {
    Type(c.line);
    const std::string shown = TextToUtf8(LastLine());
    EXPECT_EQ(shown.substr(0, std::string(c.shown).size()), c.shown) << c.line;
  }
}

// A line of several statements runs them in turn, cut as a program line is
// cut: a string's colon, a single-line IF's parts and a comment stay whole;
// the first error ends the line, and a word that needs the program refuses
// the whole line before any of it runs.
TEST_F(CommandBoxTest, ALineOfSeveralStatementsRunsThemInTurn) {
  struct Case {
    const char* line;
    const char* shown;  // the console's lines after the echo
  } cases[] = {
      {"PRINT 1 : PRINT 2", " 1\n 2"},
      {"x = 5 : PRINT x", " 5"},
      {"y = 6 : y", " 6"},
      {"? \"a:b\" : ?3", "a:b\n 3"},
      {"IF 0 THEN PRINT 1 : PRINT 2", ""},
      {"IF 1 THEN PRINT 1 : PRINT 2 ELSE PRINT 3 : PRINT 4", " 1\n 2"},
      {"PRINT 7 ' a comment : PRINT 8", " 7"},
      {"PRINT 7 : REM a comment : PRINT 8", " 7"},
      {"PRINT 1/0 : PRINT 2", "Error: Divide by zero"},
      {"PRINT 1 : FOR i = 1 TO 2", "Error: FOR can't be used in the command box (it needs the program around it)"},
      {"s$ = \"open : PRINT s$", ""},
      {"OPEN \"c.txt\" FOR OUTPUT AS #1 : PRINT #1, x : CLOSE #1", ""},
  };
  for (const Case& c : cases) {
    const int before = ConsoleLineCount();
    Type(c.line);
    std::string shown;
    for (int i = before + 1; i < ConsoleLineCount(); ++i) shown += (shown.empty() ? "" : "\n") + TextToUtf8(ConsoleLine(i));
    EXPECT_EQ(shown, c.shown) << c.line;
    EXPECT_EQ(TextToUtf8(ConsoleLine(before)), std::string("> ") + c.line);
  }
  // (The line with the error never printed 2, nor the refused one 1.)
  Type("s$");
  EXPECT_EQ(LastLine(), u"open : PRINT s$");
  EXPECT_EQ(ReadFile("c.txt"), " 5\r\n");
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(ScopeLevel, 0);
}

// CONTINUE at the prompt takes a run up after the END it met (inside a SUB
// too), or after the statement that failed, with its variables and loops as they were (one
// changed at the prompt included); CONTINUE DO and CONTINUE FOR still need
// their loop.
TEST_F(CommandBoxTest, ContinueTakesTheRunUpAfterItsEndOrError) {
  const struct {
    const char* program;
    const char* typed;  // at the prompt before CONTINUE
    const char* output;
  } cases[] = {
      {"x = 1\nPRINT \"a\"; x\nEND\nPRINT \"b\"; x\n", "x = 5", "a 1\nb 5"},
      {"FOR i = 1 TO 3\n  PRINT i;\n  IF i = 2 THEN PRINT 1 / 0\nNEXT\n", "i = 2", " 1 2\n 3"},
      {"SUB s\n  PRINT \"in\";\n  END\n  PRINT \"out\"\nEND SUB\ns\nPRINT \"back\"\n", "", "in\nout\nback"},
      // (After an error inside a FUNCTION, with the statement that called it.)
      {"PRINT f(1)\nPRINT \"next\"\nFUNCTION f(a)\n  f = a / 0\nEND FUNCTION\n", "", "next"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    StartConsoleAfresh();
    ASSERT_TRUE(Start(c.program));
    RunSlices(10);
    ASSERT_EQ(RunState, kStopped);
    Type(c.typed);
    Type("continue");
    EXPECT_EQ(DeferredAction, kDeferContinue) << TextToUtf8(LastLine());
    RunDeferredAction();
    RunSlices(10);
    EXPECT_EQ(RunState, kStopped);
    std::string shown;
    for (const Text& line : Lines())
      if (line.empty() || line[0] != u'>') shown += (shown.empty() ? "" : "\n") + TextToUtf8(line);
    EXPECT_EQ(shown, c.output);
    EXPECT_EQ(LastEndStatus, u"Program finished");
  }
  Type("CONTINUE DO");
  EXPECT_EQ(LastLine(), u"Error: CONTINUE can't be used in the command box (it needs the program around it)");
}

// Where the run cannot be taken up, CONTINUE says why and nothing runs.
TEST_F(CommandBoxTest, ContinueSaysWhyARunCannotBeTakenUp) {
  Type("CONTINUE");
  EXPECT_EQ(LastLine(), u"Error: Cannot continue: no program has been stopped");
  const struct {
    const char* program;
    const char* editedTo;  // the editor's text at CONTINUE, when changed
    const char* why;
  } cases[] = {
      {"PRINT 1\n", nullptr, "the program ran to its end"},
      {"END\nPRINT 1\n", "END\nPRINT 2\n", "the program has been changed since it stopped"},
      {"PRINT f(1)\nFUNCTION f(a)\n  END\nEND FUNCTION\n", nullptr, "it stopped inside FUNCTION F"},
      {"DO : LOOP\n", nullptr, "the program is running"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    ASSERT_TRUE(Start(c.program));
    RunSlices(3);
    if (c.editedTo) ide.program = BytesToText(c.editedTo);
    DeferredAction = kDeferNone;
    Type("CONTINUE");
    EXPECT_EQ(TextToUtf8(LastLine()), std::string("Error: Cannot continue: ") + c.why);
    EXPECT_EQ(DeferredAction, kDeferNone);
    if (RunState != kStopped) StopRunningProgram(u"Stopped");
  }
  ASSERT_TRUE(Start("END\nPRINT 1\n"));
  RunSlices(3);
  Prepare("END\nPRINT 1\n");
  Type("CONTINUE");
  EXPECT_EQ(LastLine(), u"Error: Cannot continue: its variables were cleared since it stopped");
}

TEST_F(CommandBoxTest, BlockWordsAreRefusedWithoutRunning) {
  Prepare("x = 1\n");
  Type("FOR i = 1 TO 3 : PRINT i : NEXT");
  EXPECT_EQ(LastLine(), u"Error: FOR can't be used in the command box (it needs the program around it)");
  EXPECT_EQ(ConsoleLineCount(), 2);
  for (const char* w : {"FOR", "LOCAL", "INPUT", "PAUSE", "END", "ENDIF"}) EXPECT_TRUE(IsBlockKeyword(BytesToText(w)));
  EXPECT_FALSE(IsBlockKeyword(u"for"));
  EXPECT_FALSE(IsBlockKeyword(u"PRINT"));
}

TEST_F(CommandBoxTest, SingleLineIfAndErrorsAreShownOnTheConsole) {
  Prepare("x = 1\n");
  Type("x = 3");
  Type("IF x > 1 THEN PRINT x");
  EXPECT_EQ(LastLine(), u" 3");
  Type("PRINT 1/0 : PRINT 2");
  EXPECT_EQ(LastLine().substr(0, 7), u"Error: ");
  EXPECT_FALSE(ErrorPending);
  Type("IF 1 THEN INPUT y");
  EXPECT_EQ(LastLine(), u"Error: INPUT can't be used in the command box (it needs the program around it)");
  EXPECT_EQ(RunState, kStopped);
  EXPECT_TRUE(InputVariableList.empty());
}

TEST_F(CommandBoxTest, CallsAProgramSubAndWaitsOutItsPause) {
  Prepare("SUB hello(n)\n  PAUSE 500\n  PRINT \"hi\"; n\nEND SUB\nSUB forever\n  DO : LOOP\nEND SUB\n");
  const int64_t before = MsClock();
  Type("hello 7");
  EXPECT_EQ(LastLine(), u"hi 7");
  EXPECT_GE(MsClock() - before, 500);
  EXPECT_EQ(ScopeLevel, 0);
  EXPECT_EQ(RunState, kStopped);
}

// A wait inside a single-line IF's part is waited out and the part goes on.
TEST_F(CommandBoxTest, WaitsOutAPauseInsideAnIfPartAndGoesOn) {
  Prepare("y = 0\n");
  Type("x = 1");
  const int64_t before = MsClock();
  Type("IF x THEN PAUSE 300 : PRINT \"then\"; x ELSE PRINT \"else\"");
  EXPECT_EQ(LastLine(), u"then 1");
  EXPECT_GE(MsClock() - before, 300);
  EXPECT_EQ(RunState, kStopped);
}

// The statements of a SUB run before are not decoded again, yet a board
// chosen since then is heeded: its command set judges them afresh.
TEST_F(CommandBoxTest, SubCalledAgainAfterABoardChangeMeetsTheNewBoard) {
  ReadBuiltBoardList();
  ASSERT_TRUE(SelectBoardByName(u"PicoMiteRP2350"));
  Prepare("SUB place(n)\n  LOCATION \"21/06/2024 12:00:00\", 51.5, 0\n  PRINT \"placed\"; n\nEND SUB\n");
  Type("place 1");
  EXPECT_EQ(LastLine(), u"placed 1");
  Type("place 2");
  EXPECT_EQ(LastLine(), u"placed 2");
  ASSERT_TRUE(SelectBoardByName(u"PicoMiteRP2040"));
  Type("place 3");
  EXPECT_EQ(LastLine(), u"Error: Unknown command LOCATION (not a PicoMiteRP2040 command)");
  ASSERT_TRUE(SelectBoardByName(u"PicoMiteRP2350"));
  Type("place 4");
  EXPECT_EQ(LastLine(), u"placed 4");
  ResetBoardList();
}

// At the prompt as in a program, a command only another board has is a
// name: assigned, then printed as a variable (a name never assigned is an
// unknown command, as any other).
TEST_F(CommandBoxTest, ACommandAnotherBoardHasIsAName) {
  ReadBuiltBoardList();
  ASSERT_TRUE(SelectBoardByName(u"PicoMiteRP2040"));
  Prepare("x = 1\n");
  Type("web = 5");
  Type("web");
  EXPECT_EQ(LastLine(), u" 5");
  Type("mode");
  EXPECT_EQ(LastLine(), u"Error: Unknown command MODE (not a PicoMiteRP2040 command)");
  ASSERT_TRUE(SelectBoardByName(u"WebMiteRP2040"));
  Type("web");
  EXPECT_EQ(LastLine().substr(0, 24), u"Error: Unknown WEB comma");
  ResetBoardList();
}

// A command form the board has and the simulation lacks is refused at the
// prompt by name, alone or after THEN or ELSE, as at a program's line.
TEST_F(CommandBoxTest, AFormNotSimulatedIsRefusedWhereverItStands) {
  ReadBuiltBoardList();
  ASSERT_TRUE(SelectBoardByName(u"PicoMiteRP2040"));
  Prepare("x = 1\n");
  const char16_t* const notSimulated = u" is a PicoMiteRP2040 command that Vantrel does not simulate yet";
  const std::pair<const char*, const char16_t*> cases[] = {
      {"BLIT MERGE 0, 0, 0, 10, 10", u"BLIT MERGE"},
      {"IF 1 THEN BLIT MERGE 0, 0, 0, 10, 10", u"BLIT MERGE"},
      {"IF 0 THEN PRINT 1 ELSE TRIANGLE SAVE #1, 0, 0, 9, 0, 0, 9", u"TRIANGLE SAVE"},
      {"IF 1 THEN PRINT 1 : LINE AA 0, 0, 9, 9", u"LINE AA"},
      {"COLOUR MAP a%(), b%()", u"COLOUR MAP"},
  };
  for (const auto& [line, form] : cases) {
    Type(line);
    EXPECT_EQ(LastLine(), u"Error: " + Text(form) + notSimulated) << line;
  }
  ResetBoardList();
}

// The board's forms the simulation does not carry out are refused by name
// at the prompt as in a program.
TEST_F(CommandBoxTest, UnsimulatedFormsAreRefusedByName) {
  ReadBuiltBoardList();
  ASSERT_TRUE(SelectBoardByName(u"PicoMiteRP2040"));
  for (const char* form : {"CONSOLE", "NOCONSOLE"}) {
    Type((std::string("option lcdpanel ") + form).c_str());
    EXPECT_EQ(TextToUtf8(LastLine()),
              std::string("Error: OPTION LCDPANEL ") + form + " is a PicoMiteRP2040 command that Vantrel does not simulate yet");
  }
  ResetBoardList();
}

TEST_F(CommandBoxTest, EndlessSubIsStopped) {
  Prepare("SUB forever\n  DO : LOOP\nEND SUB\n");
  Type("forever");
  EXPECT_EQ(LastLine(), u"Error: The command ran for too long and was stopped");
  EXPECT_EQ(ScopeLevel, 0);  // the unfinished call's scope is gone
  EXPECT_EQ(LoopDepth, 0);
}

TEST_F(CommandBoxTest, PausedProgramContinuesWithTheNewValue) {
  ASSERT_TRUE(Start("x = 1\nFOR i = 1 TO 2\n  x = x + 1\nNEXT\nPRINT x\n"));
  RunTimeSlice();  // runs to the end unless held
  ASSERT_EQ(RunState, kStopped);
  ASSERT_TRUE(Start("x = 1\nFOR i = 1 TO 2\n  x = x * 10\n  PAUSE 10\nNEXT\nPRINT x\n"));
  RunSlices(1);
  ASSERT_EQ(RunState, kTimedWait);
  Paused = true;
  const int current = CurrentStatement, next = NextStatement, loops = LoopDepth;
  const int64_t wait = WaitUntil;
  Type("x = 7");
  Type("x");
  EXPECT_EQ(LastLine(), u" 7");
  EXPECT_EQ(RunState, kTimedWait);  // the wait goes on
  EXPECT_EQ(WaitUntil, wait);
  EXPECT_EQ(CurrentStatement, current);
  EXPECT_EQ(NextStatement, next);
  EXPECT_EQ(LoopDepth, loops);
  Paused = false;
  RunSlices(100);
  EXPECT_EQ(LastLine(), u" 70");  // 1 -> 10, then 7 -> 70
}

TEST_F(CommandBoxTest, RefusedWhileWaitingForInputOrInBootsel) {
  ASSERT_TRUE(Start("INPUT a\nPRINT a\n"));
  RunSlices(1);
  ASSERT_EQ(RunState, kWaitingInput);
  const int lines = ConsoleLineCount();
  Type("PRINT 1");
  EXPECT_EQ(ide.status, u"The program is waiting for INPUT - answer it in the console first");
  EXPECT_EQ(ConsoleLineCount(), lines);
  StopRunningProgram(u"Stopped");
  Type("UPDATE FIRMWARE");
  EXPECT_TRUE(BootselMode);
  Type("PRINT 1");
  EXPECT_EQ(ide.status,
            u"The Pico is in BOOTSEL mode (MMBasic is not running): use Reset or Copy UF2 File in the Pico Device window");
}

TEST_F(CommandBoxTest, ErrorLeavesTheRunningProgramRunning) {
  ASSERT_TRUE(Start("DO\n  n = n + 1\nLOOP\n"));
  RunSlices(1);
  ASSERT_EQ(RunState, kRunning);
  Type("nosuchvar");  // an unknown word is an unknown command
  EXPECT_EQ(LastLine().substr(0, 32), u"Error: Unknown command NOSUCHVAR");
  Type("LOAD FONT");
  EXPECT_EQ(LastLine(),
            u"Error: That LOAD is not simulated yet (LOAD file$, LOAD BMP / JPG / PNG, DATA and CONTEXT are)");
  EXPECT_EQ(RunState, kRunning);
  Type("n > 0");
  EXPECT_EQ(LastLine(), u" 1");
}

TEST_F(CommandBoxTest, TraceOutputIsNotPrintedForCommandBoxLines) {
  Prepare("SUB s\n  a = 1\nEND SUB\n");
  Type("TRACE ON");
  Type("s");
  EXPECT_EQ(LastLine(), u"> s");
  EXPECT_TRUE(PendingOutput.empty());
  EXPECT_EQ(TraceListText(2), u"[2][3]");  // still recorded in the history
}

}  // namespace

namespace {

// OPTION LIST at the prompt: the options changed from their defaults (none
// on a fresh board), then the version and the firmware; a program that
// tries it is told it belongs to the prompt.
TEST_F(CommandBoxTest, OptionListShowsTheChangedOptionsThenTheVersionAndFirmware) {
  Prepare("x = 1\n");
  Type("OPTION LIST");
  EXPECT_EQ(Output(), "> OPTION LIST|MM.VER = 7|PicoMite MMBasic V7.00.00  (simulated by Vantrel)");
  StartConsoleAfresh();
  for (const char* line : {"OPTION EXPLICIT", "OPTION DEFAULT INTEGER", "OPTION BASE 1", "OPTION ANGLE DEGREES",
                           "OPTION AUTORUN 2", "OPTION CPUSPEED 252000"})
    Type(line);
  StartConsoleAfresh();
  Type("option list");
  EXPECT_EQ(Output(),
            "> option list|OPTION AUTORUN 2|OPTION CPUSPEED (KHz) 252000|OPTION EXPLICIT|OPTION DEFAULT INTEGER|"
            "OPTION BASE 1|OPTION ANGLE DEGREES|MM.VER = 7|PicoMite MMBasic V7.00.00  (simulated by Vantrel)");
  Autorun = u"Off";
  SetBoardSystemClockHz(0);
  OptionExplicit = OptionDefault = OptionBase = 0;
  OptionAngleDegrees = false;

  ASSERT_TRUE(Start("OPTION LIST\n"));
  RunSlices(5);
  EXPECT_EQ(EndStatus(), "Error in line 1: OPTION LIST can only be used at the command prompt");
}

}  // namespace
