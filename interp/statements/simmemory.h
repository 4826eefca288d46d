// Simulated RAM: addresses for variables (VARADDR), byte reads and writes
// that translate into the variables' values (PEEK, POKE, MEMORY), and a
// scratch store for bytes written outside every variable. Nothing here ever
// touches the host's own memory: every address is a key into these tables.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "interp/values/variables.h"

// One variable or whole array that has an address.
struct VarAddrBlock {
  Text VarName;    // "N", "S$" or "B()" for a whole array
  Text ArrayName;  // array name without "()", empty for a scalar
  int Scope = 0;
  int64_t Address = 0;
  int64_t Size = 0;
  int ElementSize = 8;  // 256 for a string, 8 for a number
  int IsString = 0;
  int IsInteger = 0;
  int Dims = 0;
  int64_t Bounds[kMaxArrayDims] = {};  // each dimension's upper bound
  // The array's descriptor entry as last found in its scope's map, kept
  // under the look-up cache's rule (FindStillHolds) while no routine was
  // entered: a frame traded at a call level keeps the level and the count
  // of record changes, but not the records.
  void* Entry = nullptr;
  uint64_t Changes = ~uint64_t(0);
  uint64_t Entries = ~uint64_t(0);
  int Level = -1;
};

constexpr int64_t kFirstSimAddress = 0x20010000;
// Most bytes a program may write outside its variables, and most items one
// MEMORY statement may move: beyond them the statement is refused instead of
// exhausting the PC's memory or freezing the run.
constexpr size_t kMaxPokedBytes = 4 * 1024 * 1024;
constexpr int64_t kMaxMemoryItems = 1024 * 1024;

extern std::vector<VarAddrBlock> VarAddrBlocks;
extern int64_t NextSimAddress;
extern std::unordered_map<int64_t, uint8_t> PokedBytes;

// The address of a whole structure "NAME" for VARADDR / PEEK(VAR ...), set by
// the structures module; null: such a reference is refused.
using StructureAddressFn = int64_t (*)(const Text& name, int scope);
extern StructureAddressFn StructureAddressHook;

// PEEK(STEPPER word) answered by the stepper model (word: X, Y, Z, A, ACTIVE,
// STATUS or BUFFER); null: the values of steppers never set up.
using StepperPeekFn = double (*)(const Text& word);
extern StepperPeekFn StepperPeekHook;
// The words PEEK(STEPPER word) takes, and its answer for one of them (the
// model's, or that of steppers never set up): the text's reading and the
// decoded node share them.
bool IsStepperPeekWord(const Text& word);
double StepperPeekOf(const Text& word);

// Run start: no blocks, no scratch bytes, addresses from the start again.
void ResetSimulatedMemory();

// Width in bytes of BYTE, SHORT, WORD, INTEGER, FLOAT, the words naming what
// PEEK, POKE and MEMORY SET read or write; 0 for another word.
int WidthOfWord(const Text& word);

int64_t VarAddress(const Text& key, int scope);
double ParseVarAddress();
bool AddressIsMapped(int64_t address);
// The variable or element holding the byte at `address`; made when missing
// and `make`.
VarRef VariableAtAddress(int64_t address, bool make);
int PeekByte(int64_t address);
// false after an error (a constant, the scratch store full).
bool PokeVariableMemory(int64_t address, int64_t byte);
uint64_t PeekLittleEndian(int64_t address, int count);
bool PokeBytesLE(int64_t address, uint64_t value, int count);

void PeekFunction(ValueRecord& result);
// PEEK(BYTE|SHORT|WORD|INTEGER|FLOAT address) of an address already worked
// out (`word` one WidthOfWord knows): the value, or the error for an address
// its width does not divide. The text's reading and a decoded expression's
// node both answer here.
void PeekOfWidth(const Text& word, int64_t address, ValueRecord& result);
void PokeCommand(TextView rest);
void MemoryCommand(TextView rest);
void MemoryPackUnpack(int unpack);
void ReportMemory();
