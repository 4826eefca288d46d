// The console's text: its lines, the pending partial line, the PRINT @ row
// target, the key queue and the waiting INPUT. Every producer of console text
// writes through these operations; the console window mirrors the lines
// through the IDE link.
#pragma once
#include "interp/text.h"

constexpr int kConsoleMaxLines = 2000;

extern Text PendingOutput;     // a PRINT ended with ";" or "," leaves text here
extern int PendingBack;        // backspaces put its cursor this many characters before its end
extern int ConsoleRowTarget;   // row the next ConsoleWrite overwrites, -1 none
extern Text ConsoleRowText;    // that row's text when it became the target
extern Text KeyQueue;          // characters typed for the running program
extern Text InputVariableList; // the waiting INPUT's variable list
extern bool InputIsLine;       // it is LINE INPUT
extern Text InputPromptLine;   // the console line the INPUT printed, up to its cursor
extern int InputPromptRow;     // the console row it stands on
extern bool ConsoleShown;

// Text written over a console row: what stood past its end stays.
Text OverRow(TextView text, TextView old);
// Writes text into a line being built at its cursor, `back` characters
// before its end: a backspace (CHR$(8)) moves the cursor back one character,
// any other character overwrites the one at the cursor or is appended.
void PutLineText(Text& line, int& back, TextView text);
// PutLineText on the pending line.
void PutPendingText(TextView text);
// The column (from 0) of the pending line's cursor.
int PendingColumn();

// The line a console PRINT is building while its items are worked out, and
// its cursor's distance from the end; both null outside such a PRINT.
struct PrintLine {
  const Text* Line = nullptr;
  const int* Back = nullptr;
};
extern PrintLine PrintBeingBuilt;
// The console cursor's column (from 0) as POS and MM.HPOS see it: inside a
// PRINT, after the items it has put out already.
int CursorColumn();

void ConsoleWrite(TextView text);
void AddOutputLine(TextView text);
void FlushConsoleOutput();
void ConsolePrintNow(TextView text);
void ConsolePrintLines(int fileNumber, TextView text);
void SetConsoleRow(int row);
void ClearConsole();
void ShowConsole(bool visible);
// Starts the console afresh: no lines, no pending text, no row target.
void StartConsoleAfresh();

int ConsoleLineCount();
Text ConsoleLine(int row);  // empty text for a row that does not exist
void SetConsoleLine(int row, TextView text);
// The whole console text, lines joined by CR LF.
Text ConsoleAllText();

// Test support.
void ResetConsoleModel();
