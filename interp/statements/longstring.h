// Long strings: texts kept in a one-dimensional integer array, whose first
// element holds the length (its number) and the text (its string). The
// layout operations below are the only way in; the LONGSTRING command, the
// L... functions, BOUND and JSON$ use them.
#pragma once
#include <cstdint>

#include "interp/values/variables.h"

// At the cursor "name()": the array's descriptor, its scope and upper bound;
// nullptr after an error (not an array, not a 1-D integer array).
VariableRecord* GetLongStringArray(int& scope, int64_t& upperBound);
Text LongStringText(int scope, const Text& name);
// false (and an error) when the text is longer than the array holds.
bool StoreLongString(int scope, const Text& name, int64_t upperBound, const Text& text);
int64_t LongStringCapacity(int64_t upperBound);

// The text read in place, without a copy: good until the long string is
// changed or code runs that may change variables.
TextView LongStringView(int scope, const Text& name);
// Changes the text in place: `erase` characters from `at` (0-based; both cut
// to the text) give way to `insert`, so a change costs what it touches, not
// the whole long string. false (and an error, the text unchanged) when the
// result is longer than the array holds.
bool SpliceLongString(int scope, const Text& name, int64_t upperBound, size_t at, size_t erase, TextView insert);
// After code ran (a FUNCTION among the arguments), the array may have been
// erased or re-dimensioned: its upper bound now, or false and "Array ... is
// not declared".
bool LongStringStillThere(int scope, const Text& name, int64_t& upperBound);

void LongStringFunction(const Text& name, ValueRecord& result);
// BOUND of an array member of a structure: true when it took the argument.
bool BoundFunction(ValueRecord& result);
void LongStringCommand(TextView rest);

// BOUND of a structure's array member, set by the structures module; null:
// every BOUND argument is an ordinary array.
using BoundStructureFn = bool (*)(ValueRecord& result);
extern BoundStructureFn BoundStructureHook;
