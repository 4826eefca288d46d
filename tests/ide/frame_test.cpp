#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "board/board_list.h"
#include "board/devices/char_lcd.h"
#include "board/devices/i2c_slave.h"
#include "board/devices/wii.h"
#include "board/tick.h"
#include "ide/device_windows.h"
#include "ide/code_appearance.h"
#include "ide/dispatcher.h"
#include "ide/ids.h"
#include "ide/program_file.h"
#include "ide/run_commands.h"
#include "ide/settings.h"
#include "ide/startup.h"
#include "ide/tool_ids.h"
#include "ide/what_works_window.h"
#include "ide/windows.h"
#include "deploy/byte_port.h"
#include "interp/run/modules.h"
#include "interp/run/program_stack.h"
#include "interp/run/runctl.h"
#include "interp/run/trace.h"
#include "media/services.h"
#include "media/sound/mixer.h"
#include "platform/audio_out_qt.h"
#include "platform/platform.h"
#include "platform/serial/serial_port.h"
#include "support/ide_session_test.h"
#include "support/mapped_libraries.h"

namespace fs = std::filesystem;

namespace {

class FrameTest : public IdeSessionTest {
 protected:
  void SetUp() override {
    MakeTestFolder("vantrel_frame");
    ide_session::UseSettingsFolder(dir_);
  }
  // Runs passes until the queue is empty and the toolkit had its turn.
  void Settle(int passes = 5) {
    for (int i = 0; i < passes; ++i) MainLoopPass();
  }
};

TEST_F(FrameTest, StartUpShowsTheMainWindowAndShutdownSavesSettings) {
  Start();
  EXPECT_TRUE(plat::IsWindowVisible(kMainWindow));
  EXPECT_EQ(plat::GetWindowTitle(kMainWindow).rfind("Vantrel (Ver 1.2a) - untitled  [", 0), 0u);
  EXPECT_EQ(StatusText(), "Type a program or open a .bas file (File > Open, drag and drop, or command line).");
  for (int item : {kCmdNew, kCmdRun, kCmdStop, kCmdExit, kCmdResetLayout, kCmdAbout})
    EXPECT_TRUE(plat::HasMenuItem(kMainMenuBar, item)) << item;
  EXPECT_GT(plat::ToolBarHeight(kMainToolBar), 0);
  EXPECT_GT(plat::StatusBarHeight(kMainStatusBar), 0);
  for (int control : {kCodeEditor, kPinsList, kVarsList, kCodeSplitter, kPaneSplitter, kBoardPicture,
                      kCommandBox, kConsoleOutput, kConsoleInput})
    EXPECT_TRUE(plat::IsControl(control)) << control;
  EXPECT_TRUE(plat::IsWindowVisible(kPicoWindow));
  EXPECT_TRUE(plat::IsWindowVisible(kBreakWindow));
  EXPECT_FALSE(plat::IsWindowVisible(kConsoleWindow));
  EXPECT_TRUE(plat::IsControlDisabled(kConsoleInput));
  Settle();
  Stop();
  EXPECT_TRUE(fs::exists(dir_ / "Vantrel" / "Vantrel.ini"));
}

// The keys a settings file holds past the first 10,000 are noted in the
// Activity list once it exists.
// What only some programs use is loaded when first needed, not at start-up:
// the sound libraries, the audio device output, the serial ports and the web
// engine.
TEST_F(FrameTest, StartUpLoadsNoLibraryThatOnlySomeProgramsUse) {
  InstallQtAudioOutput();
  Start();
  for (const char* library : {"libmpg123", "libFLAC", "libmodplug", "libfluidsynth", "libQt6Multimedia",
                              "libQt6SerialPort", "libQt6WebEngine", "libvantrel_"})
    EXPECT_FALSE(LibraryMapped(library)) << library;

  ASSERT_TRUE(SerialPorts.list);
  SerialPorts.list();
  EXPECT_TRUE(ModuleLoaded(kSerialPortModuleFile));
  EXPECT_TRUE(LibraryMapped("libQt6SerialPort"));
  EnsureAudioOutput();
  EXPECT_TRUE(ModuleLoaded(kAudioModuleFile));
  EXPECT_TRUE(LibraryMapped("libQt6Multimedia"));
}

TEST_F(FrameTest, IgnoredSettingsKeysAreNotedInTheActivityList) {
  fs::create_directories(dir_ / "Vantrel");
  std::string text = "[Filler]\r\n";
  for (size_t i = 0; i < kMaxSettingsKeys + 3; ++i) text += "Key" + std::to_string(i) + " = x\r\n";
  std::ofstream(dir_ / "Vantrel" / "Vantrel.ini", std::ios::binary) << text;
  Start();
  EXPECT_NE(plat::GetControlText(kActivityLog)
                .find("Vantrel.ini holds more than 10000 keys: the first 10000 were read, the other 3 are "
                      "ignored and will not be saved"),
            std::string::npos);
}

// A named pipe in the settings file's place: start-up goes on at once with
// the defaults, says why, and leaves the pipe as it is.
TEST_F(FrameTest, ASettingsFileThatIsAPipeDoesNotHoldUpStartUp) {
  fs::create_directories(dir_ / "Vantrel");
  const fs::path ini = dir_ / "Vantrel" / "Vantrel.ini";
  ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0);
  alarm(60);  // a start-up that waits on the pipe ends the test here
  Start();
  alarm(0);
  EXPECT_TRUE(plat::IsWindowVisible(kMainWindow));
  EXPECT_NE(plat::GetControlText(kActivityLog)
                .find("Vantrel.ini is not a regular file: the default settings are used and the file is left as it is"),
            std::string::npos);
  Stop();
  EXPECT_EQ(fs::status(ini).type(), fs::file_type::fifo);
}

// A settings file that is no settings file (here UTF-16 text) is kept beside
// under another name, and start-up says so in the status bar, where it is
// the last word, and in the Activity list; the exit writes a new file.
TEST_F(FrameTest, ASettingsFileThatIsNoSettingsFileIsKeptAndStartUpSaysSo) {
  fs::create_directories(dir_ / "Vantrel");
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("[Main]\r\nWidth = 900\r\n")) utf16 += std::string{c, '\0'};
  std::ofstream(dir_ / "Vantrel" / "Vantrel.ini", std::ios::binary) << utf16;
  Start();
  const std::string note =
      "Vantrel.ini could not be read: it is kept as Vantrel.ini.unreadable and the default settings are used";
  EXPECT_EQ(StatusText(), note);
  EXPECT_NE(plat::GetControlText(kActivityLog).find(note), std::string::npos);
  Stop();
  std::ifstream kept(dir_ / "Vantrel" / "Vantrel.ini.unreadable", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), utf16);
  std::ifstream written(dir_ / "Vantrel" / "Vantrel.ini", std::ios::binary);
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(written), {}).find("[Main]\r\n"), std::string::npos);
}

// The application's toolkit runs on the program's thread and the process
// ends on its first thread, as the application's own entry does: the exit
// leaves no toolkit timer to be stopped from there (every exit printed
// "QObject::killTimer: Timers cannot be stopped from another thread").
TEST_F(FrameTest, TheExitStopsNoTimerFromAnotherThread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        RunWithProgramStack([this] {
          Start();
          Menu(kCmdConsole);
          Settle();
          Stop();
          return 0;
        });
        std::exit(0);
      },
      testing::ExitedWithCode(0), testing::Not(testing::HasSubstr("Timers cannot be stopped")));
}

TEST_F(FrameTest, MenuCommandsArriveAsEvents) {
  Start();
  ASSERT_TRUE(ShowPins);
  EXPECT_FALSE(Menu(kCmdPinsPane));
  EXPECT_FALSE(ShowPins);
  EXPECT_FALSE(plat::GetMenuItemChecked(kMainMenuBar, kCmdPinsPane));
  EXPECT_TRUE(plat::IsControlHidden(kPinsPane));
  Menu(kCmdConsole);
  EXPECT_TRUE(ConsoleShown);
  EXPECT_TRUE(plat::IsWindowVisible(kConsoleWindow));
  EXPECT_TRUE(plat::GetMenuItemChecked(kMainMenuBar, kCmdWindowConsole));
  Menu(kCmdWindowPico);
  EXPECT_FALSE(plat::IsWindowVisible(kPicoWindow));
  EXPECT_FALSE(PicoShown);
  Menu(kCmdTrace);
  EXPECT_TRUE(TraceMode);
  EXPECT_TRUE(plat::GetMenuItemChecked(kMainMenuBar, kCmdTrace));
  Menu(kCmdTrace);
  EXPECT_FALSE(TraceMode);
  EXPECT_TRUE(Menu(kCmdExit)) << "Exit ends the main loop";
}

TEST_F(FrameTest, BothPanesHiddenGiveTheEditorTheWholeHeight) {
  Start();
  Settle();
  int before = plat::GetControlState(kCodeSplitter);
  Menu(kCmdPinsPane);
  Menu(kCmdVarsPane);
  EXPECT_GE(plat::GetControlState(kCodeSplitter), plat::ControlHeight(kCodeSplitter) - 12);
  Menu(kCmdVarsPane);
  EXPECT_EQ(plat::GetControlState(kCodeSplitter), before);
}

TEST_F(FrameTest, SettingsSurviveARestart) {
  Start();
  Settle();
  Menu(kCmdVarsPane);        // hide Variables
  Menu(kCmdConsole);         // show the console
  Menu(kCmdAutoCaps);        // an option off
  Menu(kCmdModuleFirst + 2); // keep the Servos module
  plat::ResizeWindow(kMainWindow, 20, 30, 780, 500);
  Settle();
  int x = plat::WindowX(kMainWindow), y = plat::WindowY(kMainWindow);
  int w = plat::WindowWidth(kMainWindow), h = plat::WindowHeight(kMainWindow);
  Stop();

  Start();
  Settle();
  EXPECT_FALSE(ShowVars);
  EXPECT_TRUE(ShowPins);
  EXPECT_TRUE(plat::IsWindowVisible(kConsoleWindow));
  EXPECT_FALSE(AutoCaps);
  EXPECT_FALSE(plat::GetMenuItemChecked(kMainMenuBar, kCmdAutoCaps));
  EXPECT_TRUE(ModuleTicked[3]);
  EXPECT_EQ(plat::WindowX(kMainWindow), x);
  EXPECT_EQ(plat::WindowY(kMainWindow), y);
  EXPECT_EQ(plat::WindowWidth(kMainWindow), w);
  EXPECT_EQ(plat::WindowHeight(kMainWindow), h);
}

// Windows come back where they were left: the Display window with its
// panel (and so its size), and the Pico picture and the Command and
// Breakpoints window flush with the screen's right and bottom edges.
TEST_F(FrameTest, WindowsComeBackWhereTheyWereLeft) {
  Start();
  Settle();
  ShowDeviceWindow(kModuleDisplay, true);
  ConfigureDisplayPanel(u"ILI9341", u"PORTRAIT");
  RefreshDisplayWindow();
  Settle();
  ASSERT_GT(plat::WindowHeight(kDisplayWindow), 320) << "the window shows the panel";
  const plat::Rect screen = plat::Desktops().at(0);
  // The frame's right and bottom edges on the screen's.
  auto flushX = [&](int window) {
    QWidget* w = plat::detail::WindowWidget(window);
    return screen.x + screen.width - (w->frameGeometry().right() - w->geometry().left() + 1);
  };
  auto flushY = [&](int window) {
    QWidget* w = plat::detail::WindowWidget(window);
    return screen.y + screen.height - (w->frameGeometry().bottom() - w->geometry().top() + 1);
  };
  const struct {
    int window;
    int x, y;
  } places[] = {
      {kDisplayWindow, 37, 41},
      {kPicoWindow, flushX(kPicoWindow), 23},
      {kBreakWindow, flushX(kBreakWindow), flushY(kBreakWindow)},
  };
  for (const auto& p : places) plat::ResizeWindow(p.window, p.x, p.y, plat::kKeep, plat::kKeep);
  Settle();
  const int width = plat::WindowWidth(kDisplayWindow), height = plat::WindowHeight(kDisplayWindow);
  Stop();

  Start();
  Settle();
  ShowDeviceWindow(kModuleDisplay, true);
  Settle();
  for (const auto& p : places) {
    SCOPED_TRACE(plat::GetWindowTitle(p.window));
    EXPECT_TRUE(plat::IsWindowVisible(p.window));
    EXPECT_EQ(plat::WindowX(p.window), p.x);
    EXPECT_EQ(plat::WindowY(p.window), p.y);
  }
  EXPECT_EQ(plat::WindowWidth(kDisplayWindow), width);
  EXPECT_EQ(plat::WindowHeight(kDisplayWindow), height);
}

// Every window the user can move keeps its place across a restart, and a
// window the user can resize its size too, whether it is made at start-up
// or only when first needed.
TEST_F(FrameTest, EveryWindowComesBackWhereItWasLeft) {
  const struct {
    int window;
    bool sized;
  } windows[] = {
      {kSerialTerminalWindow, true}, {kI2cDevicesWindow, true}, {kServosWindow, false},
      {kWs2812Window, false},        {kKeypadWindow, false},    {kPulseWindow, false},
      {kPicoDeviceWindow, false},    {kAutosaveWindow, false},  {kDs18b20Window, false},
      {kIrRemoteWindow, false},      {kWifiSimWindow, false},   {kNetMessagesWindow, false},
      {kWebBrowserWindow, false},    {kDeployWindow, false},    {kWhatWorksWindow, true},
      {kCharLcdWindow, false},       {kWiiWindow, false},       {kI2cMasterWindow, false},
      {kAppearanceWindow, false},    {kCameraWindow, false},    {kGpsWindow, false},
  };
  // Each window as the user opens it; the ones made at start-up stand already.
  auto makeAll = [&] {
    plat::MakeDeferredWindows();
    ShowDeviceWindow(kModuleCamera, true);
    ShowDeviceWindow(kModuleGps, true);
    CharLcdWindowHook(true);
    WiiWindowHook(true);
    I2cMasterWindowHook(true, 0x40);
    ShowWhatWorks();
    ShowCodeAppearance();
    Settle();
    for (const auto& w : windows) plat::ShowWindowNoActivate(w.window);
    Settle();
  };
  Start();
  Settle();
  makeAll();
  const plat::Rect screen = plat::Desktops().at(0);
  std::vector<std::array<int, 4>> left;
  for (size_t i = 0; i < std::size(windows); ++i) {
    const int window = windows[i].window;
    ASSERT_TRUE(plat::IsWindowVisible(window)) << plat::GetWindowTitle(window);
    const int width = windows[i].sized ? plat::WindowWidth(window) - 30 : plat::kKeep;
    const int height = windows[i].sized ? plat::WindowHeight(window) - 20 : plat::kKeep;
    // Where the user can leave it: on the screen, each window elsewhere.
    plat::ResizeWindow(window, screen.x + 5 + 3 * int(i), screen.y + 7 + 2 * int(i), width, height);
    plat::KeepWindowOnScreen(window);
    left.push_back({plat::WindowX(window), plat::WindowY(window), plat::WindowWidth(window),
                    plat::WindowHeight(window)});
  }
  Settle();
  Stop();

  Start();
  Settle();
  makeAll();
  for (size_t i = 0; i < std::size(windows); ++i) {
    const int window = windows[i].window;
    SCOPED_TRACE(plat::GetWindowTitle(window));
    EXPECT_EQ(plat::WindowX(window), left[i][0]);
    EXPECT_EQ(plat::WindowY(window), left[i][1]);
    if (!windows[i].sized) continue;
    EXPECT_EQ(plat::WindowWidth(window), left[i][2]);
    EXPECT_EQ(plat::WindowHeight(window), left[i][3]);
  }
}

// A size or place in the settings file that no screen has room for is
// passed over: the window opens at its default size and place.
TEST_F(FrameTest, AKeptSizeNoScreenHoldsIsPassedOver) {
  fs::create_directories(dir_ / "Vantrel");
  std::ofstream(dir_ / "Vantrel" / "Vantrel.ini")
      << "[Modules]\nWhatWorksX = -30000\nWhatWorksY = 90000\nWhatWorksWidth = 99999\nWhatWorksHeight = 400\n";
  Start();
  Settle();
  ShowWhatWorks();
  Settle();
  const plat::Rect screen = plat::Desktops().at(0);
  EXPECT_EQ(plat::WindowWidth(kWhatWorksWindow), 640);
  EXPECT_EQ(plat::WindowHeight(kWhatWorksWindow), 560);
  EXPECT_TRUE(PlaceIsOnScreen(plat::WindowX(kWhatWorksWindow), plat::WindowY(kWhatWorksWindow),
                              plat::WindowWidth(kWhatWorksWindow)))
      << plat::WindowX(kWhatWorksWindow) << "," << plat::WindowY(kWhatWorksWindow) << " on " << screen.width;
}

TEST_F(FrameTest, MessageBoxAnswers) {
  Start();
  struct Case {
    int flags;
    plat::EventKind kind;
    int number;  // control or menu number; -1 for the close box
    int answer;
  };
  const Case cases[] = {
      {kBoxButtonsYesNo, plat::EventKind::Control, kMessageBoxButton0, 6},
      {kBoxButtonsYesNo, plat::EventKind::Control, kMessageBoxButton0 + 1, 7},
      {kBoxButtonsYesNo, plat::EventKind::CloseWindow, -1, 7},
      {kBoxButtonsYesNoCancel, plat::EventKind::Menu, kMessageBoxButton0 + 2, 2},  // Esc
      {kBoxButtonsYesNoCancel, plat::EventKind::Menu, kMessageBoxButton0, 6},      // Enter
      {kBoxButtonsYesNoCancel, plat::EventKind::Control, kMessageBoxButton0 + 2, 2},
      {0, plat::EventKind::CloseWindow, -1, 1},
  };
  for (const auto& c : cases) {
    // An event for another window first: it is dropped, not handled later.
    ide_session::PostMenu(kCmdPinsPane);
    plat::Event e;
    e.kind = c.kind;
    e.window = kMessageBoxWindow;
    e.control = e.menu = c.number;
    plat::PostEvent(e);
    EXPECT_EQ(ShowMessageBox("Vantrel", "Line one\r\nLine two", c.flags), c.answer) << c.flags << " " << c.number;
    EXPECT_FALSE(plat::IsWindow(kMessageBoxWindow));
  }
  Settle();
  EXPECT_TRUE(ShowPins) << "the menu event posted during the box was dropped";
}

TEST_F(FrameTest, SavedPlacesOffEveryScreenAreIgnored) {
  fs::create_directories(dir_ / "Vantrel");
  std::ofstream(dir_ / "Vantrel" / "Vantrel.ini")
      << "[Console]\r\nVisible = 1\r\nX = -5000\r\nY = -5000\r\nWidth = 610\r\nHeight = 300\r\n"
         "[Main]\r\nPicoX = 99999\r\nPicoY = 99999\r\n";
  Start();
  Settle();
  EXPECT_TRUE(IsOnScreen(-60, -10)) << "tests the display point (0, 0)";
  EXPECT_FALSE(IsOnScreen(-61, -10));
  EXPECT_TRUE(plat::IsWindowVisible(kConsoleWindow));
  EXPECT_EQ(plat::WindowWidth(kConsoleWindow), 610);
  EXPECT_NE(plat::WindowX(kConsoleWindow), -5000);
  EXPECT_TRUE(IsOnScreen(plat::WindowX(kPicoWindow), plat::WindowY(kPicoWindow)));
  EXPECT_FALSE(plat::GetMenuItemChecked(kMainMenuBar, kCmdOpenUsedModules)) << "a file without the key";
}

TEST_F(FrameTest, SavedBoardModelIsFoundWithoutRegardToCase) {
  Start();
  int defaultBoard = BoardIndex;
  int other = -1;
  for (int j = 0; j < BoardModelCount; ++j)
    if (j != defaultBoard && BoardModelImplemented[j]) other = j;
  ASSERT_GE(other, 0) << "needs two implemented board models";
  std::string name = TextToUtf8(LowerCase(BoardModelName[other]));
  Stop();
  std::ofstream(dir_ / "Vantrel" / "Vantrel.ini") << "[Main]\r\nHardware = " << name << "\r\n";
  Start();
  EXPECT_EQ(BoardIndex, other);
  EXPECT_TRUE(plat::GetMenuItemChecked(kMainMenuBar, kCmdBoardFirst + other));
  Stop();
  std::ofstream(dir_ / "Vantrel" / "Vantrel.ini") << "[Main]\r\nHardware = No Such Board\r\n";
  Start();
  EXPECT_EQ(BoardIndex, defaultBoard);
  // A model chosen from the menu is the one chosen at the next start.
  Menu(kCmdBoardFirst + other);
  EXPECT_EQ(BoardIndex, other);
  Stop();
  Start();
  EXPECT_EQ(BoardIndex, other);
}

TEST_F(FrameTest, FirstStartHasOpenUsedModulesOn) {
  Start();
  EXPECT_TRUE(plat::GetMenuItemChecked(kMainMenuBar, kCmdOpenUsedModules));
}

TEST_F(FrameTest, ProgramNamedOnTheCommandLineIsLoaded) {
  fs::path program = dir_ / "blink.bas";
  std::ofstream(program) << "PRINT \"hello\"\r\n";
  fs::path other = dir_ / "other.bas";
  std::ofstream(other) << "PRINT 2\r\n";
  fs::create_directories(dir_ / "Vantrel");
  std::ofstream(dir_ / "Vantrel" / "Vantrel.ini") << "[Main]\r\nLastFile = " << other.string() << "\r\n";
  StartSession(program.string());
  EXPECT_EQ(GetCodeText(), u"PRINT \"hello\"\n");
  EXPECT_EQ(ProgramPath, program.string());
  Stop();
  // Next start without an argument reopens the last file.
  Start();
  EXPECT_EQ(ProgramPath, program.string());
}

TEST_F(FrameTest, RunAndStopGoThroughTheMainLoop) {
  Start();
  SetEditorText(u"x = 0\nDO\n  x = x + 1\n  PAUSE 5\nLOOP\n");
  Menu(kCmdRun);
  EXPECT_NE(RunState, kStopped);
  for (int i = 0; i < 10; ++i) MainLoopPass();
  EXPECT_NE(RunState, kStopped);
  Menu(kCmdStop);
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(StatusText(), "Stopped");
}

TEST_F(FrameTest, WindowsAnswerWhileABusyProgramRuns) {
  Start();
  SetEditorText(u"DO\n  x = x + 1\nLOOP\n");
  Menu(kCmdRun);
  ASSERT_EQ(RunState, kRunning);
  // One pass takes the event and one time slice; the program keeps running.
  ide_session::PostMenu(kCmdVarsPane);
  MainLoopPass();
  EXPECT_FALSE(ShowVars);
  EXPECT_EQ(RunState, kRunning);
  Menu(kCmdStop);
  EXPECT_EQ(RunState, kStopped);
}

TEST_F(FrameTest, ConsoleAnswersAnInput) {
  Start();
  SetEditorText(u"INPUT \"Name\"; n$\nPRINT \"Hi \"; n$\n");
  Menu(kCmdRun);
  for (int i = 0; i < 50 && RunState != kWaitingInput; ++i) MainLoopPass();
  ASSERT_EQ(RunState, kWaitingInput);
  EXPECT_TRUE(plat::IsWindowVisible(kConsoleWindow) || !ConsoleShown);
  EXPECT_FALSE(plat::IsControlDisabled(kConsoleInput));
  plat::SetControlText(kConsoleInput, "Bob");
  ide_session::PostMenu(kCmdConsoleEnter, kConsoleWindow);
  for (int i = 0; i < 50 && RunState != kStopped; ++i) MainLoopPass();
  EXPECT_EQ(RunState, kStopped);
  std::string console = plat::GetControlText(kConsoleOutput);
  EXPECT_NE(console.find("Name? Bob"), std::string::npos) << console;
  EXPECT_NE(console.find("Hi Bob"), std::string::npos) << console;
}

TEST_F(FrameTest, DroppingSeveralFilesOpensTheFirst) {
  fs::path first = dir_ / "first.bas", second = dir_ / "second.bas";
  std::ofstream(first) << "PRINT 1\r\n";
  std::ofstream(second) << "PRINT 2\r\n";
  Start();
  plat::Event drop;
  drop.kind = plat::EventKind::FilesDropped;
  drop.window = kMainWindow;
  drop.text = first.string() + "\n" + second.string();
  plat::PostEvent(drop);
  Settle();
  EXPECT_EQ(ProgramPath, first.string());
  EXPECT_EQ(GetCodeText(), u"PRINT 1\n");
  ASSERT_FALSE(RecentFiles.empty());
  EXPECT_EQ(RecentFiles.front(), first.string());
}

TEST_F(FrameTest, DeferredActionsRunAfterTheEvent) {
  Start();
  SetEditorText(u"DO\n  PAUSE 100\nLOOP\n");
  DeferredAction = kDeferRun;
  MainLoopPass();
  EXPECT_EQ(DeferredAction, kDeferNone);
  EXPECT_NE(RunState, kStopped) << "a deferred run starts the program";
  DeferredAction = kDeferRun;  // again while running: stop, then run afresh
  MainLoopPass();
  EXPECT_NE(RunState, kStopped);
  DeferredAction = kDeferEdit;
  MainLoopPass();
  EXPECT_EQ(DeferredAction, kDeferNone);
  Menu(kCmdStop);
  EXPECT_EQ(RunState, kStopped);
}

TEST_F(FrameTest, CommandBoxRunsALineAndKeepsItInTheHistory) {
  Start();
  plat::SetControlText(kCommandBox, "PRINT 6 * 7");
  ide_session::PostMenu(kCmdCommandEnter, kBreakWindow);
  Settle();
  EXPECT_NE(plat::GetControlText(kConsoleOutput).find("42"), std::string::npos)
      << plat::GetControlText(kConsoleOutput);
  ASSERT_FALSE(CommandHistory.empty());
  EXPECT_EQ(CommandHistory.front(), "PRINT 6 * 7");
  EXPECT_EQ(plat::CountControlItems(kCommandBox), 1);
}

TEST_F(FrameTest, WaitFollowsTheRunState) {
  RunState = kStopped;
  Paused = false;
  EXPECT_EQ(MainLoopWaitMs(1000), -1);
  RunState = kRunning;
  EXPECT_EQ(MainLoopWaitMs(1000), 5);
  RunState = kTimedWait;
  WaitUntil = 1003;
  EXPECT_EQ(MainLoopWaitMs(1000), 3);
  WaitUntil = 1000;
  EXPECT_EQ(MainLoopWaitMs(1000), 0) << "deadline passed: take only a waiting event";
  WaitUntil = 5000;
  EXPECT_EQ(MainLoopWaitMs(1000), 5);
  TickCatchingUp = true;
  EXPECT_EQ(MainLoopWaitMs(1000), 0) << "the board has work left: no sleep between slices";
  TickCatchingUp = false;
  RunState = kWaitingInput;
  EXPECT_EQ(MainLoopWaitMs(1000), 5);
  Paused = true;
  EXPECT_EQ(MainLoopWaitMs(1000), -1);
  RunState = kStopped;
  Paused = false;
}

}  // namespace
