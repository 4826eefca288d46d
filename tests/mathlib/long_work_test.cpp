// Long MATH computations keep serving the windows and honour Stop; a word
// that fails, or is stopped, leaves its output array as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/program_run.h"

namespace {

// Stops the program the first time the windows are served.
struct StoppingIde : IdeLink {
  int pumps = 0;
  void ServeEvents() override {
    ++pumps;
    RunState = kStopped;
  }
};

TEST(LongWork, LargeTransformServesTheWindowsAndStops) {
  ResetInterpreterTables();
  ASSERT_EQ(RunStatements({"DIM s(16383), f(1, 16383)", "MATH SET 1, s()", "MATH SET 7, f()"}), "");
  StoppingIde ide;
  SetIdeLink(&ide);
  RunState = kRunning;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunStatements({"MATH FFT s(), f()"}), "Stopped");
  const auto took = std::chrono::steady_clock::now() - start;
  SetIdeLink(nullptr);
  RunState = kStopped;
  EXPECT_GE(ide.pumps, 1);
  // A 16,384-point transform takes many seconds; stopping ends it at once.
  EXPECT_LT(took, std::chrono::seconds(3));
  EXPECT_EQ(VariableNumber("F(0,0)", -1), 7);
  EXPECT_EQ(VariableNumber("F(1,16383)", -1), 7);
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
