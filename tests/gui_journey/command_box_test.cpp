// The command box as a new user types in it: what was typed is what runs
// (a suggestion from the history is taken only with Right or Tab), and the
// keyboard stays in the box while the console comes forward, after Stop and
// after the end of a run; it never lands in the program editor.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "ide/console_window.h"
#include "board/services.h"
#include "ide/settings.h"
#include "interp/run/console_model.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"
#include "journey_fixture.h"

namespace {

class CommandBoxTest : public JourneyTest {
 protected:
  // The window system's turn, then the main loop's: focus and activation
  // changes arrive and the events they raise are handled.
  void Settle() {
    for (int i = 0; i < 4; ++i) {
      Wait();
      ide_session::RunWaitingPasses();
    }
  }
  // A click in the command box. (The offscreen window system activates a
  // window when it is shown, not when asked later.)
  void ClickCommandBox() {
    for (int tries = 0; tries < 5 && plat::GetActiveWindow() != kBreakWindow; ++tries) {
      plat::ShowWindow(kBreakWindow, false);
      plat::ShowWindow(kBreakWindow, true);
      for (int i = 0; i < 20 && plat::GetActiveWindow() != kBreakWindow; ++i) Wait();
    }
    plat::SetControlFocus(kCommandBox);
    Settle();
    ASSERT_EQ(plat::GetFocusControl(), kCommandBox);
  }
  void Wait() {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    QApplication::processEvents();
  }
  // Keys typed wherever the keyboard is now ("\n" is Enter, "\t" Tab).
  void TypeHere(const std::string& keys) {
    for (char c : keys) {
      QWidget* w = QApplication::focusWidget();
      ASSERT_NE(w, nullptr) << "no widget has the keyboard";
      const int key = c == '\t' ? int(Qt::Key_Tab) : ide_session::KeyOf(c);
      ide_session::SendKey(w, key, Qt::NoModifier, c == '\n' ? QString("\r") : QString(QChar(c)));
      Settle();
    }
  }
  void PressHere(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    ide_session::SendKey(w, key, mods);
    Settle();
  }
  // The text the command box's field shows (a suggestion included).
  std::string FieldText() {
    auto* combo = dynamic_cast<QComboBox*>(plat::detail::ControlWidget(kCommandBox));
    return combo && combo->lineEdit() ? combo->lineEdit()->text().toStdString() : "<none>";
  }
  std::string Output() { return plat::GetControlText(kConsoleOutput); }
  // The program put into the editor and started with F5 there, the console
  // shown: it runs.
  void RunFromTheEditor(const Text& program) {
    ShowConsole(true);
    SetEditorText(program);
    plat::SetActiveWindow(kMainWindow);
    plat::SetControlFocus(kCodeEditor);
    Settle();
    Key(Qt::Key_F5);
    Settle();
    ASSERT_EQ(RunState, kRunning);
  }
  // Main-loop passes until the run has ended, then the window system's turn.
  void RunToItsEnd() {
    for (int i = 0; i < 200 && RunState != kStopped; ++i) MainLoopPass();
    ASSERT_EQ(RunState, kStopped);
    Settle();
  }
  double Global(const char* name) {
    auto it = ScopeTable[0].Variables.find(BytesToText(name));
    return it == ScopeTable[0].Variables.end() ? -1 : it->second.Number();
  }
};

// After PRINT 1+2, typing PRINT 1 shows the earlier line as a suggestion,
// but Enter runs what was typed; Right takes the suggestion, and so does
// Tab, which keeps the keyboard in the box.
TEST_F(CommandBoxTest, EnterRunsWhatWasTypedNotTheSuggestion) {
  ClickCommandBox();
  TypeHere("print 1+2\n");
  TypeHere("print 1");
  EXPECT_EQ(FieldText(), "print 1+2") << "the history's line is suggested";
  EXPECT_EQ(plat::GetControlText(kCommandBox), "print 1");
  TypeHere("\n");
  EXPECT_EQ(Output(), "> print 1+2\n 3\n> print 1\n 1");

  TypeHere("print 1");
  PressHere(Qt::Key_Right);
  EXPECT_EQ(plat::GetControlText(kCommandBox), "print 1+2");
  TypeHere("*2\n");
  EXPECT_EQ(Output(), "> print 1+2\n 3\n> print 1\n 1\n> print 1+2*2\n 5");

  TypeHere("print 1+2*");
  TypeHere("\t");
  EXPECT_EQ(plat::GetControlText(kCommandBox), "print 1+2*2");
  EXPECT_EQ(plat::GetFocusControl(), kCommandBox) << "Tab took the suggestion, not the keyboard";
  // Backspace takes a suggestion away; typed on, it follows the typing.
  plat::SetControlText(kCommandBox, "");
  TypeHere("print 1+");
  PressHere(Qt::Key_Backspace);
  EXPECT_EQ(FieldText(), "print 1+");
  EXPECT_EQ(plat::GetControlText(kCommandBox), "print 1+");
}

// A fresh start: the first command brings the console forward, and the
// second one typed goes into the command box again, not into the program.
TEST_F(CommandBoxTest, TheKeyboardStaysInTheBoxWhenTheConsoleComesForward) {
  ASSERT_FALSE(ConsoleShown);
  ClickCommandBox();
  TypeHere("x = 12\n");
  EXPECT_TRUE(ConsoleShown);
  EXPECT_EQ(plat::GetFocusControl(), kCommandBox);
  EXPECT_EQ(plat::GetActiveWindow(), kBreakWindow);
  TypeHere("x = 1\n");
  EXPECT_EQ(Global("X"), 1);
  EXPECT_EQ(TextToUtf8(GetCodeText()), "");
  EXPECT_FALSE(ProgramModified);
  const std::string out = Output();
  EXPECT_EQ(out.substr(out.find('>')), "> x = 12\n> x = 1");
}

// A run started with F5 in the command box leaves the keyboard there; after
// Stop (Shift+F5) a blank typed is the command line's, and the console's
// Always On Top box keeps its state.
TEST_F(CommandBoxTest, RunAndStopFromTheBoxKeepTheKeyboardThere) {
  SetEditorText(u"PRINT \"go\"\nDO : LOOP\n");
  ClickCommandBox();
  PressHere(Qt::Key_F5);
  ASSERT_EQ(RunState, kRunning);
  EXPECT_EQ(plat::GetFocusControl(), kCommandBox);
  PressHere(Qt::Key_F5, Qt::ShiftModifier);
  ASSERT_EQ(RunState, kStopped);
  const bool onTop = ConsoleAlwaysOnTop;
  TypeHere(" y = 3\n");
  EXPECT_EQ(Global("Y"), 3);
  EXPECT_EQ(ConsoleAlwaysOnTop, onTop);
  EXPECT_EQ(plat::GetControlState(kConsoleOnTopBox), onTop ? 1 : 0);
}

// A run started from the editor gives the console the keyboard; when the
// run ends it goes back to the editor, not to the console's check boxes.
TEST_F(CommandBoxTest, TheKeyboardReturnsWhereItWasWhenTheRunEnds) {
  ASSERT_NO_FATAL_FAILURE(RunFromTheEditor(u"DO : LOOP UNTIL INKEY$ = \"q\"\n"));
  ASSERT_EQ(plat::GetFocusControl(), kConsoleInput);
  TypeHere("q");
  ASSERT_NO_FATAL_FAILURE(RunToItsEnd());
  EXPECT_EQ(plat::GetFocusControl(), kCodeEditor);
  EXPECT_NE(plat::GetFocusControl(), kConsoleOnTopBox);
}

// Continue (F5) in the command box during a pause gives the keys to the
// program, as the status bar says: arrow keys reach INKEY$ and Ctrl+C
// breaks in; a command typed while paused still goes into the box, and when
// the run ends the keyboard is back there.
TEST_F(CommandBoxTest, ContinueFromTheBoxGivesTheKeysToTheProgram) {
  ASSERT_NO_FATAL_FAILURE(
      RunFromTheEditor(u"DO\n  k$ = INKEY$\n  IF k$ <> \"\" THEN PRINT ASC(k$);\nLOOP UNTIL k$ = \"q\"\n"));
  Command(kCmdPause);
  ASSERT_TRUE(Paused);
  ClickCommandBox();
  TypeHere("? 1+1\n");
  PressHere(Qt::Key_F5);
  ASSERT_FALSE(Paused);
  EXPECT_NE(plat::GetFocusControl(), kCommandBox);
  PressHere(Qt::Key_Up);
  PressHere(Qt::Key_Left);
  EXPECT_EQ(plat::GetControlText(kCommandBox), "");
  QWidget* w = QApplication::focusWidget();
  ASSERT_NE(w, nullptr);
  ide_session::SendKey(w, Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
  Settle();
  EXPECT_TRUE(Paused) << "Ctrl+C broke in";
  PressHere(Qt::Key_F5);
  TypeHere("q");
  ASSERT_NO_FATAL_FAILURE(RunToItsEnd());
  const std::string out = Output();
  EXPECT_EQ(out.substr(out.find("> ? 1+1")), "> ? 1+1\n 2\n 128 130 113");
  EXPECT_EQ(plat::GetFocusControl(), kCommandBox);
}

// With no program loaded, a line of several statements runs them one after
// the other: a variable set by one is there for the next, and a file opened,
// written and closed on one line holds what was written.
TEST_F(CommandBoxTest, ALineOfSeveralStatementsRunsThemAll) {
  ASSERT_EQ(TextToUtf8(GetCodeText()), "");
  ClickCommandBox();
  TypeHere("PRINT 1 : PRINT 2\n");
  TypeHere("x = 5 : PRINT x\n");
  TypeHere("OPEN \"c.txt\" FOR OUTPUT AS #1 : PRINT #1, x : CLOSE #1\n");
  const std::string out = Output();
  EXPECT_EQ(out.substr(out.find('>')),
            "> PRINT 1 : PRINT 2\n 1\n 2\n> x = 5 : PRINT x\n 5\n"
            "> OPEN \"c.txt\" FOR OUTPUT AS #1 : PRINT #1, x : CLOSE #1");
  std::ifstream file(std::filesystem::path(DriveAPath) / "c.txt", std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, " 5\r\n");
  EXPECT_EQ(plat::GetFocusControl(), kCommandBox);
}

// CONTINUE typed in the box takes up a program broken into with Ctrl+C in
// the console, one stopped with Shift+F5 and one that met END; the keys
// typed after it go to the program, as after Continue.
TEST_F(CommandBoxTest, ContinueTypedInTheBoxTakesTheProgramUp) {
  ASSERT_NO_FATAL_FAILURE(
      RunFromTheEditor(u"PRINT \"go\"\nDO\n  k$ = INKEY$\nLOOP UNTIL k$ = \"q\"\nEND\nPRINT \"after\"\n"));
  ASSERT_EQ(plat::GetFocusControl(), kConsoleInput);
  QWidget* w = QApplication::focusWidget();
  ASSERT_NE(w, nullptr);
  ide_session::SendKey(w, Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
  Settle();
  ASSERT_TRUE(Paused) << "Ctrl+C broke in";
  ClickCommandBox();
  TypeHere("CONTINUE\n");
  EXPECT_FALSE(Paused);
  EXPECT_EQ(RunState, kRunning);
  EXPECT_NE(plat::GetFocusControl(), kCommandBox) << "the keys go to the program";

  PressHere(Qt::Key_F5, Qt::ShiftModifier);
  ASSERT_EQ(RunState, kStopped) << "Shift+F5 stopped it";
  ClickCommandBox();
  TypeHere("continue\n");
  ASSERT_EQ(RunState, kRunning);
  TypeHere("q");
  ASSERT_NO_FATAL_FAILURE(RunToItsEnd());
  EXPECT_EQ(LastEndStatus, u"Program ended (END)");

  ClickCommandBox();
  TypeHere("CONTINUE\n");
  ASSERT_NO_FATAL_FAILURE(RunToItsEnd());
  EXPECT_EQ(LastEndStatus, u"Program finished");
  const std::string out = Output();
  EXPECT_EQ(out.substr(out.find("go")), "go\n> CONTINUE\n> continue\n> CONTINUE\nafter");
}

}  // namespace
