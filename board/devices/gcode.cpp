// G-code lines: read into words, checked against the soft limits, then
// applied to the commanded positions and queued as moves.
#include "board/devices/gcode.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "board/services.h"
#include "interp/parse.h"

namespace {

constexpr char16_t kNumberChars[] = u"0123456789.-+";

Text Fixed3(double value) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return AsciiToText(buffer);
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
  return true;
}

bool IsMotion(const Text& code) { return code == u"G0" || code == u"G1" || code == u"G2" || code == u"G3"; }

bool IsIgnored(const Text& code) {
  return code == u"G17" || code == u"G20" || code == u"G21" || code == u"M2" || code == u"M30";
}

// Every given axis's target worked out and checked before any is committed.
bool MotionTargets(const GcodeLine& g, double target[kStepperAxes]) {
  for (int a = 0; a < kStepperAxes; ++a) {
    target[a] = StepperAxes[a].Commanded;
    if (!g.Given[a]) continue;
    target[a] = StepperRelative ? StepperAxes[a].Commanded + g.Axis[a] : g.Axis[a];
    if (!InRange(target[a])) return RefuseOutOfRange(StepperAxisLetter(a));
    if (!CheckStepperLimits(a, target[a])) return false;
  }
  return true;
}

bool SetPositionsInRange(const GcodeLine& g) {
  for (int a = 0; a < kStepperAxes; ++a)
    if (g.Given[a] && !InRange(g.Axis[a])) return RefuseOutOfRange(StepperAxisLetter(a));
  return true;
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
      case u'M':
        if (!g.Code.empty() && g.Code != u"G1" && g.Code != u"G0") return g;
        g.Code = Text(1, letter) + WholePart(value);
        break;
      case u'X': g.Axis[0] = value, g.Given[0] = true; break;
      case u'Y': g.Axis[1] = value, g.Given[1] = true; break;
      case u'Z': g.Axis[2] = value, g.Given[2] = true; break;
      case u'A': g.Axis[3] = value, g.Given[3] = true; break;
      case u'F': g.Feed = value, g.HasFeed = true; break;
      case u'S': g.Spindle = value, g.HasSpindle = true; break;
      case u'P': g.DwellMs = RoundHalfAway(value); break;
      default: break;  // arc centres, tool numbers and the like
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
  const GcodeLine g = ParseGcodeLine(line);
  const Text code = g.Code.empty() ? Text(u"G1") : g.Code;
  double target[kStepperAxes];
  if (!WordsInRange(g)) return;
  if (IsMotion(code) && !MotionTargets(g, target)) return;
  if (code == u"G92" && !SetPositionsInRange(g)) return;

  const size_t queuedBefore = StepperQueue.size();
  if (g.HasFeed) StepperFeed = g.Feed;
  if (g.HasSpindle) StepperSpindle = g.Spindle;
  if (IsMotion(code)) {
    for (int a = 0; a < kStepperAxes; ++a) StepperAxes[a].Commanded = target[a];
    QueueStepperMove(kStepperMove, code == u"G0", 0);
  } else if (code == u"G4") {
    QueueStepperMove(kStepperDwell, false, g.DwellMs);
  } else if (code == u"G28") {
    for (StepperAxis& axis : StepperAxes) axis.Commanded = 0;
    QueueStepperMove(kStepperMove, true, 0);
    StepperHomed = true;
  } else if (code == u"G90" || code == u"G91") {
    StepperRelative = code == u"G91";
  } else if (code == u"G92") {
    for (int a = 0; a < kStepperAxes; ++a)
      if (g.Given[a]) StepperAxes[a].Commanded = StepperAxes[a].Position = g.Axis[a];
  } else if (code == u"M3" || code == u"M4") {
    if (StepperSpindle == 0) StepperSpindle = 1;
  } else if (code == u"M5") {
    StepperSpindle = 0;
  } else if (!IsIgnored(code)) {
    LogActivity(u"STEPPER: " + code + u" is not simulated");
  }

  if (!StepperRunning && StepperQueue.size() == 1 && queuedBefore == 0) LogActivity(u"STEPPER: moves wait in the buffer until STEPPER RUN");
  LogActivity(u"STEPPER " + g.Prepared + u"  ->  buffered to X" + Fixed3(StepperAxes[0].Commanded) + u" Y" +
              Fixed3(StepperAxes[1].Commanded) + u" Z" + Fixed3(StepperAxes[2].Commanded));
}
