// Shared fixture: statements and expressions run on a fresh interpreter.
#pragma once
#include <string>

#include "interp/statements/simmemory.h"
#include "support/program_run.h"

class ValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInterpreterTables();
    ResetSimulatedMemory();
  }
  void TearDown() override { SetUp(); }
  // Runs statements; the first error message, or "".
  std::string Run(std::initializer_list<const char*> statements) { return RunStatements(statements); }
  // An expression's value as text (numbers as %.17g), or "ERR: message".
  std::string Eval(const char* expression) { return EvalText(expression); }
};
