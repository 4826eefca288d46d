// The eight PWM slices: PWM sets a slice's frequency and its two duties,
// SERVO drives the slice's pins as hobby servos (a 50 Hz frame).
#include <cmath>

#include "board/pins.h"
#include "board/system_clock.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/values/format.h"
#include "interp/program/parse.h"

namespace {
constexpr double kServoFrequency = 50.0;
constexpr double kServoLimit = 120.0;

// What a slice's divider and counter can make from the board's clock: from
// (clock + 1) / 2^24 up to a quarter of the clock.
double PwmSlowestHz() { return (double(BoardSystemClockHz()) + 1) / 16777216.0; }
int64_t PwmFastestHz() { return BoardSystemClockHz() / 4; }

// An optional value after a comma: absent when the next character is another
// comma (or nothing follows); NaN stands for "not given".
double OptionalValue(CommandArguments& a) {
  char16_t next = a.Peek();
  if (next == u',' || next == 0) return std::nan("");
  return a.Number();
}

// A 0-or-1 switch argument (phase, defer); NaN when not given.
bool CheckSwitch(double value, const char* message) {
  if (std::isnan(value) || value == 0 || value == 1) return true;
  RaiseError(message);
  return false;
}

// PWM SYNC s0 [, s1 ... s7]: every slice given an offset (percent of its
// period, 0 to 100) starts now, its counter that far on; -1 or nothing
// leaves the slice as it runs.
void PwmSyncForm(CommandArguments& a) {
  double offset[kPwmSlices];
  for (double& o : offset) o = std::nan("");
  for (int slice = 0; slice < kPwmSlices; ++slice) {
    if (slice > 0 && !a.MatchComma()) break;
    offset[slice] = OptionalValue(a);
    if (ErrorPending) return;
  }
  a.ExpectEnd();
  if (ErrorPending) return;
  for (double& o : offset) {
    if (o == -1) o = std::nan("");
    if (!std::isnan(o) && !(o >= 0 && o <= 100)) return RaiseError("PWM SYNC offset must be -1 (left out) or 0 to 100");
  }
  for (int slice = 0; slice < kPwmSlices; ++slice) {
    if (std::isnan(offset[slice])) continue;
    PwmSyncOffset[slice] = offset[slice];
    PwmDeferred[slice] = 0;
  }
  RefreshPinsInUse();
}

// Duty in percent of a servo position: 1.5 ms +/- 0.7 ms in a 20 ms frame.
double ServoDuty(double position) { return (position * 0.7 / kServoLimit + 1.5) / 20.0 * 100.0; }

bool ParseSlice(CommandArguments& a, const char* message, int& slice) {
  double x = a.Number();
  if (ErrorPending) return false;
  int64_t n = 0;
  if (!CheckedRound(x, 0, kPwmSlices - 1, message, n)) return false;
  slice = static_cast<int>(n);
  return true;
}

// `act` for each pin of the slice set up for PWM, in pin order: the slice's
// two pins and every sixteenth pin after them, the others not looked at.
template <class Act>
void ForSlicePwmPins(int slice, Act act) {
  for (int first = slice * 2; first < kPinCount; first += 2 * kPwmSlices)
    for (int gp = first; gp < first + 2 && gp < kPinCount; ++gp)
      if (PinTable[gp].PinMode == kPinPwm) act(gp, PinTable[gp]);
}

bool SliceHasPwmPin(int slice) {
  bool found = false;
  ForSlicePwmPins(slice, [&](int, PinState&) { found = true; });
  return found;
}

bool ReportNoPwmPin(int slice) {
  if (SliceHasPwmPin(slice)) return false;
  RaiseError(u"No pin is set up for PWM channel " + IntToText(slice) + u" (SETPIN GP" + IntToText(slice * 2) +
             u", PWM)");
  return true;
}

}  // namespace

void PwmCommand(TextView rest) {
  ParseRestInPlace(rest);
  CommandArguments a;
  if (a.MatchWord(u"SYNC")) return PwmSyncForm(a);
  int slice = 0;
  if (!ParseSlice(a, "PWM channel must be 0 to 7", slice)) return;
  if (!a.ExpectComma(u"Expected ,")) return;

  if (a.MatchWord(u"OFF")) {
    a.ExpectEnd();
    if (ErrorPending) return;
    ForSlicePwmPins(slice, [](int, PinState& p) {
      p.PwmDuty = 0;
      p.PinIsServo = 0;
    });
    if (ReportNoPwmPin(slice)) return;
    PwmRunning[slice] = 0;
    RefreshPinsInUse();
    return;
  }

  // frequency [, dutyA] [, dutyB] [, phase] [, defer]
  double frequency = a.Number();
  double more[4];
  for (double& m : more) m = std::nan("");
  for (int k = 0; k < 4 && !ErrorPending && a.MatchComma(); ++k) more[k] = OptionalValue(a);
  while (!ErrorPending && a.MatchComma()) OptionalValue(a);  // further values are ignored
  if (ErrorPending) return;
  const double duty[2] = {more[0], more[1]};
  if (!(frequency > 0)) {
    RaiseError("PWM frequency must be more than 0");
    return;
  }
  if (!(frequency >= PwmSlowestHz() && frequency <= double(PwmFastestHz()))) {
    RaiseError(u"PWM frequency must be " + FormatNumber(PwmSlowestHz()) + u" to " + IntToText(PwmFastestHz()) +
               u" Hz");
    return;
  }
  // A negative duty inverts the output.
  for (double d : duty) {
    if (!std::isnan(d) && !(d >= -100 && d <= 100)) {
      RaiseError("PWM duty must be -100 to 100");
      return;
    }
  }
  if (!CheckSwitch(more[2], "PWM phase must be 0 or 1") || !CheckSwitch(more[3], "PWM defer must be 0 or 1")) return;
  a.ExpectEnd();
  if (ErrorPending) return;

  ForSlicePwmPins(slice, [&](int gp, PinState& p) {
    p.PinIsServo = 0;
    if (!std::isnan(duty[gp % 2])) p.PwmDuty = duty[gp % 2];
  });
  if (ReportNoPwmPin(slice)) return;
  PwmFrequency[slice] = frequency;
  PwmRunning[slice] = 1;
  PwmPhaseCorrect[slice] = more[2] == 1 ? 1 : 0;
  PwmDeferred[slice] = more[3] == 1 ? 1 : 0;
  PwmSyncOffset[slice] = -1;
  RefreshPinsInUse();
}

void ServoCommand(TextView rest) {
  ParseRestInPlace(rest);
  CommandArguments a;
  int slice = 0;
  if (!ParseSlice(a, "SERVO channel must be 0 to 7", slice)) return;
  if (!a.ExpectComma(u"Expected , and a position")) return;
  bool given[2] = {false, false};
  double position[2] = {0, 0};
  if (a.Peek() != u',') {
    position[0] = a.Number();
    given[0] = true;
  }
  if (!ErrorPending && a.MatchComma()) {
    position[1] = a.Number();
    given[1] = true;
  }
  a.ExpectEnd();
  if (ErrorPending) return;
  for (int i = 0; i < 2; ++i) {
    if (given[i] && !(position[i] >= -kServoLimit && position[i] <= kServoLimit)) {
      RaiseError("SERVO position must be -120 to 120");
      return;
    }
  }

  ForSlicePwmPins(slice, [&](int gp, PinState& p) {
    if (!given[gp % 2]) return;
    p.PinIsServo = 1;
    p.ServoPosition = position[gp % 2];
    p.PwmDuty = ServoDuty(p.ServoPosition);
  });
  if (ReportNoPwmPin(slice)) return;
  PwmFrequency[slice] = kServoFrequency;
  PwmRunning[slice] = 1;
  RefreshPinsInUse();
}
