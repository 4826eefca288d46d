// The watchdog and its expiry, the Pico's reset with its restart reason and
// OPTION AUTORUN, and the UF2 copy in BOOTSEL mode, on a scripted IDE.
#include <gtest/gtest.h>

#include "board/board_list.h"
#include "board/storage/drive_space.h"
#include "board/storage/flash_slots.h"
#include "board/storage/pc_dialogs.h"
#include "board/storage/storage_panel.h"
#include "board/watchdog.h"
#include "interp/statements/savedvars.h"
#include "interp_progcmds/progcmds_fixture.h"

namespace {

class ResetTest : public ProgCmdTest {
 protected:
  void SetUp() override {
    ProgCmdTest::SetUp();
    ResetBoardServices();
    ResetPcDialogs();
    Autorun = u"Off";
    SetFlashFolder((folder / "flash").string());
    std::filesystem::create_directories(folder / "flash");
  }
  void TearDown() override {
    SetFlashFolder("");
    ResetPcDialogs();
    ResetBoardServices();
    Autorun = u"Off";
    ProgCmdTest::TearDown();
  }
  // The main loop's work after an event: the check, then the deferred step.
  void MainLoopStep() {
    CheckWatchdog();
    if (DeferredAction == kDeferRestartPico) RunDeferredAction();
  }
};

TEST_F(ResetTest, WatchdogTimeoutsAreChecked) {
  const struct {
    const char* statement;
    const char* error;
    bool armed, hw;
  } cases[] = {
      {"WATCHDOG 0", "WATCHDOG: the timeout must be 1 ms or more", false, false},
      {"WATCHDOG -20", "WATCHDOG: the timeout must be 1 ms or more", false, false},
      {"WATCHDOG HW 9000", "WATCHDOG HW: the timeout must be 1 to 8300 ms", false, false},
      {"WATCHDOG HW 0", "WATCHDOG: the timeout must be 1 ms or more", false, false},
      {"WATCHDOG 0.6", "", true, false},
      {"WATCHDOG HW 8300", "", true, true},
      {"WATCHDOG 100000", "", true, false},
      {"WATCHDOG OFF", "", false, false},
      {"WATCHDOG HW OFF", "", false, false},
      {"WATCHDOG 5, 6", "Syntax error near", false, false},
  };
  for (const auto& c : cases) {
    WatchdogDeadline = 0;
    ClearError();
    WatchdogCommand(BytesToText(c.statement + 9));
    EXPECT_EQ(PendingError().rfind(c.error, 0), 0u) << c.statement << ": " << PendingError();
    EXPECT_EQ(WatchdogDeadline != 0, c.armed) << c.statement;
    if (c.armed) EXPECT_EQ(WatchdogIsHw, c.hw) << c.statement;
  }
}

// A program that repeats WATCHDOG in time keeps running; once it stops
// doing so the deadline passes and the Pico restarts with the HW reason.
TEST_F(ResetTest, ExpiryStopsTheRunAndRestartsThePico) {
  ASSERT_TRUE(Start("WATCHDOG HW 50\nDO\n  IF n < 300 THEN WATCHDOG HW 50\n  n = n + 1\n  PAUSE 1\nLOOP\n"));
  for (int i = 0; i < 200 && RunState != kStopped; ++i) {
    RunSlices(1);
    MainLoopStep();
  }
  EXPECT_NE(RunState, kStopped) << "the watchdog fired while it was fed";
  for (int i = 0; i < 2000 && RunState != kStopped; ++i) {
    RunSlices(1);
    MainLoopStep();
  }
  ASSERT_EQ(RunState, kStopped);
  EXPECT_EQ(EndStatus(), "Watchdog timeout");
  EXPECT_EQ(RestartReason, u"H/W Watchdog");
  EXPECT_EQ(PendingRestartReason, u"");
  EXPECT_EQ(WatchdogDeadline, 0);
  EXPECT_EQ(Output(),
            "PicoMite MMBasic V7.00.00  (simulated by Vantrel)|"
            "Watchdog timeout: the Pico restarted (MM.WATCHDOG = 1)");
  EXPECT_EQ(EvalText("MM.WATCHDOG"), "1");
  EXPECT_EQ(EvalText("MM.INFO(BOOT)"), "H/W Watchdog");
  EXPECT_EQ(ide.status, u"Reset");
}

// Armed from the command box it still restarts the idle Pico; a paused
// program holds it; a power-on reset clears the watchdog reason.
TEST_F(ResetTest, IdleAndPausedWatchdogs) {
  Type("WATCHDOG 30");
  AdvanceSimulatedClock(29);
  MainLoopStep();
  EXPECT_EQ(RestartReason, u"Power On");
  AdvanceSimulatedClock(1);
  MainLoopStep();
  EXPECT_EQ(RestartReason, u"S/W Watchdog");
  EXPECT_EQ(EvalText("MM.WATCHDOG"), "1");

  ASSERT_TRUE(Start("WATCHDOG 10\nDO\nLOOP\n"));
  RunSlices(2);
  Paused = true;
  AdvanceSimulatedClock(100);
  MainLoopStep();
  EXPECT_NE(RunState, kStopped);
  Paused = false;
  MainLoopStep();
  EXPECT_EQ(RunState, kStopped);
  ResetPico();
  EXPECT_EQ(RestartReason, u"Power On");
  EXPECT_EQ(EvalText("MM.WATCHDOG"), "0");
}

TEST_F(ResetTest, ResetLeavesBootselAndStartsTheDriveAtItsRoot) {
  Type("MKDIR \"games\"");
  Type("CHDIR \"games\"");
  Type("x = 5");
  BootselMode = true;
  ResetPico();
  EXPECT_FALSE(BootselMode);
  EXPECT_EQ(DriveADir, u"/");
  EXPECT_EQ(EvalText("x"), "0");
  EXPECT_EQ(Output(), "PicoMite MMBasic V7.00.00  (simulated by Vantrel)");
}

// The WebMite announces itself as a WebMite, in the Reset banner and the
// Pico Device window, as MM.DEVICE$ does.
TEST_F(ResetTest, TheWebMiteAnnouncesItselfAsAWebMite) {
  IsWebMite = 1;
  ResetPico();
  EXPECT_EQ(Output(), "WebMite MMBasic V7.00.00  (simulated by Vantrel)");
  EXPECT_EQ(BuildStoragePanel().Status.rfind("WebMite MMBasic V7.00.00", 0), 0u);
  IsWebMite = 0;
  ResetPico();
  EXPECT_EQ(Output(), "PicoMite MMBasic V7.00.00  (simulated by Vantrel)");
  EXPECT_EQ(BuildStoragePanel().Status.rfind("PicoMite MMBasic V7.00.00", 0), 0u);
}

TEST_F(ResetTest, AutorunRunsProgramMemoryOrASlot) {
  WriteFile("flash/slot1.bas", "PRINT \"from slot 1\"\r\n");
  WriteFile("flash/slot3.bas", "PRINT \"slot 3\"\r\n");
  const struct {
    const char* autorun;
    const char* program;
    bool library;
    const char* line;  // the console's last line
    bool runs;
  } cases[] = {
      {"On", "PRINT 1\n", false, "OPTION AUTORUN ON: running the program in program memory", true},
      {"On", "\n  \n", false, "PicoMite MMBasic V7.00.00  (simulated by Vantrel)", false},
      {"1", "", false, "OPTION AUTORUN 1: running flash slot 1", true},
      {"2", "", false, "PicoMite MMBasic V7.00.00  (simulated by Vantrel)", false},
      {"3", "", true, "PicoMite MMBasic V7.00.00  (simulated by Vantrel)", false},
      {"Off", "PRINT 1\n", false, "PicoMite MMBasic V7.00.00  (simulated by Vantrel)", false},
      {"3", "", false, "OPTION AUTORUN 3: running flash slot 3", true},
  };
  for (const auto& c : cases) {
    Autorun = BytesToText(c.autorun);
    ide.program = BytesToText(c.program);
    LibraryText = c.library ? u"SUB X\nEND SUB\n" : u"";
    DeferredAction = kDeferNone;
    ResetPico();
    EXPECT_EQ(U(LastLine()), c.line) << c.autorun;
    EXPECT_EQ(DeferredAction == kDeferRun, c.runs) << c.autorun;
  }
  EXPECT_EQ(ide.program, u"PRINT \"slot 3\"\n");
  LibraryText.clear();
}

// Every way a run starts another keeps the drive budget the user's run
// began with: a program that adds a file's worth each time and starts
// itself again meets "Disk full" after a few rounds instead of filling the
// PC's disk. Each round adds 300 bytes; the budget is a block and 1000.
TEST_F(ResetTest, RunsAProgramStartsCarryItsDriveBudget) {
  const std::string grow = "OPEN \"grow.txt\" FOR APPEND AS #1\nPRINT #1, STRING$(149, \"x\"); STRING$(149, \"x\")\nCLOSE #1\n";
  const struct {
    const char* autorun;
    std::string program;
  } cases[] = {
      {"On", grow + "CPU RESTART\n"},
      {"1", grow + "CPU RESTART\n"},
      {"Off", grow + "FLASH RUN 1\n"},
      {"Off", grow + "FLASH CHAIN 1\n"},
      {"Off", grow + "LOAD \"again\", R\n"},
      {"Off", grow + "RUN \"again\"\n"},
      {"Off", grow + "RUN\n"},
  };
  const int64_t saved = DriveABudget;
  DriveABudget = kDriveAEntryBytes + 1000;
  for (const auto& c : cases) {
    WriteFile("flash/slot1.bas", c.program);
    WriteFile("again.bas", c.program);
    std::filesystem::remove(folder / "grow.txt");
    Autorun = BytesToText(c.autorun);
    ResetDriveASpace();
    ASSERT_TRUE(Start(c.program)) << c.program;
    int starts = 1;
    for (int i = 0; i < 200 && starts < 20; ++i) {
      RunSlices(10);
      if (RunState != kStopped) continue;
      if (DeferredAction == kDeferNone) break;
      RunDeferredAction();
      if (DeferredAction == kDeferRun) RunDeferredAction();
      ++starts;
    }
    EXPECT_EQ(EndStatus(), "Error in line 2: Disk full: a run may add at most 5096 bytes to drive A:") << c.program;
    EXPECT_EQ(std::filesystem::file_size(folder / "grow.txt"), 900u) << c.program;
  }
  DriveABudget = saved;
  Autorun = u"Off";
}

TEST_F(ResetTest, OnlyAUf2FileOfAtLeast512BytesIsTaken) {
  std::string magic = "UF2\n";
  const struct {
    std::string bytes;
    bool uf2;
  } cases[] = {
      {magic + std::string(508, 'x'), true},
      {magic + std::string(507, 'x'), false},
      {"UF2\r" + std::string(508, 'x'), false},
      {std::string(512, '\0'), false},
  };
  for (const auto& c : cases) {
    WriteFile("fw.uf2", c.bytes);
    EXPECT_EQ(IsUf2File((folder / "fw.uf2").string()), c.uf2) << c.bytes.size();
  }
  EXPECT_FALSE(IsUf2File((folder / "missing.uf2").string()));
  EXPECT_FALSE(IsUf2File(folder.string()));
}

TEST_F(ResetTest, CopyingAUf2FileRenamesTheFirmwareAndRestarts) {
  std::string chosen;
  std::string dialogStart;
  PcDialogs.chooseOpen = [&](const std::string&, const std::string& start, const std::string&) {
    dialogStart = start;
    return chosen;
  };
  WriteFile("notes.txt", std::string(600, 'n'));
  WriteFile("flash/slot2.bas", "PRINT 2\r\n");
  BootselMode = true;

  // Cancelled, then a file that is not firmware: nothing changes.
  CopyUf2File();
  chosen = (folder / "notes.txt").string();
  CopyUf2File();
  EXPECT_EQ(ide.boxText, u"notes.txt is not a UF2 firmware file.");
  EXPECT_TRUE(BootselMode);
  EXPECT_EQ(PcFolder, folder.string());

  // A firmware file, keeping the slots (No), then erasing them (Yes).
  WriteFile("pico_v6.uf2", "UF2\n" + std::string(1020, '\0'));
  chosen = (folder / "pico_v6.uf2").string();
  ide.boxAnswer = kAnswerNo;
  CopyUf2File();
  EXPECT_FALSE(BootselMode);
  EXPECT_EQ(FirmwareText, "PicoMite MMBasic V7.00.00 (pico_v6)");
  EXPECT_EQ(U(LastLine()), "PicoMite MMBasic V7.00.00 (pico_v6)  (simulated by Vantrel)");
  EXPECT_TRUE(std::filesystem::exists(folder / "flash/slot2.bas"));
  EXPECT_EQ(dialogStart, folder.string());

  LibraryText = u"SUB A\nEND SUB\n";
  ASSERT_TRUE(SaveLibraryFile());
  ide.boxAnswer = kAnswerYes;
  CopyUf2File();
  EXPECT_FALSE(std::filesystem::exists(folder / "flash/slot2.bas"));
  EXPECT_FALSE(std::filesystem::exists(LibraryFilePath()));
  EXPECT_EQ(LibraryText, u"");
  EXPECT_FALSE(ErrorPending);
}

}  // namespace
