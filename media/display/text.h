// Text on the panel: the FONT and TEXT commands and the drawing of a string
// from a font slot's bitmap, across, down, upwards or upside down.
#pragma once
#include <cstdint>

#include "interp/program/text.h"
#include "media/display/panel.h"

// Cell sizes of the built-in fonts 1 to 8 (index 0 unused), also the sizes a
// slot 1 to 8 without a bitmap takes.
extern const int kBuiltInFontWidth[9];
extern const int kBuiltInFontHeight[9];

class CommandArguments;

// FONT and TEXT at the parse cursor (the display command handler's branches).
void FontCommand();
void TextCommand(CommandArguments& a);
// Whether a word is made only of TEXT's alignment letters (L C R, T M B and
// U D V I, either case): written unquoted, such a word is the alignment.
bool IsAlignmentLetters(TextView word);

// Draws the characters of a string from a font's bitmap at (x, y): each set
// pixel a scale x scale square in the colour; the rest is left untouched.
// Only the characters that reach the picture cost anything.
void DrawFontText(Picture& pic, int64_t x, int64_t y, TextView text, const FontRecord& font, int64_t scale,
                  uint32_t colour);

// The orientations of TEXT's alignment letters.
enum class TextTurn { Normal, Inverted, Up, Down };
// Turned text: the block of the string (its background bc when >= 0), laid
// out as unturned text with its top-left corner at (x + left, y + top), is
// turned about the pixel (x, y) and copied to the picture where it lands on
// it; pixels in exactly the key colour &H010203 are left out. With left and
// top 0 the first character's top-left pixel stays at (x, y): inverted text
// then lies above and to the left of (x + 1, y + 1), text turned up above
// and to the right, text turned down below and to the left.
void DrawTurnedText(Picture& pic, int64_t x, int64_t y, int64_t left, int64_t top, TextView text,
                    const FontRecord& font, int64_t scale, TextTurn turn, uint32_t colour, int64_t background);
