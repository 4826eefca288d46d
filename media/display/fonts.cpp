// The eight built-in fonts, decoded once from the hexadecimal pieces that the
// build makes of assets/fonts/*.hex (the same layout a DEFINEFONT block has).
#include "media/display/fonts.h"

FontRecord FontTable[kFontSlots + 1];
FontRecord BuiltInFonts[9];
int CurrentFont = 1;
int FontScale = 1;

int HexNibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool DecodeFontHex(std::string_view hex, FontRecord& font) {
  font = FontRecord();
  std::string digits;
  for (char c : hex)
    if (HexNibble(c) >= 0) digits += c;
  if (digits.size() < 8 || digits.size() % 2 != 0) return false;
  auto byte = [&](size_t i) { return HexNibble(digits[2 * i]) * 16 + HexNibble(digits[2 * i + 1]); };
  int width = byte(0), height = byte(1), first = byte(2), count = byte(3);
  size_t bytes = digits.size() / 2 - 4;
  if (width < 1 || height < 1 || count < 1 || bytes * 8 < size_t(width) * height * count) return false;
  font.Width = width;
  font.Height = height;
  font.FirstChar = first;
  font.CharCount = count;
  font.Bitmap.reserve(bytes * 8);
  for (size_t i = 0; i < bytes; ++i) {
    int b = byte(4 + i);
    for (int bit = 7; bit >= 0; --bit) font.Bitmap += (b >> bit) & 1 ? u'1' : u'0';
  }
  return true;
}

void LoadBuiltInFonts() {
  size_t piece = 0;
  for (int slot = 1; slot <= 8 && piece < kBuiltInFontPieceCount; ++slot) {
    std::string joined;
    while (piece < kBuiltInFontPieceCount && kBuiltInFontPieces[piece][0] != '\0') joined += kBuiltInFontPieces[piece++];
    ++piece;  // the empty piece that ends this font
    if (!DecodeFontHex(joined, BuiltInFonts[slot])) BuiltInFonts[slot] = FontRecord();
    FontTable[slot] = BuiltInFonts[slot];
  }
}
