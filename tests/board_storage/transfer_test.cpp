// XMODEM, YMODEM and ZMODEM with the PC's dialogs faked, and the storage
// panel's content and actions, on a scripted IDE.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/storage/pc_dialogs.h"
#include "board/storage/storage_panel.h"
#include "board/storage/transfers.h"
#include "board/watchdog.h"
#include "interp/statements/savedvars.h"
#include "interp_progcmds/progcmds_fixture.h"

namespace fs = std::filesystem;

namespace {

class TransferTest : public ProgCmdTest {
 protected:
  fs::path pc;  // the PC's own folder, outside drive A:
  std::vector<std::string> titles, starts;
  std::string saveAs;
  std::vector<std::string> openChoice;

  void SetUp() override {
    ProgCmdTest::SetUp();
    ResetBoardServices();
    YmodemFileCounter = 0;
    pc = folder.string() + "_pc";
    fs::remove_all(pc);
    fs::create_directories(pc);
    fs::create_directories(folder / "drive");
    DriveAPath = (folder / "drive").string();
    SetFlashFolder((folder / "flash").string());
    fs::create_directories(folder / "flash");
    PcDialogs.chooseSave = [this](const std::string& title, const std::string& start, const std::string&) {
      titles.push_back(title);
      starts.push_back(start);
      return saveAs;
    };
    PcDialogs.chooseOpen = [this](const std::string& title, const std::string& start, const std::string&) {
      titles.push_back(title);
      starts.push_back(start);
      return openChoice.empty() ? std::string() : openChoice.front();
    };
    PcDialogs.chooseOpenMany = [this](const std::string& title, const std::string& start, const std::string&) {
      titles.push_back(title);
      starts.push_back(start);
      return openChoice;
    };
  }
  void TearDown() override {
    ResetPcDialogs();
    ResetBoardServices();
    SetFlashFolder("");
    fs::remove_all(pc);
    ProgCmdTest::TearDown();
  }
  std::string PcFile(const std::string& name, const std::string& bytes) {
    fs::path p = pc / name;
    FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return p.string();
  }
  std::string Drive(const std::string& name) { return ReadFile("drive/" + name); }
};

TEST_F(TransferTest, SendSuggestsANameAndCopiesToThePc) {
  // Without a name only the command box may send program memory.
  ASSERT_TRUE(Start("XMODEM SEND\n"));
  RunSlices(5);
  EXPECT_EQ(EndStatus(), "Error in line 1: XMODEM without a file name can only be used at the command prompt");

  ide.program = u"PRINT \"hi\"\n";
  saveAs = (pc / "one.dat").string();
  Type("YMODEM SEND");
  Type("YMODEM S");
  EXPECT_EQ(titles.at(0), "YMODEM SEND: where should the PC save FILE1.DAT?");
  EXPECT_EQ(titles.at(1), "YMODEM SEND: where should the PC save FILE2.DAT?");
  EXPECT_EQ(ReadFile("../" + folder.filename().string() + "_pc/one.dat"), "PRINT \"hi\"\r\n");
  EXPECT_EQ(U(LastLine()), "YMODEM: sent 12 bytes");
  EXPECT_EQ(PcFolder, pc.string());
  EXPECT_EQ(starts.at(1), (pc / "FILE2.DAT").string());

  // A program loaded from drive A: suggests its own name.
  WriteFile("drive/game.bas", "PRINT 1\r\n");
  ide.programPath = (folder / "drive" / "game.bas").string();
  Type("XMODEM SEND");
  EXPECT_EQ(titles.back(), "XMODEM SEND: where should the PC save game.bas?");
  ide.programPath = (pc / "elsewhere.bas").string();
  Type("ZMODEM SEND");
  EXPECT_EQ(titles.back(), "ZMODEM SEND: where should the PC save FILE.DAT?");

  // A drive A: file goes byte for byte; a missing one and a cancel.
  WriteFile("drive/data.bin", std::string("\x01\x02\r\n\xff", 5));
  saveAs = (pc / "copy.bin").string();
  Type("XMODEM SEND \"data.bin\"");
  EXPECT_EQ(titles.back(), "XMODEM SEND: where should the PC save data.bin?");
  EXPECT_EQ(ReadFile("../" + folder.filename().string() + "_pc/copy.bin"), std::string("\x01\x02\r\n\xff", 5));
  EXPECT_EQ(U(LastLine()), "XMODEM: sent 5 bytes");
  Type("XMODEM SEND \"nothing.txt\"");
  EXPECT_EQ(U(LastLine()), "Error: File not found: nothing.txt");
  saveAs.clear();
  Type("XMODEM SEND \"data.bin\"");
  EXPECT_EQ(U(LastLine()), "XMODEM: the PC cancelled the transfer");
  // A PC folder that cannot be written.
  saveAs = (pc / "no such folder" / "x.bin").string();
  Type("XMODEM SEND \"data.bin\"");
  EXPECT_EQ(U(LastLine()), "Error: The PC could not write " + saveAs);
}

TEST_F(TransferTest, ReceiveAndCrunchIntoDriveAOrProgramMemory) {
  std::string source = "' a comment\r\n\r\nPRINT   \"a  b\"   ' done\r\nX  =  1\r\n";
  openChoice = {PcFile("prog.bas", source)};
  Type("XMODEM RECEIVE \"copy.bas\"");
  EXPECT_EQ(Drive("copy.bas"), source);
  EXPECT_EQ(U(LastLine()), "XMODEM: received " + std::to_string(source.size()) + " bytes into copy.bas");
  Type("XMODEM CRUNCH \"small.bas\"");
  EXPECT_EQ(Drive("small.bas").find("comment"), std::string::npos);
  EXPECT_NE(Drive("small.bas").find("\r\n"), std::string::npos);

  // Into program memory from the command box.
  Type("ZMODEM R");
  EXPECT_EQ(ide.program, u"' a comment\n\nPRINT   \"a  b\"   ' done\nX  =  1\n");
  EXPECT_EQ(U(LastLine()), "ZMODEM: received " + std::to_string(source.size()) + " bytes into program memory");
  EXPECT_EQ(titles.back(), "ZMODEM RECEIVE: choose the file the PC sends");

  openChoice.clear();
  Type("XMODEM RECEIVE \"copy.bas\"");
  EXPECT_EQ(U(LastLine()), "XMODEM: the PC cancelled the transfer (nothing was changed)");
  Type("XMODEM RECEIVE \"*\"");
  EXPECT_EQ(U(LastLine()), "Error: Only ZMODEM RECEIVE takes \"*\"");
  Type("XMODEM SENDIT");
  EXPECT_EQ(U(LastLine()), "Error: Expected XMODEM SEND, RECEIVE or CRUNCH");
  // No name leads out of drive A:.
  openChoice = {PcFile("prog.bas", source)};
  Type("XMODEM RECEIVE \"../../escape.bas\"");
  EXPECT_TRUE(fs::exists(folder / "drive" / "escape.bas"));
}

TEST_F(TransferTest, ZmodemReceivesSeveralFilesIntoAFolder) {
  Type("MKDIR \"games\"");
  openChoice = {PcFile("a.bas", "A\r\n"), PcFile("b.bas", "BB\r\n"), PcFile("c.txt", "CCC")};
  Type("ZMODEM RECEIVE \"games/*\"");
  EXPECT_EQ(U(LastLine()), "ZMODEM: received 3 files, 10 bytes");
  EXPECT_EQ(Drive("games/b.bas"), "BB\r\n");
  EXPECT_EQ(titles.back(), "ZMODEM RECEIVE: choose the files the PC sends");
  openChoice = {PcFile("d.bas", "D")};
  Type("ZMODEM RECEIVE \"*\"");
  EXPECT_EQ(U(LastLine()), "ZMODEM: received 1 file, 1 bytes");
  // A target that cannot be written stops the transfer, keeping the copies made.
  Type("MKDIR \"e.bas\"");
  openChoice = {PcFile("a.bas", "A"), PcFile("e.bas", "E"), PcFile("f.bas", "F")};
  Type("ZMODEM RECEIVE \"*\"");
  EXPECT_EQ(U(LastLine()), "Error: Cannot write e.bas (1 files received before it)");
  EXPECT_EQ(Drive("a.bas"), "A");
  EXPECT_EQ(Drive("f.bas"), "<missing>");
  openChoice.clear();
  Type("ZMODEM RECEIVE \"*\"");
  EXPECT_EQ(U(LastLine()), "ZMODEM: the PC cancelled the transfer");
}

// Files that come from the PC count against what a run may add to drive A:;
// files that go to the PC do not.
TEST_F(TransferTest, ReceivedFilesMustFitOnDriveA) {
  const int64_t saved = DriveABudget;
  DriveABudget = 2 * kDriveAEntryBytes + 10;  // two new files of 4 bytes fit, a third does not
  openChoice = {PcFile("a.bas", "AAAA"), PcFile("b.bas", "BBBB"), PcFile("c.bas", "CCCC")};
  Type("ZMODEM RECEIVE \"*\"");
  EXPECT_EQ(U(LastLine()), "Error: Disk full: a run may add at most 8202 bytes to drive A:");
  EXPECT_EQ(Drive("b.bas"), "BBBB");
  EXPECT_EQ(Drive("c.bas"), "<missing>");
  openChoice = {PcFile("d.bas", "PRINT 1\r\n")};
  Type("XMODEM RECEIVE \"d.bas\"");
  EXPECT_EQ(U(LastLine()), "Error: Disk full: a run may add at most 8202 bytes to drive A:");
  Type("XMODEM CRUNCH \"d.bas\"");
  EXPECT_EQ(U(LastLine()), "Error: Disk full: a run may add at most 8202 bytes to drive A:");
  EXPECT_EQ(Drive("d.bas"), "<missing>");
  saveAs = (pc / "back.bas").string();
  Type("XMODEM SEND \"a.bas\"");
  EXPECT_EQ(U(LastLine()), "XMODEM: sent 4 bytes");
  // Replacing a file with one of the same size adds nothing.
  openChoice = {PcFile("a.bas", "aaaa")};
  Type("XMODEM RECEIVE \"a.bas\"");
  EXPECT_EQ(Drive("a.bas"), "aaaa");
  DriveABudget = saved;
}

TEST_F(TransferTest, PanelShowsSlotsLibraryAndTheCurrentFolder) {
  WriteFile("flash/slot1.bas", "PRINT \"first\"\r\nPRINT 2\r\n");
  WriteFile("flash/slot3.bas", "PRINT 3\r\n");
  Type("MKDIR \"games\"");
  WriteFile("drive/zz.txt", "12345");
  StoragePanelContent panel = BuildStoragePanel();
  EXPECT_EQ(panel.Status, "PicoMite MMBasic V7.00.00     OPTION AUTORUN Off");
  EXPECT_EQ(panel.BootselButton, "Update Firmware (BOOTSEL)");
  ASSERT_EQ(panel.Slots.size(), 3u);
  EXPECT_EQ(panel.Slots[0].Cells[1], "PRINT \"first\"");
  EXPECT_EQ(panel.Slots[0].Cells[2], "24");
  EXPECT_EQ(panel.Slots[0].Cells[3].size(), 16u);
  EXPECT_EQ(panel.Slots[1].Cells[1], "(empty)");
  EXPECT_EQ(panel.Slots[2].Cells[1], "PRINT 3");
  EXPECT_EQ(panel.LibraryLine, "Library: empty");
  ASSERT_EQ(panel.Files.size(), 2u);
  EXPECT_EQ(panel.Files[0].Cells[0], "games");
  EXPECT_EQ(panel.Files[0].Cells[1], "<DIR>");
  EXPECT_EQ(panel.Files[0].Kind, 1);
  EXPECT_EQ(panel.Files[1].Cells[1], "5");
  EXPECT_EQ(panel.DriveCaption, "Drive A:/     (" + (folder / "drive").string() + "/)");

  LibraryText = u"SUB A\nEND SUB\n";
  Type("CHDIR \"games\"");
  BootselMode = true;
  panel = BuildStoragePanel();
  EXPECT_EQ(panel.Slots[2].Cells[1], "(the library)");
  EXPECT_EQ(panel.LibraryLine, "Library: 2 lines, run before every program");
  EXPECT_EQ(panel.Status, "BOOTSEL mode: the RPI-RP2 drive waits for a .uf2 file");
  EXPECT_EQ(panel.BootselButton, "Copy UF2 File...");
  ASSERT_EQ(panel.Files.size(), 1u);
  EXPECT_EQ(panel.Files[0].Cells[0], "..");
  EXPECT_EQ(panel.Files[0].Kind, 2);
  EXPECT_EQ(panel.DriveCaption.rfind("Drive A:/games/     (", 0), 0u);
  LibraryText.clear();
  BootselMode = false;
}

TEST_F(TransferTest, PanelActionsRunTheCommandsAUserWouldType) {
  ide.program = u"PRINT 1\n";
  RunStorageAction(kStorageSaveHere, 0, u"", 0);
  EXPECT_EQ(ide.status, u"Click a flash slot in the list first");
  RunStorageAction(kStorageSaveHere, 2, u"", 0);
  EXPECT_TRUE(fs::exists(folder / "flash" / "slot2.bas"));
  ide.boxAnswer = kAnswerNo;
  RunStorageAction(kStorageSaveHere, 2, u"", 0);
  EXPECT_EQ(ide.boxText, u"Flash slot 2 already holds a program. Overwrite it?");
  RunStorageAction(kStorageEraseSlot, 2, u"", 0);
  EXPECT_EQ(ide.boxText, u"Erase flash slot 2?");
  EXPECT_TRUE(fs::exists(folder / "flash" / "slot2.bas"));
  ide.boxAnswer = kAnswerYes;
  RunStorageAction(kStorageEraseSlot, 2, u"", 0);
  EXPECT_FALSE(fs::exists(folder / "flash" / "slot2.bas"));

  // Rows of the drive A: list: a folder opens, ".." goes back, a file loads.
  Type("MKDIR \"games\"");
  WriteFile("drive/games/pong.bas", "PRINT \"pong\"\r\n");
  RunStorageAction(kStorageOpenRow, 0, u"games", 1);
  EXPECT_EQ(DriveADir, u"/games/");
  RunStorageAction(kStorageOpenRow, 0, u"pong.bas", 0);
  EXPECT_EQ(ide.program, u"PRINT \"pong\"\n");
  EXPECT_EQ(U(ConsoleLine(ConsoleLineCount() - 1)), "> LOAD \"pong.bas\"");
  RunStorageAction(kStorageOpenRow, 0, u"..", 2);
  EXPECT_EQ(DriveADir, u"/");
  RunStorageAction(kStorageToPc, 0, u"", 0);
  EXPECT_EQ(ide.status, u"Click a file in the drive A: list first");

  // A name with a double quote or a line break never becomes command text.
  WriteFile("drive/a\"b.txt", "x");
  titles.clear();
  for (const char16_t* name : {u"a\"b.txt", u"x\ny"}) {
    ide.status.clear();
    RunStorageAction(kStorageDeleteFile, 0, name, 0);
    EXPECT_NE(ide.status.find(u"holds a double quote or a line break"), Text::npos);
    RunStorageAction(kStorageToPc, 0, name, 0);
    RunStorageAction(kStorageOpenRow, 0, name, 1);
  }
  EXPECT_TRUE(fs::exists(folder / "drive" / "a\"b.txt"));
  EXPECT_TRUE(titles.empty());
  EXPECT_EQ(DriveADir, u"/");

  WriteFile("drive/old.txt", "x");
  RunStorageAction(kStorageDeleteFile, 0, u"old.txt", 0);
  EXPECT_EQ(ide.boxText, u"Delete old.txt from drive A:?");
  EXPECT_FALSE(fs::exists(folder / "drive" / "old.txt"));
  RunStorageAction(kStorageDeleteFile, 0, u"games", 1);
  EXPECT_TRUE(fs::exists(folder / "drive" / "games"));  // not empty: RMDIR refuses
  RunStorageAction(kStorageBootsel, 0, u"", 0);
  EXPECT_TRUE(BootselMode);
  RunStorageAction(kStorageReset, 0, u"", 0);
  EXPECT_FALSE(BootselMode);
}

// The list shows each name as FILES does, so the name a row gives back to a
// command reaches that row's file: bytes that are not UTF-8 survive the trip,
// and a file whose name reads like an escape ("x<41>") is never taken for
// another ("xA"); a name with "<" is one a program cannot use, so KILL
// refuses it and both files stay.
TEST_F(TransferTest, PanelNamesReachTheirOwnFiles) {
  WriteFile("drive/x<41>", "escape-like");
  WriteFile("drive/xA", "plain");
  WriteFile("drive/b\xE9.txt", "latin1");
  StoragePanelContent panel = BuildStoragePanel();
  std::vector<std::string> names;
  for (const auto& row : panel.Files) names.push_back(row.Cells[0]);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"b<E9>.txt", "x<3C>41>", "xA"}));
  ide.boxAnswer = kAnswerYes;
  for (const std::string& name : {std::string("x<3C>41>"), std::string("b<E9>.txt")})
    RunStorageAction(kStorageDeleteFile, 0, BytesToText(name), 0);
  EXPECT_EQ(U(ConsoleLine(ConsoleLineCount() - 2)), "Error: Invalid file name \"x<3C>41>\"");
  EXPECT_EQ(Drive("x<41>"), "escape-like");
  EXPECT_EQ(Drive("xA"), "plain");
  EXPECT_FALSE(fs::exists(folder / "drive" / "b\xE9.txt"));
}

}  // namespace
