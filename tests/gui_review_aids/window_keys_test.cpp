// The keys each start-up tool window and the Find/Replace window register,
// with the command number each one delivers.
#include <map>

#include "aids_fixture.h"
#include "ide/find_replace.h"

namespace {

using plat::KeyEscape;
using plat::KeyF1;
using plat::KeyF2;
using plat::KeyF3;
using plat::KeyF5;
using plat::KeyReturn;
using plat::ModShift;

using Keys = std::map<int, int>;

// Compares each window's whole key map, so an extra shortcut fails just as a missing or renumbered
// one does. The start-up windows come first; then the Find/Replace command runs, and the commands
// behind that window's Enter and Esc are sent directly, without key presses.
TEST_F(AidsTest, ToolWindowsAndFindWindowKeys) {
  const Keys run = {{KeyF5, 107}, {KeyEscape, 109}, {ModShift | KeyF5, 143}};
  // Takes the map by value, so adding a window's own Return key leaves the shared set unchanged
  // for the next row.
  auto with = [](Keys keys, int key, int command) {
    keys[key] = command;
    return keys;
  };
  const std::pair<int, Keys> expected[] = {
      {4, with(run, KeyReturn, 176)},
      {5, with(run, KeyReturn, 205)},
      {6, run}, {7, run}, {8, run}, {9, run}, {10, run}, {12, run}, {13, run}, {14, run},
      {15, run},
      {16, {{KeyF5, 107}, {KeyEscape, 109}}},
      {17, with(run, KeyReturn, 130)},
      {18, {{KeyF2, 198}}},
      {11, {{KeyF1, 199}, {KeyF2, 200}, {KeyEscape, 201}}},
  };
  for (const auto& [window, keys] : expected) {
    SCOPED_TRACE(window);
    EXPECT_EQ(plat::detail::S().windows[window].shortcuts, keys);
  }
  Command(kCmdFindReplace);
  const Keys find = {{KeyReturn, 171}, {KeyEscape, 172}, {KeyF3, 169}, {ModShift | KeyF3, 170}};
  EXPECT_EQ(plat::detail::S().windows[kFindWindow].shortcuts, find);
  // Enter and Esc of the Find window do their work.
  ed->SetText("a = a\r\n");
  // From offset 0 the first search selects the "a" at 0, the second moves on to the one at 4.
  ed->GotoPos(0);
  plat::SetControlText(kFindCombo, "a");
  Command(171, kFindWindow);
  EXPECT_EQ(ed->GetSelectionStart(), 0);
  Command(171, kFindWindow);
  EXPECT_EQ(ed->GetSelectionStart(), 4);
  Command(172, kFindWindow);
  EXPECT_FALSE(plat::IsWindow(kFindWindow));
}

}  // namespace
