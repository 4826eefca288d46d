// The one way the interpreter reaches the IDE. The application implements it
// with its windows, the headless driver with standard output; the default
// link does nothing, so the core runs without any IDE at all.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "interp/program/run_state.h"
#include "interp/program/text.h"
#include "interp/run/trace.h"

// Message box answers and flags.
enum MessageBoxAnswer { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };
enum MessageBoxFlags {
  kBoxOk = 0,
  kBoxYesNo = 4,
  kBoxError = 16,
  kBoxQuestion = 32,
  kBoxWarning = 48,
  kBoxInformation = 64
};

class IdeLink {
 public:
  virtual ~IdeLink() = default;

  // Console text (the model lives in console_model; these mirror it).
  // A new last line; scroll is false for the empty lines a row write adds
  // below the end, which leave the view where it is.
  virtual void ConsoleLineAppended(const Text& line, bool scroll = true) {}
  virtual void ConsoleLineChanged(int row, const Text& line) {}
  // Called before the oldest line leaves the 2,000-line console.
  virtual void ConsoleOldestLineDropped(const Text& line) {}
  virtual void ConsoleCleared() {}
  virtual void ShowConsoleWindow(bool visible) {}
  // The answer line under the console: label ("Input:" / "Keys:"), enabled,
  // emptied, focused.
  virtual void SetConsoleAnswerLine(const Text& label, bool enabled, bool focus) {}
  // Whether the console acts on the VT100 sequences of the program's output
  // (a window does; a capture of the output passes them on as text).
  virtual bool ConsoleIsTerminal() { return true; }

  // Status bar: the message field and the "Last output: " field.
  virtual void SetStatus(const Text& text) {}
  // A notice that stays after every status text until the next run starts.
  virtual void SetStatusNotice(const Text& notice) {}
  virtual void SetOutputStatus(const Text& text) {}
  // The system's message box; returns a MessageBoxAnswer.
  virtual int ShowMessageBox(const Text& text, const Text& title, int flags) { return kAnswerOk; }

  // Editor.
  virtual Text GetCodeText() { return {}; }
  // Puts a new program into the editor (after offering to save the old one);
  // false when the user keeps the old program. The encoding is the one its
  // file was read in, which saving it keeps.
  virtual bool LoadProgramIntoEditor(const Text& text, const std::string& path, TextEncoding encoding) {
    return true;
  }
  // NEW: empty editor, no file, no breakpoints, title updated.
  virtual void ClearEditorProgram() {}
  // Offers to save a modified program (NEW); false when the user cancels.
  virtual bool ConfirmSaveChanges() { return true; }
  // The code window's file (empty when untitled) and the encoding the
  // program is written in.
  virtual std::string ProgramFilePath() { return {}; }
  virtual TextEncoding ProgramEncoding() { return TextEncoding::kUtf8; }
  // SAVE gave the untitled program a file: it becomes the code window's file
  // (path, encoding, file stamp, saved text, modified flag cleared, title).
  virtual void AdoptSavedProgramFile(const std::string& path, const Text& text, TextEncoding encoding) {}

  // Debugger.
  // Whether any line may hold a breakpoint: when none can, the run loop does
  // not ask line by line. A link that does not know says true.
  virtual bool HasBreakpoints() { return true; }
  virtual bool LineHasBreakpoint(int sourceLine) { return false; }
  virtual void PauseProgram() {}
  virtual bool ContinueRun() { return false; }
  virtual int StepMode() { return 0; }
  virtual void SetStepMode(int mode) {}
  virtual bool StepFinished() { return false; }
  virtual void ShowCurrentStatement(int statement) {}
  virtual void MarkCurrentLine(int sourceLine) {}
  virtual void UpdateBreakButton() {}
  virtual bool WatchActive() { return false; }
  // Row (1 to 3) that fired, 0 for none; its message for the status bar.
  virtual int TestWatchConditions() { return 0; }
  virtual Text WatchMessage(int row) { return {}; }
  virtual void SetWatchStopLight(int row) {}
  virtual void ResetWatchRows() {}
  // Trace: these three forward to the interpreter's trace module (interp/
  // trace.h), which callers may also use directly.
  virtual bool TraceMode() { return ::TraceMode; }
  virtual void RecordTraceLine(int sourceLine) { ::RecordTraceLine(sourceLine); }
  // Run-state reset of the trace (the history itself is kept).
  virtual void ClearTraceHistory() { ResetTraceRunState(); }
  // The Trace menu tick and toolbar button follow Trace mode.
  virtual void TraceModeChanged(bool on) {}

  // A run ended in an error (the status text, "Error in line 10: ..."):
  // the IDE's console shows it as a board's console does.
  virtual void RunErrorReported(const Text& status) {}

  // A run has been prepared and is about to start: the IDE shows the
  // windows the program uses (the console, its modules' windows).
  virtual void RunStarting() {}

  // Views that show the program's state (pins in use, variables, servos...).
  virtual void RefreshViews() {}
  // The main window becomes the active window again (after showing the
  // console for a command-box line).
  virtual void ActivateMainWindow() {}
  // Program commands' windows: AUTOSAVE (crunch / append flags) and the Pico
  // Device window (UPDATE FIRMWARE shows it).
  virtual void OpenAutosaveWindow(bool crunch, bool append) {}
  virtual void ShowPicoDeviceWindow(bool show) {}
  // Whether an INPUT inside a FUNCTION that an expression calls can wait for
  // its answer in a nested loop: the event pump brings the answer (or Stop).
  // A link whose pump cannot keeps such an INPUT refused.
  virtual bool PumpBringsAnswers() { return false; }
  // Window events, for waits nested inside a statement. The debugger's state
  // (breakpoints, watch rows, the step mode) changes only while events are
  // served, so every pump tells the run loop to ask for it again.
  void PumpEvents() {
    AskRunLoopAgain();
    ServeEvents();
  }
  // The run loop asks the link's debugger state (HasBreakpoints, WatchActive,
  // StepMode) at the start of a slice and, before a statement, again only
  // once this was called: serving events calls it, and so does a link whose
  // step test changes with the time (from its clock thread: it is safe on
  // any thread). It asks for a look between statements too.
  static void AskRunLoopAgain() {
    askAgain_.store(true, std::memory_order_relaxed);
    AskForLook();
  }
  // Whether the debugger state is to be asked again; the run loop clears it
  // when it asks.
  static bool AskedAgain() { return askAgain_.load(std::memory_order_relaxed); }
  static void ClearAskAgain() { askAgain_.store(false, std::memory_order_relaxed); }

 protected:
  virtual void ServeEvents() {}

 private:
  static inline std::atomic<bool> askAgain_{false};
};

namespace ide_link_detail {
extern IdeLink* currentLink;
}  // namespace ide_link_detail

// Asked around every statement, so it is inlined.
inline IdeLink& Ide() { return *ide_link_detail::currentLink; }
// nullptr puts the default (silent) link back.
void SetIdeLink(IdeLink* link);
