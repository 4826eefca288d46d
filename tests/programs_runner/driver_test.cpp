// The headless driver itself: what reaches standard output when a program
// clears the console, fails or runs out of time, and how it follows RUN
// "file" and CHAIN onto programs on drive A:.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "programs_runner/driver_run.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

using namespace driver_run;

TEST(DriverOutput, LinesPrintedBeforeAnEndAreKept) {
  struct Case {
    const char* name;
    std::string program;
    std::string options;
    std::string out;
    std::string status;
    int code;
  };
  const Case cases[] = {
      {"CLS clears the window, not the record", "PRINT \"before\"\nCLS\nPRINT \"after\"\n", "",
       "before\nafter\n", "Program finished", 0},
      {"an error", "PRINT \"one\"\nCLS\nx = 1 / 0\n", "", "one\n", "Error in line 3: Divide by zero", 1},
      {"a time-out", "PRINT \"spin\"\nCLS\nDO\nLOOP\n", "--timeout-ms 200", "spin\n",
       "Stopped: time-out after 200 ms", 2},
      {"a row PRINT @ rewrites", "PRINT \"ab\"\nPRINT \"cd\"\nPRINT @(0, 0) \"X\"\n", "", "ab\nXb\ncd\n",
       "Program finished", 0},
  };
  for (const Case& c : cases) {
    DriverResult r = RunDriver(c.program, {}, c.options);
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.code, c.code) << c.name;
  }
}

// A driver copied where none of the sound modules is: what needs one fails
// with an error that names it, and the rest of the program's sound plays.
TEST(DriverOutput, AMissingSoundModuleIsNamedInTheError) {
  const fs::path alone = fs::temp_directory_path() / ("vantrel_driver_alone_" + std::to_string(getpid()));
  fs::remove_all(alone);
  fs::create_directories(alone / "bin");
  fs::copy_file(BinaryPath("tests/run_program"), alone / "bin" / "run_program");
  const std::string driver = (alone / "bin" / "run_program").string();
  const std::map<std::string, std::string> files = {
      {"a.mp3", "x"}, {"a.flac", "x"}, {"a.mod", "x"}, {"a.mid", "x"}};
  struct Case {
    std::string program;
    std::string status;
  };
  const Case cases[] = {
      {"PLAY MP3 \"a.mp3\"\n",
       "Error in line 1: PLAY MP3: the MP3 decoder couldn't be loaded (libvantrel_mp3.so is not installed)"},
      {"PLAY FLAC \"a\"\n",
       "Error in line 1: PLAY FLAC: the FLAC decoder couldn't be loaded (libvantrel_flac.so is not installed)"},
      {"PLAY MODFILE \"a\"\n",
       "Error in line 1: PLAY MODFILE: the module player couldn't be loaded (libvantrel_modplug.so is not installed)"},
      {"PLAY MIDIFILE \"a\"\n",
       "Error in line 1: PLAY MIDIFILE: the MIDI synth couldn't be loaded (libvantrel_fluidsynth.so is not installed)"},
      {"PLAY MIDI\n",
       "Error in line 1: PLAY MIDI: the MIDI synth couldn't be loaded (libvantrel_fluidsynth.so is not installed)"},
      {"PLAY TONE 440, 440, 10\nPAUSE 20\nPRINT MM.INFO(SOUND)\n", "Program finished"},
  };
  for (const Case& c : cases) {
    // On a board that has every PLAY form.
    DriverResult r = RunDriver(c.program, files, "--board PicoMiteRP2350", driver);
    EXPECT_EQ(r.status, c.status) << c.program;
  }
  fs::remove_all(alone);
}

TEST(DriverOutput, RunAndChainGoOnToTheNamedProgram) {
  // RUN starts the next program afresh; CHAIN keeps the variables.
  DriverResult r = RunDriver("n = 7\nPRINT \"first\"\nRUN \"second\"\nPRINT \"never\"\n",
                             {{"second.bas", "PRINT \"second\"; n\nCHAIN \"third.bas\"\n"},
                              {"third.bas", "n = n + 1\nPRINT \"third\"; n\n"}});
  EXPECT_EQ(r.out, "first\nsecond 0\nthird 1\n");
  EXPECT_EQ(r.status, "Program finished");
  EXPECT_EQ(r.code, 0);

  r = RunDriver("n = 7\nCHAIN \"next\", \"arg\"\n", {{"next.bas", "PRINT n; \" \"; MM.CMDLINE$\n"}});
  EXPECT_EQ(r.out, " 7 arg\n");
  EXPECT_EQ(r.status, "Program finished");

  // A file larger than any program is named as such, not as missing.
  r = RunDriver("RUN \"big\"\n", {{"big.bas", std::string(16 * 1024 * 1024 + 1, ' ')}});
  EXPECT_EQ(r.status, "Error in line 1: File too large: big.bas (at most 16777216 bytes)");

  // A chained program that cannot start ends the run with its error.
  r = RunDriver("PRINT \"a\"\nRUN \"bad\"\n", {{"bad.bas", "PRINT \"b\"\nLOOP\n"}});
  EXPECT_EQ(r.out, "a\n");
  EXPECT_EQ(r.status, "Error in line 2: LOOP without DO");
  EXPECT_EQ(r.code, 1);
}

TEST(DriverOutput, TimeOutAppliesWhileAProgramIsPrepared) {
  // Blocks to prepare up to nearly the most characters a program may have
  // (a quarter of a second here), then a few hundred statements run before
  // the output: the time-out, counted from the start, has passed by the
  // first time a running program looks at the clock, if not during the
  // preparation itself.
  std::string program = "FOR i = 1 TO 100 : NEXT\nPRINT \"started\"\nEND\n";
  const std::string blocks = "IF x THEN : IF y THEN : IF z THEN : ENDIF : ENDIF : ENDIF\n";
  while (program.size() + blocks.size() < 1024 * 1024) program += blocks;
  DriverResult r = RunDriver(program, {}, "--timeout-ms 5");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, "Stopped: time-out after 5 ms");
  EXPECT_EQ(r.code, 2);
}

TEST(DriverOutput, TimeOutCountsAcrossRestarts) {
  // Each program starts itself again at once, for ever.
  const std::string programs[] = {"PRINT \"again\"\nRUN\n", "n = n + 1\nCHAIN \"main.bas\"\n"};
  for (const std::string& program : programs) {
    DriverResult r = RunDriver(program, {}, "--timeout-ms 300");
    EXPECT_EQ(r.status, "Stopped: time-out after 300 ms") << program;
    EXPECT_EQ(r.code, 2) << program;
  }
}

TEST(DriverOutput, TimeOutStopsSlowStatementsOnTheSimulatedClock) {
  // Each LINSTR searches 8 MB (far more of them than the time-out allows, even
  // with the search at memory speed), and all of them fit in one time slice, whose
  // simulated clock stands still: only the wall clock can stop them.
  const std::string search =
      "DIM s%(1100000) : LONGSTRING APPEND s%(), STRING$(250, \"x\")\n"
      "FOR k = 1 TO 15 : LONGSTRING CONCAT s%(), s%() : NEXT\n";
  const std::string programs[] = {
      search + "FOR i = 1 TO 30000 : n = LINSTR(s%(), \"y\") : NEXT\nPRINT \"done\"\n",
      search + "PRINT f()\nFUNCTION f()\n  FOR i = 1 TO 30000 : n = LINSTR(s%(), \"y\") : NEXT\nEND FUNCTION\n"};
  for (const std::string& program : programs) {
    DriverResult r = RunDriver(program, {}, "--timeout-ms 300");
    EXPECT_EQ(r.out, "") << program;
    EXPECT_EQ(r.status, "Stopped: time-out after 300 ms") << program;
    EXPECT_EQ(r.code, 2) << program;
  }
}

TEST(DriverOutput, NetReplayReadsOnlyARegularFileOfAtMost64MB) {
  const fs::path big = fs::temp_directory_path() / ("vantrel_replay_" + std::to_string(getpid()) + ".txt");
  fs::remove(big);
  WriteFile(big, "0 UDP 1.2.3.4 | hi\n");
  fs::resize_file(big, 64 * 1024 * 1024 + 1);  // sparse: costs no disk space
  for (const std::string path : {std::string("/dev/zero"), fs::temp_directory_path().string(), big.string()}) {
    DriverResult r = RunDriver("PRINT \"ran\"\n", {}, "--net-replay '" + path + "'");
    EXPECT_EQ(r.out, "") << path;
    EXPECT_EQ(r.status, "run_program: cannot read " + path) << path;
    EXPECT_EQ(r.code, 66) << path;
  }
  fs::resize_file(big, 64 * 1024 * 1024);
  DriverResult r = RunDriver("PRINT \"ran\"\n", {}, "--net-replay '" + big.string() + "'");
  EXPECT_EQ(r.out, "ran\n");
  EXPECT_EQ(r.code, 0);
  fs::remove(big);
}

// Options the driver cannot use are refused before the run, each naming
// what is wrong: a budget past the usual 64 MB (the budget only ever shrinks)
// or past any number, a drive A: folder that is not there, an --input pipe
// that no writer holds (it used to hold the run for ever: the alarm ends the
// test instead of hanging it).
TEST(DriverOutput, UnusableOptionsAreRefusedByName) {
  const fs::path scratch = fs::temp_directory_path() / ("vantrel_options_" + std::to_string(getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  const std::string fifo = (scratch / "answers").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  WriteFile(scratch / "file", "x");
  struct Case {
    std::string options, status;
    int code;
  };
  const Case cases[] = {
      {"--drive-a-budget 99999999999999999999999",
       "run_program: --drive-a-budget must be a whole number from 1 to 67108864: 99999999999999999999999", 64},
      {"--drive-a-budget 67108865", "run_program: --drive-a-budget must be a whole number from 1 to 67108864: 67108865",
       64},
      {"--timeout-ms 99999999999999999999999",
       "run_program: --timeout-ms must be a whole number from 1 to 9223372036854775807: 99999999999999999999999", 64},
      {"--drive-a '" + (scratch / "gone").string() + "'",
       "run_program: the drive A: folder " + (scratch / "gone").string() + " does not exist", 66},
      {"--drive-a '" + (scratch / "file").string() + "'",
       "run_program: the drive A: folder " + (scratch / "file").string() + " is not a folder", 66},
      {"--input '" + fifo + "'",
       "run_program: --input " + fifo + " is a pipe or socket: give a regular file (or pipe the answers into standard input)",
       66},
      // The picture is written at the end of the run: a pipe there would
      // hold the driver until some reader came.
      {"--save-display '" + fifo + "' --panel ILI9341", "run_program: --save-display " + fifo + " is not a regular file",
       64},
      {"--save-display /dev/null --panel ILI9341", "run_program: --save-display /dev/null is not a regular file", 64},
  };
  alarm(60);
  for (const Case& c : cases) {
    DriverResult r = RunDriver("PRINT \"ran\"\n", {}, c.options);
    EXPECT_EQ(r.out, "") << c.options;
    EXPECT_EQ(r.status, c.status) << c.options;
    EXPECT_EQ(r.code, c.code) << c.options;
  }
  alarm(0);
  // The largest budget and a plain file of answers still run.
  DriverResult r = RunDriver("LINE INPUT a$\nPRINT a$\n", {}, "--drive-a-budget 67108864 --input '" +
                                                                    (scratch / "file").string() + "'");
  EXPECT_EQ(r.out, "x\nx\n");  // the answer's echo, then the PRINT
  EXPECT_EQ(r.code, 0);
  fs::remove_all(scratch);
}

// The answers are read with the care of every other input: a folder or a
// file that cannot be read ends the run with a message and status 1 (an
// uncaught exception aborted the driver); an input without a line end, a
// pipe that never ends a line and one that never writes end at the
// time-out (/dev/zero held the run for ever, a line of 4 GB for 18 s);
// and an answer past the board's 255 characters is refused by a string
// variable as the console's own INPUT refuses it.
TEST(DriverOutput, AnswersAreReadWithinTheTimeOut) {
  const fs::path scratch = fs::temp_directory_path() / ("vantrel_answers_" + std::to_string(getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch / "folder");
  const fs::path big = scratch / "big.txt";
  WriteFile(big, "x");
  fs::resize_file(big, uint64_t(4) << 30);  // sparse: costs no disk space
  WriteFile(scratch / "long.txt", std::string(300, 'y') + "\n");
  WriteFile(scratch / "fields.txt", "42," + std::string(300, '7') + "\n");
  const std::string program = "LINE INPUT a$\nPRINT LEN(a$)\n";
  alarm(120);
  struct Case {
    std::string input, status;
    int code;
  };
  const Case cases[] = {
      {(scratch / "folder").string(),
       "run_program: cannot read --input " + (scratch / "folder").string() + ": Is a directory", 1},
      {"/proc/self/mem", "run_program: cannot read --input /proc/self/mem: Input/output error", 1},
      {"/dev/zero", "Stopped: time-out after 1000 ms", 2},
      {big.string(), "Stopped: time-out after 1000 ms", 2},
  };
  for (const Case& c : cases) {
    const auto started = std::chrono::steady_clock::now();
    DriverResult r = RunDriver(program, {}, "--timeout-ms 1000 --input '" + c.input + "'");
    EXPECT_EQ(r.status, c.status) << c.input;
    EXPECT_EQ(r.code, c.code) << c.input;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << c.input;
  }
  // Standard input: a pipe with no line end, and one that never writes.
  const std::string driver = BinaryPath("tests/run_program");
  const std::string run = " --timeout-ms 1000 --drive-a '" + scratch.string() + "' '" + (scratch / "main.bas").string() +
                          "' >/dev/null 2>'" + (scratch / "err").string() + "'";
  WriteFile(scratch / "main.bas", program);
  int silent[2];
  ASSERT_EQ(pipe(silent), 0);
  for (const std::string& command : {"cat /dev/zero | '" + driver + "'" + run,
                                     "exec '" + driver + "'" + run + " <&" + std::to_string(silent[0])}) {
    const auto started = std::chrono::steady_clock::now();
    long peakKb = 0;
    const int status = RunMeasured(command, peakKb);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << command;
    EXPECT_EQ(ReadFile(scratch / "err"), "Stopped: time-out after 1000 ms\n") << command;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << command;
  }
  ::close(silent[0]);
  ::close(silent[1]);
  alarm(0);
  // 300 characters for a string: refused, as the console refuses them; a
  // number takes what it begins with.
  DriverResult r = RunDriver(program, {}, "--input '" + (scratch / "long.txt").string() + "'");
  EXPECT_EQ(r.status, "Error in line 1: String too long");
  EXPECT_EQ(r.code, 1);
  r = RunDriver("INPUT n, m\nPRINT n\n", {}, "--input '" + (scratch / "fields.txt").string() + "'");
  EXPECT_EQ(r.out, "? 42," + std::string(300, '7') + "\n 42\n");
  EXPECT_EQ(r.status, "Program finished");
  fs::remove_all(scratch);
}

// Without --flash-dir each run keeps its flash slots, VAR SAVE and library
// in a new temporary folder that goes when the run ends: a second run sees
// nothing the first saved, and nothing reaches the user's settings folder
// (HOME and XDG_CONFIG_HOME point into the scratch folder here). Two runs
// given one folder share it.
TEST(DriverOutput, EachRunHasAFlashFolderOfItsOwn) {
  const fs::path scratch = fs::temp_directory_path() / ("vantrel_flash_runs_" + std::to_string(getpid()));
  fs::remove_all(scratch);
  for (const char* folder : {"home", "config", "tmp", "drive"}) fs::create_directories(scratch / folder);
  WriteFile(scratch / "drive" / "save.bas", "n% = 42\nVAR SAVE n%\nFLASH SAVE 3\nPRINT \"saved\"\n");
  WriteFile(scratch / "drive" / "look.bas",
            "ON ERROR SKIP\nVAR RESTORE\nPRINT n%\nFLASH LIST\n");
  auto run = [&](const std::string& program, const std::string& options) {
    const std::string command = "env -u VANTREL_FLASH_DIR HOME='" + (scratch / "home").string() +
                                "' XDG_CONFIG_HOME='" + (scratch / "config").string() + "' TMPDIR='" +
                                (scratch / "tmp").string() + "' '" + BinaryPath("tests/run_program") +
                                "' --input /dev/null --drive-a '" + (scratch / "drive").string() + "' " + options +
                                " '" + (scratch / "drive" / program).string() + "' >'" + (scratch / "out").string() +
                                "' 2>/dev/null";
    long peakKb = 0;
    RunMeasured(command, peakKb);
    return ReadFile(scratch / "out");
  };
  EXPECT_EQ(run("save.bas", ""), "saved\n");
  EXPECT_EQ(run("look.bas", ""), " 0\nSlot 1 available\nSlot 2 available\nSlot 3 available\n");
  EXPECT_TRUE(fs::is_empty(scratch / "tmp"));
  EXPECT_TRUE(fs::is_empty(scratch / "config"));
  EXPECT_TRUE(fs::is_empty(scratch / "home"));
  const std::string shared = "--flash-dir '" + (scratch / "flash").string() + "'";
  EXPECT_EQ(run("save.bas", shared), "saved\n");
  EXPECT_EQ(run("look.bas", shared), " 42\nSlot 1 available\nSlot 2 available\nSlot 3 in use: \"n% = 42\"\n");
  EXPECT_TRUE(fs::exists(scratch / "flash" / "savedvars.txt"));
  fs::remove_all(scratch);
}

// A V_PRINT line of millions of elements goes to the console a piece at a
// time while the statement's work is metered, and the driver writes a folded
// line's rows as they come: neither holds the line whole (4 million
// elements held 110 MB, and the write after the last element was not
// metered, so a run went past its time-out).
TEST(DriverOutput, AHugePrintedLineIsNeverHeldWhole) {
  DriverResult r = RunDriver("DIM a%(3999999)\na%(3999999) = 7\nMATH V_PRINT a%()\nPRINT \"end\"\n");
  EXPECT_EQ(r.status, "Program finished");
  EXPECT_EQ(r.out.size(), 4000000 * 4 - 2 + 1 + 4);
  EXPECT_EQ(r.out.substr(0, 9), " 0,  0,  ");
  EXPECT_EQ(r.out.substr(r.out.size() - 10), "0,  7\nend\n");
  EXPECT_LT(r.peakKb, 64 * 1024);
}

// What a program or its input could make the driver hold is bounded, and
// each run's peak stays far below the memory a program may use: a program
// past the most characters a program may have is refused before anything of
// it is prepared (run itself, or CHAINed to; 16 MB of "?:" took 1.5 GB); an
// answer of 20 million characters to LINE INPUT is cut at the longest text a
// program may hold (and is then too long for the string); a replay line of
// 20 MB is left out, not copied.
TEST(DriverOutput, HugeProgramsAndLinesAreRefusedOrBounded) {
  const fs::path scratch = fs::temp_directory_path() / ("vantrel_huge_" + std::to_string(getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  std::string huge(16 * 1024 * 1024 - 2, ':');
  for (size_t i = 0; i < huge.size(); i += 2) huge[i] = '?';
  WriteFile(scratch / "answer.txt", std::string(20000000, 'y') + "\n");
  WriteFile(scratch / "replay.log", "0 UDP 1.2.3.4 | short\n5 UDP 1.2.3.4 | " + std::string(20000000, 'x') + "\n");
  struct Case {
    std::string program;
    std::map<std::string, std::string> files;
    std::string options, lastLine, status;
  };
  const Case cases[] = {
      {huge, {}, "", "", "Error: Program too large: the program has 16777214 characters (at most 1048576)"},
      {"CHAIN \"big\"\n", {{"big.bas", huge}}, "", "",
       "Error in line 1: Program too large: big.bas has 16777214 characters (at most 1048576)"},
      {"LINE INPUT a$\nPRINT LEN(a$)\n", {}, "--input '" + (scratch / "answer.txt").string() + "'",
       std::string(1024, 'y'), "Error in line 1: String too long"},  // (the echo's last folded row)
      {"PAUSE 50\nPRINT LEN(MM.MESSAGE$); \" \"; LEFT$(MM.MESSAGE$, 5)\n", {},
       "--board WebMiteRP2040 --net-replay '" + (scratch / "replay.log").string() + "'", " 5 short",
       "Program finished"},
  };
  for (const Case& c : cases) {
    DriverResult r = RunDriver(c.program, c.files, c.options);
    const std::string label = c.options.empty() ? c.program.substr(0, 20) : c.options;
    EXPECT_EQ(r.status, c.status) << label;
    std::string out = r.out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    EXPECT_EQ(out.substr(out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1), c.lastLine) << label;
    EXPECT_LT(r.peakKb, 512 * 1024) << label;
  }
  fs::remove_all(scratch);
}

TEST(DriverOutput, TimeMovesWithTheSimulatedClock) {
  DriverResult r = RunDriver(
      "t$ = TIME$\nPAUSE 61000\nu$ = TIME$\n"
      "a = VAL(LEFT$(t$, 2)) * 3600 + VAL(MID$(t$, 4, 2)) * 60 + VAL(RIGHT$(t$, 2))\n"
      "b = VAL(LEFT$(u$, 2)) * 3600 + VAL(MID$(u$, 4, 2)) * 60 + VAL(RIGHT$(u$, 2))\n"
      "d = (b - a + 86400) MOD 86400\nPRINT d >= 61 AND d <= 62\n",
      {}, "--timeout-ms 100000");
  EXPECT_EQ(r.out, " 1\n");
  EXPECT_EQ(r.status, "Program finished");
}

}  // namespace
