// The state of a run that every layer of the interpreter reads: whether a
// program runs, which statement runs and which runs next, ON ERROR's state,
// the interrupt flags, the loader's pre-run problem and the millisecond
// clock. Run control (interp/run/runctl.h) starts, drives and ends runs.
#pragma once
#include <atomic>
#include <cstdint>

#include "interp/program/text.h"

// ---- The look between statements ------------------------------------------
// Statements run back to back (see RunQuietStatements) reading one word
// between them: it is non-zero whenever something the run loop's full look
// reads may need handling. Every writer of what that look reads sets it, each
// through its own setter: RaiseError, the run state leaving kRunning, an
// interrupt source falling due, the debugger's or time-out's request
// (IdeLink::AskRunLoopAgain, from any thread), an element binding or a
// single-line IF part waiting, TRACE ON, ON ERROR SKIP, ON KEY, the clock
// moving. The run loop clears it (TakeLookRequest) just before its full look,
// so that nothing set after that look is missed.
inline std::atomic<uint32_t> LookWord{0};
// Release: a request from another thread is seen with what it announces.
inline void AskForLook() { LookWord.store(1, std::memory_order_release); }
// The word's value when a single-line IF's part waits to go on and nothing
// else asked: a quiet run takes that statement itself (see
// RunQuietStatements). Set beside any other request (an AskForLook from
// another thread may overwrite it: the full look then finds the part).
constexpr uint32_t kLookPartResume = 2;
inline void AskForPartResume() { LookWord.fetch_or(kLookPartResume, std::memory_order_acq_rel); }
// Clears the word when the part's wait is all it holds; false when anything
// else asked meanwhile (the full look must then run).
inline bool TakePartResumeRequest() {
  uint32_t expected = kLookPartResume;
  return LookWord.compare_exchange_strong(expected, 0, std::memory_order_acq_rel);
}
inline bool LookAsked() { return LookWord.load(std::memory_order_acquire) != 0; }
// Clears the word before a full look. The exchange orders the clear before
// the look's reads, so a request made on another thread meanwhile is either
// seen by the look or left in the word.
inline void TakeLookRequest() {
  if (LookWord.load(std::memory_order_relaxed) != 0) LookWord.exchange(0, std::memory_order_acq_rel);
}

// A flag the full look reads (an interrupt source's due flag, an element
// binding in force): setting it asks for a look, whoever sets it. One byte,
// so that a block of them is read a word at a time.
class LookFlag {
 public:
  operator bool() const { return set_; }
  LookFlag& operator=(bool set) {
    set_ = set;
    if (set) AskForLook();
    return *this;
  }

 private:
  bool set_ = false;
};

// ---- Run state ----------------------------------------------------------
enum RunStateCode { kStopped = 0, kRunning = 1, kTimedWait = 2, kWaitingInput = 3 };

// The run state: any change away from running (END, STOP, an error's stop, a
// wait, INPUT) asks the run loop for a look, whoever makes it.
class RunStateCell {
 public:
  constexpr explicit RunStateCell(int value) : value_(value) {}
  operator int() const { return value_; }
  RunStateCell& operator=(int value) {
    value_ = value;
    if (value != kRunning) AskForLook();
    return *this;
  }
  RunStateCell(const RunStateCell&) = delete;
  RunStateCell& operator=(const RunStateCell&) = delete;

 private:
  int value_;
};

// The status while a program runs: where typed keys go, how to stop it.
inline constexpr char16_t kWaitingInputStatus[] = u"Waiting for input: type it in the console and press Enter";
inline constexpr char16_t kRunningStatus[] = u"Running: keys go to the program (Break: Ctrl+C in the console, Esc elsewhere; Shift+F5 = Stop)";

extern RunStateCell RunState;   // a RunStateCode
extern bool Paused;             // the debugger holds the program
extern int64_t WaitUntil;       // ms-clock time at which a timed wait ends
extern int64_t InterruptedWait; // ms left of a wait an interrupt cut short
extern int64_t TimerBase;       // ms-clock time at which the run started
extern int StepRan;             // statements run since the current step began
extern int ResumeStatement;     // statement a breakpoint last stopped at, -1 none
// A breakpoint on a line of the statement: the one it starts on, or one it
// goes on into (joined with " _") where no other statement starts.
bool StatementHasBreakpoint(int statement);
extern int64_t TraceNextTime;   // Trace runs nothing before this time
extern Text PreparedText;       // the editor text the statement table came from
extern bool CheckMode;          // preparing only to find errors
extern bool ChainKeepVariables; // this run keeps globals and pins (CHAIN)
extern Text CmdLine;            // MM.CMDLINE$
extern bool CmdLineErased;      // ERASE MM.CMDLINE$ removed it in this run
extern Text PendingCmdLine;     // command line for the next run
// The flash slot the running program was loaded from (FLASH RUN, FLASH CHAIN,
// FLASH LOAD, OPTION AUTORUN n), 0 when it came from anywhere else: MM.INFO(FLASH).
// A load from a slot sets the pending one, which the next run takes.
extern int ProgramFlashSlot;
extern int PendingFlashSlot;
extern bool BootselMode;        // the simulated Pico sits in BOOTSEL mode

// The statement being run and the one to run after it (jumps overwrite it).
extern int CurrentStatement;
extern int NextStatement;
// Set by every jump, whatever its target (the statement after included): a
// single-line IF's part stops at the piece that set it.
extern bool JumpTaken;


// Work a statement leaves for the main loop.
enum DeferredActionCode {
  kDeferNone = 0,
  kDeferRun = 1,          // run from the start (DeferredChainKeep: as CHAIN)
  kDeferEdit = 2,         // bring the code editor forward
  kDeferRestartPico = 3,  // restart the simulated Pico
  kDeferResetProgram = 4, // ResetProgramState
  kDeferContinue = 5      // take up the stopped or paused run (CONTINUE)
};
extern int DeferredAction;
extern bool DeferredChainKeep;
// Carries out and clears the one pending DeferredAction: the IDE's main loop
// and the headless driver both call it after each pass.
void RunDeferredAction();
// The hook that brings the code editor forward for EDIT (the window code
// sets it; without windows it does nothing).
using EditorFocusHook = void (*)();
extern EditorFocusHook FocusCodeEditorHook;

// ---- ON ERROR state -------------------------------------------------------
extern int MmErrNo;
extern Text MmErrMsg;
extern int MmErrLine;
extern bool OnErrorIgnore;
extern int OnErrorSkipCount;
extern bool OnErrorSkipJustSet;
// Counts the ON ERROR statements run: a FUNCTION's statements count a SKIP
// only when the FUNCTION set it (a caller's SKIP counts its call as one).
extern uint64_t OnErrorSettings;

// ---- Interrupt flags the run clears (the scheduler sets them) -------------
extern bool InInterrupt;
extern bool InterruptViaLabel;

// The interrupt scheduler's test and entry (tests may put their own in; null
// means no interrupt is ever pending).
using InterruptTest = bool (*)();
extern InterruptTest IsInterruptPendingHook;
extern InterruptTest DispatchInterruptHook;

// ---- Pre-run problems found by the loader -------------------------------
// The loader files one problem here while it prepares the program (first one
// wins; 0 / empty = none). RunProgram reports it before the run starts.
extern int PrepareProblemLine;
extern Text PrepareProblemMessage;

// The status text the last run ended with (or its pre-run error).
extern Text LastEndStatus;

// ---- The millisecond clock ----------------------------------------------
// One ms counter for the whole application. Normally it follows the steady
// system clock; tests and the headless driver switch it to a simulated clock
// that only moves when they advance it.
int64_t MsClock();
void UseSimulatedClock(int64_t startMs);
void UseRealClock();
bool SimulatedClockInUse();
void AdvanceSimulatedClock(int64_t ms);
void SetSimulatedClock(int64_t ms);
// Takes ms off the clock from now on (either clock): the board's time
// stands still while the simulation catches up. Choosing a clock undoes it.
void HoldMsClock(int64_t ms);

// ---- Slice limits ---------------------------------------------------------
constexpr int kSliceStatementCap = 2000;
constexpr int64_t kSliceTimeCapMs = 20;  // the slice ends after more than this
constexpr int64_t kTraceIntervalMs = 250;

// What a host moves the simulated clock by after each slice of statements.
constexpr int64_t kSimulatedSliceMs = 1;
