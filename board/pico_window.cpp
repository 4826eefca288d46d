// Drawing the board picture onto the Pico window's canvas and routing the
// canvas's mouse events to the pin rules of pico_view.
#include "board/pico_window.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "board/board_list.h"
#include "board/pico_view.h"
#include "board/pins.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "interp/run/ide_link.h"
#include "platform/platform.h"

namespace {
// Fonts and images of this window (numbers no other window uses).
constexpr int kLabelFont = 200;
constexpr int kTipFont = 201;
constexpr int kBoardImage = 200;    // all boards but the WebMite
constexpr int kWebMiteImage = 201;
const char* const kPicoFontName = "Segoe UI";

int labelFontSize = 0;
bool widening = false;
bool leftHeld = false;  // the left button went down on the canvas and is not up yet
int picturesChip = -1;  // the chip the board pictures name (IsRp2350), -1 before they are drawn
bool drawingHeld = false;  // HoldPicoBoardDrawing: the picture is laid out but not drawn
bool drawingOwed = false;  // a drawing was held back

void UseLabelFont(int size) {
  if (size == labelFontSize && plat::IsFont(kLabelFont)) return;
  plat::LoadFont(kLabelFont, plat::InstalledFontFamily(kPicoFontName), size);
  labelFontSize = size;
}

// The board is laid out again at every resize (several times while start-up
// sizes the main window), each time measuring the same labels at the same
// sizes of the one label font: each text is measured once at each size.
// Labels show live values (volts, duty, counts), so the sizes kept are
// bounded: past the bound they are measured afresh.
void MeasureLabel(const Text& text, int size, int& width, int& height) {
  constexpr size_t kMostKept = 2048;
  static std::map<std::pair<int, Text>, std::pair<int, int>> measured;
  if (measured.size() >= kMostKept) measured.clear();
  auto [at, isNew] = measured.try_emplace({size, text});
  if (isNew) {
    UseLabelFont(size);
    std::string utf8 = TextToUtf8(text);
    at->second = {plat::FontTextWidth(kLabelFont, utf8), plat::FontTextHeight(kLabelFont, utf8)};
  }
  width = at->second.first;
  height = at->second.second;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void DrawLabel(const PicoLabel& l) {
  const uint32_t outline = plat::Rgb(130, 130, 130);
  plat::DrawBox(l.Left, l.Top, l.Width, l.Height, l.Back);
  plat::DrawBox(l.Left, l.Top, l.Width, l.Height, outline, false);
  plat::DrawText(l.Left + l.PadX, l.Top + l.PadY, TextToUtf8(l.Caption), l.Fore);
  const int h = l.Height;
  if (l.Slider >= 0) {
    const int b = l.BoxWidth;
    plat::DrawBox(l.BoxLeft, l.Top, b, h, plat::Rgb(235, 235, 235));
    int trackTop = l.Top + h / 2 - 2;
    plat::DrawBox(l.BoxLeft + 2, trackTop, b - 4, 4, plat::Rgb(160, 160, 160));
    int knob = static_cast<int>(l.Slider * (b - 4)) + l.BoxLeft + 2;
    plat::DrawBox(l.BoxLeft + 2, trackTop, knob - l.BoxLeft - 2, 4, plat::Rgb(0, 150, 60));
    int radius = std::max(h / 2 - 1, 1);
    plat::DrawCircle(knob, l.Top + h / 2, radius, plat::Rgb(255, 255, 255));
    plat::DrawCircle(knob, l.Top + h / 2, radius, plat::Rgb(60, 60, 60), false);
    plat::DrawBox(l.BoxLeft, l.Top, b, h, outline, false);
  } else if (l.Led >= 0) {
    if (l.LedCircle) {
      plat::DrawCircle(l.BoxLeft + h / 2, l.Top + h / 2, h / 2, l.Led);
      plat::DrawCircle(l.BoxLeft + h / 2, l.Top + h / 2, h / 2, plat::Rgb(40, 40, 40), false);
    } else {
      plat::DrawBox(l.BoxLeft, l.Top, h, h, l.Led);
      plat::DrawBox(l.BoxLeft, l.Top, h, h, plat::Rgb(40, 40, 40), false);
    }
  }
}

// The tip of the hovered pin, once it is due.
void HoverPicoPin(int width, int height) {
  TipPin = -1;
  if (!PicoTipDue(plat::MsClock())) return;
  Text text = PinHoverText(HoverPin);
  if (text.empty()) {
    TipPin = -2;
    return;
  }
  TipPin = HoverPin;
  if (!plat::IsFont(kTipFont)) plat::LoadFont(kTipFont, plat::InstalledFontFamily(kPicoFontName), 9);
  plat::DrawingFont(kTipFont);
  std::vector<std::string> lines = SplitLines(TextToUtf8(text));
  int lineHeight = plat::TextHeight("Ay");
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, plat::TextWidth(line));
  int w = widest + 12, h = static_cast<int>(lines.size()) * lineHeight + 8;
  int x = PicoMouseX + 16, y = PicoMouseY + 18;
  if (x + w > width) x = PicoMouseX - w - 8;
  if (y + h > height) y = height - h - 2;
  x = std::max(x, 0);
  y = std::max(y, 0);
  plat::DrawBox(x + 2, y + 2, w, h, plat::Rgb(200, 200, 200));
  plat::DrawBox(x, y, w, h, plat::Rgb(255, 255, 225));
  plat::DrawBox(x, y, w, h, plat::Rgb(110, 110, 110), false);
  for (size_t i = 0; i < lines.size(); ++i)
    plat::DrawText(x + 6, y + 4 + static_cast<int>(i) * lineHeight, lines[i],
                   i == 0 ? plat::Rgb(0, 40, 120) : plat::Rgb(20, 20, 20));
}

// Labels that pass the canvas's edges widen the window once.
void WidenForOverflow(int overflow) {
  if (overflow < 1 || widening || !plat::IsWindow(kPicoWindow)) return;
  int desktop = 0;
  for (const plat::Rect& d : plat::Desktops()) desktop = std::max(desktop, d.width);
  int wanted = plat::WindowWidth(kPicoWindow) + 2 * overflow + 8;
  if (desktop > 40) wanted = std::min(wanted, desktop - 40);
  int current = plat::WindowWidth(kPicoWindow);
  if (current >= wanted) return;
  int height = plat::WindowHeight(kPicoWindow);
  plat::ResizeWindow(kPicoWindow, plat::kKeep, plat::kKeep, wanted, height);
  plat::ResizeControl(kPicoContainer, 0, 0, wanted, height);
  plat::ResizeControl(kPicoHint, 272, 4, std::max(wanted - 272, 1), 18);
  plat::ResizeControl(kBoardPicture, 0, 28, wanted, std::max(height - 28, 1));
  widening = true;
  DrawPicoBoard();
  widening = false;
}
// Without the board photographs the pictures are drawn: a green board with
// its 40 pads, the USB socket, the chip with its name, the LED and, on the
// WebMite, the wireless module.
void DrawBoardPicture(int image, bool webMite, bool rp2350) {
  if (!plat::CreateImage(image, kPictureWidth, kPictureHeight, plat::Rgb(0, 140, 70))) return;
  if (!plat::StartDrawingImage(image)) return;
  const uint32_t gold = plat::Rgb(212, 175, 55), hole = plat::Rgb(40, 40, 40);
  for (int pin = 1; pin <= 40; ++pin) {
    int x = pin <= 20 ? 22 : 178;
    int y = static_cast<int>((pin <= 20 ? (pin - 1) : (40 - pin)) * 21.9 + 28);
    plat::DrawCircle(x, y, 7, gold);
    plat::DrawCircle(x, y, 3, hole);
  }
  plat::DrawBox(72, 0, 50, 24, plat::Rgb(190, 190, 190));          // USB socket
  plat::DrawBox(72, 0, 50, 24, plat::Rgb(110, 110, 110), false);
  plat::DrawBox(56, 190, 80, 80, plat::Rgb(30, 30, 30));             // the chip
  const std::string chip = rp2350 ? "RP2350" : "RP2040";
  plat::DrawText(70, 222, webMite ? chip + " W" : chip, plat::Rgb(220, 220, 220));
  plat::DrawBox(46, 52, 8, 8, plat::Rgb(240, 240, 240));             // the LED
  plat::DrawBox(70, 70, 28, 14, plat::Rgb(240, 240, 240));           // BOOTSEL button
  if (webMite) {
    plat::DrawBox(52, 330, 90, 70, plat::Rgb(200, 200, 205));        // wireless module
    plat::DrawBox(52, 330, 90, 70, plat::Rgb(120, 120, 120), false);
  }
  plat::StopDrawing();
}

// The pictures name the chosen board's chip: drawn again when it changes.
void DrawBoardPictures() {
  if (picturesChip == IsRp2350) return;
  picturesChip = IsRp2350;
  DrawBoardPicture(kBoardImage, false, IsRp2350 != 0);
  DrawBoardPicture(kWebMiteImage, true, IsRp2350 != 0);
}
}  // namespace

void DrawPicoBoard() {
  if (!plat::IsControl(kBoardPicture)) return;
  const int width = plat::ControlWidth(kBoardPicture);
  const int height = plat::ControlHeight(kBoardPicture);
  DrawBoardPictures();
  PicoBoardLayout = LayoutPicoBoard(width, height, IsWebMite != 0, MeasureLabel);
  const PicoLayout& layout = PicoBoardLayout;
  if (drawingHeld) {
    drawingOwed = true;
    WidenForOverflow(layout.Overflow);
    return;
  }
  if (!plat::StartDrawingCanvas(kBoardPicture)) return;
  plat::DrawBox(0, 0, width, height, plat::Rgb(250, 250, 250));
  int image = IsWebMite && plat::IsImage(kWebMiteImage) ? kWebMiteImage : kBoardImage;
  if (plat::IsImage(image)) {
    plat::DrawImage(image, layout.PictureLeft, layout.PictureTop, layout.PictureWidth, layout.PictureHeight);
  } else {
    plat::DrawBox(layout.PictureLeft, layout.PictureTop, layout.PictureWidth, layout.PictureHeight,
                  plat::Rgb(0, 140, 70));
    plat::DrawText(layout.PictureLeft + 6, layout.PictureTop + 6, "Pico.jpg missing", plat::Rgb(255, 255, 255));
  }
  UseLabelFont(layout.FontSize);
  plat::DrawingFont(kLabelFont);
  for (const PicoLabel& label : layout.Labels) DrawLabel(label);
  HoverPicoPin(width, height);
  plat::StopDrawing();
  WidenForOverflow(layout.Overflow);
}

void HoldPicoBoardDrawing(bool hold) {
  drawingHeld = hold;
  if (hold || !drawingOwed) return;
  drawingOwed = false;
  DrawPicoBoard();
}

void RefreshPinViews() {
  if (plat::IsControl(kPinsList)) {
    plat::ClearControlItems(kPinsList);
    for (const PinsInUseRow& row : PinsInUseRows())
      plat::AddControlItem(kPinsList, -1,
                           TextToUtf8(row.Gp + u"\n" + row.Pin + u"\n" + row.Mode + u"\n" + row.Value));
  }
  DrawPicoBoard();
}

// One line at the end of the Pico Device window's Activity list, which keeps
// its last 300 lines and shows the newest.
void AppendActivityLine(const Text& line) {
  if (!plat::IsControl(kActivityLog)) return;
  bool empty = plat::TextLineCount(kActivityLog) <= 1 && plat::GetControlText(kActivityLog).empty();
  plat::AppendControlText(kActivityLog, (empty ? "" : "\n") + TextToUtf8(line));
  int lines = plat::TextLineCount(kActivityLog);
  if (lines > kMaxActivityLines) plat::RemoveFirstTextLines(kActivityLog, lines - kMaxActivityLines);
  plat::ScrollTextToEnd(kActivityLog);
}

void InstallPicoWindow() {
  picturesChip = -1;
  DrawBoardPictures();
  PinViewRefreshHook = RefreshPinViews;
  ActivityLogHook = AppendActivityLine;
}

void PicoCanvasEvent(int type, int x, int y) {
  using plat::ControlEventType;
  switch (static_cast<ControlEventType>(type)) {
    case ControlEventType::MouseLeave:
      leftHeld = false;
      if (PicoPointerLeft()) DrawPicoBoard();
      break;
    case ControlEventType::MouseMove: {
      bool redraw = PicoPointerMoved(x, y, leftHeld, plat::MsClock());
      if (redraw) DrawPicoBoard();
      break;
    }
    case ControlEventType::LeftButtonDown:
      leftHeld = true;
      PicoLeftDown(x, y);
      break;
    case ControlEventType::LeftButtonUp:
      leftHeld = false;
      PicoLeftUp();
      break;
    case ControlEventType::RightButtonDown: {
      int gp = PicoColourPinAt(x, y);
      if (gp < 0) break;
      int chosen = plat::ColourRequester(PinLedColour(gp, PinDefaultLedColour(gp), 1));
      if (chosen < 0) break;
      PinTable[gp].PinLedColours = chosen;
      DrawPicoBoard();
      Ide().SetStatus(u"GP" + IntToText(gp) + u" LED colour changed (Options > Reset Pin Colours to undo)");
      break;
    }
    default: break;
  }
}

void PicoTipTimer() {
  if (TipPin == -1 && PicoTipWanted(plat::MsClock())) DrawPicoBoard();
}

void ResetPinColours() {
  for (PinState& p : PinTable) p.PinLedColours = -1;
  DrawPicoBoard();
}
