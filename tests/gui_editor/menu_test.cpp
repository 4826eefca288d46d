/*
 * Checks that the main menu's recent-file and project items follow the global state they are built
 * from, and that toolbar icons drawn into an image have the expected pixel colours.
 */
#include "editor_fixture.h"
#include "ide/ids.h"
#include "ide/main_menu.h"
#include "ide/projects.h"
#include "ide/settings.h"

namespace {

TEST_F(EditorTest, RecentAndProjectItemsFollowTheState) {
  RecentFiles.clear();
  BuildMainMenu();
  EXPECT_TRUE(plat::HasMenuItem(kMainMenuBar, kCmdRecentFirst));  // "(no recent files)"
  EXPECT_FALSE(plat::HasMenuItem(kMainMenuBar, kCmdClearRecent));
  EXPECT_FALSE(plat::HasMenuItem(kMainMenuBar, kCmdProjectNow));
  // Ten entries, so that the item with the last recent-file id must exist as well.
  for (int i = 0; i < 10; ++i) RecentFiles.push_back("/p/" + std::to_string(i) + ".bas");
  ProjectPath = (dir_ / "Robot.picoproj").string();
  BuildMainMenu();
  EXPECT_TRUE(plat::HasMenuItem(kMainMenuBar, kCmdRecentLast));
  EXPECT_TRUE(plat::HasMenuItem(kMainMenuBar, kCmdClearRecent));
  EXPECT_TRUE(plat::HasMenuItem(kMainMenuBar, kCmdProjectNow));
  // No rebuild follows here: the command itself must empty the list and update the menu.
  HandleFileCommand(kCmdClearRecent);
  EXPECT_TRUE(RecentFiles.empty());
  EXPECT_FALSE(plat::HasMenuItem(kMainMenuBar, kCmdClearRecent));
  ProjectPath.clear();
}

TEST_F(EditorTest, ToolbarIconsAreDrawnAndUnknownNumbersAreWhite) {
  const int image = 4000;
  ASSERT_TRUE(DrawToolbarIcon(kCmdRun, image));
  ASSERT_TRUE(plat::StartDrawingImage(image));
  uint32_t centre = plat::Point(10, 12), corner = plat::Point(0, 0);
  plat::StopDrawing();
  // The mask drops the top byte, so only the three colour bytes are compared.
  EXPECT_EQ(corner & 0xFFFFFF, static_cast<uint32_t>(plat::Rgb(255, 255, 255)));
  EXPECT_GT(plat::Green(static_cast<int>(centre)), 120);  // the green triangle
  EXPECT_LT(plat::Red(static_cast<int>(centre)), 100);
  // An unknown number still returns true; it draws into the image that held the run icon, and the
  // centre must read white.
  ASSERT_TRUE(DrawToolbarIcon(9999, image));
  ASSERT_TRUE(plat::StartDrawingImage(image));
  centre = plat::Point(12, 12);
  plat::StopDrawing();
  EXPECT_EQ(centre & 0xFFFFFF, static_cast<uint32_t>(plat::Rgb(255, 255, 255)));
  plat::FreeImage(image);
}

}  // namespace
