// Run control: starting, driving and ending a run of the prepared program,
// the run state the statements and the main loop share, the resets that give
// each run a clean interpreter and board, and reading program text files.
#pragma once
#include <cstdint>
#include <string>

#include "interp/text/text.h"

// ---- Run state ----------------------------------------------------------
enum RunStateCode { kStopped = 0, kRunning = 1, kTimedWait = 2, kWaitingInput = 3 };

// The status while a program runs: where typed keys go, how to stop it.
inline constexpr char16_t kWaitingInputStatus[] = u"Waiting for input: type it in the console and press Enter";
inline constexpr char16_t kRunningStatus[] = u"Running: keys go to the program (Break: Ctrl+C in the console, Esc elsewhere; Shift+F5 = Stop)";

extern int RunState;            // a RunStateCode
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

// Statements run back to back while nothing needs a look around them (see
// RunQuietStatements). What can start needing one in the middle of such a
// run and is not read between every two statements anyway sets this: TRACE
// ON, ON ERROR SKIP, an error left for the next statement, a network message
// queued, the clock moving. The run loop clears it as it starts the next
// quiet run.
extern bool LookAsked;
inline void AskForLook() { LookAsked = true; }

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

// ---- Operations -------------------------------------------------------------
bool RunProgram();
// True while RunProgram prepares a program (check, statement table, blocks,
// globals): a stop asked for meanwhile ends the preparation.
extern bool PreparingProgram;
// The preparation passes call this for each line or statement: every 20 ms
// it serves window events (so Stop and the driver's time-out are seen), and
// it gives true once a stop was asked for, when the pass should end early.
bool PreparationStopped();
void RunTimeSlice();
void RunStatementWithOnError();
// A FUNCTION's statements run in a loop of their own inside one statement of
// the main loop. These give that loop the main loop's work around its
// statements, so the clock runs and interrupts fire there as in a SUB.
// Before a statement: a due interrupt is entered, as the slice enters one;
// true when the run waits again instead (a wait cut short for an interrupt
// that could not be entered goes on for the time it had left).
bool EnterDueInterrupt();
// During a timed wait: an interrupt due (none running) ends the wait now, the
// time it had left kept in InterruptedWait for the routine's end; true then.
bool CutWaitForInterrupt();
// After a slice's worth of statements: the board's clock step, and on the
// simulated clock the move a host makes after each slice.
void EndNestedSlice();
// An error a time slice's board tick found (a sound that stopped
// responding): the next statement to run raises it instead of running, so
// ON ERROR and the error report treat it as that statement's error.
void RaiseAtNextStatement(const Text& message);
// After a statement ran (also inside a FUNCTION): an error ON ERROR IGNORE or
// SKIP takes is cleared and noted for MM.ERRNO, and with countSkip a SKIP
// counts the statement.
void ApplyOnError(bool countSkip = true);
// Ends the run. `continueAt`: the statement CONTINUE at the prompt takes the
// run up at (END, an error, Stop), 0 where the run cannot be taken up.
void EndProgramRun(const Text& status, int continueAt = 0);
bool StopRunningProgram(const Text& status);
// CONTINUE typed at the prompt: raises why the run cannot be taken up, or
// leaves the main loop to take it up (kDeferContinue) where it stopped.
void ContinueAtPrompt();
void ReportRunError();
void ShowErrorDialog(const Text& title, int sourceLine, const Text& statement, const Text& message);
// A pre-run error (block matching, loader problems): status, mark, dialog.
void ReportPreRunError(int sourceLine, const Text& statement, const Text& message);
// The loader's problem with `text` (PrepareProblemLine/Message), told as
// ReportPreRunError does.
void ReportPrepareProblem(const Text& text);
void ResetProgramState();
void ResetInterpreterState();
void ResetRunState();
void ResetDeviceStateForRun();
void CloseAdc();
// The encoding is the one the program's file was read in.
void LoadProgramFromRun(const Text& program, const std::string& path, bool run, bool chain,
                        const Text& commandLine, TextEncoding encoding = TextEncoding::kUtf8);
void ClearProgram();

// Largest text file read whole (programs, the library): 16 MB.
constexpr uint64_t kMaxTextFileBytes = 16u << 20;
// The whole text of a file with its encoding detected (DecodeTextFileBytes):
// the program's bytes, line ends LF; lineEnding, when given, gets the line
// end the file's first line ends with.
Text ReadTextFile(const std::string& path, bool& success, TextEncoding* encoding = nullptr,
                  LineEnding* lineEnding = nullptr);
// A plain file too large for ReadTextFile: callers say so rather than that
// it is missing.
bool TextFileTooLarge(const std::string& path);
// "File too large: NAME (at most ... bytes)", or "File not found: NAME" when
// the file cannot be read for any other reason.
Text UnreadableFileMessage(const std::string& path, const Text& name);
// The most characters a program may have to be run or loaded. A board keeps
// its program in flash slots of 128 KB; the text may be a few times that
// before it is tokenised, so 1 MiB holds any program a board can take, and
// keeps what a program costs to prepare (its statement table, decodes,
// labels and DATA items, a few hundred bytes a statement) well within the
// memory a program may use.
constexpr int64_t kMaxProgramChars = int64_t(1) << 20;
// "Program too large: NAME has N characters (at most 1048576)" for a text
// past kMaxProgramChars, else empty.
Text ProgramTooLargeMessage(const Text& name, TextView text);
// Decoding of the bytes alone (what ReadTextFile does after reading).
Text DecodeTextFileBytes(std::string_view bytes, TextEncoding* encoding = nullptr, LineEnding* lineEnding = nullptr);
// A program's bytes as a file in that encoding: every line end (CR LF, CR
// or LF) becomes the one given, CR LF unless told; UTF-16 and UTF-32 start
// with their byte-order mark and hold the characters the bytes show (as the
// console shows them), UTF-8 and 8-bit text are the bytes themselves.
std::string EncodeTextFileBytes(TextView text, TextEncoding encoding, LineEnding lineEnding = LineEnding::kCrLf);
// The editor holds a program as characters (its text here is their UTF-8);
// a program read as 8-bit text runs, and is saved, as the one byte of each
// character. False when a character has no 8-bit code: the index of its
// first byte goes to firstUnwritable and bytes gets the UTF-8 as it is.
// Any other encoding's program is its UTF-8.
bool ProgramBytesOf(TextView editorText, TextEncoding encoding, Text& bytes, size_t* firstUnwritable = nullptr);
// The characters the editor shows for a program's bytes (their UTF-8): the
// reverse of ProgramBytesOf.
Text EditorTextOf(TextView program, TextEncoding encoding);
// The encoding's name for messages ("UTF-8", "UTF-16 LE", "8-bit").
const char* TextEncodingName(TextEncoding encoding);
int64_t TextByteSizeCrLf(TextView text);
Text FormatWordList(TextView words);

// Test support: every global of this module back to its start value.
void ResetRunControl();
