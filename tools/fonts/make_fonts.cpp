// Makes assets/fonts/font1.hex ... font8.hex, the built-in fonts, by drawing
// the characters of freely licensed fonts (the public-domain misc-fixed
// bitmap fonts and DejaVu Sans Mono) into cells of the built-in sizes. The
// graphic characters 176 to 223 of fonts 1 and 4 (code page 437's shades,
// box lines and blocks) are drawn here, to fit each font's own cell.
// Run once, by hand, when the fonts are to change; the build only reads the
// .hex files:
//   g++ -std=c++20 tools/fonts/make_fonts.cpp $(pkg-config --cflags --libs freetype2) -o /tmp/make_fonts
//   /tmp/make_fonts assets/fonts
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct Slot {
  int width, height, first, count;
  const char* file;     // the font drawn from
  int pixelW, pixelH;   // its pixel size across and down
  int shiftY;           // moves the glyphs down (up when negative) in the cell
  const char* only;     // the characters drawn, the others left blank (nullptr: all)
  bool boxGraphics;     // 176 to 223 are code page 437's graphic characters
};

// Cell sizes and character ranges are fixed; the sources are the closest
// freely licensed faces. Font 6 holds the digits and the symbols written
// with numbers (the degree sign in the back quote's place, as in every font).
const Slot kSlots[9] = {
    {},
    {8, 12, 32, 224, "/usr/share/fonts/X11/misc/6x12.pcf.gz", 0, 12, 0, nullptr, true},
    {12, 20, 32, 95, "/usr/share/fonts/X11/misc/10x20.pcf.gz", 0, 20, 0, nullptr, false},
    {16, 24, 32, 95, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", 25, 21, 0, nullptr, false},
    {10, 16, 32, 224, "/usr/share/fonts/X11/misc/9x15.pcf.gz", 0, 15, 0, nullptr, true},
    {24, 32, 32, 95, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", 36, 28, 0, nullptr, false},
    {32, 50, 43, 54, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", 50, 64, 0, "+-.0123456789:=`", false},
    {6, 8, 32, 96, "/usr/share/fonts/X11/misc/5x8.pcf.gz", 0, 8, 0, nullptr, false},
    {4, 6, 32, 96, "/usr/share/fonts/X11/misc/4x6.pcf.gz", 0, 6, 0, nullptr, false},
};

// ---- Code page 437's graphic characters ---------------------------------

// The arms of a box character, up, right, down and left: 0 none, 1 a
// single line, 2 a double line.
struct Arms {
  int up, right, down, left;
};

// Characters 179 to 218 in order.
const Arms kBoxArms[40] = {
    {1, 0, 1, 0}, {1, 0, 1, 1}, {1, 0, 1, 2}, {2, 0, 2, 1}, {0, 0, 2, 1}, {0, 0, 1, 2}, {2, 0, 2, 2}, {2, 0, 2, 0},
    {0, 0, 2, 2}, {2, 0, 0, 2}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 0, 1, 1}, {1, 1, 0, 0}, {1, 1, 0, 1}, {0, 1, 1, 1},
    {1, 1, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}, {1, 2, 1, 0}, {2, 1, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 2, 0, 2},
    {0, 2, 2, 2}, {2, 2, 2, 0}, {0, 2, 0, 2}, {2, 2, 2, 2}, {1, 2, 0, 2}, {2, 1, 0, 1}, {0, 2, 1, 2}, {0, 1, 2, 1},
    {2, 1, 0, 0}, {1, 2, 0, 0}, {0, 2, 1, 0}, {0, 1, 2, 0}, {2, 1, 2, 1}, {1, 2, 1, 2}, {1, 0, 0, 1}, {0, 1, 1, 0},
};

// A cell being drawn, seen as it is or turned over its diagonal (so one
// routine draws the rows and, turned, the columns).
struct Canvas {
  std::vector<int>& cell;
  int cellWidth, width, height;
  bool turned;
  void Set(int x, int y) { cell[size_t(turned ? x * cellWidth + y : y * cellWidth + x)] = 1; }
};

// The horizontal lines of a box character: one row through the centre for
// a single line, the rows either side of it for a double one. A row runs
// from the cell's edge to where it meets the vertical line: it crosses a
// single vertical line; against a double one it stops at the near line
// where the vertical arm on its side continues, and reaches the far line to
// close a corner where it does not.
void DrawRows(Canvas c, Arms a) {
  const int across = std::max(a.left, a.right), along = std::max(a.up, a.down);
  const int cx = (c.width - 1) / 2, cy = (c.height - 1) / 2;
  for (int offset : across == 1 ? std::initializer_list<int>{0} : std::initializer_list<int>{-1, 1}) {
    if (across == 0) break;
    int leftEnd = cx, rightStart = cx;
    if (along == 2 && across == 1) {
      leftEnd = a.right ? cx : (a.up && a.down) ? cx - 1 : cx + 1;
      rightStart = a.left ? cx : (a.up && a.down) ? cx + 1 : cx - 1;
    } else if (along == 2) {
      const bool blocked = offset < 0 ? a.up != 0 : a.down != 0;
      leftEnd = blocked ? cx - 1 : a.right ? cx : cx + 1;
      rightStart = blocked ? cx + 1 : a.left ? cx : cx - 1;
    }
    if (a.left)
      for (int x = 0; x <= leftEnd; ++x) c.Set(x, cy + offset);
    if (a.right)
      for (int x = rightStart; x < c.width; ++x) c.Set(x, cy + offset);
  }
}

// Shades (176 to 178: a quarter, half and three quarters of the pixels, in
// patterns that continue from cell to cell), box lines (179 to 218) through
// the centre to the edges, double lines two pixels apart, and blocks (219
// to 223: full, lower, left, right and upper halves).
void DrawBoxGraphic(std::vector<int>& cell, int width, int height, int code) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool quarter = y % 2 == 0 && (x + y / 2) % 2 == 0;
      bool on = false;
      switch (code) {
        case 176: on = quarter; break;
        case 177: on = (x + y) % 2 == 0; break;
        case 178: on = !quarter; break;
        case 219: on = true; break;
        case 220: on = y >= height / 2; break;
        case 221: on = x < width / 2; break;
        case 222: on = x >= width / 2; break;
        case 223: on = y < height / 2; break;
        default: break;
      }
      if (on) cell[size_t(y * width + x)] = 1;
    }
  if (code < 179 || code > 218) return;
  const Arms a = kBoxArms[code - 179];
  DrawRows(Canvas{cell, width, width, height, false}, a);
  // The columns are the rows of the cell turned over its diagonal: up
  // becomes left and down right.
  DrawRows(Canvas{cell, width, height, width, true}, Arms{a.left, a.down, a.right, a.up});
}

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
  if (FT_IS_SCALABLE(face) && s.only != nullptr) {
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
    if (s.only != nullptr && std::strchr(s.only, code) == nullptr) drawn = false;
    if (s.boxGraphics && code >= 176 && code <= 223) {
      DrawBoxGraphic(cell, s.width, s.height, code);
      drawn = false;
    }
    // In every font of the boards the back quote's place holds the degree
    // symbol, U+00B0; the digit font draws its hyphen as the minus sign,
    // U+2212, as wide as its plus.
    FT_ULong shape = code == 96 ? 0xB0 : FT_ULong(code);
    if (s.only != nullptr && code == '-') shape = 0x2212;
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
