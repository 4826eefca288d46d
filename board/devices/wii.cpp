// The Wii Classic controller and Nunchuck: the WII statement and DEVICE( ).
#include "board/devices/wii.h"

#include "board/services.h"
#include "interp/run/interrupts.h"
#include "interp/program/parse.h"
#include "interp/values/variables.h"

// DEVICE(WII ...) compares the type it names with this one. kWiiNone therefore refuses both
// controllers, as ReadWiiType returns only Classic or Nunchuck. The type also decides what a slot
// of WiiValues means: slot 0 is LX for one and JX for the other.
int WiiType = kWiiNone;
int WiiValues[kWiiValues] = {};
int WiiButtonMask = 0;
WiiWindowShow WiiWindowHook = nullptr;

namespace {

// Scales, starting values and item names share one index, so the tables must stay in the same
// order. The Nunchuck's sixth scale of 0 keeps its unused slot at 0.
constexpr int kClassicScale[kWiiValues] = {63, 63, 31, 31, 31, 31};
constexpr int kClassicStart[kWiiValues] = {32, 32, 16, 16, 0, 0};
constexpr int kNunchuckScale[kWiiValues] = {255, 255, 1023, 1023, 1023, 0};
constexpr int kNunchuckStart[kWiiValues] = {128, 128, 512, 512, 712, 0};
constexpr const char16_t* kClassicItems[kWiiValues] = {u"LX", u"LY", u"RX", u"RY", u"L", u"R"};
constexpr const char16_t* kNunchuckItems[kWiiValues] = {u"JX", u"JY", u"AX", u"AY", u"AZ", u"-"};
// Both identities lie above 2147483647, too large for a signed 32-bit integer; a double holds them
// exactly.
constexpr double kClassicIdentity = 2753560833.0;   // &HA4200101
constexpr double kNunchuckIdentity = 2753560576.0;  // &HA4200000

const char16_t* TypeWord(int type) { return type == kWiiNunchuck ? u"NUNCHUCK" : u"CLASSIC"; }

// The controller a WII statement or DEVICE(WII ...) names: NUNCHUCK, or
// CLASSIC, which is also what no type word means.
int ReadWiiType() {
  if (MatchKeyword(u"NUNCHUCK")) return kWiiNunchuck;
  // The result is dropped because Classic is returned either way. The call is still needed to step
  // over the optional word, so that the next ReadName gets the verb or the item.
  MatchKeyword(u"CLASSIC");
  return kWiiClassic;
}

void ShowWindow(bool show) {
  if (WiiWindowHook != nullptr) WiiWindowHook(show);
}

// The item of DEVICE(WII ...) for an open controller; false after an error.
bool WiiItem(int type, const Text& item, double& out) {
  if (item == u"T") {
    out = type == kWiiNunchuck ? kNunchuckIdentity : kClassicIdentity;
    return true;
  }
  const char16_t* const* names = type == kWiiNunchuck ? kNunchuckItems : kClassicItems;
  // Five for the Nunchuck leaves out the "-" placeholder, so no program can ask for it as an item.
  const int named = type == kWiiNunchuck ? 5 : 6;
  for (int i = 0; i < named; ++i) {
    if (item == names[i]) {
      out = WiiValues[i];
      return true;
    }
  }
  if (type == kWiiClassic && item == u"B") {
    out = WiiButtonMask;
    return true;
  }
  if (type == kWiiNunchuck && (item == u"C" || item == u"Z")) {
    // With a mask of 2 only Z is down: C gives (2 >> 0) & 1 = 0 and Z gives (2 >> 1) & 1 = 1.
    out = (WiiButtonMask >> (item == u"C" ? 0 : 1)) & 1;
    return true;
  }
  RaiseError(type == kWiiNunchuck ? "DEVICE(WII NUNCHUCK ...) items: AX AY AZ JX JY C Z T"
                                  : "DEVICE(WII ...) items: LX LY RX RY L R B T");
  return false;
}

}  // namespace

int WiiFullScale(int item) {
  if (item < 0 || item >= kWiiValues) return 0;
  return WiiType == kWiiNunchuck ? kNunchuckScale[item] : kClassicScale[item];
}

Text WiiItemNames(int item) {
  if (item < 0 || item >= kWiiValues) return {};
  return WiiType == kWiiNunchuck ? kNunchuckItems[item] : kClassicItems[item];
}

void WiiCommand(const Text& rest) {
  constexpr char16_t kUsage[] = u"Use WII [CLASSIC] | NUNCHUCK OPEN [, interrupt] or WII [CLASSIC] | NUNCHUCK CLOSE";
  SetParseText(rest);
  const int type = ReadWiiType();
  const Text verb = ReadName();
  if (verb == u"CLOSE") {
    ExpectStatementEnd();
    // Closing a controller that is not the open one does nothing and raises no error.
    if (ErrorPending || type != WiiType) return;
    WiiType = kWiiNone;
    WiiIntHandler.clear();
    WiiIntPending = false;
    ShowWindow(false);
    return;
  }
  if (verb != u"OPEN") {
    RaiseError(kUsage);
    return;
  }
  Text routine;
  if (MatchChar(u',')) {
    routine = ReadInterruptTarget();
    if (!RoutineOrLabelExists(routine)) {
      RaiseError(u"Interrupt routine " + routine + u" not found");
      return;
    }
  }
  // Every check comes before the first change of state, so a failed OPEN leaves the open
  // controller, its values and its routine as they were.
  ExpectStatementEnd();
  if (ErrorPending) return;
  // Opening the same type again keeps the sticks and buttons. A change of type must reload them,
  // since a JX of 255 would be beyond the Classic's 63.
  if (type != WiiType) {
    WiiType = type;
    WiiButtonMask = 0;
    for (int i = 0; i < kWiiValues; ++i) WiiValues[i] = type == kWiiNunchuck ? kNunchuckStart[i] : kClassicStart[i];
  }
  // Without an interrupt argument this is empty, so a repeated OPEN also removes an earlier
  // routine.
  WiiIntHandler = routine;
  WiiIntPending = false;
  ShowWindow(true);
  LogActivity(Text(u"WII ") + TypeWord(type) + u" OPEN: use the Wii controller window");
}

void DeviceFunction(ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  const Text word = ReadName();
  if (word == u"GAMEPAD" || word == u"MOUSE") {
    RaiseError(u"DEVICE(" + word + u") needs a USB board (not simulated yet)");
    return;
  }
  if (word != u"WII") {
    RaiseError("Use DEVICE(WII [CLASSIC] item) or DEVICE(WII NUNCHUCK item)");
    return;
  }
  const int type = ReadWiiType();
  const Text item = ReadName();
  if (!ExpectChar(u')')) return;
  if (type != WiiType) {
    RaiseError(Text(u"WII ") + TypeWord(type) + u" OPEN has not been run");
    return;
  }
  double value = 0;
  if (WiiItem(type, item, value)) MakeNumberValue(result, value);
}

void SetWiiControls(const int values[kWiiValues], int buttons) {
  for (int i = 0; i < kWiiValues; ++i) {
    const int scale = WiiFullScale(i);
    // Clamped to the open type's range: a Classic LX of 70 is stored as 63 and -5 as 0.
    WiiValues[i] = values[i] < 0 ? 0 : (values[i] > scale ? scale : values[i]);
  }
  const int mask = buttons & (WiiType == kWiiNunchuck ? 3 : (1 << kWiiButtons) - 1);
  // Letting go of a button counts as a change too. The pending mark is a flag, so several changes
  // before it is served count as one.
  if (mask != WiiButtonMask) {
    WiiButtonMask = mask;
    if (!WiiIntHandler.empty()) WiiIntPending = true;
  }
}

// WiiValues can stay as they are: with no type open, the next OPEN always reloads them.
void ResetWiiForRun() {
  WiiType = kWiiNone;
  WiiButtonMask = 0;
  WiiIntHandler.clear();
  WiiIntPending = false;
  ShowWindow(false);
}
