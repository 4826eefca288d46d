// Block matching and the pre-run scan: pairs every block statement of the
// statement table with its partner before the run and records the program's
// SUBs and FUNCTIONs, which exist before the first statement runs as on the
// boards; the scan reads the program's top-level declarations, which take
// effect only when the run reaches them.
#pragma once
#include "interp/program/text.h"

// Deepest nesting of one kind of block (DO, FOR, WHILE, IF, SELECT).
constexpr int kMaxOpenBlocks = 255;

// Pairs the blocks; true when the program is consistent (the error state is
// cleared then), false after the first fault has been reported.
bool MatchBlocks();
// The first later statement that is exactly END TYPE (spaces aside); 0 none.
int FindEndType(int typeStatement);
// Reads the top-level DIM and CONST statements (DeclaredGlobals) without
// running them, and refreshes the views that show them.
void PrescanGlobals();
// A fault found before the run at a statement: a checker problem in check
// mode (the result is AddProblemOnce's), otherwise reported like a run
// error (result false).
bool ReportLineError(int statement, const Text& message);

// Set by the structure module: parses one TYPE block (the TYPE statement and
// its END TYPE) and reports its own faults; false ends the pass. Unset, TYPE
// blocks are only paired.
extern bool (*ParseTypeBlockHook)(int typeStatement, int endStatement);
// Set by the structure module: empties its table of TYPEs at each pass.
extern void (*ResetTypeMapHook)();
