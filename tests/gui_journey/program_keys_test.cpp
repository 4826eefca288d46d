// A user runs a program that reads the keyboard with F5 and plays it without
// a click: the keys typed go to the program wherever the keyboard is (the
// console the run gives it, the main window, the Display window), special
// keys arrive with the board's codes, and the IDE's run keys stay its own.
#include <QApplication>
#include <QKeyEvent>
#include <chrono>
#include <thread>

#include "ide/settings.h"
#include "ide/tool_ids.h"
#include "interp/run/console_model.h"
#include "interp/run/runctl.h"
#include "journey_fixture.h"
#include "media/services.h"

namespace {

class ProgramKeysTest : public JourneyTest {
 protected:
  // Main-loop passes, as many as given or until the run has stopped or
  // paused (the loop then waits for the user).
  void Passes(int count) {
    ide_session::RunWaitingPasses();
    for (int i = 0; i < count && RunState != kStopped && !Paused; ++i) MainLoopPass();
  }
  void RunUntilStopped() { Passes(400); }
  // The IDE's 60 ms timer as it fires while a program runs.
  void FastTimer() {
    plat::Event e;
    e.kind = plat::EventKind::Timer;
    e.window = kMainWindow;
    e.timer = kFastTimer;
    plat::PostEvent(e);
    ide_session::RunWaitingPasses();
  }
  // Types the program into the editor and starts it with F5 there.
  void RunTyped(const std::string& program) {
    plat::SetControlFocus(kCodeEditor);
    SetEditorText(BytesToText(program));
    Key(Qt::Key_F5);
    Passes(20);
  }
  // A key press and release where the keyboard is now.
  void Press(int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "no widget has the keyboard";
    ide_session::SendKey(w, key, mods, text);
    Passes(5);
  }
  // The same on a given control's widget (a click there would give it the
  // keyboard).
  void PressOn(int control, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* w = plat::detail::ControlWidget(control);
    ASSERT_NE(w, nullptr);
    ide_session::SendKey(w, key, mods, text);
    Passes(5);
  }
  int FocusWindow() { return plat::ControlWindow(plat::GetFocusControl()); }
  // The window system's turns: windows shown and activated arrive.
  void Settle() {
    for (int i = 0; i < 10; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      QApplication::processEvents();
      Passes(2);
    }
  }
  std::string Output() { return plat::GetControlText(kConsoleOutput); }
};

constexpr const char* kEchoCodes =
    "DO\n"
    "  k$ = INKEY$\n"
    "  IF k$ <> \"\" THEN PRINT ASC(k$);\n"
    "LOOP UNTIL k$ = \"q\"\n";

// F5 gives the console the keyboard; every key typed there reaches INKEY$
// with the board's code, Tab moves no focus and the editor stays as it was.
TEST_F(ProgramKeysTest, AnInkeyLoopRunWithF5GetsEveryKeyWithoutAClick) {
  RunTyped(kEchoCodes);
  ASSERT_EQ(RunState, kRunning);
  ASSERT_EQ(FocusWindow(), kConsoleWindow) << "the run start gives the console the keyboard";
  EXPECT_EQ(StatusText(), "Running: keys go to the program (Break: Ctrl+C in the console, Esc elsewhere; Shift+F5 = Stop)");
  const int focus = plat::GetFocusControl();
  const struct {
    int key;
    const char* text;
    Qt::KeyboardModifiers mods;
    const char* code;
  } keys[] = {
      {Qt::Key_A, "a", Qt::NoModifier, "97"},       {Qt::Key_Z, "Z", Qt::ShiftModifier, "90"},
      {Qt::Key_1, "1", Qt::NoModifier, "49"},       {Qt::Key_Space, " ", Qt::NoModifier, "32"},
      {Qt::Key_Up, "", Qt::NoModifier, "128"},      {Qt::Key_Down, "", Qt::NoModifier, "129"},
      {Qt::Key_Left, "", Qt::NoModifier, "130"},    {Qt::Key_Right, "", Qt::NoModifier, "131"},
      {Qt::Key_Insert, "", Qt::NoModifier, "132"},  {Qt::Key_Home, "", Qt::NoModifier, "134"},
      {Qt::Key_End, "", Qt::NoModifier, "135"},     {Qt::Key_PageUp, "", Qt::NoModifier, "136"},
      {Qt::Key_PageDown, "", Qt::NoModifier, "137"}, {Qt::Key_F1, "", Qt::NoModifier, "145"},
      {Qt::Key_F2, "", Qt::NoModifier, "146"},      {Qt::Key_F3, "", Qt::NoModifier, "147"},
      {Qt::Key_F4, "", Qt::NoModifier, "148"},      {Qt::Key_F9, "", Qt::NoModifier, "153"},
      {Qt::Key_F12, "", Qt::NoModifier, "156"},     {Qt::Key_Delete, "\x7f", Qt::NoModifier, "127"},
      {Qt::Key_Backspace, "\b", Qt::NoModifier, "8"}, {Qt::Key_Tab, "\t", Qt::NoModifier, "9"},
      {Qt::Key_Backtab, "", Qt::ShiftModifier, "9"}, {Qt::Key_Return, "\r", Qt::NoModifier, "13"},
      {Qt::Key_Escape, "\x1b", Qt::NoModifier, "27"}, {Qt::Key_Q, "q", Qt::NoModifier, "113"},
  };
  std::string want;
  for (const auto& k : keys) {
    SCOPED_TRACE(k.code);
    ASSERT_EQ(RunState, kRunning);
    Press(k.key, QString::fromLatin1(k.text), k.mods);
    if (RunState != kStopped) {
      EXPECT_EQ(plat::GetFocusControl(), focus) << "the key moved the keyboard";
    }
    want += std::string(" ") + k.code;
  }
  RunUntilStopped();
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(Output(), want);
  EXPECT_EQ(TextToUtf8(GetCodeText()), std::string(kEchoCodes));
}

// A key still counted as held from before the run (its release went to a
// dialog, or it is F5 itself) is not held in the run's eyes: the table of
// held keys starts empty at each run.
TEST_F(ProgramKeysTest, NoKeyIsHeldAtTheRunStart) {
  QWidget* editor = plat::detail::ControlWidget(kCodeEditor);
  QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, 37, 0xffe3, 0);
  QApplication::sendEvent(editor, &ctrl);
  ASSERT_FALSE(plat::HeldKeys().empty());
  RunTyped(kEchoCodes);
  ASSERT_EQ(RunState, kRunning);
  EXPECT_TRUE(plat::HeldKeys().empty());
  Press(Qt::Key_Q, "q");
  RunUntilStopped();
}

// Keys pressed in the main window (the editor has its focus) and in the
// Display window go to the program too; the editor and the Display window's
// choosers are never changed by them. Esc there still breaks in, and
// Shift+F5 stops the run from the Display window.
TEST_F(ProgramKeysTest, KeysInTheMainAndDisplayWindowsReachTheProgram) {
  ShowDisplayWindow(true);
  RunTyped(std::string("IF 0 THEN PIXEL 1, 1\n") + kEchoCodes);
  ASSERT_EQ(RunState, kRunning);
  const int panel = plat::GetControlState(kDisplayPanelChoice);
  PressOn(kCodeEditor, Qt::Key_B, "b");
  PressOn(kCodeEditor, Qt::Key_Down);
  PressOn(kCodeEditor, Qt::Key_Return, "\r");
  PressOn(kDisplayPanelChoice, Qt::Key_Down);
  PressOn(kDisplayPanelChoice, Qt::Key_C, "c");
  EXPECT_EQ(RunState, kRunning);
  EXPECT_EQ(plat::GetControlState(kDisplayPanelChoice), panel);

  for (int control : {int(kCodeEditor), int(kDisplayPanelChoice)}) {
    PressOn(control, Qt::Key_Escape, "\x1b");
    EXPECT_TRUE(Paused) << "Esc breaks in";
    PressOn(control, Qt::Key_Escape, "\x1b");
    EXPECT_FALSE(Paused);
  }
  PressOn(kDisplayPanelChoice, Qt::Key_F5, "", Qt::ShiftModifier);
  EXPECT_EQ(RunState, kStopped) << "Shift+F5 stops the run";
  EXPECT_EQ(Output(), " 98 129 13 129 99");
  EXPECT_EQ(TextToUtf8(GetCodeText()), "IF 0 THEN PIXEL 1, 1\n" + std::string(kEchoCodes));
}

// A program that draws and shows no console gets the keyboard in the
// Display window; an INPUT keeps its answer line, where typing stays until
// Enter.
TEST_F(ProgramKeysTest, TheKeyboardGoesWhereTheProgramIsSeen) {
  OpenUsedModules = true;
  RunTyped("IF 0 THEN PIXEL 1, 1\nON KEY 145, F1\nDO : LOOP UNTIL done\nSUB F1 : done = 1 : END SUB\n");
  ASSERT_EQ(RunState, kRunning);
  ASSERT_FALSE(ConsoleShown);
  EXPECT_EQ(plat::GetActiveWindow(), kDisplayWindow);
  Press(Qt::Key_F1);
  RunUntilStopped();
  EXPECT_EQ(RunState, kStopped) << "F1 reached ON KEY";

  RunTyped("INPUT \"Name\"; n$\nPRINT \"hi \"; n$\n");
  ASSERT_EQ(RunState, kWaitingInput);
  ASSERT_EQ(plat::GetFocusControl(), kConsoleInput);
  for (char c : std::string("Bob")) Press(ide_session::KeyOf(c), QString(QChar(c)));
  EXPECT_EQ(plat::GetControlText(kConsoleInput), "Bob");
  Press(Qt::Key_Return, "\r");
  RunUntilStopped();
  EXPECT_EQ(Output(), "Name? Bob\nhi Bob");
}

// F5 on a drawing program that writes nothing to the console leaves the
// Display window in front even with the console shown; a run that writes
// brings the console forward, beside the Display window where there is room.
TEST_F(ProgramKeysTest, TheConsoleComesForwardOnlyWithOutputBesideTheDisplay) {
  ShowDisplayWindow(true);
  ShowConsole(true);
  plat::ResizeWindow(kDisplayWindow, 20, 40, 240, 200);
  plat::ResizeWindow(kConsoleWindow, 60, 60, 300, 220);
  plat::SetActiveWindow(kMainWindow);
  RunTyped("IF 0 THEN PIXEL 1, 1\nDO : LOOP\n");
  ASSERT_EQ(RunState, kRunning);
  EXPECT_EQ(plat::GetActiveWindow(), kDisplayWindow) << "the console did not come forward";
  StopRunningProgram(u"Stopped");

  RunTyped("IF 0 THEN PIXEL 1, 1\nPAUSE 1000\nPRINT \"score\"\nDO : LOOP\n");
  EXPECT_EQ(plat::GetActiveWindow(), kDisplayWindow) << "nothing written yet";
  for (int i = 0; i < 500 && Output().empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Passes(5);
  }
  ASSERT_EQ(Output(), "score");
  // (The window system may take a few passes to hand over the focus.)
  for (int i = 0; i < 100 && plat::GetActiveWindow() != kConsoleWindow; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Passes(5);
  }
  EXPECT_EQ(plat::GetActiveWindow(), kConsoleWindow) << "the output brought the console forward";
  const int dx = plat::WindowX(kDisplayWindow), dw = plat::WindowWidth(kDisplayWindow);
  const int cx = plat::WindowX(kConsoleWindow), cw = plat::WindowWidth(kConsoleWindow);
  EXPECT_TRUE(cx >= dx + dw || cx + cw <= dx) << "console " << cx << "+" << cw << ", display " << dx << "+" << dw;
  StopRunningProgram(u"Stopped");
}

// When a run ends or is stopped the keyboard goes back to the editor the run
// was started from, however quickly it ended: a program that only prints
// (the console shown by it, or shown before), one that draws, and a loop
// stopped with Shift+F5 in the Display window, where the run put the keyboard.
TEST_F(ProgramKeysTest, TheKeyboardGoesBackToTheEditorWhenTheRunEnds) {
  const struct {
    const char* program;
    bool consoleFirst, displayFirst, stopInDisplay;
  } runs[] = {
      {"PRINT \"hi\"\n", false, false, false},
      {"PRINT \"hi\"\n", true, false, false},
      {"IF 0 THEN PIXEL 1, 1\nPRINT \"drawn\"\n", false, false, false},
      {"IF 0 THEN PIXEL 1, 1\nDO : LOOP\n", false, true, true},
  };
  OpenUsedModules = true;
  for (const auto& r : runs) {
    SCOPED_TRACE(r.program);
    ShowConsole(r.consoleFirst);
    ShowDisplayWindow(r.displayFirst);
    plat::SetActiveWindow(kMainWindow);
    Settle();
    RunTyped(r.program);
    if (r.stopInDisplay) {
      ASSERT_EQ(RunState, kRunning);
      Settle();
      ASSERT_EQ(plat::GetActiveWindow(), kDisplayWindow);
      PressOn(kDisplayPanelChoice, Qt::Key_F5, "", Qt::ShiftModifier);
    }
    RunUntilStopped();
    ASSERT_EQ(RunState, kStopped);
    Settle();
    EXPECT_EQ(plat::GetActiveWindow(), kMainWindow);
    EXPECT_EQ(plat::GetFocusControl(), kCodeEditor);
  }
}

// A prompt without a line end shows at once, and the row is completed in
// place when the rest of the line comes; so does the text an echo loop
// prints key by key, and the text a PRINT @ left on a row.
TEST_F(ProgramKeysTest, TextWithoutALineEndShowsAtOnce) {
  RunTyped("PRINT \"Press any key... \";\nDO : LOOP UNTIL INKEY$ <> \"\"\nPRINT \"done\"\n");
  FastTimer();
  EXPECT_EQ(Output(), "Press any key... ");
  Press(Qt::Key_X, "x");
  RunUntilStopped();
  EXPECT_EQ(Output(), "Press any key... done");

  RunTyped("DO\n  k$ = INKEY$\n  IF k$ <> \"\" THEN PRINT k$;\nLOOP UNTIL k$ = \".\"\nPRINT \"!\"\n");
  Press(Qt::Key_H, "h");
  Press(Qt::Key_I, "i");
  FastTimer();
  EXPECT_EQ(Output(), "hi");
  Press(Qt::Key_Period, ".");
  RunUntilStopped();
  EXPECT_EQ(Output(), "hi.!");

  RunTyped("PRINT \"row0\"\nPRINT \"xxxxxx\"\nPRINT @(0, 12) \"AB\";\nDO : LOOP UNTIL INKEY$ <> \"\"\n");
  FastTimer();
  EXPECT_EQ(Output(), "row0\nABxxxx");
  Press(Qt::Key_X, "x");
  RunUntilStopped();
  EXPECT_EQ(Output(), "row0\nABxxxx");
}

// Windows made late leave the keyboard in the editor the user types in: a
// program given on the command line shows its console beside the main
// window, and the keys typed then reach the editor; so do keys typed after
// F5 on a program that ends at once, from fresh settings.
TEST_F(ProgramKeysTest, WindowsMadeLateLeaveTheKeyboardInTheEditor) {
  const std::string path = (dir_ / "hello.bas").string();
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("PRINT \"hello\"\r\n", f);
    std::fclose(f);
  }
  Stop();
  StartSession(path);
  ed = plat::Scintilla(kCodeEditor);
  ASSERT_NE(ed, nullptr);
  Settle();
  EXPECT_TRUE(ConsoleShown && IsWindowShown(kConsoleWindow)) << "the program prints: its console is up";
  EXPECT_EQ(plat::GetActiveWindow(), kMainWindow);
  Press(Qt::Key_X, "x");
  EXPECT_EQ(TextToUtf8(GetCodeText()).substr(0, 6), "xPRINT");

  // Fresh settings: the console made at the first output of a run that ends
  // at once.
  Stop();
  RemoveTestFolder();
  MakeTestFolder("vantrel_journey");
  ide_session::UseSettingsFolder(dir_, dir_ / "documents");
  Start();
  Settle();
  RunTyped("PRINT \"hi\"\n");
  RunUntilStopped();
  Settle();
  EXPECT_TRUE(IsWindowShown(kConsoleWindow));
  EXPECT_EQ(plat::GetActiveWindow(), kMainWindow);
  Press(Qt::Key_Y, "y");
  EXPECT_EQ(TextToUtf8(GetCodeText()).substr(0, 6), "yPRINT");
}

}  // namespace
