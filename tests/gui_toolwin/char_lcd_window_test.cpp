// The Character LCD window's picture read back from its canvas: a CGRAM
// character drawn dot by dot where its code stands, blank cells while the
// display is off, and the display shift moving the picture.
#include "board/devices/char_lcd.h"
#include "gui_debugger/ide_fixture.h"
#include "ide/tool_ids.h"

namespace {

class CharLcdWindowTest : public IdeTest {
 protected:
  static constexpr int kInk = plat::Rgb(20, 40, 10);
  static constexpr int kCell = plat::Rgb(140, 188, 36);

  // Runs the program and draws the window as its timer would.
  void RunAndDraw(const std::string& program) {
    Type(program);
    ASSERT_TRUE(RunProgram());
    Slices();
    ASSERT_TRUE(plat::IsWindow(kCharLcdWindow));
    ASSERT_NE(CharLcdWindowHook, nullptr);
    CharLcdWindowHook(true);
  }
  // The 5 x 8 dots of the cell at a row and column as the canvas shows
  // them: each row's dots as bits (4 the leftmost); -1 for a pixel that is
  // neither ink nor the cell's colour.
  static std::vector<int> DotsAt(int row, int column) {
    std::vector<int> rows;
    EXPECT_TRUE(plat::StartDrawingCanvas(kCharLcdView));
    const int x = 14 * column + 14, y = 28 * row + 14;
    for (int r = 0; r < 8; ++r) {
      int bits = 0;
      for (int dot = 0; dot < 5; ++dot) {
        const int colour = static_cast<int>(plat::Point(x + 1 + 2 * dot, y + 4 + 2 * r));
        if (colour == kInk) bits |= 0x10 >> dot;
        else if (colour != kCell) bits = -1;
        if (bits < 0) break;
      }
      rows.push_back(bits);
    }
    plat::StopDrawing();
    return rows;
  }
  // Whether any pixel of the cell's letter area is ink.
  static bool InkIn(int row, int column) {
    EXPECT_TRUE(plat::StartDrawingCanvas(kCharLcdView));
    const int x = 14 * column + 14, y = 28 * row + 14;
    bool ink = false;
    for (int py = y; py < y + 21 && !ink; ++py)
      for (int px = x; px < x + 12 && !ink; ++px) ink = static_cast<int>(plat::Point(px, py)) == kInk;
    plat::StopDrawing();
    return ink;
  }
};

const std::vector<int> kHeart = {0, 10, 31, 31, 14, 4, 0, 0};

TEST_F(CharLcdWindowTest, CustomCharacterIsDrawnFromItsDots) {
  RunAndDraw(
      "LCD INIT GP2, GP3, GP4, GP5, GP6, GP7\n"
      "LCD CMD &H40 : LCD DATA 0, 10, 31, 31, 14, 4, 0, 0\n"
      "LCD 1, 1, \"I\" + CHR$(0) + \"U\" + CHR$(8)\n");
  EXPECT_EQ(DotsAt(0, 1), kHeart);
  EXPECT_EQ(DotsAt(0, 3), kHeart);  // code 8 is character 0 again
  EXPECT_TRUE(InkIn(0, 0));         // the letters are still letters
  EXPECT_FALSE(InkIn(0, 4));
}

TEST_F(CharLcdWindowTest, DisplayOffBlanksAndShiftMovesThePicture) {
  RunAndDraw(
      "LCD INIT GP2, GP3, GP4, GP5, GP6, GP7\n"
      "LCD CMD &H40 : LCD DATA 0, 10, 31, 31, 14, 4, 0, 0\n"
      "LCD 1, 1, \"A\" + CHR$(0)\n"
      "LCD CMD &H08\n");
  EXPECT_FALSE(InkIn(0, 0));
  EXPECT_FALSE(InkIn(0, 1));
  RunAndDraw(
      "LCD CMD &H0C\n"
      "LCD CMD &H1C, &H1C\n");
  EXPECT_FALSE(InkIn(0, 1));
  EXPECT_TRUE(InkIn(0, 2));
  EXPECT_EQ(DotsAt(0, 3), kHeart);
}

}  // namespace
