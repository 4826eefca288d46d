// Command-box lines as the user types them: what is printed, what is
// assigned and which texts the console shows.
#include "../interp_progcmds/progcmds_fixture.h"

namespace {

using CommandBoxReview = ProgCmdTest;

TEST_F(CommandBoxReview, LinesShowTheirExactConsoleText) {
  struct Case {
    const char* line;
    const char16_t* shown;
  } cases[] = {
      {"n% = 7", u"> n% = 7"},
      {"n%", u" 7"},
      {"s$ = \"a\" + \"b\"", u"> s$ = \"a\" + \"b\""},
      {"?s$", u"ab"},
      {"print s$ + \"c\"", u"abc"},
      {"a(2) = 4", u"> a(2) = 4"},
      {"a(2) + 1", u" 5"},
      {"p.x = 3", u"> p.x = 3"},
      {"p.x", u" 3"},
      {"pts(1).x = 9", u"> pts(1).x = 9"},
      {"pts(1).x", u" 9"},
      {"twice(4)", u" 8"},
      {"show 5", u"shown 5"},
      {"TYPE q", u"Error: TYPE can only be used in a program (TYPE name ... END TYPE)"},
      {"next", u"Error: NEXT can't be used in the command box (it needs the program around it)"},
      {"nosuch 1", u"Error: Unknown command NOSUCH"},  // as a program line has it
      {"MM.INFO$(LINE)", u"UNKNOWN"},  // the line runs as statement 0
      {"? MM.INFO(VARCNT)", u" 7"},  // markers, members, descriptors; no elements
  };
  // The program has run: its DIM made the structures and the array.
  ASSERT_TRUE(Start(
      "TYPE pt\n x AS INTEGER\nEND TYPE\nDIM p AS pt, pts(2) AS pt, a(3)\n"
      "FUNCTION twice(v)\n twice = v * 2\nEND FUNCTION\nSUB show(v)\n PRINT \"shown\"; v\nEND SUB\n"));
  RunSlices(10);
  for (const Case& c : cases) {
    Type(c.line);
    EXPECT_EQ(TextToUtf8(LastLine()), TextToUtf8(c.shown)) << c.line;
  }
  EXPECT_EQ(ScopeLevel, 0);
}

}  // namespace
