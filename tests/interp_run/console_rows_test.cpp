// The console's rows as programs leave them: PRINT @ on a row that an
// earlier PRINT @ ...; left text on, INPUT after a PRINT @ prompt, and
// backspaces in the line being built. Each row is read back exactly.
#include "interp/statements/console_io.h"
#include "support/program_run.h"

namespace {

class ConsoleRowsTest : public ProgramRunTest<> {
 protected:
  void RunToEnd() { RunSlices(100000); }
  // Runs until the program waits for an answer (or ends).
  void RunToInput() {
    for (int i = 0; i < 1000 && RunState == kRunning; ++i) RunTimeSlice();
  }
};

// Text pending from a PRINT @ ...; lands in its row before the next PRINT @
// reads that row, so nothing written earlier on the row is lost.
TEST_F(ConsoleRowsTest, PrintAtKeepsWhatEarlierPrintsLeftOnTheRow) {
  struct Case {
    const char* program;
    std::vector<std::string> rows;
  } cases[] = {
      {"CLS : PRINT @(0,12) \"AAA\"; : PRINT @(80,12) \"BBB\"; : PRINT @(160,12) \"CCC\"; : PRINT @(240,12) \"DDD\"\n",
       {"", "AAA       BBB       CCC       DDD"}},
      // A comma leaves text pending as a ";" does; the row already had text.
      {"PRINT \"0123456789abcdef\"\nPRINT @(0,0) \"x\", : PRINT @(80,0) \"y\";\n", {"x       89ybcdef"}},
      // Several @ in one PRINT: each reads the row as the ones before left it.
      {"PRINT @(0,24) \"ab\"; @(32,24) \"cd\"; @(16,24) \"Z\"\n", {"", "", "abZ cd"}},
      // A pending text written to another row does not reach the row read.
      {"PRINT \"r0\"\nPRINT \"r1\"\nPRINT @(0,0) \"A\"; : PRINT @(16,12) \"B\"\n", {"A0", "r1B"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Start(c.program)) << c.program;
    RunToEnd();
    std::vector<std::string> rows;
    for (const Text& line : Lines()) rows.push_back(U(line));
    EXPECT_EQ(rows, c.rows) << c.program;
  }
}

// The prompt and the echoed answer stand where the pending text is: on the
// PRINT @ row of a form, with the rest of that row kept.
TEST_F(ConsoleRowsTest, InputAfterPrintAtAnswersOnThatRow) {
  ASSERT_TRUE(Start("CLS\n"
                    "PRINT @(0,0) \"Name :\"\n"
                    "PRINT @(0,12) \"Date :                    (dd-mm-yy)\"\n"
                    "PRINT @(0,24) \"end\"\n"
                    "PRINT @(0,12) \"Date :\"; : INPUT d$\n"
                    "PRINT @(0,0) \"Name :\"; : LINE INPUT \" \"; n$\n"
                    "PRINT @(96,24) d$; \"/\"; n$\n"));
  RunToInput();
  ASSERT_EQ(RunState, kWaitingInput);
  EXPECT_EQ(U(ConsoleLine(1)), "Date :?                   (dd-mm-yy)");
  SubmitConsoleInput(u"12-03-24");
  RunToInput();
  ASSERT_EQ(RunState, kWaitingInput);
  SubmitConsoleInput(u"Ann");
  RunToEnd();
  EXPECT_EQ(Output(), "Name : Ann|Date :? 12-03-24          (dd-mm-yy)|end         12-03-24/Ann");
}

// Without a PRINT @ the prompt still goes to a new last line.
TEST_F(ConsoleRowsTest, InputWithoutPrintAtAnswersOnANewLine) {
  ASSERT_TRUE(Start("PRINT \"one\"\nPRINT \"Total \";\nINPUT \"n\"; t\nPRINT t * 2\n"));
  RunToInput();
  ASSERT_EQ(RunState, kWaitingInput);
  SubmitConsoleInput(u"21");
  RunToEnd();
  EXPECT_EQ(Output(), "one|Total n? 21| 42");
}

// A backspace moves the cursor of the line being built back one character;
// the next character overwrites the one there. A tab (a comma's too) moves
// it to the next multiple of 8 over what stands there, as a terminal's does.
// Files get them as they are.
TEST_F(ConsoleRowsTest, BackspaceMovesBackInTheLineBeingBuilt) {
  struct Case {
    const char* program;
    const char* output;
  } cases[] = {
      {"PRINT \">\";\nFOR i = 1 TO 2 : PRINT \"_\"; CHR$(8); STR$(i); : NEXT\nPRINT \"_\"; CHR$(8);\n", ">12_"},
      {"PRINT \"abc\" + CHR$(8) + CHR$(8) + \"X\"\n", "aXc"},
      {"PRINT CHR$(8); CHR$(8); \"ab\"; CHR$(8); CHR$(8); CHR$(8); \"c\"\n", "cb"},
      {"PRINT \"abcd\"; CHR$(8); CHR$(8); : PRINT POS; : PRINT\n", "ab 3"},
      {"PRINT \"ab\"; CHR$(8); \"cdef\"\nPRINT \"x\"; CHR$(9); \"y\"\n", "acdef|x       y"},
      {"PRINT \"abcdefgh\"; CHR$(8); CHR$(8); CHR$(8), \"z\"\n", "abcdefghz"},
      // The answer is echoed at the cursor, over the text after it.
      {"PRINT \"12345\"; CHR$(8); CHR$(8); : INPUT \"\", a$\n", "123x5"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Start(c.program)) << c.program;
    RunToInput();
    if (RunState == kWaitingInput) SubmitConsoleInput(u"x");
    RunToEnd();
    EXPECT_EQ(Output(), c.output) << c.program;
  }
}

// The console is the program's VT100 terminal: each program's escape
// sequences (E$ = CHR$(27) + "[") and the screen they leave, row by row. A
// sequence split between PRINTs still counts; sequences the console does not
// know are dropped without showing.
TEST_F(ConsoleRowsTest, EscapeSequencesActOnTheScreenAsATerminal) {
  struct Case {
    const char* program;
    std::vector<std::string> rows;
  } cases[] = {
      // Clear screen and a cursor position: the @ lands on row 5, column 10.
      {"PRINT \"old\"\nPRINT E$ \"2J\" E$ \"5;10H@\"\n", {"", "", "", "", "         @"}},
      {"PRINT E$ \"2J\";E$ \"H\";\"top\"\n", {"top"}},
      {"PRINT E$ \"3;2f\";\"x\"\n", {"", "", " x"}},
      // Moves: up, down, right, left from where the cursor stands.
      {"PRINT E$ \"2J\" E$ \"3;3HA\" E$ \"2AB\" E$ \"3BC\" E$ \"4CD\" E$ \"9DE\"\n",
       {"   B", "", "  A", " E  C    D"}},
      {"PRINT \"abcdef\";E$ \"3D\";\"X\"\n", {"abcXef"}},
      {"PRINT \"abc\" : PRINT E$ \"A\";\"Z\"\n", {"Zbc"}},
      // Moves along the row a line is written over pass over what it shows:
      // right past the line's end into the row's text, then back.
      {"PRINT \"ABCDEFGH\" : PRINT @(0, 0) \"x\"; E$ \"3C\" \"y\" E$ \"4D\" \"z\"\n", {"xzCDyFGH"}},
      {"PRINT \"ABC\" : PRINT @(0, 0) \"x\"; : PRINT E$ \"5C\" \"y\";E$ \"1;2H\" \"z\"\n", {"xzC   y"}},
      {"PRINT \"abc\";E$ \"9999C\" E$ \"9999D\" \"Z\"\n", {"Zbc" + std::string(1020, ' ')}},
      // Erase in line: to its end, up to the cursor, the whole row.
      {"PRINT \"0123456789\" : PRINT E$ \"1;4H\" E$ \"K!\"\n", {"012!"}},
      {"PRINT \"0123456789\" : PRINT E$ \"1;4H\" E$ \"1K!\"\n", {"   !456789"}},
      {"PRINT \"0123456789\" : PRINT E$ \"1;4H\" E$ \"2K!\"\n", {"   !"}},
      {"PRINT \"abcdef\";E$ \"3D\" E$ \"0K\"\n", {"abc"}},
      // Erase below and above the cursor.
      {"PRINT \"aaa\" : PRINT \"bbb\" : PRINT \"ccc\" : PRINT E$ \"2;2H\" E$ \"J\";\n", {"aaa", "b", ""}},
      {"PRINT \"aaa\" : PRINT \"bbb\" : PRINT \"ccc\" : PRINT E$ \"2;2H\" E$ \"1J\";\n", {"", "  b", "ccc"}},
      // Cursor, colours and unknown sequences show nothing.
      {"PRINT E$ \"?25l\" E$ \"7m\" E$ \"31;42m\" \"a\" E$ \"0m\" E$ \"?25h\" E$ \"s\" CHR$(27) \"7b\" CHR$(27) \"(Bc\"\n",
       {"abc"}},
      // A sequence split between two PRINTs, and an ESC cut short by another.
      {"PRINT \"abc\";CHR$(27); : PRINT \"[2J\";\"x\"\n", {"x"}},
      {"PRINT CHR$(27) E$ \"2J\" \"y\"\n", {"y"}},
      // An ESC followed by something that ends no sequence: the ESC goes.
      {"PRINT CHR$(27) CHR$(10) \"z\"\n", {"\nz"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Start(std::string("E$ = CHR$(27) + \"[\"\n") + c.program)) << c.program;
    RunToEnd();
    std::vector<std::string> rows;
    for (const Text& line : Lines()) rows.push_back(U(line));
    EXPECT_EQ(rows, c.rows) << c.program;
  }
}

// Where each program leaves the terminal's cursor (row, column, hidden) while
// it waits: after pending text, at the start of the next line, where a move
// or PRINT @ put it, after a waiting INPUT's prompt. ESC[?25l hides it,
// ESC[?25h shows it, and each run starts with it shown.
TEST_F(ConsoleRowsTest, TheCursorStandsWhereTheNextTextGoes) {
  struct Case {
    const char* program;
    int row, column;
    bool hidden;
  } cases[] = {
      {"PRINT \"abc\";\n", 0, 3, false},
      {"PRINT \"abc\"\n", 1, 0, false},
      {"PRINT \"abcdef\"; E$ \"4D\";\n", 0, 2, false},
      {"PRINT E$ \"2J\" E$ \"5;10H\";\n", 4, 9, false},
      {"PRINT \"a\" : PRINT \"b\" : PRINT \"c\" : PRINT E$ \"H\" \"A\"\n", 1, 0, false},
      {"PRINT \"a\" : PRINT \"b\" : PRINT @(8, 0) \"x\";\n", 0, 2, false},
      {"PRINT \"12345\"; CHR$(8); CHR$(8);\n", 0, 3, false},
      {"PRINT \"abc\"; : INPUT \"Name\"; n$\n", 0, 9, false},
      {"PRINT \"one\" : PRINT \"two\" : PRINT @(24, 0) \"=\"; : LINE INPUT a$\n", 0, 4, false},
      {"PRINT E$ \"?25l\" \"x\";\n", 0, 1, true},
      {"PRINT E$ \"?25l\"; : PRINT E$ \"?25h\"\n", 1, 0, false},
      // A private sequence other than 25 leaves the cursor as it was.
      {"PRINT E$ \"?25l\"; E$ \"?7h\"\n", 1, 0, true},
      // The next run shows the cursor again.
      {"PRINT \"new run\"\n", 1, 0, false},
  };
  for (const Case& c : cases) {
    // The program waits at its end, its pending text still pending.
    ASSERT_TRUE(Start(std::string("E$ = CHR$(27) + \"[\"\n") + c.program + "PAUSE 100000\n")) << c.program;
    RunToInput();
    ASSERT_NE(RunState, kStopped) << c.program;
    int row = -1, column = -1;
    ConsoleCursorPlace(row, column);
    EXPECT_EQ(row, c.row) << c.program;
    EXPECT_EQ(column, c.column) << c.program;
    EXPECT_EQ(ConsoleCursorHidden, c.hidden) << c.program;
    StopRunningProgram(u"Stopped");
  }
}

// The colour and reverse codes (ESC[...m) mark the characters printed after
// them, and so does PRINT @'s mode: 2 shows the text inverted, 5 inverts the
// colours of what it is printed over; each program's rows and their spans,
// written "start+length:fore/back" (- for the console's own) with R for
// reverse and B for bold.
TEST_F(ConsoleRowsTest, ColourCodesMarkTheCharactersPrintedAfterThem) {
  struct Case {
    const char* program;
    std::vector<std::string> rows;
    std::vector<std::string> spans;
  } cases[] = {
      {"PRINT \"ab\" E$ \"31m\" \"red\" E$ \"0m\" \"cd\"\n", {"abredcd"}, {"2+3:1/-"}},
      {"PRINT E$ \"7m\" \"rev\" E$ \"m\" \"x\"\n", {"revx"}, {"0+3:-/-R"}},
      {"PRINT E$ \"33;44m\" \"y\" E$ \"1m\" \"b\" E$ \"0m\"\n", {"yb"}, {"0+1:3/4 1+1:3/4B"}},
      // Unknown numbers change nothing; 39 and 49 give the console's own back.
      {"PRINT E$ \"4;32m\" \"g\" E$ \"39;45m\" \"m\" E$ \"49m\" \"p\"\n", {"gmp"}, {"0+1:2/- 1+1:-/5"}},
      // The attributes last from PRINT to PRINT and row to row.
      {"PRINT E$ \"36m\" \"a\" : PRINT \"b\" E$ \"0m\" : PRINT \"c\"\n", {"a", "b", "c"}, {"0+1:6/-", "0+1:6/-", ""}},
      // Plain text written over coloured text is plain; the rest stays.
      {"PRINT E$ \"32m\" \"green\" E$ \"0m\" : PRINT E$ \"1;2H\" \"xx\"\n", {"gxxen"}, {"0+1:2/- 3+2:2/-"}},
      {"PRINT \"plain\" : PRINT E$ \"1;3H\" E$ \"41m\" \"X\" E$ \"0m\"\n", {"plXin"}, {"2+1:-/1"}},
      // A cursor move within one PRINT keeps the colours the row has.
      {"PRINT E$ \"31m\" \"ab\" E$ \"0m\" E$ \"1;5H\" \"c\"\n", {"ab  c"}, {"0+2:1/-"}},
      // Moves along a coloured row keep its colours past the line's end too.
      {"PRINT E$ \"31m\" \"ABCDEF\" E$ \"0m\" : PRINT @(0, 0) \"x\"; E$ \"2C\" \"y\"\n", {"xBCyEF"},
       {"1+2:1/- 4+2:1/-"}},
      {"PRINT @(0, 0, 2) \"abcd\" : PRINT @(0, 0, 5) \"x\"; E$ \"1C\" \"y\" E$ \"3D\" \"z\"\n", {"zbyd"},
       {"0+2:-/-R 3+1:-/-R"}},
      // Erasing and clearing take the colours with the text.
      {"PRINT E$ \"35m\" \"abcdef\" E$ \"0m\" E$ \"3D\" E$ \"K\"\n", {"abc"}, {"0+3:5/-"}},
      {"PRINT E$ \"35m\" \"abcdef\" E$ \"0m\" E$ \"3D\" E$ \"1K\"\n", {"    ef"}, {"4+2:5/-"}},
      {"PRINT E$ \"31m\" \"red\" : PRINT E$ \"2J\" E$ \"0m\" \"p\"\n", {"p"}, {""}},
      // Text left pending by ";" keeps its colours when its line ends.
      {"PRINT E$ \"34m\" \"b\"; : PRINT E$ \"0m\" \"p\"\n", {"bp"}, {"0+1:4/-"}},
      // PRINT @ mode 2: the text after it inverted, up to the next @ or the end.
      {"PRINT @(0, 0, 2) \"inv\"; : PRINT @(32, 0) \"n\"\n", {"inv n"}, {"0+3:-/-R"}},
      {"PRINT @(8, 0, 2) \"ab\" @(32, 0) \"c\"\n", {" ab c"}, {"1+2:-/-R"}},
      {"PRINT E$ \"32m\"; : PRINT @(0, 0, 2) \"g\" E$ \"0m\"\n", {"g"}, {"0+1:2/-R"}},
      // Mode 5 inverts what is there: an inverted cell comes back plain.
      {"PRINT @(0, 0, 2) \"ab\" : PRINT @(8, 0, 5) \"xy\"\n", {"axy"}, {"0+1:-/-R 2+1:-/-R"}},
      // Any other mode prints as usual.
      {"PRINT @(0, 0, 1) \"m\"\n", {"m"}, {""}},
      // A tab, a comma's too, passes over the columns without colouring them.
      {"PRINT E$ \"32m\" \"a\" + CHR$(9) + \"b\"\n", {"a       b"}, {"0+1:2/- 8+1:2/-"}},
      {"PRINT E$ \"31m\" \"ab\", \"c\"\n", {"ab      c"}, {"0+2:1/- 8+1:1/-"}},
  };
  auto spansOf = [](const ConsoleSpans& spans) {
    std::string out;
    auto colour = [](int c) { return c < 0 ? std::string("-") : std::to_string(c); };
    for (const ConsoleSpan& s : spans) {
      if (!out.empty()) out += ' ';
      out += std::to_string(s.Start) + "+" + std::to_string(s.Length) + ":" + colour(s.Attr.Fore) + "/" +
             colour(s.Attr.Back) + (s.Attr.Reverse ? "R" : "") + (s.Attr.Bold ? "B" : "");
    }
    return out;
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Start(std::string("E$ = CHR$(27) + \"[\"\n") + c.program)) << c.program;
    RunToEnd();
    std::vector<std::string> rows, spans;
    for (const Text& line : Lines()) rows.push_back(U(line));
    for (int r = 0; r < ConsoleLineCount(); ++r) spans.push_back(spansOf(ConsoleLineSpans(r)));
    EXPECT_EQ(rows, c.rows) << c.program;
    EXPECT_EQ(spans, c.spans) << c.program;
  }
}

}  // namespace
