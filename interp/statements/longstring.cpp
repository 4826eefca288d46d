// LONGSTRING, the long-string functions LLEN ... LINPUT, JSON$ and BOUND.
#include "interp/statements/longstring.h"

#include <algorithm>

#include "board/services.h"
#include "interp/values/arrays.h"
#include "interp/statements/arrays_ops.h"
#include "interp/run/console_model.h"
#include "interp/expressions/eval.h"
#include "interp/expressions/json.h"
#include "interp/program/parse.h"
#include "interp/expressions/regex.h"
#include "interp/values/structs.h"
#include "mathlib/services.h"

using namespace std::literals;

BoundStructureFn BoundStructureHook = nullptr;

namespace {

Text FirstElementKey(const Text& name) { return ElementKey(name, 1, OptionBase, 0); }

int64_t ReadWhole() {
  double value = EvalNumber();
  return ErrorPending ? 0 : RoundHalfAway(value);
}

// A long string argument: its scope, name and upper bound. Its text is read
// in place once every argument after it has been read (a FUNCTION there may
// change it).
struct LongArg {
  int Scope = 0;
  Text Name;
  int64_t Upper = 0;
  TextView View() const { return LongStringView(Scope, Name); }
};

bool ReadLongArg(LongArg& arg) {
  if (!GetLongStringArray(arg.Scope, arg.Upper)) return false;
  arg.Name = LastArrayName;
  return true;
}

bool Expect(const char* usage) {
  if (MatchChar(u',')) return true;
  if (!ErrorPending) RaiseError(usage);
  return false;
}

// The optional ", dimension" of BOUND and the bound it names (`bounds`
// holds one for each of the `dims` dimensions); a dimension the array does
// not use, up to the most an array may have, is 0.
void BoundOfShape(ValueRecord& result, const Text& name, int dims, const int64_t* bounds) {
  int64_t dimension = 1;
  if (MatchChar(u',')) {
    dimension = ReadWhole();
    if (ErrorPending) return;
  }
  if (dimension == 0) {
    MakeNumberValue(result, OptionBase);
  } else if (dimension >= 1 && dimension <= dims) {
    MakeNumberValue(result, double(bounds[dimension - 1]));
  } else if (dimension > dims && dimension <= MaxArrayDims()) {
    MakeNumberValue(result, 0);
  } else {
    RaiseError(name + u"() has no dimension " + IntToText(dimension));
  }
}

void BoundOf(ValueRecord& result) {
  if (BoundFunction(result)) return;
  if (ErrorPending) return;
  int scope = 0;
  VariableRecord* desc = ParseArrayArg(scope);
  if (!desc) return;
  const Text name = LastArrayName;
  int64_t bounds[kMaxArrayDims];
  for (int k = 0; k < kMaxArrayDims; ++k) bounds[k] = DimensionBound(*desc, k);
  BoundOfShape(result, name, desc->Dims, bounds);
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
  Text read;
  if (count > 0) {
    std::string bytes = ReadFileBytes(fileNumber, size_t(count));
    if (ErrorPending) return;
    read.reserve(bytes.size());
    for (unsigned char b : bytes) read += char16_t(b);
  }
  if (!SpliceLongString(arg.Scope, arg.Name, arg.Upper, size_t(length), 0, read)) return;
  MakeNumberValue(result, double(read.size()));
}

}  // namespace

int64_t LongStringCapacity(int64_t upperBound) {
  int64_t capacity = (upperBound - OptionBase) * 8;
  return capacity < 0 ? 0 : capacity;
}

VariableRecord* GetLongStringArray(int& scope, int64_t& upperBound) {
  VariableRecord* desc = ParseArrayArg(scope);
  if (!desc) return nullptr;
  if (desc->Dims != 1 || desc->Kind != 0 || !desc->IsInteger) {
    RaiseError("A long string must be a one dimensional integer array, e.g. DIM s%(32)");
    return nullptr;
  }
  upperBound = desc->Bound1;
  return desc;
}

namespace {

// The first element of the long string `name` in that scope; made when
// missing if `make` is set. Null when it is not there (or after an error).
VarRef FirstElement(int scope, const Text& name, bool make) {
  if (scope < 0 || scope >= kScopeCount) return {};
  auto& map = ScopeTable[scope].Variables;
  return make ? map.Make(FirstElementKey(name), 0, 1) : map.Ref(FirstElementKey(name));
}

// The length the first element's number gives, within the array's room.
size_t HeldLength(const VarRef& first, int64_t capacity) {
  const int64_t length = RoundHalfEven(first.Number());
  return length <= 0 ? 0 : size_t(std::min(length, capacity));
}

// Replaces `erase` characters of the element's text from `at` by `insert`,
// in place.
bool SpliceElementText(const VarRef& first, size_t at, size_t erase, TextView insert) {
  if (ArrayValues* block = first.Array()) return block->SpliceCarriedText(first.Position(), at, erase, insert);
  // (Rare: an element kept as a record of its own, outside a block.)
  Text text = first.Str();
  text.replace(at, erase, insert);
  return StoreRecordText(*first.Record(), std::move(text));
}

// Gives the element's text the length its number says (a program may write
// that number itself): zero characters fill it up to that length, within
// the array's room; a longer text is cut when `cut` is set (before a change)
// and left whole otherwise (a read sees only its first part).
bool FitTextToLength(const VarRef& first, int64_t capacity, bool cut) {
  const size_t length = HeldLength(first, capacity), held = first.Str().size();
  if (length > held) return SpliceElementText(first, held, 0, Text(length - held, u'\0'));
  if (length < held && cut) return SpliceElementText(first, length, held - length, TextView());
  return true;
}

// The array's room for the long string `name`; 0 when it is gone.
int64_t CapacityOf(int scope, const Text& name) {
  auto& map = ScopeTable[scope].Variables;
  auto desc = map.find(name + u"()");
  return desc == map.end() ? 0 : LongStringCapacity(desc->second.Bound1);
}

}  // namespace

TextView LongStringView(int scope, const Text& name) {
  const VarRef first = FirstElement(scope, name, false);
  if (!first) return {};
  const int64_t capacity = CapacityOf(scope, name);
  if (!FitTextToLength(first, capacity, false)) return {};
  return TextView(first.Str()).substr(0, HeldLength(first, capacity));
}

Text LongStringText(int scope, const Text& name) { return Text(LongStringView(scope, name)); }

bool SpliceLongString(int scope, const Text& name, int64_t upperBound, size_t at, size_t erase, TextView insert) {
  const int64_t capacity = LongStringCapacity(upperBound);
  const VarRef first = FirstElement(scope, name, true);
  if (!first || !FitTextToLength(first, capacity, true)) return false;
  const size_t length = first.Str().size();
  at = std::min(at, length);
  erase = std::min(erase, length - at);
  const int64_t after = int64_t(length - erase) + int64_t(insert.size());
  if (!TextLengthAllowed(after)) return false;
  if (after > capacity) {
    RaiseError(u"Long string too long for " + name + u"() (room for " + IntToText(capacity) + u" characters)");
    return false;
  }
  if (!SpliceElementText(first, at, erase, insert)) return false;
  first.SetInteger(after);
  return true;
}

bool LongStringStillThere(int scope, const Text& name, int64_t& upperBound) {
  auto& map = ScopeTable[scope].Variables;
  auto desc = map.find(name + u"()");
  if (desc == map.end()) {
    RaiseError(u"Array " + name + u" is not declared (use DIM " + name + u"(n))");
    return false;
  }
  upperBound = desc->second.Bound1;
  return true;
}

bool StoreLongString(int scope, const Text& name, int64_t upperBound, const Text& text) {
  return SpliceLongString(scope, name, upperBound, 0, size_t(-1), text);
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
      int64_t k = n - OptionBase;
      const TextView t = arg.View();
      if (k < 0 || k >= int64_t(t.size())) {
        RaiseError(u"LGETBYTE: byte " + IntToText(n) + u" is outside the long string");
        return;
      }
      MakeNumberValue(value, t[size_t(k)]);
    } else if (name == u"LGETSTR$"sv) {
      if (!Expect("Use LGETSTR$(array%(), start, length)")) return;
      int64_t start = ReadWhole();
      if (ErrorPending || !Expect("Use LGETSTR$(array%(), start, length)")) return;
      int64_t length = ReadWhole();
      if (ErrorPending) return;
      if (start < 1 || length < 0 || length > 255) {
        RaiseError("LGETSTR$: start must be 1 or more and length 0 to 255");
        return;
      }
      const TextView t = arg.View();
      Text part = start - 1 < int64_t(t.size()) ? Text(t.substr(size_t(start - 1), size_t(length))) : Text();
      SetStringResult(value, std::move(part));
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
      if (start < 1) start = 1;
      const TextView t = arg.View();
      if (regex) {
        int64_t length = 0;
        int64_t position = RegexSearch(t, search, start, length);
        if (ErrorPending) return;
        VarRef target = RefindVariable(sizeScope, sizeKey);
        if (!target) return;
        ValueRecord size;
        MakeNumberValue(size, double(length));
        AssignVariable(target, size);
        if (ErrorPending) return;
        MakeNumberValue(value, double(position));
      } else {
        int64_t position = 0;
        if (!search.empty() && start - 1 <= int64_t(t.size())) {
          size_t at = t.find(search, size_t(start - 1));
          if (at != TextView::npos) position = int64_t(at) + 1;
        }
        MakeNumberValue(value, double(position));
      }
    } else if (name == u"LCOMPARE"sv) {
      if (!Expect("Use LCOMPARE(a%(), b%())")) return;
      LongArg other;
      if (!ReadLongArg(other)) return;
      const TextView t = arg.View();
      int order = t.compare(other.View());
      MakeNumberValue(value, order == 0 ? 0 : (order < 0 ? -1 : 1));
    } else if (name == u"LINPUT"sv) {
      LinputOf(arg, value);
    } else if (name == u"JSON$"sv) {
      if (!Expect("Use JSON$(array%(), item$)")) return;
      Text path = EvalStringExpr();
      if (ErrorPending) return;
      SetStringResult(value, JsonLookup(arg.View(), path));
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

void LongStringPrint() {
  int fileNumber = 0;
  if (MatchChar(u'#')) {
    --ParsePos;
    fileNumber = ParseOpenFileNumber();
    if (ErrorPending) return;
    if (!Expect("Expected , after the file number")) return;
  }
  LongArg arg;
  if (!ReadLongArg(arg)) return;
  bool semicolon = MatchChar(u';');
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (fileNumber == 0) {
    PutPendingText(arg.View());
    if (!semicolon) EndPendingLine();
    return;
  }
  WriteToFileNumber(fileNumber, arg.View());
  if (!semicolon && !ErrorPending) WriteToFileNumber(fileNumber, u"\r\n");
}

bool IsEditWord(const Text& word) {
  static const char16_t* const kWords[] = {u"APPEND", u"CLEAR",   u"COPY",    u"CONCAT", u"LCASE",
                                           u"UCASE",  u"LEFT",    u"RIGHT",   u"MID",    u"LOAD",
                                           u"REPLACE", u"RESIZE", u"SETBYTE", u"TRIM"};
  for (const char16_t* w : kWords)
    if (word == w) return true;
  return false;
}

// What a sub-command does to the destination's text: `Erase` characters
// from `At` give way to `Insert`. Only that part is written, so a statement
// costs what it changes, not the whole long string.
struct LongChange {
  size_t At = 0;
  size_t Erase = 0;
  Text Insert;
};

// The whole text replaced.
LongChange Whole(size_t length, Text text) { return {0, length, std::move(text)}; }

// COPY, CONCAT, LEFT, RIGHT, MID: the part of the source long string they
// take (copied, as the source may be the destination itself).
bool EditFromSource(const Text& word, const LongArg& target, LongChange& change) {
  if (!Expect("Expected , and the source long string")) return false;
  LongArg source;
  if (!ReadLongArg(source)) return false;
  int64_t n = -1, start = 1;
  if (word == u"LEFT"sv || word == u"RIGHT"sv) {
    if (!Expect("Expected , and the number of characters")) return false;
    n = ReadWhole();
  } else if (word == u"MID"sv) {
    if (!Expect("Expected , and the start")) return false;
    start = ReadWhole();
    if (!ErrorPending && MatchChar(u',')) n = ReadWhole();
    if (!ErrorPending && start < 1) RaiseError("LONGSTRING MID: start must be 1 or more");
  }
  if (ErrorPending) return false;
  const size_t length = target.View().size();
  const TextView s = source.View();
  TextView part = s;
  if (word == u"LEFT"sv || word == u"RIGHT"sv) {
    const size_t count = size_t(std::clamp<int64_t>(n, 0, int64_t(s.size())));
    part = word == u"LEFT"sv ? s.substr(0, count) : s.substr(s.size() - count);
  } else if (word == u"MID"sv) {
    part = start - 1 >= int64_t(s.size()) ? TextView() : s.substr(size_t(start - 1), n < 0 ? TextView::npos : size_t(n));
  }
  if (word == u"CONCAT"sv) change = {length, 0, Text(part)};
  else change = Whole(length, Text(part));
  return true;
}

// RESIZE, TRIM and SETBYTE.
bool EditByNumber(const Text& word, const LongArg& target, LongChange& change) {
  if (!Expect("Expected ,")) return false;
  int64_t n = ReadWhole();
  if (ErrorPending) return false;
  if (word == u"SETBYTE"sv) {
    if (!Expect("Use LONGSTRING SETBYTE array%(), nbr, data")) return false;
    int64_t data = ReadWhole();
    if (ErrorPending) return false;
    int64_t k = n - OptionBase;
    if (k < 0 || k >= int64_t(target.View().size())) {
      RaiseError(u"LONGSTRING SETBYTE: byte " + IntToText(n) + u" is outside the long string");
      return false;
    }
    if (data < 0 || data > 255) {
      RaiseError("LONGSTRING SETBYTE: data must be 0 to 255");
      return false;
    }
    change = {size_t(k), 1, Text(1, char16_t(data))};
    return true;
  }
  if (n < 0) n = 0;
  const size_t length = target.View().size();
  if (word == u"TRIM"sv) {
    change = {0, size_t(std::min<int64_t>(n, int64_t(length))), Text()};
  } else if (n <= int64_t(length)) {  // RESIZE
    change = {size_t(n), length - size_t(n), Text()};
  } else {
    // Longer than the text: zero bytes fill the rest (the array's room
    // still limits it when stored).
    if (!TextLengthAllowed(n)) return false;
    change = {length, 0, Text(size_t(n) - length, u'\0')};
  }
  return true;
}

// The sub-commands that change the destination's text: their arguments
// read and checked, the change in `change`; false after an error.
bool EditLongString(const Text& word, const LongArg& target, LongChange& change) {
  if (word == u"CLEAR"sv) {
    change = Whole(target.View().size(), Text());
  } else if (word == u"LCASE"sv || word == u"UCASE"sv) {
    const TextView t = target.View();
    change = Whole(t.size(), word == u"LCASE"sv ? LowerCase(t) : UpperCase(t));
  } else if (word == u"APPEND"sv) {
    if (!Expect("Expected ,")) return false;
    Text s = EvalStringExpr();
    if (ErrorPending) return false;
    change = {target.View().size(), 0, std::move(s)};
  } else if (word == u"LOAD"sv) {
    if (!Expect("Expected ,")) return false;
    int64_t n = ReadWhole();
    if (ErrorPending || !Expect("Use LONGSTRING LOAD array%(), nbr, string$")) return false;
    Text s = EvalStringExpr();
    if (ErrorPending) return false;
    if (n < 0) n = 0;
    s.resize(size_t(std::min<int64_t>(n, int64_t(s.size()))));
    change = Whole(target.View().size(), std::move(s));
  } else if (word == u"REPLACE"sv) {
    if (!Expect("Expected ,")) return false;
    Text s = EvalStringExpr();
    if (ErrorPending || !Expect("Use LONGSTRING REPLACE array%(), string$, start")) return false;
    int64_t start = ReadWhole();
    if (ErrorPending) return false;
    const size_t length = target.View().size();
    if (start < 1 || start > int64_t(length) + 1) {
      RaiseError(u"LONGSTRING REPLACE: start " + IntToText(start) + u" is outside the long string");
      return false;
    }
    const size_t at = size_t(start - 1);
    change = {at, std::min(s.size(), length - at), std::move(s)};
  } else if (word == u"COPY"sv || word == u"CONCAT"sv || word == u"LEFT"sv || word == u"RIGHT"sv ||
             word == u"MID"sv) {
    return EditFromSource(word, target, change);
  } else {
    return EditByNumber(word, target, change);
  }
  return true;
}

}  // namespace

void LongStringCommand(TextView rest) {
  SetParseText(rest);
  Text word = ReadName();
  if (word == u"PRINT"sv) {
    LongStringPrint();
    return;
  }
  if (word == u"AES128"sv || word == u"BASE64"sv) {
    LongStringCryptoCommand(word);  // the cursor stays after the word
    return;
  }
  if (!IsEditWord(word)) {
    RaiseError(u"Unknown LONGSTRING command " + word);
    return;
  }
  LongArg target;
  LongChange change;
  if (!ReadLongArg(target) || !EditLongString(word, target, change)) return;
  ExpectStatementEnd();
  // A FUNCTION among the arguments may have re-dimensioned the array.
  if (ErrorPending || !LongStringStillThere(target.Scope, target.Name, target.Upper)) return;
  SpliceLongString(target.Scope, target.Name, target.Upper, change.At, change.Erase, change.Insert);
}
