// MATH PID INIT | START | STOP and MATH(PID channel, setpoint, measurement):
// eight controller channels whose gains, limits and state live in a
// 14-element array of the program, and whose SUB the simulation tick makes
// due at the sample rate (the interrupt scheduler then calls it).
#include <algorithm>
#include <cmath>

#include "interp/values/arrays.h"
#include "interp/statements/arrays_ops.h"
#include "interp/expressions/command_args.h"
#include "interp/run/interrupts.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"
#include "mathlib/mathlib.h"

namespace {

// Keeps the background schedule of the PID channels apart from the control calculation. INIT ties
// a channel to a parameter array and a callback, START reads the sample time and arms it, and
// PidTick then only marks callbacks as due. MathPidFunction does the calculation when the program
// asks for it: it loads the 14 elements, runs PidStep and stores the changed state back. The
// controller state therefore lives in the program's array, while PidChannels holds just the
// binding and the timing. INIT has to come before START and before the function.
struct PidChannel {
  bool SetUp = false;
  bool Running = false;
  Text ParamsName;
  int IsInteger = 0;
  int64_t Period = 1;   // ms
  int64_t NextDue = 0;  // on the ms clock
};

// Indexed directly by channel number, so slot 0 belongs to no channel.
PidChannel PidChannels[kPidChannels + 1];

const Text kPidUsage = u"Use MATH PID INIT channel, pid_params!(), callback  or  MATH PID START | STOP channel";

// Channel number 1 to 8 at the cursor; 0 after an error.
int ReadChannel(CommandArguments& a) {
  const int64_t channel = a.Rounded();
  if (ErrorPending) return 0;
  if (channel < 1 || channel > kPidChannels) {
    RaiseError("MATH PID channel must be 1 to 8");
    return 0;
  }
  return int(channel);
}

bool RequireSetUp(int channel) {
  if (PidChannels[channel].SetUp) return true;
  RaiseError(u"MATH PID channel " + WholeText(channel) + u" has not been set up (use MATH PID INIT first)");
  return false;
}

// k counts from 0 whatever the program's OPTION BASE is: parameter 8 is element 8 with base 0 and
// element 9 with base 1.
Text ParamKey(const PidChannel& ch, int k) { return ElementKey(ch.ParamsName, 1, OptionBase + k, 0); }

double ReadParam(const PidChannel& ch, int k) {
  ValueRecord v;
  LoadVarValue(0, ParamKey(ch, k), 0, v);
  return v.Number();
}

void InitChannel(CommandArguments& a, int channel) {
  if (!a.ExpectComma(kPidUsage)) return;
  int scope = 0;
  VariableRecord* desc = a.WholeArray(scope);
  if (!desc) return;
  const Text name = LastArrayName;
  if (desc->Kind != 0 || desc->Dims != 1 || ArrayElementCount(1, desc->Bound1, 0) < 14) {
    RaiseError(
        "MATH PID: pid_params!() must be a one dimensional numeric array of 14 elements, e.g. DIM pid_params!(13)");
    return;
  }
  // The element reads and writes use scope 0, so a LOCAL array would not be found there.
  if (scope != 0) {
    RaiseError(u"MATH PID: " + name + u"() must be global, not LOCAL (it is used in the background)");
    return;
  }
  PidChannel& ch = PidChannels[channel];
  ch.ParamsName = name;
  ch.IsInteger = desc->IsInteger;
  if (!a.ExpectComma(kPidUsage)) return;
  // (A name standing alone is taken as kept; "name()" from the text.)
  const Text callback = a.InterruptTarget();
  if (callback.empty() || !SubMap.count(callback) || FunctionSet.count(callback)) {
    RaiseError(u"MATH PID callback " + callback + u" not found (it must be a SUB)");
    return;
  }
  PidCallbackRoutine[channel] = callback;
  ch.SetUp = true;
  // Setting up a running channel again stops it and drops a callback still waiting, so START is
  // needed once more.
  ch.Running = false;
  PidCallbackDue[channel] = false;
}

void StartChannel(int channel) {
  if (!RequireSetUp(channel)) return;
  PidChannel& ch = PidChannels[channel];
  const double t = ReadParam(ch, 8);
  // Written as a negated test so that a NaN sample time is refused too.
  if (!(t > 0)) {
    RaiseError(u"MATH PID: the sample time " + ch.ParamsName + u"(" + WholeText(OptionBase + 8) +
               u") must be more than 0 seconds");
    return;
  }
  // Seconds become whole milliseconds, at least 1: 0.02 gives 20, while 0.0004 rounds to 0 and is
  // raised to 1. The period is fixed here, so a later change to the array element affects PidStep
  // but not the callback rate until the next START.
  ch.Period = std::max<int64_t>(1, RoundHalfAway(t * 1000));
  ch.NextDue = MsClock() + ch.Period;
  PidCallbackDue[channel] = false;
  ch.Running = true;
}

}  // namespace

double PidStep(double p[14], double setpoint, double measurement) {
  const double kp = p[0], ki = p[1], kd = p[2], tau = p[3], outMin = p[4], outMax = p[5], intMin = p[6],
               intMax = p[7], t = p[8];
  // These are references into p, so the assignments below update the caller's state.
  double &integ = p[9], &prevErr = p[10], &diff = p[11], &prevMeas = p[12], &out = p[13];
  const double error = setpoint - measurement;
  // Trapezoid rule over the last two errors: with ki 2, t 0.1, error 1 and a previous error of 0
  // the integral grows by 0.1. The limits that follow keep it from winding up while the output is
  // saturated.
  integ += 0.5 * ki * t * (error + prevErr);
  if (integ > intMax) integ = intMax;
  if (integ < intMin) integ = intMin;
  // The derivative acts on the measurement (no kick on a setpoint change),
  // low-pass filtered by tau.
  if (2 * tau + t != 0) diff = -(2 * kd * (measurement - prevMeas) + (2 * tau - t) * diff) / (2 * tau + t);
  // The derivative term already carries its minus sign, so it is added.
  out = kp * error + integ + diff;
  if (out > outMax) out = outMax;
  if (out < outMin) out = outMin;
  prevErr = error;
  prevMeas = measurement;
  return out;
}

void MathPidCommand() {
  const int word = MatchKeptWord({u"INIT", u"START", u"STOP"});
  const bool init = word == 0, start = word == 1, stop = word == 2;
  if (!init && !start && !stop) {
    RaiseError(kPidUsage);
    return;
  }
  CommandArguments a;
  const int channel = ReadChannel(a);
  if (channel == 0) return;
  if (init) {
    InitChannel(a, channel);
  } else if (start) {
    StartChannel(channel);
  } else {
    // STOP clears the setup as well, so the channel needs INIT again before START or MATH(PID ...)
    // accepts it.
    PidChannels[channel].SetUp = PidChannels[channel].Running = false;
    PidCallbackDue[channel] = false;
  }
  a.ExpectEnd();
}

void MathPidFunction(ValueRecord& result) {
  const Text usage = u"Use MATH(PID channel, setpoint, measurement)";
  double channelValue = 0, setpoint = 0, measurement = 0;
  if (!ReadMathNumber(channelValue) || !ExpectComma(usage) || !ReadMathNumber(setpoint) || !ExpectComma(usage) ||
      !ReadMathNumber(measurement))
    return;
  const int64_t channel = RoundHalfAway(channelValue);
  if (channel < 1 || channel > kPidChannels) {
    RaiseError("MATH PID channel must be 1 to 8");
    return;
  }
  if (!RequireSetUp(int(channel))) return;
  const PidChannel& ch = PidChannels[channel];
  double p[14];
  for (int k = 0; k < 14; ++k) p[k] = ReadParam(ch, k);
  const double out = PidStep(p, setpoint, measurement);
  ValueRecord value;
  // Only the state elements 9 to 13 are written back; the gains and limits stay as the program set
  // them.
  for (int k = 9; k <= 13 && !ErrorPending; ++k) {
    MakeNumberValue(value, p[k]);
    StoreVariableInScope(0, ParamKey(ch, k), 0, ch.IsInteger, value);
  }
  MakeNumberValue(result, out);
}

void PidTick(int64_t now) {
  for (int n = 1; n <= kPidChannels; ++n) {
    PidChannel& ch = PidChannels[n];
    if (!ch.Running || ch.NextDue > now) continue;
    PidCallbackDue[n] = true;
    // Counting from the due time, not from now, keeps a late tick from shifting the rhythm.
    ch.NextDue += ch.Period;
    // After a long gap the backlog is dropped. With period 10, due time 100 and now 150, the next
    // due time would be 110; that is below 140, so it becomes 160.
    if (ch.NextDue < now - ch.Period) ch.NextDue = now + ch.Period;
  }
}

// Also clears the due flags, so that a callback marked earlier is not left pending for a channel
// that is no longer set up.
void ResetPidChannels() {
  for (int n = 0; n <= kPidChannels; ++n) {
    PidChannels[n] = PidChannel();
    PidCallbackDue[n] = false;
  }
}
