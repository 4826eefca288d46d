// MM. system values, FLAG( ) and the BIN2STR$ / STR2BIN byte conversions.
#include "interp/expressions/sysvalues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "board/services.h"
#include "interp/statements/assign.h"
#include "interp/run/console_model.h"
#include "interp/expressions/eval.h"
#include "interp/expressions/eval_parts.h"
#include "interp/program/parse.h"
#include "interp/program/run_state.h"
#include "interp/values/variables.h"
#include "media/services.h"
#include "netsim/services.h"

using namespace std::literals;

// Answers reads of the system values and FLAG( ), and converts numbers to and from byte strings. A
// name is first mapped to a code; the values with a code of their own are then read without
// comparing names, and the rest go through the chain of names in MmSystemValue. Pixel positions
// come either from the last noted graphics text or from the console cursor, so the two functions
// that note and forget that text decide which one a program sees. Packing and unpacking share one
// type table, which keeps their sizes in step.
int64_t PersistentValue = 0;

// Maps a name to its code and reads no value, so a code can be kept and used for later reads.
// Every other name, even an unknown one, gets kSystemByName and is compared again at the read.
uint8_t SystemValueCodeOf(const Text& name) {
  if (name == u"MM.ERRNO"sv) return kSystemErrNo;
  if (name == u"MM.ERRMSG$"sv) return kSystemErrMsg;
  if (name == u"CWD$"sv) return kSystemCwd;
  return kSystemByName;
}

void ReadSystemValueByCode(uint8_t code, const Text& name, ValueRecord& result) {
  switch (code) {
    case kSystemErrNo: return MakeNumberValue(result, MmErrNo);
    case kSystemErrMsg: return SetStringResult(result, MmErrMsg);
    case kSystemCwd: return SetStringResult(result, CurrentDirText());
    default: MmSystemValue(name, result);
  }
}

namespace {

// Default character sizes of the built-in fonts 1 to 8 (0 beyond).
constexpr int kDefaultFontWidth[9] = {0, 8, 12, 16, 10, 24, 32, 6, 4};
constexpr int kDefaultFontHeight[9] = {0, 12, 20, 24, 16, 32, 50, 8, 6};

// A font loaded in FontTable (width above 0) takes precedence over the built-in size of the same
// number, so the second test must come after the first. A number that neither covers gives 0. Font
// 1 at scale 2, with nothing loaded, is 16 wide and 24 high.
int FontDimension(bool width) {
  int font = CurrentFont;
  int size = 0;
  if (font >= 1 && font <= 8) size = width ? kDefaultFontWidth[font] : kDefaultFontHeight[font];
  if (font >= 1 && font <= kFontSlots && FontTable[font].Width > 0)
    size = width ? FontTable[font].Width : FontTable[font].Height;
  return size * FontScale;
}

struct BinType {
  const char16_t* Word;
  int Size;
  bool Signed;
  bool Float;
};

// Signed has no effect on the 8-byte rows: both the range check and the unpacking deal with size 8
// before they look at it. INT64 and UINT64 therefore behave alike.
constexpr BinType kBinTypes[] = {
    {u"INT64", 8, true, false},  {u"UINT64", 8, true, false}, {u"DOUBLE", 8, true, true},
    {u"INT32", 4, true, false},  {u"UINT32", 4, false, false}, {u"SINGLE", 4, true, true},
    {u"INT16", 2, true, false},  {u"UINT16", 2, false, false}, {u"INT8", 1, true, false},
    {u"UINT8", 1, false, false},
};

const BinType* FindBinType(const Text& word) {
  for (const BinType& t : kBinTypes)
    if (word == t.Word) return &t;
  return nullptr;
}

// The value range BIN2STR$ accepts for the 8- to 32-bit integer types.
bool IntegerFits(const BinType& t, int64_t v) {
  // Returning here also keeps the shifts below under 64 bits.
  if (t.Size == 8) return true;
  int bits = t.Size * 8;
  // For INT8, bits is 8 and the range is -128 to 127; for UINT8 the next line gives 0 to 255.
  if (t.Signed) return v >= -(int64_t(1) << (bits - 1)) && v <= (int64_t(1) << (bits - 1)) - 1;
  return v >= 0 && v <= (int64_t(1) << bits) - 1;
}

}  // namespace

int CurrentFontWidth() { return FontDimension(true); }
int CurrentFontHeight() { return FontDimension(false); }

Text ShortNumberText(double value) {
  // Room for the widest double in this form (309 digits, sign, point and 10
  // decimals): a cut text would name a different number.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.10f", value);
  std::string s = buffer;
  // Only digits after a point may go: 1.5000000000 becomes 1.5, and 100.0000000000 becomes 100.
  // and then 100. Infinity and NaN print without a point and stay as they are.
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  // A tiny negative such as -0.00000000001 prints as -0.0000000000 and is trimmed to -0.
  if (s == "-0") s = "0";
  return BytesToText(s);
}

namespace {

// Where the last TEXT ended, while no console print has come since.
bool graphicsTextLast = false;
int64_t graphicsTextX = 0, graphicsTextY = 0;

// The console's cursor in pixels, as on a screen of MM.WIDTH x MM.HEIGHT
// characters of 8 x 12 pixels: a line past the last row has scrolled it.
constexpr int kConsoleCharWidth = 8, kConsoleCharHeight = 12, kConsoleRows = 24;
int64_t ConsoleCursorX() { return int64_t(kConsoleCharWidth) * CursorColumn(); }
int64_t ConsoleCursorY() {
  int row = ConsoleLineCount();
  Text pending;
  PendingRow(row, pending);
  // Rows past the last stay on it: row 30 is held at 23, which gives 276 pixels.
  return int64_t(kConsoleCharHeight) * std::clamp(row, 0, kConsoleRows - 1);
}

}  // namespace

void NoteGraphicsTextEnd(int64_t x, int64_t y) {
  graphicsTextLast = true;
  graphicsTextX = x;
  graphicsTextY = y;
}

void ForgetGraphicsTextEnd() { graphicsTextLast = false; }

// An unknown name returns false with result untouched and no error raised, so reporting it is up
// to the caller.
bool MmSystemValue(const Text& name, ValueRecord& result) {
  if (name == u"MM.VER"sv) {
    MakeNumberValue(result, 7);
  } else if (name == u"MM.DEVICE$"sv) {
    SetStringResult(result, BoardNameWithoutChip());
  } else if (name == u"MM.MESSAGE$"sv) {
    SetStringResult(result, MessageText);
  } else if (name == u"MM.TOPIC$"sv) {
    SetStringResult(result, MessageTopic);
  } else if (name == u"MM.ADDRESS$"sv) {
    SetStringResult(result, MessageAddress);
  } else if (name == u"MM.ERRLINE"sv) {
    MakeNumberValue(result, MmErrLine);
  } else if (name == u"MM.CMDLINE$"sv) {
    SetStringResult(result, CmdLine);
  } else if (name == u"MM.SUPPLY"sv) {
    MakeNumberValue(result, 5);
  } else if (name == u"MM.WIDTH"sv) {
    MakeNumberValue(result, 80);
  } else if (name == u"MM.HEIGHT"sv) {
    MakeNumberValue(result, 24);
  } else if (name == u"MM.HPOS"sv) {
    // MM.HPOS and MM.VPOS test the same flag, so the pair always describes one place, either the
    // graphics text's end or the console cursor.
    MakeNumberValue(result, double(graphicsTextLast ? graphicsTextX : ConsoleCursorX()));
  } else if (name == u"MM.VPOS"sv) {
    MakeNumberValue(result, double(graphicsTextLast ? graphicsTextY : ConsoleCursorY()));
  } else if (name == u"MM.WATCHDOG"sv) {
    MakeNumberValue(result, RestartReason.find(u"Watchdog") != Text::npos ? 1 : 0);
  } else if (name == u"MM.HRES"sv) {
    MakeNumberValue(result, DisplayWidth);
  } else if (name == u"MM.VRES"sv) {
    MakeNumberValue(result, DisplayHeight);
  } else if (name == u"MM.DISPLAY"sv) {
    MakeNumberValue(result, DisplayWidth > 0 ? 1 : 0);
  } else if (name == u"MM.FONTWIDTH"sv) {
    MakeNumberValue(result, CurrentFontWidth());
  } else if (name == u"MM.FONTHEIGHT"sv) {
    MakeNumberValue(result, CurrentFontHeight());
  } else if (name == u"MM.FLAGS"sv) {
    // The 64 flags as the signed 64-bit pattern FLAGS = wrote.
    MakeIntegerValue(result, int64_t(ProgramFlags));
  } else if (name == u"MM.ONEWIRE"sv) {
    MakeNumberValue(result, OneWirePresent);
  } else if (name == u"MM.PERSISTENT"sv) {
    MakeNumberValue(result, double(PersistentValue));
  } else {
    return false;
  }
  return true;
}

void FlagFunction(ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  double value = EvalNumber();
  if (ErrorPending) return;
  if (!ExpectChar(u')')) return;
  // Rounding comes before the range check: 62.5 reads flag 63, while 63.5 becomes 64 and is
  // refused. The check also keeps the shift below within the 64 bits of ProgramFlags.
  int64_t n = RoundHalfAway(value);
  if (n < 0 || n > 63) {
    RaiseError("FLAG number must be 0 to 63");
    return;
  }
  MakeNumberValue(result, (ProgramFlags >> n) & 1 ? 1 : 0);
}

// 0 means an unknown type, since every row of the table has a size of at least 1.
int BinTypeSize(const Text& typeWord) {
  const BinType* t = FindBinType(typeWord);
  return t ? t->Size : 0;
}

// False has two meanings: an unknown type raises no error, while a value out of range does. In
// both cases out is left unchanged.
bool PackBinaryValue(const Text& typeWord, const ValueRecord& number, bool bigEndian, Text& out) {
  const BinType* t = FindBinType(typeWord);
  if (!t) return false;
  const double value = number.Number();
  uint64_t bits = 0;
  if (t->Float && t->Size == 4) {
    // SINGLE rounds to the nearest float, so 0.1 does not come back exactly. The copy moves the
    // bit pattern, where a cast to an integer would convert the value.
    float f = float(value);
    uint32_t b32;
    std::memcpy(&b32, &f, 4);
    bits = b32;
  } else if (t->Float) {
    std::memcpy(&bits, &value, 8);
  } else {
    int64_t whole;
    // An integer is taken directly, not through the double, which cannot hold every whole number
    // above 2^53: 9007199254740993 would turn into 9007199254740992.
    if (number.IsInteger()) {
      whole = number.Integer();
    } else if (std::isnan(value) || !InInt64Range(std::nearbyint(value))) {
      // The narrower types then fail the range check with this value and raise the error; the
      // 64-bit types accept it and store only the top bit set.
      whole = INT64_MIN;  // outside the 64-bit range
    } else {
      // Halves go to the even neighbour: 2.5 packs as 2 and 3.5 as 4.
      whole = RoundHalfEven(value);
    }
    if (!IntegerFits(*t, whole)) {
      RaiseError((number.IsInteger() ? IntToText(whole) : ShortNumberText(value)) + u" does not fit in " + typeWord);
      return false;
    }
    bits = uint64_t(whole);
  }
  out.assign(t->Size, u'\0');
  for (int i = 0; i < t->Size; ++i) {
    char16_t byte = char16_t((bits >> (8 * i)) & 0xFF);
    // The loop takes the lowest byte first and big-endian fills from the end: INT16 258 (hex 0102)
    // gives bytes 2, 1, or 1, 2 with BIG.
    out[bigEndian ? t->Size - 1 - i : i] = byte;
  }
  return true;
}

bool UnpackBinaryValue(const Text& typeWord, const Text& bytes, bool bigEndian, ValueRecord& out) {
  const BinType* t = FindBinType(typeWord);
  // The length must match exactly; a mismatch returns false without an error, and out keeps its
  // value.
  if (!t || int(bytes.size()) != t->Size) return false;
  uint64_t bits = 0;
  for (int i = 0; i < t->Size; ++i) {
    // Text holds 16-bit units, so the mask keeps only the low byte of each.
    uint64_t byte = bytes[bigEndian ? t->Size - 1 - i : i] & 0xFF;
    bits |= byte << (8 * i);
  }
  if (t->Float && t->Size == 4) {
    uint32_t b32 = uint32_t(bits);
    float f;
    std::memcpy(&f, &b32, 4);
    out.SetFloat(f);
  } else if (t->Float) {
    double d;
    std::memcpy(&d, &bits, 8);
    out.SetFloat(d);
  } else if (t->Size == 8) {
    out.SetInteger(int64_t(bits));
  } else if (t->Signed) {
    int shift = 64 - 8 * t->Size;
    // Moves the type's sign bit up to bit 63, then shifts back so that it fills the upper bits:
    // for INT8, byte 255 is shifted by 56 each way and becomes -1.
    out.SetInteger(int64_t(bits << shift) >> shift);
  } else {
    out.SetInteger(int64_t(bits));
  }
  return true;
}

// Parses the type, the value and an optional BIG. The type is checked before the expression is
// evaluated, so a bad type is reported first and the expression never runs.
void EvalBinStr(const Text& name, ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  Text type = ReadName();
  int size = BinTypeSize(type);
  if (size == 0) {
    RaiseError(name + u": the type must be INT64, UINT64, INT32, UINT32, INT16, UINT16, INT8, UINT8, SINGLE or DOUBLE");
    return;
  }
  if (!MatchChar(u',')) {
    RaiseError("Expected , after the type");
    return;
  }
  ValueRecord value;
  EvalExpression(value);
  if (ErrorPending) return;
  bool big = false;
  if (MatchChar(u',')) {
    if (!MatchKeyword(u"BIG")) {
      RaiseError("Expected BIG");
      return;
    }
    big = true;
  }
  if (!ExpectChar(u')')) return;
  BinStrOfValue(name, type, value, big, result);
}

// Does the conversion once the arguments are known. Any name other than BIN2STR$ takes the
// string-to-number path.
void BinStrOfValue(const Text& name, const Text& type, const ValueRecord& value, bool big, ValueRecord& result) {
  const int size = BinTypeSize(type);
  if (name == u"BIN2STR$"sv) {
    if (!RequireNumber(value)) return;
    Text bytes;
    if (PackBinaryValue(type, value, big, bytes)) SetStringResult(result, std::move(bytes));
    return;
  }
  if (!ExpectedString(value)) return;
  if (int(value.Str().size()) != size) {
    RaiseError(u"STR2BIN: " + type + u" needs a string of " + IntToText(size) + u" bytes");
    return;
  }
  // Unpacks into a separate record, so result changes only when the conversion succeeds.
  ValueRecord number;
  if (UnpackBinaryValue(type, value.Str(), big, number)) result = number;
}
