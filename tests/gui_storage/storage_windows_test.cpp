// The Serial Terminal, the Pico Device window's storage panel and the
// AUTOSAVE window, driven offscreen through the IDE's own event handling.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/services.h"
#include "board/storage/pc_dialogs.h"
#include "ide/dispatcher.h"
#include "ide/editor.h"
#include "ide/ids.h"
#include "ide/program_file.h"
#include "ide/tool_ids.h"
#include "ide/windows.h"
#include "interp/run/commandbox.h"
#include "interp/run/console_model.h"
#include "interp/run/ide_link.h"
#include "interp/run/runctl.h"
#include "interp/statements/savedvars.h"
#include "platform/platform.h"
#include "support/ide_session_test.h"

namespace fs = std::filesystem;

namespace {

// The fixture for tests that drive the storage and serial windows in a running session. Settings,
// documents, PC files, drive A: and the flash slots each get a folder of their own under the test
// folder. The helpers post events to the IDE and step the program slice by slice, so a test
// decides when each side moves on.
class StorageWindows : public IdeSessionTest {
 protected:
  // The folders exist and the settings folder is chosen before StartSession, because start-up
  // reads the settings from there. Drive A: and the flash folder are pointed into the test folder
  // afterwards, and the closing DispatchWaiting clears the events start-up left, so a test begins
  // with an idle queue.
  void SetUp() override {
    MakeTestFolder("vantrel_storage_windows");
    fs::create_directories(dir_ / "config");
    fs::create_directories(dir_ / "documents");
    fs::create_directories(dir_ / "pc");
    ide_session::UseSettingsFolder(dir_ / "config", dir_ / "documents");
    StartSession();
    // From here time moves only when RunFor moves it, so waits in a program take no real time.
    UseSimulatedClock(1000);
    DriveAPath = (dir_ / "drive").string();
    fs::create_directories(dir_ / "drive");
    SetFlashFolder((dir_ / "flash").string());
    fs::create_directories(dir_ / "flash");
    ide_session::DispatchWaiting();
  }
  // The order matters: a run still going is stopped first and ProgramModified is cleared, so the
  // session closes with no unsaved changes. The real clock comes back only after the base class
  // has finished its own clean-up.
  void TearDown() override {
    if (RunState != kStopped) StopRunningProgram(u"Stopped");
    ProgramModified = false;
    SetFlashFolder("");
    ResetPcDialogs();
    IdeSessionTest::TearDown();
    UseRealClock();
  }
  // Runs the program in the editor until it waits for something or ends.
  void RunFor(int slices) {
    // The count bounds the loop, so a program that waits for input that never comes cannot hold up
    // the test. A finished program leaves the loop early.
    for (int i = 0; i < slices && RunState != kStopped; ++i) {
      RunTimeSlice();
      AdvanceSimulatedClock(1);
      // A pause is jumped over by setting the clock to its end: PAUSE 5 costs one slice instead of
      // five steps of 1 ms. The test against MsClock keeps the clock from being set backwards when
      // WaitUntil has already passed.
      if (RunState == kTimedWait && WaitUntil > MsClock()) SetSimulatedClock(WaitUntil);
    }
  }
  // The event goes through the IDE's own queue and is handled before Post returns, so a check on
  // the next line sees its effect.
  static void Post(const plat::Event& e) {
    plat::PostEvent(e);
    ide_session::DispatchWaiting();
  }
  static void Click(int control, int window) { Post(ide_session::ControlEvent(control, window)); }
  static void DoubleClick(int control, int window) {
    plat::Event e = ide_session::ControlEvent(control, window);
    e.type = plat::ControlEventType::LeftDoubleClick;
    Post(e);
  }
  // The terminal's timer event is sent before the log is read, so text that the window adds on its
  // timer is included.
  static std::string SerialLog() {
    plat::Event e;
    e.kind = plat::EventKind::Timer;
    e.window = kSerialTerminalWindow;
    e.timer = 1;
    Post(e);
    return plat::GetControlText(kSerialLog);
  }
  // Takes the line at count - 1, so something must have been printed before the call.
  static std::string LastConsoleLine() { return TextToUtf8(ConsoleLine(ConsoleLineCount() - 1)); }
};

// What the program sends shows in the terminal; what the user sends there
// reaches INPUT #, and a port opened with a routine raises its interrupt.
TEST_F(StorageWindows, SerialTerminalCarriesBothWays) {
  // COM2 is opened with a trigger of 4 characters, the length of the "ping" sent later. The main
  // program only loops until Arrived sets n, so the last PRINT is reached only if the interrupt
  // was raised.
  SetEditorText(
      u"SETPIN GP1, GP0, COM1 : SETPIN GP5, GP4, COM2\n"
      u"OPEN \"COM1: 9600\" AS #1\n"
      u"OPEN \"COM2: 9600, 256, Arrived, 4\" AS #2\n"
      u"PRINT #1, \"hello there\"\n"
      u"LINE INPUT #1, a$\n"
      u"PRINT \"got \"; a$\n"
      u"DO WHILE n = 0 : PAUSE 5 : LOOP\n"
      u"PRINT \"interrupt saw \"; b$\n"
      u"END\n"
      u"SUB Arrived\n  n = 1 : b$ = INPUT$(4, #2)\nEND SUB\n");
  ASSERT_TRUE(RunProgram());
  RunFor(50);
  ASSERT_EQ(RunState, kTimedWait);
  EXPECT_TRUE(plat::IsWindowVisible(kSerialTerminalWindow));
  EXPECT_NE(SerialLog().find("COM1 > hello there"), std::string::npos);

  // The line typed for LINE INPUT on COM1; then text for COM2, whose
  // interrupt routine reads it.
  plat::SetControlText(kSerialSendField, "world");
  // With Add CR ticked, "world" goes out with the carriage return that LINE INPUT needs to finish.
  // Without it the program would still be waiting at the next check.
  plat::SetControlState(kSerialAddCrBox, 1);
  Click(kSerialSendButton, kSerialTerminalWindow);
  EXPECT_EQ(plat::GetControlText(kSerialSendField), "");
  RunFor(50);
  EXPECT_NE(SerialLog().find("COM1 < world"), std::string::npos);
  ASSERT_EQ(RunState, kTimedWait);
  // Entry 1 of the port list is COM2; entry 0 is COM1. Add CR is still ticked, so five characters
  // go out, and INPUT$(4, #2) takes just "ping".
  plat::SetControlState(kSerialPortChoice, 1);
  plat::SetControlText(kSerialSendField, "ping");
  Click(kSerialSendButton, kSerialTerminalWindow);
  RunFor(200);
  EXPECT_EQ(RunState, kStopped);
  EXPECT_NE(ConsoleAllText().find(u"got world"), Text::npos);
  EXPECT_EQ(LastConsoleLine(), "interrupt saw ping");
  EXPECT_NE(SerialLog().find("COM2 < ping"), std::string::npos);

  // With the port closed the terminal says nothing arrived.
  plat::SetControlState(kSerialPortChoice, 0);
  plat::SetControlText(kSerialSendField, "late");
  Click(kSerialSendButton, kSerialTerminalWindow);
  EXPECT_NE(SerialLog().find("COM1 not open in the program - nothing received"), std::string::npos);
}

// A program that stops with an error where the test wanted it to wait
// fails the test with the error's text: the error's box, which no one
// answers offscreen, is closed after its bound instead of hanging the test.
TEST_F(StorageWindows, ARunErrorFailsTheTestInsteadOfHangingIt) {
  // A bound of 200 ms keeps the wait for the unanswered error box short, and the failure text
  // checked below names this bound.
  boxWatch_ = std::make_unique<ide_session::BoxWatch>(200);
  SetEditorText(u"SETPIN GP1, GP0, COM1\nERROR \"no terminal\"\nPRINT #1, \"hello\"\n");
  ASSERT_TRUE(RunProgram());
  testing::TestPartResultArray failures;
  {
    // While this reporter lives, failures raised on this thread go into the array instead of
    // failing the test. The inner block ends its life before the checks below, which must count as
    // real ones.
    const testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    RunFor(50);
  }
  EXPECT_EQ(RunState, kStopped);
  // Fatal if wrong, because the next line reads entry 0, which has to exist.
  ASSERT_EQ(failures.size(), 1);
  const std::string message = failures.GetTestPartResult(0).message();
  EXPECT_NE(message.find("No answer came to a box within 200 ms"), std::string::npos) << message;
  EXPECT_NE(message.find("no terminal"), std::string::npos) << message;
  EXPECT_FALSE(plat::IsWindow(kMessageBoxWindow));
}

TEST_F(StorageWindows, PicoDevicePanelListsAndActs) {
  // The folder and the program are made before the window is shown, so the first listing already
  // has them.
  fs::create_directories(dir_ / "drive" / "games");
  std::FILE* f = std::fopen((dir_ / "drive" / "games" / "pong.bas").c_str(), "wb");
  // The line is 12 characters and its CR LF makes 14 bytes, the number the XMODEM message reports
  // further down.
  std::fputs("PRINT \"pong\"\r\n", f);
  std::fclose(f);
  Ide().ShowPicoDeviceWindow(true);
  ide_session::DispatchWaiting();
  ASSERT_TRUE(plat::IsWindowVisible(kPicoDeviceWindow));
  EXPECT_EQ(plat::CountControlItems(kFlashList), 3);
  EXPECT_EQ(plat::GetControlItemText(kFlashList, 0, 1), "(empty)");
  EXPECT_EQ(plat::GetControlText(kStorageStatus), "PicoMite MMBasic V7.00.00     OPTION AUTORUN Off");
  ASSERT_EQ(plat::CountControlItems(kDriveAList), 1);
  // In the root the folder is the only row; the ".." row appears only once a folder is open.
  EXPECT_EQ(plat::GetControlItemText(kDriveAList, 0, 0), "games");

  // No slot chosen: only a hint. Then slot 1 takes the editor's program.
  SetEditorText(u"PRINT 42\n");
  Click(kFlashSaveButton, kPicoDeviceWindow);
  EXPECT_EQ(StatusText(), "Click a flash slot in the list first");
  plat::SetControlState(kFlashList, 0);
  Click(kFlashSaveButton, kPicoDeviceWindow);
  EXPECT_EQ(plat::GetControlItemText(kFlashList, 0, 1), "PRINT 42");
  // Saving changes the row's text, yet the slot must stay chosen so that the next button acts on
  // the same one.
  EXPECT_EQ(plat::GetControlState(kFlashList), 0);

  // A double click opens the folder, the ".." row comes back, a program loads.
  plat::SetControlState(kDriveAList, 0);
  DoubleClick(kDriveAList, kPicoDeviceWindow);
  EXPECT_EQ(DriveADir, u"/games/");
  ASSERT_EQ(plat::CountControlItems(kDriveAList), 2);
  EXPECT_EQ(plat::GetControlItemText(kDriveAList, 0, 0), "..");
  // rfind with position 0 compares only the start of the caption; what follows the bracket is left
  // open.
  EXPECT_EQ(plat::GetControlText(kDriveACaption).rfind("Drive A:/games/     (", 0), 0u);

  // To PC copies the chosen file to where the Save dialog says.
  std::string saved = (dir_ / "pc" / "pong_copy.bas").string();
  // The lambda stands in for the Save dialog and refers to the local path, so it must not be
  // called after this test. TearDown puts the dialogs back.
  PcDialogs.chooseSave = [&](const std::string&, const std::string&, const std::string&) { return saved; };
  plat::SetControlState(kDriveAList, 1);
  Click(kToPcButton, kPicoDeviceWindow);
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_EQ(LastConsoleLine(), "XMODEM: sent 14 bytes");

  // Row 1 is pong.bas, after "..". It is chosen again so that the double click does not depend on
  // what the copy did to the list.
  plat::SetControlState(kDriveAList, 1);
  DoubleClick(kDriveAList, kPicoDeviceWindow);
  // The file's CR LF has become a single line feed in the editor.
  EXPECT_EQ(GetCodeText(), u"PRINT \"pong\"\n");
  ProgramModified = false;

  // BOOTSEL and back with Reset.
  Click(kBootselButton, kPicoDeviceWindow);
  EXPECT_TRUE(BootselMode);
  EXPECT_EQ(plat::GetControlText(kBootselButton), "Copy UF2 File...");
  Click(kResetPicoButton, kPicoDeviceWindow);
  EXPECT_FALSE(BootselMode);
  EXPECT_EQ(plat::GetControlText(kBootselButton), "Update Firmware (BOOTSEL)");
  // The reset also leaves /games/ and returns drive A: to its root.
  EXPECT_EQ(DriveADir, u"/");
  EXPECT_NE(plat::GetControlText(kActivityLog).find("Reset (Power On)"), std::string::npos);
}

TEST_F(StorageWindows, AutosaveWindowTakesThePastedProgram) {
  SetEditorText(u"PRINT 1");
  // With the saved text equal to the editor's, the test starts with nothing unsaved.
  SavedProgramText = u"PRINT 1";
  RunImmediateCommand(u"AUTOSAVE CRUNCH");
  ide_session::DispatchWaiting();
  ASSERT_TRUE(plat::IsWindowVisible(kAutosaveWindow));
  EXPECT_EQ(plat::GetControlText(kAutosaveHint),
            "Paste or type the program, then Save (F1). Save and Run = F2, Cancel = Esc."
            "  CRUNCH: comments and blank lines are taken out.");
  // The text mixes a comment, doubled blanks, a blank line, CR LF ends and a lone CR at the end.
  // All of these must come out as two plain lines.
  plat::SetControlText(kAutosaveText, "' comment\r\nPRINT   2\r\n\r\nPRINT 3\r");
  ProgramModified = false;
  ide_session::PostMenu(kCmdAutosaveSave, kAutosaveWindow);
  ide_session::DispatchWaiting();
  EXPECT_FALSE(plat::IsWindowVisible(kAutosaveWindow));
  EXPECT_EQ(GetCodeText(), u"PRINT 2\nPRINT 3\n");
  // Line ends count as two bytes: two lines of 7 characters plus 2 each make 18, though the editor
  // text has 16 characters. The append below gives 3 x 7 plus two line ends, 25, as its last line
  // has none.
  EXPECT_EQ(LastConsoleLine(), "Saved 18 bytes");

  RunImmediateCommand(u"AUTOSAVE APPEND");
  ide_session::DispatchWaiting();
  plat::SetControlText(kAutosaveText, "PRINT 4");
  Click(kAutosaveSaveButton, kAutosaveWindow);
  EXPECT_EQ(GetCodeText(), u"PRINT 2\nPRINT 3\nPRINT 4");
  EXPECT_EQ(LastConsoleLine(), "Saved 25 bytes");
  EXPECT_TRUE(ProgramModified);

  RunImmediateCommand(u"AUTOSAVE");
  ide_session::DispatchWaiting();
  plat::SetControlText(kAutosaveText, "PRINT 5");
  // Closing the window counts as Cancel, so "PRINT 5" is dropped and the editor keeps its three
  // lines.
  ide_session::PostWindowEvent(plat::EventKind::CloseWindow, kAutosaveWindow);
  ide_session::DispatchWaiting();
  EXPECT_EQ(LastConsoleLine(), "AUTOSAVE cancelled: program memory unchanged");
  EXPECT_EQ(GetCodeText(), u"PRINT 2\nPRINT 3\nPRINT 4");
  ProgramModified = false;
}

}  // namespace
