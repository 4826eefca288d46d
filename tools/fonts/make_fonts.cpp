// Makes assets/fonts/font1.hex ... font8.hex, the built-in fonts, by drawing
// the characters of freely licensed fonts (the public-domain misc-fixed
// bitmap fonts and DejaVu Sans Mono) into cells of the built-in sizes.
// Run once, by hand, when the fonts are to change; the build only reads the
// .hex files:
//   g++ -std=c++20 tools/fonts/make_fonts.cpp $(pkg-config --cflags --libs freetype2) -o /tmp/make_fonts
//   /tmp/make_fonts assets/fonts
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Slot {
  int width, height, first, count;
  const char* file;     // the font drawn from
  int pixelW, pixelH;   // its pixel size across and down
  int shiftY;           // moves the glyphs down (up when negative) in the cell
};

// Cell sizes and character ranges are fixed; the sources are the closest
// freely licensed faces.
const Slot kSlots[9] = {
    {},
    {8, 12, 32, 224, "/usr/share/fonts/X11/misc/6x12.pcf.gz", 0, 12, 0},
    {12, 20, 32, 95, "/usr/share/fonts/X11/misc/10x20.pcf.gz", 0, 20, 0},
    {16, 24, 32, 95, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", 25, 21, 0},
    {10, 16, 32, 224, "/usr/share/fonts/X11/misc/9x15.pcf.gz", 0, 15, 0},
    {24, 32, 32, 95, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", 36, 28, 0},
    {32, 50, 48, 11, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", 50, 64, 0},
    {6, 8, 32, 96, "/usr/share/fonts/X11/misc/5x8.pcf.gz", 0, 8, 0},
    {4, 6, 32, 96, "/usr/share/fonts/X11/misc/4x6.pcf.gz", 0, 6, 0},
};

bool MakeFont(FT_Library lib, const Slot& s, int slot, const std::string& folder) {
  FT_Face face;
  if (FT_New_Face(lib, s.file, 0, &face)) {
    std::fprintf(stderr, "cannot open %s\n", s.file);
    return false;
  }
  if (FT_IS_SCALABLE(face)) {
    FT_Set_Pixel_Sizes(face, s.pixelW, s.pixelH);
  } else {
    FT_Select_Size(face, 0);
  }
  int ascent = int(face->size->metrics.ascender >> 6), descent = int(-face->size->metrics.descender >> 6);
  if (FT_IS_SCALABLE(face) && s.first == 48) {
    // The digit font: the digits' own height fills the cell.
    FT_Load_Char(face, '0', FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
    ascent = face->glyph->bitmap_top;
    descent = int(face->glyph->bitmap.rows) - face->glyph->bitmap_top;
  }
  int baseline = (s.height - (ascent + descent)) / 2 + ascent + s.shiftY;
  std::vector<int> bits;
  for (int code = s.first; code < s.first + s.count; ++code) {
    std::vector<int> cell(size_t(s.width * s.height), 0);
    // Control codes 127 to 159 and the space stay blank.
    bool drawn = code != 32 && !(code >= 127 && code < 160) && code != 160;
    // In every font of the boards the back quote's place holds the degree
    // symbol, U+00B0.
    const FT_ULong shape = code == 96 ? 0xB0 : FT_ULong(code);
    if (drawn && FT_Get_Char_Index(face, shape) != 0 &&
        FT_Load_Char(face, shape, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0) {
      FT_GlyphSlot g = face->glyph;
      int advance = int(g->advance.x >> 6);
      int left = (s.width - advance) / 2 + g->bitmap_left;
      int top = baseline - g->bitmap_top;
      for (unsigned row = 0; row < g->bitmap.rows; ++row)
        for (unsigned col = 0; col < g->bitmap.width; ++col) {
          const unsigned char* line = g->bitmap.buffer + row * g->bitmap.pitch;
          if (!(line[col / 8] & (0x80 >> (col % 8)))) continue;
          int x = left + int(col), y = top + int(row);
          if (x >= 0 && x < s.width && y >= 0 && y < s.height) cell[size_t(y * s.width + x)] = 1;
        }
    }
    bits.insert(bits.end(), cell.begin(), cell.end());
  }
  FT_Done_Face(face);
  std::string hex;
  char buf[3];
  for (int v : {s.width, s.height, s.first, s.count}) {
    std::snprintf(buf, sizeof buf, "%02X", v & 255);
    hex += buf;
  }
  for (size_t i = 0; i < bits.size(); i += 8) {
    int byte = 0;
    for (int b = 0; b < 8; ++b) byte = byte << 1 | (i + b < bits.size() ? bits[i + b] : 0);
    std::snprintf(buf, sizeof buf, "%02X", byte);
    hex += buf;
  }
  std::string path = folder + "/font" + std::to_string(slot) + ".hex";
  FILE* out = std::fopen(path.c_str(), "w");
  if (!out) return false;
  for (size_t i = 0; i < hex.size(); i += 200) std::fprintf(out, "%s\n", hex.substr(i, 200).c_str());
  std::fclose(out);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fonts OUTPUT_FOLDER\n");
    return 64;
  }
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) return 1;
  bool ok = true;
  for (int slot = 1; slot <= 8; ++slot) ok = MakeFont(lib, kSlots[slot], slot, argv[1]) && ok;
  FT_Done_FreeType(lib);
  return ok ? 0 : 1;
}
