// Choosing a panel, the shown picture, MODE and the colour rules of a panel.
#include <cstdio>
#include <vector>

#include "board/board_list.h"
#include "display_fixture.h"

namespace {

// Chooses display panels through ConfigureDisplayPanel, MODE and OPTION LCDPANEL, then checks the
// shared state that the choice leaves behind: size, zoom, colour form, orientation and
// PanelPicture. BASIC statements go through RunStatements, which returns the error text, or an
// empty string when all went well; EvalText does the same for expressions. Drawing results are
// read back with Px or straight from PanelPicture. The board flags IsVgaBoard and IsRp2350 alter
// some of the outcomes, so a test that sets one puts it back before it ends.
TEST_F(DisplayTest, PanelsAreFoundByTheirWholeNameAndTurnedByTheOrientation) {
  struct Case {
    const char16_t* name;
    const char16_t* orientation;
    int width, height, zoom;
    bool mono;
    // The text LcdOrientation must hold afterwards. Short forms are stored spelt out (rl becomes
    // RLANDSCAPE) and an empty text becomes LANDSCAPE, while an unknown one such as X is stored as
    // given although the panel gets its landscape size.
    const char16_t* stored;
  };
  // ST7735S and ST7735 differ in height (80 and 128), so matching only the beginning of a name
  // would pick the wrong one. Case and surrounding spaces don't matter, as ili9341 and " vga_1 "
  // show.
  const std::vector<Case> cases = {
      {u"ST7735S", u"LANDSCAPE", 160, 80, 4, false, u"LANDSCAPE"},
      {u"ST7735", u"LANDSCAPE", 160, 128, 4, false, u"LANDSCAPE"},
      {u"ILI9341", u"", 320, 240, 2, false, u"LANDSCAPE"},
      {u"ili9341", u"portrait", 240, 320, 2, false, u"PORTRAIT"},
      {u"ILI9341", u"p", 240, 320, 2, false, u"PORTRAIT"},
      {u"ILI9341", u"RP", 240, 320, 2, false, u"RPORTRAIT"},
      {u"ILI9341", u"rl", 320, 240, 2, false, u"RLANDSCAPE"},
      {u"ILI9341", u"RPORTRAIT", 240, 320, 2, false, u"RPORTRAIT"},
      {u"ILI9341", u"X", 320, 240, 2, false, u"X"},
      {u"ST7789", u"L", 240, 240, 3, false, u"LANDSCAPE"},
      {u"SSD1963_5", u"LANDSCAPE", 800, 480, 1, false, u"LANDSCAPE"},
      {u"N5110", u"LANDSCAPE", 84, 48, 4, true, u"LANDSCAPE"},
      {u"VGA_5", u"LANDSCAPE", 320, 240, 2, false, u"LANDSCAPE"},
      {u" vga_1 ", u"LANDSCAPE", 640, 480, 1, true, u"LANDSCAPE"},
  };
  for (const Case& c : cases) {
    ConfigureDisplayPanel(c.name, c.orientation);
    SCOPED_TRACE(U(c.name) + " " + U(c.orientation));
    EXPECT_EQ(DisplayWidth, c.width);
    EXPECT_EQ(DisplayHeight, c.height);
    EXPECT_EQ(DisplayZoom, c.zoom);
    EXPECT_EQ(DisplayMonochrome, c.mono);
    EXPECT_EQ(LcdOrientation, Text(c.stored));
    EXPECT_EQ(PanelPicture.Width, c.width);
    EXPECT_EQ(PanelPicture.Height, c.height);
  }
}

TEST_F(DisplayTest, AnUnknownPanelLeavesNoPanelAndTheOldPictureAlone) {
  RunStatements({"PIXEL 1, 1, RGB(RED)"});
  // ST773 and ILI are beginnings of real panel names and must still not match.
  for (const char16_t* name : {u"ST773", u"ILI", u"", u"X=1"}) {
    ConfigureDisplayPanel(name, u"LANDSCAPE");
    EXPECT_EQ(DisplayWidth, 0) << U(name);
    EXPECT_TRUE(LcdPanel.empty());
  }
  // The red pixel drawn while there was a panel is still in the stored picture, even after four
  // failed choices.
  EXPECT_EQ(Px(1, 1), 0xFF0000u);
  EXPECT_EQ(RunStatements({"PIXEL 0, 0"}), kNoDisplayMessage);
  // CLS without a panel is accepted silently, unlike PIXEL just above.
  EXPECT_EQ(RunStatements({"CLS"}), "");
  EXPECT_EQ(U(DisplayPanelText()), "No panel: choose one here or use OPTION LCDPANEL");
}

TEST_F(DisplayTest, ThePanelLineNamesSizeMonochromeAndZoom) {
  ConfigureDisplayPanel(u"ILI9488", u"LANDSCAPE");
  EXPECT_EQ(U(DisplayPanelText()), "ILI9488  480 x 320   shown x2");
  ConfigureDisplayPanel(u"SSD1306I2C", u"PORTRAIT");
  EXPECT_EQ(U(DisplayPanelText()), "SSD1306I2C  64 x 128  (monochrome)   shown x4");
}

TEST_F(DisplayTest, AMonochromePanelShowsEveryColourButBlackAsWhite) {
  ConfigureDisplayPanel(u"VIRTUAL_M", u"LANDSCAPE");
  // RGB(1, 0, 0) is almost black but still turns white. &H1000000 has a bit only above the 24
  // colour bits, so it counts as black.
  EXPECT_EQ(RunStatements({"CLS RGB(1, 0, 0)", "PIXEL 3, 3, 0", "PIXEL 4, 4, &H1000000"}), "");
  EXPECT_EQ(Px(0, 0), 0xFFFFFFu);
  EXPECT_EQ(Px(3, 3), 0u);
  EXPECT_EQ(Px(4, 4), 0u);
  EXPECT_EQ(EvalText("PIXEL(0, 0)"), "16777215");
  EXPECT_FALSE(RequireDisplay(u"CAMERA CAPTURE"));
  EXPECT_EQ(PendingError(), "CAMERA CAPTURE needs a colour display (RGB565 or better), not a monochrome panel");
  // Clears the first message so that the one read next can only come from the second
  // RequireDisplay call.
  ClearError();
  ConfigureDisplayPanel(u"", u"LANDSCAPE");
  EXPECT_FALSE(RequireDisplay(u"CAMERA CAPTURE"));
  EXPECT_EQ(PendingError(), "CAMERA CAPTURE needs a display: choose a panel in Window > Modules > Display, or use OPTION LCDPANEL");
}

// The shown copy is zoomed and dimmed; the stored picture never is.
TEST_F(DisplayTest, TheShownPictureIsZoomedAndDimmedByTheBacklight) {
  ConfigureDisplayPanel(u"ST7735S", u"LANDSCAPE");  // zoom 4
  // Full 24-bit colours make the expected values below exact; the 565 form would turn a component
  // of FF into FC.
  PanelPicture.Form = kColour24;
  EXPECT_EQ(RunStatements({"CLS RGB(200, 100, 50)", "PIXEL 1, 0, RGB(WHITE)"}), "");
  // Counted in pixels, not bytes: the shown copy is 640 x 320 for a 160 x 80 panel.
  const int stride = 160 * 4;
  std::vector<uint32_t> shown(size_t(stride) * 80 * 4);
  struct Case {
    int backlight;
    uint32_t first, white;
  };
  // At 50 percent 200, 100 and 50 become 100, 50 and 25 (&H64, &H32, &H19), and 255 gives 127.5,
  // which is rounded up to &H80.
  for (const Case& c : std::vector<Case>{{100, 0xC86432, 0xFFFFFF}, {50, 0x643219, 0x808080}, {0, 0, 0}}) {
    EXPECT_EQ(RunStatements({("BACKLIGHT " + std::to_string(c.backlight)).c_str()}), "");
    ComposeShownPicture(shown.data(), stride);
    // Panel pixel (0, 0) fills a 4 x 4 block, so indexes 0 and 3 + 3 * stride are its opposite
    // corners. Indexes 4 and 7 + 3 * stride are the corners of pixel (1, 0), and index 8 begins
    // pixel (2, 0).
    EXPECT_EQ(shown[0], c.first) << c.backlight;
    EXPECT_EQ(shown[3 + 3 * size_t(stride)], c.first);
    EXPECT_EQ(shown[4], c.white);
    EXPECT_EQ(shown[7 + 3 * size_t(stride)], c.white);
    EXPECT_EQ(shown[8], c.first);
    EXPECT_EQ(Px(1, 0), 0xFFFFFFu);
  }
  EXPECT_EQ(RunStatements({"BACKLIGHT 101"}), "BACKLIGHT: 0 to 100");
  // The loop ends with BACKLIGHT 0, so 100 here shows that the reset restores full brightness.
  ResetDisplay();
  EXPECT_EQ(Backlight, 100);
}

TEST_F(DisplayTest, BacklightColourAndFontNeedNoPanel) {
  ConfigureDisplayPanel(u"", u"LANDSCAPE");
  EXPECT_EQ(RunStatements({"BACKLIGHT 0", "COLOUR RGB(RED)", "FONT 2"}), "");
  EXPECT_EQ(Backlight, 0);
  EXPECT_EQ(GraphicsForeColour, 0xFF0000);
  EXPECT_EQ(CurrentFont, 2);
  EXPECT_EQ(RunStatements({"TEXT 0, 0, \"A\""}), kNoDisplayMessage);
  EXPECT_EQ(EvalText("PIXEL(0, 0)"), std::string("ERR: ") + kNoDisplayMessage);
}

// Each panel keeps colours its own way and PIXEL( ) reads that back; the
// framebuffer and the layer of an LCD board keep the sixteen colours, those
// of a VGA board the mode's own.
TEST_F(DisplayTest, EachPanelKeepsColoursItsOwnWay) {
  struct Case {
    const char16_t* panel;
    int form;
    uint32_t in, out;
  } cases[] = {
      {u"ILI9341", kColour565, 0x010203, 0x000000},  {u"ILI9341", kColour565, 0xFF8000, 0xFC8000},
      {u"ST7789", kColour565, 0x8C4D12, 0x8C4C10},   {u"ILI9488", kColour666, 0x8C4D13, 0x8C4C10},
      {u"SSD1963_5", kColour24, 0x8C4D13, 0x8C4D13}, {u"VIRTUAL_C", kColour121, 0x8C4D13, 0xFF4000},
      {u"VGA_2", kColour121, 0x7FC080, 0x00FFFF},    {u"VGA_4", kColour555, 0xFF0F80, 0xFF0884},
      {u"VGA_5", kColour332, 0xFF0F80, 0xFF00AA},    {u"SSD1306I2C", kColour24, 0x123456, 0xFFFFFF},
  };
  // Worked through for kColour121, &H8C4D13: red keeps one bit, which is set, and gives FF; green
  // keeps two bits, 01, and gives 40; blue's top bit is clear and gives 00. In kColour332 a blue
  // of &H80 keeps the bits 10, which are repeated to fill the byte as &HAA.
  for (const Case& c : cases) {
    SCOPED_TRACE(U(Text(c.panel)));
    ConfigureDisplayPanel(c.panel, u"LANDSCAPE");
    EXPECT_EQ(PanelColourForm(), c.form);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%06X", c.in);
    EXPECT_EQ(RunStatements({std::string("PIXEL 0, 0, &H") + hex}), "");
    EXPECT_EQ(PanelPicture.At(0, 0), c.out);
  }
  // Every form gives a colour it keeps unchanged again.
  for (int form = kColour24; form <= kColour121; ++form)
    for (uint32_t rgb : {0x000000u, 0xFFFFFFu, 0x8C4D13u, 0x7FC080u})
      EXPECT_EQ(KeepColour(form, KeepColour(form, rgb)), KeepColour(form, rgb));
  ConfigureDisplayPanel(u"ILI9341", u"LANDSCAPE");
  EXPECT_EQ(BufferColourForm(), kColour121);
  IsVgaBoard = 1;
  ConfigureDisplayPanel(u"VGA_4", u"LANDSCAPE");
  EXPECT_EQ(BufferColourForm(), kColour555);
  IsVgaBoard = 0;
}

TEST_F(DisplayTest, ModeChoosesAVgaPanel) {
  ResetBoardList();
  EXPECT_EQ(RunStatements({"MODE 2"}), "");
  EXPECT_EQ(U(LcdPanel), "VGA_2");
  EXPECT_EQ(DisplayWidth, 320);
  EXPECT_EQ(RunStatements({"MODE 1, 8"}), "");
  EXPECT_EQ(U(LcdPanel), "VGA_1");
  EXPECT_EQ(RunStatements({"MODE 4"}), "MODE 4 is only on the RP2350 boards");
  // A number outside 1 to 5 gets the range message, while MODE 4 above is a valid number refused
  // because of the board.
  EXPECT_EQ(RunStatements({"MODE 0"}), "MODE must be 1 to 3 (1 to 5 on the RP2350)");
  EXPECT_EQ(RunStatements({"MODE 6"}), "MODE must be 1 to 3 (1 to 5 on the RP2350)");
  EXPECT_EQ(U(LcdPanel), "VGA_1");
  IsRp2350 = 1;
  // A fractional mode is brought to a whole number, here 4, which is allowed once IsRp2350 is set.
  EXPECT_EQ(RunStatements({"MODE 4.4"}), "");
  EXPECT_EQ(U(LcdPanel), "VGA_4");
  ResetBoardList();
}

TEST_F(DisplayTest, AVgaBoardGetsItsScreenWhenARunStartsWithoutAPanel) {
  ConfigureDisplayPanel(u"", u"LANDSCAPE");
  IsVgaBoard = 1;
  ResetDisplay();
  EXPECT_EQ(U(LcdPanel), "VGA_1");
  // A panel that was already chosen survives the reset, even on a VGA board; VGA_1 only fills the
  // gap when there is none.
  ConfigureDisplayPanel(u"ST7789", u"LANDSCAPE");
  ResetDisplay();
  EXPECT_EQ(U(LcdPanel), "ST7789");
  IsVgaBoard = 0;
}

TEST_F(DisplayTest, OptionLcdPanelRefusesAnUnknownName) {
  EXPECT_EQ(RunStatements({"OPTION LCDPANEL ST7789_135, PORTRAIT"}), "");
  EXPECT_EQ(DisplayWidth, 135);
  EXPECT_EQ(RunStatements({"OPTION LCDPANEL ST7"}),
            "OPTION LCDPANEL: ST7 is not a panel Vantrel knows (see Window > Modules > Display)");
  // The refused name leaves the earlier panel in place, whereas handing an unknown name straight
  // to ConfigureDisplayPanel leaves a width of 0.
  EXPECT_EQ(DisplayWidth, 135);
  EXPECT_EQ(RunStatements({"OPTION LCDPANEL DISABLE"}), "");
  EXPECT_EQ(DisplayWidth, 0);
  // DISABLE removes the panel but keeps the orientation last given.
  EXPECT_EQ(U(LcdOrientation), "PORTRAIT");
}

}  // namespace
