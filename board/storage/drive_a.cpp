#include "board/storage/drive_a.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/services.h"
#include "interp/parse.h"
#include "interp/runctl.h"

namespace fs = std::filesystem;

namespace {

// The drive A: folder as an absolute PC path without a closing "/".
std::string DriveRoot() {
  std::error_code ec;
  std::string root = DriveAPath.empty() ? fs::current_path(ec).string() : DriveAPath;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

bool EntryExists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// The one entry of a folder whose name equals part without regard to case;
// empty when there is none or more than one (then the name stays as written).
std::string OnlyCaseMatch(const std::string& folder, const std::string& part) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return {};
  Text wanted = Utf8ToText(part);
  std::string found;
  int count = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (EqualsNoCase(Utf8ToText(entry), wanted)) {
      found = entry;
      if (++count > 1) return {};
    }
  }
  return count == 1 ? found : std::string();
}

// An absolute path with every symbolic link followed, dangling ones too (a
// file created through a dangling link would land where it points). False
// when links loop.
bool ResolveLinks(const fs::path& start, fs::path& out) {
  std::error_code ec;
  fs::path absolute = start.is_absolute() ? start : fs::absolute(start, ec);
  std::deque<fs::path> todo;
  for (const fs::path& part : absolute.relative_path()) todo.push_back(part);
  fs::path result = "/";
  int hops = 0;
  while (!todo.empty()) {
    fs::path part = todo.front();
    todo.pop_front();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      result = result.parent_path();
      continue;
    }
    fs::path next = result / part;
    if (fs::is_symlink(fs::symlink_status(next, ec))) {
      if (++hops > 40) return false;
      fs::path target = fs::read_symlink(next, ec);
      if (ec) return false;
      if (target.is_absolute()) result = "/";
      const fs::path relative = target.relative_path();
      std::vector<fs::path> parts(relative.begin(), relative.end());
      for (auto it = parts.rbegin(); it != parts.rend(); ++it) todo.push_front(*it);
      continue;
    }
    result = next;
  }
  out = result;
  return true;
}

// A character the board's file system cannot hold in a name.
bool BadNameChar(char16_t c) { return c < 32 || c == 127 || Text(u"*?<>|\"").find(c) != Text::npos; }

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

}  // namespace

Text NormaliseDrivePath(TextView name) {
  Text path = TrimSpaces(name);
  for (auto& c : path)
    if (c == u'\\') c = u'/';
  if (path.size() >= 2 && path[1] == u':' && UpperChar(path[0]) == u'A') path.erase(0, 2);
  // Absolute names start at the root; relative ones at the current folder.
  Text joined = path.empty() || path[0] != u'/' ? (DriveADir.empty() ? Text(u"/") : DriveADir) + u"/" + path : path;
  std::vector<Text> parts;
  size_t start = 0;
  while (start <= joined.size()) {
    size_t end = joined.find(u'/', start);
    if (end == Text::npos) end = joined.size();
    Text part = joined.substr(start, end - start);
    if (part == u"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != u".") {
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
  Text result;
  for (const Text& part : parts) result += u"/" + part;
  return result.empty() ? Text(u"/") : result;
}

namespace {

// Where a PC path lies against the drive A: folder, every symbolic link
// followed.
enum class Placement { kInside, kOutside, kLoop };

Placement PlaceInDriveA(const std::string& pcPath) {
  fs::path root, target;
  if (!ResolveLinks(DriveRoot(), root)) return Placement::kOutside;
  if (!ResolveLinks(pcPath, target)) return Placement::kLoop;
  std::string r = root.string(), t = target.string();
  if (r.size() > 1 && r.back() == '/') r.pop_back();
  const bool inside =
      t == r || (t.size() > r.size() && t.compare(0, r.size(), r) == 0 && (t[r.size()] == '/' || r == "/"));
  return inside ? Placement::kInside : Placement::kOutside;
}

// The drive letter leading a name ("C" of "C:x"), or 0 when none leads it.
char16_t DriveLetter(TextView name) {
  if (name.size() < 2 || name[1] != u':') return 0;
  const char16_t letter = UpperChar(name[0]);
  return letter >= u'A' && letter <= u'Z' ? letter : 0;
}

}  // namespace

bool InsideDriveA(const std::string& pcPath) { return PlaceInDriveA(pcPath) == Placement::kInside; }

std::string MapDrivePath(TextView name) {
  Text refusal;
  std::string path = MapDrivePathOrRefuse(name, refusal);
  if (!refusal.empty()) RaiseError(refusal);
  return path;
}

std::string MapDrivePathOrRefuse(TextView name, Text& refusal) {
  refusal.clear();
  Text trimmed = TrimSpaces(name);
  const char16_t letter = DriveLetter(trimmed);
  if (letter != 0 && letter != u'A') {
    refusal = u"Drive " + Text(1, letter) + u": is not simulated (only A:)";
    return std::string();
  }
  if (std::any_of(trimmed.begin(), trimmed.end(), BadNameChar)) {
    refusal = u"Invalid file name " + QuotedName(trimmed);
    return std::string();
  }
  Text normal = NormaliseDrivePath(trimmed);
  std::string result = DriveRoot();
  size_t start = 1;
  while (start < normal.size()) {
    size_t end = normal.find(u'/', start);
    if (end == Text::npos) end = normal.size();
    std::string part = TextToUtf8(TextView(normal).substr(start, end - start));
    std::string next = result + "/" + part;
    if (!EntryExists(next)) {
      std::string other = OnlyCaseMatch(result, part);
      if (!other.empty()) next = result + "/" + other;
    }
    result = next;
    start = end + 1;
  }
  switch (PlaceInDriveA(result)) {
    case Placement::kInside: return result;
    case Placement::kLoop: refusal = trimmed + u" is refused: its symbolic links form a loop"; break;
    case Placement::kOutside: refusal = trimmed + u" is refused: a symbolic link leads it outside drive A:"; break;
  }
  return std::string();
}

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
    if (p < pattern.size() && (pattern[p] == u'?' || UpperChar(pattern[p]) == UpperChar(name[n]))) {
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

bool ListDriveFolder(const std::string& pcFolder, std::vector<DriveEntry>& entries) {
  entries.clear();
  std::error_code ec;
  fs::directory_iterator it(pcFolder, ec);
  for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::error_code statError;
    // A link that leads out of the drive is no entry of it: its target's
    // size or kind must not show through.
    if (it->is_symlink(statError) && !InsideDriveA(it->path().string())) continue;
    DriveEntry entry;
    entry.Name = it->path().filename().string();
    entry.IsFolder = it->is_directory(statError);
    if (!entry.IsFolder) {
      uintmax_t size = it->file_size(statError);
      entry.Size = statError ? 0 : uint64_t(size);
    }
    entries.push_back(std::move(entry));
  }
  if (ec) {
    entries.clear();
    return false;
  }
  // Linux lists a folder in no useful order; the board lists by name.
  std::sort(entries.begin(), entries.end(), [](const DriveEntry& a, const DriveEntry& b) {
    Text x = UpperCase(Utf8ToText(a.Name)), y = UpperCase(Utf8ToText(b.Name));
    return x != y ? x < y : a.Name < b.Name;
  });
  return true;
}

bool IsOddDriveEntry(const std::string& pcPath) {
  struct stat st {};
  return ::stat(pcPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

bool RefuseOddDriveEntry(const std::string& pcPath, TextView name) {
  if (!IsOddDriveEntry(pcPath)) return false;
  RaiseError(Text(name) + u" is not a regular file");
  return true;
}

std::FILE* OpenRegularFile(const std::string& pcPath, DriveAccess access, bool* odd) {
  if (odd != nullptr) *odd = false;
  if (pcPath.empty()) return nullptr;
  int flags = O_CLOEXEC | O_NONBLOCK;
  if (access == DriveAccess::kRead) flags |= O_RDONLY;
  else flags |= (access == DriveAccess::kWrite ? O_WRONLY : O_RDWR) | O_CREAT;
  // O_NONBLOCK: a pipe opened for writing with no reader fails at once, one
  // opened for reading opens at once; either is refused below.
  int fd = ::open(pcPath.c_str(), flags, 0666);
  if (fd < 0) {
    if (odd != nullptr) *odd = errno == ENXIO || IsOddDriveEntry(pcPath);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (odd != nullptr) *odd = st.st_mode != 0 && !S_ISDIR(st.st_mode);
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, access == DriveAccess::kRead ? "rb" : access == DriveAccess::kWrite ? "wb" : "r+b");
  if (file == nullptr) ::close(fd);
  return file;
}

std::FILE* OpenDriveAFile(const std::string& pcPath, DriveAccess access, TextView name) {
  bool odd = false;
  std::FILE* file = OpenRegularFile(pcPath, access, &odd);
  if (odd) RaiseError(Text(name) + u" is not a regular file");
  return file;
}

bool WriteDriveAFile(const std::string& pcPath, const std::string& bytes, TextView name) {
  // Looked at before the budget is claimed, and again once opened.
  if (RefuseOddDriveEntry(pcPath, name)) return false;
  if (!ClaimDriveAFile(pcPath, int64_t(bytes.size()))) return false;
  std::FILE* file = OpenDriveAFile(pcPath, DriveAccess::kWrite, name);
  if (file == nullptr) return false;
  bool ok = ::ftruncate(fileno(file), 0) == 0;
  if (ok && !bytes.empty()) ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

bool CopyRegularFile(const std::string& fromPath, const std::string& toPath) {
  std::FILE* in = OpenRegularFile(fromPath, DriveAccess::kRead);
  if (in == nullptr) return false;
  std::FILE* out = OpenRegularFile(toPath, DriveAccess::kWrite);
  // A file copied onto itself would be emptied before it is read.
  struct stat a {}, b {};
  bool ok = out != nullptr && ::fstat(fileno(in), &a) == 0 && ::fstat(fileno(out), &b) == 0 &&
            !(a.st_dev == b.st_dev && a.st_ino == b.st_ino) && ::ftruncate(fileno(out), 0) == 0;
  std::vector<char> buffer(size_t(1) << 16);
  while (ok) {
    const size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
    if (got > 0 && std::fwrite(buffer.data(), 1, got, out) != got) ok = false;
    if (got < buffer.size()) {
      ok = ok && std::ferror(in) == 0;
      break;
    }
  }
  std::fclose(in);
  if (out != nullptr) ok = std::fclose(out) == 0 && ok;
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
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) && !IsOddDriveEntry(path)) {
    RaiseError(u"Cannot find " + Text(name) + u" on drive A:");
    return false;
  }
  std::string bytes;
  if (!ReadDriveABytes(path, name, kMaxTextFileBytes, bytes)) {
    if (!ErrorPending) RaiseError(u"Cannot open " + Text(name));
    return false;
  }
  text = Utf8ToText(bytes);
  return true;
}

std::string DriveAFileDate(const std::string& pcPath) {
  struct stat st {};
  if (stat(pcPath.c_str(), &st) != 0) return {};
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
  return WriteDriveAFile(path, TextToUtf8(crlf), name.empty() ? Utf8ToText(fs::path(path).filename().string()) : Text(name));
}

Text CurrentDirText() {
  Text dir = DriveADir.empty() ? Text(u"/") : DriveADir;
  if (dir.front() != u'/') dir.insert(dir.begin(), u'/');
  if (dir.size() > 1 && dir.back() == u'/') dir.pop_back();
  return u"A:" + dir;
}
