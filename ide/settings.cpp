/*
 * Keeps the IDE's settings in global variables and carries them to and from an INI file. Reading
 * goes through ResetSettings, the parser and ApplySettings; saving has CollectSettings fill a new
 * IniFile, which then replaces the file. A setting that is to last therefore needs a line in all
 * three functions, with the same group and key in the last two. Device groups are passed to
 * registered handlers, or kept as read when there is none. The two directions share
 * settingsUnreadable: after a read that finds a file it can neither use nor move away,
 * SaveSettings refuses to write.
 */
#include "ide/settings.h"

#include "media/services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "board/pins.h"
#include "ide/code_style.h"
#include "ide/ids.h"
#include "ide/ini_file.h"
#include "ide/user_folders.h"
#include "interp/run/exec.h"

// ---- The values -----------------------------------------------------------
int MainX, MainY, MainWidth, MainHeight;
bool MainMaximised;
// The two Saved values are the ones read from and written to the file; the other two are only set
// to -1 by ResetSettings here.
int SavedCodeSplit, SavedPinsVarsSplit, CodeSplitPosition, SideSplitPosition;
int PicoX, PicoY, BreakX, BreakY;
bool PicoShown, BreakShown, ShowPins, ShowVars, TraceAtStart;
std::string HardwareSetting, LastFile;

std::string CodeFontName;
int CodeFontSize, CodeFontStyle;
bool EditorWordWrap, AutoCaps, AutoComplete;
std::string ProjectSetting;
bool OpenUsedModules;
// Kinds count from 1, so slot 0 has no place in the file, where the ticks form one string of 0 and
// 1.
bool ModuleTicked[kModuleKinds + 1];
std::string ConsoleFontName;
int ConsoleFontSize, ConsoleFontStyle;
// When the folder named in the file is not there at reading, its name moves to DriveAMissingFolder
// and DriveAFolder becomes empty, the same as none chosen.
std::string DriveAFolder, DriveAMissingFolder;
std::string DriveARecent[kDriveARecentCount];
// PcFolder and FirmwareText belong to the board model, DeployPort ... to Check and Deploy.

bool ShowConsoleAtStart, ConsoleAlwaysOnTop, ConsoleWordWrap;  // ConsoleShown: console model
int ConsoleX, ConsoleY, ConsoleWidth, ConsoleHeight, ConsoleTextColour, ConsoleBackColour;

// Each list is one value in the file: RecentFiles joined with "|", the others with tabs.
std::vector<std::string> FindHistory, ReplaceHistory, CommandHistory, RecentFiles;
bool FindCase, FindWholeWords, FindNoComments, FindNoStrings, FindAutoWrap;
int CodeWindowX, CodeWindowY, CodeWindowWidth, CodeWindowHeight;

int EditorZoom;
bool HoverValues;
int HoverDelay;

// The tool arrays count from 1. Slot 0 gets defaults but is neither read nor written.
bool ToolOnTop[kToolCount + 1];
std::string ToolFontName[kToolCount + 1];
int ToolFontSize[kToolCount + 1], ToolFontStyle[kToolCount + 1];
int ToolWindowX[kToolCount + 1], ToolWindowY[kToolCount + 1];
// A row and its entry in KeptPlaces share an index. The name is the start of the keys in the
// Modules group: WhatWorks, which keeps both place and size, has WhatWorksX, WhatWorksY,
// WhatWorksWidth and WhatWorksHeight. Changing a name therefore loses the place stored under the
// old one.
const KeptPlaceRow kKeptPlaceRows[kKeptPlaceCount] = {
    {kDisplayWindow, "Display", true, false},         {kNetMessagesWindow, "NetMessages", true, false},
    {kWebBrowserWindow, "WebBrowser", true, false},   {kDeployWindow, "Deploy", true, false},
    {kAutosaveWindow, "Autosave", true, false},       {kWhatWorksWindow, "WhatWorks", true, true},
    {kCharLcdWindow, "CharLcd", true, false},         {kWiiWindow, "Wii", true, false},
    {kI2cMasterWindow, "I2cMaster", true, false},     {kAppearanceWindow, "Appearance", true, false},
    {kCameraWindow, "Camera", true, false},           {kGpsWindow, "Gps", true, false},
    {kSerialTerminalWindow, "SerialTerminal", false, true}, {kI2cDevicesWindow, "I2cDevices", false, true},
};
KeptWindowPlace KeptPlaces[kKeptPlaceCount];

std::string SettingsFolder, SettingsFilePath;
bool SettingsFileFound;
size_t SettingsKeysIgnored = 0;
std::string SettingsFileNote;
// The new name of a file that was moved aside because it held no settings; empty when none was
// moved.
std::string SettingsKeptAs;
namespace {
// The file is there but could not be read: writing would lose it.
bool settingsUnreadable = false;
}  // namespace
// Called by SaveSettings before the values are collected, so what it stores in them still gets
// into the file.
SettingsHook BeforeSaveSettingsHook = nullptr;
std::string DefaultFixedFont = "Consolas";

namespace {

constexpr int kMaxRecentFiles = 10;
constexpr int kMaxCommandHistory = 20;
constexpr const char* kDeviceGroups[] = {"I2CDevices", "WiFiSim", "PinColours"};

// Either pointer may be null; that direction then falls back to the built-in handling of the
// group.
struct GroupHandler {
  SettingsGroupReader reader = nullptr;
  SettingsGroupWriter writer = nullptr;
};
// Keyed by the name as registered, while HandlerFor ignores case. Adding to a std::map moves no
// entries, so the pointers HandlerFor returns stay valid.
std::map<std::string, GroupHandler> groupHandlers;
// Keys of device groups read from the file, kept for groups without a handler.
std::map<std::string, IniGroup> keptGroups;

// Limits instead of wrapping round: 3000000000 in the file becomes 2147483647, not a negative
// number.
int ToInt(int64_t v) {
  if (v < INT_MIN) return INT_MIN;
  if (v > INT_MAX) return INT_MAX;
  return static_cast<int>(v);
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// A text value that would break its line is left out (written empty).
std::string SafeValue(const std::string& s) { return HasLineBreak(s) ? std::string() : s; }

// Empty pieces are dropped and do not count towards limit: "a||b" split at "|" gives a and b. Once
// limit entries are taken the rest of the value is ignored, so the entries at the front survive.
std::vector<std::string> SplitList(const std::string& value, char separator, size_t limit) {
  std::vector<std::string> out;
  size_t pos = 0;
  // After the last piece pos is one past the size, which ends the loop; an empty value passes once
  // and adds nothing.
  while (pos <= value.size() && out.size() < limit) {
    size_t end = value.find(separator, pos);
    if (end == std::string::npos) end = value.size();
    if (end > pos) out.push_back(value.substr(pos, end - pos));
    pos = end + 1;
  }
  return out;
}

// Entries holding the separator or a line break cannot be written safely;
// they are left out of the list rather than splitting into wrong entries.
std::string JoinList(const std::vector<std::string>& items, char separator) {
  std::string out;
  for (const auto& item : items) {
    // Empty items are skipped too, as SplitList would not give them back. A recent file with "|"
    // in its path is thus missing after the next start.
    if (item.empty() || item.find(separator) != std::string::npos || HasLineBreak(item)) continue;
    if (!out.empty()) out.push_back(separator);
    out += item;
  }
  return out;
}

// The XDG folder is taken only when it is an absolute path; unset, empty or relative values fall
// back to .config in the home folder.
std::string ConfigHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return xdg;  // relative values are to be ignored
  return HomeFolderPath() + "/.config";
}

// Null when nobody registered the group. The map is walked entry by entry because its own lookup
// would heed case.
const GroupHandler* HandlerFor(const std::string& group) {
  for (auto& [name, handler] : groupHandlers)
    if (EqualsAsciiNoCase(name, group)) return &handler;
  return nullptr;
}

// Indexed("GP", 5) gives "GP5". These names are part of the file format.
std::string Indexed(const char* key, int i) { return key + std::to_string(i); }

}  // namespace

void SetSettingsGroupHandler(const std::string& group, SettingsGroupReader reader,
                             SettingsGroupWriter writer) {
  // Registering the same name again replaces the pair. A reader has to be in place before the
  // settings are read, since ApplySettings calls it only then; without one the keys go to
  // keptGroups, which a writer registered later does not look at.
  groupHandlers[group] = {reader, writer};
}

// Sets what holds when there is no file, and runs before each read so that nothing of an earlier
// file remains. Most of these defaults appear a second time in ApplySettings, for a file that
// lacks the key; the two places have to be changed together.
void ResetSettings() {
  MainX = MainY = -1;
  MainWidth = 1000;
  MainHeight = 660;
  MainMaximised = false;
  SavedCodeSplit = SavedPinsVarsSplit = CodeSplitPosition = SideSplitPosition = -1;
  PicoX = PicoY = BreakX = BreakY = -1;
  PicoShown = BreakShown = ShowPins = ShowVars = true;
  TraceAtStart = false;
  HardwareSetting.clear();
  LastFile.clear();

  // DefaultFixedFont is copied at this moment, so a different default font must be set before the
  // settings are read.
  CodeFontName = DefaultFixedFont;
  CodeFontSize = 10;
  CodeFontStyle = 0;
  EditorWordWrap = false;
  AutoCaps = AutoComplete = true;
  PinHoverTips = 0;
  UnusedPinNames = 1;
  ProjectSetting.clear();
  OpenUsedModules = true;  // with no settings file at all
  for (bool& t : ModuleTicked) t = false;
  SoundMute = false;
  ConsoleFontName = DefaultFixedFont;
  ConsoleFontSize = 10;
  ConsoleFontStyle = 0;
  DriveAFolder.clear();
  DriveAMissingFolder.clear();
  for (auto& r : DriveARecent) r.clear();
  Autorun = u"Off";
  PcFolder.clear();
  FirmwareText = "PicoMite MMBasic V7.00.00";
  DeployPort.clear();
  DeployMethod = 0;
  DeployVerify = true;
  DeployRun = false;
  DeploySaveTo = 0;
  SetGpsFixDefaults();
  DeployLineDelay = 15;

  ShowConsoleAtStart = ConsoleShown = ConsoleAlwaysOnTop = false;
  ConsoleWordWrap = true;
  ConsoleX = ConsoleY = -1;
  ConsoleWidth = kConsoleDefaultWidth;
  ConsoleHeight = kConsoleDefaultHeight;
  ConsoleTextColour = 58880;
  ConsoleBackColour = 0;

  FindHistory.clear();
  ReplaceHistory.clear();
  CommandHistory.clear();
  RecentFiles.clear();
  FindCase = FindWholeWords = FindNoComments = FindNoStrings = false;
  FindAutoWrap = true;
  CodeWindowX = CodeWindowY = -1;
  CodeWindowWidth = 640;
  CodeWindowHeight = 600;

  // Filled before any file is applied, because ApplySettings passes over missing and malformed
  // Kind entries and leaves the style found here.
  ApplyColourScheme(CodeStyle, false);
  EditorZoom = 0;
  HoverValues = true;
  HoverDelay = 600;

  for (int m = 0; m <= kToolCount; ++m) {
    ToolOnTop[m] = false;
    ToolFontName[m] = DefaultFixedFont;
    ToolFontSize[m] = 10;
    ToolFontStyle[m] = 0;
    ToolWindowX[m] = ToolWindowY[m] = -1;
  }
  for (KeptWindowPlace& p : KeptPlaces) p = KeptWindowPlace{};
  SettingsFileFound = false;
  SettingsKeysIgnored = 0;
  SettingsFileNote.clear();
  SettingsKeptAs.clear();
  // Otherwise device keys kept from one file would be written into the next.
  keptGroups.clear();
  // -1 marks a pin without a colour of its own; CollectSettings leaves negative values out of the
  // file.
  for (PinState& pin : PinTable) pin.PinLedColours = -1;
}

// Copies the parsed keys into the variables when there was a file, then brings sizes and fonts
// into range in either case. The defaults handed to each getter serve single keys that are absent.
void ApplySettings(const IniFile& f, bool fileFound) {
  SettingsFileFound = fileFound;
  if (fileFound) {
    auto geti = [&](const char* g, const std::string& k, int def) { return ToInt(f.GetInt(g, k, def)); };
    // Any number other than 0 counts as true.
    auto getb = [&](const char* g, const std::string& k, bool def) { return f.GetInt(g, k, def ? 1 : 0) != 0; };
    auto gets = [&](const char* g, const std::string& k, const std::string& def) { return f.GetText(g, k, def); };

    // g names the group for all lines down to its next assignment, so a moved line may end up
    // reading another group.
    const char* g = "Main";
    MainX = geti(g, "X", -1);
    MainY = geti(g, "Y", -1);
    MainWidth = geti(g, "Width", 1000);
    MainHeight = geti(g, "Height", 660);
    MainMaximised = getb(g, "Maximised", false);
    SavedCodeSplit = geti(g, "CodeSplit", -1);
    SavedPinsVarsSplit = geti(g, "PinsVarsSplit", -1);
    PicoX = geti(g, "PicoX", -1);
    PicoY = geti(g, "PicoY", -1);
    PicoShown = getb(g, "PicoShown", true);
    BreakX = geti(g, "BreakX", -1);
    BreakY = geti(g, "BreakY", -1);
    BreakShown = getb(g, "BreakShown", true);
    ShowPins = getb(g, "ShowPins", true);
    ShowVars = getb(g, "ShowVars", true);
    TraceAtStart = getb(g, "Trace", false);
    HardwareSetting = gets(g, "Hardware", "");
    LastFile = gets(g, "LastFile", "");

    g = "Options";
    CodeFontName = gets(g, "FontName", DefaultFixedFont);
    CodeFontSize = geti(g, "FontSize", 10);
    CodeFontStyle = geti(g, "FontStyle", 0);
    EditorWordWrap = getb(g, "WordWrap", false);
    AutoCaps = getb(g, "AutoCaps", true);
    AutoComplete = getb(g, "AutoComplete", true);
    PinHoverTips = getb(g, "PinHoverTips", false);
    UnusedPinNames = getb(g, "UnusedPinNames", true);
    ProjectSetting = gets(g, "Project", "");
    // The default differs from ResetSettings on purpose of the two cases: true without a settings
    // file, false for a file that lacks the key.
    OpenUsedModules = getb(g, "OpenUsedModules", false);
    // The first character belongs to kind 1: "101" ticks kinds 1 and 3. A string shorter than the
    // number of kinds leaves the remaining ones unticked.
    std::string ticked = gets(g, "ModulesTicked", "");
    for (int k = 1; k <= kModuleKinds; ++k)
      ModuleTicked[k] = k <= static_cast<int>(ticked.size()) && ticked[k - 1] == '1';
    SoundMute = getb(g, "SoundMute", false);
    ConsoleFontName = gets(g, "ConsoleFontName", DefaultFixedFont);
    ConsoleFontSize = geti(g, "ConsoleFontSize", 10);
    ConsoleFontStyle = geti(g, "ConsoleFontStyle", 0);
    DriveAFolder = gets(g, "DriveAFolder", "");
    // Slot 0 is stored as DriveARecent1, slot 1 as DriveARecent2 and so on.
    for (int i = 0; i < kDriveARecentCount; ++i)
      DriveARecent[i] = gets(g, Indexed("DriveARecent", i + 1), "");
    Autorun = BytesToText(gets(g, "Autorun", "Off"));
    PcFolder = gets(g, "PcFolder", "");
    FirmwareText = gets(g, "Firmware", "PicoMite MMBasic V7.00.00");
    DeployPort = gets(g, "DeployPort", "");
    DeployMethod = geti(g, "DeployMethod", 0);
    DeployVerify = getb(g, "DeployVerify", true);
    DeployRun = getb(g, "DeployRun", false);
    DeploySaveTo = geti(g, "DeploySaveTo", 0);
    // A value out of range goes back to 0, not to the nearest limit: 7 gives 0, not 4.
    if (DeploySaveTo < 0 || DeploySaveTo > 4) DeploySaveTo = 0;
    GpsLat = f.GetDouble(g, "GpsLat", 51.4779);
    GpsLon = f.GetDouble(g, "GpsLon", -0.0015);
    GpsAlt = f.GetDouble(g, "GpsAlt", 46.0);
    GpsSpeed = f.GetDouble(g, "GpsSpeed", 0);
    GpsTrack = f.GetDouble(g, "GpsTrack", 0);
    GpsSats = geti(g, "GpsSats", 8);
    GpsFix = geti(g, "GpsFix", 1);
    DeployLineDelay = geti(g, "DeployLineDelay", 15);

    g = "Console";
    ShowConsoleAtStart = getb(g, "Visible", false);
    ConsoleAlwaysOnTop = getb(g, "AlwaysOnTop", false);
    ConsoleWordWrap = getb(g, "WordWrap", true);
    ConsoleX = geti(g, "X", -1);
    ConsoleY = geti(g, "Y", -1);
    ConsoleWidth = geti(g, "Width", kConsoleDefaultWidth);
    ConsoleHeight = geti(g, "Height", kConsoleDefaultHeight);
    ConsoleTextColour = geti(g, "TextColour", 58880);
    ConsoleBackColour = geti(g, "BackColour", 0);

    // The device groups: their owner reads them, or the keys are kept as read.
    for (const char* group : kDeviceGroups) {
      // A registered reader comes first, then the built-in reading of PinColours; other groups are
      // kept as they are.
      const GroupHandler* h = HandlerFor(group);
      if (h && h->reader) {
        // The reader is given the whole file, not just its group.
        h->reader(f);
      } else if (EqualsAsciiNoCase(group, "PinColours")) {
        for (int gp = 0; gp < kPinCount; ++gp)
          PinTable[gp].PinLedColours = ToInt(f.GetInt(group, Indexed("GP", gp), -1));
      } else if (const IniGroup* found = f.FindGroup(group)) {
        // The copy lets CollectSettings write these keys back even though nothing here understands
        // them.
        keptGroups[group] = *found;
      }
    }
    // The chosen panel is kept beside the WiFi Sim keys.
    LcdPanel = BytesToText(f.GetText("WiFiSim", "LcdPanel", ""));
    // An absent key gives LANDSCAPE, while an absent LcdPanel gives empty text.
    LcdOrientation = BytesToText(f.GetText("WiFiSim", "LcdOrientation", "LANDSCAPE"));

    g = "Modules";
    for (int m = 1; m <= kToolCount; ++m) {
      ToolOnTop[m] = getb(g, Indexed("OnTop", m), false);
      ToolFontName[m] = gets(g, Indexed("FontName", m), DefaultFixedFont);
      ToolFontSize[m] = geti(g, Indexed("FontSize", m), 10);
      ToolFontStyle[m] = geti(g, Indexed("FontStyle", m), 0);
      ToolWindowX[m] = geti(g, Indexed("X", m), -1);
      ToolWindowY[m] = geti(g, Indexed("Y", m), -1);
    }
    for (int k = 0; k < kKeptPlaceCount; ++k) {
      const std::string name = kKeptPlaceRows[k].name;
      KeptWindowPlace& p = KeptPlaces[k];
      // Keys are looked up only for what the row keeps; the other members stay as ResetSettings
      // left them.
      if (kKeptPlaceRows[k].place) {
        p.x = geti(g, name + "X", -1);
        p.y = geti(g, name + "Y", -1);
      }
      if (kKeptPlaceRows[k].size) {
        p.width = geti(g, name + "Width", -1);
        p.height = geti(g, name + "Height", -1);
      }
    }

    g = "CodeWindow";
    // SIZE_MAX means no limit. Only the command history and the recent files are cut, to their
    // first 20 and 10 entries.
    FindHistory = SplitList(gets(g, "FindHistory", ""), '\t', SIZE_MAX);
    ReplaceHistory = SplitList(gets(g, "ReplaceHistory", ""), '\t', SIZE_MAX);
    CommandHistory = SplitList(gets(g, "CommandHistory", ""), '\t', kMaxCommandHistory);
    RecentFiles = SplitList(gets(g, "RecentFiles", ""), '|', kMaxRecentFiles);
    FindCase = getb(g, "FindCase", false);
    FindWholeWords = getb(g, "FindWholeWords", false);
    FindNoComments = getb(g, "FindNoComments", false);
    FindNoStrings = getb(g, "FindNoStrings", false);
    FindAutoWrap = getb(g, "FindAutoWrap", true);
    CodeWindowX = geti(g, "X", -1);
    CodeWindowY = geti(g, "Y", -1);
    CodeWindowWidth = geti(g, "Width", 640);
    CodeWindowHeight = geti(g, "Height", 600);

    g = "Appearance";
    // An entry is five numbers and a font: "10,20,1,0,2,Courier New" sets text colour 10, back
    // colour 20, bold, not italic, capitals 2 and the font Courier New.
    for (int k = 0; k < kCodeStyleKinds; ++k) {
      std::string v;
      if (!f.Get(g, Indexed("Kind", k), v)) continue;
      std::vector<std::string> fields;
      size_t pos = 0;
      // Only the first five commas divide the value, so a comma in the font name stays part of the
      // name.
      while (fields.size() < 5) {
        size_t comma = v.find(',', pos);
        if (comma == std::string::npos) break;
        fields.push_back(v.substr(pos, comma - pos));
        pos = comma + 1;
      }
      // All five numbers must be there before anything is stored, so an entry is never half
      // replaced.
      if (fields.size() < 5) continue;  // malformed: the entry keeps its value
      // What follows the fifth comma is the font name; it may be empty.
      std::string font = v.substr(pos);
      while (!font.empty() && font.front() == ' ') font.erase(0, 1);
      while (!font.empty() && font.back() == ' ') font.pop_back();
      CodeStyleEntry& e = CodeStyle[k];
      e.textColour = ToInt(ParseIniInt(fields[0]));
      e.backColour = ToInt(ParseIniInt(fields[1]));
      e.bold = ParseIniInt(fields[2]) != 0;
      e.italic = ParseIniInt(fields[3]) != 0;
      int caps = ToInt(ParseIniInt(fields[4]));
      // Capitals are 0, 1 or 2, and any other number counts as 0.
      e.capitals = (caps < 0 || caps > 2) ? 0 : caps;
      e.fontName = font;
    }
    EditorZoom = geti(g, "Zoom", 0);
    // The range is -10 to 20; a value beyond it means no zoom rather than the largest one.
    if (EditorZoom < -10 || EditorZoom > 20) EditorZoom = 0;
    HoverValues = getb(g, "HoverValues", true);
    HoverDelay = geti(g, "HoverDelay", 600);
    // Outside 100 to 3000 the default of 600 is used, so 50 gives 600, not 100.
    if (HoverDelay < 100 || HoverDelay > 3000) HoverDelay = 600;

    // Checked at reading, so that later code finds either a folder that was there or none chosen.
    // CloseProject relies on the empty value to choose the earlier drive.
    if (!DriveAFolder.empty()) {
      std::error_code ec;
      if (!std::filesystem::is_directory(DriveAFolder, ec)) {
        DriveAMissingFolder = DriveAFolder;
        DriveAFolder.clear();
      }
    }
  }

  // Whether or not the file existed.
  if (CodeFontName.empty()) CodeFontName = DefaultFixedFont;
  // A font size outside 6 to 72 becomes 10; it is not moved to the nearer limit.
  if (CodeFontSize < 6 || CodeFontSize > 72) CodeFontSize = 10;
  if (ConsoleFontSize < 6 || ConsoleFontSize > 72) ConsoleFontSize = 10;
  // Window sizes that are too small are raised to a minimum: a width of 399 becomes 400. There is
  // no upper limit here.
  if (MainWidth < 400) MainWidth = 400;
  if (MainHeight < 300) MainHeight = 300;
  if (ConsoleWidth < 200) ConsoleWidth = 200;
  if (ConsoleHeight < 120) ConsoleHeight = 120;
  if (CodeWindowWidth < 250) CodeWindowWidth = 250;
  if (CodeWindowHeight < 150) CodeWindowHeight = 150;
}

// The counterpart of ApplySettings: group, key and value format must match what is read there. It
// only fills f and leaves the settings themselves alone.
void CollectSettings(IniFile& f) {
  auto seti = [&](const char* g, const std::string& k, int64_t v) { f.SetInt(g, k, v); };
  // Through SafeValue a text with a line break is written empty; its second line could otherwise
  // be read back as a key of its own.
  auto sets = [&](const char* g, const std::string& k, const std::string& v) { f.Set(g, k, SafeValue(v)); };

  const char* g = "Main";
  seti(g, "X", MainX);
  seti(g, "Y", MainY);
  seti(g, "Width", MainWidth);
  seti(g, "Height", MainHeight);
  seti(g, "Maximised", MainMaximised);
  seti(g, "CodeSplit", SavedCodeSplit);
  seti(g, "PinsVarsSplit", SavedPinsVarsSplit);
  seti(g, "PicoX", PicoX);
  seti(g, "PicoY", PicoY);
  seti(g, "PicoShown", PicoShown);
  seti(g, "BreakX", BreakX);
  seti(g, "BreakY", BreakY);
  seti(g, "BreakShown", BreakShown);
  seti(g, "ShowPins", ShowPins);
  seti(g, "ShowVars", ShowVars);
  seti(g, "Trace", TraceAtStart);
  sets(g, "Hardware", HardwareSetting);
  sets(g, "LastFile", LastFile);

  g = "Options";
  sets(g, "FontName", CodeFontName);
  seti(g, "FontSize", CodeFontSize);
  seti(g, "FontStyle", CodeFontStyle);
  seti(g, "WordWrap", EditorWordWrap);
  seti(g, "AutoCaps", AutoCaps);
  seti(g, "AutoComplete", AutoComplete);
  seti(g, "PinHoverTips", PinHoverTips);
  seti(g, "UnusedPinNames", UnusedPinNames);
  sets(g, "Project", ProjectSetting);
  seti(g, "OpenUsedModules", OpenUsedModules);
  std::string ticked;
  // Starts at kind 1, so that character k - 1 belongs to kind k, as ApplySettings expects.
  for (int k = 1; k <= kModuleKinds; ++k) ticked.push_back(ModuleTicked[k] ? '1' : '0');
  sets(g, "ModulesTicked", ticked);
  seti(g, "SoundMute", SoundMute);
  sets(g, "ConsoleFontName", ConsoleFontName);
  seti(g, "ConsoleFontSize", ConsoleFontSize);
  seti(g, "ConsoleFontStyle", ConsoleFontStyle);
  sets(g, "DriveAFolder", DriveAFolder);
  for (int i = 0; i < kDriveARecentCount; ++i) sets(g, Indexed("DriveARecent", i + 1), DriveARecent[i]);
  // Held as wide text in memory and stored as UTF-8; BytesToText turns it back at reading.
  sets(g, "Autorun", TextToUtf8(Autorun));
  sets(g, "PcFolder", PcFolder);
  sets(g, "Firmware", FirmwareText);
  sets(g, "DeployPort", DeployPort);
  seti(g, "DeployMethod", DeployMethod);
  seti(g, "DeployVerify", DeployVerify);
  seti(g, "DeployRun", DeployRun);
  seti(g, "DeploySaveTo", DeploySaveTo);
  f.SetDouble(g, "GpsLat", GpsLat);
  f.SetDouble(g, "GpsLon", GpsLon);
  f.SetDouble(g, "GpsAlt", GpsAlt);
  f.SetDouble(g, "GpsSpeed", GpsSpeed);
  f.SetDouble(g, "GpsTrack", GpsTrack);
  seti(g, "GpsSats", GpsSats);
  seti(g, "GpsFix", GpsFix);
  seti(g, "DeployLineDelay", DeployLineDelay);

  g = "Console";
  // Read back into ShowConsoleAtStart, but written from ConsoleShown: what counts for the next
  // start is whether the console is open at the time of saving.
  seti(g, "Visible", ConsoleShown);
  seti(g, "AlwaysOnTop", ConsoleAlwaysOnTop);
  seti(g, "WordWrap", ConsoleWordWrap);
  seti(g, "X", ConsoleX);
  seti(g, "Y", ConsoleY);
  seti(g, "Width", ConsoleWidth);
  seti(g, "Height", ConsoleHeight);
  seti(g, "TextColour", ConsoleTextColour);
  seti(g, "BackColour", ConsoleBackColour);

  g = "CodeWindow";
  // No SafeValue is needed for the lists, because JoinList already leaves out items with line
  // breaks.
  f.Set(g, "FindHistory", JoinList(FindHistory, '\t'));
  f.Set(g, "ReplaceHistory", JoinList(ReplaceHistory, '\t'));
  f.Set(g, "CommandHistory", JoinList(CommandHistory, '\t'));
  f.Set(g, "RecentFiles", JoinList(RecentFiles, '|'));
  seti(g, "FindCase", FindCase);
  seti(g, "FindWholeWords", FindWholeWords);
  seti(g, "FindNoComments", FindNoComments);
  seti(g, "FindNoStrings", FindNoStrings);
  seti(g, "FindAutoWrap", FindAutoWrap);
  seti(g, "Detached", 0);
  seti(g, "X", CodeWindowX);
  seti(g, "Y", CodeWindowY);
  seti(g, "Width", CodeWindowWidth);
  seti(g, "Height", CodeWindowHeight);

  g = "Appearance";
  for (int k = 0; k < kCodeStyleKinds; ++k) {
    const CodeStyleEntry& e = CodeStyle[k];
    // The font goes last because it alone may contain commas. If it is dropped for a line break
    // the fifth comma remains, so the entry can still be read.
    std::string v = std::to_string(e.textColour) + "," + std::to_string(e.backColour) + "," +
                    (e.bold ? "1" : "0") + "," + (e.italic ? "1" : "0") + "," +
                    std::to_string(e.capitals) + "," + SafeValue(e.fontName);
    f.Set(g, Indexed("Kind", k), v);
  }
  seti(g, "Zoom", EditorZoom);
  seti(g, "HoverValues", HoverValues);
  seti(g, "HoverDelay", HoverDelay);

  // Takes the same three ways as the reading side: registered writer, built-in PinColours, kept
  // keys. A group with a reader but no writer ends in the last two, and its keys were not kept at
  // reading.
  auto writeDeviceGroup = [&](const char* group) {
    f.Group(group);  // the group line is written even when it stays empty
    const GroupHandler* h = HandlerFor(group);
    if (h && h->writer) {
      h->writer(f);
      return;
    }
    if (EqualsAsciiNoCase(group, "PinColours")) {
      // Only the pins whose colour is set.
      for (int gp = 0; gp < kPinCount; ++gp)
        if (PinTable[gp].PinLedColours >= 0) seti(group, Indexed("GP", gp), PinTable[gp].PinLedColours);
      return;
    }
    // Nothing was kept when the file had no such group or there was no file; the group then stays
    // empty.
    auto kept = keptGroups.find(group);
    if (kept == keptGroups.end()) return;
    for (const auto& e : kept->second.entries) f.Set(group, e.key, SafeValue(e.value));
  };
  writeDeviceGroup("I2CDevices");
  writeDeviceGroup("WiFiSim");
  // Set after the group's own keys, since keys kept from the file can include an older LcdPanel
  // and LcdOrientation.
  f.Set("WiFiSim", "LcdPanel", SafeValue(TextToUtf8(LcdPanel)));
  f.Set("WiFiSim", "LcdOrientation", SafeValue(TextToUtf8(LcdOrientation)));

  g = "Modules";
  for (int m = 1; m <= kToolCount; ++m) {
    seti(g, Indexed("OnTop", m), ToolOnTop[m]);
    sets(g, Indexed("FontName", m), ToolFontName[m]);
    seti(g, Indexed("FontSize", m), ToolFontSize[m]);
    seti(g, Indexed("FontStyle", m), ToolFontStyle[m]);
    seti(g, Indexed("X", m), ToolWindowX[m]);
    seti(g, Indexed("Y", m), ToolWindowY[m]);
  }
  for (int k = 0; k < kKeptPlaceCount; ++k) {
    const std::string name = kKeptPlaceRows[k].name;
    const KeptWindowPlace& p = KeptPlaces[k];
    // Tests the same members as ApplySettings, so no key is written that would not be read again.
    if (kKeptPlaceRows[k].place) {
      seti(g, name + "X", p.x);
      seti(g, name + "Y", p.y);
    }
    if (kKeptPlaceRows[k].size) {
      seti(g, name + "Width", p.width);
      seti(g, name + "Height", p.height);
    }
  }
  writeDeviceGroup("PinColours");
}

namespace {

// The settings file's bytes, read only from a regular file of at most
// kMaxSettingsFileBytes; opened without blocking, so a named pipe or a
// device put in its place cannot hang start-up. False, with the reason in
// note, for anything else that is there; false with no note when nothing
// can be opened.
bool ReadSettingsBytes(const std::string& path, std::string& bytes, std::string& note) {
  // O_CLOEXEC keeps programs started meanwhile from inheriting the open file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Some things cannot be opened at all, a socket for one; asking by path still gives the
    // reason. For a regular file that may not be read the note stays empty.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) note = "is not a regular file";
    return false;
  }
  struct stat st {};
  // Asks about the opened file, not the path, so the checks hold for the very file that is read
  // even if the name is given to another meanwhile.
  bool ok = ::fstat(fd, &st) == 0;
  if (ok && !S_ISREG(st.st_mode)) note = "is not a regular file";
  else if (ok && uint64_t(st.st_size) > kMaxSettingsFileBytes) note = "is larger than 16 MB";
  // An empty note stands for passing both checks, so the caller must hand in an empty one:
  // ParseSettingsFile clears it, and ReadSettingsFile has ResetSettings do so.
  ok = ok && note.empty();
  // Never more than the limit, even from a file that grows meanwhile.
  if (ok) bytes.resize(size_t(st.st_size));
  // One read may return fewer bytes than asked for, so the loop goes on from done until the buffer
  // is full.
  size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    // A signal interrupted the call before anything was read; the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  // Cuts the buffer to what was really read, as a file that became shorter meanwhile would leave
  // zero bytes at the end.
  bytes.resize(ok ? done : 0);
  ::close(fd);
  return ok;
}

}  // namespace

// Parses into the caller's object and changes no setting; only SettingsFileNote is set, to the
// reason or to empty.
bool ParseSettingsFile(const std::string& path, IniFile& file) {
  std::string bytes;
  SettingsFileNote.clear();
  if (!ReadSettingsBytes(path, bytes, SettingsFileNote)) return false;
  file.Parse(bytes, kMaxSettingsKeys);
  return true;
}

namespace {

// Whether the bytes are no settings file at all: they hold text (more than
// blanks and line ends after a UTF-8 byte-order mark), yet no group with a
// key (garbage, lines separated by NULs), or a name or value holding a NUL,
// which no text of keys holds (UTF-16 text). An empty file loses nothing
// when it is replaced.
bool HoldsNoSettings(std::string_view bytes, const IniFile& file) {
  // Shortens only this function's view, not the caller's bytes. Without it, a file of just the
  // mark would count as text.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) return false;
  auto holdsNul = [](const std::string& text) { return text.find('\0') != std::string::npos; };
  bool anyKey = false;
  for (const IniGroup& group : file.Groups()) {
    if (holdsNul(group.name)) return true;
    for (const IniEntry& entry : group.entries)
      if (holdsNul(entry.key) || holdsNul(entry.value)) return true;
    // One key in any group is enough. A file with nothing but the line "[Main]" has none and so
    // counts as holding no settings.
    anyKey = anyKey || !group.entries.empty();
  }
  return !anyKey;
}

// Moves the file to the first free name beside it ("Vantrel.ini.unreadable",
// then "...unreadable-2" and on), never over another file; the name, or
// empty when it could not be moved.
std::string KeepBeside(const std::string& path) {
  // Ends the search when all hundred names are taken; the empty result then tells the caller that
  // the file stayed in place.
  constexpr int kMostCopies = 100;
  const std::filesystem::path from(path);
  for (int n = 1; n <= kMostCopies; ++n) {
    std::filesystem::path to = from;
    to += n == 1 ? std::string(".unreadable") : ".unreadable-" + std::to_string(n);
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to nowhere also counts as a taken name. A
    // name whose state cannot be found out is passed over too.
    if (std::filesystem::symlink_status(to, ec).type() != std::filesystem::file_type::not_found) continue;
    // A rename replaces an existing file without asking, hence the test before it. If it fails, no
    // further name is tried.
    std::filesystem::rename(from, to, ec);
    return ec ? std::string() : to.filename().string();
  }
  return {};
}

}  // namespace

// A file that is no settings file at all is kept beside under another name
// and the defaults are used; when it cannot be moved it stays where it is
// and is not written over.
void ReadSettingsFile(const std::string& path) {
  // Comes first because it also clears the note, the kept name and the kept groups, which the
  // steps below fill again.
  ResetSettings();
  IniFile file;
  std::string bytes;
  std::error_code ec;
  const bool opened = ReadSettingsBytes(path, bytes, SettingsFileNote);
  // Something is there but was not read: saving is blocked so that it survives. When nothing is
  // there this stays false and the first save may create the file.
  settingsUnreadable = !opened && std::filesystem::exists(path, ec);
  if (opened) file.Parse(bytes, kMaxSettingsKeys);
  SettingsKeysIgnored = file.IgnoredKeys();
  if (opened && HoldsNoSettings(bytes, file)) {
    SettingsKeptAs = KeepBeside(path);
    // Neither usable nor movable: the defaults apply for this session, and the flag keeps
    // SaveSettings from replacing the file.
    if (SettingsKeptAs.empty()) {
      SettingsFileNote = "holds no setting Vantrel can read and cannot be renamed";
      settingsUnreadable = true;
    }
    // Drops whatever was parsed, so ApplySettings sees no file, and the count of ignored keys goes
    // with it.
    file = IniFile();
    SettingsKeysIgnored = 0;
  }
  // An empty or unreadable file counts as no file at all.
  ApplySettings(file, opened && !file.Groups().empty());
}

// Starts from an empty IniFile, so keys that CollectSettings does not write are gone after a save.
// Mode 0600 lets only the owner read the file.
bool WriteSettingsFile(const std::string& path) {
  IniFile file;
  CollectSettings(file);
  return WriteFileReplacing(path, file.Serialise(), 0600);
}

// Must run before the first SaveSettings, which does nothing while SettingsFilePath is empty.
void ReadSettings() {
  SettingsFolder = ConfigHome() + "/Vantrel";
  std::error_code ec;
  // A folder made here is private: the file can hold a WiFi password.
  if (std::filesystem::create_directories(SettingsFolder, ec) && !ec)
    chmod(SettingsFolder.c_str(), 0700);
  SettingsFilePath = SettingsFolder + "/Vantrel.ini";
  ReadSettingsFile(SettingsFilePath);
}

// The hook runs even when the save is then refused. False means that nothing was written: no path
// yet, a file that must be kept, or a failed write.
bool SaveSettings() {
  if (BeforeSaveSettingsHook) BeforeSaveSettingsHook();
  if (SettingsFilePath.empty() || settingsUnreadable) return false;
  return WriteSettingsFile(SettingsFilePath);
}
