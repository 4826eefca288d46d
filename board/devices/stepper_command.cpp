// The STEPPER statement: sets up the controller and its axes, feeds it
// G-code lines and starts, stops and reports it.
#include <cmath>
#include <cstdio>
#include <string>

#include "board/devices/gcode.h"
#include "board/devices/stepper.h"
#include "board/pins.h"
#include "board/gp_word.h"
#include "board/services.h"
#include "interp/expressions/command_args.h"
#include "interp/run/commandbox.h"
#include "interp/run/console_model.h"
#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/expressions/sysvalues.h"
#include "interp/values/variables.h"

namespace {

constexpr char kUsage[] =
    "Use STEPPER INIT | AXIS | TUNE | LIMITS | GC | GS | GCODE | RUN | POSITION | STATUS | CLEAR | ESTOP | SPINDLE | "
    "CLOSE ...";
constexpr char kAxisUsage[] =
    "Use STEPPER AXIS X | Y | Z | A, step_pin, dir_pin [, enable_pin] [, dir_invert] [, steps_per_unit] [, max_vel] "
    "[, max_accel] [, home_backoff]";
constexpr char kTuneUsage[] =
    "Use STEPPER TUNE X | Y | Z | A [, dir_invert] [, steps_per_unit] [, max_vel] [, max_accel] [, home_backoff]";
constexpr char kLimitsUsage[] = "Use STEPPER LIMITS X | Y | Z, min, max";
constexpr char kPositionUsage[] = "Use STEPPER POSITION HOME or STEPPER POSITION X | Y | Z | A, value";
constexpr char kPositionValueUsage[] = "Use STEPPER POSITION X | Y | Z | A, value";
constexpr char kGcodeUsage[] = "Use STEPPER GCODE code [, X, x] [, Y, y] ...";
constexpr int64_t kBufferFullWaitMs = 5;

// An axis name: exactly X, Y, Z or A; anything else raises the usage text.
int ParseAxisLetter(CommandArguments& args, const char* usage) {
  const Text name = args.Name();
  for (int a = 0; a < kStepperAxes; ++a)
    if (name.size() == 1 && name[0] == StepperAxisLetter(a)) return a;
  RaiseError(usage);
  return -1;
}

// An optional value after a comma, left empty between commas or at the end:
// a pin given as GPn, or a numeric expression. False when absent or after
// an error.
// A kept "GP" and digits standing alone is a pin of the list; anything
// else starting with a G is looked at in the text.
bool ParseStepperPin(CommandArguments& args, double& value) {
  if (!args.MatchComma()) return false;
  const char16_t next = args.Peek();
  if (next == 0 || next == u',' || args.AtEnd()) return false;
  double read = 0;
  const TextView word = args.LoneWord();
  // (GP and a digit with more after it, GP2X say, is read from the text
  // either way, as the branch below reads a word starting with G)
  if (IsGpWord(word)) {
    read = ParsePinArg(args);
  } else if (next != u'G' && next != u'g') {
    read = args.Number();
  } else {
    args.ReadTextFromHere();
    const bool pin = ParsePos + 1 <= ParseEnd && (ParseText[ParsePos] == u'P' || ParseText[ParsePos] == u'p') &&
                     ParsePos + 2 <= ParseEnd && ParseText[ParsePos + 1] >= u'0' && ParseText[ParsePos + 1] <= u'9';
    read = pin ? ParsePinArg() : EvalNumber();
  }
  if (ErrorPending) return false;
  value = read;
  return true;
}

// Optional values that are read (so they must be well formed) and not used.
void SkipStepperValues(CommandArguments& args, int count) {
  double unused = 0;
  for (int i = 0; i < count && !ErrorPending; ++i) ParseStepperPin(args, unused);
}

bool RefusedWhileRunningBusy(const char* message) {
  if (!(StepperIsBusy() && StepperRunning)) return false;
  RaiseError(message);
  return true;
}

Text NoDecimals(double value) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", value);
  return BytesToText(buffer);
}

void InitForm(CommandArguments& args) {
  if (!args.AtEnd() && args.Peek() != u',') args.Number();
  if (ErrorPending) return;
  double buffer = kStepperDefaultBuffer;
  const bool given = ParseStepperPin(args, buffer);
  if (ErrorPending) return;
  SkipStepperValues(args, 2);
  args.ExpectEnd();
  if (ErrorPending) return;
  int64_t size = kStepperDefaultBuffer;
  if (given && !CheckedRound(buffer, 1, kStepperMaxBuffer, "STEPPER INIT: the buffer is 1 to 1024 moves", size))
    return;
  InitialiseStepper(static_cast<int>(size));
  LogActivity(u"STEPPER INIT: buffer " + IntToText(size) + u" moves");
}

// The axis values AXIS and TUNE may change: steps per unit, top speed and
// acceleration, each only when given. False after an error.
struct AxisValues {
  double steps = 0, velocity = 0, accel = 0;
  bool hasSteps = false, hasVelocity = false, hasAccel = false;
};
// A value the controller can work with: finite and no larger than its
// furthest position; false, with the statement's message, otherwise.
bool StepperValueInRange(const char* statement, const char* name, double value) {
  if (std::isfinite(value) && std::fabs(value) <= kStepperMaxUnits) return true;
  RaiseError(std::string("STEPPER ") + statement + ": " + name + " is out of range");
  return false;
}

bool ParseAxisValues(CommandArguments& args, const char* statement, AxisValues& v) {
  SkipStepperValues(args, 1);  // dir_invert
  if (ErrorPending) return false;
  v.hasSteps = ParseStepperPin(args, v.steps);
  if (ErrorPending) return false;
  v.hasVelocity = ParseStepperPin(args, v.velocity);
  if (ErrorPending) return false;
  v.hasAccel = ParseStepperPin(args, v.accel);
  if (ErrorPending) return false;
  SkipStepperValues(args, 1);  // home_backoff
  args.ExpectEnd();
  if (ErrorPending) return false;
  return (!v.hasSteps || StepperValueInRange(statement, "steps_per_unit", v.steps)) &&
         (!v.hasVelocity || StepperValueInRange(statement, "max_vel", v.velocity)) &&
         (!v.hasAccel || StepperValueInRange(statement, "max_accel", v.accel));
}
void ApplyAxisValues(StepperAxis& axis, const AxisValues& v) {
  if (v.hasSteps) axis.StepsPerUnit = v.steps;
  if (v.hasVelocity) axis.MaxVelocity = v.velocity;
  if (v.hasAccel) axis.MaxAccel = v.accel;
}

void AxisForm(CommandArguments& args) {
  const int a = ParseAxisLetter(args, kAxisUsage);
  if (a < 0) return;
  double stepPin = 0, dirPin = 0;
  if (!ParseStepperPin(args, stepPin) || !ParseStepperPin(args, dirPin)) {
    if (!ErrorPending) RaiseError(kAxisUsage);
    return;
  }
  SkipStepperValues(args, 1);  // enable_pin
  if (ErrorPending) return;
  AxisValues v;
  if (!ParseAxisValues(args, "AXIS", v)) return;
  StepperAxis& axis = StepperAxes[a];
  ApplyAxisValues(axis, v);
  if (axis.MaxVelocity / 60 * axis.StepsPerUnit > kStepperMaxStepRate)
    LogActivity(Text(u"STEPPER AXIS ") + StepperAxisLetter(a) + u": over 50000 steps/s; the most is " +
                NoDecimals(kStepperMaxStepRate * 60 / axis.StepsPerUnit) + u" per minute");
}

void TuneForm(CommandArguments& args) {
  const int a = ParseAxisLetter(args, kTuneUsage);
  if (a < 0) return;
  if (StepperIsBusy()) return RaiseError("STEPPER TUNE: only when nothing is moving and the buffer is empty");
  AxisValues v;
  if (!ParseAxisValues(args, "TUNE", v)) return;
  ApplyAxisValues(StepperAxes[a], v);
  if (v.hasSteps) StepperHomed = false;
}

void LimitsForm(CommandArguments& args) {
  const int a = ParseAxisLetter(args, kLimitsUsage);
  if (a < 0) return;
  if (a >= kStepperLimitedAxes) return RaiseError("STEPPER LIMITS: the A axis has none");
  if (!args.MatchComma()) return RaiseError(kLimitsUsage);
  const double low = args.Number();
  if (ErrorPending) return;
  if (!args.MatchComma()) return RaiseError(kLimitsUsage);
  const double high = args.Number();
  if (ErrorPending) return;
  args.ExpectEnd();
  if (ErrorPending) return;
  if (!StepperValueInRange("LIMITS", "min", low) || !StepperValueInRange("LIMITS", "max", high)) return;
  if (high < low) return RaiseError("STEPPER LIMITS: max is below min");
  StepperAxis& axis = StepperAxes[a];
  axis.LimitMin = low;
  axis.LimitMax = high;
  axis.LimitsOn = true;
}

void RunForm(CommandArguments& args) {
  args.MatchComma();
  if (!args.AtEnd()) args.Number();
  args.ExpectEnd();
  if (ErrorPending) return;
  StepperRunning = true;
  StepperEstopped = false;
  LogActivity(u"STEPPER RUN: " + IntToText(static_cast<long long>(StepperQueue.size())) + u" move(s) waiting");
}

void PositionForm(CommandArguments& args) {
  if (RefusedWhileRunningBusy("STEPPER POSITION: only when nothing is moving")) return;
  if (args.MatchWord(u"HOME")) {
    args.ExpectEnd();
    if (ErrorPending) return;
    for (StepperAxis& axis : StepperAxes) axis.Position = axis.Commanded = 0;
    StepperHomed = true;
    return;
  }
  const int a = ParseAxisLetter(args, kPositionUsage);
  if (a < 0) return;
  if (!args.MatchComma()) return RaiseError(kPositionValueUsage);
  const double value = args.Number();
  if (ErrorPending) return;
  args.ExpectEnd();
  if (ErrorPending) return;
  if (!(std::fabs(value) <= kStepperMaxUnits))
    return RaiseError(Text(u"STEPPER: ") + StepperAxisLetter(a) + u" is out of range");
  StepperAxes[a].Position = StepperAxes[a].Commanded = value;
  StepperHomed = true;
}

void StatusForm(CommandArguments& args) {
  args.ExpectEnd();
  if (ErrorPending) return;
  FlushConsoleOutput();
  AddOutputLine(StepperStatusLine());
}

void SpindleForm(CommandArguments& args) {
  const bool on = args.MatchWord(u"ON");
  if (!on && !args.MatchWord(u"OFF")) return RaiseError(kUsage);
  args.ExpectEnd();
  if (ErrorPending) return;
  if (!on) StepperSpindle = 0;
  else if (StepperSpindle == 0) StepperSpindle = 1;
}

// The numeric form: GCODE code [, letter, value]... built into a line.
bool NumericGcodeLine(CommandArguments& args, Text& line) {
  const double code = args.Number();
  if (ErrorPending) return false;
  line = u"G" + IntToText(RoundHalfAway(code));
  while (args.MatchComma()) {
    const Text letter = args.Name();
    if (letter.empty() || !args.MatchComma()) {
      RaiseError(kGcodeUsage);
      return false;
    }
    const double value = args.Number();
    if (ErrorPending) return false;
    line += u" " + letter + ShortNumberText(value);
  }
  return true;
}

// A string expression standing alone is the line; anything else is the raw
// text of the statement, so G-code can be written without quotes. (An
// expression kept as a tree runs it; one that is not is read again.)
Text GcodeLineText(CommandArguments& args, int start) {
  ValueRecord value;
  args.Value(value);
  if (!ErrorPending && value.Kind() == 1 && args.AtEnd()) return value.Str();
  ClearError();
  return start <= ParseEnd ? ParseText.substr(static_cast<size_t>(start - 1)) : Text();
}

// A full buffer makes a running program try the line again a little later;
// the command box always gets its line in.
bool WaitForRoom() {
  if (static_cast<int64_t>(StepperQueue.size()) < StepperBufferSize || CommandBoxActive) return false;
  NextStatement = CurrentStatement;
  JumpTaken = true;
  WaitUntil = MsClock() + kBufferFullWaitMs;
  RunState = kTimedWait;
  return true;
}

void GcodeForm(bool numericAllowed) {
  SkipSpaces();
  const int start = ParsePos;
  CommandArguments args;
  Text line;
  const char16_t next = args.Peek();
  if (numericAllowed && next >= u'0' && next <= u'9') {
    if (!NumericGcodeLine(args, line)) return;
  } else {
    line = GcodeLineText(args, start);
  }
  ParsePos = ParseEnd + 1;
  if (WaitForRoom()) return;
  RunGcodeLine(line);
}

}  // namespace

void StepperCommand(const Text& rest) {
  SetParseText(rest);
  const Text sub = ReadKeptName();
  static const Text kKnown[] = {u"INIT",  u"AXIS",     u"TUNE",  u"LIMITS",   u"HWLIMITS", u"SCURVE", u"JERK",
                                u"BUFFER", u"GC",      u"GS",    u"GCODE",    u"RUN",      u"CLEAR",  u"POSITION",
                                u"STATUS", u"ESTOP",   u"SPINDLE", u"CLOSE"};
  bool known = false;
  for (const Text& word : kKnown) known |= word == sub;
  if (!known) return RaiseError(kUsage);
  if (sub == u"INIT") {
    CommandArguments args;
    return InitForm(args);
  }
  if (!StepperInitialised) return RaiseError("STEPPER INIT has not been run");
  if (sub == u"GC" || sub == u"GS" || sub == u"GCODE") return GcodeForm(sub == u"GCODE");
  if (sub == u"HWLIMITS" || sub == u"SCURVE" || sub == u"JERK" || sub == u"BUFFER") {
    ParsePos = ParseEnd + 1;
    return;
  }
  CommandArguments args;
  if (sub == u"AXIS") AxisForm(args);
  else if (sub == u"TUNE") TuneForm(args);
  else if (sub == u"LIMITS") LimitsForm(args);
  else if (sub == u"RUN") RunForm(args);
  else if (sub == u"CLEAR") {
    args.ExpectEnd();
    if (!ErrorPending && !RefusedWhileRunningBusy("STEPPER CLEAR: only when nothing is moving")) ClearStepperQueue();
  } else if (sub == u"POSITION") PositionForm(args);
  else if (sub == u"STATUS") StatusForm(args);
  else if (sub == u"ESTOP") {
    args.ExpectEnd();
    if (ErrorPending) return;
    EmergencyStopStepper();
    LogActivity(u"STEPPER ESTOP: stopped, buffer cleared");
  } else if (sub == u"SPINDLE") SpindleForm(args);
  else if (sub == u"CLOSE") {
    args.ExpectEnd();
    if (!ErrorPending) CloseStepper();
  }
}
