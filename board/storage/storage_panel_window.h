// The storage panel of the Pico Device window: its lists and buttons.
#pragma once

void InstallStoragePanelWindow();
// The PC's real dialogs behind the transfers and the UF2 copy.
void InstallPcDialogs();
