// SETPIN: a pin's mode with the per-pin and per-board rules, and the bus form
// (SETPIN rx, tx, COM1 and its kin) that takes several pins at once.
#include <algorithm>

#include "board/board_list.h"
#include "board/devices/adc.h"
#include "board/pin_roles.h"
#include "board/pins.h"
#include "board/gp_word.h"
#include "interp/program/board_limits.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/run/interrupts.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/run/runctl.h"

namespace {
constexpr double kCountingDefaultVolts = 1.98;  // a 1000 Hz signal

bool RoutineExists(const Text& name) {
  return SubMap.count(name) != 0 || LabelMap.count(name) != 0;
}

// The optional ", PULLUP" or ", PULLDOWN" after DIN and the interrupt modes;
// sets pullUp when PULLUP was given.
bool ParsePullOption(CommandArguments& a, bool& pullUp) {
  pullUp = false;
  if (!a.MatchComma()) return true;
  if (a.MatchWord(u"PULLUP")) {
    pullUp = true;
    return true;
  }
  if (a.MatchWord(u"PULLDOWN")) return true;
  RaiseError("Expected PULLUP or PULLDOWN");
  return false;
}

// An optional ", n" rounded and checked against [low, high].
bool ParseOptionalCount(CommandArguments& a, int64_t low, int64_t high, std::string_view message, int64_t& value) {
  if (!a.MatchComma()) return true;
  double x = a.Number();
  if (ErrorPending) return false;
  return CheckedRound(x, low, high, message, value);
}

// Everything a mode word asks for, parsed before the pin is changed.
struct ModeRequest {
  int Mode = kPinOff;
  int Level = 0;
  bool KeepLevel = false;
  int IntKind = 0;
  Text Handler;
  int Araw = 0;
  int CountMode = kCountNone;
  int64_t CountOption = 0;
  bool SetCountOption = false;
  Text Use;
  bool Heartbeat = false;
};

bool IsCountingPin(int gp) { return gp >= 6 && gp <= 9; }

// Another pin may still be made an interrupt pin for `gp`: the boards allow
// only so many at once (`gp` itself may change its kind or routine).
bool InterruptPinFree(int gp) {
  int used = 0;
  for (int k = 0; k < kPinCount; ++k)
    if (k != gp && PinTable[k].PinIntKind != 0) ++used;
  if (used < BoardAllows(BoardLimit::kInterruptPins)) return true;
  RaiseError(TooManyMessage(BoardLimit::kInterruptPins));
  return false;
}

// What a mode reads after its word comes through the argument cursor.
// The word is compared as a view with views of known length: a mode is
// looked for in a chain of words on every run.
bool ParseMode(CommandArguments& a, int gp, TextView word, ModeRequest& m) {
  using namespace std::literals;
  if (word == u"DOUT"sv) {
    m.Mode = kPinDout;
  } else if (word == u"DIN"sv || word == u"INTH"sv || word == u"INTL"sv || word == u"INTB"sv) {
    m.Mode = kPinDin;
    if (word != u"DIN"sv) {
      if (!InterruptPinFree(gp)) return false;
      m.IntKind = word == u"INTH"sv ? 1 : word == u"INTL"sv ? 2 : 3;
      Text name;
      if (a.MatchComma()) name = a.InterruptTarget();
      if (name.empty()) {
        RaiseError("Expected , and the interrupt SUB or label");
        return false;
      }
      if (!RoutineExists(name)) {
        RaiseError(u"Interrupt routine " + name + u" not found");
        return false;
      }
      m.Handler = name;
    }
    bool pullUp = false;
    if (!ParsePullOption(a, pullUp)) return false;
    m.Level = pullUp ? 1 : 0;
  } else if (word == u"AIN"sv || word == u"ARAW"sv) {
    if (gp < 26 || gp > 29) {
      RaiseError(u"GP" + IntToText(gp) + u" cannot be an analogue input (use GP26, GP27 or GP28)");
      return false;
    }
    m.Mode = kPinAin;
    m.Araw = word == u"ARAW"sv ? 1 : 0;
  } else if (word == u"HEARTBEAT"sv) {
    if (gp != kLedPin) {
      RaiseError("Only GP25 (the on-board LED) can be HEARTBEAT");
      return false;
    }
    m.Mode = kPinDout;
    m.Level = 1;
    m.Heartbeat = true;
  } else if (word == u"PWM"sv) {
    m.Mode = kPinPwm;
  } else if (word == u"OFF"sv || word == u"0"sv) {
    m.Mode = kPinOff;
  } else if (word == u"IR"sv) {
    m.Mode = kPinReserved;
    m.Use = u"IR";
    m.Level = 1;
  } else if (word == u"PIO0"sv || word == u"PIO1"sv || word == u"PIO2"sv) {
    m.Mode = kPinReserved;
    m.Use = Text(word);
    m.KeepLevel = true;
  } else if (word == u"FIN"sv || word == u"PIN"sv || word == u"CIN"sv || word == u"FFIN"sv) {
    if (word == u"FFIN"sv) {
      if (gp != 1 || !IsRp2350) {
        RaiseError("FFIN is only on GP1 of an RP2350 board");
        return false;
      }
    } else if (!IsCountingPin(gp)) {
      RaiseError("Only GP6, GP7, GP8 and GP9 can be FIN, PIN or CIN");
      return false;
    }
    m.Mode = kPinCounting;
    if (word == u"FIN"sv || word == u"FFIN"sv) {
      m.CountMode = kCountFin;
      m.CountOption = 1000;
      m.SetCountOption = true;
      if (!ParseOptionalCount(a, 10, 100000, "FIN gate time must be 10 to 100000 ms", m.CountOption)) return false;
    } else if (word == u"PIN"sv) {
      m.CountMode = kCountPin;
      int64_t cycles = 1;
      if (!ParseOptionalCount(a, 1, 10000, "PIN: the number of cycles must be 1 to 10000", cycles)) return false;
    } else {
      m.CountMode = kCountCin;
      m.CountOption = 1;
      m.SetCountOption = true;
      const char* message = "CIN option must be 1 (rising), 2 (falling), 3 (both) or 5 (both, with pullup)";
      if (a.MatchComma()) {
        double x = a.Number();
        if (ErrorPending) return false;
        int64_t option = InInt64Range(x) ? RoundHalfAway(x) : 0;
        if (option != 1 && option != 2 && option != 3 && option != 5) {
          RaiseError(message);
          return false;
        }
        m.CountOption = option;
      }
    }
  } else {
    RaiseError(
        "SETPIN supports DOUT, DIN, AIN, ARAW, PWM, INTH, INTL, INTB, FIN, PIN, CIN, FFIN, HEARTBEAT, IR, "
        "PIO0, PIO1, PIO2 and OFF for now");
    return false;
  }
  return true;
}

// The Pico's own pins keep to what its board wires them to: GP23 sets the
// power supply's mode, GP24 senses VBUS, GP29 reads VSYS through a divider.
// GP25, the LED's pin, is a full GPIO. Empty text when the mode suits.
Text BoardOwnPinRefusal(int gp, int mode) {
  if (mode == kPinOff) return {};
  if (gp == 23 && mode != kPinDout)
    return u"GP23 (pin 41) can only be DOUT: it sets the power supply's mode (OPTION POWER)";
  if (gp == 24 && mode != kPinDin) return u"GP24 (pin 42) can only be DIN: it senses whether VBUS is present";
  if (gp == 29 && mode != kPinAin) return u"GP29 (pin 44) can only be AIN or ARAW: it reads a third of VSYS";
  return {};
}

// What the board's wiring puts on its own input pins: VBUS is present, and
// VSYS divided by three.
void ApplyBoardWiring(int gp, PinState& p) {
  if (gp == 24 && p.PinMode == kPinDin) p.PinLevel = 1;
  if (gp == 29 && p.PinMode == kPinAin) p.PinVolts = kVsysThirdVolts;
}

void ApplyMode(int gp, const ModeRequest& m, bool wasServo) {
  PinState& p = PinTable[gp];
  if (m.Mode == kPinCounting && p.PinMode != kPinCounting) p.PinVolts = kCountingDefaultVolts;
  p.PinMode = m.Mode;
  if (!m.KeepLevel) p.PinLevel = m.Level;
  p.PinIntKind = m.IntKind;
  p.PinIntHandler = m.Handler;
  p.PinAraw = m.Araw;
  if (!m.Use.empty()) p.PinUse = m.Use;
  switch (m.Mode) {
    case kPinDout:
      if (m.Heartbeat) {
        HeartbeatOn = 1;
        HeartbeatNext = MsClock() + 1000;
      } else if (BigLedPin == -1) {
        BigLedPin = gp;
      }
      break;
    case kPinPwm:
      p.PwmDuty = 0;
      if (wasServo) {
        p.PinIsServo = 1;
        p.PwmDuty = p.ServoPosition * 0.7 / 120 / 20 * 100 + 7.5;
      }
      break;
    case kPinCounting:
      p.CountMode = m.CountMode;
      if (m.SetCountOption) p.CountOption = static_cast<int>(m.CountOption);
      p.CountValue = 0;
      break;
    default: break;
  }
  ApplyBoardWiring(gp, p);
}

void NamePin(int gp, const Text& name) {
  if (name.empty()) return;
  PinTable[gp].PinName = name;
  PinNameMap[UpperCase(name)] = gp;
}
}  // namespace

Text PinLockRefusal(int gp, int mode) {
  if (gp < 0 || gp >= kPinCount) return {};
  const PinState& p = PinTable[gp];
  const int slice = PwmSliceOf(gp);
  if (p.PinMode == kPinPwm && PwmRunning[slice] && mode != kPinPwm)
    return u"GP" + IntToText(gp) + u" is locked to PWM until PWM " + IntToText(slice) + u", OFF";
  const int adcPin = gp - kAdcFirstPin;
  if (AdcOpen && adcPin >= 0 && adcPin < std::min(AdcChannels, 3) && mode != kPinAin)
    return u"GP" + IntToText(gp) + u" is locked to the ADC until ADC CLOSE";
  return {};
}

Text ReadSetPinWord() {
  if (MatchChar(u'0')) return u"0";
  return ReadName();
}

Text SetPinModeOf(const Text& word) {
  if (word.size() > 3 && word.compare(0, 3, u"PWM") == 0) return u"PWM";
  return word;
}

Text ReadSetPinMode() { return SetPinModeOf(ReadSetPinWord()); }

namespace {
// A mode word standing alone in a kept list ("0" among them) is taken as
// kept; anything else is read from the text.
Text ReadSetPinWord(CommandArguments& a) {
  const TextView word = a.LoneWord();
  if (word == u"0" || (!word.empty() && IsNameStartCode(word[0]))) {
    Text read(word);
    a.PassWord();
    return read;
  }
  a.ReadTextFromHere();
  return ::ReadSetPinWord();
}
}  // namespace

namespace {
// The bus's pins (and the names they were given by) set to their roles;
// a set that cannot form the bus is refused before any pin changes.
void ApplyBusPins(const BusPinTable& bus, const int* pins, const Text* names);

// Whether the first `roleCount` arguments of the kept list are each GPn
// standing alone, so that the bus form reads them from the list; looked at
// with a cursor of its own.
bool BusPinsKept(int roleCount) {
  CommandArguments b;
  for (int i = 0; i < roleCount; ++i) {
    if (i > 0 && !b.MatchComma()) return false;
    if (!IsGpWord(b.LoneWord())) return false;
    b.PassWord();
  }
  return true;
}
}  // namespace

// The bus form is told from the last argument; a list kept at the
// statement's place tells it without splitting the text again, and gives
// its pins where each is written GPn.
void SetPinCommand(TextView rest) {
  ParseRestInPlace(rest);
  CommandArguments a;
  size_t count = 0;
  const TextView last = a.LastWord(count);
  const BusPinTable* keptBus = a.Kept() && count >= 3 ? FindBusPins(last) : nullptr;
  if (keptBus != nullptr && count == size_t(keptBus->RoleCount) + 1 && BusPinsKept(keptBus->RoleCount)) {
    int pins[kBusMostRoles] = {-1, -1, -1};
    Text names[kBusMostRoles];
    for (int i = 0; i < keptBus->RoleCount; ++i) {
      if (i > 0) a.MatchComma();
      pins[i] = ParsePinArg(a);
      names[i] = PinArgName;
      if (ErrorPending) return;
    }
    ApplyBusPins(*keptBus, pins, names);
    return;
  }
  if (!a.Kept() || keptBus != nullptr) {
    std::vector<Text> parts;
    SplitArguments(TextView(ParseText).substr(size_t(ParsePos - 1), size_t(ParseEnd - ParsePos + 1)), parts);
    if (parts.size() >= 3) {
      if (const BusPinTable* bus = FindBusPins(UpperCase(TrimSpaces(parts.back())))) {
        SetPinBusFunction(parts, *bus);
        return;
      }
    }
  }

  int gp = ParsePinArg(a);
  Text name = PinArgName;
  if (gp < 0 || ErrorPending) return;
  if (!a.ExpectComma(u"Expected ,")) return;

  const Text written = ReadSetPinWord(a);
  const Text refusal = SetPinWordRefusal(gp, written);
  if (!refusal.empty()) return RaiseError(refusal);
  const Text word = SetPinModeOf(written);
  ModeRequest request;
  if (!ParseMode(a, gp, word, request)) return;
  a.ExpectEnd();
  if (ErrorPending) return;
  for (const Text& refused : {BoardOwnPinRefusal(gp, request.Mode), PinLockRefusal(gp, request.Mode)})
    if (!refused.empty()) return RaiseError(refused);

  // The earlier use goes only once the new mode has been accepted.
  PinState& p = PinTable[gp];
  bool wasServo = p.PinMode == kPinPwm && p.PinIsServo;
  p.PinIntKind = 0;
  p.PinAraw = 0;
  if (gp == kLedPin) HeartbeatOn = 0;
  p.PinIsServo = 0;
  p.PinUse.clear();
  p.PinIntHandler.clear();
  p.PinIntPending = 0;
  p.PulseEnd = 0;
  // An output drives the level PIN( ) = last wrote, before SETPIN too.
  if (request.Mode == kPinDout && !request.Heartbeat) request.Level = p.OutputLatch;
  else p.OutputLatch = 0;
  ApplyMode(gp, request, wasServo);
  NamePin(gp, name);
  RefreshPinsInUse();
}

// The pins may come in any order, as the boards' documentation has it: each
// takes the role the chip gives it on this bus, and a set that cannot form
// the bus is refused before any pin changes.
void SetPinBusFunction(const std::vector<Text>& args, const BusPinTable& bus) {
  const size_t roleCount = static_cast<size_t>(bus.RoleCount);
  if (args.size() != roleCount + 1) {
    RaiseError(BusUsageText(bus) + u" needs " + IntToText(static_cast<long long>(roleCount)) + u" pins");
    return;
  }

  int pins[kBusMostRoles] = {-1, -1, -1};
  Text names[kBusMostRoles];
  for (size_t i = 0; i < roleCount; ++i) {
    SetParseText(args[i]);
    pins[i] = ParsePinArg();
    names[i] = PinArgName;
    if (ErrorPending) return;
    ExpectStatementEnd();
    if (ErrorPending) return;
  }
  ApplyBusPins(bus, pins, names);
}

namespace {
void ApplyBusPins(const BusPinTable& bus, const int* pins, const Text* names) {
  const size_t roleCount = static_cast<size_t>(bus.RoleCount);
  int roles[kBusMostRoles] = {-1, -1, -1};
  const Text refusal = AssignBusRoles(bus, pins, roles);
  if (!refusal.empty()) {
    RaiseError(refusal);
    return;
  }
  for (size_t i = 0; i < roleCount; ++i) {
    const Text locked = PinLockRefusal(pins[i], kPinReserved);
    if (!locked.empty()) return RaiseError(locked);
  }

  for (size_t i = 0; i < roleCount; ++i) {
    PinState& p = PinTable[pins[i]];
    p.PinMode = kPinReserved;
    p.PinLevel = 0;
    p.OutputLatch = 0;
    p.PinIntKind = 0;
    p.PinIsServo = 0;
    // A pin taken over by a bus keeps no pulse or heartbeat that would go on
    // toggling it.
    p.PulseEnd = 0;
    if (pins[i] == kLedPin) HeartbeatOn = 0;
    p.PinUse = Text(bus.Word) + u" " + bus.Roles[roles[i]];
    NamePin(pins[i], names[i]);
  }
  ParsePos = ParseEnd + 1;
  RefreshPinsInUse();
}
}  // namespace

namespace {
// "I2C SDA": the use text SETPIN gives a bus pin, whose first word names the
// bus.
bool HeldByBus(const PinState& p, const Text& word) {
  return p.PinMode == kPinReserved && p.PinUse.size() > word.size() && p.PinUse.compare(0, word.size(), word) == 0 &&
         p.PinUse[word.size()] == u' ';
}
}  // namespace

bool RequireBusPins(const Text& word, const Text& statement) {
  const BusPinTable* bus = FindBusPins(word);
  if (bus == nullptr) return true;
  for (int role = 0; role < bus->RoleCount; ++role) {
    const Text use = word + u" " + bus->Roles[role];
    bool found = false;
    for (int gp = 0; gp < kPinCount && !found; ++gp)
      found = PinTable[gp].PinMode == kPinReserved && PinTable[gp].PinUse == use;
    if (!found) {
      RaiseError(statement + u": the pins must be defined first (" + BusUsageText(*bus) + u")");
      return false;
    }
  }
  return true;
}

void ReleaseBusPins(const Text& word) {
  bool released = false;
  for (PinState& p : PinTable) {
    if (!HeldByBus(p, word)) continue;
    p.PinMode = kPinOff;
    p.PinLevel = 0;
    p.PinUse.clear();
    released = true;
  }
  if (released) RefreshPinsInUse();
}
