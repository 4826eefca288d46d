// The Display window offscreen: its choosers configure the panel, its line
// names it, and its picture is the panel zoomed and dimmed, repainted only
// when something changed.
#include <fstream>
#include <sstream>

#include "ide/tool_ids.h"
#include "media/display/panel.h"
#include "support/ide_session_test.h"

namespace {

class DisplayWindowTest : public IdeSessionTest {
 protected:
  void SetUp() override {
    MakeTestFolder("vantrel_gui_display");
    ide_session::UseSettingsFolder(dir_);
    if (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()).find("Saved") == 0) {
      std::filesystem::create_directories(dir_ / "Vantrel");
      std::ofstream(dir_ / "Vantrel" / "Vantrel.ini") << "[WiFiSim]\r\nLcdPanel=st7735s\r\nLcdOrientation=PORTRAIT\r\n";
    }
    Start();
  }
  // The shown picture's pixel (x, y), without its alpha.
  static uint32_t Shown(int x, int y) {
    int stride = 0;
    uint32_t* pixels = plat::ImagePixels(310, &stride);
    return pixels ? pixels[size_t(y) * stride + x] & 0xFFFFFF : 0xDEAD;
  }
  void Choose(int list, int row) {
    plat::SetControlState(list, row);
    Control(list, kDisplayWindow);
  }
};

TEST_F(DisplayWindowTest, TheChoosersConfigureThePanelAndTheWindowFitsIt) {
  ShowDisplayWindow(true);
  EXPECT_TRUE(DisplayWindowShown);
  EXPECT_TRUE(plat::IsWindowVisible(kDisplayWindow));
  Choose(kDisplayPanelChoice, 1);  // ILI9341
  EXPECT_EQ(TextToUtf8(LcdPanel), "ILI9341");
  EXPECT_EQ(plat::GetControlText(kDisplayInfo), "ILI9341  320 x 240   shown x2");
  EXPECT_EQ(plat::WindowWidth(kDisplayWindow), 656);
  EXPECT_EQ(plat::WindowHeight(kDisplayWindow), 550);
  EXPECT_EQ(plat::ControlX(kDisplayPicture), 8);
  EXPECT_EQ(plat::ControlY(kDisplayPicture), 62);
  EXPECT_EQ(plat::ControlWidth(kDisplayPicture), 640);
  Choose(kDisplayOrientationChoice, 1);  // PORTRAIT
  EXPECT_EQ(DisplayWidth, 240);
  EXPECT_EQ(plat::GetControlText(kDisplayInfo), "ILI9341  240 x 320   shown x2");
  EXPECT_EQ(plat::WindowWidth(kDisplayWindow), 496);
  EXPECT_EQ(plat::WindowHeight(kDisplayWindow), 710);
  Choose(kDisplayPanelChoice, 0);  // (none)
  EXPECT_EQ(DisplayWidth, 0);
  EXPECT_EQ(plat::GetControlText(kDisplayInfo), "No panel: choose one here or use OPTION LCDPANEL");
  EXPECT_EQ(plat::WindowWidth(kDisplayWindow), 420);
  EXPECT_EQ(plat::WindowHeight(kDisplayWindow), 64);
  // A panel set by a program shows in the choosers.
  ConfigureDisplayPanel(u"N5110", u"rp");
  EXPECT_EQ(plat::GetControlText(kDisplayPanelChoice), "N5110");
  EXPECT_EQ(plat::GetControlText(kDisplayOrientationChoice), "RPORTRAIT");
  EXPECT_EQ(plat::GetControlText(kDisplayInfo), "N5110  48 x 84  (monochrome)   shown x4");
}

TEST_F(DisplayWindowTest, ThePictureIsRepaintedOnlyWhenMarkedChanged) {
  ConfigureDisplayPanel(u"ST7735S", u"LANDSCAPE");  // zoom 4
  PanelPicture.Row(2)[3] = 0x123456;
  ShowDisplayWindow(true);
  EXPECT_FALSE(DisplayDirty);
  EXPECT_EQ(Shown(12, 8), 0x123456u);
  EXPECT_EQ(Shown(15, 11), 0x123456u);
  EXPECT_EQ(Shown(16, 11), 0u);
  // Unmarked changes wait; marked ones show at the next refresh.
  PanelPicture.Row(2)[3] = 0xFFFFFF;
  RefreshDisplayWindow();
  EXPECT_EQ(Shown(12, 8), 0x123456u);
  DisplayDirty = true;
  RefreshDisplayWindow();
  EXPECT_EQ(Shown(12, 8), 0xFFFFFFu);
  // The backlight dims the shown copy only.
  Backlight = 50;
  DisplayDirty = true;
  RefreshDisplayWindow();
  EXPECT_EQ(Shown(12, 8), 0x808080u);
  EXPECT_EQ(PanelPicture.Row(2)[3], 0xFFFFFFu);
  // A hidden window keeps the change for when it is shown again.
  ShowDisplayWindow(false);
  EXPECT_FALSE(DisplayWindowShown);
  Backlight = 100;
  DisplayDirty = true;
  RefreshDisplayWindow();
  EXPECT_TRUE(DisplayDirty);
  ShowDisplayWindow(true);
  EXPECT_EQ(Shown(12, 8), 0xFFFFFFu);
}

// The panel chosen in one session is there in the next.
TEST_F(DisplayWindowTest, SavedPanelComesBackAtStartUp) {
  EXPECT_EQ(TextToUtf8(LcdPanel), "ST7735S");
  EXPECT_EQ(DisplayWidth, 80);
  EXPECT_EQ(plat::GetControlText(kDisplayPanelChoice), "ST7735S");
  EXPECT_EQ(plat::GetControlText(kDisplayOrientationChoice), "PORTRAIT");
  ConfigureDisplayPanel(u"GC9A01", u"RLANDSCAPE");
  Stop();
  std::stringstream text;
  text << std::ifstream(dir_ / "Vantrel" / "Vantrel.ini").rdbuf();
  EXPECT_NE(text.str().find("LcdPanel = GC9A01"), std::string::npos);
  EXPECT_NE(text.str().find("LcdOrientation = RLANDSCAPE"), std::string::npos);
}

}  // namespace
