// A double-buffered frame on a 320 x 240 panel headless, as a game draws it:
// the background copied from the framebuffer, 64 keyed 16 x 16 BLIT WRITEs
// on the layer, and the layer merged over the framebuffer onto the panel.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "interp/program/parse.h"
#include "media/display/blit.h"
#include "media/display/framebuffers.h"
#include "media/display/panel.h"

namespace {

void BM_DoubleBufferedFrame(benchmark::State& state) {
  ResetDisplayModel();
  ConfigureDisplayPanel(u"ILI9341", u"LANDSCAPE");
  FramebufferCommand(u"CREATE");
  FramebufferCommand(u"LAYER");
  DisplayGraphicsCommand(u"CIRCLE", u"8, 8, 7, 1, 1, &HFFFF00, &HFFFF00");
  DisplayGraphicsCommand(u"BLIT", u"READ 1, 0, 0, 16, 16");
  std::vector<Text> writes;
  for (int i = 0; i < 64; ++i)
    writes.push_back(BytesToText("WRITE 1, " + std::to_string(i * 37 % 304) + ", " + std::to_string(i * 53 % 224) +
                                 ", " + std::to_string(4 + i % 4)));
  for (auto _ : state) {
    FramebufferCommand(u"WRITE L");
    DisplayGraphicsCommand(u"CLS", Text());
    for (const Text& w : writes) DisplayGraphicsCommand(u"BLIT", w);
    FramebufferCommand(u"MERGE");
  }
  if (ErrorPending) state.SkipWithError("a statement failed");
  state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DoubleBufferedFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
