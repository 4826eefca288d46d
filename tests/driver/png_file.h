// The panel's picture as a PNG file.
#pragma once
#include <string>

struct Picture;

// Writes the picture as 8-bit RGB; false (with the reason) when it cannot.
bool WritePicturePng(const std::string& path, const Picture& picture, std::string& reason);
