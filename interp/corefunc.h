// The core built-in functions (LEN, MID$, SIN, ...), called by the evaluator
// with the arguments already evaluated.
#pragma once
#include <vector>

#include "interp/eval.h"
#include "interp/variables.h"

// sources: where each argument came from, for INSTR's size variable.
void EvalCoreFunction(const Text& name, std::vector<ValueRecord>& args, int count, ValueRecord& result,
                      const std::vector<ArgumentSource>* sources = nullptr);
