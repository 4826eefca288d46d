// The transfer statements: a drive A: file or program memory goes to a PC
// file chosen in a Save dialog, or PC files chosen in an Open dialog come
// into drive A: or program memory.
#include "board/storage/transfers.h"

#include <filesystem>

#include "board/services.h"
#include "board/storage/drive_a.h"
#include "board/storage/pc_dialogs.h"
#include "interp/run/commandbox.h"
#include "interp/run/console_model.h"
#include "interp/expressions/eval.h"
#include "interp/run/ide_link.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"

namespace fs = std::filesystem;

// Carries out XMODEM, YMODEM and ZMODEM statements as file copies between drive A: and a PC file
// picked in a dialog. XmodemCommand parses the statement and passes it to Send, Receive or
// ReceiveMany. Failures are left in ErrorPending, which has to be tested after each call that maps
// a path or evaluates an expression, before its result is used. PcFolder is shared by all three
// and makes the next dialog start where the last transfer took place.
int YmodemFileCounter = 0;

namespace {

const char* const kAllFiles = "All files (*.*)|*.*";

Text SizeText(uint64_t size) { return IntToText(int64_t(size)); }

// A size that cannot be read counts as 0; it is used for messages only and decides nothing.
uint64_t FileSize(const std::string& path) {
  std::error_code ec;
  uint64_t size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

Text PathText(const std::string& path) { return BytesToText(path); }

std::string FolderOf(const std::string& path) { return fs::path(path).parent_path().string(); }

// With no PC folder remembered yet, the dialog gets the bare name.
std::string InPcFolder(const std::string& name) {
  return PcFolder.empty() ? name : (fs::path(PcFolder) / name).string();
}

// A byte-for-byte copy that replaces the target; only plain files are read.
bool CopyPlainFile(const std::string& from, const std::string& to) {
  return CopyDriveAFile(from, PathText(from), to, PathText(to));
}

// Sends either the named drive A: file or, without a name, the text in the code window. That text
// is fetched before the dialog opens. An empty target means the user cancelled, which is reported
// as output and not raised as an error.
void Send(const Text& keyword, bool hasName, const Text& name) {
  std::string source;
  Text suggested;
  Text program;
  if (hasName) {
    source = MapDrivePath(name);
    if (ErrorPending) return;
    std::error_code ec;
    // Folders and missing entries are both refused here, before a dialog is shown.
    if (!fs::is_regular_file(source, ec)) return RaiseError(u"File not found: " + name);
    suggested = BytesToText(fs::path(source).filename().string());
  } else {
    program = Ide().GetCodeText();
    std::string onDrive = TransferFileOnDriveA();
    if (!onDrive.empty()) suggested = BytesToText(fs::path(onDrive).filename().string());
    else if (keyword == u"YMODEM") suggested = u"FILE" + IntToText(++YmodemFileCounter) + u".DAT";
    else if (keyword == u"ZMODEM") suggested = u"FILE.DAT";
    else suggested = u"program.bas";
  }
  std::string target = PcDialogs.chooseSave(
      TextToUtf8(keyword + u" SEND: where should the PC save " + suggested + u"?"), InPcFolder(TextToBytes(suggested)),
      kAllFiles);
  if (target.empty()) {
    AddOutputLine(keyword + u": the PC cancelled the transfer");
    return;
  }
  // A named file goes over byte for byte, whatever it holds; only program text passes through
  // WriteTextFile.
  bool ok = hasName ? CopyPlainFile(source, target) : WriteTextFile(target, program);
  if (!ok) return RaiseError(u"The PC could not write " + PathText(target));
  // The folder is remembered only after a successful write.
  PcFolder = FolderOf(target);
  Text size = SizeText(FileSize(target));
  AddOutputLine(keyword + u": sent " + size + u" bytes");
  LogActivity(keyword + u" SEND " + suggested + u" -> PC " + PathText(target) + u" (" + size + u" bytes)");
}

// ZMODEM RECEIVE "*" or "folder/*": several PC files into one drive A: folder.
void ReceiveMany(const Text& keyword, const Text& name) {
  Text prefix = name.substr(0, name.size() - 1);
  std::vector<std::string> chosen =
      PcDialogs.chooseOpenMany("ZMODEM RECEIVE: choose the files the PC sends", PcFolder, kAllFiles);
  if (chosen.empty()) {
    AddOutputLine(u"ZMODEM: the PC cancelled the transfer");
    return;
  }
  PcFolder = FolderOf(chosen.front());
  int count = 0;
  uint64_t total = 0;
  for (const std::string& pc : chosen) {
    Text target = prefix + BytesToText(fs::path(pc).filename().string());
    std::string path = MapDrivePath(target);
    if (ErrorPending) break;
    // Files are copied one after another, so those copied before a failure stay on drive A:, and
    // count tells how many there were.
    if (!CopyPlainFile(pc, path)) {
      RaiseError(u"Cannot write " + target + u" (" + IntToText(count) + u" files received before it)");
      break;
    }
    ++count;
    total += FileSize(path);
    LogActivity(u"ZMODEM RECEIVE PC " + PathText(pc) + u" -> " + target);
  }
  if (count > 0) RefreshStoragePanel();
  if (ErrorPending) return;
  AddOutputLine(u"ZMODEM: received " + IntToText(count) + (count == 1 ? u" file" : u" files") + u", " +
                SizeText(total) + u" bytes");
}

void Receive(const Text& keyword, bool crunch, bool hasName, const Text& name) {
  std::string pc = PcDialogs.chooseOpen(TextToUtf8(keyword + u" RECEIVE: choose the file the PC sends"), PcFolder,
                                        "MMBasic programs (*.bas)|*.bas|All files (*.*)|*.*");
  if (pc.empty()) {
    AddOutputLine(keyword + u": the PC cancelled the transfer (nothing was changed)");
    return;
  }
  // Unlike in Send, the folder is remembered as soon as a file is chosen, even if reading it then
  // fails.
  PcFolder = FolderOf(pc);
  bool ok = false;
  // The file is read as text even when its bytes are copied later, so an unreadable one is refused
  // before drive A: or program memory is touched.
  Text text = ReadTextFile(pc, ok);
  if (!ok) return RaiseError(u"The PC could not read " + PathText(pc));
  if (crunch) text = CompactProgramText(text);
  if (!hasName) {
    LoadProgramFromRun(text, std::string(), false, false, Text());
    if (ErrorPending) return;
    // The size is taken from the text after any crunching, so it can be smaller than the PC file.
    AddOutputLine(keyword + u": received " + IntToText(TextByteSizeCrLf(text)) + u" bytes into program memory");
    LogActivity(keyword + u" RECEIVE PC " + PathText(pc) + u" -> program memory");
    RefreshStoragePanel();
    return;
  }
  std::string path = MapDrivePath(name);
  if (ErrorPending) return;
  if (RefuseOddDriveEntry(path, name)) return;
  // Only CRUNCH writes the text read above. A plain receive copies the PC file itself, so data
  // that is not text arrives unchanged.
  ok = crunch ? WriteTextFile(path, text, name) : CopyPlainFile(pc, path);
  if (!ok) return RaiseError(u"Cannot write " + name);
  AddOutputLine(keyword + u": received " + SizeText(FileSize(path)) + u" bytes into " + name);
  LogActivity(keyword + u" RECEIVE PC " + PathText(pc) + u" -> " + name);
  RefreshStoragePanel();
}

}  // namespace

// Finds out whether the program file lies under the drive A: root. Both paths are made canonical
// first, so links and ".." parts cannot mislead the comparison. With root /d/a, the file
// /d/a/games/x.bas gives games/x.bas and counts as inside, while /d/b/x.bas gives ../b/x.bas and
// does not. The path is returned as the IDE gave it, not in canonical form.
std::string TransferFileOnDriveA() {
  std::string file = Ide().ProgramFilePath();
  if (file.empty()) return {};
  std::string root = MapDrivePath(u"/");
  ClearError();
  if (root.empty()) return {};
  std::error_code ec;
  fs::path rel = fs::relative(fs::weakly_canonical(file, ec), fs::weakly_canonical(root, ec), ec);
  if (ec || rel.empty() || *rel.begin() == "..") return {};
  return file;
}

// XMODEM / YMODEM / ZMODEM followed by SEND, RECEIVE or CRUNCH and an
// optional drive A: file name; without one the program in the code window
// is sent or replaced (from the command box only).
void XmodemCommand(const Text& word, const Text& rest) {
  // Later comparisons with names such as ZMODEM need capitals, however the user typed the word.
  Text keyword = UpperCase(word);
  SetParseText(rest);
  int direction = 0;  // 1 send, 2 receive, 3 crunch
  if (MatchKeyword(u"SEND") || MatchKeyword(u"S")) direction = 1;
  else if (MatchKeyword(u"RECEIVE") || MatchKeyword(u"R")) direction = 2;
  else if (MatchKeyword(u"CRUNCH") || MatchKeyword(u"C")) direction = 3;
  else return RaiseError(u"Expected " + keyword + u" SEND, RECEIVE or CRUNCH");
  bool hasName = !AtStatementEnd();
  Text name;
  if (hasName) {
    name = EvalStringExpr();
    if (ErrorPending) return;
  }
  // The whole statement is checked before any dialog opens, so trailing text cannot cause an error
  // after a file was already transferred.
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (!hasName && !CommandBoxActive)
    return RaiseError(keyword + u" without a file name can only be used at the command prompt");
  FlushConsoleOutput();
  // SEND leaves before the "*" test, so a star in its name gets no special meaning.
  if (direction == 1) return Send(keyword, hasName, name);
  Text trimmed = TrimSpaces(name);
  if (hasName && (trimmed == u"*" || (trimmed.size() >= 2 && trimmed.ends_with(u"/*")))) {
    if (direction == 3 || keyword != u"ZMODEM") return RaiseError(u"Only ZMODEM RECEIVE takes \"*\"");
    return ReceiveMany(keyword, trimmed);
  }
  Receive(keyword, direction == 3, hasName, name);
}
