// The file-system statements of drive A: (FILES, KILL, RENAME, COPY, MKDIR,
// RMDIR, CHDIR, DRIVE) and the DIR$ search. Every name goes through
// MapDrivePath; messages name the file as the program gave it.
#include <cstdio>
#include <filesystem>

#include "board/services.h"
#include "board/storage/drive_a.h"
#include "interp/console_model.h"
#include "interp/eval.h"
#include "interp/parse.h"
#include "interp/variables.h"

namespace fs = std::filesystem;

namespace {

// The names the last DIR$ search found and how many it has handed out.
std::vector<Text> DirMatchList;
size_t DirMatchIndex = 0;

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}
bool IsFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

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

void KillFile(const Text& name, const std::string& path) {
  std::error_code ec;
  // Deleting a link frees nothing of what it points at.
  int64_t size = fs::is_symlink(fs::symlink_status(path, ec)) ? 0 : DriveAFileSize(path);
  if (IsOddDriveEntry(path)) return RaiseError(name + u" is not a regular file");
  if (!IsFile(path) || !fs::remove(path, ec) || ec) return RaiseError(u"Cannot delete " + name + u" (not found)");
  ReturnDriveAEntry(size);
}

void RenameEntry(const Text& name, const std::string& from, const std::string& to) {
  std::error_code ec;
  // rename() would replace an existing target: the board refuses instead.
  bool exists = fs::symlink_status(from, ec).type() != fs::file_type::not_found;
  std::error_code targetError;
  bool targetExists = fs::symlink_status(to, targetError).type() != fs::file_type::not_found;
  if (!exists || targetExists || std::rename(from.c_str(), to.c_str()) != 0) RaiseError(u"Cannot rename " + name);
}

void CopyEntry(const Text& name, const std::string& from, const Text& targetName, const std::string& to) {
  if (RefuseOddDriveEntry(from, name) || RefuseOddDriveEntry(to, targetName)) return;
  if (!IsFile(from) || IsFolder(to)) return RaiseError(u"Cannot copy " + name);
  if (!ClaimDriveACopy(from, to)) return;
  if (!CopyRegularFile(from, to)) RaiseError(u"Cannot copy " + name);
}

void MakeFolder(const Text& name, const std::string& path) {
  std::error_code ec;
  if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) return RaiseError(u"Cannot create directory " + name);
  if (!ClaimDriveAEntry(path)) return;
  if (!fs::create_directory(path, ec) || ec) {
    ReturnDriveAEntry(0);
    RaiseError(u"Cannot create directory " + name);
  }
}

void RemoveFolder(const Text& name, const std::string& path) {
  std::error_code ec;
  if (!IsFolder(path) || fs::is_symlink(fs::symlink_status(path, ec))) {
    RaiseError(u"Directory not found: " + name);
    return;
  }
  if (!fs::is_empty(path, ec) || ec) {
    RaiseError(ec ? u"Cannot remove directory " + name : u"Directory " + name + u" is not empty");
    return;
  }
  if (!fs::remove(path, ec) || ec) return RaiseError(u"Cannot remove directory " + name);
  ReturnDriveAEntry(0);
}

// The start of the failure message of KILL, RENAME, COPY and RMDIR.
Text CannotText(const Text& word) {
  if (word == u"KILL") return u"Cannot delete ";
  if (word == u"RENAME") return u"Cannot rename ";
  if (word == u"COPY") return u"Cannot copy ";
  return u"Cannot remove directory ";
}

// The root is the drive A: folder itself: deleting, renaming or copying it,
// or onto it, would take the user's whole folder (or fail obscurely).
bool RefuseDriveRoot(const Text& word, const Text& name, const Text& second, bool two) {
  if (word != u"KILL" && word != u"RENAME" && word != u"COPY" && word != u"RMDIR") return false;
  if (NormaliseDrivePath(name) == u"/") {
    RaiseError(CannotText(word) + name + u" (it is the root of drive A:)");
    return true;
  }
  if (two && NormaliseDrivePath(second) == u"/") {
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

void FilesCommand(const Text& rest) {
  SetParseText(rest);
  Text pattern = u"*";
  if (!AtStatementEnd()) {
    pattern = EvalStringExpr();
    if (ErrorPending) return;
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  // "sub/*.txt" lists sub, as DIR$ looks inside it.
  Text folderPart, wildcard;
  SplitFolderPattern(pattern, folderPart, wildcard);
  if (!folderPart.empty()) pattern = wildcard;
  std::string folder = MapDrivePath(folderPart.empty() ? DriveADir : folderPart);
  if (ErrorPending) return;
  // A folder that cannot be read lists nothing.
  std::vector<DriveEntry> entries;
  ListDriveFolder(folder, entries);
  FlushConsoleOutput();
  AddOutputLine(folderPart.empty() ? CurrentDirText() : u"A:" + NormaliseDrivePath(folderPart));
  long long folders = 0, files = 0;
  for (const DriveEntry& entry : entries) {
    Text name = Utf8ToText(entry.Name);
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

void FileSystemCommand(const Text& word, const Text& rest) {
  SetParseText(rest);
  Text name = EvalStringExpr();
  if (ErrorPending) return;
  Text second;
  bool two = word == u"RENAME" || word == u"COPY";
  if (two) {
    const char16_t* joint = word == u"RENAME" ? u"AS" : u"TO";
    if (!MatchKeyword(joint)) {
      RaiseError(u"Expected " + Text(joint) + u" and the new name");
      return;
    }
    second = EvalStringExpr();
    if (ErrorPending) return;
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (word == u"DRIVE") {
    Text drive = UpperCase(TrimSpaces(name));
    if (drive != u"A:" && drive != u"A") RaiseError("Only drive A: is simulated");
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
  else if (word == u"RENAME") RenameEntry(name, path, target);
  else if (word == u"COPY") CopyEntry(name, path, second, target);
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
      std::string folder = MapDrivePath(folderPart.empty() ? DriveADir : folderPart);
      if (ErrorPending) return;
      ResetDriveSearch();
      // A folder that is missing or cannot be read finds nothing.
      std::vector<DriveEntry> entries;
      ListDriveFolder(folder, entries);
      for (const DriveEntry& entry : entries) {
        Text name = Utf8ToText(entry.Name);
        if ((kind == 0 && entry.IsFolder) || (kind == 1 && !entry.IsFolder)) continue;
        if (WildcardMatch(wildcard, name)) DirMatchList.push_back(name);
      }
    }
  }
  ++DirMatchIndex;
  SetStringResult(result, DirMatchIndex <= DirMatchList.size() ? DirMatchList[DirMatchIndex - 1] : Text());
}
