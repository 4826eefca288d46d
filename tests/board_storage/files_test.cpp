// Files of drive A: at the level programs cannot reach: links that lead out
// of the folder, names in another case, writes that fail, buffers at the end
// of a run, and the serial ports' line assembly and terminal log.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/services.h"
#include "board/storage/pc_dialogs.h"
#include "interp/expressions/mminfo.h"
#include "interp/statements/savedvars.h"
#include "media/services.h"
#include "support/program_run.h"
#include "board_storage/drive_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST_F(DriveFiles, LinksLeadingOutOfTheFolderAreRefused) {
  fs::create_directory_symlink(outside, drive / "out");
  fs::create_symlink(outside / "new.txt", drive / "dangling.txt");  // points at nothing yet
  fs::create_directory_symlink("../sub", drive / "sub" / "up");   // stays inside
  fs::create_symlink("../../outside", drive / "sub" / "relative");
  WriteAll(outside / "secret.txt", "secret");
  WriteAll(drive / "mine.txt", "mine");
  const char* refused[] = {
      "OPEN \"out/secret.txt\" FOR INPUT AS #1",
      "OPEN \"out/made.txt\" FOR OUTPUT AS #1",
      "OPEN \"dangling.txt\" FOR OUTPUT AS #1",
      "OPEN \"sub/relative/secret.txt\" FOR APPEND AS #1",
      "KILL \"out/secret.txt\"",
      "COPY \"mine.txt\" TO \"out/copy.txt\"",
      "COPY \"out/secret.txt\" TO \"copy.txt\"",
      "RENAME \"mine.txt\" AS \"dangling.txt\"",
      "MKDIR \"out/new\"",
      "CHDIR \"out\"",
      "SAVE DATA \"out/data.bin\", 0, 0",
  };
  for (const char* statement : refused) {
    std::string error = RunStatements({statement});
    EXPECT_NE(error.find("is refused: a symbolic link leads it outside drive A:"), std::string::npos)
        << statement << " -> " << error;
  }
  EXPECT_EQ(ReadAll(outside / "secret.txt"), "secret");
  EXPECT_FALSE(fs::exists(outside / "new.txt"));
  EXPECT_FALSE(fs::exists(outside / "made.txt"));
  EXPECT_FALSE(fs::exists(outside / "copy.txt"));
  EXPECT_FALSE(fs::exists(drive / "copy.txt"));
  EXPECT_EQ(RunStatements({"OPEN \"sub/up/up/inside.txt\" FOR OUTPUT AS #2", "CLOSE #2"}), "");
  EXPECT_TRUE(fs::exists(drive / "sub" / "inside.txt"));
}

// Names are case-sensitive, as on the board's flash file system: a name in
// another case than the entry on the disk is another name, which is not
// there (it used to reach the only entry that matched without regard to
// case).
TEST_F(DriveFiles, NamesInAnotherCaseAreOtherNames) {
  fs::create_directories(drive / "Games");
  WriteAll(drive / "Games" / "Score.TXT", "42\r\n");
  WriteAll(drive / "twin.txt", "a");
  WriteAll(drive / "TWIN.txt", "b");
  const struct {
    const char16_t* name;
    fs::path expected;
  } maps[] = {
      {u"Games/Score.TXT", drive / "Games" / "Score.TXT"},
      {u"games/score.txt", drive / "games" / "score.txt"},
      {u"Games/score.txt", drive / "Games" / "score.txt"},
      {u"GAMES/new.txt", drive / "GAMES" / "new.txt"},
      {u"twin.txt", drive / "twin.txt"},
      {u"TWIN.txt", drive / "TWIN.txt"},
      {u"Twin.txt", drive / "Twin.txt"},
  };
  for (const auto& m : maps) EXPECT_EQ(MapDrivePath(m.name), m.expected.string()) << TextToUtf8(m.name);
  EXPECT_EQ(RunStatements({"OPEN \"Games/score.txt\" FOR INPUT AS #1"}), "File not found: Games/score.txt");
  EXPECT_EQ(RunStatements({"OPEN \"games/Score.TXT\" FOR OUTPUT AS #1"}), "Cannot open games/Score.TXT");
  EXPECT_EQ(RunStatements({"KILL \"Twin.txt\""}), "Cannot delete Twin.txt (not found)");
  EXPECT_EQ(RunStatements({"CHDIR \"games\""}), "Directory not found: games");
  // A name in another case is a new file beside the old one.
  EXPECT_EQ(RunStatements({"OPEN \"Games/SCORE.TXT\" FOR OUTPUT AS #1", "PRINT #1, \"7\"", "CLOSE #1"}), "");
  EXPECT_EQ(ReadAll(drive / "Games" / "Score.TXT"), "42\r\n");
  EXPECT_EQ(ReadAll(drive / "Games" / "SCORE.TXT"), "7\r\n");
}

// A file-size limit stands in for a full disk while it lives: writes past
// it fail (with an error, not the signal that would end the process).
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) : oldHandler_(signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    struct rlimit small = saved_;
    small.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FullDisk() { Lift(); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  bool Ok() const { return ok_; }
  void Lift() {
    if (lifted_) return;
    lifted_ = true;
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  struct rlimit saved_ {};
  sighandler_t oldHandler_;
  bool ok_ = false;
  bool lifted_ = false;
};

TEST_F(DriveFiles, AFailedWriteIsAnErrorNotASilentLoss) {
  FullDisk full(100000);
  ASSERT_TRUE(full.Ok());
  std::string error = RunStatements({"OPEN \"big.txt\" FOR OUTPUT AS #1"});
  for (int i = 0; i < 5000 && error.empty(); ++i)
    error = RunStatements({"PRINT #1, \"0123456789012345678901234567890123456789\""});
  if (error.empty()) error = RunStatements({"CLOSE #1"});
  full.Lift();
  EXPECT_EQ(error.rfind("Cannot write to file #1", 0), 0u) << error;
}

// Every whole-file writer goes through a new file renamed over the old one:
// when the disk fills meanwhile (a file-size limit stands in for it), the
// old file stays whole and nothing half written is left beside it.
TEST_F(DriveFiles, AWholeFileWriteThatFailsLeavesTheOldFile) {
  const std::string old = "the old file's bytes";
  WriteAll(base / "pc.bas", "PRINT \"" + std::string(3000, 'p') + "\"\r\n");
  PcDialogs.chooseOpen = [&](const std::string&, const std::string&, const std::string&) {
    return (base / "pc.bas").string();
  };
  LibraryText = u"PRINT \"" + Text(3000, u'l') + u"\"\n";
  const int savedBoard = IsRp2350;
  IsRp2350 = 1;
  ASSERT_EQ(RunStatements({"DIM a%(1000)", "CAMERA OPEN OV5640, GP0, GP1, GP2, GP3, GP4, GP8"}), "");
  WriteAll(drive / "big.bin", std::string(3000, 'b'));
  const struct {
    const char* statement;
    const char* file;
    const char* error = "Cannot write";
  } cases[] = {
      {"SAVE DATA \"data.bin\", PEEK(VARADDR a%()), 8000", "data.bin"},
      {"LIBRARY DISK SAVE \"lib.bas\"", "lib.bas"},
      {"XMODEM CRUNCH \"crunch.bas\"", "crunch.bas"},
      {"XMODEM RECEIVE \"received.bas\"", "received.bas"},
      {"CAMERA CAPTURE JPEG \"snap\"", "snap.jpg"},
      {"COPY \"big.bin\" TO \"copy.bin\"", "copy.bin", "Cannot copy"},
  };
  for (const auto& c : cases) WriteAll(drive / c.file, old);
  FullDisk full(1000);
  ASSERT_TRUE(full.Ok());
  std::vector<std::string> errors;
  for (const auto& c : cases) errors.push_back(RunStatements({c.statement}));
  full.Lift();
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(errors[i].rfind(cases[i].error, 0), 0u) << cases[i].statement << ": " << errors[i];
    EXPECT_EQ(ReadAll(drive / cases[i].file), old) << cases[i].statement;
  }
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(drive)) ++entries;
  EXPECT_EQ(entries, std::size(cases) + 2);  // and "sub" and "big.bin"
  // With room again each is written whole.
  for (const auto& c : cases) EXPECT_EQ(RunStatements({c.statement}), "") << c.statement;
  EXPECT_EQ(fs::file_size(drive / "data.bin"), 8000u);
  EXPECT_GT(fs::file_size(drive / "snap.jpg"), 1000u);
  IsRp2350 = savedBoard;
  LibraryText.clear();
  ResetPcDialogs();
}

// What a run may add to drive A: is counted per run: the next run starts
// with all of it again, unless the run that ended asked for it (RUN, CHAIN).
TEST_F(DriveFiles, EachRunMayAddItsOwnShare) {
  const int64_t saved = DriveABudget;
  DriveABudget = 4196;  // a new file and its 82 bytes take 4178
  const char* fill[] = {"OPEN \"a.txt\" FOR OUTPUT AS #1", "PRINT #1, STRING$(80, \"a\")", "CLOSE #1"};
  EXPECT_EQ(RunStatements({fill[0], fill[1], fill[2]}), "");
  EXPECT_EQ(RunStatements({"COPY \"a.txt\" TO \"b.txt\""}), "Disk full: a run may add at most 4196 bytes to drive A:");
  ResetBoardForRun();
  EXPECT_EQ(EvalText("MM.INFO(FREE SPACE)"), "4196");
  EXPECT_EQ(RunStatements({"COPY \"a.txt\" TO \"b.txt\""}), "");
  EXPECT_EQ(EvalText("MM.INFO(FREE SPACE)"), "18");
  CarryDriveASpace(true);
  ResetBoardForRun();
  ResetBoardForRun();
  EXPECT_EQ(EvalText("MM.INFO(FREE SPACE)"), "18");
  CarryDriveASpace(false);
  ResetBoardForRun();
  EXPECT_EQ(EvalText("MM.INFO(FREE SPACE)"), "4196");
  DriveABudget = saved;
}

TEST_F(DriveFiles, WhatARunLeftOpenIsWrittenAndClosedAtTheEnd) {
  ASSERT_EQ(RunStatements({"OPEN \"left.txt\" FOR OUTPUT AS #3", "PRINT #3, \"kept\";"}), "");
  ResetBoardForRun();  // what the end of every run (and Stop, and an error) does
  EXPECT_EQ(ReadAll(drive / "left.txt"), "kept");
  EXPECT_EQ(FileTable[3].Kind, kFileFree);
  EXPECT_EQ(RunStatements({"OPEN \"left.txt\" FOR INPUT AS #3", "CLOSE #3"}), "");
}

// No read makes a text longer than a program may hold: the line is refused
// once it passes the limit, and left where it was (nothing of it is lost to
// the error: INPUT$ reads it from its start), and INPUT$ refuses a count
// longer than a string before reading. A line longer than a string is read
// and refused by the store.
TEST_F(DriveFiles, ReadsStopAtTheTextLimit) {
  const std::string tooLong = "String too long (at most 16777216 characters)";
  WriteAll(drive / "big.txt", "abc" + std::string(size_t(kMaxTextLength) + 1, 'x') + "\r\nnext\r\n");
  ASSERT_EQ(RunStatements({"OPEN \"big.txt\" FOR INPUT AS #1"}), "");
  EXPECT_EQ(RunStatements({"LINE INPUT #1, a$"}), tooLong);
  EXPECT_EQ(RunStatements({"a$ = INPUT$(256, #1)"}), "String too long");
  EXPECT_EQ(RunStatements({"a$ = INPUT$(3, #1)", "CLOSE #1"}), "");
  EXPECT_EQ(VariableText("A$", ""), "abc");
  WriteAll(drive / "edge.txt", std::string(size_t(kMaxStringLength), 'y') + "\r\n" +
                                   std::string(size_t(kMaxStringLength) + 1, 'z') + "\r\n");
  EXPECT_EQ(RunStatements({"OPEN \"edge.txt\" FOR INPUT AS #2", "LINE INPUT #2, b$"}), "");
  EXPECT_EQ(VariableText("B$", "").size(), size_t(kMaxStringLength));
  EXPECT_EQ(RunStatements({"LINE INPUT #2, c$"}), "String too long");
  EXPECT_EQ(RunStatements({"CLOSE #2"}), "");
}

// Every reader and writer of drive A: opens through one function that never
// waits on a pipe and says what it found; a folder stays "not found".
TEST_F(DriveFiles, APipeInTheFolderIsRefusedWithoutWaiting) {
  ASSERT_EQ(mkfifo((drive / "pipe").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((drive / "pipe.bas").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((drive / "pipe.jpg").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((drive / "pipe.bmp").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((drive / "pipe.wav").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((drive / "pipe.spr").c_str(), 0600), 0);
  WriteAll(drive / "mine.txt", "mine");
  ConfigureDisplayPanel(u"ILI9341", u"LANDSCAPE");
  SetFlashFolder((base / "flash").string());
  alarm(60);  // a statement that waits on the pipe ends the test here
  const int savedChip = IsRp2350;
  IsRp2350 = 1;  // the OV5640 needs it
  ASSERT_EQ(RunStatements({"DIM a%(3)", "CAMERA OPEN OV5640, GP0, GP1, GP2, GP3, GP4, GP8"}), "");
  const char* statements[] = {
      "OPEN \"pipe\" FOR INPUT AS #1",      "OPEN \"pipe\" FOR OUTPUT AS #1",
      "OPEN \"pipe\" FOR APPEND AS #1",     "OPEN \"pipe\" FOR RANDOM AS #1",
      "KILL \"pipe\"",                      "LOAD DATA \"pipe\", PEEK(VARADDR a%())",
      "SAVE DATA \"pipe\", PEEK(VARADDR a%()), 8", "LIBRARY DISK LOAD \"pipe\"",
      "RUN \"pipe\"",                       "SAVE \"pipe\"",
      "CAMERA CAPTURE JPEG \"pipe\", VGA, LOW", "COPY \"pipe\" TO \"copy.txt\"",
      "COPY \"mine.txt\" TO \"pipe\"",     "SAVE IMAGE \"pipe\"",
      "RENAME \"pipe\" AS \"moved\"",      "FLASH DISK LOAD 1, \"pipe\"",
      "SPRITE LOAD \"pipe.spr\"",          "PLAY WAV \"pipe.wav\"",
  };
  for (const char* statement : statements) {
    const std::string error = RunStatements({statement});
    EXPECT_NE(error.find("pipe"), std::string::npos) << statement << " -> " << error;
    EXPECT_NE(error.find(" is not a regular file"), std::string::npos) << statement << " -> " << error;
  }
  alarm(0);
  IsRp2350 = savedChip;
  ResetMediaServices();
  SetFlashFolder("");
  EXPECT_EQ(fs::status(drive / "pipe").type(), fs::file_type::fifo);
  EXPECT_EQ(fs::status(drive / "pipe.bmp").type(), fs::file_type::fifo);
  EXPECT_FALSE(fs::exists(drive / "moved"));
  EXPECT_EQ(RunStatements({"OPEN \"sub\" FOR INPUT AS #1"}), "File not found: sub");
  // A copy onto itself (here through another spelling of its name) keeps
  // the file.
  EXPECT_EQ(RunStatements({"COPY \"mine.txt\" TO \"A:/./mine.txt\""}), "Cannot copy mine.txt");
  EXPECT_EQ(ReadAll(drive / "mine.txt"), "mine");
}

// A flash slot holds what the board's slot holds, and a slot file too large
// to read says so rather than that the slot is empty.
TEST_F(DriveFiles, FlashSlotsKeepToTheirSize) {
  const fs::path flash = base / "flash";
  fs::create_directories(flash);
  SetFlashFolder(flash.string());
  WriteAll(drive / "big.bas", std::string(128 * 1024 + 1, '\''));
  WriteAll(drive / "fits.bas", std::string(128 * 1024, '\''));
  const int64_t before = DriveABudgetLeft();
  EXPECT_EQ(RunStatements({"FLASH DISK LOAD 1, \"big.bas\""}),
            "big.bas is too large for a flash slot (at most 131072 bytes)");
  EXPECT_FALSE(fs::exists(flash / "slot1.bas"));
  EXPECT_EQ(RunStatements({"FLASH DISK LOAD 1, \"fits.bas\""}), "");
  EXPECT_EQ(fs::file_size(flash / "slot1.bas"), 128u * 1024);
  EXPECT_EQ(DriveABudgetLeft(), before);
  WriteAll(flash / "slot2.bas", std::string(size_t(kMaxTextFileBytes) + 1, '\''));
  EXPECT_EQ(RunStatements({"FLASH LIST 2"}), "Flash slot 2 is too large (at most 16777216 bytes)");
  SetFlashFolder("");
}

// A link loop inside the drive is named as a loop, not as leading outside.
TEST_F(DriveFiles, ALinkLoopIsRefusedAsALoop) {
  fs::create_symlink("b.lnk", drive / "a.lnk");
  fs::create_symlink("a.lnk", drive / "b.lnk");
  EXPECT_EQ(RunStatements({"OPEN \"a.lnk\" FOR OUTPUT AS #1"}), "a.lnk is refused: its symbolic links form a loop");
  EXPECT_EQ(EvalText("MM.INFO(EXISTS FILE \"a.lnk\")"), "0");
}

TEST_F(DriveFiles, AFolderThatIsGoneListsNothing) {
  // The current folder taken away behind the program's back holds nothing:
  // FILES lists no entry and DIR$ finds no name, and neither is an error.
  ASSERT_EQ(RunStatements({"CHDIR \"sub\""}), "");
  fs::remove(drive / "sub");
  ClearConsole();
  EXPECT_EQ(RunStatements({"FILES", "x$ = DIR$(\"*\", ALL)"}), "");
  EXPECT_EQ(ConsoleOutput(), "A:/sub|0 directories, 0 files");
  EXPECT_EQ(VariableText("X$", "?"), "");
}

TEST_F(DriveFiles, ListingsLeaveOutLinksLeadingOutOfTheFolder) {
  WriteAll(outside / "big.bin", std::string(5000, 'b'));
  WriteAll(drive / "mine.txt", "mine");
  fs::create_symlink(outside / "big.bin", drive / "big.lnk");
  fs::create_directory_symlink(outside, drive / "away");
  fs::create_symlink("mine.txt", drive / "inside.lnk");
  ClearConsole();
  EXPECT_EQ(RunStatements({"FILES", "a$ = DIR$(\"*\", ALL)", "b$ = DIR$()", "c$ = DIR$()"}), "");
  EXPECT_EQ(ConsoleOutput(), "A:/|         4  inside.lnk|         4  mine.txt|     <DIR>  sub|1 directory, 2 files");
  EXPECT_EQ(VariableText("A$", "?") + " " + VariableText("B$", "?") + " " + VariableText("C$", "?"),
            "inside.lnk mine.txt sub");
  EXPECT_EQ(RunStatements({"d$ = DIR$()"}), "");
  EXPECT_EQ(VariableText("D$", "?"), "");
  // The outside file takes no room on drive A:.
  EXPECT_EQ(DriveUsedBytes(), 8);
}

struct SendCase {
  std::vector<const char16_t*> sent;
  std::vector<const char*> logged;
  const char* pending;
};

TEST(ComPorts, OutgoingTextIsLoggedLineByLine) {
  const SendCase cases[] = {
      {{u"AB", u"C\r\n"}, {"COM1 > ABC"}, ""},
      {{u"X\r\rY\n"}, {"COM1 > X", "COM1 > ", "COM1 > Y"}, ""},
      {{u"A\n\rB"}, {"COM1 > A", "COM1 > "}, "B"},
      {{u"no end"}, {}, "no end"},
  };
  for (const SendCase& c : cases) {
    ResetComPorts();
    ClearSerialTerminalLog();
    for (const char16_t* text : c.sent) SendToComPort(1, text);
    std::vector<std::string> got;
    for (const Text& line : SerialTerminalLines()) got.push_back(TextToUtf8(line));
    EXPECT_EQ(got, std::vector<std::string>(c.logged.begin(), c.logged.end()));
    EXPECT_EQ(TextToUtf8(ComPendingLine[1]), c.pending);
  }
}

TEST(ComPorts, TheTerminalSendsOnlyToAnOpenPort) {
  ResetComPorts();
  ClearSerialTerminalLog();
  ComPortFile[1] = 3;
  SerialTerminalSendText(1, u"", true);
  SerialTerminalSendText(1, u"hi", true);
  SerialTerminalSendText(1, u"", false);
  SerialTerminalSendText(2, u"lost", true);
  EXPECT_EQ(TextToUtf8(ComReceiveBuffer[1]), "\rhi\r");
  EXPECT_TRUE(ComReceiveBuffer[2].empty());
  std::vector<std::string> got;
  for (const Text& line : SerialTerminalLines()) got.push_back(TextToUtf8(line));
  EXPECT_EQ(got, (std::vector<std::string>{"COM1 < ", "COM1 < hi",
                                           "COM2 not open in the program - nothing received"}));
  ResetComPorts();
}

TEST(ComPorts, TheLogKeepsTheNewestTwoThousandLines) {
  ClearSerialTerminalLog();
  for (int i = 1; i <= 2001; ++i) SerialTerminalLog(2, u'*', IntToText(i));
  ASSERT_EQ(SerialTerminalLines().size(), 2000u);
  EXPECT_EQ(TextToUtf8(SerialTerminalLines().front()), "COM2 * 2");
  EXPECT_EQ(TextToUtf8(SerialTerminalLines().back()), "COM2 * 2001");
  ClearSerialTerminalLog();
}

}  // namespace
