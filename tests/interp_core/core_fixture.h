// Shared set-up of the interpreter-core unit tests: every table and the error
// state back to their start values.
#pragma once
#include <cmath>
#include <string>

#include "board/services.h"
#include "interp/values/arrays.h"
#include "interp/statements/assign.h"
#include "interp/program/word_lists.h"
#include "support/program_run.h"

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInterpreterTables();
    ResetExecState();
    BoardCommandsLoaded = 0;
    CurrentStatement = 0;
  }
  void TearDown() override { SetUp(); }

  // Runs statements as the run slice would (errors left pending).
  void Run(const char* statement) { ExecuteStatement(T(statement)); }
  std::string Error() const { return PendingError(); }
  double Num(const char* name) { return VariableNumber(name, -12345); }
  std::string Str(const char* name) { return VariableText(name, "<none>"); }
};
