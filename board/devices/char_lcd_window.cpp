// The Character LCD window: green cells on a green screen, sized to the
// display's lines and columns, with the cursor's underline and blinking
// block, the CGRAM characters' dots and the display shift; blank cells while
// the display is off.
#include "board/devices/char_lcd_window.h"

#include "board/devices/char_lcd.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows/kit.h"
#include "ide/window_handlers.h"
#include "interp/run/runctl.h"
#include "platform/platform.h"

namespace {

// Repaints the whole display from the model's globals on each draw and keeps no copy of what it
// last showed. CharLcdWindowHook leads to ShowCharLcd, which draws first and then shows the
// window. From then on a 60 ms timer asks CharLcdBlinkStep whether another repaint is due.
// InstallCharLcdWindow has to run before the first INIT, since it sets both the hook and the
// timer's handler.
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

// Character codes below this show a CGRAM character.
constexpr char16_t kCustomCodes = 16;
constexpr int kDotSize = 2;
constexpr int kPatternLeft = 1, kPatternTop = 4;

// A CGRAM character's 5 x 8 dots, each 2 x 2 pixels, in the cell at x, y
// where a letter of the font would stand.
void DrawPattern(int x, int y, int code, int colour) {
  for (int row = 0; row < 8; ++row) {
    const int bits = CharLcdPatternRow(code, row);
    for (int dot = 0; dot < 5; ++dot) {
      // Dot 0 tests bit 4, so a row of 0x11 lights only the two outer dots, at x + 1 and x + 9.
      if (bits & (0x10 >> dot))
        plat::DrawBox(x + kPatternLeft + kDotSize * dot, y + kPatternTop + kDotSize * row, kDotSize, kDotSize, colour);
    }
  }
}

void DrawCharLcd() {
  // Each cell takes 14 x 28 pixels, with a 14 pixel margin on every side: 16 columns by 2 rows
  // give 252 x 84.
  const int width = 14 * CharLcdColumns + 28, height = 28 * CharLcdRows + 28;
  if (!plat::IsWindow(kCharLcdWindow)) MakeWindow(width, height);
  // Making the window can fail, and then there is no canvas to draw on.
  if (!plat::IsWindow(kCharLcdWindow)) return;
  // A later INIT may choose another display size while the window still stands, so window and
  // canvas are resized together.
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
      const CharLcdShownCell shown = CharLcdCellShown(r, c);
      const bool atCursor = CharLcdCursorFlags != 0 && shown.cursor;
      // The blinking block swaps the ink and cell colours, which keeps the character under it
      // readable.
      const bool block = atCursor && (CharLcdCursorFlags & 2) && CharLcdBlinkPhase == 1;
      plat::DrawBox(x, y, 12, 24, block ? ink : cell);
      // CGRAM codes must be caught before the text branch. Codes 16 to 32 match neither branch and
      // leave the cell empty.
      if (shown.ch < kCustomCodes) DrawPattern(x, y, shown.ch, block ? cell : ink);
      else if (shown.ch > u' ') plat::DrawText(x + 1, y + 2, TextToUtf8(Text(1, shown.ch)), block ? cell : ink);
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
    // A true result has already cleared the redraw flag, so the drawing must follow at once or
    // that change would be missed.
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
