// The eight built-in fonts, decoded once from the hexadecimal pieces that the
// build makes of assets/fonts/*.hex (the same layout a DEFINEFONT block has).
#include "media/display/fonts.h"

#include <array>
#include <cstring>
#include <vector>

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

namespace {

// Width, height, first code and count from the first four bytes, then the
// glyph bits, most significant first, for exactly width x height x count
// pixels: bytes short of that leave the last pixels unset, bytes beyond it
// are ignored.
void FillFont(const std::vector<uint8_t>& bytes, FontRecord& font) {
  font = FontRecord();
  font.Width = bytes[0];
  font.Height = bytes[1];
  font.FirstChar = bytes[2];
  font.CharCount = bytes[3];
  // At most 255 x 255 x 255 pixels: each field is one byte.
  const size_t pixels = size_t(font.Width) * size_t(font.Height) * size_t(font.CharCount);
  font.Bitmap.assign(pixels, u'0');
  char16_t* out = font.Bitmap.data();
  size_t pixel = 0;
  // (eight pixels a byte, copied whole while a whole byte fits: the fonts
  // are decoded at every start)
  static const auto kPixelsOfByte = [] {
    std::array<std::array<char16_t, 8>, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte)
      for (int bit = 0; bit < 8; ++bit) table[byte][bit] = char16_t(u'0' + ((byte >> (7 - bit)) & 1));
    return table;
  }();
  size_t i = 4;
  for (; i < bytes.size() && pixel + 8 <= pixels; ++i, pixel += 8)
    if (bytes[i] != 0) std::memcpy(out + pixel, kPixelsOfByte[bytes[i]].data(), sizeof(kPixelsOfByte[0]));
  for (; i < bytes.size() && pixel < pixels; ++i)
    for (int bit = 7; bit >= 0 && pixel < pixels; --bit, ++pixel)
      if ((bytes[i] >> bit) & 1) out[pixel] = u'1';
}

}  // namespace

bool DecodeFontHex(std::string_view hex, FontRecord& font) {
  font = FontRecord();
  // Pairs of hexadecimal digits, whatever stands between them.
  std::vector<uint8_t> bytes;
  bytes.reserve(hex.size() / 2);
  int high = -1;
  for (char c : hex) {
    const int v = HexNibble(c);
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      bytes.push_back(uint8_t(high * 16 + v));
      high = -1;
    }
  }
  if (bytes.size() < 4 || high >= 0) return false;
  const int width = bytes[0], height = bytes[1], count = bytes[3];
  if (width < 1 || height < 1 || count < 1 || (bytes.size() - 4) * 8 < size_t(width) * height * count) return false;
  FillFont(bytes, font);
  return true;
}

bool DecodeDefinedFont(TextView hex, FontRecord& font) {
  std::vector<uint8_t> nibbles;
  nibbles.reserve(hex.size());
  for (char16_t c : hex) {
    const int v = c < 128 ? HexNibble(char(c)) : -1;
    if (v >= 0) nibbles.push_back(uint8_t(v));
  }
  if (nibbles.size() < 8) return false;
  // A last word cut short keeps the digits it has in their places: only a
  // lone last digit, half a byte, is dropped; the missing bytes count as 0.
  if (nibbles.size() % 2 != 0) nibbles.pop_back();
  nibbles.resize((nibbles.size() + 7) / 8 * 8, 0);
  // Each word of eight digits is a 32-bit number whose bytes come lowest first.
  std::vector<uint8_t> bytes(nibbles.size() / 2);
  for (size_t word = 0; word < nibbles.size() / 8; ++word)
    for (size_t b = 0; b < 4; ++b) {
      const size_t at = word * 8 + 6 - 2 * b;
      bytes[word * 4 + b] = uint8_t(nibbles[at] * 16 + nibbles[at + 1]);
    }
  FillFont(bytes, font);
  return true;
}

void EnsureBuiltInFonts() {
  if (BuiltInFonts[1].Width == 0) LoadBuiltInFonts();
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
