// The limits the boards' documentation gives a program (Implementation
// Characteristics and its table per firmware): how deep loops, IFs, GOSUBs
// and calls nest, how many arguments a command with a list takes, how many
// pins may interrupt, how many PULSEs run in the background, and how many
// labels and routines, global and local variables a program may have. One
// table, read by the run and by the check, so that a program passing here is
// not refused on the board.
#pragma once
#include "interp/program/text.h"

enum class BoardLimit {
  kForLoops,
  kDoLoops,
  kMultiLineIfs,
  kGosubs,
  kCallLevels,
  kArguments,
  kInterruptPins,
  kBackgroundPulses,
  kLabelsAndRoutines,
  kGlobalVariables,
  kLocalVariables,
};

struct BoardLimitEntry {
  BoardLimit Limit;
  int Allowed;       // on every board, or where the boards differ on the PicoMite RP2040
  const char* What;  // what there are too many of, for the refusal
  // Where the boards differ: the WebMite RP2040's and the RP2350 boards'
  // (0 for a limit the same on every board).
  int OnWebMiteRp2040 = 0;
  int OnRp2350 = 0;
};

inline constexpr BoardLimitEntry kBoardLimits[] = {
    {BoardLimit::kForLoops, 20, "nested FOR loops"},
    {BoardLimit::kDoLoops, 20, "nested DO loops"},
    {BoardLimit::kMultiLineIfs, 20, "nested multi-line IFs"},
    {BoardLimit::kGosubs, 50, "nested GOSUBs"},
    {BoardLimit::kCallLevels, 50, "nested SUB and FUNCTION calls"},
    {BoardLimit::kArguments, 50, "arguments"},
    {BoardLimit::kInterruptPins, 10, "interrupt pins"},
    {BoardLimit::kBackgroundPulses, 5, "background pulses"},
    {BoardLimit::kLabelsAndRoutines, 256, "labels, SUBs and FUNCTIONs", 256, 512},
    {BoardLimit::kGlobalVariables, 256, "global variables", 240, 384},
    {BoardLimit::kLocalVariables, 256, "local variables", 240, 384},
};

// Each entry stands at its own limit's place, so a look-up is an index.
constexpr bool BoardLimitsInOrder() {
  int place = 0;
  for (const BoardLimitEntry& entry : kBoardLimits)
    if (static_cast<int>(entry.Limit) != place++) return false;
  return true;
}
static_assert(BoardLimitsInOrder());

// A limit that differs between the boards, for the chosen board (a limit is
// read when it is met, so a board chosen later counts).
int ChosenBoardAllows(const BoardLimitEntry& entry);

// A limit the same on every board is a constant (stacks are sized by it); one
// that differs is the chosen board's.
constexpr int BoardAllows(BoardLimit limit) {
  const BoardLimitEntry& entry = kBoardLimits[static_cast<int>(limit)];
  if (entry.OnWebMiteRp2040 == 0 && entry.OnRp2350 == 0) return entry.Allowed;
  return ChosenBoardAllows(entry);
}

// The least a limit is on any board: a count below it is within the limit
// wherever the program runs, and a hot path need not ask the board.
constexpr int FewestOnAnyBoard(BoardLimit limit) {
  const BoardLimitEntry& entry = kBoardLimits[static_cast<int>(limit)];
  int fewest = entry.Allowed;
  for (const int other : {entry.OnWebMiteRp2040, entry.OnRp2350})
    if (other > 0 && other < fewest) fewest = other;
  return fewest;
}

// The refusal when a program passes a limit, naming it with the chosen
// board's number: "Too many nested FOR loops (the board allows 20)".
Text TooManyMessage(BoardLimit limit);

// The commands whose arguments are a list of any length (DIM, ERASE, READ,
// I2C WRITE's data, ...): each takes at most BoardAllows(kArguments). PRINT
// and DATA are none of them (the boards read their items themselves).
bool TakesArgumentList(TextView word);
