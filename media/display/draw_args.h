// The argument conventions every drawing command shares: numbers rounded to
// the nearest whole number (halves away from zero), and optional arguments
// that may be left empty between commas.
#pragma once
#include <cstdint>

#include "interp/expressions/eval.h"
#include "interp/program/parse.h"

inline int64_t ReadRounded() { return RoundHalfAway(EvalNumber()); }

// An optional argument after its comma, left at its default when the comma
// is followed by another comma or by the statement's end. False when no comma
// follows (the arguments have ended) or an error is pending.
inline bool NextOptional(int64_t& value) {
  if (ErrorPending || !MatchChar(u',')) return false;
  char16_t next = PeekCode();
  if (next == u',' || next == 0) return true;
  value = ReadRounded();
  return !ErrorPending;
}
