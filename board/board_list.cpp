// Board list and command sets: hardware.lst, the command-list files, the
// built-in list of four models and the choice of a model.
#include "board/board_list.h"
#include "board/system_clock.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/services.h"
#include "interp/run/commandbox.h"
#include "interp/expressions/eval.h"
#include "interp/run/exec.h"
#include "interp/program/parse.h"
#include "interp/program/word_lists.h"

// Keeps the list of board models and the word sets, flags and clock of the chosen one, in globals
// that other code reads directly. ReadBoardList finds the commands folder, fills the rows from
// hardware.lst, merges the built-in models, builds the menu and selects the first implemented row.
// Menu choices and choices by name also end in SelectBoardModel, which has LoadBoardCommands
// refill the sets and flags. When common.txt can't be read, BoardCommandsLoaded stays 0 and the
// sets are not consulted. The windows are reached through BoardHooks alone, and each hook is
// tested before it is called.
BoardWordMap BoardCommands;
BoardWordMap BoardFunctions;
Text BoardName;
int IsWebMite = 0;
int IsRp2350 = 0;
int IsVgaBoard = 0;

namespace {
int64_t chosenClockHz = 0;  // OPTION CPUSPEED's, 0 none
}  // namespace

// Depends on IsRp2350, so the answer changes with the chosen model as long as no speed has been
// set.
int64_t BoardDefaultClockHz() { return IsRp2350 ? 150000000 : 200000000; }
int64_t BoardSystemClockHz() { return chosenClockHz > 0 ? chosenClockHz : BoardDefaultClockHz(); }
// Zero or a negative value goes back to the model's default. LoadBoardCommands passes 0, so a
// speed chosen for one model does not carry over to the next.
void SetBoardSystemClockHz(int64_t hz) { chosenClockHz = hz > 0 ? hz : 0; }

// The boards take OPTION CPUSPEED only at the command prompt (they restart
// with the new clock); here it sets the clock that MM.INFO(CPUSPEED), PWM,
// PIO and the ADC follow.
void OptionCpuSpeed() {
  if (!CommandBoxActive) return RaiseError("OPTION CPUSPEED must be run at the command prompt");
  const double khz = EvalNumber();
  ExpectStatementEnd();
  if (ErrorPending) return;
  constexpr double kSlowestKhz = 48000, kFastestKhz = 420000;
  // Written as a negated range test so that a NaN, for which both comparisons are false, is
  // refused as well.
  if (!(khz >= kSlowestKhz && khz <= kFastestKhz)) return RaiseError("OPTION CPUSPEED must be 48000 to 420000 (kHz)");
  // Rounds to whole kHz before scaling: 133000.4 becomes 133000 and then 133000000 Hz.
  SetBoardSystemClockHz(RoundHalfAway(khz) * 1000);
  LogActivity(u"OPTION CPUSPEED: the system clock is now " + IntToText(BoardSystemClockHz()) + u" Hz");
}
int BoardCommandsLoaded = 0;

bool IsBoardCommand(const Text& word) {
  // The lookup is exact, so the word must already be upper-case like the map keys. Using count
  // instead of [] keeps a question from adding an entry.
  return BoardCommandsLoaded ? BoardCommands.count(word) != 0 : IsSimulatedCommand(word);
}

std::string CommandsFolder;
Text BoardModelName[kMaxBoardModels];
int BoardModelImplemented[kMaxBoardModels] = {};
int BoardModelCount = 0;
std::map<Text, Text> BoardFiles;
int BoardIndex = 0;
Text BoardListNote;
Text BoardStatusText;
std::vector<BoardMenuItem> BoardMenu;
bool BoardMenuExists = false;
BoardListHooks BoardHooks;
std::string CommandsFolderOverride;

namespace {

// The four models Vantrel knows without a commands folder, each with the
// files that follow common.txt.
const char kBuiltInBoards[] =
    "PicoMiteRP2040=picomite.txt|PicoMiteRP2350=picomite.txt,rp2350.txt|"
    "WebMiteRP2040=picomite.txt,webmite.txt|WebMiteRP2350=picomite.txt,webmite.txt,rp2350.txt";

const char kOldListNote[] =
    "commands/hardware.lst is older than this Vantrel, so the WebMite and RP2350 boards come from "
    "Vantrel's own list (copy the new commands files)";

// The text is stored even when no hook is set, so BoardStatusText can be read without any window.
void SetBoardStatus(const Text& text) {
  BoardStatusText = text;
  if (BoardHooks.setStatus) BoardHooks.setStatus(text);
}

void RebuildKeywordStyles() {
  if (BoardHooks.buildKeywordStyles) BoardHooks.buildKeywordStyles();
}

bool FileExists(const std::string& path) {
  // With the error_code overload, a path that can't be examined gives false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// A whole text file as lines: UTF-8 (a byte-order mark is dropped), or 8-bit
// text when the bytes are not UTF-8; CR LF and lone CR end lines too.
bool ReadLines(const std::string& path, std::vector<Text>& lines) {
  lines.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  std::string bytes = buffer.str();
  // The mark goes before the bytes are decoded; left in, it would become part of the first line's
  // name or keyword.
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  Text text = BytesToText(bytes);
  Text line;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines.push_back(line);
      line.clear();
      // Skips the LF of a CR LF pair, which would otherwise add an empty line after each real one.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      line += c;
    }
  }
  // Keeps a last line that has no line end. A file that does end in a line break gets no extra
  // empty line.
  if (!line.empty()) lines.push_back(line);
  return true;
}

// Empty pieces are kept and there is at least one piece: "a,,b" gives "a", "" and "b", and an
// empty text gives one empty piece. Callers skip the empty ones where they matter.
std::vector<Text> SplitOn(const Text& text, char16_t separator) {
  std::vector<Text> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == Text::npos ? Text::npos : at - start));
    if (at == Text::npos) break;
    start = at + 1;
  }
  return parts;
}

// A row with "-" or nothing after its equals sign is listed but can't be chosen, unless the
// built-in list supplies its files.
bool IsImplementedList(const Text& files) { return !files.empty() && files != u"-"; }

void BuildBoardMenu() {
  BoardMenu.clear();
  for (int i = 0; i < BoardModelCount; ++i) {
    BoardMenuItem item;
    // The id carries the row, so row 2 is item 502, and ChooseBoardMenuItem gets the row back by
    // subtraction. Rows that are not implemented keep their place in the menu so that this holds.
    item.id = kBoardMenuFirstItem + i;
    item.text = BoardModelName[i];
    if (!BoardModelImplemented[i]) {
      item.text += u"   (not implemented yet)";
      item.enabled = false;
    }
    BoardMenu.push_back(item);
  }
  BoardMenuExists = true;
  if (BoardHooks.boardMenuRebuilt) BoardHooks.boardMenuRebuilt();
}

void AddWebMiteExtras() {
  // WEB stands for the whole group: if the command files already gave it, nothing here is added
  // and their texts stay as they are.
  if (BoardCommands.count(u"WEB")) return;
  BoardCommands[u"WEB"] =
      u"WEB CONNECT | NTP | SCAN | MQTT CONNECT | PUBLISH | SUBSCRIBE | UNSUBSCRIBE | CLOSE | OPEN "
      u"TCP CLIENT | STREAM | TCP CLIENT REQUEST | STREAM | CLOSE TCP CLIENT | TCP INTERRUPT | READ | "
      u"SEND | CLOSE | TRANSMIT PAGE | FILE | CODE | UDP INTERRUPT | SEND | SMTP | REQUEST";
  BoardFunctions[u"JSON$"] = u"JSON$(array%(), item$)";
  BoardFunctions[u"MM.MESSAGE$"] = u"MM.MESSAGE$";
  BoardFunctions[u"MM.TOPIC$"] = u"MM.TOPIC$";
  // Uses find so that OPTION is extended only where the lists have it and is not created by the
  // lookup.
  auto option = BoardCommands.find(u"OPTION");
  if (option != BoardCommands.end())
    option->second +=
        u" | WIFI | TCP SERVER PORT | UDP SERVER PORT | TELNET CONSOLE ON | OFF | ONLY | TFTP | WEB MESSAGES";
}

void AddRp2350Extras() {
  // STEPPER is the marker here, as WEB is above. A file that lists STEPPER but not ASTRO therefore
  // gets none of these entries.
  if (BoardCommands.count(u"STEPPER")) return;
  BoardCommands[u"STEPPER"] = u"STEPPER ...  (RP2350 only)";
  BoardCommands[u"ASTRO"] = u"ASTRO ...  (RP2350 only)";
  BoardCommands[u"STAR"] = u"STAR ...  (RP2350 only)";
  BoardCommands[u"LOCATION"] = u"LOCATION ...  (RP2350 only)";
  BoardCommands[u"CMM2"] = u"CMM2 LOAD | RUN file$  (RP2350 only)";
}

}  // namespace

void ResetBoardList() {
  // Done before the sets change, as in LoadBoardCommands, because the answer of IsBoardCommand
  // changes with them.
  ForgetStatementDecodes();
  BoardCommands.clear();
  BoardFunctions.clear();
  BoardName.clear();
  IsWebMite = IsRp2350 = IsVgaBoard = BoardCommandsLoaded = 0;
  // BoardHooks and CommandsFolderOverride are not touched by this reset, so a caller's hooks and
  // folder choice outlast it.
  SetBoardSystemClockHz(0);
  CommandsFolder.clear();
  for (auto& name : BoardModelName) name.clear();
  for (auto& flag : BoardModelImplemented) flag = 0;
  BoardModelCount = 0;
  BoardFiles.clear();
  BoardIndex = 0;
  BoardListNote.clear();
  BoardStatusText.clear();
  BoardMenu.clear();
  BoardMenuExists = false;
}

std::string FindAppFolder() {
  std::error_code ec;
  // On Linux this link points to the running executable. If it can't be read, the current folder
  // is used instead.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return "./";
  std::string folder = exe.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string FindCommandsFolder() {
  if (CommandsFolderOverride == "-") return {};
  if (!CommandsFolderOverride.empty()) {
    std::string folder = CommandsFolderOverride;
    if (folder.back() != '/') folder += '/';
    // A named folder without common.txt gives an empty result; the search below is not tried as a
    // fallback.
    return FileExists(folder + "common.txt") ? folder : std::string();
  }
  const std::string app = FindAppFolder();
  // Order matters: the first folder that holds common.txt wins, even if a later one holds it too.
  for (const char* relative : {"commands/", "../share/vantrel/commands/", "../commands/"}) {
    // Folds the ".." away in the text alone, so "/opt/app/bin/../commands/" becomes
    // "/opt/app/commands/".
    std::filesystem::path candidate = std::filesystem::path(app + relative).lexically_normal();
    std::string folder = candidate.string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    if (FileExists(folder + "common.txt")) return folder;
  }
  return {};
}

// "Foo = a.txt, b.txt ; note" gives the name "Foo" and the files "a.txt, b.txt". A line with
// nothing after the equals sign still counts as a row, with an empty file list. When the result is
// false, name and files may be unset.
bool ParseHardwareLine(const Text& rawLine, Text& name, Text& files) {
  Text line = TrimBlanks(rawLine);
  if (line.empty() || line[0] == u';') return false;
  size_t equals = line.find(u'=');
  if (equals == Text::npos || equals == 0) return false;
  name = TrimBlanks(line.substr(0, equals));
  if (name.empty()) return false;
  Text rest = line.substr(equals + 1);
  size_t comment = rest.find(u';');
  if (comment != Text::npos) rest.erase(comment);
  files = TrimBlanks(rest);
  return true;
}

bool ParseCommandLine(const Text& rawLine, Text& kind, Text& keyword, Text& usage) {
  Text line = rawLine;
  // Tabs become blanks first, so that the trimming and the squeezing of blanks below deal with
  // them too.
  for (auto& c : line)
    if (c == u'\t') c = u' ';
  line = TrimBlanks(line);
  // Takes one blank out of each double blank until none is left, since the splitting below expects
  // single blanks. Runs inside the usage text shrink too: "cmd print  a   b" gives CMD, PRINT and
  // "a b".
  for (size_t at; (at = line.find(u"  ")) != Text::npos;) line.erase(at, 1);
  if (line.empty() || line[0] == u';') return false;
  size_t firstBlank = line.find(u' ');
  if (firstBlank == Text::npos) return false;
  kind = UpperCase(line.substr(0, firstBlank));
  size_t keyStart = firstBlank + 1;
  size_t keyEnd = line.find(u' ', keyStart);
  keyword = UpperCase(line.substr(keyStart, keyEnd == Text::npos ? Text::npos : keyEnd - keyStart));
  if (keyword.empty()) return false;
  usage = keyEnd == Text::npos ? Text() : TrimBlanks(line.substr(keyEnd + 1));
  return true;
}

int ReadCommandFile(const Text& fileName) {
  std::vector<Text> lines;
  // A missing folder or file gives 0. A file that opens gives 1 even when none of its lines is an
  // entry.
  if (CommandsFolder.empty() || !ReadLines(CommandsFolder + TextToBytes(fileName), lines)) return 0;
  for (const Text& line : lines) {
    Text kind, keyword, usage;
    if (!ParseCommandLine(line, kind, keyword, usage)) continue;
    // A later entry for the same keyword replaces the earlier one, so a model's own files can
    // override common.txt. Lines of other kinds are passed over.
    if (kind == u"CMD")
      BoardCommands[keyword] = usage;
    else if (kind == u"FUNC")
      BoardFunctions[keyword] = usage;
  }
  return 1;
}

int FindBoardModel(const Text& name) {
  // Both sides are put in upper case, and the first matching row wins if a name is listed twice.
  Text upper = UpperCase(name);
  for (int i = 0; i < BoardModelCount; ++i)
    if (UpperCase(BoardModelName[i]) == upper) return i;
  return -1;
}

void ReadBoardList() {
  CommandsFolder = FindCommandsFolder();
  BoardFiles.clear();
  BoardModelCount = 0;
  BoardListNote.clear();

  std::vector<Text> lines;
  if (!CommandsFolder.empty() && ReadLines(CommandsFolder + "hardware.lst", lines)) {
    for (const Text& line : lines) {
      if (BoardModelCount >= kMaxBoardModels) break;
      Text name, files;
      if (!ParseHardwareLine(line, name, files)) continue;
      // The row is taken before it is known to be implemented, so models without files also use up
      // places in the table.
      int row = BoardModelCount++;
      BoardModelName[row] = name;
      BoardModelImplemented[row] = IsImplementedList(files) ? 1 : 0;
      if (BoardModelImplemented[row]) BoardFiles[UpperCase(name)] = files;
    }
  }

  // Adds each built-in model that hardware.lst lacks, and supplies files for one that is listed
  // without them. A row that already has files keeps its own.
  for (const Text& entry : SplitOn(BytesToText(kBuiltInBoards), u'|')) {
    size_t equals = entry.find(u'=');
    Text name = entry.substr(0, equals);
    Text files = entry.substr(equals + 1);
    int row = FindBoardModel(name);
    if (row < 0) {
      if (BoardModelCount >= kMaxBoardModels) continue;
      row = BoardModelCount++;
      BoardModelName[row] = name;
      BoardModelImplemented[row] = 0;
    }
    // For example, a line "PicoMiteRP2040=-" leaves its row not implemented; here it gets
    // picomite.txt and can be chosen.
    if (!BoardModelImplemented[row]) {
      BoardModelImplemented[row] = 1;
      BoardFiles[UpperCase(name)] = files;
      // Only noted when a folder was found; with no folder at all, LoadBoardCommands reports that
      // instead.
      if (!CommandsFolder.empty()) BoardListNote = BytesToText(kOldListNote);
    }
  }

  // The menu must exist before a row is selected, because SelectBoardModel sets the check marks in
  // its items.
  BuildBoardMenu();
  for (int i = 0; i < BoardModelCount; ++i) {
    if (BoardModelImplemented[i]) {
      SelectBoardModel(i);
      break;
    }
  }
}

void LoadBoardCommands(const Text& modelName) {
  ForgetStatementDecodes();
  BoardCommands.clear();
  BoardFunctions.clear();
  BoardName = modelName;
  Text upper = UpperCase(modelName);
  IsWebMite = upper.find(u"WEBMITE") != Text::npos ? 1 : 0;
  IsRp2350 = modelName.find(u"2350") != Text::npos ? 1 : 0;
  // Drops any chosen speed, so the clock becomes the default that goes with the IsRp2350 just set.
  SetBoardSystemClockHz(0);
  IsVgaBoard = (upper.find(u"VGA") != Text::npos || upper.find(u"HDMI") != Text::npos) ? 1 : 0;
  // A VGA or HDMI model needs a VGA_ panel. One that is already set up is left alone, so the
  // user's choice of VGA panel stays.
  if (IsVgaBoard && BoardHooks.displayWindowExists && BoardHooks.displayWindowExists()) {
    Text panel = BoardHooks.currentPanelName ? BoardHooks.currentPanelName() : Text();
    if (panel.rfind(u"VGA_", 0) != 0 && BoardHooks.configureDisplayPanel)
      BoardHooks.configureDisplayPanel(u"VGA_1", u"LANDSCAPE");
  }
  // Stays 0 until the lists are in, so both early returns below leave every command the simulator
  // knows allowed.
  BoardCommandsLoaded = 0;

  if (CommandsFolder.empty()) {
    RebuildKeywordStyles();
    SetBoardStatus(u"No commands folder found: every command Vantrel knows is allowed");
    return;
  }
  // Read first, so that the model's own files can replace its entries.
  if (!ReadCommandFile(u"common.txt")) {
    RebuildKeywordStyles();
    SetBoardStatus(u"commands/common.txt is missing: every command Vantrel knows is allowed");
    return;
  }
  Text missing;
  auto files = BoardFiles.find(upper);
  if (files != BoardFiles.end()) {
    for (const Text& piece : SplitOn(files->second, u',')) {
      Text file = TrimBlanks(piece);
      if (file.empty()) continue;
      // A missing file does not stop the load; its name is collected for the status text.
      if (!ReadCommandFile(file)) missing += u" " + file;
    }
  }
  // The extras come after the files, since they check what the files already supplied.
  if (IsWebMite) AddWebMiteExtras();
  if (IsRp2350) AddRp2350Extras();
  BoardCommandsLoaded = 1;
  RebuildKeywordStyles();

  // The most pressing message wins: missing files first, then the note about an old hardware.lst,
  // and the plain counts only when neither applies.
  if (!missing.empty())
    SetBoardStatus(u"Hardware: " + modelName + u" - missing file(s) in the commands folder:" + missing +
                   u" (Vantrel's built-in list is used; copy the new commands files next to Vantrel)");
  else if (!BoardListNote.empty())
    SetBoardStatus(u"Hardware: " + modelName + u" - " + BoardListNote);
  else
    SetBoardStatus(u"Hardware: " + modelName + u" (" + IntToText((long long)BoardCommands.size()) +
                   u" commands, " + IntToText((long long)BoardFunctions.size()) + u" functions)");
}

void SelectBoardModel(int row) {
  if (row < 0 || row >= BoardModelCount || !BoardModelImplemented[row]) return;
  BoardIndex = row;
  for (auto& item : BoardMenu) item.checked = item.id == kBoardMenuFirstItem + row;
  if (BoardHooks.boardMenuRebuilt) BoardHooks.boardMenuRebuilt();
  if (BoardHooks.setBoardButton) BoardHooks.setBoardButton(BoardModelName[row] + u"  \u25BE");
  // The menu and button are updated before the load, while boardChanged comes last so that its
  // receiver sees the new sets and flags.
  LoadBoardCommands(BoardModelName[row]);
  if (BoardHooks.boardChanged) BoardHooks.boardChanged();
}

void ChooseBoardMenuItem(int itemId, bool programRunning) {
  if (programRunning) return;
  // An id below the first item gives a negative row, which SelectBoardModel ignores.
  SelectBoardModel(itemId - kBoardMenuFirstItem);
}

bool SelectBoardByName(const Text& name) {
  int row = FindBoardModel(TrimBlanks(name));
  if (row < 0 || !BoardModelImplemented[row]) return false;
  // Selecting the current model again would reload its lists and drop a chosen clock speed, so it
  // is skipped. The name is compared as well because BoardIndex is 0 after a reset, when no model
  // is loaded yet.
  if (row != BoardIndex || BoardName != BoardModelName[row]) SelectBoardModel(row);
  return true;
}
