// The simulated HD44780-style character display behind the LCD and I2CLCD
// statements: up to 4 lines of up to 40 characters, a backlight, a cursor
// that can show and blink, and the controller's instructions as far as a
// program sending raw bytes needs them. The Character LCD window draws it.
#pragma once
#include <cstdint>

#include "interp/text.h"

constexpr int kCharLcdMaxRows = 4;
constexpr int kCharLcdMaxColumns = 40;

extern Text CharLcdLines[kCharLcdMaxRows];  // a missing character is a blank cell
extern int CharLcdRow;                      // cursor row 0 to 3
extern int64_t CharLcdColumn;               // cursor column, 0 up
extern int CharLcdCursorFlags;              // bit 0 underline shown, bit 1 block blinks
extern int CharLcdActive;                   // 1 from INIT to CLOSE
extern Text CharLcdName;                    // the statement word of the last INIT
extern int CharLcdBacklight;
extern int CharLcdRows;                     // 2 or 4
extern int CharLcdColumns;                  // 16, 20 or 40
extern int CharLcdBlinkPhase;
extern int CharLcdRedraw;

// LcdCommand(word, rest) is declared in board/services.h.
void CharLcdWriteByte(int byte, bool isData);
// Text at a line (1 to 4) and column (1 up); raises an error for another line.
void CharLcdPrint(int64_t line, int64_t pos, const Text& text);
void ClearCharLcd();
// The blinking cursor's phase from the ms clock; true when the window should
// be drawn now (the redraw flag is then cleared). Called by the window timer.
bool CharLcdBlinkStep(int64_t nowMs);

// The window: made and drawn (show true, at INIT) or hidden (CLOSE).
using CharLcdWindowShow = void (*)(bool show);
extern CharLcdWindowShow CharLcdWindowHook;

// Back to the power-on state (tests).
void ResetCharLcd();
