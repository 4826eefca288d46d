// The console window's side of the real-Pico monitor: the "Monitor
// real-world device" box, the keys sent to the Pico and the console's look
// while it monitors.
#pragma once

void InstallMonitorWindow();
