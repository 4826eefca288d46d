// Driving and reading digital pins: PIN( ) = and PIN( ), PORT( ) = and
// PORT( ), PULSE, and the group reader the PIO model uses.
#include <chrono>
#include <cmath>
#include <deque>
#include <random>
#include <thread>

#include "board/pins.h"
#include "interp/program/board_limits.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/decoded_expr.h"
#include "interp/expressions/eval.h"
#include "interp/expressions/statement_operand.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"

namespace {
// A pulse longer than this (about 31,000 years) never ends in practice; the
// limit keeps the end time inside the clock's range.
constexpr double kLongestPulseMs = 1e12;
// PULSE as the boards' documentation has it: a pulse shorter than 3 ms is
// over when the statement returns; a longer one runs in the background (at
// most BoardLimit::kBackgroundPulses of those at a time).
constexpr double kBackgroundPulseMs = 3;

bool RequireOutput(int gp) {
  if (PinTable[gp].PinMode == kPinDout) return true;
  Text n = IntToText(gp);
  RaiseError(u"Pin GP" + n + u" is not set as an output (use SETPIN GP" + n + u", DOUT)");
  return false;
}

// PIN(pin) = 0 on a CIN pin starts its count again from zero, as the boards'
// documentation has it; any other value is refused rather than written as a
// count the pin never saw.
void ResetCinCount(int gp, double value) {
  if (value != 0) {
    RaiseError(u"PIN(GP" + IntToText(gp) + u") = can only reset a CIN count to 0");
    return;
  }
  PinTable[gp].CountValue = 0;
  RefreshPinsInUse();
}

double ChipTemperature() {
  static std::minstd_rand generator(12345);
  int spread = static_cast<int>(generator() % 21) - 10;
  double t = ChipTemperatureSource() + 5.5 + spread / 20.0;
  return std::round(t * 10.0) / 10.0;
}
}  // namespace

namespace {

// PIN( ) = and PORT( ) = at a place of a program statement, read once: the
// GP of each pin written GPn (and each PORT count's tree), PIN's pin given
// by a number's expression as its tree (its GP then -1), and the value's
// tree. Not usable (the text is read) for a PORT pin given otherwise, or
// where a tree cannot serve.
struct PinsWriteForm {
  std::vector<int> Pins;
  std::vector<TextFreeTree> Counts;
  TextFreeTree PinTree;
  TextFreeTree Value;
  bool Usable = false;
};
PlaceMemo<PinsWriteForm> pinWrites, portWrites;

// A PORT count at the cursor, up to its comma or the closing bracket, as a
// text-free tree decoded at its place; the cursor after it.
TextFreeTree KeptCountTree() {
  SkipSpaces();
  const int from = ParsePos;
  int depth = 0;
  bool quoted = false;
  for (; ParsePos <= ParseEnd; ++ParsePos) {
    const char16_t c = ParseText[size_t(ParsePos - 1)];
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    if (depth == 0 && (c == u',' || c == u')')) break;
    depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
  }
  const int end = ParsePos;
  if (quoted || depth != 0 || end == from) return {};
  ParseCursor saved = SaveParseCursor();
  const int statement = ParseOwner;
  const StatementOperand count =
      DecodeOperand(statement, StatementTable[size_t(statement)].Text, ParseBase + from - 1, end - from);
  RestoreParseCursor(saved);
  return count.Tree;
}

// The form of the rest at the cursor: "(" then GPn (PIN) or GPn, count
// pairs (PORT), ")" "=" and the value to the end. The cursor stays.
PinsWriteForm ReadPinsWriteForm(bool port) {
  PinsWriteForm form;
  const int saved = ParsePos;
  bool shaped = MatchChar(u'(');
  if (shaped && !port) {
    SkipSpaces();
    const int at = ParsePos;
    if (ReadGpNumber() < 0) {
      ParsePos = at;
      form.PinTree = KeptCountTree();
      shaped = form.PinTree.Tree != nullptr;
      form.Pins.push_back(-1);
    } else {
      ParsePos = at;
    }
  }
  while (shaped && form.Pins.empty()) {
    const int64_t gp = ReadGpNumber();
    shaped = gp >= 0 && gp < kPinCount;
    if (!shaped) break;
    form.Pins.push_back(int(gp));
    if (!port) break;
    shaped = MatchChar(u',');
    if (!shaped) break;
    const TextFreeTree count = KeptCountTree();
    shaped = count.Tree != nullptr;
    form.Counts.push_back(count);
    if (!MatchChar(u',')) break;
  }
  shaped = shaped && MatchChar(u')') && MatchChar(u'=');
  if (shaped) form.Value = TextFreeExpressionHere();
  form.Usable = shaped && form.Value.Tree != nullptr;
  if (ErrorPending) ClearError();  // (the text raises it as it reads)
  ParsePos = saved;
  return form;
}

// The kept form of the parse text's PIN( ) = or PORT( ) =; nullptr where
// none serves.
const PinsWriteForm* KeptPinsWrite(PlaceMemo<PinsWriteForm>& memo, bool port) {
  auto* entry = memo.At(TextView(ParseText));
  if (entry == nullptr) return nullptr;
  if (!entry->Known) PlaceMemo<PinsWriteForm>::Keep(entry, ReadPinsWriteForm(port));
  return entry->Value.Usable ? &entry->Value : nullptr;
}

// A level the program writes to an output ends a background pulse running
// on it: the written level stands.
void WritePin(int gp, double value) {
  int level = value != 0 ? 1 : 0;
  PinState& p = PinTable[gp];
  if (p.PinMode == kPinCounting && p.CountMode == kCountCin) {
    ResetCinCount(gp, value);
    return;
  }
  // The boards' documentation: a pin not yet configured takes the level and
  // drives it once SETPIN makes it an output.
  if (p.PinMode != kPinOff && !RequireOutput(gp)) return;
  p.OutputLatch = level;
  if (p.PinMode == kPinOff) return;
  p.PulseEnd = 0;
  if (p.PinLevel != level) {
    p.PinLevel = level;
    RefreshPinsInUse();
  }
}

// Only outputs are written; one that is not refuses the whole PORT.
void WritePort(const std::vector<int>& pins, double x) {
  uint64_t bits = static_cast<uint64_t>(RoundHalfAway(x));
  for (int gp : pins) {
    if (PinTable[gp].PinMode != kPinDout) {
      RaiseError(u"PORT: GP" + IntToText(gp) + u" is not set as an output");
      return;
    }
  }
  for (size_t i = 0; i < pins.size(); ++i) {
    PinState& p = PinTable[pins[i]];
    p.PinLevel = p.OutputLatch = static_cast<int>((bits >> (i % 64)) & 1);
    p.PulseEnd = 0;
  }
  RefreshPinsInUse();
}

}  // namespace

// Its kept form runs with the checks the text's reading makes, in order.
void PinCommand(TextView rest) {
  ParseRestInPlace(rest);
  const int statement = ParseOwner;
  if (const PinsWriteForm* form = KeptPinsWrite(pinWrites, false)) {
    PinArgName.clear();
    int gp = form->Pins[0];
    double value = 0;
    bool pinRan = true;
    if (gp < 0) {
      pinRan = RunKeptNumber(form->PinTree, statement, value);
      if (pinRan && (ErrorPending || (gp = PinOfNumber(value)) < 0)) return;
    } else if (!GpPinAllowed(gp)) {
      return;
    }
    if (pinRan && RunKeptNumber(form->Value, statement, value)) {
      if (!ErrorPending) WritePin(gp, value);
      return;
    }
  }
  if (!ExpectChar(u'(')) return;
  int gp = ParsePinArg();
  if (gp < 0 || ErrorPending) return;
  if (!ExpectChar(u')')) return;
  if (!ExpectChar(u'=')) return;
  double value = EvalNumber();
  ExpectStatementEnd();
  if (ErrorPending) return;
  WritePin(gp, value);
}

// PIN(pin), PIN(TEMP) and PIN(BOOTSEL); the cursor stands just after "PIN".
void PinFunction(ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  double value = 0;
  // TEMP and BOOTSEL are looked for only where their first letter stands.
  const char16_t first = UpperChar(PeekCode());
  if (first == u'T' && MatchKeyword(u"TEMP")) {
    value = ChipTemperatureValue();
  } else if (first == u'B' && MatchKeyword(u"BOOTSEL")) {
    value = 0;
  } else {
    int gp = ParsePinArg();
    if (gp < 0 || ErrorPending) return;
    value = PinReadValue(gp);
  }
  if (!ExpectChar(u')')) return;
  MakeNumberValue(result, value);
}

// An analogue pin reads volts (or its raw 12-bit count), a counting pin its
// count or frequency, any other its level.
double PinReadValue(int gp) {
  const PinState& p = PinTable[gp];
  if (p.PinMode == kPinAin && p.PinAraw) return std::round(p.PinVolts / kPinFullVolts * 4095.0);
  if (p.PinMode == kPinAin) return p.PinVolts;
  if (p.PinMode == kPinCounting) return CountingPinValue(gp);
  return p.PinLevel;
}

double ChipTemperatureValue() { return ChipTemperature(); }

namespace {
std::deque<std::vector<int>> portLists;
size_t portDepth = 0;
}  // namespace

PortPins::PortPins() {
  if (portDepth == portLists.size()) portLists.emplace_back();
  list_ = &portLists[portDepth++];
  list_->clear();
}

PortPins::~PortPins() { --portDepth; }

bool ParsePortGroups(std::vector<int>& pins) {
  pins.clear();
  if (!ExpectChar(u'(')) return false;
  for (;;) {
    int start = ParsePinArg();
    if (start < 0 || ErrorPending) return false;
    if (!MatchChar(u',')) {
      RaiseError("PORT needs start pin and count pairs");
      return false;
    }
    double x = EvalNumber();
    if (ErrorPending || !AddPortGroup(pins, start, x)) return false;
    if (MatchChar(u',')) continue;
    if (MatchChar(u')')) return true;
    RaiseError("Expected )");
    return false;
  }
}

// A count that is not positive adds no pin; one that runs past the last GP
// is refused.
bool AddPortGroup(std::vector<int>& pins, int start, double x) {
  int64_t count = InInt64Range(x) ? RoundHalfAway(x) : (x > 0 ? INT64_MAX : 0);
  if (count <= 0) return true;
  if (count > kPinCount || start + count - 1 > kPinCount - 1) {
    RaiseError("PORT runs past GP29");
    return false;
  }
  for (int64_t i = 0; i < count; ++i) pins.push_back(start + static_cast<int>(i));
  return true;
}

void PortCommand(TextView rest) {
  ParseRestInPlace(rest);
  const int statement = ParseOwner;
  PortPins lent;
  std::vector<int>& pins = lent.List();
  if (const PinsWriteForm* form = KeptPinsWrite(portWrites, true)) {
    double number = 0;
    bool ran = true;
    for (size_t k = 0; ran && k < form->Pins.size(); ++k) {
      PinArgName.clear();
      if (!GpPinAllowed(form->Pins[k])) return;
      ran = RunKeptNumber(form->Counts[k], statement, number);
      if (ErrorPending || (ran && !AddPortGroup(pins, form->Pins[k], number))) return;
    }
    if (ran && RunKeptNumber(form->Value, statement, number)) {
      if (!ErrorPending) WritePort(pins, number);
      return;
    }
    pins.clear();
  }
  if (!ParsePortGroups(pins)) return;
  if (!ExpectChar(u'=')) return;
  double x = EvalNumber();
  ExpectStatementEnd();
  if (ErrorPending) return;
  WritePort(pins, x);
}

// The cursor stands just after "PORT".
void PortFunction(ValueRecord& result) {
  PortPins lent;
  std::vector<int>& pins = lent.List();
  if (!ParsePortGroups(pins)) return;
  PortReadValue(pins, result);
}

// Only digital inputs and outputs can be read: any other pin is refused, as
// on the board.
bool PortReadValue(const std::vector<int>& pins, ValueRecord& result) {
  for (int gp : pins) {
    const int mode = PinTable[gp].PinMode;
    if (mode != kPinDin && mode != kPinDout) {
      RaiseError(u"PORT: GP" + IntToText(gp) + u" is not set as an input or output");
      return false;
    }
  }
  double value = 0;
  for (size_t i = 0; i < pins.size(); ++i)
    if (PinTable[pins[i]].PinLevel == 1) value += std::ldexp(1.0, static_cast<int>(i));
  MakeNumberValue(result, value);
  return true;
}

namespace {
// A short pulse holds the statement for its length, as on the board: the
// simulated clock moves on by it (whole ms, the rest carried to the next
// pulse), and with the real clock the statement sleeps (under 3 ms).
void TakePulseTime(double ms) {
  if (!SimulatedClockInUse()) {
    std::this_thread::sleep_for(std::chrono::microseconds(std::llround(ms * 1000)));
    return;
  }
  PulseClockCarryMs += ms;
  const double whole = std::floor(PulseClockCarryMs);
  PulseClockCarryMs -= whole;
  AdvanceSimulatedClock(static_cast<int64_t>(whole));
}

int BackgroundPulseCount() {
  int count = 0;
  for (const PinState& p : PinTable) count += p.PulseEnd != 0 ? 1 : 0;
  return count;
}

// PULSE pin, 0: a background pulse ends at once, the pin back at its level.
void EndPulse(PinState& p) {
  if (p.PulseEnd == 0) return;
  p.PulseEnd = 0;
  p.PinLevel ^= 1;
  RefreshPinsInUse();
}

// The pin takes the level opposite to its own for the length and is back
// when the statement returns; on a pin whose background pulse runs, that
// pulse lasts the length more and ends with the statement.
void ShortPulse(PinState& p, double length) {
  const bool wasRunning = p.PulseEnd != 0;
  if (!wasRunning) p.PinLevel ^= 1;
  p.PulseEnd = 0;
  TakePulseTime(length);
  p.PinLevel ^= 1;
  if (wasRunning) RefreshPinsInUse();
}

// The simulation tick ends the pulse (EndPulses); a PULSE on a pin whose
// pulse still runs only moves its end.
void BackgroundPulse(PinState& p, double length) {
  if (p.PulseEnd == 0) {
    if (BackgroundPulseCount() >= BoardAllows(BoardLimit::kBackgroundPulses)) {
      RaiseError(TooManyMessage(BoardLimit::kBackgroundPulses));
      return;
    }
    p.PinLevel ^= 1;
  }
  if (length > kLongestPulseMs) length = kLongestPulseMs;
  p.PulseEnd = MsClock() + static_cast<int64_t>(std::ceil(length));
  RefreshPinsInUse();
}
}  // namespace

void PulseCommand(TextView rest) {
  ParseRestInPlace(rest);
  CommandArguments a;
  int gp = ParsePinArg(a);
  if (gp < 0 || ErrorPending) return;
  if (!a.ExpectComma(u"Expected ,")) return;
  double length = a.Number();
  a.ExpectEnd();
  if (!ErrorPending && !(length >= 0)) RaiseError("PULSE: the width must be 0 ms or more");
  if (ErrorPending || !RequireOutput(gp)) return;
  PinState& p = PinTable[gp];
  if (length == 0) EndPulse(p);
  else if (length < kBackgroundPulseMs) ShortPulse(p, length);
  else BackgroundPulse(p, length);
}

int64_t ReadPinLevels(int base, int count) {
  int64_t bits = 0;
  if (count > 64) count = 64;
  for (int i = 0; i < count; ++i) {
    int gp = ((base + i) % 32 + 32) % 32;
    if (gp < kPinCount && PinTable[gp].PinLevel) bits |= int64_t{1} << i;
  }
  return bits;
}
