// Loop state that a program's output does not show: which FOR frames stay on
// the stack, and a loop whose variable was erased inside it.
#include <gtest/gtest.h>

#include <string>

#include "interp/statements/blocks.h"
#include "interp/run/exec.h"
#include "interp/program/loader.h"
#include "interp/statements/loops.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/program/text.h"
#include "interp/values/variables.h"

namespace {

// Runs a program in-process statement by statement; gives "" when it ran to
// its end, else the error message.
std::string RunText(const std::string& program) {
  ResetLoader();
  ResetVariables();
  ResetLoopState();
  ResetExecState();
  ClearError();
  CheckMode = false;
  PrepareProgramText(BytesToText(program));
  if (!MatchBlocks()) return "pre-run: " + TextToUtf8(LastEndStatus);
  CollectDataItems();
  RunState = kRunning;
  CurrentStatement = 1;
  for (int steps = 0; steps < 100000 && CurrentStatement <= StatementCount; ++steps) {
    RunCurrentStatement();
    if (ErrorPending) {
      RunState = kStopped;
      return TextToUtf8(ErrorMessage);
    }
    CurrentStatement = NextStatement;
  }
  RunState = kStopped;
  return "";
}

double Number(const char16_t* name) {
  VariableRecord* v = FindVariable(name);
  return v ? v->Number() : -999;
}

TEST(ForFrames, ExitForDropsItsOwnFrameAndTheInnerOnes) {
  // The GOTO leaves k's frame behind; EXIT FOR of j must drop both k and j.
  EXPECT_EQ(RunText("FOR i = 1 TO 1\n"
                " FOR j = 1 TO 2\n"
                "  FOR k = 1 TO 2\n"
                "   GOTO out\n"
                "  NEXT k\n"
                "out:\n"
                "  EXIT FOR\n"
                " NEXT j\n"
                "NEXT i\n"),
            "");
  EXPECT_EQ(LoopDepth, 0);
}

TEST(ForFrames, RunningAForAgainReusesItsFrame) {
  EXPECT_EQ(RunText("c = 0\n"
                "again:\n"
                "FOR i = 1 TO 3\n"
                " FOR j = 1 TO 2\n"
                "  c = c + 1\n"
                "  IF c < 50 THEN GOTO again\n"
                " NEXT j\n"
                "NEXT i\n"),
            "");
  EXPECT_EQ(Number(u"C"), 50 + 5);
  EXPECT_EQ(LoopDepth, 0);
}

TEST(ForFrames, AnErasedLoopVariableEndsTheLoopWithAnError) {
  EXPECT_EQ(RunText("FOR i = 1 TO 3\n ERASE i\nNEXT\n"), "FOR loop variable I no longer exists");
  EXPECT_EQ(LoopDepth, 0);
  EXPECT_EQ(RunText("DIM a(3)\nFOR a(1) = 1 TO 3\n ERASE a\nNEXT\n"), "FOR loop variable A(1) no longer exists");
  // Re-made as a string under the same name: not written as a number.
  EXPECT_EQ(RunText("FOR i = 1 TO 3\n ERASE i\n DIM i AS STRING\nNEXT\n"), "FOR loop variable I no longer exists");
  // Erased after NEXT has found it on earlier rounds.
  EXPECT_EQ(RunText("FOR i = 1 TO 5\n IF i = 3 THEN ERASE i\nNEXT\n"), "FOR loop variable I no longer exists");
  EXPECT_EQ(RunText("FOR i = 1 TO 5\n IF i = 3 THEN ERASE i : DIM i AS STRING\nNEXT\n"),
            "FOR loop variable I no longer exists");
}

TEST(ForFrames, ReadAndNextDoNotKeepStaleRecords) {
  // A FOR whose bounds erase nothing still works after ERASE of another name.
  EXPECT_EQ(RunText("x = 1\nFOR i = 1 TO 2\n ERASE x\n x = 5\nNEXT\n"), "");
  EXPECT_EQ(Number(u"I"), 3);
  EXPECT_EQ(Number(u"X"), 5);
}

// Loops may stand in a part (the rest of the part, or the lines after the
// IF, are their body); the other block statements may not.
TEST(BlockStatements, RefusedInsideASingleLineIfPart) {
  const char* words[][2] = {
      {"IF 1 THEN DO", ""},
      {"IF 1 THEN LOOP", "LOOP without DO"},
      {"IF 1 THEN WHILE 1", ""},
      {"IF 1 THEN WEND", "WEND without WHILE"},
      {"IF 1 THEN SELECT CASE 1", "SELECT CASE cannot be used in a single-line IF"},
      {"IF 1 THEN IF 1 THEN", "Multi-line IF cannot be used in a single-line IF"},
      {"IF 1 THEN SUB x", "SUB cannot be used in a single-line IF"},
  };
  for (auto& w : words) EXPECT_EQ(RunText(std::string(w[0]) + "\n"), w[1]) << w[0];
}

}  // namespace
