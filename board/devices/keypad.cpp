// The matrix keypad: the KEYPAD statement, key presses from the window and
// storing the key code into the program's variable.
#include "board/devices/keypad.h"

#include "board/services.h"
#include "interp/expressions/eval.h"
#include "interp/run/interrupts.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"

// Simulates the keypad from set-up to key code. KeypadCommand reads a whole statement, releases
// the old keypad, claims the new pins and fills Keypad. PressKeypadKey then puts a code in
// Keypad.LastCode and either has StoreKeypadValue write the variable at once or, when a routine is
// named, raises KeypadIntPending so that the write comes through StoreKeypadValueHook. Set-up,
// closing and accepted presses update the status line and tell the window.
KeypadState Keypad;
Text KeypadStatusLine = u"Waiting for a KEYPAD command";
KeypadWindowRefresh KeypadWindowHook = nullptr;

namespace {

// Same order as kCaptions: the fourth column, A to D, gives 20 to 23, * gives 10 and # gives 11.
constexpr int kCodes[kKeypadKeys] = {1, 2, 3, 20, 4, 5, 6, 21, 7, 8, 9, 22, 10, 0, 11, 23};
constexpr const char16_t* kCaptions[kKeypadKeys] = {u"1", u"2", u"3", u"A", u"4", u"5", u"6", u"B",
                                                   u"7", u"8", u"9", u"C", u"*", u"0", u"#", u"D"};
constexpr char16_t kUsage[] = u"Use KEYPAD var, int, r1, r2, r3, r4, c1, c2, c3 [, c4]";
constexpr char kPinCountMessage[] = "KEYPAD takes 4 row pins and 3 or 4 column pins";

void TellWindow() {
  if (KeypadWindowHook != nullptr) KeypadWindowHook();
}

bool StartsWithDigitHere() {
  SkipSpaces();
  const char16_t c = PeekCode();
  return c >= u'0' && c <= u'9';
}

// The interrupt argument: a SUB or label name, or a number that must be 0
// (no routine). False after an error.
bool ParseKeypadRoutine(Text& routine) {
  // A leading digit tells a number from a routine name. 0 clears the routine, which makes presses
  // store their code directly.
  if (StartsWithDigitHere()) {
    const double n = EvalNumber();
    if (ErrorPending) return false;
    if (n != 0) {
      RaiseError("The interrupt must be a SUB or label name, or 0");
      return false;
    }
    routine.clear();
    return true;
  }
  routine = ReadInterruptTarget();
  if (!RoutineOrLabelExists(routine)) {
    RaiseError(u"KEYPAD: no SUB or label called " + routine);
    return false;
  }
  return true;
}

}  // namespace

int KeypadKeyCode(int key) { return key >= 0 && key < kKeypadKeys ? kCodes[key] : -1; }

Text KeypadKeyCaption(int key) { return key >= 0 && key < kKeypadKeys ? Text(kCaptions[key]) : Text(); }

bool KeypadKeyEnabled(int key) {
  if (key < 0 || key >= kKeypadKeys) return false;
  // The fourth key of each row leaves 3: B is key 7, and 7 % 4 is 3. With no keypad active all
  // sixteen count as enabled.
  return !(Keypad.Active && Keypad.Columns == 3 && key % 4 == 3);
}

void KeypadCommand(const Text& rest) {
  SetParseText(rest);
  if (MatchKeyword(u"CLOSE")) {
    ExpectStatementEnd();
    if (ErrorPending) return;
    KeypadClose();
    RefreshPinsInUse();
    return;
  }
  const Text variable = ReadName();
  if (variable.empty() || variable.back() == u'$') {
    RaiseError("KEYPAD needs a numeric variable for the key");
    return;
  }
  if (OptionExplicit && FindVariable(variable) == nullptr) {
    RaiseError(variable + u" is not declared");
    return;
  }
  if (!ExpectComma(kUsage)) return;
  Text routine;
  if (!ParseKeypadRoutine(routine)) return;
  int pins[kKeypadPins + 1];
  int count = 0;
  while (MatchChar(u',')) {
    // Tested before the write, so a ninth pin raises the error with eight stored.
    if (count == kKeypadPins) {
      RaiseError(kPinCountMessage);
      return;
    }
    const int gp = ParsePinArg();
    if (ErrorPending) return;
    pins[count++] = gp;
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (count != 7 && count != 8) {
    RaiseError(kPinCountMessage);
    return;
  }

  // The old keypad goes first so that its own pins are free again and can be listed in the new
  // statement. Closing waits until parsing has succeeded, so a syntax error leaves the old one in
  // use.
  KeypadClose();
  for (int i = 0; i < count; ++i) {
    const int gp = pins[i];
    if (PinTable[gp].PinMode != kPinOff) {
      RaiseError(u"Pin " + IntToText(PinNumberOfGP(gp)) + u" is already in use");
      RefreshPinsInUse();
      return;
    }
    // Rows fill slots 0 to 3; a 4 x 3 keypad leaves the fourth column empty.
    const bool row = i < 4;
    const int slot = row ? i : 4 + (i - 4);
    // i = 0 gives KEYPAD R1 and i = 4 gives KEYPAD C1. KeypadClose recognises its pins by the
    // KEYPAD prefix, so the two must agree.
    ClaimPin(gp, (row ? u"KEYPAD R" : u"KEYPAD C") + IntToText(row ? i + 1 : i - 3));
    Keypad.Pins[slot] = gp;
  }
  // StoreKeypadValue returns at once without a name, so this must come before the call below.
  Keypad.Variable = variable;
  StoreKeypadValueHook = StoreKeypadValue;
  if (ScopeTable[0].Variables.count(variable) == 0) {
    Keypad.LastCode = 0;
    StoreKeypadValue();
  }
  Keypad.Active = true;
  // Seven pins give 3 columns, eight give 4.
  Keypad.Columns = count - 4;
  KeypadIntHandler = routine;
  KeypadIntPending = false;
  RefreshPinsInUse();
  UpdateKeypadWindow();
}

void KeypadClose() {
  if (Keypad.Active) {
    for (int gp : Keypad.Pins) {
      if (gp < 0 || gp >= kPinCount) continue;
      PinState& pin = PinTable[gp];
      // A pin that has since gone to another use is left alone.
      if (pin.PinMode == kPinReserved && pin.PinUse.compare(0, 6, u"KEYPAD") == 0) {
        pin.PinMode = kPinOff;
        pin.PinUse.clear();
      }
    }
  }
  for (int& gp : Keypad.Pins) gp = -1;
  Keypad.Active = false;
  KeypadIntPending = false;
  Keypad.Variable.clear();
  KeypadIntHandler.clear();
  UpdateKeypadWindow();
}

void PressKeypadKey(int key) {
  if (key < 0 || key >= kKeypadKeys || !KeypadKeyEnabled(key)) return;
  if (RunState == kStopped || !Keypad.Active) {
    KeypadStatusLine = u"Run a program that uses KEYPAD first";
    TellWindow();
    return;
  }
  Keypad.LastCode = kCodes[key];
  // With a routine the scheduler stores the code just before entering it; a
  // second press before then only replaces the code.
  if (KeypadIntHandler.empty()) StoreKeypadValue();
  else KeypadIntPending = true;
  KeypadStatusLine = u"Pressed " + KeypadKeyCaption(key) + u"  (code " + IntToText(kCodes[key]) + u")";
  TellWindow();
}

void StoreKeypadValue() {
  if (Keypad.Variable.empty()) return;
  // Finds the global or makes it; only a new one gets its type from the name's suffix.
  auto [it, made] = ScopeTable[0].Variables.try_emplace(Keypad.Variable);
  VariableRecord& record = it->second;
  if (made) TypeFromSuffix(Keypad.Variable, record.Kind, record.IsInteger);
  // A constant, an array or a record with a non-zero Kind keeps its value, and the code is dropped
  // without an error.
  if (record.Kind != 0 || record.IsConstant || record.Dims != 0) return;
  ValueRecord value;
  MakeNumberValue(value, Keypad.LastCode);
  AssignVariable(record, value);
}

void UpdateKeypadWindow() {
  if (!Keypad.Active) {
    KeypadStatusLine = u"Waiting for a KEYPAD command";
  } else {
    KeypadStatusLine = (Keypad.Columns == 3 ? Text(u"4 x 3") : Text(u"4 x 4")) + u" keypad: key code goes in " +
                       Keypad.Variable;
    if (!KeypadIntHandler.empty()) KeypadStatusLine += u", then " + KeypadIntHandler + u" runs";
  }
  TellWindow();
}

void ResetKeypad() {
  // Unlike KeypadClose, this neither releases pins in PinTable nor tells the window.
  Keypad = KeypadState();
  KeypadIntPending = false;
  KeypadIntHandler.clear();
  KeypadStatusLine = u"Waiting for a KEYPAD command";
}
