// The shapes against the pixels they must cover, at the edges and clipped.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "display_fixture.h"

namespace {

struct PixelCase {
  const char* statements;
  std::vector<std::pair<int, int>> lit, dark;
};

TEST_F(DisplayTest, ShapesCoverTheirPixels) {
  const std::vector<PixelCase> cases = {
      // A negative width counts back from x: columns 6 to 10.
      {"BOX 10, 10, -5, 5", {{6, 10}, {10, 14}, {6, 12}, {10, 12}}, {{5, 10}, {11, 10}, {8, 12}}},
      // Three nested outlines of 10, 8 and 6 pixels: a 3-pixel border.
      {"BOX 0, 0, 10, 10, 3", {{0, 0}, {2, 5}, {7, 5}, {5, 2}, {5, 7}}, {{3, 5}, {6, 5}, {5, 3}, {10, 0}}},
      // Two outlines (4 x 4 and 2 x 2) fill a 4 x 4 box.
      {"BOX 0, 0, 4, 4, 5", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {{4, 0}, {0, 4}}},
      {"BOX 20, 20, 5, 5, 0, , RGB(RED)", {{20, 20}, {24, 24}}, {{25, 25}}},
      // Three lines: the given row is the top one, the line lies below it
      // (right of it for a vertical line); a negative width centres it.
      {"LINE 5, 5, 15, 5, 3", {{5, 5}, {5, 6}, {5, 7}, {15, 7}}, {{5, 4}, {5, 8}, {16, 5}, {4, 5}}},
      {"LINE 5, 5, 5, 15, 2", {{5, 5}, {6, 5}, {6, 15}}, {{4, 5}, {7, 5}, {5, 16}}},
      {"LINE 0, 0, 0, 10, 2", {{0, 0}, {1, 10}}, {{2, 0}}},
      {"LINE 5, 5, 15, 5, -3", {{5, 4}, {5, 5}, {5, 6}, {15, 6}}, {{5, 3}, {5, 7}, {16, 5}, {4, 5}}},
      {"LINE 5, 5, 5, 15, -2", {{4, 5}, {5, 5}, {4, 15}}, {{6, 5}, {3, 5}, {5, 16}}},
      {"LINE 10, 10, 20, 20", {{10, 10}, {15, 15}, {20, 20}}, {{11, 10}, {21, 21}}},
      {"LINE 30, 10, 30, 10", {{30, 10}}, {{31, 10}, {30, 11}}},
      {"LINE 0, 0, 10, 0, 0", {}, {{0, 0}, {5, 0}}},
      // An ellipse 40 across each side of the centre, 20 up and down.
      {"CIRCLE 50, 50, 20, 1, 2", {{10, 50}, {90, 50}, {50, 30}, {50, 70}}, {{9, 50}, {91, 50}, {50, 29}, {50, 50}}},
      {"CIRCLE 50, 50, 10, 3", {{40, 50}, {42, 50}, {50, 60}}, {{43, 50}, {50, 50}, {39, 50}}},
      {"CIRCLE 50, 50, 10, 100", {{50, 50}, {45, 48}, {60, 50}}, {{61, 50}}},
      {"CIRCLE 50, 50, 10, 1, , , RGB(BLUE)", {{50, 50}, {40, 50}}, {{39, 50}}},
      {"CIRCLE 50, 50, 0", {}, {{50, 50}}},
      {"CIRCLE 50, 50, 10, 0, 1, , 0", {}, {{50, 50}, {40, 50}}},
      // A quarter ring in the top-right quadrant.
      {"ARC 100, 100, 30, 40, 0, 90, RGB(RED)", {{125, 75}, {110, 66}, {135, 98}}, {{90, 66}, {125, 125}, {100, 100}}},
      {"ARC 100, 100, 30, , 350, 10", {{100, 70}}, {{130, 100}, {100, 130}}},
      {"ARC 100, 100, 20, , 0, 0", {{100, 80}, {120, 100}, {100, 120}, {80, 100}}, {{100, 100}}},
      {"TRIANGLE 10, 10, 30, 10, 10, 30, , RGB(GREEN)", {{10, 10}, {30, 10}, {10, 30}, {15, 15}}, {{25, 25}, {31, 10}}},
      {"TRIANGLE 10, 10, 30, 10, 10, 30", {{10, 10}, {20, 20}, {10, 20}}, {{15, 15}}},
      {"RBOX 0, 0, 40, 20, 10", {{20, 0}, {0, 10}, {39, 10}, {20, 19}, {3, 3}}, {{0, 0}, {39, 0}, {20, 10}, {1, 1}}},
      {"RBOX 0, 0, 40, 20, 0, , RGB(RED)", {{0, 0}, {20, 10}}, {{40, 0}}},
      {"RBOX 0, 0, 40, 20, , , RGB(RED)", {{20, 10}, {20, 0}}, {{0, 0}}},
      {"PIXEL 319, 239", {{319, 239}}, {{318, 239}}},
      {"PIXEL 5.5, 4.49", {{6, 4}}, {{5, 4}}},
      // Partly outside: the part on the panel is drawn.
      {"BOX -5, -5, 10, 10", {{4, 0}, {0, 4}}, {{3, 3}, {5, 0}}},
      {"CIRCLE 0, 0, 10", {{10, 0}, {0, 10}}, {{0, 0}}},
      {"LINE -100, 50, 400, 50", {{0, 50}, {319, 50}}, {{0, 49}}},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.statements);
    ASSERT_EQ(RunStatements({"CLS", c.statements}), "");
    for (auto [x, y] : c.lit) EXPECT_NE(Px(x, y), 0u) << x << "," << y;
    for (auto [x, y] : c.dark) EXPECT_EQ(Px(x, y), 0u) << x << "," << y;
  }
}

// A one-pixel ellipse outline is closed at every aspect: its pixels hang
// together (8-connected), it spans exactly the radii across and down, and a
// fill drawn under it never touches a pixel outside it.
TEST_F(DisplayTest, EllipseOutlinesAreClosedAtEveryAspect) {
  const int cx = 160, cy = 120;
  for (double aspect : {0.0, 0.1, 0.3, 0.5, 0.55, 0.85, 1.0, 1.5, 3.0}) {
    for (int r = 1; r <= 40; r += (r < 12 ? 1 : 7)) {
      SCOPED_TRACE("r " + std::to_string(r) + " aspect " + std::to_string(aspect));
      const std::string circle = "CIRCLE " + std::to_string(cx) + ", " + std::to_string(cy) + ", " +
                                 std::to_string(r) + ", 1, " + std::to_string(aspect) + ", RGB(WHITE), RGB(RED)";
      ASSERT_EQ(RunStatements({"CLS", circle.c_str()}), "");
      const int rx = static_cast<int>(std::nearbyint(r * aspect));  // halves to even, as CIRCLE rounds
      int left = 320, right = -1, top = 240, bottom = -1, outline = 0, fillOutside = 0;
      std::pair<int, int> first{-1, -1};
      for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
          const uint32_t c = Px(x, y);
          if (c == 0) continue;
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
          if (c == 0xFFFFFFu) {
            ++outline;
            first = {x, y};
          }
          const int side[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
          if (c == 0xFF0000u)
            for (const auto& d : side) fillOutside += Px(x + d[0], y + d[1]) == 0;
        }
      EXPECT_EQ(left, cx - rx);
      EXPECT_EQ(right, cx + rx);
      EXPECT_EQ(top, cy - r);
      EXPECT_EQ(bottom, cy + r);
      EXPECT_EQ(fillOutside, 0);
      // Every outline pixel is reached from one of them through outline pixels.
      std::set<std::pair<int, int>> seen{first};
      std::vector<std::pair<int, int>> todo{first};
      while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (Px(x + dx, y + dy) == 0xFFFFFFu && seen.insert({x + dx, y + dy}).second)
              todo.push_back({x + dx, y + dy});
      }
      EXPECT_EQ(static_cast<int>(seen.size()), outline);
    }
  }
}

// Without a fill the inside stays empty: the outline of a tall ellipse, and
// aspect 0 as a vertical line.
TEST_F(DisplayTest, TallEllipseOutlinePixels) {
  ASSERT_EQ(RunStatements({"CIRCLE 10, 10, 6, 1, 0.5", "CIRCLE 20, 10, 3, 1, 0"}), "");
  EXPECT_EQ(Region(7, 4, 14, 13),
            "..###.........|"
            ".#...#........|"
            ".#...#........|"
            "#.....#......#|"
            "#.....#......#|"
            "#.....#......#|"
            "#.....#......#|"
            "#.....#......#|"
            "#.....#......#|"
            "#.....#......#|"
            ".#...#........|"
            ".#...#........|"
            "..###.........");
  EXPECT_EQ(CountLit(), 28 + 7);
}

TEST_F(DisplayTest, BorderAndFillTakeTheirOwnColours) {
  EXPECT_EQ(RunStatements({"BOX 0, 0, 9, 9, , , RGB(RED)", "CIRCLE 50, 50, 5, , , RGB(GREEN), RGB(BLUE)"}), "");
  EXPECT_EQ(Px(0, 0), 0xFFFFFFu);
  EXPECT_EQ(Px(4, 4), 0xFF0000u);
  EXPECT_EQ(Px(45, 50), 0x00FF00u);
  EXPECT_EQ(Px(50, 50), 0x0000FFu);
  EXPECT_EQ(RunStatements({"COLOUR RGB(CYAN), RGB(YELLOW)", "CLS", "LINE 0, 0, 5, 0"}), "");
  EXPECT_EQ(Px(3, 0), 0x00FFFFu);
  EXPECT_EQ(Px(3, 3), 0xFFFF00u);
}

// A triangle's fill and a polygon's even-odd rule: the doubly covered middle
// of a self-crossing outline stays empty.
TEST_F(DisplayTest, PolygonsFillByTheEvenOddRule) {
  EXPECT_EQ(RunStatements({"DIM x%(4) = (10, 50, 20, 30, 40)", "DIM y%(4) = (30, 30, 5, 50, 5)",
                           "POLYGON 5, x%(), y%(), RGB(RED), RGB(BLUE)"}),
            "");
  EXPECT_EQ(Px(24, 10), 0x0000FFu);  // a point of the star, covered once
  EXPECT_EQ(Px(30, 29), 0u);         // the middle, covered twice
  EXPECT_EQ(Px(10, 30), 0xFF0000u);
  EXPECT_EQ(RunStatements({"POLYGON 2, x%(), y%()"}), "POLYGON needs 3 or more points");
  // A count past either array's end is refused and draws nothing (no edge
  // to a point 0, 0 the program never gave).
  ASSERT_EQ(RunStatements({"DIM long%(9)"}), "");
  const std::pair<const char*, const char*> tooFew[] = {
      {"POLYGON 6, x%(), y%(), RGB(RED)", "POLYGON: 6 points are more than the 5 the x and y arrays hold"},
      {"POLYGON 1E9, x%(), y%(), RGB(RED)", "POLYGON: 1000000000 points are more than the 5 the x and y arrays hold"},
      {"POLYGON 6, long%(), y%(), RGB(RED)", "POLYGON: 6 points are more than the 5 the x and y arrays hold"},
      {"POLYGON 6, x%(), long%(), RGB(RED)", "POLYGON: 6 points are more than the 5 the x and y arrays hold"},
  };
  for (const auto& [statement, message] : tooFew) {
    EXPECT_EQ(RunStatements({"CLS", statement}), message);
    EXPECT_EQ(Px(0, 0), 0u) << statement;
  }
  EXPECT_EQ(RunStatements({"POLYGON 3 x%(), y%()"}), "Use POLYGON n, xarray%(), yarray%() [, bordercolour [, fillcolour]]");
}

TEST_F(DisplayTest, PixelReadsWhatWasDrawn) {
  EXPECT_EQ(RunStatements({"PIXEL 5, 5, RGB(CYAN)", "PIXEL -1, 0", "PIXEL 320, 0"}), "");
  EXPECT_EQ(EvalText("PIXEL(5, 5)"), "65535");
  EXPECT_EQ(EvalText("PIXEL(4.5, 5.4)"), "65535");
  EXPECT_EQ(EvalText("PIXEL(-1, 0)"), "0");
  EXPECT_EQ(EvalText("PIXEL(320, 0)"), "0");
  EXPECT_EQ(EvalText("PIXEL(1 2)"), "ERR: Use PIXEL(x, y)");
  EXPECT_EQ(EvalText("PIXEL(1, 2"), "ERR: Expected )");
}

TEST_F(DisplayTest, UsageAndSyntaxErrors) {
  struct Case {
    const char* statement;
    const char* error;
  };
  for (const Case& c : std::vector<Case>{
           {"PIXEL 1", "Use PIXEL x, y [, c]"},
           {"LINE 1, 2, 3", "Use LINE x, y, ..."},
           {"BOX 1, 2, 3", "Use BOX x, y, ..."},
           {"RBOX 1 2", "Use RBOX x, y, ..."},
           {"LINE 0, 0, 1, 1, 1, 1, 5", "Syntax error near ', 5'"},
           {"BOX 0, 0, 1, 1, 1, 1, 1 x", "Syntax error near 'x'"},
           {"CIRCLE 1, 2", "Use CIRCLE x, y, r [, lw [, a [, c [, fill]]]]"},
           {"ARC 1, 2, 3, 4, 5", "Use ARC x, y, r1, [r2], a1, a2 [, c]"},
           {"TRIANGLE 1, 2, 3, 4, 5", "Use TRIANGLE x1, y1, x2, y2, x3, y3 [, c [, fill]]"},
           {"BACKLIGHT 50 60", "Syntax error near '60'"},
           {"BLIT 0, 0, 1, 1, 2", "Expression expected"},
       }) {
    EXPECT_EQ(RunStatements({c.statement}), c.error) << c.statement;
  }
}

// One shape per element, each with that element of every array (the
// position and size are arrays all four; the colour may be one).
TEST_F(DisplayTest, ArraysDrawOneShapePerElement) {
  EXPECT_EQ(RunStatements({"DIM x%(2) = (0, 20, 40)", "DIM y%(2) = (0, 10, 20)", "DIM w%(2) = (10, 10, 10)",
                           "DIM c%(2) = (RGB(RED), RGB(GREEN), RGB(BLUE))", "BOX x%(), y%(), w%(), w%(), , c%()"}),
            "");
  EXPECT_EQ(Px(0, 0), 0xFF0000u);
  EXPECT_EQ(Px(20, 10), 0x00FF00u);
  EXPECT_EQ(Px(49, 29), 0x0000FFu);
  EXPECT_EQ(RunStatements({"PIXEL x%(), y%()"}), "");
  EXPECT_EQ(Px(40, 20), 0xFFFFFFu);
  struct Case {
    const char* statement;
    const char* error;
  };
  for (const Case& c : std::vector<Case>{
           {"DIM s%(1)", ""},
           {"BOX x%(), s%(), 1, 1", "BOX: every array needs 3 or more elements (like the first)"},
           {"LINE x%(), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10", "LINE: too many arguments"},
           {"CIRCLE x%(), y%(), 5 oops", "Syntax error near 'oops'"},
           {"PIXEL x%(), y%(), 1, 2", "Syntax error near ',2'"},
       }) {
    EXPECT_EQ(RunStatements({c.statement}), c.error) << c.statement;
  }
}

// Work that grows with a program's arrays rather than with the panel's area
// checks in with the windows as it goes, so Stop and the time-out end it:
// a polygon of a million points that zigzags over every row (each row
// crosses every edge), and a million filled circles.
TEST_F(DisplayTest, LongDrawingServesTheWindowsAndStops) {
  ASSERT_EQ(RunStatements({"DIM x%(999999), y%(999999), r%(999999)", "MATH SET 200, r%()"}), "");
  ArrayValues* y = ElementsOf(*FindVariable(u"Y%()"));
  ASSERT_NE(y, nullptr);
  for (int64_t i = 1; i < y->Positions(); i += 2) {
    y->Touch(i);
    y->SetInteger(i, 239);
  }
  for (const char* statement : {"POLYGON 1000000, x%(), y%(), RGB(RED), RGB(BLUE)",
                                "CIRCLE x%(), y%(), r%(), 1, 1, RGB(RED), RGB(BLUE)"}) {
    StoppingIde ide;
    SetIdeLink(&ide);
    RunState = kRunning;
    EXPECT_EQ(RunStatements({statement}), "Stopped") << statement;
    SetIdeLink(nullptr);
    RunState = kStopped;
    EXPECT_GE(ide.pumps, 1) << statement;
  }
}

// Sizes far beyond the panel cost no more than the panel's area: these end
// at once, with the panel covered where the shape covers it.
TEST_F(DisplayTest, HugeSizesAreClippedToThePanel) {
  EXPECT_EQ(RunStatements({"LINE -1E15, -1E15, 1E15, 1E15, 1E15"}), "");
  EXPECT_EQ(CountLit(), 320 * 240);
  const std::vector<const char*> statements = {
      "LINE 0, 0, 1E18, 1, 9E18",
      "LINE -9E18, 5, 9E18, 6, 3",
      "BOX -1E15, -1E15, 2E15, 2E15, 1E15",
      "BOX 9E18, 9E18, -9E18, -9E18, 2",
      "RBOX -1E12, -1E12, 3E12, 3E12, 1E12, , RGB(RED)",
      "CIRCLE 160, 120, 1E12, 1E12, 1E9, , RGB(RED)",
      "CIRCLE 160, 120, 1E15, 3, 1E300",
      "CIRCLE 160, 120, 100, 3, -5",
      "ARC 160, 120, 1E9, 2E9, 1E300, -1E300",
      "ARC 160, 120, 5, 1E12, 0, 1E-300",
      "TRIANGLE -1E18, 0, 1E18, 0, 0, 1E18, 1, 2",
      "PIXEL 1E300, -1E300",
  };
  for (const char* s : statements) EXPECT_EQ(RunStatements({"CLS", s}), "") << s;
}

}  // namespace
