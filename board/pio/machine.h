// The simulated PIO blocks: instruction memory, the twelve state machines
// with their FIFOs and IRQ flags, executing one instruction, clocking the
// running machines from the simulation tick, and driving the pins a block
// owns. Instruction words are encoded as on the RP2040.
#pragma once
#include <cstdint>

#include "interp/program/text.h"

constexpr int kPioBlocks = 3;
constexpr int kPioMachinesPerBlock = 4;
constexpr int kPioMachineCount = kPioBlocks * kPioMachinesPerBlock;
constexpr int kPioProgramWords = 32;
constexpr int kPioFifoMax = 8;
// What the program gets from PIO READ of an empty RX FIFO: the read does not
// wait, and the chip leaves the word undefined; 0 here.
constexpr uint32_t kPioEmptyReadValue = 0;
// Most steps all machines together run in one tick (the rest waits for the
// next ticks, the board's clock held meanwhile), and in one FIFO wait of a
// statement. A gap between ticks longer than the last figure (a pause, a
// blocked host) adds no more than it.
constexpr int64_t kPioStepsPerSliceCap = 1000000;
constexpr int64_t kPioWaitStepLimit = 200000;
constexpr int64_t kPioLongestGapMs = 1000;
// A clock divider's largest value: its 16-bit integer part 0 means 65536.
constexpr double kPioLargestDivider = 65536;

struct PioStateMachine {
  int Pc = 0;
  uint32_t X = 0;
  uint32_t Y = 0;
  uint32_t Isr = 0;
  int IsrCount = 0;
  uint32_t Osr = 0;
  int OsrCount = 32;  // 32 = empty
  int Running = 0;
  double ClockHz = 0;
  uint32_t PinCtrl = 0;
  uint32_t ExecCtrl = 0x1F000;
  uint32_t ShiftCtrl = 0xC0000;
  int Delay = 0;
  int TxCount = 0;
  int RxCount = 0;
  int IrqWaiting = 0;
  // An instruction that an OUT or MOV EXEC handed on: it runs at the
  // machine's next step instead of the word at Pc, and again while it stalls.
  int DeferredExec = -1;
  // An instruction PIO EXECUTE forced on the machine that stalled: it is
  // retried at each step, before the program, until it completes.
  int ForcedExec = -1;
};

extern PioStateMachine PioMachines[kPioMachineCount];
extern uint16_t PioProgramMemory[kPioBlocks][kPioProgramWords];
extern uint32_t PioTxFifo[kPioMachineCount][kPioFifoMax];
extern uint32_t PioRxFifo[kPioMachineCount][kPioFifoMax];
extern int PioIrqFlags[kPioBlocks];
// SHIFTCTRL's RP2350 bits FJOIN_RX_GET (14) and FJOIN_RX_PUT (15): the RX
// FIFO's four entries become registers the machine reads or writes by
// index (MOV OSR, RXFIFO[ ] and MOV RXFIFO[ ], ISR) and the program writes
// or reads; with both set only the machine reaches them.
constexpr uint32_t kPioRxGet = 1u << 14;
constexpr uint32_t kPioRxPut = 1u << 15;
constexpr uint32_t kPioRandomAccessRx = kPioRxGet | kPioRxPut;
// Each block's FDEBUG register, the RP2040 datasheet's sticky flags, one bit
// per machine from the field's lowest bit: TXSTALL, a machine stalled on an
// empty TX FIFO (a blocking PULL or an OUT with autopull); TXOVER, the
// program wrote to a full TX FIFO (the word is dropped); RXUNDER, the
// program read an empty RX FIFO; RXSTALL, a machine stalled on a full RX
// FIFO (a blocking PUSH or an IN with autopush). A flag stays set until a 1
// is written to it, or its machine is set up again.
constexpr int kFdebugTxStall = 24;
constexpr int kFdebugTxOver = 16;
constexpr int kFdebugRxUnder = 8;
constexpr int kFdebugRxStall = 0;
extern uint32_t PioFdebug[kPioBlocks];
inline void PioDebugFlag(int index, int field) {
  PioFdebug[index / kPioMachinesPerBlock] |= 1u << (field + index % kPioMachinesPerBlock);
}
// A write to a block's FDEBUG: every flag written as 1 is cleared.
void PioWriteFdebug(int block, uint32_t written);
extern Text PioRxHandler[kPioMachineCount];
extern Text PioTxHandler[kPioMachineCount];
// The ms-clock time up to which a machine was clocked: PIO START sets it, so
// the machine's steps count from the statement; kPioNotClocked until then.
constexpr int64_t kPioNotClocked = -1;
extern int64_t PioLastClock[kPioMachineCount];
extern int64_t PioStepRemainder[kPioMachineCount];
// Whole steps a machine's clock has given that it has not run yet.
extern int64_t PioStepBacklog[kPioMachineCount];
extern int64_t PioStepsRun[kPioMachineCount];
extern bool PinViewsStale;
extern int64_t PinViewsRefreshTime;

// The slowest clock a state machine can have: the board's system clock
// divided by the largest divider.
double PioSlowestClockHz();
// The steps a second of a machine's clock as the fraction perSecond / per:
// the board's system clock divided by the 8.8 fixed-point divider that gives
// the clock (its fraction cut off); a clock above the system clock runs at
// its whole Hz (no divider gives it), below 1 Hz at 1 Hz.
void PioClockRate(double clockHz, int64_t& perSecond, int64_t& per);
void ResetStateMachine(int index);
int PioFifoDepth(int index, int rx);
void PioFifoPush(int index, int rx, uint32_t value);
uint32_t PioFifoPop(int index, int rx);
// One instruction on a machine: 1 when it completed, 0 when it stalled.
int PioExecInstruction(int index, int instruction);
// PIO EXECUTE: the instruction is forced on the machine at once; the PC
// moves only when the instruction jumps, its delay is ignored, and one that
// stalls is latched and retried until it completes. 1 when it completed.
int PioForceInstruction(int index, int instruction);
void PioStepMachine(int index);
// The tick's PIO step: every running machine runs the steps its clock gives
// for the time elapsed, all of them together at most kPioStepsPerSliceCap in
// one call; what is left over sets TickCatchingUp and runs at the next calls.
void ClockPioMachines(int64_t now);
// Steps a running machine until its TX FIFO has room (rx 0) or its RX FIFO
// holds a word (rx 1); false when stopped or the step bound ran out.
bool WaitPioFifo(int index, int rx);
void DrivePioPins(int block, int base, int count, uint32_t value);
uint32_t ReverseBits32(uint32_t value);
// The refusal of an RP2350 PIO addition (`what`) on an RP2040 board, which
// the run and the checker give alike; empty on an RP2350.
Text PioRp2350Refusal(const Text& what);
// Starting a machine makes sure the tick clocks the PIO blocks.
void InstallPioTick();

// The run start: every machine stopped and reset, handlers, IRQ flags and the
// pending PIO interrupt cleared (memory, clocks and registers stay).
void ResetPioForRun();
// Test support: everything back to its power-on state.
void ResetPioTables();
