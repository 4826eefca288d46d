// Test helpers for the interpreter: statements and expressions run on fresh
// tables, programs prepared or run in-process through the real run control
// on a simulated clock, a scripted IDE stand-in, and the console read back.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "interp/values/arrays.h"
#include "interp/statements/blocks.h"
#include "interp/run/console_model.h"
#include "interp/expressions/eval.h"
#include "interp/run/exec.h"
#include "interp/run/ide_link.h"
#include "interp/program/loader.h"
#include "interp/values/memory_budget.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/run/runctl.h"
#include "interp/program/text.h"
#include "interp/values/variables.h"

inline Text T(const char* s) { return BytesToText(s); }
inline std::string U(const Text& t) { return TextToUtf8(t); }

// The pending error's message, or "" when there is none.
inline std::string PendingError() { return ErrorPending ? U(ErrorMessage) : std::string(); }

// Parse state, variables, the loaded program and its routine names back to
// their start values (the error is cleared too).
inline void ResetInterpreterTables() {
  ResetParseState();
  ResetVariables();
  ResetLoader();
  SubMap.clear();
  FunctionSet.clear();
}

// Runs statements at top level one after another; the first error message,
// or "" when all ran.
template <class Statements>
std::string RunStatementList(const Statements& statements) {
  for (const auto& s : statements) {
    ClearError();
    ExecuteStatement(BytesToText(s));
    if (ErrorPending) return U(ErrorMessage);
  }
  return "";
}
inline std::string RunStatements(std::initializer_list<const char*> statements) {
  return RunStatementList(statements);
}
inline std::string RunStatements(const std::vector<std::string>& statements) {
  return RunStatementList(statements);
}

// Statements that fill the program's memory budget but `spare` bytes:
// integer arrays f1%(), f2%() ... take the most of it (each element 8 bytes
// and a made bit) and h$ a few bytes more; "ERASE f1%" gives room back.
inline std::vector<std::string> FillBudgetBut(int64_t spare) {
  int64_t room = kProgramMemoryBudget - ProgramMemoryInUse() - spare;
  auto cost = [](int64_t n) { return n * 8 + (n + 63) / 64 * 8; };
  std::vector<std::string> statements;
  for (int k = 1; room > 64; ++k) {
    int64_t n = std::min<int64_t>(room * 64 / (8 * 64 + 8), kMaxArrayElements);
    while (n > 0 && cost(n) > room) --n;
    statements.push_back("DIM f" + std::to_string(k) + "%(" + std::to_string(n - 1) + ")");
    room -= cost(n);
  }
  statements.push_back("h$ = SPACE$(" + std::to_string(room / 2) + ")");
  return statements;
}

// An expression's value as text (numbers as %.17g), or "ERR: message".
inline std::string EvalText(const char* expression) {
  ClearError();
  SetParseText(BytesToText(expression));
  ValueRecord v;
  EvalExpression(v);
  if (ErrorPending) return "ERR: " + U(ErrorMessage);
  if (v.Kind() == 1) return U(v.Str());
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", v.Number());
  return buffer;
}

// A variable's number or text by its key; `missing` when there is none.
inline double VariableNumber(const std::string& key, double missing) {
  VariableRecord* r = FindVariable(BytesToText(key));
  return r ? r->Number() : missing;
}
inline std::string VariableText(const std::string& key, const std::string& missing) {
  VariableRecord* r = FindVariable(BytesToText(key));
  return r ? U(r->Text) : missing;
}

// Loads a program and matches its blocks as a run would before it starts;
// false (with the fault in EndStatus()) when the blocks do not match.
inline bool PrepareBlocks(const std::string& program) {
  ResetLoader();
  ResetVariables();
  ClearError();
  LastEndStatus.clear();
  CheckMode = false;
  PrepareProgramText(BytesToText(program));
  return MatchBlocks();
}
inline std::string EndStatus() { return U(LastEndStatus); }

// The console's lines, and the same joined with "|".
inline std::vector<Text> ConsoleLines() {
  std::vector<Text> out;
  for (int i = 0; i < ConsoleLineCount(); ++i) out.push_back(ConsoleLine(i));
  return out;
}
inline std::string ConsoleOutput() {
  std::string out;
  for (int row = 0; row < ConsoleLineCount(); ++row) {
    if (row) out += "|";
    out += U(ConsoleLine(row));
  }
  return out;
}

// Stops the program the first time the windows are served.
struct StoppingIde : IdeLink {
  int pumps = 0;
  void ServeEvents() override {
    ++pumps;
    RunState = kStopped;
  }
};

// An IDE stand-in: hands out the program, records the status, the message
// box and loads, holds one breakpoint line, and lets a test script its
// event pump.
struct ScriptedIde : IdeLink {
  Text program;
  Text status;
  Text boxText, boxTitle;
  int boxAnswer = kAnswerOk;
  int breakLine = 0;
  int pumps = 0;
  std::function<void()> onPump;
  bool keepOldProgram = false;
  std::string programPath;
  TextEncoding programEncoding = TextEncoding::kUtf8;  // as the program's file was read
  std::string loadedPath;

  Text GetCodeText() override { return program; }
  void SetStatus(const Text& t) override { status = t; }
  int ShowMessageBox(const Text& text, const Text& title, int) override {
    boxText = text;
    boxTitle = title;
    return boxAnswer;
  }
  bool HasBreakpoints() override { return breakLine != 0; }
  bool LineHasBreakpoint(int line) override { return line == breakLine; }
  void PauseProgram() override { Paused = true; }
  bool LoadProgramIntoEditor(const Text& text, const std::string& path, TextEncoding encoding) override {
    if (keepOldProgram) return false;
    program = text;
    loadedPath = path;
    programPath = path;
    programEncoding = encoding;
    return true;
  }
  TextEncoding ProgramEncoding() override { return programEncoding; }
  // Set by a test whose onPump answers an INPUT inside a FUNCTION.
  bool answersInput = false;
  bool PumpBringsAnswers() override { return answersInput; }
  void ServeEvents() override {
    ++pumps;
    if (onPump) onPump();
  }
};

// Programs run through the real run control on a simulated clock that
// starts at 1000 ms and moves 1 ms a slice, with `ide` as the IDE. The
// interrupt hooks a test sets are put back afterwards.
template <class Ide = ScriptedIde>
class ProgramRunTest : public ::testing::Test {
 protected:
  Ide ide;
  InterruptTest savedPendingHook = IsInterruptPendingHook;
  InterruptTest savedDispatchHook = DispatchInterruptHook;
  void SetUp() override {
    ResetRunControl();
    ResetConsoleModel();
    ResetMore();
    ClearError();
    UseSimulatedClock(1000);
    SetIdeLink(&ide);
  }
  void TearDown() override {
    if (RunState != kStopped) StopRunningProgram(u"Stopped");
    SetIdeLink(nullptr);
    IsInterruptPendingHook = savedPendingHook;
    DispatchInterruptHook = savedDispatchHook;
    UseRealClock();
  }
  // The fixture's own resets, run before the error is cleared.
  virtual void ResetMore() {}

  // Starts the program; false when it could not start.
  bool Start(const std::string& program) {
    ide.program = BytesToText(program);
    return RunProgram();
  }
  // At most n slices, fewer when the run ends first.
  void RunSlices(int n) {
    for (int i = 0; i < n && RunState != kStopped; ++i) {
      RunTimeSlice();
      AdvanceSimulatedClock(1);
    }
  }
  static std::vector<Text> Lines() { return ConsoleLines(); }
  static std::string Output() { return ConsoleOutput(); }
};
