// The console's text: its lines, the pending partial line, the PRINT @ row
// target, the key queue and the waiting INPUT. Every producer of console text
// writes through these operations; the console window mirrors the lines
// through the IDE link.
#pragma once
#include "interp/text.h"

constexpr int kConsoleMaxLines = 2000;

extern Text PendingOutput;     // a PRINT ended with ";" or "," leaves text here
extern int ConsoleRowTarget;   // row the next ConsoleWrite overwrites, -1 none
extern Text ConsoleRowText;    // that row's text when it became the target
extern Text KeyQueue;          // characters typed for the running program
extern Text InputVariableList; // the waiting INPUT's variable list
extern bool InputIsLine;       // it is LINE INPUT
extern Text InputPromptLine;   // the console line the INPUT printed
extern bool ConsoleShown;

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
