// OPEN, CLOSE, FLUSH, SEEK, PRINT #, INPUT #, LINE INPUT #, EOF, LOC, LOF,
// INPUT$ and SAVE / LOAD DATA over the table of file numbers. Disk files are
// buffered C streams: a statement costs a buffered read or write, and what a
// program wrote reaches the disk at CLOSE, FLUSH or the end of the run.
#include "board/storage/file_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "board/pins.h"
#include "board/services.h"
#include "board/storage/com_ports.h"
#include "board/storage/file_statements.h"
#include "interp/run/commandbox.h"
#include "interp/statements/console_io.h"
#include "interp/run/console_model.h"
#include "interp/expressions/eval.h"
#include "interp/values/format.h"
#include "interp/run/ide_link.h"
#include "interp/run/interrupts.h"
#include "board/storage/com_interrupts.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/statements/simmemory.h"
#include "interp/values/variables.h"

FileTableEntry FileTable[kFileSlots + 1];

namespace {

constexpr size_t kStreamBuffer = 64 * 1024;
constexpr int64_t kComWaitMs = 20;
constexpr int64_t kMaxDataBytes = 16'777'216;

Text NumberText(int n) { return IntToText(n); }

Text WriteErrorText(int n) {
  return u"Cannot write to file #" + NumberText(n) + u": " + BytesToText(std::strerror(errno ? errno : EIO));
}

// Before switching between reading and writing a stream must be positioned.
void Direction(FileTableEntry& f, bool write) {
  if (f.LastWasWrite != write) {
    std::fseek(f.Handle, 0, SEEK_CUR);
    f.LastWasWrite = write;
  }
  if (!write) f.Position = -1;
}

bool AtEndOfFile(FileTableEntry& f) {
  Direction(f, false);
  int c = getc_unlocked(f.Handle);
  if (c == EOF) {
    std::clearerr(f.Handle);
    return true;
  }
  ungetc(c, f.Handle);
  return false;
}

bool ComName(const Text& name, int& port) {
  Text upper = UpperCase(TrimSpaces(name));
  if (upper.size() < 4 || upper.compare(0, 3, u"COM") != 0) return false;
  if (upper[3] != u'1' && upper[3] != u'2') return false;
  if (upper.size() > 4 && upper[4] != u':') return false;
  port = upper[3] - u'0';
  return true;
}

// "COMn" with another digit than the two ports, ":" or the end after it: a
// port the board does not have rather than a file name (a file needs FOR).
bool OtherComName(const Text& name, Text& port) {
  Text upper = UpperCase(TrimSpaces(name));
  if (upper.size() < 4 || upper.compare(0, 3, u"COM") != 0) return false;
  size_t end = 3;
  while (end < upper.size() && upper[end] >= u'0' && upper[end] <= u'9') ++end;
  if (end == 3 || (end < upper.size() && upper[end] != u':')) return false;
  port = upper.substr(0, end);
  return true;
}

// The baud rates a port takes (the boards' documentation, OPEN).
constexpr int64_t kComSlowestBaud = 1200;
constexpr int64_t kComFastestBaud = 921600;

// A port setting given as a number: left out (empty) keeps the default;
// otherwise it must lie in [low, high], else the message names the range.
bool ComSettingInRange(const Text& field, int port, const char* what, int64_t low, int64_t high) {
  const Text text = TrimSpaces(field);
  if (text.empty()) return true;
  const double value = AnswerNumber(text);
  int64_t checked = 0;
  const Text message = u"OPEN COM" + NumberText(port) + u": the " + BytesToText(what) + u" must be " +
                       IntToText(low) + u" to " + IntToText(high);
  return CheckedRound(value, low, high, TextToUtf8(message), checked);
}

// The words that may end a port's settings, after any number of the
// numbered ones: two stop bits, a parity, seven data bits and inverted
// polarity. The simulated wire carries whole characters, so they change
// nothing in what a program sends or receives.
bool IsComOption(const Text& field) {
  const Text word = UpperCase(TrimSpaces(field));
  return word == u"S2" || word == u"EVEN" || word == u"ODD" || word == u"7BIT" || word == u"INV";
}

// The settings after "COMn:" split at their commas, the trailing option
// words taken off into `options`; false, with the error, when an option
// stands before a numbered setting, more than four of those are given, or
// both parities are.
bool SplitComSettings(const Text& name, int port, std::vector<Text>& fields, std::vector<Text>& options) {
  const size_t colon = name.find(u':');
  if (colon == Text::npos) return true;
  SplitArguments(TextView(name).substr(colon + 1), fields);
  // Settings left empty at the end are defaults, as if not written.
  while (!fields.empty() && TrimSpaces(fields.back()).empty()) fields.pop_back();
  while (!fields.empty() && IsComOption(fields.back())) {
    options.push_back(UpperCase(TrimSpaces(fields.back())));
    fields.pop_back();
  }
  const Text prefix = u"OPEN COM" + NumberText(port) + u": ";
  for (const Text& field : fields) {
    if (IsComOption(field)) {
      RaiseError(prefix + UpperCase(TrimSpaces(field)) +
                 u" must follow the baud rate, buffer size, interrupt and interrupt level");
      return false;
    }
  }
  if (fields.size() > 4) {
    RaiseError(prefix + TrimSpaces(fields[4]) + u" is not an option (S2, EVEN, ODD, 7BIT or INV)");
    return false;
  }
  const bool even = std::find(options.begin(), options.end(), u"EVEN") != options.end();
  const bool odd = std::find(options.begin(), options.end(), u"ODD") != options.end();
  if (even && odd) {
    RaiseError(prefix + u"EVEN and ODD parity cannot both be given");
    return false;
  }
  return true;
}

// The settings after "COMn:": the baud rate and the receive buffer's size,
// each checked against what the port can do (the simulated port receives at
// most kComReceiveLimit characters whatever the buffer is); the third names
// the receive interrupt's routine and the fourth how many characters must
// wait before it is due (1 when left out); option words may end them.
bool ComInterruptOptions(const Text& name, int port, Text& routine, int& level) {
  std::vector<Text> fields, options;
  if (!SplitComSettings(name, port, fields, options)) return false;
  if (!fields.empty() && !ComSettingInRange(fields[0], port, "baud rate", kComSlowestBaud, kComFastestBaud))
    return false;
  if (fields.size() > 1 &&
      !ComSettingInRange(fields[1], port, "buffer size", 1, int64_t(kComReceiveLimit)))
    return false;
  if (fields.size() > 2) routine = InterruptTargetIn(fields[2]);
  if (routine == u"0") routine.clear();
  if (!routine.empty() && !RoutineOrLabelExists(routine)) {
    RaiseError(u"Interrupt routine " + routine + u" not found");
    return false;
  }
  if (fields.size() > 3 && !routine.empty()) {
    double value = EvalNumberText(TrimSpaces(fields[3]));
    if (ErrorPending) return false;
    int64_t checked = 0;
    if (!CheckedRound(value, 1, int64_t(kComReceiveLimit), "COM interrupt level must be 1 or more", checked))
      return false;
    level = int(checked);
  }
  return true;
}

void OpenComPort(int n, int port, const Text& name) {
  if (ComPortFile[port] != 0) {
    RaiseError(u"COM" + NumberText(port) + u" is already open");
    return;
  }
  const Text word = u"COM" + NumberText(port);
  if (!RequireBusPins(word, u"OPEN " + word)) return;
  Text routine;
  int level = 1;
  if (!ComInterruptOptions(name, port, routine, level)) return;
  ComIntHandler[port] = routine;
  ComIntPending[port] = false;
  ComIntLevel[port] = level;
  ComPortFile[port] = n;
  ComReceiveBuffer[port].clear();
  ComPendingLine[port].clear();
  FileTableEntry& f = FileTable[n];
  f = FileTableEntry();
  f.Kind = kFileCom;
  f.Port = port;
  SerialTerminalLog(port, u'*', u"opened as #" + NumberText(n) + u"   (" + TrimSpaces(name) + u")");
  SetSerialTerminalWindow(true);
}

}  // namespace

// INPUT # and LINE INPUT # on a port with no complete line: the statement
// runs again after a short wait instead of blocking the application.
void WaitForComLine(int port) {
  if (CommandBoxActive) {
    RaiseError(u"No complete line has arrived on COM" + NumberText(port) +
               u" (the command box cannot wait for one)");
    return;
  }
  ComLineAwaited = port;
  NextStatement = CurrentStatement;
  JumpTaken = true;
  WaitUntil = MsClock() + kComWaitMs;
  RunState = kTimedWait;
  Ide().SetStatus(u"Waiting for a line on COM" + NumberText(port) + u" - type it in the Serial Terminal");
}

bool LiteralFileNumberAtCursor(int& n) {
  int pos = ParsePos, value = 0, digits = 0;
  for (; pos <= ParseEnd && ParseText[pos - 1] >= u'0' && ParseText[pos - 1] <= u'9' && digits < 3; ++pos, ++digits)
    value = value * 10 + (ParseText[pos - 1] - u'0');
  if (digits == 0) return false;
  int after = pos;
  while (after <= ParseEnd && (ParseText[after - 1] == u' ' || ParseText[after - 1] == u'\t')) ++after;
  if (after <= ParseEnd && ParseText[after - 1] != u',' && ParseText[after - 1] != u')') return false;
  if (value < 1 || value > kFileSlots) return false;  // the evaluator's path gives the error
  ParsePos = pos;
  n = value;
  return true;
}

int FileNumberOfValue(double value, bool console) {
  if (console && value == 0) return 0;
  int64_t n = 0;
  if (!CheckedRound(value, 1, kFileSlots, "File number must be 1 to 10", n)) return 0;
  return int(n);
}

int ParseFileNumber(bool console) {
  MatchChar(u'#');
  SkipSpaces();
  if (int n = 0; LiteralFileNumberAtCursor(n)) return n;
  double value = EvalNumber();
  if (ErrorPending) return 0;
  return FileNumberOfValue(value, console);
}

bool FileNumberIsOpen(int n) {
  if (FileTable[n].Kind != kFileFree) return true;
  RaiseError(u"File number #" + NumberText(n) + u" is not open");
  return false;
}

int ParseOpenFileNumber() {
  int n = ParseFileNumber();
  if (n == 0 || !FileNumberIsOpen(n)) return 0;
  return n;
}

bool OpenDiskFile(int n, const std::string& pcPath, int mode, TextView name) {
  const DriveAccess access = mode == kModeInput ? DriveAccess::kRead
                             : mode == kModeOutput ? DriveAccess::kWrite
                                                   : DriveAccess::kUpdate;
  // A file this run makes costs a block of the drive budget, claimed there
  // before the file appears.
  std::FILE* handle = OpenDriveAFile(pcPath, access, name);
  struct stat st {};
  if (handle != nullptr && (fstat(fileno(handle), &st) != 0 || (mode == kModeOutput && ftruncate(fileno(handle), 0) != 0))) {
    std::fclose(handle);
    handle = nullptr;
  }
  if (handle == nullptr) return false;
  if (mode == kModeOutput) {
    // The truncated bytes are room again, for every number that holds the
    // file: none of them may write them again without claiming them.
    ClaimDriveASpace(KnownDriveASize(st), 0);
    SetKnownDriveASize(st, 0);
    st.st_size = 0;
  }
  std::setvbuf(handle, nullptr, _IOFBF, kStreamBuffer);
  // APPEND and RANDOM both start at the end of the file: a RANDOM record
  // written before any SEEK is added, never over the first bytes.
  const bool atEnd = mode == kModeAppend || mode == kModeRandom;
  if (atEnd) std::fseek(handle, 0, SEEK_END);
  FileTableEntry& f = FileTable[n];
  f = FileTableEntry();
  f.Kind = kFileDisk;
  f.Handle = handle;
  f.Mode = mode;
  f.LastWasWrite = mode == kModeOutput || mode == kModeAppend;
  f.Held = HoldDriveAFile(st);
  f.Position = atEnd ? int64_t(st.st_size) : 0;
  return true;
}

bool DiskFileIsOpen(const std::string& pcPath) {
  // With no disk file open the answer is known without a walk to the entry.
  bool anyOpen = false;
  for (int n = 1; n <= kFileSlots && !anyOpen; ++n)
    anyOpen = FileTable[n].Kind == kFileDisk && FileTable[n].Handle != nullptr;
  if (!anyOpen) return false;
  struct stat target {};
  if (!StatDriveEntry(pcPath, target, true)) return false;
  for (int n = 1; n <= kFileSlots; ++n) {
    const FileTableEntry& f = FileTable[n];
    struct stat open {};
    if (f.Kind == kFileDisk && f.Handle != nullptr && fstat(fileno(f.Handle), &open) == 0 &&
        open.st_dev == target.st_dev && open.st_ino == target.st_ino)
      return true;
  }
  return false;
}

bool IsComName(const Text& name, int& port) { return ComName(name, port); }

void RaiseOpenNeedsFor(const Text& name) {
  Text other;
  if (OtherComName(name, other)) RaiseError(u"OPEN: there is no " + other + u" (the ports are COM1 and COM2)");
  else RaiseError("Expected FOR INPUT, OUTPUT, APPEND or RANDOM");
}

void OpenFileNumber(int n, const Text& name, int mode, int port) {
  if (FileTable[n].Kind != kFileFree) {
    RaiseError(u"File number #" + NumberText(n) + u" is already open");
    return;
  }
  if (port != 0) return OpenComPort(n, port, name);
  std::string path = MapDrivePath(name);
  if (ErrorPending) return;
  // A second number may read a file, never write it while it is open.
  if (mode != kModeInput && DiskFileIsOpen(path)) {
    RaiseError(u"File already open: " + name);
    return;
  }
  if (!OpenDiskFile(n, path, mode, name)) {
    if (!ErrorPending) RaiseError(mode == kModeInput ? u"File not found: " + name : u"Cannot open " + name);
    return;
  }
  if (mode != kModeInput) RefreshStoragePanel();
}

bool CloseFileSlot(int n) {
  if (n < 1 || n > kFileSlots) return true;
  FileTableEntry& f = FileTable[n];
  bool ok = true;
  if (f.Kind == kFileDisk && f.Handle != nullptr) {
    errno = 0;
    ok = std::ferror(f.Handle) == 0;
    ok = std::fflush(f.Handle) == 0 && ok;
    ReleaseDriveAFile(f.Held, fileno(f.Handle));
    ok = std::fclose(f.Handle) == 0 && ok;
    f.Handle = nullptr;
  } else if (f.Kind == kFileCom && f.Port >= 1 && f.Port <= kComPorts) {
    FlushSerialLine(f.Port);
    SerialTerminalLog(f.Port, u'*', u"closed");
    ComPortFile[f.Port] = 0;
    ComIntHandler[f.Port].clear();
    ComIntPending[f.Port] = false;
  }
  f.Kind = kFileFree;
  return ok;
}

void CloseAllFileSlots() {
  bool wroteDisk = false;
  for (int n = 1; n <= kFileSlots; ++n) {
    wroteDisk |= FileTable[n].Kind == kFileDisk && FileTable[n].Mode != kModeInput;
    if (!CloseFileSlot(n)) {
      Text message = WriteErrorText(n) + u" (the end of the file may be lost)";
      AddOutputLine(u"Error: " + message);
      LogActivity(message);
    }
  }
  if (wroteDisk) RefreshStoragePanel();
}

bool CloseFileNumber(int n, bool& wrote) {
  wrote |= FileTable[n].Kind == kFileDisk && FileTable[n].Mode != kModeInput;
  // A serial port's pins go back to not configured with it.
  const int port = FileTable[n].Kind == kFileCom ? FileTable[n].Port : 0;
  if (!CloseFileSlot(n)) {
    RaiseError(WriteErrorText(n));
    return false;
  }
  if (port != 0) ReleaseBusPins(u"COM" + NumberText(port));
  return true;
}

void FlushCommand(const Text& rest) {
  SetParseText(rest);
  int n = ParseOpenFileNumber();
  if (n == 0) return;
  FileTableEntry& f = FileTable[n];
  if (f.Kind == kFileDisk) {
    errno = 0;
    if (std::fflush(f.Handle) != 0) {
      RaiseError(WriteErrorText(n));
      return;
    }
  } else {
    FlushSerialLine(f.Port);
  }
  ExpectStatementEnd();
}

void SeekFileNumber(int n, double value) {
  FileTableEntry& f = FileTable[n];
  if (f.Kind != kFileDisk) {
    RaiseError("SEEK only works on files");
    return;
  }
  if (std::isnan(value) || RoundHalfAway(value) < 0) {
    RaiseError("Use SEEK #n, position");
    return;
  }
  int64_t position = std::max<int64_t>(RoundHalfAway(value), 1);
  // Past the end of a file that can be written, the gap is written with the
  // next byte: it must fit on drive A: already.
  if (f.Mode != kModeInput && !DriveAHasRoom(HeldDriveASize(f.Held), position - 1)) return;
  errno = 0;
  if (fseeko(f.Handle, off_t(position - 1), SEEK_SET) != 0) {
    RaiseError(WriteErrorText(n));
    return;
  }
  f.LastWasWrite = false;
  f.Position = position - 1;
}

namespace {
// The bytes of the line being written, kept from one write to the next so
// that a line costs no allocation; a long line's room is let go after it.
std::string lineBytes;
constexpr size_t kKeptLineBytes = 64 * 1024;

// A text as the bytes a file gets: one byte a character where every
// character is below 256 (the usual line), else as TextToBytes gives it.
void LineBytesOf(TextView text) {
  lineBytes.resize(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= 0x100) {
      lineBytes = TextToBytes(text);
      return;
    }
    lineBytes[i] = char(text[i]);
  }
}

// A disk file's text, and CR LF after it when asked, as one buffered write.
void WriteLineBytes(int n, TextView text, bool lineEnd) {
  FileTableEntry& f = FileTable[n];
  if (f.Mode == kModeInput) {
    RaiseError(u"File #" + NumberText(n) + u" is open for INPUT");
    return;
  }
  // A bare line end (an empty PRINT #) is written as it stands.
  static const std::string kLineEnd = "\r\n";
  if (text.empty() && lineEnd) {
    if (!WriteFileBytes(n, kLineEnd)) RaiseError(WriteErrorText(n));
    return;
  }
  LineBytesOf(text);
  if (lineEnd) lineBytes.append("\r\n", 2);
  if (!WriteFileBytes(n, lineBytes)) RaiseError(WriteErrorText(n));
  if (lineBytes.capacity() > kKeptLineBytes) lineBytes = std::string();
}
}  // namespace

void WriteToFileNumber(int n, TextView text) {
  if (n < 1 || n > kFileSlots) return;
  FileTableEntry& f = FileTable[n];
  if (f.Kind == kFileCom) return SendToComPort(f.Port, Text(text));
  if (f.Kind != kFileDisk) return;
  WriteLineBytes(n, text, false);
}

bool WriteFileBytes(int n, const std::string& bytes) {
  if (n < 1 || n > kFileSlots || FileTable[n].Kind != kFileDisk) return false;
  FileTableEntry& f = FileTable[n];
  if (f.Mode == kModeInput) return false;
  Direction(f, true);
  if (f.Position < 0) f.Position = int64_t(ftello(f.Handle));
  int64_t end = f.Position + int64_t(bytes.size());
  int64_t& size = HeldDriveASize(f.Held);
  if (end > size) {
    if (!ClaimDriveASpace(size, end)) return false;
    size = end;
  }
  errno = 0;
  bool written = fwrite_unlocked(bytes.data(), 1, bytes.size(), f.Handle) == bytes.size();
  f.Position = written ? end : -1;
  return written;
}

std::string ReadFileBytes(int n, size_t count) {
  if (n < 1 || n > kFileSlots || FileTable[n].Kind != kFileDisk) return {};
  FileTableEntry& f = FileTable[n];
  Direction(f, false);
  std::string bytes;
  char chunk[4096];
  while (bytes.size() < count) {
    size_t want = std::min(sizeof chunk, count - bytes.size());
    size_t got = std::fread(chunk, 1, want, f.Handle);
    bytes.append(chunk, got);
    if (got < want) break;
  }
  std::clearerr(f.Handle);
  return bytes;
}

void ReadLineFromFile(int n, bool& waiting, Text& line) {
  line.clear();
  waiting = false;
  if (n < 1 || n > kFileSlots) return;
  FileTableEntry& f = FileTable[n];
  if (f.Kind == kFileCom) {
    Text& buffer = ComReceiveBuffer[f.Port];
    size_t end = buffer.find_first_of(u"\r\n");
    if (end == Text::npos) {
      waiting = true;
      return;
    }
    line.assign(buffer, 0, end);
    size_t after = end + ((buffer[end] == u'\r' && end + 1 < buffer.size() && buffer[end + 1] == u'\n') ? 2 : 1);
    buffer.erase(0, after);
    return;
  }
  if (f.Kind != kFileDisk) return;
  if (f.Mode == kModeOutput || f.Mode == kModeAppend) {
    RaiseError(u"File #" + NumberText(n) + u" is open for OUTPUT");
    return;
  }
  Direction(f, false);
  std::FILE* in = f.Handle;
  int c = getc_unlocked(in);
  if (c == EOF) {
    std::clearerr(in);
    RaiseError(u"Reading past the end of file #" + NumberText(n));
    return;
  }
  while (c != EOF && c != '\r' && c != '\n') {
    // A line longer than any text a program may hold is refused, not grown,
    // and left where it was (the bytes read of it, and this one, given
    // back): nothing of it is lost to the error.
    if (int64_t(line.size()) >= kMaxTextLength) {
      fseeko(in, -off_t(line.size() + 1), SEEK_CUR);
      TextLengthAllowed(kMaxTextLength + 1);
      line.clear();
      return;
    }
    line += char16_t(static_cast<unsigned char>(c));
    c = getc_unlocked(in);
  }
  if (c == '\r') {
    int next = getc_unlocked(in);
    if (next != '\n' && next != EOF) ungetc(next, in);
    c = next;
  }
  // (Only the end of the file sets the stream's flag, which EOF() and the
  // next read must not see.)
  if (c == EOF) std::clearerr(in);
}

void PrintLineTo(int n, const Text& line) {
  if (n <= 0) AddOutputLine(line);
  else WriteToFileNumber(n, line + u"\r\n");
}

void WritePrintedText(int n, Text& out, bool newline) {
  if (FileTable[n].Kind != kFileDisk) {
    if (newline) out += u"\r\n";
    return WriteToFileNumber(n, out);
  }
  WriteLineBytes(n, out, newline);
}

void FileFunction(const Text& name, ValueRecord& result) {
  if (!MatchChar(u'(')) {
    RaiseError("Expected (");
    return;
  }
  int64_t count = 0;
  bool isInput = name == u"INPUT$";
  if (isInput) {
    double value = EvalNumber();
    if (ErrorPending) return;
    count = RoundHalfAway(value);
    if (!StringLengthAllowed(count)) return;
    if (!MatchChar(u',')) {
      RaiseError("Expected , and the file number");
      return;
    }
  }
  int n = ParseOpenFileNumber();
  if (n == 0) return;
  if (!MatchChar(u')')) {
    RaiseError("Expected )");
    return;
  }
  FileFunctionOf(name, n, count, result);
}

int OpenFileNumberOfValue(double value) {
  const int n = FileNumberOfValue(value, false);
  return n != 0 && FileNumberIsOpen(n) ? n : 0;
}

void FileFunctionOf(const Text& name, int n, int64_t count, ValueRecord& result) {
  FileTableEntry& f = FileTable[n];
  if (f.Kind == kFileCom) {
    Text& buffer = ComReceiveBuffer[f.Port];
    if (name == u"EOF") MakeNumberValue(result, buffer.empty() ? 1 : 0);
    else if (name == u"LOC") MakeNumberValue(result, double(buffer.size()));
    else if (name == u"LOF") MakeNumberValue(result, 256);
    else {
      size_t take = count <= 0 ? 0 : std::min<size_t>(size_t(count), buffer.size());
      SetStringResult(result, buffer.substr(0, take));
      buffer.erase(0, take);
    }
    return;
  }
  if (name == u"EOF") {
    MakeNumberValue(result, AtEndOfFile(f) ? 1 : 0);
  } else if (name == u"LOC") {
    MakeNumberValue(result, double(ftello(f.Handle)) + 1);
  } else if (name == u"LOF") {
    // Buffered writes count: the program sees the length it has written.
    if (f.LastWasWrite) std::fflush(f.Handle);
    struct stat st {};
    MakeNumberValue(result, fstat(fileno(f.Handle), &st) == 0 ? double(st.st_size) : 0);
  } else {
    Text read;
    if (count > 0) {
      std::string bytes = ReadFileBytes(n, size_t(count));
      read.reserve(bytes.size());
      for (unsigned char b : bytes) read += char16_t(b);
    }
    SetStringResult(result, std::move(read));
  }
}

void SaveLoadDataCommand(bool save) {
  const char* usage = save ? "Use SAVE DATA fname$, address, nBytes" : "Use LOAD DATA fname$, address";
  Text name = EvalStringExpr();
  if (ErrorPending) return;
  if (!ExpectComma(BytesToText(usage))) return;
  double addressValue = EvalNumber();
  if (ErrorPending) return;
  int64_t address = RoundHalfAway(addressValue);
  int64_t count = 0;
  if (save) {
    if (!ExpectComma(BytesToText(usage))) return;
    double countValue = EvalNumber();
    if (ErrorPending) return;
    if (!CheckedRound(countValue, 0, kMaxDataBytes, "Number out of bounds", count)) return;
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  std::string path = MapDrivePath(name);
  if (ErrorPending) return;
  Text hex = HexText(address, 0);
  if (save) {
    std::string bytes;
    bytes.reserve(size_t(count));
    for (int64_t i = 0; i < count; ++i) bytes += char(PeekByte(address + i));
    if (ErrorPending) return;
    if (!ReplaceDriveAFile(path, bytes, name)) {
      if (!ErrorPending) RaiseError(u"Cannot write " + name);
      return;
    }
    LogActivity(u"SAVE DATA " + name + u": " + IntToText(count) + u" bytes from &H" + hex);
    RefreshStoragePanel();
    return;
  }
  std::FILE* in = OpenDriveAFile(path, DriveAccess::kRead, name);
  struct stat st {};
  if (in == nullptr || fstat(fileno(in), &st) != 0) {
    if (in != nullptr) std::fclose(in);
    if (!ErrorPending) RaiseError("File not found");
    return;
  }
  if (st.st_size > kMaxDataBytes) {
    std::fclose(in);
    RaiseError("Number out of bounds");
    return;
  }
  std::string bytes(size_t(st.st_size), '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
  std::fclose(in);
  // Eight bytes at a time: a number poked byte by byte passes through values
  // it cannot hold exactly and would not come back as it was saved.
  int64_t loaded = int64_t(bytes.size());
  for (int64_t k = 0; k < loaded; k += 8) {
    int run = int(std::min<int64_t>(8, loaded - k));
    uint64_t value = 0;
    for (int b = run - 1; b >= 0; --b) value = (value << 8) | static_cast<unsigned char>(bytes[size_t(k + b)]);
    if (!PokeBytesLE(address + k, value, run)) break;
  }
  if (ErrorPending) return;
  LogActivity(u"LOAD DATA " + name + u": " + IntToText(loaded) + u" bytes to &H" + hex);
}
