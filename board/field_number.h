// The number a user types into a device window's field or a settings entry.
#pragma once
#include <cstdint>
#include <string>

// Blanks skipped, a sign, then $hex, %binary or decimal digits up to the first
// other character; no digits give 0. Values stop growing near 2^56, so no
// text can overflow.
int64_t FieldNumber(const std::string& text);
