// The IR receiver and IR SEND: the IR statement, presses in the IR Remote
// window and the window's status and log.
#include "board/devices/ir.h"

#include <ctime>

#include "board/field_number.h"
#include "board/pico_view.h"
#include "board/services.h"
#include "interp/run/commandbox.h"
#include "interp/expressions/eval.h"
#include "interp/run/interrupts.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"

// Turns IR statements, remote key presses and looped-back sends into codes for the running
// program. IrCommand closes the receiver, sends, or records the two variables, the routine and the
// pin. After that, SendIrRemoteKey, or IR SEND with loop-back on, fills IrReceivedDev and
// IrReceivedKey and raises IrIntPending, which leaves delivery to the interrupt code. SETPIN pin,
// IR has to come before IR dev, key, int, and no code is accepted until that statement sets
// IrActive.
bool IrActive = false;
int IrReceiverPin = -1;
bool IrLoopBack = true;
Text IrStatusLine = u"Waiting for SETPIN pin, IR and an IR dev, key, int command";
std::deque<Text> IrLog;
IrWindowHooks IrWindowHook;

namespace {

constexpr const char16_t* kCaptions[kIrRemoteKeys] = {u"CH-", u"CH",   u"CH+",  u"|<<", u">>|", u">||", u"VOL-",
                                                     u"VOL+", u"EQ",  u"0",    u"100+", u"200+", u"1",  u"2",
                                                     u"3",    u"4",   u"5",    u"6",    u"7",    u"8",   u"9"};
// Entry k belongs to caption k, so both tables must change together: key 0 is CH- with code 69. A
// code left out would still compile and read as 0.
constexpr int kCodes[kIrRemoteKeys] = {69, 70, 71, 68, 64, 67, 7, 21, 9, 22, 25, 13, 12, 24, 94, 8, 28, 90, 66, 82, 74};
constexpr char16_t kReceiverUsage[] = u"Use IR dev, key, int (numeric variables and the interrupt SUB)";
constexpr char16_t kSendUsage[] = u"Use IR SEND pin, dev, key";
constexpr int64_t kIrSendMs = 25;

// The remote's codes as listed (the NEC bytes least significant bit first)
// reach a program with their bits reversed, as the boards deliver them: the
// key's 8 bits, the device code's 8 (16 for an extended code above 255).
int64_t ReversedBits(int64_t value, int bits) {
  // Bit k moves to bits - 1 - k, so with 8 bits 69 (01000101) becomes 162 (10100010). Bits above
  // the width are dropped.
  int64_t out = 0;
  for (int k = 0; k < bits; ++k)
    if (value >> k & 1) out |= int64_t(1) << (bits - 1 - k);
  return out;
}

void TellStatus() {
  if (IrWindowHook.Status != nullptr) IrWindowHook.Status();
}

// A numeric variable name followed by a comma; empty after an error.
Text ReadCodeVariable() {
  const Text name = ReadName();
  // A name ending in $ is a string and cannot take a code. The comma is consumed here, so the next
  // read starts at the following argument.
  if (name.empty() || name.back() == u'$' || !MatchChar(u',')) {
    RaiseError(kReceiverUsage);
    return {};
  }
  return name;
}

// IR SEND pin, dev, key (the cursor after SEND).
void IrSend() {
  const int gp = ParsePinArg();
  if (ErrorPending || !ExpectComma(kSendUsage)) return;
  const double devValue = EvalNumber();
  if (ErrorPending || !ExpectComma(kSendUsage)) return;
  const double keyValue = EvalNumber();
  if (ErrorPending) return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  // A value outside the int64_t range becomes -1 and fails the test below. 31.4 rounds to 31 and
  // passes; 31.5 gives 32 and is refused.
  const int64_t dev = InInt64Range(devValue) ? RoundHalfAway(devValue) : -1;
  const int64_t key = InInt64Range(keyValue) ? RoundHalfAway(keyValue) : -1;
  if (dev < 0 || dev > 31 || key < 0 || key > 127) {
    RaiseError("IR SEND (12 bit Sony): dev must be 0 to 31 and key 0 to 127");
    return;
  }
  // Parsing and range checks come first, so a statement that fails them logs nothing and delivers
  // no code.
  ClaimPin(gp, u"IR SEND");
  IrLogLine(u"IR SEND on GP" + IntToText(gp) + u": dev " + IntToText(dev) + u", key " + IntToText(key));
  // Loop-back hands over the numbers as sent, without the bit reversal that window keys get.
  if (IrLoopBack && IrActive) {
    IrReceivedDev = static_cast<double>(dev);
    IrReceivedKey = static_cast<double>(key);
    IrIntPending = true;
  }
  // The frame takes about 25 ms to send, and the program waits for it.
  if (!CommandBoxActive) {
    WaitUntil = MsClock() + kIrSendMs;
    RunState = kTimedWait;
  }
}

// IR dev, key, int.
void IrReceive() {
  const Text dev = ReadCodeVariable();
  if (ErrorPending) return;
  const Text key = ReadCodeVariable();
  if (ErrorPending) return;
  const Text routine = ReadInterruptTarget();
  if (!RoutineOrLabelExists(routine)) {
    RaiseError(u"IR: no SUB or label called " + routine);
    return;
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (OptionExplicit && (FindVariable(dev) == nullptr || FindVariable(key) == nullptr)) {
    RaiseError(u"IR: " + dev + u" and " + key + u" must be declared");
    return;
  }
  int pin = -1;
  // The lowest GP set up as IR wins when there are several. The whole use text must match, so one
  // reading IR SEND does not count.
  for (int gp = 0; gp < kPinCount && pin < 0; ++gp)
    if (PinTable[gp].PinMode == kPinReserved && PinTable[gp].PinUse == u"IR") pin = gp;
  if (pin < 0) {
    RaiseError("IR: set the receiver's pin first with SETPIN pin, IR");
    return;
  }
  // The receiver's state changes only after the checks have passed, so a failed statement leaves
  // an earlier receiver as it was.
  IrDevVariable = dev;
  IrKeyVariable = key;
  IrIntHandler = routine;
  IrReceiverPin = pin;
  IrActive = true;
  // A code still waiting from before must not start the new routine.
  IrIntPending = false;
  for (const Text* name : {&dev, &key})
    if (ScopeTable[0].Variables.count(*name) == 0) SetNumericVariable(*name, 0);
  UpdateIrStatus();
}

}  // namespace

int IrRemoteKeyCode(int key) { return key >= 0 && key < kIrRemoteKeys ? kCodes[key] : -1; }

Text IrRemoteKeyCaption(int key) { return key >= 0 && key < kIrRemoteKeys ? Text(kCaptions[key]) : Text(); }

int64_t IrDeviceCodeFromText(const std::string& text) { return FieldNumber(text); }

void IrCommand(const Text& rest) {
  SetParseText(rest);
  if (MatchKeyword(u"CLOSE")) {
    ExpectStatementEnd();
    if (ErrorPending) return;
    // PinTable is not touched, so CLOSE stops reception without giving up the receiver's pin.
    IrActive = false;
    IrIntPending = false;
    UpdateIrStatus();
    return;
  }
  if (MatchKeyword(u"SEND")) {
    IrSend();
    return;
  }
  IrReceive();
}

void SendIrRemoteKey(int key, int64_t deviceCode) {
  if (key < 0 || key >= kIrRemoteKeys) return;
  if (deviceCode < 0 || deviceCode > 65535) {
    IrStatusLine = u"The device code must be 0 to 65535";
    TellStatus();
    return;
  }
  if (RunState == kStopped || !IrActive) {
    IrStatusLine = u"Run a program that uses SETPIN pin, IR and IR dev, key, int first";
    TellStatus();
    return;
  }
  // A second press before the routine runs replaces the codes.
  const int64_t dev = ReversedBits(deviceCode, deviceCode > 255 ? 16 : 8);
  // Key 1 has code 12 (00001100) and arrives as 48 (00110000); device code 4 arrives as 32 in the
  // same way.
  const int64_t code = ReversedBits(kCodes[key], 8);
  IrReceivedDev = static_cast<double>(dev);
  IrReceivedKey = static_cast<double>(code);
  IrIntPending = true;
  IrLogLine(u"Received: dev " + IntToText(dev) + u", key " + IntToText(code) + u"  (" + kCaptions[key] + u")");
}

void UpdateIrStatus() {
  if (IrActive) {
    IrStatusLine = u"Receiver on GP" + IntToText(IrReceiverPin) + u": codes go in " + IrDevVariable + u" and " +
                   IrKeyVariable + u", then " + IrIntHandler + u" runs";
  } else {
    IrStatusLine = u"Waiting for SETPIN pin, IR and an IR dev, key, int command";
  }
  TellStatus();
}

void IrLogLine(const Text& text) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const Text line = ActivityLine(text, local.tm_hour, local.tm_min, local.tm_sec);
  IrLog.push_back(line);
  while (IrLog.size() > kIrLogLines) IrLog.pop_front();
  if (IrWindowHook.LogAdded != nullptr) IrWindowHook.LogAdded(line);
}

// Only reception is switched off: the loop-back choice, the log and the variable names last from
// run to run.
void ResetIrForRun() {
  IrActive = false;
  IrIntPending = false;
  UpdateIrStatus();
}

void ResetIr() {
  IrActive = false;
  IrIntPending = false;
  IrReceiverPin = -1;
  IrLoopBack = true;
  IrDevVariable.clear();
  IrKeyVariable.clear();
  IrIntHandler.clear();
  IrReceivedDev = IrReceivedKey = 0;
  IrLog.clear();
  IrStatusLine = u"Waiting for SETPIN pin, IR and an IR dev, key, int command";
}
