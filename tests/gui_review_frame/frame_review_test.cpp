// The IDE frame driven offscreen as a user drives it: keys pressed in each
// window, menu commands through the main loop, the Drive A: menu and what
// survives a restart.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "board/pico_view.h"
#include "board/pins.h"
#include "board/services.h"
#include "ide/dispatcher.h"
#include "ide/drive_a_folder.h"
#include "ide/editor.h"
#include "ide/file_dialogs.h"
#include "ide/program_file.h"
#include "ide/ids.h"
#include "ide/run_commands.h"
#include "ide/settings.h"
#include "ide/startup.h"
#include "ide/windows.h"
#include "interp/run/runctl.h"
#include "interp/statements/savedvars.h"
#include "interp/run/trace.h"
#include "media/services.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "support/ide_session_test.h"

namespace fs = std::filesystem;

namespace {

class FrameReviewTest : public IdeSessionTest {
 protected:
  void SetUp() override {
    MakeTestFolder("vantrel_review_frame");
    fs::create_directories(dir_ / "config");
    fs::create_directories(dir_ / "documents");
    ide_session::UseSettingsFolder(dir_ / "config", dir_ / "documents");
    answer = kAnswerNo;
  }
  void TearDown() override {
    StopSession();
    ResetFileDialogs();
    RemoveTestFolder();
  }
  void Start() override {
    StartSession();
    AnswerFileDialogs();
  }
  void WriteSettings(const std::string& text) {
    fs::create_directories(dir_ / "config" / "Vantrel");
    std::FILE* f = std::fopen((dir_ / "config" / "Vantrel" / "Vantrel.ini").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  // Here the main loop handles every waiting event (not the dispatcher
  // alone); whether it quit.
  static bool Pump() { return ide_session::RunWaitingPasses(); }
  // Presses a key in the window as the user would; the menu number it gives
  // (0 when it is no shortcut there).
  static int PressKey(int window, int qtKey, Qt::KeyboardModifiers mods) {
    ide_session::DropWaiting();
    QWidget* target = plat::detail::WindowWidget(window);
    if (!target) return -1;
    ide_session::SendKey(target, qtKey, mods);
    int menu = 0;
    for (plat::Event e = plat::WaitEvent(0); e.kind != plat::EventKind::None; e = plat::WaitEvent(0))
      if (e.kind == plat::EventKind::Menu && e.window == window) menu = e.menu;
    return menu;
  }
};

// Every shortcut of the start-up table, a few keys that must stay with the
// focused control, and the tool windows' own keys.
TEST_F(FrameReviewTest, KeysGiveTheirMenuNumbersInEachWindow) {
  Start();
  const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
  struct Case {
    int window, key;
    Qt::KeyboardModifiers mods;
    int menu;
  };
  const Case cases[] = {
      // main window
      {0, Qt::Key_N, ctrl, 100}, {0, Qt::Key_O, ctrl, 101}, {0, Qt::Key_S, ctrl, 102},
      {0, Qt::Key_W, ctrl, 104}, {0, Qt::Key_K, ctrl, 106}, {0, Qt::Key_F5, none, 107},
      {0, Qt::Key_F7, ctrl, 150}, {0, Qt::Key_F2, none, 198}, {0, Qt::Key_F6, none, 108},
      {0, Qt::Key_Escape, none, 109}, {0, Qt::Key_F5, shift, 143}, {0, Qt::Key_F8, none, 113},
      {0, Qt::Key_F7, none, 110}, {0, Qt::Key_F10, none, 111}, {0, Qt::Key_F10, shift, 229},
      {0, Qt::Key_F11, none, 112}, {0, Qt::Key_D, ctrl, 142}, {0, Qt::Key_F, ctrl, 168},
      {0, Qt::Key_F3, none, 169}, {0, Qt::Key_F3, shift, 170},
      // the editing keys act in the focused control, never as shortcuts
      {0, Qt::Key_C, ctrl, 0}, {0, Qt::Key_Z, ctrl, 0}, {0, Qt::Key_V, ctrl, 0}, {0, Qt::Key_A, ctrl, 0},
      // Pico window and Command and Breakpoints window
      {25, Qt::Key_F5, none, 107}, {25, Qt::Key_F6, none, 108}, {25, Qt::Key_F5, shift, 143},
      {25, Qt::Key_F7, none, 110}, {25, Qt::Key_F8, none, 113}, {25, Qt::Key_F10, none, 111},
      {25, Qt::Key_F10, shift, 229}, {25, Qt::Key_F11, none, 112}, {25, Qt::Key_D, ctrl, 142},
      {25, Qt::Key_K, ctrl, 106}, {25, Qt::Key_Escape, none, 0}, {25, Qt::Key_F2, none, 0},
      {26, Qt::Key_F5, none, 107}, {26, Qt::Key_F10, shift, 229}, {26, Qt::Key_K, ctrl, 106},
      {26, Qt::Key_Return, none, 0},
      // console
      {1, Qt::Key_Return, none, 154}, {1, Qt::Key_C, ctrl, 149}, {1, Qt::Key_K, ctrl, 106},
      {1, Qt::Key_F5, none, 107}, {1, Qt::Key_F7, ctrl, 150}, {1, Qt::Key_F2, none, 198},
      {1, Qt::Key_F6, none, 108}, {1, Qt::Key_Escape, none, 148}, {1, Qt::Key_F5, shift, 143},
      {1, Qt::Key_F8, none, 113}, {1, Qt::Key_F7, none, 110}, {1, Qt::Key_F10, none, 111},
      {1, Qt::Key_F11, none, 112}, {1, Qt::Key_F10, shift, 0},
      // tool windows
      {4, Qt::Key_Return, none, 176}, {4, Qt::Key_Escape, none, 109}, {5, Qt::Key_Return, none, 205},
      {6, Qt::Key_F5, shift, 143}, {14, Qt::Key_Escape, none, 109}, {15, Qt::Key_F5, none, 107},
      {15, Qt::Key_F5, shift, 143}, {16, Qt::Key_Escape, none, 109}, {17, Qt::Key_Return, none, 130},
      {18, Qt::Key_F2, none, 198}, {18, Qt::Key_F5, none, 0}, {11, Qt::Key_F1, none, 199},
      {11, Qt::Key_F2, none, 200}, {11, Qt::Key_Escape, none, 201},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PressKey(c.window, c.key, c.mods), c.menu)
        << "window " << c.window << " key " << std::hex << c.key << " mods " << c.mods.toInt();
}

// The command box owns Enter, Up and Down only while it has the focus.
TEST_F(FrameReviewTest, CommandBoxKeysFollowItsFocus) {
  Start();
  Pump();
  auto focus = [](plat::ControlEventType type) {
    plat::Event e;
    e.kind = plat::EventKind::Control;
    e.window = kBreakWindow;
    e.control = kCommandBox;
    e.type = type;
    HandleEvent(e);
  };
  focus(plat::ControlEventType::Focus);
  EXPECT_EQ(PressKey(kBreakWindow, Qt::Key_Return, Qt::NoModifier), kCmdCommandEnter);
  EXPECT_EQ(PressKey(kBreakWindow, Qt::Key_Up, Qt::NoModifier), kCmdCommandUp);
  EXPECT_EQ(PressKey(kBreakWindow, Qt::Key_Down, Qt::NoModifier), kCmdCommandDown);
  focus(plat::ControlEventType::LostFocus);
  EXPECT_EQ(PressKey(kBreakWindow, Qt::Key_Return, Qt::NoModifier), 0);
  EXPECT_EQ(PressKey(kBreakWindow, Qt::Key_Up, Qt::NoModifier), 0);
  EXPECT_EQ(PressKey(kBreakWindow, Qt::Key_F5, Qt::NoModifier), kCmdRun) << "the window's own keys stay";
}

// Menu commands that open windows reach them whichever window sent them.
TEST_F(FrameReviewTest, MenuCommandsOpenTheirWindows) {
  Start();
  struct Case {
    int menu, sender, window;
  };
  const Case cases[] = {
      {kCmdFindReplace, kMainWindow, kFindWindow},         // Edit > Find / Replace (Ctrl+F)
      {kCmdCodeAppearance, kMainWindow, kAppearanceWindow}, // Options > Code Appearance...
      {kCmdDeploy, kConsoleWindow, kDeployWindow},          // F2 in the console
      {kCmdViewPicoDevice, kMainWindow, kPicoDeviceWindow}, // View > Pico Device
      {kCmdWindowConsole, kMainWindow, kConsoleWindow},     // Window > Console
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Menu(c.menu, c.sender)) << c.menu;
    EXPECT_TRUE(IsWindowShown(c.window)) << c.menu;
  }
  EXPECT_TRUE(plat::GetMenuItemChecked(kMainMenuBar, kCmdViewPicoDevice));
  EXPECT_TRUE(plat::GetMenuItemChecked(kMainMenuBar, kCmdWindowPicoDevice));
  Menu(kCmdViewPicoDevice);
  EXPECT_FALSE(IsWindowShown(kPicoDeviceWindow));
  EXPECT_FALSE(plat::GetMenuItemChecked(kMainMenuBar, kCmdWindowPicoDevice));
}

// A module's View item, Window item and Modules item switch its window and
// keep the ticks of all three in step: each is ticked while the window is
// shown; the Modules item, unticked, also drops the module from the menus.
TEST_F(FrameReviewTest, ModuleItemsShowAndHideTheirWindows) {
  Start();
  struct Case {
    int kind, viewItem, windowItem, window;
  };
  const Case cases[] = {{1, 174, 175, kSerialTerminalWindow}, {2, 180, 181, kI2cDevicesWindow},
                        {5, 186, 187, kKeypadWindow},         {8, 194, 195, kIrRemoteWindow}};
  for (const Case& c : cases) {
    ASSERT_FALSE(IsWindowShown(c.window)) << c.kind;
    Menu(c.windowItem);  // on: shown and in front
    EXPECT_TRUE(IsWindowShown(c.window)) << c.kind;
    EXPECT_TRUE(IsModuleOn(c.kind));
    EXPECT_TRUE(ModuleTicked[c.kind]) << "a module that is on stays in the Modules menu";
    EXPECT_TRUE(plat::GetMenuItemChecked(kMainMenuBar, c.windowItem)) << c.kind;
    EXPECT_TRUE(plat::GetMenuItemChecked(kMainMenuBar, c.viewItem)) << c.kind;
    EXPECT_TRUE(plat::GetMenuItemChecked(kMainMenuBar, 600 + c.kind)) << c.kind;
    Menu(c.windowItem);  // off: hidden
    EXPECT_FALSE(IsWindowShown(c.window)) << c.kind;
    EXPECT_FALSE(plat::GetMenuItemChecked(kMainMenuBar, c.windowItem)) << c.kind;
    Menu(c.viewItem);
    EXPECT_TRUE(IsWindowShown(c.window)) << c.kind;
    Menu(c.viewItem);
    EXPECT_FALSE(IsWindowShown(c.window)) << c.kind;
    EXPECT_FALSE(plat::GetMenuItemChecked(kMainMenuBar, 600 + c.kind)) << "its window is closed";
    Menu(600 + c.kind);  // ticking the module shows its window
    EXPECT_TRUE(IsWindowShown(c.window)) << c.kind;
    EXPECT_TRUE(plat::GetMenuItemChecked(kMainMenuBar, 600 + c.kind)) << c.kind;
    Menu(600 + c.kind);  // unticking the module switches it off and drops it
    EXPECT_FALSE(IsWindowShown(c.window)) << c.kind;
    EXPECT_FALSE(ModuleTicked[c.kind]) << c.kind;
    EXPECT_FALSE(plat::HasMenuItem(kMainMenuBar, c.windowItem)) << c.kind;
    Menu(600 + c.kind);  // ticking it switches it on
    EXPECT_TRUE(ModuleTicked[c.kind]) << c.kind;
    EXPECT_TRUE(IsWindowShown(c.window)) << c.kind;
    Menu(c.windowItem);
  }
}

// Closing a module's window with its close box takes its tick away.
TEST_F(FrameReviewTest, ClosingAModuleWindowClearsItsTicks) {
  Start();
  Menu(183);  // Window > Servos
  ASSERT_TRUE(IsWindowShown(kServosWindow));
  ide_session::PostWindowEvent(plat::EventKind::CloseWindow, kServosWindow);
  Pump();
  EXPECT_FALSE(IsWindowShown(kServosWindow));
  EXPECT_FALSE(plat::GetMenuItemChecked(kMainMenuBar, 183));
  EXPECT_FALSE(plat::GetMenuItemChecked(kMainMenuBar, 182));
}

// Options > Drive A: choosing a folder, the default one and a recent one;
// the choice survives a restart.
TEST_F(FrameReviewTest, DriveAFolderChoicesAndRestart) {
  Start();
  const std::string defaultPath = DriveAPath;
  EXPECT_EQ(defaultPath, (dir_ / "documents" / "Vantrel Drive A").string());
  EXPECT_TRUE(fs::is_directory(defaultPath)) << "drive A: exists from the start";

  const std::string mine = (dir_ / "my drive").string();
  const std::string other = (dir_ / "other").string();
  chosenPath = mine;
  Menu(kCmdChooseDriveA);
  EXPECT_EQ(DriveAPath, mine);
  EXPECT_TRUE(fs::is_directory(mine));
  EXPECT_EQ(DriveAFolder, mine);
  EXPECT_EQ(DriveARecent[0], mine);
  EXPECT_EQ(StatusText(), "Drive A: is " + mine);
  chosenPath = other;
  Menu(kCmdChooseDriveA);
  EXPECT_EQ(DriveARecent[0], other);
  EXPECT_EQ(DriveARecent[1], mine);

  Menu(kCmdDriveADefault);
  EXPECT_EQ(DriveAPath, defaultPath);
  EXPECT_EQ(DriveAFolder, "") << "the default folder is not kept as a choice";
  EXPECT_EQ(DriveARecent[0], other) << "the default folder does not enter the recent list";

  Menu(kCmdDriveARecentFirst + 1);  // the recent "my drive"
  EXPECT_EQ(DriveAPath, mine);
  EXPECT_EQ(DriveARecent[0], mine) << "a repeated folder moves up";
  EXPECT_EQ(DriveARecent[1], other);
  EXPECT_EQ(DriveARecent[2], "");

  fs::remove_all(other);
  Menu(kCmdDriveARecentFirst + 1);  // gone: nothing happens
  EXPECT_EQ(DriveAPath, mine);

  chosenPath = "";  // the chooser cancelled
  Menu(kCmdChooseDriveA);
  EXPECT_EQ(DriveAPath, mine);

  Stop();
  Start();
  EXPECT_EQ(DriveAPath, mine);
  EXPECT_EQ(StatusText(), "Type a program or open a .bas file (File > Open, drag and drop, or command line).");
}

// A folder holding the program's "commands" folder never becomes drive A:
// itself; its "Drive A" subfolder does.
TEST_F(FrameReviewTest, DriveAStaysOutOfTheProgramsOwnFolder) {
  Start();
  fs::create_directories(dir_ / "app" / "commands");
  chosenPath = (dir_ / "app").string();
  Menu(kCmdChooseDriveA);
  EXPECT_EQ(DriveAPath, (dir_ / "app" / "Drive A").string());
  EXPECT_TRUE(fs::is_directory(DriveAPath));
}

// A settings file naming a drive A: folder that is gone: the default folder
// is used and the box says so once.
TEST_F(FrameReviewTest, MissingDriveAFolderIsReportedAtStartUp) {
  const std::string gone = (dir_ / "gone").string();
  WriteSettings("[Options]\r\nDriveAFolder = " + gone + "\r\n");
  // The box is answered with Enter as soon as it shows.
  ASSERT_TRUE(plat::InitPlatform(0, nullptr));
  int boxes = 0;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (!plat::IsWindow(kMessageBoxWindow)) return;
    if (boxes++ == 0) {
      EXPECT_EQ(plat::GetWindowTitle(kMessageBoxWindow), "Vantrel - Drive A:");
    }
    ide_session::PostMenu(kMessageBoxButton0, kMessageBoxWindow);
  });
  answer.start(20);
  Start();
  answer.stop();
  EXPECT_GE(boxes, 1);
  EXPECT_EQ(DriveAPath, (dir_ / "documents" / "Vantrel Drive A").string());
  EXPECT_EQ(DriveAMissingFolder, "");
  EXPECT_FALSE(plat::IsWindow(kMessageBoxWindow));
}

// Options that the menu flips, and the pin colours of the board picture,
// are back with their ticks after a restart.
TEST_F(FrameReviewTest, OptionsAndPinColoursSurviveARestart) {
  Start();
  struct Case {
    int item;
    bool (*value)();
  };
  const Case cases[] = {
      {kCmdWordWrap, [] { return EditorWordWrap; }},
      {kCmdAutoComplete, [] { return AutoComplete; }},
      {kCmdPinHoverTips, [] { return PinHoverTips != 0; }},
      {kCmdUnusedPinNames, [] { return UnusedPinNames != 0; }},
      {kCmdOpenUsedModules, [] { return OpenUsedModules; }},
      {kCmdMuteSound, [] { return SoundMute; }},
  };
  std::vector<bool> flipped;
  TipsActive = 1;  // a pin tip armed by the mouse
  for (const Case& c : cases) {
    bool before = c.value();
    Menu(c.item);
    EXPECT_NE(c.value(), before) << c.item;
    EXPECT_EQ(plat::GetMenuItemChecked(kMainMenuBar, c.item), c.value()) << c.item;
    flipped.push_back(c.value());
  }
  EXPECT_EQ(TipsActive, 0) << "switching the tips disarms a pending tip";
  PinTable[25].PinLedColours = 0x00FF00;
  PinTable[3].PinLedColours = 0;
  Stop();
  PinTable[25].PinLedColours = -1;
  Start();
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].value(), flipped[i]) << cases[i].item;
    EXPECT_EQ(plat::GetMenuItemChecked(kMainMenuBar, cases[i].item), flipped[i]) << cases[i].item;
  }
  EXPECT_EQ(PinTable[25].PinLedColours, 0x00FF00);
  EXPECT_EQ(PinTable[3].PinLedColours, 0) << "black is a colour too";
  EXPECT_EQ(PinTable[4].PinLedColours, -1);

  Menu(kCmdResetPinColours);
  EXPECT_EQ(StatusText(), "Pin LED colours set back to the defaults");
  Stop();
  PinTable[25].PinLedColours = 7;
  Start();
  EXPECT_EQ(PinTable[25].PinLedColours, -1);
}

// Saved places are where the windows come back, also for windows that are
// first shown after start-up; without a saved place the Pico window stands
// at the main window's right and the Command and Breakpoints window at its
// lower left.
TEST_F(FrameReviewTest, WindowsComeBackToTheirSavedPlaces) {
  WriteSettings("[Main]\r\nX = 0\r\nY = 0\r\nWidth = 760\r\nHeight = 480\r\n");
  Start();
  const int mx = plat::WindowX(kMainWindow), my = plat::WindowY(kMainWindow);
  const int mw = plat::WindowWidth(kMainWindow), mh = plat::WindowHeight(kMainWindow);
  EXPECT_EQ(plat::WindowX(kPicoWindow), mx + mw - plat::WindowWidth(kPicoWindow) - 30);
  EXPECT_EQ(plat::WindowY(kPicoWindow), my + 90);
  EXPECT_EQ(plat::WindowX(kBreakWindow), mx + 30);
  EXPECT_EQ(plat::WindowY(kBreakWindow), my + mh - plat::WindowHeight(kBreakWindow) - 70);
  Stop();

  WriteSettings(
        "[Main]\r\nX = 20\r\nY = 30\r\nWidth = 760\r\nHeight = 480\r\n"
        "PicoX = 70\r\nPicoY = 20\r\nBreakX = 40\r\nBreakY = 50\r\n"
        "[Console]\r\nX = 60\r\nY = 70\r\nWidth = 500\r\nHeight = 300\r\n"
        "[Modules]\r\nX1 = 90\r\nY1 = 80\r\n");
  Start();
  EXPECT_EQ(plat::WindowX(kMainWindow), 20);
  EXPECT_EQ(plat::WindowY(kMainWindow), 30);
  EXPECT_EQ(plat::WindowX(kPicoWindow), 70);
  EXPECT_EQ(plat::WindowY(kPicoWindow), 20);
  EXPECT_EQ(plat::WindowX(kBreakWindow), 40);
  EXPECT_EQ(plat::WindowY(kBreakWindow), 50);
  Menu(kCmdConsole);
  ASSERT_TRUE(IsWindowShown(kConsoleWindow));
  EXPECT_EQ(plat::WindowX(kConsoleWindow), 60);
  EXPECT_EQ(plat::WindowY(kConsoleWindow), 70);
  EXPECT_EQ(plat::WindowWidth(kConsoleWindow), 500);
  Menu(175);  // Window > Serial Terminal
  ASSERT_TRUE(IsWindowShown(kSerialTerminalWindow));
  EXPECT_EQ(plat::WindowX(kSerialTerminalWindow), 90);
  EXPECT_EQ(plat::WindowY(kSerialTerminalWindow), 80);
}

// Exit and the main window's close box ask about unsaved changes; Cancel
// keeps the application running, No lets it quit.
TEST_F(FrameReviewTest, QuittingAsksAboutUnsavedChanges) {
  Start();
  struct Case {
    bool closeBox;
    int answer;
    bool quits;
  };
  const Case cases[] = {{true, 2, false}, {false, 2, false}, {true, 7, true}, {false, 7, true}};
  for (const Case& c : cases) {
    SetEditorText(u"PRINT 1");
    ProgramModified = true;
    questions.clear();
    FileDialogs.ask = [&](const std::string&, const std::string& text, int) {
      questions.push_back(text);
      return c.answer;
    };
    bool quit;
    if (c.closeBox) {
      ide_session::PostWindowEvent(plat::EventKind::CloseWindow, kMainWindow);
      quit = Pump();
    } else {
      quit = Menu(kCmdExit);
    }
    EXPECT_EQ(quit, c.quits) << c.closeBox << " " << c.answer;
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Save changes to the program first?");
    EXPECT_TRUE(plat::IsWindowVisible(kMainWindow));
  }
}

// Window > Reset Window Layout: main window maximised, side windows shown,
// the console sized for 80 columns of its font, places forgotten.
TEST_F(FrameReviewTest, ResetWindowLayoutPutsWindowsBack) {
  Start();
  Menu(kCmdWindowPico);  // hide the Pico window
  ASSERT_FALSE(IsWindowShown(kPicoWindow));
  plat::ResizeWindow(kConsoleWindow, 5, 5, 250, 150);
  ToolWindowX[3] = ToolWindowY[3] = 7;
  int *x = nullptr, *y = nullptr;
  ASSERT_TRUE(KeptPlaceOf(kNetMessagesWindow, x, y));
  *x = *y = 7;
  Menu(kCmdResetLayout);
  EXPECT_EQ(StatusText(), "Window layout reset");
  EXPECT_EQ(plat::GetWindowState(kMainWindow), plat::WindowState::Maximised);
  EXPECT_TRUE(IsWindowShown(kPicoWindow));
  EXPECT_TRUE(IsWindowShown(kBreakWindow));
  EXPECT_TRUE(PicoShown);
  EXPECT_EQ(plat::WindowWidth(kPicoWindow), 528);
  // The command box and the watch rows, Index column last, whole inside.
  EXPECT_EQ(plat::WindowWidth(kBreakWindow), 712);
  EXPECT_LE(plat::ControlX(kCommandContainer) + plat::ControlWidth(kCommandContainer), plat::WindowWidth(kBreakWindow));
  EXPECT_LE(plat::ControlX(kWatchIndex0) + plat::ControlWidth(kWatchIndex0), plat::ControlWidth(kCommandContainer));
  EXPECT_GE(plat::WindowWidth(kConsoleWindow), 420) << "80 columns of the console font, at least 420";
  EXPECT_GT(plat::WindowHeight(kConsoleWindow), 150);
  EXPECT_EQ(ToolWindowX[3], -1);
  EXPECT_EQ(*x, -1);
}

// Window > Reset Window Layout chosen with the keys while the main window is
// maximised: the window is maximised again at the whole work area, and the
// side windows go to its edges (the Pico picture at the top right, Command
// and Breakpoints at the bottom left), as for a window of that size, though
// the window system maximises it again only after the layout is made.
TEST_F(FrameReviewTest, ResetWindowLayoutOnAMaximisedWindow) {
  Start();
  plat::SetWindowState(kMainWindow, plat::WindowState::Maximised);
  QCoreApplication::processEvents();
  Pump();
  QMenu* windowMenu = ide_session::MainMenu({"&Window"});
  ASSERT_NE(windowMenu, nullptr);
  ide_session::PressKeyInMenu(windowMenu, 'r');
  Pump();
  ASSERT_EQ(StatusText(), "Window layout reset");
  QCoreApplication::processEvents();
  Pump();
  ASSERT_EQ(plat::GetWindowState(kMainWindow), plat::WindowState::Maximised);
  const plat::Rect area = plat::MaximisedPlace(kMainWindow);
  EXPECT_EQ(plat::WindowWidth(kMainWindow), area.width);
  EXPECT_EQ(plat::WindowHeight(kMainWindow), area.height);
  const int x = plat::WindowX(kMainWindow), y = plat::WindowY(kMainWindow);
  const int right = x + plat::WindowWidth(kMainWindow), bottom = y + plat::WindowHeight(kMainWindow);
  EXPECT_NEAR(plat::WindowX(kPicoWindow) + plat::WindowWidth(kPicoWindow) + 30, right, 4);
  EXPECT_NEAR(plat::WindowY(kPicoWindow), y + 90, 4);
  EXPECT_NEAR(plat::WindowX(kBreakWindow), x + 30, 4);
  EXPECT_NEAR(plat::WindowY(kBreakWindow) + plat::WindowHeight(kBreakWindow) + 70, bottom, 4);
}

// The status bar's messages take two thirds of a wider window: a message
// wider than 450 pixels is shown whole once the window has room for it.
TEST_F(FrameReviewTest, StatusMessagesWidenWithTheWindow) {
  Start();
  QLabel* messages = plat::detail::S().statusBars[kMainStatusBar].fields.at(0);
  auto widthAt = [&](int windowWidth) {
    plat::ResizeWindow(kMainWindow, 0, 0, windowWidth, 500);
    QCoreApplication::processEvents();
    Pump();
    return messages->width();
  };
  const int narrow = widthAt(760);
  const int wide = widthAt(plat::Desktops().at(0).width - 20);
  EXPECT_GE(narrow, 450);
  EXPECT_GT(wide, narrow);
  EXPECT_GT(wide, 470);
  std::string error = "Error in line 1: ";
  while (messages->fontMetrics().horizontalAdvance(QString::fromStdString(error)) < 460) error += "x";
  SetStatus(error);
  EXPECT_TRUE(messages->toolTip().isEmpty()) << "cut: the whole text is only in the tip";
}

// The status bar's "Last output:" goes with the console's text: at a new run
// (which prints nothing here) and when another file is opened.
TEST_F(FrameReviewTest, LastOutputIsClearedByARunAndAnotherFile) {
  Start();
  auto run = [&](const char* program) {
    SetEditorText(BytesToText(program));
    Menu(kCmdRun);
    for (int i = 0; i < 200 && RunState != kStopped; ++i) RunTimeSlice();
    return plat::GetStatusBarText(kMainStatusBar, 1);
  };
  EXPECT_EQ(run("PRINT \"hello\"\r\n"), "Last output: hello");
  EXPECT_EQ(run("x = 1\r\n"), "");
  EXPECT_EQ(run("PRINT \"again\"\r\n"), "Last output: again");
  const fs::path other = dir_ / "other.bas";
  std::FILE* f = std::fopen(other.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("x = 2\r\n", f);
  std::fclose(f);
  ProgramModified = false;
  chosenPath = other.string();
  Menu(kCmdOpen);
  ASSERT_EQ(ProgramPath, other.string());
  EXPECT_EQ(plat::GetStatusBarText(kMainStatusBar, 1), "");
}

// The library saved in the simulated flash is read at start-up.
TEST_F(FrameReviewTest, LibraryInFlashIsReadAtStartUp) {
  const std::string path = FlashFolderPath() + "/library.bas";
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("SUB LibHello\r\n  PRINT \"hi\"\r\nEND SUB\r\n", f);
    std::fclose(f);
  }
  Start();
  EXPECT_EQ(TextToUtf8(LibraryText), "SUB LibHello\n  PRINT \"hi\"\nEND SUB\n");
  Stop();
  fs::remove(path);
  Start();
  EXPECT_TRUE(LibraryText.empty());
}

// The tool windows' Always On Top boxes keep their setting over a restart;
// the Clear buttons of the Serial Terminal and the I2C bus log empty them.
TEST_F(FrameReviewTest, ToolWindowBoxesAndClearButtons) {
  Start();
  auto click = [&](int control) {
    ide_session::PostControl(control, -1);
    Pump();
  };
  const int boxes[] = {74, 76, 78, 81, 82, 100, 141, 168, 174, 201};
  for (int index = 1; index <= 10; ++index) {
    ASSERT_TRUE(plat::IsControl(boxes[index - 1])) << index;
    plat::SetControlState(boxes[index - 1], 1);
    click(boxes[index - 1]);
    EXPECT_TRUE(ToolOnTop[index]) << index;
  }
  plat::SetControlState(78, 0);
  click(78);
  EXPECT_FALSE(ToolOnTop[3]);
  Stop();
  Start();
  for (int index = 1; index <= 10; ++index) {
    EXPECT_EQ(ToolOnTop[index], index != 3) << index;
    EXPECT_EQ(plat::GetControlState(boxes[index - 1]), index != 3 ? 1 : 0) << index;
  }

  for (auto [button, log] : {std::pair{49, 44}, std::pair{71, 72}}) {
    plat::SetControlText(log, "some traffic");
    click(button);
    EXPECT_EQ(plat::GetControlText(log), "") << button;
  }
}

// A message box with one very long line is as wide as it gets (760 + 20
// inside) and shows the line over several rows; Enter answers its first
// button, here Yes.
TEST_F(FrameReviewTest, MessageBoxWithALongLine) {
  Start();
  std::string line;
  ASSERT_TRUE(plat::LoadFont(91, "Sans Serif", 9));
  while (plat::FontTextWidth(91, line) < 2000) line += "word ";
  int width = 0, textHeight = 0;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (!plat::IsWindow(kMessageBoxWindow)) return;
    width = plat::WindowWidth(kMessageBoxWindow);
    textHeight = plat::ControlHeight(kMessageBoxText);
    ide_session::PostMenu(kMessageBoxButton0, kMessageBoxWindow);
  });
  answer.start(20);
  EXPECT_EQ(ShowMessageBox("Vantrel", line, kBoxButtonsYesNo), 6);
  answer.stop();
  EXPECT_EQ(width, 780);
  int lineHeight = plat::FontTextHeight(91, "Ay") + 2;
  EXPECT_EQ(textHeight, 3 * lineHeight + 12);
  plat::FreeFont(91);
}

// A question box is answered by a bare Y or N typed into it (the text and
// the buttons may have the focus), as by Alt with the letter; Esc cancels.
TEST_F(FrameReviewTest, QuestionBoxesAnswerTheirLetters) {
  Start();
  struct Case {
    int flags;
    int qtKey;
    Qt::KeyboardModifiers mods;
    bool toText;  // typed with the text, not the first button, focused
    int answer;
  };
  const Case cases[] = {
      {kBoxButtonsYesNoCancel, Qt::Key_N, Qt::NoModifier, false, 7},
      {kBoxButtonsYesNoCancel, Qt::Key_Y, Qt::NoModifier, true, 6},
      {kBoxButtonsYesNoCancel, Qt::Key_N, Qt::AltModifier, false, 7},
      {kBoxButtonsYesNoCancel, Qt::Key_Escape, Qt::NoModifier, false, 2},
      {kBoxButtonsYesNo, Qt::Key_N, Qt::NoModifier, true, 7},
      {kBoxButtonsYesNo, Qt::Key_Y, Qt::NoModifier, false, 6},
  };
  for (const auto& c : cases) {
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
      if (!plat::IsWindow(kMessageBoxWindow)) return;
      typist.stop();
      QWidget* target = c.toText ? plat::detail::ControlWidget(kMessageBoxText)
                                 : plat::detail::ControlWidget(kMessageBoxButton0);
      ASSERT_NE(target, nullptr);
      ide_session::SendKey(target, c.qtKey, c.mods);
    });
    typist.start(20);
    // A key that answers nothing would leave the box open: it is closed
    // after a while, and the case fails.
    bool unanswered = false;
    QTimer::singleShot(3000, [&] {
      if (!plat::IsWindow(kMessageBoxWindow)) return;
      unanswered = true;
      ide_session::PostMenu(kMessageBoxButton0, kMessageBoxWindow);
    });
    EXPECT_EQ(ShowMessageBox("Vantrel", "Save changes to the program?", c.flags), c.answer)
        << c.flags << " key " << c.qtKey << (c.toText ? " in the text" : " on the button");
    EXPECT_FALSE(unanswered) << c.flags << " key " << c.qtKey;
    EXPECT_FALSE(plat::IsWindow(kMessageBoxWindow));
  }
}

// With one pane hidden the other fills the pane row; with both shown again
// the pane splitter returns to where it was.
TEST_F(FrameReviewTest, OnePaneFillsThePaneRow) {
  Start();
  Pump();
  const int before = plat::GetControlState(kPaneSplitter);
  const int width = plat::ControlWidth(kPaneSplitter);
  Menu(kCmdVarsPane);
  EXPECT_TRUE(plat::IsControlHidden(kVarsPane));
  EXPECT_GE(plat::ControlWidth(kPinsPane), width - 8);
  Menu(kCmdVarsPane);
  Menu(kCmdPinsPane);
  EXPECT_TRUE(plat::IsControlHidden(kPinsPane));
  EXPECT_FALSE(plat::IsControlHidden(kVarsPane));
  EXPECT_GE(plat::ControlWidth(kVarsPane), width - 8);
  Menu(kCmdPinsPane);
  EXPECT_NEAR(plat::GetControlState(kPaneSplitter), before, 4) << "within the splitter handle";
  EXPECT_TRUE(plat::GetMenuItemChecked(kMainMenuBar, kCmdPinsPane));
  EXPECT_TRUE(plat::GetMenuItemChecked(kMainMenuBar, kCmdVarsPane));
}

// What lives in the windows rather than in a setting is captured at exit:
// the splitters, Trace and the maximised main window come back.
TEST_F(FrameReviewTest, LiveStateSurvivesARestart) {
  WriteSettings("[Main]\r\nX = 0\r\nY = 0\r\nWidth = 760\r\nHeight = 480\r\n");
  Start();
  Pump();
  plat::SetControlState(kCodeSplitter, 150);
  plat::SetControlState(kPaneSplitter, 200);
  const int code = plat::GetControlState(kCodeSplitter), pane = plat::GetControlState(kPaneSplitter);
  Menu(kCmdTrace);
  ASSERT_TRUE(TraceMode);
  Stop();
  Start();
  Pump();
  EXPECT_EQ(plat::GetControlState(kCodeSplitter), code);
  EXPECT_EQ(plat::GetControlState(kPaneSplitter), pane);
  EXPECT_TRUE(TraceMode);
  EXPECT_TRUE(plat::GetMenuItemChecked(kMainMenuBar, kCmdTrace));
  Menu(kCmdTrace);
  plat::SetWindowState(kMainWindow, plat::WindowState::Maximised);
  Pump();
  Stop();
  Start();
  EXPECT_FALSE(TraceMode);
  EXPECT_EQ(plat::GetWindowState(kMainWindow), plat::WindowState::Maximised);
  EXPECT_EQ(MainWidth, 760) << "the place before maximising is kept";
}

// After Reset Window Layout (which maximises the main window) the splits as
// left come back at the next start, where the window is maximised again:
// the Variables pane keeps its width.
TEST_F(FrameReviewTest, TheSplitsOfAMaximisedWindowSurviveARestart) {
  Start();
  Menu(kCmdResetLayout);
  QCoreApplication::processEvents();
  Pump();
  ASSERT_EQ(plat::GetWindowState(kMainWindow), plat::WindowState::Maximised);
  plat::SetControlState(kPaneSplitter, plat::ControlWidth(kPaneSplitter) * 3 / 4);
  const int width = plat::ControlWidth(kPaneSplitter), height = plat::ControlHeight(kCodeSplitter);
  const int code = plat::GetControlState(kCodeSplitter), pane = plat::GetControlState(kPaneSplitter);
  const int vars = plat::ControlWidth(kVarsPane);
  Stop();
  Start();
  QCoreApplication::processEvents();
  Pump();
  ASSERT_EQ(plat::GetWindowState(kMainWindow), plat::WindowState::Maximised);
  ASSERT_EQ(plat::ControlWidth(kPaneSplitter), width);
  ASSERT_EQ(plat::ControlHeight(kCodeSplitter), height);
  EXPECT_EQ(plat::GetControlState(kCodeSplitter), code);
  EXPECT_EQ(plat::GetControlState(kPaneSplitter), pane);
  EXPECT_EQ(plat::ControlWidth(kVarsPane), vars);
}

// A saved code splitter beyond the splitter's height, or a pane splitter
// beyond its width, falls back to 70 % and half way.
TEST_F(FrameReviewTest, SplitterPositionsOutOfRangeFallBack) {
  WriteSettings("[Main]\r\nX = 0\r\nY = 0\r\nWidth = 760\r\nHeight = 480\r\n"
                "CodeSplit = 5000\r\nPinsVarsSplit = 5000\r\n");
  Start();
  EXPECT_NEAR(plat::GetControlState(kCodeSplitter), plat::ControlHeight(kCodeSplitter) * 70 / 100, 4);
  EXPECT_NEAR(plat::GetControlState(kPaneSplitter), plat::ControlWidth(kPaneSplitter) / 2, 4);
}

// F2 shows the Check and Deploy window naming the board; its Copy Log and
// Close buttons work.
TEST_F(FrameReviewTest, DeployWindowShowsTheBoardAndItsButtonsWork) {
  Start();
  ide_session::PostMenu(kCmdDeploy);
  Pump();
  ASSERT_TRUE(IsWindowShown(kDeployWindow));
  EXPECT_EQ(plat::GetControlText(274),
            "Vantrel hardware: " + TextToUtf8(BoardName) + "   (change it with the Hardware button)");
  auto click = [&](int control) {
    ide_session::PostControl(control, kDeployWindow);
    Pump();
  };
  plat::SetControlText(281, "step 1 ok");
  click(284);  // Copy Log
  EXPECT_EQ(plat::GetClipboardText(), "step 1 ok");
  EXPECT_EQ(StatusText(), "Deploy log copied to the clipboard");
  click(285);  // Close
  EXPECT_FALSE(IsWindowShown(kDeployWindow));
}

// The Display window's panel and orientation lists configure the panel;
// "(none)" configures none, whatever the orientation.
TEST_F(FrameReviewTest, DisplayListsConfigureThePanel) {
  Start();
  auto choose = [&](int list, int row) {
    plat::SetControlState(list, row);
    ide_session::PostControl(list, kDisplayWindow);
    Pump();
  };
  ASSERT_GE(plat::CountControlItems(238), 2);
  choose(238, 1);
  EXPECT_EQ(TextToUtf8(LcdPanel), plat::GetControlText(238));
  EXPECT_FALSE(LcdPanel.empty());
  choose(239, 1);
  EXPECT_EQ(TextToUtf8(LcdOrientation), plat::GetControlText(239));
  choose(238, 0);
  EXPECT_TRUE(LcdPanel.empty());
}

}  // namespace
