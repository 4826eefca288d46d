// The check-in of long computations.
#include "interp/long_work.h"

#include <chrono>

#include "interp/parse.h"
#include "interp/ide_link.h"
#include "interp/runctl.h"

namespace {
using Clock = std::chrono::steady_clock;
// When the windows are next served. One time for every computation, so that
// a statement of many short computations (each under 50 ms) serves them as
// one long one would.
Clock::time_point nextServe{};
}  // namespace

// Serves the windows at most every 50 ms of computation.
KeepGoing WindowServingCheck() {
  // Only a running program can be stopped; a command-box line runs to its end.
  const bool running = RunState != kStopped;
  return [running]() {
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
    nextServe = Clock::now() + std::chrono::milliseconds(50);
    if (running && RunState == kStopped) {
      RaiseError("Stopped");
      return false;
    }
    return true;
  };
}
