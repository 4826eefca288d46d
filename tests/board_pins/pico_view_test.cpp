/*
 * Checks the drawn Pico board through its data instead of its pixels. The tests put pin states
 * straight into PinTable or set them with SETPIN, have the layout computed into the global
 * PicoBoardLayout, and then read its labels, sliders and hit rectangles or send pointer events at
 * their coordinates. A layout is a snapshot, so it has to be computed again after a pin mode
 * changes and before labels are looked up or clicks are sent. Text is measured by a fixed rule,
 * which keeps positions independent of the fonts installed. The hover texts and the table of pins
 * in use are read without a layout.
 */
#include "board/pico_view.h"

#include <algorithm>

#include "pins_fixture.h"

namespace {

// Every character 6 x 10 pixels, whatever the font size.
void FixedMeasure(const Text& text, int, int& w, int& h) {
  w = static_cast<int>(text.size()) * 6;
  h = 10;
}

// ProgramPinUses is global, so it is cleared before and after each test; a list left behind would
// add rows to the pins in use elsewhere.
class PicoViewTest : public PinsTest {
 protected:
  void SetUp() override {
    PinsTest::SetUp();
    ResetPicoView();
    ProgramPinUses.clear();
  }
  void TearDown() override {
    ProgramPinUses.clear();
    PinsTest::TearDown();
  }
  // At 463 by 469 the scale is exactly 1. Fetch labels again after calling this, since it replaces
  // the list that LabelOf points into.
  void Layout() { PicoBoardLayout = LayoutPicoBoard(463, 469, false, FixedMeasure); }
  // Null means the pin has no label, which some tests expect.
  const PicoLabel* LabelOf(int pinId) {
    for (const PicoLabel& l : PicoBoardLayout.Labels)
      if (l.PinId == pinId) return &l;
    return nullptr;
  }
  bool HasHitRect(int pinId) {
    for (const PinHitRect& r : PicoBoardLayout.HitRects)
      if (r.PinId == pinId) return true;
    return false;
  }
};

TEST_F(PicoViewTest, ScaleAndFontSize) {
  EXPECT_DOUBLE_EQ(PicoScale(463, 469), 1.0);
  EXPECT_EQ(PicoFontSize(1.0), 8);
  // 46/463 is about 0.099, so the 0.1 here is the lower limit at work. The font has limits too: at
  // scale 0.1 it is 5, not a tenth of 8, and at scale 10 it is 36, not 80.
  EXPECT_DOUBLE_EQ(PicoScale(46, 50), 0.1);
  EXPECT_EQ(PicoFontSize(0.1), 5);
  EXPECT_EQ(PicoFontSize(10), 36);
}

// An LED that is off is dimmed to 0.28 of its colour, not to black: 255 becomes 71 and 30 becomes
// 8. A colour set for the pin takes the place of the one passed in, and a factor above 1 does not
// brighten a colour beyond itself.
TEST_F(PicoViewTest, LedColours) {
  const int red = PicoRgb(255, 30, 30);
  EXPECT_EQ(PinLedColour(2, red, 0), PicoRgb(71, 8, 8));
  EXPECT_EQ(PinLedColour(2, red, 1), red);
  PinTable[2].PinLedColours = PicoRgb(0, 0, 200);
  EXPECT_EQ(PinLedColour(2, red, 1), PicoRgb(0, 0, 200));
  EXPECT_EQ(ScaleColour(PicoRgb(100, 200, 50), 2.0), PicoRgb(100, 200, 50));
}

// The angle is 90 + 0.9 * position, so 120 gives 198 and -120 gives -18. Brightness rises evenly
// over the same range, from 0 at -120 to 1 at 120; in the middle the orange is scaled by 0.28 +
// 0.36 = 0.64.
TEST_F(PicoViewTest, ServoLabelsShowTheAngle) {
  const int orange = PicoRgb(255, 120, 0);
  struct Case {
    double position;
    const char* text;
    double brightness;
  } cases[] = {{0, "GP0 - Servo  90\u00B0", 0.5}, {120, "GP0 - Servo  198\u00B0", 1}, {-120, "GP0 - Servo  -18\u00B0", 0}};
  PinTable[0].PinMode = kPinPwm;
  PinTable[0].PinIsServo = 1;
  for (const Case& c : cases) {
    PinTable[0].ServoPosition = c.position;
    Layout();
    const PicoLabel* label = LabelOf(0);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(U(label->Caption), c.text);
    EXPECT_EQ(label->Led, ScaleColour(orange, 0.28 + 0.72 * c.brightness)) << c.position;
  }
}

TEST_F(PicoViewTest, PinsWithoutHeaderPinsAreNeverDrawn) {
  // Both are made outputs, a mode that gives other pins a label, so their absence is due to the
  // pin and not to its being off.
  for (int gp : {23, 24}) PinTable[gp].PinMode = kPinDout;
  Layout();
  EXPECT_EQ(LabelOf(23), nullptr);
  EXPECT_FALSE(HasHitRect(23));
  EXPECT_FALSE(HasHitRect(24));
  EXPECT_EQ(LabelOf(25), nullptr);  // OFF: no label ...
  EXPECT_TRUE(HasHitRect(25));      // ... but its pad can be hovered
  EXPECT_TRUE(HasHitRect(kPowerPinIdBase + 3));
  EXPECT_EQ(PicoBoardLayout.Overflow, 0);
  // Left-hand pins sit left of the board, right-hand pins right of it.
  PinTable[0].PinMode = kPinDout;
  PinTable[28].PinMode = kPinAin;
  Layout();
  EXPECT_LT(LabelOf(0)->Left + LabelOf(0)->Width, PicoBoardLayout.PictureLeft);
  EXPECT_GT(LabelOf(28)->Left, PicoBoardLayout.PictureLeft + PicoBoardLayout.PictureWidth);
}

// The two clicks start from the same level and differ in RunState: once the program is stopped the
// level still toggles, but no interrupt is left pending.
TEST_F(PicoViewTest, ClickingAnInputTogglesItAndMayRaiseItsInterrupt) {
  PinTable[2].PinMode = kPinDin;
  PinTable[2].PinIntKind = 1;
  Layout();
  const SliderRect& r = PicoBoardLayout.Sliders.at(0);
  ASSERT_EQ(r.Gp, 2);
  PicoLeftDown(r.Left + 1, r.Top + 1);
  EXPECT_EQ(PinTable[2].PinLevel, 1);
  EXPECT_EQ(PinTable[2].PinIntPending, 1);
  PinTable[2].PinIntPending = 0;
  PinTable[2].PinLevel = 0;
  RunState = kStopped;
  PicoLeftDown(r.Left + 1, r.Top + 1);
  EXPECT_EQ(PinTable[2].PinLevel, 1);
  EXPECT_EQ(PinTable[2].PinIntPending, 0);
}

TEST_F(PicoViewTest, DraggingASliderClampsToTheEnds) {
  PinTable[26].PinMode = kPinAin;
  PinTable[26].PinVolts = 1.0;
  Layout();
  const SliderRect* slider = nullptr;
  for (const SliderRect& r : PicoBoardLayout.Sliders)
    if (r.Gp == 26) slider = &r;
  ASSERT_NE(slider, nullptr);
  // A press on the label (right of the slider on this side) starts the drag only.
  PicoLeftDown(slider->Right - 1, slider->Top + 1);
  EXPECT_EQ(DragPin, 26);
  EXPECT_DOUBLE_EQ(PinTable[26].PinVolts, 1.0);
  // The pointer goes 500 pixels past either end with the button held, and the voltage stops at 3.3
  // and at 0. The later move with the button up is what ends the drag and sets DragPin back to -1.
  PicoPointerMoved(slider->SliderRight + 500, slider->Top, true, kStart);
  EXPECT_DOUBLE_EQ(PinTable[26].PinVolts, 3.3);
  PicoPointerMoved(slider->SliderLeft - 500, slider->Top, true, kStart);
  EXPECT_DOUBLE_EQ(PinTable[26].PinVolts, 0.0);
  PicoPointerMoved(slider->SliderLeft, slider->Top, false, kStart);
  EXPECT_EQ(DragPin, -1);
  ResetPinState();
  EXPECT_EQ(DragPin, -1);
}

// Of the three pins set up here just the PWM one may be recoloured; a press on another slider's
// area must give -1.
TEST_F(PicoViewTest, OnlyDigitalAndPwmPinsTakeAColour) {
  PinTable[26].PinMode = kPinAin;
  PinTable[4].PinMode = kPinReserved;
  PinTable[4].PinUse = u"COM2 TX";
  PinTable[5].PinMode = kPinPwm;
  Layout();
  for (const SliderRect& r : PicoBoardLayout.Sliders) {
    int want = r.Gp == 5 ? 5 : -1;
    EXPECT_EQ(PicoColourPinAt(r.Left + 1, r.Top + 1), want) << r.Gp;
  }
  EXPECT_EQ(PinDefaultLedColour(5), PicoRgb(255, 120, 0));
}

TEST_F(PicoViewTest, TipsNeedASecondOfHovering) {
  PinTable[0].PinMode = kPinDout;
  Layout();
  const PinHitRect& r = PicoBoardLayout.HitRects.front();
  PicoPointerMoved(r.Left + 1, r.Top + 1, false, kStart);
  EXPECT_FALSE(PicoTipDue(kStart + 5000));  // tips are off by default
  PinHoverTips = 1;
  // The wait counts from this move: 999 ms later is too soon, 1000 ms is enough. Once the pointer
  // has left, no tip is due however much time passes.
  PicoPointerMoved(r.Left + 1, r.Top + 1, false, kStart);
  EXPECT_FALSE(PicoTipDue(kStart + 999));
  EXPECT_TRUE(PicoTipDue(kStart + 1000));
  PicoPointerLeft();
  EXPECT_FALSE(PicoTipDue(kStart + 2000));
}

TEST_F(PicoViewTest, HoverTexts) {
  // Ids from kPowerPinIdBase up are board pin numbers, those below are GP numbers. Board pin 1
  // belongs to GP0, so it has no text as a power pin, and there is no GP30.
  EXPECT_EQ(U(PinHoverText(kPowerPinIdBase + 30)), "RUN  (pin 30)\nRUN: pull it low to reset the Pico");
  EXPECT_EQ(U(PinHoverText(kPowerPinIdBase + 1)), "");
  EXPECT_EQ(U(PinHoverText(30)), "");
  EXPECT_EQ(SetPin("GP2, DOUT"), "");
  EXPECT_EQ(U(PinHoverText(2)),
            "GP2  (pin 4)\nSETPIN DOUT (digital output)\nLevel: LOW (0 V)\nDrives the big red LED\n"
            "Right-click to change the LED colour");
  PinTable[3].PinMode = kPinReserved;
  PinTable[3].PinUse = u"COM1 TX";
  EXPECT_EQ(U(PinHoverText(3)), "GP3  (pin 5)\nCOM1 TX pin");
}

// Rows come out in GP order although the pins are set up as 25, 27, 0, 2, 9. The mode shown can be
// broader than the SETPIN word: HEARTBEAT is listed as DOUT and ARAW as AIN.
TEST_F(PicoViewTest, PinsInUseRows) {
  EXPECT_EQ(SetPin("GP25, HEARTBEAT"), "");
  EXPECT_EQ(SetPin("GP27, ARAW"), "");
  PinTable[27].PinVolts = 1.5;
  EXPECT_EQ(SetPin("GP0, PWM"), "");
  EXPECT_EQ(Do(ServoCommand, "0, 120"), "");
  EXPECT_EQ(SetPin("GP2, PWM"), "");
  EXPECT_EQ(Do(PwmCommand, "1, 1000, 12.5"), "");
  EXPECT_EQ(SetPin("GP9, PIO0"), "");
  auto rows = PinsInUseRows();
  ASSERT_EQ(rows.size(), 5u);
  // Captures rows by reference, so after the second call below it reads the new list.
  auto row = [&](size_t i) {
    return U(rows[i].Gp) + "|" + U(rows[i].Pin) + "|" + U(rows[i].Mode) + "|" + U(rows[i].Value);
  };
  EXPECT_EQ(row(0), "GP0|1|SERVO|120  (198\u00B0, 2.20 ms)");
  EXPECT_EQ(row(1), "GP2|4|PWM|12.5% @ 1000Hz");
  EXPECT_EQ(row(2), "GP9|12|PIO0|0");
  EXPECT_EQ(row(3), "GP25|LED|DOUT|1");
  EXPECT_EQ(row(4), "GP27|32|AIN|1.50V");
  // The pins the program's SETPINs will set up are listed while they are
  // off; one the run has set up shows its state.
  ProgramPinUses = {{5, u"DOUT"}, {0, u"DIN"}, {4, u"I2C"}};
  // GP4 and GP5 add two rows to the five. GP0 is also in the program's list, as DIN, but it is
  // already running as a servo and keeps that single row.
  rows = PinsInUseRows();
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(row(0), "GP0|1|SERVO|120  (198\u00B0, 2.20 ms)");
  EXPECT_EQ(row(2), "GP4|6|I2C|not set yet");
  EXPECT_EQ(row(3), "GP5|7|DOUT|not set yet");
}

// The on-board LED lies between two header rows: its label takes the free
// row above pin 1, covers no other label whatever its neighbours show, and
// never makes the window wider, so the board keeps its margin below.
TEST_F(PicoViewTest, NoLabelCoversAnother) {
  // A label's box can reach beyond its text, so the outer edge is the further of the two. A
  // BoxWidth of 0 means there is no box and its position is not used.
  auto outerLeft = [](const PicoLabel& l) { return l.BoxWidth > 0 ? std::min(l.Left, l.BoxLeft) : l.Left; };
  auto outerRight = [](const PicoLabel& l) {
    return l.BoxWidth > 0 ? std::max(l.Left + l.Width, l.BoxLeft + l.BoxWidth) : l.Left + l.Width;
  };
  struct Case {
    const char* what;
    int width, height;
    int gp1Mode, gp25Mode;
  } cases[] = {
      {"LED output beside unused names", 463, 469, kPinOff, kPinDout},
      {"LED output beside an output", 463, 469, kPinDout, kPinDout},
      {"LED PWM beside an analogue slider", 463, 469, kPinAin, kPinPwm},
      {"the Pico window's canvas", 528, 544, kPinDout, kPinDout},
  };
  for (const Case& c : cases) {
    // Modes from the case before would add labels of their own, so all pins go back to off first.
    for (PinState& p : PinTable) p.PinMode = kPinOff;
    PinTable[1].PinMode = c.gp1Mode;
    PinTable[25].PinMode = c.gp25Mode;
    PicoBoardLayout = LayoutPicoBoard(c.width, c.height, false, FixedMeasure);
    const auto& labels = PicoBoardLayout.Labels;
    for (size_t i = 0; i < labels.size(); ++i)
      for (size_t j = i + 1; j < labels.size(); ++j) {
        const PicoLabel &a = labels[i], &b = labels[j];
        // Two labels are clear of each other if one ends before the other begins in either
        // direction; touching edges are allowed.
        bool apart = outerRight(a) <= outerLeft(b) || outerRight(b) <= outerLeft(a) ||
                     a.Top + a.Height <= b.Top || b.Top + b.Height <= a.Top;
        EXPECT_TRUE(apart) << c.what << ": " << U(a.Caption) << " / " << U(b.Caption);
      }
    const PicoLabel* led = LabelOf(25);
    ASSERT_NE(led, nullptr) << c.what;
    EXPECT_LT(outerRight(*led), PicoBoardLayout.PictureLeft) << c.what;
    // The middle of the free row: at scale 1 it lies 28 - 21.9 = 6.1 pixels below the top of the
    // picture. The check allows one pixel either way.
    const double rowY = (28 - 21.9) * PicoBoardLayout.Scale + PicoBoardLayout.PictureTop;
    EXPECT_NEAR(led->Top + led->Height / 2.0, rowY, 1) << c.what;
    EXPECT_GE(outerLeft(*led), 2) << c.what;  // it alone never widens the window
    EXPECT_GE(c.height - (PicoBoardLayout.PictureTop + PicoBoardLayout.PictureHeight), 5) << c.what;
    // Its hit rectangle follows it.
    bool hit = false;
    // The hit rectangle must match the label's outer edges exactly, box included, or hovering
    // would answer beside the label instead of on it.
    for (const PinHitRect& r : PicoBoardLayout.HitRects)
      if (r.PinId == 25 && r.Left == outerLeft(*led) && r.Right == outerRight(*led)) hit = true;
    EXPECT_TRUE(hit) << c.what;
  }
}

}  // namespace
