// Room on drive A:. The folder lies on the PC's disk, so a program could
// fill that disk; every write into the folder asks here first. A run may
// grow the folder by a fixed budget, and no file a program makes may be
// larger than the simulated disk.
//
// The rule: the budget counts what the run adds to the drive's total, each
// file counted once by its identity on the disk (device and inode), however
// many names or file numbers reach it. A file grows only by a write, charged
// against the size the run knows it by: the file's own size, or, while file
// numbers hold it, the one size they share (so emptying it through one
// number cannot let another write the same bytes again uncharged). A new
// file or folder costs one block. What the run removes counts back only
// when its bytes are really freed: emptying a file, or taking away the last
// name of a file that no file number holds (else when the last number lets
// it go). Taking away one of several names frees nothing and counts
// nothing. What other processes do to the folder is not the run's to count.
#pragma once
#include <sys/stat.h>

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
// True when a whole file may be written: newSize no more than the largest
// file, and what it adds (a new one's block too) within what is left;
// otherwise "Disk full: ..." is raised. Nothing is counted.
bool DriveAHasRoomForFile(bool isNew, int64_t oldSize, int64_t newSize);
// The same as DriveAHasRoom, and the change is counted (shrinking gives the bytes back).
bool ClaimDriveASpace(int64_t oldSize, int64_t newSize);
// Bytes counted whether or not they fit: what was given back for a file
// that turned out to live on (another process linked it meanwhile).
void ChargeDriveASpace(int64_t bytes);
// A new folder or empty file: kDriveAEntryBytes claimed.
bool ClaimDriveAEntry();
// A folder removed: its block counts back.
void ReturnDriveAEntry();
// The size of a plain drive A: file (links inside the drive followed), 0
// for anything else.
int64_t DriveAFileSize(const std::string& pcPath);

// The bytes the regular files of the drive's folder tree take (a link
// inside the drive counts its file's size, one that leads out nothing). The
// tree is walked from descriptors, one folder open at a time, so its memory
// grows only a little with the depth; each size is read from the folder's
// descriptor, never again by a path another process could swap. The walk
// checks in as long work does: Stop or a time-out ends it with what it has
// counted (and the error raised).
int64_t DriveAUsedBytes();

// Files held open by file numbers, one record per file. Hold gives the
// record's number (the size starts as the file's own when no number held it
// yet); Release is called with the descriptor before the number closes it.
int HoldDriveAFile(const struct stat& st);
int64_t& HeldDriveASize(int held);
void ReleaseDriveAFile(int held, int fd);
// The size the budget knows a file by, and a new one for it (after the run
// emptied or rewrote it whole).
int64_t KnownDriveASize(const struct stat& st);
void SetKnownDriveASize(const struct stat& st, int64_t size);
// True when a file number holds the file.
bool DriveAFileHeld(const struct stat& st);
// After a name of a file went (KILL, a name replaced) with a descriptor of
// that file: when no name is left and no file number holds it, its bytes
// and block count back. True when they did.
bool CreditDriveAFileIfGone(int fd);
