#include "ide/watch_rows.h"
#include "ide/editor.h"
#include "ide/program_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "board/board_list.h"
#include "board/services.h"
#include "ide/file_dialogs.h"
#include "ide/hardware_use.h"
#include "ide/ids.h"
#include "ide/main_menu.h"
#include "ide/projects.h"
#include "ide/settings.h"
#include "ide/user_folders.h"
#include "ide/windows.h"
#include "interp/run/console_model.h"
#include "interp/run/ide_link.h"
#include "interp/run/runctl.h"
#include "interp/statements/savedvars.h"
#include "platform/platform.h"
#include "platform/scintilla_view.h"

namespace fs = std::filesystem;

std::string ProgramPath;
TextEncoding ProgramEncoding = TextEncoding::kUtf8;
Text SavedProgramText;
bool ProgramModified = false;
std::string ProgramFileStamp;
bool FileCheckActive = false;
ProgramFileHookSet ProgramFileHooks;

void ResetProgramFileState() {
  ProgramPath.clear();
  ProgramEncoding = TextEncoding::kUtf8;
  SavedProgramText.clear();
  ProgramModified = false;
  ProgramFileStamp.clear();
  FileCheckActive = false;
  ProjectPath.clear();
}

namespace {

const char* const kProgramFilters = "MMBasic programs (*.bas)|*.bas|All files (*.*)|*.*";

// Where Open and Save As start: the program's folder (Save As with the
// program's name), or the documents folder (the home folder when there is
// none) for a program not saved yet, never the folder Vantrel started in.
std::string ProgramDialogStart(bool withName) {
  std::error_code ec;
  if (!ProgramPath.empty()) {
    const fs::path folder = fs::path(ProgramPath).parent_path();
    if (fs::is_directory(folder, ec)) return withName ? ProgramPath : folder.string();
  }
  const std::string documents = UserDocumentsFolder();
  return fs::is_directory(documents, ec) ? documents : HomeFolderPath();
}

void Call(const std::function<void()>& f) {
  if (f) f();
}

Text WithCrLf(const Text& text) {
  Text out;
  out.reserve(text.size() + text.size() / 16);
  for (char16_t c : text) {
    if (c == u'\n') out.push_back(u'\r');
    out.push_back(c);
  }
  return out;
}

void ClearBreakpointMarkers() { Call(ProgramFileHooks.clearLineMarkers); }

// The line ends a save writes: those of the file it replaces, so that a
// file kept with LF (or CR) line ends keeps them; CR LF, the boards' own,
// for a new file.
LineEnding LineEndingToKeep(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return LineEnding::kCrLf;
  bool read = false;
  LineEnding ending = LineEnding::kCrLf;
  ReadTextFile(path, read, nullptr, &ending);
  return read ? ending : LineEnding::kCrLf;
}

// The file's bytes in the encoding it was read in, with the line ends given.
// A character that 8-bit text has no code for is not dropped: the user may
// save the file as UTF-8 instead (asUtf8 is then set), or not save it (false).
bool EncodeProgramText(const Text& text, LineEnding lineEnding, std::string& bytes, bool& asUtf8) {
  asUtf8 = false;
  size_t bad = 0;
  Text program;
  if (ProgramBytesOf(text, ProgramEncoding, program, &bad)) {
    bytes = EncodeTextFileBytes(program, ProgramEncoding, lineEnding);
    return true;
  }
  const std::string name = FileNameOf(ProgramPath);
  const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(bad), u'\n') + 1;
  const std::string question = name + " was read as 8-bit text, which has no code for \"" +
                               TextToUtf8(TextView(text).substr(bad, Utf8CharLength(text, bad))) + "\" on line " +
                               std::to_string(line) + ".\n\nSave it as UTF-8 instead?\nNo leaves the file as it is.";
  if (FileDialogs.ask("Vantrel", question, kBoxButtonsYesNo + kBoxWarning) != kAnswerYes) {
    SetStatus(name + " was not saved");
    return false;
  }
  asUtf8 = true;
  bytes = EncodeTextFileBytes(text, TextEncoding::kUtf8, lineEnding);
  return true;
}

// The caret back on a remembered line (the last one when the text is now
// shorter).
void CaretToLine(int line) {
  plat::ScintillaView* ed = CodeEditor();
  if (!ed) return;
  line = std::min(line, ed->GetLineCount() - 1);
  ed->GotoLine(std::max(line, 0));
}

int CaretLine() {
  plat::ScintillaView* ed = CodeEditor();
  return ed ? ed->LineFromPosition(ed->GetCurrentPos()) : 0;
}

bool ProgramRuns() { return RunState != kStopped; }

// The editor emptied for New, Close File and NEW.
void EmptyEditor() {
  SetEditorText({});
  SavedProgramText.clear();
  ProgramPath.clear();
  ProgramEncoding = TextEncoding::kUtf8;
  ProgramFileStamp.clear();
  ProgramModified = false;
  UpdateWindowTitle();
  ClearBreakpointMarkers();
}

}  // namespace

std::string FileStamp(const std::string& path) {
  if (path.empty()) return {};
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return std::to_string(static_cast<long long>(st.st_mtime)) + "/" +
         std::to_string(static_cast<long long>(st.st_size));
}

std::string FileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

std::string WindowTitleText() {
  std::string name = ProgramPath.empty() ? "untitled" : FileNameOf(ProgramPath);
  return "Vantrel (Ver 1.2a) - " + name + (ProgramModified ? " *" : "") + "  [" + TextToUtf8(BoardName) + "]";
}

void UpdateWindowTitle() {
  if (plat::IsWindow(kMainWindow)) plat::SetWindowTitle(kMainWindow, WindowTitleText());
}

bool ConfirmSaveChanges() {
  if (!ProgramModified) return true;
  int answer = FileDialogs.ask("Vantrel", "Save changes to the program first?", kBoxButtonsYesNoCancel);
  if (answer == kAnswerYes) return SaveProgram();
  return answer == kAnswerNo;
}

bool SaveProgram() { return ProgramPath.empty() ? SaveProgramAs() : SaveProgramFile(); }

bool SaveProgramFile() {
  if (ProgramPath.empty()) return false;
  Text text = GetCodeText();
  std::string bytes;
  bool asUtf8 = false;
  if (!EncodeProgramText(text, LineEndingToKeep(ProgramPath), bytes, asUtf8)) return false;
  // A new file gets the usual permissions; an existing one keeps its own.
  int mode = 0644;
  struct stat st {};
  if (stat(ProgramPath.c_str(), &st) == 0) mode = static_cast<int>(st.st_mode & 07777);
  // A linked file is replaced where it really lives, so the link stays.
  std::string target = ProgramPath;
  std::error_code ec;
  if (fs::is_symlink(ProgramPath, ec)) {
    fs::path real = fs::canonical(ProgramPath, ec);
    if (!ec) target = real.string();
  }
  if (!WriteFileReplacing(target, bytes, mode)) {
    FileDialogs.ask("Vantrel", "Cannot write " + ProgramPath, 0);
    return false;
  }
  if (asUtf8) ProgramEncoding = TextEncoding::kUtf8;
  ProgramFileStamp = FileStamp(ProgramPath);
  SavedProgramText = text;
  ProgramModified = false;
  UpdateWindowTitle();
  SetStatus("Saved " + FileNameOf(ProgramPath) + (asUtf8 ? " as UTF-8" : ""));
  return true;
}

bool SaveProgramAs() {
  std::string path = FileDialogs.chooseSave("Save MMBasic program", ProgramDialogStart(true), kProgramFilters);
  if (path.empty()) return false;
  if (fs::path(path).extension().empty()) path += ".bas";
  ProgramPath = path;
  if (!SaveProgramFile()) {
    UpdateWindowTitle();
    return false;
  }
  AddRecentFile(path);
  return true;
}

namespace {

// A program file as read for the code editor: its text and encoding.
struct ProgramRead {
  Text text;
  TextEncoding encoding = TextEncoding::kUtf8;
};

// A file past what any program may have is refused as the runner refuses
// it, with the runner's message: the editor would take many seconds to lay
// out and paint it (a line of 10 MB froze the window for 12), and no board
// could take the program anyway. False, after a box saying why, when the
// file is not opened.
bool ReadProgramForEditor(const std::string& path, ProgramRead& read) {
  bool ok = false;
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) read.text = ReadTextFile(path, ok, &read.encoding);
  const Text name = BytesToText(FileNameOf(path));
  std::string problem;
  if (!ok) {
    problem = TextFileTooLarge(path) ? TextToUtf8(UnreadableFileMessage(path, name)) : "Cannot open " + path;
  } else if (const Text tooLarge = ProgramTooLargeMessage(name, read.text); !tooLarge.empty()) {
    problem = TextToUtf8(tooLarge);
  }
  if (problem.empty()) return true;
  read = {};
  FileDialogs.ask("Vantrel", problem, 0);
  return false;
}

// The text read goes into the editor as the file's saved state.
void PutProgramInEditor(const std::string& path, const ProgramRead& read) {
  SetEditorText(WithCrLf(EditorTextOf(read.text, read.encoding)));
  DeleteSavedVars();
  SavedProgramText = GetCodeText();
  ProgramFileStamp = FileStamp(path);
  ProgramEncoding = read.encoding;
}

}  // namespace

// A file that cannot be opened leaves the editor as it was.
bool ReadProgramIntoEditor(const std::string& path) {
  ProgramRead read;
  if (!ReadProgramForEditor(path, read)) return false;
  PutProgramInEditor(path, read);
  return true;
}

// A relative name (from the command line) becomes a full path, so that the
// recent list, the last-file setting and the project test still find it
// when the application later starts in another folder. The file is read
// before the question about unsaved changes: one that cannot be opened
// asks nothing and changes nothing.
bool LoadProgramFile(const std::string& name) {
  if (ProgramRuns()) return true;
  std::error_code ec;
  std::string path = name;
  if (!name.empty() && fs::path(name).is_relative()) {
    fs::path full = fs::absolute(name, ec);
    if (!ec) path = full.lexically_normal().string();
  }
  ProgramRead read;
  if (!ReadProgramForEditor(path, read)) return false;
  const bool mayBeSaved = ProgramModified;
  if (!ConfirmSaveChanges()) return true;
  // Saving the changes may have written this very file: it is read again.
  if (mayBeSaved && !ReadProgramForEditor(path, read)) return false;
  PutProgramInEditor(path, read);
  ProgramPath = path;
  ProgramModified = false;
  UpdateWindowTitle();
  ClearBreakpointMarkers();
  ResetInterpreterState();
  DetectUsedHardware();
  AddRecentFile(path);
  StartConsoleAfresh();
  OpenWindowsForProgram();
  ResetProgramState();
  SetStatus("Loaded " + FileNameOf(path) + " - press Run (F5)");
  return false;
}

bool LoadProgramIntoEditor(const Text& text, const std::string& path, TextEncoding encoding) {
  if (!ConfirmSaveChanges()) return false;
  Text lf;
  lf.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r') {
      lf.push_back(u'\n');
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      lf.push_back(text[i]);
    }
  }
  SetEditorText(WithCrLf(EditorTextOf(lf, encoding)));
  DeleteSavedVars();
  SavedProgramText = GetCodeText();
  ProgramPath = path;
  ProgramEncoding = encoding;
  ProgramFileStamp = FileStamp(path);
  ProgramModified = false;
  UpdateWindowTitle();
  ClearBreakpointMarkers();
  Call(ProgramFileHooks.clearCurrentLine);
  DetectUsedHardware();
  return true;
}

void ClearEditorProgram() {
  EmptyEditor();
  Call(ProgramFileHooks.clearCurrentLine);
  DetectUsedHardware();
}

void AdoptSavedProgramFile(const std::string& path, const Text& text, TextEncoding encoding) {
  ProgramPath = path;
  ProgramEncoding = encoding;
  ProgramFileStamp = FileStamp(path);
  SavedProgramText = EditorTextOf(text, encoding);
  ProgramModified = GetCodeText() != SavedProgramText;
  UpdateWindowTitle();
}

void NewProgram() {
  if (ProgramRuns()) return;
  if (!ConfirmSaveChanges()) return;
  EmptyEditor();
  ResetInterpreterState();
  CloseSimWindows();
  DetectUsedHardware();
  SetStatus("New program");
}

void CloseProgram() {
  if (ProgramRuns()) {
    SetStatus("Stop the program before closing the file");
    return;
  }
  if (!ConfirmSaveChanges()) return;
  std::string name = ProgramPath.empty() ? std::string() : FileNameOf(ProgramPath);
  EmptyEditor();
  ResetInterpreterState();
  CloseSimWindows();
  DetectUsedHardware();
  Call(ProgramFileHooks.clearCurrentLine);
  Call(ProgramFileHooks.clearErrorMarks);
  SetStatus(name.empty() ? "Closed" : "Closed " + name);
}

// New and Close File close only the module windows Open Used Modules On
// Load opened: the windows the user opened are theirs.
void CloseSimWindows() {
  StartConsoleAfresh();
  CloseWindowsOpenedForProgram();
  ClearWatchRows();
}

void ReloadProgram() {
  if (ProgramPath.empty()) {
    SetStatus("Nothing to reload: open or save a file first");
    return;
  }
  if (ProgramRuns()) {
    SetStatus("Stop the program first");
    return;
  }
  std::error_code ec;
  if (!fs::is_regular_file(ProgramPath, ec)) {
    FileDialogs.ask("Vantrel", "Cannot find " + ProgramPath, 48);
    return;
  }
  if (ProgramModified &&
      FileDialogs.ask("Vantrel",
                      "Throw away your changes and load " + FileNameOf(ProgramPath) + " again from the disk?",
                      kBoxButtonsYesNo) != kAnswerYes)
    return;
  int line = CaretLine();
  if (!ReadProgramIntoEditor(ProgramPath)) return;
  ProgramModified = false;
  UpdateWindowTitle();
  ClearBreakpointMarkers();
  DetectUsedHardware();
  ResetProgramState();
  CaretToLine(line);
  SetStatus("Reloaded " + FileNameOf(ProgramPath) + " from the disk");
}

void CheckProgramFileChanged() {
  if (ProgramPath.empty() || ProgramFileStamp.empty() || ProgramRuns() || FileCheckActive) return;
  std::string stamp = FileStamp(ProgramPath);
  if (stamp == ProgramFileStamp) return;
  FileCheckActive = true;
  std::string name = FileNameOf(ProgramPath);
  if (!stamp.empty()) {
    ProgramFileStamp = stamp;
    std::string question = name + " has been changed outside Vantrel.\n\nReload it?";
    if (ProgramModified) question += "\n\nWarning: your unsaved changes in Vantrel will be lost.";
    if (FileDialogs.ask("Vantrel - File changed", question, 52) == kAnswerYes) {
      std::vector<int> breakpoints;
      if (ProgramFileHooks.breakpointLines) breakpoints = ProgramFileHooks.breakpointLines();
      int line = CaretLine();
      if (ReadProgramIntoEditor(ProgramPath)) {
        ProgramModified = false;
        UpdateWindowTitle();
        Call(ProgramFileHooks.clearErrorMarks);
        for (int b : breakpoints)
          if (b < GetLineCount() && ProgramFileHooks.setBreakpoint) ProgramFileHooks.setBreakpoint(b);
        CaretToLine(line);
        SetStatus("Reloaded " + name);
      } else {
        // Refused (too large, say): the editor keeps its text as it was.
        SetStatus(name + " was changed outside Vantrel - not reloaded");
      }
    } else {
      ProgramModified = true;
      UpdateWindowTitle();
      SetStatus(name + " was changed outside Vantrel - not reloaded");
    }
  } else {
    ProgramFileStamp.clear();
    SetStatus(name + " is no longer on the disk - Save will create it again");
    FileDialogs.ask("Vantrel",
                    name + " has been deleted or moved outside Vantrel.\nThe code is still here: use Save to "
                           "write it back.",
                    48);
  }
  FileCheckActive = false;
}

// Paths are compared exactly, not without regard to case: on Linux two
// names that differ only in case are two different files.
void AddRecentFile(const std::string& path) {
  if (path.empty()) return;
  RecentFiles.erase(std::remove(RecentFiles.begin(), RecentFiles.end(), path), RecentFiles.end());
  RecentFiles.insert(RecentFiles.begin(), path);
  if (RecentFiles.size() > 10) RecentFiles.resize(10);
  if (plat::IsMenu(kMainMenuBar)) BuildMainMenu();
}

void OpenRecentFile(int index) {
  if (index < 0 || index >= static_cast<int>(RecentFiles.size())) return;
  std::string path = RecentFiles[index];
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    FileDialogs.ask("Vantrel", "Cannot find " + path + "\nIt has been taken off the Recent list.", 48);
    RecentFiles.erase(RecentFiles.begin() + index);
    if (plat::IsMenu(kMainMenuBar)) BuildMainMenu();
    return;
  }
  if (ProgramRuns()) {
    SetStatus("Stop the program first, then open " + FileNameOf(path));
    return;
  }
  LoadProgramFile(path);
}

bool HandleFileCommand(int item) {
  switch (item) {
    case kCmdNew: NewProgram(); return true;
    case kCmdOpen: {
      if (ProgramRuns()) return true;
      std::string path = FileDialogs.chooseOpen("Open MMBasic program", ProgramDialogStart(false), kProgramFilters);
      if (!path.empty()) LoadProgramFile(path);
      return true;
    }
    case kCmdSave: SaveProgram(); return true;
    case kCmdSaveAs: SaveProgramAs(); return true;
    case kCmdCloseFile: CloseProgram(); return true;
    case kCmdReload: ReloadProgram(); return true;
    case kCmdClearRecent:
      RecentFiles.clear();
      if (plat::IsMenu(kMainMenuBar)) BuildMainMenu();
      return true;
    case kCmdNewProject: if (!ProgramRuns()) NewProject(); return true;
    case kCmdOpenProject: if (!ProgramRuns()) ChooseProject(); return true;
    case kCmdCloseProject: if (!ProgramRuns()) CloseProject(); return true;
    default: break;
  }
  if (item >= kCmdRecentFirst && item <= kCmdRecentLast) {
    OpenRecentFile(item - kCmdRecentFirst);
    return true;
  }
  return DoEditCommand(item);
}
