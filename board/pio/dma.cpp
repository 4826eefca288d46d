// The PIO DMA channels: items packed into and read out of an integer
// array's elements as the machines push and pull.
#include "board/pio/dma.h"

#include "board/pio/machine.h"
#include "interp/values/array_values.h"
#include "interp/run/interrupts.h"

PioDmaChannel PioDma[2];

namespace {
uint32_t ItemMask(int bits) { return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1; }

// Where an item of the channel lies: its element and the bit its lowest
// bit takes there. A looping channel goes round its first Loop items.
void ItemPlace(const PioDmaChannel& c, int64_t& element, int& shift) {
  const int64_t item = c.Loop > 0 ? c.Moved % c.Loop : c.Moved;
  const int64_t byte = item * (c.ItemBits / 8);
  element = byte / 8;
  shift = static_cast<int>(byte % 8) * 8;
}

// The channel has moved its Count items: it stops, and its routine is due.
void AfterItem(PioDmaChannel& c) {
  ++c.Moved;
  if (c.Count == 0 || c.Moved < c.Count) return;
  c.Machine = -1;
  c.Block.reset();
  c.CompletionDue = !c.Completion.empty();
}
}  // namespace

void StartPioDma(int channel, PioDmaChannel setup) {
  PioDmaChannel& c = PioDma[channel];
  c = std::move(setup);
  c.Moved = 0;
  c.CompletionDue = false;
  const int machine = c.Machine;
  if (channel == kPioDmaRx) {
    while (PioDma[kPioDmaRx].Machine == machine && PioMachines[machine].RxCount > 0)
      PioDmaReceive(PioFifoPop(machine, 1));
  } else {
    PioDmaRefill();
  }
}

void StopPioDma(int channel) {
  PioDmaChannel& c = PioDma[channel];
  c.Machine = -1;
  c.Block.reset();
  c.CompletionDue = false;
}

void StopPioDmaOf(int machine) {
  for (int channel : {kPioDmaTx, kPioDmaRx})
    if (PioDma[channel].Machine == machine) StopPioDma(channel);
}

// A narrower item takes its low bits of the word the machine pushed, as the
// DMA's narrow read of the FIFO register gives them.
void PioDmaReceive(uint32_t word) {
  PioDmaChannel& c = PioDma[kPioDmaRx];
  int64_t element;
  int shift;
  ItemPlace(c, element, shift);
  if (c.Block == nullptr || element >= c.Block->Positions()) return StopPioDma(kPioDmaRx);
  const uint64_t mask = uint64_t(ItemMask(c.ItemBits)) << shift;
  int64_t* numbers = c.Block->NumberBits();
  const uint64_t old = static_cast<uint64_t>(numbers[element]);
  c.Block->Touch(element);
  numbers[element] = static_cast<int64_t>((old & ~mask) | ((uint64_t(word) << shift) & mask));
  AfterItem(c);
}

// A narrower item reaches the FIFO repeated across the word's bytes, as a
// narrow write to the FIFO register does on the chip's bus.
void PioDmaRefill() {
  PioDmaChannel& c = PioDma[kPioDmaTx];
  while (c.Machine >= 0 && PioMachines[c.Machine].TxCount < PioFifoDepth(c.Machine, 0)) {
    int64_t element;
    int shift;
    ItemPlace(c, element, shift);
    if (c.Block == nullptr || element >= c.Block->Positions()) return StopPioDma(kPioDmaTx);
    uint32_t item = static_cast<uint32_t>(static_cast<uint64_t>(c.Block->NumberBits()[element]) >> shift) &
                    ItemMask(c.ItemBits);
    if (c.ItemBits == 8) item *= 0x01010101u;
    else if (c.ItemBits == 16) item *= 0x00010001u;
    PioFifoPush(c.Machine, 0, item);
    AfterItem(c);
  }
}

bool DeliverPioDmaCompletion() {
  for (PioDmaChannel& c : PioDma) {
    if (!c.CompletionDue || !PioPendingInterrupt.empty()) continue;
    c.CompletionDue = false;
    SetPioPendingInterrupt(c.Completion);
    return true;
  }
  return false;
}

int64_t PioDmaRxPointer() {
  const PioDmaChannel& c = PioDma[kPioDmaRx];
  if (c.Address == 0) return 0;
  const int64_t item = c.Loop > 0 ? c.Moved % c.Loop : c.Moved;
  return c.Address + item * (c.ItemBits / 8);
}

void ResetPioDma() {
  for (PioDmaChannel& c : PioDma) c = PioDmaChannel();
}
