// The check-in of long computations.
#include "interp/long_work.h"

#include <chrono>
#include <memory>

#include "interp/parse.h"
#include "interp/ide_link.h"
#include "interp/runctl.h"

// Serves the windows at most every 50 ms of the computation's time.
KeepGoing WindowServingCheck() {
  using Clock = std::chrono::steady_clock;
  // Only a running program can be stopped; a command-box line runs to its end.
  const bool running = RunState != kStopped;
  auto next = std::make_shared<Clock::time_point>(Clock::now() + std::chrono::milliseconds(50));
  return [running, next]() {
    if (Clock::now() < *next) return true;
    Ide().PumpEvents();
    *next = Clock::now() + std::chrono::milliseconds(50);
    if (running && RunState == kStopped) {
      RaiseError("Stopped");
      return false;
    }
    return true;
  };
}
