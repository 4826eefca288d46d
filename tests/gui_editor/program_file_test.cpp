#include <sys/stat.h>

#include <chrono>
#include <functional>

#include "editor_fixture.h"
#include "ide/hardware_use.h"
#include "ide/ids.h"
#include "ide/projects.h"
#include "ide/settings.h"
#include "ide/windows.h"
#include "board/services.h"
#include "interp/run/ide_link.h"
#include "platform/platform_internal.h"

namespace {

// A file's bytes as UTF-16 LE with its byte-order mark.
std::string Utf16LeFile(std::u16string_view text) {
  std::string out = "\xFF\xFE";
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

TEST_F(EditorTest, SaveWritesUtf8CrLfWithoutMarkAndReopensTheSameBytes) {
  fs::path file = dir_ / "prog";
  Ed().AddText("PRINT \"caf\xC3\xA9\"\r\nx = 1\r\n");
  chosenPath = file.string();
  EXPECT_TRUE(SaveProgramAs());
  fs::path saved = dir_ / "prog.bas";  // no extension: .bas added
  EXPECT_EQ(ProgramPath, saved.string());
  EXPECT_EQ(ReadBytes(saved), "PRINT \"caf\xC3\xA9\"\r\nx = 1\r\n");
  EXPECT_FALSE(ProgramModified);
  EXPECT_EQ(RecentFiles.front(), saved.string());

  SetEditorText({});
  EXPECT_FALSE(LoadProgramFile(saved.string()));
  EXPECT_EQ(GetCodeText(), BytesToText("PRINT \"caf\xC3\xA9\"\nx = 1\n"));
  EXPECT_TRUE(SaveProgram());
  EXPECT_EQ(ReadBytes(saved), "PRINT \"caf\xC3\xA9\"\r\nx = 1\r\n");
}

// File > Open and Save As start in the program's folder (Save As with its
// name), or in the documents folder for a program not saved yet; never in
// the folder Vantrel was started from.
TEST_F(EditorTest, OpenAndSaveAsStartInTheProgramsFolder) {
  const fs::path documents = dir_ / "documents", programs = dir_ / "programs";
  fs::create_directories(documents);
  fs::create_directories(programs);
  const char* before = std::getenv("XDG_DOCUMENTS_DIR");
  const std::string kept = before ? before : "";
  setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
  std::vector<std::string> starts;
  FileDialogs.chooseOpen = [&](const std::string&, const std::string& start, const std::string&) {
    starts.push_back("open " + start);
    return std::string();
  };
  FileDialogs.chooseSave = [&](const std::string&, const std::string& start, const std::string&) {
    starts.push_back("save " + start);
    return std::string();
  };
  Command(kCmdOpen);
  Command(kCmdSaveAs);
  WriteBytes(programs / "blink.bas", "PRINT 1\r\n");
  LoadProgramFile((programs / "blink.bas").string());
  Command(kCmdOpen);
  Command(kCmdSaveAs);
  EXPECT_EQ(starts, (std::vector<std::string>{"open " + documents.string(), "save " + documents.string(),
                                              "open " + programs.string(),
                                              "save " + (programs / "blink.bas").string()}));
  if (before) setenv("XDG_DOCUMENTS_DIR", kept.c_str(), 1);
  else unsetenv("XDG_DOCUMENTS_DIR");
}

TEST_F(EditorTest, SaveAsKeepsAnotherExtension) {
  chosenPath = (dir_ / "notes.txt").string();
  EXPECT_TRUE(SaveProgramAs());
  EXPECT_TRUE(fs::exists(dir_ / "notes.txt"));
  chosenPath.clear();  // cancelled
  EXPECT_FALSE(SaveProgramAs());
}

TEST_F(EditorTest, MarkedLfFileLoadsWithCrLfAndIsWrittenBackWithoutTheMark) {
  fs::path file = dir_ / "marked.bas";
  WriteBytes(file, "\xEF\xBB\xBFPRINT 1\nPRINT 2\n");
  LoadProgramFile(file.string());
  EXPECT_EQ(Ed().GetText(), "PRINT 1\r\nPRINT 2\r\n");
  EXPECT_FALSE(Ed().CanUndo());
  EXPECT_TRUE(SaveProgram());
  EXPECT_EQ(ReadBytes(file), "PRINT 1\nPRINT 2\n") << "its LF line ends kept";
  // 8-bit text without a mark that is not UTF-8 is read as Latin-1.
  WriteBytes(file, "PRINT \"\xE9\"\r\n");
  LoadProgramFile(file.string());
  EXPECT_EQ(GetCodeText(), BytesToText("PRINT \"\xC3\xA9\"\n"));
  EXPECT_EQ(Ide().GetCodeText(), BytesToText("PRINT \"\xE9\"\n"));
}

// Saving keeps the line ends the file has: LF stays LF, CR LF stays CR LF
// (and CR alone CR), in UTF-16 too; a new file gets the boards' CR LF. A
// line typed into the editor ends as the file's others do.
TEST_F(EditorTest, SavingKeepsTheFilesLineEnds) {
  const struct {
    std::string bytes, saved;
  } cases[] = {
      {"PRINT 1\nPRINT 2\n", "PRINT 1\nPRINT 2\nx = 1\n"},
      {"PRINT 1\r\nPRINT 2\r\n", "PRINT 1\r\nPRINT 2\r\nx = 1\r\n"},
      {"PRINT 1\rPRINT 2\r", "PRINT 1\rPRINT 2\rx = 1\r"},
      {"PRINT 1\nPRINT 2", "PRINT 1\nPRINT 2x = 1\n"},
      {Utf16LeFile(u"PRINT 1\nPRINT 2\n"), Utf16LeFile(u"PRINT 1\nPRINT 2\nx = 1\n")},
  };
  const fs::path file = dir_ / "ends.bas";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    WriteBytes(file, c.bytes);
    ASSERT_FALSE(LoadProgramFile(file.string()));
    Ed().GotoPos(Ed().GetLength());
    Type("x = 1\n");
    EXPECT_TRUE(SaveProgram());
    EXPECT_EQ(ReadBytes(file), c.saved);
  }
  // Save As to a new file: CR LF, whatever the program was read with.
  chosenPath = (dir_ / "fresh.bas").string();
  EXPECT_TRUE(SaveProgramAs());
  EXPECT_EQ(ReadBytes(dir_ / "fresh.bas"), Utf16LeFile(u"PRINT 1\r\nPRINT 2\r\nx = 1\r\n"));
}

// A NUL byte does not end the program: the editor holds it (Scintilla
// shows it as a NUL mark), a run gets it with the rest, and Save writes it
// back as it was.
TEST_F(EditorTest, AFileHoldingANulByteIsOpenedAndSavedWhole) {
  using namespace std::string_literals;
  fs::path file = dir_ / "nul.bas";
  const std::string bytes = "PRINT 1\r\n' a\0b\r\nPRINT 2\r\n"s;
  WriteBytes(file, bytes);
  LoadProgramFile(file.string());
  const Text text = u"PRINT 1\n' a\0b\nPRINT 2\n"s;
  EXPECT_EQ(GetCodeText(), text);
  EXPECT_EQ(Ide().GetCodeText(), text);
  EXPECT_EQ(Ed().GetLineCount(), 4);
  EXPECT_FALSE(ProgramModified);
  Ed().GotoPos(Ed().GetLength());
  Ed().AddText("PRINT 3\r\n");
  EXPECT_TRUE(SaveProgram());
  EXPECT_EQ(ReadBytes(file), bytes + "PRINT 3\r\n");
}

// 8-bit text is saved as 8-bit text: the bytes outside an edit stay as they
// were. A typed character that 8-bit text has no code for is asked about.
TEST_F(EditorTest, An8BitFileKeepsItsBytesWhenSaved) {
  fs::path file = dir_ / "latin.bas";
  const std::string bytes = "PRINT \"caf\xE9 \x80 \xFF\"\r\n' \xA0\x81\r\n";
  WriteBytes(file, bytes);
  LoadProgramFile(file.string());
  // The editor shows the characters; the program run and sent is the file's bytes.
  EXPECT_EQ(GetCodeText(), BytesToText("PRINT \"caf\xC3\xA9 \xE2\x82\xAC \xC3\xBF\"\n' \xC2\xA0\xC2\x81\n"));
  EXPECT_EQ(Ide().GetCodeText(), BytesToText("PRINT \"caf\xE9 \x80 \xFF\"\n' \xA0\x81\n"));
  Ed().GotoPos(Ed().GetLength());
  Ed().AddText("x$ = \"\xC3\xBC\"\r\n");  // u with diaeresis has an 8-bit code
  EXPECT_TRUE(SaveProgram());
  const std::string edited = bytes + "x$ = \"\xFC\"\r\n";
  EXPECT_EQ(ReadBytes(file), edited);
  EXPECT_EQ(StatusText(), "Saved latin.bas");

  Ed().AddText("y$ = \"\xC4\xA7\"\r\n");  // h with stroke has none
  answer = kAnswerNo;
  EXPECT_FALSE(SaveProgram());
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0],
            "latin.bas was read as 8-bit text, which has no code for \"\xC4\xA7\" on line 4.\n\n"
            "Save it as UTF-8 instead?\nNo leaves the file as it is.");
  EXPECT_EQ(StatusText(), "latin.bas was not saved");
  EXPECT_TRUE(ProgramModified);
  EXPECT_EQ(ReadBytes(file), edited);

  answer = kAnswerYes;
  EXPECT_TRUE(SaveProgram());
  EXPECT_EQ(StatusText(), "Saved latin.bas as UTF-8");
  EXPECT_EQ(ReadBytes(file),
            "PRINT \"caf\xC3\xA9 \xE2\x82\xAC \xC3\xBF\"\r\n' \xC2\xA0\xC2\x81\r\nx$ = \"\xC3\xBC\"\r\n"
            "y$ = \"\xC4\xA7\"\r\n");
  EXPECT_FALSE(ProgramModified);
  EXPECT_TRUE(SaveProgram());  // UTF-8 from now on: nothing more to ask
  EXPECT_EQ(questions.size(), 2u);
}

// UTF-16 LE text is saved as UTF-16 LE with its mark, by Save and Save As;
// a file changed outside is written back as it now reads.
TEST_F(EditorTest, AUtf16FileStaysUtf16) {
  fs::path file = dir_ / "wide.bas";
  WriteBytes(file, Utf16LeFile(u"PRINT \"\u20ac\"\r\n"));
  LoadProgramFile(file.string());
  Ed().GotoPos(Ed().GetLength());
  Ed().AddText("PRINT \"\xC4\xA7\"\r\n");
  EXPECT_TRUE(SaveProgram());
  EXPECT_EQ(ReadBytes(file), Utf16LeFile(u"PRINT \"\u20ac\"\r\nPRINT \"\u0127\"\r\n"));
  chosenPath = (dir_ / "wide2.bas").string();
  EXPECT_TRUE(SaveProgramAs());
  EXPECT_EQ(ReadBytes(dir_ / "wide2.bas"), ReadBytes(file));

  WriteBytes(dir_ / "wide2.bas", "PRINT \"\xE9\"\r\n");  // another size: a change
  answer = kAnswerYes;
  CheckProgramFileChanged();
  EXPECT_EQ(GetCodeText(), BytesToText("PRINT \"\xC3\xA9\"\n"));
  Ed().GotoPos(Ed().GetLength());
  Ed().AddText("x = 1\r\n");
  EXPECT_TRUE(SaveProgram());
  EXPECT_EQ(ReadBytes(dir_ / "wide2.bas"), "PRINT \"\xE9\"\r\nx = 1\r\n");
}

TEST_F(EditorTest, AFailedSaveSaysSoAndKeepsTextAndModifiedMark) {
  fs::path folder = dir_ / "locked";
  fs::create_directories(folder);
  fs::path file = folder / "a.bas";
  WriteBytes(file, "PRINT 1\r\n");
  LoadProgramFile(file.string());
  Ed().GotoPos(Ed().GetLength());
  Ed().AddText("PRINT 2\r\n");
  ASSERT_TRUE(ProgramModified);
  chmod(folder.c_str(), 0500);
  bool writable = access(folder.c_str(), W_OK) == 0;  // root ignores the mode
  if (!writable) {
    EXPECT_FALSE(SaveProgram());
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions.back(), "Cannot write " + file.string());
    EXPECT_TRUE(ProgramModified);
    EXPECT_EQ(GetCodeText(), u"PRINT 1\nPRINT 2\n");
    EXPECT_EQ(ReadBytes(file), "PRINT 1\r\n");  // the old file is whole
  }
  chmod(folder.c_str(), 0700);
  // A file in a folder that does not exist cannot be written either.
  ProgramPath = (dir_ / "missing" / "b.bas").string();
  EXPECT_FALSE(SaveProgramFile());
  EXPECT_TRUE(ProgramModified);
  EXPECT_EQ(questions.back(), "Cannot write " + ProgramPath);
}

TEST_F(EditorTest, UnreadableFileLeavesTheEditorAlone) {
  SetEditorText(u"keep\r\n");
  ProgramPath = "old.bas";
  LoadProgramFile((dir_ / "nothing.bas").string());
  EXPECT_EQ(questions.back(), "Cannot open " + (dir_ / "nothing.bas").string());
  EXPECT_EQ(ProgramPath, "old.bas");
  EXPECT_EQ(GetCodeText(), u"keep\n");
}

// A file past the million characters a program may have (here one line of
// ten million, which took the window 12 seconds) is refused at once with the
// runner's message, however it would be opened: nothing is asked about the
// unsaved edits, and the editor, the program's file and the file opened stay
// as they were.
TEST_F(EditorTest, AFileLargerThanAnyProgramIsRefusedAsTheRunnerRefusesIt) {
  const fs::path big = dir_ / "big.bas", mine = dir_ / "mine.bas";
  const std::string bigBytes = "PRINT \"" + std::string(10000000, 'a') + "\"\r\nPRINT 1\r\n";
  const std::string refusal = "Program too large: big.bas has 10000017 characters (at most 1048576)";
  const struct {
    const char* how;
    std::function<void()> open;
  } ways[] = {
      {"Open", [&] { LoadProgramFile(big.string()); }},
      {"Reload after the file grew", [&] {
         ProgramPath = big.string();
         ReloadProgram();
       }},
      {"the file grew outside", [&] {
         ProgramPath = big.string();
         ProgramFileStamp = "an older stamp";
         CheckProgramFileChanged();
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    WriteBytes(mine, "PRINT 2\r\n");
    ProgramModified = false;
    ASSERT_FALSE(LoadProgramFile(mine.string()));
    Ed().AddText("x = 1\r\n");
    ASSERT_TRUE(ProgramModified);
    WriteBytes(big, bigBytes);
    questions.clear();
    answer = kAnswerYes;
    const auto started = std::chrono::steady_clock::now();
    way.open();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions.back(), refusal);
    // (Compared, not shown: a failure would print ten million characters.)
    EXPECT_TRUE(GetCodeText() == u"x = 1\nPRINT 2\n");
    EXPECT_TRUE(ProgramModified);
    EXPECT_EQ(ReadBytes(mine), "PRINT 2\r\n");
    EXPECT_TRUE(ReadBytes(big) == bigBytes);
    EXPECT_NE(RecentFiles.front(), big.string());
    ProgramPath = mine.string();
  }
  EXPECT_EQ(StatusText(), "big.bas was changed outside Vantrel - not reloaded");
  // A file past what any text file may be read as says so, as the runner does.
  const std::string huge = std::string(16 << 20, '\'') + "\r\n";
  WriteBytes(big, huge);
  LoadProgramFile(big.string());
  EXPECT_EQ(questions.back(), "File too large: big.bas (at most 16777216 bytes)");
  EXPECT_TRUE(GetCodeText() == u"x = 1\nPRINT 2\n");
}

// The largest program there may be, in one line, opens within a couple of
// seconds, and the window repaints it at once afterwards, the caret on
// another line (each paint once laid the line out again, about a second).
TEST_F(EditorTest, AMegabyteLineOpensAndRepaintsQuickly) {
  const fs::path file = dir_ / "wide.bas";
  WriteBytes(file, "' " + std::string(1040000, 'w') + "\r\nPRINT 1\r\n");
  QWidget* editor = plat::detail::ControlWidget(kCodeEditor);
  ASSERT_NE(editor, nullptr);
  auto started = std::chrono::steady_clock::now();
  ASSERT_FALSE(LoadProgramFile(file.string()));
  Tick();
  editor->grab();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  EXPECT_EQ(Ed().GetLineCount(), 3);
  Ed().GotoPos(Ed().PositionFromLine(1));
  editor->grab();
  started = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) editor->grab();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

TEST_F(EditorTest, UnsavedChangesAreAskedAboutAndCancelStops) {
  fs::path file = dir_ / "c.bas";
  WriteBytes(file, "PRINT 3\r\n");
  Ed().AddText("x = 1");
  answer = 2;  // Cancel
  EXPECT_TRUE(LoadProgramFile(file.string()));
  EXPECT_EQ(questions.back(), "Save changes to the program first?");
  EXPECT_EQ(GetCodeText(), u"x = 1");
  answer = 7;  // No: throw the edits away
  EXPECT_FALSE(LoadProgramFile(file.string()));
  EXPECT_EQ(GetCodeText(), u"PRINT 3\n");
  // Yes saves the edits, here to the very file opened again: it opens as saved.
  Ed().AddText("x = 2\r\n");
  answer = kAnswerYes;
  EXPECT_FALSE(LoadProgramFile(file.string()));
  EXPECT_EQ(ReadBytes(file), "x = 2\r\nPRINT 3\r\n");
  EXPECT_EQ(GetCodeText(), u"x = 2\nPRINT 3\n");
  EXPECT_FALSE(ProgramModified);
}

TEST_F(EditorTest, OutsideChangeIsAskedOnceAndADeletedFileReportedOnce) {
  fs::path file = dir_ / "w.bas";
  WriteBytes(file, "PRINT 1\r\n");
  LoadProgramFile(file.string());
  questions.clear();
  WriteBytes(file, "PRINT 22\r\n");
  answer = 7;
  CheckProgramFileChanged();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "w.bas has been changed outside Vantrel.\n\nReload it?");
  EXPECT_TRUE(ProgramModified);
  CheckProgramFileChanged();  // the same change: no second question
  EXPECT_EQ(questions.size(), 1u);
  WriteBytes(file, "PRINT 333\r\n");
  answer = 6;
  CheckProgramFileChanged();
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_NE(questions[1].find("unsaved changes in Vantrel will be lost"), std::string::npos);
  EXPECT_EQ(GetCodeText(), u"PRINT 333\n");
  EXPECT_FALSE(ProgramModified);
  fs::remove(file);
  CheckProgramFileChanged();
  CheckProgramFileChanged();
  EXPECT_EQ(questions.size(), 3u);
  EXPECT_EQ(ProgramFileStamp, "");
  EXPECT_TRUE(SaveProgram());  // Save writes it back
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(EditorTest, RecentFilesKeepTenNewestFirst) {
  RecentFiles.clear();
  for (int i = 0; i < 11; ++i) AddRecentFile("/p/f" + std::to_string(i) + ".bas");
  ASSERT_EQ(RecentFiles.size(), 10u);
  EXPECT_EQ(RecentFiles.front(), "/p/f10.bas");
  EXPECT_EQ(RecentFiles.back(), "/p/f1.bas");
  AddRecentFile("/p/f5.bas");
  EXPECT_EQ(RecentFiles.size(), 10u);
  EXPECT_EQ(RecentFiles.front(), "/p/f5.bas");
  EXPECT_TRUE(plat::HasMenuItem(kMainMenuBar, kCmdRecentLast));
  // A recent file that is gone is taken off the list.
  HandleFileCommand(kCmdRecentFirst);
  EXPECT_NE(questions.back().find("It has been taken off the Recent list."), std::string::npos);
  EXPECT_EQ(RecentFiles.size(), 9u);
}

TEST_F(EditorTest, NewAndCloseEmptyTheEditor) {
  fs::path file = dir_ / "n.bas";
  WriteBytes(file, "PRINT 1\r\n");
  LoadProgramFile(file.string());
  CloseProgram();
  EXPECT_EQ(GetCodeText(), u"");
  EXPECT_EQ(ProgramPath, "");
  EXPECT_EQ(StatusText(), "Closed n.bas");
  EXPECT_EQ(plat::GetWindowTitle(kMainWindow).rfind("Vantrel (Ver 1.2a) - untitled  [", 0), 0u);
  Ed().AddText("x");
  answer = 7;
  NewProgram();
  EXPECT_EQ(GetCodeText(), u"");
  EXPECT_EQ(StatusText(), "New program");
}

TEST_F(EditorTest, ReloadKeepsTheCaretLine) {
  fs::path file = dir_ / "r.bas";
  WriteBytes(file, "a\r\nb\r\nc\r\nd\r\n");
  LoadProgramFile(file.string());
  Ed().GotoLine(3);
  WriteBytes(file, "a\r\nb\r\n");
  ReloadProgram();
  EXPECT_EQ(GetCodeText(), u"a\nb\n");
  EXPECT_EQ(Ed().LineFromPosition(Ed().GetCurrentPos()), 2);
  EXPECT_EQ(StatusText(), "Reloaded r.bas from the disk");
}

TEST_F(EditorTest, HardwareScanIgnoresCommentsAndStrings) {
  struct Case {
    const char16_t* code;
    int kind;
    bool used;
  } cases[] = {
      {u"OPEN \"COM1:9600\" AS #1", 1, true},
      {u"' COM1 here\nx = 1", 1, false},
      {u"SERVO 1, 50", 3, true},
      {u"PRINT \"SERVO\"", 3, false},
      {u"x = DISTANCE(GP1, GP2)", 6, true},
      {u"BOX 0,0,10,10", 10, true},
      {u"OPTION LCDPANEL ILI9341", 10, true},
      {u"a = GPS(LATITUDE)", 12, true},
      {u"WEB NTP", 9, false},  // not a WebMite
  };
  bool flags[kUsedHardwareKinds + 1];
  for (const auto& c : cases) {
    ScanUsedHardware(c.code, false, flags);
    EXPECT_EQ(flags[c.kind], c.used) << TextToUtf8(c.code);
  }
  ScanUsedHardware(u"WEB NTP", true, flags);
  EXPECT_TRUE(flags[9]);
  EXPECT_TRUE(ProgramUsesConsole(u"? x"));
  EXPECT_FALSE(ProgramUsesConsole(u"' PRINT x\ny$ = \"PRINT ?\""));
}

TEST_F(EditorTest, ProjectsKeepTheirDriveAndMainProgram) {
  fs::path folder = dir_ / "Robot";
  fs::create_directories(folder);
  chosenPath = folder.string();
  NewProject();
  fs::path projectFile = folder / "Robot.picoproj";
  ASSERT_TRUE(fs::exists(projectFile));
  EXPECT_EQ(ProjectPath, projectFile.string());
  EXPECT_EQ(DriveAPath, (folder / "Drive A").string() + "/");
  EXPECT_TRUE(fs::is_directory(folder / "Drive A"));
  // A program saved inside the folder becomes the project's main program.
  chosenPath = (folder / "main.bas").string();
  Ed().AddText("PRINT 1\r\n");
  ASSERT_TRUE(SaveProgramAs());
  SaveProjectFile();
  EXPECT_NE(ReadBytes(projectFile).find("Main = main.bas"), std::string::npos);
  // Asking for a new project where one exists offers to open it.
  chosenPath = folder.string();
  answer = 7;
  NewProject();
  EXPECT_NE(questions.back().find("is there already. Open it?"), std::string::npos);
  CloseProject();
  EXPECT_EQ(ProjectPath, "");
  // An absolute drive folder is used as it is.
  fs::path other = dir_ / "Elsewhere";
  WriteBytes(dir_ / "p.picoproj", "[Project]\r\nName = p\r\nMain = \r\nDriveA = " + other.string() + "\r\n");
  EXPECT_TRUE(OpenProject((dir_ / "p.picoproj").string(), true));
  EXPECT_EQ(DriveAPath, other.string() + "/");
  EXPECT_FALSE(OpenProject((dir_ / "none.picoproj").string(), true));
  CloseProject();
}

// A drive A: outside the project folder comes from the file, not the user:
// asked about once, and the file system's root or the home folder never.
TEST_F(EditorTest, AProjectDriveOutsideItsFolderIsAskedAboutOnce) {
  fs::path folder = dir_ / "Proj";
  fs::create_directories(folder);
  fs::create_directories(dir_ / "home");
  const std::string own = (folder / "Drive A").string() + "/";
  auto project = [&](const std::string& name, const std::string& drive) {
    WriteBytes(folder / name, "[Project]\r\nName = p\r\nMain = \r\nDriveA = " + drive + "\r\n");
    return (folder / name).string();
  };
  const char* savedHome = std::getenv("HOME");
  std::string homeBefore = savedHome ? savedHome : "";
  setenv("HOME", (dir_ / "home").c_str(), 1);

  answer = 7;
  std::string outside = project("out.picoproj", (dir_ / "Shared").string());
  ASSERT_TRUE(OpenProject(outside, false));
  EXPECT_EQ(DriveAPath, own);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("keeps its drive A: outside its folder"), std::string::npos);
  CloseProject();
  ASSERT_TRUE(OpenProject(outside, false));
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(DriveAPath, own);
  CloseProject();

  answer = 6;
  std::string relative = project("rel.picoproj", "../Other");
  ASSERT_TRUE(OpenProject(relative, false));
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(fs::weakly_canonical(DriveAPath), fs::weakly_canonical(dir_ / "Other"));
  CloseProject();

  const std::string refused[] = {"/", (dir_ / "home").string(), (dir_ / "home").string() + "/.", "../home/"};
  for (const std::string& drive : refused) {
    questions.clear();
    ASSERT_TRUE(OpenProject(project("bad.picoproj", drive), false));
    EXPECT_EQ(DriveAPath, own) << drive;
    ASSERT_EQ(questions.size(), 1u) << drive;
    EXPECT_NE(questions[0].find("cannot be drive A:"), std::string::npos) << drive;
    CloseProject();
  }
  // Inside the folder nothing is asked.
  questions.clear();
  ASSERT_TRUE(OpenProject(project("in.picoproj", "files/drive"), false));
  EXPECT_EQ(DriveAPath, (folder / "files/drive").string() + "/");
  EXPECT_TRUE(questions.empty());
  CloseProject();
  if (savedHome) setenv("HOME", homeBefore.c_str(), 1);
  else unsetenv("HOME");
}

}  // namespace

namespace {

TEST_F(EditorTest, SavingThroughALinkWritesTheLinkedFile) {
  fs::path real = dir_ / "real.bas";
  fs::path link = dir_ / "link.bas";
  WriteBytes(real, "PRINT 1\r\n");
  fs::create_symlink(real, link);
  LoadProgramFile(link.string());
  Ed().GotoPos(Ed().GetLength());
  Ed().AddText("PRINT 2\r\n");
  EXPECT_TRUE(SaveProgram());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), "PRINT 1\r\nPRINT 2\r\n");
}

}  // namespace
