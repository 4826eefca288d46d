// The panel's picture as a PNG file.
#pragma once
#include <string>

struct Picture;

// Writes the picture as 8-bit RGB; false (with the reason) when it cannot,
// also when the path holds something other than a regular file (a pipe, a
// device), which is never opened in a way that could wait.
bool WritePicturePng(const std::string& path, const Picture& picture, std::string& reason);
// True when something that is not a regular file is at the path (links
// followed): the driver refuses such a --save-display before the run.
bool NotRegularFile(const std::string& path);
