// The pin table itself: pin arguments, claiming, names, values, LIST PINS
// and the reset.
#include "board/pins.h"
#include "board/gp_word.h"

#include <cmath>
#include <cstdio>

#include "board/board_list.h"
#include "board/pico_view.h"
#include "board/pin_roles.h"
#include "board/tick.h"
#include "interp/run/console_model.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/run/interrupts.h"
#include "interp/values/format.h"
#include "interp/run/ide_link.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"

// Turns pin arguments into GP numbers, keeps the shared state of the pins and renders it as names,
// values and lists. A GPn word goes through the digit readers and GpPinAllowed, a pin number
// through PinOfNumber and PhysicalPinMap; both routes end in an index into PinTable, or in -1 once
// an error is pending. The PWM arrays are indexed by PwmSliceOf(gp), so pins on one slice share
// their settings. PhysicalPinMap must be filled before a pin number is looked up, which happens at
// load. ResetPinState clears the state first and redraws the views last.
PinState PinTable[kPinCount];
std::vector<ProgramPinUse> ProgramPinUses;
// Another name for the field in DueFlags, not a copy, so a write through either is seen by both.
LookFlag& PinInterruptRaised = DueFlags.PinRaised;
int PhysicalPinMap[kPinNumbers + 1];
double PwmFrequency[kPwmSlices];
int PwmPhaseCorrect[kPwmSlices];
int PwmDeferred[kPwmSlices];
// Zero is a real offset, so "none" has to be written out for each slice; an element left out of
// this list would start as offset 0.
double PwmSyncOffset[kPwmSlices] = {-1, -1, -1, -1, -1, -1, -1, -1};
int PwmRunning[kPwmSlices];

double PwmHighShare(int gp) {
  const PinState& p = PinTable[gp];
  if (PwmDeferred[PwmSliceOf(gp)]) return 0;
  // A negative duty is the low share: -30 gives 1 - 0.3 = 0.7 of the period high, while 30 gives
  // 0.3. The pin number is not checked here, so callers pass 0 to 29.
  return p.PwmDuty < 0 ? 1 + p.PwmDuty / 100 : p.PwmDuty / 100;
}
int HeartbeatOn = 0;
int64_t HeartbeatNext = 0;
int BigLedPin = -1;
std::map<Text, int> PinNameMap;
Text PinArgName;
int64_t CountTickTime = -1;
double PulseClockCarryMs = 0;
PinViewRefresh PinViewRefreshHook = nullptr;

namespace {
// Pin numbers that carry a GPIO, as (pin number, GP) pairs: the header pins,
// then the numbers of the pins off the header; a negative pair ends the
// table.
constexpr int kNumberedGpioPairs[][2] = {
    {1, 0},   {2, 1},   {4, 2},   {5, 3},   {6, 4},   {7, 5},   {9, 6},   {10, 7},  {11, 8},
    {12, 9},  {14, 10}, {15, 11}, {16, 12}, {17, 13}, {19, 14}, {20, 15}, {21, 16}, {22, 17},
    {24, 18}, {25, 19}, {26, 20}, {27, 21}, {29, 22}, {31, 26}, {32, 27}, {34, 28}, {41, 23},
    {42, 24}, {43, 25}, {44, 29}, {-1, -1}};

// The WebMite's refusal of its WiFi chip's pins, by GP name or pin number.
const char kWifiPinsRefusal[] = "The WebMite firmware does not allow these pins to be re-allocated";

double DefaultChipTemperature() { return 21.5; }

// Text of a whole number or, for a value too large to round, the number as
// the interpreter prints it.
Text WholeNumberText(double x) {
  if (!InInt64Range(x)) return FormatNumber(x);
  return IntToText(RoundHalfAway(x));
}

bool ValidGp(int gp) { return gp >= 0 && gp < kPinCount; }

// Text already at or over the width comes back whole, never cut.
Text PadRight(Text text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), u' ');
  return text;
}
}  // namespace

TemperatureSource ChipTemperatureSource = DefaultChipTemperature;

void RefreshPinsInUse() {
  if (PinViewRefreshHook != nullptr) PinViewRefreshHook();
  else Ide().RefreshViews();
}

// Reads "GP" and a number, or an expression giving a pin number: a header
// pin, or 41 to 44 for the pins the Pico keeps for itself. A plain variable
// or constant name standing alone is remembered as the pin's name.
int ParsePinArg() {
  PinArgName.clear();
  if (ErrorPending) return -1;
  SkipSpaces();
  const int at = ParsePos;  // 1-based
  // The GPn form is tried first and needs no evaluation; -1 here means the argument is a pin
  // number or an expression.
  if (const int64_t n = ReadGpNumber(); n >= 0) {
    // The parse position is 1-based and substr counts from 0, so at + 1 is the first digit. For
    // GP1234567890 at position 1, ParsePos ends at 13 and the text quoted is substr(2, 10), the
    // ten digits.
    if (n > kPinCount - 1) {
      // A number too long to hold is quoted as written.
      Text shown = n < 1000000 ? IntToText(n) : ParseText.substr(at + 1, ParsePos - at - 2);
      RaiseError(u"Invalid pin GP" + shown);
      return -1;
    }
    return GpPinAllowed(static_cast<int>(n)) ? static_cast<int>(n) : -1;
  }

  // The name is looked up before evaluation and kept only if a variable already has it, so a
  // failure later on must clear it again.
  if (const TextView source = LonePinName(); !source.empty() && FindVariable(UpperCase(source)) != nullptr)
    PinArgName = source;
  ParsePos = at;
  double x = EvalNumber();
  if (ErrorPending) {
    PinArgName.clear();
    return -1;
  }
  return PinOfNumber(x);
}

// Takes upper case only, unlike ReadGpNumber, which also accepts "gp". The length test rejects a
// bare "GP".
bool IsGpWord(TextView word) {
  if (word.size() < 3 || word[0] != u'G' || word[1] != u'P') return false;
  for (size_t k = 2; k < word.size(); ++k)
    if (word[k] < u'0' || word[k] > u'9') return false;
  return true;
}

// Chooses between three routes: a kept number evaluated directly, a kept GPn word decoded here,
// and the text reader for everything else. They give the same results and errors, so a change to
// one route belongs in the others too.
int ParsePinArg(CommandArguments& a) {
  const TextView word = a.LoneWord();
  // A pin given by its number, digits first, is read as the number it is.
  if (a.Kept() && a.Peek() >= u'0' && a.Peek() <= u'9') {
    // A pin given by number has no name, and one left from an earlier argument must not stick to
    // this pin.
    PinArgName.clear();
    if (ErrorPending) return -1;
    const double x = a.Number();
    return ErrorPending ? -1 : PinOfNumber(x);
  }
  if (!IsGpWord(word)) {
    a.ReadTextFromHere();
    return ParsePinArg();
  }
  int64_t n = 0;
  for (size_t k = 2; k < word.size(); ++k)
    if (n < 1000000) n = n * 10 + (word[k] - u'0');
  PinArgName.clear();
  if (ErrorPending) return -1;
  // The word is passed only when no error is pending, but before the range check, so the cursor is
  // already beyond a GP number that is refused.
  a.PassWord();
  if (n > kPinCount - 1) {
    RaiseError(u"Invalid pin GP" + (n < 1000000 ? IntToText(n) : Text(word.substr(2))));
    return -1;
  }
  return GpPinAllowed(static_cast<int>(n)) ? static_cast<int>(n) : -1;
}

// Only looks ahead. "led%, 1" gives "led%", while "x + 1" and "a(2)" give nothing because an
// operator or bracket follows the name. The result is a view into ParseText, so it must be copied
// before that text changes.
TextView LonePinName() {
  const int at = ParsePos;
  // Positions outside the text read as 0, which ends every scan below and also counts as the end
  // of the argument.
  auto charAt = [](int pos) -> char16_t { return pos >= 1 && pos <= ParseEnd ? ParseText[pos - 1] : 0; };
  if (!IsNameStartCode(charAt(at))) return {};
  int end = at;
  while (IsNameCode(charAt(end))) ++end;
  if (charAt(end) == u'$' || charAt(end) == u'%' || charAt(end) == u'!') ++end;
  int after = end;
  while (charAt(after) == u' ' || charAt(after) == u'\t') ++after;
  const char16_t next = charAt(after);
  if (next != 0 && next != u',' && next != u')') return {};
  return TextView(ParseText).substr(size_t(at - 1), size_t(end - at));
}

int64_t ReadGpNumber() {
  SkipSpaces();
  const int at = ParsePos;  // 1-based
  auto charAt = [](int pos) -> char16_t { return pos >= 1 && pos <= ParseEnd ? ParseText[pos - 1] : 0; };
  // A digit must follow the two letters, so that a variable such as gpCount is left for the
  // expression reader.
  if ((charAt(at) != u'G' && charAt(at) != u'g') || (charAt(at + 1) != u'P' && charAt(at + 1) != u'p') ||
      charAt(at + 2) < u'0' || charAt(at + 2) > u'9')
    return -1;
  int pos = at + 2;
  int64_t n = 0;
  while (charAt(pos) >= u'0' && charAt(pos) <= u'9') {
    // Digits stop counting once n reaches a million, so a long run of them cannot overflow. The
    // loop still steps over them, leaving the cursor after the whole number.
    if (n < 1000000) n = n * 10 + (charAt(pos) - u'0');
    ++pos;
  }
  ParsePos = pos;
  return n;
}

bool GpPinAllowed(int gp) {
  if (IsWebMite && IsBoardOwnPin(gp)) {
    RaiseError(kWifiPinsRefusal);
    return false;
  }
  return true;
}

int PinOfNumber(double x) {
  // The range is tested before the cast and the table lookup. Numbers are rounded first: 2.4 is
  // pin 2 and gives GP1, while 2.6 is pin 3, a ground pin refused further down.
  if (!InInt64Range(x) || RoundHalfAway(x) < 1 || RoundHalfAway(x) > kPinNumbers) {
    PinArgName.clear();
    RaiseError(u"Invalid pin " + WholeNumberText(x));
    return -1;
  }
  int physical = static_cast<int>(RoundHalfAway(x));
  int gp = PhysicalPinMap[physical];
  // Pin numbers 41 to 44 reach the board's own GPIOs, so the WebMite's refusal has to be applied
  // here as well as to the GPn form.
  if (gp >= 0 && !GpPinAllowed(gp)) {
    PinArgName.clear();
    return -1;
  }
  if (gp < 0) {
    PinArgName.clear();
    RaiseError(u"Pin " + IntToText(physical) + u" is not a GPIO pin");
    return -1;
  }
  return gp;
}

// A device function takes a pin that is free or already its own (same first
// seven characters of the use text); any other pin is left alone.
void ClaimPin(int gp, const Text& use) {
  if (!ValidGp(gp)) return;
  PinState& p = PinTable[gp];
  // Uses of seven or more characters match on their first seven and may differ after that; a
  // shorter one, such as "IR", must be identical.
  bool sameUse = p.PinUse == use || (p.PinUse.size() >= 7 && use.size() >= 7 &&
                                     p.PinUse.compare(0, 7, use, 0, 7) == 0);
  // A pin set up by SETPIN as an input or output keeps its mode, without an error. A matching
  // reserved pin takes the new use text.
  if (p.PinMode == kPinOff || (p.PinMode == kPinReserved && sameUse)) {
    p.PinMode = kPinReserved;
    p.PinUse = use;
    RefreshPinsInUse();
  }
}

Text CountModeName(int gp) {
  if (!ValidGp(gp)) return u"CIN";
  switch (PinTable[gp].CountMode) {
    case kCountFin: return u"FIN";
    case kCountPin: return u"PIN";
    default: return u"CIN";
  }
}

Text PinModeName(int gp) {
  if (!ValidGp(gp)) return u"OFF";
  const PinState& p = PinTable[gp];
  switch (p.PinMode) {
    // HEARTBEAT is not a mode of its own: it is the LED pin as an output while HeartbeatOn is set.
    case kPinDout: return gp == kLedPin && HeartbeatOn ? u"HEARTBEAT" : u"DOUT";
    case kPinDin:
      switch (p.PinIntKind) {
        case 1: return u"INTH";
        case 2: return u"INTL";
        case 3: return u"INTB";
        default: return u"DIN";
      }
    case kPinAin: return p.PinAraw ? u"ARAW" : u"AIN";
    case kPinPwm: return u"PWM";
    case kPinReserved: return p.PinUse.empty() ? Text(u"RESERVED") : p.PinUse;
    case kPinCounting: return CountModeName(gp);
    default: return u"OFF";
  }
}

// The slider voltage as a frequency: about 1 Hz to 100 kHz on a log scale.
double PinInputFrequency(int gp) {
  if (!ValidGp(gp)) return 0;
  // At 1.65 V the ratio is 0.5 and the result 10^2.5, about 316 Hz; at 0.33 V it is 10^0.5, shown
  // as 3.2 Hz.
  double r = PinTable[gp].PinVolts / kPinFullVolts;
  // Below about 0.0165 V there is no signal. Written as a negation, the test also turns a NaN into
  // 0.
  if (!(r >= 0.005)) return 0;
  double f = std::pow(10.0, 5.0 * r);
  if (f < 100) return std::round(f * 10.0) / 10.0;
  return std::round(f);
}

double CountingPinValue(int gp) {
  if (!ValidGp(gp)) return 0;
  const PinState& p = PinTable[gp];
  double f = PinInputFrequency(gp);
  switch (p.CountMode) {
    case kCountFin: {
      // FIN counts whole cycles in the gate time, so a short gate is coarser: 316 Hz over 100 ms
      // is 31 cycles and reads 310. A gate of 0 or less means 1000 ms.
      double g = (p.CountOption > 0 ? p.CountOption : 1000) / 1000.0;
      return std::floor(f * g) / g;
    }
    // The period in milliseconds, with no signal reading 0 instead of dividing by zero.
    case kCountPin: return f == 0 ? 0.0 : 1000.0 / f;
    // Only whole counts are reported; a fraction stays in CountValue.
    default: return std::floor(p.CountValue);
  }
}

double PinValue(int gp) {
  if (!ValidGp(gp)) return 0;
  const PinState& p = PinTable[gp];
  // A PWM pin reads as its duty in percent, negative when inverted. Off and reserved pins fall
  // through to their level.
  switch (p.PinMode) {
    case kPinAin: return p.PinVolts;
    case kPinCounting: return CountingPinValue(gp);
    case kPinPwm: return p.PwmDuty;
    default: return p.PinLevel;
  }
}

namespace {
Text FixedText(double x, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
  return BytesToText(buffer);
}
}  // namespace

Text PinFrequencyText(int gp) {
  if (!ValidGp(gp)) return {};
  double v = CountingPinValue(gp);
  switch (PinTable[gp].CountMode) {
    case kCountFin: return FixedText(v, 1) + u" Hz";
    case kCountPin: return FixedText(v, 3) + u" ms";
    default: return FixedText(v, 0) + u" (" + FixedText(PinInputFrequency(gp), 1) + u" Hz)";
  }
}

Text PinCapabilityText(int gp) {
  if (!ValidGp(gp)) return {};
  if (gp == kLedPin) return u"DOUT (lights the LED), HEARTBEAT, PIO0 / PIO1";
  Text t = u"DIN, DOUT, INTH / INTL / INTB, PWM " + IntToText(PwmSliceOf(gp)) + (gp % 2 == 0 ? u"A" : u"B");
  // The ADC channel is the GP number less 26, so GP27 is ADC 1.
  if (gp >= 26 && gp <= 28) t += u", AIN / ARAW (ADC " + IntToText(gp - 26) + u")";
  if (gp >= 6 && gp <= 9) t += u", FIN / PIN / CIN";
  const Text buses = PinBusRolesText(gp);
  if (!buses.empty()) t += u"\n" + buses;
  t += u"\nPIO0 / PIO1, IR, WS2812, ONEWIRE ...";
  return t;
}

// Searches the 40 header pins only, so GP25 gives 0 here although PinNumberOfGP can give 43.
int PhysicalPinOfGP(int gp) {
  if (!ValidGp(gp)) return 0;
  for (int pin = 1; pin <= kHeaderPins; ++pin)
    if (PhysicalPinMap[pin] == gp) return pin;
  return 0;
}

int PinNumberOfGP(int gp) {
  if (!ValidGp(gp) || (IsWebMite && IsBoardOwnPin(gp))) return 0;
  for (int pin = 1; pin <= kPinNumbers; ++pin)
    if (PhysicalPinMap[pin] == gp) return pin;
  return 0;
}

bool IsBoardOwnPin(int gp) { return gp == 23 || gp == 24 || gp == kLedPin || gp == 29; }

// The header pins named here are exactly those that PhysicalPinMap holds as -1; other numbers give
// empty text.
Text PowerPinName(int physical) {
  switch (physical) {
    case 3: case 8: case 13: case 18: case 23: case 28: case 33: case 38: return u"GND";
    case 30: return u"RUN";
    case 35: return u"ADC_VREF";
    case 36: return u"3V3 (OUT)";
    case 37: return u"3V3_EN";
    case 39: return u"VSYS";
    case 40: return u"VBUS";
    default: return {};
  }
}

// Only the user's clicks on input pins come here; levels the program drives
// never raise a pin interrupt.
void CheckPinInterrupt(int gp, int oldLevel, int newLevel) {
  // A click that leaves the level unchanged is no edge, and nothing is raised while the program is
  // stopped.
  if (!ValidGp(gp) || RunState == kStopped || oldLevel == newLevel) return;
  PinState& p = PinTable[gp];
  if (p.PinIntKind == 3 || (p.PinIntKind == 1 && newLevel == 1) || (p.PinIntKind == 2 && newLevel == 0))
    RaisePinInterrupt(gp);
}

void RaisePinInterrupt(int gp) {
  if (!ValidGp(gp)) return;
  // Both writes are needed: the pending mark says which pin is due, and the flag makes the
  // scheduler look at the pins at all.
  PinTable[gp].PinIntPending = 1;
  PinInterruptRaised = true;
}

namespace {
Text PinListLine(int gp) {
  int physical = PhysicalPinOfGP(gp);
  Text header = gp == kLedPin ? Text(u"LED") : physical > 0 ? IntToText(physical) : Text(u"-");
  // The widths 6 and 5 match the "GPIO  Pin  Use" heading that ListPins prints.
  Text line = PadRight(u"GP" + IntToText(gp), 6) + PadRight(header, 5) + PinModeName(gp);
  if (!PinTable[gp].PinName.empty()) line += u"  (" + PinTable[gp].PinName + u")";
  return line;
}
}  // namespace

void ListPins() {
  ConsolePrintNow(u"GPIO  Pin  Use");
  for (int gp = 0; gp < kPinCount; ++gp) ConsolePrintNow(PinListLine(gp));
}

Text DumpPinTable() {
  Text out;
  for (int gp = 0; gp < kPinCount; ++gp) {
    const PinState& p = PinTable[gp];
    // An OFF pin is still listed if its level is 1.
    if (p.PinMode == kPinOff && p.PinLevel == 0) continue;
    out += PinListLine(gp) + u" level=" + IntToText(p.PinLevel);
    if (p.PinMode == kPinPwm) {
      const int slice = PwmSliceOf(gp);
      out += u" duty=" + FormatNumber(p.PwmDuty) + u" freq=" + FormatNumber(PwmFrequency[slice]);
      if (PwmPhaseCorrect[slice]) out += u" phase";
      if (PwmDeferred[slice]) out += u" deferred";
      // An offset of 0 is printed too, since only -1 means none.
      if (PwmSyncOffset[slice] >= 0) out += u" offset=" + FormatNumber(PwmSyncOffset[slice]);
      if (p.PinIsServo) out += u" servo=" + FormatNumber(p.ServoPosition);
    }
    if (p.PinMode == kPinCounting) out += u" value=" + FormatNumber(CountingPinValue(gp));
    if (!p.PinIntHandler.empty()) out += u" int=" + p.PinIntHandler;
    if (p.PulseEnd != 0) out += u" pulse";
    out += u"\n";
  }
  return out;
}

void BuildPhysicalPinMap() {
  // Zero would mean GP0, so every entry is set to -1 first; otherwise the ground and power pins
  // would pass as GP0.
  for (int& gp : PhysicalPinMap) gp = -1;
  for (const auto& pair : kNumberedGpioPairs) {
    if (pair[0] < 0) break;
    PhysicalPinMap[pair[0]] = pair[1];
  }
}

// The map is there from the start, for hosts (tests, the headless driver)
// that never run the application's start-up.
namespace {
// The comma expression is there for its call, which runs during static initialisation; the
// constant itself carries no information. Initialisers in other source files may run earlier and
// must not rely on the map.
const bool kPinMapBuiltAtLoad = (BuildPhysicalPinMap(), true);
}  // namespace

void ResetPinState() {
  for (PinState& p : PinTable) {
    p.PinMode = kPinOff;
    p.PinLevel = 0;
    p.PinName.clear();
    p.PwmDuty = 0;
    p.PinIntKind = 0;
    p.PinIntHandler.clear();
    // PinInterruptRaised is left as it is: if set, the scheduler looks once, finds no pin due and
    // clears it.
    p.PinIntPending = 0;
    p.CountMode = kCountNone;
    p.CountValue = 0;
    p.PinAraw = 0;
    p.PulseEnd = 0;
    p.OutputLatch = 0;
    p.PinIsServo = 0;
    p.ServoPosition = 0;
    p.PinUse.clear();
  }
  for (double& f : PwmFrequency) f = 0;
  for (int slice = 0; slice < kPwmSlices; ++slice) {
    PwmPhaseCorrect[slice] = PwmDeferred[slice] = PwmRunning[slice] = 0;
    PwmSyncOffset[slice] = -1;
  }
  ResetTickTimerSlots();
  HeartbeatOn = 0;
  BigLedPin = -1;
  CountTickTime = -1;
  PulseClockCarryMs = 0;
  PinNameMap.clear();
  DragPin = -1;
  // Comes last so that the views draw the cleared pins, not a half-reset table.
  RefreshPinsInUse();
}

// Modes, levels and names stay, so a chained program keeps its pins while its counts start from 0.
void ResetPinsForRun() {
  for (PinState& p : PinTable) p.CountValue = 0;
  // With no previous step set, the time before this run is not taken as counting time.
  CountTickTime = -1;
}
