// The Pico window's board picture and the main window's Pins in use list,
// drawn from the pin table (window code: built into the GUI library).
#pragma once

#include "interp/program/text.h"

// Makes every pin change redraw the picture and the list.
void InstallPicoWindow();
// Pin views: the Pins in use list rebuilt, then the picture redrawn.
void RefreshPinViews();
void DrawPicoBoard();
// Start-up lays the windows out several times before any is painted: while
// held, DrawPicoBoard lays the picture out (and widens the window for it) but
// draws nothing; letting go draws it once if a drawing was held back.
void HoldPicoBoardDrawing(bool hold);
// A mouse event of the board picture's canvas: type is the platform's
// ControlEventType as an int, x and y canvas pixels.
void PicoCanvasEvent(int type, int x, int y);
// The 60 ms timer: shows a tip once a pin has been hovered for a second.
void PicoTipTimer();
// The custom LED colours changed elsewhere (Options > Reset Pin Colours).
void ResetPinColours();
// A finished line for the Pico Device window's Activity list (LogActivity's
// writer, installed by InstallPicoWindow).
void AppendActivityLine(const Text& line);
