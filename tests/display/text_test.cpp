// The built-in fonts, FONT, and TEXT's placement, alignment and turns.
#include <cstring>
#include <vector>

#include "display_fixture.h"
#include "media/display/text.h"

namespace {

// Whether glyph pixel (k, j) of a character is set in a font.
bool Bit(const FontRecord& f, int code, int k, int j) {
  size_t at = size_t(code - f.FirstChar) * f.Width * f.Height + size_t(j) * f.Width + k;
  return f.Bitmap[at] == u'1';
}

TEST_F(DisplayTest, TheEightBuiltInFontsHaveTheirSizesAndBlankSpaces) {
  struct Case {
    int width, height, first, count;
    const char* only = nullptr;  // the ASCII characters drawn (nullptr: every visible one)
  };
  const Case cases[9] = {{},
                         {8, 12, 32, 224},
                         {12, 20, 32, 95},
                         {16, 24, 32, 95},
                         {10, 16, 32, 224},
                         {24, 32, 32, 95},
                         {32, 50, 43, 54, "+-.0123456789:=`"},
                         {6, 8, 32, 96},
                         {4, 6, 32, 96}};
  for (int slot = 1; slot <= 8; ++slot) {
    SCOPED_TRACE(slot);
    const FontRecord& f = BuiltInFonts[slot];
    const Case& c = cases[slot];
    ASSERT_EQ(f.Width, c.width);
    ASSERT_EQ(f.Height, c.height);
    EXPECT_EQ(f.FirstChar, c.first);
    EXPECT_EQ(f.CharCount, c.count);
    EXPECT_EQ(f.Bitmap.size(), size_t(c.width) * c.height * c.count);
    EXPECT_EQ(f.Bitmap.find_first_not_of(u"01"), Text::npos);
    // The space is blank; every visible ASCII character the font holds has
    // pixels.
    for (int code = c.first; code < c.first + c.count && code < 127; ++code) {
      int lit = 0;
      for (int j = 0; j < f.Height; ++j)
        for (int k = 0; k < f.Width; ++k) lit += Bit(f, code, k, j);
      if (code == 32 || (c.only != nullptr && std::strchr(c.only, code) == nullptr)) EXPECT_EQ(lit, 0) << code;
      else EXPECT_GT(lit, 0) << "character " << code;
    }
  }
}

// In every built-in font CHR$(96) is the degree symbol, not the back quote:
// a small ring in the upper half of the cell (a pixel enclosed on all four
// sides).
TEST_F(DisplayTest, TheBackQuoteOfEveryFontIsTheDegreeSymbol) {
  for (int slot = 1; slot <= 8; ++slot) {
    const FontRecord& f = BuiltInFonts[slot];
    ASSERT_TRUE(96 >= f.FirstChar && 96 < f.FirstChar + f.CharCount);
    SCOPED_TRACE(slot);
    bool enclosed = false;
    int lowest = -1;
    for (int j = 0; j < f.Height; ++j)
      for (int k = 0; k < f.Width; ++k) {
        if (Bit(f, 96, k, j)) {
          lowest = j;
          continue;
        }
        bool left = false, right = false, up = false, down = false;
        for (int i = 0; i < k; ++i) left = left || Bit(f, 96, i, j);
        for (int i = k + 1; i < f.Width; ++i) right = right || Bit(f, 96, i, j);
        for (int i = 0; i < j; ++i) up = up || Bit(f, 96, k, i);
        for (int i = j + 1; i < f.Height; ++i) down = down || Bit(f, 96, k, i);
        enclosed = enclosed || (left && right && up && down);
      }
    EXPECT_TRUE(enclosed);
    EXPECT_GE(lowest, 0);
    EXPECT_LT(lowest, f.Height / 2);
  }
  // TEXT draws it like any other character.
  ASSERT_EQ(RunStatements({"TEXT 0, 0, CHR$(96), , 8"}), "");
  EXPECT_EQ(Region(0, 0, 4, 3), ".#..|#.#.|.#..");
}

TEST_F(DisplayTest, TextPaintsItsCellOnTheBackgroundColour) {
  EXPECT_EQ(RunStatements({"CLS RGB(RED)", "TEXT 0, 0, \"A\""}), "");
  const FontRecord& f = FontTable[1];
  for (int j = 0; j < 12; ++j)
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Px(k, j), Bit(f, 'A', k, j) ? 0xFFFFFFu : 0u) << k << "," << j;
  EXPECT_EQ(Px(8, 0), 0xFF0000u);
  EXPECT_EQ(Px(0, 12), 0xFF0000u);
  // A background of -1 leaves the cell's other pixels as they were.
  EXPECT_EQ(RunStatements({"CLS RGB(RED)", "TEXT 0, 0, \"A\", , , , , -1"}), "");
  for (int j = 0; j < 12; ++j)
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Px(k, j), Bit(f, 'A', k, j) ? 0xFFFFFFu : 0xFF0000u);
}

// The built-in fonts are decoded when first wanted: TEXT before any run
// (from the command box just after start-up) draws the same glyph.
TEST_F(DisplayTest, TextBeforeTheFontsAreDecodedDrawsTheBuiltInGlyph) {
  const FontRecord decoded = BuiltInFonts[1];
  for (int slot = 1; slot <= 8; ++slot) BuiltInFonts[slot] = FontTable[slot] = FontRecord();
  EXPECT_EQ(RunStatements({"TEXT 0, 0, \"A\""}), "");
  ASSERT_EQ(BuiltInFonts[1].Width, 8);
  for (int j = 0; j < 12; ++j)
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Px(k, j), Bit(decoded, 'A', k, j) ? 0xFFFFFFu : 0u) << k << "," << j;
}

// TEXT draws one glyph per byte, as the board does: CHR$(200) is the font's
// glyph 200, and the three bytes of a UTF-8 arrow are three glyphs.
TEST_F(DisplayTest, EachByteIsOneGlyphOfTheFont) {
  const FontRecord& f = FontTable[1];
  const auto glyphAt = [&](int cell, int code) {
    for (int j = 0; j < 12; ++j)
      for (int k = 0; k < 8; ++k)
        if (Px(cell * 8 + k, j) != (Bit(f, code, k, j) ? 0xFFFFFFu : 0u)) return false;
    return true;
  };
  ASSERT_EQ(RunStatements({"CLS RGB(RED)", "TEXT 0, 0, CHR$(200)"}), "");
  EXPECT_TRUE(glyphAt(0, 200));
  EXPECT_EQ(Px(8, 0), 0xFF0000u);
  ASSERT_EQ(RunStatements({"CLS RGB(RED)", "TEXT 0, 0, \"\xE2\x86\x92\""}), "");
  EXPECT_TRUE(glyphAt(0, 0xE2));
  EXPECT_TRUE(glyphAt(1, 0x86));
  EXPECT_TRUE(glyphAt(2, 0x92));
  EXPECT_EQ(Px(24, 0), 0xFF0000u);
}

struct BlockCase {
  const char* statement;
  int x, y, w, h;  // the block painted on a red panel in the background colour
};

// Alignment moves the block; the background shows where it landed.
TEST_F(DisplayTest, TextBlocksLandWhereTheAlignmentPutsThem) {
  const std::vector<BlockCase> cases = {
      {"TEXT 160, 120, \"Hi\", \"CM\", , 2", 144, 108, 32, 24},
      {"TEXT 160, 120, \"Hi\", \"RB\"", 144, 108, 16, 12},
      {"TEXT 160, 120, \"Hi\", \"LT\", 2", 160, 120, 24, 20},
      {"TEXT 10, 10, \"AB\", \"V\"", 10, 10, 8, 24},
      // Turned text turns about (x, y), the top-left pixel of its first
      // character: inverted it lies above and to the left of (x + 1, y + 1),
      // turned down below and to the left, turned up above and to the right.
      {"TEXT 100, 100, \"AB\", \"I\"", 85, 89, 16, 12},
      {"TEXT 100, 100, \"AB\", \"D\"", 89, 100, 12, 16},
      {"TEXT 100, 100, \"AB\", \"U\"", 100, 85, 12, 16},
      // The alignment places the text along its own line before the turn.
      {"TEXT 100, 100, \"AB\", \"DCM\"", 95, 92, 12, 16},
      {"TEXT 100, 100, \"AB\", \"IRB\"", 101, 101, 16, 12},
      {"TEXT 100, 100, \"AB\", \"UC\"", 100, 93, 12, 16},
      {"TEXT 0, 0, \"12\", , 6", 0, 0, 64, 50},
      {"TEXT 0, 0, \"ab\", , 8, 3", 0, 0, 24, 18},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.statement);
    ASSERT_EQ(RunStatements({"CLS RGB(RED)", "COLOUR RGB(RED), RGB(BLUE)", c.statement}), "");
    int inside = 0, outside = 0;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) {
        bool in = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
        if (in) inside += Px(x, y) != 0xFF0000u;
        else outside += Px(x, y) != 0xFF0000u;
      }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, c.w * c.h / 2);
    EXPECT_EQ(Px(c.x, c.y), 0x0000FFu);
    EXPECT_EQ(Px(c.x + c.w - 1, c.y + c.h - 1), 0x0000FFu);
  }
}

// Vertical text stacks the characters; turned text turns the glyphs.
TEST_F(DisplayTest, VerticalAndTurnedTextPlaceEveryGlyphPixel) {
  const FontRecord& f = FontTable[1];
  ASSERT_EQ(RunStatements({"TEXT 10, 10, \"AB\", \"V\""}), "");
  for (int j = 0; j < 12; ++j)
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(Px(10 + k, 10 + j) != 0, Bit(f, 'A', k, j));
      EXPECT_EQ(Px(10 + k, 22 + j) != 0, Bit(f, 'B', k, j));
    }
  // Glyph pixel (sx, sy) of the unturned line lands at (100, 100) plus
  // (-sx, -sy) inverted, (-sy, sx) turned down (a quarter clockwise: the
  // line reads downwards, the first character at the top) and (sy, -sx)
  // turned up (a quarter counter-clockwise: it reads upwards).
  ASSERT_EQ(RunStatements({"CLS", "TEXT 100, 100, \"AB\", \"D\""}), "");
  for (int sy = 0; sy < 12; ++sy)
    for (int sx = 0; sx < 16; ++sx)
      EXPECT_EQ(Px(100 - sy, 100 + sx) != 0, Bit(f, sx < 8 ? 'A' : 'B', sx % 8, sy)) << sx << "," << sy;
  ASSERT_EQ(RunStatements({"CLS", "TEXT 100, 100, \"AB\", \"U\""}), "");
  for (int sy = 0; sy < 12; ++sy)
    for (int sx = 0; sx < 16; ++sx)
      EXPECT_EQ(Px(100 + sy, 100 - sx) != 0, Bit(f, sx < 8 ? 'A' : 'B', sx % 8, sy));
  ASSERT_EQ(RunStatements({"CLS", "TEXT 100, 100, \"AB\", \"I\""}), "");
  for (int sy = 0; sy < 12; ++sy)
    for (int sx = 0; sx < 16; ++sx)
      EXPECT_EQ(Px(100 - sx, 100 - sy) != 0, Bit(f, sx < 8 ? 'A' : 'B', sx % 8, sy));
  // The key colour &H010203 is left out of turned text, like no background.
  ASSERT_EQ(RunStatements({"CLS RGB(RED)", "TEXT 100, 100, \"AB\", \"I\", , , &H010203, -1"}), "");
  EXPECT_EQ(CountLit(), 320 * 240);
  for (uint32_t c : PanelPicture.Pixels) ASSERT_EQ(c, 0xFF0000u);
}

TEST_F(DisplayTest, TheDigitFontLeavesOtherCharactersBlank) {
  ASSERT_EQ(RunStatements({"FONT 6", "CLS RGB(RED)", "TEXT 0, 0, \"A1\""}), "");
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(Px(x, y), 0u);
  int lit = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 32; x < 64; ++x) lit += Px(x, y) == 0xFFFFFFu;
  EXPECT_GT(lit, 50);
  EXPECT_EQ(Px(64, 0), 0xFF0000u);
}

// The runs of rows [first, last] of a cell at (x, 0), w x h, that have
// a lit pixel.
std::vector<std::pair<int, int>> LitRowRuns(int x, int w, int h) {
  std::vector<std::pair<int, int>> runs;
  for (int y = 0; y < h; ++y) {
    bool lit = false;
    for (int k = x; k < x + w; ++k) lit = lit || PanelPicture.At(k, y) != 0;
    if (!lit) continue;
    if (!runs.empty() && runs.back().second == y - 1) runs.back().second = y;
    else runs.push_back({y, y});
  }
  return runs;
}

// Font 6 holds the symbols written with numbers: the minus on the plus's
// bar, the decimal point on the digits' baseline, the two bars of the
// equals and the two dots of the colon, the degree sign at the top.
TEST_F(DisplayTest, TheDigitFontHoldsTheSymbolsOfNumbers) {
  ASSERT_EQ(RunStatements({"TEXT 0, 0, \"-1.5=+:`\", , 6"}), "");
  using Runs = std::vector<std::pair<int, int>>;
  const Runs minus = LitRowRuns(0, 32, 50), one = LitRowRuns(32, 32, 50), point = LitRowRuns(64, 32, 50);
  const Runs five = LitRowRuns(96, 32, 50), equals = LitRowRuns(128, 32, 50), plus = LitRowRuns(160, 32, 50);
  const Runs colon = LitRowRuns(192, 32, 50), degree = LitRowRuns(224, 32, 50);
  ASSERT_EQ(one.size(), 1u);
  ASSERT_EQ(five.size(), 1u);
  ASSERT_EQ(minus.size(), 1u);
  ASSERT_EQ(plus.size(), 1u);
  EXPECT_GT(minus.front().first, plus.front().first);
  EXPECT_LT(minus.front().second, plus.front().second);
  EXPECT_GT(minus.front().first, one.front().first + 15);  // near the middle of the digits
  EXPECT_LT(minus.front().second, one.front().second - 10);
  ASSERT_EQ(point.size(), 1u);
  EXPECT_EQ(point.front().second, one.front().second);  // on the baseline
  EXPECT_GT(point.front().first, 30);
  EXPECT_EQ(equals.size(), 2u);
  ASSERT_EQ(colon.size(), 2u);
  EXPECT_EQ(colon.back().second, one.front().second);
  ASSERT_EQ(degree.size(), 1u);
  EXPECT_LT(degree.front().second, 25);
}

// Fonts 1 and 4 hold code page 437's graphic characters at 176 to 223.
TEST_F(DisplayTest, TheGraphicCharactersAreShadesLinesAndBlocks) {
  for (int slot : {1, 4}) {
    SCOPED_TRACE(slot);
    const FontRecord& f = BuiltInFonts[slot];
    const int w = f.Width, h = f.Height, cells = w * h;
    auto lit = [&](int code) {
      int n = 0;
      for (int j = 0; j < h; ++j)
        for (int k = 0; k < w; ++k) n += Bit(f, code, k, j);
      return n;
    };
    // The lit rows (columns when `columns`) of a glyph, each lit whole.
    auto wholeLines = [&](int code, bool columns) {
      std::vector<int> lines;
      for (int i = 0; i < (columns ? w : h); ++i) {
        int n = 0;
        for (int t = 0; t < (columns ? h : w); ++t) n += columns ? Bit(f, code, i, t) : Bit(f, code, t, i);
        if (n == (columns ? h : w)) lines.push_back(i);
        else EXPECT_EQ(n, 0) << code << " line " << i;
      }
      return lines;
    };
    EXPECT_EQ(lit(176), cells / 4);
    EXPECT_EQ(lit(177), cells / 2);
    EXPECT_EQ(lit(178), cells * 3 / 4);
    EXPECT_EQ(lit(219), cells);
    for (int code : {220, 221, 222, 223}) EXPECT_EQ(lit(code), cells / 2) << code;
    EXPECT_TRUE(Bit(f, 220, 0, h - 1) && !Bit(f, 220, 0, 0));
    EXPECT_TRUE(Bit(f, 221, 0, 0) && !Bit(f, 221, w - 1, 0));
    EXPECT_TRUE(Bit(f, 222, w - 1, 0) && !Bit(f, 222, 0, 0));
    EXPECT_TRUE(Bit(f, 223, 0, 0) && !Bit(f, 223, 0, h - 1));
    const int cx = (w - 1) / 2, cy = (h - 1) / 2;
    EXPECT_EQ(wholeLines(196, false), std::vector<int>{cy});
    EXPECT_EQ(wholeLines(205, false), (std::vector<int>{cy - 1, cy + 1}));
    EXPECT_EQ(wholeLines(179, true), std::vector<int>{cx});
    EXPECT_EQ(wholeLines(186, true), (std::vector<int>{cx - 1, cx + 1}));
  }
}

// Boxes drawn with the line characters close up: where two line characters
// meet, the pixels at the edge one shares with the other are the same (and
// there are some), and nothing reaches out past the box. The four grids use
// every line character, 179 to 218.
TEST_F(DisplayTest, BoxLinesJoinFromCellToCell) {
  const std::vector<std::vector<std::vector<int>>> grids = {
      {{218, 196, 194, 196, 191}, {179, 32, 179, 32, 179}, {195, 196, 197, 196, 180}, {192, 196, 193, 196, 217}},
      {{201, 205, 203, 205, 187}, {186, 32, 186, 32, 186}, {204, 205, 206, 205, 185}, {200, 205, 202, 205, 188}},
      {{213, 205, 209, 205, 184}, {179, 32, 179, 32, 179}, {198, 205, 216, 205, 181}, {212, 205, 207, 205, 190}},
      {{214, 196, 210, 196, 183}, {186, 32, 186, 32, 186}, {199, 196, 215, 196, 182}, {211, 196, 208, 196, 189}},
  };
  for (int slot : {1, 4}) {
    const int w = BuiltInFonts[slot].Width, h = BuiltInFonts[slot].Height;
    for (const auto& grid : grids) {
      SCOPED_TRACE(std::to_string(slot) + " " + std::to_string(grid[0][0]));
      ASSERT_EQ(RunStatements({"CLS"}), "");
      for (size_t r = 0; r < grid.size(); ++r) {
        std::string text;
        for (int code : grid[r]) text += (text.empty() ? "CHR$(" : " + CHR$(") + std::to_string(code) + ")";
        ASSERT_EQ(RunStatements({"TEXT 0, " + std::to_string(int(r) * h) + ", " + text + ", , " + std::to_string(slot)}),
                  "");
      }
      const int rows = int(grid.size()), cols = int(grid[0].size());
      auto column = [&](int x, int row) {
        std::string s;
        for (int y = row * h; y < (row + 1) * h; ++y) s += Px(x, y) ? '#' : '.';
        return s;
      };
      auto line = [&](int y, int col) {
        std::string s;
        for (int x = col * w; x < (col + 1) * w; ++x) s += Px(x, y) ? '#' : '.';
        return s;
      };
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
          if (grid[r][c] == 32) continue;
          if (c + 1 < cols && grid[r][c + 1] != 32) {
            EXPECT_EQ(column((c + 1) * w - 1, r), column((c + 1) * w, r)) << r << "," << c;
            EXPECT_NE(column((c + 1) * w, r).find('#'), std::string::npos) << r << "," << c;
          }
          if (r + 1 < rows && grid[r + 1][c] != 32) {
            EXPECT_EQ(line((r + 1) * h - 1, c), line((r + 1) * h, c)) << r << "," << c;
            // Two horizontal lines one above the other do not meet.
            if (grid[r][c] != 196 && grid[r][c] != 205)
              EXPECT_NE(line((r + 1) * h, c).find('#'), std::string::npos) << r << "," << c;
          }
        }
      const std::string noColumn(size_t(h), '.'), noLine(size_t(w), '.');
      for (int r = 0; r < rows; ++r) {
        EXPECT_EQ(column(0, r), noColumn);
        EXPECT_EQ(column(cols * w - 1, r), noColumn);
      }
      for (int c = 0; c < cols; ++c) {
        EXPECT_EQ(line(0, c), noLine);
        EXPECT_EQ(line(rows * h - 1, c), noLine);
      }
    }
  }
}

TEST_F(DisplayTest, FontChoosesTheSlotAndScale) {
  struct Case {
    const char* statement;
    const char* error;
    int font, scale;
  };
  for (const Case& c : std::vector<Case>{
           {"FONT 2, 3", "", 2, 3},
           {"FONT #4", "", 4, 1},
           {"FONT 9", "FONT: font 9 isn't there (1 to 8, or one made with DEFINEFONT)", 4, 1},
           {"FONT 17", "FONT: font 17 isn't there (1 to 8, or one made with DEFINEFONT)", 4, 1},
           {"FONT 0", "FONT: font 0 isn't there (1 to 8, or one made with DEFINEFONT)", 4, 1},
           // A refused FONT leaves the font and the scale as they were.
           {"FONT 1, 16", "FONT: scale must be 1 to 15", 4, 1},
           {"FONT 7, 0", "FONT: scale must be 1 to 15", 4, 1},
           {"FONT 5, 2 3", "Syntax error near '3'", 4, 1},
       }) {
    EXPECT_EQ(RunStatements({c.statement}), c.error) << c.statement;
    EXPECT_EQ(CurrentFont, c.font) << c.statement;
    EXPECT_EQ(FontScale, c.scale) << c.statement;
  }
  ASSERT_EQ(RunStatements({"FONT 2, 3"}), "");
  EXPECT_EQ(EvalText("MM.FONTWIDTH"), "36");
  EXPECT_EQ(EvalText("MM.FONTHEIGHT"), "60");
  EXPECT_EQ(RunStatements({"TEXT 0, 0, \"A\", , 9"}), "TEXT: font 9 isn't there (1 to 8, or one made with DEFINEFONT)");
  EXPECT_EQ(RunStatements({"TEXT 0, 0"}), "Use TEXT x, y, string$ [, alignment$] [, font] [, scale] [, c] [, bc]");
  // Scale 15, FONT's limit, draws at 15; below 1 counts as 1.
  ASSERT_EQ(RunStatements({"CLS", "TEXT 0, 0, \"W\", , 1, 15, RGB(RED), RGB(BLUE)",
                           "TEXT 200, 0, \"W\", , 1, -4, RGB(RED), RGB(BLUE)"}),
            "");
  EXPECT_EQ(Px(119, 179), 0x0000FFu);
  EXPECT_EQ(Px(120, 0), 0u);
  EXPECT_EQ(Px(207, 11), 0x0000FFu);
  EXPECT_EQ(Px(208, 11), 0u);
}

// Long strings at the largest scale and far-off places cost no more than
// the panel's area; a scale past FONT's limit is refused before drawing.
TEST_F(DisplayTest, HugeTextIsClippedToThePanel) {
  const std::vector<const char*> statements = {
      "TEXT 0, 0, \"ABC\", \"U\", , 15",
      "TEXT -1E18, -1E18, \"ABC\", \"D\", , 15",
      "TEXT 0, 0, STRING$(255, \"W\"), \"V\", , 15",
      "TEXT 5, 5, STRING$(255, \"W\"), , , 3",
      "TEXT 160, 120, STRING$(255, \"W\"), \"CM\", 5, 15",
      "TEXT 1E300, 1E300, \"A\", \"I\"",
  };
  for (const char* s : statements) EXPECT_EQ(RunStatements({"CLS", s}), "") << s;
  for (const char* s : {"TEXT 0, 0, \"ABC\", \"U\", , 16", "TEXT 0, 0, \"ABC\", \"I\", 6, 1E18"}) {
    EXPECT_EQ(RunStatements({"CLS", s}), "TEXT: scale must be 1 to 15") << s;
    EXPECT_EQ(CountLit(), 0) << s;
  }
}

}  // namespace
