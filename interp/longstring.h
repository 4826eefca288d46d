// Long strings: texts kept in a one-dimensional integer array, whose first
// element holds the length (its number) and the text (its string). The three
// layout operations below are the only way in; the LONGSTRING command, the
// L... functions, BOUND and JSON$ use them.
#pragma once
#include <cstdint>

#include "interp/variables.h"

// At the cursor "name()": the array's descriptor, its scope and upper bound;
// nullptr after an error (not an array, not a 1-D integer array).
VariableRecord* GetLongStringArray(int& scope, int64_t& upperBound);
Text LongStringText(int scope, const Text& name);
// false (and an error) when the text is longer than the array holds.
bool StoreLongString(int scope, const Text& name, int64_t upperBound, const Text& text);
int64_t LongStringCapacity(int64_t upperBound);

void LongStringFunction(const Text& name, ValueRecord& result);
// BOUND of an array member of a structure: true when it took the argument.
bool BoundFunction(ValueRecord& result);
void LongStringCommand(TextView rest);

// BOUND of a structure's array member, set by the structures module; null:
// every BOUND argument is an ordinary array.
using BoundStructureFn = bool (*)(ValueRecord& result);
extern BoundStructureFn BoundStructureHook;
