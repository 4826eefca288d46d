// Drive A: of the simulated Pico is a folder on the PC. Every MMBasic path a
// program names is mapped into that folder here, so no program can reach a
// file outside it.
#pragma once
#include <string>

#include "interp/text.h"

// The PC path inside the drive A: folder for an MMBasic file name: "A:" may
// lead it, "\" counts as "/", a relative name is resolved against the current
// folder of drive A:, and ".." stops at the root. A name on drive B: raises
// "Drive B: is not simulated (only A:)" and gives the empty text. Without a
// drive A: folder set, the current folder of the process stands for it.
std::string MapDrivePath(TextView name);

// The drive A: folder to use when none was chosen: "Drive A" beside the
// executable when that folder exists, else "Vantrel Drive A" in the given
// documents folder.
std::string DefaultDriveAFolder(const std::string& executableFolder, const std::string& documentsFolder);
