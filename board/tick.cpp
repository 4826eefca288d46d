// SimulationTick: the board's one clock step, run first in every time slice.
#include "board/tick.h"

#include "board/pins.h"
#include "interp/run/console_model.h"
#include "interp/run/runctl.h"

#include "interp/run/interrupts.h"
#include "interp/statements/jumps.h"

TickStep StepperMotionTickHook = nullptr;
TickStep AdcTickHook = nullptr;
TickStep SoundTickHook = nullptr;
TickStep TouchTickHook = nullptr;
TickStep PioTickHook = nullptr;
TickStep PidTickHook = nullptr;
bool TickCatchingUp = false;

namespace {
// Pins that can count (GP1 for FFIN on an RP2350, GP6 to GP9).
constexpr int kFirstCountingPin = 1;
constexpr int kLastCountingPin = 9;
constexpr int64_t kHeartbeatHalfPeriodMs = 1000;
int64_t lastTickTime = 0;

bool EndPulses(int64_t now) {
  bool changed = false;
  for (PinState& p : PinTable) {
    if (p.PulseEnd != 0 && p.PulseEnd <= now) {
      p.PulseEnd = 0;
      p.PinLevel ^= 1;
      changed = true;
    }
  }
  return changed;
}

// ON KEY for one key: the awaited key leaves the queue and the routine is due.
void ServeOnKeyAscii() {
  if (OnKeyAscii < 1 || KeyQueue.empty()) return;
  size_t at = KeyQueue.find(static_cast<char16_t>(OnKeyAscii));
  if (at == Text::npos) return;
  KeyQueue.erase(at, 1);
  OnKeyPending = true;
}

// Time while the program did not run adds nothing: the counting clock is
// forgotten then, and the first tick afterwards only sets it.
void AdvanceCountingPins(int64_t now) {
  if (CountTickTime < 0) {
    CountTickTime = now;
    return;
  }
  if (CountTickTime >= now) return;
  const double elapsed = static_cast<double>(now - CountTickTime);
  for (int gp = kFirstCountingPin; gp <= kLastCountingPin; ++gp) {
    PinState& p = PinTable[gp];
    if (p.PinMode != kPinCounting || p.CountMode != kCountCin) continue;
    double edges = (p.CountOption == 3 || p.CountOption == 5) ? 2.0 : 1.0;
    p.CountValue += elapsed * PinInputFrequency(gp) / 1000.0 * edges;
  }
  CountTickTime = now;
}

bool AdvanceHeartbeat(int64_t now) {
  if (!HeartbeatOn || now < HeartbeatNext) return false;
  HeartbeatNext = now + kHeartbeatHalfPeriodMs;
  PinTable[kLedPin].PinLevel ^= 1;
  return true;
}

void Step(TickStep hook, int64_t now) {
  if (hook != nullptr) hook(now);
}
}  // namespace

void SimulationTick() {
  if (RunState == kStopped || Paused) {
    CountTickTime = -1;
    return;
  }
  int64_t now = MsClock();
  // No statement ran since the last tick left work undone: the time since
  // then is taken off the clock, which stays where that tick was.
  if (TickCatchingUp && now > lastTickTime) {
    HoldMsClock(now - lastTickTime);
    now = lastTickTime;
  }
  lastTickTime = now;
  bool changed = EndPulses(now);
  ServeOnKeyAscii();
  AdvanceCountingPins(now);
  Step(StepperMotionTickHook, now);
  changed |= AdvanceHeartbeat(now);
  if (changed) RefreshPinsInUse();
  Step(AdcTickHook, now);
  Step(SoundTickHook, now);
  Step(TouchTickHook, now);
  Step(PioTickHook, now);
  AdvanceTickTimers(now);
  Step(PidTickHook, now);
}

void ResetTickTimerSlots() {
  ResetTickTimers();
}
