/*
 * Opens, makes and closes projects, and with each change switches the folder that serves programs
 * as drive A:. ChooseProject and NewProject both end in OpenProject, which saves the old project's
 * main program, sets ProjectPath, then has the drive folder checked and put to use. ProjectPath is
 * the shared state: empty means no project, and relative drive and program paths are worked out
 * from it, so it has to be set before they are. CloseProject clears it and goes back to the folder
 * from the settings or the one in use before.
 */
#include "ide/projects.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

#include "board/board_list.h"
#include "board/services.h"
#include "ide/file_dialogs.h"
#include "ide/ids.h"
#include "ide/ini_file.h"
#include "ide/main_menu.h"
#include "ide/program_file.h"
#include "ide/settings.h"
#include "ide/windows.h"
#include "interp/run/runctl.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

std::string ProjectPath;

namespace {

// The drive A: folder in use before the first project was opened: the one
// a closed project goes back to when no folder was chosen in the settings.
std::string driveBeforeProject;

// Binary mode hands line ends to the parser as they are. When the file cannot be opened, file is
// left as it was.
bool ReadIni(const std::string& path, IniFile& file) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  file.Parse(bytes.str());
  return true;
}

// An empty string comes back as "/", the root, so NewProject and CloseProject test for empty
// before they call this.
std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The drive A: folder a project names: relative to the project folder
// unless it is an absolute path.
std::string ProjectDriveFolder(std::string driveA) {
  // The default also guards driveA[0] below. With the project in /p/Blink/, "Drive A" becomes
  // "/p/Blink/Drive A/".
  if (driveA.empty()) driveA = "Drive A";
  if (driveA[0] != '/') driveA = ProjectFolder() + driveA;
  return WithSlash(driveA);
}

// The folder with every link and ".." resolved and no closing separator.
fs::path Resolved(const fs::path& folder) {
  std::error_code ec;
  // weakly_canonical accepts a path whose last parts do not exist, so a drive folder not made yet
  // can still be compared.
  fs::path p = fs::weakly_canonical(folder, ec);
  if (ec) p = folder.lexically_normal();
  // "/p/Blink/" has an empty last part and becomes "/p/Blink"; the root has no relative part and
  // stays "/".
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p;
}

// Compares whole path parts, so /p/Blink2 is not inside /p/Blink, as a plain text prefix would
// have it. A folder equal to base counts as inside. Both paths must come from Resolved.
bool Inside(const fs::path& folder, const fs::path& base) {
  auto f = folder.begin(), b = base.begin();
  for (; b != base.end() && !b->empty(); ++b, ++f)
    if (f == folder.end() || *f != *b) return false;
  return true;
}

// Folders a project's drive A: value is answered for this session, so the
// question comes once per project and folder.
std::map<std::string, bool> answeredDrives;

// A drive A: folder named by a project file lies in the project folder; one
// outside it is the file's word, not the user's, and is asked about once. The
// whole file system, the home folder itself and the program's own folder are
// never taken. Otherwise the project's own "Drive A" folder serves.
std::string CheckedProjectDrive(const std::string& projectPath, const std::string& folder) {
  // With both paths resolved, a link in the project folder that leads elsewhere counts as outside.
  fs::path projectFolder = Resolved(fs::path(projectPath).parent_path());
  fs::path wanted = Resolved(folder);
  const std::string own = WithSlash((fs::path(projectPath).parent_path() / "Drive A").string());
  const char* home = std::getenv("HOME");
  // Without HOME this stays empty and the home test below is skipped.
  fs::path homeFolder = home != nullptr && *home != 0 ? Resolved(home) : fs::path();
  fs::path appFolder = Resolved(FindAppFolder());
  std::error_code ec;
  // Tested before Inside, so these folders are refused even when the project file lies in one of
  // them. Home is refused only when named exactly; a folder below it goes on to the question.
  bool forbidden = wanted == wanted.root_path() || wanted.relative_path().empty() ||
                   (!homeFolder.empty() && wanted == homeFolder) || wanted == appFolder ||
                   fs::is_directory(wanted / "commands", ec);
  if (!forbidden && Inside(wanted, projectFolder)) return folder;
  const std::string name = fs::path(projectPath).stem().string();
  const char* title = "Vantrel - Open Project";
  if (forbidden) {
    FileDialogs.ask(title,
                    "Project " + name + " names " + folder + " as its drive A:.\nThat folder cannot be drive A:; " +
                        "the project uses\n" + own + "\ninstead.",
                    48);
    return own;
  }
  // The resolved folder is in the key, so two spellings of one folder share an answer, while
  // another project naming it is asked about separately.
  std::string key = projectPath + '\n' + wanted.string();
  auto answered = answeredDrives.find(key);
  bool allowed = answered != answeredDrives.end()
                     ? answered->second
                     : FileDialogs.ask(title,
                                       "Project " + name + " keeps its drive A: outside its folder:\n" + folder +
                                           "\n\nLet programs of this project read and write that folder?",
                                       kBoxButtonsYesNo) == 6;
  // A refusal is kept as well, so opening the project again does not repeat the question.
  answeredDrives[key] = allowed;
  return allowed ? folder : own;
}

void UseDriveFolder(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) fs::create_directories(folder, ec);
  DriveAPath = folder;
  // The current directory goes back to the root, because one from the old folder need not exist in
  // the new one.
  DriveADir = u"/";
}

}  // namespace

std::string ProjectFolder() {
  if (ProjectPath.empty()) return {};
  return WithSlash(fs::path(ProjectPath).parent_path().string());
}

std::string RelativeToProjectFolder(const std::string& path) {
  std::string folder = ProjectFolder();
  // The folder ends in "/", so "/p/Blink/main.bas" gives "main.bas" and "/p/Blink2/main.bas" gives
  // nothing. The text is compared as it stands, with no links resolved.
  if (folder.empty() || path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) return {};
  return path.substr(folder.size());
}

void SaveProjectFile() {
  std::error_code ec;
  if (ProjectPath.empty() || !fs::is_regular_file(ProjectPath, ec)) return;
  std::string relative = RelativeToProjectFolder(ProgramPath);
  // A program outside the project folder, or one without a path, leaves the Main key as it was.
  if (relative.empty()) return;
  IniFile file;
  // The file is read again so that its other keys survive; writing after a failed read would leave
  // Main alone in it.
  if (!ReadIni(ProjectPath, file)) return;
  file.Set("Project", "Main", relative);
  WriteFileReplacing(ProjectPath, file.Serialise(), 0644);
}

bool OpenProject(const std::string& path, bool loadMain) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  // Has to run while ProjectPath still names the old project, whose folder the program is compared
  // with.
  SaveProjectFile();
  IniFile file;
  ReadIni(path, file);
  std::string main = file.GetText("Project", "Main", "");
  std::string driveA = file.GetText("Project", "DriveA", "Drive A");
  // Noted only when coming from no project: a switch between projects must not record the first
  // project's drive.
  if (ProjectPath.empty()) driveBeforeProject = DriveAPath;
  ProjectPath = path;
  // ProjectDriveFolder reads ProjectPath, hence the assignment before this call.
  UseDriveFolder(CheckedProjectDrive(path, ProjectDriveFolder(driveA)));
  // A program is loaded only while none runs. A missing main file is passed over and the project
  // still counts as opened.
  if (loadMain && !main.empty() && RunState == kStopped) {
    std::string mainPath = ProjectFolder() + main;
    if (fs::is_regular_file(mainPath, ec)) LoadProgramFile(mainPath);
  }
  if (plat::IsMenu(kMainMenuBar)) BuildMainMenu();
  SetStatus("Project " + fs::path(path).stem().string() + ": drive A: is " + DriveAPath);
  return true;
}

void NewProject() {
  std::string start = ProgramPath.empty() ? std::string() : fs::path(ProgramPath).parent_path().string();
  std::string chosen = FileDialogs.chooseFolder("New project: choose or make its folder", start);
  if (chosen.empty()) return;
  std::string folder = WithSlash(chosen);
  // The closing slash is cut first, since the file name of "/p/Blink/" is empty. For the root
  // nothing is left and the name "Project" serves.
  std::string name = fs::path(folder.substr(0, folder.size() - 1)).filename().string();
  if (name.empty()) name = "Project";
  std::string path = folder + name + ".picoproj";
  const char* title = "Vantrel - New Project";
  std::error_code ec;
  // An existing project file is not written over: it is opened on a yes or left alone.
  if (fs::exists(path, ec)) {
    if (FileDialogs.ask(title, path + "\nis there already. Open it?", kBoxButtonsYesNo) == 6)
      OpenProject(path, true);
    return;
  }
  IniFile file;
  file.Set("Project", "Name", name);
  file.Set("Project", "Main", "");
  file.Set("Project", "DriveA", "Drive A");
  if (!WriteFileReplacing(path, file.Serialise(), 0644)) {
    FileDialogs.ask(title, "Vantrel can't write " + path, 48);
    return;
  }
  // The program in the editor stays, so that it can become the project's main program below.
  OpenProject(path, false);
  if (!ProgramPath.empty() && RelativeToProjectFolder(ProgramPath).empty())
    FileDialogs.ask(title,
                    "Project " + name + " is open, with its own drive A:\n" + DriveAPath +
                        "\n\nYour program is outside the project folder. File > Save As into\n" + folder +
                        "\nmakes it the project's program.",
                    0);
  // Takes effect when the program already lies in the new folder; Main then names it at once.
  SaveProjectFile();
}

void ChooseProject() {
  std::string path =
      FileDialogs.chooseOpen("Open Vantrel project", ProjectFolder(), "Vantrel projects (*.picoproj)|*.picoproj");
  if (!path.empty()) OpenProject(path, true);
}

void CloseProject() {
  if (ProjectPath.empty()) return;
  // Must come before ProjectPath is cleared, or nothing would be saved.
  SaveProjectFile();
  ProjectPath.clear();
  std::string folder = DriveAFolder.empty() ? driveBeforeProject : DriveAFolder;
  // Handled apart because WithSlash would turn the empty string into the root of the file system.
  if (folder.empty()) {
    DriveAPath.clear();
    DriveADir = u"/";
  } else {
    UseDriveFolder(WithSlash(folder));
  }
  if (plat::IsMenu(kMainMenuBar)) BuildMainMenu();
  SetStatus("Project closed: drive A: is " + DriveAPath);
}
