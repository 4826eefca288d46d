// Set-up shared by the pin tests: a fresh pin table, parse and error state,
// a simulated clock the test moves by hand, and a run in progress (the tick
// only advances while a program runs).
#pragma once
#include <string>

#include "board/board_list.h"
#include "board/pins.h"
#include "board/tick.h"
#include "interp/run/interrupts.h"
#include "interp/statements/jumps.h"
#include "support/fresh_board.h"
#include "support/program_run.h"

class PinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetToFreshPico();
    ResetPinsForRun();
    UseSimulatedClock(kStart);
    RunState = kRunning;
    Paused = false;
    OnKeyAscii = 0;
  }
  void TearDown() override {
    RunState = kStopped;
    UseRealClock();
    ClearError();
  }

  static constexpr int64_t kStart = 100000;

  // Runs one handler on a statement's argument text; returns the error text.
  std::string Do(void (*handler)(TextView), const char* rest) {
    ClearError();
    handler(T(rest));
    return PendingError();
  }
  std::string SetPin(const char* rest) { return Do(SetPinCommand, rest); }
  double Eval(const char* expression) {
    ClearError();
    return EvalNumberText(T(expression));
  }
  std::string Error() const { return PendingError(); }
  void Advance(int64_t ms) { AdvanceSimulatedClock(ms); }
  std::string ModeName(int gp) { return U(PinModeName(gp)); }
};
