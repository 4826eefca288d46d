// Options > Drive A: the PC folder that stands for the simulated Pico's
// drive A:, chosen by the user, from the recent list or the default one.
#pragma once
#include <string>

// The default drive A: folder ("Drive A" beside the program, else in the
// user's documents folder).
std::string DefaultDriveAPath();
// Makes the folder drive A:. An empty folder means the default one; the
// program's own folder, or one holding a "commands" folder, is replaced by
// its "Drive A" subfolder. A chosen folder is kept in the settings and at
// the front of the recent list; the status bar names it.
void SetDriveAFolder(const std::string& folder);
// The folder chooser, starting at the drive A: folder now.
void ChooseDriveAFolder();
