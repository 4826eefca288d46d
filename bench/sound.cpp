// Mixing must stay cheap next to the interpreter: eight looping voices (four
// PLAY SOUND channels on both sides, as a busy program uses them) mixed for
// one second of 44.1 kHz audio may cost at most 2 % of one core, that is
// 20 ms of CPU per iteration of BM_MixOneSecond/8. The output pulls blocks
// of 441 frames (10 ms), as the null output does.
#include <benchmark/benchmark.h>

#include <vector>

#include "media/sound/mixer.h"
#include "media/sound/sound_state.h"

namespace {

void BM_MixOneSecond(benchmark::State& state) {
  Mixer mixer;
  const int voices = static_cast<int>(state.range(0));
  const char16_t waves[] = {u'S', u'Q', u'T', u'W'};
  for (int v = 0; v < voices; ++v) {
    auto clip = SynthesizeSound(v % 8, waves[v % 4], 220.0 + 110 * v, v % 3, 0.3);
    mixer.PlayClip(clip, true, 0.5f);
  }
  std::vector<float> block(441 * 2);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) mixer.Render(block.data(), 441);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetLabel("one second of audio per iteration");
}
BENCHMARK(BM_MixOneSecond)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
