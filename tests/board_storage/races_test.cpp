// Drive A: against another process that changes the folder while a program
// runs: links swapped in at a name, links planted at the name a whole-file
// write uses for its temporary file, hard links, and the budget across file
// numbers that hold the same file. The other process is a thread here; each
// one is bounded and stopped before the test looks at the outcome.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "board/services.h"
#include "board/storage/drive_space.h"
#include "board/storage/replace_file.h"
#include "board_storage/drive_fixture.h"
#include "interp/run/console_model.h"
#include "interp/statements/savedvars.h"
#include "media/services.h"
#include "support/program_run.h"

namespace {

// The swaps one swapper makes at most: far more than a test's statements
// need, so it is still swapping when they end, yet never endless.
constexpr int kMaxSwaps = 2'000'000;

// Keeps turning `name` in `folder` into a regular file holding `inside` and
// into a link to `target` and back, each change one rename, until stopped.
class LinkSwapper {
 public:
  LinkSwapper(const fs::path& folder, const std::string& name, const fs::path& target, const std::string& inside)
      : thread_([=, this] {
          const fs::path at = folder / name, file = folder / ".swap-file", link = folder / ".swap-link";
          for (int i = 0; i < kMaxSwaps && !stop_; ++i) {
            WriteAll(file, inside);
            ::rename(file.c_str(), at.c_str());
            ::symlink(target.c_str(), link.c_str());
            ::rename(link.c_str(), at.c_str());
          }
        }) {}
  ~LinkSwapper() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A statement group run this many times while the swapper swaps.
constexpr int kRounds = 1500;

std::string RunIgnoringErrors(const std::vector<std::string>& statements) {
  for (const std::string& s : statements) {
    ClearError();
    ExecuteStatement(BytesToText(s));
  }
  ClearError();
  return VariableText("A$", "");
}

struct SwapCase {
  const char* what;
  std::vector<std::string> statements;
  const char* readBack;  // a file of the drive whose text must never be the outside file's
};

// Each reader and writer opens what it looked at: a link swapped in between
// never leads a write out of the drive nor lets the outside file be read.
TEST_F(DriveFiles, ALinkSwappedInDuringARunIsNeverFollowedOut) {
  WriteAll(drive / "mine.txt", "mine\r\n");
  ASSERT_EQ(RunStatements({"DIM a%(1)"}), "");
  const SwapCase cases[] = {
      {"APPEND", {"OPEN \"x.txt\" FOR APPEND AS #1", "PRINT #1, \"mark\"", "CLOSE #1"}, nullptr},
      {"OUTPUT", {"OPEN \"x.txt\" FOR OUTPUT AS #1", "PRINT #1, \"mark\"", "CLOSE #1"}, nullptr},
      {"RANDOM", {"OPEN \"x.txt\" FOR RANDOM AS #1", "PRINT #1, \"mark\"", "CLOSE #1"}, nullptr},
      {"INPUT", {"A$ = \"\"", "OPEN \"x.txt\" FOR INPUT AS #1", "LINE INPUT #1, A$", "CLOSE #1"}, nullptr},
      {"COPY TO", {"COPY \"mine.txt\" TO \"x.txt\""}, nullptr},
      {"COPY FROM", {"COPY \"x.txt\" TO \"copy.txt\"", "KILL \"copy.txt\""}, nullptr},
      {"SAVE DATA", {"SAVE DATA \"x.txt\", PEEK(VARADDR a%()), 8"}, nullptr},
      {"LOAD DATA", {"A$ = \"\"", "LOAD DATA \"x.txt\", PEEK(VARADDR a%())", "A$ = CHR$(PEEK(VAR a%(), 0))"}, nullptr},
      {"LIST", {"LIST \"x.txt\""}, nullptr},
  };
  for (const SwapCase& c : cases) {
    WriteAll(outside / "secret.txt", "secret\r\n");
    ClearConsole();
    {
      LinkSwapper swapper(drive, "x.txt", outside / "secret.txt", "inside\r\n");
      for (int round = 0; round < kRounds; ++round) {
        const std::string read = RunIgnoringErrors(c.statements);
        ASSERT_NE(read, "secret") << c.what << ", round " << round;
        ASSERT_NE(read, "s") << c.what << ", round " << round;
        RunIgnoringErrors({"CLOSE #1"});
      }
    }
    EXPECT_EQ(ReadAll(outside / "secret.txt"), "secret\r\n") << c.what;
    EXPECT_EQ(ConsoleOutput().find("secret"), std::string::npos) << c.what;
    fs::remove(drive / "x.txt");
  }
  EXPECT_EQ(ReadAll(drive / "mine.txt"), "mine\r\n");
}

// A whole-file write goes through a new file of its own: one planted at the
// name it would once have used (or any name) is never written through.
TEST_F(DriveFiles, ALinkAtATemporaryNameIsNeverWrittenThrough) {
  WriteAll(outside / "victim.txt", "victim");
  ConfigureDisplayPanel(u"ILI9341", u"LANDSCAPE");
  const std::string pid = std::to_string(getpid());
  struct Case {
    const char* statement;
    const char* file;
  } cases[] = {
      {"SAVE \"prog\"", "prog.bas"},
      {"SAVE IMAGE \"shot\", 0, 0, 4, 4", "shot.bmp"},
  };
  for (const Case& c : cases) {
    fs::create_symlink(outside / "victim.txt", drive / (std::string(c.file) + ".saving-" + pid + ".tmp"));
    EXPECT_EQ(RunStatements({c.statement}), "") << c.statement;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(drive / c.file))) << c.statement;
    EXPECT_EQ(ReadAll(outside / "victim.txt"), "victim") << c.statement;
  }
  // Nothing is left behind but what was planted and what was written.
  int others = 0;
  for (const auto& entry : fs::directory_iterator(drive))
    others += entry.path().filename().string().find(".saving-") != std::string::npos && !entry.is_symlink();
  EXPECT_EQ(others, 0);
  ResetMediaServices();
}

// Writers outside the drive replace their file the same way: a link at the
// file's own name is replaced, not followed.
TEST_F(DriveFiles, AFileReplacedWholeReplacesALinkAtItsName) {
  WriteAll(outside / "victim.txt", "victim");
  const fs::path flash = base / "flash";
  fs::create_directories(flash);
  SetFlashFolder(flash.string());
  fs::create_symlink(outside / "victim.txt", flash / "slot1.bas");
  fs::create_symlink(outside / "victim.txt", base / "log.txt");
  ScriptedIde ide;
  ide.program = u"PRINT 1\n";
  SetIdeLink(&ide);
  EXPECT_EQ(RunStatements({"FLASH OVERWRITE 1"}), "");
  SetIdeLink(nullptr);
  EXPECT_TRUE(WriteFileReplacing((base / "log.txt").string(), "log", -1));
  SetFlashFolder("");
  EXPECT_EQ(ReadAll(outside / "victim.txt"), "victim");
  EXPECT_FALSE(fs::is_symlink(flash / "slot1.bas"));
  EXPECT_EQ(ReadAll(base / "log.txt"), "log");
}

// The budget counts a file once, however many file numbers or names reach
// it: emptying it or deleting its names one by one gives back no more than
// it took.
TEST_F(DriveFiles, TheBudgetHoldsAcrossNumbersAndNames) {
  // #1 writes the same bytes again after #2 emptied the file: they are
  // charged again, as they were given back. While #1 holds the file no
  // other number may empty it.
  ASSERT_EQ(RunStatements({"OPEN \"a.bin\" FOR RANDOM AS #1"}), "");
  const int64_t opened = DriveABudgetLeft();
  EXPECT_EQ(opened, kDriveABudget - kDriveAEntryBytes);
  for (int round = 0; round < 5; ++round) {
    ASSERT_EQ(RunStatements({"SEEK #1, 1", "PRINT #1, STRING$(250, \"x\")", "FLUSH #1"}), "");
    EXPECT_EQ(DriveABudgetLeft(), opened - 252) << round;
    EXPECT_EQ(RunStatements({"OPEN \"a.bin\" FOR OUTPUT AS #2"}), "File already open: a.bin");
    EXPECT_EQ(DriveABudgetLeft(), opened - 252) << round;
    ASSERT_EQ(RunStatements({"CLOSE #1", "OPEN \"a.bin\" FOR OUTPUT AS #2", "CLOSE #2"}), "");
    EXPECT_EQ(DriveABudgetLeft(), opened) << round;
    ASSERT_EQ(RunStatements({"OPEN \"a.bin\" FOR RANDOM AS #1"}), "");
  }
  EXPECT_EQ(RunStatements({"CLOSE #1"}), "");

  // Five names of one file: deleting four frees nothing; the last frees it.
  ResetDriveASpace();
  WriteAll(drive / "big.bin", std::string(100000, 'b'));
  for (int i = 1; i <= 4; ++i) fs::create_hard_link(drive / "big.bin", drive / ("link" + std::to_string(i)));
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(RunStatements({("KILL \"link" + std::to_string(i) + "\"").c_str()}), "");
    EXPECT_EQ(DriveABudgetLeft(), kDriveABudget) << i;
  }
  EXPECT_EQ(RunStatements({"KILL \"big.bin\""}), "");
  EXPECT_EQ(DriveABudgetLeft(), kDriveABudget + 100000 + kDriveAEntryBytes);

  // A file a number holds is not deleted; once the number lets go it is,
  // and the budget gets it back.
  ResetDriveASpace();
  WriteAll(drive / "held.bin", std::string(50000, 'h'));
  EXPECT_EQ(RunStatements({"OPEN \"held.bin\" FOR INPUT AS #3", "KILL \"held.bin\""}), "File already open: held.bin");
  EXPECT_EQ(DriveABudgetLeft(), kDriveABudget);
  EXPECT_EQ(RunStatements({"CLOSE #3", "KILL \"held.bin\""}), "");
  EXPECT_EQ(DriveABudgetLeft(), kDriveABudget + 50000 + kDriveAEntryBytes);
}

// A file with another name is not written through: the other name may be a
// file outside the drive.
TEST_F(DriveFiles, AFileWithOtherLinksIsNotWritten) {
  WriteAll(outside / "victim.txt", "victim");
  std::error_code ec;
  fs::create_hard_link(outside / "victim.txt", drive / "x.txt", ec);
  ASSERT_FALSE(ec);
  ASSERT_EQ(RunStatements({"DIM a%(1)"}), "");
  const char* statements[] = {
      "OPEN \"x.txt\" FOR OUTPUT AS #1",
      "OPEN \"x.txt\" FOR APPEND AS #1",
      "OPEN \"x.txt\" FOR RANDOM AS #1",
  };
  for (const char* statement : statements)
    EXPECT_EQ(RunStatements({statement}), "x.txt has other links: Vantrel does not write through them") << statement;
  EXPECT_EQ(ReadAll(outside / "victim.txt"), "victim");
  // Reading it is harmless.
  EXPECT_EQ(RunStatements({"OPEN \"x.txt\" FOR INPUT AS #1", "LINE INPUT #1, A$", "CLOSE #1"}), "");
  EXPECT_EQ(VariableText("A$", "?"), "victim");
  // A whole-file writer and COPY replace the name with a new file: the other
  // name keeps the old one.
  EXPECT_EQ(RunStatements({"SAVE DATA \"x.txt\", PEEK(VARADDR a%()), 8"}), "");
  EXPECT_EQ(ReadAll(outside / "victim.txt"), "victim");
  EXPECT_EQ(fs::file_size(drive / "x.txt"), 8u);
  fs::remove(drive / "x.txt");
  fs::create_hard_link(outside / "victim.txt", drive / "x.txt", ec);
  ASSERT_FALSE(ec);
  WriteAll(drive / "sub" / "f.txt", "f");
  EXPECT_EQ(RunStatements({"COPY \"sub/f.txt\" TO \"x.txt\""}), "");
  EXPECT_EQ(ReadAll(outside / "victim.txt"), "victim");
  EXPECT_EQ(ReadAll(drive / "x.txt"), "f");
}

// COPY takes no more than the source held when it was opened, however fast
// another process makes it grow.
TEST_F(DriveFiles, ACopyStopsAtTheSizeItChecked) {
  const int64_t largest = LargestDriveAFile();
  WriteAll(drive / "grow.bin", "");
  // The other process keeps growing the file from half the largest size to
  // twice it, and starting again.
  std::atomic<bool> stop{false};
  std::thread grower([&] {
    const int fd = ::open((drive / "grow.bin").c_str(), O_WRONLY | O_CLOEXEC);
    const std::string chunk(64 * 1024, 'm');
    for (int cycle = 0; cycle < 100'000 && !stop; ++cycle) {
      if (::ftruncate(fd, largest / 2) != 0) break;
      for (int64_t size = largest / 2; size < 2 * largest && !stop; size += int64_t(chunk.size()))
        if (::pwrite(fd, chunk.data(), chunk.size(), off_t(size)) < 0) break;
    }
    ::close(fd);
  });
  int copies = 0;
  for (int round = 0; round < 1000; ++round) {
    RunIgnoringErrors({"COPY \"grow.bin\" TO \"copy.bin\""});
    std::error_code ec;
    const auto size = fs::file_size(drive / "copy.bin", ec);
    if (ec) continue;
    ++copies;
    EXPECT_LE(int64_t(size), largest) << round;
    RunIgnoringErrors({"KILL \"copy.bin\""});
  }
  stop = true;
  grower.join();
  EXPECT_GT(copies, 0);
}

}  // namespace
