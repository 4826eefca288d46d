// G-code lines for the stepper controller: a table of lines and what they
// leave in the commanded positions, the queue and the controller, soft
// limits that refuse a whole line, and a program waiting for buffer room.
#include "board/devices/gcode.h"

#include <string>
#include <vector>

#include "interp/run/commandbox.h"
#include "periphery_fixture.h"

namespace {

class GcodeTest : public PeripheryTest {
 protected:
  void SetUp() override {
    PeripheryTest::SetUp();
    InstallStepper();
    ASSERT_EQ(Run("STEPPER INIT"), "");
  }
};

struct Expect {
  double x = 0, y = 0, z = 0, a = 0;  // commanded positions
  size_t queued = 0;
  int kind = 0;  // of the last queued move (0: nothing queued)
  bool rapid = false;
  double feed = 100;
  int64_t dwell = 0;
  double spindle = 0;
  bool relative = false, homed = false;
};

TEST_F(GcodeTest, LinesAndWhatTheyLeave) {
  struct Case {
    const char* name;
    std::vector<std::string> statements;
    Expect e;
  };
  Expect move10;
  move10.x = 10, move10.y = 10, move10.queued = 1, move10.kind = 1, move10.feed = 600;
  const Case cases[] = {
      {"quoted", {"STEPPER GC \"G1 X10 Y10 F600\""}, move10},
      {"unquoted", {"STEPPER GC G1 X10 Y10 F600"}, move10},
      {"from a variable", {"l$ = \"g1 x10 y10 f600\"", "STEPPER GS l$"}, move10},
      {"numeric form", {"STEPPER GCODE 1, X, 10, Y, 10, F, 600"}, move10},
      {"leading zeros and a comment", {"STEPPER GCODE \"G01 X10 Y10 F600 ; move right\""}, move10},
      {"arc to its end point", {"STEPPER GC G3 X10 Y10 I0 J10 F600"}, move10},
      {"settings beside the move", {"STEPPER GC G21 G90 G17 G1 X10 Y10 F600"}, move10},
      {"settings beside axis words", {"STEPPER GC G91", "STEPPER GC G90 X10 Y10 F600"}, move10},
      {"inches", {"STEPPER GC G20 G1 X1 Y2 F10"},
       {.x = 25.4, .y = 50.8, .queued = 1, .kind = 1, .feed = 254}},
      {"inches until G21", {"STEPPER GC G20", "STEPPER GC G1 X1", "STEPPER GC G21 G1 Y1"},
       {.x = 25.4, .y = 1, .queued = 2, .kind = 1}},
      {"relative inches", {"STEPPER GC G91 G20", "STEPPER GC G1 X1", "STEPPER GC X1"},
       {.x = 50.8, .queued = 2, .kind = 1, .relative = true}},
      {"A stays in degrees", {"STEPPER GC G20 G1 A90"}, {.a = 90, .queued = 1, .kind = 1}},
      {"set position in inches", {"STEPPER GC G20 G92 X1"}, {.x = 25.4}},
      {"relative home", {"STEPPER GC G1 X5", "STEPPER GC G91 G28 Z0"},
       {.queued = 2, .kind = 1, .rapid = true, .relative = true, .homed = true}},
      {"spindle and move", {"STEPPER GC G1 M3 X10 Y10 F600"}, {.x = 10, .y = 10, .queued = 1, .kind = 1, .feed = 600, .spindle = 1}},
      {"numeric rapid", {"STEPPER GCODE 0, X, 5"}, {.x = 5, .queued = 1, .kind = 1, .rapid = true}},
      {"axis word alone", {"STEPPER GC X20 A-3"}, {.x = 20, .a = -3, .queued = 1, .kind = 1}},
      {"relative twice", {"STEPPER GC G91", "STEPPER GC G1 X5", "STEPPER GC G1 X5"},
       {.x = 10, .queued = 2, .kind = 1, .relative = true}},
      {"back to absolute", {"STEPPER GC G91", "STEPPER GC G1 X5", "STEPPER GC G90", "STEPPER GC G1 X5"},
       {.x = 5, .queued = 2, .kind = 1}},
      {"a setting word and a move on one line", {"STEPPER GC G91", "STEPPER GC G90 G1 X10"},
       {.x = 10, .queued = 1, .kind = 1}},
      {"dwell", {"STEPPER GC G4 P250"}, {.queued = 1, .kind = 2, .dwell = 250}},
      {"dwell without P", {"STEPPER GC G4"}, {.queued = 1, .kind = 2}},
      {"home", {"STEPPER GC G1 X5 Z2", "STEPPER GC G28"}, {.queued = 2, .kind = 1, .rapid = true, .homed = true}},
      {"set position", {"STEPPER GC G92 X3 Y-1"}, {.x = 3, .y = -1}},
      {"spindle on from 0", {"STEPPER GC S0", "STEPPER GC M3"},
       {.queued = 1, .kind = 1, .spindle = 1}},  // S0 alone is a G1 in place
      {"spindle speed kept", {"STEPPER GC M3 S1200"}, {.spindle = 1200}},
      {"spindle off", {"STEPPER GC M03 S1200", "STEPPER GC M5"}, {}},
      {"accepted words", {"STEPPER GC G21", "STEPPER GC G17", "STEPPER GC M30"}, {}},
      {"a safety line", {"STEPPER GC G91", "STEPPER GC G17 G40 G49 G80 G90"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Run("STEPPER INIT"), "");
    for (const std::string& s : c.statements) ASSERT_EQ(Run(s), "") << s;
    const Expect& e = c.e;
    EXPECT_EQ(StepperAxes[0].Commanded, e.x);
    EXPECT_EQ(StepperAxes[1].Commanded, e.y);
    EXPECT_EQ(StepperAxes[2].Commanded, e.z);
    EXPECT_EQ(StepperAxes[3].Commanded, e.a);
    ASSERT_EQ(StepperQueue.size(), e.queued);
    if (e.kind != 0) {
      const StepperMove& m = StepperQueue.back();
      EXPECT_EQ(m.Kind, e.kind);
      EXPECT_EQ(m.Rapid, e.rapid);
      EXPECT_EQ(m.Feed, e.feed);
      EXPECT_EQ(m.DwellMs, e.dwell);
      EXPECT_EQ(m.Target[0], e.x);
      EXPECT_EQ(m.Target[3], e.a);
    }
    EXPECT_EQ(StepperSpindle, e.spindle);
    EXPECT_EQ(StepperRelative, e.relative);
    EXPECT_EQ(StepperHomed, e.homed);
  }
}

TEST_F(GcodeTest, ActivityLines) {
  ASSERT_EQ(Run({"STEPPER GCODE 1, X, 10, Y, 2.5", "STEPPER GC \"  g1 x-1.5 ; left  \"", "STEPPER GC G5 X1",
                 "STEPPER RUN", "STEPPER GC G0 Z1"}),
            "");
  const std::vector<std::string> expected = {
      "STEPPER INIT: buffer 32 moves",
      "STEPPER: moves wait in the buffer until STEPPER RUN",
      "STEPPER G1 X10 Y2.5  ->  buffered to X10.000 Y2.500 Z0.000",
      "STEPPER G1 X-1.5  ->  buffered to X-1.500 Y2.500 Z0.000",
      "STEPPER: G5 is not simulated",
      "STEPPER G5 X1  ->  buffered to X-1.500 Y2.500 Z0.000",
      "STEPPER RUN: 2 move(s) waiting",
      "STEPPER G0 Z1  ->  buffered to X-1.500 Y2.500 Z1.000",
  };
  EXPECT_EQ(ActivitySeen, expected);
}

TEST_F(GcodeTest, ASoftLimitRefusesTheWholeLine) {
  ASSERT_EQ(Run({"STEPPER LIMITS X, 0, 100", "STEPPER LIMITS Y, 0, 200", "STEPPER GC G1 X40 Y40"}), "");
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"STEPPER GC G1 X150", "STEPPER: X150.000 is outside the soft limits (0.000 to 100.000)"},
      // X passes, Y fails: X must not move either, nor the feed change.
      {"STEPPER GC G1 X50 Y250 F900", "STEPPER: Y250.000 is outside the soft limits (0.000 to 200.000)"},
      {"STEPPER GC G1 X-0.001", "STEPPER: X-0.001 is outside the soft limits (0.000 to 100.000)"},
      {"STEPPER GC G1 X1 Y9999999999999999999999", "STEPPER: Y is out of range"},
      {"STEPPER GC G92 Z1000000000000.1", "STEPPER: Z is out of range"},
      // Half a circle about (40, 90) clockwise reaches X -10 between its ends.
      {"STEPPER GC G2 X40 Y140 I0 J50 F900", "STEPPER: X-10.000 is outside the soft limits (0.000 to 100.000)"},
      {"STEPPER GC G1 F99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
       "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
       "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
       "99999999999999999",
       "STEPPER: F is out of range"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), c.error) << c.line;
    EXPECT_EQ(StepperAxes[0].Commanded, 40) << c.line;
    EXPECT_EQ(StepperAxes[1].Commanded, 40) << c.line;
    EXPECT_EQ(StepperAxes[2].Commanded, 0) << c.line;
    EXPECT_EQ(StepperQueue.size(), 1u) << c.line;
    EXPECT_EQ(StepperQueue.back().Target[0], StepperAxes[0].Commanded);
    EXPECT_EQ(StepperFeed, 100) << c.line;
  }
  // Relative moves are checked where they would end; the A axis has no limits.
  ASSERT_EQ(Run({"STEPPER GC G91", "STEPPER GC X50 A-1000"}), "");
  EXPECT_EQ(Run("STEPPER GC X50"), "STEPPER: X140.000 is outside the soft limits (0.000 to 100.000)");
  EXPECT_EQ(StepperAxes[0].Commanded, 90);
  EXPECT_EQ(StepperQueue.back().Target[0], 90);
  EXPECT_EQ(StepperAxes[3].Commanded, -1000);
  EXPECT_EQ(Run("STEPPER GCODE 1, X"), "Use STEPPER GCODE code [, X, x] [, Y, y] ...");
}

// A line's code words by group (in the order they act), then those not
// simulated, or its error.
std::string Codes(const GcodeLine& g) {
  if (!g.Error.empty()) return U(g.Error);
  std::string codes;
  for (const Text& code : g.Group)
    if (!code.empty()) codes += (codes.empty() ? "" : " ") + U(code);
  for (const Text& code : g.NotSimulated) codes += " (" + U(code) + ")";
  return codes;
}

TEST(GcodeParse, WordsAndTheirNumbers) {
  struct Case {
    const char* line;
    const char* prepared;
    const char* codes;
    double x;
    bool hasX;
  };
  const Case cases[] = {
      {"  g1 x1.25 ; comment", "G1 X1.25", "G1", 1.25, true},
      {"G0X-.5Y+2", "G0X-.5Y+2", "G0", -0.5, true},
      {"X", "X", "", 0, true},                   // an empty number is 0
      {"X1.2.3", "X1.2.3", "", 1.2, true},       // as much of it as reads
      {"X--4", "X--4", "", 0, true},
      {"G1 M3 X9", "G1 M3 X9", "M3 G1", 9, true},  // words of other groups all count
      {"M3 G1 X9", "M3 G1 X9", "M3 G1", 9, true},
      {"G21 G90 G1 X10 Y5 F3000", "G21 G90 G1 X10 Y5 F3000", "G21 G90 G1", 10, true},
      {"G17 G40 G49 G80 G90", "G17 G40 G49 G80 G90", "G17 G90 (G40) (G49) (G80)", 0, false},
      {"G7.9", "G7.9", " (G7)", 0, false},
      {"(note) G0", "(NOTE) G0", "G0", 0, false},
      {";all comment", "", "", 0, false},
      {"\xc2\xb0X4", "\xc2\xb0X4", "", 4, true},  // other characters are words too
      {"G0 X1 G1 X2", "G0 X1 G1 X2", "STEPPER: G0 and G1 are in one modal group: a line takes one of each", 2, true},
      {"G91 G90", "G91 G90", "STEPPER: G91 and G90 are in one modal group: a line takes one of each", 0, false},
      {"M3 M5", "M3 M5", "STEPPER: M3 and M5 are in one modal group: a line takes one of each", 0, false},
  };
  for (const Case& c : cases) {
    const GcodeLine g = ParseGcodeLine(T(c.line));
    EXPECT_EQ(U(g.Prepared), c.prepared) << c.line;
    EXPECT_EQ(Codes(g), c.codes) << c.line;
    EXPECT_EQ(g.Given[0], c.hasX) << c.line;
    EXPECT_EQ(g.Axis[0], c.x) << c.line;
  }
  const GcodeLine arc = ParseGcodeLine(u"G2 X1 I-2.5 J3 R4");
  EXPECT_TRUE(arc.HasI && arc.HasJ && arc.HasR);
  EXPECT_EQ(arc.I, -2.5);
  EXPECT_EQ(arc.J, 3);
  EXPECT_EQ(arc.R, 4);
  const GcodeLine g = ParseGcodeLine(u"G4 P12.5 F300 S-2");
  EXPECT_EQ(g.DwellMs, 13);
  EXPECT_TRUE(g.HasFeed && g.HasSpindle);
  EXPECT_EQ(g.Feed, 300);
  EXPECT_EQ(g.Spindle, -2);
}

// Lines the controller cannot carry out as written are refused whole: the
// commanded positions, the queue and the modes stay as they were.
TEST_F(GcodeTest, RefusedLinesChangeNothing) {
  ASSERT_EQ(Run({"STEPPER GC G1 X10 Y5 F600"}), "");
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"G0 G1 X5", "STEPPER: G0 and G1 are in one modal group: a line takes one of each"},
      {"G2 X20 Y5 I5 G3", "STEPPER: G2 and G3 are in one modal group: a line takes one of each"},
      {"G91 G90 X5", "STEPPER: G91 and G90 are in one modal group: a line takes one of each"},
      {"G20 G21 X5", "STEPPER: G20 and G21 are in one modal group: a line takes one of each"},
      {"G4 P10 G1 X5", "STEPPER: G4 and G1 on one line: put them on separate lines"},
      {"G92 X0 G1 X5", "STEPPER: G92 and G1 on one line: put them on separate lines"},
      {"G2 X20 Y5", "STEPPER: G2 needs I and J (its centre) or R (its radius)"},
      {"G2 X20 Y5 I5 R5", "STEPPER: G2 takes I and J or R, not both"},
      {"G3 X10 Y5 R5", "STEPPER: G3 with R cannot make a whole circle: give its centre with I and J"},
      {"G2 X30 Y5 R4", "STEPPER: G2 R4.000 is too small for an end point 20.000 away"},
      {"G2 X20 Y5 I4", "STEPPER: G2's end point is off its circle (radius 4.000 at the start, 6.000 at the end)"},
      {"G2 X20 Y5 I0 J0", "STEPPER: G2's centre is its start point"},
      {"G2 X20 Y5 I99999999999999", "STEPPER: I is out of range"},
      {"G3 X20 Y5 J-99999999999999", "STEPPER: J is out of range"},
      {"G20 G2 X20 Y5 R99999999999", "STEPPER: R is out of range"},  // in range until made millimetres
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Run(std::string("STEPPER GC ") + c.line), c.error);
    EXPECT_EQ(StepperAxes[0].Commanded, 10);
    EXPECT_EQ(StepperAxes[1].Commanded, 5);
    EXPECT_EQ(StepperQueue.size(), 1u);
    EXPECT_EQ(StepperFeed, 600);
    EXPECT_FALSE(StepperRelative);
    EXPECT_FALSE(StepperInches);
  }
}

// The arc a G2 or G3 line queues: its centre, sweep and radius, by I and J
// or by R (a negative R the larger arc), from the commanded position.
// The motion group is modal: a line of axis words alone moves as the last
// motion word did; settings and a feed alone move nothing; G1 before any.
TEST_F(GcodeTest, TheMotionWordIsModal) {
  struct Case {
    std::vector<std::string> lines;
    size_t queued;
    bool rapid, arc;
    double x, y;
  } cases[] = {
      {{"STEPPER GC X5"}, 1, false, false, 5, 0},
      {{"STEPPER GC G0 X10", "STEPPER GC X20"}, 2, true, false, 20, 0},
      {{"STEPPER GC G0 X10", "STEPPER GC G1 X20", "STEPPER GC Y5"}, 3, false, false, 20, 5},
      {{"STEPPER GC G3 X10 Y10 I0 J10", "STEPPER GC X0 Y20 I-10 J0"}, 2, false, true, 0, 20},
      {{"STEPPER GC G0 X10", "STEPPER GC G91 G21"}, 1, true, false, 10, 0},
      {{"STEPPER GC G0 X10", "STEPPER GC G4 P5", "STEPPER GC X30"}, 3, true, false, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    ASSERT_EQ(Run("STEPPER INIT"), "");
    ASSERT_EQ(RunStatements(c.lines), "");
    ASSERT_EQ(StepperQueue.size(), c.queued);
    const StepperMove& last = StepperQueue.back();
    EXPECT_EQ(last.Rapid, c.rapid);
    EXPECT_EQ(last.Arc.On, c.arc);
    EXPECT_NEAR(StepperAxes[0].Commanded, c.x, 1e-9);
    EXPECT_NEAR(StepperAxes[1].Commanded, c.y, 1e-9);
  }
  // A refused line leaves the mode as it was; INIT brings back G1.
  ASSERT_EQ(Run("STEPPER GC G0 X1"), "");
  EXPECT_NE(Run("STEPPER GC G2 X5"), "");
  ASSERT_EQ(Run("STEPPER GC X2"), "");
  EXPECT_TRUE(StepperQueue.back().Rapid);
  ASSERT_EQ(Run("STEPPER INIT"), "");
  ASSERT_EQ(Run("STEPPER GC X2"), "");
  EXPECT_FALSE(StepperQueue.back().Rapid);
}

TEST_F(GcodeTest, ArcsTheirCentreAndSweep) {
  struct Case {
    const char* line;
    double cx, cy, sweepDegrees, radius;
  };
  const Case cases[] = {
      {"G2 X10 Y0 I5 J0", 5, 0, -180, 5},
      {"G3 X10 Y0 I5 J0", 5, 0, 180, 5},
      {"G3 X0 Y10 I0 J5", 0, 5, 180, 5},
      {"G2 X0 Y0 I5 J0", 5, 0, -360, 5},  // the same start and end: a whole circle
      {"G3 X0 Y0 I0 J-3", 0, -3, 360, 3},
      {"G2 X10 Y10 R10", 10, 0, -90, 10},  // R: the shorter arc
      {"G3 X10 Y10 R10", 0, 10, 90, 10},
      {"G2 X10 Y10 R-10", 0, 10, -270, 10},  // a negative R: the longer one
      {"G3 X10 Y10 R-10", 10, 0, 270, 10},
      {"G2 X10 Y0 R5", 5, 0, -180, 5},
      {"G20 G3 X1 Y0 I0.5", 12.7, 0, 180, 12.7},  // inches
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(Run("STEPPER INIT"), "");
    ASSERT_EQ(Run(std::string("STEPPER GC ") + c.line), "");
    ASSERT_EQ(StepperQueue.size(), 1u);
    const StepperArc& arc = StepperQueue.back().Arc;
    EXPECT_TRUE(arc.On);
    EXPECT_NEAR(arc.CentreX, c.cx, 1e-9);
    EXPECT_NEAR(arc.CentreY, c.cy, 1e-9);
    EXPECT_NEAR(arc.Sweep * 180 / 3.14159265358979323846, c.sweepDegrees, 1e-9);
    EXPECT_NEAR(arc.StartRadius, c.radius, 1e-9);
    EXPECT_NEAR(arc.EndRadius, c.radius, 1e-9);
  }
  // G0, G1 and a line without a motion word queue no arc.
  ASSERT_EQ(Run({"STEPPER INIT", "STEPPER GC G1 X5 I3", "STEPPER GC X6 R2"}), "");
  EXPECT_FALSE(StepperQueue.front().Arc.On);
  EXPECT_FALSE(StepperQueue.back().Arc.On);
}

// A running program whose buffer is full waits in short steps; the command
// box still gets its line in, and the program goes on once moves run.
class GcodeWaitTest : public ProgramRunTest<> {
 protected:
  void ResetMore() override {
    ResetBoardServices();
    InstallStepper();
  }
};

TEST_F(GcodeWaitTest, AFullBufferMakesTheProgramWait) {
  ASSERT_TRUE(Start("STEPPER INIT , 2\nSTEPPER GC G1 X1\nSTEPPER GC G1 X2\nSTEPPER GC G1 X3\nPRINT \"queued\"\n"));
  RunSlices(200);
  EXPECT_EQ(Output(), "");
  EXPECT_EQ(RunState, kTimedWait);
  EXPECT_EQ(StepperQueue.size(), 2u);
  RunImmediateCommand(u"STEPPER GC G1 X9");
  EXPECT_EQ(StepperQueue.size(), 3u);
  RunSlices(200);
  EXPECT_EQ(RunState, kTimedWait);
  RunImmediateCommand(u"STEPPER RUN");
  RunSlices(3000);
  EXPECT_NE(Output().find("queued"), std::string::npos) << Output();
  EXPECT_EQ(StepperAxes[0].Commanded, 3);
  // The end of the run stops the controller; the next run must INIT again.
  EXPECT_EQ(RunState, kStopped);
  EXPECT_FALSE(StepperInitialised);
  EXPECT_TRUE(StepperQueue.empty());
  ASSERT_TRUE(Start("STEPPER RUN\n"));
  RunSlices(10);
  EXPECT_EQ(U(ide.boxText), "Line 1:\n    STEPPER RUN\n\nSTEPPER INIT has not been run");
}

}  // namespace
