// PULSIN and DISTANCE read the values of the Pulse / Distance window: the
// simulated board has no signal on its pins to time, so both answer at once.
#include "board/devices/pulsin.h"

#include "board/pins.h"
#include "board/services.h"
#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"

int SensorDistance = 100;
int SensorNoEcho = 0;
int SensorPulseWidth = 1500;
int SensorNoPulse = 0;
Text LastSensorReading;
SensorViewRefresh SensorReadingHook = nullptr;

namespace {
constexpr double kDefaultPulseTimeoutUs = 100000;

void NoteReading(const Text& text) {
  LastSensorReading = text;
  UpdateSensorView();
}
}  // namespace

void UpdateSensorView() {
  if (SensorReadingHook != nullptr) SensorReadingHook();
}

double PulsinReading(double timeoutUs) {
  if (SensorNoPulse != 0 || timeoutUs < SensorPulseWidth) return -1;
  return SensorPulseWidth;
}

// PULSIN(pin, polarity [, t1 [, t2]]): the last time-out given counts (the
// first one only bounds the wait for the pulse to start, which is at once).
void PulsinFunction(ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  const int gp = ParsePinArg();
  if (gp < 0 || ErrorPending) return;
  if (!MatchChar(u',')) {
    RaiseError("PULSIN needs a pin and a polarity");
    return;
  }
  EvalNumber();
  double timeout = kDefaultPulseTimeoutUs;
  for (int extra = 0; extra < 2 && !ErrorPending && MatchChar(u','); ++extra) timeout = EvalNumber();
  if (ErrorPending || !ExpectChar(u')')) return;
  if (PinTable[gp].PinMode != kPinDin) {
    RaiseError(u"Pin " + IntToText(PinNumberOfGP(gp)) + u" is not set as a digital input (SETPIN pin, DIN)");
    return;
  }
  NoteReading(u"PULSIN on GP" + IntToText(gp));
  MakeNumberValue(result, PulsinReading(timeout));
}

// DISTANCE(trig [, echo]): one pin does both jobs when no echo pin is given.
void DistanceFunction(ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  const int trigger = ParsePinArg();
  if (trigger < 0 || ErrorPending) return;
  int echo = -1;
  if (MatchChar(u',')) {
    echo = ParsePinArg();
    if (echo < 0 || ErrorPending) return;
  }
  if (!ExpectChar(u')')) return;
  if (echo < 0) {
    ClaimPin(trigger, u"HC-SR04 TRIG/ECHO");
    NoteReading(u"DISTANCE on GP" + IntToText(trigger));
  } else {
    ClaimPin(trigger, u"HC-SR04 TRIG");
    ClaimPin(echo, u"HC-SR04 ECHO");
    NoteReading(u"DISTANCE on GP" + IntToText(trigger) + u" / GP" + IntToText(echo));
  }
  MakeNumberValue(result, SensorNoEcho != 0 ? -1 : SensorDistance);
}

void ResetSensorsForRun() {
  LastSensorReading.clear();
  UpdateSensorView();
}

void ResetSensorValues() {
  SensorDistance = 100;
  SensorNoEcho = 0;
  SensorPulseWidth = 1500;
  SensorNoPulse = 0;
  LastSensorReading.clear();
}
