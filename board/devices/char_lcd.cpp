// The character LCD: the LCD and I2CLCD statements and the controller model.
#include "board/devices/char_lcd.h"

#include <algorithm>
#include <vector>

#include "board/services.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/values/format.h"
#include "interp/program/parse.h"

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

// Rounding clamps a number argument (line, position, byte, switch) to this
// bound, so any value, infinite or NaN too, gives a whole number; every
// range the statements check lies well inside it.
constexpr int64_t kFarArgument = int64_t(1) << 40;
// Each of the controller's two DDRAM lines holds 40 addresses.
constexpr int kLineAddresses = 40;
constexpr int kFourLineColumns = 20;
constexpr int kCgramRowBits = 0x1F;

int64_t RoundedArg(double value) {
  if (!InInt64Range(value)) return value < 0 ? -kFarArgument : kFarArgument;
  const int64_t v = RoundHalfAway(value);
  return v > kFarArgument ? kFarArgument : (v < -kFarArgument ? -kFarArgument : v);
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

// The cell after one in the address counter's order: along the DDRAM line,
// and from its last place (&H27, &H67) on to the first of the other line
// (&H40, &H00).
void CellAfter(int& row, int64_t& column) {
  int line;
  int64_t place;
  LinePlace(row, column, line, place);
  if (place + 1 < kLineAddresses) CellOfPlace(line, static_cast<int>(place + 1), row, column);
  else CellOfPlace(line ^ 1, 0, row, column);
}

// Set DDRAM Address: in 2-line mode the lines hold &H00-&H27 and &H40-&H67;
// the cell is wherever the display shows that place (off the glass on a
// display narrower than 40, line 3 or 4 from &H14 or &H54 on a 4 x 20). An
// address between the lines (&H28-&H3F, &H68-&H7F) is where the counter
// goes after the line's last place: the start of the other line.
void MoveToAddress(int a) {
  int line = (a & 0x40) ? 1 : 0;
  int place = a & 0x3F;
  if (place >= kLineAddresses) line ^= 1, place = 0;
  CellOfPlace(line, place, CharLcdRow, CharLcdColumn);
  CharLcdCgramMode = 0;
}

// What DDRAM holds at a cell; a blank when nothing was written there.
char16_t CellAt(int row, int64_t column) {
  const Text& cells = CharLcdLines[row];
  return column < static_cast<int64_t>(cells.size()) ? cells[static_cast<size_t>(column)] : u' ';
}

void SetCell(int row, int64_t column, char16_t ch) {
  Text& cells = CharLcdLines[row];
  const size_t at = static_cast<size_t>(column);
  if (cells.size() <= at) cells.resize(at + 1, u' ');
  cells[at] = ch;
}

// The display grows to four lines (for a print on line 3 or 4); what DDRAM
// holds stays at its addresses, which a 4 x 20 display shows elsewhere.
void GrowToFourLines() {
  char16_t ddram[2][kLineAddresses];
  for (int line = 0; line < 2; ++line)
    for (int place = 0; place < kLineAddresses; ++place) {
      int row;
      int64_t column;
      CellOfPlace(line, place, row, column);
      ddram[line][place] = CellAt(row, column);
    }
  int line;
  int64_t place;
  LinePlace(CharLcdRow, CharLcdColumn, line, place);
  CharLcdRows = 4;
  if (CharLcdColumns < kFourLineColumns) CharLcdColumns = kFourLineColumns;
  for (Text& cells : CharLcdLines) cells.clear();
  for (int l = 0; l < 2; ++l)
    for (int p = 0; p < kLineAddresses; ++p) {
      if (ddram[l][p] == u' ') continue;
      int row;
      int64_t column;
      CellOfPlace(l, p, row, column);
      SetCell(row, column, ddram[l][p]);
    }
  CellOfPlace(line, static_cast<int>(place), CharLcdRow, CharLcdColumn);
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

// One character into DDRAM at the address counter, which then counts on
// (up or down, from one line's end to the other's start) and, with S set,
// the display shifts with it.
void WriteDataCharacter(char16_t ch) {
  if (CharLcdCgramMode) {
    WriteCgram(ch);
    CharLcdRedraw = 1;
    return;
  }
  SetCell(CharLcdRow, CharLcdColumn, ch);
  if (CharLcdIncrement) CellAfter(CharLcdRow, CharLcdColumn);
  else CellBefore(CharLcdRow, CharLcdColumn);
  if (CharLcdShiftOnWrite) ShiftDisplay(CharLcdIncrement ? 1 : -1);
  CharLcdRedraw = 1;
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
    CellAfter(CharLcdRow, CharLcdColumn);
  } else {
    CellBefore(CharLcdRow, CharLcdColumn);
  }
}

// ON, OFF, BLINK or a rounded number.
int64_t SwitchValue(CommandArguments& a) {
  if (a.MatchWord(u"ON")) return 1;
  if (a.MatchWord(u"OFF")) return 0;
  if (a.MatchWord(u"BLINK")) return 2;
  return RoundedArg(a.Number());
}

void InitCommand(const Text& word) {
  CommandArguments a;
  if (word == u"LCD") {
    for (int n = 0; n < 6; ++n) {
      if (n > 0 && !a.ExpectComma(u"Use LCD INIT d4, d5, d6, d7, rs, en")) return;
      const int gp = ParsePinArg(a);
      if (gp < 0) return;
      ClaimPin(gp, u"LCD");
    }
    a.ExpectEnd();
  } else {
    a.Number();  // the backpack's I2C address: any display answers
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

// C8, C16, C20 or C40: the width a text is centred in; 0 for any other name.
int CentreWidthOf(TextView name) {
  return name == u"C8" ? 8 : name == u"C16" ? 16 : name == u"C20" ? 20 : name == u"C40" ? 40 : 0;
}

// The print form reads its arguments through the list kept per place; a
// position that starts with a C and is not a name standing alone is read
// from the text, where C8 and the others are told apart.
void PrintForm(const Text& word, const Text& usage, CommandArguments& a) {
  const int64_t line = RoundedArg(a.Number());
  if (ErrorPending || !a.ExpectComma(usage)) return;
  int centreWidth = 0;
  if (const TextView lone = a.LoneWord(); !lone.empty()) {
    centreWidth = CentreWidthOf(lone);
    if (centreWidth != 0) a.PassWord();
  } else if (a.Peek() == u'C' || a.Peek() == u'c' || !a.Kept()) {
    a.ReadTextFromHere();
    const int saved = ParsePos;
    centreWidth = CentreWidthOf(ReadName());
    if (centreWidth == 0) ParsePos = saved;
  }
  int64_t pos = 0;
  if (centreWidth == 0) {
    pos = RoundedArg(a.Number());
    if (ErrorPending) return;
  }
  if (!a.ExpectComma(usage)) return;
  ValueRecord value;
  a.Value(value);
  if (ErrorPending) return;
  Text text = value.Kind() == 1 ? value.Str() : FormatValueForPrint(value);
  // C8, C16, C20 and C40 write the whole width from the line's start: the
  // text centred, blanks on either side (the odd one on the right).
  if (centreWidth != 0) {
    const int64_t before = std::max<int64_t>(0, (centreWidth - static_cast<int64_t>(text.size())) / 2);
    text = Text(static_cast<size_t>(before), u' ') + text;
    if (static_cast<int64_t>(text.size()) < centreWidth) text.resize(static_cast<size_t>(centreWidth), u' ');
    pos = 1;
  }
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
  a.ExpectEnd();
  if (!ErrorPending) CharLcdPrint(line, pos, text);
}

// The usage of LCD or I2CLCD, made once for each.
const Text& LcdUsage(const Text& word) {
  static Text lcd, i2c;
  Text& usage = word == u"LCD" ? lcd : i2c;
  if (usage.empty())
    usage = u"Use " + word + u" INIT ..., " + word + u" line, pos, text$, " + word + u" CLEAR, CLOSE, CMD or DATA";
  return usage;
}

}  // namespace

void LcdCommand(const Text& word, const Text& rest) {
  const Text& usage = LcdUsage(word);
  SetParseText(rest);
  const int start = ParsePos;
  const Text verb = ReadKeptName();
  if (verb == u"INIT") {
    InitCommand(word);
  } else if (verb == u"CLOSE") {
    ExpectKeptEnd();
    if (ErrorPending) return;
    CharLcdActive = 0;
    ShowWindow(false);
  } else if (verb == u"CLEAR") {
    ExpectKeptEnd();
    if (!ErrorPending) ClearCharLcd();
  } else if (verb == u"BACKLIGHT") {
    CommandArguments a;
    const int64_t value = SwitchValue(a);
    if (ErrorPending) return;
    a.ExpectEnd();
    if (ErrorPending) return;
    CharLcdBacklight = value != 0 ? 1 : 0;
    CharLcdRedraw = 1;
  } else if (verb == u"CURSOR") {
    CommandArguments a;
    int64_t flags = SwitchValue(a) & 3;
    if (ErrorPending) return;
    if (a.MatchComma()) {
      if (!a.MatchWord(u"BLINK")) {
        RaiseError(u"Use " + word + u" CURSOR ON | OFF [, BLINK]");
        return;
      }
      flags |= 2;
    }
    a.ExpectEnd();
    if (ErrorPending) return;
    CharLcdCursorFlags = static_cast<int>(flags);
    CharLcdRedraw = 1;
  } else if (verb == u"CMD" || verb == u"DATA") {
    // Every byte is read and checked before the first goes to the display.
    std::vector<int> bytes;
    CommandArguments a;
    do {
      const int64_t byte = RoundedArg(a.Number());
      if (ErrorPending) return;
      if (byte < 0 || byte > 255) {
        RaiseError(u"LCD " + verb + u" value must be 0 to 255");
        return;
      }
      bytes.push_back(static_cast<int>(byte));
    } while (a.MatchComma());
    a.ExpectEnd();
    if (ErrorPending) return;
    for (int byte : bytes) CharLcdWriteByte(byte, verb == u"DATA");
  } else {
    ParsePos = start;
    CommandArguments a;
    PrintForm(word, usage, a);
  }
}

// The print form as the firmware sends it: Set DDRAM Address to the line's
// base (&H00, &H40, &H14, &H54) plus pos - 1, then each character as a data
// byte, so the entry mode and the address counter apply as on the display:
// text past the end of the glass goes on in DDRAM off it, and from &H27 on
// at &H40. Line 3 or 4 makes the display a 4 x 20 one; nothing else changes
// its size.
void CharLcdPrint(int64_t line, int64_t pos, const Text& text) {
  if (line < 1 || line > kCharLcdMaxRows) {
    RaiseError("LCD line must be 1 to 4");
    return;
  }
  if (pos < 1) pos = 1;
  if (line > CharLcdRows) GrowToFourLines();
  static constexpr int kLineBase[kCharLcdMaxRows] = {0x00, 0x40, 0x14, 0x54};
  const int64_t column = std::min<int64_t>(pos - 1, 255);
  if (RowsShareLines() || line <= 2) {
    MoveToAddress(static_cast<int>((kLineBase[line - 1] + column) & 0x7F));
  } else {
    // A 4 x 40 display's lines 3 and 4 are its second controller's.
    CharLcdRow = static_cast<int>(line - 1);
    CharLcdColumn = column % kLineAddresses;
    CharLcdCgramMode = 0;
  }
  for (char16_t ch : text) WriteDataCharacter(ch);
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
  return {CellAt(shownRow, shownColumn), shownRow == CharLcdRow && shownColumn == CharLcdColumn};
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
