// What a name may be and which variable it names, run and checked through
// the headless driver so that the run and the checker are seen to agree:
// one name is one variable whatever its suffix, and the keywords the boards
// reserve are no names.
#include <gtest/gtest.h>

#include <string>

#include "programs_runner/driver_run.h"

namespace {

using namespace driver_run;

const char kNoProblems[] = "No problems found.\n";
const char kFinished[] = "Program finished";

struct Case {
  std::string program, out, status, check;
};

// A refusal at a line: the run stops there, the checker lists it there.
Case Refused(const std::string& program, int line, const std::string& message) {
  return {program, "", "Error in line " + std::to_string(line) + ": " + message,
          "Line " + std::to_string(line) + ":  " + message + "\n"};
}

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const DriverResult run = RunDriver(c.program);
    const DriverResult check = RunDriver(c.program, {}, "--check");
    EXPECT_EQ(run.out, c.out) << c.program;
    EXPECT_EQ(run.status, c.status) << c.program;
    EXPECT_EQ(check.out, c.check) << c.program;
  }
}

std::string Clash(const std::string& found, const std::string& type, const std::string& written) {
  return found + " is " + type + ", so it can't be used as " + written + " (a name is one variable, of one type)";
}

std::string Keyword(const std::string& word, const std::string& what) {
  return word + " is a keyword, so it can't be " + what + ": choose another name";
}

TEST(Names, OneNameIsOneVariableWhateverItsSuffix) {
  // The board's 256 global variables, each written with and without its suffix.
  std::string globals;
  for (int k = 1; k <= 256; ++k) globals += "DIM v" + std::to_string(k) + "%\nv" + std::to_string(k) + " = 2\n";
  RunCases({
      {globals + "PRINT v256", " 2\n", kFinished, kNoProblems},
      {"DIM q% = 4\nPRINT q", " 4\n", kFinished, kNoProblems},
      {"DIM nbr AS INTEGER\nnbr = 5.7\nPRINT nbr%", " 6\n", kFinished, kNoProblems},
      {"DIM STRING w\nw$ = \"a\"\nPRINT w + w$", "aa\n", kFinished, kNoProblems},
      {"FOR i% = 1 TO 2\nNEXT i\nPRINT i", " 3\n", kFinished, kNoProblems},
      Refused("nbr% = 5\nnbr! = 2.5", 2, Clash("NBR%", "an integer variable", "NBR!")),
      Refused("a$ = \"x\"\nPRINT a%", 2, Clash("A$", "a string variable", "A%")),
      Refused("DIM STRING w\nw% = 1", 2, Clash("W", "a string variable", "W%")),
      Refused("DIM b%(3)\nb!(1) = 2", 2, Clash("B%()", "an integer array", "B!()")),
      Refused("CONST k% = 3\nPRINT k$", 2, Clash("K%", "an integer constant", "K$")),
      Refused("OPTION DEFAULT INTEGER\nDIM e\ne! = 1", 3, Clash("E", "an integer variable", "E!")),
      Refused("DIM b%(3)\nERASE b!", 2, Clash("B%()", "an integer array", "B!()")),
      // ERASE frees the name, in a single-line IF's part too.
      {"DIM b%(3)\nERASE b\nDIM b$(2)\nb$(1) = \"x\"\nIF 1 THEN ERASE b : DIM b!(1)\nb(1) = 1.5\nPRINT b!(1)",
       " 1.5\n", kFinished, kNoProblems},
      // A local hides the global of its name, a parameter is a local.
      {"x$ = \"g\"\ns\nPRINT x$\nSUB s\n  LOCAL x%\n  x = 2.6 : PRINT x; x%\nEND SUB", " 3 3\ng\n", kFinished,
       kNoProblems},
      Refused("s\nSUB s\n  LOCAL x%\n  PRINT x!\nEND SUB", 4, Clash("X%", "an integer variable", "X!")),
      Refused("s 1\nSUB s(n%)\n  PRINT n$\nEND SUB", 3, Clash("N%", "an integer variable", "N$")),
      // The program's FUNCTIONs and the built-ins are no variables.
      {"PRINT f%(2); LEFT$(\"ab\", 1)\nFUNCTION f%(v)\n  f% = v * 2\nEND FUNCTION", " 4a\n", kFinished,
       kNoProblems},
  });
}

TEST(Names, ReservedKeywordsAreNoNames) {
  const std::string variable = "a variable";
  RunCases({
      Refused("step = 5\nPRINT step", 1, Keyword("STEP", variable)),
      Refused("DIM as(3)", 1, Keyword("AS", "an array")),
      Refused("CONST then = 1", 1, Keyword("THEN", variable)),
      Refused("FOR until = 1 TO 2\nNEXT", 1, Keyword("UNTIL", variable)),
      Refused("READ and\nDATA 1", 1, Keyword("AND", variable)),
      Refused("xor% = 1", 1, Keyword("XOR", variable)),
      Refused("s\nSUB s\n  LOCAL mod$\nEND SUB", 3, Keyword("MOD", variable)),
      Refused("TYPE pt\n  x AS INTEGER\nEND TYPE\nDIM not AS pt", 4, Keyword("NOT", variable)),
      Refused("PRINT 1\nstep:\nPRINT 2", 2, Keyword("STEP", "a label")),
      Refused("SUB goto\nEND SUB", 1, Keyword("GOTO", "a SUB")),
      Refused("FUNCTION load(a)\n  load = a\nEND FUNCTION", 1, Keyword("LOAD", "a FUNCTION")),
      Refused("SUB s(while)\nEND SUB", 1, Keyword("WHILE", variable)),
      Refused("SUB s(for())\nEND SUB", 1, Keyword("FOR", "an array")),
      // Names that hold a keyword are free.
      {"stepper = 1 : tox = 2 : orange = 3 : android = 4 : as_1 = 5 : toe$ = \"t\"\n"
       "PRINT stepper + tox + orange + android + as_1; toe$",
       " 15t\n", kFinished, kNoProblems},
  });
}

}  // namespace
