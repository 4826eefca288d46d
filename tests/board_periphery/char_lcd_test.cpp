// The character LCD: what the statements and raw controller bytes leave in
// its memory, its size and its cursor.
#include "board/devices/char_lcd.h"

#include "periphery_fixture.h"

namespace {

class CharLcdTest : public PeripheryTest {
 protected:
  // The display as rows of exactly its column count, "|"-separated.
  static std::string Screen() {
    std::string out;
    for (int r = 0; r < CharLcdRows; ++r) {
      Text line = CharLcdLines[r];
      line.resize(static_cast<size_t>(CharLcdColumns), u' ');
      if (r) out += "|";
      out += U(line);
    }
    return out;
  }
};

TEST_F(CharLcdTest, InitClaimsPinsShowsAndLogs) {
  static bool shown = false;
  CharLcdWindowHook = [](bool show) { shown = show; };
  ASSERT_EQ(Run("LCD INIT GP0, GP1, GP2, GP3, GP4, GP5"), "");
  EXPECT_TRUE(shown);
  EXPECT_EQ(CharLcdActive, 1);
  EXPECT_EQ(PinTable[4].PinMode, kPinReserved);
  EXPECT_EQ(U(PinTable[4].PinUse), "LCD");
  EXPECT_EQ(ActivitySeen, std::vector<std::string>{"LCD INIT: the Character LCD window shows it"});
  ASSERT_EQ(Run("LCD CLOSE"), "");
  EXPECT_FALSE(shown);
  EXPECT_EQ(CharLcdActive, 0);
  CharLcdWindowHook = nullptr;
  EXPECT_EQ(Run("LCD INIT GP0, GP1, GP2, GP3, GP4"), "Use LCD INIT d4, d5, d6, d7, rs, en");
  EXPECT_EQ(Run("LCD INIT GP0, GP1, GP2, GP3, GP4, GP5, GP6"), "Syntax error near ', GP6'");
}

// Each case starts from a fresh INIT: the statements, then the screen, the
// cursor (row, column) and the cursor flags.
TEST_F(CharLcdTest, PrintingAndControllerBytes) {
  struct Case {
    std::vector<std::string> statements;
    std::string screen;
    int row;
    int64_t column;
    int flags;
  } cases[] = {
      {{"LCD 1, C16, \"Hello\""}, "     Hello      |                ", 0, 10, 0},
      {{"LCD 3, 1, \"x\""}, "                    |                    |x                   |                    ", 2, 1,
       0},
      {{"LCD 1, 18, \"abcdef\""},
       "                 abcdef                 |                                        ", 0, 23, 0},
      {{"LCD 1, 15, \"abc\""}, "              abc   |                    ", 0, 17, 0},
      {{"LCD 2, 1, 7"}, "                | 7              ", 1, 2, 0},
      {{"LCD 2, 1, -7.5"}, "                |-7.5            ", 1, 4, 0},
      {{"LCD 1, 0, \"ab\""}, "ab              |                ", 0, 2, 0},
      {{"LCD 1, 1, \"abcdef\"", "LCD 1, 3, \"X\""}, "abXdef          |                ", 0, 3, 0},
      {{"LCD CMD &HC0", "LCD DATA 65, 66"}, "                |AB              ", 1, 2, 0},
      {{"LCD CMD &H94", "LCD DATA 67"}, "                    |                    |C                   |                    ",
       2, 1, 0},
      {{"LCD CMD &HD4", "LCD DATA 68"}, "                    |                    |                    |D                   ",
       3, 1, 0},
      {{"LCD 1, 1, \"abc\"", "LCD CMD 1"}, "                |                ", 0, 0, 0},
      {{"LCD 1, 5, \"abc\"", "LCD CMD 2"}, "    abc         |                ", 0, 0, 0},
      {{"LCD CMD &H0F"}, "                |                ", 0, 0, 3},
      {{"LCD CMD &H0F", "LCD CMD &H0C"}, "                |                ", 0, 0, 0},
      {{"LCD CMD &H0E"}, "                |                ", 0, 0, 1},
      {{"LCD CURSOR ON, BLINK"}, "                |                ", 0, 0, 3},
      {{"LCD CURSOR BLINK"}, "                |                ", 0, 0, 2},
      {{"LCD CURSOR 7"}, "                |                ", 0, 0, 3},
      // Entry mode, shifts and function set change nothing shown.
      {{"LCD CMD &H06, &H1C, &H28, &H40"}, "                |                ", 0, 0, 0},
      {{"LCD 1, 255, \"far\""}, std::string(40, ' ') + "|" + std::string(40, ' '), 0, 257, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statements.front());
    ASSERT_EQ(Run("LCD INIT GP0, GP1, GP2, GP3, GP4, GP5"), "");
    EXPECT_EQ(RunStatements(c.statements), "");
    EXPECT_EQ(Screen(), c.screen);
    EXPECT_EQ(CharLcdRow, c.row);
    EXPECT_EQ(CharLcdColumn, c.column);
    EXPECT_EQ(CharLcdCursorFlags, c.flags);
  }
}

TEST_F(CharLcdTest, RefusedStatementsChangeNothing) {
  ASSERT_EQ(Run({"LCD INIT GP0, GP1, GP2, GP3, GP4, GP5", "LCD 1, 1, \"keep\""}), "");
  struct Case {
    const char* statement;
    const char* error;
  } cases[] = {
      {"LCD 5, 1, \"x\"", "LCD line must be 1 to 4"},
      {"LCD 0, 1, \"x\"", "LCD line must be 1 to 4"},
      {"I2CLCD 5, 1, \"x\"", "LCD line must be 1 to 4"},
      {"LCD CURSOR ON, FAST", "Use LCD CURSOR ON | OFF [, BLINK]"},
      {"I2CLCD CURSOR ON, FAST", "Use I2CLCD CURSOR ON | OFF [, BLINK]"},
      {"LCD 1 1, \"x\"", "Use LCD INIT ..., LCD line, pos, text$, LCD CLEAR, CLOSE, CMD or DATA"},
      {"I2CLCD 1, 1 \"x\"", "Use I2CLCD INIT ..., I2CLCD line, pos, text$, I2CLCD CLEAR, CLOSE, CMD or DATA"},
      {"LCD 1, 1, \"x\" junk", "Syntax error near 'junk'"},
      {"LCD 1, -1, \"x\"", "LCD position must be 0 to 255"},
      {"LCD 1, 256, \"x\"", "LCD position must be 0 to 255"},
      {"I2CLCD 1, 1E12, \"x\"", "LCD position must be 0 to 255"},
      // No byte is sent before all of them have been checked.
      {"LCD CMD 256", "LCD CMD value must be 0 to 255"},
      {"LCD CMD 1, -1", "LCD CMD value must be 0 to 255"},
      {"LCD DATA 65, 300", "LCD DATA value must be 0 to 255"},
      {"LCD CMD 1, 2 junk", "Syntax error near 'junk'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    EXPECT_EQ(Run(c.statement), c.error);
    EXPECT_EQ(U(CharLcdLines[0]), "keep");
    EXPECT_EQ(CharLcdRows, 2);
  }
  ASSERT_EQ(Run("LCD CLOSE"), "");
  EXPECT_EQ(Run("I2CLCD 1, 1, \"x\""), "I2CLCD INIT has not been run");
  ASSERT_EQ(Run("I2CLCD INIT &H27, anything"), "");
  EXPECT_EQ(U(CharLcdName), "I2CLCD");
  EXPECT_EQ(U(CharLcdLines[0]), "");
}

TEST_F(CharLcdTest, BacklightAndBlinkRedraws) {
  ASSERT_EQ(Run({"I2CLCD INIT &H27", "I2CLCD BACKLIGHT OFF"}), "");
  EXPECT_EQ(CharLcdBacklight, 0);
  ASSERT_EQ(Run("I2CLCD BACKLIGHT 5"), "");
  EXPECT_EQ(CharLcdBacklight, 1);
  EXPECT_TRUE(CharLcdBlinkStep(0));  // the statements asked for a redraw
  EXPECT_FALSE(CharLcdBlinkStep(100));
  ASSERT_EQ(Run("I2CLCD CURSOR OFF, BLINK"), "");
  EXPECT_TRUE(CharLcdBlinkStep(100));
  EXPECT_FALSE(CharLcdBlinkStep(499));
  EXPECT_TRUE(CharLcdBlinkStep(500));  // the phase turns every half second
  EXPECT_EQ(CharLcdBlinkPhase, 1);
  EXPECT_FALSE(CharLcdBlinkStep(999));
  EXPECT_TRUE(CharLcdBlinkStep(1000));
  ASSERT_EQ(Run("I2CLCD CLOSE"), "");
  EXPECT_FALSE(CharLcdBlinkStep(1500));  // a closed display is never drawn
}

}  // namespace
