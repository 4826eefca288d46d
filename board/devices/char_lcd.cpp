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
uint8_t CharLcdCgram[kCharLcdCgramBytes] = {};
int CharLcdCgramAddress = 0;
int CharLcdCgramMode = 0;
int CharLcdDisplayOn = 1;
int CharLcdIncrement = 1;
int CharLcdShiftOnWrite = 0;
int CharLcdShift = 0;
CharLcdWindowShow CharLcdWindowHook = nullptr;

namespace {

// A cursor or text position far beyond the widest display shows nothing more
// than one just past it; keeping positions below this bound keeps the sums
// of position and length exact.
constexpr int64_t kFarColumn = int64_t(1) << 40;
// Each of the controller's two DDRAM lines holds 40 addresses.
constexpr int kLineAddresses = 40;
constexpr int kFourLineColumns = 20;
constexpr int kCgramRowBits = 0x1F;

int64_t RoundedArg(double value) {
  if (!InInt64Range(value)) return value < 0 ? -kFarColumn : kFarColumn;
  const int64_t v = RoundHalfAway(value);
  return v > kFarColumn ? kFarColumn : (v < -kFarColumn ? -kFarColumn : v);
}

void ShowWindow(bool show) {
  if (CharLcdWindowHook != nullptr) CharLcdWindowHook(show);
}

// A 4 x 20 display shows each DDRAM line on two rows: line 3 is the second
// half of line 1 (&H14 on), line 4 that of line 2 (&H54 on). Wider and
// 2-line displays give each row a line of its own.
bool RowsShareLines() { return CharLcdRows == 4 && CharLcdColumns <= kFourLineColumns; }

// The DDRAM line (0 or 1; 2 and 3 for the lower rows of a 4 x 40 display,
// which has a second controller) and the place in it of a cell.
void LinePlace(int row, int64_t column, int& line, int64_t& place) {
  if (RowsShareLines() && column < kFourLineColumns) {
    line = row & 1;
    place = column + (row >= 2 ? kFourLineColumns : 0);
  } else {
    line = row;
    place = column;
  }
}

// The cell of a place 0 to 39 of a DDRAM line.
void CellOfPlace(int line, int place, int& row, int64_t& column) {
  if (RowsShareLines()) {
    row = line + (place >= kFourLineColumns ? 2 : 0);
    column = place % kFourLineColumns;
  } else {
    row = line;
    column = place;
  }
}

// The address counter one step down from a cell: along the row, and from
// the first place of a line to the last of the other (&H00 to &H67, &H40 to
// &H27).
void CellBefore(int& row, int64_t& column) {
  int line;
  int64_t place;
  LinePlace(row, column, line, place);
  if (column > 0) {
    --column;
  } else if (place > 0) {
    CellOfPlace(line, static_cast<int>(place - 1), row, column);
  } else {
    CellOfPlace(line ^ 1, kLineAddresses - 1, row, column);
  }
}

// Set DDRAM Address: a 2 x 40 display has its lines at &H00 and &H40;
// otherwise &H14 and &H54 begin lines 3 and 4 (text written there makes a
// 2-line display show four).
void MoveToAddress(int a) {
  if (CharLcdRows == 2 && CharLcdColumns == kLineAddresses) {
    CharLcdRow = (a & 0x40) ? 1 : 0;
    CharLcdColumn = a & 0x3F;
  } else if (a >= 84) {
    CharLcdRow = 3, CharLcdColumn = a - 84;
  } else if (a & 0x40) {
    CharLcdRow = 1, CharLcdColumn = a - 64;
  } else if (a < 20) {
    CharLcdRow = 0, CharLcdColumn = a;
  } else {
    CharLcdRow = 2, CharLcdColumn = a - 20;
  }
  CharLcdCgramMode = 0;
}

// The display shift moves the window over both lines together, wrapping
// round their 40 places.
void ShiftDisplay(int places) {
  CharLcdShift = ((CharLcdShift + places) % kLineAddresses + kLineAddresses) % kLineAddresses;
}

// One data byte into CGRAM: the row's five dots, then the address counts on
// as the entry mode says (the display never shifts for CGRAM).
void WriteCgram(int byte) {
  CharLcdCgram[CharLcdCgramAddress] = static_cast<uint8_t>(byte & kCgramRowBits);
  CharLcdCgramAddress = (CharLcdCgramAddress + (CharLcdIncrement ? 1 : -1)) & (kCharLcdCgramBytes - 1);
}

// One character into DDRAM at the cursor; the cursor then moves on (up or
// down) and, with S set, the display shifts with it.
void WriteDataCharacter(char16_t ch) {
  if (CharLcdCgramMode) {
    WriteCgram(ch);
    CharLcdRedraw = 1;
    return;
  }
  const int row = CharLcdRow;
  const int64_t column = CharLcdColumn;
  CharLcdPrint(row + 1, column + 1, Text(1, ch));
  if (!CharLcdIncrement) {
    CharLcdRow = row;
    CharLcdColumn = column;
    CellBefore(CharLcdRow, CharLcdColumn);
  }
  if (CharLcdShiftOnWrite) ShiftDisplay(CharLcdIncrement ? 1 : -1);
}

// The print form as the controller takes it: the DDRAM address of the line
// and position, then each character as a data byte, so the entry mode
// applies as it does on the display.
void WriteText(int64_t line, int64_t pos, const Text& text) {
  CharLcdPrint(line, pos, Text());
  if (ErrorPending) return;
  CharLcdCgramMode = 0;
  for (char16_t ch : text) WriteDataCharacter(ch);
}

// Cursor or Display Shift: S/C (bit 3) shifts the display, else the cursor
// moves; R/L (bit 2) chooses right. The cursor moves the address counter,
// which addresses CGRAM after Set CGRAM Address.
void CursorOrDisplayShift(int byte) {
  const bool right = (byte & 0x04) != 0;
  if (byte & 0x08) {
    ShiftDisplay(right ? -1 : 1);
  } else if (CharLcdCgramMode) {
    CharLcdCgramAddress = (CharLcdCgramAddress + (right ? 1 : -1)) & (kCharLcdCgramBytes - 1);
  } else if (right) {
    if (CharLcdColumn < kFarColumn) ++CharLcdColumn;
  } else {
    CellBefore(CharLcdRow, CharLcdColumn);
  }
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
  CharLcdDisplayOn = 1;
  CharLcdShiftOnWrite = 0;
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
  if (!ErrorPending) WriteText(line, pos, text);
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
    WriteDataCharacter(static_cast<char16_t>(byte));
    return;
  }
  if (byte == 0x01) {
    ClearCharLcd();
    return;
  }
  if (byte == 0x02 || byte == 0x03) {
    CharLcdRow = 0;
    CharLcdColumn = 0;
    CharLcdShift = 0;
    CharLcdCgramMode = 0;
  } else if (byte >= 0x04 && byte <= 0x07) {
    CharLcdIncrement = (byte >> 1) & 1;
    CharLcdShiftOnWrite = byte & 1;
    return;  // nothing shown changes
  } else if (byte >= 0x08 && byte <= 0x0F) {
    CharLcdDisplayOn = (byte >> 2) & 1;
    CharLcdCursorFlags = ((byte >> 1) & 1) + 2 * (byte & 1);
  } else if (byte >= 0x10 && byte <= 0x1F) {
    CursorOrDisplayShift(byte);
  } else if (byte >= 0x40 && byte <= 0x7F) {
    CharLcdCgramAddress = byte & (kCharLcdCgramBytes - 1);
    CharLcdCgramMode = 1;
    return;
  } else if (byte >= 0x80) {
    MoveToAddress(byte & 0x7F);
  } else {
    return;  // function set: nothing shown changes
  }
  CharLcdRedraw = 1;
}

CharLcdShownCell CharLcdCellShown(int row, int column) {
  if (!CharLcdDisplayOn || row < 0 || row >= kCharLcdMaxRows || column < 0) return {u' ', false};
  int line;
  int64_t place;
  LinePlace(row, column, line, place);
  int shownRow = row;
  int64_t shownColumn = column;
  if (place < kLineAddresses)
    CellOfPlace(line, static_cast<int>((place + CharLcdShift) % kLineAddresses), shownRow, shownColumn);
  const Text& text = CharLcdLines[shownRow];
  const char16_t ch = shownColumn < static_cast<int64_t>(text.size()) ? text[static_cast<size_t>(shownColumn)] : u' ';
  return {ch, shownRow == CharLcdRow && shownColumn == CharLcdColumn};
}

int CharLcdPatternRow(int code, int row) {
  if (code < 0 || code > 15 || row < 0 || row > 7) return 0;
  return CharLcdCgram[(code & 7) * 8 + row] & kCgramRowBits;
}

// Clear Display also brings the display back unshifted, sets the entry mode
// to count up and addresses DDRAM again.
void ClearCharLcd() {
  for (Text& line : CharLcdLines) line.clear();
  CharLcdRow = 0;
  CharLcdColumn = 0;
  CharLcdShift = 0;
  CharLcdIncrement = 1;
  CharLcdCgramMode = 0;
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
  std::fill(std::begin(CharLcdCgram), std::end(CharLcdCgram), uint8_t{0});
  CharLcdCgramAddress = 0;
  CharLcdDisplayOn = 1;
  CharLcdShiftOnWrite = 0;
}
