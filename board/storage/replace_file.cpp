#include "board/storage/replace_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <random>

#include "board/storage/drive_walk.h"

namespace {

// Names tried before giving up: each is new and random, so a clash means
// someone is planting names, and a bound keeps that from looping for ever.
constexpr int kTempNameTries = 64;
// The part of the target's name kept in the temporary name, so that the
// whole stays within the PC's 255-byte limit.
constexpr size_t kTempStemBytes = 200;

// Sixteen hex digits no other process can predict.
std::string RandomSuffix() {
  uint64_t value = 0;
  if (::getrandom(&value, sizeof value, 0) != ssize_t(sizeof value)) {
    std::random_device device;
    value = (uint64_t(device()) << 32) ^ device();
  }
  static const char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (char& c : text) {
    c = kDigits[value & 15];
    value >>= 4;
  }
  return text;
}

// A new file in the folder, made only where nothing is: never through a
// link and never over a file already there.
UniqueFd MakeTempFile(int folderFd, const std::string& leaf, std::string& name) {
  const std::string stem = leaf.substr(0, kTempStemBytes);
  for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
    name = stem + ".saving-" + RandomSuffix() + ".tmp";
    int fd = ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return UniqueFd(fd);
    if (errno != EEXIST) break;
  }
  name.clear();
  return UniqueFd();
}

}  // namespace

bool WriteAll(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

bool ReplaceFileIn(int folderFd, const std::string& leaf, const std::string& bytes, int mode) {
  return ReplaceFileWith(folderFd, leaf, mode, [&bytes](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

bool ReplaceFileWith(int folderFd, const std::string& leaf, int mode, const std::function<bool(int fd)>& write) {
  if (folderFd < 0 || leaf.empty() || leaf == "." || leaf == "..") return false;
  std::string temp;
  UniqueFd file = MakeTempFile(folderFd, leaf, temp);
  if (!file) return false;
  // A replaced file keeps its permission bits unless others are asked for.
  struct stat old {};
  if (mode < 0 && ::fstatat(folderFd, leaf.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
    mode = int(old.st_mode & 07777);
  bool ok = write(file.Get());
  if (ok && mode >= 0) ok = ::fchmod(file.Get(), mode_t(mode)) == 0;
  ok = ok && ::fsync(file.Get()) == 0;
  ok = ::close(file.Release()) == 0 && ok;
  if (ok) ok = ::renameat(folderFd, temp.c_str(), folderFd, leaf.c_str()) == 0;
  if (!ok) ::unlinkat(folderFd, temp.c_str(), 0);
  return ok;
}

UniqueFd OpenFolderOf(const std::string& path, std::string& leaf) {
  const std::filesystem::path target(path);
  leaf = target.filename().string();
  if (leaf.empty()) return UniqueFd();
  std::string folder = target.parent_path().string();
  if (folder.empty()) folder = ".";
  return UniqueFd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

bool WriteFileReplacing(const std::string& path, const std::string& bytes, int mode) {
  std::string leaf;
  const UniqueFd folder = OpenFolderOf(path, leaf);
  return folder && ReplaceFileIn(folder.Get(), leaf, bytes, mode);
}
