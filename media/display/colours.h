// Colour names and the sixteen-colour palette.
#pragma once
#include <cstdint>

#include "interp/program/text.h"
#include "media/services.h"

extern const char16_t* const ColourNameTable;
extern const char16_t* const Palette16;

// The colour of a name in the table (any case); false when it is not there.
bool ColourByName(TextView name, int64_t& colour);
// 0 to 15 give the palette's colour of that index; anything else is itself.
int64_t Palette16ToRgb(int64_t c);
