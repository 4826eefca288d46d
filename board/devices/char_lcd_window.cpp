// The Character LCD window: green cells on a green screen, sized to the
// display's lines and columns, with the cursor's underline and blinking block.
#include "board/devices/char_lcd_window.h"

#include "board/devices/char_lcd.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows/kit.h"
#include "ide/window_handlers.h"
#include "interp/runctl.h"
#include "platform/platform.h"

namespace {

constexpr int kBlinkTimer = 1;
constexpr int kBlinkMs = 60;
constexpr int kCellFont = 240;

void MakeWindow(int width, int height) {
  if (!toolkit::OpenToolWindow(kCharLcdWindow, width, height, "Vantrel - Character LCD")) return;
  plat::CreateCanvas(kCharLcdView, 0, 0, width, height);
  toolkit::Shortcuts(kCharLcdWindow, {{plat::KeyF5, kCmdRun},
                                      {plat::KeyEscape, kCmdBreak},
                                      {plat::ModShift | plat::KeyF5, kCmdStop}});
  plat::AddWindowTimer(kCharLcdWindow, kBlinkTimer, kBlinkMs);
}

void DrawCharLcd() {
  const int width = 14 * CharLcdColumns + 28, height = 28 * CharLcdRows + 28;
  if (!plat::IsWindow(kCharLcdWindow)) MakeWindow(width, height);
  if (!plat::IsWindow(kCharLcdWindow)) return;
  if (plat::WindowWidth(kCharLcdWindow) != width || plat::WindowHeight(kCharLcdWindow) != height) {
    plat::ResizeWindow(kCharLcdWindow, plat::kKeep, plat::kKeep, width, height);
    plat::ResizeControl(kCharLcdView, 0, 0, width, height);
  }
  const bool lit = CharLcdBacklight != 0;
  const int screen = lit ? plat::Rgb(150, 200, 40) : plat::Rgb(70, 90, 30);
  const int cell = lit ? plat::Rgb(140, 188, 36) : plat::Rgb(64, 84, 28);
  const int ink = lit ? plat::Rgb(20, 40, 10) : plat::Rgb(15, 25, 8);
  if (!plat::IsFont(kCellFont)) plat::LoadFontPixels(kCellFont, "Consolas", 15);
  if (!plat::StartDrawingCanvas(kCharLcdView)) return;
  plat::DrawingFont(plat::IsFont(kCellFont) ? kCellFont : -1);
  plat::DrawBox(0, 0, width, height, plat::Rgb(20, 50, 20));
  plat::DrawBox(8, 8, width - 16, height - 16, screen);
  for (int r = 0; r < CharLcdRows; ++r) {
    for (int c = 0; c < CharLcdColumns; ++c) {
      const int x = 14 * c + 14, y = 28 * r + 14;
      const Text& line = CharLcdLines[r];
      const char16_t ch = static_cast<size_t>(c) < line.size() ? line[static_cast<size_t>(c)] : u' ';
      const bool atCursor = CharLcdCursorFlags != 0 && r == CharLcdRow && c == CharLcdColumn;
      const bool block = atCursor && (CharLcdCursorFlags & 2) && CharLcdBlinkPhase == 1;
      plat::DrawBox(x, y, 12, 24, block ? ink : cell);
      if (ch > u' ') plat::DrawText(x + 1, y + 2, TextToUtf8(Text(1, ch)), block ? cell : ink);
      if (atCursor && (CharLcdCursorFlags & 1)) plat::DrawBox(x, y + 21, 12, 3, ink);
    }
  }
  plat::StopDrawing();
}

void ShowCharLcd(bool show) {
  if (show) {
    DrawCharLcd();
    if (plat::IsWindow(kCharLcdWindow)) plat::ShowWindowNoActivate(kCharLcdWindow);
  } else if (plat::IsWindow(kCharLcdWindow)) {
    plat::ShowWindow(kCharLcdWindow, false);
  }
}

bool HandleCharLcdEvent(const plat::Event& e) {
  if (e.kind == plat::EventKind::Timer && e.timer == kBlinkTimer) {
    if (CharLcdBlinkStep(MsClock())) DrawCharLcd();
    return true;
  }
  return false;
}

}  // namespace

void InstallCharLcdWindow() {
  SetWindowEventHandler(kCharLcdWindow, HandleCharLcdEvent);
  CharLcdWindowHook = ShowCharLcd;
}
