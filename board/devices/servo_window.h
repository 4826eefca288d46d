// The Servos window: one dial per pin that drives a servo, redrawn when a
// position, the set of servo pins or the canvas size changes.
#pragma once
#include <string>

// Sets the window's handler and its redraw timer (the window is made at
// start-up).
void InstallServoWindow();
void SetServoWindow(bool show);
// Redraws when the window is shown and its signature changed.
void UpdateServoWindow();
// "GP:position|" for every servo pin, then the canvas width "x" height.
std::string ServoWindowSignature();
