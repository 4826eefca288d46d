#include "board/storage/drive_a.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/services.h"
#include "board/storage/drive_space.h"
#include "board/storage/drive_walk.h"
#include "board/storage/replace_file.h"
#include "interp/run/long_work.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"

namespace fs = std::filesystem;

namespace {

// A character the board's file system cannot hold in a name.
bool BadNameChar(char16_t c) { return c < 32 || c == 127 || TextView(u"*?<>|\"").find(c) != TextView::npos; }

// The name as a program would write it: quoted, with each character that
// cannot be shown inside quotes written as CHR$( ).
Text QuotedName(TextView name) {
  Text shown = u"\"";
  for (char16_t c : name) {
    if (c >= 32 && c != 127 && c != u'"') {
      shown += c;
      continue;
    }
    shown += u"\"+CHR$(" + IntToText(c) + u")+\"";
  }
  shown += u"\"";
  // An empty quoted piece left at either end says nothing.
  if (shown.starts_with(u"\"\"+")) shown.erase(0, 3);
  if (shown.ends_with(u"+\"\"")) shown.erase(shown.size() - 3);
  return shown;
}

// The byte of a <XX> escape at name[at], or -1 when none stands there. Only
// the bytes DriveNameText escapes are taken (never 0, "/" or ".").
int EscapedByteAt(TextView name, size_t at) {
  if (at + 4 > name.size() || name[at] != u'<' || name[at + 3] != u'>') return -1;
  const int high = HexDigitValue(name[at + 1]), low = HexDigitValue(name[at + 2]);
  if (high < 0 || low < 0) return -1;
  const int value = high * 16 + low;
  return (value > 0 && value < 32) || value == 127 || value == '<' || value >= 0x80 ? value : -1;
}

// The bytes of a name on the disk: the string's own, each <XX> escape its byte.
std::string DriveNameBytes(TextView name) {
  std::string bytes;
  size_t plain = 0;
  for (size_t at = 0; at < name.size(); ++at) {
    const int escaped = EscapedByteAt(name, at);
    if (escaped < 0) continue;
    bytes += TextToBytes(name.substr(plain, at - plain));
    bytes += char(escaped);
    at += 3;
    plain = at + 1;
  }
  bytes += TextToBytes(name.substr(plain));
  return bytes;
}

}  // namespace

namespace {

// A name's bytes, one character each, with each control character, 127 and
// "<" written as <XX>; with oddBytes, each byte that is no part of a UTF-8
// character as well.
Text EscapedName(std::string_view bytes, bool oddBytes) {
  Text text;
  size_t plain = 0;
  for (size_t at = 0; at < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[at]);
    const size_t len = c < 0x80 || !oddBytes ? 1 : Utf8CharLength(bytes, at);
    if (len > 0 && c >= 32 && c != 127 && c != '<') {
      at += len;
      continue;
    }
    text += BytesToText(bytes.substr(plain, at - plain));
    AppendEscapedByte(text, c);
    plain = ++at;
  }
  text += BytesToText(bytes.substr(plain));
  return text;
}

}  // namespace

Text DriveNameText(std::string_view bytes) { return EscapedName(bytes, false); }

Text DriveNameShown(std::string_view bytes) { return EscapedName(bytes, true); }

Text NormaliseDrivePath(TextView name) {
  Text path = TrimSpaces(name);
  for (auto& c : path)
    if (c == u'\\') c = u'/';
  if (path.size() >= 2 && path[1] == u':' && UpperChar(path[0]) == u'A') path.erase(0, 2);
  // Absolute names start at the root; relative ones at the current folder.
  Text joined = path.empty() || path[0] != u'/' ? (DriveADir.empty() ? Text(u"/") : DriveADir) + u"/" + path : path;
  // Each name is added to the result as it comes; ".." takes the last off.
  Text result;
  result.reserve(joined.size());
  size_t start = 0;
  while (start <= joined.size()) {
    size_t end = joined.find(u'/', start);
    if (end == Text::npos) end = joined.size();
    const TextView part = TextView(joined).substr(start, end - start);
    if (part == u"..") {
      const size_t cut = result.rfind(u'/');
      if (cut != Text::npos) result.resize(cut);
    } else if (!part.empty() && part != u".") {
      result += u'/';
      result += part;
    }
    start = end + 1;
  }
  return result.empty() ? Text(u"/") : result;
}

namespace {

// The drive letter leading a name ("C" of "C:x"), or 0 when none leads it.
char16_t DriveLetter(TextView name) {
  if (name.size() < 2 || name[1] != u':') return 0;
  const char16_t letter = UpperChar(name[0]);
  return letter >= u'A' && letter <= u'Z' ? letter : 0;
}

// MapDrivePathOrRefuse for a name a program gave (`given`), which may be at
// most kMaxDriveNameLength characters long, or for one the system put
// together, which no length limits.
std::string MapNameOrRefuse(TextView name, Text& refusal, bool given) {
  refusal.clear();
  Text trimmed = TrimSpaces(name);
  const char16_t letter = DriveLetter(trimmed);
  if (letter != 0 && letter != u'A') {
    refusal = u"Drive " + Text(1, letter) + u": is not simulated (only A:)";
    return std::string();
  }
  if (given && trimmed.size() > kMaxDriveNameLength) {
    refusal = u"The maximum length of a filename/path is " + IntToText(int64_t(kMaxDriveNameLength)) + u" characters";
    return std::string();
  }
  // A <XX> escape stands for a byte of a name on the disk; any other
  // character a board's name cannot hold is refused.
  for (size_t at = 0; at < trimmed.size(); ++at) {
    if (EscapedByteAt(trimmed, at) >= 0) {
      at += 3;
      continue;
    }
    if (BadNameChar(trimmed[at])) {
      refusal = u"Invalid file name " + QuotedName(trimmed);
      return std::string();
    }
  }
  const Text normal = NormaliseDrivePath(trimmed);
  const std::string path = DriveRoot() + (normal == u"/" ? std::string() : DriveNameBytes(normal));
  DrivePlace place;
  const DriveWalk walk = WalkDrivePath(path, true, place);
  refusal = DriveWalkRefusal(walk, trimmed);
  return refusal.empty() ? place.Shown : std::string();
}

// The mapped name, or empty with the refusal raised.
std::string MapNameOrRaise(TextView name, bool given) {
  Text refusal;
  std::string path = MapNameOrRefuse(name, refusal, given);
  if (!refusal.empty()) RaiseError(refusal);
  return path;
}

}  // namespace

bool InsideDriveA(const std::string& pcPath) {
  DrivePlace place;
  const DriveWalk walk = WalkDrivePath(pcPath, true, place);
  return walk == DriveWalk::kFound || walk == DriveWalk::kMissing;
}

std::string MapDrivePath(TextView name) { return MapNameOrRaise(name, true); }
std::string MapSystemDrivePath(TextView name) { return MapNameOrRaise(name, false); }

std::string MapDrivePathOrRefuse(TextView name, Text& refusal) { return MapNameOrRefuse(name, refusal, true); }

std::string DefaultDriveAFolder(const std::string& executableFolder, const std::string& documentsFolder) {
  std::error_code ec;
  if (!executableFolder.empty()) {
    fs::path beside = fs::path(executableFolder) / "Drive A";
    if (fs::is_directory(beside, ec)) return beside.string();
  }
  return (fs::path(documentsFolder) / "Vantrel Drive A").string();
}

bool WildcardMatch(TextView pattern, TextView name) {
  // Iterative match with one back-tracking point per "*": linear in practice.
  size_t p = 0, n = 0, starP = TextView::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (starP != TextView::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

bool StatDriveEntry(const std::string& pcPath, struct stat& st, bool follow) {
  std::string relative;
  if (!DriveRelativePath(pcPath, relative))
    return (follow ? ::stat(pcPath.c_str(), &st) : ::lstat(pcPath.c_str(), &st)) == 0;
  DrivePlace place;
  return WalkDrivePath(pcPath, follow, place) == DriveWalk::kFound && StatPlace(place, st);
}

bool ListDriveFolder(const std::string& pcFolder, std::vector<DriveEntry>& entries,
                     const std::function<bool()>& keepGoing) {
  entries.clear();
  DrivePlace place;
  if (WalkDrivePath(pcFolder, true, place) != DriveWalk::kFound) return false;
  // Each entry costs a look at the disk, about a thousand steps of a
  // computation; a link, a walk of its own.
  constexpr uint64_t kEntrySteps = 1024;
  WorkMeter meter(keepGoing);
  bool stopped = false;
  const bool read = ReadFolderNames(place.Folder.Get(), place.Leaf, [&](int fd, const std::string& name) {
    if (!meter.Add(kEntrySteps)) {
      stopped = true;
      return false;
    }
    DriveEntry entry;
    entry.Name = name;
    struct stat st {};
    bool known = ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (known && S_ISLNK(st.st_mode)) {
      // A link that leads out of the drive is no entry of it: its target's
      // size or kind must not show through.
      if (!meter.Add(16 * kEntrySteps)) {
        stopped = true;
        return false;
      }
      DrivePlace target;
      const DriveWalk walk = WalkDrivePath(pcFolder + "/" + name, true, target);
      if (walk == DriveWalk::kOutside || walk == DriveWalk::kLoop) return true;
      known = walk == DriveWalk::kFound && StatPlace(target, st);
    }
    entry.IsFolder = known && S_ISDIR(st.st_mode);
    entry.Size = known && S_ISREG(st.st_mode) ? uint64_t(st.st_size) : 0;
    entries.push_back(std::move(entry));
    return true;
  });
  if (!read || stopped) {
    entries.clear();
    return false;
  }
  // Linux lists a folder in no useful order; the board lists by name. Each
  // name's upper-case form is made once, not at every comparison.
  std::vector<std::pair<Text, size_t>> keys(entries.size());
  for (size_t k = 0; k < entries.size(); ++k) {
    if (!meter.Add(64)) {
      entries.clear();
      return false;
    }
    keys[k] = {UpperCase(BytesToText(entries[k].Name)), k};
  }
  std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : entries[a.second].Name < entries[b.second].Name;
  });
  std::vector<DriveEntry> sorted;
  sorted.reserve(entries.size());
  for (const auto& key : keys) sorted.push_back(std::move(entries[key.second]));
  entries = std::move(sorted);
  return true;
}

bool IsOddDriveEntry(const std::string& pcPath) {
  struct stat st {};
  return StatDriveEntry(pcPath, st, true) && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

bool RefuseOddState(const struct stat& st, TextView name) {
  if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return false;
  RaiseError(Text(name) + u" is not a regular file");
  return true;
}

bool RefuseOddDriveEntry(const std::string& pcPath, TextView name) {
  struct stat st {};
  return StatDriveEntry(pcPath, st, true) && RefuseOddState(st, name);
}

namespace {

// Why a file could not be opened, beyond what errno says.
enum class OpenRefusal { kNone, kOdd, kOutside, kLoop, kLinked };

// Times a drive A: path is walked again when its last name turned into a
// link between the walk and the open (another process swapping it).
constexpr int kOpenTries = 8;

int AccessFlags(DriveAccess access) {
  if (access == DriveAccess::kRead) return O_RDONLY;
  return access == DriveAccess::kWrite ? O_WRONLY : O_RDWR;
}

// Something at the place that is neither a file, a folder nor a link.
bool OddPlace(const DrivePlace& place) {
  struct stat st {};
  return StatPlace(place, st) && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode);
}

// Opens a drive A: file with flags (O_NONBLOCK and O_NOFOLLOW added) at the
// end of a walk from the drive's folder: what is opened is the entry the
// walk reached, never a link. -1 with errno, and refusal set for a link out
// of the drive, links that loop or a pipe with no writer (ENXIO).
int OpenInDrive(const std::string& pcPath, int flags, OpenRefusal& refusal) {
  refusal = OpenRefusal::kNone;
  for (int attempt = 0; attempt < kOpenTries; ++attempt) {
    DrivePlace place;
    const DriveWalk walk = WalkDrivePath(pcPath, true, place);
    if (walk == DriveWalk::kOutside || walk == DriveWalk::kLoop) {
      refusal = walk == DriveWalk::kOutside ? OpenRefusal::kOutside : OpenRefusal::kLoop;
      errno = EACCES;
      return -1;
    }
    if (walk == DriveWalk::kMissing) {
      errno = ENOENT;
      return -1;
    }
    const int fd = ::openat(place.Folder.Get(), place.Leaf.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno == ELOOP) continue;  // a link since the walk looked: walk again
    const int error = errno;
    if (error == ENXIO || OddPlace(place)) refusal = OpenRefusal::kOdd;
    errno = error;
    return -1;
  }
  refusal = OpenRefusal::kLoop;
  errno = ELOOP;
  return -1;
}

// A PC file outside the drive, opened as named (links followed).
int OpenOutsideDrive(const std::string& pcPath, int flags, OpenRefusal& refusal) {
  refusal = OpenRefusal::kNone;
  const int fd = ::open(pcPath.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0 && (errno == ENXIO || IsOddDriveEntry(pcPath))) refusal = OpenRefusal::kOdd;
  return fd;
}

// The descriptor kept only when it is a regular file (and, for writing on
// drive A:, one with no other name); -1 otherwise with refusal set.
int KeepRegular(int fd, DriveAccess access, bool onDrive, OpenRefusal& refusal) {
  if (fd < 0) return fd;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (st.st_mode != 0 && !S_ISDIR(st.st_mode)) refusal = OpenRefusal::kOdd;
    ::close(fd);
    return -1;
  }
  if (onDrive && access != DriveAccess::kRead && st.st_nlink > 1) {
    refusal = OpenRefusal::kLinked;
    ::close(fd);
    return -1;
  }
  return fd;
}

std::FILE* StreamOf(int fd, DriveAccess access) {
  if (fd < 0) return nullptr;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, access == DriveAccess::kRead ? "rb" : access == DriveAccess::kWrite ? "wb" : "r+b");
  if (file == nullptr) ::close(fd);
  return file;
}

bool OnDrive(const std::string& pcPath) {
  std::string relative;
  return DriveRelativePath(pcPath, relative);
}

void RaiseRefusal(OpenRefusal refusal, TextView name) {
  switch (refusal) {
    case OpenRefusal::kNone: return;
    case OpenRefusal::kOdd: return RaiseError(Text(name) + u" is not a regular file");
    case OpenRefusal::kOutside: return RaiseError(DriveWalkRefusal(DriveWalk::kOutside, name));
    case OpenRefusal::kLoop: return RaiseError(DriveWalkRefusal(DriveWalk::kLoop, name));
    case OpenRefusal::kLinked:
      return RaiseError(Text(name) + u" has other links: Vantrel does not write through them");
  }
}

}  // namespace

std::FILE* OpenRegularFile(const std::string& pcPath, DriveAccess access, bool* odd) {
  if (odd != nullptr) *odd = false;
  if (pcPath.empty()) return nullptr;
  OpenRefusal refusal = OpenRefusal::kNone;
  const int flags = AccessFlags(access) | (access == DriveAccess::kRead ? 0 : O_CREAT);
  // O_NONBLOCK: a pipe opened for writing with no reader fails at once, one
  // opened for reading opens at once; either is refused.
  const bool onDrive = OnDrive(pcPath);
  const int opened = onDrive ? OpenInDrive(pcPath, flags, refusal) : OpenOutsideDrive(pcPath, flags, refusal);
  const int fd = KeepRegular(opened, access, onDrive, refusal);
  if (odd != nullptr) *odd = refusal == OpenRefusal::kOdd;
  return StreamOf(fd, access);
}

std::FILE* OpenDriveAFile(const std::string& pcPath, DriveAccess access, TextView name) {
  if (pcPath.empty()) return nullptr;
  if (!OnDrive(pcPath)) {
    bool odd = false;
    std::FILE* file = OpenRegularFile(pcPath, access, &odd);
    if (odd) RaiseError(Text(name) + u" is not a regular file");
    return file;
  }
  OpenRefusal refusal = OpenRefusal::kNone;
  const int flags = AccessFlags(access);
  int fd = OpenInDrive(pcPath, flags, refusal);
  // A missing file is made only where nothing is, once its block is claimed;
  // one that appears meanwhile is opened as it is.
  if (fd < 0 && errno == ENOENT && refusal == OpenRefusal::kNone && access != DriveAccess::kRead) {
    if (!ClaimDriveAEntry()) return nullptr;
    fd = OpenInDrive(pcPath, flags | O_CREAT | O_EXCL, refusal);
    if (fd < 0) {
      ReturnDriveAEntry();
      if (errno == EEXIST && refusal == OpenRefusal::kNone) fd = OpenInDrive(pcPath, flags, refusal);
    }
  }
  fd = KeepRegular(fd, access, true, refusal);
  RaiseRefusal(refusal, name);
  return StreamOf(fd, access);
}

bool ReplaceDriveAFile(const std::string& pcPath, const std::string& bytes, TextView name) {
  return ReplaceDriveAFileWith(
      pcPath, int64_t(bytes.size()), [&bytes](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); }, name);
}

bool ReplaceDriveAFileWith(const std::string& pcPath, int64_t size, const std::function<bool(int fd)>& write,
                           TextView name) {
  const bool counted = OnDrive(pcPath);
  DrivePlace place;
  if (!counted) {
    place.Folder = OpenFolderOf(pcPath, place.Leaf);
    if (!place.Folder) return false;
  }
  const DriveWalk walk = counted ? WalkDrivePath(pcPath, false, place) : DriveWalk::kFound;
  if (walk != DriveWalk::kFound) {
    if (walk != DriveWalk::kMissing) RaiseError(DriveWalkRefusal(walk, name));
    return false;
  }
  struct stat old {};
  const bool exists = StatPlace(place, old);
  if (exists && (S_ISLNK(old.st_mode) ? RefuseOddDriveEntry(pcPath, name) : RefuseOddState(old, name))) return false;
  // A file the user may not write stays as it is (the rename alone would
  // replace it).
  if (exists && (S_ISDIR(old.st_mode) || ::faccessat(place.Folder.Get(), place.Leaf.c_str(), W_OK, 0) != 0))
    return false;
  const bool replacesFile = exists && S_ISREG(old.st_mode);
  // A file a file number holds is refused, as OPEN, KILL, RENAME and COPY
  // refuse it: the new file would take its name, and what the program wrote
  // and writes through the number would be lost with the old one.
  if (replacesFile && DriveAFileHeld(old)) {
    RaiseError(u"File already open: " + Text(name));
    return false;
  }
  // The old file's bytes count back when the rename frees them: it has no
  // other name (and no file number holds it, as above).
  const bool frees = counted && replacesFile && old.st_nlink == 1;
  const int64_t oldSize = frees ? KnownDriveASize(old) : 0;
  const int64_t freed = frees ? oldSize + kDriveAEntryBytes : 0;
  const int64_t added = counted ? size + kDriveAEntryBytes : 0;
  if (counted && !DriveAHasRoomForFile(!frees, oldSize, size)) return false;
  ChargeDriveASpace(added - freed);
  UniqueFd oldFile(replacesFile ? ::openat(place.Folder.Get(), place.Leaf.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC) : -1);
  if (!ReplaceFileWith(place.Folder.Get(), place.Leaf, -1, write)) {
    ChargeDriveASpace(freed - added);
    return false;
  }
  // What was counted back must really have gone (another process may have
  // linked or swapped the old file meanwhile); else it counts again.
  struct stat after {};
  const bool gone = oldFile && ::fstat(oldFile.Get(), &after) == 0 && after.st_ino == old.st_ino &&
                    after.st_dev == old.st_dev && after.st_nlink == 0 && !DriveAFileHeld(after);
  if (!gone && freed > 0) ChargeDriveASpace(freed);
  return true;
}

bool CopyDriveAFile(const std::string& fromPath, TextView fromName, const std::string& toPath, TextView toName) {
  std::FILE* in = OpenDriveAFile(fromPath, DriveAccess::kRead, fromName);
  struct stat source {};
  if (in == nullptr || ::fstat(fileno(in), &source) != 0) {
    if (in != nullptr) std::fclose(in);
    return false;
  }
  struct stat target {};
  const bool hasTarget = OnDrive(toPath) ? StatDriveEntry(toPath, target, true) : ::lstat(toPath.c_str(), &target) == 0;
  if (hasTarget && source.st_dev == target.st_dev && source.st_ino == target.st_ino) {
    std::fclose(in);
    return false;
  }
  // The size the copy takes is the size the source has now: a file that
  // grows while it is copied gives no more than that.
  const int64_t size = int64_t(source.st_size);
  std::vector<char> buffer(size_t(1) << 16);
  auto copy = [&](int fd) {
    int64_t left = size;
    while (left > 0) {
      const size_t want = size_t(std::min<int64_t>(left, int64_t(buffer.size())));
      const size_t got = std::fread(buffer.data(), 1, want, in);
      if (got > 0 && !WriteAll(fd, buffer.data(), got)) return false;
      left -= int64_t(got);
      if (got < want) return std::ferror(in) == 0;
    }
    return true;
  };
  const bool ok = ReplaceDriveAFileWith(toPath, size, copy, toName);
  std::fclose(in);
  return ok;
}

bool ReadDriveABytes(const std::string& pcPath, TextView name, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  std::FILE* file = OpenDriveAFile(pcPath, DriveAccess::kRead, name);
  if (file == nullptr) return false;
  struct stat st {};
  bool ok = ::fstat(fileno(file), &st) == 0 && uint64_t(st.st_size) <= maxBytes;
  if (ok) {
    bytes.resize(size_t(st.st_size));
    bytes.resize(bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file));
    ok = std::ferror(file) == 0;
  }
  std::fclose(file);
  if (!ok) bytes.clear();
  return ok;
}

bool ReadDriveAFile(TextView name, Text& text) {
  std::string path = MapDrivePath(name);
  if (ErrorPending) return false;
  struct stat st {};
  if (!StatDriveEntry(path, st, true) || S_ISDIR(st.st_mode)) {
    RaiseError(u"Cannot find " + Text(name) + u" on drive A:");
    return false;
  }
  std::string bytes;
  if (!ReadDriveABytes(path, name, kMaxTextFileBytes, bytes)) {
    if (!ErrorPending) RaiseError(u"Cannot open " + Text(name));
    return false;
  }
  text = BytesToText(bytes);
  return true;
}

std::string DriveAFileDate(const std::string& pcPath) {
  struct stat st {};
  if (!StatDriveEntry(pcPath, st, true)) return {};
  std::tm local {};
  localtime_r(&st.st_mtime, &local);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min);
  return buffer;
}

Text WithBasExtension(TextView name) {
  Text t(name);
  size_t slash = t.find_last_of(u"/\\");
  size_t dot = t.find_last_of(u'.');
  if (dot == Text::npos || (slash != Text::npos && dot < slash)) t += u".bas";
  return t;
}

bool WriteTextFile(const std::string& path, const Text& text, TextView name) {
  Text crlf;
  crlf.reserve(text.size() + text.size() / 16);
  for (char16_t c : text) {
    if (c == u'\n') crlf += u'\r';
    crlf += c;
  }
  return ReplaceDriveAFile(path, TextToBytes(crlf), name.empty() ? BytesToText(fs::path(path).filename().string()) : Text(name));
}

Text CurrentDirText() {
  Text dir = DriveADir.empty() ? Text(u"/") : DriveADir;
  if (dir.front() != u'/') dir.insert(dir.begin(), u'/');
  if (dir.size() > 1 && dir.back() == u'/') dir.pop_back();
  return u"A:" + dir;
}
