// Work on whole arrays: resolving a whole-array argument "name()", copying a
// numeric array out, REDIM and SORT.
#pragma once
#include <cstdint>
#include <vector>

#include "interp/values/arrays.h"
#include "interp/values/variables.h"

// At the cursor: "name()" of a declared array. Returns its descriptor (and its
// scope in scope), or nullptr after an error. Sets LastArrayName.
VariableRecord* ParseArrayArg(int& scope);
// The same for an array named `name` as ReadName gave it, its "()" read.
VariableRecord* ArrayNamed(const Text& name, int& scope);
// The record a look-up of "name()" finds in its scope's map (before any
// link is followed) and that scope; null, with nothing raised, where none is
// found: the look-up ArrayNamed makes.
VariableRecord* ArrayRecordNamed(const Text& name, int& scope);
// The same for the array `kept.Name`, the record kept in `kept` and looked
// up again only where the look-up caches' rule says another may be found
// (and while none is), for a place that names the same array on each run.
VariableRecord* KeptArrayNamed(ArrayHandle& kept);
// A numeric array argument copied out in flat order (first index fastest);
// the element count, or -1 after an error. Sets LastArrayDims and the sizes.
int64_t GetNumericArray(std::vector<double>& out);
// The same for the array `desc` (its record in its scope's map, named
// LastArrayName), already found.
int64_t GetNumericArrayOf(VariableRecord& desc, std::vector<double>& out);
// The first `most` elements (all where fewer) of the array `desc`, named
// LastArrayName, without touching LastArrayDims and the sizes.
int64_t GetNumericArrayFirst(VariableRecord& desc, int64_t most, std::vector<double>& out);
// The same without touching LastArrayDims, LastArraySize1, LastArraySize2.
int64_t GetNumericArrayArg(std::vector<double>& out);
// The same with each element as a whole number: an integer array's exactly,
// a float's rounded halves away from zero.
int64_t GetIntegerArrayArg(std::vector<int64_t>& out);
// The same for the array `desc` (named LastArrayName), already found.
int64_t GetIntegerArrayOf(VariableRecord& desc, std::vector<int64_t>& out);
// Stores values into the array's elements 0, 1 ... in flat order with its
// kind and integer flag (integers rounded halves away from zero); elements
// beyond the list keep their values; stops at the first error.
void StoreFlatNumbers(int scope, const Text& name, const VariableRecord& desc, const std::vector<double>& values);
void StoreFlatIntegers(int scope, const Text& name, const VariableRecord& desc, const std::vector<int64_t>& values);
// The same into `array`, the array's own record in its scope's map (as
// found there by name, before any link is followed).
void StoreFlatNumbersInto(VariableRecord& array, const std::vector<double>& values);
void StoreFlatIntegersInto(VariableRecord& array, const std::vector<int64_t>& values);
// Copies `count` elements between an array and a vector of one dimension
// of the same kind (each its own record in its scope's map): the element of
// `array` at the indexes `at` with the index of dimension `open` running
// from OPTION BASE, to (toVector) or from element OPTION BASE + k of
// `vector`. False, with nothing done, where the blocks cannot serve.
bool MoveArrayLine(VariableRecord& array, const int64_t* at, int open, VariableRecord& vector, int64_t count,
                   bool toVector);
// Number of "NAME(index)" in the scope, 0 when the element was never made.
double FindElementVar(int scope, const Text& name, int64_t index);
// True when value a must come after value b under the SORT flags; for
// numbers numberOrder is -1, 0 or 1 as a is below, equal to or above b.
bool CompareSortValues(int numberOrder, const Text& textA, const Text& textB, int kind, int flags);

void RedimCommand(TextView rest);
void SortCommand(TextView rest);
