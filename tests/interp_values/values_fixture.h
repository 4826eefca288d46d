// Shared fixture: statements and expressions run on a fresh interpreter.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "interp/eval.h"
#include "interp/exec.h"
#include "interp/parse.h"
#include "interp/simmemory.h"
#include "interp/variables.h"

class ValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetParseState();
    ResetVariables();
    ResetSimulatedMemory();
  }
  void TearDown() override { SetUp(); }
  // Runs statements; the first error message, or "".
  std::string Run(std::initializer_list<const char*> statements) {
    for (const char* s : statements) {
      ClearError();
      ExecuteStatement(Utf8ToText(s));
      if (ErrorPending) return TextToUtf8(ErrorMessage);
    }
    return "";
  }
  // An expression's value as text (numbers as %.17g), or "ERR: message".
  std::string Eval(const char* expression) {
    ClearError();
    SetParseText(Utf8ToText(expression));
    ValueRecord v;
    EvalExpression(v);
    if (ErrorPending) return "ERR: " + TextToUtf8(ErrorMessage);
    if (v.Kind == 1) return TextToUtf8(v.Text);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", v.Number);
    return buffer;
  }
};
