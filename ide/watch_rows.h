// The three conditional-breakpoint rows of the Command and Breakpoints window:
// what each row watches (a variable, a whole array or a pin), the condition
// that stops the program, the test after each statement, the stop lights and
// the lists of variables and pins the rows offer.
#pragma once
#include <map>
#include <string>

#include "interp/program/text.h"

constexpr int kWatchRowCount = 3;

struct WatchRowState {
  Text Name;
  int Condition = 0;  // 0 none .. 8 falling edge
  Text Target;
  Text PrevText;
  double PrevNumber = 0;
  bool Primed = false;
  bool WasTrue = false;
};

extern WatchRowState WatchRows[kWatchRowCount];
extern bool WatchActive;
extern int WatchStopRow;                     // -1 none
extern std::map<Text, int> WatchPinChoices;  // choice text -> GP
extern Text WatchChoicesText;
extern Text WatchStopMessage;                // the message of the last row that fired

void ReadWatchRows();
// The row (0 to 2) that fired after the statement, or -1; message gets its text.
int TestWatchConditions(Text& message);
// The same for the interpreter's link: row 1 to 3, 0 none (message kept in
// WatchStopMessage).
int TestWatchRowsForLink();
void SetWatchStopLight(int row);
void ResetWatchState();
void RefreshWatchRows();
Text FormatWatchValue(const Text& name);
void DrawWatchHeader();
void DrawWatchStopLights();
void LayoutCommandPanel(int width);
// A control event of the rows (controls 117 to 140); type is the platform's
// ControlEventType as a number.
void WatchControlEvent(int control, int type);
// New / Close File: all three rows emptied.
void ClearWatchRows();

// The leading decimal number of a text ("12abc" 12, "-1.5e2" -150), 0 when
// it starts with none.
double LeadingDecimal(const std::string& text);
double LeadingNumber(const Text& text);

// Test support.
void ResetWatchRowsModel();
