// A program that animates a 256-LED WS2812 string sends the whole array every
// frame, often hundreds of times a second: one statement, with the summary the
// window compares to decide whether to redraw, must stay well under a
// millisecond so the animation keeps its time slices.
#include <benchmark/benchmark.h>

#include "board/devices/ws2812.h"
#include "board/pins.h"
#include "board/services.h"
#include "interp/run/exec.h"
#include "interp/program/parse.h"
#include "interp/values/variables.h"

namespace {

void BM_Ws2812FullString(benchmark::State& state) {
  ResetVariables();
  ResetBoardServices();
  for (PinState& p : PinTable) p = PinState();
  BuildPhysicalPinMap();
  ExecuteStatement(u"SETPIN GP2, DOUT");
  ExecuteStatement(u"DIM c%(255)");
  for (int i = 0; i < 256; ++i)
    ExecuteStatement(u"c%(" + IntToText(i) + u") = " + IntToText(i * 0x10101));
  ClearError();
  size_t shown = 0;
  for (auto _ : state) {
    ExecuteStatement(u"WS2812 O, GP2, 256, c%()");
    shown += Ws2812Summary().size();
  }
  if (ErrorPending) state.SkipWithError(TextToUtf8(ErrorMessage).c_str());
  benchmark::DoNotOptimize(shown);
}
BENCHMARK(BM_Ws2812FullString)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
