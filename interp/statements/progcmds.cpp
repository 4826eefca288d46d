/*
 * Runs the commands that handle the program as a whole or the board: NEW, LIST, SAVE, LOAD, RUN,
 * CHAIN, EDIT, AUTOSAVE, UPDATE FIRMWARE and CPU. ProgramCommand points the shared parse cursor at
 * the text after the command word and picks a handler, which moves that cursor on with MatchWord
 * and the expression readers. Errors are recorded, not thrown, so ErrorPending has to be asked
 * after a step that may raise one, before its result is used. A restart, RUN without a file and
 * opening the editor are left as a request in DeferredAction, so the statement can return first.
 */
#include "interp/statements/progcmds.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "board/pins.h"
#include "board/services.h"
#include "interp/run/commandbox.h"
#include "interp/run/console_model.h"
#include "interp/expressions/eval.h"
#include "interp/run/ide_link.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/statements/savedvars.h"
#include "interp/expressions/sysvalues.h"
#include "interp/values/variables.h"
#include "interp/program/word_lists.h"
#include "media/services.h"

using namespace std::literals;

namespace {

// A keyword that is not the start of a longer name: "DATA" must not match
// the variable data$ in LOAD data$.
bool MatchWord(TextView keyword) {
  // Kept so that a refused match puts the cursor back and the same text can still be read as an
  // expression.
  const int saved = ParsePos;
  if (!MatchKeyword(keyword)) return false;
  // ParsePos counts from 1, so index ParsePos - 1 is the first character after the keyword. With
  // data$ at the start of the text the cursor stands at 5 after DATA, and index 4 holds the $ that
  // refuses the match.
  if (ParsePos <= ParseEnd) {
    char16_t next = ParseText[ParsePos - 1];
    if (next == u'$' || next == u'%' || next == u'!') {
      ParsePos = saved;
      return false;
    }
  }
  return true;
}

// True for a regular file and false for a directory. The error_code form does not throw on a
// failed look-up but gives false as well.
bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// The program file named by an MMBasic name (with .bas added when it has no
// extension): its text and the encoding it was read in, or false after
// raising "File not found: " (or that it is too large to be a program).
bool ReadProgramFile(const Text& name, Text& text, std::string& path, TextEncoding& encoding) {
  path = MapDrivePath(name);
  if (ErrorPending) return false;
  bool ok = false;
  text = ReadTextFile(path, ok, &encoding);
  if (!ok) RaiseError(UnreadableFileMessage(path, name));
  // The size is checked only for text that was read, so a read error is not followed by a second
  // message.
  const Text tooLarge = ok ? ProgramTooLargeMessage(name, text) : Text();
  if (!tooLarge.empty()) {
    RaiseError(tooLarge);
    return false;
  }
  return ok;
}

void PrintWordList(TextView words) {
  ExpectStatementEnd();
  if (ErrorPending) return;
  // Output still waiting goes out first, so that it stands before the list.
  FlushConsoleOutput();
  Text list = FormatWordList(words);
  Text line;
  // Splits the list at line feeds and drops carriage returns. An empty line inside the list is
  // kept.
  for (char16_t c : list) {
    if (c == u'\r') continue;
    if (c == u'\n') {
      AddOutputLine(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // The last line may lack a line feed. When the list ends in one, line is empty here and no blank
  // line is added.
  if (!line.empty()) AddOutputLine(line);
}

void ListCommand() {
  if (MatchWord(u"COMMANDS")) return PrintWordList(SimulatedCommands);
  if (MatchWord(u"FUNCTIONS")) return PrintWordList(SimulatedFunctionList);
  if (MatchWord(u"PINS")) {
    ExpectStatementEnd();
    if (!ErrorPending) ListPins();
    return;
  }
  if (MatchWord(u"VARIABLES")) {
    ExpectStatementEnd();
    if (!ErrorPending) ListVariables();
    return;
  }
  if (MatchWord(u"SYSTEM")) return RaiseError("LIST SYSTEM I2C is not simulated yet");
  // ALL is accepted and changes nothing: the listing below is the same without it.
  MatchWord(u"ALL");
  // Stays 0 when no #n is given, and ConsolePrintLines gets it either way. The comma after #n may
  // be left out.
  int fileNumber = 0;
  if (PeekCode() == u'#') {
    fileNumber = ParseOpenFileNumber();
    if (ErrorPending) return;
    MatchChar(u',');
  }
  Text fileName;
  bool fromFile = false;
  if (!AtStatementEnd()) {
    fileName = EvalStringExpr();
    if (ErrorPending) return;
    fromFile = true;
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  Text text;
  if (!fromFile) {
    text = Ide().GetCodeText();
  } else {
    std::string path = MapDrivePath(fileName);
    if (ErrorPending) return;
    // The name is tried as written first, and the extension is added only when no such regular
    // file exists. LOAD and RUN add it at once.
    if (!FileExists(path)) {
      path = MapDrivePath(WithBasExtension(fileName));
      if (ErrorPending) return;
    }
    bool ok = false;
    text = ReadTextFile(path, ok);
    if (!ok) return RaiseError(UnreadableFileMessage(path, fileName));
  }
  ConsolePrintLines(fileNumber, text);
}

// The one file-name argument of SAVE and EDIT: a program file on drive A:
// (".bas" added when the name has no extension); false after an error.
bool ReadProgramFileName(Text& name, std::string& path, const char* usage = nullptr) {
  name = EvalStringExpr();
  if (ErrorPending) return false;
  ExpectStatementEnd();
  if (ErrorPending) return false;
  // Without a file name the extension alone would become a hidden file.
  const Text trimmed = TrimSpaces(name);
  // The name is missing when nothing follows the last separator. For "A:/" cut is 2 and the size
  // 3, so 3 == 3 refuses it; "A:/x" has size 4 and passes. An empty name has no separator and is
  // refused as 0 == 0.
  const size_t cut = trimmed.find_last_of(u"/\\:");
  if (usage != nullptr && trimmed.size() == (cut == Text::npos ? 0 : cut + 1)) {
    RaiseError(usage);
    return false;
  }
  name = WithBasExtension(name);
  path = MapDrivePath(name);
  return !ErrorPending;
}

// The program's bytes are written in the encoding its file was read in.
void SaveProgram() {
  Text name;
  std::string path;
  if (!ReadProgramFileName(name, path, "Use SAVE file$")) return;
  if (RefuseOddDriveEntry(path, name)) return;
  const Text text = Ide().GetCodeText();
  const TextEncoding encoding = Ide().ProgramEncoding();
  const std::string bytes = EncodeTextFileBytes(text, encoding);
  if (!ReplaceDriveAFile(path, bytes, name)) return RaiseError(u"Cannot write " + name);
  // A program that has no file yet takes the saved one as its own, once the write has succeeded.
  // One that already has a file keeps that path, so saving under another name writes a copy.
  if (Ide().ProgramFilePath().empty()) Ide().AdoptSavedProgramFile(path, text, encoding);
  LogActivity(u"SAVE " + name + u" (" + IntToText(int64_t(bytes.size())) + u" bytes)");
  RefreshStoragePanel();
}

// The keywords are tried before the file name. MatchWord leaves a variable such as image$ alone,
// so SAVE image$ reaches SaveProgram.
void SaveCommand() {
  if (MatchWord(u"IMAGE")) return SaveImageCommand();
  if (MatchWord(u"DATA")) return SaveLoadDataCommand(true);
  if (MatchWord(u"CONTEXT")) return SaveLoadContext(true);
  if (MatchWord(u"PERSISTENT")) {
    double value = EvalNumber();
    if (ErrorPending) return;
    ExpectStatementEnd();
    if (ErrorPending) return;
    PersistentValue = RoundHalfAway(value);
    LogActivity(u"SAVE PERSISTENT " + IntToText(PersistentValue) +
                u" (MM.PERSISTENT keeps it until Vantrel closes)");
    return;
  }
  if (MatchWord(u"COMPRESSED") || MatchWord(u"PNG"))
    return RaiseError(
        "That SAVE is not simulated yet (SAVE file$, SAVE IMAGE, DATA, CONTEXT and PERSISTENT are)");
  SaveProgram();
}

void LoadCommand() {
  if (MatchWord(u"IMAGE") || MatchWord(u"BMP")) return LoadImageCommand(u"bmp");
  if (MatchWord(u"JPG")) return LoadImageCommand(u"jpg");
  if (MatchWord(u"PNG")) return LoadImageCommand(u"png");
  if (MatchWord(u"DATA")) return SaveLoadDataCommand(false);
  if (MatchWord(u"CONTEXT")) return SaveLoadContext(false);
  if (MatchWord(u"FONT"))
    return RaiseError("That LOAD is not simulated yet (LOAD file$, LOAD BMP / JPG / PNG, DATA and CONTEXT are)");
  Text name = EvalStringExpr();
  if (ErrorPending) return;
  bool run = false, compact = false;
  // The options may come in either order and may be repeated: ,C,R does the same as ,R,C.
  while (MatchChar(u',')) {
    if (MatchWord(u"R")) {
      run = true;
    } else if (MatchWord(u"C")) {
      compact = true;
    } else {
      return RaiseError("Expected ,R or ,C");
    }
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  // Asked before the file is read, so a refused LOAD leaves the program as it was.
  if (!CommandBoxActive && !run) return RaiseError("Invalid in a program: use LOAD file$, R or RUN file$");
  name = WithBasExtension(name);
  Text text;
  std::string path;
  TextEncoding encoding = TextEncoding::kUtf8;
  if (!ReadProgramFile(name, text, path, encoding)) return;
  // The compacted text no longer matches the file, so it is handed on without the file's path and
  // encoding.
  if (compact) {
    text = CompactProgramText(text);
    path.clear();
    encoding = TextEncoding::kUtf8;
  }
  LoadProgramFromRun(text, path, run, false, Text(), encoding);
  if (!ErrorPending)
    LogActivity(u"LOAD " + name + u" (" + IntToText(TextByteSizeCrLf(text)) + u" bytes)");
}

// RUN [file$] [, cmd$] and CHAIN file$ [, cmd$].
void RunOrChainCommand(bool chain, TextView rest) {
  if (chain && CommandBoxActive)
    return RaiseError("CHAIN is used inside a program (use RUN at the command prompt)");
  Text name;
  bool haveFile = false;
  SkipSpaces();
  // CHAIN must have a file name. RUN has one unless the statement ends here or a comma comes
  // first: RUN , "x" restarts the present program with x as its command line.
  if (chain || (!AtStatementEnd() && PeekCode() != u',')) {
    name = EvalStringExpr();
    if (ErrorPending) return;
    haveFile = true;
  }
  Text commandLine;
  MatchChar(u',');
  if (!AtStatementEnd()) {
    commandLine = EvalStringExpr();
    if (ErrorPending) return;
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  // A run a program starts again is still the run the user started: what
  // it added to drive A: counts on.
  const bool fromProgram = !CommandBoxActive && RunState != kStopped;
  // Settled before StopRunningProgram is called, because it depends on the state of the run that
  // is about to end.
  if (!haveFile) {
    if (fromProgram) CarryDriveASpace(true);
    StopRunningProgram(u"Restarting");
    DeferredAction = kDeferRun;
    DeferredChainKeep = false;
    PendingCmdLine = commandLine;
    return;
  }
  name = WithBasExtension(name);
  Text text;
  std::string path;
  TextEncoding encoding = TextEncoding::kUtf8;
  if (!ReadProgramFile(name, text, path, encoding)) return;
  LoadProgramFromRun(text, path, true, chain, commandLine, encoding);
  if (ErrorPending) return;
  LogActivity(chain ? u"CHAIN " + name + u" (variables kept)" : u"RUN " + name);
}

void EditCommand() {
  if (!CommandBoxActive)
    return RaiseError("EDIT inside a running program is not simulated yet (use it in the command box)");
  MatchWord(u"FILE");
  if (AtStatementEnd()) {
    DeferredAction = kDeferEdit;
    return;
  }
  Text name;
  std::string path;
  if (!ReadProgramFileName(name, path)) return;
  // A name without a file is no error: text stays empty and the editor opens a new program under
  // that path.
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  Text text;
  TextEncoding encoding = TextEncoding::kUtf8;
  if (exists) {
    // An existing file that cannot be read must not open as an empty
    // program: saving that would overwrite the file with nothing.
    bool ok = false;
    text = ReadTextFile(path, ok, &encoding);
    if (!ok && RefuseOddDriveEntry(path, name)) return;
    if (!ok) return RaiseError(u"Cannot read " + name);
    if (const Text tooLarge = ProgramTooLargeMessage(name, text); !tooLarge.empty()) return RaiseError(tooLarge);
  }
  // The run is stopped only after the file has been read and its size accepted, so an EDIT that
  // fails on its file does not end it.
  StopRunningProgram(u"Stopped");
  // A cancel keeps the program text, and the interpreter state is not reset. The run has already
  // been stopped by then.
  if (!Ide().LoadProgramIntoEditor(text, path, encoding)) {
    AddOutputLine(u"EDIT cancelled: the program was kept");
    return;
  }
  ResetInterpreterState();
  if (!exists) AddOutputLine(name + u" is a new file: File > Save (Ctrl+S) writes it to drive A:");
  LogActivity(u"EDIT " + name);
  DeferredAction = kDeferEdit;
}

void AutosaveCommand() {
  bool crunch = false, append = false;
  if (MatchWord(u"CRUNCH") || MatchWord(u"C")) {
    crunch = true;
  } else if (MatchWord(u"APPEND")) {
    append = true;
  } else {
    // N is accepted but sets neither flag, the same as AUTOSAVE alone.
    MatchWord(u"N");
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (!CommandBoxActive) return RaiseError("AUTOSAVE can only be used at the command prompt");
  Ide().OpenAutosaveWindow(crunch, append);
}

void UpdateCommand() {
  if (!MatchWord(u"FIRMWARE")) return RaiseError("Expected UPDATE FIRMWARE");
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (!CommandBoxActive) return RaiseError("UPDATE FIRMWARE can only be used at the command prompt");
  StopRunningProgram(u"Stopped");
  BootselMode = true;
  // Output the stopped program left waiting is shown before the BOOTSEL messages.
  FlushConsoleOutput();
  AddOutputLine(u"The Pico restarts in BOOTSEL mode (firmware update): MMBasic is not running.");
  AddOutputLine(u"Use Copy UF2 File or Reset in the Pico Device window.");
  LogActivity(u"UPDATE FIRMWARE: BOOTSEL mode, the RPI-RP2 drive waits for a .uf2 file");
  Ide().ShowPicoDeviceWindow(true);
  Ide().SetStatus(u"BOOTSEL mode - see the Pico Device window");
}

void CpuCommand() {
  if (MatchWord(u"RESTART")) {
    ExpectStatementEnd();
    if (ErrorPending) return;
    // An OPTION AUTORUN run after the restart goes on with this run's drive
    // budget, as after a watchdog's restart.
    if (!CommandBoxActive && RunState != kStopped) CarryDriveASpace(true);
    StopRunningProgram(u"CPU RESTART");
    PendingRestartReason = u"Restart";
    DeferredAction = kDeferRestartPico;
    return;
  }
  if (MatchWord(u"SLEEP")) {
    double seconds = EvalNumber();
    if (ErrorPending) return;
    ExpectStatementEnd();
    if (ErrorPending) return;
    if (CommandBoxActive) return RaiseError("CPU SLEEP can't be used in the command box");
    // Written as a negated test so that NaN is refused too; seconds < 0 would let it through.
    if (!(seconds >= 0)) return RaiseError("Number out of bounds");
    // Saturate instead of overflowing for absurdly long sleeps.
    const int64_t limit = std::numeric_limits<int64_t>::max() / 2;
    // A sleep of 1.5 gives 1500 ms. Half the int64_t range as the cap leaves room to add the clock
    // below: 1e300 seconds becomes the cap itself, where a conversion to int64_t would overflow.
    const double ms = seconds * 1000.0;
    const int64_t wait = ms >= double(limit) ? limit : RoundHalfAway(ms);
    // Nothing blocks here: the end time and the run state are set and the statement returns. A
    // sleep of 0 passes through the same state.
    WaitUntil = MsClock() + wait;
    RunState = kTimedWait;
    return;
  }
  RaiseError("Expected CPU RESTART or CPU SLEEP n");
}

}  // namespace

// Raises no error of its own; the result is that of ReplaceDriveAFile. The name passed along is
// the last part of the path, so dir/prog.bas goes in as prog.bas.
bool WriteProgramFile(const std::string& path, TextView text, TextEncoding encoding) {
  return ReplaceDriveAFile(path, EncodeTextFileBytes(text, encoding),
                           BytesToText(std::filesystem::path(path).filename().string()));
}

// The word is compared exactly, so it must arrive in upper case. A word that is none of these
// moves the parse text to rest and does nothing more.
void ProgramCommand(const Text& word, TextView rest) {
  SetParseText(rest);
  if (word == u"NEW"sv) {
    ExpectStatementEnd();
    if (ErrorPending) return;
    if (!CommandBoxActive) return RaiseError("NEW can only be used at the command prompt");
    // Asked after the syntax and command-prompt checks, so a NEW that is refused anyway does not
    // ask the user about unsaved changes.
    if (!Ide().ConfirmSaveChanges()) {
      AddOutputLine(u"NEW cancelled: the program was kept");
      return;
    }
    ClearProgram();
    LogActivity(u"NEW: program memory cleared");
  } else if (word == u"LIST"sv) {
    ListCommand();
  } else if (word == u"SAVE"sv) {
    SaveCommand();
  } else if (word == u"LOAD"sv) {
    LoadCommand();
  } else if (word == u"RUN"sv) {
    RunOrChainCommand(false, rest);
  } else if (word == u"CHAIN"sv) {
    RunOrChainCommand(true, rest);
  } else if (word == u"EDIT"sv) {
    EditCommand();
  } else if (word == u"AUTOSAVE"sv) {
    AutosaveCommand();
  } else if (word == u"UPDATE"sv) {
    UpdateCommand();
  } else if (word == u"CPU"sv) {
    CpuCommand();
  }
}
