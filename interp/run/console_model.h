// The console's text: its lines, the pending partial line, the PRINT @ row
// target, the key queue and the waiting INPUT. Every producer of console text
// writes through these operations; the console window mirrors the lines
// through the IDE link.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "interp/program/text.h"

constexpr int kConsoleMaxLines = 2000;
// A console line holds at most this many characters: longer output wraps
// onto the next line, as a terminal's scroll-back keeps it, so 2,000 lines
// are at most about 2 million characters however long a line the program
// prints.
constexpr int kConsoleMaxLineLength = 1024;

// Calls put with each part of at most kConsoleMaxLineLength characters that
// a text wraps into, first to last; an empty text is one empty part.
template <typename Put>
void ForEachConsoleRow(TextView text, Put&& put) {
  size_t at = 0;
  do {
    put(text.substr(at, kConsoleMaxLineLength));
    at += kConsoleMaxLineLength;
  } while (at < text.size());
}

extern Text PendingOutput;     // a PRINT ended with ";" or "," leaves text here

// How the terminal's colour and reverse codes (ESC[...m) show characters:
// one of the 8 VT100 colours (0 black to 7 white) or -1 for the console's
// own, reverse swapping the two, bold as the bright colour.
struct ConsoleAttr {
  int8_t Fore = -1;
  int8_t Back = -1;
  bool Reverse = false;
  bool Bold = false;
  bool Plain() const { return Fore < 0 && Back < 0 && !Reverse && !Bold; }
  bool operator==(const ConsoleAttr&) const = default;
};
// Characters Start to Start + Length - 1 of a row shown with Attr. A row
// holds a list of them in column order only where it has such characters:
// plain rows have none.
struct ConsoleSpan {
  int Start = 0;
  int Length = 0;
  ConsoleAttr Attr;
  bool operator==(const ConsoleSpan&) const = default;
};
using ConsoleSpans = std::vector<ConsoleSpan>;
// Characters start to end - 1 take attr (plain: they lose any they had).
void PaintSpans(ConsoleSpans& spans, int start, int end, const ConsoleAttr& attr);
// The spans' parts within columns from to to - 1, moved to start at 0.
ConsoleSpans SpansIn(const ConsoleSpans& spans, int from, int to);
// The spans of a row a text (with its spans) is written over, as OverRow
// leaves the row rowLength characters long.
ConsoleSpans OverRowSpans(const ConsoleSpans& text, int textLength, const ConsoleSpans& old, int rowLength);
// ForEachConsoleRow, put getting each part's share of the text's spans too.
template <typename Put>
void ForEachConsoleRowSpans(TextView text, const ConsoleSpans& spans, Put&& put) {
  ForEachConsoleRow(text, [&](TextView row) {
    if (spans.empty()) {
      put(row, spans);
      return;
    }
    const int from = static_cast<int>(row.data() - text.data());
    put(row, SpansIn(spans, from, from + static_cast<int>(row.size())));
  });
}
// The attributes the next text printed takes (ESC[...m sets them).
extern ConsoleAttr ConsoleAttribute;
// Acts on the numbers of an ESC[...m sequence.
void SetConsoleAttribute(const int* params, int count);
extern ConsoleSpans PendingSpans;  // the pending line's
// What PRINT sent for the pending line as it was sent, backspaces and
// carriage returns kept, when that differs from the line's text (empty
// otherwise).
extern Text PendingSent;
extern int PendingBack;        // backspaces put its cursor this many characters before its end
extern int ConsoleRowTarget;   // row the next ConsoleWrite overwrites, -1 none
extern Text ConsoleRowText;    // that row's text when it became the target
extern Text KeyQueue;          // characters typed for the running program
extern uint64_t EmptyKeyReads; // INKEY$ calls that found KeyQueue empty
extern Text InputVariableList; // the waiting INPUT's variable list
extern bool InputIsLine;       // it is LINE INPUT
extern Text InputPromptLine;   // the console line the INPUT printed, up to its cursor
extern int InputPromptRow;     // the console row it stands on
extern int InputStatement;     // the statement of the waiting INPUT
extern bool ConsoleShown;

// Text written over a console row: what stood past its end stays.
Text OverRow(TextView text, TextView old);
// A tab (CHR$(9)) moves the console's cursor to the next column that is a
// multiple of this, as a terminal's tab stops do. A console row is a whole
// number of tab stops wide, so a tab never passes the row's end: the last
// one stops at it, and what follows goes on in the next row.
constexpr int kConsoleTabWidth = 8;
static_assert(kConsoleMaxLineLength % kConsoleTabWidth == 0);
inline size_t NextTabStop(size_t column) { return (column / kConsoleTabWidth + 1) * kConsoleTabWidth; }
// Writes text into a line being built at its cursor, `back` characters
// before its end: a backspace (CHR$(8)) moves the cursor back one character,
// a carriage return (CHR$(13)) back to the line's start (a CR LF pair stays
// text), a tab to the next tab stop (over what stands there, or adding
// blanks past the end), any other character overwrites the one at the
// cursor or is appended.
void PutLineText(Text& line, int& back, TextView text);
// Whether the text holds a backspace, a carriage return or a tab, which move
// the cursor (one pass, as PRINT's every item is looked at).
bool MovesCursor(TextView text);
// PutLineText on the pending line (PendingSent following what was sent),
// then PendingLineChanged.
void PutPendingText(TextView text);
// After the pending line changed: the first output of a run shows the
// console, and a line grown past kConsoleMaxLineLength wraps (its full lines
// are written, the rest stays pending).
void PendingLineChanged();
// Where the pending text would stand if its line ended now, and how that row
// would read: the row a PRINT @ left it on (written over what stands there),
// else a new last line (row == ConsoleLineCount()). False when none is pending.
bool PendingRow(int& row, Text& text);
// The column (from 0) of the pending line's cursor.
int PendingColumn();

// The line a console PRINT is building while its items are worked out, and
// its cursor's distance from the end; both null outside such a PRINT. A
// PRINT in a FUNCTION that an item calls puts the line so far on the console
// first and leaves the line as the console then stands.
struct PrintLine {
  Text* Line = nullptr;
  int* Back = nullptr;
};
extern PrintLine PrintBeingBuilt;
// The console cursor's column (from 0) as POS and MM.HPOS see it: inside a
// PRINT, after the items it has put out already.
int CursorColumn();

// A VT100 control sequence the console acts on (ESC [ params final): the
// letter that ends it, whether it began "ESC [ ?", and its numbers (-1 for
// one left out).
struct TerminalSequence {
  char16_t Final = 0;
  bool Private = false;
  int Count = 0;
  int Params[4] = {-1, -1, -1, -1};
  // The n-th number (from 0), or the default when it was left out or is 0
  // where 0 means the default.
  int Param(int n, int fallback) const { return n < Count && Params[n] > 0 ? Params[n] : fallback; }
};
// Reads console text for escape sequences: the plain parts between them go
// to plain, each complete "ESC [" sequence to sequence; any other escape
// sequence is dropped. A sequence cut at the end of the text is kept and
// completed by the next text written.
void ReadTerminalText(TextView text, const std::function<void(TextView)>& plain,
                      const std::function<void(const TerminalSequence&)>& sequence);
// Whether console text needs ReadTerminalText: it holds an ESC, or an
// earlier text ended inside a sequence.
bool HasTerminalCodes(TextView text);
// Whether console text is written as it stands: it holds no backspace,
// carriage return, tab or ESC and no earlier text ended inside a sequence
// (one pass, as PRINT's every item is looked at).
bool PlainConsoleText(TextView text);
// Whether the program asked the console to hide its cursor (ESC[?25l).
extern bool ConsoleCursorHidden;

// While a line is appended to the console: the row continues the one before
// it (a line longer than a row goes on in the next), and what the program
// sent for the line as it was sent when that differs from its text (empty
// otherwise). A capture of the console's output (the headless runner) joins
// continued rows and writes the sent text, as a board's serial port would
// carry them.
bool ConsoleRowContinues();
const Text& ConsoleLineSent();

void ConsoleWrite(TextView text, const ConsoleSpans& spans = {});
void AddOutputLine(TextView text);
void FlushConsoleOutput();
// Writes the pending line as a finished line, an empty one too.
void EndPendingLine();
void ConsolePrintNow(TextView text);
void ConsolePrintLines(int fileNumber, TextView text);
void SetConsoleRow(int row);
void ClearConsole();
void ShowConsole(bool visible);
// Starts the console afresh: no lines, no pending text, no row target.
void StartConsoleAfresh();
// A run starts: the first text it writes to the console shows the console.
void ConsoleRunStarting();

int ConsoleLineCount();
Text ConsoleLine(int row);  // empty text for a row that does not exist
// A row's spans (none for a row that does not exist).
const ConsoleSpans& ConsoleLineSpans(int row);
void SetConsoleLine(int row, TextView text);
// The whole console text, lines joined by CR LF.
Text ConsoleAllText();

// Test support.
void ResetConsoleModel();
