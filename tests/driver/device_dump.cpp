/*
 * Writes the simulated devices' state as plain text that can be compared exactly. Activity lines
 * are gathered through a hook while the program runs, so RecordActivityLines must come before the
 * run; the LCD and LED sections are read from the board's state at the moment WriteDeviceDump is
 * called.
 */
#include "device_dump.h"

#include <cstdio>
#include <vector>

#include "board/devices/char_lcd.h"
#include "board/devices/ws2812.h"
#include "board/pico_view.h"

namespace {

std::vector<Text> activity;

// The CGRAM characters that have any dot, as their eight rows in hex.
void WriteCgram(std::ostream& out) {
  char hex[8];
  for (int code = 0; code < 8; ++code) {
    int dots = 0;
    // The rows are combined with OR, so the result is 0 only when the whole character is blank.
    for (int row = 0; row < 8; ++row) dots |= CharLcdPatternRow(code, row);
    if (dots == 0) continue;
    out << "CGRAM " << code << ':';
    for (int row = 0; row < 8; ++row) {
      std::snprintf(hex, sizeof hex, " %02X", CharLcdPatternRow(code, row));
      out << hex;
    }
    out << '\n';
  }
}

void KeepActivity(const Text& line) {
  constexpr size_t kStamp = 10;  // "hh:mm:ss  "
  // A line shorter than the stamp is kept whole, since substr would throw if it started past the
  // end.
  activity.push_back(line.size() >= kStamp ? line.substr(kStamp) : line);
}

}  // namespace

void RecordActivityLines() { ActivityLogHook = KeepActivity; }

void WriteDeviceDump(std::ostream& out) {
  out << "--- Activity ---\n";
  for (const Text& line : activity) out << TextToUtf8(line) << '\n';
  out << "--- Character LCD ---\n";
  if (CharLcdActive) {
    out << TextToUtf8(CharLcdName) << ' ' << CharLcdRows << 'x' << CharLcdColumns << " backlight "
        << CharLcdBacklight << " cursor " << CharLcdCursorFlags << " at " << CharLcdRow << ',' << CharLcdColumn;
    if (!CharLcdDisplayOn) out << " display off";
    if (CharLcdShift != 0) out << " shift " << CharLcdShift;
    out << '\n';
    // The rows as the window shows them; a CGRAM character as {code}.
    for (int r = 0; r < CharLcdRows; ++r) {
      Text line;
      for (int c = 0; c < CharLcdColumns; ++c) {
        // A code below 16 is written as a number in braces, so a row with such characters comes
        // out longer than the LCD's column count.
        const char16_t ch = CharLcdCellShown(r, c).ch;
        if (ch < 16) line += u"{" + IntToText(ch) + u"}";
        else line += ch;
      }
      out << '[' << TextToUtf8(line) << "]\n";
    }
    WriteCgram(out);
  } else {
    out << "closed\n";
  }
  out << "--- WS2812 ---\n";
  char hex[16];
  for (int gp = 0; gp < kPinCount; ++gp) {
    if (Ws2812Count[gp] == 0) continue;
    out << "GP" << gp << ' ' << TextToUtf8(Text(1, Ws2812Type[gp])) << ':';
    for (int k = 0; k < Ws2812Count[gp]; ++k) {
      std::snprintf(hex, sizeof hex, " %06X", static_cast<unsigned>(Ws2812ShownColour(gp, k)));
      out << hex;
    }
    out << '\n';
  }
}
