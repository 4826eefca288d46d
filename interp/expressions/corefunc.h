// The core built-in functions (LEN, MID$, SIN, ...), called by the evaluator
// with the arguments already evaluated.
#pragma once
#include <vector>

#include "interp/expressions/corefunc_core.h"
#include "interp/expressions/eval.h"
#include "interp/values/variables.h"

// The handler serving the built-in function of this upper-case name: found
// once, it is called without looking at the name again. A name nothing
// serves gets a handler that says so ("... is not simulated yet").
BuiltinHandler BuiltinHandlerFor(const Text& name);

// Calls the handler of `name`. sources: where each argument came from, for
// INSTR's size variable.
void EvalCoreFunction(const Text& name, std::vector<ValueRecord>& args, int count, ValueRecord& result,
                      const std::vector<ArgumentSource>* sources = nullptr);
