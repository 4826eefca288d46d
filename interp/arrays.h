// Arrays as families of records: the descriptor "NAME()" and one record per
// element "NAME(i)" / "NAME(i,j)", made on first use.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "interp/variables.h"

extern Text LastArrayName;
extern int LastArrayDims;
extern int64_t LastArraySize1;
extern int64_t LastArraySize2;
extern bool WatchArrays;
extern std::unordered_map<Text, Text> WatchLastElement;

// Largest element count an array may have (DIM and REDIM refuse more).
constexpr int64_t kMaxArrayElements = 16 * 1024 * 1024;

// Cursor at "(" after the name.
VariableRecord* GetArrayElement(const Text& name);
Text ParseArrayIndex(const Text& name, int dims, int64_t bound1, int64_t bound2);
int64_t ArrayElementCount(int dims, int64_t bound1, int64_t bound2);
Text ArrayElementName(const Text& name, int dims, int64_t bound1, int64_t flatPos);
// Element key from indexes ("A(3)", "M(0,2)").
Text ElementKey(const Text& name, int dims, int64_t i, int64_t j);
// Checks declared bounds: each at least OptionBase - 1 and the element count
// within kMaxArrayElements; raises the error and returns false otherwise.
bool CheckArrayBounds(int dims, double bound1, double bound2, int64_t& b1, int64_t& b2);
