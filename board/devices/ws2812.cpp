// WS2812 LED strings, BITSTREAM and the DEVICE / BITBANG umbrella statement.
#include "board/devices/ws2812.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/services.h"
#include "interp/expressions/command_args.h"
#include "interp/values/arrays.h"
#include "interp/statements/arrays_ops.h"
#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "interp/values/variables.h"

int Ws2812Count[kPinCount] = {};
char16_t Ws2812Type[kPinCount] = {};
std::array<uint32_t, kWs2812MaxLeds> Ws2812Colours[kPinCount] = {};
Ws2812ViewRefresh Ws2812ViewHook = nullptr;

namespace {

constexpr char16_t kWs2812Usage[] = u"Use WS2812 type, pin, count, colours%()";

// A colour as the strip keeps it: the nearest whole number's low 32 bits.
uint32_t ColourBits(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<uint32_t>(static_cast<uint64_t>(RoundHalfAway(value)) & 0xFFFFFFFFu);
}

// "name()" at the cursor: a name followed by empty brackets;
// the cursor is left where it was otherwise.
bool ReadWholeArrayName(Text& name) {
  const int saved = ParsePos;
  name = ReadName();
  if (!name.empty() && MatchChar(u'(') && MatchChar(u')')) return true;
  ParsePos = saved;
  return false;
}

// The colours of the array `name` (its record in its scope's map), which
// must hold numbers, at least count of them, into the pin's list.
bool ColoursOfArray(int gp, int count, const Text& name, VariableRecord& array) {
  if (array.Kind == 1) {
    RaiseError("WS2812 needs an integer array of colours");
    return false;
  }
  if (ArrayElementCount(array) < count) {
    RaiseError("The colour array has fewer elements than LEDs");
    return false;
  }
  std::vector<double> colours;
  LastArrayName = name;
  if (GetNumericArrayFirst(array, count, colours) < count) return false;
  for (int k = 0; k < count; ++k) Ws2812Colours[gp][static_cast<size_t>(k)] = ColourBits(colours[size_t(k)]);
  return true;
}

// The colours argument: an array of at least count elements, or one number
// for a single LED. Colours go into the pin's list as they are read. A
// whole array kept in the argument list is found through it.
bool ReadColours(CommandArguments& a, int gp, int count) {
  const Text* kept = nullptr;
  VariableRecord* record = nullptr;
  int keptScope = 0;
  if (a.PeekWholeArray(kept, record, keptScope)) {
    a.PassWord();
    if (record == nullptr) {
      RaiseError(u"Array " + *kept + u" is not declared");
      return false;
    }
    return ColoursOfArray(gp, count, *kept, *record);
  }
  a.ReadTextFromHere();
  Text name;
  if (ReadWholeArrayName(name)) {
    const Text descKey = name + u"()";
    const int scope = FindVariableScope(descKey);
    if (scope < 0) {
      RaiseError(u"Array " + name + u" is not declared");
      return false;
    }
    return ColoursOfArray(gp, count, name, ScopeTable[scope].Variables.find(descKey)->second);
  }
  if (count != 1) {
    RaiseError("Use an array of colours for more than one LED");
    return false;
  }
  const double value = EvalNumber();
  if (ErrorPending) return false;
  Ws2812Colours[gp][0] = ColourBits(value);
  return true;
}

}  // namespace

// Its arguments through the list kept per place: the type word, the pin,
// the count and the colours.
void Ws2812Command(TextView rest) {
  ParseRestInPlace(rest);
  CommandArguments a;
  const Text type = a.Name();
  if (type != u"O" && type != u"B" && type != u"S" && type != u"W") {
    RaiseError("WS2812 type must be O, B, S or W");
    return;
  }
  if (!a.ExpectComma(kWs2812Usage)) return;
  const int gp = ParsePinArg(a);
  if (gp < 0 || !a.ExpectComma(kWs2812Usage)) return;
  int64_t count = 0;
  if (!CheckedRound(a.Number(), 1, kWs2812MaxLeds, "WS2812: the number of LEDs must be 1 to 256", count)) return;
  if (!a.ExpectComma(kWs2812Usage)) return;
  if (PinTable[gp].PinMode != kPinDout) {
    RaiseError(u"Pin " + IntToText(PinNumberOfGP(gp)) + u" is not set as a digital output (SETPIN pin, DOUT)");
    return;
  }
  if (!ReadColours(a, gp, static_cast<int>(count))) return;
  a.ExpectEnd();
  if (ErrorPending) return;
  Ws2812Count[gp] = static_cast<int>(count);
  Ws2812Type[gp] = type[0];
  RefreshWs2812View();
}

// Its pin, count and array through the list kept per place.
void BitstreamCommand(const Text& rest) {
  constexpr char16_t kUsage[] = u"Use BITSTREAM pin, count, array%()";
  SetParseText(rest);
  CommandArguments a;
  const int gp = ParsePinArg(a);
  if (gp < 0 || !a.ExpectComma(kUsage)) return;
  const double countValue = a.Number();
  if (ErrorPending || !a.ExpectComma(kUsage)) return;
  std::vector<double> timings;
  const int64_t elements = a.NumericArray(timings);
  if (ErrorPending || elements < 0) return;
  const int64_t count = InInt64Range(countValue) ? RoundHalfAway(countValue) : -1;
  if (count < 1 || count > elements) {
    RaiseError(u"BITSTREAM: count must be 1 to the size of the array (" + IntToText(elements) + u")");
    return;
  }
  double total = 0;
  for (int64_t k = 0; k < count; ++k) total += timings[static_cast<size_t>(k)];
  if (count % 2 == 1) {
    PinTable[gp].PinLevel ^= 1;
    RefreshPinsInUse();
  }
  char micro[64];
  std::snprintf(micro, sizeof micro, "%.1f", total);
  LogActivity(u"BITSTREAM GP" + IntToText(gp) + u": " + IntToText(count) + u" changes, " + BytesToText(micro) +
              u" us");
  ParsePos = ParseEnd + 1;  // the rest of the statement is not looked at
}

// DEVICE SERIALOUT pin, baud, data: only the baud rate is checked, nothing
// is sent.
void SerialOutCommand(const Text& word, const Text& rest) {
  SetParseText(rest);
  CommandArguments a;
  if (ParsePinArg(a) < 0 || !a.ExpectComma(u"Use DEVICE " + word + u" pin, baud, data")) return;
  const double baud = a.Number();
  if (ErrorPending) return;
  if (!(baud >= 1 && std::isfinite(baud))) {
    RaiseError(word + u": baud rate must be 1 or more");
    return;
  }
  LogActivity(u"DEVICE " + word + u" " + rest + u" (sent nowhere)");
  ParsePos = ParseEnd + 1;  // the data is not looked at
}

// The word kept at its place; the rest after it, its spaces at both ends
// left out, handed on as a copy that keeps its place in the statement, so
// the word's handler keeps its arguments per place too.
void DeviceCommand(const Text& rest) {
  SetParseText(rest);
  const Text word = ReadKeptName();
  if (word.empty()) {
    RaiseError("Use DEVICE WS2812 | BITSTREAM | LCD | KEYPAD | SERIALOUT ...");
    return;
  }
  TextView after = TextView(ParseText).substr(size_t(ParsePos - 1));
  while (!after.empty() && after.front() == u' ') after.remove_prefix(1);
  while (!after.empty() && after.back() == u' ') after.remove_suffix(1);
  const RestCopy tail(after);
  if (word == u"WS2812") {
    Ws2812Command(static_cast<const Text&>(tail));
  } else if (word == u"BITSTREAM") {
    BitstreamCommand(tail);
  } else if (word == u"LCD") {
    LcdCommand(u"LCD", tail);
  } else if (word == u"KEYPAD") {
    KeypadCommand(tail);
  } else if (word == u"SERIALOUT" || word == u"SERIALTX") {
    SerialOutCommand(word, tail);
  } else {
    RaiseError(u"DEVICE " + word + u" is not simulated yet");
  }
}

Text Ws2812Summary() {
  Text summary;
  char hex[16];
  for (int gp = 0; gp < kPinCount; ++gp) {
    if (Ws2812Count[gp] == 0) continue;
    summary += IntToText(gp);
    summary += Ws2812Type[gp];
    summary += u':';
    for (int k = 0; k < Ws2812Count[gp]; ++k) {
      std::snprintf(hex, sizeof hex, "%X,", static_cast<unsigned>(Ws2812Colours[gp][static_cast<size_t>(k)]));
      summary += BytesToText(hex);
    }
    summary += u'|';
  }
  return summary;
}

void RefreshWs2812View() {
  if (Ws2812ViewHook != nullptr) Ws2812ViewHook();
}

uint32_t Ws2812ShownColour(int gp, int led) {
  const uint32_t c = Ws2812Colours[gp][static_cast<size_t>(led)];
  uint32_t r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
  if (Ws2812Type[gp] == u'W') {
    const uint32_t w = c >> 24;
    r = std::min<uint32_t>(255, r + w);
    g = std::min<uint32_t>(255, g + w);
    b = std::min<uint32_t>(255, b + w);
  }
  return (r << 16) | (g << 8) | b;
}

void ResetWs2812() {
  for (int& count : Ws2812Count) count = 0;
  RefreshWs2812View();
}
