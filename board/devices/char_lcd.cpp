// The character LCD: the LCD and I2CLCD statements and the controller model.
#include "board/devices/char_lcd.h"

#include <algorithm>
#include <vector>

#include "board/services.h"
#include "interp/eval.h"
#include "interp/format.h"
#include "interp/parse.h"

Text CharLcdLines[kCharLcdMaxRows];
int CharLcdRow = 0;
int64_t CharLcdColumn = 0;
int CharLcdCursorFlags = 0;
int CharLcdActive = 0;
Text CharLcdName;
int CharLcdBacklight = 1;
int CharLcdRows = 2;
int CharLcdColumns = 16;
int CharLcdBlinkPhase = 0;
int CharLcdRedraw = 0;
CharLcdWindowShow CharLcdWindowHook = nullptr;

namespace {

// A cursor or text position far beyond the widest display shows nothing more
// than one just past it; keeping positions below this bound keeps the sums
// of position and length exact.
constexpr int64_t kFarColumn = int64_t(1) << 40;

int64_t RoundedArg(double value) {
  if (!InInt64Range(value)) return value < 0 ? -kFarColumn : kFarColumn;
  const int64_t v = RoundHalfAway(value);
  return v > kFarColumn ? kFarColumn : (v < -kFarColumn ? -kFarColumn : v);
}

void ShowWindow(bool show) {
  if (CharLcdWindowHook != nullptr) CharLcdWindowHook(show);
}

// ON, OFF, BLINK or a rounded number.
int64_t SwitchValue() {
  if (MatchKeyword(u"ON")) return 1;
  if (MatchKeyword(u"OFF")) return 0;
  if (MatchKeyword(u"BLINK")) return 2;
  return RoundedArg(EvalNumber());
}

void InitCommand(const Text& word) {
  if (word == u"LCD") {
    for (int n = 0; n < 6; ++n) {
      if (n > 0 && !ExpectComma(u"Use LCD INIT d4, d5, d6, d7, rs, en")) return;
      const int gp = ParsePinArg();
      if (gp < 0) return;
      ClaimPin(gp, u"LCD");
    }
    ExpectStatementEnd();
  } else {
    EvalNumber();  // the backpack's I2C address: any display answers
    ParsePos = ParseEnd + 1;
  }
  if (ErrorPending) return;
  CharLcdActive = 1;
  CharLcdName = word;
  CharLcdBacklight = 1;
  CharLcdRows = 2;
  CharLcdColumns = 16;
  CharLcdCursorFlags = 0;
  ClearCharLcd();
  ShowWindow(true);
  RefreshPinsInUse();
  LogActivity(word + u" INIT: the Character LCD window shows it");
}

void PrintForm(const Text& word, const Text& usage) {
  const int64_t line = RoundedArg(EvalNumber());
  if (ErrorPending || !ExpectComma(usage)) return;
  int centreWidth = 0;
  const int saved = ParsePos;
  const Text name = ReadName();
  if (name == u"C8") centreWidth = 8;
  else if (name == u"C16") centreWidth = 16;
  else if (name == u"C20") centreWidth = 20;
  else if (name == u"C40") centreWidth = 40;
  else ParsePos = saved;
  int64_t pos = 0;
  if (centreWidth == 0) {
    pos = RoundedArg(EvalNumber());
    if (ErrorPending) return;
  }
  if (!ExpectComma(usage)) return;
  ValueRecord value;
  EvalExpression(value);
  if (ErrorPending) return;
  const Text text = value.Kind() == 1 ? value.Str() : FormatValueForPrint(value);
  if (centreWidth != 0) pos = (centreWidth - static_cast<int64_t>(text.size())) / 2 + 1;
  if (!CharLcdActive) {
    RaiseError(word + u" INIT has not been run");
    return;
  }
  if (line < 1 || line > kCharLcdMaxRows) {
    RaiseError("LCD line must be 1 to 4");
    return;
  }
  if (centreWidth == 0 && (pos < 0 || pos > 255)) {
    RaiseError("LCD position must be 0 to 255");
    return;
  }
  ExpectStatementEnd();
  if (!ErrorPending) CharLcdPrint(line, pos, text);
}

}  // namespace

void LcdCommand(const Text& word, const Text& rest) {
  const Text usage =
      u"Use " + word + u" INIT ..., " + word + u" line, pos, text$, " + word + u" CLEAR, CLOSE, CMD or DATA";
  SetParseText(rest);
  const int start = ParsePos;
  const Text verb = ReadName();
  if (verb == u"INIT") {
    InitCommand(word);
  } else if (verb == u"CLOSE") {
    ExpectStatementEnd();
    if (ErrorPending) return;
    CharLcdActive = 0;
    ShowWindow(false);
  } else if (verb == u"CLEAR") {
    ExpectStatementEnd();
    if (!ErrorPending) ClearCharLcd();
  } else if (verb == u"BACKLIGHT") {
    const int64_t value = SwitchValue();
    if (ErrorPending) return;
    ExpectStatementEnd();
    if (ErrorPending) return;
    CharLcdBacklight = value != 0 ? 1 : 0;
    CharLcdRedraw = 1;
  } else if (verb == u"CURSOR") {
    int64_t flags = SwitchValue() & 3;
    if (ErrorPending) return;
    if (MatchChar(u',')) {
      if (!MatchKeyword(u"BLINK")) {
        RaiseError(u"Use " + word + u" CURSOR ON | OFF [, BLINK]");
        return;
      }
      flags |= 2;
    }
    ExpectStatementEnd();
    if (ErrorPending) return;
    CharLcdCursorFlags = static_cast<int>(flags);
    CharLcdRedraw = 1;
  } else if (verb == u"CMD" || verb == u"DATA") {
    // Every byte is read and checked before the first goes to the display.
    std::vector<int> bytes;
    do {
      const int64_t byte = RoundedArg(EvalNumber());
      if (ErrorPending) return;
      if (byte < 0 || byte > 255) {
        RaiseError(u"LCD " + verb + u" value must be 0 to 255");
        return;
      }
      bytes.push_back(static_cast<int>(byte));
    } while (MatchChar(u','));
    ExpectStatementEnd();
    if (ErrorPending) return;
    for (int byte : bytes) CharLcdWriteByte(byte, verb == u"DATA");
  } else {
    ParsePos = start;
    PrintForm(word, usage);
  }
}

void CharLcdPrint(int64_t line, int64_t pos, const Text& text) {
  if (line < 1 || line > kCharLcdMaxRows) {
    RaiseError("LCD line must be 1 to 4");
    return;
  }
  if (pos < 1) pos = 1;
  if (pos > kFarColumn) pos = kFarColumn;
  const int64_t length = static_cast<int64_t>(text.size());
  const int64_t last = pos + length - 1;
  if (line > CharLcdRows) {
    CharLcdRows = 4;
    if (CharLcdColumns < 20) CharLcdColumns = 20;
  }
  if (last > CharLcdColumns) CharLcdColumns = last > 20 ? 40 : 20;
  // Only the cells the display has are ever touched: the line is cut to
  // its columns afterwards anyway.
  Text& cells = CharLcdLines[line - 1];
  const size_t columns = static_cast<size_t>(CharLcdColumns);
  if (pos - 1 < static_cast<int64_t>(columns)) {
    const size_t from = static_cast<size_t>(pos - 1);
    if (cells.size() < from) cells.resize(from, u' ');
    const size_t count = std::min(text.size(), columns - from);
    if (cells.size() < from + count) cells.resize(from + count, u' ');
    cells.replace(from, count, text, 0, count);
  }
  if (cells.size() > columns) cells.resize(columns);
  CharLcdRow = static_cast<int>(line - 1);
  CharLcdColumn = last;
  CharLcdRedraw = 1;
}

void CharLcdWriteByte(int byte, bool isData) {
  byte &= 255;
  if (isData) {
    CharLcdPrint(CharLcdRow + 1, CharLcdColumn + 1, Text(1, static_cast<char16_t>(byte)));
    return;
  }
  if (byte == 0x01) {
    ClearCharLcd();
    return;
  }
  if (byte == 0x02 || byte == 0x03) {
    CharLcdRow = 0;
    CharLcdColumn = 0;
  } else if (byte >= 0x08 && byte <= 0x0F) {
    CharLcdCursorFlags = ((byte >> 1) & 1) + 2 * (byte & 1);
  } else if (byte >= 0x80) {
    const int a = byte & 0x7F;
    if (a >= 84) CharLcdRow = 3, CharLcdColumn = a - 84;
    else if (a & 0x40) CharLcdRow = 1, CharLcdColumn = a - 64;
    else if (a < 20) CharLcdRow = 0, CharLcdColumn = a;
    else CharLcdRow = 2, CharLcdColumn = a - 20;
  } else {
    return;  // entry mode, shifts, function set, CGRAM: nothing shown changes
  }
  CharLcdRedraw = 1;
}

void ClearCharLcd() {
  for (Text& line : CharLcdLines) line.clear();
  CharLcdRow = 0;
  CharLcdColumn = 0;
  CharLcdRedraw = 1;
}

bool CharLcdBlinkStep(int64_t nowMs) {
  if (CharLcdActive && (CharLcdCursorFlags & 2)) {
    const int phase = static_cast<int>((nowMs / 500) & 1);
    if (phase != CharLcdBlinkPhase) {
      CharLcdBlinkPhase = phase;
      CharLcdRedraw = 1;
    }
  }
  if (!CharLcdRedraw || !CharLcdActive) return false;
  CharLcdRedraw = 0;
  return true;
}

void ResetCharLcd() {
  ClearCharLcd();
  CharLcdCursorFlags = 0;
  CharLcdActive = 0;
  CharLcdName.clear();
  CharLcdBacklight = 1;
  CharLcdRows = 2;
  CharLcdColumns = 16;
  CharLcdBlinkPhase = 0;
  CharLcdRedraw = 0;
}
