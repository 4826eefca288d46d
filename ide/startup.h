// The whole life of the application: start-up in its fixed order, the main
// loop, and shutdown.
#pragma once

// Start-up up to the main loop. False when the main window cannot be opened
// (nothing is shown and nothing will be saved).
bool StartIde(int argc, char** argv);
// One pass of the main loop: wait for an event, handle it, then the time
// slice and the deferred action. True when the loop is to end.
bool MainLoopPass();
// Passes until the user quits.
void RunMainLoop();
// Saves the settings (when start-up got as far as the windows) and frees
// every window.
void ShutdownIde();
// Start-up, main loop and shutdown; the process's exit code.
int MainProgram(int argc, char** argv);
