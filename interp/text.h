// Interpreter texts are 16-bit: positions count UTF-16 code units, as MMBasic
// programs see them. These are the conversions and small helpers every module
// shares, so nobody writes their own.
#pragma once
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using Text = std::u16string;
using TextView = std::u16string_view;

// UTF-8 <-> UTF-16. Invalid UTF-8 bytes become U+FFFD; unpaired surrogates
// are written as U+FFFD.
Text Utf8ToText(std::string_view utf8);
std::string TextToUtf8(TextView text);
// How a text file's bytes were read, so that it can be written back the
// same way (interp/runctl.h reads and writes them). 8-bit text is one
// character per byte: Windows-1252 for 0x80 to 0x9F where that has a
// character, Latin-1 elsewhere.
enum class TextEncoding { kUtf8, kUtf16Le, kUtf16Be, kUtf32Le, kUtf32Be, kEightBit };

// Plain ASCII (or Latin-1) literal to Text, for building messages.
Text AsciiToText(std::string_view latin1);
// True when the bytes are valid UTF-8 (no overlongs, no surrogates).
bool IsValidUtf8(std::string_view bytes);
// The text with one LF ending each line, whether a line ended in CR LF, a
// lone CR or LF: what the clipboard and other programs on this system expect.
std::string LfLineEnds(std::string_view text);

// Case mapping: ASCII letters and the Latin-1/BMP letters the C++ library knows.
Text UpperCase(TextView text);
Text LowerCase(TextView text);
char16_t UpperCharBeyondAscii(char16_t c);
// Inline for the ASCII text programs are made of; the library for the rest.
inline char16_t UpperChar(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
  return UpperCharBeyondAscii(c);
}
// The value of a hexadecimal digit of either case; -1 for any other character.
inline int HexDigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}
// Equal texts, compared as bytes (the hot paths' test: the library's
// compare of 16-bit characters goes one character at a time).
inline bool SameText(TextView a, TextView b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}
// Compare without regard to case (UpperCase on both sides).
bool EqualsNoCase(TextView a, TextView b);
bool StartsWithNoCase(TextView text, TextView prefix);

// Spaces only (the interpreter's "trimmed"): ' ' characters at both ends.
Text TrimSpaces(TextView text);
// Spaces, tabs, CR and LF at both ends.
Text TrimBlanks(TextView text);

// Decimal text of a whole number.
Text IntToText(long long value);
