/*
 * Records line visits, directly through RecordTraceLine or by running programs, and reads them
 * back as bracketed line numbers. RecordTraceLine also looks at the global CurrentStatement, so
 * the direct tests set it before recording. The last test follows trace mode through the fake
 * IDE's ticks, marks and status.
 */
#include "progcmds_fixture.h"

namespace {

using TraceTest = ProgCmdTest;

TEST_F(TraceTest, HistoryKeepsTheLast256VisitsAcrossRuns) {
  for (int line = 1; line <= 300; ++line) {
    CurrentStatement = line * 2;  // never the statement after the last one
    RecordTraceLine(line);
  }
  EXPECT_EQ(TraceHistory.Count, 256);
  EXPECT_EQ(TraceListText(3), u"[298][299][300]");
  EXPECT_EQ(TraceListText(256).substr(0, 4), u"[45]");
  RecordTraceLine(0);
  RecordTraceLine(-4);  // library lines are not recorded
  EXPECT_EQ(TraceListText(1), u"[300]");
  ResetTraceRunState();
  EXPECT_EQ(TraceHistory.Count, 256);
}

TEST_F(TraceTest, ConsecutiveStatementsOfALineAreOneVisit) {
  CurrentStatement = 5;
  RecordTraceLine(3);
  CurrentStatement = 6;
  RecordTraceLine(3);
  CurrentStatement = 7;
  RecordTraceLine(3);
  EXPECT_EQ(TraceHistory.Count, 1);
  CurrentStatement = 5;  // a jump back into the line
  RecordTraceLine(3);
  EXPECT_EQ(TraceListText(5), u"[3][3]");
}

TEST_F(TraceTest, TraceOnIsOffAgainAtTheNextRunAndHistorySurvives) {
  ASSERT_TRUE(Start("TRACE ON\nx = 1\nERROR \"stop\"\n"));
  RunSlices(5);
  EXPECT_EQ(RunState, kStopped);
  EXPECT_FALSE(TracePrintOn);
  Type("TRACE LIST 3");
  EXPECT_EQ(LastLine(), u"[1][2][3]");
  ASSERT_TRUE(Start("y = 2\n"));
  RunSlices(5);
  Type("TRACE LIST 2");
  EXPECT_EQ(LastLine(), u"[3][1]");
  Type("TRACE LIST 0");
  EXPECT_EQ(LastLine(), u"Error: TRACE LIST: 1 to 256 lines");
}

TEST_F(TraceTest, SwitchingTraceModeOff) {
  SetTraceMode(1);
  EXPECT_TRUE(TraceMode);
  EXPECT_TRUE(ide.markedLines.empty());  // switching on shows nothing
  ASSERT_TRUE(Start("DO\nLOOP\n"));
  // Drops marks made while starting, so only those from SetTraceMode count.
  ide.markedLines.clear();
  Paused = true;
  ide.status = u"Paused";
  SetTraceMode(0);
  EXPECT_EQ(ide.status, u"Paused");
  EXPECT_TRUE(ide.markedLines.empty());
  Paused = false;
  SetTraceMode(1);
  SetTraceMode(0);
  EXPECT_EQ(ide.status, kRunningStatus);
  EXPECT_EQ(ide.markedLines, std::vector<int>{0});
  EXPECT_EQ(ide.traceTicks, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
