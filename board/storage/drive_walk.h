// A name on drive A: is followed one folder at a time from a descriptor of
// the drive's folder, never by handing the whole path to the PC: each step
// looks at what is really there (without following a link) and acts on that
// same entry, so another process that swaps a link in between a check and
// an open cannot lead a read or a write out of the folder.
#pragma once
#include <functional>
#include <string>

#include "interp/program/text.h"

// A descriptor closed when it goes out of scope.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    Reset(other.Release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }
  int Get() const { return fd_; }
  int Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void Reset(int fd = -1);
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The drive A: folder as an absolute PC path without a closing "/".
std::string DriveRoot();

// The part of a PC path below the drive A: folder ("" for the folder
// itself); false when the path does not name something in the folder.
bool DriveRelativePath(const std::string& pcPath, std::string& relative);

// Where a walk ended: at an entry of a folder (which may not exist yet), at a
// link that leads out of the drive or links that loop, or at a folder on the
// way that is missing (or is no folder).
enum class DriveWalk { kFound, kOutside, kLoop, kMissing };

struct DrivePlace {
  UniqueFd Folder;    // the folder that holds the entry (opened O_PATH)
  std::string Leaf;   // the entry's name in it; "." when the walk ends at Folder itself
  std::string Shown;  // root + the names given
};

// Follows pcPath (a path under the drive A: folder) from the drive's folder.
// A link on the way is followed only while it stays inside the drive (a
// relative link, or an absolute one into the drive's folder); the last name
// is followed as well when followLeaf is set. Names match as the board's
// flash file system matches them: exactly, case included.
DriveWalk WalkDrivePath(const std::string& pcPath, bool followLeaf, DrivePlace& place);

// The entry's state (lstat of Leaf in Folder); false when nothing is there.
bool StatPlace(const DrivePlace& place, struct stat& st);

// Hands each name of a folder (but "." and "..") to take with a descriptor
// of the folder opened for reading; take returns false to stop. The folder
// is the entry name of folderFd, not followed ("." for folderFd itself).
// False when it cannot be opened or read to its end.
bool ReadFolderNames(int folderFd, const std::string& name,
                     const std::function<bool(int dirFd, const std::string& entry)>& take);

// The error for a walk that a link ended ("<name> is refused: ..."), empty
// for one that ended inside the drive.
Text DriveWalkRefusal(DriveWalk walk, TextView name);
