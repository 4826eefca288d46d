// Long computations inside one statement (a transform, a matrix, a sort of
// millions): they check in with the windows now and then, so Stop, Break,
// Esc and the driver's time-out reach the program while they work.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>

// A long computation's check-in: now and then it keeps the windows painting
// (Stop, Break and Esc reach the program through them); false, with the error
// raised, when the user stopped the program meanwhile. With holdAtBreak, a
// Break holds the computation where it stands until the program continues
// (or is stopped), as a FUNCTION is held.
using KeepGoing = std::function<bool()>;
KeepGoing WindowServingCheck(bool holdAtBreak = false);

// Serves the windows while the debugger holds the program (Break, a
// breakpoint inside a FUNCTION), until it continues or is stopped.
void HoldWhilePaused();

// Counts a computation's work and asks its check-in once per slice of work
// small enough (about a million steps, a millisecond or so) that the windows
// are served well within every 100 ms.
class WorkMeter {
 public:
  explicit WorkMeter(KeepGoing keepGoing) : keepGoing_(std::move(keepGoing)) {}
  // Adds `steps` of work; false once the check-in said stop.
  bool Add(uint64_t steps) {
    done_ += steps;
    if (done_ < kSlice) return true;
    return Check();
  }
  // Asks the check-in now; false once it said stop.
  bool Check() {
    done_ = 0;
    if (stopped_) return false;
    if (keepGoing_ && !keepGoing_()) stopped_ = true;
    return !stopped_;
  }

 private:
  static constexpr uint64_t kSlice = uint64_t(1) << 20;
  KeepGoing keepGoing_;
  uint64_t done_ = 0;
  bool stopped_ = false;
};
