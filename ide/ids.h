// The fixed numbers of the application's windows, controls, menus, toolbars
// and timers. Control numbers are unique across all windows.
#pragma once

// ---- Windows (WindowId) ---------------------------------------------------
enum WindowId {
  // The numbers are written out, so adding or removing an entry does not shift the others. This
  // one is also passed as the parent when the side windows and the console are opened.
  kMainWindow = 0,
  kConsoleWindow = 1,
  kFindWindow = 3,
  kSerialTerminalWindow = 4,
  kI2cDevicesWindow = 5,
  kServosWindow = 6,
  kWs2812Window = 7,
  kKeypadWindow = 8,
  kPulseWindow = 9,
  kPicoDeviceWindow = 10,
  kAutosaveWindow = 11,
  kDs18b20Window = 12,
  kIrRemoteWindow = 13,
  kWifiSimWindow = 14,
  kDisplayWindow = 15,
  kNetMessagesWindow = 16,
  kWebBrowserWindow = 17,
  kDeployWindow = 18,
  kWhatWorksWindow = 19,
  kCharLcdWindow = 20,
  kWiiWindow = 21,
  kI2cMasterWindow = 22,
  kAppearanceWindow = 23,
  kCameraWindow = 24,
  kPicoWindow = 25,
  kBreakWindow = 26,
  kGpsWindow = 27,
  kMessageBoxWindow = 99,  // the system's own message box while it is open
};

// ---- Controls of the IDE's own windows ---------------------------------------
enum ControlId {
  // Windows and controls are numbered separately: 0 is both kMainWindow and kCodeArea. These plain
  // enums turn into int, so the compiler does not notice a window number passed where a control is
  // wanted.
  kCodeArea = 0,
  kPicoContainer = 1,
  kPinsPane = 2,
  kVarsPane = 3,
  kCodeSplitter = 4,
  kPaneSplitter = 6,
  kVarsCaption = 7,
  kVarsList = 8,
  kHardwareLabel = 9,
  kBoardButton = 10,
  kCodeCaption = 11,
  kCodeEditor = 13,
  kPicoHint = 14,
  kBoardPicture = 15,
  kPinsCaption = 16,
  kPinsList = 17,
  kConsoleOutput = 18,
  kConsoleOnTopBox = 21,
  kConsoleInputLabel = 22,
  kConsoleInput = 23,
  kConsoleMonitorBox = 24,
  kConsoleWrapBox = 25,
  kCommandContainer = 111,
  kCommandLabel = 112,
  kCommandBox = 113,
  kCommandRunButton = 114,
  kWatchTitle = 115,
  kWatchHeader = 116,
  // The names ending in 0 from here to kWatchLight0 are the first of three numbers, one for each
  // watch row: the variable boxes are 117, 118 and 119, and the values begin at 120. More rows
  // need wider gaps.
  kWatchVariable0 = 117,
  kWatchValue0 = 120,
  kWatchCondition0 = 123,
  kWatchTarget0 = 126,
  kWatchIndex0 = 129,
  kWatchUse0 = 132,
  kWatchClear0 = 135,
  kWatchLight0 = 138,
  kMessageBoxText = 9000,
  kMessageBoxButton0 = 9001,
};

// ---- Menus, toolbars, status bar, timers ----------------------------------
enum MenuObjectId {
  // The menu bar and the pop-up menus share one numbering, because calls such as DisableMenuItem
  // take either kind.
  kMainMenuBar = 0,
  kEditorPopupMenu = 1,
  kI2cPopupMenu = 2,
  kConsoleColourMenu = 3,
  kBoardPopupMenu = 4,
};
enum ToolBarId { kMainToolBar = 0, kConsoleToolBar = 1 };
enum StatusBarId { kMainStatusBar = 0 };
enum TimerId { kFastTimer = 1, kSlowTimer = 2 };
constexpr int kFastTimerMs = 60;
// Five periods of the fast timer: 5 * 60.
constexpr int kSlowTimerMs = 300;

// ---- Menu command numbers ---------------------------------------------------
enum MenuCommand {
  // A command has one number for its menu item, its toolbar button and its pop-up entry, so the
  // same value is used to enable or disable it in each. Numbers must therefore be unique across
  // all menus, including those written as plain numbers where the menus are built.
  kCmdNew = 100, kCmdOpen = 101, kCmdSave = 102, kCmdSaveAs = 103, kCmdCloseFile = 104,
  kCmdExit = 105, kCmdConsole = 106, kCmdRun = 107, kCmdPause = 108, kCmdBreak = 109,
  kCmdStep = 110, kCmdStepOver = 111, kCmdStepF11 = 112, kCmdTrace = 113,
  kCmdClearConsole = 114, kCmdCopyAllConsole = 115, kCmdCopyConsoleSelection = 116,
  kCmdPinsPane = 117, kCmdVarsPane = 118, kCmdFont = 119, kCmdWordWrap = 120,
  kCmdAutoCaps = 121, kCmdPinHoverTips = 122, kCmdOpenUsedModules = 123, kCmdMuteSound = 124,
  kCmdCapitaliseNow = 125, kCmdCodeAppearance = 126, kCmdProjectLater = 127,
  kCmdViewDisplay = 128, kCmdWindowDisplay = 129, kCmdBrowserEnter = 130,
  // Ten numbers, 132 to 141, for ten recent files: file i has 132 + i.
  kCmdClearRecent = 131, kCmdRecentFirst = 132, kCmdRecentLast = 141,
  kCmdBringPopOuts = 142, kCmdStop = 143,
  kCmdClearBreakpoint = 144, kCmdClearAllBreakpoints = 145, kCmdMarkComments = 146,
  kCmdRemoveComments = 147, kCmdConsoleEsc = 148, kCmdConsoleCtrlC = 149,
  kCmdCheckProgram = 150, kCmdWindowMain = 151, kCmdWindowConsole = 152,
  kCmdConsoleEnter = 154,
  kCmdCut = 162, kCmdCopy = 163, kCmdPaste = 164, kCmdSelectAll = 165, kCmdUndo = 166,
  kCmdRedo = 167, kCmdFindReplace = 168, kCmdFindNext = 169, kCmdFindPrevious = 170,
  kCmdResetPinColours = 173, kCmdShowDriveA = 178, kCmdChooseDriveA = 177,
  kCmdConsoleFont = 179, kCmdViewPicoDevice = 190, kCmdWindowPicoDevice = 191,
  kCmdDeploy = 198,
  kCmdCommandEnter = 202, kCmdCommandUp = 203, kCmdCommandDown = 204,
  kCmdAbout = 211, kCmdWhatWorks = 212, kCmdResetLayout = 213, kCmdSaveConsole = 214,
  kCmdConsoleColours = 215, kCmdReload = 222, kCmdAutoComplete = 223,
  kCmdWindowCamera = 224, kCmdWindowGps = 225,
  kCmdWindowPico = 227, kCmdWindowBreak = 228, kCmdSkipLine = 229,
  // Room for 64 boards: board j has 500 + j, so kMaxBoardModels must not exceed 64.
  kCmdBoardFirst = 500, kCmdBoardLast = 563,
  // A module's number is 600 plus its kind, which runs from 1 to 12.
  kCmdModuleFirst = 601, kCmdModuleLast = 612,
  // Eight numbers, 620 to 627, one for each recent folder; kDriveARecentCount must not exceed
  // that.
  kCmdDriveARecentFirst = 620, kCmdDriveARecentLast = 627,
  kCmdDriveANow = 630, kCmdDriveADefault = 631,
  kCmdNewProject = 633, kCmdOpenProject = 634, kCmdCloseProject = 635, kCmdProjectNow = 636,
  kCmdUnusedPinNames = 637,
};
