// The two PIO DMA channels of PIO DMA RX and TX: one takes the words a state
// machine pushes into an integer array, the other feeds a machine's TX FIFO
// from one. Items of 8, 16 or 32 bits lie packed in the array's 64-bit
// elements as in the board's memory, the first in the lowest bits (what
// MEMORY UNPACK and MEMORY PACK read and write): two 32-bit items to an
// element, four of 16 bits, eight of 8. A channel moves its items as the
// machine runs, between statements, and sets its completion routine
// pending when it has moved them all.
#pragma once
#include <cstdint>
#include <memory>

#include "interp/program/text.h"

class ArrayValues;
class ValueRecord;

constexpr int kPioDmaTx = 0;
constexpr int kPioDmaRx = 1;
// The DMA's address ring wraps at most every 32768 bytes.
constexpr int64_t kPioDmaLargestRingBytes = 32768;

struct PioDmaChannel {
  int Machine = -1;  // the machine served, -1 while not running
  std::shared_ptr<ArrayValues> Block;
  int ItemBits = 32;
  int64_t Count = 0;  // items to move; 0 moves them until switched off
  int64_t Loop = 0;   // items after which it starts the array again; 0 never
  int64_t Moved = 0;
  int64_t Address = 0;  // the array's simulated address (VARADDR)
  Text Completion;      // the routine called when Count items have moved
  bool CompletionDue = false;
};

extern PioDmaChannel PioDma[2];

// Starts channel kPioDmaRx or kPioDmaTx as set up in `setup` (its Machine
// included); the RX channel first takes the words the FIFO already holds,
// the TX channel fills the FIFO.
void StartPioDma(int channel, PioDmaChannel setup);
// Stops a channel without calling its routine (PIO DMA RX OFF, TX OFF).
void StopPioDma(int channel);
// Stops the channels serving a machine that is set up again.
void StopPioDmaOf(int machine);
// A word the RX channel's machine pushes, which goes to the array.
void PioDmaReceive(uint32_t word);
// The TX channel tops its machine's TX FIFO up.
void PioDmaRefill();
// A finished channel's routine, made PioPendingInterrupt when none is
// pending; false when no routine was due.
bool DeliverPioDmaCompletion();
// The address of the next item the RX channel writes (where it stopped
// once stopped; 0 before any transfer).
int64_t PioDmaRxPointer();
// MM.INFO(PIO RX DMA) or MM.INFO(PIO TX DMA) of channel kPioDmaRx or
// kPioDmaTx: 1 while it runs (refused but on an RP2350). The text's reading
// and a decoded expression's node both answer here.
void PioDmaInfoOf(int channel, ValueRecord& result);
// Run start: both channels stopped and forgotten.
void ResetPioDma();
