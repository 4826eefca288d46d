// Interrupts: the pending flags every event source sets, the scheduler that
// turns them into SUB or label calls between statements, the four SETTICK
// timers and the return from an interrupt.
#pragma once
#include <cstdint>
#include <cstring>
#include <deque>
#include <type_traits>

#include "interp/program/run_state.h"
#include "interp/run/console_model.h"
#include "interp/program/text.h"

// ---- Scheduler state (InInterrupt and InterruptViaLabel live in run_state.h) --
// Statement a label interrupt returns to with IRETURN.
extern int InterruptReturn;

constexpr int kTickTimers = 4;
constexpr int kPidChannels = 8;
constexpr int kDueComPorts = 2;

// Every source's due flag in one block, each also known by its own name
// below: the run loop's full look asks whether anything is due, and reads
// the block as four words; setting a flag asks for that look (LookFlag).
struct alignas(8) DueFlagBlock {
  LookFlag TickFired[kTickTimers + 1];
  LookFlag PidCallbackDue[kPidChannels + 1];
  LookFlag ComInt[kDueComPorts + 1];
  LookFlag Keypad, Ir, Adc, PlayDone, TouchDown, TouchUp, SpriteCollision, Wii, I2cSlaveReceive, I2cSlaveSend, OnKey,
      WebRequest, PinRaised;
  bool Spare[2];
};
static_assert(sizeof(DueFlagBlock) == 32 && std::is_trivially_copyable_v<DueFlagBlock>);
extern DueFlagBlock DueFlags;
// True when some flag of the block is set (not necessarily one that is due).
// Inline: the run loop asks it before every statement.
inline bool AnyDueFlag() {
  uint64_t words[4];
  std::memcpy(words, &DueFlags, sizeof(words));
  return (words[0] | words[1] | words[2] | words[3]) != 0;
}

// ---- SETTICK timers, numbered 1 to 4 (index 0 unused) -----------------------
extern int64_t TickPeriod[kTickTimers + 1];   // ms, 0 = off
extern int64_t TickNextDue[kTickTimers + 1];  // ms-clock time of the next firing
extern Text TickHandler[kTickTimers + 1];     // upper-case SUB or label name
extern LookFlag (&TickFired)[kTickTimers + 1];    // fired, routine not entered yet
extern int64_t TickOwed[kTickTimers + 1];     // firings due, routine not entered yet
extern int64_t TickPausedLeft[kTickTimers + 1];  // SETTICK PAUSE: ms to the next firing, -1 running

// ---- Pending flags of the other sources, in priority order -----------------
// (Pins: PinTable[gp].PinIntPending / PinIntHandler in board/pins.h.)
extern LookFlag& KeypadIntPending;
extern Text KeypadIntHandler;
// Stores the key's value into the KEYPAD variable before the routine runs
// (set by the keypad model; nullptr while there is none).
extern void (*StoreKeypadValueHook)();
extern LookFlag& IrIntPending;
extern Text IrIntHandler;
extern double IrReceivedDev;
extern double IrReceivedKey;
extern Text IrDevVariable;
extern Text IrKeyVariable;
extern LookFlag& AdcIntPending;
extern Text AdcIntHandler;
extern LookFlag& PlayDonePending;
extern Text PlayInterrupt;
extern LookFlag& TouchDownPending;
extern Text TouchDownInterrupt;
extern LookFlag& TouchUpPending;
extern Text TouchUpInterrupt;
extern LookFlag& SpriteCollisionPending;
extern Text SpriteInterrupt;
extern LookFlag& WiiIntPending;
extern Text WiiIntHandler;
extern LookFlag& I2cSlaveReceivePending;
extern Text I2cSlaveReceiveHandler;
extern LookFlag& I2cSlaveSendPending;
extern Text I2cSlaveSendHandler;
extern LookFlag& OnKeyPending;        // ON KEY ascii, target
extern Text OnKeyAsciiHandler;
extern Text OnKeyHandler;        // ON KEY target: due while KeyQueue holds keys
extern Text PioPendingInterrupt; // routine name of a PIO FIFO interrupt, empty none
// Makes `routine` the PIO interrupt that waits: the run loop looks before
// the next statement. (The one writer of a routine name there.)
inline void SetPioPendingInterrupt(const Text& routine) {
  PioPendingInterrupt = routine;
  if (!routine.empty()) AskForLook();
}
extern LookFlag& WebRequestPending;
extern int64_t WebRequestDueTime;
extern Text TcpInterrupt;

// One network message waiting for its interrupt routine.
struct NetMessage {
  bool IsMqtt = false;
  Text Topic;    // MQTT
  Text Address;  // UDP
  Text Message;
};
extern std::deque<NetMessage> NetMessageQueue;
extern Text MqttInterrupt;
extern Text UdpInterrupt;

// MATH PID channels 1 to 8 (index 0 unused).
extern LookFlag (&PidCallbackDue)[kPidChannels + 1];
extern Text PidCallbackRoutine[kPidChannels + 1];

// ---- Operations ---------------------------------------------------------------
// A SUB (or FUNCTION) or a label of the program by its upper-case name.
bool RoutineOrLabelExists(const Text& name);
// The name of the SUB or label a statement gives as its interrupt routine,
// upper-cased (empty when no name starts at the cursor). Empty brackets may
// follow it, as in a call without arguments ("ON KEY my.key()"): the boards
// take that form too.
Text ReadInterruptTarget();
// SETTICK's target at the cursor: a SUB or label name as ReadInterruptTarget
// reads it, or a line number; empty for "0" (no routine).
Text ReadTickTarget();
// The same for a routine named inside a text (a field of a COM port's OPEN
// string): the name when the text holds it alone, else the text as
// written, trimmed and upper-cased.
Text InterruptTargetIn(TextView text);
// True when any source is due; changes nothing.
bool IsInterruptPending();
// False when no source can be due: no flag of the block set, no key
// waiting for ON KEY, no PIO interrupt waiting and no network message
// queued. The run loop's full look asks it, inlined, so that a run with
// nothing due pays no call for IsInterruptPending (which begins with the
// same test). Between two quiet statements only the look word is read:
// each flag of the block and the PIO interrupt ask for a look when set, ON
// KEY set, a queued message and an interrupt's end ask for one too, and keys
// are typed while events are served, which asks for one.
inline bool InterruptMayBePending() {
  return AnyDueFlag() || !PioPendingInterrupt.empty() || (!OnKeyHandler.empty() && !KeyQueue.empty()) ||
         !NetMessageQueue.empty();
}
// Enters at most one interrupt (the first due source); true when one was entered.
bool DispatchInterrupt();
// Leaves interrupt mode and resumes a timed wait the interrupt cut short.
void EndInterrupt();
// IRETURN of a label interrupt: back to the interrupted statement, the FOR
// loops, GOSUBs and SELECT CASE blocks the interrupt opened dropped.
void ReturnFromLabelInterrupt();
// SETTICK period, target [, n].
void SetTickCommand(TextView rest);
// The simulation tick's part: timers whose time has come fire.
void AdvanceTickTimers(int64_t now);
// All four timers off (the pin reset at each Run that is not a CHAIN).
void ResetTickTimers();

// Every pending flag and routine name of the event sources cleared, the four
// SETTICK timers left as they are (a CHAIN keeps them): each run starts with
// nothing left over from the last one.
void ResetInterruptSources();
// The same and the SETTICK timers off (tests).
void ResetInterrupts();
