// The main loop's own logic that does not touch a window: how long a pass
// waits, the deferred actions statements leave, and Run / Stop.
#pragma once
#include <cstdint>

// Set when the user quit while the program was stopped inside a FUNCTION.
extern bool QuitRequested;

// How long the next pass of the main loop may wait for an event, in ms:
// -1 waits without a time-out, 0 takes only an event that is already there.
int MainLoopWaitMs(int64_t now);

// Carries out and clears the one pending DeferredAction.
void RunDeferredAction();

// The parts of a pass after the event: real-Pico poll, watchdog, one time
// slice, the deferred action.
void AfterEventWork();

// Simulate > Run / Continue (F5).
void RunCommand();
// Simulate > Stop Program (Shift+F5).
void StopRunCommand();

// The hook that brings the code editor forward for EDIT (the window code
// sets it; without windows it does nothing).
using EditorFocusHook = void (*)();
extern EditorFocusHook FocusCodeEditorHook;
