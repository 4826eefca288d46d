// The stepper controller's state, its move queue and the motion profile the
// simulation tick follows.
#include "board/devices/stepper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "board/tick.h"
#include "interp/statements/simmemory.h"

StepperAxis StepperAxes[kStepperAxes];
bool StepperInitialised = false;
bool StepperRunning = false;
int StepperState = kStepperIdle;
std::deque<StepperMove> StepperQueue;
int StepperBufferSize = kStepperDefaultBuffer;
double StepperFeed = 100;
double StepperSpindle = 0;
bool StepperRelative = false;
Text StepperMotionMode = u"G1";
bool StepperInches = false;
int64_t StepperMovesDone = 0;
bool StepperHomed = false;
bool StepperEstopped = false;
StepperProfile StepperMotion;

namespace {

constexpr double kTiny = 1e-6;
constexpr double kPi = 3.14159265358979323846;
constexpr double kUnlimited = 1e9;
constexpr double kDefaultFeed = 100;

Text Fixed(double value, int decimals) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return BytesToText(buffer);
}

void CommandedToPositions() {
  for (StepperAxis& axis : StepperAxes) axis.Commanded = axis.Position;
}

// A whole-ms deadline a dwell of any length cannot push past the clock's range.
int64_t DeadlineAfter(int64_t now, int64_t ms) {
  if (ms <= 0) return now;
  if (ms > std::numeric_limits<int64_t>::max() - now) return std::numeric_limits<int64_t>::max();
  return now + ms;
}

// Where the profile has the path at t seconds after the start.
double DistanceAt(const StepperProfile& m, double t) {
  if (t < m.AccelTime) return 0.5 * m.Accel * t * t;
  if (t < m.TotalTime - m.AccelTime) return m.AccelDistance + m.CruiseSpeed * (t - m.AccelTime);
  const double r = m.TotalTime - t;
  return m.PathLength - 0.5 * m.Accel * r * r;
}

void FinishMove() {
  for (int a = 0; a < kStepperAxes; ++a) StepperAxes[a].Position = StepperMotion.Target[a];
  StepperState = kStepperIdle;
  ++StepperMovesDone;
}

double PeekHook(const Text& word) { return StepperPeek(word); }

}  // namespace

char16_t StepperAxisLetter(int axis) {
  static constexpr char16_t kLetters[kStepperAxes] = {u'X', u'Y', u'Z', u'A'};
  return axis >= 0 && axis < kStepperAxes ? kLetters[axis] : u'?';
}

void InitialiseStepper(int bufferSize) {
  StepperInitialised = true;
  StepperRelative = StepperInches = false;
  StepperMotionMode = u"G1";
  StepperSpindle = 0;
  StepperMovesDone = 0;
  StepperRunning = StepperHomed = StepperEstopped = false;
  StepperState = kStepperIdle;
  StepperQueue.clear();
  StepperBufferSize = bufferSize;
  StepperFeed = kDefaultFeed;
  StepperMotion = StepperProfile();
  for (StepperAxis& axis : StepperAxes) axis = StepperAxis();
}

bool StepperIsBusy() { return StepperState != kStepperIdle || !StepperQueue.empty(); }

void QueueStepperMove(int kind, bool rapid, int64_t dwellMs, const StepperArc& arc) {
  StepperMove move;
  move.Kind = kind;
  move.Rapid = rapid;
  move.Feed = StepperFeed;
  move.DwellMs = dwellMs;
  move.Arc = arc;
  for (int a = 0; a < kStepperAxes; ++a) move.Target[a] = StepperAxes[a].Commanded;
  StepperQueue.push_back(move);
}

// The chord's largest angle keeps its middle within the chord error of the
// circle: r (1 - cos(angle / 2)) <= error.
int64_t StepperArcChords(double radius, double sweep) {
  const double most = radius > kStepperChordError ? 2 * std::acos(1 - kStepperChordError / radius) : kPi;
  const double chords = std::ceil(std::fabs(sweep) / most);
  return chords >= 1 ? static_cast<int64_t>(chords) : 1;
}

void StepperArcPoint(const StepperArc& arc, double share, double& x, double& y) {
  const double n = static_cast<double>(arc.Chords);
  const double at = std::clamp(share, 0.0, 1.0) * n;
  const double chord = std::min(std::floor(at), n - 1);
  double ends[2][2];
  for (int e = 0; e < 2; ++e) {
    const double part = (chord + e) / n;
    const double radius = arc.StartRadius + part * (arc.EndRadius - arc.StartRadius);
    const double angle = arc.StartAngle + part * arc.Sweep;
    ends[e][0] = arc.CentreX + radius * std::cos(angle);
    ends[e][1] = arc.CentreY + radius * std::sin(angle);
  }
  const double t = at - chord;
  x = ends[0][0] + t * (ends[1][0] - ends[0][0]);
  y = ends[0][1] + t * (ends[1][1] - ends[0][1]);
}

namespace {
// The length of an arc's chord path: its chords in the plane, with Z's share
// of each.
double ArcPathLength(const StepperArc& arc, double zDistance) {
  const double n = static_cast<double>(arc.Chords);
  const double radius = (arc.StartRadius + arc.EndRadius) / 2;
  const double flat = 2 * radius * std::sin(std::fabs(arc.Sweep) / (2 * n));
  const double rise = zDistance / n;
  return n * std::sqrt(flat * flat + rise * rise);
}
}  // namespace

// The profile: the speed is the feed (or unlimited for a rapid move) capped by
// every moving axis's top speed, the acceleration the smallest of theirs; a
// path too short to reach that speed gives a triangle. An arc's path is its
// chords, and X and Y both move along it.
bool StartNextStepperMove(int64_t now) {
  if (StepperQueue.empty()) return false;
  const StepperMove move = StepperQueue.front();
  StepperQueue.pop_front();
  StepperProfile& m = StepperMotion;
  if (move.Kind == kStepperDwell) {
    StepperState = kStepperDwelling;
    m.DwellEndMs = DeadlineAfter(now, move.DwellMs);
    return true;
  }
  double distance[kStepperAxes];
  for (int a = 0; a < kStepperAxes; ++a) {
    m.Start[a] = StepperAxes[a].Position;
    m.Target[a] = move.Target[a];
    distance[a] = m.Target[a] - m.Start[a];
  }
  m.Arc = move.Arc;
  double speed = move.Rapid ? kUnlimited : move.Feed / 60;
  bool moving[kStepperAxes];
  for (int a = 0; a < kStepperAxes; ++a) moving[a] = std::fabs(distance[a]) > kTiny;
  if (m.Arc.On) {
    m.PathLength = ArcPathLength(m.Arc, distance[2]);
    moving[0] = moving[1] = m.PathLength >= kTiny;
  } else {
    m.PathLength = std::sqrt(distance[0] * distance[0] + distance[1] * distance[1] + distance[2] * distance[2]);
  }
  if (m.PathLength < kTiny) m.PathLength = std::fabs(distance[3]);
  if (m.PathLength < kTiny) {
    for (int a = 0; a < kStepperAxes; ++a) StepperAxes[a].Position = m.Target[a];
    StepperState = kStepperIdle;
    return true;
  }
  double accel = kUnlimited;
  for (int a = 0; a < kStepperAxes; ++a) {
    if (!moving[a]) continue;
    speed = std::min(speed, StepperAxes[a].MaxVelocity / 60);
    accel = std::min(accel, StepperAxes[a].MaxAccel);
  }
  if (!(speed > 0)) speed = 1;
  if (!(accel > 0)) accel = 1;
  m.Accel = accel;
  m.CruiseSpeed = speed;
  m.AccelTime = speed / accel;
  m.AccelDistance = 0.5 * accel * m.AccelTime * m.AccelTime;
  if (2 * m.AccelDistance > m.PathLength) {
    m.CruiseSpeed = std::sqrt(accel * m.PathLength);
    m.AccelTime = m.CruiseSpeed / accel;
    m.AccelDistance = m.PathLength / 2;
  }
  m.TotalTime = 2 * m.AccelTime + (m.PathLength - 2 * m.AccelDistance) / m.CruiseSpeed;
  m.StartMs = now;
  StepperState = kStepperMoving;
  return true;
}

// Several short moves may finish within one call: a move that follows one
// finished in this call starts when that one ended, not at the tick, so a
// chain of short moves takes its own time however coarse the ticks are. A
// finished move always leaves its axes exactly at its end point.
void StepperMotionTick(int64_t now) {
  if (!StepperInitialised || !StepperRunning) return;
  int64_t startAt = now;
  for (int step = 0; step < kStepperStepsPerCall; ++step) {
    if (StepperState == kStepperIdle) {
      if (!StartNextStepperMove(startAt)) return;
      continue;
    }
    const StepperProfile& m = StepperMotion;
    if (StepperState == kStepperDwelling) {
      if (now < m.DwellEndMs) return;
      StepperState = kStepperIdle;
      startAt = m.DwellEndMs;
      continue;
    }
    const double t = std::max(0.0, static_cast<double>(now - m.StartMs) / 1000.0);
    if (t < m.TotalTime) {
      const double share = DistanceAt(m, t) / m.PathLength;
      for (int a = 0; a < kStepperAxes; ++a) StepperAxes[a].Position = m.Start[a] + share * (m.Target[a] - m.Start[a]);
      if (m.Arc.On) StepperArcPoint(m.Arc, share, StepperAxes[0].Position, StepperAxes[1].Position);
      return;
    }
    FinishMove();
    startAt = std::min(now, m.StartMs + static_cast<int64_t>(m.TotalTime * 1000));
  }
}

void ClearStepperQueue() {
  StepperQueue.clear();
  CommandedToPositions();
}

void EmergencyStopStepper() {
  StepperSpindle = 0;
  StepperState = kStepperIdle;
  StepperQueue.clear();
  StepperEstopped = true;
  StepperRunning = false;
  CommandedToPositions();
}

void CloseStepper() {
  StepperInitialised = StepperRunning = false;
  StepperState = kStepperIdle;
  StepperQueue.clear();
}

Text StepperStatusLine() {
  Text line = u"STEPPER:";
  for (int a = 0; a < kStepperAxes; ++a)
    line += Text(u" ") + StepperAxisLetter(a) + u"=" + Fixed(StepperAxes[a].Position, 3);
  line += StepperIsBusy() ? u"  moving" : u"  idle";
  if (!StepperRunning) line += u" (not RUN)";
  line += u"  buffer " + IntToText(static_cast<long long>(StepperQueue.size())) + u"/" +
          IntToText(StepperBufferSize);
  line += u"  spindle " + Fixed(StepperSpindle, 0);
  line += u"  feed " + Fixed(StepperFeed, 1);
  line += u"  moves " + IntToText(StepperMovesDone);
  return line;
}

double StepperPeek(const Text& word) {
  for (int a = 0; a < kStepperAxes; ++a)
    if (word.size() == 1 && word[0] == StepperAxisLetter(a)) return StepperAxes[a].Position;
  if (word == u"ACTIVE") return StepperInitialised ? (StepperIsBusy() ? 1 : 0) : -1;
  if (word == u"STATUS") return (StepperEstopped ? 64 : 0) + (StepperHomed ? 128 : 0);
  if (word == u"BUFFER") return static_cast<double>(StepperBufferSize) - static_cast<double>(StepperQueue.size());
  return 0;
}

void InstallStepper() {
  StepperMotionTickHook = StepperMotionTick;
  StepperPeekHook = PeekHook;
}

namespace {
// The tick and PEEK reach the controller as soon as this model is linked in.
[[maybe_unused]] const bool kInstalled = (InstallStepper(), true);
}  // namespace

void ResetStepperForRun() {
  StepperInitialised = StepperRunning = false;
  StepperState = kStepperIdle;
  StepperQueue.clear();
}

void ResetStepper() {
  ResetStepperForRun();
  StepperBufferSize = kStepperDefaultBuffer;
  StepperFeed = kDefaultFeed;
  StepperSpindle = 0;
  StepperRelative = StepperInches = false;
  StepperMotionMode = u"G1";
  StepperMovesDone = 0;
  StepperHomed = StepperEstopped = false;
  StepperMotion = StepperProfile();
  for (StepperAxis& axis : StepperAxes) axis = StepperAxis();
}
