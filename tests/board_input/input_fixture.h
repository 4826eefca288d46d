// Programs that read the keypad, the IR receiver and the PC keyboard, run
// through the real run control on the simulated clock, with the window's
// presses made between time slices.
#pragma once
#include "board/devices/ir.h"
#include "board/devices/keydown.h"
#include "board/devices/keypad.h"
#include "board/pins.h"
#include "board/services.h"
#include "interp/run/interrupts.h"
#include "support/program_run.h"

class InputTest : public ProgramRunTest<> {
 protected:
  void ResetMore() override {
    BuildPhysicalPinMap();
    ResetPinState();
    ResetBoardServices();
    ResetInterrupts();
    KeyboardReaderHook = nullptr;
  }
  void TearDown() override {
    ProgramRunTest<>::TearDown();
    ResetBoardServices();
    KeyboardReaderHook = nullptr;
  }
  // Starts the program and runs it until it waits; false when it ended.
  // The checker's "Run anyway?" is answered Yes, so that the run itself
  // meets what the checker warned about.
  bool StartAndSettle(const std::string& program) {
    LastEndStatus.clear();
    ide.boxAnswer = kAnswerYes;
    if (!Start(program)) return false;
    RunSlices(20);
    return RunState != kStopped;
  }
  // The error the program stopped with ("" while it runs or ended cleanly).
  std::string StopReason() { return U(LastEndStatus); }
};
