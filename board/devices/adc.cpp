// The ADC statements and their tick step: a reading is the pin's input
// voltage at the moment the statement or the tick runs, so no sample
// stream is kept; only the times at which the program would see results.
#include "board/devices/adc.h"

#include <algorithm>
#include <cmath>

#include "board/pins.h"
#include "board/services.h"
#include "board/system_clock.h"
#include "board/tick.h"
#include "interp/values/arrays.h"
#include "interp/statements/arrays_ops.h"
#include "interp/run/commandbox.h"
#include "interp/expressions/eval.h"
#include "interp/run/interrupts.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"

// Carries out the ADC statements against the voltages in PinTable, with conversion times worked
// out from the sample rate. AdcCommand picks the statement; OPEN must come before START, RUN and
// FREQUENCY. START fills its arrays at once and then either waits or leaves a due time, while RUN
// leaves a repeating due time. AdcTick acts on both due times, raising the interrupt or filling
// the two RUN arrays by turns. Closing clears the due times and gives back the pins that OPEN
// took.
int AdcOpen = 0;
double AdcFrequency = 0;
int AdcChannels = 1;
// 1 for a pin that ADC OPEN itself switched from off to analogue input. CloseAdcDevice turns off
// these pins and no others.
int AdcPinOwned[3] = {0, 0, 0};
// Zero means that no completion is awaited; AdcRunNext uses zero in the same way.
int64_t AdcDoneTime = 0;
Text AdcRunArrays[2];
// 0 before the first fill, then 1 or 2 for the array filled last.
int AdcRunBuffer = 0;
int64_t AdcRunNext = 0;
int64_t AdcRunInterval = 1;

namespace {

constexpr int kMaxStartArrays = 4;
constexpr int kMaxStartNumbers = 8;
constexpr double kMaxWaitMs = 1e12;  // as PAUSE: a wait beyond it is cut to it
const char kNotOpen[] = "ADC is not open (ADC OPEN first)";

// The comma expression puts AdcTick into the hook while the program's statics are being set up;
// the bool exists only to make that happen.
[[maybe_unused]] const bool kTickInstalled = (AdcTickHook = AdcTick, true);

bool RoutineExists(const Text& name) { return SubMap.count(name) != 0 || LabelMap.count(name) != 0; }

// The frequency is each channel's rate; the channels are sampled in turn,
// so together they take channels times as many samples a second.
bool RateInRange(double frequency, int channels) {
  // At a 200 MHz clock the limit is about 2083333 samples a second, so four channels may run at up
  // to about 520833 Hz each.
  return frequency > 0 && frequency * channels <= AdcMaxSampleRate();
}

// Milliseconds for `samples` at `frequency`, rounded up and kept finite.
int64_t ConversionMs(double samples, double frequency) {
  // 1000 samples at 3000 Hz take 333.3 ms, which becomes 334.
  const double ms = std::ceil(samples / frequency * 1000);
  // The cut comes before the cast, because converting a double too large for int64_t is undefined.
  return static_cast<int64_t>(std::min(ms, kMaxWaitMs));
}

// A whole-array argument's name, scope and shape.
struct ArrayArg {
  Text Name;
  int Scope = 0;
  VariableRecord Shape;
  int64_t Elements = 0;
};

bool ReadArrayArg(ArrayArg& out) {
  VariableRecord* desc = ParseArrayArg(out.Scope);
  if (desc == nullptr) return false;
  // Taken right after the parse, since the next array argument would replace LastArrayName.
  out.Name = LastArrayName;
  out.Shape = ShapeOf(*desc);
  out.Elements = ArrayElementCount(*desc);
  return true;
}

bool IsFloatArray(const VariableRecord& r) { return r.Kind == 0 && r.IsInteger == 0; }
bool IsIntegerArray(const VariableRecord& r) { return r.Kind == 0 && r.IsInteger != 0; }

void SetEveryElement(const ArrayArg& a, double v) {
  ValueRecord value;
  MakeNumberValue(value, v);
  // Stops at the first failed store, so the elements before it keep the new value.
  for (int64_t k = 0; k < a.Elements && !ErrorPending; ++k)
    StoreVariableInScope(a.Scope, ArrayElementName(a.Name, a.Shape, k), 0, 0, value);
}

// ADC OPEN freq, channels [, interrupt]
void OpenAdc() {
  const double frequency = EvalNumber();
  if (ErrorPending || !ExpectComma(u"Use ADC OPEN freq, channels [, interrupt]")) return;
  const double channelValue = EvalNumber();
  if (ErrorPending) return;
  Text routine;
  if (MatchChar(u',')) {
    routine = ReadInterruptTarget();
    if (routine.empty() || !RoutineExists(routine)) {
      RaiseError(u"ADC OPEN: no SUB or label called " + routine);
      return;
    }
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  const int64_t channels = RoundHalfAway(channelValue);
  if (channels < 1 || channels > kAdcMaxChannels) {
    RaiseError("ADC OPEN: 1 to 4 channels");
    return;
  }
  if (!RateInRange(frequency, static_cast<int>(channels))) {
    RaiseError("ADC OPEN: frequency out of range");
    return;
  }
  // Everything typed has been checked by now, so a faulty statement leaves an ADC that was already
  // open as it was. Closing first also frees the pins of the earlier OPEN for the loop below.
  CloseAdcDevice();
  // Only the first three channels have a pin; the fourth reads a fixed voltage, so there is
  // nothing to claim for it.
  for (int i = 0; i < std::min<int64_t>(channels, 3); ++i) {
    PinState& pin = PinTable[kAdcFirstPin + i];
    // A pin that is off is claimed and marked as owned. One that is already an analogue input is
    // shared, and stays as it is when the ADC closes.
    if (pin.PinMode == kPinOff) {
      pin.PinMode = kPinAin;
      pin.PinAraw = 0;
      AdcPinOwned[i] = 1;
    } else if (pin.PinMode != kPinAin) {
      RefreshPinsInUse();
      RaiseError(u"ADC OPEN: GP" + IntToText(kAdcFirstPin + i) + u" is already in use");
      return;
    }
  }
  AdcOpen = 1;
  AdcFrequency = frequency;
  AdcChannels = static_cast<int>(channels);
  AdcIntHandler = routine;
  RefreshPinsInUse();
}

// ADC FREQUENCY freq
void SetAdcFrequency() {
  const double frequency = EvalNumber();
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (!AdcOpen) return RaiseError(kNotOpen);
  if (!RateInRange(frequency, AdcChannels)) return RaiseError("ADC FREQUENCY: out of range");
  // Affects later START and RUN statements; a RUN in progress keeps the interval it worked out
  // when it began.
  AdcFrequency = frequency;
}

// ADC START array() [, array() ...] [, low, high ...]
void StartAdc() {
  if (!AdcOpen) return RaiseError(kNotOpen);
  ArrayArg arrays[kMaxStartArrays];
  int arrayCount = 0;
  double numbers[kMaxStartNumbers];
  int numberCount = 0;
  do {
    // Arrays are accepted only before the first number; after that each argument is read as a
    // number.
    if (arrayCount < kMaxStartArrays && numberCount == 0 && IsWholeArrayArg()) {
      ArrayArg& a = arrays[arrayCount];
      if (!ReadArrayArg(a)) return;
      if (!IsFloatArray(a.Shape)) return RaiseError("ADC START: the arrays must be floating point");
      // Equal sizes are needed because the conversion time below is worked out from the first
      // array alone.
      if (arrayCount > 0 && a.Elements != arrays[0].Elements)
        return RaiseError("ADC START: the arrays must be the same size");
      ++arrayCount;
    } else {
      const double v = EvalNumber();
      if (ErrorPending) return;
      if (numberCount == kMaxStartNumbers) return RaiseError("ADC START: too many arguments");
      numbers[numberCount++] = v;
    }
  } while (MatchChar(u','));
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (arrayCount != AdcChannels) {
    RaiseError(u"ADC START needs one array for each of the " + IntToText(AdcChannels) + u" channel(s)");
    return;
  }
  for (int i = 0; i < arrayCount && !ErrorPending; ++i) {
    double v = AdcChannelValue(i);
    // Channel i uses the pair at 2i and 2i+1, and a channel without a full pair keeps plain volts.
    // With limits 0 and 100, half of kPinFullVolts is stored as 50; with three numbers only the
    // first channel is scaled.
    if (numberCount >= 2 * i + 2) {
      const double low = numbers[2 * i], high = numbers[2 * i + 1];
      v = low + (high - low) * v / kPinFullVolts;
    }
    SetEveryElement(arrays[i], v);
  }
  if (ErrorPending) return;
  const int64_t ms = ConversionMs(static_cast<double>(arrays[0].Elements), AdcFrequency);
  const int64_t now = MsClock();
  // The arrays are already filled at this point; only the time is still to pass. With an interrupt
  // the program runs on and AdcTick reports the end, otherwise the program waits here, except at
  // the command prompt.
  if (!AdcIntHandler.empty()) {
    AdcDoneTime = now + ms;
  } else if (ms >= 1 && !CommandBoxActive) {
    WaitUntil = now + ms;
    RunState = kTimedWait;
  }
}

// ADC RUN array1%(), array2%()
void RunAdc() {
  if (!AdcOpen) return RaiseError(kNotOpen);
  ArrayArg first, second;
  if (!ReadArrayArg(first)) return;
  if (!IsIntegerArray(first.Shape)) return RaiseError("ADC RUN: the arrays must be integer arrays");
  if (!ExpectComma(u"Use ADC RUN array1%(), array2%()")) return;
  if (!ReadArrayArg(second)) return;
  if (!IsIntegerArray(second.Shape)) return RaiseError("ADC RUN: the arrays must be integer arrays");
  ExpectStatementEnd();
  if (ErrorPending) return;
  // Names are kept instead of records, so FillAdcRunBuffers looks the arrays up afresh at each
  // fill.
  AdcRunArrays[0] = first.Name;
  AdcRunArrays[1] = second.Name;
  AdcRunBuffer = 0;
  // Eight samples an element, taken from the channels in turn.
  AdcRunInterval = std::max<int64_t>(
      1, ConversionMs(static_cast<double>(first.Elements) * 8, AdcFrequency * std::max(1, AdcChannels)));
  // The first fill comes one full interval from now. For 1000 elements, two channels and 10000 Hz,
  // that is 8000 samples at 20000 a second, or 400 ms.
  AdcRunNext = MsClock() + AdcRunInterval;
}

}  // namespace

// Follows the current clock: 150 MHz allows 1562500 samples a second and 48 MHz allows 500000.
double AdcMaxSampleRate() { return double(BoardSystemClockHz()) / 96; }

double AdcChannelValue(int channel) {
  // Channel 3 has no entry in PinTable here, so it gives a constant.
  if (channel == 3) return kVsysThirdVolts;
  if (channel < 0 || channel > 2) return 0;
  return PinTable[kAdcFirstPin + channel].PinVolts;
}

int AdcRunSample(int channel) {
  const double v = AdcChannelValue(channel) / kPinFullVolts * 255;
  // Half of full scale is 127.5 and becomes 128. Voltages below zero or above full scale are held
  // at 0 and 255, so a sample fits one byte.
  return static_cast<int>(std::clamp<int64_t>(RoundHalfAway(v), 0, 255));
}

int64_t PackAdcRunSamples(int& channel) {
  uint64_t packed = 0;
  for (int k = 0; k < 8; ++k) {
    // The first sample goes into the lowest byte. The unsigned type lets the eighth one reach the
    // top bit before the cast to a signed integer.
    packed |= static_cast<uint64_t>(AdcRunSample(channel)) << (8 * k);
    // The channel is handed back to the caller, so the turn carries over between elements: with
    // three channels the first element holds 0 1 2 0 1 2 0 1 and the next starts with 2.
    channel = (channel + 1) % std::max(1, AdcChannels);
  }
  return static_cast<int64_t>(packed);
}

void FillAdcRunBuffers() {
  // After the first array comes the second; at the start, or after the second, it is the first
  // again.
  const int target = AdcRunBuffer == 1 ? 1 : 0;
  const Text& name = AdcRunArrays[target];
  const int scope = FindVariableScope(name + u"()");
  // If the array can't be found any more, nothing is filled and AdcRunBuffer keeps its value.
  if (name.empty() || scope < 0) return;
  const VariableRecord shape = ShapeOf(ScopeTable[scope].Variables.find(name + u"()")->second);
  // Checked again at each fill, because the name may by now belong to another kind of array than
  // ADC RUN accepted.
  if (!IsIntegerArray(shape)) return;
  const int64_t elements = ArrayElementCount(shape);
  int channel = 0;
  ValueRecord value;
  for (int64_t k = 0; k < elements; ++k) {
    MakeIntegerValue(value, static_cast<int64_t>(PackAdcRunSamples(channel)));
    StoreVariableInScope(scope, ArrayElementName(name, shape, k), 0, 1, value);
  }
  AdcRunBuffer = target + 1;
}

void AdcTick(int64_t now) {
  if (AdcDoneTime != 0 && AdcDoneTime <= now) {
    // Cleared first so that one START gives one interrupt.
    AdcDoneTime = 0;
    AdcIntPending = true;
  }
  if (AdcRunNext != 0 && AdcRunNext <= now) {
    FillAdcRunBuffers();
    // Counted from now and not from the missed time, so a late tick leads to one fill instead of a
    // burst to catch up.
    AdcRunNext = now + AdcRunInterval;
  }
}

void AdcCommand(const Text& rest) {
  SetParseText(rest);
  const Text word = ReadName();
  if (word == u"OPEN") {
    OpenAdc();
  } else if (word == u"FREQUENCY") {
    SetAdcFrequency();
  } else if (word == u"CLOSE") {
    ExpectStatementEnd();
    if (ErrorPending) return;
    CloseAdcDevice();
    // CloseAdcDevice does not refresh the pins in use itself, so a caller that needs that must do
    // it afterwards.
    RefreshPinsInUse();
  } else if (word == u"START") {
    StartAdc();
  } else if (word == u"RUN") {
    RunAdc();
  } else {
    RaiseError("Expected ADC OPEN, START, RUN, FREQUENCY or CLOSE");
  }
}

void CloseAdcDevice() {
  for (int i = 0; i < 3; ++i) {
    if (!AdcPinOwned[i]) continue;
    AdcPinOwned[i] = 0;
    PinState& pin = PinTable[kAdcFirstPin + i];
    pin.PinMode = kPinOff;
    pin.PinAraw = 0;
  }
  AdcOpen = 0;
  // Drops an interrupt that is due but not yet taken, along with both due times, so AdcTick has
  // nothing left to do.
  AdcIntPending = false;
  AdcDoneTime = 0;
  AdcRunNext = 0;
  AdcRunBuffer = 0;
}

void ResetAdc() {
  // Closing comes first, to release the owned pins. The lines below clear what a plain ADC CLOSE
  // leaves in place, such as the rate and the array names.
  CloseAdcDevice();
  AdcFrequency = 0;
  AdcChannels = 1;
  AdcRunArrays[0].clear();
  AdcRunArrays[1].clear();
  AdcRunInterval = 1;
}
