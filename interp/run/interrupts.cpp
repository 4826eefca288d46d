// The interrupt scheduler. Event sources only set flags; between statements
// the time slice asks whether anything is due and, when no interrupt routine
// runs, the first due source in priority order is cleared and its SUB or
// label entered.
#include "interp/run/interrupts.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "board/services.h"
#include "board/storage/com_interrupts.h"
#include "interp/statements/calls.h"
#include "interp/run/console_model.h"
#include "interp/expressions/eval.h"
#include "interp/run/exec.h"
#include "interp/program/loader.h"
#include "interp/statements/loops.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"
#include "netsim/services.h"

int InterruptReturn = 0;

DueFlagBlock DueFlags;
LookFlag (&TickFired)[kTickTimers + 1] = DueFlags.TickFired;
LookFlag (&PidCallbackDue)[kPidChannels + 1] = DueFlags.PidCallbackDue;
LookFlag& KeypadIntPending = DueFlags.Keypad;
LookFlag& IrIntPending = DueFlags.Ir;
LookFlag& AdcIntPending = DueFlags.Adc;
LookFlag& PlayDonePending = DueFlags.PlayDone;
LookFlag& TouchDownPending = DueFlags.TouchDown;
LookFlag& TouchUpPending = DueFlags.TouchUp;
LookFlag& SpriteCollisionPending = DueFlags.SpriteCollision;
LookFlag& WiiIntPending = DueFlags.Wii;
LookFlag& I2cSlaveReceivePending = DueFlags.I2cSlaveReceive;
LookFlag& I2cSlaveSendPending = DueFlags.I2cSlaveSend;
LookFlag& OnKeyPending = DueFlags.OnKey;
LookFlag& WebRequestPending = DueFlags.WebRequest;

int64_t TickPeriod[kTickTimers + 1];
int64_t TickNextDue[kTickTimers + 1];
Text TickHandler[kTickTimers + 1];
int64_t TickOwed[kTickTimers + 1];
int64_t TickPausedLeft[kTickTimers + 1] = {-1, -1, -1, -1, -1};

Text KeypadIntHandler;
void (*StoreKeypadValueHook)() = nullptr;
Text IrIntHandler;
double IrReceivedDev = 0;
double IrReceivedKey = 0;
Text IrDevVariable;
Text IrKeyVariable;
Text AdcIntHandler;
Text PlayInterrupt;
Text TouchDownInterrupt;
Text TouchUpInterrupt;
Text SpriteInterrupt;
Text WiiIntHandler;
Text I2cSlaveReceiveHandler;
Text I2cSlaveSendHandler;
Text OnKeyAsciiHandler;
Text OnKeyHandler;
Text PioPendingInterrupt;
int64_t WebRequestDueTime = 0;
Text TcpInterrupt;
std::deque<NetMessage> NetMessageQueue;
Text MqttInterrupt;
Text UdpInterrupt;
Text PidCallbackRoutine[kPidChannels + 1];

namespace {

// The block-jump flag of the statement an interrupt came before: an IF that
// was false has sent the run to its ELSE "by a jump", and that ELSE must still
// see the jump when the interrupt routine returns, or its branch is skipped.
bool interruptedBlockJump = false;
// The rest of a single-line IF part the interrupted statement was to finish.
PartResumePoint interruptedPartResume;
// The FOR, GOSUB and SELECT CASE depths a label interrupt began with: what it
// opens and leaves by IRETURN goes with the return.
struct OpenBlockDepths {
  int Loops = 0;
  int Gosubs = 0;
  int Selects = 0;
};
OpenBlockDepths labelInterruptDepths;

bool WebRequestDue() { return WebRequestPending && MsClock() >= WebRequestDueTime; }

// Finds the first due source, clears it (storing its values first where the
// source has any) and gives its routine's name; false when nothing is due.
bool TakeDueSource(Text& routine) {
  for (auto& pin : PinTable) {
    if (pin.PinIntPending) {
      pin.PinIntPending = 0;
      routine = pin.PinIntHandler;
      return true;
    }
  }
  if (KeypadIntPending) {
    KeypadIntPending = false;
    if (StoreKeypadValueHook) StoreKeypadValueHook();
    routine = KeypadIntHandler;
    return true;
  }
  if (IrIntPending) {
    IrIntPending = false;
    if (!IrDevVariable.empty()) SetNumericVariable(IrDevVariable, IrReceivedDev);
    if (!IrKeyVariable.empty()) SetNumericVariable(IrKeyVariable, IrReceivedKey);
    routine = IrIntHandler;
    return true;
  }
  struct FlagSource {
    LookFlag* pending;
    const Text* handler;
  };
  const FlagSource flags[] = {
      {&AdcIntPending, &AdcIntHandler},        {&PlayDonePending, &PlayInterrupt},
      {&TouchDownPending, &TouchDownInterrupt}, {&TouchUpPending, &TouchUpInterrupt},
      {&SpriteCollisionPending, &SpriteInterrupt}, {&WiiIntPending, &WiiIntHandler},
      {&I2cSlaveReceivePending, &I2cSlaveReceiveHandler}, {&I2cSlaveSendPending, &I2cSlaveSendHandler},
      {&ComIntPending[1], &ComIntHandler[1]}, {&ComIntPending[2], &ComIntHandler[2]},
      {&OnKeyPending, &OnKeyAsciiHandler},
  };
  for (const FlagSource& f : flags) {
    if (*f.pending) {
      *f.pending = false;
      routine = *f.handler;
      return true;
    }
  }
  if (!OnKeyHandler.empty() && !KeyQueue.empty()) {
    routine = OnKeyHandler;  // stays due until the routine reads the keys
    return true;
  }
  if (!PioPendingInterrupt.empty()) {
    routine = PioPendingInterrupt;
    PioPendingInterrupt.clear();
    return true;
  }
  if (WebRequestDue()) {
    WebRequestPending = false;
    routine = TcpInterrupt;
    return true;
  }
  if (!NetMessageQueue.empty()) {
    NetMessage message = std::move(NetMessageQueue.front());
    NetMessageQueue.pop_front();
    MessageText = message.Message;
    if (message.IsMqtt) {
      MessageTopic = message.Topic;
      routine = MqttInterrupt;
    } else {
      MessageAddress = message.Address;
      routine = UdpInterrupt;
    }
    return true;
  }
  for (int n = 1; n <= kTickTimers; ++n) {
    if (TickFired[n]) {
      TickOwed[n] = std::max<int64_t>(0, TickOwed[n] - 1);
      TickFired[n] = TickOwed[n] > 0;
      routine = TickHandler[n];
      return true;
    }
  }
  for (int n = 1; n <= kPidChannels; ++n) {
    if (PidCallbackDue[n]) {
      PidCallbackDue[n] = false;
      routine = PidCallbackRoutine[n];
      return true;
    }
  }
  return false;
}

}  // namespace

bool RoutineOrLabelExists(const Text& name) {
  return !name.empty() && (SubMap.count(name) != 0 || LabelMap.count(name) != 0);
}

Text ReadInterruptTarget() {
  Text name = ReadName();
  if (name.empty()) return name;
  const int mark = ParsePos;
  if (!(MatchChar(u'(') && MatchChar(u')'))) ParsePos = mark;
  return name;
}

Text InterruptTargetIn(TextView text) {
  ParseCursor saved = SaveParseCursor();
  SetParseText(text);
  Text name = ReadInterruptTarget();
  if (name.empty() || !AtStatementEnd()) name = UpperCase(TrimSpaces(text));
  RestoreParseCursor(saved);
  return name;
}

// Asked between every two statements, so it reads as little as it can: the
// pins only after one was raised, the flags without a branch each.
bool IsInterruptPending() {
  if (!InterruptMayBePending()) return false;
  if (PinInterruptRaised) {
    for (const auto& pin : PinTable)
      if (pin.PinIntPending) return true;
    PinInterruptRaised = false;  // every raised pin has been taken
  }
  static_assert(kTickTimers == 4 && kPidChannels == 8);
  if (KeypadIntPending | IrIntPending | AdcIntPending | PlayDonePending | TouchDownPending | TouchUpPending |
      SpriteCollisionPending | WiiIntPending | I2cSlaveReceivePending | I2cSlaveSendPending | OnKeyPending |
      ComIntPending[1] | ComIntPending[2] | TickFired[1] | TickFired[2] | TickFired[3] | TickFired[4] |
      PidCallbackDue[1] | PidCallbackDue[2] | PidCallbackDue[3] | PidCallbackDue[4] | PidCallbackDue[5] |
      PidCallbackDue[6] | PidCallbackDue[7] | PidCallbackDue[8])
    return true;
  if (!OnKeyHandler.empty() && !KeyQueue.empty()) return true;
  return !PioPendingInterrupt.empty() || WebRequestDue() || !NetMessageQueue.empty();
}

bool DispatchInterrupt() {
  if (InInterrupt || Paused) return false;
  Text routine;
  if (!TakeDueSource(routine) || routine.empty()) return false;
  auto sub = SubMap.find(routine);
  if (sub != SubMap.end()) {
    static std::vector<ValueRecord> noArguments;
    int header = sub->second;
    if (!EnterUserRoutine(header, noArguments, nullptr, 0, kCallInterrupt, CurrentStatement)) return false;
    InInterrupt = true;
    InterruptViaLabel = false;
    CurrentStatement = header + 1;
    interruptedBlockJump = BlockJumpFlag;
    BlockJumpFlag = false;
    interruptedPartResume = PendingPartResume;
    PendingPartResume = PartResumePoint();
    return true;
  }
  auto label = LabelMap.find(routine);
  if (label != LabelMap.end()) {
    NoteJumpInCall();
    InInterrupt = true;
    InterruptViaLabel = true;
    InterruptReturn = CurrentStatement;
    labelInterruptDepths = OpenBlockDepths{LoopDepth, GosubDepth, SelectDepth};
    CurrentStatement = label->second;
    interruptedBlockJump = BlockJumpFlag;
    BlockJumpFlag = false;
    interruptedPartResume = PendingPartResume;
    PendingPartResume = PartResumePoint();
    return true;
  }
  return false;
}

void ReturnFromLabelInterrupt() {
  NextStatement = InterruptReturn;
  JumpTaken = true;
  LoopDepth = std::min(LoopDepth, labelInterruptDepths.Loops);
  GosubDepth = std::min(GosubDepth, labelInterruptDepths.Gosubs);
  SelectDepth = std::min(SelectDepth, labelInterruptDepths.Selects);
  EndInterrupt();
}

void EndInterrupt() {
  // Another may be due now (ON KEY stays due while keys wait): the run
  // looks before the next statement.
  AskForLook();
  InInterrupt = false;
  InterruptViaLabel = false;
  BlockJumpFlag = interruptedBlockJump;
  interruptedBlockJump = false;
  PendingPartResume = interruptedPartResume;
  interruptedPartResume = PartResumePoint();
  if (InterruptedWait > 0) {
    RunState = kTimedWait;
    WaitUntil = MsClock() + InterruptedWait;
    InterruptedWait = 0;
  }
}

namespace {
// A step of the clock normally comes every few ms; a timer that fell further
// behind than this was held up by a long statement and fires once for it,
// not in a burst.
constexpr int64_t kTickBacklogMs = 50;
}  // namespace

// Every due time the clock passed is owed a firing, so a program that waits
// (PAUSE and the like) takes each one on time even though the clock steps
// several ms at once.
void AdvanceTickTimers(int64_t now) {
  for (int n = 1; n <= kTickTimers; ++n) {
    int64_t period = TickPeriod[n];
    if (period < 1 || now < TickNextDue[n] || TickPausedLeft[n] >= 0) continue;
    const int64_t late = now - TickNextDue[n];
    int64_t passed = 1;
    if (late >= kTickBacklogMs) {
      TickNextDue[n] = now + period;
    } else {
      passed = late / period + 1;
      TickNextDue[n] += passed * period;
    }
    // A routine slower than its period cannot catch up: what is owed stays
    // within the backlog's worth. While INPUT waits interrupts are held, so
    // a timer that falls due then fires once when the INPUT ends.
    const int64_t most = RunState == kWaitingInput ? 1 : std::max<int64_t>(1, kTickBacklogMs / period);
    TickOwed[n] = std::min(TickOwed[n] + passed, most);
    TickFired[n] = true;
  }
}

void ResetTickTimers() {
  for (int n = 0; n <= kTickTimers; ++n) {
    TickPeriod[n] = 0;
    TickNextDue[n] = 0;
    TickFired[n] = false;
    TickOwed[n] = 0;
    TickPausedLeft[n] = -1;
  }
}

Text ReadTickTarget() {
  Text target;
  SkipSpaces();
  if (ParsePos <= ParseEnd && ParseText[ParsePos - 1] >= u'0' && ParseText[ParsePos - 1] <= u'9') {
    while (ParsePos <= ParseEnd && ParseText[ParsePos - 1] >= u'0' && ParseText[ParsePos - 1] <= u'9')
      target += ParseText[ParsePos++ - 1];
    if (target.find_first_not_of(u'0') == Text::npos) target.clear();  // "0": no routine
  } else {
    target = ReadInterruptTarget();
  }
  return target;
}

namespace {
// SETTICK PAUSE, target [, n] and SETTICK RESUME, target [, n], as the boards'
// documentation has them: n is the timer (1 when left out) and target its
// routine, which must exist as for SETTICK; the timer is the one n names.
// A paused timer keeps the time it had left to its next firing and goes on
// from there when resumed.
void PauseOrResumeTick(bool pause) {
  if (!ExpectComma(pause ? u"Use SETTICK PAUSE, target [, n]" : u"Use SETTICK RESUME, target [, n]")) return;
  const Text target = ReadTickTarget();
  int64_t number = 1;
  if (!ErrorPending && MatchChar(u',')) {
    const double n = EvalNumber();
    if (ErrorPending) return;
    number = RoundHalfAway(n);
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (number < 1 || number > kTickTimers) return RaiseError("SETTICK number must be 1 to 4");
  if (!RoutineOrLabelExists(target)) return RaiseError(u"SETTICK routine " + target + u" not found");
  if (TickPeriod[number] < 1) return RaiseError(u"SETTICK " + IntToText(number) + u" is not set");
  const int64_t now = MsClock();
  if (pause) {
    if (TickPausedLeft[number] < 0) TickPausedLeft[number] = std::max<int64_t>(0, TickNextDue[number] - now);
  } else if (TickPausedLeft[number] >= 0) {
    TickNextDue[number] = now + TickPausedLeft[number];
    TickPausedLeft[number] = -1;
  }
}
}  // namespace

void SetTickCommand(TextView rest) {
  SetParseText(rest);
  if (MatchKeyword(u"PAUSE")) return PauseOrResumeTick(true);
  if (MatchKeyword(u"RESUME")) return PauseOrResumeTick(false);
  double periodValue = EvalNumber();
  if (ErrorPending) return;
  int64_t period = RoundHalfAway(periodValue);
  // Far beyond any run, small enough that due times never overflow.
  constexpr int64_t kLongestPeriod = int64_t(1) << 52;
  if (period > kLongestPeriod) period = kLongestPeriod;
  if (!ExpectComma(u"Expected ,")) return;
  const Text target = ReadTickTarget();
  int64_t number = 1;
  if (MatchChar(u',')) {
    double n = EvalNumber();
    if (ErrorPending) return;
    number = RoundHalfAway(n);
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (number < 1 || number > kTickTimers) {
    RaiseError("SETTICK number must be 1 to 4");
    return;
  }
  // 0 turns the timer off; a period is never negative.
  if (!(periodValue >= 0)) {
    RaiseError("SETTICK period must be 0 or more");
    return;
  }
  if (period < 1) {
    TickPeriod[number] = 0;
    TickFired[number] = false;
    TickOwed[number] = 0;
    TickPausedLeft[number] = -1;
    return;
  }
  if (!RoutineOrLabelExists(target)) {
    RaiseError(u"SETTICK routine " + target + u" not found");
    return;
  }
  TickPeriod[number] = period;
  TickHandler[number] = target;
  TickNextDue[number] = MsClock() + period;
  TickFired[number] = false;
  TickOwed[number] = 0;
  TickPausedLeft[number] = -1;
}

void ResetInterrupts() {
  ResetTickTimers();
  for (Text& h : TickHandler) h.clear();
  ResetInterruptSources();
}

void ResetInterruptSources() {
  InterruptReturn = 0;
  labelInterruptDepths = OpenBlockDepths();
  interruptedBlockJump = false;
  interruptedPartResume = PartResumePoint();
  KeypadIntPending = IrIntPending = AdcIntPending = PlayDonePending = false;
  TouchDownPending = TouchUpPending = SpriteCollisionPending = WiiIntPending = false;
  I2cSlaveReceivePending = I2cSlaveSendPending = OnKeyPending = WebRequestPending = false;
  for (int port = 1; port <= 2; ++port) {
    ComIntPending[port] = false;
    ComIntHandler[port].clear();
  }
  KeypadIntHandler.clear();
  IrIntHandler.clear();
  IrDevVariable.clear();
  IrKeyVariable.clear();
  AdcIntHandler.clear();
  PlayInterrupt.clear();
  TouchDownInterrupt.clear();
  TouchUpInterrupt.clear();
  SpriteInterrupt.clear();
  WiiIntHandler.clear();
  I2cSlaveReceiveHandler.clear();
  I2cSlaveSendHandler.clear();
  OnKeyAsciiHandler.clear();
  OnKeyHandler.clear();
  PioPendingInterrupt.clear();
  TcpInterrupt.clear();
  MqttInterrupt.clear();
  UdpInterrupt.clear();
  NetMessageQueue.clear();
  WebRequestDueTime = 0;
  for (int n = 0; n <= kPidChannels; ++n) {
    PidCallbackDue[n] = false;
    PidCallbackRoutine[n].clear();
  }
  for (auto& pin : PinTable) pin.PinIntPending = 0;
}
