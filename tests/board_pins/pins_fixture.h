// Set-up shared by the pin tests: a fresh pin table, parse and error state,
// a simulated clock the test moves by hand, and a run in progress (the tick
// only advances while a program runs).
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "board/board_list.h"
#include "board/pins.h"
#include "board/tick.h"
#include "interp/console_model.h"
#include "interp/eval.h"
#include "interp/exec.h"
#include "interp/interrupts.h"
#include "interp/jumps.h"
#include "interp/loader.h"
#include "interp/parse.h"
#include "interp/pending_handlers.h"
#include "interp/runctl.h"
#include "interp/variables.h"

inline Text T(const char* s) { return Utf8ToText(s); }
inline std::string U(const Text& t) { return TextToUtf8(t); }

class PinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetParseState();
    ClearError();
    ResetVariables();
    ResetLoader();
    ResetInterrupts();
    ResetConsoleModel();
    SubMap.clear();
    IsWebMite = 0;
    IsRp2350 = 0;
    BuildPhysicalPinMap();
    for (PinState& p : PinTable) p = PinState();
    ResetPinState();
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
  std::string Do(void (*handler)(const Text&), const char* rest) {
    ClearError();
    handler(T(rest));
    return ErrorPending ? U(ErrorMessage) : std::string();
  }
  std::string SetPin(const char* rest) { return Do(SetPinCommand, rest); }
  double Eval(const char* expression) {
    ClearError();
    return EvalNumberText(T(expression));
  }
  std::string Error() const { return ErrorPending ? U(ErrorMessage) : std::string(); }
  void Advance(int64_t ms) { AdvanceSimulatedClock(ms); }
  std::string ModeName(int gp) { return U(PinModeName(gp)); }
};
