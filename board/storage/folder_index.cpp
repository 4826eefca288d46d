#include "board/storage/folder_index.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "board/storage/drive_walk.h"
#include "interp/text.h"

namespace {

// A folder with more names than this is searched each time instead of kept:
// an index of a hostile folder must not take unbounded memory.
constexpr size_t kMaxIndexedNames = 200'000;
// Folders kept at once; the one used longest ago goes first.
constexpr size_t kMaxIndexes = 8;

struct FolderStamp {
  dev_t Dev = 0;
  ino_t Ino = 0;
  struct timespec Modified {};
  struct timespec Changed {};
  off_t Size = 0;
  nlink_t Links = 0;
};

bool SameStamp(const FolderStamp& a, const FolderStamp& b) {
  return a.Dev == b.Dev && a.Ino == b.Ino && a.Modified.tv_sec == b.Modified.tv_sec &&
         a.Modified.tv_nsec == b.Modified.tv_nsec && a.Changed.tv_sec == b.Changed.tv_sec &&
         a.Changed.tv_nsec == b.Changed.tv_nsec && a.Size == b.Size && a.Links == b.Links;
}

bool ReadStamp(int folderFd, FolderStamp& stamp) {
  struct stat st {};
  if (::fstat(folderFd, &st) != 0) return false;
  stamp.Dev = st.st_dev;
  stamp.Ino = st.st_ino;
  stamp.Modified = st.st_mtim;
  stamp.Changed = st.st_ctim;
  stamp.Size = st.st_size;
  stamp.Links = st.st_nlink;
  return true;
}

// The key a name is found by: its upper-case form.
std::string CaseKey(const std::string& name) { return TextToUtf8(UpperCase(Utf8ToText(name))); }

struct FolderIndex {
  FolderStamp Stamp;
  std::unordered_map<std::string, std::vector<std::string>> Names;
  uint64_t LastUse = 0;
};

std::vector<FolderIndex> Indexes;
uint64_t UseCounter = 0;

FolderIndex* FindIndex(const FolderStamp& stamp) {
  for (FolderIndex& index : Indexes)
    if (index.Stamp.Dev == stamp.Dev && index.Stamp.Ino == stamp.Ino) return &index;
  return nullptr;
}

void DropIndex(const FolderStamp& stamp) {
  Indexes.erase(std::remove_if(Indexes.begin(), Indexes.end(),
                               [&](const FolderIndex& i) { return i.Stamp.Dev == stamp.Dev && i.Stamp.Ino == stamp.Ino; }),
                Indexes.end());
}

// The folder read into a new index; false (and no index) when it cannot be
// read or holds too many names.
bool BuildIndex(int folderFd, const FolderStamp& stamp, FolderIndex& index) {
  index = FolderIndex();
  index.Stamp = stamp;
  size_t count = 0;
  bool small = true;
  bool read = ReadFolderNames(folderFd, ".", [&](int, const std::string& name) {
    if (++count > kMaxIndexedNames) return small = false;
    index.Names[CaseKey(name)].push_back(name);
    return true;
  });
  return read && small;
}

std::string OnlyOne(const std::vector<std::string>* names) {
  return names != nullptr && names->size() == 1 ? names->front() : std::string();
}

// The search without an index, for a folder too large to keep.
std::string ScanForMatch(int folderFd, const std::string& key) {
  std::string found;
  int count = 0;
  ReadFolderNames(folderFd, ".", [&](int, const std::string& name) {
    if (CaseKey(name) != key) return true;
    found = name;
    return ++count < 2;
  });
  return count == 1 ? found : std::string();
}

}  // namespace

std::string OnlyCaseMatch(int folderFd, const std::string& name) {
  FolderStamp stamp;
  if (!ReadStamp(folderFd, stamp)) return {};
  const std::string key = CaseKey(name);
  FolderIndex* index = FindIndex(stamp);
  if (index != nullptr && !SameStamp(index->Stamp, stamp)) {
    DropIndex(stamp);
    index = nullptr;
  }
  if (index == nullptr) {
    FolderIndex built;
    if (!BuildIndex(folderFd, stamp, built)) return ScanForMatch(folderFd, key);
    if (Indexes.size() >= kMaxIndexes)
      Indexes.erase(std::min_element(Indexes.begin(), Indexes.end(),
                                     [](const FolderIndex& a, const FolderIndex& b) { return a.LastUse < b.LastUse; }));
    Indexes.push_back(std::move(built));
    index = &Indexes.back();
  }
  index->LastUse = ++UseCounter;
  auto it = index->Names.find(key);
  return OnlyOne(it == index->Names.end() ? nullptr : &it->second);
}

FolderChange::FolderChange(int folderFd) : fd_(folderFd), current_(false) {
  FolderStamp stamp;
  if (!ReadStamp(folderFd, stamp)) return;
  const FolderIndex* index = FindIndex(stamp);
  current_ = index != nullptr && SameStamp(index->Stamp, stamp);
}

namespace {
// After a change this process made: the index takes it and the folder's new
// stamp when it was current before, and is dropped otherwise.
template <typename Edit>
void AfterChange(int fd, bool current, Edit edit) {
  FolderStamp stamp;
  if (!ReadStamp(fd, stamp)) return;
  FolderIndex* index = FindIndex(stamp);
  if (index == nullptr) return;
  if (!current || index->Names.size() >= kMaxIndexedNames) return DropIndex(stamp);
  edit(*index);
  index->Stamp = stamp;
}
}  // namespace

void FolderChange::Added(const std::string& name) {
  AfterChange(fd_, current_, [&](FolderIndex& index) {
    std::vector<std::string>& names = index.Names[CaseKey(name)];
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  });
}

void FolderChange::Removed(const std::string& name) {
  AfterChange(fd_, current_, [&](FolderIndex& index) {
    auto it = index.Names.find(CaseKey(name));
    if (it == index.Names.end()) return;
    std::erase(it->second, name);
    if (it->second.empty()) index.Names.erase(it);
  });
}

void ForgetFolderIndexes() { Indexes.clear(); }
