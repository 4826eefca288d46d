// The check-in of long computations.
#include "interp/run/long_work.h"

#include <chrono>
#include <thread>

#include "interp/run/commandbox.h"
#include "interp/program/parse.h"
#include "interp/run/ide_link.h"
#include "interp/run/runctl.h"

namespace {
using Clock = std::chrono::steady_clock;
// When the windows are next served. One time for every computation, so that
// a statement of many short computations (each under 50 ms) serves them as
// one long one would.
Clock::time_point nextServe{};
}  // namespace

void HoldWhilePaused() {
  // A command-box line runs while the program is paused: holding it here
  // would wait for a Continue that only the finished line lets the user give.
  if (CommandBoxActive) return;
  while (Paused && RunState != kStopped) {
    Ide().PumpEvents();
    if (Paused && RunState != kStopped) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Serves the windows at most every 50 ms of computation.
KeepGoing WindowServingCheck(bool holdAtBreak) {
  // Only a running program can be stopped; a command-box line runs to its end.
  const bool running = RunState != kStopped;
  return [running, holdAtBreak]() {
    // Once the program was stopped (or an error ended the statement), every
    // computation of the statement gives up at its next check.
    if (ErrorPending) return false;
    if (running && RunState == kStopped) {
      RaiseError("Stopped");
      return false;
    }
    const Clock::time_point now = Clock::now();
    if (now < nextServe) return true;
    Ide().PumpEvents();
    if (holdAtBreak && running) HoldWhilePaused();
    nextServe = Clock::now() + std::chrono::milliseconds(50);
    if (running && RunState == kStopped) {
      RaiseError("Stopped");
      return false;
    }
    return true;
  };
}
