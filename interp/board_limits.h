// The limits the boards' documentation gives a program (Implementation
// Characteristics): how deep loops, IFs, GOSUBs and calls nest, how many
// arguments a command with a list takes, how many pins may interrupt and how
// many PULSEs run in the background. One table, read by the run and by the
// check, so that a program passing here is not refused on the board.
#pragma once
#include "interp/text.h"

enum class BoardLimit {
  kForLoops,
  kDoLoops,
  kMultiLineIfs,
  kGosubs,
  kCallLevels,
  kArguments,
  kInterruptPins,
  kBackgroundPulses,
};

struct BoardLimitEntry {
  BoardLimit Limit;
  int Allowed;
  const char* What;  // what there are too many of, for the refusal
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
};

// Each entry stands at its own limit's place, so a look-up is an index.
constexpr bool BoardLimitsInOrder() {
  int place = 0;
  for (const BoardLimitEntry& entry : kBoardLimits)
    if (static_cast<int>(entry.Limit) != place++) return false;
  return true;
}
static_assert(BoardLimitsInOrder());

constexpr int BoardAllows(BoardLimit limit) { return kBoardLimits[static_cast<int>(limit)].Allowed; }

// The refusal when a program passes a limit, naming it: "Too many nested FOR
// loops (the board allows 20)".
Text TooManyMessage(BoardLimit limit);

// The commands whose arguments are a list of any length (DIM, ERASE, READ,
// I2C WRITE's data, ...): each takes at most BoardAllows(kArguments). PRINT
// and DATA are none of them (the boards read their items themselves).
bool TakesArgumentList(TextView word);
