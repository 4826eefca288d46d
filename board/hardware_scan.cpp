// The hardware-use scan over the prepared statement table.
#include "board/hardware_scan.h"

#include <algorithm>
#include <unordered_set>

#include "board/devices/i2c_bus.h"
#include "board/pin_roles.h"
#include "board/services.h"
#include "interp/expressions/eval.h"
#include "interp/run/ide_link.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/values/variables.h"

std::vector<int> ProgramI2cAddresses;
std::vector<Text> ProgramComPorts;

namespace {

// Built-in functions that only compute a value from their arguments.
const std::unordered_set<Text> kPureFunctions = {
    u"ABS",  u"ACOS", u"ASIN",  u"ASC",    u"ATN",   u"BIN$",    u"CHR$",  u"CINT", u"COS",    u"DEG",
    u"EXP",  u"FIX",  u"HEX$",  u"INSTR",  u"INT",   u"LCASE$",  u"LEFT$", u"LEN",  u"LOG",    u"MAX",
    u"MID$", u"MIN",  u"OCT$",  u"RAD",    u"RIGHT$", u"SGN",    u"SIN",   u"SPACE$", u"SQR",  u"STR$",
    u"STRING$", u"TAN", u"UCASE$", u"VAL", u"RGB",   u"FIELD$",  u"FORMAT$"};
const std::unordered_set<Text> kOperatorWords = {u"AND", u"OR", u"XOR", u"NOT", u"MOD", u"INV"};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsUserRoutine(const Text& name) {
  const Text bare = StripTypeSuffix(name);
  return FunctionSet.count(name) || FunctionSet.count(bare) || SubMap.count(name) || SubMap.count(bare);
}

bool IsProgramConstant(const Text& name) {
  if (IsUserRoutine(name)) return false;
  const VariableRecord* record = FindVariable(name);
  return record != nullptr && record->IsConstant && record->Dims == 0;
}

// The argument at the cursor when it is constant: the evaluator reads it,
// any error is dropped. False when it was not constant or failed.
bool EvalConstantNumber(double& out) {
  if (!IsConstantExpressionAt(ParseText, size_t(ParsePos - 1))) return false;
  ClearError();
  out = EvalNumber();
  const bool ok = !ErrorPending;
  ClearError();
  return ok;
}

bool EvalConstantText(Text& out) {
  if (!IsConstantExpressionAt(ParseText, size_t(ParsePos - 1))) return false;
  ClearError();
  out = EvalStringExpr();
  const bool ok = !ErrorPending;
  ClearError();
  return ok;
}

// A SERVO channel makes the slice's PWM pins servos before the run (pins
// that kept their mode, as after CHAIN).
void ScanServo() {
  double channel;
  if (!EvalConstantNumber(channel)) return;
  const int64_t ch = RoundHalfAway(channel);
  if (ch < 0 || ch > 7) return;
  for (int gp = 0; gp < kPinCount; ++gp) {
    PinState& p = PinTable[gp];
    if (p.PinMode != kPinPwm || PwmSliceOf(gp) != ch || p.PinIsServo) continue;
    p.PinIsServo = 1;
    p.ServoPosition = 0;
    p.PwmDuty = 7.5;
    PwmFrequency[ch] = 50;
  }
}

void ScanI2c() {
  if (!MatchKeyword(u"WRITE") && !MatchKeyword(u"READ") && !MatchKeyword(u"CHECK")) return;
  double value;
  if (!EvalConstantNumber(value)) return;
  const int64_t address = RoundHalfAway(value);
  if (address < 1 || address > 127) return;
  if (std::find(ProgramI2cAddresses.begin(), ProgramI2cAddresses.end(), int(address)) == ProgramI2cAddresses.end())
    ProgramI2cAddresses.push_back(int(address));
}

void ScanOpen() {
  Text file;
  if (!EvalConstantText(file)) return;
  const Text upper = UpperCase(TrimBlanks(file));
  const Text port = upper.substr(0, 4);
  if (port != u"COM1" && port != u"COM2") return;
  if (std::find(ProgramComPorts.begin(), ProgramComPorts.end(), port) == ProgramComPorts.end())
    ProgramComPorts.push_back(port);
}

// The pin an argument names when it is "GP" and a number, or a constant
// expression giving a header pin; -1 otherwise.
int ConstantPin(const Text& argument) {
  const Text text = UpperCase(TrimSpaces(argument));
  const bool gpName = text.size() > 2 && text[0] == u'G' && text[1] == u'P' && IsDigit(text[2]);
  if (!gpName && !IsConstantExpressionAt(text, 0)) return -1;
  SetParseText(text);
  ClearError();
  const int gp = ParsePinArg();
  ClearError();
  return gp;
}

void PlanPin(int gp, const Text& mode) {
  if (gp < 0 || gp >= kPinCount || mode.empty()) return;
  for (const ProgramPinUse& use : ProgramPinUses)
    if (use.Gp == gp) return;
  ProgramPinUses.push_back({gp, mode});
}

// SETPIN pin, mode and SETPIN pins..., bus with their pins written out or
// constant: the pins the program sets up, each with its first use.
void ScanSetPin() {
  std::vector<Text> parts;
  SplitArguments(RestOfStatement(), parts);
  if (parts.size() < 2) return;
  const BusPinTable* bus = parts.size() >= 3 ? FindBusPins(UpperCase(TrimSpaces(parts.back()))) : nullptr;
  if (bus != nullptr) {
    for (size_t i = 0; i + 1 < parts.size() && i < size_t(bus->RoleCount); ++i)
      PlanPin(ConstantPin(parts[i]), bus->Word);
    return;
  }
  SetParseText(parts[1]);
  const Text mode = ReadSetPinMode();
  if (mode != u"0" && mode != u"OFF") PlanPin(ConstantPin(parts[0]), mode);
}

// For the length of a scan, the program's top-level CONSTs whose values are
// constant expressions exist in a scope of their own (the one a routine's
// call would use; no routine runs while a scan can hold it), so that the
// arguments naming them are known. Nothing else runs, and the scope is
// emptied afterwards: the run's own globals are never touched.
class ScanConstants {
 public:
  static constexpr int kLevel = 1;
  ScanConstants() {
    if (ScopeLevel != 0 || !ScopeTable[kLevel].Variables.empty()) return;
    held_ = true;
    ScopeLevel = kLevel;
    Text word;
    for (int i = 1; i <= StatementCount; ++i) {
      SetParseText(StatementTable[i].Text);
      ReadNameInto(word);
      if (word == u"SUB" || word == u"FUNCTION") {
        if (StatementTable[i].Partner > i) i = StatementTable[i].Partner;
      } else if (word == u"CONST") {
        DeclareConstant(RestOfStatement());
      }
    }
  }
  ~ScanConstants() {
    if (!held_) return;
    ScopeTable[kLevel].Variables.clear();
    ScopeLevel = 0;
    ClearError();
  }
  ScanConstants(const ScanConstants&) = delete;
  ScanConstants& operator=(const ScanConstants&) = delete;

 private:
  // Each name = value of the statement whose value is constant (it may name
  // those before it).
  static void DeclareConstant(const Text& rest) {
    std::vector<Text> pieces;
    SplitArguments(rest, pieces);
    for (const Text& piece : pieces) {
      const size_t equals = piece.find(u'=');
      if (equals == Text::npos || !IsConstantExpressionAt(piece, equals + 1)) continue;
      ClearError();
      DeclareVariables(piece, 2);
    }
  }
  bool held_ = false;
};

// Calls `scan` with the first word of each statement, the cursor after it
// and the program's constants known; the cursor and the error state are
// left as they were.
template <class Scan>
void WalkStatements(Scan scan) {
  const ParseCursor saved = SaveParseCursor();
  {
    const ScanConstants constants;
    Text word;
    for (int i = 1; i <= StatementCount; ++i) {
      SetParseText(StatementTable[i].Text);
      ReadNameInto(word);
      ClearError();
      scan(word);
    }
  }
  ParseCursor restore = saved;
  RestoreParseCursor(restore);
  ClearError();
}

void ReportI2cUse() {
  if (ProgramI2cAddresses.empty()) return;
  Text text;
  bool missing = false;
  for (int address : ProgramI2cAddresses) {
    if (!text.empty()) text += u",  ";
    const int device = FindI2cDevice(address);
    text += u"&H" + HexTwoDigits(address);
    if (device >= 0) {
      text += u" " + I2cDeviceTypeName(I2cDevices[device].Kind);
    } else {
      text += u" nothing there (use Add)";
      missing = true;
    }
  }
  if (I2cBusLogHook) I2cBusLogHook(u"Program uses: " + text);
  if (missing) Ide().SetStatus(u"I2C: the program talks to an address with no device - see View > I2C Devices");
}

void ReportComUse() {
  if (ProgramComPorts.empty() || SerialTerminalWindowHook == nullptr) return;
  Text line = u"* program opens";
  for (const Text& port : ProgramComPorts) line += u" " + port;
  SerialTerminalNote(line);
}

}  // namespace

bool IsConstantExpressionAt(TextView text, size_t from) {
  const size_t n = text.size();
  int depth = 0;
  bool any = false;
  size_t i = from;
  while (i < n) {
    const char16_t c = text[i];
    if (c == u' ' || c == u'\t') {
      ++i;
      continue;
    }
    if (c == u'"') {
      const size_t close = text.find(u'"', i + 1);
      i = close == TextView::npos ? n : close + 1;
      any = true;
      continue;
    }
    if (depth == 0 && (c == u',' || c == u';' || c == u'\'' || c == u')')) break;
    if (c == u'(' || c == u')' || c == u',') {
      depth += c == u'(' ? 1 : (c == u')' ? -1 : 0);
      ++i;
      continue;
    }
    if (std::u16string_view(u"+-*/\\^=<>").find(c) != std::u16string_view::npos) {
      ++i;
      continue;
    }
    if (IsDigit(c) || (c == u'.' && i + 1 < n && IsDigit(text[i + 1]))) {
      while (i < n && (IsDigit(text[i]) || text[i] == u'.')) ++i;
      if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        size_t j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) ++j;
        if (j < n && IsDigit(text[j])) {
          i = j;
          while (i < n && IsDigit(text[i])) ++i;
        }
      }
      any = true;
      continue;
    }
    if (c == u'&') {
      ++i;
      while (i < n && IsNameCode(text[i]) && text[i] != u'.') ++i;
      any = true;
      continue;
    }
    if (!IsNameStartCode(c)) return false;
    size_t end = i;
    while (end < n && IsNameCode(text[end])) ++end;
    if (end < n && (text[end] == u'$' || text[end] == u'%' || text[end] == u'!')) ++end;
    const Text name = UpperCase(text.substr(i, end - i));
    i = end;
    if (kOperatorWords.count(name)) continue;
    if (depth == 0 && (name == u"FOR" || name == u"AS")) break;
    size_t next = i;
    while (next < n && (text[next] == u' ' || text[next] == u'\t')) ++next;
    const bool call = next < n && text[next] == u'(';
    if (call ? !(kPureFunctions.count(name) && !IsUserRoutine(name))
             : !(name == u"PI" || IsProgramConstant(name)))
      return false;
    any = true;
  }
  return any && depth == 0;
}

// Walks the prepared program's statements; with show, tells the I2C and
// Serial Terminal windows what it found.
void ScanHardwareUse(int show) {
  ProgramI2cAddresses.clear();
  ProgramComPorts.clear();
  ProgramPinUses.clear();
  WalkStatements([](const Text& word) {
    if (word == u"SERVO") ScanServo();
    else if (word == u"I2C" || word == u"I2C2") ScanI2c();
    else if (word == u"OPEN") ScanOpen();
    else if (word == u"SETPIN") ScanSetPin();
  });
  RefreshPinsInUse();
  if (!show) return;
  ReportI2cUse();
  ReportComUse();
}

void ReadProgramPins() {
  ProgramPinUses.clear();
  WalkStatements([](const Text& word) {
    if (word == u"SETPIN") ScanSetPin();
  });
  RefreshPinsInUse();
}
