// G-code lines: read into words, checked against the soft limits, then
// applied to the commanded positions and queued as moves.
#include "board/devices/gcode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "board/services.h"
#include "interp/program/parse.h"

namespace {

constexpr char16_t kNumberChars[] = u"0123456789.-+";

Text Fixed3(double value) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return BytesToText(buffer);
}

bool IsNumberChar(char16_t c) {
  for (const char16_t* p = kNumberChars; *p; ++p)
    if (*p == c) return true;
  return false;
}

// The number a run of digits, points and signs begins with, read the same in
// every locale: an optional sign, then as much of a decimal number as there
// is. Nothing readable is 0; a number too large to hold is infinite.
double WordNumber(const std::string& text) {
  size_t at = 0;
  double sign = 1;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    if (text[at] == '-') sign = -1;
    ++at;
  }
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) return 0;
  double value = 0;
  const char* first = text.data() + at;
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) return sign * HUGE_VAL;
  if (error != std::errc() || end == first) return 0;
  return sign * value;
}

// The whole-number part as a code word's number (G01 is G1, M03 is M3).
Text WholePart(double value) {
  constexpr double kLargest = 999999999999999999.0;
  double whole = std::trunc(value);
  if (!(whole < kLargest)) whole = kLargest;
  if (!(whole > -kLargest)) whole = -kLargest;
  return IntToText(static_cast<long long>(whole));
}

bool InRange(double value) { return std::fabs(value) <= kStepperMaxUnits; }

bool RefuseOutOfRange(char16_t letter) {
  RaiseError(Text(u"STEPPER: ") + letter + u" is out of range");
  return false;
}

// Feed, spindle and dwell must be numbers the controller can print and use:
// no larger than its furthest position, a dwell of at most a day.
constexpr int64_t kMaxDwellMs = 24 * 60 * 60 * 1000;
bool WordsInRange(const GcodeLine& g) {
  if (g.HasFeed && !InRange(g.Feed)) return RefuseOutOfRange(u'F');
  if (g.HasSpindle && !InRange(g.Spindle)) return RefuseOutOfRange(u'S');
  if (g.DwellMs > kMaxDwellMs) return RefuseOutOfRange(u'P');
  if (g.HasI && !InRange(g.I)) return RefuseOutOfRange(u'I');
  if (g.HasJ && !InRange(g.J)) return RefuseOutOfRange(u'J');
  if (g.HasR && !InRange(g.R)) return RefuseOutOfRange(u'R');
  return true;
}

// The group of a code word; kGcodeGroups for one that is not simulated.
int GroupOf(const Text& code) {
  static const struct {
    const char16_t* code;
    int group;
  } kWords[] = {{u"M3", kGcodeSpindle},   {u"M4", kGcodeSpindle},   {u"M5", kGcodeSpindle},  {u"G17", kGcodePlane},
                {u"G20", kGcodeUnits},    {u"G21", kGcodeUnits},    {u"G90", kGcodeDistance}, {u"G91", kGcodeDistance},
                {u"G4", kGcodeNonModal},  {u"G28", kGcodeNonModal}, {u"G92", kGcodeNonModal}, {u"G0", kGcodeMotion},
                {u"G1", kGcodeMotion},    {u"G2", kGcodeMotion},    {u"G3", kGcodeMotion},    {u"M2", kGcodeStop},
                {u"M30", kGcodeStop}};
  for (const auto& word : kWords)
    if (code == word.code) return word.group;
  return kGcodeGroups;
}

// A line's words in inches become units (millimetres): the coordinates of
// X, Y and Z, the arc's I, J and R, and the feed. A is an angle and stays.
constexpr double kMillimetresPerInch = 25.4;
void InchesToUnits(GcodeLine& g) {
  for (int a = 0; a < kStepperLimitedAxes; ++a) g.Axis[a] *= kMillimetresPerInch;
  g.I *= kMillimetresPerInch;
  g.J *= kMillimetresPerInch;
  g.R *= kMillimetresPerInch;
  g.Feed *= kMillimetresPerInch;
}

// Every given axis's target worked out and checked before any is committed.
bool MotionTargets(const GcodeLine& g, bool relative, double target[kStepperAxes]) {
  for (int a = 0; a < kStepperAxes; ++a) {
    target[a] = StepperAxes[a].Commanded;
    if (!g.Given[a]) continue;
    target[a] = relative ? StepperAxes[a].Commanded + g.Axis[a] : g.Axis[a];
    if (!InRange(target[a])) return RefuseOutOfRange(StepperAxisLetter(a));
    if (!CheckStepperLimits(a, target[a])) return false;
  }
  return true;
}

// How far the end point may lie off the start's circle: 0.005 units or a
// thousandth of the radius, whichever is more (a drawing rounded to a few
// decimals still closes); the path then spirals onto the end point.
double ArcTolerance(double radius) { return std::max(0.005, 0.001 * radius); }

bool ArcError(const Text& code, const Text& what) {
  RaiseError(u"STEPPER: " + code + what);
  return false;
}

// The centre of an arc given by its radius: on the perpendicular through the
// middle of start and end, to the right of the way for a clockwise arc of at
// most half a turn, to the left counter-clockwise; a negative R takes the
// other side, the larger arc.
bool CentreFromRadius(const GcodeLine& g, const Text& code, bool clockwise, const double start[2],
                      const double end[2], double centre[2]) {
  const double dx = end[0] - start[0], dy = end[1] - start[1];
  const double d = std::hypot(dx, dy);
  const double r = std::fabs(g.R);
  if (d == 0) return ArcError(code, u" with R cannot make a whole circle: give its centre with I and J");
  double h2 = r * r - d * d / 4;
  if (h2 < 0) {
    if (d / 2 - r > ArcTolerance(r))
      return ArcError(code, u" R" + Fixed3(r) + u" is too small for an end point " + Fixed3(d) + u" away");
    h2 = 0;
  }
  double side = clockwise ? -1 : 1;
  if (g.R < 0) side = -side;
  const double h = std::sqrt(h2);
  centre[0] = (start[0] + end[0]) / 2 - side * h * dy / d;
  centre[1] = (start[1] + end[1]) / 2 + side * h * dx / d;
  return true;
}

// Every point of the arc where X or Y is at its furthest must lie within the
// soft limits too, not only the end point.
bool ArcWithinLimits(const StepperArc& arc) {
  constexpr double kQuarter = 1.57079632679489661923;
  const double radius = std::max(arc.StartRadius, arc.EndRadius);
  const double from = std::min(arc.StartAngle, arc.StartAngle + arc.Sweep);
  const double to = std::max(arc.StartAngle, arc.StartAngle + arc.Sweep);
  for (double k = std::ceil(from / kQuarter); k * kQuarter <= to && k <= std::ceil(from / kQuarter) + 4; ++k) {
    const int quarter = static_cast<int>(std::fmod(std::fmod(k, 4) + 4, 4));
    const int axis = quarter % 2 == 0 ? 0 : 1;
    const double centre = axis == 0 ? arc.CentreX : arc.CentreY;
    const double furthest = centre + (quarter < 2 ? radius : -radius);
    if (!CheckStepperLimits(axis, furthest)) return false;
  }
  return true;
}

// G2 (clockwise) or G3 from the commanded position to the target: the
// centre by I and J (from the start point) or the radius by R; the same
// start and end with I and J is a whole circle.
bool ArcOfLine(const GcodeLine& g, const Text& code, const double target[kStepperAxes], StepperArc& arc) {
  constexpr double kTurn = 6.28318530717958647692;
  const bool clockwise = code == u"G2";
  const bool byCentre = g.HasI || g.HasJ;
  if (byCentre && g.HasR) return ArcError(code, u" takes I and J or R, not both");
  if (!byCentre && !g.HasR) return ArcError(code, u" needs I and J (its centre) or R (its radius)");
  const double start[2] = {StepperAxes[0].Commanded, StepperAxes[1].Commanded};
  const double end[2] = {target[0], target[1]};
  double centre[2] = {start[0] + g.I, start[1] + g.J};
  if (!byCentre && !CentreFromRadius(g, code, clockwise, start, end, centre)) return false;
  const double r1 = std::hypot(start[0] - centre[0], start[1] - centre[1]);
  const double r2 = std::hypot(end[0] - centre[0], end[1] - centre[1]);
  if (!(r1 > 0)) return ArcError(code, u"'s centre is its start point");
  if (std::fabs(r2 - r1) > ArcTolerance(r1))
    return ArcError(code, u"'s end point is off its circle (radius " + Fixed3(r1) + u" at the start, " + Fixed3(r2) +
                              u" at the end)");
  const double a1 = std::atan2(start[1] - centre[1], start[0] - centre[0]);
  const double a2 = std::atan2(end[1] - centre[1], end[0] - centre[0]);
  double sweep = std::remainder(a2 - a1, kTurn);  // -half a turn to half a turn
  if (std::fabs(sweep) < 1e-9) sweep = 0;
  if (clockwise && sweep >= 0) sweep -= kTurn;
  if (!clockwise && sweep <= 0) sweep += kTurn;
  arc.On = true;
  arc.CentreX = centre[0];
  arc.CentreY = centre[1];
  arc.StartAngle = a1;
  arc.Sweep = sweep;
  arc.StartRadius = r1;
  arc.EndRadius = r2;
  arc.Chords = StepperArcChords(std::max(r1, r2), sweep);
  return ArcWithinLimits(arc);
}

bool SetPositionsInRange(const GcodeLine& g) {
  for (int a = 0; a < kStepperAxes; ++a)
    if (g.Given[a] && !InRange(g.Axis[a])) return RefuseOutOfRange(StepperAxisLetter(a));
  return true;
}

// A code word into its group's place; a second word of a group is an error
// kept for RunGcodeLine, a word not simulated is noted (a few per line).
constexpr size_t kMostNotSimulated = 8;
void AddCodeWord(GcodeLine& g, const Text& code) {
  g.HasCode = true;
  const int group = GroupOf(code);
  if (group == kGcodeGroups) {
    if (g.NotSimulated.size() < kMostNotSimulated) g.NotSimulated.push_back(code);
  } else if (g.Group[group].empty()) {
    g.Group[group] = code;
  } else if (g.Error.empty()) {
    g.Error = u"STEPPER: " + g.Group[group] + u" and " + code + u" are in one modal group: a line takes one of each";
  }
}

bool AnyAxisGiven(const GcodeLine& g) {
  for (bool given : g.Given)
    if (given) return true;
  return false;
}

// The move a line makes: its motion word; for a line of axis words with at
// most settings (G17, G20, G21, G90, G91) beside them the motion mode of the
// last motion word (G1 before any), as the motion group is modal; G1 (no
// move) for a line with no code word and no axis; "" for none.
Text MotionOf(const GcodeLine& g) {
  if (!g.Group[kGcodeMotion].empty()) return g.Group[kGcodeMotion];
  const bool onlySettings = g.Group[kGcodeSpindle].empty() && g.Group[kGcodeNonModal].empty() &&
                            g.Group[kGcodeStop].empty() && g.NotSimulated.empty();
  if (!onlySettings) return Text();
  if (AnyAxisGiven(g)) return StepperMotionMode;
  return g.HasCode ? Text() : Text(u"G1");
}

}  // namespace

GcodeLine ParseGcodeLine(TextView line) {
  GcodeLine g;
  Text s = UpperCase(TrimBlanks(line));
  const size_t comment = s.find(u';');
  if (comment != Text::npos) s = TrimBlanks(TextView(s).substr(0, comment));
  g.Prepared = s;
  size_t i = 0;
  std::string number;
  while (i < s.size()) {
    const char16_t letter = s[i++];
    if (letter == u' ' || letter == u'\t' || letter == u'(') continue;
    number.clear();
    while (i < s.size() && IsNumberChar(s[i])) number += static_cast<char>(s[i++]);
    const double value = WordNumber(number);
    switch (letter) {
      case u'G':
      case u'M': AddCodeWord(g, Text(1, letter) + WholePart(value)); break;
      case u'X': g.Axis[0] = value, g.Given[0] = true; break;
      case u'Y': g.Axis[1] = value, g.Given[1] = true; break;
      case u'Z': g.Axis[2] = value, g.Given[2] = true; break;
      case u'A': g.Axis[3] = value, g.Given[3] = true; break;
      case u'F': g.Feed = value, g.HasFeed = true; break;
      case u'S': g.Spindle = value, g.HasSpindle = true; break;
      case u'P': g.DwellMs = RoundHalfAway(value); break;
      case u'I': g.I = value, g.HasI = true; break;
      case u'J': g.J = value, g.HasJ = true; break;
      case u'R': g.R = value, g.HasR = true; break;
      default: break;  // tool numbers, line numbers and the like
    }
  }
  return g;
}

bool CheckStepperLimits(int axis, double value) {
  if (axis >= kStepperLimitedAxes) return true;
  const StepperAxis& a = StepperAxes[axis];
  if (!a.LimitsOn || (a.LimitMin <= value && value <= a.LimitMax)) return true;
  RaiseError(Text(u"STEPPER: ") + StepperAxisLetter(axis) + Fixed3(value) + u" is outside the soft limits (" +
             Fixed3(a.LimitMin) + u" to " + Fixed3(a.LimitMax) + u")");
  return false;
}

void RunGcodeLine(TextView line) {
  GcodeLine g = ParseGcodeLine(line);
  if (!g.Error.empty()) return RaiseError(g.Error);
  const Text motion = MotionOf(g);
  const Text& nonModal = g.Group[kGcodeNonModal];
  if (!motion.empty() && !nonModal.empty())
    return RaiseError(u"STEPPER: " + nonModal + u" and " + motion + u" on one line: put them on separate lines");
  // The units and the distance mode this line's words are read in.
  const Text& units = g.Group[kGcodeUnits];
  const Text& distance = g.Group[kGcodeDistance];
  const bool inches = units.empty() ? StepperInches : units == u"G20";
  const bool relative = distance.empty() ? StepperRelative : distance == u"G91";
  if (inches) InchesToUnits(g);

  double target[kStepperAxes];
  StepperArc arc;
  if (!WordsInRange(g)) return;
  if (!motion.empty() && !MotionTargets(g, relative, target)) return;
  if ((motion == u"G2" || motion == u"G3") && !ArcOfLine(g, motion, target, arc)) return;
  if (nonModal == u"G92" && !SetPositionsInRange(g)) return;

  const size_t queuedBefore = StepperQueue.size();
  if (g.HasFeed) StepperFeed = g.Feed;
  if (g.HasSpindle) StepperSpindle = g.Spindle;
  const Text& spindle = g.Group[kGcodeSpindle];
  if ((spindle == u"M3" || spindle == u"M4") && StepperSpindle == 0) StepperSpindle = 1;
  else if (spindle == u"M5") StepperSpindle = 0;
  if (!units.empty()) StepperInches = inches;
  if (!distance.empty()) StepperRelative = relative;
  if (!g.Group[kGcodeMotion].empty()) StepperMotionMode = g.Group[kGcodeMotion];
  if (nonModal == u"G4") {
    QueueStepperMove(kStepperDwell, false, g.DwellMs);
  } else if (nonModal == u"G28") {
    for (StepperAxis& axis : StepperAxes) axis.Commanded = 0;
    QueueStepperMove(kStepperMove, true, 0);
    StepperHomed = true;
  } else if (nonModal == u"G92") {
    for (int a = 0; a < kStepperAxes; ++a)
      if (g.Given[a]) StepperAxes[a].Commanded = StepperAxes[a].Position = g.Axis[a];
  }
  if (!motion.empty()) {
    for (int a = 0; a < kStepperAxes; ++a) StepperAxes[a].Commanded = target[a];
    QueueStepperMove(kStepperMove, motion == u"G0", 0, arc);
  }
  for (const Text& code : g.NotSimulated) LogActivity(u"STEPPER: " + code + u" is not simulated");

  if (!StepperRunning && StepperQueue.size() == 1 && queuedBefore == 0) LogActivity(u"STEPPER: moves wait in the buffer until STEPPER RUN");
  LogActivity(u"STEPPER " + g.Prepared + u"  ->  buffered to X" + Fixed3(StepperAxes[0].Commanded) + u" Y" +
              Fixed3(StepperAxes[1].Commanded) + u" Z" + Fixed3(StepperAxes[2].Commanded));
}
