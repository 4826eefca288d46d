// Simulated RAM for PEEK, POKE, VARADDR and MEMORY: variables get invented
// addresses and every byte access turns into a read or change of a value.
#include "interp/statements/simmemory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "board/services.h"
#include "interp/values/arrays.h"
#include "interp/statements/arrays_ops.h"
#include "interp/run/console_model.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/run/ide_link.h"
#include "interp/program/parse.h"

using namespace std::literals;

// Gives variables invented addresses and lets a program read and change them byte by byte.
// VarAddress reserves a block the first time a variable's address is asked for; AddressIsMapped
// later finds the block an address falls in and leaves its index in CurrentBlock, and
// VariableAtAddress turns that into the variable or array element. Addresses outside the blocks
// use the scratch store PokedBytes. PEEK, POKE and the MEMORY commands come together in PeekByte,
// PeekLittleEndian, PokeVariableMemory and PokeBytesLE. CurrentBlock may be used just after
// AddressIsMapped has returned true, because a miss leaves the old index in place.
std::vector<VarAddrBlock> VarAddrBlocks;
// Where the next block will start. It moves upwards with every new block until
// ResetSimulatedMemory sets it back.
int64_t NextSimAddress = kFirstSimAddress;
// Bytes written outside the blocks, by address. An address that isn't here reads as 0.
std::unordered_map<int64_t, uint8_t> PokedBytes;
// Gives the address of a whole structure; while it is null, asking for one raises an error.
StructureAddressFn StructureAddressHook = nullptr;
StepperPeekFn StepperPeekHook = nullptr;

namespace {

// Index of the block found last, or -1 before the first hit. Accesses in a loop mostly stay in one
// block, so AddressIsMapped tries this one first.
int CurrentBlock = -1;

// Address arithmetic wraps instead of overflowing: a program's numbers can
// be anything, and a wrapped address only reaches the scratch store.
int64_t AddressPlus(int64_t a, int64_t b) { return int64_t(uint64_t(a) + uint64_t(b)); }
// The multiplication is done unsigned because signed overflow is undefined in C++.
int64_t AddressTimes(int64_t a, int64_t b) { return int64_t(uint64_t(a) * uint64_t(b)); }

// Returns 0 after an error, which is also a valid number, so callers must look at ErrorPending.
int64_t ReadRounded() {
  double value = EvalNumber();
  return ErrorPending ? 0 : RoundHalfAway(value);
}

// The eight bytes a number shows to PEEK: an integer's own bits, or those of the float. The float
// 1.0 is 3FF0000000000000, so its highest byte reads as 63 and the one below it as 240.
uint64_t NumberImage(const VarRef& record) {
  if (record.IsInteger()) return uint64_t(record.Integer());
  const double number = record.Number();
  uint64_t bits;
  std::memcpy(&bits, &number, 8);
  return bits;
}

// Takes the bits back by the kind the record already has, so poking bytes never turns a float into
// an integer or the reverse.
void SetNumberImage(const VarRef& record, uint64_t bits) {
  if (record.IsInteger()) {
    record.SetInteger(int64_t(bits));
  } else {
    double number;
    std::memcpy(&number, &bits, 8);
    record.SetFloat(number);
  }
}

// The key of the variable or element that holds a byte of the block,
// written into `key` (a buffer the caller reuses: PEEK and POKE in a loop
// make no text). An element of one or two dimensions is keyed as
// ArrayElementName keys it; more dimensions by ArrayElementName itself.
void KeyInBlock(const VarAddrBlock& block, int64_t address, Text& key) {
  if (block.ArrayName.empty() && block.Dims == 0) {
    key.assign(block.VarName);
    return;
  }
  const int64_t flat = (address - block.Address) / block.ElementSize;
  if (block.Dims == 2) {
    // The first index runs fastest. With option base 0 and bounds 2 and 3 there are 3 columns;
    // byte 40 lies in element 40 / 8 = 5, which gives indexes 5 % 3 = 2 and 5 / 3 = 1. The lower
    // limit of 1 prevents a division by zero when the first bound is below the base.
    const int64_t columns = std::max<int64_t>(1, block.Bounds[0] - OptionBase + 1);
    BuildElementKey(key, block.ArrayName, 2, OptionBase + flat % columns, OptionBase + flat / columns);
    return;
  }
  if (block.Dims < 2) {
    BuildElementKey(key, block.ArrayName, 1, OptionBase + flat, 0);
    return;
  }
  // A stand-alone record carrying just the dimension count and bounds, so the name is built from
  // the shape the block was made with.
  VariableRecord shape;
  shape.Dims = block.Dims;
  for (int k = 0; k < kMaxArrayDims; ++k) SetDimensionBound(shape, k, block.Bounds[k]);
  key = ArrayElementName(block.ArrayName, shape, flat);
}

// The element of an array of one or two dimensions that holds a byte, as
// the map's Ref / Make of its key (KeyInBlock) gives it, found through the
// descriptor kept in the block without writing the key; false where only
// the key's way serves.
bool ElementInBlock(VarAddrBlock& block, VariableMap& map, int64_t address, bool make, VarRef& out) {
  // The kept descriptor pointer may be used while these checks hold; otherwise it is looked up
  // again and the stamps are renewed with it. Leaving one of them old would let a stale pointer
  // through or force a lookup on each access.
  if (!FindStillHolds(block.Changes, block.Level) || block.Entries != RoutineEntries) {
    block.Entry = map.FindEntry(block.VarName);
    block.Changes = PlainRecordChanges;
    block.Entries = RoutineEntries;
    block.Level = ScopeLevel;
  }
  // The array's descriptor is not in the map, so the caller falls back on the key.
  if (block.Entry == nullptr) return false;
  const int64_t flat = (address - block.Address) / block.ElementSize;
  if (block.Dims == 2) {
    // Must split the position as KeyInBlock does, or the quick way and the way by key would reach
    // different elements.
    const int64_t columns = std::max<int64_t>(1, block.Bounds[0] - OptionBase + 1);
    return map.ElementOfEntry(static_cast<VariableMap::value_type*>(block.Entry), 2, OptionBase + flat % columns,
                              OptionBase + flat / columns, make, out);
  }
  return map.ElementOfEntry(static_cast<VariableMap::value_type*>(block.Entry), 1, OptionBase + flat, 0, make, out);
}

const Text kPeekUsage = u"Use PEEK(BYTE | SHORT | WORD | INTEGER | FLOAT addr) or PEEK(VARADDR | VAR | VARHEADER var ...)";
const Text kPokeUsage = u"Use POKE BYTE | SHORT | WORD | INTEGER | FLOAT address, value or POKE VAR var, offset, value";
const Text kSetUsage = u"Use MEMORY SET [BYTE | SHORT | WORD | INTEGER | FLOAT] address, value, number [, increment]";
const Text kCopyUsage =
    u"Use MEMORY COPY [INTEGER | FLOAT] source, destination, number [, sourceincrement [, destinationincrement]]";
const Text kPackUsage = u"Use MEMORY PACK | UNPACK source%(), dest%(), number, size";

double DoubleFromBits(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, 8);
  return value;
}

uint64_t BitsOfDouble(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, 8);
  return bits;
}

// Checks just the upper limit. Zero and negative counts pass, and each caller deals with them
// itself.
bool CheckItemCount(const char* statement, int64_t number) {
  if (number <= kMaxMemoryItems) return true;
  RaiseError(BytesToText(statement) + u": number must be " + IntToText(kMaxMemoryItems) + u" or less");
  return false;
}

}  // namespace

// Bytes per item, with 0 meaning that the word is no width; PEEK and POKE use that to go on to
// their other forms.
int WidthOfWord(const Text& word) {
  if (word == u"BYTE"sv) return 1;
  if (word == u"SHORT"sv) return 2;
  if (word == u"WORD"sv) return 4;
  if (word == u"INTEGER"sv || word == u"FLOAT"sv) return 8;
  return 0;
}

// Addresses start over as well, so an address a program kept from before may now belong to another
// variable. The index must be reset with the list it points into.
void ResetSimulatedMemory() {
  VarAddrBlocks.clear();
  PokedBytes.clear();
  NextSimAddress = kFirstSimAddress;
  CurrentBlock = -1;
}

// Returns the same address for a variable on every call until the memory is reset. 0 means that
// the scope or the variable doesn't exist.
int64_t VarAddress(const Text& key, int scope) {
  for (const VarAddrBlock& block : VarAddrBlocks)
    if (block.Scope == scope && block.VarName == key) return block.Address;
  if (scope < 0 || scope >= kScopeCount) return 0;
  auto& map = ScopeTable[scope].Variables;
  auto it = map.find(key);
  if (it == map.end()) return 0;
  const VariableRecord& record = it->second;
  VarAddrBlock block;
  block.VarName = key;
  block.Scope = scope;
  block.Address = NextSimAddress;
  block.IsString = record.Kind == 1 ? 1 : 0;
  block.IsInteger = record.IsInteger;
  // A string takes a length byte and up to 255 characters, whatever its present length, so its
  // address stays good when the text grows.
  block.ElementSize = block.IsString ? 256 : 8;
  int64_t count = 1;
  // A descriptor key ends in (). Its block covers all elements of the array, while any other key
  // gets room for one value.
  if (key.size() > 2 && key.compare(key.size() - 2, 2, u"()") == 0) {
    block.ArrayName = key.substr(0, key.size() - 2);
    block.Dims = record.Dims;
    for (int k = 0; k < kMaxArrayDims; ++k) block.Bounds[k] = DimensionBound(record, k);
    count = ArrayElementCount(record);
  }
  block.Size = count * block.ElementSize;
  // Rounds the size up to a multiple of 16 and adds a gap of 16: a number of 8 bytes moves the
  // next address on by 32, an array of 10 numbers by 96 + 16 = 112. Access just past the end of a
  // variable so lands in the scratch store and not in its neighbour.
  NextSimAddress += (block.Size + 15) / 16 * 16 + 16;
  VarAddrBlocks.push_back(block);
  return block.Address;
}

namespace {

// The address of a plain name: a variable, or a whole structure through the
// structures module.
double AddressOfName(const Text& name) {
  // Ordinary variables are tried before structures, which are stored under the name with {} added.
  int scope = FindVariableScope(name);
  if (scope >= 0) return double(VarAddress(name, scope));
  int structScope = FindVariableScope(name + u"{}");
  if (structScope >= 0) {
    if (StructureAddressHook) return double(StructureAddressHook(name, structScope));
    RaiseError("Vantrel can't give a whole structure an address yet (use a member, e.g. p.x)");
    return 0;
  }
  RaiseError(name + u" is not declared");
  return 0;
}

double ParseVarAddressAt(int depth) {
  if (PeekCode() == u'(') {
    // A bracketed reference, VARADDR(a) as well as VARADDR a.
    if (depth > 8) {
      RaiseError("Variable name expected");
      return 0;
    }
    ++ParsePos;
    double address = ParseVarAddressAt(depth + 1);
    if (ErrorPending) return 0;
    if (!ExpectChar(u')')) return 0;
    return address;
  }
  Text name = ReadName();
  if (name.empty()) {
    RaiseError("Variable name expected");
    return 0;
  }
  if (PeekCode() != u'(') return AddressOfName(name);
  ++ParsePos;
  const Text descKey = name + u"()";
  int scope = FindVariableScope(descKey);
  if (scope < 0) {
    RaiseError(u"Array " + name + u" is not declared");
    return 0;
  }
  int64_t base = VarAddress(descKey, scope);
  // Empty brackets mean the whole array, whose address is that of its first element.
  if (MatchChar(u')')) return double(base);
  // Held by value, so the shape stays put whatever the index expressions do to the variable map.
  const VariableRecord shape = ShapeOf(ScopeTable[scope].Variables.find(descKey)->second);
  bool isString = shape.Kind == 1;
  // Each index steps by the element count of the dimensions before it.
  int64_t flat = 0, stride = 1;
  int k = 0;
  do {
    const int64_t index = ReadRounded();
    if (ErrorPending) return 0;
    // With option base 0 and bounds 2 and 3, indexes 2 and 1 give 2 * 1 + 1 * 3 = 5, so the
    // address is 40 bytes past the start. Indexes are not compared with the bounds here: one that
    // is too large simply gives an address further on.
    flat = AddressPlus(flat, AddressTimes(index - OptionBase, stride));
    stride = AddressTimes(stride, DimensionBound(shape, k) - OptionBase + 1);
  } while (++k < kMaxArrayDims && MatchChar(u','));
  if (!ExpectChar(u')')) return 0;
  // The element sizes must match those VarAddress uses for its blocks.
  return double(AddressPlus(base, AddressTimes(flat, isString ? 256 : 8)));
}

}  // namespace

double ParseVarAddress() { return ParseVarAddressAt(0); }

// Also selects the block: on true, CurrentBlock names the one that holds the address.
bool AddressIsMapped(int64_t address) {
  // The cast turns -1 into a huge number, so one comparison rules out both no block and an index
  // past the end.
  if (size_t(CurrentBlock) < VarAddrBlocks.size()) {
    const VarAddrBlock& last = VarAddrBlocks[size_t(CurrentBlock)];
    if (last.Address <= address && address < last.Address + last.Size) return true;
  }
  for (size_t n = 0; n < VarAddrBlocks.size(); ++n) {
    const VarAddrBlock& block = VarAddrBlocks[n];
    if (block.Address <= address && address < block.Address + block.Size) {
      CurrentBlock = int(n);
      return true;
    }
  }
  return false;
}

// Returns an empty reference for an address outside the blocks, and without make also for an
// element that isn't stored. With make the missing variable or element is created, with the kind
// the block was given.
VarRef VariableAtAddress(int64_t address, bool make) {
  if (!AddressIsMapped(address)) return VarRef();
  VarAddrBlock& block = VarAddrBlocks[CurrentBlock];
  if (block.Scope < 0 || block.Scope >= kScopeCount) return VarRef();
  auto& map = ScopeTable[block.Scope].Variables;
  if (!block.ArrayName.empty() && block.Dims <= 2) {
    VarRef element;
    // When the quick way can't serve, the search goes on by key below.
    if (ElementInBlock(block, map, address, make, element)) return element;
  }
  // Static so its storage is reused from call to call; KeyInBlock replaces the contents each time.
  static Text key;
  KeyInBlock(block, address, key);
  if (!make) return map.Ref(key);
  return map.Make(key, block.IsString ? 1 : 0, block.IsInteger);
}

// A string shows its length first and then its characters: AB reads as 2, 65, 66 and then zeros to
// the end of its 256 bytes. Numbers show their lowest byte first.
int PeekByte(int64_t address) {
  if (!AddressIsMapped(address)) {
    auto it = PokedBytes.find(address);
    return it == PokedBytes.end() ? 0 : it->second;
  }
  const VarAddrBlock& block = VarAddrBlocks[CurrentBlock];
  int64_t offset = (address - block.Address) % block.ElementSize;
  // Reading never creates an element; one that isn't stored reads as 0.
  const VarRef record = VariableAtAddress(address, false);
  if (!record) return 0;
  if (block.IsString) {
    const Text& text = record.Str();
    if (offset == 0) return int(text.size() % 256);
    return int64_t(text.size()) >= offset ? (text[offset - 1] & 0xFF) : 0;
  }
  return int((NumberImage(record) >> (8 * offset)) & 0xFF);
}

// Returns false when an error was raised, so callers writing several bytes can stop. Some writes
// have no effect and still return true.
bool PokeVariableMemory(int64_t address, int64_t byteValue) {
  // Keeps the low 8 bits: -1 is written as 255 and 256 as 0.
  int b = int(uint64_t(byteValue) & 0xFF);
  if (!AddressIsMapped(address)) {
    auto it = PokedBytes.find(address);
    // A byte already in the store can be changed even when the store is full; the limit counts new
    // addresses.
    if (it != PokedBytes.end()) {
      it->second = uint8_t(b);
      return true;
    }
    if (PokedBytes.size() >= kMaxPokedBytes) {
      RaiseError(u"Simulated memory full: at most " + IntToText(int64_t(kMaxPokedBytes)) +
                 u" bytes can be written outside variables");
      return false;
    }
    PokedBytes.emplace(address, uint8_t(b));
    return true;
  }
  const VarAddrBlock block = VarAddrBlocks[CurrentBlock];
  int64_t offset = (address - block.Address) % block.ElementSize;
  const VarRef record = VariableAtAddress(address, true);
  // Nothing to write to: without an error the byte is dropped and the write counts as done.
  if (!record) return !ErrorPending;
  if (record.IsConstant()) {
    RaiseError("Cannot change a constant");
    return false;
  }
  if (block.IsString) {
    Text text = record.Str();
    // Writing the length byte cuts or pads the text: HELLO becomes HE after a 2, and gets two
    // spaces at the end after a 7.
    if (offset == 0) {
      if (size_t(b) < text.size()) {
        text.resize(b);
      } else {
        text.resize(b, u' ');
      }
    } else if (int64_t(text.size()) >= offset && b != 0) {
      // Offset 1 is the first character, since offset 0 holds the length.
      text[offset - 1] = char16_t(b);
    } else {
      // Bytes past the present length, and zeros inside the text, change nothing. A program must
      // raise the length byte before it fills in a longer string.
      return true;
    }
    return record.SetText(std::move(text));
  }
  uint64_t bits = NumberImage(record);
  // Clears the one byte and then puts the new one in: at offset 1 the mask covers bits 8 to 15,
  // and the other seven bytes keep their values.
  bits &= ~(uint64_t(0xFF) << (8 * offset));
  bits |= uint64_t(b) << (8 * offset);
  SetNumberImage(record, bits);
  return true;
}

uint64_t PeekLittleEndian(int64_t address, int count) {
  // Bytes that all lie in one number are read from its image at once, as
  // byte by byte they would read.
  if (AddressIsMapped(address) && !VarAddrBlocks[CurrentBlock].IsString) {
    const VarAddrBlock& block = VarAddrBlocks[CurrentBlock];
    const int offset = int((address - block.Address) % block.ElementSize);
    // True when the bytes don't run into the next element: 4 bytes at offset 4 fit, at offset 6
    // they don't and are read one by one below.
    if (offset + count <= 8) {
      const VarRef record = VariableAtAddress(address, false);
      if (!record) return 0;
      const uint64_t bits = NumberImage(record) >> (8 * offset);
      // A full 8 bytes needs no mask, and building one would shift by 64, which is undefined.
      return count >= 8 ? bits : bits & ((uint64_t(1) << (8 * count)) - 1);
    }
  }
  uint64_t value = 0;
  // Goes from the highest address down, so the first byte ends up lowest: bytes 1 and 2 give 2 *
  // 256 + 1 = 513. Each byte is looked up on its own, so the range may cross from a variable into
  // the scratch store.
  for (int k = count - 1; k >= 0; --k) value = (value << 8) | uint64_t(PeekByte(AddressPlus(address, k)));
  return value;
}

// Writes the low count bytes of value, lowest first. When a write is refused midway, the bytes
// before it stay written.
bool PokeBytesLE(int64_t address, uint64_t value, int count) {
  for (int k = 0; k < count;) {
    int64_t a = AddressPlus(address, k);
    // Bytes that land in one number are merged into its image and stored
    // once: byte by byte, the in-between values could not all be held
    // exactly and the result would drift.
    if (AddressIsMapped(a) && !VarAddrBlocks[CurrentBlock].IsString) {
      const VarAddrBlock& block = VarAddrBlocks[CurrentBlock];
      int offset = int((a - block.Address) % block.ElementSize);
      // Goes no further than the end of the element: 4 bytes at offset 6 are written as 2 here and
      // 2 in the next round, which looks up its own block and element.
      int run = std::min(count - k, 8 - offset);
      const VarRef record = VariableAtAddress(a, true);
      if (ErrorPending) return false;
      if (record) {
        if (record.IsConstant()) {
          RaiseError("Cannot change a constant");
          return false;
        }
        uint64_t bits = NumberImage(record);
        for (int b = 0; b < run; ++b) {
          int shift = 8 * (offset + b);
          // Byte k + b of the value replaces byte offset + b of the number; the bytes around them
          // stay as they were.
          bits = (bits & ~(uint64_t(0xFF) << shift)) | (((value >> (8 * (k + b))) & 0xFF) << shift);
        }
        SetNumberImage(record, bits);
      }
      // Moves on even when there was no record to write to, otherwise the loop would never end.
      k += run;
      continue;
    }
    // Strings and scratch bytes go one at a time, because a string's length byte and characters
    // each have their own rules.
    if (!PokeVariableMemory(a, int64_t((value >> (8 * k)) & 0xFF))) return false;
    ++k;
  }
  return true;
}

// SHORT needs an even address and WORD a multiple of 4; the other widths are read from any
// address.
void PeekOfWidth(const Text& word, int64_t address, ValueRecord& result) {
  if (word == u"SHORT"sv && address % 2 != 0) {
    RaiseError("Address not divisible by 2");
    return;
  }
  if (word == u"WORD"sv && address % 4 != 0) {
    RaiseError("Address not divisible by 4");
    return;
  }
  const uint64_t bits = PeekLittleEndian(address, WidthOfWord(word));
  // FLOAT and INTEGER take all 64 bits as they are. The narrower widths are unsigned, so two bytes
  // of 255 read as 65535, and at 32 bits or less a float holds the value exactly.
  if (word == u"FLOAT"sv) MakeNumberValue(result, DoubleFromBits(bits));
  else if (word == u"INTEGER"sv) MakeIntegerValue(result, int64_t(bits));
  else MakeNumberValue(result, double(bits));
}

bool IsStepperPeekWord(const Text& word) {
  return word == u"X"sv || word == u"Y"sv || word == u"Z"sv || word == u"A"sv || word == u"ACTIVE"sv ||
         word == u"STATUS"sv || word == u"BUFFER"sv;
}

// Without a hook the answer is that of an idle stepper: -1 for ACTIVE and 0 for the rest.
double StepperPeekOf(const Text& word) {
  if (StepperPeekHook) return StepperPeekHook(word);
  return word == u"ACTIVE"sv ? -1 : 0;  // no STEPPER INIT has run
}

// Each form leaves its value in a local, and result is set after the closing bracket has been
// accepted, so a faulty call doesn't change it.
void PeekFunction(ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  Text word = ReadName();
  double value = 0;
  int width = WidthOfWord(word);
  if (width > 0) {
    int64_t address = ReadRounded();
    if (ErrorPending) return;
    // Kept aside until the bracket is checked. A value record and not a plain float, so an INTEGER
    // read keeps all 64 bits.
    ValueRecord read;
    PeekOfWidth(word, address, read);
    if (ErrorPending || !ExpectChar(u')')) return;
    result = std::move(read);
    return;
  } else if (word == u"VARADDR"sv || word == u"VARHEADER"sv) {
    value = ParseVarAddress();
    // The header address is given as 64 bytes below the variable's data.
    if (word == u"VARHEADER"sv) value -= 64;
  } else if (word == u"VAR"sv) {
    double address = ParseVarAddress();
    if (ErrorPending) return;
    if (!MatchChar(u',')) {
      RaiseError("Use PEEK(VAR var, offset)");
      return;
    }
    int64_t offset = ReadRounded();
    if (ErrorPending) return;
    // The offset isn't limited to the variable; beyond it, the read finds whatever the simulated
    // memory has at that address.
    value = PeekByte(AddressPlus(int64_t(address), offset));
  } else if (word == u"VARTBL"sv || word == u"PROGMEM"sv) {
    if (!MatchChar(u',')) {
      RaiseError(u"Use PEEK(" + word + u", offset)");
      return;
    }
    // The offset is evaluated so that errors in it are still reported, but the read itself gives
    // 0.
    EvalNumber();
    value = 0;
  } else if (word == u"STEPPER"sv) {
    Text what = ReadName();
    if (!IsStepperPeekWord(what)) {
      RaiseError("Use PEEK(STEPPER X | Y | Z | A | ACTIVE | STATUS | BUFFER)");
      return;
    }
    value = StepperPeekOf(what);
  } else if (word == u"CFUNADDR"sv) {
    RaiseError("CSUBs and CFUNCTIONs are not simulated");
    return;
  } else {
    RaiseError(kPeekUsage);
    return;
  }
  if (ErrorPending) return;
  if (!ExpectChar(u')')) return;
  MakeNumberValue(result, value);
}

// POKE keeps its width word and reads the address and value of a width's
// form through the list kept per place, so that form reads no text after
// its first run.
void PokeCommand(TextView rest) {
  SetParseText(rest);
  const Text word = ReadKeptName();
  int width = WidthOfWord(word);
  if (width > 0) {
    CommandArguments a;
    int64_t address = a.Rounded();
    if (ErrorPending) return;
    if (!a.MatchComma()) {
      RaiseError(u"Use POKE " + word + u" address, value");
      return;
    }
    ValueRecord value;
    a.Value(value);
    if (!ErrorPending) RequireNumber(value);
    a.ExpectEnd();
    if (ErrorPending) return;
    // FLOAT writes the bits of the float, the other widths the whole number. PokeBytesLE then
    // keeps just the low bytes, so POKE BYTE with 300 stores 300 - 256 = 44.
    uint64_t bits = word == u"FLOAT"sv ? BitsOfDouble(value.Number()) : uint64_t(value.Integer());
    PokeBytesLE(address, bits, width);
    return;
  }
  if (word == u"VAR"sv) {
    double base = ParseVarAddress();
    if (ErrorPending) return;
    if (!MatchChar(u',')) {
      RaiseError("Use POKE VAR var, offset, value");
      return;
    }
    int64_t offset = ReadRounded();
    if (ErrorPending) return;
    if (!MatchChar(u',')) {
      RaiseError("Use POKE VAR var, offset, value");
      return;
    }
    int64_t value = ReadRounded();
    ExpectStatementEnd();
    if (ErrorPending) return;
    // Writes one byte, the low 8 bits of the value, whatever the type of the variable.
    PokeVariableMemory(AddressPlus(int64_t(base), offset), value);
    return;
  }
  if (word == u"DISPLAY"sv) {
    Text what = RestOfStatement();
    LogActivity(u"POKE DISPLAY" + (what.empty() ? Text() : u" " + what) + u" (not simulated)");
    return;
  }
  if (word == u"VARTBL"sv || word == u"PROGMEM"sv) {
    RaiseError(u"POKE " + word + u" is not simulated");
    return;
  }
  RaiseError(kPokeUsage);
}

namespace {

// MEMORY SET reads its width word and numbers kept per place.
void MemorySet() {
  // The order matters: the matched position picks the width, and position 4 marks FLOAT below.
  static constexpr const char16_t* kWords[] = {u"BYTE", u"SHORT", u"WORD", u"INTEGER", u"FLOAT"};
  const int which = MatchKeptWord({kWords[0], kWords[1], kWords[2], kWords[3], kWords[4]});
  // Without a width word MEMORY SET works in bytes.
  const int width = which < 0 ? 1 : WidthOfWord(kWords[which]);
  const bool isFloat = which == 4;
  CommandArguments a;
  int64_t address = a.Rounded();
  if (ErrorPending || !a.ExpectComma(kSetUsage)) return;
  ValueRecord value;
  a.Value(value);
  if (!ErrorPending) RequireNumber(value);
  if (ErrorPending || !a.ExpectComma(kSetUsage)) return;
  int64_t number = a.Rounded();
  int64_t increment = 1;
  if (!ErrorPending && a.MatchComma()) increment = a.Rounded();
  a.ExpectEnd();
  if (ErrorPending || !CheckItemCount("MEMORY SET", number)) return;
  // The start must be a multiple of the item width. The steps below are whole multiples of that
  // width, so the later items are aligned too.
  if (width >= 2 && address % width != 0) {
    RaiseError(u"Address not divisible by " + IntToText(width));
    return;
  }
  uint64_t bits = isFloat ? BitsOfDouble(value.Number()) : uint64_t(value.Integer());
  // The increment counts items, not bytes: WORD with increment 2 writes at 0, 8 and 16 bytes from
  // the start. A negative one goes downwards, and a number of 0 or less writes nothing.
  for (int64_t k = 0; k < number; ++k)
    if (!PokeBytesLE(AddressPlus(address, AddressTimes(width * k, increment)), bits, width)) return;
}

// MEMORY COPY reads its width word and numbers kept per place.
void MemoryCopy() {
  // INTEGER and FLOAT act alike here, because the eight bytes are copied as bits and not
  // converted.
  const int width = MatchKeptWord({u"INTEGER", u"FLOAT"}) >= 0 ? 8 : 1;
  CommandArguments a;
  int64_t source = a.Rounded();
  if (ErrorPending || !a.ExpectComma(kCopyUsage)) return;
  int64_t destination = a.Rounded();
  if (ErrorPending || !a.ExpectComma(kCopyUsage)) return;
  int64_t number = a.Rounded();
  int64_t sourceStep = 1, destinationStep = 1;
  if (!ErrorPending && a.MatchComma()) {
    sourceStep = a.Rounded();
    if (!ErrorPending && a.MatchComma()) destinationStep = a.Rounded();
  }
  a.ExpectEnd();
  // A number below 1 copies nothing and must leave before it is used as the size of the buffer.
  if (ErrorPending || !CheckItemCount("MEMORY COPY", number) || number < 1) return;
  // Read everything first, so overlapping ranges copy as if through a buffer.
  std::vector<uint64_t> items(static_cast<size_t>(number));
  for (int64_t k = 0; k < number; ++k)
    items[k] = PeekLittleEndian(AddressPlus(source, AddressTimes(width * k, sourceStep)), width);
  // Memory changes from here on. A refused write ends the copy and leaves the items before it in
  // place.
  for (int64_t k = 0; k < number; ++k)
    if (!PokeBytesLE(AddressPlus(destination, AddressTimes(width * k, destinationStep)), items[k], width)) return;
}

// One PACK / UNPACK operand: a whole numeric array or an address.
struct PackOperand {
  bool IsArray = false;
  // Start of the operand's 8-byte items; used when IsArray is false.
  int64_t Address = 0;
  int ArgPos = 0;  // cursor position of the array argument
  std::vector<int64_t> Values;  // whole numbers: each can hold 64 packed bits
};

bool ReadPackOperand(PackOperand& op) {
  SkipSpaces();
  if (IsWholeArrayArg()) {
    op.IsArray = true;
    // Taken before the argument is read and the cursor moves past it, so that StoreResultArray can
    // come back to it.
    op.ArgPos = ParsePos;
    return GetIntegerArrayArg(op.Values) >= 0 && !ErrorPending;
  }
  op.Address = ReadRounded();
  return !ErrorPending;
}

// Stores a destination array whole (its other elements keep their values),
// resolving the argument again at its cursor position.
void StoreResultArray(int argPos, const std::vector<int64_t>& values) {
  // The cursor is put back right after the argument is read again, so the caller's place in the
  // statement is kept.
  int saved = ParsePos;
  ParsePos = argPos;
  int scope = 0;
  VariableRecord* desc = ParseArrayArg(scope);
  ParsePos = saved;
  if (!desc) return;
  if (desc->Kind == 1) {
    RaiseError(u"A numeric array is needed, not " + LastArrayName + u"()");
    return;
  }
  // LastArrayName is used right after the ParseArrayArg call for this same argument, so it names
  // the array being stored.
  StoreFlatIntegers(scope, LastArrayName, *desc, values);
}

}  // namespace

void MemoryPackUnpack(int unpack) {
  const Text verb = unpack ? u"MEMORY UNPACK" : u"MEMORY PACK";
  PackOperand source, destination;
  if (!ReadPackOperand(source) || !ExpectComma(kPackUsage)) return;
  if (!ReadPackOperand(destination) || !ExpectComma(kPackUsage)) return;
  int64_t number = ReadRounded();
  if (ErrorPending || !ExpectComma(kPackUsage)) return;
  int64_t size = ReadRounded();
  ExpectStatementEnd();
  if (ErrorPending) return;
  // Each size divides 64, so an item never lies across two words. With 32 as the largest, the
  // shift that builds the mask stays defined.
  if (size != 1 && size != 4 && size != 8 && size != 16 && size != 32) {
    RaiseError(verb + u": size must be 1, 4, 8, 16 or 32");
    return;
  }
  if (number < 1) {
    RaiseError(verb + u": number must be 1 or more");
    return;
  }
  if (!CheckItemCount(unpack ? "MEMORY UNPACK" : "MEMORY PACK", number)) return;
  const int64_t perWord = 64 / size;
  // Rounded up to whole words: 20 items of 4 bits, at 16 to a word, need (20 + 15) / 16 = 2 words.
  const int64_t words = (number + perWord - 1) / perWord;
  const uint64_t mask = (uint64_t(1) << size) - 1;
  const int64_t sourceNeed = unpack ? words : number;
  const int64_t destinationNeed = unpack ? number : words;
  // Both arrays are checked before anything is written, so one that is too small leaves the
  // destination unchanged. Address operands have no length to check.
  if (source.IsArray && int64_t(source.Values.size()) < sourceNeed) {
    RaiseError(verb + u": the source array is too small");
    return;
  }
  if (destination.IsArray && int64_t(destination.Values.size()) < destinationNeed) {
    RaiseError(verb + u": the destination array is too small");
    return;
  }
  auto sourceItem = [&](int64_t k) -> uint64_t {
    if (source.IsArray) return uint64_t(source.Values[k]);
    // An address operand is treated as a row of 8-byte items, packed and unpacked side alike.
    return PeekLittleEndian(AddressPlus(source.Address, 8 * k), 8);
  };
  auto putItem = [&](int64_t k, uint64_t v) -> bool {
    if (destination.IsArray) {
      // Changes the copy held in the operand; the program's array gets the values in one go at the
      // end.
      destination.Values[k] = int64_t(v);
      return true;
    }
    return PokeBytesLE(AddressPlus(destination.Address, 8 * k), v, 8);
  };
  if (!unpack) {
    std::vector<uint64_t> packed(size_t(words), 0);
    // Low items go into low bits: item 17 of 4 bits goes to word 1, shifted by 1 * 4 = 4. All of
    // the source is read before the first word is written, so packing onto its own source works.
    // Bits above the item size are cut off.
    for (int64_t i = 0; i < number; ++i)
      packed[i / perWord] |= (sourceItem(i) & mask) << ((i % perWord) * size);
    for (int64_t k = 0; k < words; ++k)
      if (!putItem(k, packed[k])) return;
  } else {
    for (int64_t i = 0; i < number; ++i) {
      // Taken out unsigned: a 4-bit item with all bits set comes back as 15, not -1.
      uint64_t word = sourceItem(i / perWord);
      if (!putItem(i, (word >> ((i % perWord) * size)) & mask)) return;
    }
  }
  if (destination.IsArray) StoreResultArray(destination.ArgPos, destination.Values);
}

namespace {

// Right-aligns the number in width places; a longer number is written in full and not cut.
Text Field(int64_t value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%*lld", width, static_cast<long long>(value));
  return BytesToText(buffer);
}

// One console line of the report (an empty one too).
void ReportLine(const Text& line) {
  FlushConsoleOutput();
  ConsoleWrite(line);
}

}  // namespace

// Works out sizes from the program text and the variable map, using the simulated layout of 8
// bytes a number and 256 a string.
void ReportMemory() {
  const Text code = Ide().GetCodeText();
  int64_t programChars = int64_t(code.size());
  // Starts at 1 because the last line has no line end to count; an empty program therefore reports
  // 1 line.
  int64_t lines = 1;
  for (char16_t c : code)
    if (c == u'\n') ++lines;
  int64_t variableBytes = 0, variableCount = 0;
  for (const auto& [key, record] : ScopeTable[0].Variables) {
    // A key with a bracket is an element, such as A(3), unless it ends in (), which marks the
    // array's descriptor. An array thus counts as one variable however many elements are stored.
    bool element = key.find(u'(') != Text::npos && !(key.size() >= 2 && key.compare(key.size() - 2, 2, u"()") == 0);
    if (!element) ++variableCount;
    bool descriptor = !element && key.find(u'(') != Text::npos;
    if (element) {
      // Just the elements present in the map add to the sum, and the descriptor itself adds
      // nothing.
      variableBytes += record.Kind == 1 ? 256 : 8;
    } else if (!descriptor && record.Kind == 1) {
      // A plain string counts with its full 256 bytes, while a plain number adds to the variable
      // count alone.
      variableBytes += 256;
    }
  }
  // Totals in K that the percentages below are worked out from; they depend on the simulated chip.
  const int64_t flash = IsRp2350 ? 316 : 180;
  const int64_t ram = IsRp2350 ? 360 : 228;
  // Rounds to the nearest K: 1500 characters give 2012 / 1024 = 1, and 1536 give 2.
  const int64_t p = (programChars + 512) / 1024;
  const int64_t v = (variableBytes + 512) / 1024;
  ReportLine(u"Program:");
  ReportLine(Field(p, 4) + u"K (" + Field(p * 100 / flash, 2) + u"%) Program (" + IntToText(lines) + u" lines)");
  // The free share is 100 minus the rounded-down used share, so the two printed percentages add up
  // to 100.
  ReportLine(Field(flash - p, 4) + u"K (" + Field(100 - p * 100 / flash, 2) + u"%) Free");
  ReportLine(u"");
  ReportLine(u"Saved Variables:");
  ReportLine(u"  16K (100%) Free");
  ReportLine(u"");
  ReportLine(u"RAM:");
  ReportLine(u"   0K ( 0%) " + IntToText(variableCount) + u" Variables");
  ReportLine(Field(v, 4) + u"K (" + Field(v * 100 / ram, 2) + u"%) General");
  ReportLine(Field(ram - v, 4) + u"K (" + Field(100 - v * 100 / ram, 2) + u"%) Free");
}

// MEMORY's word is kept at its place; SET and COPY read no text after their
// first run.
void MemoryCommand(TextView rest) {
  SetParseText(rest);
  // MEMORY on its own, with nothing but spaces or tabs after it, prints the report.
  if (rest.find_first_not_of(u" \t") == TextView::npos) {
    ReportMemory();
    return;
  }
  const Text word = ReadKeptName();
  if (word == u"SET"sv) {
    MemorySet();
  } else if (word == u"COPY"sv) {
    MemoryCopy();
  } else if (word == u"PACK"sv || word == u"UNPACK"sv) {
    MemoryPackUnpack(word == u"UNPACK"sv ? 1 : 0);
  } else if (word == u"PRINT"sv || word == u"INPUT"sv || word == u"SHARE"sv) {
    RaiseError(u"MEMORY " + word + u" is not simulated yet");
  } else {
    RaiseError("Use MEMORY, MEMORY SET, MEMORY COPY, MEMORY PACK or MEMORY UNPACK");
  }
}
