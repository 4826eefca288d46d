// G-code lines from arbitrary bytes, one per input line, run against a
// controller with soft limits and advanced by its tick: a refused line may
// change nothing, a taken line adds one move at most, and every position the
// tick sets stays a finite number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/devices/gcode.h"
#include "board/devices/stepper.h"
#include "interp/program/parse.h"

namespace {
struct Snapshot {
  double commanded[kStepperAxes];
  double feed, spindle;
  size_t queued;
  bool relative, inches;
};
Snapshot Take() {
  Snapshot s{};
  for (int a = 0; a < kStepperAxes; ++a) s.commanded[a] = StepperAxes[a].Commanded;
  s.feed = StepperFeed, s.spindle = StepperSpindle, s.queued = StepperQueue.size(), s.relative = StepperRelative;
  s.inches = StepperInches;
  return s;
}
bool Same(const Snapshot& a, const Snapshot& b) {
  for (int i = 0; i < kStepperAxes; ++i)
    if (a.commanded[i] != b.commanded[i]) return false;
  return a.feed == b.feed && a.spindle == b.spindle && a.queued == b.queued && a.relative == b.relative &&
         a.inches == b.inches;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetStepper();
  InitialiseStepper(kStepperDefaultBuffer);
  for (int a = 0; a < kStepperLimitedAxes; ++a) {
    StepperAxes[a].LimitMin = -500, StepperAxes[a].LimitMax = 500, StepperAxes[a].LimitsOn = a != 2;
  }
  StepperRunning = true;
  ClearError();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  int64_t now = 0;
  int lines = 0;
  while (!input.empty() && lines++ < 64) {
    const size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    const Snapshot before = Take();
    RunGcodeLine(BytesToText(line));
    const Snapshot after = Take();
    if (ErrorPending) {
      if (!Same(before, after)) std::abort();
      ClearError();
    } else if (after.queued > before.queued + 1) {
      std::abort();
    }
    now += static_cast<int64_t>(line.size()) * 37;
    StepperMotionTick(now);
    for (const StepperAxis& axis : StepperAxes)
      if (!std::isfinite(axis.Position) || !std::isfinite(axis.Commanded)) std::abort();
  }
  return 0;
}
