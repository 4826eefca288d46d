// The built-in fonts, FONT, and TEXT's placement, alignment and turns.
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
  };
  const Case cases[9] = {{}, {8, 12, 32, 224}, {12, 20, 32, 95}, {16, 24, 32, 95}, {10, 16, 32, 224},
                         {24, 32, 32, 95}, {32, 50, 48, 11}, {6, 8, 32, 96}, {4, 6, 32, 96}};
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
    // The space is blank; every visible ASCII character has pixels.
    for (int code = c.first; code < c.first + c.count && code < 127; ++code) {
      int lit = 0;
      for (int j = 0; j < f.Height; ++j)
        for (int k = 0; k < f.Width; ++k) lit += Bit(f, code, k, j);
      if (code == 32) EXPECT_EQ(lit, 0);
      else EXPECT_GT(lit, 0) << "character " << code;
    }
  }
}

// In every built-in font CHR$(96) is the degree symbol, not the back quote:
// a small ring in the upper half of the cell (a pixel enclosed on all four
// sides), the same glyph as the Latin-1 degree (176) where a font has one.
TEST_F(DisplayTest, TheBackQuoteOfEveryFontIsTheDegreeSymbol) {
  for (int slot = 1; slot <= 8; ++slot) {
    const FontRecord& f = BuiltInFonts[slot];
    if (96 < f.FirstChar || 96 >= f.FirstChar + f.CharCount) continue;  // font 6: digits only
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
    if (f.FirstChar + f.CharCount > 176)
      for (int j = 0; j < f.Height; ++j)
        for (int k = 0; k < f.Width; ++k) EXPECT_EQ(Bit(f, 96, k, j), Bit(f, 176, k, j)) << k << "," << j;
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
