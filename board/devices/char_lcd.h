// The simulated HD44780-style character display behind the LCD and I2CLCD
// statements: up to 4 lines of up to 40 characters, a backlight, a cursor
// that can show and blink, and the controller's instructions as far as a
// program sending raw bytes needs them: the eight characters of its CGRAM,
// display on and off, the entry mode and the display shift. The Character
// LCD window draws it.
#pragma once
#include <cstdint>

#include "interp/program/text.h"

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

// The controller's memories and modes beyond the text. Character codes 0 to
// 7 (and again 8 to 15) show the eight CGRAM characters, 8 rows of 5 dots
// each (bit 4 the leftmost dot).
constexpr int kCharLcdCgramBytes = 64;
extern uint8_t CharLcdCgram[kCharLcdCgramBytes];
extern int CharLcdCgramAddress;  // 0 to 63: where the next CGRAM data byte goes
extern int CharLcdCgramMode;     // 1 from Set CGRAM Address to the next DDRAM address, Clear or Home
extern int CharLcdDisplayOn;     // the D bit: 0 blanks the display, its contents kept
extern int CharLcdIncrement;     // the I/D bit: 1 the address counts up, 0 down
extern int CharLcdShiftOnWrite;  // the S bit: each data byte shifts the display
// The display shift, 0 to 39: each line shows its 40 addresses from this
// one on, wrapping round (both lines together; on a 4 x 20 display lines 3
// and 4 are the second halves of lines 1 and 2).
extern int CharLcdShift;

// LcdCommand(word, rest) is declared in board/services.h.
void CharLcdWriteByte(int byte, bool isData);
// Text at a line (1 to 4) and column (1 up); raises an error for another line.
void CharLcdPrint(int64_t line, int64_t pos, const Text& text);
void ClearCharLcd();

// What the window shows at a row and column of the display: the character
// there after the display shift (a blank while the display is off), and
// whether the cursor stands there (never while the display is off).
struct CharLcdShownCell {
  char16_t ch;
  bool cursor;
};
CharLcdShownCell CharLcdCellShown(int row, int column);
// Row 0 to 7 of the dot pattern of a CGRAM character code (0 to 15), 5 bits.
int CharLcdPatternRow(int code, int row);
// The blinking cursor's phase from the ms clock; true when the window should
// be drawn now (the redraw flag is then cleared). Called by the window timer.
bool CharLcdBlinkStep(int64_t nowMs);

// The window: made and drawn (show true, at INIT) or hidden (CLOSE).
using CharLcdWindowShow = void (*)(bool show);
extern CharLcdWindowShow CharLcdWindowHook;

// Back to the power-on state (tests).
void ResetCharLcd();
