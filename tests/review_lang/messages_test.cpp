// Exact error texts of the simple statements, assignments and console PRINT,
// and two declaration forms that used to fail.
#include "interp_core/core_fixture.h"

#include "media/services.h"

namespace {

struct MessageCase {
  const char* setup;      // run first, must not fail (may be empty)
  const char* statement;  // the statement under test
  const char* message;    // the exact error it raises
};

const MessageCase kMessages[] = {
    {"", "PRINT @5", "Expected ( after @"},
    {"", "PRINT @(5", "Expected )"},
    {"", "ERASE", "ERASE: variable name expected"},
    {"", "REFRESH 1", "REFRESH takes no arguments"},
    {"", "OPTION WIFI \"net\"", "OPTION WIFI is only on the WebMite"},
    {"", "OPTION LCDPANEL NOPANEL", "OPTION LCDPANEL: NOPANEL is not a panel Vantrel knows (see Window > Modules > Display)"},
    {"s$ = \"abc\"", "BIT(s$, 1) = 1", "BIT( ) = needs an integer variable"},
    {"n = 1", "MID$(n, 1) = \"a\"", "MID$( ) = needs a string variable"},
    {"n = 1", "BYTE(n, 1) = 65", "BYTE( ) = needs a string variable"},
    {"", "DATE$ = \"32-01-2024\"", "Invalid date (use dd-mm-yyyy)"},
    {"", "TIME$ = \"12:30:00:00\"", "Invalid time (use hh:mm:ss)"},
    {"", "FLAG(3) 1", "Use FLAG(n) = value or FLAGS = value"},
    {"", "FLAG 3 = 1", "Use FLAG(n) = value"},
    {"", "DIM a AS BYTE", "Expected INTEGER, FLOAT or STRING"},
    {"", "DIM s$ LENGTH 10 = 5", "Expected a string"},
};

}  // namespace

using ReviewMessages = CoreTest;

TEST_F(ReviewMessages, StatementsRaiseTheirExactTexts) {
  IsWebMite = 0;
  for (const MessageCase& c : kMessages) {
    SetUp();
    if (*c.setup) Run(c.setup);
    ASSERT_FALSE(ErrorPending) << c.setup << ": " << Error();
    Run(c.statement);
    EXPECT_EQ(Error(), c.message) << c.statement;
  }
}

// DIM s$ LENGTH n = value: the "=" starts the initial value.
TEST_F(ReviewMessages, LengthIsFollowedByTheInitialValue) {
  Run("DIM s$ LENGTH 10 = \"abc\", t$ LENGTH 2 + 3, u$ LENGTH 4 = \"de\"");
  ASSERT_FALSE(ErrorPending) << Error();
  EXPECT_EQ(Str("S$"), "abc");
  EXPECT_EQ(Str("T$"), "");
  EXPECT_EQ(Str("U$"), "de");
  Run("LOCAL STRING v LENGTH 4 = \"wxyz\"");
  ASSERT_FALSE(ErrorPending) << Error();
  EXPECT_EQ(Str("V"), "wxyz");
}

// With the board's command sets loaded, a CSUB of the program still gets the
// machine-code message rather than "not a ... command".
TEST_F(ReviewMessages, BoardGateLetsACsubCallThrough) {
  BoardCommandsLoaded = 1;
  BoardName = u"PicoMite";
  BoardCommands.clear();
  BoardCommands[u"PRINT"] = u"";
  CsubMap[u"BLINK"] = 2;
  Run("BLINK 5");
  EXPECT_EQ(Error(), "CSUB BLINK is machine code for the Pico: it can't run on a PC (Deploy and try it on the Pico)");
  ClearError();
  Run("OTHER 5");
  EXPECT_EQ(Error(), "Unknown command OTHER (not a PicoMite command)");
  BoardCommandsLoaded = 0;
  BoardCommands.clear();
}

// OPTION LCDPANEL CONSOLE and NOCONSOLE, the console's output on the panel
// and off it, are a board's forms Vantrel does not simulate: they are
// refused as such, not as panel names mistyped.
TEST_F(ReviewMessages, LcdPanelConsoleIsRefusedAsNotSimulated) {
  BoardCommandsLoaded = 1;
  BoardName = u"PicoMite";
  BoardCommands.clear();
  BoardCommands[u"OPTION"] = u"";
  for (const char* form : {"CONSOLE", "NOCONSOLE"}) {
    Run((std::string("OPTION LCDPANEL ") + form).c_str());
    EXPECT_EQ(Error(), std::string("OPTION LCDPANEL ") + form + " is a PicoMite command that Vantrel does not simulate yet");
    ClearError();
  }
  Run("OPTION LCDPANEL NOPANEL");
  EXPECT_EQ(Error(), "OPTION LCDPANEL: NOPANEL is not a panel Vantrel knows (see Window > Modules > Display)");
  BoardCommandsLoaded = 0;
  BoardCommands.clear();
}

// OPTION DISK SAVE and LOAD, the options as a copy of the board's memory in
// a file, are refused by name: they wrote and read nothing without a word.
TEST_F(ReviewMessages, OptionDiskSaveAndLoadAreRefusedAsNotSimulated) {
  BoardCommandsLoaded = 1;
  BoardName = u"PicoMite";
  BoardCommands.clear();
  BoardCommands[u"OPTION"] = u"";
  const struct {
    const char* statement;
    const char* error;
  } cases[] = {
      {"OPTION DISK SAVE \"opts.txt\"", "OPTION DISK SAVE is a PicoMite command that Vantrel does not simulate yet"},
      {"OPTION DISK LOAD \"opts.txt\"", "OPTION DISK LOAD is a PicoMite command that Vantrel does not simulate yet"},
      {"OPTION DISK \"opts.txt\"", "Expected OPTION DISK SAVE or OPTION DISK LOAD"},
  };
  for (const auto& c : cases) {
    ClearError();
    Run(c.statement);
    EXPECT_EQ(Error(), c.error) << c.statement;
  }
  BoardCommandsLoaded = 0;
  BoardCommands.clear();
}
