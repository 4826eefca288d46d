/*
 * Checks SimulationTick, which brings the simulated board up to the clock while a program runs:
 * pulses, key interrupts, edge counts, the heartbeat, tick timers and the model hooks. Moving the
 * clock does nothing by itself, so each test sets a deadline or mode, moves the clock, ticks and
 * then looks at the state. Deadlines are absolute milliseconds counted from kStart.
 */
#include "pins_fixture.h"

namespace {

// The pulse is due to end at 10 ms, but no tick falls there: the one at 9 ms is too early and the
// one at 12 ms ends it.
TEST_F(PinsTest, PulseEndsAtTheFirstTickAtOrAfterItsEnd) {
  EXPECT_EQ(SetPin("GP3, DOUT"), "");
  EXPECT_EQ(Do(PulseCommand, "GP3, 10"), "");
  for (int ms : {3, 6, 9}) {
    SetSimulatedClock(kStart + ms);
    SimulationTick();
    EXPECT_EQ(PinTable[3].PinLevel, 1) << ms;
  }
  SetSimulatedClock(kStart + 12);
  SimulationTick();
  EXPECT_EQ(PinTable[3].PinLevel, 0);
}

TEST_F(PinsTest, OnKeyForOneKeyTakesTheFirstOccurrence) {
  // 65 is the ASCII code of A. One tick takes a single A out of the queue and leaves the second
  // for later.
  OnKeyAscii = 65;
  KeyQueue = u"xAyA";
  SimulationTick();
  EXPECT_TRUE(OnKeyPending);
  EXPECT_EQ(U(KeyQueue), "xyA");
  OnKeyPending = false;
  KeyQueue = u"xy";
  SimulationTick();
  EXPECT_FALSE(OnKeyPending);
  EXPECT_EQ(U(KeyQueue), "xy");
}

TEST_F(PinsTest, CountingPinsCountEdges) {
  EXPECT_EQ(SetPin("GP8, CIN, 3"), "");
  EXPECT_EQ(SetPin("GP9, CIN"), "");
  SimulationTick();  // the first tick only starts the counting clock
  Advance(1000);
  SimulationTick();
  // Both pins see 1000 Hz for one second; option 3 counts both edges of each cycle and so gives
  // 2000.
  EXPECT_EQ(Eval("PIN(GP8)"), 2000);
  EXPECT_EQ(Eval("PIN(GP9)"), 1000);
  // Paused time counts nothing.
  Paused = true;
  SimulationTick();
  // These 5000 ms must not reach the count, which ends at 1000 + 500.
  Advance(5000);
  SimulationTick();
  Paused = false;
  SimulationTick();
  Advance(500);
  SimulationTick();
  EXPECT_EQ(Eval("PIN(GP9)"), 1500);
  ResetPinsForRun();
  EXPECT_EQ(Eval("PIN(GP9)"), 0);
}

TEST_F(PinsTest, HeartbeatBlinksEverySecond) {
  EXPECT_EQ(SetPin("GP25, HEARTBEAT"), "");
  EXPECT_EQ(PinTable[25].PinLevel, 1);
  Advance(999);
  SimulationTick();
  EXPECT_EQ(PinTable[25].PinLevel, 1);
  Advance(1);
  SimulationTick();
  EXPECT_EQ(PinTable[25].PinLevel, 0);
  EXPECT_EQ(HeartbeatNext, kStart + 2000);
}

TEST_F(PinsTest, LateTickTimerFiresOnceAndIsRebased) {
  TickPeriod[2] = 100;
  TickNextDue[2] = kStart + 100;
  SetSimulatedClock(kStart + 350);
  SimulationTick();
  EXPECT_TRUE(TickFired[2]);
  // The next firing is one period after the late tick, 350 + 100, not at 400 on the old grid; a
  // tick at 440 would otherwise fire.
  EXPECT_EQ(TickNextDue[2], kStart + 450);
  TickFired[2] = false;
  SetSimulatedClock(kStart + 440);
  SimulationTick();
  EXPECT_FALSE(TickFired[2]);
}

// A step of the clock over several periods owes a firing for each (a
// program waiting in PAUSE takes them all); a paused timer owes nothing and
// keeps what it had left.
TEST_F(PinsTest, ATickTimerOwesEveryPeriodTheClockStepsOver) {
  TickPeriod[1] = 1;
  TickNextDue[1] = kStart + 1;
  SetSimulatedClock(kStart + 5);
  SimulationTick();
  EXPECT_TRUE(TickFired[1]);
  // Firings were due at 1, 2, 3, 4 and 5 ms.
  EXPECT_EQ(TickOwed[1], 5);
  EXPECT_EQ(TickNextDue[1], kStart + 6);
  TickPeriod[3] = 10;
  TickNextDue[3] = kStart + 12;
  // Having time left marks the timer as paused, so its passed deadline of 12 ms is ignored.
  TickPausedLeft[3] = 7;
  SetSimulatedClock(kStart + 30);
  SimulationTick();
  EXPECT_FALSE(TickFired[3]);
  EXPECT_EQ(TickOwed[3], 0);
  // What is owed stays within 50 ms of firings.
  SetSimulatedClock(kStart + 49);
  SimulationTick();
  EXPECT_EQ(TickOwed[1], 49);
  SetSimulatedClock(kStart + 90);
  SimulationTick();
  // Without the limit the count would be 90.
  EXPECT_EQ(TickOwed[1], 50);
}

TEST_F(PinsTest, TickCallsEveryModelStepInOrder) {
  // A static string can be used by the lambdas without a capture; it outlives the test, so it is
  // cleared first.
  static std::string order;
  order.clear();
  StepperMotionTickHook = [](int64_t) { order += "S"; };
  AdcTickHook = [](int64_t) { order += "A"; };
  SoundTickHook = [](int64_t) { order += "N"; };
  TouchTickHook = [](int64_t) { order += "T"; };
  PioTickHook = [](int64_t) { order += "P"; };
  PidTickHook = [](int64_t now) { order += now == kStart ? "D" : "?"; };
  SimulationTick();
  // A stopped run must call no hook, or letters would appear a second time.
  RunState = kStopped;
  SimulationTick();
  // The hooks are global, so later tests would go on calling these lambdas.
  StepperMotionTickHook = AdcTickHook = SoundTickHook = TouchTickHook = PioTickHook = PidTickHook = nullptr;
  EXPECT_EQ(order, "SANTPD");
}

}  // namespace
