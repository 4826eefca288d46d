// The eight PWM slices: PWM sets a slice's frequency and its two duties,
// SERVO drives the slice's pins as hobby servos (a 50 Hz frame).
#include "board/pins.h"
#include "interp/eval.h"
#include "interp/parse.h"

namespace {
constexpr double kServoFrequency = 50.0;
// What a slice's divider and counter can make: from about 1 Hz at the
// slowest clock up to half the 125 MHz system clock.
constexpr double kPwmSlowestHz = 1;
constexpr int64_t kPwmFastestHz = 62500000;
constexpr double kServoLimit = 120.0;

// Duty in percent of a servo position: 1.5 ms +/- 0.7 ms in a 20 ms frame.
double ServoDuty(double position) { return (position * 0.7 / kServoLimit + 1.5) / 20.0 * 100.0; }

bool ParseSlice(const char* message, int& slice) {
  double x = EvalNumber();
  if (ErrorPending) return false;
  int64_t n = 0;
  if (!CheckedRound(x, 0, kPwmSlices - 1, message, n)) return false;
  slice = static_cast<int>(n);
  return true;
}

bool SliceHasPwmPin(int slice) {
  for (int gp = 0; gp < kPinCount; ++gp)
    if (PwmSliceOf(gp) == slice && PinTable[gp].PinMode == kPinPwm) return true;
  return false;
}

bool ReportNoPwmPin(int slice) {
  if (SliceHasPwmPin(slice)) return false;
  RaiseError(u"No pin is set up for PWM channel " + IntToText(slice) + u" (SETPIN GP" + IntToText(slice * 2) +
             u", PWM)");
  return true;
}

// An optional value after a comma: absent when the next character is another
// comma (or nothing follows); -1 stands for "not given".
double OptionalValue() {
  char16_t next = PeekCode();
  if (next == u',' || next == 0) return -1;
  return EvalNumber();
}
}  // namespace

void PwmCommand(const Text& rest) {
  SetParseText(rest);
  int slice = 0;
  if (!ParseSlice("PWM channel must be 0 to 7", slice)) return;
  if (!ExpectComma(u"Expected ,")) return;

  if (MatchKeyword(u"OFF")) {
    ExpectStatementEnd();
    if (ErrorPending) return;
    for (int gp = 0; gp < kPinCount; ++gp) {
      PinState& p = PinTable[gp];
      if (PwmSliceOf(gp) != slice || p.PinMode != kPinPwm) continue;
      p.PwmDuty = 0;
      p.PinIsServo = 0;
    }
    if (ReportNoPwmPin(slice)) return;
    RefreshPinsInUse();
    return;
  }

  double frequency = EvalNumber();
  double duty[2] = {-1, -1};
  if (MatchChar(u',')) {
    duty[0] = OptionalValue();
    if (MatchChar(u',')) {
      duty[1] = OptionalValue();
      while (!ErrorPending && MatchChar(u',')) OptionalValue();  // further values are ignored
    }
  }
  if (ErrorPending) return;
  if (!(frequency > 0)) {
    RaiseError("PWM frequency must be more than 0");
    return;
  }
  if (!(frequency >= kPwmSlowestHz && frequency <= kPwmFastestHz)) {
    RaiseError(u"PWM frequency must be 1 to " + IntToText(kPwmFastestHz) + u" Hz");
    return;
  }
  for (double d : duty) {
    if (d != -1 && !(d >= 0 && d <= 100)) {
      RaiseError("PWM duty must be 0 to 100");
      return;
    }
  }
  ExpectStatementEnd();
  if (ErrorPending) return;

  for (int gp = 0; gp < kPinCount; ++gp) {
    PinState& p = PinTable[gp];
    if (PwmSliceOf(gp) != slice || p.PinMode != kPinPwm) continue;
    p.PinIsServo = 0;
    if (duty[gp % 2] != -1) p.PwmDuty = duty[gp % 2];
  }
  if (ReportNoPwmPin(slice)) return;
  PwmFrequency[slice] = frequency;
  RefreshPinsInUse();
}

void ServoCommand(const Text& rest) {
  SetParseText(rest);
  int slice = 0;
  if (!ParseSlice("SERVO channel must be 0 to 7", slice)) return;
  if (!ExpectComma(u"Expected , and a position")) return;
  bool given[2] = {false, false};
  double position[2] = {0, 0};
  if (PeekCode() != u',') {
    position[0] = EvalNumber();
    given[0] = true;
  }
  if (!ErrorPending && MatchChar(u',')) {
    position[1] = EvalNumber();
    given[1] = true;
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  for (int i = 0; i < 2; ++i) {
    if (given[i] && !(position[i] >= -kServoLimit && position[i] <= kServoLimit)) {
      RaiseError("SERVO position must be -120 to 120");
      return;
    }
  }

  for (int gp = 0; gp < kPinCount; ++gp) {
    PinState& p = PinTable[gp];
    if (PwmSliceOf(gp) != slice || p.PinMode != kPinPwm || !given[gp % 2]) continue;
    p.PinIsServo = 1;
    p.ServoPosition = position[gp % 2];
    p.PwmDuty = ServoDuty(p.ServoPosition);
  }
  if (ReportNoPwmPin(slice)) return;
  PwmFrequency[slice] = kServoFrequency;
  RefreshPinsInUse();
}
