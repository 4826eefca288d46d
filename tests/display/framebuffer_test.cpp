// The framebuffer and the layer: where drawing goes, copies between the
// three pictures and the merge with its key colour, read back pixel by pixel.
#include "display_fixture.h"
#include "board/board_list.h"
#include "media/display/framebuffers.h"

namespace {

class FramebufferTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    LayerColour = 0;
  }
};

TEST_F(FramebufferTest, DrawingGoesToTheChosenPicture) {
  ASSERT_EQ(RunStatements({"FRAMEBUFFER CREATE", "FRAMEBUFFER WRITE F", "PIXEL 1, 1, RGB(RED)"}), "");
  EXPECT_EQ(FramebufferPicture.At(1, 1), 0xFF0000u);
  EXPECT_EQ(Px(1, 1), 0u);
  EXPECT_EQ(EvalText("PIXEL(1, 1)"), "16711680");  // PIXEL( ) reads the target
  ASSERT_EQ(RunStatements({"FRAMEBUFFER LAYER RGB(BLUE)", "FRAMEBUFFER WRITE \"l\"", "PIXEL 2, 2, RGB(GREEN)"}), "");
  EXPECT_EQ(LayerPicture.At(0, 0), 0x0000FFu);
  EXPECT_EQ(LayerPicture.At(2, 2), 0x00FF00u);
  ASSERT_EQ(RunStatements({"b$ = \"N\"", "FRAMEBUFFER WRITE b$", "PIXEL 3, 3"}), "");
  EXPECT_EQ(Px(3, 3), 0xFFFFFFu);
  // A second CREATE keeps what the framebuffer holds; closing the picture
  // being drawn on sends drawing back to the panel.
  ASSERT_EQ(RunStatements({"FRAMEBUFFER CREATE", "FRAMEBUFFER WRITE F", "FRAMEBUFFER CLOSE F", "PIXEL 4, 4"}), "");
  EXPECT_EQ(DrawTarget, PanelImage);
  EXPECT_TRUE(FramebufferPicture.Empty());
  EXPECT_FALSE(LayerPicture.Empty());
  EXPECT_EQ(Px(4, 4), 0xFFFFFFu);
}

TEST_F(FramebufferTest, LayerColourIsRememberedAndTakesPaletteNumbers) {
  ASSERT_EQ(RunStatements({"FRAMEBUFFER LAYER 9", "FRAMEBUFFER CLOSE", "FRAMEBUFFER LAYER"}), "");
  EXPECT_EQ(LayerPicture.At(5, 5), 0xFF00FFu);
  // The colour is stored before the statement's end is found wrong.
  ASSERT_EQ(RunStatements({"FRAMEBUFFER CLOSE L"}), "");
  EXPECT_EQ(RunStatements({"FRAMEBUFFER LAYER RGB(RED) junk"}), "Syntax error near 'junk'");
  EXPECT_EQ(LayerColour, 0xFF0000);
  EXPECT_TRUE(LayerPicture.Empty());
}

TEST_F(FramebufferTest, MergeShowsTheLayerExceptItsKeyColour) {
  ASSERT_EQ(RunStatements({"FRAMEBUFFER CREATE", "FRAMEBUFFER LAYER", "FRAMEBUFFER WRITE F", "CLS RGB(RED)",
                           "FRAMEBUFFER WRITE L", "PIXEL 0, 0, RGB(GREEN)", "BOX 10, 10, 2, 2, 1, &HFF00FF, &HFF00FF",
                           "FRAMEBUFFER MERGE"}),
            "");
  EXPECT_EQ(Px(0, 0), 0x00FF00u);   // the layer's own pixel
  EXPECT_EQ(Px(5, 5), 0xFF0000u);   // black left out: the framebuffer shows
  EXPECT_EQ(Px(10, 10), 0xFF00FFu);
  // Palette 9 is magenta: now black shows and magenta is left out.
  ASSERT_EQ(RunStatements({"FRAMEBUFFER MERGE 9"}), "");
  EXPECT_EQ(Px(5, 5), 0u);
  EXPECT_EQ(Px(10, 10), 0xFF0000u);
  EXPECT_EQ(Px(0, 0), 0x00FF00u);
  // Without a layer the framebuffer is copied as it is.
  ASSERT_EQ(RunStatements({"FRAMEBUFFER CLOSE L", "FRAMEBUFFER MERGE"}), "");
  EXPECT_EQ(Px(5, 5), 0xFF0000u);
  EXPECT_EQ(Px(0, 0), 0xFF0000u);
}

TEST_F(FramebufferTest, CopyDrawsOneWholePictureOnAnother) {
  ASSERT_EQ(RunStatements({"PIXEL 7, 8, RGB(RED)", "FRAMEBUFFER CREATE", "FRAMEBUFFER COPY N, F"}), "");
  EXPECT_EQ(FramebufferPicture.At(7, 8), 0xFF0000u);
  ASSERT_EQ(RunStatements({"CLS", "FRAMEBUFFER COPY F, N, B", "FRAMEBUFFER COPY N, N"}), "");
  EXPECT_EQ(Px(7, 8), 0xFF0000u);
}

TEST_F(FramebufferTest, BackgroundMergeRunsOnTheRepaintClock) {
  ASSERT_EQ(RunStatements({"FRAMEBUFFER CREATE", "FRAMEBUFFER MERGE 0, R, 100", "PIXEL 1, 1"}), "");
  EXPECT_EQ(DrawTarget, FramebufferImage);
  EXPECT_EQ(Px(1, 1), 0u);
  EXPECT_EQ(RunStatements({"FRAMEBUFFER WRITE N"}), "FRAMEBUFFER WRITE cannot be set to N while MERGE ... R is running");
  BackgroundMergeStep(1000);
  EXPECT_EQ(Px(1, 1), 0xFFFFFFu);
  ASSERT_EQ(RunStatements({"PIXEL 2, 2"}), "");
  BackgroundMergeStep(1099);  // before its time
  EXPECT_EQ(Px(2, 2), 0u);
  BackgroundMergeStep(1100);
  EXPECT_EQ(Px(2, 2), 0xFFFFFFu);
  ASSERT_EQ(RunStatements({"FRAMEBUFFER MERGE , A", "PIXEL 3, 3", "FRAMEBUFFER WRITE N"}), "");
  BackgroundMergeStep(5000);
  EXPECT_EQ(Px(3, 3), 0u);
  // Closing the layer (or the framebuffer) also stops it.
  ASSERT_EQ(RunStatements({"FRAMEBUFFER LAYER", "FRAMEBUFFER MERGE 0, R", "FRAMEBUFFER CLOSE L"}), "");
  EXPECT_FALSE(BackgroundMerge);
}

TEST_F(FramebufferTest, ARunStartOrAPanelChangeClosesBoth) {
  ASSERT_EQ(RunStatements({"FRAMEBUFFER CREATE", "FRAMEBUFFER LAYER", "FRAMEBUFFER WRITE L"}), "");
  ResetDisplay();
  EXPECT_TRUE(FramebufferPicture.Empty());
  EXPECT_TRUE(LayerPicture.Empty());
  EXPECT_EQ(DrawTarget, PanelImage);
  ASSERT_EQ(RunStatements({"FRAMEBUFFER CREATE", "FRAMEBUFFER WRITE F"}), "");
  ConfigureDisplayPanel(u"ST7789", u"LANDSCAPE");
  EXPECT_TRUE(FramebufferPicture.Empty());
  ASSERT_EQ(RunStatements({"FRAMEBUFFER CREATE"}), "");
  EXPECT_EQ(FramebufferPicture.Width, 240);
}

// FRAMEBUFFER CREATE 2 makes a second framebuffer, named 2, on the RP2350
// boards only; it is drawn on, copied and closed on its own.
TEST_F(FramebufferTest, ASecondFramebufferIsOnlyOnTheRp2350) {
  const int saved = IsRp2350;
  IsRp2350 = 0;
  EXPECT_EQ(RunStatements({"FRAMEBUFFER CREATE 2"}),
            "FRAMEBUFFER CREATE 2: a second framebuffer is only on the RP2350 boards");
  EXPECT_TRUE(SecondFramebufferPicture.Empty());
  EXPECT_EQ(RunStatements({"FRAMEBUFFER WRITE 2"}), "FRAMEBUFFER WRITE: 2 hasn't been made (FRAMEBUFFER CREATE / LAYER)");
  IsRp2350 = 1;
  ASSERT_EQ(RunStatements({"FRAMEBUFFER CREATE", "FRAMEBUFFER CREATE 2", "FRAMEBUFFER WRITE 2", "PIXEL 1, 1, RGB(RED)",
                           "FRAMEBUFFER WRITE F", "PIXEL 2, 2, RGB(GREEN)"}),
            "");
  EXPECT_EQ(SecondFramebufferPicture.At(1, 1), 0xFF0000u);
  EXPECT_EQ(SecondFramebufferPicture.At(2, 2), 0u);
  EXPECT_EQ(FramebufferPicture.At(2, 2), 0x00FF00u);
  EXPECT_EQ(FramebufferPicture.At(1, 1), 0u);
  ASSERT_EQ(RunStatements({"FRAMEBUFFER COPY 2, N"}), "");
  EXPECT_EQ(Px(1, 1), 0xFF0000u);
  // Closing it leaves the framebuffer; closing everything closes it too.
  ASSERT_EQ(RunStatements({"FRAMEBUFFER WRITE 2", "FRAMEBUFFER CLOSE 2"}), "");
  EXPECT_TRUE(SecondFramebufferPicture.Empty());
  EXPECT_FALSE(FramebufferPicture.Empty());
  EXPECT_EQ(DrawTarget, PanelImage);
  ASSERT_EQ(RunStatements({"FRAMEBUFFER CREATE 2", "FRAMEBUFFER CLOSE"}), "");
  EXPECT_TRUE(SecondFramebufferPicture.Empty());
  EXPECT_TRUE(FramebufferPicture.Empty());
  IsRp2350 = saved;
}

// FRAMEBUFFER LAYER TOP makes a second layer, named T, on the RP2350 boards
// only; the merge puts it over the first layer, each keyed alike.
TEST_F(FramebufferTest, ATopLayerIsOnlyOnTheRp2350) {
  const int saved = IsRp2350;
  IsRp2350 = 0;
  const std::string onlyRp2350 = ": a second layer (T) is only on the RP2350 boards";
  EXPECT_EQ(RunStatements({"FRAMEBUFFER LAYER TOP"}), "FRAMEBUFFER LAYER TOP" + onlyRp2350);
  EXPECT_EQ(RunStatements({"FRAMEBUFFER LAYER", "FRAMEBUFFER WRITE T"}), "FRAMEBUFFER WRITE T" + onlyRp2350);
  EXPECT_TRUE(TopLayerPicture.Empty());
  EXPECT_EQ(DrawTarget, PanelImage);
  IsRp2350 = 1;
  ASSERT_EQ(RunStatements({"FRAMEBUFFER CREATE", "FRAMEBUFFER LAYER TOP", "FRAMEBUFFER WRITE F", "CLS RGB(RED)",
                           "FRAMEBUFFER WRITE L", "PIXEL 0, 0, RGB(GREEN)", "PIXEL 2, 2, RGB(GREEN)",
                           "FRAMEBUFFER WRITE T", "PIXEL 0, 0, RGB(BLUE)", "PIXEL 1, 1, RGB(WHITE)", "FRAMEBUFFER MERGE"}),
            "");
  EXPECT_EQ(LayerPicture.At(1, 1), 0u);
  EXPECT_EQ(TopLayerPicture.At(2, 2), 0u);
  EXPECT_EQ(Px(0, 0), 0x0000FFu);  // the top layer over the layer
  EXPECT_EQ(Px(1, 1), 0xFFFFFFu);
  EXPECT_EQ(Px(2, 2), 0x00FF00u);
  EXPECT_EQ(Px(5, 5), 0xFF0000u);  // both keyed out: the framebuffer shows
  ASSERT_EQ(RunStatements({"FRAMEBUFFER CLOSE T", "FRAMEBUFFER MERGE"}), "");
  EXPECT_EQ(DrawTarget, PanelImage);
  EXPECT_TRUE(TopLayerPicture.Empty());
  EXPECT_FALSE(LayerPicture.Empty());
  EXPECT_EQ(Px(0, 0), 0x00FF00u);
  EXPECT_EQ(RunStatements({"FRAMEBUFFER WRITE T"}), "FRAMEBUFFER WRITE: T hasn't been made (FRAMEBUFFER CREATE / LAYER)");
  IsRp2350 = saved;
}

TEST_F(FramebufferTest, Errors) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"FRAMEBUFFER WRITE F", "FRAMEBUFFER WRITE: F hasn't been made (FRAMEBUFFER CREATE / LAYER)"},
      {"FRAMEBUFFER WRITE \"t\"", "FRAMEBUFFER WRITE T: a second layer (T) is only on the RP2350 boards"},
      {"FRAMEBUFFER WRITE X", "FRAMEBUFFER WRITE: use N, F or L"},
      {"FRAMEBUFFER COPY N F", "Use FRAMEBUFFER COPY from, to [, B]"},
      {"FRAMEBUFFER COPY N, F", "FRAMEBUFFER COPY: N, F or L, and the buffer must have been made"},
      {"FRAMEBUFFER COPY Q, N", "FRAMEBUFFER COPY: N, F or L, and the buffer must have been made"},
      {"FRAMEBUFFER MERGE", "FRAMEBUFFER MERGE needs FRAMEBUFFER CREATE (and LAYER)"},
      {"FRAMEBUFFER FLIP", "Use FRAMEBUFFER CREATE | LAYER | WRITE | COPY | MERGE | WAIT | SYNC | CLOSE"},
      {"FRAMEBUFFER WAIT 3", "Syntax error near '3'"},
      {"FRAMEBUFFER CLOSE F, L", "Syntax error near ', L'"},
  };
  for (const auto& [statement, message] : cases) EXPECT_EQ(RunStatements({statement}), message) << statement;
  EXPECT_EQ(RunStatements({"FRAMEBUFFER WAIT", "FRAMEBUFFER SYNC", "FRAMEBUFFER CLOSE"}), "");
  ConfigureDisplayPanel(u"", u"LANDSCAPE");
  EXPECT_EQ(RunStatements({"FRAMEBUFFER CREATE"}), kNoDisplayMessage);
}

}  // namespace

namespace {

// Pictures a program makes count against its memory budget: past it the
// statement fails with "Not enough memory" and nothing is made.
TEST_F(FramebufferTest, PicturesPastTheMemoryBudgetAreRefused) {
  std::vector<std::string> fill;
  for (int k = 1; k <= 8; ++k) fill.push_back("DIM a" + std::to_string(k) + "(15999999)");
  ASSERT_EQ(RunStatements(fill), "");
  ASSERT_EQ(RunStatements(FillBudgetBut(1000)), "");
  EXPECT_EQ(RunStatements({"FRAMEBUFFER CREATE"}), "Not enough memory");
  EXPECT_TRUE(FramebufferPicture.Empty());
  EXPECT_EQ(RunStatements({"FRAMEBUFFER LAYER"}), "Not enough memory");
  EXPECT_TRUE(LayerPicture.Empty());
  EXPECT_EQ(RunStatements({"BLIT READ 1, 0, 0, 20, 20"}), "Not enough memory");
  EXPECT_EQ(RunStatements({"SPRITE READ 1, 0, 0, 20, 20"}), "Not enough memory");
  ASSERT_EQ(RunStatements({"ERASE f1%", "FRAMEBUFFER CREATE", "BLIT READ 1, 0, 0, 20, 20", "SPRITE READ 1, 0, 0, 20, 20",
                           "SPRITE SHOW 1, 30, 30, 1"}),
            "");
  EXPECT_FALSE(FramebufferPicture.Empty());
  ResetInterpreterTables();
}

}  // namespace
