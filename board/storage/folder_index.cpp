#include "board/storage/folder_index.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "board/storage/drive_a.h"
#include "board/storage/drive_walk.h"
#include "interp/memory_budget.h"
#include "interp/text.h"

namespace {

// A folder with more names than this is searched each time instead of kept:
// an index of a hostile folder must not take unbounded memory.
constexpr size_t kMaxIndexedNames = 200'000;
// Nor one whose names take more than this (about 64 bytes a name besides
// its text in two forms): long names reach the memory cap before the count.
constexpr size_t kMaxIndexBytes = size_t(16) << 20;
constexpr size_t kIndexEntryBytes = 64;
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

// The key a name is found by: its upper-case form, with each byte that is
// not UTF-8 kept apart as its escape (two such names never match).
std::string CaseKey(const std::string& name) { return TextToBytes(UpperCase(DriveNameText(name))); }

struct FolderIndex {
  FolderStamp Stamp;
  std::unordered_map<std::string, std::vector<std::string>> Names;
  uint64_t LastUse = 0;
  // The folder held too many names to keep when it was last read: it has
  // no names here and is searched each time until a search finds it smaller.
  bool TooLarge = false;
  // What the names take, charged to the program's memory budget while kept.
  size_t Bytes = 0;
  MemoryCharge Charge;
};

size_t NameBytes(const std::string& name, const std::string& key) {
  return name.size() + key.size() + kIndexEntryBytes;
}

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

// The folder read once: its names go into index when build is set, while
// there are no more than kMaxIndexedNames, and those equal to key are
// counted on the way, which gives the answer however large the folder is.
// False when the folder cannot be read.
bool ReadIntoIndex(int folderFd, const std::string& key, bool build, FolderIndex& index, std::string& match) {
  size_t count = 0;
  int matches = 0;
  match.clear();
  bool tooLarge = false;
  bool read = ReadFolderNames(folderFd, ".", [&](int, const std::string& name) {
    std::string nameKey = CaseKey(name);
    if (nameKey == key && ++matches == 1) match = name;
    index.Bytes += NameBytes(name, nameKey);
    if (++count <= kMaxIndexedNames && index.Bytes <= kMaxIndexBytes) {
      if (build) index.Names[std::move(nameKey)].push_back(name);
      return true;
    }
    tooLarge = true;
    if (!index.Names.empty()) index.Names = {};  // too large to keep: only the search goes on
    return matches < 2;
  });
  if (matches != 1) match.clear();
  index.TooLarge = tooLarge;
  if (tooLarge) index.Bytes = 0;
  return read;
}

// A new index kept; the one used longest ago makes room for it. An index
// the program's memory budget has no room for is not kept (the folder is
// searched each time instead).
void KeepIndex(FolderIndex&& index) {
  if (int64_t(index.Bytes) > kProgramMemoryBudget - ProgramMemoryInUse()) return;
  index.Charge.Force(int64_t(index.Bytes));
  if (Indexes.size() >= kMaxIndexes)
    Indexes.erase(std::min_element(Indexes.begin(), Indexes.end(),
                                   [](const FolderIndex& a, const FolderIndex& b) { return a.LastUse < b.LastUse; }));
  index.LastUse = ++UseCounter;
  Indexes.push_back(std::move(index));
}

}  // namespace

std::string OnlyCaseMatch(int folderFd, const std::string& name) {
  FolderStamp stamp;
  if (!ReadStamp(folderFd, stamp)) return {};
  const std::string key = CaseKey(name);
  FolderIndex* index = FindIndex(stamp);
  if (index != nullptr && !index->TooLarge && SameStamp(index->Stamp, stamp)) {
    index->LastUse = ++UseCounter;
    auto it = index->Names.find(key);
    return it != index->Names.end() && it->second.size() == 1 ? it->second.front() : std::string();
  }
  // A folder found too large is searched without building an index.
  const bool build = index == nullptr || !index->TooLarge;
  if (index != nullptr) DropIndex(stamp);
  FolderIndex built;
  built.Stamp = stamp;
  std::string match;
  // Kept whole when it was built, or without names while it is too large (so
  // that the next search does not build an index only to give it up again);
  // one found small again is built by the next search.
  if (ReadIntoIndex(folderFd, key, build, built, match) && (build || built.TooLarge)) KeepIndex(std::move(built));
  return match;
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
  if (index == nullptr || index->TooLarge) return;
  if (!current || index->Names.size() >= kMaxIndexedNames || index->Bytes >= kMaxIndexBytes) return DropIndex(stamp);
  edit(*index);
  index->Stamp = stamp;
}
}  // namespace

void FolderChange::Added(const std::string& name) {
  AfterChange(fd_, current_, [&](FolderIndex& index) {
    const std::string key = CaseKey(name);
    std::vector<std::string>& names = index.Names[key];
    if (std::find(names.begin(), names.end(), name) != names.end()) return;
    names.push_back(name);
    index.Bytes += NameBytes(name, key);
    index.Charge.Force(int64_t(index.Bytes));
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
