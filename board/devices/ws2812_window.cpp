// The WS2812 LEDs window: each pin's string drawn as rows of coloured dots.
#include "board/devices/ws2812_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/devices/ws2812.h"
#include "board/pins.h"
#include "ide/console_window.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/window_handlers.h"
#include "ide/windows.h"
#include "platform/platform.h"

namespace {

constexpr int kTopBar = 28;
constexpr int kPerRow = 16;
constexpr int kRefreshTimer = 1;
constexpr int kRefreshMs = 250;
// Never a real summary, which is either empty or starts with a pin number. Setting it forces the
// next RefreshView to draw, even when there are no LEDs.
Text lastSummary = u"-";

// Used for both measuring and drawing, so the window's width is worked out from the very text that
// is drawn.
std::string Caption(int gp) {
  const PinState& pin = PinTable[gp];
  std::string caption = pin.PinName.empty() ? "GP" + std::to_string(gp)
                                            : TextToUtf8(pin.PinName) + " (GP" + std::to_string(gp) + ")";
  caption += ":  " + std::to_string(Ws2812Count[gp]) + " LEDs, type " + TextToUtf8(Text(1, Ws2812Type[gp]));
  return caption;
}

int CaptionWidth(const std::string& caption, bool consoleFont) {
  // Without the console font the width is only an estimate, at 7 pixels per byte.
  return consoleFont ? plat::FontTextWidth(kConsoleFontNumber, caption) : 7 * static_cast<int>(caption.size());
}

int ColourOf(uint32_t rgb) { return plat::Rgb((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255); }

void DrawWs2812Window() {
  if (!plat::IsWindow(kWs2812Window)) return;
  const bool consoleFont = plat::IsFont(kConsoleFontNumber);
  int pins = 0, rows = 0, widest = 0, captionWidth = 0;
  for (int gp = 0; gp < kPinCount; ++gp) {
    if (Ws2812Count[gp] == 0) continue;
    ++pins;
    // Rounded up so that a part-filled row counts: 20 LEDs give (20 + 15) / 16 = 2 rows.
    rows += (Ws2812Count[gp] + kPerRow - 1) / kPerRow;
    widest = std::max(widest, std::min(Ws2812Count[gp], kPerRow));
    captionWidth = std::max(captionWidth, CaptionWidth(Caption(gp), consoleFont));
  }
  int width = 600, height = 88;
  if (pins > 0) {
    // One string of 20 LEDs has widest = 16 and two rows: at least 30 * 16 + 24 = 504 wide, and 24
    // + 60 + 40 = 124 high.
    width = std::max({300, 30 * widest + 24, captionWidth + 30});
    height = 24 * pins + 30 * rows + 40;
  }
  // The sizes are set only when they differ, and the view is resized along with the window, less
  // the top bar.
  if (plat::WindowWidth(kWs2812Window) != width || plat::WindowHeight(kWs2812Window) != height) {
    plat::ResizeWindow(kWs2812Window, plat::kKeep, plat::kKeep, width, height);
    plat::ResizeControl(kWs2812View, 0, kTopBar, width, height - kTopBar);
  }
  if (!plat::StartDrawingCanvas(kWs2812View)) return;
  plat::DrawingFont(consoleFont ? kConsoleFontNumber : -1);
  plat::DrawBox(0, 0, width, height - kTopBar, plat::Rgb(28, 28, 32));
  if (pins == 0) {
    plat::DrawText(12, 12, "LEDs appear when WS2812 runs", plat::Rgb(200, 200, 200));
    // A started drawing must be stopped on this early way out too.
    plat::StopDrawing();
    return;
  }
  int y = 4;
  for (int gp = 0; gp < kPinCount; ++gp) {
    if (Ws2812Count[gp] == 0) continue;
    plat::DrawText(12, y + 2, Caption(gp), plat::Rgb(230, 230, 230));
    y += 24;
    for (int k = 0; k < Ws2812Count[gp]; ++k) {
      const int column = k % kPerRow;
      // The first row already lies below the caption, so only LEDs 16, 32 and so on move down a
      // row.
      if (column == 0 && k > 0) y += 30;
      const int x = 30 * column + 12;
      const uint32_t rgb = Ws2812ShownColour(gp, k);
      const int sum = static_cast<int>(((rgb >> 16) & 255) + ((rgb >> 8) & 255) + (rgb & 255));
      // An LED that is off gets a grey dot, so its place in the string stays visible. The outline
      // below is drawn around lit and unlit LEDs alike.
      if (sum > 0) plat::DrawCircle(x + 15, y + 15, 12, ColourOf(rgb));
      else plat::DrawCircle(x + 15, y + 15, 11, plat::Rgb(60, 60, 66));
      plat::DrawCircle(x + 15, y + 15, 12, plat::Rgb(110, 110, 120), false);
    }
    // The last row's 30 pixels and a gap of 4 before the next pin's caption.
    y += 34;
  }
  plat::StopDrawing();
}

// Redraws only when something shown changed (programs may set the LEDs
// thousands of times a second).
void RefreshView() {
  // Leaving before lastSummary is updated keeps it at what was last drawn, so changes made while
  // the window is hidden are still noticed once it is visible.
  if (!plat::IsWindow(kWs2812Window) || !plat::IsWindowVisible(kWs2812Window)) return;
  Text summary = Ws2812Summary();
  if (summary == lastSummary) return;
  lastSummary = std::move(summary);
  DrawWs2812Window();
}

bool HandleWs2812Event(const plat::Event& e) {
  if (e.kind == plat::EventKind::Timer && e.timer == kRefreshTimer) {
    RefreshView();
    return true;
  }
  return false;
}

}  // namespace

void ShowWs2812Window(bool on) {
  // The summary is reset on showing because the LEDs may not have changed since the last drawing,
  // and RefreshView would then skip it.
  SetDeviceWindowShown(4, on, [] {
    lastSummary = u"-";
    RefreshView();
  });
}

void InstallWs2812Window() {
  SetWindowEventHandler(kWs2812Window, HandleWs2812Event);
  // The hook redraws as soon as a statement changes the LEDs. The timer takes the same path, so a
  // tick with nothing new costs only the building and comparing of a summary.
  Ws2812ViewHook = RefreshView;
  lastSummary = u"-";
  // The Modules menu shows the window without telling the device: the timer
  // draws it once it is visible.
  OnWindowMade(kWs2812Window, [] { plat::AddWindowTimer(kWs2812Window, kRefreshTimer, kRefreshMs); });
}
