// The driver's side of the pretend network: a replayed log feeds the program,
// and the logs and the browser's replies can be written after the output.
#pragma once
#include <iostream>
#include <string>

// Reads the replay file (a relative path counts from the program's folder)
// and starts it; false with a message when it cannot be read (as in the
// Network Messages window, only a regular file of at most 64 MB is).
bool StartDriverReplay(const std::string& path, const std::string& programPath);
// Copies the files of a folder (relative paths count from the program's
// folder) into drive A: before the run; false when the folder is missing.
bool SeedDriveA(const std::string& folder, const std::string& programPath, const std::string& driveA);
// Records what the browser shows from now on.
void RecordBrowserReplies();
// Sends the replay lines that are due.
void DriverNetTick();
void WriteNetDump(std::ostream& out);
