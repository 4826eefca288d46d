// The character LCD: what the statements and raw controller bytes leave in
// its memory, its size and its cursor, its CGRAM characters, and what the
// window shows after display on/off, the entry mode and the display shift.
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
  // The display as the window shows it, a CGRAM character as {code}.
  static std::string Shown() {
    std::string out;
    for (int r = 0; r < CharLcdRows; ++r) {
      if (r) out += "|";
      for (int c = 0; c < CharLcdColumns; ++c) {
        const char16_t ch = CharLcdCellShown(r, c).ch;
        out += ch < 16 ? "{" + std::to_string(ch) + "}" : U(Text(1, ch));
      }
    }
    return out;
  }
  // The window's cell that shows the cursor, or -1, -1.
  static std::pair<int, int> ShownCursor() {
    for (int r = 0; r < CharLcdRows; ++r)
      for (int c = 0; c < CharLcdColumns; ++c)
        if (CharLcdCellShown(r, c).cursor) return {r, c};
    return {-1, -1};
  }
  static std::vector<int> Cgram(int from, int count) {
    return std::vector<int>(CharLcdCgram + from, CharLcdCgram + from + count);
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
      {{"LCD 1, C16, \"Hello\""}, "     Hello      |                ", 0, 16, 0},
      {{"LCD 3, 1, \"x\""}, "                    |                    |x                   |                    ", 2, 1,
       0},
      // Text past the glass goes on in DDRAM off it: the display keeps its size.
      {{"LCD 1, 18, \"abcdef\""}, "                |                ", 0, 23, 0},
      {{"LCD 1, 15, \"abc\""}, "              ab|                ", 0, 17, 0},
      {{"LCD 2, 16, \"ab\""}, "                |               a", 1, 17, 0},
      // The 41st character from &H00 lands at &H40, line 2's first column.
      {{"LCD 1, 1, STRING$(40, \"-\") + \"x\""}, "----------------|x               ", 1, 1, 0},
      // C8 ... C40 clear the width and centre the text in it.
      {{"LCD 2, 1, \"0123456789ABCDEF\"", "LCD 2, C16, \"Hi\""}, "                |       Hi       ", 1, 16, 0},
      {{"LCD 1, 1, \"0123456789\"", "LCD 1, C8, \"abc\""}, "  abc   89      |                ", 0, 8, 0},
      {{"LCD 2, 1, 7"}, "                | 7              ", 1, 2, 0},
      {{"LCD 2, 1, -7.5"}, "                |-7.5            ", 1, 4, 0},
      {{"LCD 1, 0, \"ab\""}, "ab              |                ", 0, 2, 0},
      {{"LCD 1, 1, \"abcdef\"", "LCD 1, 3, \"X\""}, "abXdef          |                ", 0, 3, 0},
      {{"LCD CMD &HC0", "LCD DATA 65, 66"}, "                |AB              ", 1, 2, 0},
      // On a 2 x 16 display &H14 and &H54 are off the glass.
      {{"LCD CMD &H94", "LCD DATA 67"}, "                |                ", 0, 21, 0},
      {{"LCD CMD &HD4", "LCD DATA 68"}, "                |                ", 1, 21, 0},
      {{"LCD 1, 1, \"abc\"", "LCD CMD 1"}, "                |                ", 0, 0, 0},
      {{"LCD 1, 5, \"abc\"", "LCD CMD 2"}, "    abc         |                ", 0, 0, 0},
      {{"LCD CMD &H0F"}, "                |                ", 0, 0, 3},
      {{"LCD CMD &H0F", "LCD CMD &H0C"}, "                |                ", 0, 0, 0},
      {{"LCD CMD &H0E"}, "                |                ", 0, 0, 1},
      {{"LCD CURSOR ON, BLINK"}, "                |                ", 0, 0, 3},
      {{"LCD CURSOR BLINK"}, "                |                ", 0, 0, 2},
      {{"LCD CURSOR 7"}, "                |                ", 0, 0, 3},
      // The default entry mode and function set change nothing shown.
      {{"LCD CMD &H06, &H28"}, "                |                ", 0, 0, 0},
      // &H00 + 254 is &H7E, between the lines: the counter starts line 1.
      {{"LCD 1, 255, \"far\""}, "far             |                ", 0, 3, 0},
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

// Each case starts from a fresh INIT: the statements, then the picture the
// window shows, the cursor in the display's memory (row, column) and the
// cell of the window that shows it.
TEST_F(CharLcdTest, InstructionsAsTheWindowShowsThem) {
  const std::string blank16 = std::string(16, ' ');
  const std::string blank20 = std::string(20, ' ');
  struct Case {
    std::vector<std::string> statements;
    std::string shown;
    int row;
    int64_t column;
    std::pair<int, int> shownCursor;
  } cases[] = {
      // Data after Set CGRAM Address are dot rows, not text; Set DDRAM
      // Address, Clear, Return Home and the print form write text again.
      {{"LCD CMD &H40", "LCD DATA 0, 10, 31, 31, 14, 4, 0, 0"}, blank16 + "|" + blank16, 0, 0, {0, 0}},
      {{"LCD CMD &H40", "LCD DATA 1, 2", "LCD CMD &H80", "LCD DATA 0, 65, 8"},
       "{0}A{8}             |" + blank16, 0, 3, {0, 3}},
      {{"LCD 1, 1, \"xy\"", "LCD CMD &H48", "LCD DATA 1", "LCD CMD 1", "LCD DATA 66"}, "B               |" + blank16,
       0, 1, {0, 1}},
      {{"LCD 1, 1, \"xy\"", "LCD CMD &H48", "LCD DATA 1", "LCD CMD 2", "LCD DATA 67"}, "Cy              |" + blank16,
       0, 1, {0, 1}},
      {{"LCD CMD &H40", "LCD DATA 7", "LCD 2, 1, \"z\" + CHR$(7)"}, blank16 + "|z{7}              ", 1, 2, {1, 2}},
      // Display off blanks the picture and its cursor; on shows the same
      // contents again.
      {{"LCD 1, 1, \"abc\"", "LCD CMD &H0F", "LCD CMD &H08"}, blank16 + "|" + blank16, 0, 3, {-1, -1}},
      {{"LCD 1, 1, \"abc\"", "LCD CMD &H08", "LCD CMD &H0E"}, "abc             |" + blank16, 0, 3, {0, 3}},
      // I/D = 0: the address counts down and text runs leftwards, also in
      // the print form; from the first place of a line it goes on at the
      // last of the other (&H00 to &H67, &H14 to &H13 on 4 lines).
      {{"LCD CMD &H04", "LCD CMD &H85", "LCD DATA 65, 66, 67"}, "   CBA          |" + blank16, 0, 2, {0, 2}},
      {{"LCD CMD &H04", "LCD 1, 5, \"abc\""}, "  cba           |" + blank16, 0, 1, {0, 1}},
      {{"LCD 4, 1, \"d\"", "LCD CMD &H04", "LCD CMD &H94", "LCD DATA 65, 66"},
       "                   B|" + blank20 + "|A" + std::string(19, ' ') + "|d" + std::string(19, ' '), 0, 18, {0, 18}},
      {{"LCD 4, 1, \"d\"", "LCD CMD &H04", "LCD CMD &H80", "LCD DATA 65, 66"},
       "A                   |" + blank20 + "|" + blank20 + "|d                  B", 3, 18, {3, 18}},
      {{"LCD CMD &H06", "LCD CMD &H80", "LCD DATA 65"}, "A               |" + blank16, 0, 1, {0, 1}},
      // S = 1: each data byte shifts the display, left while counting up,
      // right while counting down; the cursor keeps its place on the glass.
      {{"LCD CMD &H07", "LCD CMD &H8E", "LCD DATA 65, 66"}, "            AB  |" + blank16, 0, 16, {0, 14}},
      {{"LCD CMD &H05", "LCD CMD &H85", "LCD DATA 65"}, "      A         |" + blank16, 0, 4, {0, 5}},
      {{"LCD CMD &H07", "LCD CMD &H40", "LCD DATA 1, 2"}, blank16 + "|" + blank16, 0, 0, {0, 0}},  // not for CGRAM
      // Cursor shift moves the address only; display shift moves the
      // picture of both lines, the contents stay.
      {{"LCD 1, 1, \"ab\"", "LCD CMD &H10"}, "ab              |" + blank16, 0, 1, {0, 1}},
      {{"LCD 1, 1, \"ab\"", "LCD CMD &H14"}, "ab              |" + blank16, 0, 3, {0, 3}},
      {{"LCD CMD &H10"}, blank16 + "|" + blank16, 1, 39, {-1, -1}},
      {{"LCD 1, 1, \"abc\"", "LCD 2, 1, \"xyz\"", "LCD CMD &H18"}, "bc              |yz              ", 1, 3,
       {1, 2}},
      {{"LCD 1, 1, \"abc\"", "LCD 2, 1, \"xyz\"", "LCD CMD &H1C, &H1C"}, "  abc           |  xyz           ", 1, 3,
       {1, 5}},
      {{"LCD 1, 1, \"abc\"", "LCD CMD &H18, &H18", "LCD CMD 2"}, "abc             |" + blank16, 0, 0, {0, 0}},
      {{"LCD 1, 1, \"abc\"", "LCD CMD &H18, &H18", "LCD CLEAR", "LCD DATA 65"}, "A               |" + blank16, 0, 1,
       {0, 1}},
      // On 4 x 20 lines 3 and 4 continue lines 1 and 2, so a shift moves
      // characters between them.
      {{"LCD 1, 1, \"a\"", "LCD 3, 1, \"c\"", "LCD 4, 1, \"d\"", "LCD CMD &H18"},
       "                   c|                   d|                   a|" + blank20, 3, 1, {3, 0}},
      // &H14 is line 1's 21st place and &H67 line 2's last, both off the
      // glass of a 2 x 16; after &H67 the counter goes on at &H00.
      {{"LCD 1, 1, STRING$(40, \"-\")", "LCD CMD &H94", "LCD DATA 42", "LCD CMD &HE7", "LCD DATA 43"},
       std::string(16, '-') + "|" + blank16, 0, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statements.front() + " ... " + c.statements.back());
    ASSERT_EQ(Run("LCD INIT GP0, GP1, GP2, GP3, GP4, GP5"), "");
    EXPECT_EQ(RunStatements(c.statements), "");
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(CharLcdRow, c.row);
    EXPECT_EQ(CharLcdColumn, c.column);
    EXPECT_EQ(ShownCursor(), c.shownCursor);
  }
}

// The address counter on each size of display (the size set as the window
// has it): 41 characters from &H00, then &H14. A 2 x 16 shows the first 16
// and the 41st at &H40; a 4 x 20 shows &H14 to &H27 as line 3; a 2 x 40
// keeps every character. The size never changes.
TEST_F(CharLcdTest, TheAddressCounterOnEachSize) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  struct Case {
    int rows, columns;
    std::string shown;
  } cases[] = {
      {2, 16, "ABCDEFGHIJKLMNOP|*               "},
      {4, 20, "ABCDEFGHIJKLMNOPQRST|*                   |#VWXYZabcdefghijklmn|                    "},
      {2, 40, "ABCDEFGHIJKLMNOPQRST#VWXYZabcdefghijklmn|*" + std::string(39, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ASSERT_EQ(Run("LCD INIT GP0, GP1, GP2, GP3, GP4, GP5"), "");
    CharLcdRows = c.rows;
    CharLcdColumns = c.columns;
    ASSERT_EQ(RunStatements({"LCD 1, 1, \"" + letters + "*\"", "LCD CMD &H94", "LCD DATA 35"}), "");
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(CharLcdRows, c.rows);
    EXPECT_EQ(CharLcdColumns, c.columns);
  }
}

// Eight characters of eight rows, five dots each; the address counts as the
// entry mode says and wraps within the 64 bytes; codes 8 to 15 show the same
// characters; INIT keeps them (they are the display's own memory).
TEST_F(CharLcdTest, CgramCharacters) {
  ASSERT_EQ(Run({"LCD INIT GP0, GP1, GP2, GP3, GP4, GP5", "LCD CMD &H40", "LCD DATA 0, 10, 31, 31, 14, 4, 0, 0, 255"}), "");
  EXPECT_EQ(Cgram(0, 9), (std::vector<int>{0, 10, 31, 31, 14, 4, 0, 0, 31}));
  for (int row = 0; row < 8; ++row) EXPECT_EQ(CharLcdPatternRow(8, row), CharLcdPatternRow(0, row));
  EXPECT_EQ(CharLcdPatternRow(0, 2), 31);
  EXPECT_EQ(CharLcdPatternRow(16, 2), 0);  // not a CGRAM code
  ASSERT_EQ(Run({"LCD CMD &H7F", "LCD DATA 3, 9"}), "");
  EXPECT_EQ(CharLcdCgram[63], 3);
  EXPECT_EQ(CharLcdCgram[0], 9);
  ASSERT_EQ(Run({"LCD CMD &H04, &H48", "LCD DATA 1, 2, 6"}), "");
  EXPECT_EQ(Cgram(6, 3), (std::vector<int>{6, 2, 1}));
  ASSERT_EQ(Run({"LCD CMD &H06, &H50, &H14, &H14, &H10", "LCD DATA 21"}), "");  // cursor moves step CGRAM too
  EXPECT_EQ(CharLcdCgram[17], 21);
  EXPECT_EQ(Screen(), std::string(16, ' ') + "|" + std::string(16, ' '));  // no byte became text
  ASSERT_EQ(Run({"LCD INIT GP0, GP1, GP2, GP3, GP4, GP5"}), "");
  EXPECT_EQ(CharLcdCgram[2], 31);
  EXPECT_EQ(CharLcdCgramMode, 0);
}

// INIT brings back display on, counting up, no shift on write and an
// unshifted display.
TEST_F(CharLcdTest, InitRestoresTheModes) {
  ASSERT_EQ(Run({"LCD INIT GP0, GP1, GP2, GP3, GP4, GP5", "LCD CMD &H08, &H05, &H18, &H40"}), "");
  EXPECT_EQ(CharLcdDisplayOn, 0);
  EXPECT_EQ(CharLcdShift, 1);
  ASSERT_EQ(Run({"I2CLCD INIT &H27", "I2CLCD 1, 1, \"ab\""}), "");
  EXPECT_EQ(Shown(), "ab              |                ");
  EXPECT_EQ(CharLcdIncrement, 1);
  EXPECT_EQ(CharLcdShiftOnWrite, 0);
  EXPECT_EQ(CharLcdShift, 0);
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
