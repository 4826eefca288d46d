// Set-up shared by the periphery device tests: fresh interpreter tables, pin
// table and devices, a simulated clock the test moves by hand, and the
// Activity lines a test can read back.
#pragma once
#include <string>
#include <vector>

#include "board/board_list.h"
#include "board/pico_view.h"
#include "board/pins.h"
#include "board/services.h"
#include "interp/run/interrupts.h"
#include "support/fresh_board.h"
#include "support/program_run.h"

inline std::vector<std::string> ActivitySeen;

class PeripheryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetToFreshPico();
    ResetBoardServices();
    UseSimulatedClock(kStart);
    ActivitySeen.clear();
    ActivityLogHook = [](const Text& line) { ActivitySeen.push_back(U(line).substr(10)); };
  }
  void TearDown() override {
    ActivityLogHook = nullptr;
    ResetBoardServices();
    UseRealClock();
    ClearError();
  }

  static constexpr int64_t kStart = 100000;

  // Runs statements one after another; the first error, or "".
  std::string Run(std::initializer_list<const char*> statements) { return RunStatements(statements); }
  std::string Run(const std::string& statement) { return RunStatements(std::vector<std::string>{statement}); }
};
