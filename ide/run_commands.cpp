#include "ide/run_commands.h"

#include "board/services.h"
#include "deploy/services.h"
#include "interp/run/console_model.h"
#include "interp/run/ide_link.h"
#include "interp/run/runctl.h"

bool QuitRequested = false;

namespace {
constexpr int kRunningWaitMs = 5;
constexpr int kPollWaitMs = 10;
}  // namespace

int MainLoopWaitMs(int64_t now) {
  bool idle = RunState == kStopped || Paused;
  if (idle) return (MonitorMode || WatchdogDeadline != 0) ? kPollWaitMs : -1;
  if (TickCatchingUp) return 0;  // the board has work left: only take waiting events
  int64_t wait = kRunningWaitMs;
  if (RunState == kTimedWait) {
    wait = WaitUntil - now;
    if (wait > kRunningWaitMs) wait = kRunningWaitMs;
  }
  return wait < 1 ? 0 : static_cast<int>(wait);
}

void AfterEventWork() {
  PollRealPico();
  if (WatchdogDeadline != 0) CheckWatchdog();
  if (RunState != kStopped && !Paused) RunTimeSlice();
  // A restart may leave a run for OPTION AUTORUN: that one follows at once.
  for (int step = 0; step < 2 && DeferredAction != kDeferNone; ++step) RunDeferredAction();
}

void RunCommand() { RunProgram(); }

void StopRunCommand() {
  WatchdogDeadline = 0;
  // A program still being prepared never starts.
  if (PreparingProgram) {
    StopRunningProgram(u"Stopped");
    return;
  }
  if (RunState == kStopped) return;
  Ide().MarkCurrentLine(0);
  // CONTINUE at the prompt takes the run up with the statement it had not
  // finished: the one it was to run next, or the INPUT waiting for its answer.
  EndProgramRun(u"Stopped", RunState == kWaitingInput && InputStatement > 0 ? InputStatement : CurrentStatement);
}
