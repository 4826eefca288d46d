// The main loop's own logic that does not touch a window: how long a pass
// waits, the deferred actions statements leave, and Run / Stop.
#pragma once
#include <cstdint>

#include "interp/run/runctl.h"  // RunDeferredAction, FocusCodeEditorHook

// Set when the user quit while the program was stopped inside a FUNCTION.
extern bool QuitRequested;

// How long the next pass of the main loop may wait for an event, in ms:
// -1 waits without a time-out, 0 takes only an event that is already there.
int MainLoopWaitMs(int64_t now);

// The parts of a pass after the event: real-Pico poll, watchdog, one time
// slice, the deferred action.
void AfterEventWork();

// Simulate > Run / Continue (F5).
void RunCommand();
// Simulate > Stop Program (Shift+F5).
void StopRunCommand();
