// The GPS window's behaviour: the fix typed in, the status and the movement
// timer.
#pragma once

// Makes the (hidden) window, sets its handler, timer and the model's refresh.
void InstallGpsWindow();
void ShowGpsWindow(bool show);
