// The built-in fonts' data and their decoding.
#pragma once
#include <cstddef>
#include <string_view>

#include "media/services.h"

// Hexadecimal pieces of the eight fonts in slot order, each font's pieces
// followed by an empty piece (made by the build from assets/fonts/).
extern const char* const kBuiltInFontPieces[];
extern const size_t kBuiltInFontPieceCount;

// Decodes a font's hexadecimal text (width, height, first character, count,
// then the glyph bits); false when it is too short for its own header.
bool DecodeFontHex(std::string_view hex, FontRecord& font);

// The value of a hexadecimal digit (either case), -1 for any other character.
int HexNibble(char c);
