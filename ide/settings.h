// The application's persistent preferences: one file of groups and keys,
// read once before any window is made and written whole at a normal exit.
// Every value lives in a global below; the windows read and change those.
#pragma once
#include "deploy/deploy_sequence.h"
#include <string>
#include <vector>

#include "board/devices/gps.h"
#include "board/pico_view.h"
#include "board/storage/replace_file.h"

class IniFile;

constexpr int kToolCount = 10;    // ToolIndex 1..10
constexpr int kModuleKinds = 12;  // ModuleKind 1..12
constexpr int kDriveARecentCount = 8;

// ---- [Main] ---------------------------------------------------------------
extern int MainX, MainY, MainWidth, MainHeight;
extern bool MainMaximised;
extern int SavedCodeSplit;      // [Main] CodeSplit as read
extern int SavedPinsVarsSplit;  // [Main] PinsVarsSplit as read
extern int CodeSplitPosition;   // kept while a pane is shown
extern int SideSplitPosition;   // kept while both panes are shown
extern int PicoX, PicoY, BreakX, BreakY;
extern bool PicoShown, BreakShown;
extern bool ShowPins, ShowVars;
extern bool TraceAtStart;           // [Main] Trace
extern std::string HardwareSetting; // [Main] Hardware: the board model chosen
extern std::string LastFile;

// ---- [Options] ------------------------------------------------------------
extern std::string CodeFontName;
// The code and console font of a fresh start (the system's fixed-width font
// once the windows start).
extern std::string DefaultFixedFont;
extern int CodeFontSize, CodeFontStyle;
extern bool EditorWordWrap, AutoCaps, AutoComplete;
// PinHoverTips and UnusedPinNames live with the Pico picture (board/pico_view.h).
extern std::string ProjectSetting;  // [Options] Project
extern bool OpenUsedModules;
extern bool ModuleTicked[kModuleKinds + 1];
extern bool SoundMute;
extern std::string ConsoleFontName;
extern int ConsoleFontSize, ConsoleFontStyle;
extern std::string DriveAFolder;         // the chosen drive A: folder (empty = default)
extern std::string DriveAMissingFolder;  // a saved folder that was gone at start-up
extern std::string DriveARecent[kDriveARecentCount];
extern std::string PcFolder, FirmwareText;
// [Options] Autorun is the interpreter's Autorun (interp/run/exec.h).
// [Options] DeployPort ... DeployLineDelay belong to Check and Deploy (deploy/deploy_sequence.h).
// [Options] GpsLat ... GpsFix are the GPS receiver's fix (board/devices/gps.h).

// ---- [Console] ------------------------------------------------------------
extern bool ShowConsoleAtStart;  // read from Visible
extern bool ConsoleShown;        // live (the console model's); written as Visible
extern bool ConsoleAlwaysOnTop, ConsoleWordWrap;
extern int ConsoleX, ConsoleY, ConsoleWidth, ConsoleHeight;
// The console's size when nothing (or nothing usable) was saved.
constexpr int kConsoleDefaultWidth = 560, kConsoleDefaultHeight = 380;
extern int ConsoleTextColour, ConsoleBackColour;

// ---- [CodeWindow] ---------------------------------------------------------
extern std::vector<std::string> FindHistory, ReplaceHistory, CommandHistory, RecentFiles;
extern bool FindCase, FindWholeWords, FindNoComments, FindNoStrings, FindAutoWrap;
extern int CodeWindowX, CodeWindowY, CodeWindowWidth, CodeWindowHeight;

// ---- [Appearance] (the styles themselves are CodeStyle, code_style.h) ------
extern int EditorZoom;
extern bool HoverValues;
extern int HoverDelay;

// ---- [Modules], indexed by ToolIndex 1..10 --------------------------------
extern bool ToolOnTop[kToolCount + 1];
extern std::string ToolFontName[kToolCount + 1];
extern int ToolFontSize[kToolCount + 1], ToolFontStyle[kToolCount + 1];
extern int ToolWindowX[kToolCount + 1], ToolWindowY[kToolCount + 1];
// A window's kept place, and its size where the user can resize it; -1 for none.
struct KeptWindowPlace {
  int x = -1, y = -1, width = -1, height = -1;
};
// The windows made late, other than the tool windows of X1..X10, whose
// places [Modules] keeps as name + "X" and "Y", and whose sizes it keeps as
// name + "Width" and "Height" where the user can resize them.
struct KeptPlaceRow {
  int window;
  const char* name;
  bool place, size;
};
constexpr int kKeptPlaceCount = 14;
extern const KeptPlaceRow kKeptPlaceRows[kKeptPlaceCount];
extern KeptWindowPlace KeptPlaces[kKeptPlaceCount];

// Where the file lives: $XDG_CONFIG_HOME/Vantrel (default ~/.config/Vantrel).
extern std::string SettingsFolder;
extern std::string SettingsFilePath;
extern bool SettingsFileFound;  // the last ReadSettings found a file

// The groups owned by the device models (I2CDevices, WiFiSim, PinColours):
// until their owner registers a reader and writer, the keys read from the
// file are written back unchanged, so nothing is lost.
using SettingsGroupReader = void (*)(const IniFile& file);
using SettingsGroupWriter = void (*)(IniFile& file);
void SetSettingsGroupHandler(const std::string& group, SettingsGroupReader reader,
                             SettingsGroupWriter writer);

// Called first by SaveSettings, so the windows can copy their live state
// (places, splitters, the open file, the board) into the globals above.
using SettingsHook = void (*)();
extern SettingsHook BeforeSaveSettingsHook;

// Puts every value back to its start value (as if no file had been read).
void ResetSettings();
// Reads the file from SettingsFilePath after working out the folder.
void ReadSettings();
// Writes the whole file; false when it could not be written (the old file
// then stays as it was). The caller shows no message.
bool SaveSettings();

// A real settings file holds a few hundred keys; keys past this many are
// not read (nor written back), so that a runaway file cannot stall start-up.
constexpr size_t kMaxSettingsKeys = 10000;
// How many keys the last read left out; start-up notes them in the
// Activity list.
extern size_t SettingsKeysIgnored;
// The largest settings file read; a larger one is left as it is and the
// defaults are used.
constexpr uint64_t kMaxSettingsFileBytes = uint64_t(16) << 20;
// Why the last read used the defaults for a file that is there ("is not a
// regular file", "is larger than 16 MB"), empty otherwise; start-up notes it
// in the Activity list.
extern std::string SettingsFileNote;
// The name (in the same folder) the last read kept the file under because
// it was no settings file at all (garbage, lines separated by NULs, another
// encoding such as UTF-16), empty otherwise: the defaults written at exit
// would have replaced it. Start-up says so in the status bar.
extern std::string SettingsKeptAs;
// The file's bytes parsed as the settings are read (at most
// kMaxSettingsKeys keys and groups); false when the file cannot be opened,
// is not a regular file (never waited for) or is larger than
// kMaxSettingsFileBytes.
bool ParseSettingsFile(const std::string& path, IniFile& file);

// The same on an explicit path (tests, tools).
void ReadSettingsFile(const std::string& path);
bool WriteSettingsFile(const std::string& path);
// The file in memory as it would be written / from bytes already read.
void ApplySettings(const IniFile& file, bool fileFound);
void CollectSettings(IniFile& file);

