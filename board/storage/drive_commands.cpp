// The file-system statements of drive A: (FILES, KILL, RENAME, COPY, MKDIR,
// RMDIR, CHDIR, DRIVE) and the DIR$ search. Every name goes through
// MapDrivePath (MapSystemDrivePath for one joined from given names);
// messages name the file as the program gave it.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "board/services.h"
#include "board/storage/drive_a.h"
#include "board/storage/drive_space.h"
#include "board/storage/drive_walk.h"
#include "board/storage/file_table.h"
#include "interp/run/console_model.h"
#include "interp/expressions/eval.h"
#include "interp/run/long_work.h"
#include "interp/program/parse.h"
#include "interp/values/variables.h"

namespace {

// A name matched or listed costs about as much as a few hundred steps of a
// computation (WorkMeter's unit).
constexpr uint64_t kLineSteps = 256;

// The names the last DIR$ search found and how many it has handed out.
std::vector<Text> DirMatchList;
size_t DirMatchIndex = 0;

bool IsFolder(const std::string& path) {
  struct stat st {};
  return StatDriveEntry(path, st, true) && S_ISDIR(st.st_mode);
}

bool OddMode(mode_t mode) { return !S_ISREG(mode) && !S_ISDIR(mode) && !S_ISLNK(mode); }

Text Padded(uint64_t size) {
  Text digits = IntToText(static_cast<long long>(size));
  return digits.size() < 10 ? Text(10 - digits.size(), u' ') + digits : digits;
}

// A search pattern's folder ("sub/" of "sub/*.txt", empty when it names
// none) and its wildcard ("*" when nothing follows the folder).
void SplitFolderPattern(Text pattern, Text& folderPart, Text& wildcard) {
  for (auto& c : pattern)
    if (c == u'\\') c = u'/';
  size_t slash = pattern.rfind(u'/');
  folderPart = slash == Text::npos ? Text() : pattern.substr(0, slash + 1);
  wildcard = slash == Text::npos ? pattern : pattern.substr(slash + 1);
  if (wildcard.empty()) wildcard = u"*";
}

// The PC folder a pattern's folder part names, the current folder when it
// names none.
std::string MapPatternFolder(const Text& folderPart) {
  return folderPart.empty() ? MapSystemDrivePath(DriveADir) : MapDrivePath(folderPart);
}

// The entry a name leads to, itself not followed: the folder that holds it
// and its name there. False when a folder on the way is missing or a link
// leads out (then an error naming it is raised).
bool PlaceOf(const Text& name, const std::string& path, DrivePlace& place) {
  const DriveWalk walk = WalkDrivePath(path, false, place);
  const Text refusal = DriveWalkRefusal(walk, name);
  if (!refusal.empty()) RaiseError(refusal);
  return walk == DriveWalk::kFound;
}

void KillFile(const Text& name, const std::string& path) {
  const Text notFound = u"Cannot delete " + name + u" (not found)";
  DrivePlace place;
  struct stat st {};
  if (!PlaceOf(name, path, place)) return ErrorPending ? void() : RaiseError(notFound);
  if (!StatPlace(place, st)) return RaiseError(notFound);
  // A link is taken away itself when it leads to a file of the drive;
  // deleting it frees nothing of what it points at.
  struct stat target = st;
  if (S_ISLNK(st.st_mode) && !StatDriveEntry(path, target, true)) return RaiseError(notFound);
  if (OddMode(target.st_mode)) return RaiseError(name + u" is not a regular file");
  if (!S_ISREG(target.st_mode)) return RaiseError(notFound);
  if (DiskFileIsOpen(path)) return RaiseError(u"File already open: " + name);
  // Opened before the name goes, to see afterwards whether the file went
  // with it (no other name, no file number holding it).
  UniqueFd file(S_ISLNK(st.st_mode) ? -1 : ::openat(place.Folder.Get(), place.Leaf.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (::unlinkat(place.Folder.Get(), place.Leaf.c_str(), 0) != 0) return RaiseError(notFound);
  if (file) CreditDriveAFileIfGone(file.Get());
}

// Renames without ever replacing what is at the new name (the board refuses
// instead): atomically where the PC's file system can, else after a look.
bool RenameNoReplace(const DrivePlace& from, const DrivePlace& to) {
  if (::renameat2(from.Folder.Get(), from.Leaf.c_str(), to.Folder.Get(), to.Leaf.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  struct stat st {};
  return !StatPlace(to, st) && ::renameat(from.Folder.Get(), from.Leaf.c_str(), to.Folder.Get(), to.Leaf.c_str()) == 0;
}

void RenameEntry(const Text& name, const std::string& from, const Text& newName, const std::string& to) {
  DrivePlace source, target;
  if (!PlaceOf(name, from, source) || !PlaceOf(newName, to, target)) {
    if (!ErrorPending) RaiseError(u"Cannot rename " + name);
    return;
  }
  struct stat st {};
  if (!StatPlace(source, st)) return RaiseError(u"Cannot rename " + name);
  // What KILL refuses, RENAME does not move either.
  if (OddMode(st.st_mode)) return RaiseError(name + u" is not a regular file");
  if (DiskFileIsOpen(from)) return RaiseError(u"File already open: " + name);
  if (!RenameNoReplace(source, target)) return RaiseError(u"Cannot rename " + name);
}

void CopyEntry(const Text& name, const std::string& from, const Text& targetName, const std::string& to) {
  struct stat source {}, target {};
  const bool hasSource = StatDriveEntry(from, source, true);
  const bool hasTarget = StatDriveEntry(to, target, true);
  if ((hasSource && RefuseOddState(source, name)) || (hasTarget && RefuseOddState(target, targetName))) return;
  if (!hasSource || !S_ISREG(source.st_mode) || (hasTarget && S_ISDIR(target.st_mode)))
    return RaiseError(u"Cannot copy " + name);
  // The copy replaces the target's file: a file number holding it would
  // write on into a file no name leads to.
  if (hasTarget && DiskFileIsOpen(to)) return RaiseError(u"File already open: " + targetName);
  if (!CopyDriveAFile(from, name, to, targetName) && !ErrorPending) RaiseError(u"Cannot copy " + name);
}

// Whether the name's own part, after its folder, holds * or ?.
bool HasWildcard(const Text& name) {
  const size_t slash = name.find_last_of(u"/\\");
  return name.find_first_of(u"*?", slash == Text::npos ? 0 : slash + 1) != Text::npos;
}

// The folder a name gives when it is one (StatDriveEntry follows links
// inside the drive only).
bool IsFolderName(const Text& name, std::string& path) {
  path = MapDrivePath(name);
  return !ErrorPending && IsFolder(path);
}

// A file (its PC path and the name the program gave) copied into the folder
// `folder` (as the program named it) under the file's own name.
void CopyIntoFolder(const Text& name, const std::string& from, const Text& folder) {
  const Text leaf = DriveNameText(from.substr(from.rfind('/') + 1));
  const Text targetName = NormaliseDrivePath(folder) == u"/" ? u"/" + leaf : NormaliseDrivePath(folder) + u"/" + leaf;
  const std::string to = MapSystemDrivePath(targetName);
  if (!ErrorPending) CopyEntry(name, from, targetName, to);
}

// COPY with * or ? in the source's own name: every file of the source's
// folder that matches goes into the folder the target names.
void CopyMatchingFiles(const Text& pattern, const Text& targetFolder) {
  Text folderPart, wildcard;
  SplitFolderPattern(pattern, folderPart, wildcard);
  const std::string folder = MapPatternFolder(folderPart);
  std::string target;
  if (ErrorPending) return;
  if (!IsFolderName(targetFolder, target)) {
    if (!ErrorPending) RaiseError(u"Cannot copy " + pattern + u" (" + targetFolder + u" is not a folder)");
    return;
  }
  std::vector<DriveEntry> entries;
  ListDriveFolder(folder, entries, WindowServingCheck());
  WorkMeter meter(WindowServingCheck());
  int copied = 0;
  for (const DriveEntry& entry : entries) {
    if (ErrorPending || !meter.Add(kLineSteps)) return;
    const Text name = DriveNameText(entry.Name);
    if (entry.IsFolder || !WildcardMatch(wildcard, name)) continue;
    const Text source = folderPart + name;
    const std::string from = MapSystemDrivePath(source);
    if (!ErrorPending) CopyIntoFolder(source, from, targetFolder);
    ++copied;
  }
  if (!ErrorPending && copied == 0) RaiseError(u"Cannot copy " + pattern + u" (no file matches)");
}

// COPY a TO b: a file onto a file, or into the folder b under its own name;
// a source with * or ? copies every file that matches into the folder b.
// Each copy is made as every whole-file writer makes one: a new file that
// replaces the target once complete, within the drive's budget.
void CopyFiles(const Text& name, const Text& second) {
  if (HasWildcard(name)) return CopyMatchingFiles(name, second);
  const std::string from = MapDrivePath(name);
  std::string target;
  if (ErrorPending) return;
  if (IsFolderName(second, target)) return CopyIntoFolder(name, from, second);
  if (!ErrorPending) CopyEntry(name, from, second, target);
}

void MakeFolder(const Text& name, const std::string& path) {
  DrivePlace place;
  struct stat st {};
  if (!PlaceOf(name, path, place) || StatPlace(place, st)) {
    if (!ErrorPending) RaiseError(u"Cannot create directory " + name);
    return;
  }
  if (!ClaimDriveAEntry()) return;
  if (::mkdirat(place.Folder.Get(), place.Leaf.c_str(), 0777) != 0) {
    ReturnDriveAEntry();
    return RaiseError(u"Cannot create directory " + name);
  }
}

void RemoveFolder(const Text& name, const std::string& path) {
  DrivePlace place;
  struct stat st {};
  if (!PlaceOf(name, path, place) || !StatPlace(place, st) || !S_ISDIR(st.st_mode)) {
    if (!ErrorPending) RaiseError(u"Directory not found: " + name);
    return;
  }
  if (::unlinkat(place.Folder.Get(), place.Leaf.c_str(), AT_REMOVEDIR) != 0) {
    const bool full = errno == ENOTEMPTY || errno == EEXIST;
    return RaiseError(full ? u"Directory " + name + u" is not empty" : u"Cannot remove directory " + name);
  }
  ReturnDriveAEntry();
}

// The start of the failure message of KILL, RENAME, COPY and RMDIR.
Text CannotText(TextView word) {
  if (word == u"KILL") return u"Cannot delete ";
  if (word == u"RENAME") return u"Cannot rename ";
  if (word == u"COPY") return u"Cannot copy ";
  return u"Cannot remove directory ";
}

// The root is the drive A: folder itself: deleting, renaming or copying it,
// or onto it, would take the user's whole folder (or fail obscurely).
bool RefuseDriveRoot(TextView word, const Text& name, const Text& second, bool two) {
  if (word != u"KILL" && word != u"RENAME" && word != u"COPY" && word != u"RMDIR") return false;
  if (NormaliseDrivePath(name) == u"/") {
    RaiseError(CannotText(word) + name + u" (it is the root of drive A:)");
    return true;
  }
  // (COPY may copy into the root folder.)
  if (two && word != u"COPY" && NormaliseDrivePath(second) == u"/") {
    RaiseError(CannotText(word) + name + u" onto the root of drive A:");
    return true;
  }
  return false;
}

void ChangeFolder(const Text& name, const std::string& path) {
  if (!IsFolder(path)) {
    RaiseError(u"Directory not found: " + name);
    return;
  }
  Text normal = NormaliseDrivePath(name);
  DriveADir = normal == u"/" ? normal : normal + u"/";
}

}  // namespace

void ResetDriveSearch() {
  DirMatchList.clear();
  DirMatchIndex = 0;
}

void ListDriveFiles(Text pattern) {
  // "sub/*.txt" lists sub, as DIR$ looks inside it.
  Text folderPart, wildcard;
  SplitFolderPattern(pattern, folderPart, wildcard);
  if (!folderPart.empty()) pattern = wildcard;
  std::string folder = MapPatternFolder(folderPart);
  if (ErrorPending) return;
  // A folder that cannot be read lists nothing.
  std::vector<DriveEntry> entries;
  WorkMeter meter(WindowServingCheck());
  ListDriveFolder(folder, entries, WindowServingCheck());
  if (ErrorPending) return;
  FlushConsoleOutput();
  AddOutputLine(folderPart.empty() ? CurrentDirText() : u"A:" + NormaliseDrivePath(folderPart));
  long long folders = 0, files = 0;
  for (const DriveEntry& entry : entries) {
    if (!meter.Add(kLineSteps)) return;
    Text name = DriveNameText(entry.Name);
    if (!WildcardMatch(pattern, name)) continue;
    if (entry.IsFolder) {
      AddOutputLine(u"     <DIR>  " + name);
      ++folders;
    } else {
      AddOutputLine(Padded(entry.Size) + u"  " + name);
      ++files;
    }
  }
  AddOutputLine(IntToText(folders) + (folders == 1 ? u" directory, " : u" directories, ") + IntToText(files) +
                (files == 1 ? u" file" : u" files"));
}

void RunDriveWord(TextView word, const Text& name, const Text& second) {
  const bool two = word == u"RENAME" || word == u"COPY";
  if (word == u"DRIVE") {
    Text drive = UpperCase(TrimSpaces(name));
    if (drive != u"A:" && drive != u"A") RaiseError("Only drive A: is simulated");
    return;
  }
  if (word == u"COPY") {
    if (RefuseDriveRoot(word, name, second, two)) return;
    CopyFiles(name, second);
    if (!ErrorPending) RefreshStoragePanel();
    return;
  }
  std::string path = MapDrivePath(name);
  if (ErrorPending) return;
  std::string target;
  if (two) {
    target = MapDrivePath(second);
    if (ErrorPending) return;
  }
  if (RefuseDriveRoot(word, name, second, two)) return;
  if (word == u"KILL") KillFile(name, path);
  else if (word == u"RENAME") RenameEntry(name, path, second, target);
  else if (word == u"MKDIR") MakeFolder(name, path);
  else if (word == u"RMDIR") RemoveFolder(name, path);
  else if (word == u"CHDIR") ChangeFolder(name, path);
  if (!ErrorPending && word != u"CHDIR") RefreshStoragePanel();
}

void DirFunction(ValueRecord& result) {
  if (MatchChar(u'(')) {
    if (!MatchChar(u')')) {
      Text pattern = EvalStringExpr();
      if (ErrorPending) return;
      int kind = 0;  // 0 files, 1 folders, 2 both
      if (MatchChar(u',')) {
        if (MatchKeyword(u"FILE")) kind = 0;
        else if (MatchKeyword(u"DIR")) kind = 1;
        else if (MatchKeyword(u"ALL")) kind = 2;
        else {
          RaiseError("Expected FILE, DIR or ALL");
          return;
        }
      }
      if (!MatchChar(u')')) {
        RaiseError("Expected )");
        return;
      }
      Text folderPart, wildcard;
      SplitFolderPattern(pattern, folderPart, wildcard);
      std::string folder = MapPatternFolder(folderPart);
      if (ErrorPending) return;
      ResetDriveSearch();
      // A folder that is missing or cannot be read finds nothing.
      std::vector<DriveEntry> entries;
      ListDriveFolder(folder, entries, WindowServingCheck());
      if (ErrorPending) return;
      WorkMeter meter(WindowServingCheck());
      for (const DriveEntry& entry : entries) {
        if (!meter.Add(kLineSteps)) return;
        Text name = DriveNameText(entry.Name);
        if ((kind == 0 && entry.IsFolder) || (kind == 1 && !entry.IsFolder)) continue;
        if (WildcardMatch(wildcard, name)) DirMatchList.push_back(name);
      }
    }
  }
  ++DirMatchIndex;
  SetStringResult(result, DirMatchIndex <= DirMatchList.size() ? DirMatchList[DirMatchIndex - 1] : Text());
}
