// The PIO state machine: one instruction word at a time, the FIFOs, the pins
// a block drives and the clocking from the tick.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "board/pins.h"
#include "board/board_list.h"
#include "board/pio/machine.h"
#include "board/tick.h"
#include "interp/run/interrupts.h"
#include "interp/run/runctl.h"
#include "support/program_run.h"

namespace {

struct Regs {
  int Pc = 0;
  uint32_t X = 0, Y = 0, Isr = 0;
  int IsrCount = 0;
  uint32_t Osr = 0;
  int OsrCount = 32;
  int Delay = 0;
};

struct InstructionCase {
  const char* what;
  uint16_t word;
  uint32_t pinCtrl, execCtrl, shiftCtrl;
  Regs before;
  bool completes;
  Regs after;  // for a stall: the state must not have moved
};

constexpr uint32_t kExec = 0x1F000;   // wrap 0..31
constexpr uint32_t kShift = 0xC0000;  // both directions right, thresholds 32

class PioMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPioTables();
    ResetInterrupts();
    for (PinState& p : PinTable) p = PinState();
  }
  PioStateMachine& M(int index = 0) { return PioMachines[index]; }
  void Load(const Regs& r, int index = 0) {
    PioStateMachine& m = M(index);
    m.Pc = r.Pc;
    m.X = r.X;
    m.Y = r.Y;
    m.Isr = r.Isr;
    m.IsrCount = r.IsrCount;
    m.Osr = r.Osr;
    m.OsrCount = r.OsrCount;
    m.Delay = r.Delay;
  }
  void ClaimForPio(int gp, const char* use = "PIO0") {
    PinTable[gp].PinMode = kPinReserved;
    PinTable[gp].PinUse = T(use);
  }
};

TEST_F(PioMachineTest, InstructionTable) {
  const uint32_t outPins = (4u << 20) | 2;  // OUT_BASE 2, OUT_COUNT 4
  const std::vector<InstructionCase> cases = {
      {"jmp always", 0x0005, 0, kExec, kShift, {3}, true, {5}},
      {"jmp !x taken", 0x0027, 0, kExec, kShift, {0, 0}, true, {7}},
      {"jmp !x not taken", 0x0027, 0, kExec, kShift, {0, 1}, true, {1, 1}},
      {"jmp x-- from 0 wraps x, not taken", 0x0047, 0, kExec, kShift, {0, 0}, true, {1, 0xFFFFFFFF}},
      {"jmp x-- from 3 taken", 0x0047, 0, kExec, kShift, {0, 3}, true, {7, 2}},
      {"jmp y-- from 1 taken", 0x0087, 0, kExec, kShift, {0, 0, 1}, true, {7, 0, 0}},
      {"jmp x!=y", 0x00A7, 0, kExec, kShift, {0, 1, 2}, true, {7, 1, 2}},
      {"jmp !osre with data left", 0x00E7, 0, kExec, kShift, {0, 0, 0, 0, 0, 5, 8}, true, {7, 0, 0, 0, 0, 5, 8}},
      {"jmp !osre when empty", 0x00E7, 0, kExec, kShift, {0}, true, {1}},
      {"false jmp at wrap top goes to wrap bottom", 0x0027, 0, (3u << 12) | (1u << 7), kShift, {3, 1}, true, {1, 1}},
      {"taken jmp ignores the wrap", 0x0027, 0, (3u << 12) | (1u << 7), kShift, {3, 0}, true, {7}},
      {"set x 17 with delay 3", 0xE331, 0, kExec, kShift, {0}, true, {1, 17, 0, 0, 0, 0, 32, 3}},
      {"set y 31", 0xE05F, 0, kExec, kShift, {0}, true, {1, 0, 31}},
      {"in x 8 shift right", 0x4028, 0, kExec, kShift, {0, 0xAB}, true, {1, 0xAB, 0, 0xAB000000, 8}},
      {"in x 8 shift left", 0x4028, 0, kExec, 0x80000, {0, 0xAB}, true, {1, 0xAB, 0, 0xAB, 8}},
      {"in y 32 replaces isr", 0x4040, 0, kExec, kShift, {0, 0, 7, 5, 4}, true, {1, 0, 7, 7, 32}},
      {"in osr 8 (source 7)", 0x40E8, 0, kExec, 0x80000, {0, 0, 0, 1, 4, 0x1FF, 0}, true, {1, 0, 0, 0x1FF, 12, 0x1FF, 0}},
      {"out x 4 shift right", 0x6024, 0, kExec, kShift, {0, 0, 0, 0, 0, 0xABCD, 0}, true, {1, 0xD, 0, 0, 0, 0xABC, 4}},
      {"out x 4 shift left", 0x6024, 0, kExec, 0x40000, {0, 0, 0, 0, 0, 0xA0000001, 0}, true,
       {1, 0xA, 0, 0, 0, 0x10, 4}},
      {"out 32 shift right empties osr", 0x6020, 0, kExec, kShift, {0, 0, 0, 0, 0, 0x12345678, 0}, true,
       {1, 0x12345678, 0, 0, 0, 0, 32}},
      {"out pc", 0x60A5, 0, kExec, kShift, {0, 0, 0, 0, 0, 0x3E, 0}, true, {30, 0, 0, 0, 0, 1, 5}},
      {"out isr 3", 0x60C3, 0, kExec, kShift, {0, 0, 0, 9, 9, 5, 0}, true, {1, 0, 0, 5, 3, 0, 3}},
      {"mov x ~y", 0xA02A, 0, kExec, kShift, {0, 0, 0xF0}, true, {1, 0xFFFFFF0F, 0xF0}},
      {"mov x ::y reverses", 0xA032, 0, kExec, kShift, {0, 0, 1}, true, {1, 0x80000000, 1}},
      {"mov isr x empties the count", 0xA0C1, 0, kExec, kShift, {0, 4, 0, 0, 12}, true, {1, 4, 0, 4, 0}},
      {"mov osr x fills", 0xA0E1, 0, kExec, kShift, {0, 4}, true, {1, 4, 0, 0, 0, 4, 0}},
      {"mov pc y", 0xA0A2, 0, kExec, kShift, {0, 0, 35}, true, {3, 0, 35}},
      {"mov x status (tx level 0 below 1)", 0xA025, 0, kExec | 1, kShift, {0}, true, {1, 0xFFFFFFFF}},
      {"mov x status (tx level 0 not below 0)", 0xA025, 0, kExec, kShift, {0}, true, {1, 0}},
      {"nop", 0xA042, 0, kExec, kShift, {31}, true, {0}},
      {"pull noblock empty copies x", 0x8080, 0, kExec, kShift, {0, 9, 0, 0, 0, 1, 32}, true, {1, 9, 0, 0, 0, 9, 0}},
      {"pull block empty stalls", 0x80A0, 0, kExec, kShift, {2, 9}, false, {2, 9}},
      {"pull ifempty with data left does nothing", 0x80E0, 0, kExec, kShift, {0, 0, 0, 0, 0, 5, 4}, true,
       {1, 0, 0, 0, 0, 5, 4}},
      {"push iffull below threshold does nothing", 0x8060, 0, kExec, kShift, {0, 0, 0, 6, 8}, true, {1, 0, 0, 6, 8}},
      {"push noblock empties isr", 0x8000, 0, kExec, kShift, {0, 0, 0, 6, 8}, true, {1}},
      {"wait 1 gpio 3 while low stalls", 0x2083, 0, kExec, kShift, {4}, false, {4}},
      {"wait 0 gpio 3 while low passes", 0x2003, 0, kExec, kShift, {4}, true, {5}},
      {"wait 0 gpio 30 never passes", 0x201E, 0, kExec, kShift, {4}, false, {4}},
      {"out pins 4 with delay keeps pc order", 0x6104, outPins, kExec, kShift, {0, 0, 0, 0, 0, 0xF, 0}, true,
       {1, 0, 0, 0, 0, 0, 4, 1}},
  };
  for (const InstructionCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetPioTables();
    PioStateMachine& m = M();
    m.PinCtrl = c.pinCtrl;
    m.ExecCtrl = c.execCtrl;
    m.ShiftCtrl = c.shiftCtrl;
    Load(c.before);
    EXPECT_EQ(PioExecInstruction(0, c.word), c.completes ? 1 : 0);
    EXPECT_EQ(m.Pc, c.after.Pc);
    EXPECT_EQ(m.X, c.after.X);
    EXPECT_EQ(m.Y, c.after.Y);
    EXPECT_EQ(m.Isr, c.after.Isr);
    EXPECT_EQ(m.IsrCount, c.after.IsrCount);
    EXPECT_EQ(m.Osr, c.after.Osr);
    EXPECT_EQ(m.OsrCount, c.after.OsrCount);
    EXPECT_EQ(m.Delay, c.after.Delay);
  }
}

TEST_F(PioMachineTest, FifosHaveTheirDepthAndKeepOrder) {
  // A joined FIFO takes the other's storage; joining both leaves neither.
  const struct {
    uint32_t join;
    int tx, rx;
  } depths[] = {{0, 4, 4}, {0x40000000u, 8, 0}, {0x80000000u, 0, 8}, {0xC0000000u, 0, 0}};
  for (const auto& d : depths) {
    PioMachines[0].ShiftCtrl = kShift | d.join;
    EXPECT_EQ(PioFifoDepth(0, 0), d.tx) << std::hex << d.join;
    EXPECT_EQ(PioFifoDepth(0, 1), d.rx) << std::hex << d.join;
  }
  // With the TX FIFO joined, a push has nowhere to go: it stalls, or with
  // noblock drops the word.
  PioMachines[0].ShiftCtrl = kShift | 0x40000000u;
  EXPECT_EQ(PioExecInstruction(0, 0x8020), 0);
  EXPECT_EQ(PioExecInstruction(0, 0x8000), 1);
  EXPECT_EQ(M().RxCount, 0);
  PioMachines[0].ShiftCtrl = kShift;
  for (uint32_t v = 1; v <= 3; ++v) PioFifoPush(0, 0, v);
  EXPECT_EQ(PioFifoPop(0, 0), 1u);
  EXPECT_EQ(PioFifoPop(0, 0), 2u);
  EXPECT_EQ(M().TxCount, 1);
  // PULL takes the oldest word; PUSH blocks on a full RX FIFO.
  EXPECT_EQ(PioExecInstruction(0, 0x80A0), 1);
  EXPECT_EQ(M().Osr, 3u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(PioExecInstruction(0, 0x8020), 1);
  EXPECT_EQ(M().RxCount, 4);
  EXPECT_EQ(PioExecInstruction(0, 0x8020), 0);
  EXPECT_EQ(PioExecInstruction(0, 0x8000), 1);  // noblock drops the word
  EXPECT_EQ(M().RxCount, 4);
}

TEST_F(PioMachineTest, AutopushAndAutopullAtTheirThresholds) {
  PioStateMachine& m = M();
  // Autopush after 8 bits; autopull every 8 bits.
  m.ShiftCtrl = kShift | (1u << 16) | (1u << 17) | (8u << 20) | (8u << 25);
  m.X = 0x5A;
  EXPECT_EQ(PioExecInstruction(0, 0x4028), 1);  // in x, 8
  EXPECT_EQ(m.RxCount, 1);
  EXPECT_EQ(PioRxFifo[0][0], 0x5A000000u);
  EXPECT_EQ(m.IsrCount, 0);
  // OUT with an empty OSR and an empty TX FIFO stalls; with a word it pulls.
  EXPECT_EQ(PioExecInstruction(0, 0x6028), 0);
  PioFifoPush(0, 0, 0x1234);
  EXPECT_EQ(PioExecInstruction(0, 0x6028), 1);  // out x, 8
  EXPECT_EQ(m.X, 0x34u);
  EXPECT_EQ(PioExecInstruction(0, 0x6028), 0);  // 8 bits out: refill needed, FIFO empty
  // An IN that would reach the threshold with the RX FIFO full stalls
  // before it shifts; one that stays below the threshold completes.
  for (int i = 0; i < 3; ++i) PioFifoPush(0, 1, 0);
  EXPECT_EQ(PioExecInstruction(0, 0x4028), 0);  // in x, 8
  EXPECT_EQ(m.IsrCount, 0);
  EXPECT_EQ(m.Isr, 0u);
  EXPECT_EQ(PioExecInstruction(0, 0x4024), 1);  // in x, 4
  EXPECT_EQ(m.IsrCount, 4);
  EXPECT_EQ(PioExecInstruction(0, 0x4024), 0);
  PioFifoPop(0, 1);
  EXPECT_EQ(PioExecInstruction(0, 0x4024), 1);
  EXPECT_EQ(m.RxCount, 4);
  EXPECT_EQ(m.IsrCount, 0);
}

// Autopull: PULL with a full OSR does nothing (a barrier), and the OUT that
// empties the OSR refills it at once when the TX FIFO holds a word.
TEST_F(PioMachineTest, AutopullBarrierAndRefillOnTheEmptyingOut) {
  PioStateMachine& m = M();
  m.ShiftCtrl = kShift | (1u << 17) | (16u << 25);  // autopull every 16 bits
  for (uint32_t v : {0x11112222u, 0x33334444u, 0x55556666u}) PioFifoPush(0, 0, v);
  EXPECT_EQ(PioExecInstruction(0, 0x80A0), 1);  // pull: the OSR was empty
  EXPECT_EQ(m.Osr, 0x11112222u);
  EXPECT_EQ(PioExecInstruction(0, 0x80A0), 1);  // pull: full, nothing happens
  EXPECT_EQ(m.Osr, 0x11112222u);
  EXPECT_EQ(m.TxCount, 2);
  EXPECT_EQ(PioExecInstruction(0, 0x6028), 1);  // out x, 8: below the threshold
  EXPECT_EQ(m.X, 0x22u);
  EXPECT_EQ(PioExecInstruction(0, 0x80A0), 1);  // pull: not full, takes a word
  EXPECT_EQ(m.Osr, 0x33334444u);
  EXPECT_EQ(PioExecInstruction(0, 0x6030), 1);  // out x, 16 reaches it
  EXPECT_EQ(m.X, 0x4444u);
  EXPECT_EQ(m.Osr, 0x55556666u);
  EXPECT_EQ(m.OsrCount, 0);
  EXPECT_EQ(m.TxCount, 0);
  m.Pc = 0;
  EXPECT_EQ(PioExecInstruction(0, 0x00E9), 1);  // jmp !osre 9
  EXPECT_EQ(m.Pc, 9);
  EXPECT_EQ(PioExecInstruction(0, 0x6030), 1);  // out x, 16: empty, nothing to refill
  EXPECT_EQ(m.OsrCount, 16);
  m.Pc = 0;
  EXPECT_EQ(PioExecInstruction(0, 0x00E9), 1);  // not taken
  EXPECT_EQ(m.Pc, 1);
  EXPECT_EQ(PioExecInstruction(0, 0x80A0), 0);  // pull: empty OSR, empty FIFO
}

// PIO EXECUTE: the PC moves only when the instruction jumps, the delay is
// ignored, and an instruction that stalls is latched and retried at each
// step, before the program, until it completes.
TEST_F(PioMachineTest, ForcedInstructionKeepsThePcAndLatchesAStall) {
  PioStateMachine& m = M();
  m.Pc = 4;
  EXPECT_EQ(PioForceInstruction(0, 0xFF29), 1);  // set x, 9 [31]
  EXPECT_EQ(m.X, 9u);
  EXPECT_EQ(m.Pc, 4);
  EXPECT_EQ(m.Delay, 0);
  EXPECT_EQ(PioForceInstruction(0, 0x0007), 1);  // jmp 7
  EXPECT_EQ(m.Pc, 7);
  EXPECT_EQ(PioForceInstruction(0, 0xA0A1), 1);  // mov pc, x
  EXPECT_EQ(m.Pc, 9);
  PioProgramMemory[0][9] = 0xE03F;               // set x, 31
  EXPECT_EQ(PioForceInstruction(0, 0x80A0), 0);  // pull on an empty FIFO
  EXPECT_EQ(m.ForcedExec, 0x80A0);
  for (int i = 0; i < 3; ++i) PioStepMachine(0);
  EXPECT_EQ(m.X, 9u) << "the program waits behind the latched instruction";
  PioFifoPush(0, 0, 77);
  PioStepMachine(0);
  EXPECT_EQ(m.Osr, 77u);
  EXPECT_EQ(m.ForcedExec, -1);
  EXPECT_EQ(m.Pc, 9);
  PioStepMachine(0);
  EXPECT_EQ(m.X, 31u);
  // Resetting the machine forgets a latched instruction.
  EXPECT_EQ(PioForceInstruction(0, 0x80A0), 0);
  ResetStateMachine(0);
  EXPECT_EQ(m.ForcedExec, -1);
}

TEST_F(PioMachineTest, SideSetWithEnableBit) {
  ClaimForPio(5);
  ClaimForPio(6);
  PioStateMachine& m = M();
  m.PinCtrl = (2u << 29) | (5u << 10);  // two side-set bits from GP5
  m.ExecCtrl = kExec | (1u << 30);      // the top one is the enable bit
  EXPECT_EQ(PioExecInstruction(0, 0xA042 | (0x0F << 8)), 1);  // bit 12 clear: delay 7, no pin
  EXPECT_EQ(m.Delay, 7);
  EXPECT_EQ(PinTable[5].PinLevel, 0);
  EXPECT_EQ(PioExecInstruction(0, 0xA042 | (0x18 << 8)), 1);  // bit 12 and bit 11 set
  EXPECT_EQ(PinTable[5].PinLevel, 1);
  EXPECT_EQ(PinTable[6].PinLevel, 0);
  EXPECT_EQ(m.Delay, 0);
  // Side-set is applied even when the instruction stalls.
  EXPECT_EQ(PioExecInstruction(0, 0x80A0 | (0x10 << 8)), 0);
  EXPECT_EQ(PinTable[5].PinLevel, 0);
}

TEST_F(PioMachineTest, PinsChangeOnlyWhenClaimedForTheBlock) {
  ClaimForPio(2);
  ClaimForPio(3, "PIO1");
  PinTable[4].PinMode = kPinDout;
  PioMachines[0].PinCtrl = (3u << 26) | (2u << 5);  // SET pins GP2..GP4
  PinViewsStale = false;
  EXPECT_EQ(PioExecInstruction(0, 0xE007), 1);
  EXPECT_EQ(PinTable[2].PinLevel, 1);
  EXPECT_EQ(PinTable[3].PinLevel, 0);
  EXPECT_EQ(PinTable[4].PinLevel, 0);
  EXPECT_TRUE(PinViewsStale);
  // Pins 30 and 31 are passed over; the count wraps at 32.
  ClaimForPio(0);
  PioMachines[0].PinCtrl = (3u << 26) | (30u << 5);
  EXPECT_EQ(PioExecInstruction(0, 0xE007), 1);
  EXPECT_EQ(PinTable[0].PinLevel, 1);
  // MOV PINS with 33 out pins: bit 32 (always 0) wraps round onto GP0.
  ClaimForPio(1);
  PioMachines[0].PinCtrl = 33u << 20;
  PioMachines[0].X = 3;
  EXPECT_EQ(PioExecInstruction(0, 0xA001), 1);  // mov pins, x
  EXPECT_EQ(PinTable[0].PinLevel, 0);
  EXPECT_EQ(PinTable[1].PinLevel, 1);
}

TEST_F(PioMachineTest, IrqFlagsBetweenMachines) {
  // Machine 1: WAIT 1 IRQ 2 REL waits for flag 3 and clears it.
  EXPECT_EQ(PioExecInstruction(1, 0x20D2), 0);
  PioIrqFlags[0] = 1 << 3;
  EXPECT_EQ(PioExecInstruction(1, 0x20D2), 1);
  EXPECT_EQ(PioIrqFlags[0], 0);
  // Machine 0: IRQ WAIT 0 sets the flag and stalls until it is cleared.
  EXPECT_EQ(PioExecInstruction(0, 0xC020), 0);
  EXPECT_EQ(PioIrqFlags[0], 1);
  EXPECT_EQ(PioExecInstruction(0, 0xC020), 0);
  EXPECT_EQ(PioExecInstruction(1, 0x20C0), 1);  // WAIT 1 IRQ 0 clears it
  EXPECT_EQ(PioExecInstruction(0, 0xC020), 1);
  EXPECT_EQ(M().IrqWaiting, 0);
  EXPECT_EQ(PioIrqFlags[0], 0);
  // IRQ CLEAR; flags of another block are separate.
  PioIrqFlags[1] = 0xFF;
  EXPECT_EQ(PioExecInstruction(4, 0xC045), 1);
  EXPECT_EQ(PioIrqFlags[1], 0xDF);
}

// On an RP2350 index bits 3-4 choose this block (00), the one below (PREV,
// 01), REL (10) or the one above (NEXT, 11), PIO0 and the last block being
// neighbours; an RP2040 reads bit 4 as REL and bit 3 not at all.
TEST_F(PioMachineTest, IrqIndexModesReachNeighbourBlocks) {
  struct Case {
    bool rp2350;
    int machine;  // 0 to 11
    int index;    // bits 0-4 of IRQ SET
    int block;    // whose flags change
    int flags;
  };
  const Case cases[] = {
      {true, 0, 0x03, 0, 1 << 3},   {true, 0, 0x0B, 2, 1 << 3},  {true, 0, 0x1B, 1, 1 << 3},
      {true, 5, 0x0B, 0, 1 << 3},   {true, 5, 0x1B, 2, 1 << 3},  {true, 9, 0x1B, 0, 1 << 3},
      {true, 9, 0x0B, 1, 1 << 3},   {true, 6, 0x11, 1, 1 << 3},  {true, 6, 0x15, 1, 1 << 7},
      {false, 6, 0x11, 1, 1 << 3},  {false, 6, 0x19, 1, 1 << 3}, {false, 2, 0x09, 0, 1 << 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine * 100 + c.index);
    for (int& flags : PioIrqFlags) flags = 0;
    IsRp2350 = c.rp2350 ? 1 : 0;
    EXPECT_EQ(PioExecInstruction(c.machine, 0xC000 | c.index), 1);  // irq set
    for (int block = 0; block < kPioBlocks; ++block)
      EXPECT_EQ(PioIrqFlags[block], block == c.block ? c.flags : 0) << "block " << block;
    // WAIT 1 IRQ with the same index finds the flag where IRQ put it and
    // clears it there.
    EXPECT_EQ(PioExecInstruction(c.machine, 0x20C0 | c.index), 1);
    EXPECT_EQ(PioIrqFlags[c.block], 0);
    EXPECT_EQ(PioExecInstruction(c.machine, 0x20C0 | c.index), 0);
  }
  IsRp2350 = 0;
}

// On an RP2350 an RX FIFO joined for random access is four registers: MOV
// RXFIFO[ ], ISR writes one, chosen by Y's low two bits or by number; MOV
// OSR, RXFIFO[ ] fills the OSR from one; the FIFO itself takes no word. An
// RP2040 runs the same words as PUSH and PULL, and its FIFO keeps its depth.
TEST_F(PioMachineTest, RxFifoRegistersOnTheRp2350) {
  PioStateMachine& m = M();
  IsRp2350 = 1;
  m.ShiftCtrl = kShift | kPioRxGet | kPioRxPut;
  m.Isr = 0xCAFE;
  m.IsrCount = 16;
  m.Y = 6;
  EXPECT_EQ(PioExecInstruction(0, 0x8010), 1);  // mov rxfifo[y], isr
  EXPECT_EQ(PioExecInstruction(0, 0x801B), 1);  // mov rxfifo[3], isr
  EXPECT_EQ(PioRxFifo[0][2], 0xCAFEu);
  EXPECT_EQ(PioRxFifo[0][3], 0xCAFEu);
  EXPECT_EQ(m.Isr, 0xCAFEu);
  EXPECT_EQ(m.IsrCount, 16);
  PioRxFifo[0][1] = 0x1234;
  EXPECT_EQ(PioExecInstruction(0, 0x8099), 1);  // mov osr, rxfifo[1]
  EXPECT_EQ(m.Osr, 0x1234u);
  EXPECT_EQ(m.OsrCount, 0);
  m.Y = 3;
  EXPECT_EQ(PioExecInstruction(0, 0x8090), 1);  // mov osr, rxfifo[y]
  EXPECT_EQ(m.Osr, 0xCAFEu);
  EXPECT_EQ(PioFifoDepth(0, 1), 0);
  EXPECT_EQ(PioFifoDepth(0, 0), 4);
  EXPECT_EQ(PioExecInstruction(0, 0x8020), 0);  // push block: there is no FIFO
  EXPECT_EQ(m.RxCount, 0);
  IsRp2350 = 0;
  EXPECT_EQ(PioFifoDepth(0, 1), 4);
  m.Isr = 9;
  EXPECT_EQ(PioExecInstruction(0, 0x8018), 1);  // push
  EXPECT_EQ(m.RxCount, 1);
  EXPECT_EQ(PioFifoPop(0, 1), 9u);
}

// OUT EXEC and MOV EXEC take their own cycle and hand the instruction to the
// next one (its delay ignored); that instruction moves the PC as it says.
TEST_F(PioMachineTest, ExecutedInstructionRunsOnTheNextCycle) {
  PioStateMachine& m = M();
  // MOV EXEC of SET X, 9: nothing but the hand-over in the MOV's cycle.
  m.Y = 0xE029;
  m.Pc = 4;
  PioProgramMemory[0][4] = 0xA382;              // mov exec, y [3]
  EXPECT_EQ(PioExecInstruction(0, 0xA382), 1);  // mov exec, y [3]
  EXPECT_EQ(m.X, 0u);
  EXPECT_EQ(m.Pc, 4);
  EXPECT_EQ(m.Delay, 0);
  EXPECT_EQ(m.DeferredExec, 0xE029);
  PioStepMachine(0);
  EXPECT_EQ(m.X, 9u);
  EXPECT_EQ(m.Pc, 5);
  EXPECT_EQ(m.DeferredExec, -1);
  // A word that executes itself (MOV EXEC, Y with Y = that word) hands
  // itself on at every step: one step each, never recursing.
  m.Y = 0xA082;
  m.Pc = 0;
  EXPECT_EQ(PioExecInstruction(0, 0xA082), 1);
  EXPECT_EQ(m.DeferredExec, 0xA082);
  for (int i = 0; i < 1000; ++i) PioStepMachine(0);
  EXPECT_EQ(m.DeferredExec, 0xA082);
  EXPECT_EQ(m.Pc, 0);
  // An executed instruction that stalls is kept and retried on its own: the
  // OUT shifted once and does not run again; PC moves on from the OUT when
  // the instruction completes.
  m.DeferredExec = -1;
  m.Osr = 0xE03380A0;  // pull block, set x, 19 above it
  m.OsrCount = 0;
  m.Pc = 7;
  PioProgramMemory[0][7] = 0x60F0;
  EXPECT_EQ(PioExecInstruction(0, 0x60F0), 1);  // out exec, 16
  EXPECT_EQ(m.DeferredExec, 0x80A0);
  EXPECT_EQ(m.Osr, 0xE033u);
  for (int i = 0; i < 3; ++i) PioStepMachine(0);
  EXPECT_EQ(m.Osr, 0xE033u);
  EXPECT_EQ(m.Pc, 7);
  PioFifoPush(0, 0, 5);
  PioStepMachine(0);
  EXPECT_EQ(m.Osr, 5u);
  EXPECT_EQ(m.Pc, 8);
  // MOV EXEC likewise: the kept instruction runs, not what the source
  // holds by then.
  m.X = 0x80A0;
  EXPECT_EQ(PioExecInstruction(0, 0xA081), 1);  // mov exec, x
  EXPECT_EQ(m.DeferredExec, 0x80A0);
  m.X = 0xE02A;  // set x, 10
  PioStepMachine(0);
  EXPECT_EQ(m.X, 0xE02Au);
  EXPECT_EQ(m.DeferredExec, 0x80A0);
  // PIO EXECUTE of a MOV EXEC still runs the instruction at once.
  m.DeferredExec = -1;
  m.Y = 0xE023;  // set x, 3
  EXPECT_EQ(PioForceInstruction(0, 0xA082), 1);
  EXPECT_EQ(m.X, 3u);
}

TEST_F(PioMachineTest, StepHonoursDelayAndProgramMemory) {
  PioProgramMemory[0][0] = 0xE121;  // set x, 1 [1]
  PioProgramMemory[0][1] = 0xE022;  // set x, 2
  PioStepMachine(0);
  EXPECT_EQ(M().X, 1u);
  PioStepMachine(0);  // the delay cycle
  EXPECT_EQ(M().X, 1u);
  PioStepMachine(0);
  EXPECT_EQ(M().X, 2u);
}

class PioClockTest : public PioMachineTest {
 protected:
  void SetUp() override {
    PioMachineTest::SetUp();
    for (int i = 0; i < 32; ++i) PioProgramMemory[0][i] = 0xA042;  // nops
    M().Running = 1;
  }
  // Steps run in each of a series of ticks 5 ms apart (the first at 1000).
  std::vector<int64_t> StepsPerTick(double clockHz, int ticks) {
    M().ClockHz = clockHz;
    std::vector<int64_t> steps;
    for (int t = 0; t <= ticks; ++t) {
      const int64_t before = PioStepsRun[0];
      ClockPioMachines(1000 + 5 * t);
      if (t > 0) steps.push_back(PioStepsRun[0] - before);
      else EXPECT_EQ(PioStepsRun[0], 0) << "a machine never clocked only starts at its first tick";
    }
    return steps;
  }
};

TEST_F(PioClockTest, StepsFollowTheClockWithCarriedThousandths) {
  EXPECT_EQ(StepsPerTick(2000, 3), (std::vector<int64_t>{10, 10, 10}));
  ResetPioTables();
  M().Running = 1;
  EXPECT_EQ(StepsPerTick(500, 4), (std::vector<int64_t>{2, 3, 2, 3}));
  ResetPioTables();
  M().Running = 1;
  EXPECT_EQ(StepsPerTick(100, 4), (std::vector<int64_t>{0, 1, 0, 1}));
  ResetPioTables();
  M().Running = 1;
  // 125 MHz from the 200 MHz system clock is a divider of 1 + 153/256, which
  // gives 125.18 MHz.
  EXPECT_EQ(StepsPerTick(125e6, 2), (std::vector<int64_t>{625916, 625917}));
  ResetPioTables();
  M().Running = 1;
  EXPECT_EQ(StepsPerTick(-std::numeric_limits<double>::infinity(), 1), (std::vector<int64_t>{0}));
  EXPECT_FALSE(TickCatchingUp);
}

// A clock is the board's system clock over an 8.8 fixed-point divider of 1
// to 65536 (its fraction cut off): the steps follow that, not the clock
// asked for; a clock above the system clock runs at its whole Hz.
TEST_F(PioClockTest, StepsFollowTheDividedSystemClock) {
  struct Case {
    bool rp2350;
    double hz;
    int64_t stepsIn10s;
  };
  const Case cases[] = {
      {false, 3e6, 30001171},          // 66 + 170/256 from 200 MHz
      {false, 3051.7578125, 30517},    // 65536, the largest
      {false, 1e6, 10000000},          // 200 exactly
      {true, 1e6, 10000000},           // 150 exactly
      {true, 7e6, 70009115},           // 21 + 109/256 from 150 MHz
      {true, 2288.818359375, 22888},   // 65536
      {false, 250e6, 2000000000},      // above 200 MHz: the system clock
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    ResetPioTables();
    IsRp2350 = c.rp2350 ? 1 : 0;
    M().Running = 1;
    M().ClockHz = c.hz;
    int64_t owed = 0;
    ClockPioMachines(1000);
    for (int t = 1; t <= 10; ++t) {  // 1 s apart, the longest gap that counts
      ClockPioMachines(1000 + 1000 * t);
      owed += PioStepBacklog[0] + PioStepsRun[0];
      PioStepBacklog[0] = 0;
      PioStepsRun[0] = 0;
    }
    EXPECT_EQ(owed, c.stepsIn10s);
  }
  IsRp2350 = 0;
  EXPECT_EQ(PioSlowestClockHz(), 3051.7578125);
  IsRp2350 = 1;
  EXPECT_EQ(PioSlowestClockHz(), 2288.818359375);
  IsRp2350 = 0;
}

// Machines that owe more steps than a tick runs each run the same part of
// what they owe; the rest runs at the next ticks, and none is lost. Clocks
// above the system clock count as it; a long gap counts as 1 s.
TEST_F(PioClockTest, StepsBeyondTheSliceCapAreRunLater) {
  for (int index : {0, 1}) PioMachines[index].Running = 1;
  M(0).ClockHz = 200e6;
  M(1).ClockHz = 50e6;
  ClockPioMachines(1000);
  ClockPioMachines(1008);  // owes 1,600,000 and 400,000
  EXPECT_EQ(PioStepsRun[0], 800000);
  EXPECT_EQ(PioStepsRun[1], 200000);
  EXPECT_TRUE(TickCatchingUp);
  ClockPioMachines(1008);
  EXPECT_EQ(PioStepsRun[0], 1600000);
  EXPECT_EQ(PioStepsRun[1], 400000);
  EXPECT_FALSE(TickCatchingUp);
  ResetPioTables();
  M().Running = 1;
  M().ClockHz = 1e300;
  ClockPioMachines(1000);
  ClockPioMachines(1001);
  EXPECT_EQ(PioStepsRun[0], 200000);
  M().ClockHz = 1000;
  ClockPioMachines(6001);
  EXPECT_EQ(PioStepsRun[0], 201000);
}

// While the machines catch up, the next tick holds the clock where the last
// one was and the time slice runs no statement.
TEST_F(PioClockTest, TheBoardClockWaitsForTheMachines) {
  UseSimulatedClock(1000);
  RunState = kRunning;
  InstallPioTick();
  M().ClockHz = 1e9;  // runs at the 200 MHz system clock, no faster
  SimulationTick();
  AdvanceSimulatedClock(15);
  SimulationTick();  // owes 3,000,000 steps, runs 1,000,000
  EXPECT_TRUE(TickCatchingUp);
  std::vector<int64_t> clocks;
  for (int i = 0; i < 2; ++i) {
    AdvanceSimulatedClock(4);
    SimulationTick();
    clocks.push_back(MsClock());
  }
  EXPECT_EQ(clocks, (std::vector<int64_t>{1015, 1015}));
  EXPECT_EQ(PioStepsRun[0], 3000000);
  EXPECT_FALSE(TickCatchingUp);
  AdvanceSimulatedClock(1);
  EXPECT_EQ(MsClock(), 1016);
  RunState = kStopped;
  PioTickHook = nullptr;
  UseRealClock();
}

TEST_F(PioClockTest, HandlersBecomePendingFromTheirFifos) {
  M().ClockHz = 1000;
  PioTxHandler[0] = u"TXSUB";
  ClockPioMachines(1000);
  EXPECT_EQ(U(PioPendingInterrupt), "TXSUB");
  PioPendingInterrupt.clear();
  PioRxHandler[0] = u"RXSUB";
  PioFifoPush(0, 1, 1);
  ClockPioMachines(1001);
  EXPECT_EQ(U(PioPendingInterrupt), "RXSUB");
}

TEST_F(PioClockTest, WaitStepsTheMachineOrGivesUp) {
  PioProgramMemory[0][0] = 0xE02C;  // set x, 12
  PioProgramMemory[0][1] = 0x4020;  // in x, 32 ...
  PioProgramMemory[0][2] = 0x8020;  // push block
  EXPECT_TRUE(WaitPioFifo(0, 1));
  EXPECT_EQ(PioFifoPop(0, 1), 12u);
  // A program that never pushes: the wait ends after its bound.
  for (int i = 0; i < 32; ++i) PioProgramMemory[0][i] = 0xA042;
  EXPECT_FALSE(WaitPioFifo(0, 1));
  M().Running = 0;
  EXPECT_FALSE(WaitPioFifo(0, 1));
}

// FDEBUG's sticky flags as the RP2040 datasheet has them: a machine that
// stalls on an empty TX FIFO (PULL block, OUT with autopull) sets TXSTALL,
// one that stalls on a full RX FIFO (PUSH block, IN with autopush) RXSTALL;
// a flag stays set until a 1 is written to it or its machine is set up
// again.
TEST_F(PioClockTest, FdebugKeepsStallsUntilClearedByAOne) {
  PioProgramMemory[0][0] = 0x80A0;         // pull block
  PioProgramMemory[0][1] = 0x8020;         // push block
  M(0).ExecCtrl = 0;                        // wraps at line 0
  M(1).ExecCtrl = (1u << 12) | (1u << 7);  // wraps at line 1
  M(1).Pc = 1;
  for (int index : {0, 1}) {
    M(index).Running = 1;
    M(index).ClockHz = 1000;
  }
  ClockPioMachines(1000);
  EXPECT_EQ(PioFdebug[0], 0u);
  ClockPioMachines(1003);  // machine 0 stalls at once, machine 1 pushes 3 words
  EXPECT_EQ(PioFdebug[0], 1u << kFdebugTxStall);
  ClockPioMachines(1010);  // the 4-word RX FIFO is full
  EXPECT_EQ(M(1).RxCount, 4);
  EXPECT_EQ(PioFdebug[0], 1u << kFdebugTxStall | 1u << (kFdebugRxStall + 1));
  // Once the FIFOs move, the flags stay.
  PioFifoPush(0, 0, 5);
  while (M(1).RxCount > 0) PioFifoPop(1, 1);
  for (int index : {0, 1}) M(index).Running = 0;
  PioExecInstruction(0, 0x80A0);
  EXPECT_EQ(PioFdebug[0], 1u << kFdebugTxStall | 1u << (kFdebugRxStall + 1));
  // Writing 0 clears nothing, writing 1 clears that flag.
  PioWriteFdebug(0, ~(1u << kFdebugTxStall | 1u << (kFdebugRxStall + 1)));
  PioWriteFdebug(0, 1u << kFdebugTxStall);
  EXPECT_EQ(PioFdebug[0], 1u << (kFdebugRxStall + 1));
  ResetStateMachine(0);
  EXPECT_EQ(PioFdebug[0], 1u << (kFdebugRxStall + 1));
  ResetStateMachine(1);
  EXPECT_EQ(PioFdebug[0], 0u);

  // OUT with autopull and an empty TX FIFO; IN with autopush and a full RX FIFO.
  M(2).ShiftCtrl = kShift | 1u << 17;
  EXPECT_EQ(PioExecInstruction(2, 0x6021), 0);  // out x, 1
  M(3).ShiftCtrl = kShift | 1u << 16;
  M(3).IsrCount = 32;
  for (int i = 0; i < 4; ++i) PioFifoPush(3, 1, i);
  EXPECT_EQ(PioExecInstruction(3, 0x4021), 0);  // in x, 1
  EXPECT_EQ(PioFdebug[0], 1u << (kFdebugTxStall + 2) | 1u << (kFdebugRxStall + 3));
  ResetPioForRun();
  EXPECT_EQ(PioFdebug[0], 0u);
}

TEST_F(PioClockTest, RunResetStopsAndEmptiesButKeepsProgramAndClock) {
  M().ClockHz = 1234;
  M().Pc = 9;
  PioFifoPush(0, 0, 5);
  PioIrqFlags[0] = 3;
  PioRxHandler[0] = u"R";
  PioPendingInterrupt = u"R";
  ResetPioForRun();
  EXPECT_EQ(M().Running, 0);
  EXPECT_EQ(M().TxCount, 0);
  EXPECT_EQ(M().Pc, 9);
  EXPECT_EQ(M().ClockHz, 1234);
  EXPECT_EQ(PioProgramMemory[0][0], 0xA042);
  EXPECT_EQ(PioIrqFlags[0], 0);
  EXPECT_TRUE(PioRxHandler[0].empty());
  EXPECT_TRUE(PioPendingInterrupt.empty());
}

}  // namespace
