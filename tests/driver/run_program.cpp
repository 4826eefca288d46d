// Headless driver: runs one program through the real run control and writes
// each console line to standard output as it is printed, the final status to
// standard error. RUN "file" and CHAIN go on as in the IDE's main loop.
// Exit status: 0 finished, 1 run error (or the input could not be read),
// 2 time-out (or input ran out).
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <thread>
#include <vector>

#include "board/services.h"
#include "board/storage/drive_walk.h"
#include "deploy/services.h"
#include "deploy/checker.h"
#include "interp/statements/console_io.h"
#include "interp/run/console_model.h"
#include "interp/run/ide_link.h"
#include "interp/run/program_stack.h"
#include "interp/run/runctl.h"
#include "interp/statements/savedvars.h"
#include "interp/values/variables.h"
#include "media/display/panel.h"
#include "net_driver.h"
#include "deploy_driver.h"
#include "device_dump.h"
#include "options.h"
#include "png_file.h"

namespace {

// The monotonic clock in ms; the coarse reading is cheaper and lags by at
// most its resolution (a few ms).
long long ClockMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

long long WallMs() { return ClockMs(CLOCK_MONOTONIC); }
long long CoarseWallMs() { return ClockMs(CLOCK_MONOTONIC_COARSE); }

// The IDE as the driver sees it: each console line goes to standard output as
// soon as the next one starts (until then an INPUT answer or a PRINT @ may
// still complete it), so what was printed before a CLS, an error, a crash or
// a time-out is kept. A PRINT @ that rewrites an earlier row writes the row
// again as it now reads.
class DriverLink : public IdeLink {
 public:
  Text program;
  std::string programPath;
  TextEncoding programEncoding = TextEncoding::kUtf8;
  Text lastStatus;
  bool answerNo = false;
  long long timeoutMs = 0;
  long long simStart = 0;
  long long wallStart = 0;
  bool timedOut = false;
  // The console's last line, not written yet: its last row, the rows before
  // it written already (only the last row can still change), or the line's
  // text as the program sent it (which no row change touches).
  Text lastLine;
  bool haveLastLine = false;
  bool lastLineSent = false;

  // Long stretches of work inside a statement (a FUNCTION that loops) come
  // back here, as the IDE's window events do: the time-out is enforced from
  // here too, scripted keys are typed (a FUNCTION that waits for INKEY$ gets
  // them), and an INPUT inside a FUNCTION gets its answer from here.
  void ServeEvents() override {
    if (CheckTimeout()) return;
    if (feedKeys) feedKeys();
    if (RunState == kWaitingInput && answerInput) answerInput();
  }
  bool PumpBringsAnswers() override { return true; }
  // Gives the INPUT that waits its answer, and types the keys due (both set
  // by the driver's main).
  std::function<void()> answerInput;
  std::function<void()> feedKeys;
  // The input ran out while an INPUT waited, or could not be read.
  bool inputRanOut = false;
  bool inputFailed = false;
  bool HasBreakpoints() override { return false; }
  bool ConsoleIsTerminal() override { return false; }
  bool CheckTimeout();
  // Whether the time-out has passed, by either clock, whatever the run does.
  bool TimePassed() const;
  Text TimeOutStatus() const { return u"Stopped: time-out after " + IntToText(timeoutMs) + u" ms"; }

  // The step test comes before a statement, in a time slice or a FUNCTION,
  // whenever the clock thread has asked the run loop again. A slice of slow
  // statements on the simulated clock can last far beyond the time-out (its
  // clock stands still while it runs), so the time-out also ends a run here,
  // as a finished step would pause it. Reading even the coarse clock costs
  // about as much as a short statement, so it is read only once a clock
  // thread has said that a few ms have passed since the last reading: a flag
  // costs the statement loop nothing, and slow statements are checked after
  // each one.
  int StepMode() override {
    if (!ClockDue.load(std::memory_order_relaxed)) return 0;
    ClockDue.store(false, std::memory_order_relaxed);
    return CoarseWallMs() - wallStart > timeoutMs ? 1 : 0;
  }
  bool StepFinished() override { return CheckTimeout(); }
  // Set every kClockTickMs by the clock thread (StartClockThread).
  static inline std::atomic<bool> ClockDue{true};
  static constexpr int kClockTickMs = 2;
  static void StartClockThread() {
    std::thread([] {
      for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kClockTickMs));
        ClockDue.store(true, std::memory_order_relaxed);
        AskRunLoopAgain();
      }
    }).detach();
  }

  // The output is what the program printed: a line folded into rows is one
  // line, and a line's text as sent (carriage returns and backspaces kept).
  // A folded line's rows go out as the next one starts, so a line of
  // millions of characters is never held whole nor written at once at the
  // end of the run.
  void ConsoleLineAppended(const Text& line, bool) override {
    if (haveLastLine && ConsoleRowContinues()) {
      if (!lastLineSent) {
        std::cout << TextToBytes(lastLine);
        lastLine = line;
      }
      return;
    }
    WriteLastLine();
    const Text& sent = ConsoleLineSent();
    lastLineSent = !sent.empty();
    lastLine = lastLineSent ? sent : line;
    haveLastLine = true;
  }
  void ConsoleLineChanged(int row, const Text& line) override {
    if (haveLastLine && row == ConsoleLineCount() - 1) {
      lastLine = line;
      lastLineSent = false;
    } else {
      WriteLine(line);
    }
  }
  void WriteLastLine() {
    if (haveLastLine) WriteLine(lastLine);
    haveLastLine = false;
  }
  void SetStatus(const Text& text) override { lastStatus = text; }
  Text GetCodeText() override { return program; }
  // RUN "file" and CHAIN put the new program where the code window would be.
  bool LoadProgramIntoEditor(const Text& text, const std::string& path, TextEncoding encoding) override {
    program = text;
    programPath = path;
    programEncoding = encoding;
    return true;
  }
  std::string ProgramFilePath() override { return programPath; }
  TextEncoding ProgramEncoding() override { return programEncoding; }
  int ShowMessageBox(const Text& text, const Text& title, int flags) override {
    if ((flags & 0xF) == kBoxYesNo) return answerNo ? kAnswerNo : kAnswerYes;
    return kAnswerOk;
  }
  static void WriteLine(const Text& line) { std::cout << TextToBytes(line) << std::endl; }
};

// The answers' file (or standard input), read a piece at a time: each wait
// for more is at most a slice long and the time-out is asked between
// pieces, so neither a line without an end (/dev/zero, a file of 4 GB) nor a
// pipe that never writes holds the run past its time-out. Of a line, no
// more than the console takes of an answer is kept; the rest is passed over.
class AnswerSource {
 public:
  enum class Read { kLine, kEnd, kTimeUp, kFailed };

  // timeUp says whether the run's time-out has passed.
  AnswerSource(int fd, std::string name, std::function<bool()> timeUp)
      : fd_(fd), name_(std::move(name)), timeUp_(std::move(timeUp)), buffer_(kPiece) {}

  // The next line, without its end: kLine (also for a last line without an
  // end), kEnd when nothing is left, kTimeUp, or kFailed when the input
  // cannot be read (Problem() says why).
  Read NextLine(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
      if (at_ == end_) {
        const Read filled = Fill();
        if (filled == Read::kEnd) return any ? Read::kLine : Read::kEnd;
        if (filled != Read::kLine) return filled;
      }
      any = true;
      const char* start = buffer_.data() + at_;
      const void* lf = std::memchr(start, '\n', end_ - at_);
      const size_t length = lf ? size_t(static_cast<const char*>(lf) - start) : end_ - at_;
      const size_t room = size_t(kLongestConsoleAnswer) - std::min(line.size(), size_t(kLongestConsoleAnswer));
      line.append(start, std::min(length, room));
      at_ += length;
      if (lf) {
        ++at_;
        return Read::kLine;
      }
    }
  }
  const std::string& Problem() const { return problem_; }

 private:
  static constexpr size_t kPiece = 64 * 1024;
  static constexpr int kSliceMs = 20;

  // More bytes into the empty buffer: kLine when some came.
  Read Fill() {
    at_ = end_ = 0;
    for (;;) {
      if (timeUp_()) return Read::kTimeUp;
      pollfd ready{fd_, POLLIN, 0};
      const int polled = ::poll(&ready, 1, kSliceMs);
      if (polled == 0 || (polled < 0 && errno == EINTR)) continue;
      const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
      if (got > 0) {
        end_ = size_t(got);
        return Read::kLine;
      }
      if (got == 0) return Read::kEnd;
      if (errno == EINTR || errno == EAGAIN) continue;
      problem_ = "run_program: cannot read " + name_ + ": " + std::strerror(errno);
      return Read::kFailed;
    }
  }

  int fd_;
  std::string name_;
  std::function<bool()> timeUp_;
  std::vector<char> buffer_;
  size_t at_ = 0, end_ = 0;
  std::string problem_;
};

// Answers and keys, one line at a time.
class InputFeed {
 public:
  explicit InputFeed(AnswerSource& in) : in_(in) {}

  // Scripted keys go to the program one at a time unless keysAtOnce; the
  // wait for the first counts from now.
  void Begin(bool keysAtOnce) {
    keysAtOnce_ = keysAtOnce;
    MarkKeyGiven();
  }

  // Moves "@keys" lines that come next to the keys still to type, and
  // "@com1" / "@com2" lines into that port (as typed in the Serial Terminal
  // with Add CR) once the program waits: for a line from it, or in a PAUSE
  // while it has the port open. Then types the next key when it is due.
  void FeedKeys() {
    TakeKeyLines();
    TypeNextKey();
  }
  // The next answer; false when there is none: the input has run out, the
  // time-out came while it was read, or it cannot be read (TimeUp() and
  // Problem() tell the last two).
  bool NextAnswer(Text& answer) {
    TakeKeyLines();
    if (!Peek()) return false;
    answer = next_.rfind(u"@@", 0) == 0 ? next_.substr(1) : next_;
    haveNext_ = false;
    return true;
  }
  bool TimeUp() const { return last_ == AnswerSource::Read::kTimeUp; }
  // Why the input could not be read (empty when it could).
  std::string Problem() const { return last_ == AnswerSource::Read::kFailed ? in_.Problem() : std::string(); }

 private:
  // Simulated time after which a key is typed even though no INKEY$ found
  // the queue empty: an ON KEY routine takes keys without ever doing so.
  static constexpr int64_t kKeyGapMs = 10;

  void MarkKeyGiven() {
    readsAtKey_ = EmptyKeyReads;
    keyGivenMs_ = MsClock();
  }
  // A program that empties its key buffer before it waits for a key (DO
  // WHILE INKEY$ <> "" : LOOP) would lose keys typed all at once: the next
  // key comes only once the queue is empty and the program has since found
  // it empty or run on a while.
  void TypeNextKey() {
    if (keys_.empty() || !KeyQueue.empty()) return;
    if (EmptyKeyReads == readsAtKey_ && MsClock() - keyGivenMs_ < kKeyGapMs) return;
    KeyQueue += keys_.front();
    keys_.erase(0, 1);
    MarkKeyGiven();
  }
  void TakeKeyLines() {
    while (Peek()) {
      if (next_.rfind(u"@keys ", 0) == 0) {
        if (keysAtOnce_) KeyQueue += Unescape(TextView(next_).substr(6));
        else keys_ += Unescape(TextView(next_).substr(6));
      } else if (next_.rfind(u"@com", 0) == 0 && next_.size() >= 6 && (next_[4] == u'1' || next_[4] == u'2') &&
                 next_[5] == u' ') {
        int port = next_[4] - u'0';
        bool waiting = ComLineAwaited == port || (RunState == kTimedWait && ComPortFile[port] != 0);
        if (!waiting) return;
        SerialTerminalSendText(port, Unescape(TextView(next_).substr(6)), true);
        haveNext_ = false;
        return;  // one line per wait, so the program reads them one by one
      } else {
        return;
      }
      haveNext_ = false;
    }
  }
  bool Peek() {
    if (haveNext_) return true;
    // Once it has ended, failed or timed out, the input is not read again.
    if (last_ != AnswerSource::Read::kLine) return false;
    std::string line;
    last_ = in_.NextLine(line);
    if (last_ != AnswerSource::Read::kLine) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    next_ = BytesToText(line);
    haveNext_ = true;
    return true;
  }
  static Text Unescape(TextView t) {
    Text out;
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i] != u'\\' || i + 1 == t.size()) {
        out += t[i];
        continue;
      }
      char16_t c = t[++i];
      out += c == u'r' ? u'\r' : c == u'n' ? u'\n' : c == u'e' ? char16_t(27) : c == u't' ? u'\t' : c;
    }
    return out;
  }
  AnswerSource& in_;
  AnswerSource::Read last_ = AnswerSource::Read::kLine;
  Text next_;
  bool haveNext_ = false;
  bool keysAtOnce_ = false;
  Text keys_;                // scripted keys not typed yet
  uint64_t readsAtKey_ = 0;  // EmptyKeyReads when the last key was typed
  int64_t keyGivenMs_ = 0;   // and the time
};

bool DriverLink::CheckTimeout() {
  // The time-out runs from the start, through the program's preparation.
  if (timedOut || (RunState == kStopped && !PreparingProgram)) return timedOut;
  if (TimePassed()) {
    timedOut = true;
    StopRunningProgram(TimeOutStatus());
  }
  return timedOut;
}

bool DriverLink::TimePassed() const { return MsClock() - simStart > timeoutMs || WallMs() - wallStart > timeoutMs; }

bool dumpPins = false;
std::string saveDisplay;
bool netDump = false;
bool dumpDevices = false;

DriverLink* theLink = nullptr;

int Finish(int code, const Text& status) {
  theLink->WriteLastLine();
  if (dumpPins) std::cout << TextToBytes(DumpPinTable());
  if (netDump) WriteNetDump(std::cout);
  if (dumpDevices) WriteDeviceDump(std::cout);
  if (!SerialTerminalLines().empty()) {
    std::cout << "--- Serial Terminal ---\n";
    for (const Text& line : SerialTerminalLines()) std::cout << TextToBytes(line) << '\n';
  }
  std::cout.flush();
  std::string reason;
  if (!saveDisplay.empty() && !WritePicturePng(saveDisplay, PanelPicture, reason))
    std::cerr << "run_program: no picture saved: " << reason << std::endl;
  std::cerr << TextToBytes(status) << std::endl;
  return code;
}

// The panel as the Display window's two choosers would set it.
bool ChoosePanel(const std::string& choice) {
  size_t comma = choice.find(',');
  Text name = UpperCase(TrimSpaces(BytesToText(choice.substr(0, comma))));
  Text orientation = comma == std::string::npos ? Text(u"LANDSCAPE") : BytesToText(choice.substr(comma + 1));
  int width, height;
  bool monochrome;
  if (!FindPanel(name, width, height, monochrome)) return false;
  ConfigureDisplayPanel(name, orientation);
  return true;
}

// Starts a run: the first, or the one a RUN "file" or CHAIN left for the main
// loop. False when the program could not start, with the reason in status.
bool StartRun(DriverLink& link, bool deferred, Text& status) {
  LastEndStatus.clear();
  link.lastStatus.clear();
  if (deferred) RunDeferredAction();
  else RunProgram();
  if (RunState != kStopped) return true;
  status = LastEndStatus.empty() ? link.lastStatus : LastEndStatus;
  return false;
}

// The --input file opened without waiting: a pipe or socket would hold the
// run before it starts until some writer came, so it is refused by name;
// a regular file or a device such as /dev/null is read (what cannot be read
// ends the run when an answer is read). Closed, with the problem written,
// when it cannot be used.
UniqueFd OpenInputFile(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!fd || ::fstat(fd.Get(), &st) != 0) {
    std::cerr << "run_program: cannot read " << path << std::endl;
    return UniqueFd();
  }
  if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
    std::cerr << "run_program: --input " << path
              << " is a pipe or socket: give a regular file (or pipe the answers into standard input)" << std::endl;
    return UniqueFd();
  }
  ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Drive A: must be a folder that is there: a missing one would only show
// later as files that cannot be opened.
bool DriveAFolderUsable(const std::string& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  const bool exists = std::filesystem::exists(folder, ec);
  std::cerr << "run_program: the drive A: folder " << folder << (exists ? " is not a folder" : " does not exist")
            << std::endl;
  return false;
}

// The folder of the flash slots, VAR SAVE and the library for one run: the
// folder --flash-dir names (or VANTREL_FLASH_DIR), else a new temporary
// folder, removed with all in it when the driver ends, so that two runs never
// see each other's saved data and nothing is written to the user's settings
// folder.
class RunFlashFolder {
 public:
  RunFlashFolder() = default;
  RunFlashFolder(const RunFlashFolder&) = delete;
  RunFlashFolder& operator=(const RunFlashFolder&) = delete;
  ~RunFlashFolder() {
    std::error_code ec;
    if (!temporary_.empty()) std::filesystem::remove_all(temporary_, ec);
  }

  // False, with the problem written, when no folder can be had.
  bool Choose(const std::string& named) {
    std::error_code ec;
    if (!named.empty()) {
      std::filesystem::create_directories(named, ec);
      if (!std::filesystem::is_directory(named, ec)) {
        std::cerr << "run_program: the flash folder " << named << " is not a folder" << std::endl;
        return false;
      }
      ::setenv("VANTREL_FLASH_DIR", named.c_str(), 1);
      return true;
    }
    if (const char* given = std::getenv("VANTREL_FLASH_DIR"); given != nullptr && *given != '\0') return true;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "vantrel_run_XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) {
      std::cerr << "run_program: cannot make a temporary flash folder" << std::endl;
      return false;
    }
    temporary_ = pattern;
    // The deploy log goes beside the flash folder, so into the temporary one too.
    SetFlashFolder(temporary_ + "/Flash");
    return true;
  }

 private:
  std::string temporary_;
};

}  // namespace

int DriverMain(int argc, char** argv) {
  DriverOptions options;
  if (!ParseDriverOptions(argc, argv, options)) return 64;

  bool ok = false;
  Text program = ReadTextFile(options.programPath, ok);
  if (!ok) {
    std::cerr << TextToBytes(UnreadableFileMessage(options.programPath, BytesToText(options.programPath)))
              << std::endl;
    return 66;
  }
  RunFlashFolder flash;
  if (!flash.Choose(options.flashDir)) return 66;
  DriverLink link;
  link.program = program;
  link.programPath = options.programPath;
  theLink = &link;
  link.answerNo = options.answerNo;
  SetIdeLink(&link);
  if (!options.driveA.empty() && !DriveAFolderUsable(options.driveA)) return 66;
  // Found at the end of the run, a pipe would hold the driver or lose the
  // picture: it is refused before the run starts.
  if (!options.saveDisplay.empty() && NotRegularFile(options.saveDisplay)) {
    std::cerr << "run_program: --save-display " << options.saveDisplay << " is not a regular file" << std::endl;
    return 64;
  }
  if (!options.driveA.empty()) DriveAPath = options.driveA;
  if (options.driveABudget > 0) DriveABudget = options.driveABudget;
  dumpPins = options.dumpPins;
  saveDisplay = options.saveDisplay;
  netDump = options.netDump;
  dumpDevices = options.dumpDevices;
  if (dumpDevices) RecordActivityLines();
  if (!options.driveASeed.empty() && !SeedDriveA(options.driveASeed, options.programPath, options.driveA)) {
    std::cerr << "run_program: cannot copy " << options.driveASeed << " to drive A:" << std::endl;
    return 66;
  }
  RecordBrowserReplies();
  ReadBoardList();
  if (!options.board.empty()) {
    if (!SelectBoardByName(BytesToText(options.board))) {
      std::cerr << "run_program: no board model called " << options.board << std::endl;
      return 64;
    }
  }
  if (!options.panel.empty() && !ChoosePanel(options.panel)) {
    std::cerr << "run_program: no panel called " << options.panel << std::endl;
    return 64;
  }
  if (!options.deployPort.empty()) return RunDriverDeploy(argc, argv, options);
  if (options.checkOnly) {
    for (const Text& line : RunCheckOnly(program)) std::cout << TextToBytes(line) << '\n';
    return 0;
  }

  UniqueFd inputFile;
  if (!options.inputPath.empty()) {
    inputFile = OpenInputFile(options.inputPath);
    if (!inputFile) return 66;
  }
  AnswerSource answers(inputFile ? inputFile.Get() : STDIN_FILENO,
                       inputFile ? "--input " + options.inputPath : std::string("standard input"),
                       [&link] { return link.TimePassed(); });
  InputFeed feed(answers);

  if (!options.realTime) UseSimulatedClock(0);
  link.timeoutMs = options.timeoutMs;
  link.simStart = MsClock();
  link.wallStart = WallMs();
  DriverLink::StartClockThread();

  if (!options.netReplay.empty() && !StartDriverReplay(options.netReplay, options.programPath)) return 66;
  // An INPUT's answer: the next line, or the end of the run when there is
  // none: the time-out that came while it was read, an input that cannot be
  // read, or one that has run out.
  const auto answerInput = [&feed, &link] {
    Text answer;
    if (!feed.NextAnswer(answer)) {
      if (feed.TimeUp()) {
        link.CheckTimeout();
      } else if (!feed.Problem().empty()) {
        link.inputFailed = true;
        StopRunningProgram(BytesToText(feed.Problem()));
      } else {
        link.inputRanOut = true;
        StopRunningProgram(u"Stopped: no more input for INPUT");
      }
      return;
    }
    SubmitConsoleInput(answer);
    feed.FeedKeys();
  };
  link.answerInput = answerInput;
  link.feedKeys = [&feed] { feed.FeedKeys(); };
  Text startProblem;
  feed.Begin(options.keysAtOnce);
  if (!StartRun(link, false, startProblem)) return Finish(link.timedOut ? 2 : 1, startProblem);
  feed.FeedKeys();
  for (;;) {
    if (RunState == kStopped) {
      // A RUN "file" or CHAIN stopped this run and left the next for the
      // main loop; other deferred work (EDIT, a restart) ends the run here.
      if (DeferredAction == kDeferNone) break;
      if (DeferredAction != kDeferRun) {
        const Text status = LastEndStatus;
        RunDeferredAction();
        LastEndStatus = status;
        break;
      }
      // The time-out counts across restarts: a program that runs or chains
      // itself would otherwise start again for ever.
      if (link.TimePassed()) {
        link.timedOut = true;
        return Finish(2, link.TimeOutStatus());
      }
      if (!StartRun(link, true, startProblem)) return Finish(link.timedOut ? 2 : 1, startProblem);
      continue;
    }
    if (Paused) {
      StopRunningProgram(u"Stopped");
      break;
    }
    if (RunState == kWaitingInput) {
      answerInput();
      if (link.inputFailed) return Finish(1, LastEndStatus);
      if (link.inputRanOut) return Finish(2, LastEndStatus);
      continue;
    }
    DriverNetTick();
    if (WatchdogDeadline != 0) CheckWatchdog();
    if (RunState == kStopped) continue;
    RunTimeSlice();
    feed.FeedKeys();
    // The simulated clock moves 1 ms per slice of statements, and through a
    // timed wait in steps of at most 5 ms (as the main loop wakes).
    if (RunState == kTimedWait) {
      long long gap = WaitUntil - MsClock();
      if (options.realTime) {
        std::this_thread::sleep_for(std::chrono::milliseconds(gap > 5 ? 5 : (gap > 0 ? gap : 0)));
      } else {
        AdvanceSimulatedClock(gap > 5 ? 5 : (gap > 0 ? gap : 1));
      }
    } else if (!options.realTime) {
      AdvanceSimulatedClock(kSimulatedSliceMs);
    }
    if (link.CheckTimeout()) return Finish(2, LastEndStatus);
  }
  if (link.inputFailed) return Finish(1, LastEndStatus);
  if (link.timedOut || link.inputRanOut) return Finish(2, LastEndStatus);
  const Text status = LastEndStatus;
  int code = status.rfind(u"Error", 0) == 0 ? 1 : 0;
  return Finish(code, status);
}

// Programs run on a thread with the stack the IDE gives them.
int main(int argc, char** argv) {
  return RunWithProgramStack([argc, argv] { return DriverMain(argc, argv); });
}
