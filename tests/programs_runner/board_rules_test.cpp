// What depends on the board chosen, run and checked through the headless
// driver so that the run and the checker are seen to agree: a command word
// only another board has is the program's own name, a form only the RP2350
// boards play, and the table of the boards' limits on labels and routines,
// global and local variables.
#include <gtest/gtest.h>

#include <string>

#include "programs_runner/driver_run.h"

namespace {

using namespace driver_run;

const char kNoProblems[] = "No problems found.\n";

struct RunAndCheck {
  std::string out;     // the run's output
  std::string status;  // the run's last line
  std::string check;   // the checker's listing
};

RunAndCheck RunAndCheckOn(const std::string& board, const std::string& program) {
  const DriverResult run = RunDriver(program, {}, "--board " + board);
  const DriverResult check = RunDriver(program, {}, "--check --board " + board);
  return {run.out, run.status, check.out};
}

// A word is a command only where the chosen board's lists have it: MODE
// (the VGA boards'), WEB (the WebMites'), ASTRO (the RP2350 boards', not
// simulated) are the program's variables, arrays and SUBs elsewhere. Where
// the board has the command a SUB may not take its name.
TEST(BoardWords, ACommandOnlyAnotherBoardHasIsTheProgramsName) {
  const std::string variable = "x = 2\nPRINT x * 3\n";
  auto asVariable = [&variable](const std::string& word) {
    std::string program = variable;
    program.replace(0, 1, word);
    program.replace(program.find(" x "), 3, " " + word + " ");
    return program;
  };
  auto asArray = [](const std::string& word) {
    return "DIM " + word + "(3)\n" + word + "(2) = 5\nPRINT " + word + "(2)\n";
  };
  auto asSub = [](const std::string& word) {
    return word + " 4\nSUB " + word + "(n)\n  PRINT n * 2\nEND SUB\n";
  };
  auto builtInSub = [](const std::string& word) {
    return "Error in line 2: " + word + " is the name of a built-in command, so it can't be a SUB: choose another name";
  };
  const std::string finished = "Program finished";
  struct Case {
    std::string board, program, out, status, check;
  };
  const Case cases[] = {
      {"PicoMiteRP2040", asVariable("mode"), " 6\n", finished, kNoProblems},
      {"PicoMiteRP2350", asVariable("Mode"), " 6\n", finished, kNoProblems},
      {"WebMiteRP2350", asArray("mode"), " 5\n", finished, kNoProblems},
      {"WebMiteRP2040", asSub("MODE"), " 8\n", finished, kNoProblems},
      {"PicoMiteRP2040", asVariable("web"), " 6\n", finished, kNoProblems},
      {"PicoMiteRP2350", asArray("web"), " 5\n", finished, kNoProblems},
      {"PicoMiteRP2040", asSub("web"), " 8\n", finished, kNoProblems},
      {"WebMiteRP2040", asSub("web"), "", builtInSub("WEB"), "Line 2:  " + builtInSub("WEB").substr(17) + "\n"},
      {"PicoMiteRP2040", asVariable("astro"), " 6\n", finished, kNoProblems},
      {"WebMiteRP2040", asSub("Astro"), " 8\n", finished, kNoProblems},
      {"PicoMiteRP2350", asSub("astro"), "", builtInSub("ASTRO"), "Line 2:  " + builtInSub("ASTRO").substr(17) + "\n"},
      // A word of no board's lists is the program's everywhere.
      {"WebMiteRP2350", asVariable("stepper"), " 6\n", finished, kNoProblems},
  };
  for (const Case& c : cases) {
    const RunAndCheck r = RunAndCheckOn(c.board, c.program);
    EXPECT_EQ(r.out, c.out) << c.board << ":\n" << c.program;
    EXPECT_EQ(r.status, c.status) << c.board << ":\n" << c.program;
    EXPECT_EQ(r.check, c.check) << c.board << ":\n" << c.program;
  }
}

// PLAY MP3 is the RP2350 boards' alone: the RP2040 boards refuse it at its
// line, in the run and in the check, before looking for the file.
TEST(BoardWords, PlayMp3IsOnlyOnTheRp2350Boards) {
  const std::string program = "ON ERROR SKIP\nPLAY MP3 \"tune.mp3\"\nPRINT MM.ERRMSG$\n";
  const std::string refused = "PLAY MP3 is only on the RP2350 boards";
  struct Case {
    std::string board, out, check;
  };
  const Case cases[] = {
      {"PicoMiteRP2040", refused + "\n", "Line 2:  " + refused + "\n"},
      {"WebMiteRP2040", refused + "\n", "Line 2:  " + refused + "\n"},
      {"PicoMiteRP2350", "File not found: tune.mp3\n", kNoProblems},
      {"WebMiteRP2350", "File not found: tune.mp3\n", kNoProblems},
  };
  for (const Case& c : cases) {
    const RunAndCheck r = RunAndCheckOn(c.board, program);
    EXPECT_EQ(r.out, c.out) << c.board;
    EXPECT_EQ(r.status, "Program finished") << c.board;
    EXPECT_EQ(r.check, c.check) << c.board;
  }
}

// The boards' table of limits, per board.
struct BoardLimits {
  const char* board;
  int routines;  // labels, SUBs and FUNCTIONs together
  int variables;  // global variables and constants, and local variables
};
const BoardLimits kBoards[] = {
    {"PicoMiteRP2040", 256, 256},
    {"WebMiteRP2040", 256, 240},
    {"PicoMiteRP2350", 512, 384},
    {"WebMiteRP2350", 512, 384},
};

// A program, and the line its last item stands on.
struct Generated {
  std::string text;
  int lastLine = 0;
};

// `count` labels, SUBs and FUNCTIONs in turn after a line that prints.
Generated Routines(int count) {
  Generated g{"PRINT \"ran\"\nEND\n", 2};
  for (int k = 1; k <= count; ++k) {
    const std::string n = std::to_string(k);
    g.lastLine += 1;
    if (k % 3 == 0) {
      g.text += "label" + n + ": PRINT " + n + "\n";
      continue;
    }
    g.text += k % 3 == 1 ? "SUB s" + n + "\nEND SUB\n" : "FUNCTION f" + n + "()\nEND FUNCTION\n";
    g.lastLine += 1;
  }
  g.lastLine -= count % 3 == 0 ? 0 : 1;
  return g;
}

// `count` global names, one a line: arrays and constants, then variables
// made by assigning to them (so the count passes the limit at the same name
// whenever the declarations take effect).
Generated Globals(int count) {
  Generated g;
  for (int k = 1; k <= count; ++k) {
    const std::string n = std::to_string(k);
    if (k <= count / 3) g.text += "DIM a" + n + "(2)\n";
    else if (k <= 2 * count / 3) g.text += "CONST c" + n + " = " + n + "\n";
    else g.text += "v" + n + " = " + n + "\n";
  }
  g.lastLine = count;
  g.text += "PRINT \"ran\"\n";
  return g;
}

// A SUB with two parameters and `count` - 2 LOCAL names, one a line.
Generated Locals(int count) {
  Generated g{"s 1, \"a\"\nPRINT \"ran\"\nSUB s(p, q$)\n", 0};
  for (int k = 3; k <= count; ++k) g.text += "  LOCAL l" + std::to_string(k) + (k % 2 ? "%\n" : "$\n");
  g.lastLine = 3 + count - 2;
  g.text += "END SUB\n";
  return g;
}

// Each limit at its number runs clean; one more is refused, by the run and
// by the checker alike, at the line of the one too many.
TEST(BoardLimits, EachBoardsTableLimits) {
  struct Kind {
    const char* what;
    Generated (*make)(int);
    int BoardLimits::*allowed;
  };
  const Kind kinds[] = {
      {"labels, SUBs and FUNCTIONs", Routines, &BoardLimits::routines},
      {"global variables", Globals, &BoardLimits::variables},
      {"local variables", Locals, &BoardLimits::variables},
  };
  for (const BoardLimits& board : kBoards) {
    for (const Kind& kind : kinds) {
      const int allowed = board.*kind.allowed;
      const std::string where = std::string(board.board) + ", " + kind.what;
      const RunAndCheck within = RunAndCheckOn(board.board, kind.make(allowed).text);
      EXPECT_EQ(within.out, "ran\n") << where;
      EXPECT_EQ(within.check, kNoProblems) << where;
      const Generated over = kind.make(allowed + 1);
      const std::string refusal =
          std::string("Too many ") + kind.what + " (the board allows " + std::to_string(allowed) + ")";
      const RunAndCheck r = RunAndCheckOn(board.board, over.text);
      EXPECT_EQ(r.out, "") << where;
      EXPECT_EQ(r.status, "Error in line " + std::to_string(over.lastLine) + ": " + refusal) << where;
      EXPECT_EQ(r.check, "Line " + std::to_string(over.lastLine) + ":  " + refusal + "\n") << where;
    }
  }
}

// A structure is one variable however many members it has, and a name with
// a dot in it that is no member is a variable of its own.
TEST(BoardLimits, AStructureCountsOnce) {
  std::string program = "TYPE pt\n  x AS INTEGER\n  y AS INTEGER\n  z AS INTEGER\nEND TYPE\n";
  for (int k = 1; k <= 255; ++k) program += "DIM p" + std::to_string(k) + " AS pt\n";
  program += "p1.x = 2 : p2.z = p1.x\nmy.count = 3\nPRINT p2.z + my.count\n";
  const RunAndCheck within = RunAndCheckOn("PicoMiteRP2040", program);
  EXPECT_EQ(within.out, " 5\n");
  EXPECT_EQ(within.check, kNoProblems);
  const RunAndCheck over = RunAndCheckOn("PicoMiteRP2040", program + "your.count = 1\n");
  EXPECT_EQ(over.status, "Error in line 264: Too many global variables (the board allows 256)");
  EXPECT_EQ(over.check, "Line 264:  Too many global variables (the board allows 256)\n");
}

// The locals of every call active at once count together, as the board
// keeps them in one table: each routine alone is within the limit (the
// checker sees no fault), the two calls together pass it on the RP2040
// boards; the calls one after the other never do.
TEST(BoardLimits, LocalsOfTheActiveCallsCountTogether) {
  std::string program = "outer\nPRINT \"ran\"\nSUB outer\n";
  for (int k = 1; k <= 200; ++k) program += "  LOCAL a" + std::to_string(k) + "\n";
  program += "  inner\nEND SUB\nSUB inner\n";
  for (int k = 1; k <= 100; ++k) program += "  LOCAL b" + std::to_string(k) + "\n";
  program += "END SUB\n";
  const RunAndCheck rp2040 = RunAndCheckOn("PicoMiteRP2040", program);
  EXPECT_EQ(rp2040.status, "Error in line 263: Too many local variables (the board allows 256)");
  EXPECT_EQ(rp2040.check, kNoProblems);
  EXPECT_EQ(RunAndCheckOn("PicoMiteRP2350", program).out, "ran\n");
  std::string apart = program;
  apart.replace(apart.find("  inner\n"), 8, "");
  apart.replace(0, 6, "outer\ninner\n");
  EXPECT_EQ(RunAndCheckOn("PicoMiteRP2040", apart).out, "ran\n");
}

}  // namespace
