// Drive A: of the simulated Pico is a folder on the PC. Every MMBasic path a
// program, a panel or a window names is mapped into that folder here, so no
// name can reach a file outside it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "interp/text.h"

// The PC path inside the drive A: folder for an MMBasic file name: "A:" may
// lead it, "\" counts as "/", a relative name is resolved against the current
// folder of drive A:, and ".." stops at the root. A name on drive B: raises
// "Drive B: is not simulated (only A:)" and gives the empty text; so does a
// name holding a character the board's file names cannot have (a control
// character or one of * ? < > | "), with "Invalid file name " and the name
// as a program would write it. Without a drive A: folder set, the current
// folder of the process stands for it.
//
// The board's file system ignores case and the PC's does not: a part of the
// name that matches nothing exactly but exactly one entry in another case
// becomes that entry. A name that a symbolic link inside the folder would
// lead out of the folder is refused with an error naming it (empty result).
std::string MapDrivePath(TextView name);

// The absolute MMBasic form of a name: "/" or, for example, /a/b.
Text NormaliseDrivePath(TextView name);

// True when the PC path, with every symbolic link followed (also a dangling
// one), lies inside the drive A: folder.
bool InsideDriveA(const std::string& pcPath);

// The drive A: folder to use when none was chosen: "Drive A" beside the
// executable when that folder exists, else "Vantrel Drive A" in the given
// documents folder.
std::string DefaultDriveAFolder(const std::string& executableFolder, const std::string& documentsFolder);

// "*" and "?" matched without regard to ASCII case (FILES, DIR$).
bool WildcardMatch(TextView pattern, TextView name);

// The names of a folder's entries sorted without regard to case ("." and ".."
// never, nor a symbolic link that leads out of drive A:); false, and no
// entries, when the folder cannot be read.
struct DriveEntry {
  std::string Name;  // UTF-8, as on the disk
  bool IsFolder = false;
  uint64_t Size = 0;
};
bool ListDriveFolder(const std::string& pcFolder, std::vector<DriveEntry>& entries);

// Reads a whole drive A: file (WEB server): false after an error naming it.
bool ReadDriveAFile(TextView name, Text& text);
// Modification time "YYYY-MM-DD hh:mm" of a PC file, "" when it is missing.
std::string DriveAFileDate(const std::string& pcPath);
