// Holding the program under the user's control: breakpoints on editor lines,
// the current-line marks, Pause / Break / Continue, the three step commands,
// the stop inside a FUNCTION that an expression is evaluating, and taking over
// code edits made while the program is paused.
#pragma once
#include <cstdint>

#include "platform/platform.h"

namespace plat {
class ScintillaView;
}

// Step kinds (StepRequest) and the state of a step under way.
enum StepRequest { kStepNone = 0, kStepOver = 2, kStepInto = 3, kSkipLine = 4 };
extern int StepMode;          // 0, kStepOver or kStepInto while a step is under way
extern int StepStartLine;     // source line the step began on
extern int StepStartDepth;    // ScopeLevel when the step began
extern int64_t PauseTimeLeft; // ms of a timed wait left when the program was paused
extern int FunctionStopDepth; // stop-inside-FUNCTION event loops in progress
extern int MarkedLine;        // source line carrying the current-line marks, 0 none

// Breakpoints (markers 0 and 1 of the code editor).
bool HasBreakpointMarker(int sourceLine);
// The stop test the interpreter asks: never while a command-box line runs.
bool LineHasBreakpoint(int sourceLine);
// False while no breakpoint was ever set in this editor: no line can have one.
bool AnyBreakpoints();
// The one way a breakpoint is put on a line (0-based) of the code editor.
void AddBreakpointMarkers(plat::ScintillaView* ed, int line0);
bool CanHaveBreakpoint(int sourceLine);
void ToggleBreakpoint(int sourceLine);
void ClearLineMarkers();
void ClearErrorMarks();
int BreakpointMenuLine();
void ShowBreakpointMenu();
void ClearBreakpointCommand();
void ClearAllBreakpointsCommand();

// Current-line marks.
void MarkCurrentLine(int sourceLine);
void ShowCurrentStatement(int statement);

// Run control. PauseProgram and ContinueRun give 0 when they acted.
int PauseProgram();
int ContinueRun();
void BreakOrContinue();
void StepProgram(int kind);
bool StepFinished();
bool ApplyEditsWhilePaused();

// The interpreter's event pump: while the program is paused inside a FUNCTION
// it waits for one event without a time-out and handles it; otherwise it
// handles only what is already waiting. A quit sets QuitRequested.
void DebuggerPumpEvents();
// Who handles a pumped event (the application's dispatcher by default).
using DebuggerEventHandler = bool (*)(const plat::Event&);
extern DebuggerEventHandler PumpEventHandler;

// Sets the code editor's hooks into the debugger and the variable views.
void InstallDebugger();
// Test support: every global of the debugger back to its start value.
void ResetDebugger();
