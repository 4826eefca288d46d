// JSON$: a path lookup ("a.b[2].c") in a JSON text. Every failure, malformed
// text included, gives the empty text; the walk is a loop, never recursion,
// and every step moves forward, so no input can make it hang.
#pragma once
#include <cstddef>

#include "interp/program/text.h"

// The value at the path, cut to 255 characters; empty when anything fails.
Text JsonLookup(TextView json, TextView path);
// The text of the string whose opening quote is at position (0-based).
Text JsonUnescape(TextView json, size_t position);
// The position just after the value that starts at position (0-based).
size_t JsonValueEnd(TextView json, size_t position);
