// Run control: RunProgram prepares and starts a run, the main loop (or the
// headless driver) calls RunTimeSlice while it runs, and a statement's error
// is handled here after the statement.
#include "interp/run/runctl.h"

#include <sys/stat.h>

#include <filesystem>
#include <cstdio>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <new>
#include <utility>
#include <vector>

#include "board/services.h"
#include "deploy/checker.h"
#include "deploy/services.h"
#include "interp/statements/calls.h"
#include "interp/run/console_model.h"
#include "interp/expressions/eval.h"
#include "interp/run/exec.h"
#include "interp/statements/blocks.h"
#include "interp/run/commandbox.h"
#include "interp/expressions/corefunc_core.h"
#include "interp/statements/declarations.h"
#include "interp/run/ide_link.h"
#include "interp/run/interrupts.h"
#include "interp/statements/jumps.h"
#include "interp/program/loader.h"
#include "interp/statements/loops.h"
#include "interp/program/parse.h"
#include "interp/statements/savedvars.h"
#include "interp/statements/simmemory.h"
#include "interp/expressions/sysvalues.h"
#include "interp/values/variables.h"
#include "mathlib/services.h"
#include "media/services.h"
#include "netsim/services.h"

bool PreparingProgram = false;
InterruptTest IsInterruptPendingHook = &IsInterruptPending;
InterruptTest DispatchInterruptHook = &DispatchInterrupt;

// ---- The millisecond clock ----------------------------------------------

namespace {
bool simulatedClock = false;
int64_t simulatedNow = 0;
int64_t heldMs = 0;

int64_t SteadyMs() {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  return duration_cast<milliseconds>(steady_clock::now() - start).count();
}
}  // namespace

int64_t MsClock() { return (simulatedClock ? simulatedNow : SteadyMs()) - heldMs; }
// Every move of the clock asks the run loop to look: a slice ends at the
// first statement after its clock passed the cap.
void UseSimulatedClock(int64_t startMs) {
  simulatedClock = true;
  simulatedNow = startMs;
  heldMs = 0;
  AskForLook();
}
void UseRealClock() {
  simulatedClock = false;
  heldMs = 0;
  AskForLook();
}
void HoldMsClock(int64_t ms) {
  if (ms > 0) heldMs += ms;
  AskForLook();
}
bool SimulatedClockInUse() { return simulatedClock; }
void AdvanceSimulatedClock(int64_t ms) {
  if (ms > 0) simulatedNow += ms;
  AskForLook();
}
void SetSimulatedClock(int64_t ms) {
  simulatedNow = ms;
  heldMs = 0;
  AskForLook();
}

namespace {
// Where CONTINUE at the prompt takes the run up (0: it cannot), and why not.
int continueStatement = 0;
Text continueRefusal = u"no program has been stopped";

// The run cannot be taken up again from here on.
void ForgetContinuePoint(TextView why) {
  continueStatement = 0;
  continueRefusal = Text(why);
}

// What a stopped run needed has gone (its variables, its place): a run that
// could be taken up can be no more, for that reason.
void LoseContinuePoint(TextView why) {
  if (continueStatement != 0) ForgetContinuePoint(why);
}


// The time slice's cap is tested before every statement, and reading the
// steady clock costs about as much as a short statement. The coarse clock is
// the same clock as last set by the system tick: it costs a few nanoseconds
// and is never more than its resolution behind. So while the coarse clock
// says the cap is still more than two resolutions away it cannot have been
// passed, and only then is the steady clock read. Without a usable coarse
// clock (or with the simulated one) every test reads MsClock.
int64_t CoarseResolutionNs() {
  static const int64_t resolution = [] {
    timespec res{};
    if (clock_getres(CLOCK_MONOTONIC_COARSE, &res) != 0) return int64_t(-1);
    return int64_t(res.tv_sec) * 1000000000 + res.tv_nsec;
  }();
  return resolution;
}

int64_t CoarseNowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

class SliceClock {
 public:
  SliceClock() : startMs_(MsClock()) {
    const int64_t resolution = CoarseResolutionNs();
    if (!simulatedClock && resolution > 0 && 4 * resolution < kSliceTimeCapMs * 1000000) {
      coarseStart_ = CoarseNowNs();
      coarseSafeNs_ = kSliceTimeCapMs * 1000000 - 2 * resolution;
    }
  }
  // More than kSliceTimeCapMs ms since the slice began, by MsClock, asked
  // after the slice's statement `n` (from 0). Reading even the coarse clock
  // costs about as much as a short statement's own work, so on the real
  // clock it is read after every fourth statement: a slice may end three
  // statements past its time. The simulated clock is read after each (it is
  // two words: a statement that waits moves it, and the slice ends there).
  bool CapPassed(int n) const {
    if (simulatedClock) [[likely]]
      return simulatedNow - heldMs > lastMs_;
    if (coarseSafeNs_ > 0 && ((n & 3) != 3 || CoarseNowNs() - coarseStart_ < coarseSafeNs_)) return false;
    return MsClock() > lastMs_;
  }
  // How many statements from the slice's statement `n` on may run before
  // CapPassed must be asked again: the simulated clock moves only through
  // the functions above, which ask for a look, so it may be all of them; the
  // real clock is read after every fourth (the coarse one) or every one.
  int QuietBudget(int n, int cap) const {
    if (simulatedClock) [[likely]]
      return cap - n;
    if (coarseSafeNs_ <= 0) return 1;
    return std::min(cap - n, 4 - (n & 3));
  }

 private:
  int64_t startMs_;
  int64_t lastMs_ = startMs_ + kSliceTimeCapMs;  // the last MsClock reading inside the cap
  int64_t coarseStart_ = 0;
  int64_t coarseSafeNs_ = 0;  // 0: the steady clock is read every time
};

}  // namespace

// ---- Helpers ----------------------------------------------------------------

namespace {

// (1 to StatementCount as one comparison: the run loop asks it before every
// statement.)
bool InTable(int statement) { return unsigned(statement) - 1u < unsigned(StatementCount); }

int SourceLineOf(int statement) {
  return InTable(statement) ? StatementTable[static_cast<size_t>(statement)].SourceLine : 0;
}

Text StatementTextOf(int statement) {
  return InTable(statement) ? StatementTable[static_cast<size_t>(statement)].Text : Text();
}

void EmptyScopes(bool keepGlobals) {
  DropElementBindings();
  if (!keepGlobals) BuiltinNamesTaken = false;
  for (int level = keepGlobals ? 1 : 0; level < kScopeCount; ++level) {
    ScopeTable[level].Variables.clear();
    ScopeTable[level].ByRefPlaces.clear();
  }
  ForgetShelvedFrames();
  ScopeLevel = 0;
}

// The line of a program text (1-based), for messages about a whole line.
Text LineOfText(const Text& text, int line) {
  if (line < 1) return {};
  size_t start = 0;
  for (int n = 1; n < line; ++n) {
    size_t lf = text.find(u'\n', start);
    if (lf == Text::npos) return {};
    start = lf + 1;
  }
  size_t end = text.find(u'\n', start);
  return text.substr(start, end == Text::npos ? Text::npos : end - start);
}

}  // namespace

bool StatementHasBreakpoint(int statement) {
  const int line = SourceLineOf(statement);
  if (Ide().LineHasBreakpoint(line)) return true;
  if (line <= 0) return false;
  const int span = StatementTable[static_cast<size_t>(statement)].SpanLines;
  for (int k = 1; k <= span; ++k) {
    if (k == span && statement < StatementCount && SourceLineOf(statement + 1) == line + k) break;
    if (Ide().LineHasBreakpoint(line + k)) return true;
  }
  return false;
}

// ---- Run ----------------------------------------------------------------------

namespace {
// The status a stop asked for during preparation; empty when none was.
Text preparationStopStatus;
// When the preparation began and when it last served window events.
int64_t preparationStartMs = 0;
int64_t preparationPumpMs = 0;
}  // namespace

bool PreparationStopped() {
  if (!PreparingProgram) return false;
  // A usual program is prepared long before anyone could press Stop: events
  // are served only once a preparation has taken a quarter of a second, so
  // events queued before Run are left for the run itself.
  const int64_t now = SteadyMs();
  if (now - preparationStartMs >= 250 && now - preparationPumpMs >= 20) {
    preparationPumpMs = now;
    Ide().PumpEvents();
  }
  return !preparationStopStatus.empty();
}

namespace {

// The preparation of RunProgram; false when the program cannot start.
bool PrepareRun();

}  // namespace

bool RunProgram() {
  // Window events served while a program is prepared may ask for a run.
  if (PreparingProgram) return false;
  if (RunState != kStopped) {
    if (!Paused) return false;
    Ide().SetStepMode(0);
    return Ide().ContinueRun();
  }
  if (MonitorMode) StopMonitoring(u"the simulation started");
  WatchdogDeadline = 0;
  Ide().ResetWatchRows();
  if (BootselMode) {
    Ide().SetStatus(u"The Pico is in BOOTSEL mode: use Reset (or Copy UF2 File) in the Pico Device window");
    return false;
  }
  Ide().MarkCurrentLine(0);
  LoseContinuePoint(u"a new run was started since it stopped");
  PreparingProgram = true;
  preparationStopStatus.clear();
  preparationStartMs = SteadyMs();
  const bool prepared = PrepareRun();
  PreparingProgram = false;
  if (!preparationStopStatus.empty()) {
    // Stopped (or timed out) while it was prepared: the run never starts.
    LastEndStatus = preparationStopStatus;
    preparationStopStatus.clear();
    Ide().SetStatus(LastEndStatus);
    return false;
  }
  if (!prepared) return false;

  ConsoleRunStarting();
  Ide().RunStarting();
  CurrentStatement = 1;
  TimerBase = MsClock();
  RunState = kRunning;
  Ide().UpdateBreakButton();
  Ide().SetStatus(kRunningStatus);
  return true;
}

// One about the whole text (a program too large to prepare) has no line:
// it is told as an error of the program, not of a line 0.
void ReportPrepareProblem(const Text& text) {
  if (PrepareProblemLine != 0) {
    ReportPreRunError(PrepareProblemLine, LineOfText(text, PrepareProblemLine), PrepareProblemMessage);
    return;
  }
  LastEndStatus = u"Error: " + PrepareProblemMessage;
  Ide().SetStatus(LastEndStatus);
  Ide().ShowMessageBox(PrepareProblemMessage, u"Vantrel - Error", kBoxError);
}

namespace {

bool PrepareRun() {
  // The loader refuses a program too large to prepare before anything of it
  // is prepared (the check finds nothing in it); the refusal is told before
  // the console or the command line change.
  if (CheckProgram() > 0 && (PreparationStopped() || !ShowCheckResults(true))) return false;
  PreparedText = Ide().GetCodeText();
  PrepareProgramText(PreparedText);
  if (!PrepareProblemMessage.empty()) {
    ReportPrepareProblem(PreparedText);
    return false;
  }
  if (!ChainKeepVariables) StartConsoleAfresh();
  CmdLine = PendingCmdLine;
  CmdLineErased = false;
  PendingCmdLine.clear();
  ProgramFlashSlot = PendingFlashSlot;
  PendingFlashSlot = 0;
  ForgetGraphicsTextEnd();
  if (PreparationStopped()) return false;
  if (StatementCount == 0) {
    Ide().SetStatus(u"Nothing to run");
    return false;
  }

  EmptyScopes(ChainKeepVariables);
  ResetExecState();
  ResetLoopState();
  ResetJumpState();
  OptionDefault = 0;
  OptionBase = 0;
  OptionExplicit = 0;
  PendingOutput.clear();
  PendingSpans.clear();
  ClearError();
  ExpressionDepth = 0;
  ExpressionBase = 0;
  Paused = false;
  Ide().SetStepMode(0);
  ResumeStatement = -1;
  TraceNextTime = 0;
  InInterrupt = false;
  InterruptViaLabel = false;
  InterruptedWait = 0;
  ResetInterruptSources();
  OnErrorIgnore = false;
  OnErrorSkipCount = 0;
  OnErrorSkipJustSet = false;
  MmErrNo = 0;
  MmErrMsg.clear();
  MmErrLine = 0;
  ConsoleRowTarget = -1;
  ConsoleRowText.clear();
  StaticStore.clear();

  if (!ChainKeepVariables) ResetPinState();
  ResetRunState();
  if (!MatchBlocks()) return false;  // it has reported the error (or was stopped)
  if (const int past = StatementPastRoutineLimit()) {
    ReportLineError(past, TooManyMessage(BoardLimit::kLabelsAndRoutines));
    return false;
  }
  CollectDataItems();
  PrescanGlobals();
  if (PreparationStopped()) return false;
  ScanHardwareUse(0);
  Ide().RefreshViews();
  Ide().SetConsoleAnswerLine(u"Keys:", true, false);
  return true;
}

}  // namespace

namespace {

// What the debugger watches in a run: breakpoints, watch rows, the step
// mode and Trace mode. They change only while window events are served (or,
// for a link whose step test follows the time, when its clock says so): they
// are asked for at the start of a slice and again only once the link has set
// IdeLink::AskAgain. While none is in use, the loop's look at them is one test.
class DebuggerWatch {
 public:
  explicit DebuggerWatch(bool trace) : trace_(trace) { Ask(); }
  // Whether anything needs a look around the statement.
  bool Careful() {
    if (IdeLink::AskedAgain()) [[unlikely]]
      Ask();
    return careful_;
  }
  bool Breakpoints() const { return breakpoints_; }
  bool Rows() const { return rows_; }
  // The step mode as the link last gave it: a link may answer it only once
  // (the headless driver's time-out), so it is not asked twice.
  bool Stepping() const { return stepping_; }

 private:
  void Ask() {
    IdeLink::ClearAskAgain();
    breakpoints_ = Ide().HasBreakpoints();
    rows_ = Ide().WatchActive();
    stepping_ = Ide().StepMode() != 0;
    careful_ = trace_ || breakpoints_ || rows_ || stepping_;
  }
  bool trace_ = false;
  bool careful_ = false;
  bool breakpoints_ = false;
  bool rows_ = false;
  bool stepping_ = false;
};

// A breakpoint on the line the current statement begins: the run pauses
// there (once; Run from the pause goes on). The IDE is asked only at the
// first statement of a line. A return into a single-line IF's part comes back
// mid-line, where no breakpoint stops.
bool StopsAtBreakpoint() {
  const int line = SourceLineOf(CurrentStatement);
  if (CurrentStatement == ResumeStatement || PendingPartResume.Statement == CurrentStatement ||
      (CurrentStatement != 1 && SourceLineOf(CurrentStatement - 1) == line) ||
      !StatementHasBreakpoint(CurrentStatement))
    return false;
  ResumeStatement = CurrentStatement;
  Ide().PauseProgram();
  Ide().SetStatus(u"Breakpoint at line " + IntToText(line) + u" - Run to continue, or step");
  return true;
}

// A watch row whose condition the statement `ran` made true pauses the run,
// as a breakpoint does, before the next statement (marked as the one Step
// runs); the status names the line that made it true.
bool StopsForWatchRow(int ran) {
  int row = Ide().TestWatchConditions();
  if (row == 0) return false;
  Ide().PauseProgram();
  Ide().SetWatchStopLight(row);
  Text message = Ide().WatchMessage(row);
  if (InTable(ran)) {
    Ide().SetStatus(message + u" at line " + IntToText(SourceLineOf(ran)) + u" - Run to continue, or step");
  } else {
    Ide().SetStatus(message + u" - Run to continue, or step");
  }
  return true;
}

}  // namespace

namespace {

Text nextStatementError;  // RaiseAtNextStatement's message, empty when none

// After a statement that raised an error, stopped the run or runs under ON
// ERROR SKIP: the error is taken or reported, the count kept.
[[gnu::noinline]] void AfterStatementWithError() {
  if (RunState == kStopped) {
    ErrorPending = false;
    return;
  }
  // (ApplyOnError does nothing when no error and no ON ERROR SKIP count.)
  if (ErrorPending || OnErrorSkipJustSet || OnErrorSkipCount > 0) ApplyOnError();
  if (ErrorPending) {
    ReportRunError();
    return;
  }
  CurrentStatement = NextStatement;
}

// The end of a statement in the slice: a clean one with no ON ERROR SKIP to
// count, after which the run still runs, goes on at once (one test of the
// four words); true then.
[[gnu::always_inline]] inline bool FinishStatementInSlice() {
  if (!(ErrorPending | OnErrorSkipJustSet | (OnErrorSkipCount > 0) | (RunState != kRunning))) [[likely]] {
    CurrentStatement = NextStatement;
    return true;
  }
  AfterStatementWithError();
  return false;
}

// RunStatementWithOnError's work, inlined into the slice's loop: a statement
// that runs clean costs the loop no call of its own. True when the statement
// ran clean and the run goes on running: the caller then needs no look at
// the run state.
// `inTable`: the caller has found CurrentStatement in the statement table.
template <bool inTable>
[[gnu::always_inline]] inline bool RunStatementInSlice() {
  ErrorPending = false;
  if (nextStatementError.empty()) [[likely]] {
    if constexpr (inTable) {
      try {
        RunTableStatement();
      } catch (const std::bad_alloc&) {
        StatementOutOfMemory();
      }
    } else {
      RunCurrentStatement();
    }
  } else {
    RaiseError(nextStatementError);
    nextStatementError.clear();
  }
  return FinishStatementInSlice();
}

// The first of the interrupt tests before each statement: with the
// scheduler's own test in place (`ownTest`, as the slice found it), a run
// with no source that could be due reads a few words inline and skips the
// rest; a test's own hook is always asked.
inline bool InterruptMayBeDue(bool ownTest) { return !ownTest || InterruptMayBePending(); }
inline bool InterruptMayBeDue() { return InterruptMayBeDue(IsInterruptPendingHook == &IsInterruptPending); }

}  // namespace

namespace {

}  // namespace

bool EnterDueInterrupt() {
  if (!(InterruptMayBeDue() && !InInterrupt && IsInterruptPendingHook != nullptr &&
        DispatchInterruptHook != nullptr && InTable(CurrentStatement) && IsInterruptPendingHook()))
    return false;
  // A wait cut short for an interrupt that could not be entered goes on
  // waiting for the time it had left instead of ending early.
  if (DispatchInterruptHook() || InterruptedWait <= 0) return false;
  RunState = kTimedWait;
  WaitUntil = MsClock() + InterruptedWait;
  InterruptedWait = 0;
  return true;
}

bool CutWaitForInterrupt() {
  if (InInterrupt || IsInterruptPendingHook == nullptr || !IsInterruptPendingHook()) return false;
  const int64_t now = MsClock();
  if (now < WaitUntil) InterruptedWait = std::max<int64_t>(1, WaitUntil - now);
  RunState = kRunning;
  return true;
}

void EndNestedSlice() {
  if (simulatedClock) AdvanceSimulatedClock(kSimulatedSliceMs);
  SimulationTick();
}

namespace {

// What comes before a statement when something needs a look: a due
// interrupt is entered, the end of the program ends the run, a breakpoint or
// a finished step pauses it, Trace mode shows the statement. True when the
// slice ends here.
[[gnu::noinline]] bool LookBeforeStatement(DebuggerWatch& watch, bool trace) {
  if (EnterDueInterrupt()) return true;
  if (!InTable(CurrentStatement)) {
    EndProgramRun(u"Program finished");
    return true;
  }
  if (!watch.Careful()) return false;
  if (watch.Breakpoints() && StopsAtBreakpoint()) return true;
  if (watch.Stepping() && Ide().StepFinished()) {
    Ide().PauseProgram();
    return true;
  }
  if (trace) {
    const int line = SourceLineOf(CurrentStatement);
    Ide().ShowCurrentStatement(CurrentStatement);
    Ide().SetStatus(u"Trace: line " + IntToText(line));
  }
  return false;
}

// After a statement that left the running state: a routine that ended back
// in a wait while more are due takes the next one now rather than a slice
// later, so that timers keep their time. True when the slice goes on.
bool GoesOnAfterWait() {
  if (RunState == kTimedWait) CutWaitForInterrupt();
  return RunState == kRunning;
}

}  // namespace

void RunTimeSlice() {
  SimulationTick();
  if (Paused || RunState == kStopped || TickCatchingUp) return;
  if (RunState == kTimedWait) {
    if (MsClock() >= WaitUntil)
      RunState = kRunning;
    else if (!CutWaitForInterrupt())
      return;
  }
  if (RunState != kRunning) return;

  int cap = kSliceStatementCap;
  const bool trace = Ide().TraceMode();
  if (trace) {
    int64_t now = MsClock();
    if (now < TraceNextTime) return;
    TraceNextTime = now + kTraceIntervalMs;
    cap = 1;
  }
  const SliceClock sliceClock;
  DebuggerWatch watch(trace);
  // Only a test puts another interrupt test in place, and never during a slice.
  const bool ownInterruptTest = IsInterruptPendingHook == &IsInterruptPending;
  for (int n = 0; n < cap; ++n) {
    // The look below reads all that the word asks for; what asks for it
    // from here on ends the quiet run that follows.
    TakeLookRequest();
    // One test while no interrupt can be due, the debugger watches nothing
    // and the statement is in the program.
    const bool look = InterruptMayBeDue(ownInterruptTest) || watch.Careful() || !InTable(CurrentStatement);
    if (look) [[unlikely]] {
      if (LookBeforeStatement(watch, trace)) return;
    }
    int ran = CurrentStatement;
    bool clean;
    // A statement that needed no look starts a quiet run when nothing else
    // waits for it either (one after a look runs alone).
    if (!look && nextStatementError.empty() && !OnErrorSkipJustSet && OnErrorSkipCount <= 0 &&
        QuietStatementAhead()) [[likely]] {
      // Statements back to back; the last one run is finished here.
      n += RunQuietStatements(sliceClock.QuietBudget(n, cap)) - 1;
      ran = CurrentStatement;
      clean = FinishStatementInSlice();
    } else {
      clean = RunStatementInSlice<true>();
    }
    ++StepRan;
    ResumeStatement = -1;
    if (!clean && RunState != kRunning && !GoesOnAfterWait()) return;
    if (watch.Careful() && watch.Rows() && StopsForWatchRow(ran)) return;
    if (sliceClock.CapPassed(n)) return;
  }
}

void RaiseAtNextStatement(const Text& message) {
  if (nextStatementError.empty()) nextStatementError = message;
  AskForLook();
}

void ApplyOnError(bool countSkip) {
  if (ErrorPending && (OnErrorIgnore || OnErrorSkipCount > 0)) {
    MmErrNo = 16;
    MmErrMsg = ErrorMessage;
    MmErrLine = SourceLineOf(CurrentStatement);
    ErrorPending = false;
  }
  if (!countSkip) return;
  if (OnErrorSkipJustSet) {
    OnErrorSkipJustSet = false;
  } else if (OnErrorSkipCount > 0) {
    --OnErrorSkipCount;
  }
}

void RunStatementWithOnError() { RunStatementInSlice<false>(); }

namespace {

// Why CONTINUE cannot take the run up now; empty when it can.
Text WhyRunCannotContinue() {
  // (A command-box line that began with no run runs as a run itself.)
  const bool stopped = RunState == kStopped || (CommandBoxActive && CommandBoxStartedIdle);
  if (!stopped) return Paused ? Text() : Text(u"the program is running");
  if (continueStatement == 0) return continueRefusal;
  if (Ide().GetCodeText() != PreparedText) return u"the program has been changed since it stopped";
  return {};
}

// The run CONTINUE asked for goes on: a paused one as Continue takes it up,
// a stopped one from its continue point, held there first so that it takes
// the same way (the keyboard goes where a continued run puts it).
void TakeUpRun() {
  if (!WhyRunCannotContinue().empty()) return;
  if (RunState == kStopped) {
    CurrentStatement = NextStatement = continueStatement;
    ForgetContinuePoint(u"the run was taken up again");
    ConsoleRunStarting();
    Ide().SetConsoleAnswerLine(u"Keys:", true, false);
    RunState = kRunning;
    Paused = true;
  }
  Ide().SetStepMode(0);
  if (Ide().ContinueRun()) return;
  // (Without a debugger nothing holds the run.)
  Paused = false;
  Ide().UpdateBreakButton();
  Ide().SetStatus(kRunningStatus);
}

}  // namespace

void ContinueAtPrompt() {
  const Text why = WhyRunCannotContinue();
  if (!why.empty()) {
    RaiseError(u"Cannot continue: " + why);
    return;
  }
  DeferredAction = kDeferContinue;
}

void EndProgramRun(const Text& status, int continueAt) {
  ForgetContinuePoint(status == TextView(u"Program finished") ? Text(u"the program ran to its end")
                                                              : u"the run ended (" + status + u")");
  // A FUNCTION's statements run inside the expression that called it, which
  // goes with the run: a run that ends inside one cannot be taken up there.
  const Text function = continueAt > 0 ? InnermostFunctionName() : Text();
  if (!function.empty()) ForgetContinuePoint(u"it stopped inside FUNCTION " + function);
  else if (continueAt > 0) continueStatement = continueAt;
  FlushConsoleOutput();
  // What was read of the program before the run was for that run: once it
  // has ended, the views show what the run left.
  DeclaredGlobals.clear();
  ProgramPinUses.clear();
  RefreshPinsInUse();
  ResetRunState();
  Ide().SetConsoleAnswerLine(u"Input:", false, false);
  RunState = kStopped;
  Paused = false;
  Ide().SetStepMode(0);
  Ide().UpdateBreakButton();
  LastEndStatus = status;
  Ide().SetStatus(status);
}

bool StopRunningProgram(const Text& status) {
  if (PreparingProgram) {
    if (preparationStopStatus.empty()) preparationStopStatus = status;
    return false;
  }
  // A command-box line that began idle runs with RunState 1: nothing to stop.
  if (RunState == kStopped || (CommandBoxActive && CommandBoxStartedIdle)) return true;
  FlushConsoleOutput();
  Ide().MarkCurrentLine(0);
  EndProgramRun(status);
  return false;
}

void ReportRunError() {
  int statement = InTable(ErrorStatement) ? ErrorStatement : CurrentStatement;
  int line = SourceLineOf(statement);
  Text message = ErrorMessage;
  FlushConsoleOutput();
  Ide().ShowCurrentStatement(statement);
  EndProgramRun(u"Error in " + LowerCase(LineRefText(line)) + u": " + message, NextStatement);
  Ide().RunErrorReported(LastEndStatus);
  ShowErrorDialog(u"Error", line, StatementTextOf(statement), message);
}

void ReportPreRunError(int sourceLine, const Text& statement, const Text& message) {
  LastEndStatus = u"Error in " + LowerCase(LineRefText(sourceLine)) + u": " + message;
  Ide().MarkCurrentLine(sourceLine);
  Ide().SetStatus(LastEndStatus);
  ShowErrorDialog(u"Error", sourceLine, statement, message);
}

void ShowErrorDialog(const Text& title, int sourceLine, const Text& statement, const Text& message) {
  Text text = LineRefText(sourceLine) + u":\n    " + TrimSpaces(statement) + u"\n\n" + message;
  Ide().ShowMessageBox(text, u"Vantrel - " + title, kBoxError);
}

// ---- Resets -------------------------------------------------------------------

void ResetProgramState() {
  if (RunState != kStopped) return;
  LoseContinuePoint(u"its variables were cleared since it stopped");
  EmptyScopes(false);
  StaticStore.clear();
  ResetPinState();
  PrepareProgramText(Ide().GetCodeText());
  // A fresh program state starts with the options at their defaults (the
  // program's OPTION statements set them when the run reaches them).
  OptionDefault = 0;
  OptionBase = 0;
  OptionExplicit = 0;
  OptionAngleDegrees = false;
  if (StatementCount > 0) {
    CheckMode = true;
    MatchBlocks();
    CheckMode = false;
    ProblemList.clear();  // problems found here are not shown
  }
  PrescanGlobals();
  ScanHardwareUse(1);
  ClearError();
  Ide().RefreshViews();
}

void ResetInterpreterState() {
  LoseContinuePoint(u"its variables were cleared since it stopped");
  EmptyScopes(false);
  StaticStore.clear();
  // What was read of the program goes with it.
  DeclaredGlobals.clear();
  ProgramPinUses.clear();
  for (PinState& pin : PinTable) pin.PinVolts = 0.0;
  ResetPinState();
  Ide().RefreshViews();
}

void ResetRunState() {
  nextStatementError.clear();
  ResetBoardForRun();
  KeyQueue.clear();
  ResetNetworkForRun();
  GraphicsForeColour = 0xFFFFFF;
  GraphicsBackColour = 0;
  CurrentFont = 1;
  FontScale = 1;
  ResetSound();
  ResetDisplay();
  ResetDeviceStateForRun();
  CloseAdc();
  ExecuteActive = false;
  Ide().ClearTraceHistory();
}

void ResetDeviceStateForRun() {
  ResetMathForRun();
  ResetSimulatedMemory();
  SyncPeriod = 0;
  SyncNextTime = 0;
}

void CloseAdc() { CloseAdcDevice(); }

void LoadProgramFromRun(const Text& program, const std::string& path, bool run, bool chain,
                        const Text& commandLine, TextEncoding encoding) {
  // A text past what any program may have is refused before the program
  // stops, as the runner refuses it: the code window would take seconds to
  // show it.
  if (const Text tooLarge = ProgramTooLargeMessage(u"the program", program); !tooLarge.empty())
    return RaiseError(tooLarge);
  // A run a program starts (RUN, CHAIN, FLASH RUN, LOAD ..., R) goes on with
  // what it has added to drive A:.
  const bool carry = run && !CommandBoxActive && RunState != kStopped;
  if (carry) CarryDriveASpace(true);
  // (A load from a flash slot names its slot afterwards.)
  PendingFlashSlot = 0;
  StopRunningProgram(u"Loading a new program");
  if (!Ide().LoadProgramIntoEditor(program, path, encoding)) {
    if (carry) CarryDriveASpace(false);
    RaiseError("Cancelled: the program in the code window was kept");
    return;
  }
  if (!chain) ResetInterpreterState();
  if (run) {
    DeferredAction = kDeferRun;
    DeferredChainKeep = chain;
    PendingCmdLine = commandLine;
  } else if (CommandBoxActive) {
    DeferredAction = kDeferResetProgram;  // the line still runs with RunState 1
  } else {
    ResetProgramState();
  }
}

void RunDeferredAction() {
  int action = DeferredAction;
  bool chainKeep = DeferredChainKeep;
  DeferredAction = kDeferNone;
  DeferredChainKeep = false;
  switch (action) {
    case kDeferRun:
      if (RunState != kStopped) EndProgramRun(u"Stopped");
      ChainKeepVariables = chainKeep;
      RunProgram();
      ChainKeepVariables = false;
      // The run that asked for this one has handed its drive budget on.
      CarryDriveASpace(false);
      return;
    case kDeferEdit:
      if (FocusCodeEditorHook) FocusCodeEditorHook();
      break;
    case kDeferRestartPico:
      ResetPico();
      // Only an OPTION AUTORUN run the restart leaves keeps the budget used.
      if (DeferredAction == kDeferRun) return;
      break;
    case kDeferResetProgram:
      ResetProgramState();
      break;
    case kDeferContinue:
      TakeUpRun();
      break;
    default:
      break;
  }
  CarryDriveASpace(false);
}

void ClearProgram() {
  StopRunningProgram(u"Stopped");
  Ide().ClearEditorProgram();
  DeleteSavedVars();
  ResetInterpreterState();
}

// ---- Text files ---------------------------------------------------------------

namespace {

// Windows-1252 for 0x80 to 0x9F; the rest of the 8-bit range is Latin-1.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Each decoder reads the bytes after a byte-order mark; false when they are
// not exactly text of that kind (an odd byte at the end, an unpaired
// surrogate, a code beyond Unicode), so that no byte is lost on reading.
bool DecodeUtf16(std::string_view b, bool bigEndian, Text& out) {
  if (b.size() % 2 != 0) return false;
  out.reserve(b.size() / 2);
  for (size_t i = 0; i < b.size(); i += 2) {
    auto hi = static_cast<unsigned char>(b[bigEndian ? i : i + 1]);
    auto lo = static_cast<unsigned char>(b[bigEndian ? i + 1 : i]);
    out += static_cast<char16_t>((hi << 8) | lo);
  }
  for (size_t i = 0; i < out.size(); ++i) {
    const bool high = out[i] >= 0xD800 && out[i] <= 0xDBFF;
    if (high && i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] <= 0xDFFF) ++i;
    else if (out[i] >= 0xD800 && out[i] <= 0xDFFF) return false;
  }
  return true;
}

bool DecodeUtf32(std::string_view b, bool bigEndian, Text& out) {
  if (b.size() % 4 != 0) return false;
  out.reserve(b.size() / 4);
  for (size_t i = 0; i < b.size(); i += 4) {
    uint32_t cp = 0;
    for (int k = 0; k < 4; ++k) {
      auto byte = static_cast<unsigned char>(b[i + (bigEndian ? k : 3 - k)]);
      cp = (cp << 8) | byte;
    }
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    AppendUtf16(out, cp);
  }
  return true;
}

// The characters of a program's bytes read as 8-bit text.
std::u16string Decode8Bit(TextView program) {
  std::u16string out;
  out.reserve(program.size());
  for (char16_t c : program) out += (c >= 0x80 && c <= 0x9F) ? kCp1252High[c - 0x80] : c;
  return out;
}

// The byte of a character in 8-bit text (the reverse of Decode8Bit), or -1
// when it has none.
int EightBitCode(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == c) return 0x80 + i;
  return -1;
}

void AppendUnit(std::string& out, uint32_t unit, int bytes, bool bigEndian) {
  for (int k = 0; k < bytes; ++k) {
    int shift = 8 * (bigEndian ? bytes - 1 - k : k);
    out += static_cast<char>((unit >> shift) & 0xFF);
  }
}

bool StartsWith(std::string_view b, std::string_view mark) { return b.substr(0, mark.size()) == mark; }

// The text after a byte-order mark of that encoding; false when the bytes
// do not start with the mark or are not exactly text of its kind.
bool DecodeMarked(std::string_view bytes, std::string_view mark, TextEncoding kind, std::string& text) {
  if (!StartsWith(bytes, mark)) return false;
  std::string_view rest = bytes.substr(mark.size());
  switch (kind) {
    case TextEncoding::kUtf8:
      if (!IsValidUtf8(rest)) return false;
      text = rest;
      return true;
    case TextEncoding::kUtf16Le:
    case TextEncoding::kUtf16Be:
    case TextEncoding::kUtf32Le:
    case TextEncoding::kUtf32Be: {
      const bool big = kind == TextEncoding::kUtf16Be || kind == TextEncoding::kUtf32Be;
      std::u16string characters;
      const bool wide = kind == TextEncoding::kUtf32Le || kind == TextEncoding::kUtf32Be;
      if (!(wide ? DecodeUtf32(rest, big, characters) : DecodeUtf16(rest, big, characters))) return false;
      text = Utf16ToUtf8(characters);
      return true;
    }
    case TextEncoding::kEightBit: break;
  }
  return false;
}

// The line end the text's first line ends with; CR LF for a text of one line.
LineEnding FirstLineEnding(std::string_view text) {
  const size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos) return LineEnding::kCrLf;
  if (text[at] == '\n') return LineEnding::kLf;
  return at + 1 < text.size() && text[at + 1] == '\n' ? LineEnding::kCrLf : LineEnding::kCr;
}

}  // namespace

// The byte-order mark decides the encoding; without one the bytes are UTF-8
// when they are valid UTF-8 and 8-bit text otherwise. Bytes that are not
// exactly text of the kind their mark names are 8-bit text too (the mark
// included), so that every byte is kept and written back as it was. The
// text is the program's bytes, as a board holds them: a UTF-8 or 8-bit
// file's own bytes, UTF-16 and UTF-32 as UTF-8. Line ends become LF.
Text DecodeTextFileBytes(std::string_view bytes, TextEncoding* encoding, LineEnding* lineEnding) {
  using namespace std::string_view_literals;
  // The UTF-32 LE mark comes before the UTF-16 LE one it starts with; a
  // UTF-16 LE text whose first character is NUL is no UTF-32 and is then
  // taken as UTF-16 LE.
  static const std::pair<std::string_view, TextEncoding> kMarks[] = {
      {"\xEF\xBB\xBF"sv, TextEncoding::kUtf8},         {"\xFF\xFE\x00\x00"sv, TextEncoding::kUtf32Le},
      {"\x00\x00\xFE\xFF"sv, TextEncoding::kUtf32Be}, {"\xFF\xFE"sv, TextEncoding::kUtf16Le},
      {"\xFE\xFF"sv, TextEncoding::kUtf16Be}};
  for (const auto& [mark, kind] : kMarks) {
    std::string text;
    if (DecodeMarked(bytes, mark, kind, text)) {
      if (encoding) *encoding = kind;
      if (lineEnding) *lineEnding = FirstLineEnding(text);
      return BytesToText(LfLineEnds(text));
    }
  }
  if (encoding) *encoding = IsValidUtf8(bytes) ? TextEncoding::kUtf8 : TextEncoding::kEightBit;
  if (lineEnding) *lineEnding = FirstLineEnding(bytes);
  return BytesToText(LfLineEnds(bytes));
}

std::string EncodeTextFileBytes(TextView text, TextEncoding encoding, LineEnding lineEnding) {
  std::string bytes;
  const bool big = encoding == TextEncoding::kUtf16Be || encoding == TextEncoding::kUtf32Be;
  int unit = 1;
  if (encoding == TextEncoding::kUtf16Le || encoding == TextEncoding::kUtf16Be) unit = 2;
  if (encoding == TextEncoding::kUtf32Le || encoding == TextEncoding::kUtf32Be) unit = 4;
  if (unit > 1) AppendUnit(bytes, 0xFEFF, unit, big);
  bytes.reserve(bytes.size() + (text.size() + text.size() / 16) * size_t(unit));
  // A line at a time: UTF-8 and 8-bit text are the bytes themselves; UTF-16
  // and UTF-32 hold the characters the bytes show.
  auto line = [&](TextView part) {
    if (unit == 1) {
      bytes += TextToBytes(part);
      return;
    }
    const std::u16string characters = TextAsUtf16(part);
    if (unit == 2) {
      for (char16_t c : characters) AppendUnit(bytes, c, 2, big);
      return;
    }
    for (size_t k = 0; k < characters.size(); ++k) AppendUnit(bytes, Utf16CodePoint(characters, k), 4, big);
  };
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    if (!end && text[i] != u'\r' && text[i] != u'\n') continue;
    line(text.substr(start, i - start));
    if (end) break;
    if (lineEnding != LineEnding::kLf) AppendUnit(bytes, u'\r', unit, big);
    if (lineEnding != LineEnding::kCr) AppendUnit(bytes, u'\n', unit, big);
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  return bytes;
}

bool ProgramBytesOf(TextView editorText, TextEncoding encoding, Text& bytes, size_t* firstUnwritable) {
  if (encoding != TextEncoding::kEightBit) {
    bytes.assign(editorText);
    return true;
  }
  bytes.clear();
  bytes.reserve(editorText.size());
  for (size_t i = 0; i < editorText.size(); ++i) {
    char32_t character = 0;
    const size_t len = Utf8CharLength(editorText, i, &character);
    if (len == 0) {
      bytes += editorText[i];
      continue;
    }
    const int code = character <= 0xFFFF ? EightBitCode(char16_t(character)) : -1;
    if (code < 0) {
      if (firstUnwritable) *firstUnwritable = i;
      bytes.assign(editorText);
      return false;
    }
    bytes += static_cast<char16_t>(code);
    i += len - 1;
  }
  return true;
}

Text EditorTextOf(TextView program, TextEncoding encoding) {
  if (encoding != TextEncoding::kEightBit) return Text(program);
  return BytesToText(Utf16ToUtf8(Decode8Bit(program)));
}

const char* TextEncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8: return "UTF-8";
    case TextEncoding::kUtf16Le: return "UTF-16 LE";
    case TextEncoding::kUtf16Be: return "UTF-16 BE";
    case TextEncoding::kUtf32Le: return "UTF-32 LE";
    case TextEncoding::kUtf32Be: return "UTF-32 BE";
    case TextEncoding::kEightBit: return "8-bit";
  }
  return "UTF-8";
}

Text ReadTextFile(const std::string& path, bool& success, TextEncoding* encoding, LineEnding* lineEnding) {
  success = false;
  if (path.empty()) return {};
  // Only a plain file is read (a folder or a device is "not found"), and
  // never more than a program could sensibly be.
  // Opened without blocking: a pipe or device must not hang the caller.
  std::FILE* file = OpenRegularFile(path, DriveAccess::kRead);
  if (file == nullptr) return {};
  struct stat st {};
  if (::fstat(fileno(file), &st) != 0 || uint64_t(st.st_size) > kMaxTextFileBytes) {
    std::fclose(file);
    return {};
  }
  const auto size = uint64_t(st.st_size);
  std::string bytes(static_cast<size_t>(size), '\0');
  const size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return {};
  bytes.resize(got);
  success = true;
  return DecodeTextFileBytes(bytes, encoding, lineEnding);
}

bool TextFileTooLarge(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const auto size = std::filesystem::file_size(path, ec);
  return !ec && size > kMaxTextFileBytes;
}

Text ProgramTooLargeMessage(const Text& name, TextView text) {
  if (int64_t(text.size()) <= kMaxProgramChars) return {};
  return u"Program too large: " + name + u" has " + IntToText(int64_t(text.size())) + u" characters (at most " +
         IntToText(kMaxProgramChars) + u")";
}

Text UnreadableFileMessage(const std::string& path, const Text& name) {
  if (IsOddDriveEntry(path)) return name + u" is not a regular file";
  if (TextFileTooLarge(path))
    return u"File too large: " + name + u" (at most " + IntToText(int64_t(kMaxTextFileBytes)) + u" bytes)";
  return u"File not found: " + name;
}

int64_t TextByteSizeCrLf(TextView text) {
  return int64_t(text.size()) + std::count(text.begin(), text.end(), u'\n');
}

Text FormatWordList(TextView words) {
  std::vector<Text> list;
  size_t start = 0;
  for (size_t i = 0; i <= words.size(); ++i) {
    if (i == words.size() || words[i] == u'|') {
      Text w = TrimSpaces(words.substr(start, i - start));
      if (!w.empty() && !EqualsNoCase(w, u"REM")) list.push_back(std::move(w));
      start = i + 1;
    }
  }
  std::stable_sort(list.begin(), list.end(), [](const Text& a, const Text& b) {
    Text ua = UpperCase(a), ub = UpperCase(b);
    return ua != ub ? ua < ub : a < b;
  });
  Text out, line;
  const Text* previous = nullptr;
  for (const Text& w : list) {
    if (previous != nullptr && *previous == w) continue;
    previous = &w;
    if (line.empty()) {
      line = u"    " + w;
    } else if (line.size() + w.size() >= 69) {
      out += line + u"\r\n";
      line = u"    " + w;
    } else {
      line += u", " + w;
    }
  }
  if (!line.empty()) out += line + u"\r\n";
  return out;
}

void ResetRunControl() {
  RunState = kStopped;
  Paused = false;
  WaitUntil = InterruptedWait = TimerBase = 0;
  StepRan = 0;
  ResumeStatement = -1;
  TraceNextTime = 0;
  PreparedText.clear();
  CheckMode = ChainKeepVariables = BootselMode = false;
  CmdLine.clear();
  CmdLineErased = false;
  PendingCmdLine.clear();
  ProgramFlashSlot = PendingFlashSlot = 0;
  CurrentStatement = NextStatement = 0;
  DeferredAction = kDeferNone;
  DeferredChainKeep = false;
  MmErrNo = 0;
  MmErrMsg.clear();
  MmErrLine = 0;
  OnErrorIgnore = false;
  OnErrorSkipCount = 0;
  OnErrorSkipJustSet = false;
  InInterrupt = InterruptViaLabel = false;
  PrepareProblemLine = 0;
  PrepareProblemMessage.clear();
  LastEndStatus.clear();
  ForgetContinuePoint(u"no program has been stopped");
}
