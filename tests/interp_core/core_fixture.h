// Shared set-up of the interpreter-core unit tests: every table and the error
// state back to their start values.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board/services.h"
#include "interp/arrays.h"
#include "interp/assign.h"
#include "interp/eval.h"
#include "interp/exec.h"
#include "interp/loader.h"
#include "interp/parse.h"
#include "interp/pending_handlers.h"
#include "interp/runctl.h"
#include "interp/variables.h"
#include "interp/word_lists.h"

inline Text T(const char* s) { return Utf8ToText(s); }
inline std::string U(const Text& t) { return TextToUtf8(t); }

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetParseState();
    ResetVariables();
    ResetLoader();
    ResetExecState();
    SubMap.clear();
    FunctionSet.clear();
    BoardCommandsLoaded = 0;
    CurrentStatement = 0;
  }
  void TearDown() override { SetUp(); }

  // Runs statements as the run slice would (errors left pending).
  void Run(const char* statement) { ExecuteStatement(T(statement)); }
  std::string Error() const { return ErrorPending ? U(ErrorMessage) : std::string(); }
  double Num(const char* name) {
    VariableRecord* r = FindVariable(T(name));
    return r ? r->Number : -12345;
  }
  std::string Str(const char* name) {
    VariableRecord* r = FindVariable(T(name));
    return r ? U(r->Text) : "<none>";
  }
};
