// Room on drive A:. The folder lies on the PC's disk, so a program could
// fill that disk; every write into the folder asks here first. A run may
// grow the folder by a fixed budget (what it removes counts back), and no
// file a program makes may be larger than the simulated disk.
#pragma once
#include <cstdint>
#include <string>

// What one run may add to drive A:, net of what it deletes or truncates.
constexpr int64_t kDriveABudget = int64_t(64) << 20;
// The budget in force: kDriveABudget, smaller only when the headless driver
// is asked for a smaller one.
extern int64_t DriveABudget;

// What each file or folder costs on top of its bytes: one block of the
// board's file system, so making empty files or folders in a loop also
// meets the budget.
constexpr int64_t kDriveAEntryBytes = 4096;

// The largest file a program may make on drive A: (the disk size).
int64_t LargestDriveAFile();
// What the run may still add (never below 0).
int64_t DriveABudgetLeft();
// The budget belongs to the run the user (or the headless driver) started:
// a RUN, CHAIN or restart that run makes carries what it has used on.
// ResetDriveASpace gives the whole budget back (power-on);
// ResetDriveASpaceForRun does so at a run's start and end unless the run
// that ends asked for the next with CarryDriveASpace(true). The carry holds
// until CarryDriveASpace(false) once the next run has started (or failed to).
void ResetDriveASpace();
void ResetDriveASpaceForRun();
void CarryDriveASpace(bool carry);

// True when a drive A: file may go from oldSize to newSize bytes; otherwise
// "Disk full: ..." is raised. Shrinking always fits.
bool DriveAHasRoom(int64_t oldSize, int64_t newSize);
// The same, and the change is counted (shrinking gives the bytes back).
bool ClaimDriveASpace(int64_t oldSize, int64_t newSize);
// The same for a whole file written at pcPath (replacing what is there; a
// new file costs kDriveAEntryBytes more); a path outside drive A: (the PC's
// own files, the flash folder) is not counted.
bool ClaimDriveAFile(const std::string& pcPath, int64_t newSize);
// The same for a copy of the file at fromPath written at toPath.
bool ClaimDriveACopy(const std::string& fromPath, const std::string& toPath);
// A new folder or empty file at pcPath: kDriveAEntryBytes claimed.
bool ClaimDriveAEntry(const std::string& pcPath);
// An entry removed: its bytes and kDriveAEntryBytes count back.
void ReturnDriveAEntry(int64_t size);
// The size of a plain file (links followed), 0 for anything else.
int64_t DriveAFileSize(const std::string& pcPath);
