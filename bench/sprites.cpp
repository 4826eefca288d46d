// A sprite game's frame on a 320 x 240 panel headless: 64 sprites of 16 x 16
// drawn into the framebuffer, each given a new place with SPRITE NEXT, one
// SPRITE MOVE, then the framebuffer copied onto the panel (at least 300
// frames a second), statement by statement as a program runs them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "interp/program/parse.h"
#include "media/display/panel.h"
#include "media/display/sprites.h"
#include "program_bench.h"

namespace {

constexpr int kSprites = 64;
constexpr int kSide = 16;

void Setup() {
  ResetDisplayModel();
  ConfigureDisplayPanel(u"ILI9341", u"LANDSCAPE");
  FramebufferCommand(u"CREATE");
  FramebufferCommand(u"WRITE F");
  DisplayGraphicsCommand(u"CLS", u"RGB(BLUE)");
  for (int n = 1; n <= kSprites; ++n) {
    std::vector<uint32_t> pixels(kSide * kSide, uint32_t(n * 0x030507));
    pixels[0] = 0;  // a transparent corner
    SetSpritePixels(n, kSide, kSide, std::move(pixels));
    SpriteCommand(BytesToText("SHOW " + std::to_string(n) + ", " + std::to_string(n * 37 % 300) + ", " +
                              std::to_string(n * 53 % 220) + ", 1"));
  }
}

void BM_SixtyFourSpritesAFrame(benchmark::State& state) {
  Setup();
  // The places of a few frames, made once so the loop times the statements.
  constexpr int kFrames = 8;
  std::vector<Text> next[kFrames];
  for (int f = 0; f < kFrames; ++f)
    for (int n = 1; n <= kSprites; ++n)
      next[f].push_back(BytesToText("NEXT " + std::to_string(n) + ", " + std::to_string((n * 37 + f * 3) % 310) +
                                    ", " + std::to_string((n * 53 + f * 2) % 230)));
  int frame = 0;
  for (auto _ : state) {
    for (const Text& t : next[frame]) SpriteCommand(t);
    SpriteCommand(u"MOVE");
    FramebufferCommand(u"COPY F, N");
    frame = (frame + 1) % kFrames;
  }
  if (ErrorPending) state.SkipWithError(TextToUtf8(ErrorMessage).c_str());
  state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SixtyFourSpritesAFrame)->Unit(benchmark::kMicrosecond);

// The same frames as a whole program: the loop, the arithmetic and the
// statements through the interpreter (100 frames a run).
void BM_SpriteGameProgram(benchmark::State& state) {
  const std::string program =
      "OPTION LCDPANEL ILI9341\n"
      "FRAMEBUFFER CREATE : FRAMEBUFFER WRITE F : CLS RGB(BLUE)\n"
      "DIM p%(255) : MATH SET &HFFFF00, p%()\n"
      "FOR n = 1 TO 64 : SPRITE LOADARRAY n, 16, 16, p%() : SPRITE SHOW n, n * 4, n * 3, 1 : NEXT n\n"
      "FOR f = 1 TO 100\n"
      "  FOR n = 1 TO 64 : SPRITE NEXT n, (n * 37 + f * 3) MOD 310, (n * 53 + f * 2) MOD 230 : NEXT n\n"
      "  SPRITE MOVE : FRAMEBUFFER COPY F, N\n"
      "NEXT f\n";
  RunProgramBenchmark(state, program);
  state.counters["frames/s"] = benchmark::Counter(100.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpriteGameProgram)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
