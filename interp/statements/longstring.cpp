// LONGSTRING, the long-string functions LLEN ... LINPUT, JSON$ and BOUND.
#include "interp/statements/longstring.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "board/services.h"
#include "interp/expressions/command_args.h"
#include "interp/values/arrays.h"
#include "interp/statements/arrays_ops.h"
#include "interp/statements/console_io.h"
#include "interp/run/exec.h"
#include "interp/run/console_model.h"
#include "interp/expressions/decoded_expr.h"
#include "interp/expressions/eval.h"
#include "interp/expressions/json.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/expressions/regex.h"
#include "interp/values/structs.h"
#include "mathlib/services.h"

using namespace std::literals;

BoundStructureFn BoundStructureHook = nullptr;

namespace {

// A long string where it lives: the block of its array, the position of its
// first element (whose number is the length) and the room after it, in
// bytes. The characters are the bytes of the elements after the first, one
// byte each, in the order the boards keep them (the low byte of an element
// first), so the elements, PEEK and POKE see the same bytes.
struct LongPlace {
  ArrayValues* Block = nullptr;
  int64_t First = 0;
  int64_t Room = 0;
  uint8_t* Bytes() const { return reinterpret_cast<uint8_t*>(Block->NumberBits() + First + 1); }
  // The length the first element's number gives, within the room (a program
  // may write that number itself).
  size_t Length() const {
    const int64_t held = Block->NumberBits()[First];
    return held <= 0 ? 0 : size_t(std::min(held, Room));
  }
  std::string_view View() const { return {reinterpret_cast<const char*>(Bytes()), Length()}; }
};

// The descriptor of the array `name` of that scope; nullptr when it is gone.
VariableRecord* FindLongArray(int scope, const Text& name) {
  if (scope < 0 || scope >= kScopeCount) return nullptr;
  auto& map = ScopeTable[scope].Variables;
  auto desc = map.find(name + u"()");
  return desc == map.end() ? nullptr : &desc->second;
}

// The place of the long string in the array `record` describes. A read
// (`make` false) of an array whose elements were never made finds nothing,
// as every byte reads 0; a change makes them. False when the array holds no
// byte (or after "Not enough memory").
bool PlaceIn(VariableRecord& record, bool make, LongPlace& place) {
  ArrayValues* block = record.Elements.get();
  if (make || (block != nullptr && !BlockFitsDescriptor(*block, record))) block = ElementsOf(record);
  if (block == nullptr || block->Dims() != 1 || block->Kind() != 0 || !block->IsInteger()) return false;
  const int64_t first = OptionBase;
  if (first >= block->Positions()) return false;
  const int64_t room = std::min(LongStringCapacity(record.Bound1), (block->Positions() - first - 1) * 8);
  place = {block, first, room};
  return true;
}

std::string_view BytesIn(VariableRecord* record) {
  LongPlace place;
  return record != nullptr && PlaceIn(*record, false, place) ? place.View() : std::string_view();
}

// Marks the elements holding bytes [from, to) made, so that they are listed,
// saved and kept by REDIM PRESERVE as any element written.
void TouchBytes(const LongPlace& place, size_t from, size_t to) {
  if (from < to) place.Block->TouchRange(place.First + 1 + int64_t(from / 8), place.First + 1 + int64_t((to + 7) / 8));
}

// A change leaves zero bytes after the long string, up to where earlier
// changes wrote (its length may have been lowered by hand since), and the
// elements wholly past its end are no longer made: a length written into the
// first element by hand later reads zeros there, not the old text.
void ClearTail(const LongPlace& place, size_t from) {
  const size_t to = size_t(std::clamp<int64_t>(place.Block->LongStringEnd(), 0, place.Room));
  place.Block->SetLongStringEnd(int64_t(from));
  if (from >= to) return;
  std::memset(place.Bytes() + from, 0, to - from);
  for (size_t k = (from + 7) / 8; k < (to + 7) / 8; ++k) place.Block->Unmake(place.First + 1 + int64_t(k));
}

// Bytes copied as they are.
void CopyUnits(uint8_t* to, const char* from, size_t count) { std::memcpy(to, from, count); }

// A text's units as the bytes they are (a string holds bytes; only the
// system's own captions hold a unit past 255, and never reach a long string:
// such a unit would keep its low byte, as LONGSTRING AES128 reads one).
// Sixteen units a step, narrowed together (the compiler's vector
// conversion): an append of a whole string costs a few instructions for
// each sixteen characters.
void CopyUnits(uint8_t* to, const char16_t* from, size_t count) {
  typedef uint16_t Units __attribute__((vector_size(32)));
  typedef uint8_t Bytes __attribute__((vector_size(16)));
  size_t k = 0;
  for (; k + 16 <= count; k += 16) {
    Units units;
    std::memcpy(&units, from + k, sizeof units);
    const Bytes bytes = __builtin_convertvector(units, Bytes);
    std::memcpy(to + k, &bytes, sizeof bytes);
  }
  for (; k < count; ++k) to[k] = uint8_t(from[k]);
}

// Replaces `erase` bytes from `at` (both cut to the long string) by
// `insert`, bytes or a text's units, in place: only the bytes after the
// change move, so an append costs what it adds. `insert` must not lie in the
// long string itself.
template <typename Unit>
bool SpliceAt(const LongPlace& place, const Text& name, size_t at, size_t erase, std::basic_string_view<Unit> insert) {
  place.Block->Touch(place.First);
  const size_t length = place.Length();
  at = std::min(at, length);
  erase = std::min(erase, length - at);
  const int64_t after = int64_t(length - erase) + int64_t(insert.size());
  if (!TextLengthAllowed(after)) return false;
  if (after > place.Room) {
    RaiseError(u"Long string too long for " + name + u"() (room for " + IntToText(place.Room) + u" characters)");
    return false;
  }
  uint8_t* bytes = place.Bytes();
  if (insert.size() != erase) std::memmove(bytes + at + insert.size(), bytes + at + erase, length - at - erase);
  CopyUnits(bytes + at, insert.data(), insert.size());
  TouchBytes(place, at, size_t(after));
  place.Block->SetLongStringEnd(std::max(place.Block->LongStringEnd(), int64_t(length)));
  ClearTail(place, size_t(after));
  place.Block->SetInteger(place.First, after);
  return true;
}

// An array erased while its statement ran (by a FUNCTION among the
// arguments): always false.
bool ArrayGone(const Text& name) {
  RaiseError(u"Array " + name + u" is not declared (use DIM " + name + u"(n))");
  return false;
}

// The same on the array `record` describes (nullptr: it is gone, and the
// change ends with "Array ... is not declared").
template <typename Unit>
bool SpliceIn(VariableRecord* record, const Text& name, size_t at, size_t erase, std::basic_string_view<Unit> insert) {
  if (record == nullptr) return ArrayGone(name);
  LongPlace place;
  if (PlaceIn(*record, true, place)) return SpliceAt(place, name, at, erase, insert);
  if (ErrorPending) return false;
  // An array with no element after its first holds no byte at all.
  if (insert.empty()) return true;
  RaiseError(u"Long string too long for " + name + u"() (room for 0 characters)");
  return false;
}

// A long string argument: its scope, name and upper bound, and its
// descriptor as read. Its bytes are read in place once every argument after
// it has been read (a FUNCTION there may change them, or erase the array).
struct LongArg {
  int Scope = 0;
  Text Name;
  int64_t Upper = 0;
  VariableRecord* Desc = nullptr;
  uint64_t Changes = 0;
  int Level = 0;
  // The descriptor: the one read while no record has been made or freed
  // since, else found again by name.
  VariableRecord* Array() const { return FindStillHolds(Changes, Level) ? Desc : FindLongArray(Scope, Name); }
  std::string_view View() const { return BytesIn(Array()); }
};

bool ReadLongArg(LongArg& arg) {
  arg.Desc = GetLongStringArray(arg.Scope, arg.Upper);
  if (arg.Desc == nullptr) return false;
  arg.Name = LastArrayName;
  arg.Changes = PlainRecordChanges;
  arg.Level = ScopeLevel;
  return true;
}

int64_t ReadWhole() {
  double value = EvalNumber();
  return ErrorPending ? 0 : RoundHalfAway(value);
}

bool Expect(const char* usage) {
  if (MatchChar(u',')) return true;
  if (!ErrorPending) RaiseError(usage);
  return false;
}

// Whether BOUND's `dimension` is one of an array's `dims` dimensions.
bool UsedDimension(int64_t dimension, int dims) { return dimension >= 1 && dimension <= dims; }

// The bound `dimension` of BOUND names (`bound`, that dimension's bound, is
// read only where UsedDimension says it is one); a dimension the array does
// not use, up to the most an array may have, is 0.
void BoundAt(ValueRecord& result, const Text& name, int dims, int64_t bound, int64_t dimension) {
  if (dimension == 0) {
    MakeNumberValue(result, OptionBase);
  } else if (UsedDimension(dimension, dims)) {
    MakeNumberValue(result, double(bound));
  } else if (dimension > dims && dimension <= MaxArrayDims()) {
    MakeNumberValue(result, 0);
  } else {
    RaiseError(name + u"() has no dimension " + IntToText(dimension));
  }
}

// The optional ", dimension" of BOUND and the bound it names.
void BoundOfShape(ValueRecord& result, const Text& name, int dims, const int64_t* bounds) {
  int64_t dimension = 1;
  if (MatchChar(u',')) {
    dimension = ReadWhole();
    if (ErrorPending) return;
  }
  BoundAt(result, name, dims, UsedDimension(dimension, dims) ? bounds[dimension - 1] : 0, dimension);
}

void BoundOf(ValueRecord& result) {
  if (BoundFunction(result)) return;
  if (ErrorPending) return;
  int scope = 0;
  VariableRecord* desc = ParseArrayArg(scope);
  if (!desc) return;
  const Text name = LastArrayName;
  int64_t dimension = 1;
  if (MatchChar(u',')) {
    const uint64_t changes = PlainRecordChanges;
    const int level = ScopeLevel;
    dimension = ReadWhole();
    if (ErrorPending) return;
    // (the dimension may have run a FUNCTION that made or freed arrays)
    if (!FindStillHolds(changes, level) && (desc = ArrayNamed(name, scope)) == nullptr) return;
  }
  BoundOfArray(*desc, name, dimension, result);
}

void LinputOf(const LongArg& arg, ValueRecord& result) {
  if (!Expect("Use LINPUT(array%(), fnbr, nbr)")) return;
  int fileNumber = ParseOpenFileNumber();
  if (ErrorPending) return;
  if (!Expect("Use LINPUT(array%(), fnbr, nbr)")) return;
  int64_t count = ReadWhole();
  if (ErrorPending) return;
  if (fileNumber < 1 || fileNumber > kFileSlots || FileTable[fileNumber].Kind != 1) {
    RaiseError("LINPUT only works with files");
    return;
  }
  // Never more than the long string could take: the store refuses anything
  // longer anyway, and the read must not allocate without bound.
  const int64_t length = int64_t(arg.View().size());
  int64_t room = LongStringCapacity(arg.Upper) - length;
  if (count > room + 1) count = room + 1;
  std::string read;
  if (count > 0) {
    read = ReadFileBytes(fileNumber, size_t(count));
    if (ErrorPending) return;
  }
  if (!SpliceIn(arg.Array(), arg.Name, size_t(length), 0, std::string_view(read))) return;
  MakeNumberValue(result, double(read.size()));
}

}  // namespace

void BoundOfArray(const VariableRecord& desc, const Text& name, int64_t dimension, ValueRecord& result) {
  const bool used = UsedDimension(dimension, desc.Dims);
  BoundAt(result, name, desc.Dims, used ? DimensionBound(desc, int(dimension - 1)) : 0, dimension);
}

void LongStringByteOf(std::string_view bytes, int64_t n, ValueRecord& result) {
  const int64_t k = n - OptionBase;
  if (k < 0 || k >= int64_t(bytes.size())) {
    RaiseError(u"LGETBYTE: byte " + IntToText(n) + u" is outside the long string");
    return;
  }
  MakeNumberValue(result, uint8_t(bytes[size_t(k)]));
}

void LongStringPartOf(std::string_view bytes, int64_t start, int64_t length, ValueRecord& result) {
  if (start < 1 || length < 0 || length > 255) {
    RaiseError("LGETSTR$: start must be 1 or more and length 0 to 255");
    return;
  }
  Text part = start - 1 < int64_t(bytes.size()) ? BytesToText(bytes.substr(size_t(start - 1), size_t(length))) : Text();
  SetStringResult(result, std::move(part));
}

void LongStringFindOf(std::string_view bytes, const Text& search, int64_t start, ValueRecord& result) {
  if (start < 1) start = 1;
  int64_t position = 0;
  if (!search.empty() && start - 1 <= int64_t(bytes.size())) {
    std::string wanted(search.size(), '\0');
    CopyUnits(reinterpret_cast<uint8_t*>(wanted.data()), search.data(), search.size());
    const size_t at = bytes.find(wanted, size_t(start - 1));
    if (at != std::string_view::npos) position = int64_t(at) + 1;
  }
  MakeNumberValue(result, double(position));
}

void LongStringOrderOf(std::string_view first, std::string_view second, ValueRecord& result) {
  // (Bytes compare as unsigned, as the boards compare them.)
  const int order = first.compare(second);
  MakeNumberValue(result, order == 0 ? 0 : (order < 0 ? -1 : 1));
}

void LongStringJsonOf(std::string_view bytes, const Text& path, ValueRecord& result) {
  SetStringResult(result, JsonLookup(BytesToText(bytes), path));
}

int64_t LongStringCapacity(int64_t upperBound) {
  int64_t capacity = (upperBound - OptionBase) * 8;
  return capacity < 0 ? 0 : capacity;
}

bool LongStringShapeOf(const VariableRecord& desc, int64_t& upperBound) {
  if (desc.Dims != 1 || desc.Kind != 0 || !desc.IsInteger) {
    RaiseError("A long string must be a one dimensional integer array, e.g. DIM s%(32)");
    return false;
  }
  upperBound = desc.Bound1;
  return true;
}

VariableRecord* GetLongStringArray(int& scope, int64_t& upperBound) {
  VariableRecord* desc = ParseArrayArg(scope);
  return desc != nullptr && LongStringShapeOf(*desc, upperBound) ? desc : nullptr;
}

VariableRecord* GetLongStringArray(CommandArguments& args, int& scope, int64_t& upperBound) {
  VariableRecord* desc = args.WholeArray(scope);
  return desc != nullptr && LongStringShapeOf(*desc, upperBound) ? desc : nullptr;
}

VariableRecord* LongStringArrayChecked(VariableRecord* desc) {
  int64_t upperBound = 0;
  return desc != nullptr && LongStringShapeOf(*desc, upperBound) ? desc : nullptr;
}

VariableRecord* LongStringArrayNamed(const Text& name, int& scope) {
  return LongStringArrayChecked(ArrayNamed(name, scope));
}

VariableRecord* LongStringArrayNamed(const Text& name, int& scope, int64_t& upperBound) {
  VariableRecord* desc = ArrayNamed(name, scope);
  return desc != nullptr && LongStringShapeOf(*desc, upperBound) ? desc : nullptr;
}

std::string_view LongStringBytesIn(VariableRecord* desc) { return BytesIn(desc); }

std::string_view LongStringBytes(int scope, const Text& name) { return BytesIn(FindLongArray(scope, name)); }

Text LongStringText(int scope, const Text& name) { return BytesToText(LongStringBytes(scope, name)); }

bool SpliceLongString(int scope, const Text& name, size_t at, size_t erase, TextView insert) {
  return SpliceIn(FindLongArray(scope, name), name, at, erase, insert);
}

bool LongStringStillThere(int scope, const Text& name) {
  return FindLongArray(scope, name) != nullptr || ArrayGone(name);
}

bool StoreLongString(int scope, const Text& name, const Text& text) {
  return SpliceLongString(scope, name, 0, size_t(-1), text);
}

// A whole array of structures, "pts()" or "pts().member", has no array
// descriptor of its own: its shape is on the structure's marker.
bool BoundFunction(ValueRecord& result) {
  if (BoundStructureHook && BoundStructureHook(result)) return true;
  const int start = ParsePos;
  StructureRef ref;
  const int kind = ParseStructMember(ref);
  if (ErrorPending) return true;
  if (kind == 0 || !ref.IsWholeArray) {
    ParsePos = start;
    return false;
  }
  const int64_t bounds[2] = {ref.Bound1, ref.Bound2};
  BoundOfShape(result, ref.Path, ref.Dims, bounds);
  return true;
}

void LongStringFunction(const Text& name, ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  ValueRecord value;
  if (name == u"BOUND"sv) {
    BoundOf(value);
  } else {
    LongArg arg;
    if (!ReadLongArg(arg)) return;
    if (name == u"LLEN"sv) {
      MakeNumberValue(value, double(arg.View().size()));
    } else if (name == u"LGETBYTE"sv) {
      if (!Expect("Use LGETBYTE(array%(), n)")) return;
      int64_t n = ReadWhole();
      if (ErrorPending) return;
      LongStringByteOf(arg.View(), n, value);
    } else if (name == u"LGETSTR$"sv) {
      if (!Expect("Use LGETSTR$(array%(), start, length)")) return;
      int64_t start = ReadWhole();
      if (ErrorPending || !Expect("Use LGETSTR$(array%(), start, length)")) return;
      int64_t length = ReadWhole();
      if (ErrorPending) return;
      LongStringPartOf(arg.View(), start, length, value);
    } else if (name == u"LINSTR"sv) {
      if (!Expect("Use LINSTR(array%(), search$ [, start])")) return;
      Text search = EvalStringExpr();
      if (ErrorPending) return;
      int64_t start = 1;
      bool regex = false;
      VarRef sizeVar;
      Text sizeKey;
      int sizeScope = 0;
      if (MatchChar(u',')) {
        start = ReadWhole();
        if (ErrorPending) return;
        if (MatchChar(u',')) {
          sizeVar = ParseVariableRef();
          if (!sizeVar || ErrorPending) return;
          sizeKey = LastRefKey;
          sizeScope = LastRefScope;
          regex = true;
        }
      }
      const std::string_view t = arg.View();
      if (regex) {
        if (start < 1) start = 1;
        int64_t length = 0;
        int64_t position = RegexSearchBytes(t, search, start, length);
        if (ErrorPending) return;
        VarRef target = RefindVariable(sizeScope, sizeKey);
        if (!target) return;
        ValueRecord size;
        MakeNumberValue(size, double(length));
        AssignVariable(target, size);
        if (ErrorPending) return;
        MakeNumberValue(value, double(position));
      } else {
        LongStringFindOf(t, search, start, value);
      }
    } else if (name == u"LCOMPARE"sv) {
      if (!Expect("Use LCOMPARE(a%(), b%())")) return;
      LongArg other;
      if (!ReadLongArg(other)) return;
      LongStringOrderOf(arg.View(), other.View(), value);
    } else if (name == u"LINPUT"sv) {
      LinputOf(arg, value);
    } else if (name == u"JSON$"sv) {
      if (!Expect("Use JSON$(array%(), item$)")) return;
      Text path = EvalStringExpr();
      if (ErrorPending) return;
      LongStringJsonOf(arg.View(), path, value);
    } else {
      RaiseError(name + u" is not simulated yet");
      return;
    }
  }
  if (ErrorPending) return;
  if (!ExpectChar(u')')) return;
  result = std::move(value);
}

namespace {

// A long string array argument as a place's run read it: where its
// "name()" ends (0: not read here yet), and the array it named when last
// found (good under the look-up cache's rule; found by name again otherwise).
struct KeptLongArg {
  int End = 0;
  LongArg Found;
};

// A long string array argument at the cursor: the one `kept` found last
// while that still holds (its shape checked again: REDIM may have changed
// it), else read from the text and kept there (no `kept`: text of no
// program statement). Offsets count from `restStart`.
bool ReadKeptArg(LongArg& arg, KeptLongArg* kept, int restStart) {
  if (kept != nullptr && kept->End > 0 && FindStillHolds(kept->Found.Changes, kept->Found.Level)) {
    int64_t upper = 0;
    if (!LongStringShapeOf(*kept->Found.Desc, upper)) return false;
    arg = kept->Found;
    arg.Upper = upper;
    ParsePos = restStart + kept->End;
    return true;
  }
  if (!ReadLongArg(arg)) return false;
  if (kept != nullptr) *kept = KeptLongArg{ParsePos - restStart, arg};
  return true;
}

// LONGSTRING PRINT's output: the long string to the console (0) or to the
// file number, then a new line unless the statement ended with ";".
void ShowLongString(int fileNumber, const LongArg& arg, bool semicolon) {
  if (fileNumber == 0) {
    PutPendingText(BytesToText(arg.View()));
    if (!semicolon) EndPendingLine();
    return;
  }
  WriteToFileNumber(fileNumber, BytesToText(arg.View()));
  if (!semicolon && !ErrorPending) WriteToFileNumber(fileNumber, u"\r\n");
}

// A PRINT's file number, given as a number: the one it names while that file
// is open, 0 otherwise (with the error raised, unless it named the console).
int OpenFileNumberOf(int n) { return n == 0 || !FileNumberIsOpen(n) ? 0 : n; }

void LongStringPrint(KeptLongArg* kept, int restStart) {
  int fileNumber = 0;
  if (MatchChar(u'#')) {
    --ParsePos;
    fileNumber = ParseOpenFileNumber();
    if (ErrorPending) return;
    if (!Expect("Expected , after the file number")) return;
  }
  LongArg arg;
  if (!ReadKeptArg(arg, kept, restStart)) return;
  bool semicolon = MatchChar(u';');
  ExpectStatementEnd();
  if (ErrorPending) return;
  ShowLongString(fileNumber, arg, semicolon);
}

// What a sub-command word asks for: PRINT, one of the crypto commands, a
// change of the destination, or nothing known.
enum class LongWordKind : uint8_t { kPrint, kCrypto, kEdit, kUnknown };

LongWordKind KindOfWord(const Text& word) {
  static constexpr std::u16string_view kEditWords[] = {u"APPEND", u"CLEAR",   u"COPY",   u"CONCAT",  u"LCASE",
                                                       u"UCASE",  u"LEFT",    u"RIGHT",  u"MID",     u"LOAD",
                                                       u"REPLACE", u"RESIZE", u"SETBYTE", u"TRIM"};
  if (word == u"PRINT"sv) return LongWordKind::kPrint;
  if (word == u"AES128"sv || word == u"BASE64"sv) return LongWordKind::kCrypto;
  for (std::u16string_view w : kEditWords)
    if (word == w) return LongWordKind::kEdit;
  return LongWordKind::kUnknown;
}

// What a sub-command does to the destination's text: `Erase` characters
// from `At` give way to `Insert`, or to the units of `Added` when `IsText`
// (a string's value, narrowed as it is written; a constant's or variable's
// text read where it is kept when `Lent`). Only that part is written, so a
// statement costs what it changes, not the whole long string.
struct LongChange {
  size_t At = 0;
  size_t Erase = 0;
  std::string Insert;
  Text Added;
  bool IsText = false;
  const Text* Lent = nullptr;
  TextView AddedText() const { return Lent != nullptr ? TextView(*Lent) : TextView(Added); }
};

// A string's value put in place of `erase` characters from `at`.
LongChange TextChange(size_t at, size_t erase, Text text) { return {at, erase, {}, std::move(text), true}; }
// Bytes put in place of `erase` bytes from `at`.
LongChange ByteChange(size_t at, size_t erase, std::string bytes) { return {at, erase, std::move(bytes), {}, false}; }

// A change's place past any length: the end of the long string, whatever
// its length is when the change is made.
constexpr size_t kAtTheEnd = size_t(-1);

// The whole text replaced.
LongChange Whole(size_t length, std::string text) { return {0, length, std::move(text), {}, false}; }

// The numbers a sub-command's arguments gave, worked out in their order:
// LEFT's and RIGHT's count, MID's start and count (-1 when not given),
// TRIM's and RESIZE's number, SETBYTE's byte number and data.
struct EditNumbers {
  int64_t N = -1, Start = 1, Data = 0;
};

// COPY, CONCAT, LEFT, RIGHT, MID: the part of the source long string they
// take (copied, as the source may be the destination itself), once their
// numbers are worked out; false after an error.
bool ChangeFromSource(const Text& word, const LongArg& target, const LongArg& source, const EditNumbers& v,
                      LongChange& change) {
  if (word == u"MID"sv && v.Start < 1) RaiseError("LONGSTRING MID: start must be 1 or more");
  if (ErrorPending) return false;
  const size_t length = target.View().size();
  const std::string_view s = source.View();
  std::string_view part = s;
  if (word == u"LEFT"sv || word == u"RIGHT"sv) {
    const size_t count = size_t(std::clamp<int64_t>(v.N, 0, int64_t(s.size())));
    part = word == u"LEFT"sv ? s.substr(0, count) : s.substr(s.size() - count);
  } else if (word == u"MID"sv) {
    part = v.Start - 1 >= int64_t(s.size())
               ? std::string_view()
               : s.substr(size_t(v.Start - 1), v.N < 0 ? std::string_view::npos : size_t(v.N));
  }
  if (word == u"CONCAT"sv) change = ByteChange(length, 0, std::string(part));
  else change = Whole(length, std::string(part));
  return true;
}

// COPY, CONCAT, LEFT, RIGHT, MID read from the text after the destination.
bool EditFromSource(const Text& word, const LongArg& target, LongChange& change, KeptLongArg* kept,
                    int restStart) {
  if (!Expect("Expected , and the source long string")) return false;
  LongArg source;
  if (!ReadKeptArg(source, kept, restStart)) return false;
  EditNumbers v;
  if (word == u"LEFT"sv || word == u"RIGHT"sv) {
    if (!Expect("Expected , and the number of characters")) return false;
    v.N = ReadWhole();
  } else if (word == u"MID"sv) {
    if (!Expect("Expected , and the start")) return false;
    v.Start = ReadWhole();
    if (!ErrorPending && MatchChar(u',')) v.N = ReadWhole();
  }
  return ChangeFromSource(word, target, source, v, change);
}

// RESIZE, TRIM and SETBYTE once their numbers are worked out; false after
// an error.
bool ChangeByNumber(const Text& word, const LongArg& target, const EditNumbers& v, LongChange& change) {
  int64_t n = v.N;
  if (word == u"SETBYTE"sv) {
    const int64_t data = v.Data;
    int64_t k = n - OptionBase;
    if (k < 0 || k >= int64_t(target.View().size())) {
      RaiseError(u"LONGSTRING SETBYTE: byte " + IntToText(n) + u" is outside the long string");
      return false;
    }
    if (data < 0 || data > 255) {
      RaiseError("LONGSTRING SETBYTE: data must be 0 to 255");
      return false;
    }
    change = ByteChange(size_t(k), 1, std::string(1, char(data)));
    return true;
  }
  if (n < 0) n = 0;
  const size_t length = target.View().size();
  if (word == u"TRIM"sv) {
    change = ByteChange(0, size_t(std::min<int64_t>(n, int64_t(length))), std::string());
  } else if (n <= int64_t(length)) {  // RESIZE
    change = ByteChange(size_t(n), length - size_t(n), std::string());
  } else {
    // Longer than the text: zero bytes fill the rest (the array's room
    // still limits it when stored).
    if (!TextLengthAllowed(n)) return false;
    change = ByteChange(length, 0, std::string(size_t(n) - length, '\0'));
  }
  return true;
}

// RESIZE, TRIM and SETBYTE read from the text after the destination.
bool EditByNumber(const Text& word, const LongArg& target, LongChange& change) {
  if (!Expect("Expected ,")) return false;
  EditNumbers v;
  v.N = ReadWhole();
  if (ErrorPending) return false;
  if (word == u"SETBYTE"sv) {
    if (!Expect("Use LONGSTRING SETBYTE array%(), nbr, data")) return false;
    v.Data = ReadWhole();
    if (ErrorPending) return false;
  }
  return ChangeByNumber(word, target, v, change);
}

// LOAD once its count and text are worked out: the text's first n
// characters in place of the whole.
LongChange LoadChange(const LongArg& target, int64_t n, Text s) {
  if (n < 0) n = 0;
  s.resize(size_t(std::min<int64_t>(n, int64_t(s.size()))));
  return TextChange(0, target.View().size(), std::move(s));
}

// REPLACE once its text and start are worked out: the text written over
// the long string from the start on; false after an error.
bool ReplaceChange(const LongArg& target, Text s, int64_t start, LongChange& change) {
  const size_t length = target.View().size();
  if (start < 1 || start > int64_t(length) + 1) {
    RaiseError(u"LONGSTRING REPLACE: start " + IntToText(start) + u" is outside the long string");
    return false;
  }
  const size_t at = size_t(start - 1);
  const size_t erase = std::min(s.size(), length - at);
  change = TextChange(at, erase, std::move(s));
  return true;
}

// The change made: only the part it touches is written. The array is found
// again where a FUNCTION among the arguments may have erased or
// re-dimensioned it.
void ApplyLongChange(const LongArg& target, const LongChange& change) {
  VariableRecord* array = target.Array();
  if (change.IsText) SpliceIn(array, target.Name, change.At, change.Erase, change.AddedText());
  else SpliceIn(array, target.Name, change.At, change.Erase, std::string_view(change.Insert));
}

// The sub-commands that change the destination's text: their arguments
// read and checked, the change in `change`; false after an error.
bool EditLongString(const Text& word, const LongArg& target, LongChange& change, KeptLongArg* keptSource,
                    int restStart) {
  if (word == u"APPEND"sv) {
    if (!Expect("Expected ,")) return false;
    // (a text constant, string variable or element: appended from where it is kept)
    if (const Text* kept = TextInPlaceHere()) {
      change = TextChange(kAtTheEnd, 0, Text());
      change.Lent = kept;
      return true;
    }
    Text s = EvalStringExpr();
    if (ErrorPending) return false;
    change = TextChange(kAtTheEnd, 0, std::move(s));
  } else if (word == u"CLEAR"sv) {
    change = Whole(target.View().size(), std::string());
  } else if (word == u"LCASE"sv || word == u"UCASE"sv) {
    const bool lower = word == u"LCASE"sv;
    std::string t(target.View());
    const size_t length = t.size();
    for (char& c : t) c = char(lower ? LowerChar(uint8_t(c)) : UpperChar(uint8_t(c)));
    change = Whole(length, std::move(t));
  } else if (word == u"LOAD"sv) {
    if (!Expect("Expected ,")) return false;
    int64_t n = ReadWhole();
    if (ErrorPending || !Expect("Use LONGSTRING LOAD array%(), nbr, string$")) return false;
    Text s = EvalStringExpr();
    if (ErrorPending) return false;
    change = LoadChange(target, n, std::move(s));
  } else if (word == u"REPLACE"sv) {
    if (!Expect("Expected ,")) return false;
    Text s = EvalStringExpr();
    if (ErrorPending || !Expect("Use LONGSTRING REPLACE array%(), string$, start")) return false;
    int64_t start = ReadWhole();
    if (ErrorPending) return false;
    return ReplaceChange(target, std::move(s), start, change);
  } else if (word == u"COPY"sv || word == u"CONCAT"sv || word == u"LEFT"sv || word == u"RIGHT"sv ||
             word == u"MID"sv) {
    return EditFromSource(word, target, change, keptSource, restStart);
  } else {
    return EditByNumber(word, target, change);
  }
  return true;
}

// What a LONGSTRING statement's place keeps from its text once read: its
// sub-command word and where its text ends, and the long string arrays it
// names. Offsets count from the start of the statement's rest.
struct LongStringPlace {
  Text Word;
  LongWordKind Kind = LongWordKind::kUnknown;
  int WordEnd = 0;
  KeptLongArg Target;
  // The source long string of COPY, CONCAT, LEFT, RIGHT and MID, and the
  // long string PRINT shows.
  KeptLongArg Source;
};
using LongStringMemo = PlaceMemo<LongStringPlace>;

// The sub-command word at the cursor and what it asks for, read from the
// text on a place's first run (and for text of no program statement) and
// kept for its later runs.
LongWordKind LongStringWord(LongStringMemo::Entry* place, int restStart, Text& word) {
  if (LongStringMemo::Known(place)) {
    ParsePos = restStart + place->Value.WordEnd;
    word = place->Value.Word;
    return place->Value.Kind;
  }
  word = ReadName();
  const LongWordKind kind = KindOfWord(word);
  if (place != nullptr && !ErrorPending) {
    place->Value = LongStringPlace{};
    place->Value.Word = word;
    place->Value.Kind = kind;
    place->Value.WordEnd = ParsePos - restStart;
    place->Known = true;
  }
  return kind;
}

// Where a place keeps its destination's or its source's array (nullptr
// for text of no program statement).
KeptLongArg* KeptTarget(LongStringMemo::Entry* place) {
  return LongStringMemo::Known(place) ? &place->Value.Target : nullptr;
}
KeptLongArg* KeptSource(LongStringMemo::Entry* place) {
  return LongStringMemo::Known(place) ? &place->Value.Source : nullptr;
}

}  // namespace

// The statement's rest is read where it stands; its word and destination
// come from what its place keeps after the first run, its expressions from
// their decoded trees at their places.
void LongStringText(TextView rest) {
  static LongStringMemo memo;
  ParseRestInPlace(rest);
  const int restStart = ParsePos;
  LongStringMemo::Entry* place = memo.At(TextView(ParseText).substr(size_t(restStart - 1), size_t(ParseEnd - restStart + 1)));
  Text word;
  const LongWordKind kind = LongStringWord(place, restStart, word);
  if (kind == LongWordKind::kPrint) {
    LongStringPrint(KeptSource(place), restStart);
    return;
  }
  if (kind == LongWordKind::kCrypto) {
    LongStringCryptoCommand(word);  // the cursor stays after the word
    return;
  }
  if (kind != LongWordKind::kEdit) {
    RaiseError(u"Unknown LONGSTRING command " + word);
    return;
  }
  LongArg target;
  LongChange change;
  if (!ReadKeptArg(target, KeptTarget(place), restStart) ||
      !EditLongString(word, target, change, KeptSource(place), restStart))
    return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  ApplyLongChange(target, change);
}

namespace {

// LONGSTRING APPEND array%(), text and LONGSTRING PRINT [#n,] array%() [;]
// of a whole program statement as its text decoded on its first run: the
// long string array by name (kept as found while the look-up rule holds),
// APPEND's text and PRINT's file number as trees. A statement of another
// sub-command, or of a shape the decoder does not take (anything its text
// would refuse, an operand with no tree), is kText: it runs through its text
// as before.
struct LongStringForm {
  enum Kind : uint8_t { kText, kAppend, kPrint, kEdit } Which = kText;
  enum Channel : uint8_t { kConsole, kFileLiteral, kFileTree } Channel = kConsole;
  bool Semicolon = false;  // PRINT's ";" at the end
  int FileNumber = 0;      // kFileLiteral's
  int RestStart = 0, RestSize = 0;  // kText: the rest in the statement's text
  TextFreeTree Tree;       // APPEND's text, kFileTree's number, kEdit's first number
  Text Name;               // the array, as ReadName gave it
  KeptLongArg Array;       // and as last found (End 0: not yet)
  // kEdit: the sub-command word, its source long string (COPY, CONCAT,
  // LEFT, RIGHT, MID; empty name for none) and its second number (MID's
  // count, SETBYTE's data), where given.
  Text Word;
  Text SourceName;
  KeptLongArg Source;
  TextFreeTree Second;
  TextFreeTree String;  // LOAD's and REPLACE's text
  bool Free = true;     // APPEND's text reads no text and calls no FUNCTION
};

// Forms by the number their statement's decode keeps (1 onwards); forgotten
// with the program's decodes. APPEND's text may run a FUNCTION whose
// LONGSTRINGs add forms here (or load another program): a run copies what it
// needs of its form before that.
std::vector<LongStringForm> longStringForms;

// "name()" at the cursor: the name; false for anything else.
bool DecodeArrayName(Text& name) {
  name = ReadName();
  return !name.empty() && MatchChar(u'(') && MatchChar(u')');
}

// The number trees of an edit sub-command at the cursor, after its
// destination (and source): LEFT's and RIGHT's count, MID's start and its
// optional count, TRIM's and RESIZE's number, SETBYTE's byte number and
// data; false where they do not decode so.
bool DecodeEditNumbers(const Text& word, LongStringForm& form) {
  const bool one = word == u"LEFT"sv || word == u"RIGHT"sv || word == u"TRIM"sv || word == u"RESIZE"sv;
  const bool two = word == u"MID"sv || word == u"SETBYTE"sv;
  if (!one && !two) return true;
  if (!MatchChar(u',') || (form.Tree = ExpressionTreeHere()).Tree == nullptr) return false;
  if (word == u"SETBYTE"sv && !MatchChar(u',')) return false;
  if (word == u"SETBYTE"sv || (word == u"MID"sv && MatchChar(u','))) return (form.Second = ExpressionTreeHere()).Tree != nullptr;
  return true;
}

// The sub-commands that change the destination by its own text or by
// numbers, or take a source long string, into `form` read on from the
// word: CLEAR, LCASE, UCASE, COPY, CONCAT, LEFT, RIGHT, MID, TRIM, RESIZE
// and SETBYTE written as their text takes them; kText (`plain`) for any
// other word or shape.
LongStringForm DecodeLongStringEdit(const Text& word, const LongStringForm& plain) {
  static const std::u16string_view kWords[] = {u"CLEAR", u"LCASE",  u"UCASE",   u"COPY", u"CONCAT",
                                               u"LEFT",  u"RIGHT",  u"MID",     u"TRIM", u"RESIZE",
                                               u"SETBYTE", u"LOAD", u"REPLACE"};
  if (std::find(std::begin(kWords), std::end(kWords), TextView(word)) == std::end(kWords)) return plain;
  LongStringForm form = plain;
  form.Word = word;
  if (!DecodeArrayName(form.Name)) return plain;
  if (word == u"LOAD"sv || word == u"REPLACE"sv) {
    // LOAD's count before its text, REPLACE's text before its start.
    TextFreeTree& first = word == u"LOAD"sv ? form.Tree : form.String;
    TextFreeTree& second = word == u"LOAD"sv ? form.String : form.Tree;
    if (!MatchChar(u',') || (first = ExpressionTreeHere()).Tree == nullptr || !MatchChar(u',') ||
        (second = ExpressionTreeHere()).Tree == nullptr || !AtStatementEnd())
      return plain;
    form.Which = LongStringForm::kEdit;
    return form;
  }
  const bool sourced = word == u"COPY"sv || word == u"CONCAT"sv || word == u"LEFT"sv || word == u"RIGHT"sv ||
                       word == u"MID"sv;
  if (sourced && (!MatchChar(u',') || !DecodeArrayName(form.SourceName))) return plain;
  if (!DecodeEditNumbers(word, form) || !AtStatementEnd()) return plain;
  form.Which = LongStringForm::kEdit;
  return form;
}

// A LONGSTRING's rest (at `from` of program statement `statement`, `size`
// long) read into its form.
LongStringForm DecodeLongString(int statement, int from, int size) {
  LongStringForm form;
  form.RestStart = from;
  form.RestSize = size;
  const TextView source = StatementTable[size_t(statement)].Text;
  SetStatementPartParseText(statement, from, source.substr(size_t(from), size_t(size)));
  const Text word = ReadName();
  LongStringForm decoded = form;
  if (word == u"APPEND"sv) {
    if (!DecodeArrayName(decoded.Name) || !MatchChar(u',')) return form;
    SkipSpaces();
    decoded.Tree = TextFreeExpressionHere();
    if (decoded.Tree.Tree == nullptr) {
      // (a text that calls a FUNCTION or reads its text in part)
      decoded.Free = false;
      decoded.Tree = ExpressionTreeHere();
      if (decoded.Tree.Tree == nullptr || !AtStatementEnd()) return form;
    }
    decoded.Which = LongStringForm::kAppend;
    return decoded;
  }
  if (word != u"PRINT"sv) return DecodeLongStringEdit(word, form);
  if (MatchChar(u'#')) {
    SkipSpaces();
    if (LiteralFileNumberAtCursor(decoded.FileNumber)) decoded.Channel = LongStringForm::kFileLiteral;
    else if ((decoded.Tree = ExpressionTreeHere()).Tree != nullptr) decoded.Channel = LongStringForm::kFileTree;
    else return form;
    if (!MatchChar(u',')) return form;
  }
  if (!DecodeArrayName(decoded.Name)) return form;
  decoded.Semicolon = MatchChar(u';');
  if (!AtStatementEnd()) return form;
  decoded.Which = LongStringForm::kPrint;
  return decoded;
}

// The form's long string array: the one last found while the look-up rule
// holds (its shape checked again: REDIM may have changed it), else found by
// its name, as the text's "name()" is found; false after an error.
[[gnu::noinline]] bool FoundArray(const Text& name, KeptLongArg& kept, LongArg& arg) {
  if (kept.End > 0 && FindStillHolds(kept.Found.Changes, kept.Found.Level)) {
    int64_t upper = 0;
    if (!LongStringShapeOf(*kept.Found.Desc, upper)) return false;
    arg = kept.Found;
    arg.Upper = upper;
    return true;
  }
  arg.Desc = LongStringArrayNamed(name, arg.Scope, arg.Upper);
  if (arg.Desc == nullptr) return false;
  arg.Name = name;
  arg.Changes = PlainRecordChanges;
  arg.Level = ScopeLevel;
  kept = KeptLongArg{1, arg};
  return true;
}
bool FormArray(LongStringForm& form, LongArg& arg) { return FoundArray(form.Name, form.Array, arg); }

// A number tree's value as ReadWhole gives it; false after an error.
bool RunWhole(const TextFreeTree& tree, int statement, int64_t& out) {
  double value = 0;
  if (!RunNumberTree(tree, statement, value)) return false;
  out = RoundHalfAway(value);
  return true;
}

// A string tree's text; false after an error.
bool RunText(const TextFreeTree& tree, int statement, Text& out) {
  ValueRecord value;
  RunStatementTree(tree, statement, value);
  if (ErrorPending || !ExpectedString(value)) return false;
  out = std::move(value.MutableStr());
  return true;
}

// LOAD and REPLACE from their form: the destination, then the arguments in
// their order, then the change, as their text does.
void RunLoadReplace(LongStringForm& form, LongArg& target, int statement) {
  const bool load = form.Word == u"LOAD"sv;
  const TextFreeTree number = form.Tree, string = form.String;
  const uint32_t generation = ProgramGeneration;
  int64_t n = 0;
  Text s;
  if (load ? !RunWhole(number, statement, n) || !RunText(string, statement, s)
           : !RunText(string, statement, s) || !RunWhole(number, statement, n))
    return;
  if (ProgramGeneration != generation) return;
  LongChange change;
  if (load) change = LoadChange(target, n, std::move(s));
  else if (!ReplaceChange(target, std::move(s), n, change)) return;
  ApplyLongChange(target, change);
}

// An edit sub-command from its form: the destination, then the source, then
// the numbers in their order, then the change, as its text does. A number's
// tree may run a FUNCTION that adds forms (what the edit needs of the form is
// copied first) or loads another program (nothing more is done).
[[gnu::noinline]] void RunLongStringEdit(uint32_t number, int statement) {
  LongArg target, source;
  LongStringForm* form = &longStringForms[number - 1];
  if (!FormArray(*form, target)) return;
  if (form->String.Tree != nullptr) return RunLoadReplace(*form, target, statement);
  const bool sourced = !form->SourceName.empty();
  if (sourced && !FoundArray(form->SourceName, form->Source, source)) return;
  const Text word = form->Word;
  const TextFreeTree first = form->Tree, second = form->Second;
  form = nullptr;  // (the trees below may move the forms)
  const uint32_t generation = ProgramGeneration;
  EditNumbers v;
  if (first.Tree != nullptr && !RunWhole(first, statement, word == u"MID"sv ? v.Start : v.N)) return;
  if (second.Tree != nullptr && !RunWhole(second, statement, word == u"MID"sv ? v.N : v.Data)) return;
  if (ProgramGeneration != generation) return;
  LongChange change;
  const bool changed = sourced                          ? ChangeFromSource(word, target, source, v, change)
                       : first.Tree != nullptr            ? ChangeByNumber(word, target, v, change)
                                                          : EditLongString(word, target, change, nullptr, 0);
  if (changed) ApplyLongChange(target, change);
}

// APPEND: the array found first, then the text worked out (read where it is
// kept for a constant, variable or element), then added at the end.
void RunLongStringAppend(LongStringForm& form, int statement) {
  LongArg target;
  if (!FormArray(form, target)) return;
  const TextFreeTree tree = form.Tree;
  Text worked;
  const Text* text = form.Free ? RunTextFreeText(tree, worked) : nullptr;
  ValueRecord value;
  if (text == nullptr) {
    if (ErrorPending) return;
    RunStatementTree(tree, statement, value);
    if (ErrorPending || !ExpectedString(value)) return;
    text = &value.Str();
  }
  // (A FUNCTION in the text may have erased or re-dimensioned the array:
  // the change finds it again.)
  SpliceIn(target.Array(), target.Name, kAtTheEnd, 0, TextView(*text));
}

// PRINT: the file number first, then the array, then the output. The file
// number's tree may run a FUNCTION that adds forms (the form is found again
// by its number) or loads another program (nothing more is done).
void RunLongStringPrint(uint32_t number, int statement) {
  const LongStringForm& before = longStringForms[number - 1];
  int fileNumber = 0;
  if (before.Channel == LongStringForm::kFileLiteral) {
    fileNumber = OpenFileNumberOf(before.FileNumber);
  } else if (before.Channel == LongStringForm::kFileTree) {
    const uint32_t generation = ProgramGeneration;
    double value = 0;
    if (!RunNumberTree(TextFreeTree(before.Tree), statement, value) || ProgramGeneration != generation) return;
    fileNumber = OpenFileNumberOf(FileNumberOfValue(value, false));
  }
  if (ErrorPending) return;
  LongStringForm& form = longStringForms[number - 1];
  LongArg arg;
  if (!FormArray(form, arg)) return;
  ShowLongString(fileNumber, arg, form.Semicolon);
}

// Runs a LONGSTRING from its form; its rest is read from the statement's
// text only for kText.
void RunLongStringForm(uint32_t number, int statement) {
  LongStringForm& form = longStringForms[number - 1];
  switch (form.Which) {
    case LongStringForm::kAppend:
      return RunLongStringAppend(form, statement);
    case LongStringForm::kPrint:
      return RunLongStringPrint(number, statement);
    case LongStringForm::kEdit:
      return RunLongStringEdit(number, statement);
    case LongStringForm::kText: {
      const Text& text = StatementTable[size_t(statement)].Text;
      SetStatementParseText(statement, text);
      return LongStringText(TextView(ParseText).substr(size_t(form.RestStart), size_t(form.RestSize)));
    }
  }
}

}  // namespace

// LONGSTRING's text handler: a whole program statement, or a piece of a
// part on its first run, is decoded into its form, kept for its later runs,
// and run from it; other text (EXECUTE, the command box) is read from its
// text.
void LongStringCommand(TextView rest) {
  int statement = 0, base = 0;
  const FormPlace place = FormPlaceAtCursor();
  if ((!place.Whole && place.Piece == 0) || !StatementPlaceOf(rest, statement, base) || place.Statement != statement)
    return LongStringText(rest);
  longStringForms.push_back(DecodeLongString(statement, base, int(rest.size())));
  const uint32_t number = uint32_t(longStringForms.size());
  KeepForm(place, number);
  RunLongStringForm(number, statement);
}

bool RunLongStringStatement(int statement, uint32_t form) {
  if (size_t(form) - 1 >= longStringForms.size()) return false;
  RunLongStringForm(form, statement);
  return true;
}

void ForgetLongStringForms() { longStringForms.clear(); }
