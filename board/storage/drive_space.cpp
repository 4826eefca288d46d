#include "board/storage/drive_space.h"

#include <sys/stat.h>

#include <vector>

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

struct HeldFile {
  dev_t Dev = 0;
  ino_t Ino = 0;
  int64_t Size = 0;
  int Holders = 0;  // 0: the record is free
};
// At most one record per open file number, so this stays tiny.
std::vector<HeldFile> Held;

HeldFile* FindHeld(const struct stat& st) {
  for (HeldFile& h : Held)
    if (h.Holders > 0 && h.Dev == st.st_dev && h.Ino == st.st_ino) return &h;
  return nullptr;
}

void RaiseBudgetFull() {
  RaiseError(u"Disk full: a run may add at most " + IntToText(DriveABudget) + u" bytes to drive A:");
}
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
  if (newSize - oldSize <= DriveABudgetLeft()) return true;
  RaiseBudgetFull();
  return false;
}

bool DriveAHasRoomForFile(bool isNew, int64_t oldSize, int64_t newSize) {
  if (newSize > LargestDriveAFile()) return DriveAHasRoom(0, newSize);
  if (newSize - oldSize + (isNew ? kDriveAEntryBytes : 0) <= DriveABudgetLeft()) return true;
  RaiseBudgetFull();
  return false;
}

bool ClaimDriveASpace(int64_t oldSize, int64_t newSize) {
  if (!DriveAHasRoom(oldSize, newSize)) return false;
  DriveAAdded += newSize - oldSize;
  return true;
}

void ChargeDriveASpace(int64_t bytes) { DriveAAdded += bytes; }

bool ClaimDriveAEntry() { return ClaimDriveASpace(0, kDriveAEntryBytes); }

void ReturnDriveAEntry() { DriveAAdded -= kDriveAEntryBytes; }

int64_t DriveAFileSize(const std::string& pcPath) {
  struct stat st {};
  return StatDriveEntry(pcPath, st, true) && S_ISREG(st.st_mode) ? int64_t(st.st_size) : 0;
}

int HoldDriveAFile(const struct stat& st) {
  if (HeldFile* h = FindHeld(st)) {
    ++h->Holders;
    return int(h - Held.data());
  }
  for (HeldFile& h : Held) {
    if (h.Holders == 0) {
      h = {st.st_dev, st.st_ino, int64_t(st.st_size), 1};
      return int(&h - Held.data());
    }
  }
  Held.push_back({st.st_dev, st.st_ino, int64_t(st.st_size), 1});
  return int(Held.size() - 1);
}

int64_t& HeldDriveASize(int held) { return Held[size_t(held)].Size; }

void ReleaseDriveAFile(int held, int fd) {
  if (held < 0 || size_t(held) >= Held.size() || Held[size_t(held)].Holders == 0) return;
  HeldFile& h = Held[size_t(held)];
  if (--h.Holders > 0) return;
  // The last number lets go of a file whose names were all taken away: its
  // bytes are freed now.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_nlink == 0) DriveAAdded -= h.Size + kDriveAEntryBytes;
}

int64_t KnownDriveASize(const struct stat& st) {
  const HeldFile* h = FindHeld(st);
  return h != nullptr ? h->Size : int64_t(st.st_size);
}

void SetKnownDriveASize(const struct stat& st, int64_t size) {
  if (HeldFile* h = FindHeld(st)) h->Size = size;
}

bool DriveAFileHeld(const struct stat& st) { return FindHeld(st) != nullptr; }

bool CreditDriveAFileIfGone(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 0 || DriveAFileHeld(st)) return false;
  DriveAAdded -= int64_t(st.st_size) + kDriveAEntryBytes;
  return true;
}
