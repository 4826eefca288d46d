#include "device_dump.h"

#include <cstdio>
#include <vector>

#include "board/devices/char_lcd.h"
#include "board/devices/ws2812.h"
#include "board/pico_view.h"

namespace {

std::vector<Text> activity;

void KeepActivity(const Text& line) {
  constexpr size_t kStamp = 10;  // "hh:mm:ss  "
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
        << CharLcdBacklight << " cursor " << CharLcdCursorFlags << " at " << CharLcdRow << ',' << CharLcdColumn
        << '\n';
    for (int r = 0; r < CharLcdRows; ++r) {
      Text line = CharLcdLines[r];
      line.resize(static_cast<size_t>(CharLcdColumns), u' ');
      out << '[' << TextToUtf8(line) << "]\n";
    }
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
