// Regular-expression search for the string functions (INSTR and the long
// string search): one pattern, one text, the first match at or after a start.
#pragma once
#include <cstdint>
#include <string_view>

#include "interp/program/text.h"

// Position (1-based, in bytes) of the leftmost match at or after
// start, 0 when there is none; length receives the match length (0 when
// none): the longest match there, as POSIX has it, for a pattern without a
// back-reference. A pattern that does not compile raises "Bad regular expression: "
// and the library's message. A search checks in with the run as long work
// does, so it ends at Stop, Break or the time-out; one that needs more work
// than its budget (about a linear pass over the text) or the matcher's
// limits raises "Regular expression too complex: " and the pattern.
int64_t RegexSearch(TextView text, const Text& pattern, int64_t start, int64_t& length);
// The same over bytes (a long string's, read in place).
int64_t RegexSearchBytes(std::string_view bytes, const Text& pattern, int64_t start, int64_t& length);
