// The interpreter's way into the windows.
#pragma once
#include "interp/run/ide_link.h"

// Holds no state of its own. Most methods hand over to a global function, often of the same name;
// the :: in their bodies is needed there, since the bare name would mean the method itself. Text
// is turned into UTF-8 on the way to the status bar and message boxes.
class GuiIdeLink : public IdeLink {
 public:
  void ConsoleLineAppended(const Text& line, bool scroll) override;
  void ConsoleLineChanged(int row, const Text& line) override;
  void ConsoleOldestLineDropped(const Text& line) override;
  void ConsoleCleared() override;
  void ShowConsoleWindow(bool visible) override;
  // Each call empties the answer box, whether it is being enabled or disabled, and does nothing
  // while the control does not exist.
  void SetConsoleAnswerLine(const Text& label, bool enabled, bool focus) override;
  void SetStatus(const Text& text) override;
  void SetStatusNotice(const Text& notice) override;
  void SetOutputStatus(const Text& text) override;
  int ShowMessageBox(const Text& text, const Text& title, int flags) override;
  Text GetCodeText() override;
  bool LoadProgramIntoEditor(const Text& text, const std::string& path, TextEncoding encoding) override;
  void ClearEditorProgram() override;
  bool ConfirmSaveChanges() override;
  std::string ProgramFilePath() override;
  TextEncoding ProgramEncoding() override;
  void AdoptSavedProgramFile(const std::string& path, const Text& text, TextEncoding encoding) override;

  bool HasBreakpoints() override;
  bool LineHasBreakpoint(int sourceLine) override;
  void PauseProgram() override;
  // True when the debugger's own ContinueRun returns 0; only then is the keyboard moved.
  bool ContinueRun() override;
  int StepMode() override;
  void SetStepMode(int mode) override;
  bool StepFinished() override;
  void ShowCurrentStatement(int statement) override;
  void MarkCurrentLine(int sourceLine) override;
  void UpdateBreakButton() override;
  bool WatchActive() override;
  int TestWatchConditions() override;
  Text WatchMessage(int row) override;
  // Rows count from 1 here and from 0 in the function called, so row 3 arrives as 2.
  void SetWatchStopLight(int row) override;
  void ResetWatchRows() override;
  void TraceModeChanged(bool on) override;

  void RunErrorReported(const Text& status) override;
  // Scans the program before opening windows, because the opening reads the flags the scan sets.
  void RunStarting() override;
  void RefreshViews() override;
  void ActivateMainWindow() override;
  void OpenAutosaveWindow(bool crunch, bool append) override;
  void ShowPicoDeviceWindow(bool show) override;
  bool PumpBringsAnswers() override { return true; }
  void ServeEvents() override;
};

// The application's link (the debugger's editor hooks are set on the way).
GuiIdeLink& TheGuiLink();
