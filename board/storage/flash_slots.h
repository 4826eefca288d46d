// The three flash slots and the library of the simulated Pico: text files in
// the Flash folder beside the settings, so they outlive the application and
// do not depend on drive A: or the open project.
#pragma once
#include <string>

#include "interp/program/text.h"

constexpr int kFlashSlots = 3;

std::string FlashSlotPath(int n);
std::string LibraryFilePath();
// Slot 3 is taken while a library exists; otherwise a slot is in use when its
// file exists (an empty file too).
bool FlashSlotInUse(int n);
// Writes LibraryText to library.bas (deletes it when empty); false after
// raising "Cannot write the library".
bool SaveLibraryFile();
// Lines separated by LF; a final LF ends the last one, an empty text has 0.
int CountTextLines(TextView text);
