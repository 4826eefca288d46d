// Run control: starting, driving and ending a run of the prepared program,
// the run state the statements and the main loop share, the resets that give
// each run a clean interpreter and board, and reading program text files.
#pragma once
#include <cstdint>
#include <string>

#include "interp/program/run_state.h"
#include "interp/program/text.h"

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
