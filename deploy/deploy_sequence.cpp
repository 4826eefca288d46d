// The Check and Deploy sequence.
#include "deploy/deploy_sequence.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>

#include "board/board_list.h"
#include "board/storage/replace_file.h"
#include "deploy/checker.h"
#include "deploy/monitor.h"
#include "deploy/pico_link.h"
#include "deploy/transfers.h"
#include "interp/run/ide_link.h"
#include "interp/program/loader.h"
#include "interp/run/runctl.h"
#include "interp/statements/savedvars.h"

// Set once the choice has been resolved to a port name; an attempt refused before that leaves the
// earlier name standing.
std::string DeployPort;
// 1 selects AUTOSAVE; any other value is handled as XMODEM.
int DeployMethod = 0;
bool DeployVerify = true;
bool DeployRun = false;
// 1 to 3 name a FLASH slot and 4 means drive A:; other values save nothing.
int DeploySaveTo = 0;
int DeployLineDelay = 15;
// Rewritten by each SendPicoCommand, so it must be read before the next command is sent.
bool PromptMissed = false;
DeployWindowHooks DeployHooks;

// The row index is one less than the printed number. Rows need not be filled in order: the save
// (row 6) is done before RUN (row 5).
const char* const kDeployStepNames[kDeployStepCount] = {
    "1. Connect and identify the Pico", "2. Check the program", "3. Confirm", "4. Write it to the Pico",
    "5. Read it back and compare", "6. RUN on the Pico", "7. Also save it (flash slot / drive A:)"};

namespace {
const Text kDeployTitle = u"Vantrel - Deploy";

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](char c) { return std::toupper(static_cast<unsigned char>(c)); });
  return s;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// Texts here are one character per byte; the IDE's are UTF-16.
Text L1(const std::string& s) {
  Text t;
  // The step through unsigned char stops sign extension: byte 0xE9 becomes U+00E9 and not U+FFE9.
  for (char c : s) t += static_cast<char16_t>(static_cast<unsigned char>(c));
  return t;
}

// Gives at least one piece, even for an empty text, and a closing line feed yields an empty last
// piece: "a\n" becomes "a" and "". SendPicoCommand counts on this when it drops the first and last
// pieces.
std::vector<std::string> SplitLf(const std::string& s) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = s.find('\n', start);
    lines.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string LocalStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return buffer;
}

int Box(const std::string& text, int flags = kBoxOk) { return Ide().ShowMessageBox(L1(text), kDeployTitle, flags); }

// "1 line", "2 lines".
std::string LineCount(size_t n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); }

// The failing step: its row shows the text and the outcome keeps it.
struct Run {
  DeployOutcome outcome;
  // May be called more than once in a deployment: each call updates its row, but only the first
  // failure is kept in the outcome. A later refused save thus cannot hide an earlier cause.
  void Fail(int row, const std::string& text) {
    SetDeployStepStatus(row, text);
    if (outcome.failedRow < 0) {
      outcome.failedRow = row;
      outcome.message = text;
    }
  }
};
}  // namespace

// Events are polled even when the row is out of range or no hook is set, so each status change is
// also a point where the window's events get handled.
void SetDeployStepStatus(int row, const std::string& text) {
  if (DeployHooks.stepStatus && row >= 0 && row < kDeployStepCount) DeployHooks.stepStatus(row, text);
  DeployPollEvents();
}

// Returns what lies between the echoed command and the prompt: the received text is split at line
// feeds and its first and last pieces are dropped. "LIST ALL\nA\nB\n> " gives "A\nB". Fewer than
// three pieces give an empty answer. A timeout still returns what came in, so callers who care
// must look at PromptMissed.
std::string SendPicoCommand(const std::string& command, int ms) {
  PicoRxText.clear();
  DeploySendLine(command + "\r");
  PromptMissed = !WaitForPicoPrompt(ms);
  std::vector<std::string> lines = SplitLf(StripTerminalCodes(PicoRxText));
  std::string answer;
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    if (i > 1) answer += '\n';
    answer += lines[i];
  }
  return answer;
}

// Sends Ctrl+C twice with a pause after each, then asks for a fresh prompt with a bare carriage
// return. Takes up to about three seconds when nothing answers.
bool BreakIntoPico() {
  DeploySendLine("\x03");
  WaitWithEvents(250);
  DeploySendLine("\x03");
  WaitWithEvents(250);
  // What the breaks printed is thrown away first, so that a prompt found below is the reply to the
  // carriage return and not an older one.
  PicoRxText.clear();
  DeploySendLine("\r");
  return WaitForPicoPrompt(2500);
}

// Returns an empty string when the two fit, otherwise the reasons joined by "; " without a closing
// full stop, which the caller's message adds. Both names are compared in upper case, by the words
// they contain.
std::string DescribeBoardMismatch(const std::string& device, const std::string& boardName) {
  std::string p;
  for (char c : device)
    if (c != ' ') p += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string s = Upper(boardName);
  if (p.empty()) return "the Pico didn't say what it is (PRINT MM.DEVICE$ gave nothing)";
  auto has = [](const std::string& in, const char* what) { return in.find(what) != std::string::npos; };
  std::string out;
  // At most one firmware reason is given, as the first arm that fits wins. The last arm covers a
  // board name with none of the three words: a device holding "VGA" is then reported as different
  // firmware.
  if (has(s, "WEBMITE") && !has(p, "WEBMITE")) out += "Vantrel is set to a WebMite; ";
  else if (has(s, "HDMI") && !has(p, "HDMI")) out += "Vantrel is set to an HDMI board; ";
  else if (has(s, "VGA") && !has(p, "VGA")) out += "Vantrel is set to a VGA board; ";
  else if (!has(s, "WEBMITE") && !has(s, "HDMI") && !has(s, "VGA") &&
           (has(p, "WEBMITE") || has(p, "VGA") || has(p, "HDMI")))
    out += "the Pico runs a different firmware (" + device + "); ";
  // A device text without "2350" is taken as an RP2040. The board side needs its number written
  // out, so a board name with neither number raises no chip reason here.
  if (has(p, "2350") && has(s, "2040")) out += "the Pico is an RP2350 but Vantrel is set to RP2040; ";
  if (!has(p, "2350") && has(s, "2350")) out += "the Pico is an RP2040 but Vantrel is set to RP2350; ";
  if (has(p, "USB") && !has(s, "USB")) out += "the Pico has the USB keyboard firmware; ";
  // Each reason ends in "; ", so the last two characters are cut off.
  if (out.size() >= 2) out.resize(out.size() - 2);
  return out;
}

// Builds the key by which two lines are compared, as the Pico may list a line with other spacing
// or capitals. Blanks go and letters are raised inside quotes too: ? "Hi all" becomes
// PRINT"HIALL". Lines that differ only in these ways therefore count as equal.
std::string NormaliseListingLine(const std::string& line) {
  std::string out;
  for (char c : Upper(Trim(line)))
    if (c != ' ' && c != '\t') out += c;
  // Only a question mark that opens the line is spelled out; one after a colon stays as it is.
  if (!out.empty() && out[0] == '?') out = "PRINT" + out.substr(1);
  return out;
}

// Returns the number of lines that differ, or -1 when no usable listing came back; matching is set
// to 0 first, so it is defined in that case too. Blank lines are left out on both sides.
int VerifyOnPico(const std::string& text, int& matching) {
  matching = 0;
  // Each pair of lists runs in step: the key used for comparing and the line as written, for the
  // log. Whatever is added, joined or erased in one must be done in the other.
  std::vector<std::string> ours, oursWritten, theirs, theirsWritten;
  for (const std::string& line : SplitLf(text)) {
    std::string n = NormaliseListingLine(line);
    if (n.empty()) continue;
    ours.push_back(n);
    oursWritten.push_back(line);
  }
  const std::string listing = SendPicoCommand("LIST ALL", 30000);
  const std::string upper = Upper(listing);
  // The word ERROR counts as a refusal only in an answer of at most two lines, so a longer program
  // that itself contains ON ERROR is still compared.
  if (PromptMissed || (upper.find("ERROR") != std::string::npos && std::count(listing.begin(), listing.end(), '\n') < 2))
    return -1;
  for (const std::string& line : SplitLf(listing)) {
    std::string n = NormaliseListingLine(line);
    if (n.empty()) continue;
    theirs.push_back(n);
    theirsWritten.push_back(line);
  }
  // Long lines that the Pico broke are joined again.
  for (size_t k = 0; k < ours.size() && k < theirs.size(); ++k) {
    // Appends the next listed line while the current one is a true beginning of ours. With ours
    // "A=1:B=2" and the listing "A=1:" then "B=2", one join makes them equal. It stops as soon as
    // the text is equal, no longer a beginning, or the last one listed.
    while (theirs[k] != ours[k] && ours[k].rfind(theirs[k], 0) == 0 && k + 1 < theirs.size()) {
      theirs[k] += theirs[k + 1];
      theirsWritten[k] += theirsWritten[k + 1];
      theirs.erase(theirs.begin() + static_cast<long>(k) + 1);
      theirsWritten.erase(theirsWritten.begin() + static_cast<long>(k) + 1);
    }
  }
  WriteDeployLog("Compare: Vantrel has " + std::to_string(ours.size()) + " line(s), the Pico listed " +
                 std::to_string(theirs.size()));
  int differ = 0;
  const size_t count = std::max(ours.size(), theirs.size());
  // Lines are compared by position, so one line missing early on shifts those after it. The
  // shorter side is filled with empty strings, and since no stored key is empty, each surplus line
  // counts as differing.
  for (size_t k = 0; k < count; ++k) {
    const std::string a = k < ours.size() ? ours[k] : std::string();
    const std::string b = k < theirs.size() ? theirs[k] : std::string();
    if (a == b) {
      ++matching;
      continue;
    }
    // The log shows the first eight differences; the count goes on past them.
    if (++differ <= 8) {
      const std::string number = std::to_string(k + 1);
      WriteDeployLog("  Vantrel " + number + ": " + (k < ours.size() ? LogVisible(oursWritten[k], false) : "(nothing)"));
      WriteDeployLog("  Pico    " + number + ": " + (k < theirs.size() ? theirsWritten[k] : "(nothing)"));
    }
  }
  return differ;
}

Text CodeTextForPico(const Text& editorText) {
  // The board is sent the program as it is run here: up to the padding that
  // may end its file, each continued line joined.
  const TextView code = WithoutFilePadding(editorText);
  Text out;
  out.reserve(code.size());
  for (size_t i = 0; i < code.size(); ++i) {
    // Both CR LF and a lone CR become one line feed: "A\r\nB\rC" turns into "A\nB\nC".
    if (code[i] == u'\r') {
      out += u'\n';
      if (i + 1 < code.size() && code[i + 1] == u'\n') ++i;
    } else {
      out += code[i];
    }
  }
  while (!out.empty() && out.back() == u'\n') out.pop_back();
  // Closing line feeds are already gone here, so blank lines at the end of the editor are not
  // sent.
  return JoinContinuedLines(out);
}

// The name goes between double quotes in a SAVE command line: a quote in it would end the string
// early and a carriage return would end the command. An empty name is refused as well.
bool IsSendableName(const std::string& name) {
  if (name.empty()) return false;
  // Bytes above 127 are refused whether char is signed or not: they are either negative, so below
  // 32, or above 126.
  for (char c : name)
    if (c < 32 || c > 126 || c == '"') return false;
  return true;
}

std::string DeployLogFilePath() {
  return (std::filesystem::path(FlashFolderPath()).parent_path() / "deploy_log.txt").string();
}

void WriteDeployLogFile() {
  std::error_code ec;
  // The error code overload keeps a failure from throwing. Creating this folder also creates the
  // parents on its path.
  std::filesystem::create_directories(FlashFolderPath(), ec);
  // Replaced whole, never written through a link planted at its name.
  WriteFileReplacing(DeployLogFilePath(), DeployLogText, -1);
}

// Runs the steps in turn over one open port and returns the outcome. The two refusals at the top
// return before the log is started or a row is touched, so they leave a message but no failed row.
DeployOutcome CheckAndDeploy(const std::string& portChoice) {
  Run run;
  if (RunState != kStopped) {
    Ide().SetStatus(u"Stop the program before deploying it");
    Box("Stop the program in Vantrel first.");
    run.outcome.message = "Stop the program in Vantrel first.";
    return run.outcome;
  }
  const std::string port = PortNameFromChoice(portChoice);
  if (port.empty()) {
    Box("Choose the Pico's serial port first.");
    run.outcome.message = "Choose the Pico's serial port first.";
    return run.outcome;
  }
  DeployPort = port;
  // Remembered because the monitor must give up the port now and is started again at the end if it
  // was running.
  const bool monitorBefore = MonitorMode;
  if (MonitorMode) StopMonitoring(u"lent to Check and Deploy");

  DeployCancel = false;
  StartDeployLog();
  if (DeployHooks.clearLog) DeployHooks.clearLog();
  if (DeployHooks.fillSteps) DeployHooks.fillSteps();
  if (DeployHooks.enableButtons) DeployHooks.enableButtons(true);
  const std::string board = TextToUtf8(BoardName);
  WriteDeployLog("Vantrel Ver 1.2a Check and Deploy, " + LocalStamp());
  WriteDeployLog("Port " + port + ", method " + (DeployMethod == 1 ? "AUTOSAVE" : "XMODEM") + ", Vantrel hardware " +
                 board);

  // Kept outside the steps because the hand-over to the console after them needs both.
  bool runSent = false;
  std::string afterRun;
  // The steps are a lambda called on the spot: a return inside ends the steps only, and the
  // closing work below still releases the port, writes the log and resets the buttons.
  [&] {
    SetDeployStepStatus(0, "opening " + port + " ...");
    std::string error;
    DeploySerial = OpenPicoPort(port, error);
    if (!DeploySerial) {
      WriteDeployLog("Could not open " + port + (error.empty() ? "" : ": " + error));
      run.Fail(0, "FAILED: could not open " + port);
      Box("Could not open " + port + ".\n\nIs another program (Tera Term, MMCC, PuTTY, a Serial Monitor) using it?");
      return;
    }
    // A device without these lines is no failure; the answer only changes the log text.
    const bool lines = DeploySerial->SetLines(true, true);
    WriteDeployLog("Opened " + port + (lines ? " (115200 8N1, DTR and RTS on)" : " (115200 8N1; the device has no DTR and RTS lines)"));
    WaitWithEvents(300);

    if (!BreakIntoPico()) {
      run.Fail(0, "FAILED: no > prompt from the Pico");
      Box("The Pico on " + port + " didn't give its > prompt after Ctrl+C.\n\nIs it the right port? Is the Pico's "
          "editor open, or is it waiting at a pause?\nThe log shows what came back.");
      return;
    }
    const std::string device = Trim(SendPicoCommand("PRINT MM.DEVICE$", 3000));
    const std::string version = Trim(SendPicoCommand("PRINT MM.VER", 3000));
    WriteDeployLog("The Pico says: MM.DEVICE$ = " + device + ", MM.VER = " + version);
    const std::string mismatch = DescribeBoardMismatch(device, board);
    if (mismatch.empty()) {
      SetDeployStepStatus(0, "OK: " + device + ", MMBasic " + version);
    } else {
      // The row shows the mismatch while the question is open. Answering yes goes on with the row
      // left like this, and only another answer records a failure.
      SetDeployStepStatus(0, "MISMATCH: " + device + " " + version);
      WriteDeployLog("Hardware mismatch: " + mismatch);
      if (Box("The Pico doesn't match Vantrel's hardware:\n\nPico: " + device + " (MMBasic " + version +
                  ")\nVantrel: " + board + "\n\n" + mismatch + ".\n\nCarry on anyway?",
              kBoxYesNo | kBoxQuestion) != kAnswerYes) {
        WriteDeployLog("Stopped: hardware mismatch");
        run.Fail(0, "MISMATCH: " + device + " " + version);
        return;
      }
    }

    SetDeployStepStatus(1, "checking ...");
    // Fetched once, so the text that was checked is also the text that is sent, even if the editor
    // changes while events are handled.
    const Text editorText = Ide().GetCodeText();
    ResetProgramState();
    DeployCheckMode = 1;
    CheckProgramText(editorText);
    // Warnings alone do not hold the program back: the board runs it.
    const int problems = CheckErrorCount();
    DeployCheckMode = 0;
    if (problems >= 1) {
      WriteDeployLog("Check found " + std::to_string(problems) + " problem(s): nothing was sent");
      run.Fail(1, "FAILED: " + std::to_string(problems) + " problem(s), marked in the code");
      ShowCheckResults(false);
      return;
    }
    const Text code = CodeTextForPico(editorText);
    // Stops here because writing would replace the Pico's program with nothing.
    if (TrimBlanks(code).empty()) {
      run.Fail(1, "FAILED: the code window is empty");
      return;
    }
    // The name is settled and tested before anything is sent, so an unusable one ends the
    // deployment while the Pico's program is still untouched. A program without a file path is
    // saved as program.bas.
    std::string saveName;
    if (DeploySaveTo == 4) {
      const std::string path = Ide().ProgramFilePath();
      saveName = path.empty() ? "program.bas" : std::filesystem::path(path).filename().string();
      if (!IsSendableName(saveName)) {
        const std::string why =
            "the program's file name can't go into a SAVE command (it holds a double quote, a control character or "
            "a character outside printable ASCII)";
        WriteDeployLog("Check: " + why + ": nothing was sent");
        run.Fail(1, "FAILED: " + why);
        return;
      }
    }
    const std::string text = TextToBytes(code);
    // The closing line feeds were removed, so the last line has none and is added by hand: two
    // line feeds mean three lines.
    const size_t lineCount = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    const std::string counted = LineCount(lineCount);
    SetDeployStepStatus(1, "OK: no problems (" + counted + ", " + std::to_string(TextByteSizeCrLf(code)) + " bytes)");
    WriteDeployLog("Check: no problems, " + counted);

    // The last way out before the program in the Pico's memory is replaced.
    if (Box("Code good, deploy now?\n\n" + counted + " to " + device + " (MMBasic " + version +
                ") on " + port + ".\nThis replaces the program in the Pico's memory.",
            kBoxYesNo | kBoxQuestion) != kAnswerYes) {
      WriteDeployLog("Not deployed: cancelled at the question");
      run.Fail(2, "cancelled");
      return;
    }
    SetDeployStepStatus(2, "OK");

    SetDeployStepStatus(3, "sending ...");
    const bool written = DeployMethod == 1 ? AutosaveToPico(text) : XmodemToPico(text);
    if (!written) {
      WriteDeployLog("Write failed");
      run.Fail(3, "FAILED (see the log)");
      // Tries to bring the Pico back to its prompt after a broken-off transfer; pointless when the
      // port itself has failed.
      if (!DeployPortFailed) BreakIntoPico();
      Box(std::string("Writing the program failed. The log shows what happened.") +
          (DeployMethod == 1 ? "" : "\n\nYou could try the AUTOSAVE method instead."));
      return;
    }
    SetDeployStepStatus(3, "OK");

    // Starts at 0 so that with the read-back switched off, saving and RUN still go ahead. Any
    // other value, -1 included, blocks both.
    int differ = 0;
    if (DeployVerify) {
      SetDeployStepStatus(4, "LIST ALL ...");
      int matching = 0;
      differ = VerifyOnPico(text, matching);
      if (differ < 0) run.Fail(4, "FAILED: no listing came back");
      else if (differ > 0)
        run.Fail(4, std::to_string(differ) + " line(s) differ, " + std::to_string(matching) + " match (see the log)");
      else SetDeployStepStatus(4, matching == 1 ? "OK: the 1 line matches" : "OK: all " + LineCount(size_t(matching)) + " match");
    } else {
      SetDeployStepStatus(4, "skipped");
    }

    if (differ == 0 && DeploySaveTo >= 1 && DeploySaveTo <= 3) {
      const std::string slot = std::to_string(DeploySaveTo);
      const std::string answer = Trim(SendPicoCommand("FLASH OVERWRITE " + slot, 8000));
      WriteDeployLog("FLASH OVERWRITE " + slot + ": " + answer);
      if (Upper(answer).find("ERROR") != std::string::npos) run.Fail(6, "FAILED: " + answer);
      else SetDeployStepStatus(6, "OK: saved in FLASH slot " + slot);
    } else if (differ == 0 && DeploySaveTo == 4) {
      // The drive is chosen first because SAVE is given a bare file name. Both answers are joined
      // below, so an error in either one fails the row.
      std::string answer = Trim(SendPicoCommand("DRIVE \"A:\"", 3000));
      const std::string saved = Trim(SendPicoCommand("SAVE \"" + saveName + "\"", 8000));
      answer = Trim(answer.empty() ? saved : answer + "\n" + saved);
      WriteDeployLog("SAVE \"" + saveName + "\" on A: " + answer);
      if (Upper(answer).find("ERROR") != std::string::npos) run.Fail(6, "FAILED: " + answer);
      else SetDeployStepStatus(6, "OK: saved as A:/" + saveName);
    } else {
      SetDeployStepStatus(6, DeploySaveTo >= 1 && DeploySaveTo <= 4 ? "not saved: the read-back didn't match"
                                                                    : "not asked for");
    }

    // Comes after the save, since a running program would keep the prompt from returning. A
    // refused save does not stop it, because only the read-back is tested.
    if (differ == 0 && DeployRun) {
      PicoRxText.clear();
      // Sent directly and not through SendPicoCommand, which would wait for a prompt. The output
      // of the first 1.5 seconds is kept for the console.
      DeploySendLine("RUN\r");
      WaitWithEvents(1500);
      afterRun = PicoRxText;
      runSent = true;
      SetDeployStepStatus(5, "started: watch it in the console (Monitor real-world device)");
    } else {
      SetDeployStepStatus(5, DeployRun ? "not started: the read-back didn't match" : "not asked for");
    }

    if (differ != 0) {
      Ide().SetStatus(L1("Deployed to " + port + ", but the read-back differs: see the Deploy log"));
      WriteDeployLog("Deployed, but the read-back differs");
    } else {
      Ide().SetStatus(L1("Deployed to " + device + " on " + port));
      WriteDeployLog("Deployed");
      run.outcome.deployed = run.outcome.failedRow < 0;  // a refused save is no success
    }
  }();

  FlushDeployRx();
  // Only a started program is handed over with its port still open; after a cancel or a port
  // failure the port is closed instead.
  if (DeploySerial && runSent && !DeployCancel && !DeployPortFailed) {
    WriteDeployLog("Handing " + port + " to the console (Monitor real-world device)");
    // The early output is shown only if the monitor took over, so that the console does not miss
    // the program's first lines.
    if (StartRealPicoMonitor(std::move(DeploySerial))) ShowRealPicoOutput(afterRun);
    DeploySerial.reset();
  } else if (DeploySerial) {
    DeploySerial.reset();
    WriteDeployLog("Closed " + port);
  }
  // Must come after the port was released above. It has no open port to pass on, hence the null.
  if (monitorBefore && !MonitorMode && !port.empty()) StartRealPicoMonitor(nullptr);
  if (DeployCancel) WriteDeployLog("(Cancel was pressed)");
  // Covers a port that failed without any step noticing: the outcome is turned into a failure
  // although no row is marked.
  if (DeployPortFailed && run.outcome.failedRow < 0) {
    run.outcome.deployed = false;
    run.outcome.message = "the port stopped working";
  }
  // Written this late so that the file also holds the closing lines and the note about Cancel.
  WriteDeployLogFile();
  if (DeployHooks.enableButtons) DeployHooks.enableButtons(false);
  return run.outcome;
}
