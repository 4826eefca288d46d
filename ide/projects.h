// Projects: a folder with a project file (named after the folder, extension
// .picoproj) naming the main program and the project's own drive A: folder.
#pragma once
#include <string>

extern std::string ProjectPath;  // the open project file; empty = none

// The project's folder with a trailing "/", or empty without a project.
std::string ProjectFolder();
// The part of path after ProjectFolder when it starts with it, else empty.
std::string RelativeToProjectFolder(const std::string& path);
// Opens a project file; false when it does not exist.
bool OpenProject(const std::string& path, bool loadMain);
// Writes the open program's place into the project file's Main key.
void SaveProjectFile();
void NewProject();
void ChooseProject();
void CloseProject();
