// The globals a program declares at its top level, read from the prepared
// statement table without running anything. A DIM or CONST takes effect
// when the run reaches it; until then the variables views show its names
// from this reading.
#pragma once
#include <vector>

#include "interp/text.h"

struct DeclaredGlobal {
  Text Key;   // as the global scope will hold it: "N", "A()", a structure's "P{}"
  Text Type;  // "INTEGER", "FLOAT", "STRING", "CONST FLOAT", "STRUCT" ...
};

// The names of the top-level DIM and CONST statements (outside SUBs and
// FUNCTIONs), in statement order, each once.
extern std::vector<DeclaredGlobal> DeclaredGlobals;

// Reads them afresh from the statement table.
void ReadDeclaredGlobals();
