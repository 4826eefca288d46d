// The stepper controller: speed profiles followed on a clock the test moves
// by hand, the STEPPER sub-commands and their refusals, STATUS and PEEK.
#include "board/devices/stepper.h"

#include <cmath>

#include "periphery_fixture.h"

namespace {

class StepperTest : public PeripheryTest {
 protected:
  void SetUp() override {
    PeripheryTest::SetUp();
    InstallStepper();
  }
  // Runs the statements; fails the test on an error.
  void Ok(std::initializer_list<const char*> statements) { ASSERT_EQ(Run(statements), ""); }
  // One tick at kStart + ms.
  static void TickAt(double ms) { StepperMotionTick(kStart + static_cast<int64_t>(ms)); }
  static double X() { return StepperAxes[0].Position; }
  // The share of its path a profile has covered t seconds after its start.
  static double DistanceShare(const StepperProfile& m, double t) {
    double d;
    if (t < m.AccelTime) d = 0.5 * m.Accel * t * t;
    else if (t < m.TotalTime - m.AccelTime) d = m.AccelDistance + m.CruiseSpeed * (t - m.AccelTime);
    else d = m.PathLength - 0.5 * m.Accel * (m.TotalTime - t) * (m.TotalTime - t);
    return d / m.PathLength;
  }
  double Peek(const char* word) { return std::stod(EvalText((std::string("PEEK(STEPPER ") + word + ")").c_str())); }
};

TEST_F(StepperTest, TrapezoidOfADefaultTenUnitMove) {
  Ok({"STEPPER INIT", "STEPPER GC G1 X10", "STEPPER RUN"});
  TickAt(0);
  const StepperProfile& m = StepperMotion;
  EXPECT_EQ(StepperState, kStepperMoving);
  EXPECT_NEAR(m.CruiseSpeed, 100.0 / 60, 1e-12);  // the feed, below the axis's 3000 per minute
  EXPECT_DOUBLE_EQ(m.Accel, 500);
  EXPECT_NEAR(m.AccelTime, 0.0033333, 1e-6);
  EXPECT_NEAR(m.TotalTime, 6.0033333, 1e-6);
  // Ramp, cruise and braking each put the axis where the profile says.
  TickAt(2);
  EXPECT_NEAR(X(), 0.5 * 500 * 0.002 * 0.002, 1e-12);
  TickAt(3000);
  EXPECT_NEAR(X(), m.AccelDistance + (3.0 - m.AccelTime) * m.CruiseSpeed, 1e-9);
  EXPECT_NEAR(X(), 4.99722, 1e-5);
  TickAt(6002);
  const double r = m.TotalTime - 6.002;
  EXPECT_NEAR(X(), 10 - 0.5 * 500 * r * r, 1e-9);
  EXPECT_LT(X(), 10);
  EXPECT_EQ(Peek("ACTIVE"), 1);
  TickAt(6004);
  EXPECT_EQ(X(), 10);  // exactly the end point
  EXPECT_EQ(StepperState, kStepperIdle);
  EXPECT_EQ(StepperMovesDone, 1);
  EXPECT_EQ(Peek("ACTIVE"), 0);
}

TEST_F(StepperTest, ProfileShapes) {
  struct Case {
    const char* name;
    const char* line;
    double path, cruise, total;
  };
  const Case cases[] = {
      // Too short to reach the feed: a triangle peaking below it.
      {"triangle", "G1 X0.001 F6000", 0.001, std::sqrt(500 * 0.001), 2 * std::sqrt(0.001 / 500)},
      // Only A moves: its own distance is the path.
      {"A only", "G1 A2 F60", 2, 1, 2 + 1.0 / 500},
      // Two axes: the diagonal, held to the slower axis's top speed.
      {"diagonal", "G0 X30 Y40", 50, 50, 1 + 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ok({"STEPPER INIT", "STEPPER AXIS Y, GP2, GP3, , , , 3000, 500"});
    StepperAxes[0].MaxVelocity = 6000;
    Ok({(std::string("STEPPER GC ") + c.line).c_str(), "STEPPER RUN"});
    TickAt(0);
    EXPECT_NEAR(StepperMotion.PathLength, c.path, 1e-12);
    EXPECT_NEAR(StepperMotion.CruiseSpeed, c.cruise, 1e-9);
    EXPECT_NEAR(StepperMotion.TotalTime, c.total, 1e-9);
    TickAt(c.total * 1000 + 1);
    EXPECT_EQ(StepperState, kStepperIdle);
    EXPECT_EQ(StepperMovesDone, 1);
  }
}

// G2 and G3 follow their arc as chords no further than kStepperChordError
// inside it, at the feed along the chords' length, and end exactly at the
// end point: a whole circle, a helix (Z evenly along), and an end point a
// little off the start's circle (the radius changes evenly on the way).
TEST_F(StepperTest, ArcsFollowTheirChords) {
  struct Case {
    const char* line;
    double cx, cy, r1, r2, endX, endY, endZ;
    bool clockwise;
  };
  const Case cases[] = {
      {"G2 X0 Y0 I10 J0 F600", 10, 0, 10, 10, 0, 0, 0, true},
      {"G3 X0 Y0 Z5 I5 J0 F600", 5, 0, 5, 5, 0, 0, 5, false},
      {"G2 X10.004 Y0 I5 J0 F300", 5, 0, 5, 5.004, 10.004, 0, 0, true},
      {"G3 X-40 Y0 R20 F3000", -20, 0, 20, 20, -40, 0, 0, false},
  };
  constexpr double kPi = 3.14159265358979323846;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Ok({"STEPPER INIT"});
    Ok({(std::string("STEPPER GC ") + c.line).c_str(), "STEPPER RUN"});
    TickAt(0);
    const StepperProfile& m = StepperMotion;
    ASSERT_TRUE(m.Arc.On);
    // The chords: the fewest whose middles stay within the chord error.
    const double sweep = std::fabs(m.Arc.Sweep);
    const double chordAngle = sweep / static_cast<double>(m.Arc.Chords);
    const double radius = std::max(c.r1, c.r2);
    EXPECT_LE(radius * (1 - std::cos(chordAngle / 2)), kStepperChordError);
    EXPECT_GT(radius * (1 - std::cos(sweep / static_cast<double>(m.Arc.Chords - 1) / 2)), kStepperChordError);
    // The path is the chords' length, a little shorter than the arc.
    const double arcLength = std::hypot(sweep * (c.r1 + c.r2) / 2, c.endZ);
    EXPECT_LT(m.PathLength, arcLength);
    EXPECT_GT(m.PathLength, arcLength * (1 - kStepperChordError / radius));
    double lastAngle = std::atan2(-c.cy, -c.cx);
    double turned = 0;
    int ms = 1;
    for (; StepperState == kStepperMoving && ms < 100000; ++ms) {
      TickAt(ms);
      if (StepperState != kStepperMoving) break;
      const double share = DistanceShare(m, (ms) / 1000.0);
      const double along = c.r1 + share * (c.r2 - c.r1);
      const double off = along - std::hypot(X() - c.cx, StepperAxes[1].Position - c.cy);
      EXPECT_GE(off, -1e-9) << ms;
      EXPECT_LE(off, kStepperChordError + 1e-9) << ms;
      EXPECT_NEAR(StepperAxes[2].Position, share * c.endZ, 1e-9) << ms;
      const double angle = std::atan2(StepperAxes[1].Position - c.cy, X() - c.cx);
      const double step = std::remainder(angle - lastAngle, 2 * kPi);
      EXPECT_TRUE(c.clockwise ? step <= 1e-12 : step >= -1e-12) << ms;
      turned += step;
      lastAngle = angle;
    }
    // The time the feed takes along the chords, and the exact end point.
    EXPECT_EQ(ms, static_cast<int>(std::ceil(m.TotalTime * 1000))) << m.TotalTime;
    EXPECT_NEAR(std::fabs(turned), sweep, 0.05);
    EXPECT_EQ(X(), c.endX);
    EXPECT_EQ(StepperAxes[1].Position, c.endY);
    EXPECT_EQ(StepperAxes[2].Position, c.endZ);
    EXPECT_EQ(StepperState, kStepperIdle);
  }
}

TEST_F(StepperTest, ZeroMovesShortMovesAndDwellsInOneTick) {
  // A move to where the axes are completes at once without counting.
  Ok({"STEPPER INIT", "STEPPER GC G1", "STEPPER RUN"});
  TickAt(0);
  EXPECT_FALSE(StepperIsBusy());
  EXPECT_EQ(StepperMovesDone, 0);

  // Rapid tiny moves: a tick takes 64 steps at most, each start and each end
  // one, and every finished move leaves the axis at its end point.
  Ok({"STEPPER INIT, 100"});
  for (int i = 1; i <= 70; ++i) {
    StepperAxes[0].Commanded = i * 1e-3;
    QueueStepperMove(kStepperMove, true, 0);
  }
  Ok({"STEPPER RUN"});
  TickAt(0);
  TickAt(60000);
  EXPECT_EQ(StepperMovesDone, 32);
  EXPECT_DOUBLE_EQ(X(), 0.032);
  TickAt(70000);
  EXPECT_EQ(StepperMovesDone, 64);
  TickAt(80000);
  EXPECT_EQ(StepperMovesDone, 70);
  EXPECT_DOUBLE_EQ(X(), 0.070);
  EXPECT_FALSE(StepperIsBusy());

  // A dwell holds the queue until its end.
  Ok({"STEPPER INIT", "STEPPER GC G4 P250", "STEPPER GC G0 X1", "STEPPER RUN"});
  TickAt(0);
  EXPECT_EQ(StepperState, kStepperDwelling);
  TickAt(249);
  EXPECT_EQ(StepperQueue.size(), 1u);
  TickAt(250);
  EXPECT_EQ(StepperState, kStepperMoving);
  EXPECT_EQ(StepperMotion.StartMs, kStart + 250);
}

TEST_F(StepperTest, NothingMovesBeforeRunAndEstopStopsWhereItIs) {
  Ok({"STEPPER INIT", "STEPPER GC G1 X10"});
  TickAt(5000);
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(ActivitySeen[1], "STEPPER: moves wait in the buffer until STEPPER RUN");
  Ok({"STEPPER RUN"});
  TickAt(5000);
  TickAt(8000);
  const double stopped = X();
  ASSERT_GT(stopped, 0);
  ASSERT_LT(stopped, 10);
  Ok({"STEPPER GC X20", "STEPPER ESTOP"});
  EXPECT_EQ(StepperAxes[0].Commanded, stopped);
  EXPECT_EQ(Peek("STATUS"), 64);
  EXPECT_EQ(Peek("BUFFER"), 32);
  EXPECT_EQ(ActivitySeen.back(), "STEPPER ESTOP: stopped, buffer cleared");
  TickAt(20000);
  EXPECT_EQ(X(), stopped);
  Ok({"STEPPER POSITION HOME", "STEPPER RUN"});
  EXPECT_EQ(Peek("STATUS"), 128);
  EXPECT_EQ(Peek("X"), 0);
}

TEST_F(StepperTest, RefusalsLeaveTheControllerAsItWas) {
  const std::string usage =
      "Use STEPPER INIT | AXIS | TUNE | LIMITS | GC | GS | GCODE | RUN | POSITION | STATUS | CLEAR | ESTOP | SPINDLE "
      "| CLOSE ...";
  EXPECT_EQ(Run("STEPPER RUN"), "STEPPER INIT has not been run");
  EXPECT_EQ(Run("STEPPER"), usage);
  EXPECT_EQ(Run("STEPPER INIT, 0"), "STEPPER INIT: the buffer is 1 to 1024 moves");
  EXPECT_FALSE(StepperInitialised);
  Ok({"STEPPER INIT 1, 1024, 2, 3", "STEPPER LIMITS X, 0, 100"});
  EXPECT_EQ(StepperBufferSize, 1024);
  EXPECT_EQ(ActivitySeen.back(), "STEPPER INIT: buffer 1024 moves");

  struct Case {
    const char* statement;
    const char* error;
  };
  const Case cases[] = {
      {"STEPPER MOVE", usage.c_str()},
      {"STEPPER AXIS W, GP0, GP1", "Use STEPPER AXIS X | Y | Z | A, step_pin, dir_pin [, enable_pin] [, dir_invert] "
                                   "[, steps_per_unit] [, max_vel] [, max_accel] [, home_backoff]"},
      {"STEPPER AXIS X, GP0", "Use STEPPER AXIS X | Y | Z | A, step_pin, dir_pin [, enable_pin] [, dir_invert] [, "
                              "steps_per_unit] [, max_vel] [, max_accel] [, home_backoff]"},
      {"STEPPER AXIS X, GP0, GP40", "Invalid pin GP40"},
      {"STEPPER TUNE XY", "Use STEPPER TUNE X | Y | Z | A [, dir_invert] [, steps_per_unit] [, max_vel] [, "
                          "max_accel] [, home_backoff]"},
      {"STEPPER LIMITS A, 0, 1", "STEPPER LIMITS: the A axis has none"},
      {"STEPPER LIMITS X, 5", "Use STEPPER LIMITS X | Y | Z, min, max"},
      {"STEPPER LIMITS X, 5, 4", "STEPPER LIMITS: max is below min"},
      {"STEPPER POSITION Q, 1", "Use STEPPER POSITION HOME or STEPPER POSITION X | Y | Z | A, value"},
      {"STEPPER POSITION X 1", "Use STEPPER POSITION X | Y | Z | A, value"},
      {"STEPPER POSITION X, 1e13", "STEPPER: X is out of range"},
      {"STEPPER SPINDLE FAST", usage.c_str()},
      {"STEPPER STATUS 1", "Syntax error near '1'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.statement), c.error) << c.statement;
    EXPECT_EQ(StepperAxes[0].StepsPerUnit, 80);
    EXPECT_EQ(StepperAxes[0].LimitMax, 100) << c.statement;
    EXPECT_EQ(StepperAxes[0].Position, 0) << c.statement;
  }

  // Busy: TUNE waits for an empty buffer, CLEAR and POSITION only while running.
  Ok({"STEPPER GC X1"});
  EXPECT_EQ(Run("STEPPER TUNE X, 0, 200"), "STEPPER TUNE: only when nothing is moving and the buffer is empty");
  Ok({"STEPPER POSITION Y, 3", "STEPPER CLEAR", "STEPPER GC X1", "STEPPER RUN"});
  EXPECT_EQ(Run("STEPPER CLEAR"), "STEPPER CLEAR: only when nothing is moving");
  EXPECT_EQ(Run("STEPPER POSITION HOME"), "STEPPER POSITION: only when nothing is moving");
  EXPECT_EQ(StepperAxes[1].Position, 3);

  Ok({"STEPPER CLOSE"});
  EXPECT_EQ(Run("STEPPER STATUS"), "STEPPER INIT has not been run");
  EXPECT_EQ(Peek("ACTIVE"), -1);
}

TEST_F(StepperTest, AxisTuneLimitsAndTheStepRateWarning) {
  Ok({"STEPPER INIT", "STEPPER AXIS X, GP0, GP1, GP2, 0, 200, 20000, 800, 5"});
  EXPECT_EQ(ActivitySeen.back(), "STEPPER AXIS X: over 50000 steps/s; the most is 15000 per minute");
  EXPECT_EQ(StepperAxes[0].StepsPerUnit, 200);
  EXPECT_EQ(StepperAxes[0].MaxVelocity, 20000);
  EXPECT_EQ(StepperAxes[0].MaxAccel, 800);

  // Left-out values keep theirs; a new steps per unit forgets the home.
  const size_t logged = ActivitySeen.size();
  Ok({"STEPPER AXIS Y, 4, 5, , , , 1200", "STEPPER POSITION HOME", "STEPPER TUNE Y, , , , 50", "STEPPER TUNE Z"});
  EXPECT_EQ(ActivitySeen.size(), logged);
  EXPECT_EQ(StepperAxes[1].StepsPerUnit, 80);
  EXPECT_EQ(StepperAxes[1].MaxVelocity, 1200);
  EXPECT_EQ(StepperAxes[1].MaxAccel, 50);
  EXPECT_TRUE(StepperHomed);
  Ok({"STEPPER TUNE Y, 1, 400"});
  EXPECT_FALSE(StepperHomed);
  EXPECT_EQ(StepperAxes[1].StepsPerUnit, 400);

  Ok({"STEPPER LIMITS Z, 7, 7"});
  EXPECT_TRUE(StepperAxes[2].LimitsOn);
  EXPECT_EQ(StepperAxes[2].LimitMin, 7);
  Ok({"STEPPER HWLIMITS X, GP9, GP10", "STEPPER SCURVE 1", "STEPPER JERK anything at all", "STEPPER BUFFER"});
}

TEST_F(StepperTest, StatusLineAndPeekValues) {
  EXPECT_EQ(Peek("ACTIVE"), -1);
  EXPECT_EQ(Peek("BUFFER"), 32);
  EXPECT_EQ(EvalText("PEEK(STEPPER B)"), "ERR: Use PEEK(STEPPER X | Y | Z | A | ACTIVE | STATUS | BUFFER)");
  Ok({"STEPPER INIT", "STEPPER STATUS"});
  EXPECT_EQ(ConsoleOutput(),
            "STEPPER: X=0.000 Y=0.000 Z=0.000 A=0.000  idle (not RUN)  buffer 0/32  spindle 0  feed 100.0  moves 0");
  Ok({"STEPPER INIT ,4", "STEPPER GC G1 X10 Y-2.5 A1 F600 S1200", "STEPPER GC G0 Z3", "STEPPER SPINDLE OFF",
      "STEPPER SPINDLE ON", "STEPPER RUN"});
  TickAt(0);
  TickAt(100);
  ResetConsoleModel();
  Ok({"STEPPER STATUS"});
  EXPECT_EQ(ConsoleOutput().substr(0, 9), "STEPPER: ");
  EXPECT_NE(ConsoleOutput().find("  moving  buffer 1/4  spindle 1  feed 600.0  moves 0"), std::string::npos)
      << ConsoleOutput();
  EXPECT_EQ(Peek("BUFFER"), 3);
  EXPECT_EQ(Peek("ACTIVE"), 1);
  EXPECT_DOUBLE_EQ(Peek("X") / Peek("Y"), -4);
  EXPECT_DOUBLE_EQ(Peek("A") * 10, Peek("X"));
  TickAt(60000);
  TickAt(120000);
  EXPECT_EQ(Peek("Z"), 3);
  EXPECT_EQ(Peek("Y"), -2.5);
  EXPECT_EQ(StepperMovesDone, 2);
}

}  // namespace
