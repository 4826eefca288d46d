// What the user sets in the editor, console and menus is there again after
// the application is closed and started again.
#include "workbench_fixture.h"

#include <fstream>

#include "ide/console_window.h"
#include "ide/editor.h"
#include "ide/settings.h"
#include "interp/run/trace.h"
#include "platform/scintilla_view.h"

namespace {

// Changes settings as a user would, restarts, then checks both the stored value and the control or
// menu item that shows it, since one could come back without the other.
TEST_F(WorkbenchTest, ChoicesSurviveARestart) {
  const std::string program = (dir_ / "blink.bas").string();
  std::ofstream(program) << "PRINT 1\n";
  ASSERT_FALSE(LoadProgramFile(program));
  Command(kCmdWordWrap);
  Command(kCmdVarsPane);
  Command(kCmdTrace);
  Command(219, kConsoleWindow);  // Amber on Black
  // Setting the box's state does not count as a click, so the click handler is called by hand to
  // take the new state over.
  plat::SetControlState(kConsoleWrapBox, 0);
  ConsoleWrapBoxClicked();
  CodeEditor()->SetZoom(3);
  // The zoom reaches EditorZoom through an event, which must be handled before the restart. The
  // ASSERT below confirms it arrived.
  Pump();
  plat::SetControlText(kCommandBox, "a = 1");
  Command(kCmdCommandEnter, kBreakWindow);
  plat::SetControlText(kCommandBox, "? a");
  Command(kCmdCommandEnter, kBreakWindow);
  ASSERT_EQ(EditorZoom, 3);

  Restart();

  EXPECT_EQ(ProgramPath, program) << "the last file is loaded again";
  EXPECT_EQ(plat::GetWindowTitle(kMainWindow), "Vantrel (Ver 1.2a) - blink.bas  [PicoMiteRP2040]");
  ASSERT_FALSE(RecentFiles.empty());
  EXPECT_EQ(RecentFiles.front(), program);
  EXPECT_EQ(MenuText(kCmdRecentFirst), "&1  " + program);
  EXPECT_TRUE(EditorWordWrap);
  EXPECT_TRUE(MenuAction(kCmdWordWrap)->isChecked());
  // In Scintilla, wrap mode 0 means no wrapping.
  EXPECT_NE(CodeEditor()->GetWrapMode(), 0);
  EXPECT_FALSE(ShowVars);
  EXPECT_FALSE(MenuAction(kCmdVarsPane)->isChecked());
  EXPECT_TRUE(TraceMode);
  EXPECT_TRUE(MenuAction(kCmdTrace)->isChecked());
  EXPECT_TRUE(plat::GetToolBarButtonState(kMainToolBar, kCmdTrace));
  EXPECT_EQ(ConsoleTextColour, plat::Rgb(255, 176, 0));
  EXPECT_EQ(ConsoleBackColour, plat::Rgb(0, 0, 0));
  EXPECT_FALSE(ConsoleWordWrap);
  EXPECT_EQ(plat::GetControlState(kConsoleWrapBox), 0);
  EXPECT_EQ(CodeEditor()->GetZoom(), 3);
  // The newest command comes first, so "? a", entered second, is item 0 both in the history and in
  // the box's list.
  ASSERT_EQ(CommandHistory.size(), 2u);
  EXPECT_EQ(CommandHistory[0], "? a");
  ASSERT_EQ(plat::CountControlItems(kCommandBox), 2);
  EXPECT_EQ(plat::GetControlItemText(kCommandBox, 0), "? a");
  EXPECT_EQ(plat::GetControlItemText(kCommandBox, 1), "a = 1");
}

// The console's controls stand where its layout puts them, and a larger
// console font makes the window fit 80 columns and 25 rows.
TEST_F(WorkbenchTest, ConsoleLayoutAndFontFit) {
  plat::ResizeWindow(kConsoleWindow, plat::kKeep, plat::kKeep, 600, 400);
  LayoutConsoleWindow();
  const int t = plat::ToolBarHeight(kConsoleToolBar);
  // Read back after resizing, so the expected places follow the size the window really has.
  const int w = plat::WindowWidth(kConsoleWindow), h = plat::WindowHeight(kConsoleWindow);
  ASSERT_GT(t, 0);
  // The output area starts at t + 26 and is h - t - 66 high, so it ends at h - 40, just above the
  // input box at h - 36.
  struct Place {
    int control, x, y, width, height;
  } places[] = {
      {kConsoleOnTopBox, 8, t + 3, 160, 20},     {kConsoleMonitorBox, 176, t + 3, 230, 20},
      {kConsoleWrapBox, 412, t + 3, 110, 20},    {kConsoleOutput, 0, t + 26, w, h - t - 66},
      {kConsoleInputLabel, 6, h - 31, 60, 24},   {kConsoleInput, 68, h - 36, w - 74, 32},
  };
  for (const Place& p : places) {
    EXPECT_EQ(plat::ControlX(p.control), p.x) << p.control;
    EXPECT_EQ(plat::ControlY(p.control), p.y) << p.control;
    EXPECT_EQ(plat::ControlWidth(p.control), p.width) << p.control;
    EXPECT_EQ(plat::ControlHeight(p.control), p.height) << p.control;
  }

  // Loaded into the console's own font number first, because both the measuring and the fitting
  // below work from that font.
  ASSERT_TRUE(plat::LoadFont(kConsoleFontNumber, "Monospace", 16));
  int cw = 0, ch = 0;
  MeasureFontCell(kConsoleFontNumber, cw, ch);
  FitWindowsToFonts(true);
  // Small fonts meet a floor of 420: a cell 4 wide gives 350, so 420 is used, while a cell 8 wide
  // gives 670.
  EXPECT_EQ(plat::WindowWidth(kConsoleWindow), std::max(cw * 80 + 30, 420));
  // The 66 is what the layout takes from the height besides the toolbar, which leaves exactly 25
  // rows for the output.
  EXPECT_EQ(plat::WindowHeight(kConsoleWindow), t + ch * 25 + 66);
  EXPECT_EQ(plat::ControlHeight(kConsoleOutput), ch * 25) << "the output area holds 25 rows";
}

}  // namespace
