// The core built-in functions (LEN, MID$, SIN, ...), called by the evaluator
// with the arguments already evaluated.
#pragma once
#include <vector>

#include "interp/variables.h"

void EvalCoreFunction(const Text& name, std::vector<ValueRecord>& args, int count, ValueRecord& result);
