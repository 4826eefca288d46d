// RGB( ) with names and numbers, the palette and COLOUR.
#include <vector>

#include "display_fixture.h"
#include "media/display/colours.h"

namespace {

TEST_F(DisplayTest, RgbMakesColoursFromNamesAndNumbers) {
  struct Case {
    const char* expression;
    const char* value;
  };
  // Components are rounded and cut to their low eight bits: 256 becomes 0 and -1 becomes 255. A
  // half goes to the even number here, so 1.5 and 2.5 both give 2, and 2 * 65536 + 2 * 256 =
  // 131584. Colour names count only when they stand alone; with three arguments RED is a variable
  // holding 0.
  for (const Case& c : std::vector<Case>{
           {"RGB(RED)", "16711680"},
           {"RGB(red)", "16711680"},
           {"RGB( Red )", "16711680"},
           {"RGB(GREY)", "8421504"},
           {"RGB(GRAY)", "8421504"},
           {"RGB(LIGHTGREY)", "12632256"},
           {"RGB(PINK)", "16752811"},
           {"RGB(BEIGE)", "16119260"},
           {"RGB(MYRTLE)", "16384"},
           {"RGB(BLACK)", "0"},
           {"RGB(1.5, 2.5, 0)", "131584"},
           {"RGB(256, 0, 0)", "0"},
           {"RGB(-1, 0, 0)", "16711680"},
           {"RGB(0, 0, 255)", "255"},
           {"RGB(RED, 0, 0)", "0"},
           {"RGB(myvar)", "ERR: Use RGB(red, green, blue) or RGB(colourname), e.g. RGB(RED)"},
           {"RGB(1, 2)", "ERR: Use RGB(red, green, blue)"},
           {"RGB(1, 2, 3", "ERR: Expected )"},
           {"RGB", "0"},  // without a bracket the name is a variable
       }) {
    EXPECT_EQ(EvalText(c.expression), c.value) << c.expression;
  }
}

TEST_F(DisplayTest, PaletteNumbersStandForTheirColours) {
  EXPECT_EQ(Palette16ToRgb(0), 0x000000);
  EXPECT_EQ(Palette16ToRgb(2), 0x004000);
  EXPECT_EQ(Palette16ToRgb(8), 0xFF0000);
  // The number is made of bits: 8 adds the red and 2 the darker green, so 10 gives both.
  EXPECT_EQ(Palette16ToRgb(10), 0xFF4000);
  EXPECT_EQ(Palette16ToRgb(15), 0xFFFFFF);
  // Numbers outside 0 to 15 come back unchanged.
  EXPECT_EQ(Palette16ToRgb(16), 16);
  EXPECT_EQ(Palette16ToRgb(-1), -1);
}

TEST_F(DisplayTest, ColourSetsTheDefaultsWithoutDrawing) {
  EXPECT_EQ(RunStatements({"COLOUR RGB(RED)"}), "");
  EXPECT_EQ(GraphicsForeColour, 0xFF0000);
  EXPECT_EQ(GraphicsBackColour, 0);
  EXPECT_EQ(RunStatements({"COLOR 1.5, 2.5"}), "");
  // COLOUR rounds a half up, so 2.5 becomes 3, where RGB makes it 2.
  EXPECT_EQ(GraphicsForeColour, 2);
  EXPECT_EQ(GraphicsBackColour, 3);
  // Setting the colours must leave every pixel dark.
  EXPECT_EQ(CountLit(), 0);
  // A background left out is black again, not the one set before.
  EXPECT_EQ(RunStatements({"COLOUR RGB(BLUE)"}), "");
  EXPECT_EQ(GraphicsForeColour, 0x0000FF);
  EXPECT_EQ(GraphicsBackColour, 0);
}

}  // namespace
