// The static checker: small programs and their exact findings, with and
// without a board's command sets.
#include "deploy/checker.h"

#include <gtest/gtest.h>

#include "board/board_list.h"
#include "support/program_run.h"
#include "support/test_paths.h"

namespace {

// Each finding as "line: message".
std::vector<std::string> Findings(const std::string& program) {
  CheckProgramText(BytesToText(program));
  std::vector<std::string> out;
  for (const CheckProblem& p : ProblemList)
    out.push_back(std::to_string(p.line) + ": " + (p.warning ? "Warning: " : "") + TextToUtf8(p.message));
  return out;
}

// "" selects no command sets (every word the simulator knows is allowed).
void UseBoard(const std::string& model) {
  ResetBoardList();
  if (model.empty()) {
    CommandsFolderOverride = "-";
    ReadBoardList();
  } else {
    CommandsFolderOverride = BinaryPath("commands");
    ReadBoardList();
    ASSERT_TRUE(SelectBoardByName(BytesToText(model))) << model;
    ASSERT_EQ(BoardCommandsLoaded, 1);
  }
  CommandsFolderOverride.clear();
}

struct Case {
  const char* board;  // "" for no command sets
  std::string program;
  std::vector<std::string> expected;
};

class CheckerTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetChecker(); }
  void TearDown() override {
    ResetChecker();
    ResetBoardList();
  }
  void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      UseBoard(c.board);
      EXPECT_EQ(Findings(c.program), c.expected) << "board '" << c.board << "', program:\n" << c.program;
    }
  }
};

TEST_F(CheckerTest, QuotesAndBrackets) {
  RunCases({
      {"", "", {}},
      {"", "PRINT \"abc ( : x = (", {}},
      {"", "x = (1 + 2", {"1: Missing )"}},
      {"", "x = 1)", {"1: Unexpected )"}},
      {"", "x = 1)) + (2", {"1: Unexpected )", "1: Missing )"}},
      {"", "PRINT \"((\"", {}},
      {"", "= 5", {"1: Syntax error: a command or variable name was expected"}},
  });
}

TEST_F(CheckerTest, BuiltInFunctionArguments) {
  RunCases({
      {"", "? LEFT$(a$)", {"1: LEFT$ needs 2 argument(s), not 1"}},
      {"", "x = MID$(a$)", {"1: MID$ needs 2 to 3 arguments, not 1"}},
      {"", "x = PI()", {}},
      {"", "x = MAX(1, 2, 3, 4, 5)", {}},
      {"", "x = INSTR(1, \"a,b\", \",\", 2, 9)", {"1: INSTR needs 2 to 4 arguments, not 5"}},
      {"", "x = LEFT$(a$) + LEFT$(b$)", {"1: LEFT$ needs 2 argument(s), not 1"}},
      {"", "x = foo(1)", {"1: FOO( ) is not a known function, or an array that has not been DIMmed"}},
      {"", "DIM foo(5)\nx = foo(1)", {}},
      {"", "DIM LEN(3)", {"1: LEN is the name of a built-in function, so it can't be an array: choose another name"}},
      {"", "LEN = 3\nx = LEN(\"ab\") + LEN", {}},
      {"", "DIM PI = 3", {"1: PI is the name of a built-in function, so it can't be a variable: choose another name"}},
  });
}

// A name the built-ins answer to without brackets is no variable either,
// wherever a statement stores to it by name; reading it is fine, and so are
// names that only start like one.
TEST_F(CheckerTest, BuiltInNamesAreNoVariables) {
  const std::string problem = " is the name of a built-in function, so it can't be a variable: choose another name";
  RunCases({
      {"PicoMiteRP2040", "DIM dir$(2)", {"1: DIR$ is the name of a built-in function, so it can't be an array: "
                                          "choose another name"}},
      {"PicoMiteRP2040", "pos = 1", {"1: POS" + problem}},
      {"PicoMiteRP2040", "MM.HRES = 5", {"1: MM.HRES" + problem}},
      {"PicoMiteRP2040", "DIM INTEGER rnd", {"1: RND" + problem}},
      {"PicoMiteRP2040", "CONST pi = 3", {"1: PI" + problem}},
      {"PicoMiteRP2040", "FOR pi = 1 TO 2\nNEXT", {"1: PI" + problem}},
      {"PicoMiteRP2040", "SUB s(a, rnd)\nEND SUB", {"1: RND" + problem}},
      {"PicoMiteRP2040", "SUB s inkey$\nLOCAL timer\nEND SUB", {"1: INKEY$" + problem, "2: TIMER" + problem}},
      {"PicoMiteRP2040", "INPUT \"x\"; a, inkey$", {"1: INKEY$" + problem}},
      {"PicoMiteRP2040", "LINE INPUT #1, cwd$", {"1: CWD$" + problem}},
      {"PicoMiteRP2040", "READ a, pos", {"1: POS" + problem}},
      {"PicoMiteRP2040", "TIMER = 0\nDATE$ = \"01-01-2024\"\nTIME$ = \"10:00\"", {}},
      {"PicoMiteRP2040", "x = PI * 2 + POS\nDIM y = PI\nFOR i = POS TO 2\nNEXT", {}},
      {"PicoMiteRP2040", "DIM position, pos2, rndx$, b(3)\nINPUT \"pos\"; a\nREAD b(pos)", {}},
  });
}

// Names of built-ins that take their arguments in brackets are variables and
// constants when no bracket follows them; a routine named like a built-in
// is never reached, so it is refused.
TEST_F(CheckerTest, BracketBuiltInNamesAreVariables) {
  RunCases({
      {"PicoMiteRP2040",
       "CONST TAB = 9\nmin = 1 : port = 70 : flag = MIN(min, 2)\nDIM choice, dir$\nLOCAL len\nFOR exp = 1 TO 2\nNEXT\n"
       "READ val\nINPUT hex$\nSUB s(val, bin$)\nEND SUB",
       {}},
      {"PicoMiteRP2040", "SUB s(a, len())\nEND SUB",
       {"1: LEN is the name of a built-in function, so it can't be an array: choose another name"}},
      {"PicoMiteRP2040", "FUNCTION len(s$)\nEND FUNCTION",
       {"1: LEN is the name of a built-in function, so it can't be a FUNCTION: choose another name"}},
      {"PicoMiteRP2040", "SUB Cls\nEND SUB",
       {"1: CLS is the name of a built-in command, so it can't be a SUB: choose another name"}},
      {"PicoMiteRP2040", "SUB Show(n)\nEND SUB\nd$ = \"Show\"\nCALL d$, 1\nCALL \"Show\", 2", {}},
  });
}

// Words the boards' documentation does not reserve are the program's names;
// a SUB may take the first word of a command of several words.
TEST_F(CheckerTest, UnreservedWordsAreTheProgramsNames) {
  RunCases({
      {"PicoMiteRP2040", "type = INT(RND * 10) + 1\nstepper = 1 : redim = 2 : lmid = 3 : i2clcd = 4\nDIM base$(2, 3)", {}},
      {"PicoMiteRP2350", "PRINT Trim$(\"xax\", \"x\")\nFUNCTION Trim$(s$, c$)\n  Trim$ = s$\nEND FUNCTION", {}},
      {"PicoMiteRP2040", "update\nSUB update\nEND SUB\nSUB type(t$)\nEND SUB\ntype \"a\"", {}},
      {"PicoMiteRP2040", "SUB firmware\nEND SUB\nSUB Print\nEND SUB",
       {"3: PRINT is the name of a built-in command, so it can't be a SUB: choose another name"}},
  });
}

// PEEK(BYTE addr), POKE WORD addr, v and MEMORY SET BYTE addr, ...: the word
// names the width, so a bracket after it starts the address (no call of a
// function BYTE or WORD).
TEST_F(CheckerTest, MemoryWidthWordsBeforeABracket) {
  RunCases({
      {"PicoMiteRP2040",
       "OPTION EXPLICIT\nDIM a%\nPRINT PEEK(BYTE(a%) + 16), PEEK(WORD(a%)), PEEK(SHORT (a%))\n"
       "POKE BYTE(a%) + 1, 5\nPOKE WORD(a%), 7\nMEMORY SET BYTE(a%), 1, 2\nMEMORY COPY INTEGER(a%), a%, 1",
       {}},
      // Elsewhere BYTE is the function of two arguments.
      {"PicoMiteRP2040", "x = BYTE(a$)\nPRINT PEEK(INTEGER n% + BYTE(s$))",
       {"1: BYTE needs 2 argument(s), not 1", "2: BYTE needs 2 argument(s), not 1"}},
  });
}

// What the run refuses before it draws, names or answers: too few arguments
// to a drawing command, an MM.INFO item it does not know, a variable name of
// more than 31 characters.
TEST_F(CheckerTest, WhatTheRunRefuses) {
  const std::string longName = "abcdefghijabcdefghijabcdefghijab";  // 32
  auto tooLong = [](const std::string& suffix) {
    return "Variable name ABCDEFGHIJABCDEFGHIJABCDEFGHIJAB" + suffix + " is too long (at most 31 characters)";
  };
  const std::string longProblem = tooLong("");
  RunCases({
      {"PicoMiteRP2040", "CIRCLE 10, 10", {"1: CIRCLE needs at least 3 arguments, not 2"}},
      {"", "CIRCLE 10, 10", {"1: CIRCLE needs at least 3 arguments, not 2"}},
      {"PicoMiteRP2040",
       "PIXEL 1\nLINE 1, 2, 3\nBOX 1, 2, 3\nRBOX 1, 2, 3\nARC 1, 2, 3, , 5\nTRIANGLE 1, 2, 3, 4, 5\n"
       "POLYGON 3, x%()\nTEXT 1, 2\nDIM x%(3)",
       {"1: PIXEL needs at least 2 arguments, not 1", "2: LINE needs at least 4 arguments, not 3",
        "3: BOX needs at least 4 arguments, not 3", "4: RBOX needs at least 4 arguments, not 3",
        "5: ARC needs at least 6 arguments, not 5", "6: TRIANGLE needs at least 6 arguments, not 5",
        "7: POLYGON needs at least 3 arguments, not 2", "8: TEXT needs at least 3 arguments, not 2"}},
      {"PicoMiteRP2040",
       "DIM x%(3), y%(3), r%(3)\nCIRCLE 10, 10, 5\nCIRCLE x%(), y%(), r%()\nARC 1, 2, 3, , 5, 6\n"
       "LINE INPUT a$\nTEXT 1, 2, \"a, b\"\nBOX 1, 2, MAX(3, 4), 5",
       {}},
      {"PicoMiteRP2040", "x = MM.INFO(nonsense) + MM.INFO$(Version)\ny$ = MM.INFO$(foo)",
       {"1: MM.INFO(NONSENSE) is not simulated yet", "2: MM.INFO(FOO) is not simulated yet"}},
      // A SYSTEM or OPTION item the run refuses by its second word.
      {"PicoMiteRP2040", "x = MM.INFO(SYSTEM heap)\ny$ = MM.INFO$(option foo) + MM.INFO$(SYSTEM I2C)",
       {"1: MM.INFO(SYSTEM HEAP) is not simulated yet", "2: MM.INFO(OPTION FOO) is not simulated yet"}},
      {"",
       "x = MM.INFO(VERSION) + MM.INFO(EXISTS FILE \"a\") + MM.INFO(FREE SPACE) + MM.INFO(PIN GP5)\n"
       "y$ = MM.INFO$(OPTION BASE) + MM.INFO$(DEVICE)",
       {}},
      {"", longName + " = 1", {"1: " + longProblem}},
      {"", "DIM " + longName + "%(3)\nPRINT " + longName + "%(1)",
       {"1: " + tooLong("%"), "2: " + tooLong("%")}},
      {"", "FOR " + longName + " = 1 TO 2\nNEXT " + longName, {"1: " + longProblem, "2: " + longProblem}},
      {"", "SUB s(a, " + longName + "$)\nEND SUB", {"1: " + tooLong("$")}},
      // A routine's name, at its definition (a call names what it defines).
      {"", longName + "\nSUB " + longName + "\nEND SUB", {"2: " + longProblem}},
      {"PicoMiteRP2040", "x$ = " + longName + "$()\nFUNCTION " + longName + "$()\nEND FUNCTION",
       {"2: " + tooLong("$")}},
      {"", longName + ":\nPRINT 1",
       {"1: Label ABCDEFGHIJABCDEFGHIJABCDEFGHIJAB is too long (at most 31 characters)"}},
      // 31 characters and a suffix are allowed.
      {"", "abcdefghijabcdefghijabcdefghija$ = \"x\"\nabcdefghijabcdefghijabcdefghija:\n"
           "GOTO abcdefghijabcdefghijabcdefghija",
       {}},
      {"", "SUB abcdefghijabcdefghijabcdefghijb\nEND SUB\nFUNCTION abcdefghijabcdefghijabcdefghijc%()\nEND FUNCTION",
       {}},
  });
  // The board may answer MM.INFO items the simulation lacks.
  UseBoard("PicoMiteRP2040");
  DeployCheckMode = 1;
  EXPECT_EQ(Findings("x = MM.INFO(nonsense)"), std::vector<std::string>{});
  DeployCheckMode = 0;
}

// What the run refuses once it reaches the statement, where the text alone
// shows it: an integer constant whose value written out is no whole number,
// a STATIC name too long with its routine's, a SETTICK routine the program
// lacks, a second framebuffer on a board without room for it.
TEST_F(CheckerTest, WhatTheRunRefusesAtTheStatement) {
  const std::string notWhole = " is an integer: its value must be a whole number, not 2.5";
  const std::string staticLong =
      ": the names of ABCDEFGHIJABCDEFGHIJ and KLMNOPQRSTUV% together have 32 characters (at most 31)";
  const std::string tick = "SUB tick\nEND SUB\n";
  const std::string noSecond = "FRAMEBUFFER CREATE 2: a second framebuffer is only on the RP2350 boards";
  RunCases({
      {"", "CONST C% = 2.5", {"1: CONST C%" + notWhole}},
      {"PicoMiteRP2040", "CONST a% = 1, b% = 5 / 2", {"1: CONST B%" + notWhole}},
      {"PicoMiteRP2040", "CONST C% = 4.0\nCONST d = 2.5, e! = 1.5, f% = &H10 + 3, g% = 1E3, h% = -(8 / 2)", {}},
      // A value that names something is known only at run time.
      {"", "x = 5\nCONST C% = x / 2", {}},
      {"", "abcdefghijabcdefghij\nSUB abcdefghijabcdefghij\nSTATIC AS INTEGER klmnopqrstuv%, b\nEND SUB",
       {"3: STATIC KLMNOPQRSTUV%" + staticLong}},
      {"PicoMiteRP2040",
       "PRINT abcdefghijabcdefghij$()\nFUNCTION abcdefghijabcdefghij$()\nSTATIC klmnopqrstuv(3)\nEND FUNCTION",
       {"3: STATIC KLMNOPQRSTUV: the names of ABCDEFGHIJABCDEFGHIJ$ and KLMNOPQRSTUV together have 32 characters "
        "(at most 31)"}},
      // 31 characters together, and a STATIC of another routine.
      {"", "SUB abcdefghijabcdefghij\nSTATIC klmnopqrstu%\nEND SUB\nSUB ab\nSTATIC klmnopqrstuv%\nEND SUB", {}},
      {"", "SETTICK 40, nowhere()", {"1: SETTICK routine NOWHERE not found"}},
      {"PicoMiteRP2040", "SETTICK 40, nowhere, 2\nSETTICK PAUSE, elsewhere\nSETTICK 40, 100\n" + tick,
       {"1: SETTICK routine NOWHERE not found", "2: SETTICK routine ELSEWHERE not found",
        "3: SETTICK routine 100 not found"}},
      {"PicoMiteRP2040", "SETTICK 40, tick()\nSETTICK 40, tick\nSETTICK 40, tick, 2\nSETTICK RESUME, tick\n" + tick, {}},
      {"", "OPTION EXPLICIT\nSETTICK 40, tick\nSETTICK 40, here, 3\nSETTICK 40, 100\n" + tick + "here:\n100 IRETURN",
       {}},
      // A period of 0 turns the timer off and names no routine.
      {"PicoMiteRP2040", "SETTICK 0, nowhere\nSETTICK 0.2, nowhere()", {}},
      {"PicoMiteRP2040", "FRAMEBUFFER CREATE 2", {"1: " + noSecond}},
      {"PicoMiteRP2040", "FRAMEBUFFER CREATE\nFRAMEBUFFER CREATE 1", {}},
      {"PicoMiteRP2350", "FRAMEBUFFER CREATE 2", {}},
      {"WebMiteRP2350", "FRAMEBUFFER CREATE 2", {}},
      {"PicoMiteRP2040", "FRAMEBUFFER LAYER TOP\nFRAMEBUFFER WRITE T\nFRAMEBUFFER WRITE L\nFRAMEBUFFER LAYER 5",
       {"1: FRAMEBUFFER LAYER TOP: a second layer (T) is only on the RP2350 boards",
        "2: FRAMEBUFFER WRITE T: a second layer (T) is only on the RP2350 boards"}},
      {"PicoMiteRP2350", "FRAMEBUFFER LAYER TOP\nFRAMEBUFFER WRITE T", {}},
  });
}

// A closing bracket one too many after a complete expression is passed over
// by the run, as by the boards: a warning, which holds back neither Run nor
// Deploy. Anywhere else a stray bracket is a problem.
TEST_F(CheckerTest, OneClosingBracketTooMany) {
  const std::string warning = "Warning: One ) too many: it is passed over";
  RunCases({
      {"PicoMiteRP2040", "a = 0 : b = 1\nIF (a > -1 AND b < 2)) THEN PRINT 1", {"2: " + warning}},
      {"", "OPTION EXPLICIT\nDIM c(3)), d(3)\nd(1) = c(2)", {"2: " + warning}},
      {"PicoMiteRP2040", "x = 1\nINC x, CHOICE(1, 1, -1))", {"2: " + warning}},
      {"PicoMiteRP2040", "x = 1 : y = 1\nLINE (x - 1) * 8, (y - 1) * 8), 10, 10", {"2: " + warning}},
      {"", "SUB s(a, b)\nEND SUB\ns 1, (2 + 3))", {"3: " + warning}},
      {"", "x = 1\nIF (x = 1)) GOTO done\ndone:", {"2: " + warning}},
      // No bracket opened before it, or not after an operand, or no end of the
      // part after it: the statement fails as written.
      {"", "x = 1)", {"1: Unexpected )"}},
      {"", "PRINT (1), ) 2", {"1: Unexpected )"}},
      {"", "x = (1)) * 2", {"1: Unexpected )"}},
  });
  UseBoard("");
  CheckProgramText(u"x = (1 + 2))");
  EXPECT_EQ(CheckErrorCount(), 0);
  EXPECT_EQ(ProblemList.size(), 1u);
}

// The boards' limits that the text shows: block nesting, a list of more
// arguments than a command takes, global and local variables, more pins set
// as interrupt inputs.
TEST_F(CheckerTest, TheBoardsLimits) {
  auto nested = [](const std::string& open, const std::string& close, int depth) {
    std::string program;
    for (int k = 1; k <= depth; ++k) program += open + "\n";
    for (int k = 1; k <= depth; ++k) program += close + "\n";
    return program;
  };
  RunCases({
      {"", nested("FOR i = 1 TO 2", "NEXT", 20), {}},
      {"", nested("FOR i = 1 TO 2", "NEXT", 23), {"21: Too many nested FOR loops (the board allows 20)"}},
      {"", nested("DO", "LOOP UNTIL 1", 21), {"21: Too many nested DO loops (the board allows 20)"}},
      {"", nested("IF 1 THEN", "END IF", 21), {"21: Too many nested multi-line IFs (the board allows 20)"}},
      // Once for a nest, at the block one too deep.
      {"", nested("DO", "LOOP", 23), {"21: Too many nested DO loops (the board allows 20)"}},
      {"", nested("IF 1 THEN", "END IF", 22), {"21: Too many nested multi-line IFs (the board allows 20)"}},
      {"", nested("DO", "LOOP", 21) + nested("DO", "LOOP", 21),
       {"21: Too many nested DO loops (the board allows 20)", "63: Too many nested DO loops (the board allows 20)"}},
      {"", nested("IF 1 THEN", "ELSE : END IF", 20) + nested("IF 1 THEN PRINT 1", "PRINT 2", 30), {}},
      // Each kind counts on its own; blocks one after another do not nest.
      {"", nested("FOR i = 1 TO 2", "NEXT", 15) + nested("DO", "LOOP UNTIL 1", 15) + nested("FOR i = 1 TO 2", "NEXT", 20),
       {}},
      {"", "SUB s\n" + nested("DO WHILE 1", "LOOP", 21) + "END SUB",
       {"22: Too many nested DO loops (the board allows 20)"}},
  });
  std::string fifty = "DIM a0", fiftyOne;
  for (int k = 1; k < 50; ++k) fifty += ", a" + std::to_string(k);
  fiftyOne = fifty + ", a50";
  std::string data = "DATA 0";
  for (int k = 1; k <= 60; ++k) data += ", " + std::to_string(k);
  RunCases({
      {"", fifty + "\n" + data + "\nPRINT " + data.substr(5), {}},
      {"", fiftyOne, {"1: Too many arguments (the board allows 50)"}},
      {"PicoMiteRP2040", "READ" + fiftyOne.substr(3) + "\n" + data,
       {"1: Too many arguments (the board allows 50)"}},
  });
  // With no board chosen, the PicoMite RP2040's numbers. A structure counts
  // once, a variable stored to again does not count again.
  std::string globals = "TYPE pt\n  x AS INTEGER\n  y AS INTEGER\nEND TYPE\n", locals = "SUB s(a, b)\n";
  for (int k = 1; k <= 256; ++k) globals += "DIM p" + std::to_string(k) + " AS pt\n";
  for (int k = 3; k <= 256; ++k) locals += "LOCAL l" + std::to_string(k) + "\n";
  RunCases({
      {"", globals + "p1.x = 2\nFOR k = 1 TO 2 : NEXT", {"262: Too many global variables (the board allows 256)"}},
      {"", globals + "p1.x = 2 : p2.y = p1.x", {}},
      {"", locals + "a = 1\nEND SUB", {}},
      {"", locals + "CONST c = 1\nEND SUB\nSUB t(a, b)\nEND SUB",
       {"256: Too many local variables (the board allows 256)"}},
  });
  std::string pins;
  for (int k = 0; k < 10; ++k) pins += "SETPIN GP" + std::to_string(k) + ", INTH, isr\n";
  const std::string isr = "SUB isr\nEND SUB\n";
  RunCases({
      // The same pin by its number and its GP name, and pins of other modes.
      {"PicoMiteRP2040", pins + "SETPIN 1, INTL, isr\nSETPIN GP10, DIN\nSETPIN p, INTB, isr\n" + isr, {}},
      {"PicoMiteRP2040", pins + "SETPIN GP10, INTB, isr\n" + isr,
       {"11: Too many interrupt pins (the board allows 10)"}},
  });
}

// Forms the boards run that the checker must pass clean, with and without a
// board's command sets and under OPTION EXPLICIT.
TEST_F(CheckerTest, FormsTheBoardsRunPassClean) {
  const std::vector<std::string> programs = {
      "SUB my.key\nEND SUB\nON KEY my.key()\nON KEY 3, my.key()",
      "SUB t\nEND SUB\nSETTICK 40, t(), 2",
      "SUB ctrl.on_tick\nEND SUB\nSETTICK 40, ctrl.on_tick(), 2",
      "DIM arr(3)\nREAD arr()\nDATA 1, 2, 3, 4",
      "DIM AS INTEGER n, m\nDIM AS FLOAT x(3)\nn = 1 : m = 2 : x(1) = n + m",
      "DIM x = 1\nIF x = 1 GOTO label\nIF x = 2 GOTO 100\nlabel:\n100 PRINT x",
      "DIM x = 1\nPRINT #0, \"sum\"; x",
      "DIM k(3), t, flag, fname$ = \"f\"\nflag = CALL(fname$, t, k(), k())\nFUNCTION f(t, a(), b())\nEND FUNCTION",
      "ON ERROR IGNORE 1",
      "DIM a%(1)\nPRINT PEEK(BYTE(a%(0)) + 16), PEEK(WORD(a%(0)))",
      // Names the boards' documentation does not reserve.
      "DIM type\ntype = INT(RND * 10) + 1",
      "update\nSUB update\nEND SUB",
      "PRINT Trim$(\"xax\", \"x\")\nFUNCTION Trim$(s$, c$)\n  Trim$ = s$\nEND FUNCTION",
  };
  for (const char* board : {"", "PicoMiteRP2040", "PicoMiteRP2350"}) {
    for (const std::string& program : programs) {
      UseBoard(board);
      EXPECT_EQ(Findings(program), std::vector<std::string>{}) << "board '" << board << "', program:\n" << program;
      EXPECT_EQ(Findings("OPTION EXPLICIT\n" + program), std::vector<std::string>{})
          << "board '" << board << "', program:\nOPTION EXPLICIT\n" << program;
    }
  }
  // The type before the names gives them their type.
  UseBoard("");
  EXPECT_EQ(Findings("OPTION DEFAULT NONE\nDIM AS INTEGER n, m\nDIM AS FLOAT x(3)\nn = 1 : x(1) = 2"),
            std::vector<std::string>{});
}

TEST_F(CheckerTest, CatArrayAndBareTextAlignment) {
  RunCases({
      {"PicoMiteRP2040", "CAT a$, \"b\"", {}},
      {"WebMiteRP2350", "DIM a$(2)\nCAT a$(1), \"b\"", {}},
      {"PicoMiteRP2040", "OPTION EXPLICIT\nDIM a(2, 2), r(2)\nARRAY SLICE a(), , 1, r()\nARRAY SET 0, r()", {}},
      {"PicoMiteRP2350", "DIM a(2), b(2)\nARRAY ADD a(), 1, b()\nARRAY INSERT a(), , 1, b()", {}},
      {"PicoMiteRP2040", "OPTION EXPLICIT\nTEXT 0, 0, \"A\", CM, 1\nTEXT 0, 0, \"A\", lt", {}},
      {"PicoMiteRP2040", "OPTION EXPLICIT\nTEXT 0, 0, \"A\", XY", {"2: XY is not declared (OPTION EXPLICIT is on)"}},
  });
}

TEST_F(CheckerTest, CommandWordsAgainstTheBoard) {
  RunCases({
      {"", "FOO 1", {"1: Unknown command FOO"}},
      {"PicoMiteRP2040", "FOO 1", {"1: Unknown command FOO (not a PicoMiteRP2040 command)"}},
      {"PicoMiteRP2040", "WEB CONNECT", {"1: Unknown command WEB (not a PicoMiteRP2040 command)"}},
      {"WebMiteRP2040", "WEB NTP", {}},
      {"WebMiteRP2040", "WEB FOO 1", {"1: Unknown WEB command FOO"}},
      {"PicoMiteRP2040", "STEPPER INIT", {"1: Unknown command STEPPER (not a PicoMiteRP2040 command)"}},
      {"PicoMiteRP2350", "STEPPER INIT", {}},
      {"PicoMiteRP2350", "CMM2 RUN \"x\"", {"1: CMM2 is a PicoMiteRP2350 command that Vantrel does not simulate yet"}},
      // After THEN and ELSE as at a line's start; a variable or SUB of the name is the program's.
      {"PicoMiteRP2350", "IF x THEN PRINT ELSE CMM2 RUN \"x\"",
       {"1: CMM2 is a PicoMiteRP2350 command that Vantrel does not simulate yet"}},
      {"PicoMiteRP2350", "IF x THEN cmm2 = 1 ELSE PRINT \"CMM2 RUN\"", {}},
      {"PicoMiteRP2040", "IF x THEN PLAY MP3 \"a\"", {"1: PLAY MP3 is only on the RP2350 boards"}},
      {"PicoMiteRP2350", "IF x THEN PLAY MP3 \"a\"", {}},
      {"PicoMiteRP2040", "x = JSON$(a$, \"b\")", {"1: JSON$ is not available on PicoMiteRP2040"}},
      {"WebMiteRP2040", "x = JSON$(a$, \"b\")", {}},
      {"PicoMiteRP2040", "x = VARADDR(y)", {}},
      {"PicoMiteRP2040", "PIN(5) = 1\nx = PIN(5)", {}},
      {"PicoMiteRP2040", "SELECT CASE x\nCASE 1\nEND SELECT", {}},
      {"", "SELECT CASE x\nCASE 1\nEND SELECT", {}},
      {"PicoMiteRP2040", "IF x THEN\nPRINT 1\nELSE IF y THEN\nPRINT 2\nEND IF", {}},
      {"", "IF x THEN\nPRINT 1\nELSE IF y THEN\nPRINT 2\nEND IF", {}},
      {"PicoMiteRP2040", "CALL nothere", {"1: CALL: SUB NOTHERE not found"}},
      {"PicoMiteRP2040", "x = 1\ny(2) = 3", {"2: Y( ) is not a known function, or an array that has not been DIMmed"}},
      // A command only another board has is the program's name, as in the run.
      {"PicoMiteRP2040", "DIM web(3)\nweb(1) = 2\nPRINT web(1)", {}},
      {"PicoMiteRP2040", "OPTION EXPLICIT\nweb = 1", {"2: WEB is not declared (OPTION EXPLICIT is on)"}},
      {"WebMiteRP2040", "OPTION EXPLICIT\nDIM mode\nmode = 1", {}},
      {"PicoMiteRP2040", "x = mode(1)", {"1: MODE( ) is not a known function, or an array that has not been DIMmed"}},
  });
}

// The RP2350's PIO additions pass on an RP2350 board, under OPTION
// EXPLICIT too, and are refused on an RP2040 board as the run refuses them.
TEST_F(CheckerTest, Rp2350PioAdditions) {
  const std::string program =
      "OPTION EXPLICIT\nDIM INTEGER a%(3), p\nPIO DMA RX 0, 0, 0, a%(), , 32, 4\np = PIO(DMA RX POINTER)\n"
      "p = pio(readfifo 0, 0, 1)\np = MM.INFO(PIO RX DMA) + MM.INFO(pio tx dma)\n"
      "p = PIO(SHIFTCTRL 0, 0, 0, 0, 0, 0, 0, 0, 0, 1)\nPIO DMA RX OFF";
  RunCases({
      {"PicoMiteRP2350", program, {}},
      {"PicoMiteRP2040", program,
       {"4: PIO(DMA RX POINTER) needs an RP2350 board", "5: PIO(READFIFO) needs an RP2350 board",
        "6: MM.INFO(PIO RX DMA) needs an RP2350 board", "6: MM.INFO(PIO TX DMA) needs an RP2350 board"}},
  });
}

// The cameras an RP2040 board cannot drive are refused as the run refuses
// them, after THEN too; the RP2350 boards take every model.
TEST_F(CheckerTest, CamerasTheBoardCannotDrive) {
  const std::string pins = " GP0, GP1, GP2, GP3, GP4, GP8";
  for (const char* board : {"PicoMiteRP2040", "WebMiteRP2040"}) {
    RunCases({
        {board, "CAMERA OPEN OV2640," + pins, {"1: The OV2640 needs an RP2350 board"}},
        {board, "camera open ov5640," + pins, {"1: The OV5640 needs an RP2350 board"}},
        {board, "CAMERA OPEN" + pins + ", QVGA", {"1: CAMERA OPEN ... QVGA needs an RP2350 board"}},
        {board, "IF x THEN CAMERA OPEN OV2640," + pins + " ELSE PRINT",
         {"1: The OV2640 needs an RP2350 board"}},
        {board, "CAMERA OPEN" + pins + "\nCAMERA CLOSE", {}},
    });
  }
  for (const char* board : {"PicoMiteRP2350", "WebMiteRP2350"}) {
    RunCases({
        {board, "CAMERA OPEN OV2640," + pins, {}},
        {board, "CAMERA OPEN OV5640," + pins, {}},
        {board, "CAMERA OPEN" + pins + ", QVGA", {}},
    });
  }
}

TEST_F(CheckerTest, DeployCheckLetsBoardOnlyWordsThrough) {
  UseBoard("PicoMiteRP2350");
  DeployCheckMode = 1;
  EXPECT_EQ(Findings("CMM2 RUN \"x\""), std::vector<std::string>{});
  EXPECT_EQ(Findings("GUI BUTTON 1\nx = MM.INFO(BOOT COUNT)"), std::vector<std::string>{});
  // The board runs an in-line PIO program: none of its lines is a problem.
  EXPECT_EQ(Findings(".PROGRAM p\n.side_set 1\nloop:\n set pins, 1 side 0\n jmp loop side 1\n.END PROGRAM\nPRINT 1"),
            std::vector<std::string>{});
  // A fault of the text is no board word: it is still reported.
  EXPECT_EQ(Findings("x = 1 + _\n2\nPRINT x _"),
            std::vector<std::string>{"3: The program's last line ends in _ but no line follows to continue it"});
  DeployCheckMode = 0;
  EXPECT_EQ(Findings("CMM2 RUN \"x\"").size(), 1u);
}

// The constructs the run refuses before it starts are reported alike, each as
// its line's one problem; a block comment's own lines are not checked.
TEST_F(CheckerTest, ConstructsTheRunRefuses) {
  const std::string notSimulated = " is a PicoMiteRP2040 command that Vantrel does not simulate yet";
  const std::string kMidLineComment =
      "/* opens a multi-line comment only as the first characters of a line, followed by a space or the line's end";
  const std::string kCommentInRoutine =
      "A multi-line comment /* */ cannot be used inside a SUB or FUNCTION: use ' or REM";
  const std::string kInlinePio =
      "In-line PIO programs (.PROGRAM ... .END PROGRAM) are not simulated yet: give each line to PIO ASSEMBLE pio, "
      "line$";
  RunCases({
      {"", "x = 1 + _\n2\nPRINT x _", {"3: The program's last line ends in _ but no line follows to continue it"}},
      {"", "PRINT \"a _\"\nPRINT 1 ' b _", {}},
      {"", "PRINT 1\n/* note\nFOO bar\n*/\nBAR", {"5: Unknown command BAR"}},
      {"", "x = 1 /* note */\nBAR", {"1: " + kMidLineComment, "2: Unknown command BAR"}},
      {"", "SUB s\n  /* note\n  */\nEND SUB\nBAR", {"2: " + kCommentInRoutine, "5: Unknown command BAR"}},
      {"", "#Include \"x.inc\"", {"1: #INCLUDE is not supported: copy the included code into the program"}},
      {"", "SUB s(a, BYREF b)\nEND SUB", {}},
      {"", "OPTION EXPLICIT\nSUB s(BYVAL a, BYREF b$)\nPRINT a; b$\nEND SUB", {}},
      {"", "SUB s(byref)\nPRINT byref\nEND SUB", {}},
      {"", "FOR i = 1 TO 2\nFOR j = 1 TO 2\nNEXT j, i", {}},
      {"PicoMiteRP2040", "GUI CALIBRATE\nGUI BUTTON 1", {"2: GUI BUTTON" + notSimulated}},
      {"PicoMiteRP2040", "BLIT FRAMEBUFFER F, N, 0, 0, 0, 0, 9, 9", {"1: BLIT FRAMEBUFFER" + notSimulated}},
      {"PicoMiteRP2040", "SAVE COMPRESSED IMAGE \"a\"", {"1: SAVE COMPRESSED IMAGE" + notSimulated}},
      {"PicoMiteRP2040", "BLIT MERGE 0, 0, 0, 40, 40\nblit compressed &H1000, 0, 0",
       {"1: BLIT MERGE" + notSimulated, "2: BLIT COMPRESSED" + notSimulated}},
      {"PicoMiteRP2040", "TRIANGLE SAVE #1, 0, 0, 9, 0, 0, 9\nTRIANGLE RESTORE #1",
       {"1: TRIANGLE SAVE" + notSimulated, "2: TRIANGLE RESTORE" + notSimulated}},
      // A variable of that name after the word is still a coordinate.
      {"PicoMiteRP2040", "BLIT merged, 0, 0, 0, 40, 40\nTRIANGLE saved, 0, 9, 0, 0, 9", {}},
      // The forms are refused after THEN and ELSE, and after a ":" there.
      {"PicoMiteRP2040", "IF 1 THEN BLIT MERGE 0, 0, 0, 10, 10\nIF x THEN PRINT 1 ELSE BLIT MEMORY 0, 0, 0",
       {"1: BLIT MERGE" + notSimulated, "2: BLIT MEMORY" + notSimulated}},
      {"PicoMiteRP2040", "IF x THEN PRINT 1 : TRIANGLE SAVE #1, 0, 0, 9, 0, 0, 9\nIF x THEN IF y THEN BLIT COMPRESSED 0, 0, 0",
       {"1: TRIANGLE SAVE" + notSimulated, "2: BLIT COMPRESSED" + notSimulated}},
      {"PicoMiteRP2040", "IF x THEN PRINT \"BLIT MERGE\" ELSE PRINT \"a: BLIT MERGE\"", {}},
      {"PicoMiteRP2040", "LINE AA 0, 0, 9, 9\nCOLOUR MAP a%(), b%()\nIF x THEN COLOR MAP a%(), b%()",
       {"1: LINE AA" + notSimulated, "2: COLOUR MAP" + notSimulated, "3: COLOR MAP" + notSimulated}},
      // AA and MAP before a comma, a bracket or an operator are variables.
      {"PicoMiteRP2040", "aa = 1 : map = 2\nLINE AA, 0, 9, 9\nLINE AA + 1, 0, 9, 9\nCOLOUR MAP\nCOLOUR MAP, 0\nCOLOUR MAP MOD 2",
       {}},
      {"PicoMiteRP2040", "OPTION LCDPANEL CONSOLE\nOPTION LCDPANEL ILI9341\nOPTION LCDPANEL NOCONSOLE",
       {"1: OPTION LCDPANEL CONSOLE" + notSimulated, "3: OPTION LCDPANEL NOCONSOLE" + notSimulated}},
      {"PicoMiteRP2040", "x = MM.INFO(BOOT COUNT) + MM.INFO(FREE SPACE)",
       {"1: MM.INFO(BOOT COUNT) is a PicoMiteRP2040 function that Vantrel does not simulate yet"}},
      {"PicoMiteRP2040", "x$ = MM.INFO$(BOOT)", {}},
      // An in-line PIO program is refused at its opening, its lines unread.
      {"", ".program p\nloop:\n  set pins, 1\n  jmp loop\n.end program\nBAR",
       {"1: " + kInlinePio, "6: Unknown command BAR"}},
      {"PicoMiteRP2040", "PRINT 1\n  .Wrap", {"2: " + kInlinePio}},
      {"", "DIM a(2, 3, 4, 1, 1, 1, 1), b(1, 2)\nLOCAL c%(1, 1, 1, 1)\nREDIM b(2, 2, 2, 2, 2, 2, 2)\nDIM d(MAX(1, 2, 3))\nb(1, 2) = 0",
       {"1: A( ) has 7 dimensions: an array has at most 6 on this board",
        "3: B( ) has 7 dimensions: an array has at most 6 on this board"}},
  });
}

// SETPIN for a bus with its pins written out, in any order, is held to the
// pins the run takes; pins given by names or expressions are known only at
// run time.
TEST_F(CheckerTest, SetPinBusPinsAsTheRunTakesThem) {
  RunCases({
      {"", "SETPIN GP0, GP1, I2C\nSETPIN 4, 5, I2C2\nSETPIN GP28, GP27, GP26, SPI2", {}},
      {"", "SETPIN GP1, GP0, I2C\nSETPIN 5, 4, I2C2\nSETPIN GP0, GP1, COM1\nSETPIN GP26, GP28, GP27, SPI2", {}},
      {"", "SETPIN GP2, GP3, I2C", {"1: GP2 cannot be I2C SDA or SCL"}},
      {"PicoMiteRP2040", "SETPIN GP6, GP3, GP2, SPI",
       {"1: GP2 cannot be SPI CLK as well as GP6 (SPI needs one RX, one TX and one CLK pin)"}},
      {"", "SETPIN 6, 7, COM1", {"1: GP4 cannot be COM1 RX or TX"}},
      {"WebMiteRP2040", "SETPIN GP21, GP20, COM2",
       {"1: GP21 cannot be COM2 RX on the WebMite (no COM or SPI on GP20 to GP28)"}},
      {"WebMiteRP2350", "SETPIN GP20, GP19, GP18, SPI\nSETPIN GP16, GP19, GP18, SPI",
       {"1: GP20 cannot be SPI RX on the WebMite (no COM or SPI on GP20 to GP28)"}},
      {"WebMiteRP2040", "SETPIN GP26, GP27, I2C2\nSETPIN GP20, GP21, I2C\nSETPIN GP28, GP1, I2C",
       {"3: GP28 cannot be I2C SDA on the WebMite (no I2C on GP28)"}},
      {"", "p = 4\nSETPIN p, GP3, I2C\nSETPIN 2 + 2, GP3, I2C\nSETPIN GP2, GP3, GP4, I2C", {}},
  });
}

// SETPIN pin, PWMnx names the pin's own channel, and PIO2 needs an RP2350
// board, as the run holds them.
TEST_F(CheckerTest, SetPinChannelsAsTheRunTakesThem) {
  RunCases({
      {"", "SETPIN GP0, PWM0A\nSETPIN 5, pwm1b\nSETPIN GP2, PWM\nSETPIN p, PWM7B", {}},
      {"", "SETPIN GP0, PWM1A", {"1: GP0 cannot be PWM1A (it is PWM0A)"}},
      {"PicoMiteRP2040", "SETPIN GP2, PWMXYZ", {"1: GP2 cannot be PWMXYZ (it is PWM1A)"}},
      {"PicoMiteRP2040", "SETPIN GP4, PIO2", {"1: PIO2 is only on an RP2350 board (use PIO0 or PIO1)"}},
      {"WebMiteRP2350", "SETPIN GP4, PIO2\nSETPIN GP17, PWM0B", {}},
      // The Pico's own pins by their numbers 41 to 44; the WebMite refuses
      // them whatever the mode, which the run tells.
      {"PicoMiteRP2350", "SETPIN 43, PWM4B\nSETPIN 43, PWM4A", {"2: GP25 cannot be PWM4A (it is PWM4B)"}},
      {"WebMiteRP2040", "SETPIN 43, PWM4A\nSETPIN GP25, PWM4A", {}},
  });
}

// The OPTIONs that change how the text is read are no problem, with or
// without a board. The operator INV is no problem, OPTION EXPLICIT included,
// and INV as the program's own name is none either.
TEST_F(CheckerTest, TextOptionsAndInvIsAnOperator) {
  RunCases({
      {"", "PRINT 1\nPRINT INV 5", {}},
      {"PicoMiteRP2040", "a% = INV &HFF AND INV(3)", {}},
      {"", "OPTION EXPLICIT\nDIM x\nIF INV x AND 1 THEN PRINT 1\nPRINT INV(x)", {}},
      {"", "x = a.inv + 2 - inv\nDIM inv AS INTEGER\nIF inv THEN inv = 1\nDATA inv 3\nPRINT \"INV 5\"", {}},
      {"", "OPTION ESCAPE\nPRINT \"a\\qb\"", {}},
      {"PicoMiteRP2040", "Option Continuation Lines On", {}},
      {"", "OPTION CONTINUATION LINES OFF\nPRINT 1 + _\n  2", {}},
      {"", "OPTION ANGLE DEGREES\nOPTION EXPLICIT", {}},
  });
  UseBoard("PicoMiteRP2040");
  DeployCheckMode = 1;
  EXPECT_EQ(Findings("OPTION ESCAPE\nOPTION CONTINUATION LINES ON"), std::vector<std::string>{});
  DeployCheckMode = 0;
}

// Continued lines are checked joined, each problem at the line its statement
// starts in; a multi-line comment's lines are not checked.
TEST_F(CheckerTest, ContinuedLinesAndMultiLineComments) {
  RunCases({
      {"", "PRINT 1\nx = 1 + _\n  2\nFOO _\n  bar", {"4: Unknown command FOO"}},
      {"", "PRINT 1 : _\n  FOO\nBAR", {"2: Unknown command FOO", "3: Unknown command BAR"}},
      {"", "/* FOO\n*/ BAR\nBAZ", {"3: Unknown command BAZ"}},
  });
}

// Comparisons in a chain are no problem: they are read left to right.
TEST_F(CheckerTest, ChainedComparisons) {
  RunCases({{"", "IF 3 > 2 > 1 THEN PRINT 1\nx = 1 < 2 < 3 = 1\nPRINT a = b = 0", {}}});
}

TEST_F(CheckerTest, OwnRoutinesAndJumps) {
  RunCases({
      {"",
       "SUB two(a, b)\nPRINT a\nEND SUB\ntwo 1, 2, 3\ntwo 1\ntwo(1, 2, 3)",
       {"4: Too many arguments for TWO (it takes 2)", "6: Too many arguments for TWO (it takes 2)"}},
      {"",
       "FUNCTION f(a)\nf = a\nEND FUNCTION\nx = f(1, 2)\nx = f(1)",
       {"4: Too many arguments for F (it takes 1)"}},
      {"", "GOTO nowhere", {"1: GOTO: label or line NOWHERE not found"}},
      {"", "GOSUB", {"1: GOSUB: label or line number expected"}},
      {"", "PRINT 1\nGOSUB 100", {"2: GOSUB: label or line 100 not found"}},
      {"", "start:\nPRINT 1\nGOTO start", {}},
      {"", "PRINT 1\nFOR i = 1 TO 3\nPRINT i", {"2: Warning: FOR without NEXT: the loop runs on past its body (FOR stops with an error if it must skip to its NEXT)"}},
      {"PicoMiteRP2040", "SUB hello\nEND SUB\nhello\nCALL hello", {}},
      {"",
       "SUB two a$, b\nPRINT a$\nEND SUB\ntwo \"x\", 2\ntwo \"x\", 2, 3",
       {"5: Too many arguments for TWO (it takes 2)"}},
      {"", "FUNCTION f$ AS STRING\nf$ = \"a\"\nEND FUNCTION\nx$ = f$()", {}},
      {"", "SUB two a$ b\nEND SUB", {"1: Syntax error near 'b'"}},
      {"PicoMiteRP2040",
       "CSUB foo INTEGER\n  00000000\n  47704770 ZZ\nEND CSUB\nfoo 1",
       {"3: CSUB: ZZ isn't a hex word (the Pico wants 8 hex digits a word, e.g. 47704770): Invalid hex word"}},
  });
}

// A variable, array, constant or parameter named after a SUB or FUNCTION of
// the program, with any suffix, is refused where it is made, as the run
// refuses it; the FUNCTION's own result, a call and a label are no variables.
TEST_F(CheckerTest, RoutineNamesAreNoVariables) {
  const std::string map = "\nFUNCTION Map(x)\nMap = x * 2\nEND FUNCTION";
  const std::string refused = ": MAP is the name of a FUNCTION, so it can't be a variable: choose another name";
  RunCases({
      {"", "map = 5\nPRINT Map(3)" + map, {"1" + refused}},
      {"", "PRINT Map(3)\nmap% = 5" + map, {"2" + refused}},
      {"", "PRINT map!" + map, {"1" + refused}},
      {"", "DIM map(3)" + map, {"1: MAP is the name of a FUNCTION, so it can't be an array: choose another name"}},
      {"", "CONST map = 1\nFOR map = 1 TO 2 : NEXT\nINPUT map" + map, {"1" + refused, "2" + refused, "3" + refused}},
      {"", "SUB s(map)\nEND SUB\nSUB t\nLOCAL map$\nEND SUB" + map, {"1" + refused, "4" + refused}},
      {"", "show = 1\nSUB Show\nEND SUB", {"1: SHOW is the name of a SUB, so it can't be a variable: choose another name"}},
      {"", "PRINT Map(3), Map(Map(1))\nmapped = 1" + map, {}},
      {"", "FUNCTION Fact%(n)\nIF n > 1 THEN Fact% = n * Fact%(n - 1) ELSE Fact% = 1\nEND FUNCTION", {}},
      {"", "here = 1\nGOTO here\nhere:\nPRINT here", {}},
  });
}

// THEN, ELSE, TO and STEP written straight after a number pair blocks and
// end conditions as with a blank before them.
TEST_F(CheckerTest, WordsStraightAfterANumber) {
  RunCases({
      {"PicoMiteRP2040",
       "a = 3\nIF a=3THEN\nPRINT 1\nELSEIF a=4THEN\nPRINT 2\nENDIF\nIF a=&HFFTHEN PRINT 3ELSE PRINT 4\n"
       "FOR i=1TO 9STEP 2\nNEXT",
       {}},
      {"", "OPTION EXPLICIT\nDIM a\nIF a=1E5THEN PRINT a ELSE a=2.5E-1\nIF a=7THEN\nENDIF", {}},
  });
}

TEST_F(CheckerTest, OptionExplicit) {
  RunCases({
      {"", "OPTION EXPLICIT\nFOR i = 1 TO 3\nNEXT i",
       {"2: I is not declared (OPTION EXPLICIT is on)", "3: I is not declared (OPTION EXPLICIT is on)"}},
      {"", "FOR i = 1 TO 3\nNEXT i", {}},
      {"", "OPTION EXPLICIT\nDIM INTEGER i\nFOR i = 1 TO 3\nNEXT i", {}},
      {"", "OPTION EXPLICIT\nDIM x\nx = MM.INFO(VERSION)", {}},
      {"", "OPTION EXPLICIT\nDIM c\nc = RGB(RED)", {}},
      {"", "OPTION EXPLICIT\nSETPIN GP5, DOUT", {}},
      {"PicoMiteRP2040", "OPTION EXPLICIT\nPLAY TONE 440, 440", {}},
      {"", "OPTION EXPLICIT\nDIM s AS STRING\ns = \"undeclared words in a string\"", {}},
      {"", "OPTION EXPLICIT\ny = 1", {"2: Y is not declared (OPTION EXPLICIT is on)"}},
      {"", "OPTION EXPLICIT\nSUB s(a, b())\nPRINT a, b(1)\nEND SUB", {}},
      {"", "OPTION EXPLICIT\nCONST k = 2, m = 3\nPRINT k * m", {}},
      // READ SAVE and READ RESTORE, RESTORE of an expression, CASE comparisons without IS
      {"PicoMiteRP2040",
       "OPTION EXPLICIT\nDIM x, t$ = \"t\"\nREAD SAVE\nREAD x\nREAD RESTORE\nRESTORE t$\nRESTORE t\n"
       "SELECT CASE x\nCASE >= 10, < 2, =< 4\nCASE IS <> 5\nEND SELECT\nt:\nDATA 1",
       {}},
  });
}

TEST_F(CheckerTest, TypeBlocksAreNotExamined) {
  RunCases({
      {"", "TYPE point\nx AS INTEGER\ny AS FLOAT\nEND TYPE\nPRINT 1", {}},
      {"PicoMiteRP2040", "TYPE point\nx AS INTEGER\nEND TYPE\nDIM p AS point\np.x = 3", {}},
      // Block pairing stops at its first fault; a later TYPE block is still skipped.
      {"", "LOOP\nTYPE point\nx AS INTEGER\nEND TYPE", {"1: LOOP without DO"}},
  });
}

// Only a pairing fault, or a line continuation that leaves the statements
// unknown, ends the block pairing of a check.
TEST_F(CheckerTest, FaultsThatAreNoPairingFaultsDoNotEndBlockPairing) {
  RunCases({
      {"",
       "TYPE point\nx AS nothere\nEND TYPE\nx = 1\nELSE IF x THEN\nPRINT LEFT$(a$)",
       {"2: Structure type not found (a TYPE used inside another must be defined first)", "5: Warning: ELSEIF without IF: the run stops with an error if it reaches it (there is no END IF to skip to)",
        "6: LEFT$ needs 2 argument(s), not 1"}},
      {"PicoMiteRP2040",
       "TYPE point\nx AS INTEGER\nEND TYPE\nTYPE POINT\ny AS INTEGER\nEND TYPE\nWEND",
       {"4: TYPE POINT is defined twice", "7: WEND without WHILE"}},
      // The routine still opens: its END SUB pairs, the stray NEXT does not.
      {"", "SUB two a$ b\nEND SUB\nNEXT",
       {"1: Syntax error near 'b'", "3: Warning: NEXT without FOR: it acts on the loop that is open when it is reached"}},
      {"", "SUB s(BYREF a)\nEND SUB\nWEND", {"3: WEND without WHILE"}},
      {"", "/* note\nEND IF\n*/\nELSE IF x THEN",
       {"4: Warning: ELSEIF without IF: the run stops with an error if it reaches it (there is no END IF to skip to)"}},
      // A NEXT of two names closes two FORs.
      {"", "FOR i = 1 TO 2\nFOR j = 1 TO 2\nNEXT j, i\nLOOP", {"4: LOOP without DO"}},
      // The continued IF pairs with its END IF.
      {"", "IF a = 1 AND _\n  b = 2 THEN\nEND IF\nWEND", {"4: WEND without WHILE"}},
  });
}

TEST_F(CheckerTest, AtMostTwoHundredProblemsEachListedOnce) {
  std::string program;
  for (int i = 1; i <= 210; ++i) program += "FOO" + std::to_string(i) + "\n";
  UseBoard("");
  EXPECT_EQ(CheckProgramText(BytesToText(program)), 200);
  EXPECT_EQ(ProblemList.back().line, 200);
  EXPECT_TRUE(AddProblemOnce(1, u"Unknown command FOO1"));
  EXPECT_FALSE(AddProblemOnce(999, u"new"));
  EXPECT_EQ(ProblemList.size(), 200u);
}

TEST_F(CheckerTest, ListingShowsFifteenAndCountsTheRest) {
  std::string program;
  for (int i = 1; i <= 17; ++i) program += "FOO" + std::to_string(i) + "\n";
  UseBoard("");
  std::vector<Text> lines = RunCheckOnly(BytesToText(program));
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], u"Line 1:  Unknown command FOO1");
  EXPECT_EQ(lines[14], u"Line 15:  Unknown command FOO15");
  EXPECT_EQ(lines[15], u"... and 2 more");
  EXPECT_EQ(RunCheckOnly(u"PRINT 1"), std::vector<Text>{u"No problems found."});
}

// The block words' faults the run meets when it reaches them (a stray ELSE,
// ELSEIF, CASE or END SELECT, a SELECT CASE without END SELECT) are listed
// as warnings: a Run starts without asking.
TEST_F(CheckerTest, BlockWordFaultsAreWarningsThatHoldBackNoRun) {
  const std::string program =
      "n = 7\nIF n > 5 THEN m = 1\nELSE\nm = 2\nENDIF\nCASE 1\nEND SELECT\nEND SELECT\n"
      "SELECT CASE n\nCASE 7\nEND\nSUB s\nELSE IF n THEN\nEND SUB\n";
  RunCases({{"",
             program,
             {"3: Warning: ELSE without IF: when it is reached the run skips to its END IF",
              "6: Warning: CASE without SELECT CASE: when it is reached the run skips to its END SELECT",
              "8: Warning: END SELECT without SELECT CASE: it is passed over when it is reached",
              "9: Warning: SELECT CASE without END SELECT: the run stops with an error if it must skip to its END "
              "SELECT",
              "13: Warning: ELSEIF without IF: the run stops with an error if it reaches it (there is no END IF to "
              "skip to)"}}});
  EXPECT_EQ(CheckErrorCount(), 0);
  ScriptedIde link;
  SetIdeLink(&link);
  EXPECT_TRUE(ShowCheckResults(true));
  EXPECT_EQ(link.boxText, u"") << "nothing is asked before the run";
  SetIdeLink(nullptr);
}

TEST_F(CheckerTest, ResultsBeforeARunAskWhetherToRunAnyway) {
  UseBoard("");
  ScriptedIde link;
  link.boxAnswer = kAnswerNo;
  SetIdeLink(&link);
  link.program = u"PRINT 1\nFOO\n";
  std::vector<int> marked;
  CheckerHooks.markProblemLine = [&](int line) { marked.push_back(line); };
  EXPECT_EQ(CheckProgram(), 1);
  EXPECT_EQ(link.program, u"PRINT 1\nFOO\n");
  EXPECT_EQ(marked, std::vector<int>{2});
  EXPECT_FALSE(ShowCheckResults(true));
  EXPECT_EQ(link.boxTitle, u"Vantrel - Check");
  EXPECT_EQ(link.boxText, u"1 problem(s) found before running:\n\nLine 2:  Unknown command FOO\n\nRun anyway?");
  EXPECT_EQ(link.status, u"1 problem(s) found - marked with a red ! in the code");
  link.boxAnswer = kAnswerYes;
  EXPECT_TRUE(ShowCheckResults(true));
  EXPECT_FALSE(ErrorPending);
  CheckerHooks = {};
  SetIdeLink(nullptr);
}

}  // namespace
