// LONGSTRING, the long-string functions LLEN ... LINPUT, JSON$ and BOUND.
#include "interp/longstring.h"

#include <algorithm>

#include "board/services.h"
#include "interp/arrays.h"
#include "interp/arrays_ops.h"
#include "interp/console_model.h"
#include "interp/eval.h"
#include "interp/json.h"
#include "interp/parse.h"
#include "interp/regex.h"
#include "interp/structs.h"
#include "mathlib/services.h"

using namespace std::literals;

// BoundFunction asks this before it reads anything itself; while it is null that step is skipped.
BoundStructureFn BoundStructureHook = nullptr;

namespace {

// The first element's index is OptionBase, so the key follows the current base: element 0 or
// element 1.
Text FirstElementKey(const Text& name) { return ElementKey(name, 1, OptionBase, 0); }

// The 0 returned after an error looks like a real 0, so callers must test ErrorPending before they
// use the number.
int64_t ReadWhole() {
  double value = EvalNumber();
  return ErrorPending ? 0 : RoundHalfAway(value);
}

// A long string argument: its scope, name, upper bound and text.
struct LongArg {
  int Scope = 0;
  Text Name;
  int64_t Upper = 0;
  Text Value;
};

// LastArrayName is shared parser state that another array argument can replace, so the name is
// copied before anything else is parsed. Value is a copy too, so later edits leave the array alone
// until StoreLongString runs.
bool ReadLongArg(LongArg& arg) {
  if (!GetLongStringArray(arg.Scope, arg.Upper)) return false;
  arg.Name = LastArrayName;
  arg.Value = LongStringText(arg.Scope, arg.Name);
  return true;
}

// An error already raised while looking for the comma is kept; the usage text is raised only when
// there is none.
bool Expect(const char* usage) {
  if (MatchChar(u',')) return true;
  if (!ErrorPending) RaiseError(usage);
  return false;
}

// The optional ", dimension" of BOUND and the bound it names (`bounds`
// holds one for each of the `dims` dimensions); a dimension the array does
// not use, up to the most an array may have, is 0.
void BoundOfShape(ValueRecord& result, const Text& name, int dims, const int64_t* bounds) {
  // Without a second argument the first dimension is meant. For an array with bounds 5 and 7,
  // dimension 2 gives 7, dimension 0 gives OptionBase, and dimension 3 gives 0 as long as
  // MaxArrayDims() allows 3.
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

// Structures get the first try, because a whole array of structures has no descriptor for
// ParseArrayArg to find. BoundFunction puts the cursor back when it declines, so the ordinary
// array is read from the same place.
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

// Appends bytes from an open file to the long string and answers how many were read. A count of
// zero or less reads nothing, stores the text unchanged and gives 0.
void LinputOf(const LongArg& arg, ValueRecord& result) {
  if (!Expect("Use LINPUT(array%(), fnbr, nbr)")) return;
  int fileNumber = ParseOpenFileNumber();
  if (ErrorPending) return;
  if (!Expect("Use LINPUT(array%(), fnbr, nbr)")) return;
  int64_t count = ReadWhole();
  if (ErrorPending) return;
  // The range test must come before the table lookup, since the number is used as an index into
  // FileTable.
  if (fileNumber < 1 || fileNumber > kFileSlots || FileTable[fileNumber].Kind != 1) {
    RaiseError("LINPUT only works with files");
    return;
  }
  // Never more than the long string could take: the store refuses anything
  // longer anyway, and the read must not allocate without bound.
  int64_t room = LongStringCapacity(arg.Upper) - int64_t(arg.Value.size());
  // One byte more than fits is still asked for, so that an overlong read fails in StoreLongString
  // instead of being cut silently. With room for 16 and 10 held, a count of 100 becomes 7; if the
  // file supplies them, the 17 characters are refused.
  if (count > room + 1) count = room + 1;
  Text read;
  if (count > 0) {
    std::string bytes = ReadFileBytes(fileNumber, size_t(count));
    if (ErrorPending) return;
    // The unsigned type matters: byte 200 must become character 200, where a signed char would be
    // sign-extended to a large code.
    for (unsigned char b : bytes) read += char16_t(b);
  }
  if (!StoreLongString(arg.Scope, arg.Name, arg.Upper, arg.Value + read)) return;
  MakeNumberValue(result, double(read.size()));
}

}  // namespace

// The first element is taken by the length, and each one after it gives room for 8 characters. An
// upper bound of 32 holds 256 under base 0 and 248 under base 1.
int64_t LongStringCapacity(int64_t upperBound) {
  int64_t capacity = (upperBound - OptionBase) * 8;
  return capacity < 0 ? 0 : capacity;
}

// The descriptor must show one dimension, the number kind and the integer flag together;
// upperBound is set only once all three hold, so callers must not read it after nullptr.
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

// The length in the first element decides how much of the stored text counts. If it was set to 3
// over "hello", the result is "hel"; a length of zero or less, or a missing element, gives an
// empty text.
Text LongStringText(int scope, const Text& name) {
  if (scope < 0 || scope >= kScopeCount) return {};
  auto& map = ScopeTable[scope].Variables;
  const VarRef first = map.Ref(FirstElementKey(name));
  if (!first) return {};
  int64_t length = RoundHalfEven(first.Number());
  if (length <= 0) return {};
  Text text = first.Str();
  if (int64_t(text.size()) > length) {
    text.resize(size_t(length));
  } else if (int64_t(text.size()) < length) {
    // A length written into the first element by hand reaches past the text:
    // the rest reads as zero bytes, never beyond the array's room.
    int64_t capacity = 0;
    // With room for 16, a length of 20 over "ab" is cut to 16 and 14 zero characters are added.
    // When no descriptor is found the capacity stays 0, and the text is returned as stored.
    auto desc = map.find(name + u"()");
    if (desc != map.end()) capacity = LongStringCapacity(desc->second.Bound1);
    if (length > capacity) length = capacity;
    if (int64_t(text.size()) < length) text.resize(size_t(length), u'\0');
  }
  return text;
}

// Both size checks come before the first write, so a text that is too long leaves the old length
// and text in place.
bool StoreLongString(int scope, const Text& name, int64_t upperBound, const Text& text) {
  if (!TextLengthAllowed(int64_t(text.size()))) return false;
  int64_t capacity = LongStringCapacity(upperBound);
  if (int64_t(text.size()) > capacity) {
    RaiseError(u"Long string too long for " + name + u"() (room for " + IntToText(capacity) + u" characters)");
    return false;
  }
  if (scope < 0 || scope >= kScopeCount) return false;
  const VarRef first = ScopeTable[scope].Variables.Make(FirstElementKey(name), 0, 1);
  if (!first) return false;
  // Number and text must change together, because LongStringText cuts or pads the text to this
  // number.
  first.SetInteger(int64_t(text.size()));
  // The element is either a record of its own or a position inside an array's storage, and each
  // keeps its text in a different place.
  if (VariableRecord* record = first.Record()) return StoreRecordText(*record, text);
  return first.Array()->SetCarriedText(first.Position(), text);
}

// A whole array of structures, "pts()" or "pts().member", has no array
// descriptor of its own: its shape is on the structure's marker.
bool BoundFunction(ValueRecord& result) {
  // True means that the argument was dealt with, even if that ended in an error; BoundOf then
  // stops instead of parsing the argument a second time.
  if (BoundStructureHook && BoundStructureHook(result)) return true;
  const int start = ParsePos;
  StructureRef ref;
  const int kind = ParseStructMember(ref);
  if (ErrorPending) return true;
  if (kind == 0 || !ref.IsWholeArray) {
    ParsePos = start;
    return false;
  }
  // There are only two bounds here, and BoundOfShape indexes them by dimension, so ref.Dims must
  // not be above 2.
  const int64_t bounds[2] = {ref.Bound1, ref.Bound2};
  BoundOfShape(result, ref.Path, ref.Dims, bounds);
  return true;
}

void LongStringFunction(const Text& name, ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  // The answer is built here and moved to the caller's result only after the closing bracket was
  // read, so a failed call leaves result untouched.
  ValueRecord value;
  if (name == u"BOUND"sv) {
    BoundOf(value);
  } else {
    LongArg arg;
    if (!ReadLongArg(arg)) return;
    const Text& t = arg.Value;
    if (name == u"LLEN"sv) {
      MakeNumberValue(value, double(t.size()));
    } else if (name == u"LGETBYTE"sv) {
      if (!Expect("Use LGETBYTE(array%(), n)")) return;
      int64_t n = ReadWhole();
      if (ErrorPending) return;
      // Byte numbers follow OPTION BASE: the first character is byte 0 under base 0 and byte 1
      // under base 1. LGETSTR$ and LINSTR count from 1 whatever the base is.
      int64_t k = n - OptionBase;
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
      // A start past the end gives an empty string. The test is needed because substr throws when
      // its position is beyond the size; a length that is too great is simply cut.
      Text part = start - 1 < int64_t(t.size()) ? t.substr(size_t(start - 1), size_t(length)) : Text();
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
          // The presence of a third argument, the variable for the match length, is what turns the
          // search into a regular expression.
          regex = true;
        }
      }
      if (start < 1) start = 1;
      if (regex) {
        int64_t length = 0;
        int64_t position = RegexSearch(t, search, start, length);
        if (ErrorPending) return;
        // The variable is looked up again by the key and scope saved at parsing, so the store does
        // not depend on a reference taken before the search ran.
        VarRef target = RefindVariable(sizeScope, sizeKey);
        if (!target) return;
        ValueRecord size;
        MakeNumberValue(size, double(length));
        AssignVariable(target, size);
        if (ErrorPending) return;
        MakeNumberValue(value, double(position));
      } else {
        int64_t position = 0;
        // Positions count from 1 and 0 means not found, which is also the answer for an empty
        // search text. Searching "banana" for "an" from 3 starts at index 2, finds index 3 and
        // gives 4.
        if (!search.empty() && start - 1 <= int64_t(t.size())) {
          size_t at = t.find(search, size_t(start - 1));
          if (at != Text::npos) position = int64_t(at) + 1;
        }
        MakeNumberValue(value, double(position));
      }
    } else if (name == u"LCOMPARE"sv) {
      if (!Expect("Use LCOMPARE(a%(), b%())")) return;
      LongArg other;
      if (!ReadLongArg(other)) return;
      int order = t.compare(other.Value);
      // compare promises only the sign of its answer, so it is brought down to -1, 0 or 1.
      MakeNumberValue(value, order == 0 ? 0 : (order < 0 ? -1 : 1));
    } else if (name == u"LINPUT"sv) {
      LinputOf(arg, value);
    } else if (name == u"JSON$"sv) {
      if (!Expect("Use JSON$(array%(), item$)")) return;
      Text path = EvalStringExpr();
      if (ErrorPending) return;
      SetStringResult(value, JsonLookup(t, path));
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

// File number 0, which is also the value when no # is given, prints to the console. Nothing is
// written until the whole statement has been read without error.
void LongStringPrint() {
  int fileNumber = 0;
  if (MatchChar(u'#')) {
    // ParseOpenFileNumber is given the # as well, so the cursor steps back over it.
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
    // The text joins whatever output is already pending, which keeps the order of earlier prints.
    // With a semicolon it stays pending; otherwise everything is written and the three pending
    // values are reset together.
    PutPendingText(arg.Value);
    if (!semicolon) {
      ConsoleWrite(PendingOutput, PendingSpans);
      PendingOutput.clear();
      PendingSpans.clear();
      PendingBack = 0;
    }
    return;
  }
  WriteToFileNumber(fileNumber, semicolon ? arg.Value : arg.Value + u"\r\n");
}

// This list and the branches of EditLongString must agree. A word added only here would fall into
// the last branch there and act as TRIM.
bool IsEditWord(const Text& word) {
  static const char16_t* const kWords[] = {u"APPEND", u"CLEAR",   u"COPY",    u"CONCAT", u"LCASE",
                                           u"UCASE",  u"LEFT",    u"RIGHT",   u"MID",    u"LOAD",
                                           u"REPLACE", u"RESIZE", u"SETBYTE", u"TRIM"};
  for (const char16_t* w : kWords)
    if (word == w) return true;
  return false;
}

// The sub-commands that change the destination's text t; false after an error.
bool EditLongString(const Text& word, Text& t) {
  if (word == u"CLEAR"sv) {
    t.clear();
  } else if (word == u"LCASE"sv) {
    t = LowerCase(t);
  } else if (word == u"UCASE"sv) {
    t = UpperCase(t);
  } else if (word == u"APPEND"sv) {
    if (!Expect("Expected ,")) return false;
    Text s = EvalStringExpr();
    if (ErrorPending || !TextLengthAllowed(int64_t(t.size()) + int64_t(s.size()))) return false;
    t += s;
  } else if (word == u"LOAD"sv) {
    if (!Expect("Expected ,")) return false;
    int64_t n = ReadWhole();
    if (ErrorPending || !Expect("Use LONGSTRING LOAD array%(), nbr, string$")) return false;
    Text s = EvalStringExpr();
    if (ErrorPending) return false;
    if (n < 0) n = 0;
    // LOAD replaces the old text instead of adding to it; the count is held between 0 and the
    // length of the string.
    t = s.substr(0, size_t(std::min<int64_t>(n, int64_t(s.size()))));
  } else if (word == u"REPLACE"sv) {
    if (!Expect("Expected ,")) return false;
    Text s = EvalStringExpr();
    if (ErrorPending || !Expect("Use LONGSTRING REPLACE array%(), string$, start")) return false;
    int64_t start = ReadWhole();
    if (ErrorPending) return false;
    // A start one past the end is allowed and appends.
    if (start < 1 || start > int64_t(t.size()) + 1) {
      RaiseError(u"LONGSTRING REPLACE: start " + IntToText(start) + u" is outside the long string");
      return false;
    }
    size_t at = size_t(start - 1);
    if (!TextLengthAllowed(int64_t(at) + int64_t(s.size()))) return false;
    // The text grows first when the replacement runs over its end: "abc" with "XYZ" at 3 is
    // widened to 5 characters and becomes "abXYZ".
    if (t.size() < at + s.size()) t.resize(at + s.size());
    t.replace(at, s.size(), s);
  } else if (word == u"COPY"sv || word == u"CONCAT"sv || word == u"LEFT"sv || word == u"RIGHT"sv || word == u"MID"sv) {
    if (!Expect("Expected , and the source long string")) return false;
    // The source is read into its own copy, so source and destination may be the same array;
    // CONCAT of an array with itself doubles its text.
    LongArg source;
    if (!ReadLongArg(source)) return false;
    const Text& s = source.Value;
    if (word == u"COPY"sv) {
      t = s;
    } else if (word == u"CONCAT"sv) {
      if (!TextLengthAllowed(int64_t(t.size()) + int64_t(s.size()))) return false;
      t += s;
    } else if (word == u"LEFT"sv || word == u"RIGHT"sv) {
      if (!Expect("Expected , and the number of characters")) return false;
      int64_t n = ReadWhole();
      if (ErrorPending) return false;
      // Clamping keeps the subtraction for RIGHT from wrapping below zero. With "hello", 2 gives
      // "lo" and 9 gives the whole text.
      size_t count = size_t(std::clamp<int64_t>(n, 0, int64_t(s.size())));
      t = word == u"LEFT"sv ? s.substr(0, count) : s.substr(s.size() - count);
    } else {
      if (!Expect("Expected , and the start")) return false;
      int64_t start = ReadWhole();
      if (ErrorPending) return false;
      // -1 stands for no count given and takes the rest of the text; a negative count written in
      // the program does the same.
      int64_t n = -1;
      if (MatchChar(u',')) {
        n = ReadWhole();
        if (ErrorPending) return false;
      }
      if (start < 1) {
        RaiseError("LONGSTRING MID: start must be 1 or more");
        return false;
      }
      // A start beyond the source empties the destination without an error, and keeps substr from
      // throwing.
      if (start - 1 >= int64_t(s.size())) {
        t.clear();
      } else {
        t = n < 0 ? s.substr(size_t(start - 1)) : s.substr(size_t(start - 1), size_t(n));
      }
    }
  } else {  // RESIZE, TRIM, SETBYTE
    if (!Expect("Expected ,")) return false;
    // For SETBYTE this number is a position counted from OPTION BASE; for RESIZE and TRIM it is a
    // count, which is why SETBYTE returns before negatives are turned into 0.
    int64_t n = ReadWhole();
    if (ErrorPending) return false;
    if (word == u"SETBYTE"sv) {
      if (!Expect("Use LONGSTRING SETBYTE array%(), nbr, data")) return false;
      int64_t data = ReadWhole();
      if (ErrorPending) return false;
      int64_t k = n - OptionBase;
      // SETBYTE changes only characters that exist already and never lengthens the text.
      if (k < 0 || k >= int64_t(t.size())) {
        RaiseError(u"LONGSTRING SETBYTE: byte " + IntToText(n) + u" is outside the long string");
        return false;
      }
      if (data < 0 || data > 255) {
        RaiseError("LONGSTRING SETBYTE: data must be 0 to 255");
        return false;
      }
      t[size_t(k)] = char16_t(data);
      return true;
    }
    if (n < 0) n = 0;
    if (word == u"RESIZE"sv) {
      // Longer than the text: zero bytes fill the rest (the array's room
      // still limits it when stored).
      if (!TextLengthAllowed(n)) return false;
      t.resize(size_t(n), u'\0');
    } else {
      // TRIM takes characters off the front: 2 turns "hello" into "llo", and a count past the end
      // leaves nothing.
      t.erase(0, size_t(std::min<int64_t>(n, int64_t(t.size()))));
    }
  }
  return true;
}

}  // namespace

// PRINT and the two crypto words parse their own arguments, so they branch off before an array is
// read. The other words share one path: read the array, edit a copy, check the statement's end,
// store.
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
  if (!ReadLongArg(target)) return;
  // The edit works on a copy, so an error in a later argument or extra text after the statement
  // leaves the array as it was.
  Text t = target.Value;
  if (!EditLongString(word, t)) return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  // The array's room is checked only here, so an edit may build a text longer than the array holds
  // and have it refused at this point.
  StoreLongString(target.Scope, target.Name, target.Upper, t);
}
