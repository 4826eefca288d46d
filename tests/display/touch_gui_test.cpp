// The mouse as the touch screen (through a stand-in for the Display window),
// TOUCH( ), the touch interrupts' flags, and the GUI forms.
#include "display_fixture.h"
#include "interp/run/interrupts.h"
#include "media/display/touch.h"

namespace {

// The position is in window pixels, not panel pixels: tests set it and FakePointer hands it to the
// touch code at the next poll.
struct Mouse {
  bool down = false;
  int x = 0, y = 0;
} mouse;

// Stands in for the window's pointer reading. The size it gives is that of the zoomed picture, so
// a 320 x 240 panel at zoom 2 is 640 x 480 and the valid x positions are 0 to 639.
bool FakePointer(int& px, int& py, int& w, int& h) {
  px = mouse.x, py = mouse.y, w = DisplayWidth * DisplayZoom, h = DisplayHeight * DisplayZoom;
  return mouse.down;
}

class TouchTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();  // ILI9341, shown at zoom 2
    ResetInterrupts();
    ResetTouch();
    // The mouse is shared by the whole file, so a press left held by one test would otherwise
    // start the next one.
    mouse = Mouse();
    ReadTouchPointer = FakePointer;
    DisplayWindowShown = true;
  }
  void TearDown() override {
    ReadTouchPointer = nullptr;
    DisplayWindowShown = false;
    ResetInterrupts();
    ResetTouch();
    DisplayTest::TearDown();
  }
  int64_t now = 1000;
  // Each call moves the time on by a full poll interval, so UpdateTouch does not turn the next
  // call down as too early.
  void Poll() {
    UpdateTouch(now);
    now += kTouchPollMs;
  }
};

TEST_F(TouchTest, ThePressIsInPanelPixels) {
  // At zoom 2 the window position is halved and rounded down: 101 gives 50 and 51 gives 25.
  mouse = {true, 101, 51};
  Poll();
  EXPECT_EQ(EvalText("TOUCH(X)"), "50");
  EXPECT_EQ(EvalText("TOUCH(y)"), "25");
  EXPECT_EQ(EvalText("TOUCH(X2)"), "-1");
  EXPECT_EQ(EvalText("TOUCH(Y2)"), "-1");
  // Outside the picture, or released, there is no touch.
  for (Mouse m : {Mouse{true, 640, 10}, Mouse{true, -1, 10}, Mouse{false, 10, 10}}) {
    // A valid press comes first, so the -1 expected below must come from the second poll and
    // cannot be left over from an earlier one. Of the positions tried, 640 is the first column
    // past the picture.
    mouse = {true, 10, 10};
    Poll();
    EXPECT_EQ(TouchX, 5);
    mouse = m;
    Poll();
    EXPECT_EQ(EvalText("TOUCH(X)"), "-1") << m.x;
    EXPECT_EQ(TouchY, -1);
  }
  // A window that is not shown, or no panel: no touch either.
  mouse = {true, 10, 10};
  DisplayWindowShown = false;
  Poll();
  EXPECT_EQ(TouchX, -1);
  DisplayWindowShown = true;
  // An empty panel name leaves no panel configured, while the window flag and the held mouse stay
  // as they were.
  ConfigureDisplayPanel(u"", u"LANDSCAPE");
  Poll();
  EXPECT_EQ(TouchX, -1);
}

TEST_F(TouchTest, PollsComeAtMostEveryFifteenMilliseconds) {
  mouse = {true, 20, 20};
  UpdateTouch(1000);
  mouse = {true, 40, 40};
  // Only 14 ms have passed, so the move to 40 is not seen yet and TouchX keeps 20 / 2 = 10. One
  // millisecond later the same position is read as 20.
  UpdateTouch(1014);
  EXPECT_EQ(TouchX, 10);
  UpdateTouch(1015);
  EXPECT_EQ(TouchX, 20);
}

TEST_F(TouchTest, OnePressGivesOneDownAndOneUpInterrupt) {
  TouchDownInterrupt = u"DOWN";
  TouchUpInterrupt = u"UP";
  mouse = {true, 20, 20};
  int downs = 0, ups = 0;
  for (int i = 0; i < 70; ++i) {  // about a second held
    Poll();
    // The flag adds 0 or 1 and is then cleared here, so a press reported again while the button is
    // still held would raise the count above 1.
    downs += TouchDownPending;
    TouchDownPending = false;
  }
  mouse.down = false;
  for (int i = 0; i < 5; ++i) {
    Poll();
    ups += TouchUpPending;
    TouchUpPending = false;
  }
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  // Without routines no flag is set.
  TouchDownInterrupt.clear();
  // Both flags were cleared in the loops above, so a flag found set at the end could only come
  // from the press and release that follow.
  TouchUpInterrupt.clear();
  mouse.down = true;
  Poll();
  mouse.down = false;
  Poll();
  EXPECT_FALSE(TouchDownPending || TouchUpPending);
}

TEST_F(TouchTest, TestTouchLeavesATrailUntilCls) {
  ASSERT_EQ(RunStatements({"CLS RGB(RED)", "GUI TEST TOUCH"}), "");
  // The red background has gone: GUI TEST TOUCH blacks the panel before it draws anything.
  EXPECT_EQ(Px(0, 0), 0u);
  mouse = {true, 100, 100};
  Poll();
  // Window position 100 is panel pixel 50, and the mark is a 3 x 3 square around it, covering 49
  // to 51.
  EXPECT_EQ(Region(49, 49, 3, 3), "###|###|###");
  EXPECT_EQ(Px(50, 50), 0xFFFFFFu);
  EXPECT_EQ(Px(52, 50), 0u);
  // The mouse is still held at the same place, so an empty panel after the next poll shows that
  // CLS ended the touch test as well as wiping its trail.
  ASSERT_EQ(RunStatements({"CLS"}), "");
  Poll();
  EXPECT_EQ(CountLit(), 0);
}

TEST_F(TouchTest, TouchErrors) {
  EXPECT_EQ(EvalText("TOUCH(Z)"), "ERR: Use TOUCH(X), TOUCH(Y), TOUCH(X2) or TOUCH(Y2)");
  EXPECT_EQ(EvalText("TOUCH X"), "0");  // without a bracket the name is a variable
  EXPECT_EQ(EvalText("TOUCH(X, Y)"), "ERR: Use TOUCH(X) or TOUCH(Y)");
}

// Without sizes the bitmap is 8 x 8, read row by row. A number fills it from its top bit down, so
// &HFF lights only the bottom row, while a string starts at the top left: CHR$(&HA5) is 10100101
// and gives "#.#..#.#".
TEST_F(DisplayTest, GuiBitmapDrawsBitsMostSignificantFirst) {
  struct Case {
    const char* statement;
    std::string region;  // the 8 x 8 area at (0, 0)
  };
  const std::string clear = "........";
  const std::vector<Case> cases = {
      {"GUI BITMAP 0, 0, &HFF", clear + "|" + clear + "|" + clear + "|" + clear + "|" + clear + "|" + clear + "|" +
                                    clear + "|########"},
      {"GUI BITMAP 0, 0, CHR$(128), 8, 1", "#......." "|" + clear + "|" + clear + "|" + clear + "|" + clear + "|" +
                                               clear + "|" + clear + "|" + clear},
      // Two bytes for two rows; the rest of the 8 x 8 is clear.
      {"GUI BITMAP 0, 0, CHR$(&HA5) + CHR$(1)",
       "#.#..#.#|.......#|" + clear + "|" + clear + "|" + clear + "|" + clear + "|" + clear + "|" + clear},
      // 2 x 2 bits &B1001 at scale 2: the diagonal squares.
      {"GUI BITMAP 0, 0, &B1001, 2, 2, 2", "##......|##......|..##....|..##....|" + clear + "|" + clear + "|" + clear +
                                                 "|" + clear},
      // An integer keeps all 64 bits, its sign bit the top left cell.
      {"GUI BITMAP 0, 0, &H8040201008040201",
       "#.......|.#......|..#.....|...#....|....#...|.....#..|......#.|.......#"},
      {"GUI BITMAP 0, 0, &H8000000000000003", "#.......|" + clear + "|" + clear + "|" + clear + "|" + clear + "|" +
                                                 clear + "|" + clear + "|......##"},
      // A negative number is cut to its 64 bits: all set.
      {"GUI BITMAP 0, 0, -1.9, 3, 1", "###.....|" + clear + "|" + clear + "|" + clear + "|" + clear + "|" + clear +
                                          "|" + clear + "|" + clear},
  };
  for (const Case& c : cases) {
    // CLS comes first in each case, because clear cells are compared too and pixels of the case
    // before would show up in them.
    ASSERT_EQ(RunStatements({"CLS", c.statement}), "") << c.statement;
    EXPECT_EQ(Region(0, 0, 8, 8), c.region) << c.statement;
  }
  // A scale below 1 counts as 1.
  ASSERT_EQ(RunStatements({"CLS", "GUI BITMAP 1, 1, 1, 1, 1, 0"}), "");
  EXPECT_EQ(Px(1, 1), 0xFFFFFFu);
  EXPECT_EQ(CountLit(), 1);
}

TEST_F(DisplayTest, GuiBitmapColoursClipsAndHugeSizes) {
  // The 2 x 2 bitmap exactly fills the panel's bottom right corner. Only its first bit is set, so
  // one pixel takes the foreground colour and the other three the background.
  ASSERT_EQ(RunStatements({"GUI BITMAP 318, 238, &B1000, 2, 2, 1, RGB(RED), RGB(BLUE)"}), "");
  EXPECT_EQ(Px(318, 238), 0xFF0000u);
  EXPECT_EQ(Px(319, 238), 0x0000FFu);
  EXPECT_EQ(Px(319, 239), 0x0000FFu);
  // Sizes far beyond the panel visit only the cells on it.
  ASSERT_EQ(RunStatements({"CLS", "GUI BITMAP -1E15, -1E15, -1, 1E16, 1E16, 1"}), "");
  EXPECT_EQ(CountLit(), 320 * 240);
  // At this scale the first cell alone covers the whole panel, so its one set bit lights every
  // pixel.
  ASSERT_EQ(RunStatements({"CLS", "GUI BITMAP 0, 0, STRING$(255, 255), 1E18, 1E18, 1E18, , 0"}), "");
  EXPECT_EQ(CountLit(), 320 * 240);
  // A width of 0 draws nothing, and neither does a bitmap that starts far to the right of the
  // panel.
  ASSERT_EQ(RunStatements({"CLS", "GUI BITMAP 5, 5, &HFF, 0, 8", "GUI BITMAP 1E18, 0, -1"}), "");
  EXPECT_EQ(CountLit(), 0);
}

TEST_F(DisplayTest, GuiFormsAndErrors) {
  // GUI INTERRUPT looks its routine up here by upper-case name, so an entry is enough and no
  // program has to be loaded.
  SubMap[u"PRESSED"] = 1;
  EXPECT_EQ(RunStatements({"GUI CALIBRATE", "GUI CALIBRATE anything at all", "GUI RESET LCDPANEL", "GUI TEST LCDPANEL",
                           "GUI INTERRUPT PRESSED", "GUI INTERRUPT 0, PRESSED"}),
            "");
  EXPECT_GT(CountLit(), 0);
  // The second GUI INTERRUPT replaced both routines: its 0 removed the down routine set just
  // before.
  EXPECT_EQ(U(TouchDownInterrupt), "");
  EXPECT_EQ(U(TouchUpInterrupt), "PRESSED");
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"GUI INTERRUPT missing", "GUI INTERRUPT: MISSING not found"},
      {"GUI INTERRUPT PRESSED, gone", "GUI INTERRUPT: GONE not found"},
      {"GUI BITMAP 0, 0", "Use GUI BITMAP x, y, bits [, width [, height [, scale [, c [, bc]]]]]"},
      {"GUI BITMAP 0, 0, 1, 8, 8, 1, 1, 1, 1", "Syntax error"},
      {"GUI PAINT", "Use GUI BITMAP | CALIBRATE | TEST LCDPANEL | TEST TOUCH | RESET LCDPANEL | INTERRUPT"},
  };
  for (const auto& [statement, message] : cases) {
    // Only the start of the text is compared, so whatever follows the expected message does not
    // matter.
    std::string got = RunStatements({statement});
    EXPECT_EQ(got.substr(0, std::string(message).size()), message) << statement;
  }
  // The failing "PRESSED, gone" statement still took effect in part: the down routine was stored
  // and the earlier up routine dropped before GONE was looked up.
  EXPECT_EQ(U(TouchDownInterrupt), "PRESSED");
  EXPECT_EQ(U(TouchUpInterrupt), "");
  ConfigureDisplayPanel(u"", u"LANDSCAPE");
  for (const char* s : {"GUI BITMAP 0, 0, 1", "GUI TEST TOUCH", "GUI TEST LCDPANEL"})
    EXPECT_EQ(RunStatements({s}), kNoDisplayMessage) << s;
  SubMap.clear();
}

}  // namespace
