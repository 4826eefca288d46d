#include "board/storage/drive_space.h"

#include <sys/stat.h>

#include "board/storage/drive_a.h"
#include "interp/mminfo.h"
#include "interp/parse.h"

int64_t DriveABudget = kDriveABudget;

namespace {
// Bytes this run has added to drive A: so far; below 0 after it removed more
// than it wrote.
int64_t DriveAAdded = 0;
// Set while a run hands its use of the budget on to the next.
bool Carried = false;
}  // namespace

int64_t LargestDriveAFile() { return DriveSizeBytes(); }

int64_t DriveABudgetLeft() { return DriveAAdded >= DriveABudget ? 0 : DriveABudget - DriveAAdded; }

void ResetDriveASpace() {
  DriveAAdded = 0;
  Carried = false;
}

void ResetDriveASpaceForRun() {
  if (!Carried) DriveAAdded = 0;
}

void CarryDriveASpace(bool carry) { Carried = carry; }

bool DriveAHasRoom(int64_t oldSize, int64_t newSize) {
  if (newSize <= oldSize) return true;
  if (newSize > LargestDriveAFile()) {
    RaiseError(u"Disk full: a file on drive A: may hold at most " + IntToText(LargestDriveAFile()) + u" bytes");
    return false;
  }
  if (newSize - oldSize > DriveABudgetLeft()) {
    RaiseError(u"Disk full: a run may add at most " + IntToText(DriveABudget) + u" bytes to drive A:");
    return false;
  }
  return true;
}

bool ClaimDriveASpace(int64_t oldSize, int64_t newSize) {
  if (!DriveAHasRoom(oldSize, newSize)) return false;
  DriveAAdded += newSize - oldSize;
  return true;
}

int64_t DriveAFileSize(const std::string& pcPath) {
  struct stat st {};
  return ::stat(pcPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? int64_t(st.st_size) : 0;
}

bool ClaimDriveAFile(const std::string& pcPath, int64_t newSize) {
  if (!InsideDriveA(pcPath)) return true;
  struct stat st {};
  const bool isNew = ::lstat(pcPath.c_str(), &st) != 0;
  const int64_t oldSize = DriveAFileSize(pcPath);
  if (!ClaimDriveASpace(oldSize, newSize)) return false;
  if (!isNew || ClaimDriveASpace(0, kDriveAEntryBytes)) return true;
  ClaimDriveASpace(newSize, oldSize);  // nothing is written: the bytes count back
  return false;
}

bool ClaimDriveAEntry(const std::string& pcPath) {
  return !InsideDriveA(pcPath) || ClaimDriveASpace(0, kDriveAEntryBytes);
}

void ReturnDriveAEntry(int64_t size) { ClaimDriveASpace(size + kDriveAEntryBytes, 0); }

bool ClaimDriveACopy(const std::string& fromPath, const std::string& toPath) {
  return ClaimDriveAFile(toPath, DriveAFileSize(fromPath));
}
