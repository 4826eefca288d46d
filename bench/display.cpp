// Drawing on a 320 x 240 panel headless, statement by statement as a program
// draws (each at least 200 frames a second): a frame cleared and filled with
// 1,000 lines and 100 filled circles, and a screen of text in font 1.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "interp/program/parse.h"
#include "media/display/panel.h"

namespace {

// Builds the argument text of 1,000 lines. The remainders keep every end point on the panel, x in
// 0 to 319 and y in 0 to 239: i = 100 gives 60, 100 to 20, 220.
std::vector<Text> FrameStatements() {
  std::vector<Text> lines;
  for (int i = 0; i < 1000; ++i) {
    std::string s = std::to_string(i * 7 % 320) + ", " + std::to_string(i * 13 % 240) + ", " +
                    std::to_string(i * 29 % 320) + ", " + std::to_string(i * 31 % 240) + ", 1, " +
                    std::to_string(int64_t(i) * 2654435 % 16777216);
    lines.push_back(BytesToText(s));
  }
  return lines;
}

void Setup() {
  ResetDisplayModel();
  LoadBuiltInFonts();
  ConfigureDisplayPanel(u"ILI9341", u"LANDSCAPE");
}

void BM_FrameOfLinesAndCircles(benchmark::State& state) {
  Setup();
  // All argument text is built before the timed loop, so only the drawing statements are measured.
  const std::vector<Text> lines = FrameStatements();
  std::vector<Text> circles;
  // Radii run from 5 to 34 and centres may lie on the edge, as at 0, 0 for i = 0, so some circles
  // reach past the panel.
  for (int i = 0; i < 100; ++i)
    circles.push_back(BytesToText(std::to_string(i * 37 % 320) + ", " + std::to_string(i * 53 % 240) + ", " +
                                  std::to_string(5 + i % 30) + ", 1, 1, &HFFFFFF, " + std::to_string(int64_t(i) * 99991 % 16777216)));
  for (auto _ : state) {
    DisplayGraphicsCommand(u"CLS", Text());
    for (const Text& l : lines) DisplayGraphicsCommand(u"LINE", l);
    for (const Text& c : circles) DisplayGraphicsCommand(u"CIRCLE", c);
  }
  // Looked at once after all frames, so the message cannot tell which statement failed.
  if (ErrorPending) state.SkipWithError("a statement failed");
  state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameOfLinesAndCircles)->Unit(benchmark::kMillisecond);

// Twenty rows 12 pixels apart fill the 240 of the height, the last starting at y = 228. Nothing is
// cleared between iterations: each screen is drawn over the same text.
void BM_ScreenOfText(benchmark::State& state) {
  Setup();
  std::vector<Text> rows;
  for (int row = 0; row < 20; ++row)
    rows.push_back(BytesToText("0, " + std::to_string(row * 12) +
                               ", \"The quick brown fox jumps over the lazy dog " + std::to_string(row) + "\""));
  for (auto _ : state) {
    for (const Text& r : rows) DisplayGraphicsCommand(u"TEXT", r);
  }
  if (ErrorPending) state.SkipWithError("a statement failed");
  state.counters["screens/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScreenOfText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
