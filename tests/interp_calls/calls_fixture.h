// Runs whole programs in-process through the real run control, with a
// simulated clock and an IDE stand-in whose event pump a test can script.
#pragma once
#include <string>

#include "board/services.h"
#include "interp/statements/calls.h"
#include "interp/run/interrupts.h"
#include "support/program_run.h"

class ProgramTest : public ProgramRunTest<> {
 protected:
  void SetUp() override {
    // "Run anyway?" after the checker's findings: yes, run.
    ide.boxAnswer = kAnswerYes;
    ProgramRunTest::SetUp();
  }
  void ResetMore() override {
    ResetInterrupts();
    ResetCalls();
  }
  // Slices until the run ends (or the guard runs out); the final status.
  std::string RunToEnd(int maxSlices = 200000) {
    RunSlices(maxSlices);
    return U(ide.status);
  }
  std::string Run(const std::string& program) {
    if (!Start(program)) return "not started: " + U(ide.status);
    return RunToEnd();
  }
  static double Global(const char* name) {
    auto& map = ScopeTable[0].Variables;
    auto it = map.find(BytesToText(name));
    return it == map.end() ? -12345 : it->second.Number();
  }
};
