// The PIO statement and the PIO( ) function: loading, configuring, starting
// and feeding the state machines of the simulated PIO blocks.
#include <cmath>
#include <vector>

#include "board/pio/assembler.h"
#include "board/pio/dma.h"
#include "board/pio/machine.h"
#include "board/system_clock.h"
#include "board/services.h"
#include "interp/expressions/command_args.h"
#include "interp/values/arrays.h"
#include "interp/statements/arrays_ops.h"
#include "interp/expressions/eval.h"
#include "interp/run/interrupts.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/run/runctl.h"
#include "interp/statements/simmemory.h"
#include "interp/expressions/sysvalues.h"
#include "interp/values/variable_map.h"

namespace {
const char16_t kPioUsage[] =
    u"Use PIO ASSEMBLE | PROGRAM | CLEAR | INIT MACHINE | START | STOP | EXECUTE | WRITE | READ | INTERRUPT | DMA | "
    u"CONFIGURE";
const char16_t kFunctionUsage[] =
    u"Use PIO(PINCTRL | EXECCTRL | SHIFTCTRL ... ), PIO(FSTAT | FLEVEL | FDEBUG pio) or PIO(.WRAP [TARGET])";
const char16_t kDmaUsage[] =
    u"Use PIO DMA RX | TX pio, sm, nbr, array%() [, interrupt] [, transfersize] [, loopbackcount] or PIO DMA RX | TX "
    u"OFF";

int HighestBlock() { return IsRp2350 ? 2 : 1; }

int64_t EvalRounded() { return RoundHalfAway(EvalNumber()); }

// A whole number as text, for values that may be huge or not a number.
Text WholeText(double value) {
  if (!std::isfinite(value)) return value != value ? Text(u"0") : Text(value > 0 ? u"inf" : u"-inf");
  return IntToText(RoundHalfAway(std::floor(value)));
}

// A block number read (the statement's through its kept list, PIO( )'s
// from the text): the block, or -1 after the message.
int CheckedBlock(int64_t block) {
  if (ErrorPending) return -1;
  if (block < 0 || block > HighestBlock()) {
    RaiseError(u"PIO must be 0 to " + IntToText(HighestBlock()));
    return -1;
  }
  return static_cast<int>(block);
}
int ParsePioNumber() { return CheckedBlock(EvalRounded()); }
int ParsePioNumber(CommandArguments& a) { return CheckedBlock(a.Rounded()); }

// A block and a state machine read: the machine's index, or -1.
int CheckedMachine(int64_t block, int64_t sm) {
  if (ErrorPending) return -1;
  if (block < 0 || block > HighestBlock() || sm < 0 || sm > 3) {
    RaiseError(u"PIO must be 0 to " + IntToText(HighestBlock()) + u" and the state machine 0 to 3");
    return -1;
  }
  return static_cast<int>(block * 4 + sm);
}

int ParsePioSmArgs(TextView usage) {
  const int64_t block = EvalRounded();
  if (ErrorPending || !ExpectComma(usage)) return -1;
  return CheckedMachine(block, EvalRounded());
}

int ParsePioSmArgs(CommandArguments& a, TextView usage) {
  const int64_t block = a.Rounded();
  if (ErrorPending || !a.ExpectComma(usage)) return -1;
  return CheckedMachine(block, a.Rounded());
}

// A routine name, or 0 for none; "" after an error too (check ErrorPending).
// A name standing alone is taken as kept, "name()" from the text.
Text ParsePioInterruptTarget(CommandArguments& a) {
  if (a.Peek() == u'0') {
    a.Number();
    return Text();
  }
  const Text name = a.InterruptTarget();
  if (!RoutineOrLabelExists(name)) {
    RaiseError(u"There is no SUB or label " + name);
    return Text();
  }
  return name;
}

// A register argument of PIO( ): a GP pin, a number, or the default when
// the argument is left out.
int64_t ParseOptionalPin(int64_t fallback) {
  const char16_t c = PeekCode();
  if (c == u',' || c == u')') return fallback;
  if ((c == u'G' || c == u'g') && ParsePos < ParseEnd) {
    const char16_t p = ParseText[ParsePos];
    if (p == u'P' || p == u'p') {
      const int gp = ParsePinArg();
      return gp < 0 ? 0 : gp;
    }
  }
  return EvalRounded();
}

// A state machine's clock in Hz: a finite number above 0, kept as given,
// that the clock divider (1 to 65536) can make from the board's system
// clock: from the system clock / 65536 up to the system clock itself.
double ReadPioClock(CommandArguments& a, const Text& statement) {
  const double clock = a.Number();
  const double slowest = PioSlowestClockHz();
  const int64_t fastest = BoardSystemClockHz();
  if (!ErrorPending && !(std::isfinite(clock) && clock > 0))
    RaiseError(statement + u": the clock must be a finite number of Hz above 0");
  else if (!ErrorPending && !(clock >= slowest && clock <= double(fastest)))
    RaiseError(statement + u": the clock must be " + ShortNumberText(slowest) + u" to " + IntToText(fastest) +
               u" Hz (the system clock)");
  return clock;
}

uint32_t Low32(int64_t v) { return static_cast<uint32_t>(static_cast<uint64_t>(v)); }

void StopAndReset(int index) {
  PioMachines[index].Running = 0;
  ResetStateMachine(index);
}

// A line of a block's instruction memory, 0 to 31: a larger number would
// wrap to another line. False after the statement's message.
bool CheckProgramLine(const Text& what, int64_t line) {
  if (line >= 0 && line < kPioProgramWords) return true;
  RaiseError(what + u" must be 0 to 31");
  return false;
}

// The RP2350's PIO additions are refused on an RP2040 board.
bool RequireRp2350(const Text& what) {
  const Text refusal = PioRp2350Refusal(what);
  if (refusal.empty()) return true;
  RaiseError(refusal);
  return false;
}

// PIO START, and a DMA that starts its machine: the machine's steps count
// from now.
void StartMachine(int index) {
  PioStateMachine& m = PioMachines[index];
  m.Running = 1;
  PioLastClock[index] = MsClock();
  PioStepRemainder[index] = 0;
  PioStepBacklog[index] = 0;
  PioStepsRun[index] = 0;
  InstallPioTick();
  LogActivity(u"PIO START " + IntToText(index / 4) + u", " + IntToText(index % 4) + u" at " + WholeText(m.ClockHz) +
              u" Hz from line " + IntToText(m.Pc));
}

void ProgramCommand() {
  if (MatchKeptWord({u"LINE"}) == 0) {
    CommandArguments a;
    const TextView usage = u"Use PIO PROGRAM LINE pio, line, instruction";
    const int block = ParsePioNumber(a);
    if (block < 0 || !a.ExpectComma(usage)) return;
    const int64_t line = a.Rounded();
    if (ErrorPending || !CheckProgramLine(u"PIO PROGRAM LINE: the line", line) || !a.ExpectComma(usage)) return;
    const int64_t word = a.Rounded();
    a.ExpectEnd();
    if (ErrorPending) return;
    PioProgramMemory[block][line] = static_cast<uint16_t>(word & 0xFFFF);
    return;
  }
  CommandArguments a;
  const int block = ParsePioNumber(a);
  if (block < 0 || !a.ExpectComma(u"Use PIO PROGRAM pio, array%()")) return;
  std::vector<int64_t> values;
  int scope = 0;
  VariableRecord* desc = a.WholeArray(scope);
  const int64_t count = desc == nullptr ? -1 : GetIntegerArrayOf(*desc, values);
  if (count < 0 || ErrorPending) return;
  a.ExpectEnd();
  if (ErrorPending) return;
  for (int64_t i = 0; i < count && i < 8; ++i) {
    const uint64_t packed = static_cast<uint64_t>(values[size_t(i)]);
    for (int w = 0; w < 4; ++w) PioProgramMemory[block][i * 4 + w] = static_cast<uint16_t>(packed >> (16 * w));
  }
}

void ClearCommand(CommandArguments& a) {
  const int block = ParsePioNumber(a);
  if (block < 0) return;
  a.ExpectEnd();
  if (ErrorPending) return;
  for (uint16_t& word : PioProgramMemory[block]) word = 0;
  for (int sm = 0; sm < 4; ++sm) {
    const int index = block * 4 + sm;
    StopAndReset(index);
    PioRxHandler[index].clear();
    PioTxHandler[index].clear();
  }
  PioIrqFlags[block] = 0;
}

void InitMachineCommand() {
  const TextView usage = u"Use PIO INIT MACHINE pio, sm, clock [, pinctrl] [, execctrl] [, shiftctrl] [, start]";
  if (MatchKeptWord({u"MACHINE"}) != 0) {
    RaiseError(usage);
    return;
  }
  CommandArguments a;
  const int index = ParsePioSmArgs(a, usage);
  if (index < 0 || !a.ExpectComma(usage)) return;
  const double clock = ReadPioClock(a, u"PIO INIT MACHINE");
  if (ErrorPending) return;
  // pinctrl, execctrl, shiftctrl and the start line, each as a machine
  // without them has it.
  int64_t values[4] = {0, 0x1F000, 0xC0000, 0};
  for (int k = 0; k < 4 && a.MatchComma(); ++k) {
    if (a.Peek() == u',') continue;
    values[k] = a.Rounded();
    if (ErrorPending) return;
  }
  a.ExpectEnd();
  if (ErrorPending || !CheckProgramLine(u"PIO INIT MACHINE: the start line", values[3])) return;
  PioStateMachine& m = PioMachines[index];
  m.ClockHz = clock;
  m.PinCtrl = Low32(values[0]);
  m.ExecCtrl = Low32(values[1]);
  m.ShiftCtrl = Low32(values[2]);
  m.Pc = static_cast<int>(values[3]);
  StopAndReset(index);
}

void StartStopCommand(CommandArguments& a, bool start) {
  const int index = ParsePioSmArgs(a, start ? u"Use PIO START pio, sm" : u"Use PIO STOP pio, sm");
  if (index < 0) return;
  a.ExpectEnd();
  if (ErrorPending) return;
  if (start) return StartMachine(index);
  PioStateMachine& m = PioMachines[index];
  m.Running = 0;
  PioLastClock[index] = kPioNotClocked;
  PioStepRemainder[index] = 0;
  PioStepBacklog[index] = 0;
  LogActivity(u"PIO STOP " + IntToText(index / 4) + u", " + IntToText(index % 4) + u": " +
              IntToText(PioStepsRun[index]) + u" instructions run, stopped at line " + IntToText(m.Pc) + u", X=" +
              IntToText(m.X) + u", delay " + IntToText(m.Delay));
}

void ExecuteCommand(CommandArguments& a) {
  const TextView usage = u"Use PIO EXECUTE pio, sm, instruction";
  const int index = ParsePioSmArgs(a, usage);
  if (index < 0 || !a.ExpectComma(usage)) return;
  const int64_t word = a.Rounded();
  a.ExpectEnd();
  if (ErrorPending) return;
  PioForceInstruction(index, static_cast<int>(word & 0xFFFF));
}

// A word the program writes to the TX FIFO once it has waited for room. A
// FIFO still full notes TXOVER, as the chip does for the word it drops, and
// stops the program.
bool PushWaiting(int index, double value) {
  if (!WaitPioFifo(index, 0)) {
    PioDebugFlag(index, kFdebugTxOver);
    RaiseError(u"PIO WRITE: the TX FIFO is full and state machine " + IntToText(index % 4) +
               u" isn't emptying it (a real Pico would wait for ever)");
    return false;
  }
  PioFifoPush(index, 0, Low32(RoundHalfAway(value)));
  return true;
}

// PIO READ does not wait: a word from the RX FIFO, or kPioEmptyReadValue at
// once (noted as RXUNDER) when the machine has pushed nothing by now.
uint32_t PopWithoutWaiting(int index) {
  if (PioMachines[index].RxCount > 0) return PioFifoPop(index, 1);
  PioDebugFlag(index, kFdebugRxUnder);
  return kPioEmptyReadValue;
}

// "pio, sm, count" of the FIFO statements: the machine's index, or -1.
int ParseFifoHead(CommandArguments& a, TextView usage, int64_t& count) {
  const int index = ParsePioSmArgs(a, usage);
  if (index < 0 || !a.ExpectComma(usage)) return -1;
  count = a.Rounded();
  return ErrorPending ? -1 : index;
}

void WriteCommand(CommandArguments& a) {
  int64_t count = 0;
  const int index = ParseFifoHead(a, u"Use PIO WRITE pio, sm, count, data [, data ...]", count);
  if (index < 0) return;
  int64_t written = 0;
  while (written < count && a.MatchComma()) {
    if (a.LeadsWithWholeArray()) {
      std::vector<double> values;
      if (a.NumericArray(values) < 0 || ErrorPending) return;
      for (size_t k = 0; k < values.size() && written < count; ++k, ++written)
        if (!PushWaiting(index, values[k])) return;
    } else {
      const double v = a.Number();
      if (ErrorPending || !PushWaiting(index, v)) return;
      ++written;
    }
  }
  a.ExpectEnd();
}

// Stores words into the array at the cursor, element k in storage order.
void StoreWords(int scope, const Text& name, const VariableRecord& desc, const std::vector<uint32_t>& words) {
  ValueRecord value;
  const int isInteger = desc.IsInteger;
  const VariableRecord shape = ShapeOf(desc);
  for (size_t k = 0; k < words.size() && !ErrorPending; ++k) {
    MakeNumberValue(value, words[k]);
    StoreVariableInScope(scope, ArrayElementName(name, shape, int64_t(k)), 0, isInteger, value);
  }
}

// The array at the cursor when it holds at least count numbers.
VariableRecord* ArrayWithRoom(CommandArguments& a, int64_t count, int& scope) {
  VariableRecord* desc = a.WholeArray(scope);
  if (desc == nullptr || ErrorPending) return nullptr;
  if (desc->Kind != 0) {
    RaiseError(u"A numeric array is needed, not " + LastArrayName + u"()");
    return nullptr;
  }
  if (ArrayElementCount(*desc) < count) {
    RaiseError(LastArrayName + u"() is too small for " + IntToText(count) + u" values");
    return nullptr;
  }
  return desc;
}

// Words from the RX FIFO into the array at the cursor, which is checked
// before any word leaves the FIFO, so a count the array cannot hold loses
// nothing and loops over nothing. READ takes what the FIFO holds now, the
// empty-read value for each word missing.
void ReadWordsIntoArray(CommandArguments& a, int index, int64_t count) {
  int scope = 0;
  VariableRecord* desc = ArrayWithRoom(a, count, scope);
  if (desc == nullptr) return;
  const Text name = LastArrayName;
  const VariableRecord shape = ShapeOf(*desc);
  std::vector<uint32_t> words;
  for (int64_t k = 0; k < count; ++k) words.push_back(PopWithoutWaiting(index));
  StoreWords(scope, name, shape, words);
}

void ReadCommand(CommandArguments& a) {
  const TextView usage = u"Use PIO READ pio, sm, count, variable or array%()";
  int64_t count = 0;
  const int index = ParseFifoHead(a, usage, count);
  if (index < 0 || !a.ExpectComma(usage)) return;
  if (a.LeadsWithWholeArray()) {
    ReadWordsIntoArray(a, index, count);
    a.ExpectEnd();
    return;
  }
  VarRef target = a.Target();
  if (target == nullptr || ErrorPending) return;
  a.ExpectEnd();
  if (ErrorPending) return;
  ValueRecord value;
  MakeNumberValue(value, PopWithoutWaiting(index));
  AssignVariable(target, value);
}

void InterruptCommand(CommandArguments& a) {
  const int index = ParsePioSmArgs(a, u"Use PIO INTERRUPT pio, sm [, rx_interrupt] [, tx_interrupt]");
  if (index < 0) return;
  if (!a.MatchComma()) {
    a.ExpectEnd();
    if (ErrorPending) return;
    PioRxHandler[index].clear();
    PioTxHandler[index].clear();
    return;
  }
  bool setRx = false, setTx = false;
  Text rx, tx;
  if (a.Peek() != u',') {
    rx = ParsePioInterruptTarget(a);
    setRx = true;
  }
  if (!ErrorPending && a.MatchComma()) {
    tx = ParsePioInterruptTarget(a);
    setTx = true;
  }
  a.ExpectEnd();
  if (ErrorPending) return;
  if (setRx) PioRxHandler[index] = rx;
  if (setTx) PioTxHandler[index] = tx;
}

// The integer array of a DMA at the cursor: the channel keeps its block,
// whose elements it writes or reads as the machine runs, and its address.
// False after an error.
bool ReadDmaArray(CommandArguments& a, const Text& statement, PioDmaChannel& c, Text& name) {
  int scope = 0;
  VariableRecord* desc = a.WholeArray(scope);
  if (desc == nullptr || ErrorPending) return false;
  name = LastArrayName;
  if (desc->Kind != 0 || !desc->IsInteger) {
    RaiseError(statement + u" needs an integer array, not " + name + u"()");
    return false;
  }
  if (ElementsOf(*desc) == nullptr) {
    if (!ErrorPending) RaiseError(statement + u" needs an integer array, not " + name + u"()");
    return false;
  }
  c.Block = desc->Elements.Block();
  c.Address = VarAddress(name + u"()", scope);
  return true;
}

// The sizes of a DMA of 8, 16 or 32-bit items: a loop-back count that the
// DMA's address ring can make (a power of 2 of items, at most 32768 bytes);
// nbr 0 only with one (the DMA then runs until switched off); and an array
// that holds the items packed. False after the statement's message.
bool CheckDmaSizes(const Text& statement, const Text& name, const PioDmaChannel& c) {
  const int64_t mostLoop = kPioDmaLargestRingBytes / (c.ItemBits / 8);
  if (c.Count < 0) {
    RaiseError(statement + u": nbr must be 0 or more");
  } else if (c.Loop < 0 || c.Loop > mostLoop || (c.Loop & (c.Loop - 1)) != 0) {
    RaiseError(statement + u": the loop-back count must be a power of 2 up to " + IntToText(mostLoop) + u" for " +
               IntToText(c.ItemBits) + u"-bit items");
  } else if (c.Count == 0 && c.Loop == 0) {
    RaiseError(statement + u": nbr 0 (run until " + statement + u" OFF) needs a loop-back count");
  } else {
    const int64_t items = c.Loop > 0 ? c.Loop : c.Count;
    const int64_t perElement = 64 / c.ItemBits;
    if (c.Block->Positions() >= (items + perElement - 1) / perElement) return true;
    RaiseError(name + u"() is too small for " + IntToText(items) + u" " + IntToText(c.ItemBits) + u"-bit values packed " +
               IntToText(perElement) + u" to an element");
  }
  return false;
}

// "pio, sm, nbr, array%() [, interrupt] [, transfersize] [, loopbackcount]"
// of PIO DMA RX and TX, all checked before anything moves; false after an
// error.
bool ReadDmaSetup(int channel, const Text& statement, PioDmaChannel& c) {
  CommandArguments a;
  c.Machine = ParseFifoHead(a, kDmaUsage, c.Count);
  if (c.Machine < 0 || !a.ExpectComma(kDmaUsage)) return false;
  Text name;
  if (!ReadDmaArray(a, statement, c, name)) return false;
  int64_t bits = 32;
  if (a.MatchComma()) {
    if (a.Peek() != u',' && !a.AtEnd()) c.Completion = ParsePioInterruptTarget(a);
    if (!ErrorPending && a.MatchComma()) {
      if (a.Peek() != u',') bits = a.Rounded();
      if (!ErrorPending && a.MatchComma()) c.Loop = a.Rounded();
    }
  }
  a.ExpectEnd();
  if (ErrorPending) return false;
  if (bits != 8 && bits != 16 && bits != 32) {
    RaiseError(statement + u": the transfer size must be 8, 16 or 32");
    return false;
  }
  c.ItemBits = static_cast<int>(bits);
  if (!CheckDmaSizes(statement, name, c)) return false;
  if (PioDma[channel].Machine >= 0) {
    RaiseError(statement + u" is already running (" + statement + u" OFF stops it)");
    return false;
  }
  LogActivity(statement + u" " + IntToText(c.Machine / 4) + u", " + IntToText(c.Machine % 4) + u": " +
              (c.Count > 0 ? IntToText(c.Count) : Text(u"endless")) + u" " + IntToText(c.ItemBits) + u"-bit items " +
              (channel == kPioDmaRx ? u"into " : u"from ") + name + u"()" +
              (c.Loop > 0 ? u", looping every " + IntToText(c.Loop) : Text()));
  return true;
}

// PIO DMA RX and TX move packed items between an integer array and a
// machine's FIFO while the program runs on, and start the machine when it
// is not running; RX OFF and TX OFF stop a channel (OFF alone both).
void DmaCommand() {
  const int word = MatchKeptWord({u"OFF", u"RX", u"TX"});
  if (word == 0) {
    ExpectStatementEnd();
    if (ErrorPending) return;
    StopPioDma(kPioDmaRx);
    StopPioDma(kPioDmaTx);
    return;
  }
  int channel;
  if (word == 1) channel = kPioDmaRx;
  else if (word == 2) channel = kPioDmaTx;
  else return RaiseError(kDmaUsage);
  const Text statement = channel == kPioDmaRx ? u"PIO DMA RX" : u"PIO DMA TX";
  if (MatchKeptWord({u"OFF"}) == 0) {
    ExpectStatementEnd();
    if (!ErrorPending) StopPioDma(channel);
    return;
  }
  PioDmaChannel setup;
  if (!ReadDmaSetup(channel, statement, setup)) return;
  const int index = setup.Machine;
  StartPioDma(channel, std::move(setup));
  if (!PioMachines[index].Running) StartMachine(index);
}

void RingBufferCommand() {
  const TextView usage = u"Use PIO MAKE RING BUFFER name, size";
  if (MatchKeptWord({u"RING"}) != 0 || MatchKeptWord({u"BUFFER"}) != 0) {
    RaiseError(usage);
    return;
  }
  CommandArguments a;
  const Text name = a.Name();
  if (name.empty()) {
    RaiseError(usage);
    return;
  }
  if (!a.ExpectComma(usage)) return;
  const int64_t size = a.Rounded();
  a.ExpectEnd();
  if (ErrorPending) return;
  if (size < 8 || size > 32768 || (size & (size - 1)) != 0) {
    RaiseError("PIO MAKE RING BUFFER: the size must be a power of 2 from 8 to 32768 bytes");
    return;
  }
  DeclareVariables(u"INTEGER " + name + u"(" + IntToText(size / 8 + OptionBase - 1) + u")", 0);
  if (ErrorPending) return;
  LogActivity(u"PIO MAKE RING BUFFER " + name + u": " + IntToText(size / 8) + u" integers (" + IntToText(size) +
              u" bytes)");
}

void SetBaseCommand() {
  const TextView usage = u"Use PIO SET BASE pio, base";
  if (MatchKeptWord({u"BASE"}) != 0) {
    RaiseError(usage);
    return;
  }
  CommandArguments a;
  a.Number();
  if (ErrorPending || !a.ExpectComma(usage)) return;
  a.Number();
  a.ExpectEnd();
}

// A pin written as "GP" and digits standing alone in the kept list is its
// pin; any other argument starting with a G is looked at in the text.
void ConfigureCommand(CommandArguments& args) {
  const TextView usage = u"Use PIO CONFIGURE pio, sm, clock [, start] [, ...]";
  const int index = ParsePioSmArgs(args, usage);
  if (index < 0 || !args.ExpectComma(usage)) return;
  const double clock = ReadPioClock(args, u"PIO CONFIGURE");
  if (ErrorPending) return;
  int64_t a[21];
  for (int64_t& v : a) v = -1;
  for (int k = 0; k < 21 && args.MatchComma(); ++k) {
    const char16_t c = args.Peek();
    if (c == u',' || args.AtEnd()) continue;
    double v;
    const TextView word = args.LoneWord();
    if (word.size() > 2 && word[0] == u'G' && word[1] == u'P') {
      v = ParsePinArg(args);
    } else if (c != u'G' && c != u'g') {
      v = args.Number();
    } else {
      args.ReadTextFromHere();
      if (ParsePos < ParseEnd && (ParseText[ParsePos] == u'P' || ParseText[ParsePos] == u'p'))
        v = ParsePinArg();
      else
        v = EvalNumber();
    }
    if (ErrorPending) return;
    a[k] = RoundHalfAway(std::floor(v));
    if (k == 0 && !CheckProgramLine(u"PIO CONFIGURE: the start line", a[0])) return;
  }
  args.ExpectEnd();
  if (ErrorPending) return;
  PioStateMachine& m = PioMachines[index];
  m.ClockHz = clock;
  uint32_t pin = 0;
  if (a[2] >= 1) pin |= Low32((a[2] & 7) << 29 | (a[1] & 31) << 10);
  if (a[5] >= 1) pin |= Low32((a[5] & 7) << 26 | (a[4] & 31) << 5);
  if (a[7] >= 1) pin |= Low32((a[7] & 63) << 20 | (a[6] & 31));
  if (a[8] >= 0) pin |= Low32((a[8] & 31) << 15);
  m.PinCtrl = pin;
  uint32_t exec = 0x1F000;
  if (a[10] >= 0 && a[11] >= 0) exec = Low32((a[10] & 31) << 7 | (a[11] & 31) << 12);
  if (a[9] >= 0) exec |= Low32((a[9] & 31) << 24);
  if (a[3] >= 1) exec |= 1u << 30;
  m.ExecCtrl = exec;
  m.ShiftCtrl = 0xC0000;
  m.Pc = a[0] >= 0 ? static_cast<int>(a[0]) : 0;
  StopAndReset(index);
}

// Up to n register arguments of PIO( ); left-out ones are 0.
void ReadRegisterArgs(int n, int64_t* values) {
  for (int i = 0; i < n; ++i) values[i] = 0;
  for (int i = 0; i < n && !ErrorPending; ++i) {
    if (i > 0 && !MatchChar(u',')) break;
    values[i] = ParseOptionalPin(0);
  }
}

// PIO(READFIFO pio, sm, n): register n (0 to 3) of an RX FIFO that the
// machine writes by index, joined with FJOIN_RX_PUT alone (with
// FJOIN_RX_GET as well only the machine reaches it). False after an error.
bool ReadFifoRegister(double& value) {
  const TextView usage = u"Use PIO(READFIFO pio, sm, register)";
  const int index = ParsePioSmArgs(usage);
  if (index < 0 || !ExpectComma(usage)) return false;
  const int64_t entry = EvalRounded();
  if (ErrorPending) return false;
  if (entry < 0 || entry > 3) {
    RaiseError("PIO(READFIFO): the register must be 0 to 3");
    return false;
  }
  if ((PioMachines[index].ShiftCtrl & kPioRandomAccessRx) != kPioRxPut) {
    RaiseError("PIO(READFIFO): the state machine's RX FIFO must be joined with fjoin_rx_put alone (PIO(SHIFTCTRL ...))");
    return false;
  }
  value = PioRxFifo[index][entry];
  return true;
}

double FifoLevel(int index, bool rx) { return rx ? PioMachines[index].RxCount : PioMachines[index].TxCount; }
}  // namespace

// The word kept at its place; the words that take a second word (PROGRAM
// LINE, INIT MACHINE, DMA RX) keep it too, and every form reads its
// arguments through the list kept per place.
void PioCommand(const Text& rest) {
  SetParseText(rest);
  const Text& kept = ReadKeptName();
  // (A copy: the arguments may run a FUNCTION that reads another word.)
  const Text word = kept;
  if (word == u"PROGRAM") return ProgramCommand();
  if (word == u"INIT") return InitMachineCommand();
  if (word == u"DMA") return DmaCommand();
  if (word == u"MAKE") return RingBufferCommand();
  if (word == u"SET") return SetBaseCommand();
  CommandArguments a;
  if (word == u"ASSEMBLE") {
    const int block = ParsePioNumber(a);
    if (block < 0 || !a.ExpectComma(u"Use PIO ASSEMBLE pio, line$")) return;
    const Text line = a.String();
    a.ExpectEnd();
    if (!ErrorPending) AssemblePioLine(block, line);
  } else if (word == u"CLEAR") {
    ClearCommand(a);
  } else if (word == u"START" || word == u"STOP") {
    StartStopCommand(a, word == u"START");
  } else if (word == u"EXECUTE") {
    ExecuteCommand(a);
  } else if (word == u"WRITE" || word == u"WRITEFIFO") {
    WriteCommand(a);
  } else if (word == u"READ" || word == u"READFIFO") {
    ReadCommand(a);
  } else if (word == u"INTERRUPT") {
    InterruptCommand(a);
  } else if (word == u"CONFIGURE") {
    ConfigureCommand(a);
  } else {
    RaiseError(kPioUsage);
  }
}

void PioFunction(ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  MatchChar(u'.');
  const Text item = ReadName();
  double value = 0;
  int64_t v[10];
  if (item == u"PINCTRL") {
    ReadRegisterArgs(7, v);
    value = static_cast<double>((v[0] & 7) << 29 | (v[1] & 7) << 26 | (v[2] & 63) << 20 | (v[3] & 31) << 15 |
                                (v[4] & 31) << 10 | (v[5] & 31) << 5 | (v[6] & 31));
  } else if (item == u"EXECCTRL") {
    ReadRegisterArgs(5, v);
    value = static_cast<double>((v[0] & 31) << 24 | (v[1] & 31) << 7 | (v[2] & 31) << 12 | (v[3] & 1) << 29 |
                                (v[4] & 1) << 30);
  } else if (item == u"SHIFTCTRL") {
    ReadRegisterArgs(10, v);
    if (ErrorPending) return;
    // The RP2350's FJOIN_RX_GET and FJOIN_RX_PUT come last.
    if (((v[8] | v[9]) & 1) && !RequireRp2350(u"PIO(SHIFTCTRL) with fjoin_rx_get or fjoin_rx_put")) return;
    value = static_cast<double>((v[0] & 31) << 20 | (v[1] & 31) << 25 | (v[2] & 1) << 16 | (v[3] & 1) << 17 |
                                (v[4] & 1) << 18 | (v[5] & 1) << 19 | (v[6] & 1) << 30 | (v[7] & 1) << 31 |
                                (v[8] & 1) << 14 | (v[9] & 1) << 15);
  } else if (item == u"READFIFO") {
    if (!RequireRp2350(u"PIO(READFIFO)") || !ReadFifoRegister(value)) return;
  } else if (item == u"DMA") {
    if (!RequireRp2350(u"PIO(DMA RX POINTER)")) return;
    if (!MatchKeyword(u"RX") || !MatchKeyword(u"POINTER")) return RaiseError(u"Use PIO(DMA RX POINTER)");
    value = static_cast<double>(PioDmaRxPointer());
  } else if (item == u"FSTAT" || item == u"FLEVEL" || item == u"FDEBUG") {
    const int block = ParsePioNumber();
    if (block < 0) return;
    if (item == u"FLEVEL" && MatchChar(u',')) {
      const int64_t sm = EvalRounded();
      if (ErrorPending || !ExpectComma(u"Use PIO(FLEVEL pio, sm, dir)")) return;
      bool rx;
      if (MatchKeyword(u"RX")) rx = true;
      else if (MatchKeyword(u"TX")) rx = false;
      else rx = EvalNumber() != 0;
      if (ErrorPending) return;
      value = FifoLevel(block * 4 + static_cast<int>(((sm % 4) + 4) % 4), rx);
    } else if (item == u"FSTAT") {
      uint32_t bits = 0;
      for (int m = 0; m < 4; ++m) {
        const int index = block * 4 + m;
        const PioStateMachine& sm = PioMachines[index];
        if (sm.RxCount >= PioFifoDepth(index, 1)) bits |= 1u << m;
        if (sm.RxCount == 0) bits |= 1u << (8 + m);
        if (sm.TxCount >= PioFifoDepth(index, 0)) bits |= 1u << (16 + m);
        if (sm.TxCount == 0) bits |= 1u << (24 + m);
      }
      value = bits;
    } else if (item == u"FLEVEL") {
      uint32_t bits = 0;
      for (int m = 0; m < 4; ++m) {
        const PioStateMachine& sm = PioMachines[block * 4 + m];
        bits |= static_cast<uint32_t>(sm.TxCount & 15) << (8 * m);
        bits |= static_cast<uint32_t>(sm.RxCount & 15) << (8 * m + 4);
      }
      value = bits;
    } else {
      value = PioFdebug[block];
    }
  } else if (item == u"WRAP") {
    value = MatchKeyword(u"TARGET") ? PioWrapTarget : PioWrap;
  } else if (item == u"LINE" || item == u"NEXT") {
    if (item == u"NEXT") MatchKeyword(u"LINE");
    value = PioNextLine;
  } else {
    RaiseError(kFunctionUsage);
    return;
  }
  if (ErrorPending || !ExpectChar(u')')) return;
  MakeNumberValue(result, value);
}

void PioInfoItem(ValueRecord& result) {
  int channel;
  if (MatchKeyword(u"RX")) channel = kPioDmaRx;
  else if (MatchKeyword(u"TX")) channel = kPioDmaTx;
  else return RaiseError("Use MM.INFO(PIO RX DMA) or MM.INFO(PIO TX DMA)");
  if (!MatchKeyword(u"DMA")) return RaiseError("Use MM.INFO(PIO RX DMA) or MM.INFO(PIO TX DMA)");
  PioDmaInfoOf(channel, result);
}

void PioDmaInfoOf(int channel, ValueRecord& result) {
  if (!RequireRp2350(channel == kPioDmaRx ? u"MM.INFO(PIO RX DMA)" : u"MM.INFO(PIO TX DMA)")) return;
  MakeNumberValue(result, PioDma[channel].Machine >= 0 ? 1 : 0);
}
