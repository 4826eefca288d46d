#include "ide/user_folders.h"
#include "ide/console_window.h"
#include "ide/startup.h"

#include "deploy/deploy_window.h"
#include "deploy/services.h"
#include "ide/window_handlers.h"

#include <filesystem>

#include "board/board_list.h"
#include "board/pico_window.h"
#include "board/services.h"
#include "ide/dispatcher.h"
#include "ide/gui_link.h"
#include "ide/ide_windows.h"
#include "ide/editor.h"
#include "ide/hardware_use.h"
#include "ide/ids.h"
#include "ide/main_menu.h"
#include "ide/program_file.h"
#include "ide/program_keys.h"
#include "ide/projects.h"
#include "ide/run_commands.h"
#include "ide/settings.h"
#include "ide/tool_windows.h"
#include "ide/windows.h"
#include "interp/run/console_model.h"
#include "interp/expressions/mminfo.h"
#include "interp/run/runctl.h"
#include "interp/statements/savedvars.h"
#include "media/services.h"
#include "media/sound/mixer.h"
#include "interp/run/trace.h"
#include "platform/audio_out_qt.h"
#include "platform/platform.h"

namespace {

bool windowsMade = false;
// From the toolkit's start until the main menu's last build in StartIde. The
// menu is built once more after the board model is selected, so a rebuild
// for a board change on the way would only be thrown away.
bool startingUp = false;

// What SaveSettings writes that lives in the windows rather than in globals.
void CaptureLiveSettings() {
  if (!windowsMade) return;
  RememberWindowPositions();
  MainMaximised = plat::GetWindowState(kMainWindow) == plat::WindowState::Maximised;
  SavedCodeSplit = (ShowPins || ShowVars) ? plat::GetControlState(kCodeSplitter) : CodeSplitPosition;
  SavedPinsVarsSplit = (ShowPins && ShowVars) ? plat::GetControlState(kPaneSplitter) : SideSplitPosition;
  HardwareSetting = TextToUtf8(BoardName);
  LastFile = ProgramPath;
  ProjectSetting = ProjectPath;
  TraceAtStart = TraceMode;
}

void InstallBoardHooks() {
  BoardHooks.setStatus = [](const Text& t) { SetStatus(TextToUtf8(t)); };
  BoardHooks.setBoardButton = [](const Text& t) { plat::SetControlText(kBoardButton, TextToUtf8(t)); };
  BoardHooks.boardChanged = [] {
    UpdateWindowTitle();
    DrawPicoBoard();  // the WebMite has its own picture
    DetectUsedHardware();
    if (plat::IsMenu(kMainMenuBar) && !startingUp) BuildMainMenu();
    if (windowsMade) OpenWindowsForProgram();
    DeployBoardChanged();
  };
  BoardHooks.buildKeywordStyles = BuildKeywordStyles;
  BoardHooks.boardMenuRebuilt = [] {
    BuildBoardPopupMenu();
    if (plat::IsMenu(kMainMenuBar) && !startingUp) BuildMainMenu();
  };
}

// The console at its saved place and size, fitted to the screen. A saved
// size larger than the screen can hold (from a larger desk, or broken) would
// be cut down to the whole screen, hiding every other window: the console
// opens at its usual size instead.
void PlaceConsoleWindow() {
  const bool savedPlace = ConsoleX != -1 && ConsoleY != -1 && IsOnScreen(ConsoleX, ConsoleY);
  for (int tries = 0; tries < 2; ++tries) {
    plat::ResizeWindow(kConsoleWindow, savedPlace ? ConsoleX : plat::kKeep, savedPlace ? ConsoleY : plat::kKeep,
                       ConsoleWidth, ConsoleHeight);
    plat::KeepWindowOnScreen(kConsoleWindow);
    if (plat::WindowWidth(kConsoleWindow) >= ConsoleWidth && plat::WindowHeight(kConsoleWindow) >= ConsoleHeight)
      return;
    ConsoleWidth = kConsoleDefaultWidth;
    ConsoleHeight = kConsoleDefaultHeight;
  }
}

// Saved places and sizes are fitted to the screens as they are now: a
// setting from another desk, or a broken one, never puts a window's title
// bar off the screen.
void RestoreMainWindowPlace() {
  if (MainX != -1 && MainY != -1 && IsOnScreen(MainX, MainY))
    plat::ResizeWindow(kMainWindow, MainX, MainY, plat::kKeep, plat::kKeep);
  plat::KeepWindowOnScreen(kMainWindow);
}

// The console as the settings left it, once it is made: its font, word
// wrap, saved place and Always On Top.
void SettleConsoleWindow() {
  ApplyConsoleFont();
  ApplyConsoleWordWrap();
  PlaceConsoleWindow();
  LayoutConsoleWindow();
  ApplyAlwaysOnTop();
}

// A tool window as its area and the settings want it, once it is made:
// filled by its area, with its log font, Always On Top, size for its font
// and saved place (the Pico Device window beside the main window when it
// has none).
void SettleToolWindow(int window) {
  WindowMade(window);
  for (int m = 1; m <= kToolCount; ++m) {
    if (ToolWindowNumber(m) != window) continue;
    ApplyLogFont(m);
    ApplyStayOnTop(m);
    FitWindowToFont(window);
  }
  PlaceAtKeptPlace(window);
}

// The console and the tool windows are hidden at start-up: the main window
// is not kept waiting for them. Each is made when first used, and the rest
// just after the main window's first paint.
void DeferHiddenWindows() {
  plat::DeferWindow(kConsoleWindow, [] {
    CreateConsoleWindow();
    if (plat::IsWindow(kConsoleWindow)) SettleConsoleWindow();
  });
  DeferToolWindows(SettleToolWindow);
}

void RestoreSplitters() {
  int height = plat::ControlHeight(kCodeSplitter);
  if (SavedCodeSplit >= 1 && SavedCodeSplit <= height) {
    plat::SetControlState(kCodeSplitter, SavedCodeSplit);
    CodeSplitPosition = SavedCodeSplit;
  } else {
    plat::SetControlState(kCodeSplitter, height * 70 / 100);
  }
  int width = plat::ControlWidth(kPaneSplitter);
  if (SavedPinsVarsSplit > 0 && SavedPinsVarsSplit < width) {
    plat::SetControlState(kPaneSplitter, SavedPinsVarsSplit);
    SideSplitPosition = SavedPinsVarsSplit;
  } else {
    plat::SetControlState(kPaneSplitter, width / 2);
  }
}

// What became of a settings file that could not be read, in a sentence;
// empty when it was read (or there was none).
std::string SettingsFileNoteText() {
  if (!SettingsKeptAs.empty())
    return "Vantrel.ini could not be read: it is kept as " + SettingsKeptAs + " and the default settings are used";
  if (!SettingsFileNote.empty())
    return "Vantrel.ini " + SettingsFileNote + ": the default settings are used and the file is left as it is";
  return {};
}

}  // namespace

bool StartIde(int argc, char** argv) {
  windowsMade = false;
  QuitRequested = false;
  // The toolkit first, then every table with its start value.
  if (!plat::InitPlatform(argc, argv)) return false;
  startingUp = true;
  HoldPicoBoardDrawing(true);
  DefaultFixedFont = plat::SystemFixedFontName();
  ResetSettings();
  ResetEditorState();
  ResetProgramFileState();
  ResetRunControl();
  BuildPhysicalPinMap();
  ResetSound();
  SetIdeLink(&TheGuiLink());
  FocusCodeEditorHook = [] {
    plat::SetActiveWindow(kMainWindow);
    plat::SetControlFocus(kCodeEditor);
  };
  BeforeSaveSettingsHook = CaptureLiveSettings;
  CurrentProgramPathHook = [] { return ProgramPath; };
  InstallBoardHooks();
  InstallAreaSettings();

  ReadSettings();
  // The former default code and console font, Consolas, is one most
  // machines here lack: it is named as the font that stands in for it, the
  // system's fixed-width one.
  for (std::string* font : {&CodeFontName, &ConsoleFontName})
    if (*font == "Consolas" && !plat::FontFamilyInstalled(*font)) *font = DefaultFixedFont;
  DriveAPath = !DriveAFolder.empty() ? DriveAFolder : DefaultDriveAFolder(FindAppFolder(), UserDocumentsFolder());
  {
    std::error_code ec;
    std::filesystem::create_directories(DriveAPath, ec);  // a drive A: folder is there from the start
  }
  // The program library kept in the simulated flash ("" when there is none).
  bool libraryFound = false;
  LibraryText = ReadTextFile(FlashFolderPath() + "/library.bas", libraryFound);

  if (!CreateMainWindow()) {
    startingUp = false;
    HoldPicoBoardDrawing(false);
    return false;
  }
  windowsMade = true;
  // No place saved yet: the windows are placed side by side below.
  const bool firstPlaces = MainX == -1 && PicoX == -1 && BreakX == -1 && !MainMaximised;
  RestoreMainWindowPlace();
  plat::ShowWindow(kMainWindow, true);
  SetupCodeEditorLook();
  CreateSideWindows();
  InstallPicoWindow();
  CreatePopupMenus();
  plat::EnableWindowDrop(kMainWindow, true);
  DeferHiddenWindows();
  RegisterKeyboardShortcuts();
  InstallAreaWindows();
  InstallProgramKeys();
  // The Activity list exists now: the settings reader's note goes there.
  const std::string settingsNote = SettingsFileNoteText();
  if (!settingsNote.empty()) LogActivity(BytesToText(settingsNote));
  if (SettingsKeysIgnored > 0) {
    const Text most = IntToText(static_cast<long long>(kMaxSettingsKeys));
    LogActivity(u"Vantrel.ini holds more than " + most + u" keys: the first " + most + u" were read, the other " +
                IntToText(static_cast<long long>(SettingsKeysIgnored)) + u" are ignored and will not be saved");
  }
  RegisterLastShortcuts();
  plat::AddWindowTimer(kMainWindow, kFastTimer, kFastTimerMs);
  plat::AddWindowTimer(kMainWindow, kSlowTimer, kSlowTimerMs);
  // A start-up box is modal: the window behind it is laid out first.
  ResizeMainWindow();
  RestoreSplitters();
  SetStatus("Drive A: is " + DriveAPath + "   (Options > Drive A:)");
  if (!DriveAMissingFolder.empty()) {
    // The box's own loop paints the windows behind it, their menus too.
    BuildMainMenu();
    HoldPicoBoardDrawing(false);
    ShowMessageBox("Vantrel - Drive A:",
                   "The Drive A: folder\n" + DriveAMissingFolder + "\ncan't be found, so Vantrel is using\n" +
                       DriveAPath + "\n\nOptions > Drive A: chooses another.",
                   48);
    DriveAMissingFolder.clear();
    HoldPicoBoardDrawing(true);
  }
  RememberWindowPositions();
  if (MainMaximised) plat::SetWindowState(kMainWindow, plat::WindowState::Maximised);
  ResizeMainWindow();
  RestoreSplitters();
  LayoutMainWindow();
  if (firstPlaces) PlaceMainWindowBesideSideWindows();
  PlaceSideWindows(false);
  ShowSideWindow(kPicoWindow, PicoShown);
  ShowSideWindow(kBreakWindow, BreakShown);
  UpdateWindowMenuChecks();
  ApplyPaneVisibility();

  if (!ProjectSetting.empty()) OpenProject(ProjectSetting, false);
  ReadBoardList();
  if (!HardwareSetting.empty()) {
    int found = FindBoardModel(BytesToText(HardwareSetting));
    if (found >= 0 && found != BoardIndex && BoardModelImplemented[found]) SelectBoardModel(found);
  }
  BuildKeywordStyles();
  DetectUsedHardware();
  UpdateWindowTitle();
  startingUp = false;
  BuildMainMenu();
  if (plat::GetControlText(kBoardButton).empty())
    plat::SetControlText(kBoardButton, TextToUtf8(BoardName) + "  \u25BE");
  if (TraceAtStart) SetTraceMode(1);
  ResetPinState();
  RefreshPinViews();
  UpdateBreakButton();
  SetStatus("Type a program or open a .bas file (File > Open, drag and drop, or command line).");

  // The windows are laid out for good: the board is drawn once, before a
  // program load can put a box up in front of it.
  HoldPicoBoardDrawing(false);
  std::error_code ec;
  if (argc > 1 && argv[1] && argv[1][0]) {
    LoadProgramFile(argv[1]);
  } else if (!LastFile.empty() && std::filesystem::is_regular_file(LastFile, ec)) {
    LoadProgramFile(LastFile);
  }
  if (ShowConsoleAtStart) {
    ShowConsole(true);
    plat::SetActiveWindow(kMainWindow);
  }
  // The settings file's fate is the last word of start-up, where it is seen.
  if (!settingsNote.empty()) SetStatus(settingsNote);
  plat::AfterFirstPaint(kMainWindow, plat::MakeDeferredWindows);
  return true;
}

bool MainLoopPass() {
  plat::Event event = plat::WaitEvent(MainLoopWaitMs(MsClock()));
  bool quit = HandleEvent(event) || QuitRequested;
  AfterEventWork();
  return quit;
}

void RunMainLoop() {
  while (!MainLoopPass()) {
  }
}

void ShutdownIde() {
  if (RunState != kStopped) EndProgramRun(u"Stopped");
  // The real Pico's port is let go while the toolkit still runs.
  StopMonitoring(u"Vantrel is closing");
  if (windowsMade) {
    SaveProjectFile();
    SaveSettings();
  }
  windowsMade = false;
  SetIdeLink(nullptr);
  BeforeSaveSettingsHook = nullptr;
  FocusCodeEditorHook = nullptr;
  CurrentProgramPathHook = nullptr;
  BoardHooks = BoardListHooks{};
  ClearWindowEventHandlers();
  ShutdownAudioOutput();  // the audio thread ends before the toolkit does
  DeviceAudioOutputFactory = nullptr;
  plat::ShutdownPlatform();
}

int MainProgram(int argc, char** argv) {
  InstallQtAudioOutput();  // the application sounds through the PC's audio device
  if (StartIde(argc, argv)) RunMainLoop();
  ShutdownIde();
  return 0;
}
