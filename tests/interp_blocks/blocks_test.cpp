// Block matching: partners, chain ends, enclosing loops and the pre-run
// faults with their lines.
#include <string>
#include <vector>

#include "deploy/checker.h"
#include "interp/statements/declarations.h"
#include "support/program_run.h"

namespace {

std::vector<int> Partners() {
  std::vector<int> out;
  for (int i = 1; i <= StatementCount; ++i) out.push_back(StatementTable[i].Partner);
  return out;
}

std::vector<int> ChainEnds() {
  std::vector<int> out;
  for (int i = 1; i <= StatementCount; ++i) out.push_back(StatementTable[i].ChainEnd);
  return out;
}

TEST(MatchBlocks, LoopsPointAtEachOtherAndRecordEnclosingLoops) {
  ASSERT_TRUE(PrepareBlocks("DO\nFOR i=1 TO 2\nNEXT\nLOOP\n"));
  EXPECT_EQ(Partners(), (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(StatementTable[1].EnclosingDo, 0);
  EXPECT_EQ(StatementTable[3].EnclosingDo, 1);
  EXPECT_EQ(StatementTable[3].EnclosingFor, 2);
  EXPECT_EQ(StatementTable[2].EnclosingFor, 0);
}

TEST(MatchBlocks, IfAndSelectChains) {
  ASSERT_TRUE(PrepareBlocks("IF a THEN\nELSE IF b THEN\nELSE\nEND IF\n"));
  EXPECT_EQ(Partners(), (std::vector<int>{2, 3, 4, 0}));
  EXPECT_EQ(ChainEnds(), (std::vector<int>{4, 4, 4, 0}));
  ASSERT_TRUE(PrepareBlocks("SELECT CASE x\nCASE 1\nCASE ELSE\nEND SELECT\n"));
  EXPECT_EQ(Partners(), (std::vector<int>{2, 3, 4, 0}));
  EXPECT_EQ(ChainEnds(), (std::vector<int>{4, 4, 4, 0}));
}

TEST(MatchBlocks, NestedIfChainsStayApart) {
  ASSERT_TRUE(PrepareBlocks("IF a THEN\nIF b THEN\nELSE\nENDIF\nELSEIF c THEN\nENDIF\n"));
  EXPECT_EQ(Partners(), (std::vector<int>{5, 3, 4, 0, 6, 0}));
  EXPECT_EQ(ChainEnds(), (std::vector<int>{6, 4, 4, 0, 6, 0}));
}

TEST(MatchBlocks, RoutinesAndTypes) {
  ASSERT_TRUE(PrepareBlocks("PRINT 1\nSUB s(a)\nEND SUB\nFUNCTION f$(x)\nEND FUNCTION\nTYPE pt\nx AS INTEGER\nEND  TYPE\n"));
  EXPECT_EQ(StatementTable[2].Partner, 3);
  EXPECT_EQ(StatementTable[4].Partner, 5);
  EXPECT_EQ(StatementTable[6].Partner, 8);
  EXPECT_EQ(SubMap.at(u"S"), 2);
  EXPECT_EQ(SubMap.at(u"F$"), 4);
  EXPECT_EQ(FunctionSet.count(u"F$"), 1u);
  EXPECT_EQ(FunctionSet.count(u"S"), 0u);
  // An array named TYPE is no block.
  EXPECT_TRUE(PrepareBlocks("TYPE(1) = 5\n"));
}

struct FaultCase {
  const char* program;
  const char* status;
};

TEST(MatchBlocks, FaultsAreReportedAtTheirLine) {
  const FaultCase cases[] = {
      {"PRINT 1\nLOOP\n", "Error in line 2: LOOP without DO"},
      {"WEND\n", "Error in line 1: WEND without WHILE"},
      {"SUB a\nSUB b\n", "Error in line 2: SUB inside another SUB or FUNCTION"},
      {"SUB a\nFUNCTION b\n", "Error in line 2: FUNCTION inside another SUB or FUNCTION"},
      {"SUB\n", "Error in line 1: SUB name expected"},
      {"END SUB\n", "Error in line 1: END SUB without SUB"},
      {"SUB a\nEND SUB\nLOOP\n", "Error in line 3: LOOP without DO"},
      // A routine's LOOP closes no DO of the program around it.
      {"DO\nSUB a\nLOOP\nEND SUB\n", "Error in line 3: LOOP without DO"},
      {"END FUNCTION\n", "Error in line 1: END FUNCTION without FUNCTION"},
      {"SUB a\nEND SUB\nSUB a\nEND SUB\n", "Error in line 3: A is defined twice"},
      {"TYPE pt\nx AS INTEGER\n", "Error in line 1: TYPE without END TYPE"},
      {"SUB a\n", "Error in line 1: SUB without END SUB"},
      {"FUNCTION f\n", "Error in line 1: FUNCTION without END FUNCTION"},
  };
  for (const FaultCase& c : cases) {
    EXPECT_FALSE(PrepareBlocks(c.program)) << c.program;
    EXPECT_EQ(EndStatus(), c.status) << c.program;
  }
}

// Shapes the boards run although their block words do not pair up in the
// text: the pass succeeds, and a check lists each of them as a warning.
TEST(MatchBlocks, UnpairedShapesPassAndCheckWarns) {
  struct Shape {
    const char* program;
    std::vector<std::string> warnings;
  };
  const std::string next = "NEXT without FOR: it acts on the loop that is open when it is reached";
  const std::string noEndIf = "IF without END IF: the run stops with an error if it must skip to its END IF";
  const std::string noEndSelect =
      "SELECT CASE without END SELECT: the run stops with an error if it must skip to its END SELECT";
  const Shape shapes[] = {
      {"IF a THEN b = 1\nEND IF\n", {"2: END IF without IF: it is passed over when it is reached"}},
      {"SUB s\nEND FUNCTION\nFUNCTION f\nEND SUB\n",
       {"2: END FUNCTION ends SUB S: it ends the routine it stands in",
        "4: END SUB ends FUNCTION F: it ends the routine it stands in"}},
      {"FOR i = 1 TO 2\nNEXT\nNEXT i\n",
       {"3: A second NEXT for the FOR at line 1: each NEXT acts on its loop when it is reached"}},
      {"NEXT\n", {"1: " + next}},
      {"DO\nFOR i = 1 TO 2\nWHILE 1\n", {"1: DO without LOOP: the loop runs on past its body (DO stops with an error if it must skip to its LOOP)", "2: FOR without NEXT: the loop runs on past its body (FOR stops with an error if it must skip to its NEXT)", "3: WHILE without WEND: the loop runs on past its body (WHILE stops with an error if it must skip to its WEND)"}},
      // A routine's loops end with it; its NEXT closes no FOR of the program.
      {"FOR j = 1 TO 2\nSUB s\nFOR i = 1 TO 2\nEND SUB\nNEXT j\nSUB t\nNEXT\nEND SUB\n", {"3: FOR without NEXT: the loop runs on past its body (FOR stops with an error if it must skip to its NEXT)", "7: " + next}},
      // An IF left open runs until the run must skip to its END IF; a
      // routine's IFs end with it, and its ELSE and END IF close none of the
      // program's.
      {"IF a THEN\nFOR i = 1 TO 2\n", {"2: FOR without NEXT: the loop runs on past its body (FOR stops with an error if it must skip to its NEXT)", "1: " + noEndIf}},
      {"SELECT CASE a\nCASE 1\nIF b THEN\nELSE\nCASE 2\nEND SELECT\n", {"3: " + noEndIf}},
      {"IF a THEN\nSUB s\nIF b THEN\nEND SUB\nSUB t\nEND IF\nEND SUB\n",
       {"3: " + noEndIf, "6: END IF without IF: it is passed over when it is reached", "1: " + noEndIf}},
      // A stray ELSE, ELSEIF or CASE opens a chain of its own that its END IF
      // or END SELECT closes; a stray END SELECT is passed over; a SELECT CASE
      // left open runs until the run must skip to its END SELECT. A routine's
      // branch words continue no chain of the program around it.
      {"ELSE\nELSE IF a THEN\nEND IF\nELSE IF a THEN\n",
       {"1: ELSE without IF: when it is reached the run skips to its END IF",
        "4: ELSEIF without IF: the run stops with an error if it reaches it (there is no END IF to skip to)"}},
      {"IF a THEN\nSUB s\nELSE\nEND SUB\nEND IF\n",
       {"3: ELSE without IF: the run stops with an error if it reaches it (there is no END IF to skip to)"}},
      {"CASE 1\nSELECT CASE b\nCASE 2\nEND SELECT\nCASE 3\nEND SELECT\nEND SELECT\nCASE 4\n",
       {"1: CASE without SELECT CASE: when it is reached the run skips to its END SELECT",
        "7: END SELECT without SELECT CASE: it is passed over when it is reached",
        "8: CASE without SELECT CASE: the run stops with an error if it reaches it (there is no END SELECT to skip to)"}},
      {"SELECT CASE a\nSUB s\nCASE 1\nEND SELECT\nSELECT CASE b\nEND SUB\nCASE 2\n",
       {"3: CASE without SELECT CASE: when it is reached the run skips to its END SELECT",
        "5: " + noEndSelect, "1: " + noEndSelect}},
      {"IF a THEN FOR i = 1 TO 2 : NEXT ELSE DO : LOOP\nIF a THEN PRINT \"NEXT\" ELSE IF b THEN WEND\n",
       {"1: FOR in a single-line IF: the loop runs only when that part runs",
        "1: NEXT in a single-line IF: it acts on its loop when it is reached",
        "1: DO in a single-line IF: the loop runs only when that part runs",
        "1: LOOP in a single-line IF: it acts on its loop when it is reached",
        "2: WEND in a single-line IF: it acts on its loop when it is reached"}},
  };
  for (const Shape& shape : shapes) {
    EXPECT_TRUE(PrepareBlocks(shape.program)) << shape.program;
    ResetChecker();
    PrepareProgramText(BytesToText(shape.program));
    CheckMode = true;
    EXPECT_TRUE(MatchBlocks()) << shape.program;
    CheckMode = false;
    std::vector<std::string> found;
    for (const CheckProblem& p : ProblemList) {
      EXPECT_TRUE(p.warning) << shape.program;
      found.push_back(std::to_string(p.line) + ": " + TextToUtf8(p.message));
    }
    EXPECT_EQ(found, shape.warnings) << shape.program;
  }
  ResetChecker();
  // The second NEXT is left unpaired; a NEXT of two names closes two FORs,
  // each knowing where its name stands.
  ASSERT_TRUE(PrepareBlocks("FOR i = 1 TO 2\nNEXT\nNEXT i\n"));
  EXPECT_EQ(Partners(), (std::vector<int>{2, 1, 0}));
  ASSERT_TRUE(PrepareBlocks("FOR i = 1 TO 2\nFOR j = 1 TO 2\nNEXT j, i\n"));
  EXPECT_EQ(Partners(), (std::vector<int>{3, 3, 1}));
  EXPECT_EQ(StatementTable[1].ForNameIndex, 2);
  EXPECT_EQ(StatementTable[2].ForNameIndex, 1);
  // A stray chain's branches point on to its end; its statements are in no
  // SELECT CASE block, so its END SELECT takes no selector away.
  ASSERT_TRUE(PrepareBlocks("CASE 1\nCASE 2\nEND SELECT\nELSE\nEND IF\n"));
  EXPECT_EQ(Partners(), (std::vector<int>{2, 3, 0, 5, 0}));
  EXPECT_EQ(ChainEnds(), (std::vector<int>{3, 3, 0, 5, 0}));
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(StatementTable[i].EnclosingSelect, 0) << i;
}

TEST(MatchBlocks, TooDeepNestingFailsAtTheNextStatement) {
  std::string program;
  for (int i = 0; i < 255; ++i) program += "WHILE 1\n";
  program += "PRINT 1\n";
  EXPECT_FALSE(PrepareBlocks(program));
  EXPECT_EQ(EndStatus(), "Error in line 256: Blocks nested too deeply");
  program.clear();
  for (int i = 0; i < 254; ++i) program += "WHILE 1\n";
  for (int i = 0; i < 254; ++i) program += "WEND\n";
  EXPECT_TRUE(PrepareBlocks(program));
}

// DO loops and multi-line IFs nest at most as deep as the boards allow (20),
// counted in the routine that holds them; the 21st is refused at its line.
TEST(MatchBlocks, DoAndIfNestAsDeepAsTheBoardsAllow) {
  struct Shape {
    const char* open;
    const char* close;
    const char* refusal;
  };
  const Shape shapes[] = {
      {"DO\n", "LOOP\n", "Too many nested DO loops (the board allows 20)"},
      {"IF a THEN\n", "END IF\n", "Too many nested multi-line IFs (the board allows 20)"},
  };
  auto nested = [](const Shape& shape, int depth, const std::string& before) {
    std::string program = before;
    for (int i = 0; i < depth; ++i) program += shape.open;
    for (int i = 0; i < depth; ++i) program += shape.close;
    return program;
  };
  for (const Shape& shape : shapes) {
    EXPECT_TRUE(PrepareBlocks(nested(shape, 20, ""))) << shape.open;
    EXPECT_FALSE(PrepareBlocks(nested(shape, 21, ""))) << shape.open;
    EXPECT_EQ(EndStatus(), std::string("Error in line 21: ") + shape.refusal);
    // Loops and IFs of other kinds, and those of the routine's caller, are
    // not counted.
    EXPECT_TRUE(PrepareBlocks(nested(shape, 20, "WHILE 1\nFOR i = 1 TO 2\nSELECT CASE a\nCASE 1\n") +
                              "END SELECT\nNEXT\nWEND\n"))
        << shape.open;
    EXPECT_TRUE(PrepareBlocks(std::string(shape.open) + "SUB s\n" + nested(shape, 20, "") + "END SUB\n" +
                              shape.close))
        << shape.open;
  }
  // A single-line IF opens no block.
  std::string program;
  for (int i = 0; i < 20; ++i) program += "IF a THEN\n";
  program += "IF a THEN b = 1\n";
  for (int i = 0; i < 20; ++i) program += "END IF\n";
  EXPECT_TRUE(PrepareBlocks(program));
}

TEST(MatchBlocks, CheckModeFilesAProblemInstead) {
  ResetChecker();
  ResetLoader();
  ClearError();
  LastEndStatus.clear();
  PrepareProgramText(u"PRINT 1\nLOOP\n");
  CheckMode = true;
  EXPECT_FALSE(MatchBlocks());
  CheckMode = false;
  ASSERT_EQ(ProblemList.size(), 1u);
  EXPECT_EQ(ProblemList[0].line, 2);
  EXPECT_EQ(TextToUtf8(ProblemList[0].message), "LOOP without DO");
  EXPECT_TRUE(LastEndStatus.empty());
  ResetChecker();
}

// A fault inside a TYPE block or in a routine's header is no pairing fault: a
// check reports it and goes on pairing, a run stops at it.
TEST(MatchBlocks, CheckGoesOnPastTypeAndHeaderFaults) {
  const char* program = "TYPE pt\nx AS nothere\nEND TYPE\nSUB s a b\nEND SUB\nLOOP\n";
  ResetChecker();
  ResetLoader();
  ClearError();
  PrepareProgramText(BytesToText(program));
  CheckMode = true;
  EXPECT_FALSE(MatchBlocks());
  CheckMode = false;
  std::vector<std::string> found;
  for (const CheckProblem& p : ProblemList) found.push_back(std::to_string(p.line) + ": " + TextToUtf8(p.message));
  EXPECT_EQ(found, (std::vector<std::string>{
                       "2: Structure type not found (a TYPE used inside another must be defined first)",
                       "4: Syntax error near 'b'", "6: LOOP without DO"}));
  ResetChecker();
  EXPECT_FALSE(PrepareBlocks(program));
  EXPECT_EQ(EndStatus(), "Error in line 2: Structure type not found (a TYPE used inside another must be defined first)");
  EXPECT_FALSE(PrepareBlocks("SUB s a b\nEND SUB\nLOOP\n"));
  EXPECT_EQ(EndStatus(), "Error in line 1: Syntax error near 'b'");
}

// The scan reads the names the top-level DIM and CONST statements will
// declare, with their types; nothing is declared and no option set.
TEST(PrescanGlobals, ReadsTopLevelDeclarationsWithoutRunningThem) {
  ASSERT_TRUE(PrepareBlocks(
      "TYPE pt\nx AS INTEGER\nEND TYPE\nOPTION BASE 1\nDIM a(10), b(2, 3) AS STRING\nIF 0 THEN\nDIM c\nENDIF\n"
      "SUB s\nDIM z\nEND SUB\nOPTION DEFAULT INTEGER\nDIM INTEGER d, e AS STRING\nDIM f$(2) LENGTH 5, g\n"
      "DIM AS FLOAT h : DIM p AS pt, a(3)\nCONST k = 1, m = \"x\", n = CHR$(65) + \"b\", q! = 2, r$ = \"y\"\n"));
  ClearError();
  PrescanGlobals();
  std::vector<std::string> read;
  for (const DeclaredGlobal& d : DeclaredGlobals) read.push_back(U(d.Key) + " " + U(d.Type));
  EXPECT_EQ(read, (std::vector<std::string>{"A() FLOAT", "B() STRING", "C FLOAT", "D INTEGER", "E STRING",
                                            "F$() STRING", "G INTEGER", "H FLOAT", "P{} STRUCT", "K CONST FLOAT",
                                            "M CONST STRING", "N CONST STRING", "Q! CONST FLOAT",
                                            "R$ CONST STRING"}));
  EXPECT_EQ(FindVariable(u"A()"), nullptr);
  EXPECT_EQ(FindVariable(u"K"), nullptr);
  EXPECT_EQ(OptionBase, 0);
  EXPECT_EQ(OptionDefault, 0);
  EXPECT_FALSE(ErrorPending);
}

}  // namespace
