// Loading a program opens the windows it needs: the console when it prints
// or reads keys, and the used devices' windows when Open Used Modules is on.
#include "workbench_fixture.h"

#include <fstream>

#include "board/services.h"
#include "ide/main_menu.h"
#include "ide/projects.h"
#include "ide/settings.h"
#include "interp/run/console_model.h"

namespace {

TEST_F(WorkbenchTest, LoadingAProgramOpensTheWindowsItUses) {
  struct Case {
    bool openUsed;
    const char* code;
    bool console, servos;
  } cases[] = {
      {true, "SERVO 1, 50\n? 1\n", true, true},
      {false, "SERVO 1, 50\n? 1\n", true, false},
      {true, "' PRINT x\ny$ = \"SERVO ?\"\n", false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    ShowConsole(false);
    if (plat::IsWindowVisible(kServosWindow)) plat::ShowWindow(kServosWindow, false);
    ModuleTicked[3] = false;
    BuildMainMenu();
    OpenUsedModules = c.openUsed;
    const std::string path = (dir_ / ("p" + std::to_string(++n) + ".bas")).string();
    std::ofstream(path) << c.code;
    ASSERT_FALSE(LoadProgramFile(path));
    EXPECT_EQ(StatusText(), "Loaded p" + std::to_string(n) + ".bas - press Run (F5)");
    EXPECT_EQ(ConsoleShown, c.console) << c.code;
    EXPECT_EQ(MenuAction(kCmdConsole)->isChecked(), c.console) << c.code;
    EXPECT_EQ(plat::IsWindowVisible(kServosWindow), c.servos) << c.code;
    // A shown device window keeps its module in the View and Window menus.
    EXPECT_EQ(plat::HasMenuItem(kMainMenuBar, 174 + 8), c.servos) << c.code;
    if (c.servos) {
      EXPECT_TRUE(MenuAction(182)->isChecked());
      EXPECT_TRUE(MenuAction(183)->isChecked());
    }
  }
}

}  // namespace

namespace {

// A project names itself in File > Project and the status bar, gives drive
// A: its own folder, and closing it puts the earlier drive A: back.
TEST_F(WorkbenchTest, ProjectMenuAndStatusTexts) {
  std::string driveBefore = DriveAPath;
  ASSERT_FALSE(driveBefore.empty());
  if (driveBefore.back() != '/') driveBefore += '/';
  const std::filesystem::path folder = dir_ / "Rover";
  std::filesystem::create_directories(folder);
  FileDialogs.chooseFolder = [&](const std::string&, const std::string&) { return folder.string(); };
  Command(kCmdNewProject);
  const std::string drive = (folder / "Drive A").string() + "/";
  EXPECT_EQ(DriveAPath, drive);
  EXPECT_EQ(StatusText(), "Project Rover: drive A: is " + drive);
  EXPECT_EQ(MenuText(kCmdProjectNow), "Now: Rover  (" + folder.string() + ")");
  EXPECT_FALSE(MenuEnabled(kCmdProjectNow));
  EXPECT_TRUE(MenuEnabled(kCmdCloseProject));
  Command(kCmdCloseProject);
  EXPECT_EQ(ProjectPath, "");
  EXPECT_EQ(DriveAPath, driveBefore);
  EXPECT_EQ(StatusText(), "Project closed: drive A: is " + driveBefore);
  EXPECT_FALSE(plat::HasMenuItem(kMainMenuBar, kCmdProjectNow));
  EXPECT_FALSE(MenuEnabled(kCmdCloseProject));
}

}  // namespace

namespace {

// A program named by a relative path (as on the command line) is kept with
// its full path, so the recent list and the last file work from anywhere.
TEST_F(WorkbenchTest, RelativeProgramNameBecomesAFullPath) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::create_directories(dir_ / "sub");
  std::ofstream(dir_ / "sub" / "rel.bas") << "x = 1\n";
  std::filesystem::current_path(dir_);
  const bool cancelled = LoadProgramFile("sub/../sub/rel.bas");
  std::filesystem::current_path(before);
  ASSERT_FALSE(cancelled);
  const std::string full = (dir_ / "sub" / "rel.bas").string();
  EXPECT_EQ(ProgramPath, full);
  ASSERT_FALSE(RecentFiles.empty());
  EXPECT_EQ(RecentFiles.front(), full);
  EXPECT_EQ(plat::GetWindowTitle(kMainWindow), "Vantrel (Ver 1.2a) - rel.bas  [PicoMiteRP2040]");
}

}  // namespace
