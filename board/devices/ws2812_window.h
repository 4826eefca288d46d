// The WS2812 LEDs window's behaviour (the window is made at start-up).
#pragma once

// Sets the window's handler, the model's redraw hook and the refresh timer.
void InstallWs2812Window();
// Shows (and redraws) or hides the window, then the menu ticks.
void ShowWs2812Window(bool on);
