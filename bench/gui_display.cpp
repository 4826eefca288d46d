// The Display window offscreen repainting a full 320 x 240 panel at 2x zoom
// after a change (goal: within 4 ms).
#include <benchmark/benchmark.h>

#include "media/display/panel.h"
#include "platform/platform.h"
#include "tests/support/ide_session.h"

namespace {

void BM_RepaintFullPanelAtZoom2(benchmark::State& state) {
  ide_session::ScopedIde ide("display_repaint_");
  if (!ide.ok) {
    state.SkipWithError("the main window could not be opened");
    return;
  }
  ConfigureDisplayPanel(u"ILI9341", u"LANDSCAPE");
  ShowDisplayWindow(true);
  for (int y = 0; y < PanelPicture.Height; ++y)
    for (int x = 0; x < PanelPicture.Width; ++x) PanelPicture.Row(y)[x] = uint32_t(x * 800 + y * 3);
  for (auto _ : state) {
    DisplayDirty = true;
    RefreshDisplayWindow();
  }
  if (DisplayDirty) state.SkipWithError("the window did not repaint");
  ShowDisplayWindow(false);
}
BENCHMARK(BM_RepaintFullPanelAtZoom2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
