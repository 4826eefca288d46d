// A stand-in IDE and a clean interpreter for the command box, program
// command and trace tests.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/services.h"
#include "interp/run/commandbox.h"
#include "interp/statements/loops.h"
#include "interp/run/trace.h"
#include "support/program_run.h"

// The scripted IDE plus the editor's file handling, the autosave and Pico
// windows and the trace marks.
struct FakeIde : ScriptedIde {
  bool cancelSave = false;
  int cleared = 0;
  bool autosaveCrunch = false, autosaveAppend = false;
  int autosaveOpened = 0;
  bool picoShown = false;
  std::string adoptedPath;
  std::vector<bool> traceTicks;
  std::vector<int> markedLines;

  // These tests set no breakpoints, not even on line 0.
  bool LineHasBreakpoint(int) override { return false; }
  void ClearEditorProgram() override {
    ++cleared;
    program.clear();
    programPath.clear();
  }
  bool ConfirmSaveChanges() override { return !cancelSave; }
  std::string ProgramFilePath() override { return programPath; }
  void AdoptSavedProgramFile(const std::string& path, const Text&, TextEncoding encoding) override {
    adoptedPath = path;
    programPath = path;
    programEncoding = encoding;
  }
  void OpenAutosaveWindow(bool crunch, bool append) override {
    ++autosaveOpened;
    autosaveCrunch = crunch;
    autosaveAppend = append;
  }
  void ShowPicoDeviceWindow(bool show) override { picoShown = show; }
  void TraceModeChanged(bool on) override { traceTicks.push_back(on); }
  void MarkCurrentLine(int line) override { markedLines.push_back(line); }
};

class ProgCmdTest : public ProgramRunTest<FakeIde> {
 protected:
  std::filesystem::path folder;
  std::filesystem::path oldCwd;

  void ResetMore() override {
    ResetCommandBox();
    ResetTrace();
    ResetLoopState();
    ResetVariables();
  }
  void SetUp() override {
    ProgramRunTest::SetUp();
    // File names are relative: they land in this folder whether drive A:
    // is mapped to DriveAPath or (without drive mapping) the current folder.
    folder = std::filesystem::temp_directory_path() /
             ("vantrel_progcmds_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    DriveAPath = folder.string();
  }
  void TearDown() override {
    if (RunState != kStopped) StopRunningProgram(u"Stopped");
    BootselMode = false;
    ProgramRunTest::TearDown();
    std::filesystem::current_path(oldCwd);
    std::filesystem::remove_all(folder);
  }
  // The program in the editor, prepared as it is when no run is going on.
  void Prepare(const char* program) {
    ide.program = BytesToText(program);
    ResetProgramState();
  }
  void Type(const char* line) { RunImmediateCommand(BytesToText(line)); }
  Text LastLine() { return ConsoleLine(ConsoleLineCount() - 1); }
  void WriteFile(const std::string& name, const std::string& bytes) {
    FILE* f = std::fopen((folder / name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  std::string ReadFile(const std::string& name) {
    std::string out;
    FILE* f = std::fopen((folder / name).c_str(), "rb");
    if (f == nullptr) return "<missing>";
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
  }
};
