// The command box: one line typed at the MMBasic prompt runs at once, against
// the current variables, whether a program runs, waits, is paused or not.
#pragma once
#include "interp/program/text.h"

extern bool CommandBoxActive;       // a command-box line is running
extern bool CommandBoxStartedIdle;  // ...and it began with no program running

// Statements a command-box line may not start with longer than this many
// statements of a called SUB before it is stopped.
constexpr int kCommandBoxStatementLimit = 2000001;

// Runs one typed line (echoed to the console; errors shown there).
void RunImmediateCommand(TextView line);
// A timed wait a statement of the running line began (PAUSE in a single-line
// IF's part, say) is waited out before the line goes on.
void WaitOutTimedWait();
// True for the words that need the program around them (exact upper case).
bool IsBlockKeyword(TextView word);

// Test support.
void ResetCommandBox();
