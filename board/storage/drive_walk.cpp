#include "board/storage/drive_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "board/services.h"

namespace {

// Links followed in one walk before it counts as a loop (as the kernel's own
// limit); a link that another process keeps swapping also ends here.
constexpr int kMaxLinkHops = 40;

struct WalkPart {
  std::string Name;
  bool Given = false;  // a name of the path given, not of a link's text
};

// The names still to walk, the next one last, so that a link's names go in
// front of the rest without moving them.
using WalkStack = std::vector<WalkPart>;

// Puts the names of a path (without empty ones and ".") in front of the
// names still to walk.
void PushNames(const std::string& path, bool given, WalkStack& todo) {
  size_t end = path.size();
  for (;;) {
    const size_t slash = end == 0 ? std::string::npos : path.rfind('/', end - 1);
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t size = end - start;
    if (size != 0 && !(size == 1 && path[start] == '.')) todo.push_back({path.substr(start, size), given});
    if (slash == std::string::npos) return;
    end = slash;
  }
}

// The text of a link, at most PATH_MAX bytes; false when the entry is no
// longer a link.
bool ReadLinkAt(int folderFd, const std::string& name, std::string& text) {
  std::vector<char> buffer(PATH_MAX + 1);
  ssize_t n = ::readlinkat(folderFd, name.c_str(), buffer.data(), buffer.size());
  if (n < 0 || size_t(n) >= buffer.size()) return false;
  text.assign(buffer.data(), size_t(n));
  return true;
}

// Path as a path relative to root (empty for root itself); false when it
// is not root or below it.
bool PathBelow(const std::string& root, const std::string& path, std::string& relative) {
  if (path == root) {
    relative.clear();
    return true;
  }
  if (root == "/" && !path.empty() && path[0] == '/') {
    relative = path.substr(1);
    return true;
  }
  if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/') {
    relative = path.substr(root.size() + 1);
    return true;
  }
  return false;
}

// An absolute link's text as a path inside the drive; false when it names
// something outside (by the drive folder's own name or its real one).
bool AbsoluteInsideDrive(const std::string& target, std::string& relative) {
  if (DriveRelativePath(target, relative)) return true;
  char* real = ::realpath(DriveRoot().c_str(), nullptr);
  if (real == nullptr) return false;
  std::string root = real;
  std::free(real);
  return PathBelow(root, target, relative);
}

// The given names not yet walked, added to Shown as written.
void ShowRest(const WalkStack& todo, std::string& shown) {
  for (auto part = todo.rbegin(); part != todo.rend(); ++part)
    if (part->Given) shown += "/" + part->Name;
}

}  // namespace

void UniqueFd::Reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

namespace {

// The PC's current folder, read straight into a string: a path object would
// split it into names on every file statement.
std::string CurrentFolder() {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) != nullptr) return buffer;
  std::error_code ec;
  return std::filesystem::current_path(ec).string();
}

}  // namespace

std::string DriveRoot() {
  std::string root = DriveAPath.empty() ? CurrentFolder() : DriveAPath;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

bool DriveRelativePath(const std::string& pcPath, std::string& relative) {
  return PathBelow(DriveRoot(), pcPath, relative);
}

DriveWalk WalkDrivePath(const std::string& pcPath, bool followLeaf, DrivePlace& place) {
  place = DrivePlace();
  const std::string root = DriveRoot();
  std::string relative;
  if (!PathBelow(root, pcPath, relative)) return DriveWalk::kOutside;
  place.Shown = root;
  std::vector<UniqueFd> folders;
  folders.reserve(4);
  WalkStack todo;
  todo.reserve(8);
  PushNames(relative, true, todo);
  folders.emplace_back(::open(place.Shown.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folders.back()) {
    ShowRest(todo, place.Shown);
    return DriveWalk::kMissing;
  }
  int hops = 0;
  while (!todo.empty()) {
    WalkPart part = std::move(todo.back());
    todo.pop_back();
    if (part.Name == "..") {
      // Only a link's text can climb: given paths come normalised.
      if (folders.size() == 1) return DriveWalk::kOutside;
      folders.pop_back();
      continue;
    }
    const int folder = folders.back().Get();
    const bool last = todo.empty();
    struct stat st {};
    const bool exists = ::fstatat(folder, part.Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (part.Given) place.Shown += "/" + part.Name;
    if (exists && S_ISLNK(st.st_mode) && (!last || followLeaf)) {
      if (++hops > kMaxLinkHops) return DriveWalk::kLoop;
      std::string text;
      // Gone or no longer a link: the entry is looked at again.
      if (!ReadLinkAt(folder, part.Name, text)) {
        if (part.Given) place.Shown.resize(place.Shown.size() - part.Name.size() - 1);
        todo.push_back(std::move(part));
        continue;
      }
      if (!text.empty() && text[0] == '/') {
        std::string inside;
        if (!AbsoluteInsideDrive(text, inside)) return DriveWalk::kOutside;
        folders.resize(1);
        text = inside;
      }
      PushNames(text, false, todo);
      continue;
    }
    if (last || !exists) {
      if (!last) ShowRest(todo, place.Shown);
      place.Folder = std::move(folders.back());
      place.Leaf = part.Name;
      return exists || last ? DriveWalk::kFound : DriveWalk::kMissing;
    }
    if (!S_ISDIR(st.st_mode)) {
      ShowRest(todo, place.Shown);
      return DriveWalk::kMissing;
    }
    UniqueFd next(::openat(folder, part.Name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next) {
      // Swapped for a link (or taken away) since it was looked at.
      if ((errno == ELOOP || errno == ENOTDIR || errno == ENOENT) && ++hops <= kMaxLinkHops) {
        if (part.Given) place.Shown.resize(place.Shown.size() - part.Name.size() - 1);
        todo.push_back(std::move(part));
        continue;
      }
      ShowRest(todo, place.Shown);
      return errno == ELOOP ? DriveWalk::kLoop : DriveWalk::kMissing;
    }
    folders.push_back(std::move(next));
  }
  place.Folder = std::move(folders.back());
  place.Leaf = ".";
  return DriveWalk::kFound;
}

bool StatPlace(const DrivePlace& place, struct stat& st) {
  return place.Folder && ::fstatat(place.Folder.Get(), place.Leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool ReadFolderNames(int folderFd, const std::string& name,
                     const std::function<bool(int dirFd, const std::string& entry)>& take) {
  const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return false;
  }
  bool read = true;
  for (;;) {
    // readdir tells its failure only through errno.
    errno = 0;
    const struct dirent* found = ::readdir(dir);
    if (found == nullptr) {
      read = errno == 0;
      break;
    }
    const std::string entry = found->d_name;
    if (entry == "." || entry == "..") continue;
    if (!take(fd, entry)) break;
  }
  ::closedir(dir);
  return read;
}

Text DriveWalkRefusal(DriveWalk walk, TextView name) {
  if (walk == DriveWalk::kLoop) return Text(name) + u" is refused: its symbolic links form a loop";
  if (walk == DriveWalk::kOutside) return Text(name) + u" is refused: a symbolic link leads it outside drive A:";
  return Text();
}
