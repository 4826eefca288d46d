/*
 * Each test types lines at the command prompt, or starts a short program, and reads the outcome
 * from four places: the files in the fixture's folder, the fake IDE's fields, the last console
 * line and DeferredAction. Commands that run, reset or edit a program only leave a request in
 * DeferredAction, and nothing here carries it out. The request stays until another replaces it, so
 * some tests set it back to kDeferNone by hand before the next check. File names without an
 * extension get .bas from the program commands, and the error messages show the completed name.
 */
#include "interp/statements/progcmds.h"

#include <fstream>

#include "board/services.h"
#include "board/storage/flash_slots.h"
#include "interp/statements/savedvars.h"
#include "interp/expressions/sysvalues.h"
#include "progcmds_fixture.h"

namespace {

using ProgramCommandTest = ProgCmdTest;

TEST_F(ProgramCommandTest, SaveWritesUtf8WithCrLfAndAdoptsAnUntitledProgram) {
  // Prepare sets no path, so the first SAVE makes a.bas the program's file. The accented letter is
  // one character in the editor and two bytes, C3 A9, on disk.
  Prepare("PRINT \"h\u00e9\"\n' two\n");
  Type("SAVE \"a\"");
  EXPECT_EQ(ReadFile("a.bas"), "PRINT \"h\xc3\xa9\"\r\n' two\r\n");
  EXPECT_FALSE(ide.adoptedPath.empty());
  EXPECT_EQ(std::filesystem::path(ide.adoptedPath).filename(), "a.bas");
  // A program that has its file keeps it; an extension is kept as given.
  ide.adoptedPath.clear();
  Type("SAVE \"b.txt\"");
  EXPECT_EQ(ReadFile("b.txt"), ReadFile("a.bas"));
  EXPECT_TRUE(ide.adoptedPath.empty());
  // No temporary file is left behind.
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file();
  // Just a.bas and b.txt.
  EXPECT_EQ(files, 2);
}

TEST_F(ProgramCommandTest, SaveThatCannotWriteReportsAndKeepsTheOldFile) {
  Prepare("x = 1\n");
  Type("SAVE \"nofolder/a\"");
  EXPECT_EQ(LastLine(), u"Error: Cannot write nofolder/a.bas");
  // A directory already standing at the target name makes the write fail even for root, which a
  // permission bit would not.
  std::filesystem::create_directory(folder / "d.bas");
  Type("SAVE \"d\"");
  EXPECT_EQ(LastLine(), u"Error: Cannot write d.bas");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "d.bas"));
}

// A program read as 8-bit or UTF-16 text is saved so again: its bytes are
// written as they are.
TEST_F(ProgramCommandTest, SaveKeepsTheEncodingTheProgramWasReadIn) {
  // E9 followed by a quote is not valid UTF-8, so LOAD takes the file as 8-bit text. Saved as
  // UTF-8 it would come back as C3 A9.
  WriteFile("latin.bas", "PRINT \"caf\xE9\"\r\n");
  Type("LOAD \"latin\"");
  EXPECT_EQ(ide.programEncoding, TextEncoding::kEightBit);
  Type("SAVE \"copy\"");
  EXPECT_EQ(ReadFile("copy.bas"), "PRINT \"caf\xE9\"\r\n");
  // The length is given because the text holds zero bytes: without it the string would end after
  // FF FE x. The literal is split before the 1 so that \0 and 1 are not read as one octal escape.
  const std::string wide("\xFF\xFEx\0=\0" "1\0\r\0\n\0", 12);
  WriteFile("wide.bas", wide);
  Type("EDIT \"wide\"");
  EXPECT_EQ(ide.programEncoding, TextEncoding::kUtf16Le);
  Type("SAVE \"wide2\"");
  EXPECT_EQ(ReadFile("wide2.bas"), wide);

  // C4 A7 alone would be a valid UTF-8 pair, but C8 before a quote is not. All three must come
  // back as single bytes.
  ide.program = BytesToText("PRINT \"\xC4\xA7\xC8\"\n");
  ide.programEncoding = TextEncoding::kEightBit;
  // With no path, SAVE adopts the new file and hands its encoding to the IDE, so the last check
  // sees the value SAVE passed on.
  ide.programPath.clear();
  Type("SAVE \"new\"");
  EXPECT_EQ(ReadFile("new.bas"), "PRINT \"\xC4\xA7\xC8\"\r\n");
  EXPECT_EQ(ide.programEncoding, TextEncoding::kEightBit);
}

TEST_F(ProgramCommandTest, WriteProgramFileReplacesAndNormalisesLineEnds) {
  WriteFile("p.bas", "old content that is longer than the new one\r\n");
  // CR LF, a lone CR and a lone LF each become one CR LF. The last line has no end and gets none.
  ASSERT_TRUE(WriteProgramFile((folder / "p.bas").string(), u"a\r\nb\rc\nd"));
  EXPECT_EQ(ReadFile("p.bas"), "a\r\nb\r\nc\r\nd");
  namespace fs = std::filesystem;
  // Mode 0640 differs from what a new file usually gets, so a replacement that drops the old mode
  // is noticed.
  fs::permissions(folder / "p.bas", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteProgramFile((folder / "p.bas").string(), u"e"));
  EXPECT_EQ(fs::status(folder / "p.bas").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ProgramCommandTest, ReadOnlyProgramFileIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  WriteFile("ro.bas", "keep\n");
  // The folder stays writable, so the system would allow a rename over this file. The refusal has
  // to come from the file's own mode.
  std::filesystem::permissions(folder / "ro.bas", std::filesystem::perms::owner_read);
  EXPECT_FALSE(WriteProgramFile((folder / "ro.bas").string(), u"new"));
  EXPECT_EQ(ReadFile("ro.bas"), "keep\n");
}

TEST_F(ProgramCommandTest, LoadReadsIntoTheEditorAndHonoursItsOptions) {
  WriteFile("prog.bas", "PRINT 42\r\n");
  Type("LOAD \"prog\"");
  EXPECT_EQ(ide.program, u"PRINT 42\n");
  EXPECT_EQ(std::filesystem::path(ide.loadedPath).filename(), "prog.bas");
  EXPECT_EQ(DeferredAction, kDeferResetProgram);  // prepared once the line is over
  Type("LOAD \"prog\", C, R");
  EXPECT_TRUE(ide.loadedPath.empty());  // compacted: untitled
  EXPECT_EQ(DeferredAction, kDeferRun);
  Type("LOAD \"prog\", X");
  EXPECT_EQ(LastLine(), u"Error: Expected ,R or ,C");
  Type("LOAD \"missing\"");
  EXPECT_EQ(LastLine(), u"Error: File not found: missing.bas");
  // With keepOldProgram set the IDE keeps its program. LOAD reports that as an error, EDIT as a
  // plain notice.
  ide.keepOldProgram = true;
  Type("LOAD \"prog\"");
  EXPECT_EQ(LastLine(), u"Error: Cancelled: the program in the code window was kept");
}

TEST_F(ProgramCommandTest, RunAndChain) {
  Prepare("PRINT 1\n");
  Type("RUN");
  EXPECT_EQ(DeferredAction, kDeferRun);
  EXPECT_FALSE(DeferredChainKeep);
  EXPECT_EQ(RunState, kStopped);
  EXPECT_NE(ide.status, u"Restarting");  // nothing was running to stop
  // Cleared by hand, or the kDeferRun check below would pass on the value left by the first RUN.
  DeferredAction = kDeferNone;
  Type("RUN \",x\"");  // a file name that is the text ",x"
  EXPECT_EQ(LastLine(), u"Error: File not found: ,x.bas");
  // A leading comma means no file name: the editor's program is to run, with x y as its command
  // line.
  Type("RUN ,\"x y\"");
  EXPECT_EQ(DeferredAction, kDeferRun);
  EXPECT_EQ(PendingCmdLine, u"x y");
  WriteFile("next.bas", "PRINT 2\n");
  Type("RUN \"next\", \"arg\"");
  EXPECT_EQ(ide.program, u"PRINT 2\n");
  EXPECT_EQ(PendingCmdLine, u"arg");
  Type("CHAIN \"next\"");
  EXPECT_EQ(LastLine(), u"Error: CHAIN is used inside a program (use RUN at the command prompt)");
}

TEST_F(ProgramCommandTest, ChainInAProgramKeepsTheVariables) {
  WriteFile("second.bas", "PRINT \"second\"; v\n");
  ASSERT_TRUE(Start("v = 9\nCHAIN \"second\"\nPRINT \"not reached\"\n"));
  RunSlices(10);
  // CHAIN ends the first program and only requests the second. DeferredChainKeep tells this
  // request from a plain RUN, which leaves it false.
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(DeferredAction, kDeferRun);
  EXPECT_TRUE(DeferredChainKeep);
  EXPECT_EQ(ide.program, u"PRINT \"second\"; v\n");
}

TEST_F(ProgramCommandTest, EditOpensAFileOrANewOne) {
  Type("EDIT");
  EXPECT_EQ(DeferredAction, kDeferEdit);
  DeferredAction = kDeferNone;
  Type("EDIT \"new\"");
  EXPECT_EQ(LastLine(), u"new.bas is a new file: File > Save (Ctrl+S) writes it to drive A:");
  EXPECT_EQ(ide.program, u"");
  EXPECT_EQ(DeferredAction, kDeferEdit);
  WriteFile("old.bas", "x = 1\n");
  Type("EDIT FILE \"old\"");
  EXPECT_EQ(ide.program, u"x = 1\n");
  ide.keepOldProgram = true;
  Type("EDIT \"new\"");
  EXPECT_EQ(LastLine(), u"EDIT cancelled: the program was kept");
  EXPECT_EQ(ide.program, u"x = 1\n");
}

// A file past the million characters a program may have never reaches the
// code window, however it is opened there: it is refused with the runner's
// message and the program in the window stays.
TEST_F(ProgramCommandTest, AFileLargerThanAnyProgramNeverReachesTheEditor) {
  Prepare("x = 1\n");
  // 1,100,000 apostrophes and one line feed give the 1,100,001 characters in the messages, over
  // the limit of 1,048,576.
  const std::string big = std::string(1100000, '\'') + "\n";
  WriteFile("big.bas", big);
  std::filesystem::create_directories(folder / "flash");
  SetFlashFolder((folder / "flash").string());
  {
    // The slot file is written directly, and the block closes the stream so that FLASH LOAD finds
    // all of it on disk.
    std::ofstream slot(FlashSlotPath(1), std::ios::binary);
    slot << big;
  }
  const struct {
    const char* line;
    const char16_t* refusal;
  } cases[] = {
      {"EDIT \"big\"", u"Error: Program too large: big.bas has 1100001 characters (at most 1048576)"},
      {"LOAD \"big\"", u"Error: Program too large: big.bas has 1100001 characters (at most 1048576)"},
      {"FLASH LOAD 1", u"Error: Program too large: the program has 1100001 characters (at most 1048576)"},
  };
  for (const auto& c : cases) {
    Type(c.line);
    EXPECT_EQ(LastLine(), c.refusal) << c.line;
    EXPECT_EQ(ide.program, u"x = 1\n") << c.line;
  }
  // The flash folder setting outlives the test, while TearDown deletes the folder it names.
  SetFlashFolder("");
}

TEST_F(ProgramCommandTest, NewAsksAndClears) {
  Prepare("x = 1\n");
  // ConfirmSaveChanges now returns false, and NEW must ask it before it calls ClearEditorProgram.
  ide.cancelSave = true;
  Type("NEW");
  EXPECT_EQ(LastLine(), u"NEW cancelled: the program was kept");
  EXPECT_EQ(ide.cleared, 0);
  ide.cancelSave = false;
  Type("NEW");
  EXPECT_EQ(ide.cleared, 1);
  Type("NEW 1");
  EXPECT_EQ(LastLine().substr(0, 7), u"Error: ");
}

TEST_F(ProgramCommandTest, PromptOnlyCommands) {
  Type("AUTOSAVE CRUNCH");
  EXPECT_EQ(ide.autosaveOpened, 1);
  EXPECT_TRUE(ide.autosaveCrunch);
  Type("AUTOSAVE APPEND");
  EXPECT_TRUE(ide.autosaveAppend);
  // Each opening passes both flags anew, so CRUNCH from the line before does not linger.
  EXPECT_FALSE(ide.autosaveCrunch);
  Type("AUTOSAVE N");
  EXPECT_EQ(ide.autosaveOpened, 3);
  Type("CPU SLEEP 1");
  EXPECT_EQ(LastLine(), u"Error: CPU SLEEP can't be used in the command box");
  Type("CPU RESTART");
  EXPECT_EQ(DeferredAction, kDeferRestartPico);
  EXPECT_EQ(PendingRestartReason, u"Restart");
  Type("UPDATE FIRMWARE");
  // BootselMode is global, and the fixture's TearDown clears it for the next test.
  EXPECT_TRUE(BootselMode);
  EXPECT_TRUE(ide.picoShown);
  EXPECT_EQ(ide.status, u"BOOTSEL mode - see the Pico Device window");
  EXPECT_EQ(LastLine(), u"Use Copy UF2 File or Reset in the Pico Device window.");
}

TEST_F(ProgramCommandTest, CpuSleepRoundsToWholeMilliseconds) {
  // 0.0005 seconds is 0.5 ms, which rounds up to 1 ms and not down to no wait.
  ASSERT_TRUE(Start("CPU SLEEP 0.0005\nPRINT 1\n"));
  const int64_t start = MsClock();
  RunTimeSlice();
  EXPECT_EQ(RunState, kTimedWait);
  EXPECT_EQ(WaitUntil, start + 1);
  StopRunningProgram(u"Stopped");
  // 1E300 seconds is far beyond what a 64-bit millisecond count can hold, so the wait has to be
  // limited before it is converted.
  ASSERT_TRUE(Start("CPU SLEEP 1E300\n"));
  RunTimeSlice();
  EXPECT_EQ(RunState, kTimedWait);
  EXPECT_GT(WaitUntil, MsClock());  // saturated, not wrapped around
}

TEST_F(ProgramCommandTest, ListFilesAndWordLists) {
  WriteFile("show.bas", "a = 1\r\nb = 2\r\n");
  Type("LIST \"show\"");
  EXPECT_EQ(LastLine(), u"b = 2");
  EXPECT_EQ(ConsoleLine(ConsoleLineCount() - 2), u"a = 1");
  WriteFile("plain", "only\n");
  Type("LIST ALL \"plain\"");
  EXPECT_EQ(LastLine(), u"only");
  Type("LIST \"missing\"");
  // LIST gives the name as typed, without the .bas that LOAD adds, since it also opens files with
  // no extension, such as plain.
  EXPECT_EQ(LastLine(), u"Error: File not found: missing");
  const int before = ConsoleLineCount();
  Type("LIST COMMANDS");
  EXPECT_GT(ConsoleLineCount(), before + 3);
  // Row numbers start at 0, so before + 1 is the second line the command added.
  EXPECT_EQ(ConsoleLine(before + 1).substr(0, 4), u"    ");
  Type("LIST COMMANDS x");
  EXPECT_EQ(LastLine().substr(0, 7), u"Error: ");
}

TEST_F(ProgramCommandTest, SavePersistentAndLoadOfVariablesNamedLikeKeywords) {
  // A half rounds up: 2.5 gives 3, where rounding to even would give 2.
  Type("SAVE PERSISTENT 2.5");
  EXPECT_EQ(PersistentValue, 3);
  WriteFile("d.bas", "PRINT 5\n");
  Type("data$ = \"d\"");
  Type("LOAD data$");  // a variable, not LOAD DATA
  EXPECT_EQ(ide.program, u"PRINT 5\n");
}

}  // namespace
