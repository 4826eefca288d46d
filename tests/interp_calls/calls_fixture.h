// Runs whole programs in-process through the real run control, with a
// simulated clock and an IDE stand-in whose event pump a test can script.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/services.h"
#include "interp/calls.h"
#include "interp/console_model.h"
#include "interp/eval.h"
#include "interp/ide_link.h"
#include "interp/interrupts.h"
#include "interp/loader.h"
#include "interp/parse.h"
#include "interp/runctl.h"
#include "interp/variables.h"

struct ScriptedIde : IdeLink {
  Text program;
  Text status;
  int pumps = 0;
  int breakLine = 0;
  std::function<void()> onPump;
  Text GetCodeText() override { return program; }
  void SetStatus(const Text& t) override { status = t; }
  bool LineHasBreakpoint(int line) override { return line == breakLine; }
  void PauseProgram() override { Paused = true; }
  // "Run anyway?" after the checker's findings: yes, run.
  int ShowMessageBox(const Text&, const Text&, int) override { return kAnswerYes; }
  void PumpEvents() override {
    ++pumps;
    if (onPump) onPump();
  }
};

class ProgramTest : public ::testing::Test {
 protected:
  ScriptedIde ide;
  void SetUp() override {
    ResetRunControl();
    ResetConsoleModel();
    ResetInterrupts();
    ResetCalls();
    ClearError();
    UseSimulatedClock(1000);
    SetIdeLink(&ide);
  }
  void TearDown() override {
    if (RunState != kStopped) StopRunningProgram(u"Stopped");
    SetIdeLink(nullptr);
    UseRealClock();
  }
  // Starts the program; false when it could not start.
  bool Start(const std::string& program) {
    ide.program = Utf8ToText(program);
    return RunProgram();
  }
  // Slices until the run ends (or the guard runs out); the final status.
  std::string RunToEnd(int maxSlices = 200000) {
    for (int n = 0; RunState != kStopped && n < maxSlices; ++n) {
      RunTimeSlice();
      AdvanceSimulatedClock(1);
    }
    return TextToUtf8(ide.status);
  }
  std::string Run(const std::string& program) {
    if (!Start(program)) return "not started: " + TextToUtf8(ide.status);
    return RunToEnd();
  }
  // Console lines joined with "|".
  static std::string Output() {
    std::string out;
    for (int row = 0; row < ConsoleLineCount(); ++row) {
      if (row) out += "|";
      out += TextToUtf8(ConsoleLine(row));
    }
    return out;
  }
  static double Global(const char* name) {
    auto& map = ScopeTable[0].Variables;
    auto it = map.find(Utf8ToText(name));
    return it == map.end() ? -12345 : it->second.Number;
  }
};
