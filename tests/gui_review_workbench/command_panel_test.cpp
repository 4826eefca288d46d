// The Command and Breakpoints window as it stands after start-up: the
// command box, the watch-row fields and the header are laid out and drawn.
#include "workbench_fixture.h"

#include "ide/watch_rows.h"

namespace {

TEST_F(WorkbenchTest, CommandPanelIsLaidOutAndItsHeaderDrawnAtStartUp) {
  const int w = plat::ControlWidth(kCommandContainer);
  ASSERT_EQ(w, 700);
  const int c = (w - 72) / 5;
  struct Place {
    int control, x, y, width, height;
  } places[] = {
      {kCommandLabel, 0, 6, 70, 18},          {kCommandBox, 72, 2, w - 142, 24},
      {kCommandRunButton, w - 66, 2, 66, 24}, {kWatchTitle, 2, 32, w - 4, 18},
      {kWatchHeader, 0, 50, w, 21},           {kWatchLight0 + 1, 3, 98 + 3, 18, 18},
      {kWatchUse0 + 1, 29, 98 + 3, 18, 18},   {kWatchClear0 + 1, 48, 98 + 1, 22, 22},
      {kWatchVariable0 + 2, 72, 124, c - 2, 24}, {kWatchValue0 + 2, 72 + c, 124, c - 2, 23},
      {kWatchCondition0 + 2, 72 + 2 * c, 124, c - 2, 24}, {kWatchTarget0 + 2, 72 + 3 * c, 124, c - 2, 23},
      {kWatchIndex0 + 2, 72 + 4 * c, 124, c - 2, 23},
  };
  for (const Place& p : places) {
    EXPECT_EQ(plat::ControlX(p.control), p.x) << p.control;
    EXPECT_EQ(plat::ControlY(p.control), p.y) << p.control;
    EXPECT_EQ(plat::ControlWidth(p.control), p.width) << p.control;
    EXPECT_EQ(plat::ControlHeight(p.control), p.height) << p.control;
  }
  // The header's grey band and a grid line are there without any resize.
  ASSERT_TRUE(plat::StartDrawingCanvas(kWatchHeader));
  const uint32_t band = plat::Point(72 + c / 2, 2) & 0xFFFFFF;
  const uint32_t grid = plat::Point(24, 10) & 0xFFFFFF;
  plat::StopDrawing();
  EXPECT_EQ(band, static_cast<uint32_t>(plat::Rgb(228, 228, 228)));
  EXPECT_EQ(grid, static_cast<uint32_t>(plat::Rgb(160, 160, 160)));
}

}  // namespace
