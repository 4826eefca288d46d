// The main window's menu bar and toolbar as the user meets them: item texts,
// the enabled states that follow the run state, and the Break button.
#include "workbench_fixture.h"

#include <map>

#include "board/board_list.h"
#include "board/services.h"
#include "ide/drive_a_folder.h"
#include "ide/editor.h"
#include "ide/main_menu.h"
#include "ide/settings.h"
#include "platform/scintilla_view.h"

namespace {

// "*" stands for a line that depends on the machine (folders, board list).
const std::vector<std::string> kDefaultMenuTree = {
    "&File", "  &New\tCtrl+N", "  &Open...\tCtrl+O", "  Re&load From Disk", "  &Recent", "    (no recent files)",
    "  &Save\tCtrl+S", "  Save &As...", "  &Close File\tCtrl+W", "  -", "  &Project", "    &New Project...",
    "    &Open Project...", "    &Close Project", "  -", "  E&xit",
    "&Edit", "  &Undo\tCtrl+Z", "  &Redo\tCtrl+Y", "  -", "  Cu&t\tCtrl+X", "  &Copy\tCtrl+C", "  &Paste\tCtrl+V",
    "  Select &All\tCtrl+A", "  -", "  &Find / Replace...\tCtrl+F", "  Find &Next\tF3", "  Find Pre&vious\tShift+F3",
    "&View", "  &Console\tCtrl+K", "  -", "  &Pins In Use", "  &Variables", "  -",
    "  Pico &Device (flash, drive A:, firmware)",
    "&Options", "  &Font...", "  &Word Wrap", "  Capitalise &Keywords As You Type",
    "  Auto &Complete (Enter after SUB, FOR, DO, IF ... THEN)", "  Pin &Hover Tips", "  Show &Unused Pin Names",
    "  &Open Used Modules On Load", "  &Mute Sound", "  Capitalise Keywords &Now", "  Code &Appearance...", "  -",
    "  &Reset Pin Colours", "  -", "  &Drive A:", "*", "    -", "    &Show Drive A in the File Manager",
    "    &Choose Drive A Folder...  (or make a new one)", "*",
    "&Simulate", "  C&heck Program\tCtrl+F7", "  Check and &Deploy to Pico...\tF2", "  &Run / Continue\tF5",
    "  &Pause\tF6", "  &Break\tEsc (Ctrl+C in the console)", "  S&top Program\tShift+F5", "  -", "  S&tep\tF7", "  Step &Over\tF10",
    "  S&kip Line\tShift+F10", "  -", "  &Trace\tF8", "  -", "  &Hardware: PicoMiteRP2040"};

// MenuTree gives the whole bar as one flat list, where two spaces of indent mark each level of
// submenu, so one comparison covers text, order and nesting.
TEST_F(WorkbenchTest, MenuBarHoldsTheItemsInOrder) {
  std::vector<std::string> tree = MenuTree();
  // The loop below indexes tree by the expected list's positions, so a shorter tree has to end the
  // test here.
  ASSERT_GE(tree.size(), kDefaultMenuTree.size());
  // Only the front of the tree is compared: the expected list stops at the Hardware heading, and
  // what comes after it up to the Window menu is left unchecked.
  for (size_t i = 0; i < kDefaultMenuTree.size(); ++i)
    if (kDefaultMenuTree[i] != "*") {
      EXPECT_EQ(tree[i], kDefaultMenuTree[i]) << "line " << i;
    }
  // Entries 50 and 54 are the two "*" lines under Drive A:, skipped by the loop. Here only the
  // start is compared, because the rest of the line is a folder of this machine.
  EXPECT_EQ(tree[50].rfind("    Now: ", 0), 0u);
  // Use Default names the folder it goes back to.
  EXPECT_EQ(tree[54], "    Use &Default  (" + DefaultDriveAPath() + ")");
  // No item promises something that is not there.
  for (const std::string& line : tree) EXPECT_EQ(line.find("coming later"), std::string::npos) << line;
  // The Window and Help menus follow the board models.
  auto window = std::find(tree.begin(), tree.end(), "&Window");
  // The comparison below builds a vector from this iterator, so a missing Window menu must stop
  // the test first.
  ASSERT_NE(window, tree.end());
  const std::vector<std::string> windowMenu = {
      "&Window", "  &Main Window", "  &Console", "  Pico &Device", "  &Pico Picture", "  &Breakpoints / Command",
      "  Bring Pop-outs to &Front\tCtrl+D", "  M&odules", "    &Serial Terminal", "    I&2C Devices",
      "    S&ervos", "    WS2812 &LEDs", "    &Keypad", "    P&ulse / Distance", "    DS18B20 &Temperature",
      "    &IR Remote", "    Displa&y (LCD panel)", "    C&amera", "    &GPS", "  -", "  &Reset Window Layout",
      "&Help", "  &What works...", "  -", "  &About"};
  // Runs to the end of the tree, so an extra item after About fails as well as a missing one.
  EXPECT_EQ(std::vector<std::string>(window, tree.end()), windowMenu);
  EXPECT_FALSE(plat::HasMenuItem(kMainMenuBar, kCmdProjectLater));
  EXPECT_FALSE(MenuEnabled(kCmdRecentFirst));
  EXPECT_FALSE(MenuEnabled(kCmdCloseProject));
  EXPECT_FALSE(MenuAction(kCmdWindowMain)->isCheckable()) << "the main window cannot be closed from there";
}

// Where the module items stand (the Modules submenu, and the View and
// Window menus with every module ticked, on a WebMite for WiFi) each item's
// underlined letter is its own, so pressing it chooses the item: Display's
// letter in the open Modules menu shows the Display window.
TEST_F(WorkbenchTest, MenuLettersAreUniqueWhereTheModulesStand) {
  // The board flag and the ticks are set before BuildMainMenu, which builds the items from them.
  // ModuleTicked is indexed from 1, so the loop runs up to and including kModuleKinds.
  IsWebMite = 1;
  for (int kind = 1; kind <= kModuleKinds; ++kind) ModuleTicked[kind] = true;
  BuildMainMenu();
  const std::vector<std::vector<std::string>> menus = {{"&View"}, {"&Window"}, {"&Window", "M&odules"}};
  for (const auto& path : menus) {
    SCOPED_TRACE(path.back());
    QMenu* menu = ide_session::MainMenu(path);
    ASSERT_NE(menu, nullptr);
    std::map<char16_t, std::string> seen;
    for (QAction* a : menu->actions()) {
      // Separators have no letter and would fail the check for an ampersand.
      if (a->isSeparator()) continue;
      const QString text = a->text();
      const int amp = text.indexOf('&');
      ASSERT_TRUE(amp >= 0 && amp + 1 < text.size()) << text.toStdString();
      // Case is folded because a menu key works in either case: "&s" and "&S" in one menu would
      // clash.
      const char16_t letter = text[amp + 1].toUpper().unicode();
      // On a repeated letter emplace keeps the earlier entry and returns an iterator to it, so the
      // failure message can name both items.
      auto [it, added] = seen.emplace(letter, text.toStdString());
      EXPECT_TRUE(added) << text.toStdString() << " and " << it->second;
    }
  }
  // Module 10 is Display. Choosing a ticked module hides its window, so it is unticked and the
  // menu rebuilt before the key press that should show it. The submenu is then looked up anew.
  ModuleTicked[10] = false;
  BuildMainMenu();
  QMenu* modules = ide_session::MainMenu({"&Window", "M&odules"});
  ASSERT_NE(modules, nullptr);
  ASSERT_FALSE(IsWindowShown(kDisplayWindow));
  char letter = 0;
  // The letter is taken from the item's own text, so the test holds if the underline moves:
  // "Displa&y (LCD panel)" gives 'y'. Without its ampersand the text can be matched by its plain
  // name.
  for (QAction* a : modules->actions())
    if (a->text().remove('&').startsWith("Display")) letter = char(a->text()[a->text().indexOf('&') + 1].toLower().unicode());
  // Still 0 when no item starts with "Display".
  ASSERT_NE(letter, 0);
  ide_session::PressKeyInMenu(modules, letter);
  Pump();
  EXPECT_TRUE(IsWindowShown(kDisplayWindow));
  IsWebMite = 0;
}

// Walks the program through stopped, running, paused, continued and stopped again, comparing the
// menu, the toolbar and the editor with one table at the three settled states. The editor holds an
// endless loop, so the program cannot finish by itself between a command and its checks.
TEST_F(WorkbenchTest, RunStateSetsItemsButtonsAndTheEditor) {
  SetEditorText(u"DO\r\n  n = n + 1\r\nLOOP\r\n");
  struct Row {
    int item;
    bool stopped, running, paused;
    bool hasButton;
  };
  // Each row gives the expected enabled state when stopped, running and paused, then whether the
  // toolbar has a button for the item. Run, for example, is on, off, on: it starts a stopped
  // program and continues a paused one.
  const Row rows[] = {
      {kCmdNew, true, false, false, true},        {kCmdOpen, true, false, false, true},
      {kCmdReload, true, false, false, false},    {kCmdCloseFile, true, false, false, false},
      {kCmdCheckProgram, true, false, false, true}, {kCmdDeploy, true, false, false, true},
      {kCmdRun, true, false, true, true},         {kCmdPause, false, true, false, true},
      {kCmdBreak, false, true, true, true},       {kCmdStop, false, true, true, true},
      {kCmdStep, true, false, true, true},        {kCmdStepOver, true, false, true, true},
      {kCmdSkipLine, true, true, true, false},    {kCmdTrace, true, true, true, true},
      {kCmdCut, true, false, true, false},        {kCmdPaste, true, false, true, false},
      {kCmdUndo, true, false, true, false},       {kCmdRedo, true, false, true, false},
      {kCmdCopy, true, true, true, false},        {kCmdSave, true, true, true, true},
  };
  // state is 0 for stopped, 1 for running and 2 for paused, and picks the column of each row.
  auto check = [&](int state, const char* name) {
    for (const Row& r : rows) {
      bool on = state == 0 ? r.stopped : state == 1 ? r.running : r.paused;
      EXPECT_EQ(MenuEnabled(r.item), on) << name << ": menu item " << r.item;
      if (r.hasButton) {
        // Inside a lambda a failed ASSERT leaves only the lambda; it keeps the next line from
        // using a null button.
        ASSERT_NE(Button(r.item), nullptr) << r.item;
        EXPECT_EQ(Button(r.item)->isEnabled(), on) << name << ": button " << r.item;
      }
    }
    // Read-only goes with running alone: a paused program's text can be edited, in line with Cut,
    // Paste and Undo in the table. The board, by contrast, stays locked while paused.
    EXPECT_EQ(CodeEditor()->GetReadOnly(), state == 1) << name;
    EXPECT_EQ(plat::IsControlDisabled(kBoardButton), state != 0) << name << ": the Hardware button";
  };
  check(0, "stopped");
  // Measured while the button says "Break", to compare once it says "Continue". The check for more
  // than 0 keeps two zero widths from passing as equal.
  const int breakWidth = ButtonWidth(kCmdBreak);
  EXPECT_GT(breakWidth, 0);
  Command(kCmdRun);
  ASSERT_EQ(RunState, kRunning);
  check(1, "running");
  EXPECT_EQ(Button(kCmdBreak)->text().toStdString(), "Break");
  Command(kCmdPause);
  ASSERT_TRUE(Paused);
  check(2, "paused");
  EXPECT_EQ(MenuText(kCmdBreak), "&Continue\tEsc");
  EXPECT_EQ(Button(kCmdBreak)->text().toStdString(), "Continue");
  EXPECT_EQ(Button(kCmdBreak)->toolTip().toStdString(), "Continue the program (Esc)");
  EXPECT_EQ(ButtonWidth(kCmdBreak), breakWidth) << "the toolbar keeps still";
  // The same command id has two meanings: it breaks into a running program and continues a paused
  // one, so its texts must change back here too.
  Command(kCmdBreak);  // Esc: continue
  EXPECT_FALSE(Paused);
  EXPECT_EQ(MenuText(kCmdBreak), "&Break\tEsc (Ctrl+C in the console)");
  EXPECT_EQ(Button(kCmdBreak)->toolTip().toStdString(), "Break into the program (Esc; Ctrl+C in the console)");
  Command(kCmdStop);
  check(0, "stopped again");
}

// The toolbar's buttons, texts and tips, left to right.
TEST_F(WorkbenchTest, ToolbarButtonsAndTips) {
  QToolBar* bar = plat::detail::S().toolbars[kMainToolBar].bar;
  ASSERT_NE(bar, nullptr);
  std::vector<std::string> seen;
  // Separators are recorded as "-", so the grouping of the buttons is compared along with their
  // order, texts and tips.
  for (QAction* a : bar->actions())
    seen.push_back(a->isSeparator() ? "-" : a->text().toStdString() + " | " + a->toolTip().toStdString());
  const std::vector<std::string> expected = {
      "New | New program (Ctrl+N)",
      "Open | Open a .bas file (Ctrl+O)",
      "Save | Save (Ctrl+S)",
      "-",
      "Check | Check the whole program for faults without running it (Ctrl+F7)",
      "Deploy | Check the program and send it to a real Pico on a COM port (F2)",
      "Run | Run, or continue after Pause (F5)",
      "Pause | Pause the program (F6)",
      "Break | Break into the program (Esc; Ctrl+C in the console)",
      "Stop | Stop the program (Shift+F5)",
      "-",
      "Step | Run one statement, going into SUBs (F7)",
      "Step Over | Run the next line, SUB calls and all, then stop (F10). Shift+F10 skips the line without "
      "running it",
      "-",
      "Trace | Follow the code line by line (F8)",
  };
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(Button(kCmdTrace)->isCheckable());
}

}  // namespace

namespace {

// A board chosen in Simulate > Hardware shows in the title and the menu; the
// board cannot change while a program runs; models without command lists
// cannot be chosen; ten recent files put the tenth's access key on its 0.
TEST_F(WorkbenchTest, BoardAndRecentItemsFollowTheState) {
  // Ends as the index of the last model not implemented, or stays -1 if there is none. A model's
  // menu id is kCmdBoardFirst plus this index.
  int unimplemented = -1;
  for (int j = 0; j < BoardModelCount; ++j)
    if (!BoardModelImplemented[j]) unimplemented = j;
  ASSERT_GE(unimplemented, 0);
  EXPECT_FALSE(MenuEnabled(kCmdBoardFirst + unimplemented));
  EXPECT_NE(MenuText(kCmdBoardFirst + unimplemented).find("   (not implemented yet)"), std::string::npos);

  Command(kCmdBoardFirst + 1);
  EXPECT_EQ(TextToUtf8(BoardName), "PicoMiteRP2350");
  EXPECT_EQ(plat::GetWindowTitle(kMainWindow), "Vantrel (Ver 1.2a) - untitled  [PicoMiteRP2350]");
  EXPECT_TRUE(MenuAction(kCmdBoardFirst + 1)->isChecked());
  EXPECT_FALSE(MenuAction(kCmdBoardFirst)->isChecked());
  std::vector<std::string> tree = MenuTree();
  EXPECT_NE(std::find(tree.begin(), tree.end(), "  &Hardware: PicoMiteRP2350"), tree.end());

  // Changes the text through the editor itself, which marks the program as altered and puts the
  // star in the title. The loop also keeps it running for the board change tried below.
  CodeEditor()->AppendText("DO\r\nLOOP\r\n");  // as if typed
  EXPECT_EQ(plat::GetWindowTitle(kMainWindow), "Vantrel (Ver 1.2a) - untitled *  [PicoMiteRP2350]");
  Command(kCmdRun);
  Command(kCmdBoardFirst);
  EXPECT_EQ(TextToUtf8(BoardName), "PicoMiteRP2350") << "no board change while a program runs";
  Command(kCmdStop);

  // The newest file goes to the front, so after ten additions f9 is first and f0, added first, is
  // tenth. The tenth is numbered "1&0" because the key 1 already belongs to the first.
  RecentFiles.clear();
  for (int i = 0; i < 10; ++i) AddRecentFile("/p/f" + std::to_string(i) + ".bas");
  EXPECT_EQ(MenuText(kCmdRecentFirst), "&1  /p/f9.bas");
  EXPECT_EQ(MenuText(kCmdRecentLast), "1&0  /p/f0.bas");
  EXPECT_EQ(MenuText(kCmdClearRecent), "&Clear List");
}

}  // namespace

namespace {

// The Window menu's items bring their window forward, chosen once or again,
// and keep their ticks: Breakpoints / Command shows its window rather than
// hiding it; Main Window has no tick to lose.
TEST_F(WorkbenchTest, WindowMenuItemsBringTheirWindowsForward) {
  // The second round catches an item that works as a toggle and undoes the first choice.
  for (int time = 0; time < 2; ++time) {
    MenuAction(kCmdWindowMain)->trigger();
    Pump();
    EXPECT_FALSE(MenuAction(kCmdWindowMain)->isChecked());
  }
  for (int item : {kCmdWindowBreak, kCmdWindowConsole}) {
    for (int time = 0; time < 2; ++time) {
      // Qt flips a checkable action's tick before it signals the trigger, so on the second round
      // the item arrives unticked and its handler has to tick it again. The action is looked up
      // again for the check after Pump.
      QAction* action = MenuAction(item);
      ASSERT_NE(action, nullptr);
      action->trigger();  // as a click does: a ticked item loses its tick first
      Pump();
      EXPECT_TRUE(MenuAction(item)->isChecked()) << item << " time " << time;
    }
  }
  // The first check asks the application's own record, the second the platform window; both must
  // agree that it is open.
  EXPECT_TRUE(IsWindowShown(kBreakWindow));
  EXPECT_TRUE(plat::IsWindowVisible(kBreakWindow));
  EXPECT_TRUE(plat::IsWindowVisible(kConsoleWindow));
}

}  // namespace
