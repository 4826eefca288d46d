// FLASH and LIBRARY: programs kept in three slot files and a library of
// compacted routines placed before every program the interpreter prepares.
#include "board/storage/flash_slots.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "board/services.h"
#include "board/storage/drive_a.h"
#include "board/storage/replace_file.h"
#include "interp/run/commandbox.h"
#include "interp/run/console_model.h"
#include "interp/expressions/eval.h"
#include "interp/run/ide_link.h"
#include "interp/run/long_work.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/statements/savedvars.h"

namespace fs = std::filesystem;

namespace {

// What one flash slot holds on the board: the slots lie 128 KB apart in the
// flash (MM.INFO(FLASH ADDRESS n)).
constexpr int64_t kFlashSlotBytes = 128 * 1024;

const char* const kSlotHoldsLibrary = "Slot 3 holds the library (LIBRARY DELETE frees it)";
const char* const kLibraryNeedsSlot = "The library needs flash slot 3, which is in use (FLASH ERASE 3 first)";

// The error_code form of is_regular_file answers false instead of throwing, so a missing file, a
// folder and an unreachable path all count as no file.
bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// Reads the slot number from the statement. 0 stands for failure, which no valid slot can be since
// they start at 1, and callers then return without raising an error of their own.
int CheckFlashSlot() {
  double value = EvalNumber();
  if (ErrorPending) return 0;
  int64_t n = 0;
  if (!CheckedRound(value, 1, kFlashSlots, "Flash slot must be 1 to 3", n)) return 0;
  return int(n);
}

// The text in memory decides, not library.bas, so every slot 3 check below follows LibraryText at
// once.
bool LibraryInstalled() { return !LibraryText.empty(); }

Text Slot(int n) { return IntToText(n); }

// The bytes the text takes in its file: UTF-8 with every LF as CR LF.
long long FileSizeOf(const Text& text) { return TextByteSizeCrLf(text); }

// The optional "#f" (and ",") before a listing: the file number or 0.
bool ListTarget(int& f) {
  f = 0;
  if (PeekCode() != u'#') return true;
  f = ParseOpenFileNumber();
  if (ErrorPending) return false;
  MatchChar(u',');
  return true;
}

void ListText(int f, const Text& text) {
  FlushConsoleOutput();
  ConsolePrintLines(f, text);
}

// Why a slot's file could not be read: too large, no regular file, or
// nothing there.
Text UnreadableSlot(int n) {
  // Called after a read has failed, to pick the message. The specific causes are tested first, and
  // "is empty" is what remains when neither applies.
  const std::string path = FlashSlotPath(n);
  if (TextFileTooLarge(path))
    return u"Flash slot " + Slot(n) + u" is too large (at most " + IntToText(int64_t(kMaxTextFileBytes)) + u" bytes)";
  if (IsOddDriveEntry(path)) return u"Flash slot " + Slot(n) + u" is not a regular file";
  return u"Flash slot " + Slot(n) + u" is empty";
}

Text FirstLine(const Text& text) {
  size_t end = text.find(u'\n');
  return end == Text::npos ? text : text.substr(0, end);
}

void FlashList() {
  int f = 0;
  if (!ListTarget(f)) return;
  if (AtStatementEnd()) {
    FlushConsoleOutput();
    for (int n = 1; n <= kFlashSlots; ++n) {
      // This has to come before the file test: the library is kept in library.bas, so slot3.bas is
      // normally absent and the slot would be listed as available.
      if (n == 3 && LibraryInstalled()) {
        PrintLineTo(f, u"Slot 3 in use: the library");
        continue;
      }
      bool ok = false;
      std::string path = FlashSlotPath(n);
      if (!FileExists(path)) {
        PrintLineTo(f, u"Slot " + Slot(n) + u" available");
        continue;
      }
      Text text = ReadTextFile(path, ok);
      PrintLineTo(f, u"Slot " + Slot(n) + u" in use: \"" + FirstLine(text) + u"\"");
      // Printing can go to an open file and fail there, and one error is enough to end the
      // listing.
      if (ErrorPending) return;
    }
    return;
  }
  int n = CheckFlashSlot();
  if (n == 0) return;
  // ALL is accepted with or without the comma and changes nothing, as the whole text is listed
  // either way.
  if (MatchChar(u',')) MatchKeyword(u"ALL");
  else MatchKeyword(u"ALL");
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (n == 3 && LibraryInstalled()) return RaiseError("Slot 3 holds the library (use LIBRARY LIST)");
  bool ok = false;
  Text text = ReadTextFile(FlashSlotPath(n), ok);
  if (!ok) return RaiseError(UnreadableSlot(n));
  ListText(f, text);
  RefreshStoragePanel();
}

// SAVE and OVERWRITE differ only in the test for an existing file. All refusals come before the
// write, so a refused command leaves the slot as it was.
void FlashSave(bool overwrite) {
  int n = CheckFlashSlot();
  if (n == 0) return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (n == 3 && LibraryInstalled()) return RaiseError(kSlotHoldsLibrary);
  std::string path = FlashSlotPath(n);
  if (!overwrite && FileExists(path))
    return RaiseError(u"Flash slot " + Slot(n) + u" is already in use (FLASH OVERWRITE " + Slot(n) +
                      u" or FLASH ERASE " + Slot(n) + u" first)");
  Text text = Ide().GetCodeText();
  bool blank = true;
  // Stays true only while each character is a space, LF or CR. A text of two empty lines is
  // refused, while one holding a single comment line is saved.
  for (char16_t c : text) blank &= c == u' ' || c == u'\n' || c == u'\r';
  if (blank) return RaiseError("There is no program to save");
  if (!WriteTextFile(path, text)) return RaiseError(u"Cannot write flash slot " + Slot(n));
  LogActivity(Text(overwrite ? u"FLASH OVERWRITE " : u"FLASH SAVE ") + Slot(n) + u" (" +
              IntToText(FileSizeOf(text)) + u" bytes)");
  RefreshStoragePanel();
}

// The word is LOAD, RUN or CHAIN and steers the whole call: LOAD passes false for both flags of
// LoadProgramFromRun, RUN sets the first, and CHAIN sets both.
void FlashLoad(const Text& word) {
  int n = CheckFlashSlot();
  if (n == 0) return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (word == u"LOAD" && !CommandBoxActive) return RaiseError("Invalid in a program: use FLASH RUN or FLASH CHAIN");
  if (n == 3 && LibraryInstalled()) return RaiseError("Slot 3 holds the library");
  bool ok = false;
  Text text = ReadTextFile(FlashSlotPath(n), ok);
  if (!ok) return RaiseError(UnreadableSlot(n));
  LoadProgramFromRun(text, std::string(), word != u"LOAD", word == u"CHAIN", Text());
  if (!ErrorPending) {
    // Set only once the load has raised no error, so a failed one leaves the earlier value
    // standing.
    PendingFlashSlot = n;
    LogActivity(u"FLASH " + word + u" " + Slot(n));
  }
  RefreshStoragePanel();
}

void FlashErase() {
  if (MatchKeyword(u"ALL")) {
    ExpectStatementEnd();
    if (ErrorPending) return;
    std::error_code ec;
    // Only slot1.bas to slot3.bas are removed. An installed library lies in library.bas and
    // survives, which is why this branch needs no library check. Removing a file that does not
    // exist is no error.
    for (int n = 1; n <= kFlashSlots; ++n) fs::remove(FlashSlotPath(n), ec);
    LogActivity(u"FLASH ERASE ALL");
    RefreshStoragePanel();
    return;
  }
  int n = CheckFlashSlot();
  if (n == 0) return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (n == 3 && LibraryInstalled()) return RaiseError(kSlotHoldsLibrary);
  std::error_code ec;
  fs::remove(FlashSlotPath(n), ec);
  LogActivity(u"FLASH ERASE " + Slot(n));
  RefreshStoragePanel();
}

// Copies a file of drive A: into a slot byte for byte, without the text conversion the other
// commands use. The statement is parsed to its end before the drive is looked at, so a syntax
// error touches no file.
void FlashDiskLoad() {
  if (!MatchKeyword(u"LOAD")) return RaiseError("Expected FLASH DISK LOAD n, file$");
  int n = CheckFlashSlot();
  if (n == 0) return;
  if (!MatchChar(u',')) return RaiseError("Expected , and the file name");
  Text name = EvalStringExpr();
  if (ErrorPending) return;
  bool overwrite = false;
  if (MatchChar(u',')) {
    if (MatchKeyword(u"OVERWRITE") || MatchKeyword(u"O")) overwrite = true;
    else return RaiseError("Expected O or OVERWRITE");
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  std::string from = MapDrivePath(name);
  if (ErrorPending) return;
  struct stat st {};
  const bool found = StatDriveEntry(from, st, true);
  if (found && RefuseOddState(st, name)) return;
  if (!found || !S_ISREG(st.st_mode)) return RaiseError(u"File not found: " + name);
  // FlashSlotInUse also answers true for a slot 3 taken by the library. Without O the command
  // stops here, and with O the next check still refuses, so overwriting can replace a program but
  // not the library.
  if (FlashSlotInUse(n) && !overwrite)
    return RaiseError(u"Flash slot " + Slot(n) + u" is already in use (add ,O to overwrite it)");
  if (n == 3 && LibraryInstalled()) return RaiseError(kSlotHoldsLibrary);
  std::string bytes;
  // The read is limited to 128 * 1024 = 131072 bytes. When it fails without raising an error
  // itself, the file's size tells a file that is too large from one that cannot be read.
  if (!ReadDriveABytes(from, name, size_t(kFlashSlotBytes), bytes)) {
    if (ErrorPending) return;
    if (DriveAFileSize(from) > kFlashSlotBytes)
      return RaiseError(name + u" is too large for a flash slot (at most " + IntToText(kFlashSlotBytes) + u" bytes)");
    return RaiseError(u"Cannot read " + name);
  }
  // Replaced whole: a link at the slot's name is never written through.
  if (!WriteFileReplacing(FlashSlotPath(n), bytes, -1)) return RaiseError(u"Cannot write flash slot " + Slot(n));
  LogActivity(u"FLASH DISK LOAD " + Slot(n) + u", " + name);
  RefreshStoragePanel();
}

// A library is placed before every program, so it may be no larger than a
// program: one that would have more characters is refused before anything
// is written.
bool LibraryTooLarge(int64_t chars) {
  // A library of exactly kMaxProgramChars is still accepted; one character more is refused.
  if (chars <= kMaxProgramChars) return false;
  RaiseError(u"Program too large: the library would have " + IntToText(chars) + u" characters (at most " +
             IntToText(kMaxProgramChars) + u")");
  return true;
}

// Replaces the library; on a failed write the library in memory goes back to
// what is on the disk, so memory and flash never disagree.
bool ReplaceLibrary(const Text& text) {
  if (LibraryTooLarge(int64_t(text.size()))) return false;
  Text before = LibraryText;
  // SaveLibraryFile writes the global LibraryText, so the new text must be in place before the
  // call and the old one kept aside. An empty text is allowed and makes it remove library.bas.
  LibraryText = text;
  if (SaveLibraryFile()) return true;
  LibraryText = before;
  return false;
}

// Only a first library needs slot 3 to be free. Once one is installed the slot is already its own,
// and replacing or extending it passes.
bool LibraryMayStart() {
  if (!LibraryInstalled() && FileExists(FlashSlotPath(3))) {
    RaiseError(kLibraryNeedsSlot);
    return false;
  }
  return true;
}

// Moves the editor's program into the library: it is compacted, appended to what is there, and
// then cleared from the editor's side. Everything that can refuse comes before ClearProgram, so a
// cancelled or failed save keeps the program.
void LibrarySave() {
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (!CommandBoxActive) return RaiseError("LIBRARY SAVE can only be used at the command prompt");
  Text added = CompactProgramText(Ide().GetCodeText());
  if (added.empty()) return RaiseError("There is no program to add to the library");
  if (!LibraryMayStart()) return;
  if (!Ide().ConfirmSaveChanges()) {
    AddOutputLine(u"LIBRARY SAVE cancelled");
    return;
  }
  // The two sizes are added as numbers first, so an oversized library is refused before the joined
  // text is built.
  if (LibraryTooLarge(int64_t(LibraryText.size()) + int64_t(added.size()))) return;
  // Plain joining is enough because compacted text ends each line with LF, so the first added line
  // cannot run into the last old one.
  if (!ReplaceLibrary(LibraryText + added)) return;
  ClearProgram();
  AddOutputLine(u"Library: " + IntToText(CountTextLines(LibraryText)) + u" lines");
  LogActivity(u"LIBRARY SAVE (" + IntToText(CountTextLines(added)) + u" lines added)");
  RefreshStoragePanel();
}

void LibraryList() {
  MatchKeyword(u"ALL");
  int f = 0;
  if (PeekCode() == u'#') {
    f = ParseOpenFileNumber();
    if (ErrorPending) return;
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (!LibraryInstalled()) {
    FlushConsoleOutput();
    PrintLineTo(f, u"The library is empty");
    return;
  }
  ListText(f, LibraryText);
}

void LibraryLoad() {
  Text joined;
  // The size is checked as each file is added: a list that names files many
  // times is refused once it passes what a library may hold, so no more than
  // that and one file are ever in memory.
  WorkMeter meter(WindowServingCheck());
  do {
    // The options O and RAM are accepted and skipped. In a do-while loop, continue jumps to the
    // condition, so the comma after an option is still consumed and the next item is read.
    if (MatchKeyword(u"O") || MatchKeyword(u"RAM")) continue;
    Text name = EvalStringExpr();
    if (ErrorPending) return;
    std::string path = MapDrivePath(WithBasExtension(name));
    if (ErrorPending) return;
    bool ok = false;
    Text text = ReadTextFile(path, ok);
    if (!ok && RefuseOddDriveEntry(path, name)) return;
    if (!ok) return RaiseError(u"File not found: " + name);
    // The work is counted by the size of the file as read, not as compacted, so a file made up of
    // comments counts in full although it adds nothing to the library.
    if (!meter.Add(text.size())) return;
    const Text compact = CompactProgramText(text);
    if (LibraryTooLarge(int64_t(joined.size()) + int64_t(compact.size()))) return;
    joined += compact;
  } while (MatchChar(u','));
  ExpectStatementEnd();
  // An unchanged library ends the command here. A program that starts with LIBRARY LOAD depends on
  // this: its first run installs the library and starts again, and the second finds the same text
  // and goes on. Without the comparison it would restart for ever.
  if (ErrorPending || joined == LibraryText) return;
  if (!LibraryMayStart()) return;
  if (!ReplaceLibrary(joined)) return;
  LogActivity(u"LIBRARY LOAD (" + IntToText(CountTextLines(LibraryText)) + u" lines)");
  // The running program was prepared without the new routines, so it is ended and a fresh run is
  // requested through DeferredAction. At the command prompt there is nothing to restart.
  if (!CommandBoxActive && RunState != kStopped) {
    FlushConsoleOutput();
    AddOutputLine(u"Library installed: the program starts again");
    CarryDriveASpace(true);
    EndProgramRun(u"Library installed");
    DeferredAction = kDeferRun;
    DeferredChainKeep = false;
  }
  RefreshStoragePanel();
}

// SAVE writes the compacted library to a drive file. LOAD compacts the file and puts it in place
// of the whole library, where LIBRARY SAVE would append.
void LibraryDisk() {
  bool save = MatchKeyword(u"SAVE");
  if (!save && !MatchKeyword(u"LOAD")) return RaiseError("Expected LIBRARY DISK SAVE or LIBRARY DISK LOAD");
  Text name = EvalStringExpr();
  if (ErrorPending) return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (save) {
    if (!LibraryInstalled()) return RaiseError("The library is empty");
    std::string path = MapDrivePath(name);
    if (ErrorPending) return;
    if (!WriteTextFile(path, LibraryText, name)) return RaiseError(u"Cannot write " + name);
    LogActivity(u"LIBRARY DISK SAVE " + name);
    RefreshStoragePanel();
    return;
  }
  if (!LibraryMayStart()) return;
  std::string path = MapDrivePath(name);
  if (ErrorPending) return;
  bool ok = false;
  Text text = ReadTextFile(path, ok);
  if (!ok && RefuseOddDriveEntry(path, name)) return;
  if (!ok) return RaiseError(u"File not found: " + name);
  if (!ReplaceLibrary(CompactProgramText(text))) return;
  LogActivity(u"LIBRARY DISK LOAD " + name);
  RefreshStoragePanel();
}

}  // namespace

std::string FlashSlotPath(int n) { return FlashFolderPath() + "/slot" + std::to_string(n) + ".bas"; }
std::string LibraryFilePath() { return FlashFolderPath() + "/library.bas"; }

bool FlashSlotInUse(int n) {
  if (n == 3 && LibraryInstalled()) return true;
  return FileExists(FlashSlotPath(n));
}

bool SaveLibraryFile() {
  std::string path = LibraryFilePath();
  // With no text there is no file to keep. Removing one that is already gone is no error, so
  // deleting an absent library succeeds too.
  if (LibraryText.empty()) {
    std::error_code ec;
    fs::remove(path, ec);
    return true;
  }
  if (WriteTextFile(path, LibraryText)) return true;
  RaiseError("Cannot write the library");
  return false;
}

int CountTextLines(TextView text) {
  if (text.empty()) return 0;
  int lines = 0;
  for (char16_t c : text) lines += c == u'\n';
  // The count of LFs is one short when the last line has none: "a", LF, "b" has one LF and gives
  // 2, and with a final LF it has two and also gives 2.
  return text.back() == u'\n' ? lines : lines + 1;
}

// Takes each line through the same steps: tabs to spaces, comment cut, ends trimmed, REM lines and
// blank lines dropped, runs of spaces outside strings reduced to one. For example, PRINT   "a  b"
// ' note becomes PRINT "a  b", with both spaces inside the string kept.
Text CompactProgramText(TextView text) {
  Text out;
  size_t start = 0;
  // The bound includes text.size(), so a text ending in LF gets one more pass with an empty line,
  // which is dropped. The last pass sets start to size + 1 and ends the loop.
  while (start <= text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == TextView::npos) end = text.size();
    Text line(text.substr(start, end - start));
    start = end + 1;
    for (auto& c : line)
      if (c == u'\t') c = u' ';
    // Splitting at LF leaves the CR of a CR LF ending on the line. It goes before the REM test,
    // which expects a bare REM to be exactly three characters.
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    bool inString = false;
    for (size_t i = 0; i < line.size(); ++i) {
      // An apostrophe starts a comment only outside quotes, so "it's" stays whole. A doubled quote
      // flips the state twice and leaves it unchanged.
      if (line[i] == u'"') inString = !inString;
      else if (line[i] == u'\'' && !inString) {
        line.erase(i);
        break;
      }
    }
    line = TrimSpaces(line);
    // Only a line that begins with REM as a whole word is dropped: REMOTE = 1 has an O in fourth
    // place and stays.
    if (line.size() >= 3 && EqualsNoCase(TextView(line).substr(0, 3), u"REM") && (line.size() == 3 || line[3] == u' '))
      line.clear();
    if (line.empty()) continue;
    Text squeezed;
    // Reset because the first scan ends with it set when a line has an unclosed string.
    inString = false;
    for (char16_t c : line) {
      if (c == u'"') inString = !inString;
      if (c == u' ' && !inString && !squeezed.empty() && squeezed.back() == u' ') continue;
      squeezed += c;
    }
    out += squeezed;
    out += u'\n';
  }
  return out;
}

void FlashCommand(const Text& rest) {
  SetParseText(rest);
  if (MatchKeyword(u"LIST")) return FlashList();
  if (MatchKeyword(u"SAVE")) return FlashSave(false);
  if (MatchKeyword(u"OVERWRITE")) return FlashSave(true);
  if (MatchKeyword(u"LOAD")) {
    if (MatchKeyword(u"IMAGE")) return RaiseError("FLASH LOAD IMAGE is not simulated yet");
    return FlashLoad(u"LOAD");
  }
  if (MatchKeyword(u"RUN")) return FlashLoad(u"RUN");
  if (MatchKeyword(u"CHAIN")) return FlashLoad(u"CHAIN");
  if (MatchKeyword(u"ERASE")) return FlashErase();
  if (MatchKeyword(u"DISK")) return FlashDiskLoad();
  if (MatchKeyword(u"UF2") || MatchKeyword(u"MODBUFF")) return RaiseError("That FLASH command is not simulated yet");
  RaiseError("Expected FLASH LIST, SAVE, OVERWRITE, LOAD, RUN, CHAIN, ERASE or DISK LOAD");
}

void LibraryCommand(const Text& rest) {
  SetParseText(rest);
  if (MatchKeyword(u"SAVE")) return LibrarySave();
  if (MatchKeyword(u"DELETE")) {
    ExpectStatementEnd();
    if (ErrorPending) return;
    // Clearing the text first makes SaveLibraryFile delete library.bas, and slot 3 is free again
    // from then on.
    LibraryText.clear();
    SaveLibraryFile();
    LogActivity(u"LIBRARY DELETE");
    RefreshStoragePanel();
    return;
  }
  if (MatchKeyword(u"LIST")) return LibraryList();
  if (MatchKeyword(u"LOAD")) return LibraryLoad();
  if (MatchKeyword(u"DISK")) return LibraryDisk();
  RaiseError("Expected LIBRARY SAVE, DELETE, LIST, LOAD or DISK SAVE / LOAD");
}
