// The whole Check and Deploy sequence against the scripted Pico: every way
// it can stop, the read-back comparison, saving, RUN and the hand-over of the
// port to the console monitor, and the deploy log file.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "deploy/checker.h"
#include "deploy_fixture.h"
#include "interp/run/runctl.h"
#include "interp/statements/savedvars.h"

namespace {

// The rows count this as 50 bytes: 7 + 14 + 17 + 6 characters make 44, and the three line ends
// between the four lines count as CR LF, 6 more. The newline after the last line is not counted.
const char kProgram[] = "' blink\nFOR i = 1 TO 3\n  PRINT \"tick\"; i\nNEXT i\n";

class SequenceTest : public DeployFixture {
 public:
  // The base fixture goes first, and the program and board name are set after it. The flash folder
  // lies inside the test's own folder, so the log written beside it is deleted with that folder in
  // TearDown.
  void SetUp() override {
    DeployFixture::SetUp();
    ResetChecker();
    BoardName = u"PicoMiteRP2040";
    ide.code = BytesToText(kProgram);
    folder = std::filesystem::temp_directory_path() / ("vantrel-deploy-" + std::to_string(::getpid()));
    SetFlashFolder((folder / "Flash").string());
  }
  void TearDown() override {
    DeployFixture::TearDown();
    ResetChecker();
    std::filesystem::remove_all(folder);
  }
  DeployOutcome Deploy() { return CheckAndDeploy("/dev/ttyACM0"); }
  // A program long enough to take several XMODEM packets.
  DeployOutcome DeployLines(int lines) {
    std::string text;
    // Fifty lines come to 490 bytes with CR LF after each line, which is four blocks of 128. A
    // test can therefore stop the transfer after the first block and still have blocks
    // outstanding.
    for (int i = 0; i < lines; ++i) text += "PRINT " + std::to_string(i) + "\n";
    ide.code = BytesToText(text);
    return Deploy();
  }
  // Copies the step results so that a test can compare them all at once. They count from 0, so
  // results[4] belongs to the step that the driver prints as number 5.
  std::vector<std::string> Rows() const { return std::vector<std::string>(results, results + kDeployStepCount); }
  std::filesystem::path folder;
};

TEST_F(SequenceTest, DeploysChecksRunsAndHandsThePortToTheMonitor) {
  DeployRun = true;
  // In these tests 0 asks for no save, 1 to 3 name a flash slot, and 4 saves a file on drive A.
  DeploySaveTo = 2;
  const DeployOutcome outcome = Deploy();
  ASSERT_TRUE(outcome.deployed) << outcome.message << "\n" << LogDump();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"OK: PicoMite, MMBasic 6.00.01", "OK: no problems (4 lines, 50 bytes)", "OK",
                                              "OK", "OK: all 4 lines match",
                                              "started: watch it in the console (Monitor real-world device)",
                                              "OK: saved in FLASH slot 2"}));
  EXPECT_EQ(board.program, (std::vector<std::string>{"' blink", "FOR i = 1 TO 3", "  PRINT \"tick\"; i", "NEXT i"}));
  EXPECT_EQ(board.flashSlot, 2);
  EXPECT_TRUE(board.running);
  EXPECT_EQ(ide.status, "Deployed to PicoMite on /dev/ttyACM0");
  // The port now belongs to the console, which shows what the program printed.
  EXPECT_TRUE(MonitorMode);
  // The deploy must have let go of the port by now, because the monitor is using it.
  EXPECT_EQ(DeploySerial, nullptr);
  EXPECT_TRUE(Logged("Handing /dev/ttyACM0 to the console (Monitor real-world device)"));
  bool shown = false;
  // The scan covers the whole console because the monitor may print lines of its own around the
  // program's output.
  for (int row = 0; row < ConsoleLineCount(); ++row) shown |= ConsoleLine(row) == u"Hello from the Pico";
  EXPECT_TRUE(shown);
  // What the user types goes to the Pico; Ctrl+C breaks its program.
  SendToRealPico(u"\x03");
  EXPECT_FALSE(board.running);
  // The log file holds this deploy, as the window shows it.
  std::ifstream file(DeployLogFilePath(), std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  EXPECT_EQ(content.str(), DeployLogText);
  // rfind with position 0 can match only at the start, so this tests the beginning of the line and
  // leaves the rest of it open.
  EXPECT_EQ(Log().front().rfind("Vantrel Ver 1.2a Check and Deploy, ", 0), 0u);
  EXPECT_TRUE(Logged("Port /dev/ttyACM0, method XMODEM, Vantrel hardware PicoMiteRP2040"));
}

TEST_F(SequenceTest, TheLogFileHoldsOnlyTheLastDeploy) {
  ASSERT_TRUE(Deploy().deployed);
  // The second deploy fails on purpose: a "Deployed" found in the file afterwards would have to be
  // left over from the first.
  board.silent = true;
  EXPECT_FALSE(Deploy().deployed);
  std::ifstream file(DeployLogFilePath(), std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  EXPECT_EQ(content.str(), DeployLogText);
  EXPECT_EQ(content.str().find("Deployed"), std::string::npos);
}

TEST_F(SequenceTest, AutosaveWithTheFileSavedOnDriveA) {
  DeployMethod = 1;
  DeploySaveTo = 4;
  // Only the last part of the path becomes the name on the Pico; the folders in front of it are
  // dropped.
  ide.path = "/home/me/blink.bas";
  ASSERT_TRUE(Deploy().deployed) << LogDump();
  EXPECT_EQ(board.savedName, "blink.bas");
  EXPECT_EQ(results[6], "OK: saved as A:/blink.bas");
  EXPECT_EQ(results[5], "not asked for");
  // Without RUN, and with no monitor on beforehand, the port is closed at the end instead of being
  // handed to the console.
  EXPECT_FALSE(MonitorMode);
  EXPECT_TRUE(Logged("Closed /dev/ttyACM0"));
}

TEST_F(SequenceTest, ListingsThatOnlyLookDifferentCompareEqual) {
  // The first line has 108 characters, so a width of 40 lists it as 40, 40 and 28. The comparison
  // must join the pieces again and still count two program lines, not four listed ones.
  ide.code = BytesToText("PRINT \"" + std::string(100, 'a') + "\"\nx = 1 : PRINT x\n");
  board.listWidth = 40;  // the Pico breaks the long line over three
  ASSERT_TRUE(Deploy().deployed) << LogDump();
  EXPECT_EQ(results[4], "OK: all 2 lines match");

  board.listWidth = 0;
  board.listLowerCase = true;  // "?" for PRINT, other case
  // Two blanks after PRINT and none around the equals sign: spacing, like case, must not count as
  // a difference.
  ide.code = BytesToText("PRINT  \"A\"\nX=1\n");
  ASSERT_TRUE(Deploy().deployed) << LogDump();
  EXPECT_EQ(results[4], "OK: all 2 lines match");
}

// A program of one line is counted as one line in the rows, the question
// and the log; more lines as lines.
TEST_F(SequenceTest, LineCountsInTheRowsTheQuestionAndTheLog) {
  // One row for the singular and one for the plural. The byte counts leave out the last line end:
  // 7 for one line, and 7 + 2 + 7 = 16 for two.
  const struct {
    const char* code;
    const char* checked;
    const char* asked;
    const char* matched;
    const char* logged;
  } cases[] = {
      {"PRINT 1\n", "OK: no problems (1 line, 7 bytes)", "1 line to ", "OK: the 1 line matches",
       "Check: no problems, 1 line"},
      {"PRINT 1\nPRINT 2\n", "OK: no problems (2 lines, 16 bytes)", "2 lines to ", "OK: all 2 lines match",
       "Check: no problems, 2 lines"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ide.code = BytesToText(c.code);
    // Boxes and log lines pile up over deploys. Without clearing both, boxes[0] would still be the
    // question of the first case, and a log line from that case could satisfy the second.
    ide.boxes.clear();
    StartDeployLog();
    ASSERT_TRUE(Deploy().deployed) << LogDump();
    EXPECT_EQ(results[1], c.checked);
    ASSERT_FALSE(ide.boxes.empty());
    EXPECT_EQ(ide.boxes[0].rfind(std::string("Code good, deploy now?\n\n") + c.asked, 0), 0u) << ide.boxes[0];
    EXPECT_EQ(results[4], c.matched);
    EXPECT_TRUE(Logged(c.logged)) << LogDump();
  }
}

TEST_F(SequenceTest, WithoutReadBackTheSaveAndRunStillHappen) {
  DeployVerify = false;
  DeployRun = true;
  DeploySaveTo = 1;
  // With the read-back on, this damaged line would end the deploy as a mismatch and hold back the
  // save and RUN.
  board.corruptLine = 1;  // not looked at
  ASSERT_TRUE(Deploy().deployed);
  EXPECT_EQ(results[4], "skipped");
  EXPECT_EQ(board.flashSlot, 1);
  EXPECT_TRUE(board.running);
}

TEST_F(SequenceTest, MonitorOnBeforeComesBackOnTheSamePort) {
  DeployPort = "/dev/ttyACM0";
  // The monitor holds the port when the deploy begins, so the deploy has to borrow it and give it
  // back. RUN is not asked for here, so the monitor can only be on afterwards because it was on
  // before.
  ASSERT_TRUE(StartRealPicoMonitor(nullptr));
  ASSERT_TRUE(Deploy().deployed);
  EXPECT_TRUE(MonitorMode);
  EXPECT_EQ(MonitorPortName, "/dev/ttyACM0");
  bool lent = false;
  for (int row = 0; row < ConsoleLineCount(); ++row)
    lent |= ConsoleLine(row) == u"--- Stopped monitoring /dev/ttyACM0 (lent to Check and Deploy) ---";
  EXPECT_TRUE(lent);
}

// Each way a deploy stops: the row that says so, and what reached the Pico.
TEST_F(SequenceTest, EveryFailureStopsAtItsStep) {
  // One way to fail. row is the step, counted from 0, that must report message, and programSent
  // tells whether the board holds a program afterwards: false up to the transfer, true once it has
  // succeeded.
  struct Case {
    const char* name;
    std::function<void(SequenceTest&)> setUp;
    int row;
    std::string message;
    bool programSent;
  };
  // The cases follow the order of the steps. Each one spoils a single thing, so the steps before
  // its row still pass.
  const std::vector<Case> cases = {
      {"port will not open", [](SequenceTest& t) { t.portOpens = false; }, 0, "FAILED: could not open /dev/ttyACM0", false},
      {"no prompt", [](SequenceTest& t) { t.board.silent = true; }, 0, "FAILED: no > prompt from the Pico", false},
      {"other firmware refused",
       [](SequenceTest& t) {
         t.board.device = "WebMite";
         // The same refusal serves two cases. Here the first question is about the wrong firmware,
         // so the deploy ends at row 0; with a matching board the first question is the
         // confirmation, and it ends at row 2.
         t.ide.answers = {kAnswerNo};
       },
       0, "MISMATCH: WebMite 6.00.01", false},
      {"checker problem", [](SequenceTest& t) { t.ide.code = u"PRINT (1\n"; }, 1,
       "FAILED: 1 problem(s), marked in the code", false},
      {"empty program", [](SequenceTest& t) { t.ide.code = u"\n\n   \n"; }, 1, "FAILED: the code window is empty", false},
      {"file name with a quote",
       [](SequenceTest& t) {
         // The name matters only when it is to go into a SAVE command, hence drive A. The check
         // catches it at row 1, before anything is sent, not after a transfer that could not be
         // finished.
         DeploySaveTo = 4;
         t.ide.path = "/home/me/my\"prog.bas";
       },
       1,
       "FAILED: the program's file name can't go into a SAVE command (it holds a double quote, a control character "
       "or a character outside printable ASCII)",
       false},
      {"file name with a control character",
       [](SequenceTest& t) {
         DeploySaveTo = 4;
         t.ide.path = "/home/me/a\x01.bas";
       },
       1,
       "FAILED: the program's file name can't go into a SAVE command (it holds a double quote, a control character "
       "or a character outside printable ASCII)",
       false},
      {"confirmation refused", [](SequenceTest& t) { t.ide.answers = {kAnswerNo}; }, 2, "cancelled", false},
      {"transfer failed", [](SequenceTest& t) { t.board.noRequest = true; }, 3, "FAILED (see the log)", false},
      {"no listing", [](SequenceTest& t) { t.board.listError = true; }, 4, "FAILED: no listing came back", true},
      {"listing differs",
       [](SequenceTest& t) {
         // Save and RUN are both asked for, so that the checks at the end of the loop prove that a
         // mismatch prevents them.
         t.board.corruptLine = 2;
         DeploySaveTo = 2;
         DeployRun = true;
       },
       4, "1 line(s) differ, 3 match (see the log)", true},
      {"save refused",
       [](SequenceTest& t) {
         DeploySaveTo = 3;
         t.board.flashAnswer = "Error : Flash full";
       },
       6, "FAILED: Error : Flash full", true},
  };
  for (const Case& c : cases) {
    // SetUp runs once for the whole test, not for each case, so whatever a case may change has to
    // be put back here before its own setUp is applied.
    board = FakePico();
    portOpens = true;
    ide.code = BytesToText(kProgram);
    ide.path.clear();
    ide.answers.clear();
    DeploySaveTo = 0;
    DeployRun = false;
    c.setUp(*this);
    const DeployOutcome outcome = Deploy();
    EXPECT_FALSE(outcome.deployed) << c.name;
    EXPECT_EQ(outcome.failedRow, c.row) << c.name << "\n" << LogDump();
    std::string found;
    // Gathers the checker's problems only to explain a failed comparison; nothing is tested on
    // them.
    for (const CheckProblem& p : ProblemList) found += std::to_string(p.line) + ": " + TextToUtf8(p.message) + "\n";
    EXPECT_EQ(outcome.message, c.message) << c.name << "\n" << found;
    EXPECT_EQ(results[c.row], c.message) << c.name;
    EXPECT_EQ(!board.program.empty(), c.programSent) << c.name;
    EXPECT_FALSE(board.running) << c.name;
    EXPECT_EQ(board.flashSlot, 0) << c.name;
    // Whatever the step, a failed deploy must not keep hold of the port.
    EXPECT_EQ(DeploySerial, nullptr) << c.name;
  }
}

// Block words that do not pair up in the text are the board's to meet when
// it runs them: the check's warnings hold nothing back.
TEST_F(SequenceTest, BlockWordWarningsDoNotHoldTheProgramBack) {
  // ELSE, ENDIF, CASE and END SELECT have no opening line that matches them, and the last SELECT
  // CASE is never closed. The eight lines hold 67 characters, and seven CR LF pairs between them
  // make 81 bytes.
  ide.code = u"n = 7\nIF n > 5 THEN m = 1\nELSE\nm = 2\nENDIF\nCASE 1\nEND SELECT\nSELECT CASE n\n";
  const DeployOutcome outcome = Deploy();
  EXPECT_TRUE(outcome.deployed) << outcome.message << "\n" << LogDump();
  EXPECT_EQ(results[1], "OK: no problems (8 lines, 81 bytes)");
  EXPECT_EQ(board.program.size(), 8u);
}

TEST_F(SequenceTest, ADifferingReadBackSavesAndStartsNothing) {
  board.corruptLine = 2;
  DeploySaveTo = 2;
  DeployRun = true;
  EXPECT_FALSE(Deploy().deployed);
  EXPECT_EQ(results[6], "not saved: the read-back didn't match");
  EXPECT_EQ(results[5], "not started: the read-back didn't match");
  // The log shows both versions of a differing line under the same line number.
  EXPECT_TRUE(Logged("  Vantrel 2: FOR i = 1 TO 3")) << LogDump();
  EXPECT_TRUE(Logged("  Pico    2: PRINT \"changed\""));
  EXPECT_EQ(ide.status, "Deployed to /dev/ttyACM0, but the read-back differs: see the Deploy log");
}

TEST_F(SequenceTest, RunningProgramOrNoPortStopBeforeAnythingOpens) {
  RunState = kRunning;
  EXPECT_EQ(Deploy().message, "Stop the program in Vantrel first.");
  // Put back before the next call, which would otherwise stop at the running program again and
  // never look at the port name.
  RunState = kStopped;
  EXPECT_EQ(ide.status, "Stop the program before deploying it");
  // A name made only of blanks counts as no port at all.
  EXPECT_EQ(CheckAndDeploy("   ").message, "Choose the Pico's serial port first.");
  EXPECT_EQ(port, nullptr);
}

TEST_F(SequenceTest, CancelEndsTheDeployAndSaysSo) {
  // Cancelling from the event hook once a packet has arrived places the cancel in the middle of
  // the transfer, however fast the test runs. That is why the deploy must stop at row 3, the
  // write.
  LinkHooks.pollEvents = [this] {
    if (board.packets >= 1) DeployCancel = true;
  };
  const DeployOutcome outcome = DeployLines(50);
  EXPECT_FALSE(outcome.deployed);
  EXPECT_EQ(outcome.failedRow, 3);
  EXPECT_TRUE(Logged("(Cancel was pressed)")) << LogDump();
}

TEST_F(SequenceTest, AnUnpluggedBoardIsNoSuccess) {
  LinkHooks.pollEvents = [this] {
    // The hook can be called while no port is open, so the pointer is tested before use.
    if (board.packets >= 1 && port) port->failed = true;
  };
  const DeployOutcome outcome = DeployLines(50);
  EXPECT_FALSE(outcome.deployed);
  EXPECT_EQ(outcome.failedRow, 3);
  EXPECT_TRUE(Logged("The port stopped working: No such device")) << LogDump();
}

// An empty answer means that device and setting agree. A device name without RP2350 counts as an
// RP2040, and when more than one thing differs the reasons are joined with a semicolon.
TEST(BoardMismatchTest, NamesWhatDiffers) {
  struct Case {
    const char* device;
    const char* board;
    const char* expected;
  } cases[] = {
      {"PicoMite", "PicoMiteRP2040", ""},
      {"WebMite", "PicoMiteRP2040", "the Pico runs a different firmware (WebMite)"},
      {"PicoMite", "WebMiteRP2040", "Vantrel is set to a WebMite"},
      {"PicoMite", "PicoMiteRP2350", "the Pico is an RP2040 but Vantrel is set to RP2350"},
      {"PicoMite RP2350", "PicoMiteRP2040", "the Pico is an RP2350 but Vantrel is set to RP2040"},
      {"PicoMite USB RP2350", "PicoMiteRP2040",
       "the Pico is an RP2350 but Vantrel is set to RP2040; the Pico has the USB keyboard firmware"},
      {"", "PicoMiteRP2040", "the Pico didn't say what it is (PRINT MM.DEVICE$ gave nothing)"},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeBoardMismatch(c.device, c.board), c.expected) << c.device;
}

TEST(DeployTextTest, ProgramTextAndNames) {
  // CR LF, a lone CR and a lone LF each end a line, and blank lines at the end are dropped.
  EXPECT_EQ(CodeTextForPico(u"a\r\nb\rc\n\n\r\n"), u"a\nb\nc");
  // The length of 9 is needed because the text holds NUL characters, at which a plain literal
  // would be cut off. NULs and a Ctrl+Z at the end are dropped like blank lines.
  EXPECT_EQ(CodeTextForPico(Text(u"a\r\nb\r\n\0\0\x1A", 9)), u"a\nb");
  // The board is sent each continued line joined, also one that goes on
  // inside a string; a "_" that does not end its line, one in a comment, or
  // one on the last line continues nothing.
  EXPECT_EQ(CodeTextForPico(u"x = 1 + _\r\n    2 + _  \r\n3\nPRINT \"a _\"\nPRINT \"b _\nc\"\nPRINT 1 ' c _\nPRINT _\n\n"),
            u"x = 1 + 2 + 3\nPRINT \"a _\"\nPRINT \"bc\"\nPRINT 1 ' c _\nPRINT _");
  // Blanks go and letters become capitals inside quotes too, so two strings that differ only in
  // case or spacing compare as equal.
  EXPECT_EQ(NormaliseListingLine("  ? \"a b\"\t"), "PRINT\"AB\"");
  for (const char* good : {"blink.bas", "my prog (2).bas", "a'b.bas"}) EXPECT_TRUE(IsSendableName(good)) << good;
  // Refused are an empty name, a double quote, control characters including DEL, and bytes above
  // ASCII. Blanks, brackets and apostrophes are allowed.
  for (const char* bad : {"", "a\"b.bas", "tab\t.bas", "caf\xc3\xa9.bas", "del\x7f.bas"})
    EXPECT_FALSE(IsSendableName(bad)) << bad;
}

TEST(PortListTest, UsbSerialDevicesInNumberOrderWithThePicoMarked) {
  // Numbers are compared as numbers: ttyACM3 comes before ttyACM10, where text order would reverse
  // them. The built-in port ttyS0 is left out of the list.
  const std::vector<SerialPortEntry> sorted =
      SortedSerialPorts({{"/dev/ttyACM10", false}, {"/dev/ttyS0", false}, {"/dev/ttyUSB0", false},
                         {"/dev/ttyACM2", true}, {"/dev/ttyACM3", false}});
  std::vector<std::string> names;
  for (const SerialPortEntry& p : sorted) names.push_back(PortListText(p));
  EXPECT_EQ(names, (std::vector<std::string>{"/dev/ttyACM2  (Pico)", "/dev/ttyACM3", "/dev/ttyACM10", "/dev/ttyUSB0"}));
  // Undoes PortListText: the blanks around the name and the Pico mark are removed, so a choice
  // from the list can be opened as a port.
  EXPECT_EQ(PortNameFromChoice(" /dev/ttyACM2  (Pico) "), "/dev/ttyACM2");
  EXPECT_EQ(PortNameFromChoice("/dev/pts/7"), "/dev/pts/7");  // typed names keep their case and form
  EXPECT_EQ(PortNameFromChoice("/dev/MyPort"), "/dev/MyPort");
}

}  // namespace
