// The Pulse / Distance window's behaviour (the window is made at start-up):
// its sliders and boxes set what PULSIN( ) and DISTANCE( ) read.
#pragma once

// Sets the window's handler and the model's readout refresh.
void InstallPulseWindow();
// Shows (restored, readouts refreshed) or hides the window, then the menu ticks.
void ShowPulseWindow(bool show);
// The two readouts and the last-reading line, from the model.
void UpdateSensorReadout();
