// The PIO state machines: one instruction at a time, clocked by the tick.
#include "board/pio/machine.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "board/board_list.h"
#include "board/pins.h"
#include "board/pio/dma.h"
#include "board/system_clock.h"
#include "board/tick.h"
#include "interp/run/interrupts.h"

PioStateMachine PioMachines[kPioMachineCount];
uint16_t PioProgramMemory[kPioBlocks][kPioProgramWords];
uint32_t PioTxFifo[kPioMachineCount][kPioFifoMax];
uint32_t PioRxFifo[kPioMachineCount][kPioFifoMax];
int PioIrqFlags[kPioBlocks];
uint32_t PioFdebug[kPioBlocks];
Text PioRxHandler[kPioMachineCount];
Text PioTxHandler[kPioMachineCount];
int64_t PioLastClock[kPioMachineCount];
int64_t PioStepRemainder[kPioMachineCount];
int64_t PioStepBacklog[kPioMachineCount];
int64_t PioStepsRun[kPioMachineCount];
bool PinViewsStale = false;
int64_t PinViewsRefreshTime = 0;

namespace {
constexpr int64_t kPinViewRefreshMs = 100;

// Pins claimed for each block (bit n = GPn). Pin modes change only between
// statements, so the mask is worked out once per tick or statement instead
// of comparing use texts at every driven pin.
uint32_t pioPinMask[kPioBlocks];

void RefreshPioPinMask() {
  static const Text kUse[kPioBlocks] = {u"PIO0", u"PIO1", u"PIO2"};
  for (int block = 0; block < kPioBlocks; ++block) {
    uint32_t mask = 0;
    for (int pin = 0; pin < kPinCount; ++pin)
      if (PinTable[pin].PinMode == kPinReserved && PinTable[pin].PinUse == kUse[block]) mask |= 1u << pin;
    pioPinMask[block] = mask;
  }
}

// Register fields the machines read.
inline int OutBase(const PioStateMachine& m) { return m.PinCtrl & 31; }
inline int SetBase(const PioStateMachine& m) { return (m.PinCtrl >> 5) & 31; }
inline int SideSetBase(const PioStateMachine& m) { return (m.PinCtrl >> 10) & 31; }
inline int InBase(const PioStateMachine& m) { return (m.PinCtrl >> 15) & 31; }
inline int OutCount(const PioStateMachine& m) { return (m.PinCtrl >> 20) & 63; }
inline int SetCount(const PioStateMachine& m) { return (m.PinCtrl >> 26) & 7; }
inline int SideSetCount(const PioStateMachine& m) { return (m.PinCtrl >> 29) & 7; }
inline int WrapBottom(const PioStateMachine& m) { return (m.ExecCtrl >> 7) & 31; }
inline int WrapTop(const PioStateMachine& m) { return (m.ExecCtrl >> 12) & 31; }
inline int JmpPin(const PioStateMachine& m) { return (m.ExecCtrl >> 24) & 31; }
inline bool SideEnable(const PioStateMachine& m) { return (m.ExecCtrl >> 30) & 1; }
inline bool AutoPush(const PioStateMachine& m) { return (m.ShiftCtrl >> 16) & 1; }
inline bool AutoPull(const PioStateMachine& m) { return (m.ShiftCtrl >> 17) & 1; }
inline bool InShiftRight(const PioStateMachine& m) { return (m.ShiftCtrl >> 18) & 1; }
inline bool OutShiftRight(const PioStateMachine& m) { return (m.ShiftCtrl >> 19) & 1; }
inline int PushThreshold(const PioStateMachine& m) {
  int t = (m.ShiftCtrl >> 20) & 31;
  return t == 0 ? 32 : t;
}
inline int PullThreshold(const PioStateMachine& m) {
  int t = (m.ShiftCtrl >> 25) & 31;
  return t == 0 ? 32 : t;
}

inline uint32_t MaskBits(int n) { return n >= 32 ? 0xFFFFFFFFu : ((1u << n) - 1); }

// One rotate instruction (the count taken modulo 32).
inline uint32_t RotateLeft(uint32_t v, int by) { return std::rotl(v, by & 31); }

// Pins base .. base+count-1 (numbers mod 32) take the low bits of value,
// but only those claimed for the block and not in keep; 30 and 31 are never
// claimed. Bits beyond 32 of a longer count are 0 and, wrapping, overwrite
// their pins. Gives the pins written (0 when there were none).
inline uint32_t DriveOwnedPins(int block, int base, int count, uint32_t value, uint32_t keep = 0) {
  const uint32_t owned = pioPinMask[block] & ~keep;
  if (owned == 0 || count <= 0) return 0;
  uint32_t levels;
  uint32_t pins;
  if (count >= 32) {
    pins = owned;
    levels = count == 32 ? RotateLeft(value, base) : 0;
    if (count < 64) {  // pins reached only by the first pass keep their bit
      const uint32_t secondPass = RotateLeft(MaskBits(count - 32), base);
      levels = RotateLeft(value, base) & ~secondPass;
    }
  } else {
    const uint32_t window = MaskBits(count);
    pins = RotateLeft(window, base) & owned;
    levels = RotateLeft(value & window, base);
  }
  const uint32_t written = pins;
  while (pins != 0) {
    const int pin = __builtin_ctz(pins);
    pins &= pins - 1;
    PinState& p = PinTable[pin];
    const int level = static_cast<int>((levels >> pin) & 1);
    PinViewsStale |= p.PinLevel != level;  // no branch: levels often alternate
    p.PinLevel = level;
  }
  return written;
}

// Pins 30 and 31 do not exist: they never read high nor meet a WAIT.
inline int PinLevelOf(int pin) { return pin < kPinCount ? PinTable[pin].PinLevel : -1; }

// The IRQ flags an index field of IRQ or WAIT IRQ names, and its flag's bit
// there. Bits 0-2 are the flag; on an RP2040 bit 4 is REL (the machine's
// number added to the low two bits, modulo 4); on an RP2350 bits 3-4 are the
// mode: 00 this block, 01 PREV (the block below, PIO0's is the last block),
// 10 REL, 11 NEXT (the block above, the last block's is PIO0).
inline int& IrqFlagsOf(int index, int block, int machine, int& bit) {
  int number = index & 7;
  const int mode = IsRp2350 ? (index >> 3) & 3 : (index & 0x10) >> 3;
  if (mode == 2) number = (number & 4) | ((number + machine) & 3);
  else if (mode == 1) block = (block + kPioBlocks - 1) % kPioBlocks;
  else if (mode == 3) block = (block + 1) % kPioBlocks;
  bit = 1 << number;
  return PioIrqFlags[block];
}

// Inlined: without side-set pins it is one test on every instruction.
// Gives the pins it drove, which a SET, OUT or MOV to pins in the same
// cycle leaves at the side-set value.
[[gnu::always_inline]] inline uint32_t ApplySideSet(int block, const PioStateMachine& m, int field, int delayBits) {
  const int s = SideSetCount(m);
  if (s < 1) return 0;
  const uint32_t side = static_cast<uint32_t>(field) >> delayBits;
  if (!SideEnable(m)) return DriveOwnedPins(block, SideSetBase(m), s, side);
  if ((field & 0x10) != 0 && s > 1) return DriveOwnedPins(block, SideSetBase(m), s - 1, side & MaskBits(s - 1));
  return 0;
}

// A stall on the TX FIFO's or the RX FIFO's side, noted in FDEBUG; gives the
// stalled instruction's result, 0.
int TxStall(int index) {
  PioDebugFlag(index, kFdebugTxStall);
  return 0;
}
int RxStall(int index) {
  PioDebugFlag(index, kFdebugRxStall);
  return 0;
}

// The level MOV from STATUS compares with STATUS_N: on an RP2040 bit 4
// chooses the TX or RX level; on an RP2350 bits 5-6 choose TX level, RX
// level or an IRQ flag of this block or its neighbour.
uint32_t StatusValue(int index, const PioStateMachine& m) {
  if (!IsRp2350) {
    const int level = ((m.ExecCtrl >> 4) & 1) ? m.RxCount : m.TxCount;
    return level < static_cast<int>(m.ExecCtrl & 15) ? 0xFFFFFFFFu : 0;
  }
  const int n = static_cast<int>(m.ExecCtrl & 31);
  switch ((m.ExecCtrl >> 5) & 3) {
    case 0: return m.TxCount < n ? 0xFFFFFFFFu : 0;
    case 1: return m.RxCount < n ? 0xFFFFFFFFu : 0;
    case 2: {
      const int block = index / kPioMachinesPerBlock;
      const int offset = (n >> 3) == 1 ? kPioBlocks - 1 : (n >> 3) == 2 ? 1 : 0;
      return (PioIrqFlags[(block + offset) % kPioBlocks] >> (n & 7)) & 1 ? 0xFFFFFFFFu : 0;
    }
    default: return 0;
  }
}

// The RP2350's MOV between the ISR or OSR and one of the RX FIFO's four
// registers, which a joined FIFO (FJOIN_RX_PUT, FJOIN_RX_GET) gives for
// random access: bit 7 chooses the direction, bit 3 an index in bits 0-1
// instead of Y's low two bits. Neither shift counter changes but the OSR's,
// which a MOV to the OSR fills.
void RxFifoRegisterMove(int index, PioStateMachine& m, int instruction) {
  const int entry = (instruction & 8) ? (instruction & 3) : static_cast<int>(m.Y & 3);
  if (instruction & 0x80) {
    m.Osr = PioRxFifo[index][entry];
    m.OsrCount = 0;
  } else {
    PioRxFifo[index][entry] = m.Isr;
  }
}

// One instruction. An OUT or MOV EXEC hands its instruction on to the
// machine's next step. A forced instruction (PIO EXECUTE) moves the PC only
// when it jumps and ignores its delay; depth 1 is an instruction that a
// forced OUT or MOV EXEC runs.
// The forced flag is a template argument so the program's own steps carry
// no test of it.
template <bool forced>
int Execute(int index, int instruction, int depth) {
  PioStateMachine& m = PioMachines[index];
  const int block = index / kPioMachinesPerBlock;
  const int machine = index % kPioMachinesPerBlock;
  const int field = (instruction >> 8) & 31;
  const int s = SideSetCount(m);
  const int delayBits = s >= 5 ? 0 : 5 - s;
  const int delay = field & static_cast<int>(MaskBits(delayBits));
  // Side-set drives its pins whether the instruction completes or stalls.
  const uint32_t sidePins = ApplySideSet(block, m, field, delayBits);

  const int bitCount = (instruction & 31) == 0 ? 32 : (instruction & 31);
  const uint32_t mask = MaskBits(bitCount);
  int jumpTo = -1;
  uint32_t execWord = 0;
  bool exec = false;

  switch ((instruction >> 13) & 7) {
    case 0: {  // JMP
      bool take = false;
      switch ((instruction >> 5) & 7) {
        case 0: take = true; break;
        case 1: take = m.X == 0; break;
        case 2: take = m.X != 0; --m.X; break;
        case 3: take = m.Y == 0; break;
        case 4: take = m.Y != 0; --m.Y; break;
        case 5: take = m.X != m.Y; break;
        case 6: take = PinLevelOf(JmpPin(m)) == 1; break;
        default: take = m.OsrCount < PullThreshold(m); break;
      }
      if (take) jumpTo = instruction & 31;
      break;
    }
    case 1: {  // WAIT
      const int polarity = (instruction >> 7) & 1;
      const int source = (instruction >> 5) & 3;
      const int idx = instruction & 31;
      if (source <= 1) {
        const int pin = source == 0 ? idx : (InBase(m) + idx) & 31;
        if (PinLevelOf(pin) != polarity) return 0;
      } else {
        int flag;
        int& flags = IrqFlagsOf(idx, block, machine, flag);
        const int set = (flags & flag) != 0 ? 1 : 0;
        if (set != polarity) return 0;
        if (polarity == 1) flags &= ~flag;
      }
      break;
    }
    case 2: {  // IN
      const int threshold = PushThreshold(m);
      if (AutoPush(m) && m.IsrCount >= threshold) {
        if (m.RxCount >= PioFifoDepth(index, 1)) return RxStall(index);
        PioFifoPush(index, 1, m.Isr);
        m.Isr = 0;
        m.IsrCount = 0;
      }
      // An IN that would reach the push threshold while the RX FIFO is full
      // stalls before it shifts anything.
      if (AutoPush(m) && m.IsrCount + bitCount >= threshold && m.RxCount >= PioFifoDepth(index, 1))
        return RxStall(index);
      uint32_t data = 0;
      switch ((instruction >> 5) & 7) {
        case 0: data = static_cast<uint32_t>(ReadPinLevels(InBase(m), bitCount)); break;
        case 1: data = m.X; break;
        case 2: data = m.Y; break;
        case 6: data = m.Isr; break;
        case 7: data = m.Osr; break;
        default: data = 0; break;
      }
      data &= mask;
      if (bitCount == 32) m.Isr = data;
      else if (InShiftRight(m)) m.Isr = (m.Isr >> bitCount) | (data << (32 - bitCount));
      else m.Isr = (m.Isr << bitCount) | data;
      m.IsrCount = m.IsrCount + bitCount > 32 ? 32 : m.IsrCount + bitCount;
      if (AutoPush(m) && m.IsrCount >= threshold) {
        PioFifoPush(index, 1, m.Isr);
        m.Isr = 0;
        m.IsrCount = 0;
      }
      break;
    }
    case 3: {  // OUT
      if (AutoPull(m) && m.OsrCount >= PullThreshold(m)) {
        if (m.TxCount == 0) return TxStall(index);
        m.Osr = PioFifoPop(index, 0);
        m.OsrCount = 0;
      }
      uint32_t data;
      if (OutShiftRight(m)) {
        data = m.Osr & mask;
        m.Osr = bitCount == 32 ? 0 : m.Osr >> bitCount;
      } else {
        data = bitCount == 32 ? m.Osr : (m.Osr >> (32 - bitCount)) & mask;
        m.Osr = bitCount == 32 ? 0 : m.Osr << bitCount;
      }
      m.OsrCount = m.OsrCount + bitCount > 32 ? 32 : m.OsrCount + bitCount;
      // Autopull refills the OSR on the cycle that empties it when the TX
      // FIFO holds a word; otherwise the next OUT stalls as above.
      if (m.TxCount > 0 && AutoPull(m) && m.OsrCount >= PullThreshold(m)) {
        m.Osr = PioFifoPop(index, 0);
        m.OsrCount = 0;
      }
      switch ((instruction >> 5) & 7) {
        // The shifted bits with zeros above them, over all OUT_COUNT pins.
        case 0: DriveOwnedPins(block, OutBase(m), OutCount(m), data, sidePins); break;
        case 1: m.X = data; break;
        case 2: m.Y = data; break;
        case 5: jumpTo = static_cast<int>(data & 31); break;
        case 6: m.Isr = data; m.IsrCount = bitCount; break;
        case 7: exec = true; execWord = data; break;
        default: break;  // NULL and PINDIRS
      }
      break;
    }
    case 4: {
      if (IsRp2350 && (instruction & 0x10)) {
        RxFifoRegisterMove(index, m, instruction);
        break;
      }
      const bool conditional = (instruction >> 6) & 1;
      const bool blocking = (instruction >> 5) & 1;
      if ((instruction & 0x80) == 0) {  // PUSH
        if (conditional && m.IsrCount < PushThreshold(m)) break;
        if (m.RxCount < PioFifoDepth(index, 1)) PioFifoPush(index, 1, m.Isr);
        else if (blocking) return RxStall(index);
        m.Isr = 0;
        m.IsrCount = 0;
      } else {  // PULL
        if (conditional && m.OsrCount < PullThreshold(m)) break;
        // With autopull a full OSR makes PULL a barrier that does nothing.
        if (m.OsrCount == 0 && AutoPull(m)) break;
        if (m.TxCount > 0) m.Osr = PioFifoPop(index, 0);
        else if (blocking) return TxStall(index);
        else m.Osr = m.X;
        m.OsrCount = 0;
      }
      break;
    }
    case 5: {  // MOV
      uint32_t value = 0;
      switch (instruction & 7) {
        case 0: value = static_cast<uint32_t>(ReadPinLevels(InBase(m), 32)); break;
        case 1: value = m.X; break;
        case 2: value = m.Y; break;
        case 5: value = StatusValue(index, m); break;
        case 6: value = m.Isr; break;
        case 7: value = m.Osr; break;
        default: value = 0; break;
      }
      switch ((instruction >> 3) & 3) {
        case 1: value = ~value; break;
        case 2: value = ReverseBits32(value); break;
        default: break;
      }
      switch ((instruction >> 5) & 7) {
        case 0: DriveOwnedPins(block, OutBase(m), OutCount(m), value, sidePins); break;
        case 1: m.X = value; break;
        case 2: m.Y = value; break;
        case 4: exec = true; execWord = value; break;
        case 5: jumpTo = static_cast<int>(value & 31); break;
        case 6: m.Isr = value; m.IsrCount = 0; break;
        case 7: m.Osr = value; m.OsrCount = 0; break;
        default: break;
      }
      break;
    }
    case 6: {  // IRQ
      int flag;
      int& flags = IrqFlagsOf(instruction & 31, block, machine, flag);
      if (instruction & 0x40) {
        flags &= ~flag;
      } else if (m.IrqWaiting) {
        if (flags & flag) return 0;
        m.IrqWaiting = 0;
      } else {
        flags |= flag;
        if (instruction & 0x20) {
          m.IrqWaiting = 1;
          return 0;
        }
      }
      break;
    }
    default: {  // SET
      const uint32_t data = instruction & 31;
      switch ((instruction >> 5) & 7) {
        case 0: DriveOwnedPins(block, SetBase(m), SetCount(m), data, sidePins); break;
        case 1: m.X = data; break;
        case 2: m.Y = data; break;
        default: break;
      }
      break;
    }
  }

  if (exec) {
    const int word = static_cast<int>(execWord & 0xFFFF);
    // In a program the OUT or MOV takes its cycle (its delay is ignored) and
    // the instruction runs on the next one, retried there while it stalls,
    // so the OUT does not shift again; the PC moves as that instruction says.
    if constexpr (!forced) {
      m.DeferredExec = word;
      return 1;
    } else {
      // PIO EXECUTE runs it at once; one level deep, a further EXEC is kept
      // for the machine's next step instead of recursing.
      if (depth >= 1) {
        m.ForcedExec = word;
        return 1;
      }
      if (!Execute<true>(index, word, depth + 1) && m.ForcedExec < 0) m.ForcedExec = word;
      return 1;
    }
  }
  if (jumpTo >= 0) m.Pc = jumpTo;
  else if (forced) return 1;
  else if (m.Pc == WrapTop(m)) m.Pc = WrapBottom(m);
  else m.Pc = (m.Pc + 1) & 31;
  if (!forced) m.Delay = delay;
  return 1;
}

void ClockPioTick(int64_t now) { ClockPioMachines(now); }

// Adds to a machine's backlog the steps its clock gives for the time since
// it was last clocked; the part of a step left over carries to the next time.
void AccrueSteps(int index, int64_t now) {
  if (PioLastClock[index] == kPioNotClocked) PioLastClock[index] = now;
  int64_t elapsed = now - PioLastClock[index];
  if (elapsed < 0) elapsed = 0;
  if (elapsed > kPioLongestGapMs) elapsed = kPioLongestGapMs;
  PioLastClock[index] = now;
  int64_t perSecond, per;
  PioClockRate(PioMachines[index].ClockHz, perSecond, per);
  // Parts of a step in 1 / (1000 * per): below 2^63 for every rate.
  const int64_t unit = 1000 * per;
  int64_t& remainder = PioStepRemainder[index];
  if (remainder >= unit) remainder = 0;  // left from a slower clock
  const int64_t total = remainder + perSecond * elapsed;
  PioStepBacklog[index] += total / unit;
  remainder = total % unit;
}
}  // namespace

double PioSlowestClockHz() { return static_cast<double>(BoardSystemClockHz()) / kPioLargestDivider; }

void PioClockRate(double clockHz, int64_t& perSecond, int64_t& per) {
  double hz = clockHz;
  if (!(hz >= 1)) hz = 1;  // also NaN
  // The divider is at least 1: a machine never runs faster than the system
  // clock (a clock kept from a faster board runs at this one's).
  const int64_t system = BoardSystemClockHz();
  if (hz > static_cast<double>(system)) hz = static_cast<double>(system);
  // The divider in 256ths (8.8 fixed point), its fraction cut off as the
  // chip's register holds it; the steps follow system clock / divider.
  perSecond = system * 256;
  per = static_cast<int64_t>(std::floor(static_cast<double>(perSecond) / hz));
}

// Setting a machine up also clears its four FDEBUG flags, as the chip's
// state machine set-up does.
void ResetStateMachine(int index) {
  PioStateMachine& m = PioMachines[index];
  PioWriteFdebug(index / kPioMachinesPerBlock, 0x01010101u << (index % kPioMachinesPerBlock));
  m.X = m.Y = m.Isr = m.Osr = 0;
  m.IsrCount = 0;
  m.OsrCount = 32;
  m.Delay = 0;
  m.IrqWaiting = 0;
  m.TxCount = m.RxCount = 0;
  m.DeferredExec = -1;
  m.ForcedExec = -1;
  for (uint32_t& word : PioRxFifo[index]) word = 0;
  StopPioDmaOf(index);
}

void PioWriteFdebug(int block, uint32_t written) {
  if (block >= 0 && block < kPioBlocks) PioFdebug[block] &= ~(written & 0x0F0F0F0Fu);
}

// A joined FIFO takes the other direction's storage: it is 8 deep and the
// other has none, so that one reads as full and empty at once. On an
// RP2350 an RX FIFO joined for random access (FJOIN_RX_GET, FJOIN_RX_PUT)
// is no FIFO any more either.
int PioFifoDepth(int index, int rx) {
  const uint32_t own = rx ? 0x80000000u : 0x40000000u;
  const uint32_t other = rx ? 0x40000000u : 0x80000000u;
  const uint32_t shift = PioMachines[index].ShiftCtrl;
  if (shift & other) return 0;
  if (rx && IsRp2350 && (shift & kPioRandomAccessRx)) return 0;
  return (shift & own) ? 8 : 4;
}

// A word the machine pushes while an RX DMA serves it goes straight to the
// DMA's array; a word it pulls lets a TX DMA top the FIFO up.
void PioFifoPush(int index, int rx, uint32_t value) {
  if (rx && index == PioDma[kPioDmaRx].Machine) return PioDmaReceive(value);
  PioStateMachine& m = PioMachines[index];
  int& count = rx ? m.RxCount : m.TxCount;
  if (count >= kPioFifoMax) return;
  (rx ? PioRxFifo : PioTxFifo)[index][count++] = value;
}

uint32_t PioFifoPop(int index, int rx) {
  PioStateMachine& m = PioMachines[index];
  int& count = rx ? m.RxCount : m.TxCount;
  if (count <= 0) return 0;
  uint32_t* fifo = (rx ? PioRxFifo : PioTxFifo)[index];
  const uint32_t value = fifo[0];
  for (int i = 1; i < count; ++i) fifo[i - 1] = fifo[i];
  --count;
  if (!rx && index == PioDma[kPioDmaTx].Machine) PioDmaRefill();
  return value;
}

int PioExecInstruction(int index, int instruction) {
  if (index < 0 || index >= kPioMachineCount) return 0;
  RefreshPioPinMask();
  return Execute<false>(index, instruction & 0xFFFF, 0);
}

int PioForceInstruction(int index, int instruction) {
  if (index < 0 || index >= kPioMachineCount) return 0;
  RefreshPioPinMask();
  PioStateMachine& m = PioMachines[index];
  const int word = instruction & 0xFFFF;
  m.ForcedExec = -1;
  if (Execute<true>(index, word, 0)) return 1;
  if (m.ForcedExec < 0) m.ForcedExec = word;
  return 0;
}

namespace {
// One clock cycle: a latched forced instruction first, then the delay, an
// instruction an EXEC handed on, or the word at Pc. 0 when the cycle
// stalled (nothing moved), else 1.
[[gnu::always_inline]] inline int StepMachine(int index) {
  PioStateMachine& m = PioMachines[index];
  // The common case first: nothing latched or handed on (both -1), no delay.
  if ((m.ForcedExec & m.DeferredExec) < 0 && m.Delay == 0)
    return Execute<false>(index, PioProgramMemory[index / kPioMachinesPerBlock][m.Pc & 31], 0);
  if (m.ForcedExec >= 0) {
    const int word = m.ForcedExec;
    m.ForcedExec = -1;
    if (Execute<true>(index, word, 0)) return 1;
    if (m.ForcedExec < 0) m.ForcedExec = word;
    return 0;
  }
  if (m.Delay > 0) {
    --m.Delay;
    return 1;
  }
  if (m.DeferredExec >= 0) {
    const int word = m.DeferredExec;
    m.DeferredExec = -1;
    if (Execute<false>(index, word, 0)) return 1;
    if (m.DeferredExec < 0) m.DeferredExec = word;
    return 0;
  }
  return Execute<false>(index, PioProgramMemory[index / kPioMachinesPerBlock][m.Pc & 31], 0);
}
}  // namespace

void PioStepMachine(int index) {
  RefreshPioPinMask();
  StepMachine(index);
}

namespace {
// Runs n steps of a machine. A machine that stalls twice running stalls
// until something outside it changes, which cannot happen while only it is
// stepped: the rest of the n steps are counted without being run.
void RunSteps(int index, int64_t n) {
  int stalls = 0;
  for (int64_t i = 0; i < n; ++i) {
    stalls = StepMachine(index) ? 0 : stalls + 1;
    if (stalls == 2) break;
  }
  PioStepsRun[index] += n;
}

// The share of its backlog each machine runs now: all of it when the
// machines together owe no more than the slice's cap, else the same part
// of each (at least one step), so that they stay in step with each other.
double BacklogShare() {
  int64_t owed = 0;
  for (int index = 0; index < kPioMachineCount; ++index)
    if (PioMachines[index].Running) owed += PioStepBacklog[index];
  return owed <= kPioStepsPerSliceCap ? 1.0 : static_cast<double>(kPioStepsPerSliceCap) / static_cast<double>(owed);
}
}  // namespace

void ClockPioMachines(int64_t now) {
  RefreshPioPinMask();
  for (int index = 0; index < kPioMachineCount; ++index)
    if (PioMachines[index].Running) AccrueSteps(index, now);
  const double share = BacklogShare();
  bool behind = false;
  for (int index = 0; index < kPioMachineCount; ++index) {
    if (!PioMachines[index].Running) continue;
    int64_t steps = PioStepBacklog[index];
    if (share < 1.0 && steps > 0) steps = std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(steps) * share));
    RunSteps(index, steps);
    PioStepBacklog[index] -= steps;
    behind |= PioStepBacklog[index] > 0;
  }
  // A DMA's end comes before the FIFO interrupts, which a TX FIFO with room
  // would raise at every tick.
  DeliverPioDmaCompletion();
  for (int index = 0; index < kPioMachineCount && PioPendingInterrupt.empty(); ++index) {
    const PioStateMachine& m = PioMachines[index];
    if (!m.Running) continue;
    if (!PioRxHandler[index].empty() && m.RxCount > 0) SetPioPendingInterrupt(PioRxHandler[index]);
    else if (!PioTxHandler[index].empty() && m.TxCount < PioFifoDepth(index, 0))
      SetPioPendingInterrupt(PioTxHandler[index]);
  }
  TickCatchingUp = behind;
  if (PinViewsStale && now >= PinViewsRefreshTime) {
    PinViewsStale = false;
    PinViewsRefreshTime = now + kPinViewRefreshMs;
    RefreshPinsInUse();
  }
}

bool WaitPioFifo(int index, int rx) {
  const PioStateMachine& m = PioMachines[index];
  auto ready = [&] { return rx ? m.RxCount > 0 : m.TxCount < PioFifoDepth(index, 0); };
  if (ready()) return true;
  if (!m.Running) return false;
  RefreshPioPinMask();
  for (int64_t i = 0; i < kPioWaitStepLimit; ++i) {
    StepMachine(index);
    ++PioStepsRun[index];
    if (ready()) return true;
  }
  return false;
}

void DrivePioPins(int block, int base, int count, uint32_t value) {
  DriveOwnedPins(block, base, count, value);
}

uint32_t ReverseBits32(uint32_t v) {
  v = ((v >> 1) & 0x55555555u) | ((v & 0x55555555u) << 1);
  v = ((v >> 2) & 0x33333333u) | ((v & 0x33333333u) << 2);
  v = ((v >> 4) & 0x0F0F0F0Fu) | ((v & 0x0F0F0F0Fu) << 4);
  v = ((v >> 8) & 0x00FF00FFu) | ((v & 0x00FF00FFu) << 8);
  return (v >> 16) | (v << 16);
}

Text PioRp2350Refusal(const Text& what) { return IsRp2350 ? Text() : what + u" needs an RP2350 board"; }

void InstallPioTick() { PioTickHook = ClockPioTick; }

void ResetPioForRun() {
  for (int i = 0; i < kPioMachineCount; ++i) {
    PioMachines[i].Running = 0;
    ResetStateMachine(i);
    PioRxHandler[i].clear();
    PioTxHandler[i].clear();
    PioLastClock[i] = kPioNotClocked;
    PioStepRemainder[i] = 0;
    PioStepBacklog[i] = 0;
  }
  ResetPioDma();
  TickCatchingUp = false;
  for (int& flags : PioIrqFlags) flags = 0;
  PioPendingInterrupt.clear();
  PinViewsStale = false;
  PinViewsRefreshTime = 0;
}

void ResetPioTables() {
  for (int i = 0; i < kPioMachineCount; ++i) {
    PioMachines[i] = PioStateMachine();
    PioStepsRun[i] = 0;
  }
  for (auto& block : PioProgramMemory)
    for (uint16_t& word : block) word = 0;
  ResetPioForRun();
}
