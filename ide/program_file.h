// The program the editor holds: its file, and putting text into the editor.
#pragma once
#include <string>

#include "interp/text.h"

extern std::string ProgramPath;  // the open program file, empty when untitled

// The whole editor text with LF line ends.
Text GetCodeText();
// Replaces the editor text.
void SetEditorText(const Text& text);
// Opens a program file into the editor; false (with a message) when it
// cannot be read.
bool LoadProgramFile(const std::string& path);
// Puts a path at the top of the recent files (at most ten).
void AddRecentFile(const std::string& path);
