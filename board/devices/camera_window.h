// The Camera window: what the camera sees, the red box to drag, the choice
// of the test scene or a picture, and the camera's status.
#pragma once

// Sets the model's hooks and the window's handler (the window itself is made
// when first needed).
void InstallCameraWindow();
// Makes the window when needed, shows it and refreshes it.
void OpenCameraWindow();
// Draws the camera picture over the picture area: at most every 100 ms
// unless forced, and only while the window is shown.
void RefreshCameraWindow(bool force);
