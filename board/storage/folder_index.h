// The board's file names ignore case and the PC's do not, so a new name must
// be compared with every name of its folder. A folder's names are read once
// into an index by upper-case name and kept while the folder is unchanged:
// its modification and change times, size and link count are the stamp, and
// a change this process makes itself is written into the index as it is
// made (so a loop of MKDIRs does not read the folder again each time). A
// change another process makes within the same tick of the file system's
// clock as the last look can go unseen until the folder changes again
// (kernels that stamp fine-grained times once looked at close even that);
// the index only matches case, so no more is at stake than which of two
// spellings a new name takes.
#pragma once
#include <string>

// The one entry of the folder (a descriptor) whose name equals name without
// regard to case; empty when there is none or more than one.
std::string OnlyCaseMatch(int folderFd, const std::string& name);

// A change this process makes to a folder: made before the change and told
// what it did once it is done. When the folder's index was current before
// the change, it is brought up to date; otherwise it is read again next time.
class FolderChange {
 public:
  explicit FolderChange(int folderFd);
  void Added(const std::string& name);
  void Removed(const std::string& name);

 private:
  int fd_;
  bool current_;
};

// Every index dropped (a new drive folder, a test's fresh folder).
void ForgetFolderIndexes();
