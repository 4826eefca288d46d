// Layout, texts and mouse rules of the board picture and the pin lists.
#include "board/pico_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "board/devices/adc.h"
#include "board/devices/ir.h"
#include "board/pins.h"
#include "board/services.h"
#include "interp/run/interrupts.h"

// At 1, LayoutPicoBoard also names the pins that are OFF, in grey.
int UnusedPinNames = 1;
// Copied into TipsActive at each pointer move, so a change here takes effect with the next move.
int PinHoverTips = 0;
PicoLayout PicoBoardLayout;
// An id as PicoLabelAt returns it: a GP number, kPowerPinIdBase plus a header pin number, or -1
// for none.
int HoverPin = -1;
// The time in milliseconds at which HoverPin last changed; moving about inside one label does not
// restart it.
int64_t HoverSince = 0;
int TipPin = -1;
int TipsActive = 0;
int PicoMouseX = 0, PicoMouseY = 0;
// The pin whose slider follows the mouse, or -1. PicoLeftDown sets it; PicoLeftUp, or a move
// without the button held, clears it.
int DragPin = -1;
ActivityWriter ActivityLogHook = nullptr;

namespace {
constexpr int kDoutLed = PicoRgb(255, 30, 30);
constexpr int kDinLed = PicoRgb(0, 255, 60);
constexpr int kPwmLed = PicoRgb(255, 120, 0);
constexpr int kTipDelayMs = 1000;
constexpr double kLedLabelRow = 28 - 21.9;  // one header row above pin 1
const Text kDegree = u"\u00B0";

// Halves round away from zero ("12.5" with no decimals shows 13, as the
// drawing arguments round); printf alone would give 12.
Text Fixed(double x, int decimals) {
  const double scale = std::pow(10.0, decimals);
  double rounded = std::round(x * scale) / scale;
  // For example -0.3 with no decimals rounds to -0.0, which compares equal to 0, so the assignment
  // replaces it with a plain zero.
  if (rounded == 0) rounded = 0;  // no "-0"
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
  return BytesToText(buffer);
}

int RoundInt(double x) { return static_cast<int>(std::lround(x)); }

Text GpText(int gp) { return u"GP" + IntToText(gp); }

// Even GP numbers are channel A of their slice and odd ones channel B.
Text SliceText(int gp) { return IntToText(PwmSliceOf(gp)) + (gp % 2 == 0 ? u"A" : u"B"); }

// Position -100 gives 0 degrees, 0 gives 90 and 100 gives 180; positions beyond these run past the
// half turn, so 120 gives 198.
double ServoAngle(double position) { return position * 0.9 + 90; }

bool IsPioUse(const Text& use) { return use.size() >= 3 && use.compare(0, 3, u"PIO") == 0; }

// Where one label beside the board goes, in canvas pixels.
struct LabelPlace {
  bool LeftSide = false;
  int LabelLeft = 0, BoxLeft = 0, Top = 0, Width = 0, Height = 0, Box = 0, Gap = 0, PadX = 0, PadY = 0;
  // The box stands between the text and the board, so on the left side the text is the outer edge
  // and on the right side the box comes first.
  int OuterLeft() const { return LeftSide ? LabelLeft : BoxLeft; }
  int OuterRight() const { return LeftSide ? BoxLeft + Box : LabelLeft + Width; }
};

// Takes a point in picture units and gives canvas pixels. px only chooses the side of the board,
// py sets the row. A fraction of 0 or more asks for a slider box, else a led of 0 or more for a
// square LED box; -1 in both means no box.
LabelPlace PlaceLabel(const PicoLayout& layout, const LabelMeasure& measure, double px, double py, const Text& text,
                      int led, double fraction) {
  const double s = layout.Scale;
  LabelPlace p;
  // The lower limits keep labels apart and their text off the edge when the scale is so small that
  // these would round to 0.
  p.Gap = std::max(2, RoundInt(s * 6));
  p.PadX = std::max(2, RoundInt(s * 4));
  p.PadY = std::max(1, RoundInt(s * 2));
  int textW = 0, textH = 0;
  measure(text, layout.FontSize, textW, textH);
  double y0 = py * s + layout.PictureTop;
  p.Width = textW + 2 * p.PadX;
  p.Height = textH + 2 * p.PadY;
  p.Box = fraction >= 0 ? 5 * p.Height : led >= 0 ? p.Height : 0;
  int extent = p.Gap + p.Box;
  p.LeftSide = px < kPictureWidth / 2.0;
  if (p.LeftSide) {
    p.BoxLeft = layout.PictureLeft - p.Gap - p.Box;
    // The extent adds a second gap between box and text. With a gap of 6 and a box of 20, the box
    // covers 26 to 6 pixels left of the board and the text ends 32 pixels from it. Without a box
    // the text still stays two gaps away, 12 pixels.
    p.LabelLeft = layout.PictureLeft - p.Gap - extent - p.Width;
  } else {
    p.BoxLeft = layout.PictureLeft + layout.PictureWidth + p.Gap;
    p.LabelLeft = p.BoxLeft + extent;
  }
  p.Top = RoundInt(y0 - p.Height / 2.0);
  return p;
}

// A laid-out label's horizontal extent, its LED or slider box included.
int OuterLeftOf(const PicoLabel& l) { return l.BoxWidth > 0 ? std::min(l.Left, l.BoxLeft) : l.Left; }
int OuterRightOf(const PicoLabel& l) {
  return l.BoxWidth > 0 ? std::max(l.Left + l.Width, l.BoxLeft + l.BoxWidth) : l.Left + l.Width;
}

// The label already laid out that the place would cover, or nullptr.
const PicoLabel* CoveredLabel(const PicoLayout& layout, const LabelPlace& p) {
  // The edges are half open: labels that merely touch do not count as covering each other.
  for (const PicoLabel& l : layout.Labels)
    if (p.OuterLeft() < OuterRightOf(l) && OuterLeftOf(l) < p.OuterRight() && p.Top < l.Top + l.Height &&
        l.Top < p.Top + p.Height)
      return &l;
  return nullptr;
}

// A label that has no header row of its own (the on-board LED's) moves
// outward, away from the board, past every label it would cover.
void MoveClearOfLabels(const PicoLayout& layout, LabelPlace& p) {
  // Each pass moves the place strictly outward and past one label, so no label can block it twice.
  // One pass per label and a last check are therefore enough, and the loop must end.
  for (size_t tries = 0; tries <= layout.Labels.size(); ++tries) {
    const PicoLabel* other = CoveredLabel(layout, p);
    if (!other) return;
    // Puts the inner edge one gap beyond the other label. On the left, a place from 100 to 160
    // that meets a label starting at 150, with a gap of 6, shifts by -16 to 84..144.
    int shift = p.LeftSide ? (OuterLeftOf(*other) - p.Gap) - p.OuterRight() : (OuterRightOf(*other) + p.Gap) - p.OuterLeft();
    p.LabelLeft += shift;
    p.BoxLeft += shift;
  }
}

// Registers a placed label and its rectangles.
void AddPlacedLabel(PicoLayout& layout, const LabelPlace& p, const Text& text, int back, int fore, int led,
                    bool ledCircle, int pinId, int sliderGp, double fraction) {
  // Overflow keeps the largest number of pixels by which a label's text breaks the 2 pixel margin
  // on either side: a text starting at -10 gives 12. The box needs no test, as it lies nearer the
  // board than the text.
  if (p.LabelLeft < 2) layout.Overflow = std::max(layout.Overflow, 2 - p.LabelLeft);
  if (p.LabelLeft + p.Width > layout.CanvasWidth - 2)
    layout.Overflow = std::max(layout.Overflow, p.LabelLeft + p.Width - layout.CanvasWidth + 2);
  // A pinId of -1 leaves the label out of hit testing. Once the list is full a label is still laid
  // out, but the mouse no longer finds it.
  if (pinId >= 0 && static_cast<int>(layout.HitRects.size()) < kMaxLabelRects)
    layout.HitRects.push_back({pinId, p.OuterLeft(), p.Top, p.OuterRight(), p.Top + p.Height});
  // Sliders also takes pins without a slider, with HasSlider false: the same entries let a click
  // on a label toggle an input or choose an LED colour. Each entry holds the slider's own span and
  // the outer rectangle around box and text.
  if (sliderGp >= 0 && static_cast<int>(layout.Sliders.size()) < kMaxSliderRects)
    layout.Sliders.push_back(
        {sliderGp, fraction >= 0, p.BoxLeft, p.BoxLeft + p.Box, p.OuterLeft(), p.Top, p.OuterRight(), p.Top + p.Height});

  PicoLabel label;
  label.PinId = pinId;
  label.Caption = text;
  label.Back = back;
  label.Fore = fore;
  label.Left = p.LabelLeft;
  label.Top = p.Top;
  label.Width = p.Width;
  label.Height = p.Height;
  label.PadX = p.PadX;
  label.PadY = p.PadY;
  label.BoxLeft = p.BoxLeft;
  label.BoxWidth = p.Box;
  // The box shows either a slider or an LED. -1 marks the one not in use, and a slider fraction
  // above 1 is drawn as full.
  label.Led = fraction >= 0 ? -1 : led;
  label.LedCircle = ledCircle;
  label.Slider = fraction >= 0 ? std::min(fraction, 1.0) : -1;
  layout.Labels.push_back(label);
}

// Lays out one label beside the board and registers its rectangles.
void AddLabel(PicoLayout& layout, const LabelMeasure& measure, double px, double py, const Text& text, int back,
              int fore, int led, bool ledCircle, int pinId, int sliderGp, double fraction, bool ownRow = true) {
  LabelPlace p = PlaceLabel(layout, measure, px, py, text, led, fraction);
  if (!ownRow) MoveClearOfLabels(layout, p);
  AddPlacedLabel(layout, p, text, back, fore, led, ledCircle, pinId, sliderGp, fraction);
}

// These labels come first in the layout. They get a hit id above kPowerPinIdBase for their tip but
// no Sliders entry, so clicks on them do nothing.
void AddPowerLabels(PicoLayout& layout, const LabelMeasure& measure) {
  for (int pin = 1; pin <= kHeaderPins; ++pin) {
    Text name = PowerPinName(pin);
    if (name.empty()) continue;
    double x = pin <= 20 ? 22 : 178;
    // The left column counts down from pin 1 and the right one up from pin 21, so pins 1 and 40
    // share the row at 28 and pins 20 and 21 the row at 444.1.
    double y = pin <= 20 ? (pin - 1) * 21.9 + 28 : (40 - pin) * 21.9 + 28;
    int fore = PicoRgb(140, 20, 20), back = PicoRgb(255, 225, 225);
    if (name == u"GND") {
      fore = PicoRgb(40, 40, 40);
      back = PicoRgb(215, 215, 215);
    } else if (name == u"RUN" || name == u"3V3_EN" || name == u"ADC_VREF") {
      fore = PicoRgb(30, 50, 110);
      back = PicoRgb(225, 235, 250);
    }
    AddLabel(layout, measure, x, y, name, back, fore, -1, false, kPowerPinIdBase + pin, -1, -1);
  }
}

// Turns the pin's present state into caption, colours and box. Nothing is kept between layouts, so
// a changed level or voltage shows after the next one.
void AddPinLabel(PicoLayout& layout, const LabelMeasure& measure, int gp, double x, double y) {
  const PinState& p = PinTable[gp];
  const bool named = !p.PinName.empty();
  // A name given by the program replaces both the GP number and the word for the mode; readings
  // such as duty or volts are added after it.
  auto nameOr = [&](const Text& word) { return named ? p.PinName : GpText(gp) + word; };
  int back = PicoRgb(255, 255, 255), fore = PicoRgb(20, 20, 20);
  int led = -1;
  bool circle = false;
  double slider = -1;
  Text text;
  switch (p.PinMode) {
    case kPinDout:
      text = nameOr(u" - Output");
      led = PinLedColour(gp, kDoutLed, p.PinLevel);
      break;
    case kPinDin:
      text = nameOr(p.PinIntKind != 0 ? u" - Interrupt" : u" - Input");
      led = PinLedColour(gp, kDinLed, p.PinLevel);
      circle = true;
      break;
    case kPinPwm:
      if (p.PinIsServo) {
        text = nameOr(u" - Servo") + u"  " + Fixed(ServoAngle(p.ServoPosition), 0) + kDegree;
        // Maps positions -120 to 120 onto brightness 0 to 1, with the middle position at half.
        led = PinLedColour(gp, kPwmLed, p.ServoPosition / 240 + 0.5);
      } else {
        text = nameOr(u" - PWM") + u"  " + Fixed(p.PwmDuty, 0) + u"%";
        led = PinLedColour(gp, kPwmLed, PwmHighShare(gp));
      }
      break;
    case kPinReserved:
      text = named ? p.PinName + u"  (" + p.PinUse + u")" : GpText(gp) + u" - " + p.PinUse;
      fore = PicoRgb(20, 40, 110);
      back = PicoRgb(225, 238, 255);
      // A PIO pin shows its level on an LED; pins reserved for other uses get no box.
      if (IsPioUse(p.PinUse)) led = PinLedColour(gp, kDoutLed, p.PinLevel);
      break;
    case kPinAin:
      text = nameOr(u" - Analog") + u"  " + Fixed(p.PinVolts, 2) + u"V";
      slider = p.PinVolts / kPinFullVolts;
      break;
    case kPinCounting:
      text = nameOr(u" - " + CountModeName(gp)) + u"  " + PinFrequencyText(gp);
      slider = p.PinVolts / kPinFullVolts;
      break;
    default: return;
  }
  // The gp serves as hit id and as Sliders id. Only the on-board LED passes ownRow as false, so it
  // alone is moved clear of the labels before it.
  AddLabel(layout, measure, x, y, text, back, fore, led, circle, gp, gp, slider, gp != kLedPin);
}
}  // namespace

double PicoScale(int canvasWidth, int canvasHeight) {
  // The tighter direction decides: a canvas of 926 by 469 allows 2 across but 1 down, giving 1.
  // The floor of 0.1 also covers a canvas under 10 pixels high, where the second term is negative.
  double s = std::min(canvasWidth / 463.0, (canvasHeight - 10) / 459.0);
  return std::max(s, 0.1);
}

// Scale 1 gives size 8; the limits take over at small and large scales, so 0.1 gives 5 and 5 gives
// 36.
int PicoFontSize(double scale) { return std::clamp(RoundInt(scale * 8), 5, 36); }

// Gives the pin's centre in unscaled picture units. On false, x and y keep their old values, so
// callers must test the result before using them.
bool PhysicalPinPosition(int gp, double& x, double& y) {
  if (gp == kLedPin) {
    x = 49;
    y = 56;
    return true;
  }
  // A result of 0 means that the pin is not on the header and has no place in the picture.
  int pin = PhysicalPinOfGP(gp);
  if (pin == 0) return false;
  x = pin <= 20 ? 22 : 178;
  y = pin <= 20 ? (pin - 1) * 21.9 + 28 : (40 - pin) * 21.9 + 28;
  return true;
}

int ScaleColour(int colour, double factor) {
  // Keeps each channel within 0 to 255; a larger factor would spill into the next colour's byte.
  factor = std::clamp(factor, 0.0, 1.0);
  // Colours hold red in the lowest byte, then green, then blue.
  int r = RoundInt((colour & 255) * factor);
  int g = RoundInt(((colour >> 8) & 255) * factor);
  int b = RoundInt(((colour >> 16) & 255) * factor);
  return PicoRgb(r, g, b);
}

int PinLedColour(int gp, int defaultColour, double brightness) {
  // A negative stored colour means none was chosen. 0 counts as a choice, and is black.
  int colour = gp >= 0 && gp < kPinCount && PinTable[gp].PinLedColours >= 0 ? PinTable[gp].PinLedColours
                                                                           : defaultColour;
  // An LED that is off keeps 28 percent of its colour so that it stays visible: the output red
  // (255, 30, 30) becomes (71, 8, 8) at level 0 and is unchanged at level 1.
  return ScaleColour(colour, 0.28 + 0.72 * brightness);
}

// Builds a new layout from the pin table and returns it. The mouse functions look in
// PicoBoardLayout, so a layout takes effect for them once it is stored there.
PicoLayout LayoutPicoBoard(int canvasWidth, int canvasHeight, bool webMite, const LabelMeasure& measure) {
  (void)webMite;
  PicoLayout layout;
  layout.CanvasWidth = canvasWidth;
  layout.CanvasHeight = canvasHeight;
  layout.Scale = PicoScale(canvasWidth, canvasHeight);
  layout.FontSize = PicoFontSize(layout.Scale);
  layout.PictureWidth = RoundInt(kPictureWidth * layout.Scale);
  layout.PictureHeight = RoundInt(kPictureHeight * layout.Scale);
  // Centred from the unrounded size, so left and top can differ by a pixel from what PictureWidth
  // and PictureHeight would give.
  layout.PictureLeft = RoundInt((canvasWidth - kPictureWidth * layout.Scale) / 2);
  layout.PictureTop = RoundInt((canvasHeight - kPictureHeight * layout.Scale) / 2);

  // The order matters: MoveClearOfLabels sees only labels already laid out, so the on-board LED's
  // must come after all the others, and PicoLabelAt returns the first match, so labels go before
  // pads.
  AddPowerLabels(layout, measure);
  double x = 0, y = 0;
  for (int gp = 0; gp < kPinCount; ++gp)
    if (gp != kLedPin && PinTable[gp].PinMode != kPinOff && PhysicalPinPosition(gp, x, y))
      AddPinLabel(layout, measure, gp, x, y);
  if (UnusedPinNames == 1) {
    for (int gp = 0; gp < kPinCount; ++gp) {
      if (PinTable[gp].PinMode != kPinOff || gp == 23 || gp == 24 || gp == kLedPin) continue;
      if (!PhysicalPinPosition(gp, x, y)) continue;
      // No hit or slider id: these grey names do not react to the mouse, and the pin's tip comes
      // from its pad, registered below.
      AddLabel(layout, measure, x, y, GpText(gp), PicoRgb(244, 244, 244), PicoRgb(130, 130, 130), -1, false, -1,
               -1, -1);
    }
  }
  // The LED lies between two header rows, where its label would cover theirs
  // or push the window wider: it takes the free row above pin 1 instead.
  if (PinTable[kLedPin].PinMode != kPinOff && PhysicalPinPosition(kLedPin, x, y))
    AddPinLabel(layout, measure, kLedPin, x, kLedLabelRow);
  // Pads of pins that are OFF can be hovered for their tip.
  for (int gp = 0; gp < kPinCount; ++gp) {
    if (PinTable[gp].PinMode != kPinOff || gp == 23 || gp == 24) continue;
    if (!PhysicalPinPosition(gp, x, y) || static_cast<int>(layout.HitRects.size()) >= kMaxLabelRects) continue;
    const double s = layout.Scale;
    // The pad is 14 by 10 picture units around the pin's centre, scaled and moved to where the
    // picture lies.
    layout.HitRects.push_back({gp, RoundInt((x - 7) * s + layout.PictureLeft), RoundInt((y - 5) * s + layout.PictureTop),
                               RoundInt((x + 7) * s + layout.PictureLeft), RoundInt((y + 5) * s + layout.PictureTop)});
  }
  return layout;
}

Text PinHoverText(int pinId) {
  // Ids from the base upward are power pins and the rest is the header pin number. This must be
  // tested first, before the id is used as an index into PinTable.
  if (pinId >= kPowerPinIdBase) {
    int pin = pinId - kPowerPinIdBase;
    Text name = PowerPinName(pin);
    if (name.empty()) return {};
    Text what;
    switch (pin) {
      case 30: what = u"RUN: pull it low to reset the Pico"; break;
      case 35: what = u"ADC_VREF: the reference for the analogue inputs (3.3 V)"; break;
      case 36: what = u"3.3 V out from the Pico's regulator (up to 300 mA)"; break;
      case 37: what = u"3V3_EN: pull it low to switch the 3.3 V regulator off"; break;
      case 39: what = u"VSYS: power in, 1.8 V to 5.5 V"; break;
      case 40: what = u"VBUS: 5 V from the USB socket"; break;
      // Any other named power pin is described as ground, so a new name that is not a ground needs
      // its own case above.
      default: what = u"Ground (0 V)"; break;
    }
    return name + u"  (pin " + IntToText(pin) + u")\n" + what;
  }
  if (pinId < 0 || pinId >= kPinCount) return {};
  const int gp = pinId;
  const PinState& p = PinTable[gp];
  Text t = GpText(gp);
  int header = PhysicalPinOfGP(gp);
  // The LED test comes before the header number, so this pin is described by its place on the
  // board.
  if (gp == kLedPin) t += u"  (the on-board LED)";
  else if (header > 0) t += u"  (pin " + IntToText(header) + u")";
  if (!p.PinName.empty()) t += u"\nName in the program: " + p.PinName;
  switch (p.PinMode) {
    case kPinOff: t += u"\nNot used yet (SETPIN pin, mode)\n" + PinCapabilityText(gp); break;
    case kPinDout:
      t += u"\nSETPIN DOUT (digital output)";
      t += p.PinLevel ? u"\nLevel: HIGH (3.3 V)" : u"\nLevel: LOW (0 V)";
      if (p.PulseEnd != 0) t += u"\nA PULSE is running";
      if (gp == BigLedPin) t += u"\nDrives the big red LED";
      break;
    case kPinDin:
      if (p.PinIntKind != 0) {
        t += u"\nSETPIN " + PinModeName(gp) + u" (input with an interrupt)";
        t += u"\nInterrupt calls: " + p.PinIntHandler;
      } else {
        t += u"\nSETPIN DIN (digital input)";
      }
      t += p.PinLevel ? u"\nLevel: HIGH (PIN() reads 1)" : u"\nLevel: LOW (PIN() reads 0)";
      t += u"\nClick to change it";
      break;
    case kPinAin:
      t += u"\nSETPIN AIN (analogue input)\nVoltage: " + Fixed(p.PinVolts, 2) + u" V  (PIN() reads this)";
      // ADC OPEN is mentioned for three pins only, from kAdcFirstPin to kAdcFirstPin + 2.
      if (AdcOpen && gp >= kAdcFirstPin && gp < kAdcFirstPin + 3)
        t += u"\nSampled by ADC OPEN (" + Fixed(AdcFrequency, 0) + u" Hz)";
      t += u"\nDrag the slider to change it";
      break;
    case kPinPwm:
      if (p.PinIsServo) {
        t += u"\nSERVO on PWM " + SliceText(gp) + u"\nAngle: " + Fixed(ServoAngle(p.ServoPosition), 0) + kDegree +
             u"  (position " + Fixed(p.ServoPosition, 0) + u")";
      } else {
        const int slice = PwmSliceOf(gp);
        t += u"\nPWM " + SliceText(gp) + u"\nDuty: " + Fixed(p.PwmDuty, 1) + u"%" +
             (p.PwmDuty < 0 ? u" (inverted)" : u"") + u"\nFrequency: " + Fixed(PwmFrequency[slice], 0) + u" Hz";
        if (PwmPhaseCorrect[slice]) t += u"\nPhase-correct";
        // A slice still waiting for SYNC shows that in place of its offset; a negative offset
        // means that there is none to show.
        if (PwmDeferred[slice]) t += u"\nWaiting for PWM SYNC";
        else if (PwmSyncOffset[slice] >= 0) t += u"\nPWM SYNC offset " + Fixed(PwmSyncOffset[slice], 1) + u"%";
      }
      break;
    case kPinReserved:
      if (p.PinUse == u"IR") {
        t += u"\nSETPIN IR (infrared receiver)";
        t += !IrActive ? Text(u"\nNot listening yet (no IR dev, key, int)")
                       : u"\nListening: IR interrupt is " + IrIntHandler;
      } else {
        t += u"\n" + p.PinUse + u" pin";
      }
      break;
    case kPinCounting:
      t += u"\nSETPIN " + CountModeName(gp) + u" (counting input)\nSignal: " + Fixed(PinInputFrequency(gp), 1) +
           u" Hz\nPIN() reads " + PinFrequencyText(gp) + u"\nDrag the slider to change the signal (left end: none)";
      break;
    default: break;
  }
  // The same three modes as in PicoColourPinAt; a mode added to one list must be added to the
  // other, or the tip and the click disagree.
  if (p.PinMode == kPinDout || p.PinMode == kPinDin || p.PinMode == kPinPwm)
    t += u"\nRight-click to change the LED colour";
  return t;
}

namespace {

// The use the program's SETPINs will give a pin, as read before the run;
// empty when they set up none for it.
Text PlannedUse(int gp) {
  // The first entry for the pin decides.
  for (const ProgramPinUse& use : ProgramPinUses)
    if (use.Gp == gp) return use.Mode;
  return Text();
}

}  // namespace

// A pin that is OFF is listed when the program sets it up once the run
// reaches its SETPIN: with that use and "not set yet".
std::vector<PinsInUseRow> PinsInUseRows() {
  std::vector<PinsInUseRow> rows;
  for (int gp = 0; gp < kPinCount; ++gp) {
    const PinState& p = PinTable[gp];
    // The plan is read only for a pin that is OFF: once a pin is set up, its real mode is shown
    // even if the program planned another.
    const Text planned = p.PinMode == kPinOff ? PlannedUse(gp) : Text();
    if (p.PinMode == kPinOff && planned.empty()) continue;
    PinsInUseRow row;
    row.Gp = GpText(gp);
    int header = PhysicalPinOfGP(gp);
    row.Pin = gp == kLedPin ? Text(u"LED") : header > 0 ? IntToText(header) : Text(u"-");
    if (p.PinMode == kPinOff) {
      row.Mode = planned;
      row.Value = u"not set yet";
      rows.push_back(row);
      continue;
    }
    // The level is the default value. Digital pins and PIO pins keep it, while the other cases
    // below replace or clear it.
    row.Value = IntToText(p.PinLevel);
    switch (p.PinMode) {
      case kPinDout: row.Mode = u"DOUT"; break;
      case kPinDin: row.Mode = PinModeName(gp); break;
      case kPinAin:
        row.Mode = u"AIN";
        row.Value = Fixed(p.PinVolts, 2) + u"V";
        break;
      case kPinPwm:
        if (p.PinIsServo) {
          row.Mode = u"SERVO";
          // The last figure is the pulse width: position 0 gives 1.5 ms, -120 gives 0.8 ms and 120
          // gives 2.2 ms.
          row.Value = Fixed(p.ServoPosition, 0) + u"  (" + Fixed(ServoAngle(p.ServoPosition), 0) + kDegree + u", " +
                      Fixed(p.ServoPosition * 0.7 / 120 + 1.5, 2) + u" ms)";
        } else {
          row.Mode = u"PWM";
          row.Value = Fixed(p.PwmDuty, 1) + u"% @ " + Fixed(PwmFrequency[PwmSliceOf(gp)], 0) + u"Hz" +
                      (PwmDeferred[PwmSliceOf(gp)] ? u" (waiting for SYNC)" : u"");
        }
        break;
      case kPinReserved:
        row.Mode = p.PinUse;
        if (!IsPioUse(p.PinUse)) row.Value.clear();
        break;
      case kPinCounting:
        row.Mode = CountModeName(gp);
        row.Value = PinFrequencyText(gp);
        break;
      default: break;
    }
    rows.push_back(row);
  }
  return rows;
}

int PicoLabelAt(int x, int y) {
  // The right and bottom edges are outside, and the first rectangle that holds the point wins. An
  // empty layout gives -1.
  for (const PinHitRect& r : PicoBoardLayout.HitRects)
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return r.PinId;
  return -1;
}

int PicoSliderAt(int x, int y) {
  // Tests the outer rectangle, text included, so a pin without a slider is found too; callers must
  // check its mode.
  for (const SliderRect& r : PicoBoardLayout.Sliders)
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return r.Gp;
  return -1;
}

// A drag is left running, so it can go on if the pointer returns with the button still held.
// TipPin is not cleared here; the result tells whether it holds a pin.
bool PicoPointerLeft() {
  TipsActive = 0;
  HoverPin = -1;
  return TipPin != -1;
}

bool PicoPointerMoved(int x, int y, bool leftHeld, int64_t now) {
  PicoMouseX = x;
  PicoMouseY = y;
  TipsActive = PinHoverTips;
  int pin = PicoLabelAt(x, y);
  // The delay starts again only when the pointer enters another label or leaves one.
  if (pin != HoverPin) {
    HoverPin = pin;
    HoverSince = now;
  }
  if (DragPin >= 0) {
    if (leftHeld) DragPinVoltage(DragPin, x);
    else DragPin = -1;
  }
  return TipPin != -1 || PicoTipWanted(now);
}

// With whole milliseconds, more than 999 is the same limit as the one in PicoTipDue.
bool PicoTipWanted(int64_t now) { return TipsActive && HoverPin != -1 && now - HoverSince > kTipDelayMs - 1; }

void PicoLeftDown(int x, int y) {
  int gp = PicoSliderAt(x, y);
  if (gp < 0 || gp >= kPinCount) return;
  PinState& p = PinTable[gp];
  if (p.PinMode == kPinAin || p.PinMode == kPinCounting) {
    // The drag starts even from a press on the text. Such a press leaves the voltage alone, but
    // the next move with the button held sets it from the pointer's x.
    DragPin = gp;
    for (const SliderRect& r : PicoBoardLayout.Sliders)
      // Only a press on the slider itself sets the voltage (labels sit to
      // its right on the board's right-hand side).
      if (r.Gp == gp && r.HasSlider && x >= r.SliderLeft && x < r.SliderRight) {
        DragPinVoltage(gp, x);
        break;
      }
  } else if (p.PinMode == kPinDin) {
    // The old level is kept because CheckPinInterrupt is given both sides of the change, and
    // PinTable must already hold the new one when it runs.
    int old = p.PinLevel;
    p.PinLevel ^= 1;
    CheckPinInterrupt(gp, old, p.PinLevel);
    RefreshPinsInUse();
  }
}

void PicoLeftUp() { DragPin = -1; }

int PicoColourPinAt(int x, int y) {
  int gp = PicoSliderAt(x, y);
  if (gp < 0 || gp >= kPinCount) return -1;
  int mode = PinTable[gp].PinMode;
  return mode == kPinDout || mode == kPinDin || mode == kPinPwm ? gp : -1;
}

// Gives the colours AddPinLabel uses when no own colour is stored, so the two must stay in step.
int PinDefaultLedColour(int gp) {
  if (gp < 0 || gp >= kPinCount) return kDoutLed;
  switch (PinTable[gp].PinMode) {
    case kPinDin: return kDinLed;
    case kPinPwm: return kPwmLed;
    default: return kDoutLed;
  }
}

void DragPinVoltage(int gp, int x) {
  for (const SliderRect& r : PicoBoardLayout.Sliders) {
    // Without a slider for this pin in the current layout, nothing changes.
    if (r.Gp != gp || !r.HasSlider) continue;
    double span = r.SliderRight - r.SliderLeft;
    double fraction = span > 0 ? (x - r.SliderLeft) / span : 0;
    // The pointer may run past either end during a drag; the voltage then stays at 0 or 3.3.
    fraction = std::clamp(fraction, 0.0, 1.0);
    // Rounds to steps of 0.01 V: on a slider from 100 to 200, x = 150 gives 165 / 100 = 1.65 V.
    PinTable[gp].PinVolts = std::lround(fraction * 330) / 100.0;
    RefreshPinsInUse();
    return;
  }
}

bool PicoTipDue(int64_t now) {
  if (!TipsActive) return false;
  // Looks up the last mouse position again, because a new layout may have put something else under
  // a pointer that has not moved; then no tip is due.
  int pin = PicoLabelAt(PicoMouseX, PicoMouseY);
  return pin != -1 && pin == HoverPin && now - HoverSince >= kTipDelayMs;
}

Text ActivityLine(const Text& text, int hours, int minutes, int seconds) {
  char stamp[16];
  // Two digits each: 9, 5 and 3 give "09:05:03" and two blanks.
  std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d  ", hours, minutes, seconds);
  return BytesToText(stamp) + text;
}

// A board event for the Activity list, stamped with the local time.
void LogActivity(const Text& text) {
  // Without a hook the event is dropped, not kept for later.
  if (ActivityLogHook == nullptr) return;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  ActivityLogHook(ActivityLine(text, local.tm_hour, local.tm_min, local.tm_sec));
}

// Clears layout, hover and drag and restores the default display settings, but keeps
// ActivityLogHook. Until a new layout is stored, the mouse finds nothing.
void ResetPicoView() {
  PicoBoardLayout = PicoLayout();
  HoverPin = -1;
  HoverSince = 0;
  TipPin = -1;
  TipsActive = 0;
  PicoMouseX = PicoMouseY = 0;
  DragPin = -1;
  UnusedPinNames = 1;
  PinHoverTips = 0;
}
