/*
 * Turns the command line into a DriverOptions by looking each argument up in one table, which also
 * supplies the usage text. ParseDriverOptions finds the row, takes the next argument when the row
 * wants a value, and lets the row's function store it. A row refuses a value by returning false
 * and may leave a fuller message in valueProblem. Parsing stops at the first fault, so options may
 * then be partly filled.
 */
#include "options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <iostream>

#include "board/storage/drive_space.h"

namespace {

// What a row found wrong with its value, when it says more than "bad value".
std::string valueProblem;

// The help text begins with the placeholder of the value, or with spaces when there is none,
// because DriverUsage puts it straight after the name.
struct OptionRow {
  const char* name;
  bool takesValue;
  const char* help;
  // Stores the value in the options; false refuses it. Rows without a value get an empty string.
  std::function<bool(DriverOptions&, const std::string&)> apply;
};

// A whole number from 1 to `most`; a number past it (or past what a 64-bit
// number holds) is refused with the range, never taken as the largest.
bool ParseCount(const std::string& name, const std::string& text, long long& out, long long most = LLONG_MAX) {
  char* end = nullptr;
  // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would make a
  // good number look too large.
  errno = 0;
  long long v = std::strtoll(text.c_str(), &end, 10);
  // Empty text and text with anything after the digits, such as "12x", are refused without a
  // special message, so the caller's "bad value" wording is used.
  if (text.empty() || *end != '\0') return false;
  // On overflow strtoll returns LLONG_MAX, which is not above the default limit, so only the errno
  // test catches it there. With a limit of 100, the values 0 and 101 are both refused with the
  // range.
  if (errno == ERANGE || v < 1 || v > most) {
    valueProblem = name + " must be a whole number from 1 to " + std::to_string(most) + ": " + text;
    return false;
  }
  out = v;
  return true;
}

// The table is built on the first call and then shared, so the row pointer held during parsing
// stays valid. Some rows refuse an empty value, such as --panel and --deploy, whose empty fields
// in DriverOptions mean that the option was not given.
const std::vector<OptionRow>& Rows() {
  static const std::vector<OptionRow> rows = {
      {"--input", true, "FILE  INPUT answers and keys (default: standard input)",
       [](DriverOptions& o, const std::string& v) { o.inputPath = v; return true; }},
      {"--timeout-ms", true, "N  stop the program after N ms (default 10000)",
       [](DriverOptions& o, const std::string& v) { return ParseCount("--timeout-ms", v, o.timeoutMs); }},
      {"--drive-a", true, "DIR  the folder that is drive A:",
       [](DriverOptions& o, const std::string& v) { o.driveA = v; return true; }},
      {"--board", true, "NAME  the board model (from the commands folder)",
       [](DriverOptions& o, const std::string& v) { o.board = v; return true; }},
      {"--real-time", false, "  wait in real time instead of advancing a simulated clock",
       [](DriverOptions& o, const std::string&) { o.realTime = true; return true; }},
      {"--answer-no", false, "  answer No to the run's Yes/No questions",
       [](DriverOptions& o, const std::string&) { o.answerNo = true; return true; }},
      {"--dump-pins", false, "  write the pin table after the program output",
       [](DriverOptions& o, const std::string&) { o.dumpPins = true; return true; }},
      {"--panel", true, "NAME[,ORIENTATION]  the panel chosen in the Display window before the run",
       [](DriverOptions& o, const std::string& v) { o.panel = v; return !v.empty(); }},
      {"--save-display", true, "FILE.png  the panel's picture at the end of the run",
       [](DriverOptions& o, const std::string& v) { o.saveDisplay = v; return !v.empty(); }},
      {"--net-replay", true, "FILE  replay a network log (MQTT, UDP and GET lines) to the program",
       [](DriverOptions& o, const std::string& v) { o.netReplay = v; return true; }},
      {"--net-dump", false, "  write the network and WiFi logs and the browser's replies after the output",
       [](DriverOptions& o, const std::string&) { o.netDump = true; return true; }},
      {"--drive-a-seed", true, "DIR  copy the files of DIR into drive A: before the run",
       [](DriverOptions& o, const std::string& v) { o.driveASeed = v; return true; }},
      // The budget can only be made smaller than the usual one.
      {"--drive-a-budget", true, "N  a run may add at most N bytes to drive A: (default and most 64 MB)",
       [](DriverOptions& o, const std::string& v) {
         // The upper limit is the usual budget itself, so a larger number is refused and not cut
         // down.
         return ParseCount("--drive-a-budget", v, o.driveABudget, kDriveABudget);
       }},
      {"--dump-devices", false, "  write the Activity lines, the character LCD and the WS2812 LEDs after the output",
       [](DriverOptions& o, const std::string&) { o.dumpDevices = true; return true; }},
      {"--keys-at-once", false, "  each @keys line reaches the key queue whole, as keys typed ahead",
       [](DriverOptions& o, const std::string&) { o.keysAtOnce = true; return true; }},
      {"--flash-dir", true,
       "DIR  the folder of the flash slots, VAR SAVE and the library (default: a new temporary folder, removed "
       "after the run)",
       [](DriverOptions& o, const std::string& v) { o.flashDir = v; return !v.empty(); }},
      {"--check", false, "  check the program against the board instead of running it",
       [](DriverOptions& o, const std::string&) { o.checkOnly = true; return true; }},
      {"--deploy", true, "PORT  Check and Deploy the program to the Pico on PORT (read back, then RUN)",
       [](DriverOptions& o, const std::string& v) { o.deployPort = v; return !v.empty(); }},
      {"--method", true, "xmodem|autosave  how --deploy writes the program (default xmodem)",
       [](DriverOptions& o, const std::string& v) {
         // Any other word also stores 0 here, but the next line then refuses it and parsing ends.
         o.deployMethod = v == "autosave" ? 1 : 0;
         return v == "xmodem" || v == "autosave";
       }},
  };
  return rows;
}

}  // namespace

std::string DriverUsage() {
  std::string text = "usage: run_program [options] PROGRAM.bas\n";
  for (const OptionRow& row : Rows()) text += std::string("  ") + row.name + " " + row.help + "\n";
  text +=
      "Input lines are INPUT answers (\"@@\" at the start stands for \"@\"), \"@com1 TEXT\" and\n"
      "\"@com2 TEXT\" lines sent to a port once the program waits for it, and \"@keys TEXT\" lines of\n"
      "keys typed (\\r Enter, \\n line feed, \\t Tab, \\e Esc, \\\\ backslash). Keys reach the program\n"
      "one at a time: the next once the key queue is empty and the program has since found it\n"
      "empty (an INKEY$ that gave \"\") or has run on for 10 ms of its clock (ON KEY programs),\n"
      "unless --keys-at-once is given.\n";
  return text;
}

bool ParseDriverOptions(int argc, char** argv, DriverOptions& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Searching back from position 0 can match only at the start, so this tests for the "--"
    // prefix. Everything else counts as the program's name, even "-x" with its single dash.
    if (arg.rfind("--", 0) != 0) {
      if (!options.programPath.empty()) {
        std::cerr << "run_program: only one program can be run\n" << DriverUsage();
        return false;
      }
      options.programPath = arg;
      continue;
    }
    const OptionRow* match = nullptr;
    for (const OptionRow& row : Rows())
      if (arg == row.name) match = &row;
    if (match == nullptr) {
      std::cerr << "run_program: unknown option " << arg << "\n" << DriverUsage();
      return false;
    }
    std::string value;
    if (match->takesValue) {
      if (i + 1 >= argc) {
        std::cerr << "run_program: " << arg << " needs a value\n";
        return false;
      }
      // The next argument is taken as it stands, even if it looks like an option: "--input
      // --check" reads answers from a file called "--check". Moving i on keeps the value from
      // being parsed again as an argument.
      value = argv[++i];
    }
    // The message is shared by all rows, so it is emptied before each one; the test below relies
    // on empty meaning that the row gave no reason.
    valueProblem.clear();
    if (!match->apply(options, value)) {
      if (valueProblem.empty()) valueProblem = "bad value for " + arg + ": " + value;
      std::cerr << "run_program: " << valueProblem << "\n";
      return false;
    }
  }
  // Options alone are not enough: --check and --deploy need a program too.
  if (options.programPath.empty()) {
    std::cerr << DriverUsage();
    return false;
  }
  return true;
}
