// Programs and drive contents that try the host's limits through the
// headless driver: memory measured by the driver's peak, time by the wall
// clock, a race with a real second process.
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "programs_runner/driver_run.h"

namespace {

using namespace driver_run;

// Far below the memory budget (1 GB) and what each fault took before.
constexpr long kSmallPeakKb = 160 * 1024;

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// A chain of folders "d" `depth` deep below drive, made from descriptors
// (its path is longer than the PC takes), with a file of `bytes` at the end.
void MakeDeepChain(const fs::path& drive, int depth, size_t bytes) {
  int fd = ::open(drive.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  for (int i = 0; i < depth; ++i) {
    ASSERT_EQ(::mkdirat(fd, "d", 0755), 0);
    const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
    ::close(fd);
    ASSERT_GE(next, 0);
    fd = next;
  }
  const int file = ::openat(fd, "end.txt", O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(file, 0);
  const std::string text(bytes, 'e');
  ASSERT_EQ(::write(file, text.data(), text.size()), ssize_t(text.size()));
  ::close(file);
  ::close(fd);
}

// LIBRARY LOAD of one file named many times is refused once the whole would
// pass what a library may hold, without building the whole in memory.
TEST(HostLimits, LibraryLoadOfOneFileManyTimesStaysSmall) {
  const std::string part = Repeat("PRINT 1234567890123456789012345678\n", 25000);  // 875,000 characters
  std::string list = "LIBRARY LOAD \"part\"" + Repeat(", \"part\"", 29) + "\n";
  DriverResult r = RunDriver(list, {{"part.bas", part}});
  EXPECT_EQ(r.status, "Error in line 1: Program too large: the library would have 1750000 characters (at most 1048576)");
  EXPECT_LT(r.peakKb, kSmallPeakKb);
}

// FREE SPACE walks a tree far deeper than the PC's longest path in little
// memory, and counts the file at its end.
TEST(HostLimits, FreeSpaceOverADeepTreeStaysSmall) {
  const auto started = std::chrono::steady_clock::now();
  DriverResult r = RunDriver("PRINT MM.INFO(DISK SIZE) - MM.INFO(FREE SPACE)\n", {}, "--timeout-ms 20000", "",
                             [](const fs::path& drive) { MakeDeepChain(drive, 3000, 1000); });
  EXPECT_EQ(r.out, " 1047\n");  // the file and main.bas
  EXPECT_EQ(r.status, "Program finished");
  EXPECT_LT(r.peakKb, kSmallPeakKb);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

// A second process swaps a folder of the drive with a link to a folder
// outside, as fast as it can, while the program asks for FREE SPACE: the
// large file outside is never counted.
TEST(HostLimits, FreeSpaceNeverCountsAFileOutsideTheDrive) {
  const fs::path outside = fs::temp_directory_path() / ("vantrel_outside_" + std::to_string(getpid()));
  fs::remove_all(outside);
  fs::create_directories(outside);
  WriteFile(outside / "f.bin", std::string(1000000, 'o'));
  pid_t swapper = -1;
  const std::string program =
      "FOR i = 1 TO 5000\n"
      "  IF MM.INFO(DISK SIZE) - MM.INFO(FREE SPACE) > 100000 THEN n = n + 1\n"
      "NEXT\n"
      "PRINT n\n";
  DriverResult r = RunDriver(program, {}, "--timeout-ms 60000", "", [&](const fs::path& drive) {
    fs::create_directories(drive / "sw");
    WriteFile(drive / "sw" / "f.bin", "inside");
    fs::create_directory_symlink(outside, drive / "swl");
    const std::string a = (drive / "sw").string(), b = (drive / "swl").string();
    swapper = fork();
    if (swapper == 0) {
      // Bounded: the test ends it long before.
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
      while (std::chrono::steady_clock::now() < end)
        for (int k = 0; k < 1000; ++k) ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
      _exit(0);
    }
  });
  ASSERT_GT(swapper, 0);
  ::kill(swapper, SIGKILL);
  ::waitpid(swapper, nullptr, 0);
  fs::remove_all(outside);
  EXPECT_EQ(r.out, " 0\n");
  EXPECT_EQ(r.status, "Program finished");
}

// A text of many nested single-line IFs for EXECUTE is refused before the
// copies its IFs would keep take any memory: a string holds too few of them.
TEST(HostLimits, ExecuteOfDeeplyNestedIfsIsRefusedAtOnce) {
  const auto started = std::chrono::steady_clock::now();
  DriverResult r = RunDriver(
      "s$ = \"IF 1 THEN \"\nFOR i = 1 TO 17 : s$ = s$ + s$ : NEXT\nEXECUTE s$ + \"PRINT 1\"\n");
  EXPECT_EQ(r.status, "Error in line 2: String too long");
  EXPECT_LT(r.peakKb, kSmallPeakKb);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

// A program of nearly 1 MB that is one statement continued over 140,000
// lines is refused at its first line once the joined line passes the
// board's 255 characters (it held the driver for minutes, past any time-out,
// while the lines were joined); lines that only continue, which never make
// the line long, are read in time with the text and run.
TEST(HostLimits, ManyContinuedLinesAreReadInTimeWithTheText) {
  const auto started = std::chrono::steady_clock::now();
  DriverResult r = RunDriver("x = 1 _\n" + Repeat(" + 1 _\n", 140000) + " + 1\nPRINT x\n", {}, "--timeout-ms 5000");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, "Error in line 1: Line too long when joined with _ (the board allows 255 characters in a joined "
                      "line)");
  r = RunDriver("x = 1 _\n" + Repeat(" _\n", 300000) + " + 1\nPRINT x\n", {}, "--timeout-ms 5000");
  EXPECT_EQ(r.out, " 2\n");
  EXPECT_EQ(r.status, "Program finished");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

// The copies MATH makes of its arrays count against the memory budget with
// the arrays themselves: seven arrays of 4096 x 4096 leave no room for
// M_MULT's copies, which are refused before they are made.
TEST(HostLimits, MathCopiesAreChargedToTheMemoryBudget) {
  DriverResult r = RunDriver(
      "OPTION BASE 0\nDIM a(4095, 4095), b(4095, 4095), c(4095, 4095), d(4095, 4095), e(4095, 4095), "
      "f(4095, 4095), g(4095, 4095)\nMATH M_MULT a(), b(), c()\n",
      {}, "--timeout-ms 20000");
  EXPECT_EQ(r.status, "Error in line 3: Not enough memory");
  EXPECT_LT(r.peakKb, kSmallPeakKb);
}

// Statements that work through millions of elements check in as they go:
// each ends soon after the time-out (each took from 6 s to over a minute
// before on a loaded machine; here up to 8 s are allowed for the array
// and the driver's start).
TEST(HostLimits, LongStatementsEndAtTheTimeOut) {
  const std::string sum = "MATH(SUM a())";
  const std::string programs[] = {
      "DIM a(16000000)\nMATH SET 1, a()\nPRINT \"done\"\n",
      "DIM a(4000000)\nMATH V_PRINT a()\n",
      "DIM a(16000000)\nx = " + sum + Repeat(" + " + sum, 9) + "\nPRINT \"done\"\n",
  };
  for (const std::string& program : programs) {
    const auto started = std::chrono::steady_clock::now();
    DriverResult r = RunDriver(program, {}, "--timeout-ms 300");
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(r.status, "Stopped: time-out after 300 ms") << program;
    EXPECT_LT(took, std::chrono::seconds(8)) << program;
  }
}

// SORT of millions of strings ends soon after the time-out (it ran 4 to 6 s
// past it before, with 640 MB made for 16M empty strings), and whenever it
// stops it holds no copies of the values, only two lists of 4-byte
// positions: its memory no longer grows with how far a quicker machine got
// before the time-out (one had made 400 MB of copies by then).
TEST(HostLimits, SortOfMillionsOfStringsEndsAtTheTimeOut) {
  const auto started = std::chrono::steady_clock::now();
  DriverResult r = RunDriver("DIM a$(16000000)\nSORT a$()\nPRINT \"done\"\n", {}, "--timeout-ms 300");
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, "Stopped: time-out after 300 ms");
  EXPECT_LT(took, std::chrono::seconds(3));
  EXPECT_LT(r.peakKb, kSmallPeakKb);
}

// The driver looks at its clock after every statement that took more than
// a few ms, not only every so many statements: no statement starts once the
// time-out has passed (by the real clock, TIMER here).
TEST(HostLimits, NoSlowStatementStartsAfterTheTimeOut) {
  const std::string slow = "n = MATH(SUM a()) : IF TIMER > 350 THEN PRINT \"late\"\n";
  DriverResult r = RunDriver("DIM a(2000000)\n" + Repeat(slow, 200) + "PRINT \"done\"\n", {},
                             "--timeout-ms 300 --real-time");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, "Stopped: time-out after 300 ms");
}

// PRINTs of a character and a backspace, or a carriage return, without a
// line end: the line stays one character long and the record of what was
// sent grows by two each time. Every PRINT copied the record, so 200,000
// of them took minutes (past the time-out); they take about a second, and
// the capture still carries every character as sent. Past a million
// characters the record starts again from the line so far (the line and
// a backspace), which a terminal shows the same: a run of 800,000 writes
// less than that, and its line still ends as "y".
TEST(HostLimits, PrintsThatMoveTheCursorBackRunInLinearTime) {
  for (const char code : {'\b', '\r'}) {
    const std::string program =
        "FOR i = 1 TO 200000 : PRINT \"x\"; CHR$(" + std::to_string(int(code)) + "); : NEXT\nPRINT \"y\"\n";
    DriverResult r = RunDriver(program, {}, "--timeout-ms 30000");
    EXPECT_EQ(r.status, "Program finished") << int(code);
    EXPECT_TRUE(r.out == Repeat(std::string("x") + code, 200000) + "y\n") << int(code);
  }
  DriverResult r =
      RunDriver("FOR i = 1 TO 800000 : PRINT \"x\"; CHR$(8); : NEXT\nPRINT \"y\"\n", {}, "--timeout-ms 30000");
  EXPECT_EQ(r.status, "Program finished");
  EXPECT_LE(r.out.size(), size_t(1) << 20);
  EXPECT_EQ(r.out.substr(r.out.size() - 4), "x\by\n");
  EXPECT_LT(r.peakKb, kSmallPeakKb);
}

// A regular-expression search over a long string checks in with the run as
// it goes, whatever the pattern: one that would take minutes (it ran past
// 200 s against a 2 s time-out) ends at the time-out.
TEST(HostLimits, ARegexSearchEndsAtTheTimeOut) {
  const auto started = std::chrono::steady_clock::now();
  DriverResult r = RunDriver(
      "DIM l%(131072)\nLONGSTRING APPEND l%(), STRING$(250, \"a\")\n"
      "FOR k = 1 TO 12 : LONGSTRING CONCAT l%(), l%() : NEXT\nLONGSTRING APPEND l%(), \"b\"\n"
      "PRINT LINSTR(l%(), \"\\(a\\|a\\)*\\(a\\|a\\)*[^a]a\", 1, sz)\n",
      {}, "--timeout-ms 300");
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, "Stopped: time-out after 300 ms");
  EXPECT_LT(took, std::chrono::seconds(5));
}

}  // namespace
