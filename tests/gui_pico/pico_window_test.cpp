/*
 * Checks that pin state set in PinTable reaches the pin list and the board picture, and that a
 * click on the picture finds its way back into PinTable. The fixture builds the window, canvas and
 * list for a test, then clears the globals that outlive it. The test sets two pins, refreshes,
 * samples pixels, and sends a click with the program marked as running.
 */
#include <gtest/gtest.h>

#include "board/pico_view.h"
#include "board/pico_window.h"
#include "board/pins.h"
#include "ide/ids.h"
#include "interp/run/runctl.h"
#include "platform/platform.h"

namespace {

class PicoWindowTest : public ::testing::Test {
 protected:
  // A failed ASSERT here ends SetUp and GoogleTest skips the test body, but TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(plat::InitPlatform());
    ASSERT_TRUE(plat::OpenWindow(kPicoWindow, 0, 0, 528, 572, "Vantrel - Pico", 0, -1));
    plat::UseWindowControls(kPicoWindow);
    ASSERT_TRUE(plat::CreateCanvas(kBoardPicture, 0, 28, 528, 544));
    ASSERT_TRUE(plat::CreateListView(kPinsList, 0, 0, 200, 100, "GP", 55));
    for (int c = 1; c <= 3; ++c) plat::AddListColumn(kPinsList, c, "col", 50);
    ResetPicoView();
    ResetPinState();
    InstallPicoWindow();
  }
  void TearDown() override {
    // The hook goes first, so that resetting the pins cannot call into a view about to be
    // destroyed.
    PinViewRefreshHook = nullptr;
    ResetPinState();
    RunState = kStopped;
    plat::ShutdownPlatform();
  }
};

TEST_F(PicoWindowTest, PinChangesRedrawTheListAndThePicture) {
  PinTable[2].PinMode = kPinDin;
  PinTable[2].PinIntKind = 1;
  PinTable[26].PinMode = kPinAin;
  PinTable[26].PinVolts = 1.65;
  RefreshPinsInUse();
  ASSERT_EQ(plat::CountControlItems(kPinsList), 2);
  // Row 0 is GP2 and row 1 is GP26, the two pins given a mode.
  EXPECT_EQ(plat::GetControlItemText(kPinsList, 0, 2), "INTH");
  EXPECT_EQ(plat::GetControlItemText(kPinsList, 1, 3), "1.65V");

  ASSERT_TRUE(plat::StartDrawingCanvas(kBoardPicture));
  EXPECT_EQ(plat::Point(1, 1), static_cast<uint32_t>(plat::Rgb(250, 250, 250)));
  const PicoLayout& layout = PicoBoardLayout;
  // The drawn board: green between the pads, below the chip.
  int x = layout.PictureLeft + static_cast<int>(100 * layout.Scale);
  int y = layout.PictureTop + static_cast<int>(300 * layout.Scale);
  uint32_t board = plat::Point(x, y);
  EXPECT_LT(plat::Red(board), 40);
  EXPECT_GT(plat::Green(board), 100);
  plat::StopDrawing();

  // A click on the input's label toggles it and, while a program runs, raises its interrupt.
  RunState = kRunning;
  const SliderRect* input = nullptr;
  for (const SliderRect& r : PicoBoardLayout.Sliders)
    if (r.Gp == 2) input = &r;
  ASSERT_NE(input, nullptr);
  PicoCanvasEvent(static_cast<int>(plat::ControlEventType::LeftButtonDown), input->Left + 2, input->Top + 2);
  EXPECT_EQ(PinTable[2].PinLevel, 1);
  EXPECT_EQ(PinTable[2].PinIntPending, 1);
  // No refresh call comes between the click and this check, so the event itself must update the
  // list.
  EXPECT_EQ(plat::GetControlItemText(kPinsList, 0, 3), "1");
}

}  // namespace
