// The Pico window, the Pins in use list and the Pico Device window's
// Activity list, driven offscreen through the IDE's own event loop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <QCursor>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTreeWidget>

#include "board/board_list.h"
#include "board/pico_view.h"
#include "board/pico_window.h"
#include "board/pins.h"
#include "board/services.h"
#include "ide/dispatcher.h"
#include "ide/ide_windows.h"
#include "ide/ids.h"
#include "ide/startup.h"
#include "ide/tool_ids.h"
#include "ide/windows.h"
#include "interp/run/commandbox.h"
#include "interp/run/ide_link.h"
#include "media/sound/mixer.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "support/ide_session_test.h"

namespace fs = std::filesystem;

namespace {

class PicoReviewTest : public IdeSessionTest {
 protected:
  void SetUp() override {
    MakeTestFolder("vantrel_review_pico");
    fs::create_directories(dir_ / "config");
    fs::create_directories(dir_ / "documents");
    ide_session::UseSettingsFolder(dir_ / "config", dir_ / "documents");
    StartSession();
    Pump();
  }
  // Waiting events go through the main loop, as in the running application.
  static void Pump() { ide_session::RunWaitingPasses(); }
  static void Canvas(plat::ControlEventType type, int x, int y) {
    plat::Event e;
    e.kind = plat::EventKind::Control;
    e.window = kPicoWindow;
    e.control = kBoardPicture;
    e.type = type;
    e.x = x;
    e.y = y;
    HandleEvent(e);
  }
  static const PinHitRect* HitRectOf(int pinId) {
    for (const PinHitRect& r : PicoBoardLayout.HitRects)
      if (r.PinId == pinId) return &r;
    return nullptr;
  }
  static std::string Row(int row) {
    std::string s;
    for (int c = 0; c < 4; ++c) s += (c ? "|" : "") + plat::GetControlItemText(kPinsList, row, c);
    return s;
  }
};

// The window's fixed texts as the IDE makes them at start-up.
TEST_F(PicoReviewTest, PicoWindowAndListAtStartUp) {
  EXPECT_EQ(plat::GetWindowTitle(kPicoWindow), "Vantrel - Pico");
  EXPECT_EQ(plat::GetControlText(kHardwareLabel), "Hardware:");
  EXPECT_EQ(plat::GetControlText(kPicoHint), "(click an input's label to toggle it)");
  EXPECT_NE(plat::GetControlText(kBoardButton).find("  \u25BE"), std::string::npos);
  EXPECT_EQ(plat::GetWindowTitle(kPicoDeviceWindow), "Vantrel - Pico Device");
  EXPECT_EQ(plat::CountControlItems(kPinsList), 0);
}

// A SETPIN typed in the command box shows at once in the list and on the
// picture; a click on the input's label toggles it and the list follows.
TEST_F(PicoReviewTest, CommandBoxPinChangesAndCanvasClicks) {
  RunImmediateCommand(u"SETPIN GP2, DIN");
  Pump();
  ASSERT_EQ(plat::CountControlItems(kPinsList), 1);
  EXPECT_EQ(Row(0), "GP2|4|DIN|0");
  const PinHitRect* r = HitRectOf(2);
  ASSERT_NE(r, nullptr);
  Canvas(plat::ControlEventType::LeftButtonDown, r->Left + 1, r->Top + 1);
  Canvas(plat::ControlEventType::LeftButtonUp, r->Left + 1, r->Top + 1);
  EXPECT_EQ(PinTable[2].PinLevel, 1);
  EXPECT_EQ(Row(0), "GP2|4|DIN|1");

  // An analogue pin: the drag follows the pointer while the button is held,
  // and stops at the ends of the slider.
  RunImmediateCommand(u"SETPIN GP26, AIN");
  Pump();
  const SliderRect* s = nullptr;
  for (const SliderRect& sr : PicoBoardLayout.Sliders)
    if (sr.Gp == 26) s = &sr;
  ASSERT_NE(s, nullptr);
  SliderRect slider = *s;
  int y = slider.Top + 1;
  Canvas(plat::ControlEventType::LeftButtonDown, slider.SliderLeft, y);
  EXPECT_EQ(DragPin, 26);
  Canvas(plat::ControlEventType::MouseMove, slider.SliderRight + 50, y);
  EXPECT_DOUBLE_EQ(PinTable[26].PinVolts, 3.3);
  EXPECT_EQ(Row(1), "GP26|31|AIN|3.30V");
  Canvas(plat::ControlEventType::MouseMove, slider.SliderLeft - 50, y);
  EXPECT_DOUBLE_EQ(PinTable[26].PinVolts, 0.0);
  Canvas(plat::ControlEventType::LeftButtonUp, slider.SliderLeft, y);
  EXPECT_EQ(DragPin, -1);
  Canvas(plat::ControlEventType::MouseMove, slider.SliderRight, y);
  EXPECT_DOUBLE_EQ(PinTable[26].PinVolts, 0.0) << "no drag after the button is up";
}

// Board events go to the Activity list with the time in front; it keeps the
// last 300 lines.
TEST_F(PicoReviewTest, ActivityListStampsAndKeepsThreeHundredLines) {
  LogActivity(u"first");
  std::string text = plat::GetControlText(kActivityLog);
  EXPECT_TRUE(std::regex_match(text, std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]  first"))) << text;
  EXPECT_EQ(TextToUtf8(ActivityLine(u"LCD INIT", 7, 5, 9)), "07:05:09  LCD INIT");
  for (int i = 2; i <= 301; ++i) LogActivity(u"line " + IntToText(i));
  EXPECT_EQ(plat::TextLineCount(kActivityLog), 300);
  text = plat::GetControlText(kActivityLog);
  EXPECT_EQ(text.find("first"), std::string::npos) << "the 301st line pushes out the first";
  EXPECT_EQ(text.substr(8, 8), "  line 2");
  EXPECT_EQ(text.substr(text.size() - 10), "  line 301");
}

// A line wider than the Activity list leaves the list at its left edge, so
// the time column stays whole, whether the list has scrolled down or not.
TEST_F(PicoReviewTest, ActivityListKeepsItsLeftEdge) {
  Ide().ShowPicoDeviceWindow(true);
  Pump();
  auto* list = qobject_cast<QPlainTextEdit*>(plat::detail::ControlWidget(kActivityLog));
  ASSERT_NE(list, nullptr);
  const Text wide = u"SAVE DATA " + Text(120, u'x') + u".dat: 100 bytes from &H20000000";
  for (int lines : {1, 12}) {
    SCOPED_TRACE(lines);
    for (int i = 0; i < lines; ++i) LogActivity(i + 1 == lines ? wide : Text(u"FLASH SAVE 1"));
    QApplication::processEvents();
    EXPECT_EQ(list->horizontalScrollBar()->value(), list->horizontalScrollBar()->minimum());
    EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
  }
}

// On a machine without an audio device the first sound says, in the status
// bar (kept there until the next run) and the Activity list, that sound is
// silent here; once in a session.
TEST_F(PicoReviewTest, SilentSoundIsNotedOnce) {
  DeviceAudioOutputFactory = [] { return std::unique_ptr<AudioOutput>(); };
  const std::string note = "Sound is silent on this machine: there is no audio output device";
  RunImmediateCommand(u"PLAY TONE 440, 440, 20");
  Pump();
  EXPECT_EQ(StatusText(), "PLAY TONE 440 Hz, 440 Hz  -  sound is silent on this machine: no audio output device");
  RunImmediateCommand(u"PLAY STOP");
  RunImmediateCommand(u"PLAY TONE 220, 220, 20");
  Pump();
  // The notice stays after the status texts that follow, until a run starts.
  EXPECT_EQ(StatusText(), "PLAY TONE 220 Hz, 220 Hz  -  sound is silent on this machine: no audio output device");
  RunImmediateCommand(u"PLAY STOP");
  SetStatus("Program finished");
  EXPECT_EQ(StatusText(), "Program finished  -  sound is silent on this machine: no audio output device");
  Ide().RunStarting();
  SetStatus("Running");
  EXPECT_EQ(StatusText(), "Running");
  const std::string activity = plat::GetControlText(kActivityLog);
  const size_t first = activity.find(note);
  ASSERT_NE(first, std::string::npos) << activity;
  EXPECT_EQ(activity.find(note, first + 1), std::string::npos) << activity;
}

// UPDATE FIRMWARE logs its line and shows the Pico Device window; the IDE
// link hides it again.
TEST_F(PicoReviewTest, PicoDeviceWindowShowAndHide) {
  ASSERT_FALSE(IsWindowShown(kPicoDeviceWindow));
  RunImmediateCommand(u"UPDATE FIRMWARE");
  Pump();
  EXPECT_TRUE(IsWindowShown(kPicoDeviceWindow));
  EXPECT_TRUE(plat::GetMenuItemChecked(kMainMenuBar, kCmdViewPicoDevice));
  EXPECT_NE(plat::GetControlText(kActivityLog)
                .find("  UPDATE FIRMWARE: BOOTSEL mode, the RPI-RP2 drive waits for a .uf2 file"),
            std::string::npos);
  Ide().ShowPicoDeviceWindow(false);
  EXPECT_FALSE(IsWindowShown(kPicoDeviceWindow));
  EXPECT_FALSE(plat::GetMenuItemChecked(kMainMenuBar, kCmdViewPicoDevice));
  Ide().ShowPicoDeviceWindow(true);
  EXPECT_TRUE(IsWindowShown(kPicoDeviceWindow));
}

}  // namespace
namespace {

// What the list and the picture show for each kind of pin, set up from the
// command box as a user does.
TEST_F(PicoReviewTest, ListRowsAndLabelsOfEachMode) {
  const char16_t* commands[] = {u"SETPIN GP3, DIN",     u"SETPIN GP4, DOUT", u"PIN(GP4) = 1",
                                u"SETPIN GP6, PWM",     u"PWM 3, 1000, 12.5", u"SETPIN GP8, PWM",
                                u"SERVO 4, -120",       u"SETPIN GP12, PIO0", u"SETPIN GP13, IR",
                                u"SETPIN GP25, HEARTBEAT", u"SETPIN GP27, ARAW"};
  for (const char16_t* c : commands) {
    RunImmediateCommand(c);
    Pump();
  }
  struct Case {
    int gp;
    const char* row;
    const char* label;
  };
  const Case cases[] = {
      {3, "GP3|5|DIN|0", "GP3 - Input"},
      {4, "GP4|6|DOUT|1", "GP4 - Output"},
      {6, "GP6|9|PWM|12.5% @ 1000Hz", "GP6 - PWM  13%"},  // a half rounds up
      {8, "GP8|11|SERVO|-120  (-18\u00B0, 0.80 ms)", "GP8 - Servo  -18\u00B0"},
      {12, "GP12|16|PIO0|0", "GP12 - PIO0"},
      {13, "GP13|17|IR|", "GP13 - IR"},
      {25, "GP25|LED|DOUT|1", "GP25 - Output"},  // HEARTBEAT
      {27, "GP27|32|AIN|0.00V", "GP27 - Analog  0.00V"},  // ARAW
  };
  ASSERT_EQ(plat::CountControlItems(kPinsList), static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Row(static_cast<int>(i)), cases[i].row);
    std::string caption;
    for (const PicoLabel& l : PicoBoardLayout.Labels)
      if (l.PinId == cases[i].gp) caption = TextToUtf8(l.Caption);
    EXPECT_EQ(caption, cases[i].label) << cases[i].gp;
  }
}

// A long pin name widens the Pico window once, never beyond the desktop less
// 40 pixels.
TEST_F(PicoReviewTest, LongPinNameWidensTheWindow) {
  ShowSideWindow(kPicoWindow, true);
  Pump();
  const int before = plat::WindowWidth(kPicoWindow);
  RunImmediateCommand(u"SETPIN GP4, DOUT");
  PinTable[4].PinName = u"A_RATHER_LONG_NAME_FOR_THE_PUMP_RELAY";
  RefreshPinsInUse();
  Pump();
  int desktop = 0;
  for (const plat::Rect& d : plat::Desktops()) desktop = std::max(desktop, d.width);
  const int after = plat::WindowWidth(kPicoWindow);
  EXPECT_GT(after, before);
  EXPECT_LE(after, desktop - 40);
  EXPECT_EQ(plat::ControlWidth(kBoardPicture), after);
  RefreshPinsInUse();
  Pump();
  EXPECT_EQ(plat::WindowWidth(kPicoWindow), after) << "widened once";
}

// Reset Window Layout after a run widened the labels shows the whole
// picture: the board and every label inside the window, none cut off.
TEST_F(PicoReviewTest, ResetWindowLayoutShowsTheWholePicture) {
  ShowSideWindow(kPicoWindow, true);
  Pump();
  for (const char16_t* line : {u"SETPIN GP0, DOUT", u"SETPIN GP1, DIN", u"SETPIN GP26, AIN", u"SETPIN GP28, AIN",
                                u"SETPIN GP22, PWM"})
    RunImmediateCommand(line);
  RefreshPinsInUse();
  Pump();
  const int widened = plat::WindowWidth(kPicoWindow);
  ASSERT_GT(widened, kPicoWindowWidth);
  Command(kCmdResetLayout);
  Pump();
  const int width = plat::WindowWidth(kPicoWindow);
  EXPECT_GE(width, kPicoWindowWidth);
  EXPECT_EQ(plat::ControlWidth(kPicoContainer), width);
  EXPECT_EQ(plat::ControlWidth(kBoardPicture), width);
  EXPECT_EQ(PicoBoardLayout.CanvasWidth, width);
  EXPECT_EQ(PicoBoardLayout.Overflow, 0);
  for (const PicoLabel& label : PicoBoardLayout.Labels) {
    EXPECT_GE(label.Left, 0) << TextToUtf8(label.Caption);
    EXPECT_LE(label.Left + label.Width, width) << TextToUtf8(label.Caption);
  }
}

// Choosing the WebMite in the board menu shows its own picture at once (the
// wireless module where the plain Pico is green board).
TEST_F(PicoReviewTest, BoardChoiceRedrawsThePicture) {
  auto moduleColour = [] {
    const PicoLayout& l = PicoBoardLayout;
    EXPECT_TRUE(plat::StartDrawingCanvas(kBoardPicture));
    uint32_t c = plat::Point(l.PictureLeft + static_cast<int>(97 * l.Scale),
                             l.PictureTop + static_cast<int>(365 * l.Scale));
    plat::StopDrawing();
    return c;
  };
  int webMite = -1;
  for (int row = 0; row < BoardModelCount; ++row)
    if (BoardModelName[row].find(u"WebMite") != Text::npos) webMite = row;
  ASSERT_GE(webMite, 0);
  EXPECT_GT(plat::Green(moduleColour()), 100);
  SelectBoardModel(webMite);
  Pump();
  ASSERT_TRUE(IsWebMite);
  uint32_t c = moduleColour();
  EXPECT_GT(plat::Red(c), 150) << "the WebMite picture is shown";
  EXPECT_GT(plat::Blue(c), 150);
}

// The Pins in use columns widen to the longest use, the header included:
// KEYPAD, CAMERA XLK and the like are shown whole.
TEST_F(PicoReviewTest, PinsInUseColumnsShowWholeTexts) {
  for (const char16_t* c : {u"KEYPAD k, 0, GP10, GP11, GP12, GP13, GP14, GP15, GP16",
                            u"CAMERA OPEN GP0, GP1, GP2, GP3, GP4, GP8", u"SETPIN GP27, ARAW"}) {
    RunImmediateCommand(c);
    Pump();
  }
  auto* list = static_cast<QTreeWidget*>(plat::detail::ControlWidget(kPinsList));
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->topLevelItemCount(), 8);
  const QFontMetrics fm(list->font());
  for (int row = 0; row < list->topLevelItemCount(); ++row)
    for (int column = 0; column < list->columnCount(); ++column) {
      const QString text = list->topLevelItem(row)->text(column);
      EXPECT_GT(list->columnWidth(column), fm.horizontalAdvance(text)) << text.toStdString();
    }
}

// The board button opens the board menu just under itself, wherever the
// mouse pointer is.
TEST_F(PicoReviewTest, BoardMenuOpensUnderItsButton) {
  ShowSideWindow(kPicoWindow, true);
  Pump();
  QWidget* button = plat::detail::ControlWidget(kBoardButton);
  ASSERT_NE(button, nullptr);
  QCursor::setPos(button->mapToGlobal(QPoint(button->width() + 150, 300)));
  ide_session::PostControl(kBoardButton, kPicoWindow);
  Pump();
  QMenu* menu = plat::detail::S().menus[kBoardPopupMenu].popup;
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->pos(), button->mapToGlobal(QPoint(0, button->height())));
  menu->hide();
}

// The drawn board names its chip: RP2350 on the RP2350 boards, RP2040 on
// the others, and again RP2040 when such a board is chosen back.
TEST_F(PicoReviewTest, TheBoardPictureNamesTheChip) {
  auto chip = [] {
    const PicoLayout& l = PicoBoardLayout;
    EXPECT_TRUE(plat::StartDrawingCanvas(kBoardPicture));
    std::vector<uint32_t> pixels;
    for (int y = 212; y < 240; ++y)
      for (int x = 60; x < 132; ++x)
        pixels.push_back(plat::Point(l.PictureLeft + static_cast<int>(x * l.Scale),
                                     l.PictureTop + static_cast<int>(y * l.Scale)));
    plat::StopDrawing();
    return pixels;
  };
  auto choose = [](const char16_t* name) {
    for (int row = 0; row < BoardModelCount; ++row)
      if (BoardModelName[row] == name) SelectBoardModel(row);
    Pump();
  };
  const std::vector<uint32_t> rp2040 = chip();
  choose(u"PicoMiteRP2350");
  ASSERT_TRUE(IsRp2350);
  EXPECT_NE(chip(), rp2040) << "the chip is named RP2350";
  choose(u"PicoMiteRP2040");
  ASSERT_FALSE(IsRp2350);
  EXPECT_EQ(chip(), rp2040);
}

// The tips of pins in use, word for word.
TEST_F(PicoReviewTest, HoverTextsOfPinsInUse) {
  for (const char16_t* c : {u"SETPIN GP2, DIN", u"SETPIN GP26, AIN", u"SETPIN GP6, FIN", u"SETPIN GP8, PWM",
                            u"SERVO 4, 30", u"SETPIN GP13, IR", u"SETPIN GP15, DOUT"}) {
    RunImmediateCommand(c);
    Pump();
  }
  PinTable[2].PinIntKind = 2;
  PinTable[2].PinIntHandler = u"OnButton";
  PinTable[2].PinName = u"BUTTON";
  PinTable[26].PinVolts = 1.234;
  PinTable[6].PinVolts = 0;
  PinTable[15].PulseEnd = 12345;
  const std::pair<int, const char*> cases[] = {
      {2, "GP2  (pin 4)\nName in the program: BUTTON\nSETPIN INTL (input with an interrupt)\n"
          "Interrupt calls: OnButton\nLevel: LOW (PIN() reads 0)\nClick to change it\n"
          "Right-click to change the LED colour"},
      {26, "GP26  (pin 31)\nSETPIN AIN (analogue input)\nVoltage: 1.23 V  (PIN() reads this)\n"
           "Drag the slider to change it"},
      {6, "GP6  (pin 9)\nSETPIN FIN (counting input)\nSignal: 0.0 Hz\nPIN() reads 0.0 Hz\n"
          "Drag the slider to change the signal (left end: none)"},
      {8, "GP8  (pin 11)\nSERVO on PWM 4A\nAngle: 117\u00B0  (position 30)\nRight-click to change the LED colour"},
      {13, "GP13  (pin 17)\nSETPIN IR (infrared receiver)\nNot listening yet (no IR dev, key, int)"},
      {15, "GP15  (pin 20)\nSETPIN DOUT (digital output)\nLevel: LOW (0 V)\nA PULSE is running\n"
           "Drives the big red LED\nRight-click to change the LED colour"},
  };
  for (const auto& [pin, text] : cases) EXPECT_EQ(TextToUtf8(PinHoverText(pin)), text) << pin;
}

}  // namespace
