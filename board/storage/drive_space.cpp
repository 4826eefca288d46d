#include "board/storage/drive_space.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "board/storage/drive_a.h"
#include "board/storage/drive_walk.h"
#include "interp/run/long_work.h"
#include "interp/expressions/mminfo.h"
#include "interp/program/parse.h"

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

namespace {

// Folders deeper than this are not walked: the walk keeps a few bytes for
// each level above the folder it reads, and no board could hold a tree
// anywhere near as deep.
constexpr size_t kMaxWalkDepth = 100'000;
// An entry costs the walk a look at the disk, about as much as a thousand
// steps of a computation (WorkMeter's unit).
constexpr uint64_t kEntrySteps = 1024;

// A folder the walk went down from: itself, to know it again on the way
// back, and where its reading goes on.
struct WalkLevel {
  dev_t Dev = 0;
  ino_t Ino = 0;
  long Resume = 0;
  size_t PathSize = 0;  // the length of its path below the drive
};

}  // namespace

int64_t DriveAUsedBytes() {
  const std::string root = DriveRoot();
  UniqueFd folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder) return 0;
  WorkMeter meter(WindowServingCheck());
  std::vector<WalkLevel> above;
  std::string path;  // the folder's path below the drive, for its links
  long resume = -1;  // where its reading goes on; -1: from the start
  int64_t total = 0;
  while (folder) {
    struct stat self {};
    if (::fstat(folder.Get(), &self) != 0) break;
    DIR* dir = ::fdopendir(folder.Get());
    if (dir == nullptr) break;
    folder.Release();
    if (resume >= 0) ::seekdir(dir, resume);
    UniqueFd child;
    std::string childName;
    bool stopped = false;
    for (;;) {
      const struct dirent* entry = ::readdir(dir);
      if (entry == nullptr) break;
      if (!meter.Add(kEntrySteps)) {
        stopped = true;
        break;
      }
      const char* name = entry->d_name;
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
      struct stat st {};
      if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (S_ISREG(st.st_mode)) {
        total += int64_t(st.st_size);
      } else if (S_ISLNK(st.st_mode)) {
        DrivePlace target;
        if (WalkDrivePath(root + path + "/" + name, true, target) == DriveWalk::kFound &&
            StatPlace(target, st) && S_ISREG(st.st_mode))
          total += int64_t(st.st_size);
      } else if (S_ISDIR(st.st_mode) && above.size() < kMaxWalkDepth) {
        child.Reset(::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (child) {
          childName = name;
          break;
        }
      }
    }
    if (stopped) {
      ::closedir(dir);
      break;
    }
    if (child) {
      above.push_back({self.st_dev, self.st_ino, ::telldir(dir), path.size()});
      ::closedir(dir);
      path += "/" + childName;
      folder = std::move(child);
      resume = -1;
      continue;
    }
    if (above.empty()) {
      ::closedir(dir);
      break;
    }
    // Back up through "..", taken only when it is still the folder the walk
    // came down from: another process that moved the folder meanwhile ends
    // the walk rather than lead it anywhere else.
    UniqueFd parent(::openat(::dirfd(dir), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ::closedir(dir);
    const WalkLevel level = above.back();
    above.pop_back();
    struct stat up {};
    if (!parent || ::fstat(parent.Get(), &up) != 0 || up.st_dev != level.Dev || up.st_ino != level.Ino) break;
    folder = std::move(parent);
    resume = level.Resume;
    path.resize(level.PathSize);
  }
  return total;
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
