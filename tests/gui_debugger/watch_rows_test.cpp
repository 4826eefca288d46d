/*
 * Checks the Break On rows, which watch a variable, a whole array or a pin and pause the program
 * when their condition comes true. SetRow fills a row's controls and sends the event that carries
 * them into WatchRows. Some tests then run a program and read the status line, MarkedLine and
 * WatchStopRow; others write values into ScopeTable and call TestWatchConditions, which returns
 * the row that fired or -1. A row remembers the last value it saw, so it needs a first value
 * before it can fire.
 */
#include "board/pins.h"
#include "ide_fixture.h"
#include "interp/values/arrays.h"

namespace {

// Chooses a row's variable (adding the choice when the list lacks it), Break
// On item and target, as the user would in the Command and Breakpoints window.
void SetRow(int row, const std::string& name, int condition, const std::string& target = "") {
  const int list = kWatchVariable0 + row;
  int found = -1;
  for (int k = 0; k < plat::CountControlItems(list); ++k)
    if (plat::GetControlItemText(list, k) == name) found = k;
  if (found < 0) {
    // An empty list gets a blank entry first, so a new name lands at index 1 or later and the
    // blank stays available for emptying the row.
    if (plat::CountControlItems(list) == 0) plat::AddControlItem(list, -1, "");
    plat::AddControlItem(list, -1, name);
    found = plat::CountControlItems(list) - 1;
  }
  plat::SetControlState(list, found);
  plat::SetControlState(kWatchCondition0 + row, condition);
  plat::SetControlText(kWatchTarget0 + row, target);
  // The event goes last, when name, condition and target are all in place, because one event hands
  // over the whole row.
  WatchControlEvent(kWatchCondition0 + row, static_cast<int>(plat::ControlEventType::Change));
}

TEST_F(IdeTest, ValueChangeRowStopsOnTheStatementThatChangedIt) {
  Type("x = 1\nx = 1\nx = 2\nx = 3\n");
  SetRow(0, "X", 1);
  EXPECT_TRUE(WatchActive);
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_TRUE(Paused);
  EXPECT_EQ(StatusText(), "Break On: X changed (1 -> 2) at line 3 - Run to continue, or step");
  EXPECT_EQ(MarkedLine, 4) << "the arrow stands on the next statement to run";
  EXPECT_EQ(WatchStopRow, 0);
  EXPECT_EQ(ContinueRun(), 0);
  EXPECT_EQ(WatchStopRow, -1) << "Continue puts the light out";
  Slices();
  EXPECT_TRUE(Paused);
  EXPECT_EQ(StatusText(), "Break On: X changed (2 -> 3) at line 4 - Run to continue, or step");
}

// A row's stop is a breakpoint's: the arrow on the statement that runs
// next, the status naming the line that made the condition true, and Step
// runs that next statement and no other.
TEST_F(IdeTest, StepAfterARowStoppedRunsTheMarkedStatement) {
  Type("total = 1\ntotal = 3\ntotal = 12\ny = 5\ny = 6\n");
  SetRow(0, "TOTAL", 5, "10");
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_TRUE(Paused);
  EXPECT_EQ(StatusText(), "Break On: TOTAL went above the target (3 -> 12) at line 3 - Run to continue, or step");
  EXPECT_EQ(MarkedLine, 4);
  EXPECT_EQ(Line(), 4);
  StepProgram(kStepInto);
  Slices();
  ASSERT_TRUE(Paused);
  EXPECT_EQ(Number("Y"), 5);
  EXPECT_EQ(MarkedLine, 5);
  EXPECT_EQ(Line(), 5);
}

// The red light of the row that stopped the program goes out when the
// program stops, and when that row is emptied while it is paused.
TEST_F(IdeTest, TheStopLightGoesOutWithTheRunAndWithItsRow) {
  Type("x = 1\nx = 2\nx = 3\n");
  SetRow(0, "X", 1);
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_TRUE(Paused);
  ASSERT_EQ(WatchStopRow, 0);
  StopRunningProgram(u"Stopped");
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(WatchStopRow, -1) << "the run ended";

  // The row keeps its settings after a stop, so the same program pauses on it again.
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_TRUE(Paused);
  ASSERT_EQ(WatchStopRow, 0);
  SetRow(0, "", 0);
  EXPECT_EQ(WatchStopRow, -1) << "the row was emptied";
  StopRunningProgram(u"Stopped");
}

TEST_F(IdeTest, AWatchOnAVariableTheRunHasNotMadeYetSurvivesLaterRuns) {
  Type("x = 1\nx = 2\n");
  SetRow(0, "X", 1);
  for (int run = 0; run < 3; ++run) {
    ASSERT_TRUE(RunProgram());
    // Refreshed while X may not exist yet, and again after the run has ended: neither refresh may
    // drop X from the row's choice.
    RefreshVarsPanel();
    Slices();
    EXPECT_TRUE(Paused) << "run " << run;
    EndProgramRun(u"Stopped");
    RefreshVarsPanel();
  }
  EXPECT_EQ(plat::GetControlText(kWatchVariable0), "X");
}

TEST_F(IdeTest, WholeArrayRowNamesTheElementAndShowsItsIndex) {
  Type("DIM a(5)\nb = a(3)\na(3) = 7\n");
  // Row 1 is used here, so the stop has to report the row's own number and not simply 0.
  SetRow(1, "A()", 1);
  EXPECT_TRUE(WatchArrays);
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_TRUE(Paused);
  EXPECT_EQ(StatusText(), "Break On: A() changed at A(3) (0 -> 7) at line 3 - Run to continue, or step");
  EXPECT_EQ(WatchStopRow, 1);
  RefreshWatchRows();
  // Choosing the same array again during the pause must not lose the element that fired: index 3
  // and value 7 still show after the next refresh.
  SetRow(1, "A()", 1);
  RefreshWatchRows();
  EXPECT_EQ(plat::GetControlText(kWatchIndex0 + 1), "3");
  EXPECT_EQ(plat::GetControlText(kWatchValue0 + 1), "7");
}

// The conditions on a sequence of values: which steps fire (the first value
// only primes the row).
TEST_F(IdeTest, ConditionsFireOnTheirChangesOnly) {
  // Traced for condition 5 with target 5 and the values 1, 6, 7, 2, 9: index 1 goes above the
  // target, 7 is above it already, 2 drops back, and index 4 goes above it again.
  struct Case {
    // For the edges, 7 and 8, any value but 0 counts as high: going from 0 to 2 is a rising edge
    // and from 3 to 0 a falling one.
    int condition;
    // An empty target or one that is no number does not fire, not even when the value is 0.
    const char* target;
    std::vector<double> values;
    std::vector<int> fires;  // indexes of the values that fire
  } cases[] = {
      {1, "", {1, 1, 2, 2, 3}, {2, 4}},
      {2, "", {5, 4, 6, 6, 7}, {2, 4}},
      {3, "", {5, 4, 6, 3}, {1, 3}},
      {4, "5", {1, 5, 5, 4, 5}, {1, 4}},
      {4, "", {1, 0, 5}, {}},
      {5, "5", {1, 6, 7, 2, 9}, {1, 4}},
      {6, "5", {9, 3, 2, 8, 1}, {1, 4}},
      {7, "", {0, 1, 1, 0, 2}, {1, 4}},
      {8, "", {1, 0, 0, 3, 0}, {1, 4}},
      {4, "abc", {0, 0}, {}},
  };
  for (const Case& c : cases) {
    // Forgets the last value seen, so that each case starts with a value that only primes the row.
    ResetWatchRowsModel();
    ScopeTable[0].Variables.clear();
    WatchRows[0].Name = u"N";
    WatchRows[0].Condition = c.condition;
    WatchRows[0].Target = BytesToText(c.target);
    std::vector<int> fired;
    for (size_t k = 0; k < c.values.size(); ++k) {
      ScopeTable[0].Variables[u"N"].SetFloat(c.values[k]);
      Text message;
      if (TestWatchConditions(message) == 0) fired.push_back(static_cast<int>(k));
    }
    EXPECT_EQ(fired, c.fires) << "condition " << c.condition << " target " << c.target;
  }
  ScopeTable[0].Variables.clear();
}

TEST_F(IdeTest, QuotedTargetWatchesAStringAndTheLowerRowWins) {
  plat::AddControlItem(kWatchVariable0, -1, "");
  // The spaces around the target and its quotes are taken off, leaving abc.
  SetRow(0, "S$", 4, "  \"abc\"  ");
  SetRow(1, "S$", 1);
  // A single quote mark has no partner to close it, so it is kept as the target itself.
  SetRow(2, "T$", 4, "\"");
  EXPECT_EQ(WatchRows[0].Target, u"abc");
  EXPECT_EQ(WatchRows[2].Target, u"\"");
  auto& s = ScopeTable[0].Variables[u"S$"];
  s.Kind = 1;
  Text message;
  // This call primes both S$ rows with the empty text.
  EXPECT_EQ(TestWatchConditions(message), -1);
  s.Text = u"abc";
  // The text has both changed and reached the target, so rows 0 and 1 both apply and the lower
  // number is returned.
  EXPECT_EQ(TestWatchConditions(message), 0);
  EXPECT_EQ(message, u"Break On: S$ reached the target ( -> abc)");
  s.Text = u"x";
  EXPECT_EQ(TestWatchConditions(message), 1);
  // Unticking a row keeps its settings but it no longer fires.
  plat::SetControlState(kWatchUse0 + 1, 0);
  WatchControlEvent(kWatchUse0 + 1, static_cast<int>(plat::ControlEventType::Change));
  EXPECT_EQ(WatchRows[1].Condition, 0);
  s.Text = u"y";
  EXPECT_EQ(TestWatchConditions(message), -1);
  ScopeTable[0].Variables.clear();
}

TEST_F(IdeTest, RisingEdgeOnAPinChoice) {
  Type("SETPIN GP5, DOUT\nPIN(GP5) = 0\nPIN(GP5) = 1\nPIN(GP5) = 1\n");
  ToggleBreakpoint(2);
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_TRUE(Paused);
  RefreshWatchRows();
  ASSERT_EQ(WatchPinChoices.count(u"GP5 (pin 7)"), 1u);
  SetRow(0, "GP5 (pin 7)", 7);
  ContinueRun();
  Slices();
  ASSERT_TRUE(Paused);
  EXPECT_EQ(StatusText(),
            "Break On: GP5 (pin 7) rising edge (0 -> 1), changed on the Pico picture while this line ran at line 3 - "
            "Run to continue, or step");
}

TEST_F(IdeTest, ClearButtonEmptiesTheRow) {
  SetRow(2, "X", 4, "5");
  EXPECT_TRUE(WatchActive);
  WatchControlEvent(kWatchClear0 + 2, static_cast<int>(plat::ControlEventType::Change));
  // Row 2 was the one row in use, so clearing it ends watching altogether.
  EXPECT_FALSE(WatchActive);
  EXPECT_EQ(WatchRows[2].Name, u"");
  EXPECT_EQ(plat::GetControlText(kWatchTarget0 + 2), "");
  LayoutCommandPanel(700);
  // With a width of 700 this is 72 + 628 / 5, which whole-number division makes 72 + 125 = 197.
  EXPECT_EQ(plat::ControlX(kWatchValue0), 72 + (700 - 72) / 5);
}

}  // namespace
