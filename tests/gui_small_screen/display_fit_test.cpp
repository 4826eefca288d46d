// The Display window on a netbook's screen (1024 x 600, given to the
// offscreen window system by this folder's screens.json): a panel chosen
// with the keyboard in its list, the window left near the screen's bottom
// edge, shows whole: the window moves up, and a panel too tall for the
// screen at its usual zoom is shown smaller.
#include <QApplication>
#include <QWidget>

#include "ide/device_windows.h"
#include "ide/tool_ids.h"
#include "media/display/panel.h"
#include "support/ide_session_test.h"

namespace {

class DisplayFitTest : public IdeSessionTest {
 protected:
  void SetUp() override {
    MakeTestFolder("vantrel_small_screen");
    ide_session::UseSettingsFolder(dir_);
    Start();
  }
  // Keys pressed in the window's list, as the user does with it chosen.
  void PressInList(int list, int key) {
    QWidget* w = plat::detail::ControlWidget(list);
    ASSERT_NE(w, nullptr);
    ide_session::SendKey(w, key);
    Pump();
  }
  QRect Frame() { return plat::detail::WindowWidget(kDisplayWindow)->frameGeometry(); }
};

TEST_F(DisplayFitTest, APanelChosenNearTheBottomEdgeShowsWhole) {
  const plat::Rect screen = plat::Desktops().at(0);
  ASSERT_EQ(screen.height, 600) << "the offscreen window system's screen comes from screens.json";
  const struct {
    int presses;              // Down presses from "(none)" in the panel list
    const char* orientation;  // chosen first with the keyboard too
    const char* line;
  } cases[] = {
      {1, "LANDSCAPE", "ILI9341  320 x 240   shown x2"},
      {8, "LANDSCAPE", "ST7789  240 x 240   shown x2"},
      {1, "PORTRAIT", "ILI9341  240 x 320   shown x1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ShowDeviceWindow(kModuleDisplay, true);
    Pump();
    plat::SetControlState(kDisplayPanelChoice, 0);
    Control(kDisplayPanelChoice, kDisplayWindow);
    plat::SetControlState(kDisplayOrientationChoice, std::string(c.orientation) == "PORTRAIT" ? 1 : 0);
    Control(kDisplayOrientationChoice, kDisplayWindow);
    ASSERT_EQ(plat::WindowHeight(kDisplayWindow), 64) << "the (none) placeholder";
    plat::ResizeWindow(kDisplayWindow, 200, screen.height - 90, plat::kKeep, plat::kKeep);
    for (int i = 0; i < c.presses; ++i) PressInList(kDisplayPanelChoice, Qt::Key_Down);
    EXPECT_EQ(plat::GetControlText(kDisplayInfo), c.line);
    const QRect frame = Frame();
    EXPECT_GE(frame.top(), screen.y);
    EXPECT_LE(frame.bottom(), screen.y + screen.height - 1);
    EXPECT_EQ(plat::ControlHeight(kDisplayPicture), DisplayHeight * DisplayZoom);
  }
}

}  // namespace
