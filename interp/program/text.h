// Interpreter texts hold bytes, as the boards' strings do: each 16-bit unit
// of a Text is one byte, 0 to 255, of a program's text, a string, a file or
// a console line, so positions and lengths count bytes. Only a few of the
// system's own window captions hold a wider character, and only windows
// show those. These are the conversions and small helpers every module
// shares, so nobody writes their own.
#pragma once
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using Text = std::u16string;
using TextView = std::u16string_view;

// Bytes to a text, one unit per byte: what files, serial ports, the network
// and the program's own source hold, UTF-8 or not.
Text BytesToText(std::string_view bytes);
// The bytes of a text, one per unit (a unit past 255, which only a caption
// of the system's own can hold, is written as its UTF-8).
std::string TextToBytes(TextView text);
// The text as UTF-8 for a window, shown as a terminal shows the bytes it is
// sent: a run of bytes that forms a UTF-8 character is that character, any
// other byte the character of the same number (CHR$(200) is "È"), a unit
// past 255 itself.
std::string TextToUtf8(TextView text);
// The characters TextToUtf8 shows, as UTF-16.
std::u16string TextAsUtf16(TextView text);
// Where each unit of the text stands in TextAsUtf16's characters: entry i
// is the UTF-16 offset of the character unit i belongs to, entry size() the
// whole length. A window maps a byte column (a colour, the cursor) with it.
std::vector<int> ShownOffsets(TextView text);
// A string's value as a window shows it (the Variables view, a watch, a
// tip), in double quotes: its characters as the console shows them, and a
// byte that prints nothing there (a control character, 127, or 0x80 to
// 0x9F outside a UTF-8 character) as <XX>.
Text QuotedForShow(TextView text);
// Appends <XX>, the byte's two hexadecimal digits in capitals.
void AppendEscapedByte(Text& out, unsigned byte);
// UTF-16 (a file's or a window's characters) as UTF-8; a lone surrogate
// becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// The character at text[i] of UTF-16: a surrogate pair joined (i moves to
// its second half), a lone surrogate U+FFFD.
char32_t Utf16CodePoint(std::u16string_view text, size_t& i);
// Appends a character as UTF-16 (a surrogate pair past U+FFFF).
void AppendUtf16(std::u16string& out, char32_t codePoint);
// The number of units at text[at] that form one valid UTF-8 character of
// two to four bytes (no overlong form, no surrogate), else 0; codePoint,
// when given, gets the character.
size_t Utf8CharLength(TextView text, size_t at, char32_t* codePoint = nullptr);
size_t Utf8CharLength(std::string_view bytes, size_t at);
// How a text file's bytes were read, so that it can be written back the
// same way (interp/run/runctl.h reads and writes them). 8-bit text is one
// character per byte: Windows-1252 for 0x80 to 0x9F where that has a
// character, Latin-1 elsewhere.
enum class TextEncoding { kUtf8, kUtf16Le, kUtf16Be, kUtf32Le, kUtf32Be, kEightBit };
// The line ends a text file's lines end with (its first line's): CR LF is
// the boards' own.
enum class LineEnding { kCrLf, kLf, kCr };

// True when the bytes are valid UTF-8 (no overlongs, no surrogates).
bool IsValidUtf8(std::string_view bytes);
// The text with one LF ending each line, whether a line ended in CR LF, a
// lone CR or LF: what the clipboard and other programs on this system expect.
std::string LfLineEnds(std::string_view text);

// Case mapping of a-z and A-Z only, as the boards do: every other byte is
// left as it is.
Text UpperCase(TextView text);
Text LowerCase(TextView text);
inline char16_t UpperChar(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }
inline char16_t LowerChar(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }
// The value of a hexadecimal digit of either case; -1 for any other character.
inline int HexDigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}
// Equal texts, compared as one block of memory (the hot paths' test: the
// library's compare of 16-bit units goes one unit at a time).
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
