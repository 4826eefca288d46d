// Eight PIO state machines at 1 MHz, 5,000 steps each in a tick 5 ms long,
// must cost no more than 0.5 ms a tick together (about 12 ns a step), so a
// program that uses PIO keeps its time slices within the tick budget.
// BM_PioTick/0 runs tight loops that move data (OUT, IN, PUSH, PULL with
// autopull), /1 loops that drive claimed pins with side-set and SET; the
// second argument is the clock in MHz (at 125 MHz the machines owe more than
// a tick runs, and each call runs the tick's cap).
#include <benchmark/benchmark.h>

#include "board/pins.h"
#include "board/pio/machine.h"

namespace {

void LoadPrograms(bool pins, double clockHz) {
  ResetPioTables();
  for (PinState& p : PinTable) p = PinState();
  for (int gp = 0; gp < 8; ++gp) {
    PinTable[gp].PinMode = kPinReserved;
    PinTable[gp].PinUse = gp < 4 ? u"PIO0" : u"PIO1";
  }
  for (int block = 0; block < 2; ++block) {
    uint16_t* mem = PioProgramMemory[block];
    if (pins) {
      mem[0] = 0xE001 | (1 << 12);  // set pins, 1 side 1
      mem[1] = 0xE000;              // set pins, 0 side 0
      mem[2] = 0x0041;              // jmp x-- 1
      mem[3] = 0x0000;              // jmp 0
    } else {
      mem[0] = 0x80A0 & ~0x20;      // pull noblock (X when the FIFO is empty)
      mem[1] = 0x6028;              // out x, 8
      mem[2] = 0x4028;              // in x, 8
      mem[3] = 0x8000;              // push noblock
      mem[4] = 0x0000;              // jmp 0
    }
  }
  for (int index = 0; index < 8; ++index) {
    PioStateMachine& m = PioMachines[index];
    m.ClockHz = clockHz;
    m.PinCtrl = pins ? ((1u << 29) | ((index < 4 ? 0u : 4u) << 10) | (1u << 26) | ((index < 4 ? 1u : 5u) << 5)) : 0;
    m.ExecCtrl = 0x1F000;
    m.ShiftCtrl = 0xC0000 | (1u << 17);  // autopull
    m.Running = 1;
  }
}

int64_t StepsRun() {
  int64_t steps = 0;
  for (int index = 0; index < 8; ++index) steps += PioStepsRun[index];
  return steps;
}

void BM_PioTick(benchmark::State& state) {
  LoadPrograms(state.range(0) == 1, static_cast<double>(state.range(1)) * 1e6);
  int64_t now = 1000;
  ClockPioMachines(now);  // the first clock only starts the machines
  for (auto _ : state) {
    now += 5;
    ClockPioMachines(now);
  }
  state.SetItemsProcessed(StepsRun());
  ResetPioTables();
}
BENCHMARK(BM_PioTick)->Args({0, 1})->Args({1, 1})->Args({0, 125})->Args({1, 125})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
