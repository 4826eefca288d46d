// Long MATH computations keep serving the windows and honour Stop; a word
// that fails, or is stopped, leaves its output array as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/program_run.h"

namespace {

TEST(LongWork, LargeTransformServesTheWindowsAndStops) {
  ResetInterpreterTables();
  ASSERT_EQ(RunStatements({"DIM s(2097151), f(1, 2097151)", "MATH SET 1, s()", "MATH SET 7, f()"}), "");
  StoppingIde ide;
  SetIdeLink(&ide);
  RunState = kRunning;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunStatements({"MATH FFT s(), f()"}), "Stopped");
  const auto took = std::chrono::steady_clock::now() - start;
  SetIdeLink(nullptr);
  RunState = kStopped;
  EXPECT_GE(ide.pumps, 1);
  // A transform of 2^21 points takes a tenth of a second or more, so the
  // windows are served during it and the stop ends it; the bound only
  // catches a transform that runs on (reading the arrays takes seconds on a
  // busy machine).
  EXPECT_LT(took, std::chrono::seconds(20));
  EXPECT_EQ(VariableNumber("F(0,0)", -1), 7);
  EXPECT_EQ(VariableNumber("F(1,2097151)", -1), 7);
}

TEST(LongWork, SortOfMillionsServesTheWindowsAndStops) {
  ResetInterpreterTables();
  ASSERT_EQ(RunStatements({"DIM a(3999999)", "a(3999000) = -3999000"}), "");
  StoppingIde ide;
  SetIdeLink(&ide);
  RunState = kRunning;
  EXPECT_EQ(RunStatements({"SORT a()"}), "Stopped");
  SetIdeLink(nullptr);
  RunState = kStopped;
  EXPECT_GE(ide.pumps, 1);
  // A stopped sort leaves the array as it was.
  EXPECT_EQ(VariableNumber("A(3999000)", 1), -3999000);
  EXPECT_EQ(VariableNumber("A(0)", 0), 0);
  // Unstopped, the same sort finishes in order and stays stable.
  EXPECT_EQ(RunStatements({"DIM b(5), i(5)", "b(0) = 3", "b(1) = 1", "b(2) = 3", "b(3) = 2", "b(4) = 1", "b(5) = 0",
                           "SORT b(), i()"}),
            "");
  const double values[] = {0, 1, 1, 2, 3, 3}, positions[] = {5, 1, 4, 3, 0, 2};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(VariableNumber("B(" + std::to_string(k) + ")", -1), values[k]) << k;
    EXPECT_EQ(VariableNumber("I(" + std::to_string(k) + ")", -1), positions[k]) << k;
  }
  // Long enough to be merged from sorted runs: still in order, still stable.
  EXPECT_EQ(RunStatements({"DIM c(5000), j(5000)", "c(10) = 1", "c(3000) = 1", "c(4999) = -1", "SORT c(), j()"}), "");
  const int at[] = {0, 1, 11, 3000, 4998, 4999, 5000}, from[] = {4999, 0, 11, 3001, 5000, 10, 3000};
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(VariableNumber("J(" + std::to_string(at[k]) + ")", -1), from[k]) << at[k];
}

TEST(LongWork, FailuresLeaveTheOutputAsItWas) {
  ResetInterpreterTables();
  ASSERT_EQ(RunStatements({"DIM a(2), b(2), o(2), m(1, 1), i(1, 1)", "a(0) = 1", "a(1) = 2", "a(2) = 3", "b(0) = 1",
                           "b(2) = 1", "MATH SET 9, o()", "MATH SET 9, i()", "m(0, 0) = 1", "m(1, 0) = 2", "m(0, 1) = 2",
                           "m(1, 1) = 4"}),
            "");
  struct Case {
    const char* statement;
    const char* error;
  } cases[] = {
      {"MATH C_DIV a(), b(), o()", "Divide by zero"},
      {"MATH M_INVERSE m(), i()", "Determinant of the matrix is zero"},
      {"MATH FFT a(), o()", "MATH FFT: the number of samples must be a power of 2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunStatements({c.statement}), c.error) << c.statement;
    for (const char* key : {"O(0)", "O(1)", "O(2)", "I(0,0)", "I(1,1)"})
      EXPECT_EQ(VariableNumber(key, -1), 9) << c.statement << " " << key;
  }
}

}  // namespace
