// TEMPR START and TEMPR( ) on the shared DS18B20 of the 1-Wire model.
#include "board/devices/tempr.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "board/devices/onewire.h"
#include "board/services.h"
#include "interp/run/commandbox.h"
#include "interp/expressions/eval.h"
#include "interp/run/ide_link.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"

int64_t TemprDueTime[kPinCount] = {};
int TemprPrecision[kPinCount] = {};
Text LastTemprText;
TempViewRefresh TempViewHook = nullptr;

namespace {
// The firmware's waits for precision 0 to 3, and TEMPR( )'s own at the
// default precision: each covers the sensor's conversion time at that
// resolution, so the reading is always of a finished conversion.
constexpr int64_t kConversionMs[4] = {100, 200, 400, 800};
constexpr int64_t kDefaultTimingMs = 200;
constexpr int64_t kPumpIntervalMs = 20;
constexpr int kDefaultPrecision = 1;
constexpr bool WaitsCoverConversions() {
  for (int precision = 0; precision < 4; ++precision)
    if (kConversionMs[precision] * 1000 < Ds18b20ConversionUs(precision << 5)) return false;
  return kDefaultTimingMs * 1000 >= Ds18b20ConversionUs(kDefaultPrecision << 5);
}
static_assert(WaitsCoverConversions());
}  // namespace

void UpdateTempView() {
  if (TempViewHook != nullptr) TempViewHook();
}

// The sensor's own conversion at the resolution of the precision (9 to 12
// bits): TEMPR makes the sensor convert as CONVERT T does, so the reading is
// what its scratchpad holds afterwards.
double TemprReading(int precision) {
  if (Ds18b20NoSensor) return 1000;
  const int config = (std::clamp(precision, 0, 3) << 5) | 0x1F;
  const int raw = Ds18b20Convert(Ds18b20Temperature, config);
  Ds18b20StoreReading(raw);
  return raw / 16.0;
}

bool WaitForConversion(int64_t due) {
  const bool running = RunState != kStopped;
  const int64_t until = std::min(due, MsClock() + kTemprMaxWaitMs);
  int64_t lastPump = MsClock();
  while (MsClock() < until) {
    if (SimulatedClockInUse()) AdvanceSimulatedClock(std::min(until - MsClock(), kPumpIntervalMs));
    else std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (MsClock() - lastPump < kPumpIntervalMs) continue;
    lastPump = MsClock();
    Ide().PumpEvents();
    if (running && RunState == kStopped) {
      RaiseError("Stopped");
      return false;
    }
  }
  return true;
}

// TEMPR START pin [, precision] [, timeout]
void TemprStartCommand(const Text& rest) {
  SetParseText(rest);
  if (!MatchKeyword(u"START")) return RaiseError("Expected TEMPR START pin [, precision] [, timeout]");
  const int gp = ParsePinArg();
  if (gp < 0 || ErrorPending) return;
  int64_t precision = kDefaultPrecision, timeout = 0;
  bool timeoutGiven = false;
  if (MatchChar(u',')) {
    precision = RoundHalfAway(EvalNumber());
    if (!ErrorPending && MatchChar(u',')) {
      timeout = RoundHalfAway(EvalNumber());
      timeoutGiven = true;
    }
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (precision < 0 || precision > 3) return RaiseError("TEMPR START: precision must be 0 to 3");
  const int64_t conversion = timeoutGiven ? std::clamp<int64_t>(timeout, 0, kTemprMaxWaitMs) : kConversionMs[precision];
  ClaimPin(gp, u"DS18B20");
  TemprPrecision[gp] = static_cast<int>(precision);
  TemprDueTime[gp] = MsClock() + conversion;
  LastTemprText = u"TEMPR START GP" + IntToText(gp);
  UpdateTempView();
}

// TEMPR(pin [, timing])
void TemprFunction(ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  const int gp = ParsePinArg();
  if (gp < 0 || ErrorPending) return;
  int64_t timing = kDefaultTimingMs;
  if (MatchChar(u',')) timing = RoundHalfAway(EvalNumber());
  if (ErrorPending || !ExpectChar(u')')) return;
  ClaimPin(gp, u"DS18B20");
  if (TemprDueTime[gp] == 0) TemprDueTime[gp] = MsClock() + std::clamp<int64_t>(timing, 0, kTemprMaxWaitMs);
  const int64_t due = TemprDueTime[gp];
  TemprDueTime[gp] = 0;
  if (!CommandBoxActive && !WaitForConversion(due)) return;
  const int precision = TemprPrecision[gp];
  TemprPrecision[gp] = kDefaultPrecision;
  LastTemprText = u"TEMPR(GP" + IntToText(gp) + u")";
  MakeNumberValue(result, TemprReading(precision));
  UpdateTempView();
}

void ResetTemprForRun() {
  std::fill(std::begin(TemprDueTime), std::end(TemprDueTime), 0);
  std::fill(std::begin(TemprPrecision), std::end(TemprPrecision), kDefaultPrecision);
}

void ResetTempr() {
  ResetTemprForRun();
  LastTemprText.clear();
}
