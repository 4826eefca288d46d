// The simulation tick runs at the start of every time slice, so its cost must
// stay small and constant: a slice with every pin in use and four SETTICK
// timers armed may cost at most 2 % more than a slice with an idle board.
// BM_Slice/0 and BM_Slice/1 compare the two whole slices (2,000 statements
// each); BM_Tick/0 and BM_Tick/1 show the tick alone.
#include <benchmark/benchmark.h>

#include "board/pins.h"
#include "board/tick.h"
#include "interp/run/ide_link.h"
#include "interp/run/interrupts.h"
#include "interp/run/runctl.h"

namespace {

struct BenchIde : IdeLink {
  Text program;
  Text GetCodeText() override { return program; }
};

// Every pin busy: counting pins, the heartbeat, PWM and outputs with pulses
// that end far in the future, and four timers that are armed but not yet due.
void FillTheBoard() {
  const int64_t far = MsClock() + 1000000000;
  for (int gp = 0; gp < kPinCount; ++gp) {
    PinState& p = PinTable[gp];
    p.PinMode = gp % 2 == 0 ? kPinPwm : kPinDout;
    p.PulseEnd = p.PinMode == kPinDout ? far : 0;
  }
  for (int gp = 6; gp <= 9; ++gp) {
    PinTable[gp].PinMode = kPinCounting;
    PinTable[gp].CountMode = kCountCin;
    PinTable[gp].CountOption = 3;
    PinTable[gp].PinVolts = 1.98;
    PinTable[gp].PulseEnd = 0;
  }
  PinTable[kLedPin].PinMode = kPinDout;
  HeartbeatOn = 1;
  HeartbeatNext = far;
  for (int t = 1; t <= kTickTimers; ++t) {
    TickPeriod[t] = 1000000;
    TickNextDue[t] = far;
  }
}

void BM_Slice(benchmark::State& state) {
  BenchIde ide;
  ide.program = u"X = 0\nDO\n  X = X + 1\nLOOP\n";
  SetIdeLink(&ide);
  UseSimulatedClock(1000);
  if (!RunProgram()) {
    SetIdeLink(nullptr);
    state.SkipWithError("the program does not start");
    return;
  }
  if (state.range(0) == 1) FillTheBoard();
  long long statements = 0;
  for (auto _ : state) {
    int before = StepRan;
    AdvanceSimulatedClock(1);
    RunTimeSlice();
    statements += StepRan - before;
  }
  state.SetItemsProcessed(statements);
  StopRunningProgram(u"Stopped");
  SetIdeLink(nullptr);
  UseRealClock();
}
BENCHMARK(BM_Slice)->Arg(0)->Arg(1);

void BM_Tick(benchmark::State& state) {
  UseSimulatedClock(1000);
  ResetPinState();
  RunState = kRunning;
  if (state.range(0) == 1) FillTheBoard();
  for (auto _ : state) {
    AdvanceSimulatedClock(1);
    SimulationTick();
  }
  RunState = kStopped;
  ResetPinState();
  UseRealClock();
}
BENCHMARK(BM_Tick)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
