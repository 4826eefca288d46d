// The console window's own operations: its toolbar (clear, copy, save, font,
// colours), word wrap, the input line's keys, the log fonts of two tool
// windows, and the command box with its history.
#pragma once
#include <string>

#include "interp/program/text.h"

extern int CommandHistoryPos;  // -1 = the empty line

// Font numbers of the console output and the two log controls.
constexpr int kConsoleFontNumber = 5;
constexpr int kLogFontFirst = 170;  // + tool index

void ClearConsoleCommand();
void CopyAllConsole();
void CopyConsoleSelection();
void SaveConsoleText();
// Writes the console text to a file; filterIndex 0 (text files) adds ".txt"
// to a name without extension. False (with a message) when it cannot.
bool SaveConsoleTextAs(std::string path, int filterIndex);
// The text Save and Copy All give: the lines and the pending partial line.
Text ConsoleTextForSaving();
void ChooseConsoleFont();
void ApplyConsoleFont();
// The colours pop-up menu's items 216 to 221.
void ChooseConsoleColours(int item);
void ApplyConsoleColours();
void ApplyConsoleWordWrap();
void ConsoleWrapBoxClicked();
void ConsoleOnTopBoxClicked();

// The output area mirrors the console's lines one for one (a line break
// inside a console line is shown as a space).
// A new last line: appended, and the view scrolls to it unless scroll is
// false (the empty lines a row write adds below the end).
void ShowAppendedConsoleLine(const Text& line, bool scroll = true);
// A rewritten row (PRINT @, an INPUT answer): only that line changes and the
// view stays where it is.
void ShowChangedConsoleRow(int row, const Text& line);
// The oldest line left the console; the console was emptied.
void ShowDroppedConsoleLine();
void ShowClearedConsole();
// The pending text (a PRINT that ended with ";" or ",") shown where its line
// will stand, on a line of its own below the rest or over the row a PRINT @
// left it on, until the line is written. Called on the IDE's 60 ms timer, so
// PRINT in a tight loop costs no window work.
void ShowPendingConsoleText();
// The program's cursor as a block in the output area, where its next text
// goes, while a program runs and has not hidden it (ESC[?25l); on the same
// timer.
void ShowConsoleCursor();

// The input line and the console's keys.
void ConsoleInputChanged();
void ConsoleEnterKey();
void ConsoleEscKey();
void ConsoleCtrlCKey();

// Log fonts of the Serial Terminal (index 1) and the I2C Devices window (2).
void ApplyLogFont(int toolIndex);
void ChooseWindowFont(int toolIndex);
// A font's character cell (8 x 16 when the font does not exist).
void MeasureFontCell(int font, int& width, int& height);
// Sizes the Serial Terminal and I2C Devices windows (and, when asked, the
// console) for 80 columns of their fonts; positions stay.
void FitWindowsToFonts(bool console);
// One of those windows (the console, the Serial Terminal or I2C Devices).
void FitWindowToFont(int window);

// The command box.
void SubmitCommandBox();
void CommandHistoryMove(int direction);
void FillCommandHistory();
// The history rule alone: the line goes to the front, once, at most 20 kept.
void AddToCommandHistory(const std::string& line);

// Test support.
void ResetConsoleWindow();
