// The board list: hardware.lst and command-list parsing, the merge with the
// built-in models, choosing a model, and the shipped commands folder.
#include "board/board_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "interp/program/word_lists.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty commands folder of its own and a board list put back to its start. A
// test writes its list files and installs its hooks first, then calls ReadBoardList and checks the
// global board variables. Those globals outlive a test, so they are reset both before and after
// it.
class BoardListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetBoardList();
    BoardHooks = {};
    // The process id and the test name keep tests that run at the same time in separate processes
    // out of each other's folder.
    folder_ = fs::temp_directory_path() / ("vantrel_boards_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files left by a run that ended early would otherwise be read as part of this test. A folder
    // that does not exist is no error here.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    CommandsFolderOverride = folder_.string();
  }
  void TearDown() override {
    CommandsFolderOverride.clear();
    // The hooks hold references to locals of the test body, which has already returned, so they
    // are dropped before anything else runs on the board list.
    BoardHooks = {};
    ResetBoardList();
    fs::remove_all(folder_);
  }
  // The temporary stream closes at the end of the statement, so the content is in the file before
  // the next call reads it. Binary mode keeps the line ends as written.
  void Write(const std::string& name, const std::string& content) {
    std::ofstream(folder_ / name, std::ios::binary) << content;
  }
  fs::path folder_;
};

// A row needs an equals sign and a name before it, while the file part may be empty or "-". The
// comment goes first and the blanks after it: "picomite.txt ; the first board" leaves
// "picomite.txt".
TEST(BoardListParsing, HardwareLines) {
  struct Case {
    const char16_t* line;
    bool row;
    const char16_t* name;
    const char16_t* files;
  } cases[] = {
      {u"PicoMiteRP2040=picomite.txt ; the first board", true, u"PicoMiteRP2040", u"picomite.txt"},
      {u"  WebMiteRP2350 =  -  ", true, u"WebMiteRP2350", u"-"},
      {u"Empty =", true, u"Empty", u""},
      {u"Odd = a.txt, b.txt;", true, u"Odd", u"a.txt, b.txt"},
      {u"; a comment line", false, u"", u""},
      {u"   ", false, u"", u""},
      {u"NoEqualsSign", false, u"", u""},
      {u"=picomite.txt", false, u"", u""},
      {u"   = x.txt", false, u"", u""},
  };
  for (const auto& c : cases) {
    Text name, files;
    EXPECT_EQ(ParseHardwareLine(c.line, name, files), c.row) << TextToUtf8(c.line);
    // For a refused line only the result counts; what it leaves in name and files is not laid
    // down.
    if (c.row) {
      EXPECT_EQ(name, c.name);
      EXPECT_EQ(files, c.files);
    }
  }
}

// The first word is the kind, the second the keyword and the rest the usage. Kind and keyword come
// back in upper case, and runs of blanks in the usage shrink to one, so "JSON$(a%(),   item$)"
// becomes "JSON$(a%(), item$)". A kind without a keyword is refused, but an unknown kind such as
// NOTE passes, so a caller has to check the kind itself.
TEST(BoardListParsing, CommandLines) {
  struct Case {
    const char16_t* line;
    bool entry;
    const char16_t* kind;
    const char16_t* keyword;
    const char16_t* usage;
  } cases[] = {
      {u"CMD   SETPIN\tpin, mode", true, u"CMD", u"SETPIN", u"pin, mode"},
      {u"CMD CLS", true, u"CMD", u"CLS", u""},
      {u"func json$  JSON$(a%(),   item$)  ", true, u"FUNC", u"JSON$", u"JSON$(a%(), item$)"},
      {u"\tCMD\t\tPRINT\t  PRINT expr", true, u"CMD", u"PRINT", u"PRINT expr"},
      {u"CMD", false, u"", u"", u""},
      {u"CMD   ", false, u"", u"", u""},
      {u"; CMD PRINT", false, u"", u"", u""},
      {u"", false, u"", u"", u""},
      {u"NOTE SOMETHING else", true, u"NOTE", u"SOMETHING", u"else"},
  };
  for (const auto& c : cases) {
    Text kind, keyword, usage;
    EXPECT_EQ(ParseCommandLine(c.line, kind, keyword, usage), c.entry) << TextToUtf8(c.line);
    if (c.entry) {
      EXPECT_EQ(kind, c.kind);
      EXPECT_EQ(keyword, c.keyword);
      EXPECT_EQ(usage, c.usage);
    }
  }
}

TEST_F(BoardListTest, WithoutCommandsFolderEveryCommandIsAllowed) {
  // A dash replaces the folder from SetUp and makes the search end without one, even if a commands
  // folder lies near the test program.
  CommandsFolderOverride = "-";
  Text status;
  int styles = 0;
  BoardHooks.setStatus = [&](const Text& t) { status = t; };
  BoardHooks.buildKeywordStyles = [&] { ++styles; };
  ReadBoardList();
  ASSERT_EQ(BoardModelCount, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(BoardModelImplemented[i], 1);
  EXPECT_EQ(BoardModelName[0], u"PicoMiteRP2040");
  EXPECT_EQ(BoardModelName[3], u"WebMiteRP2350");
  EXPECT_EQ(BoardName, u"PicoMiteRP2040");
  EXPECT_EQ(BoardCommandsLoaded, 0);
  EXPECT_TRUE(BoardCommands.empty());
  EXPECT_TRUE(BoardFunctions.empty());
  EXPECT_TRUE(BoardListNote.empty());
  EXPECT_EQ(status, u"No commands folder found: every command Vantrel knows is allowed");
  EXPECT_EQ(styles, 1);
  // BoardFiles is keyed by the name in upper case, while BoardModelName keeps the spelling of the
  // list.
  EXPECT_EQ(BoardFiles[u"WEBMITERP2350"], u"picomite.txt,webmite.txt,rp2350.txt");
}

// Without common.txt the whole folder is passed over, hardware.lst included: the row Mine does not
// appear and the four models are the built-in ones.
TEST_F(BoardListTest, FolderWithoutCommonTxtCountsAsNone) {
  Write("hardware.lst", "Mine = picomite.txt\n");
  ReadBoardList();
  EXPECT_TRUE(CommandsFolder.empty());
  EXPECT_EQ(BoardModelCount, 4);
  EXPECT_EQ(BoardCommandsLoaded, 0);
}

// The folder is accepted while common.txt exists, but LoadBoardCommands reads the file anew. When
// that fails the word tables must end up empty, as words kept from the earlier load would wrongly
// limit the program.
TEST_F(BoardListTest, CommonTxtVanishedAfterTheListWasRead) {
  Write("common.txt", "CMD PRINT PRINT expr\n");
  ReadBoardList();
  fs::remove(folder_ / "common.txt");
  LoadBoardCommands(u"PicoMiteRP2040");
  EXPECT_EQ(BoardCommandsLoaded, 0);
  EXPECT_TRUE(BoardCommands.empty());
  EXPECT_EQ(BoardStatusText, u"commands/common.txt is missing: every command Vantrel knows is allowed");
}

TEST_F(BoardListTest, ListedBoardsKeepTheirFilesAndCountsAreReported) {
  Write("hardware.lst",
        "; boards\nPicoMiteRP2040 = picomite.txt ; comment\nPicoMiteRP2350=picomite.txt,rp2350.txt\n"
        "WebMiteRP2040=picomite.txt,webmite.txt\nWebMiteRP2350=picomite.txt,webmite.txt,rp2350.txt\n");
  Write("common.txt", "CMD PRINT PRINT expr\nCMD OPTION OPTION BASE\nFUNC LEN LEN(s$)\n");
  // webmite.txt and rp2350.txt are not written, yet the status names no missing file, because only
  // the chosen board's files are loaded.
  Write("picomite.txt", "CMD SETPIN SETPIN pin, mode\nCMD PRINT PRINT again\n");
  Text button;
  BoardHooks.setBoardButton = [&](const Text& t) { button = t; };
  ReadBoardList();
  EXPECT_TRUE(BoardListNote.empty());
  EXPECT_EQ(BoardFiles[u"PICOMITERP2040"], u"picomite.txt");
  EXPECT_EQ(BoardCommandsLoaded, 1);
  EXPECT_EQ(BoardCommands[u"PRINT"], u"PRINT again");  // a later line replaces the usage
  // PRINT and OPTION come from common.txt and SETPIN from picomite.txt; the second PRINT replaces
  // the first, which makes 3 commands and not 4.
  EXPECT_EQ(BoardStatusText, u"Hardware: PicoMiteRP2040 (3 commands, 1 functions)");
  EXPECT_EQ(button, u"PicoMiteRP2040  \u25BE");
  ASSERT_EQ(BoardMenu.size(), 4u);
  EXPECT_TRUE(BoardMenu[0].checked);
  EXPECT_EQ(BoardMenu[2].id, 502);
}

TEST_F(BoardListTest, UnimplementedBuiltInRowIsFilledInWithANote) {
  Write("hardware.lst", "PicoMiteRP2040 = picomite.txt\nWebMiteRP2350 = -\nPicoMiteVGA = \n");
  Write("common.txt", "CMD PRINT PRINT expr\n");
  Write("picomite.txt", "CMD SETPIN pin\n");
  ReadBoardList();
  // Three rows are listed, and the two built-in models not among them, PicoMiteRP2350 and
  // WebMiteRP2040, are appended: 3 + 2 = 5.
  ASSERT_EQ(BoardModelCount, 5);
  EXPECT_EQ(BoardModelName[1], u"WebMiteRP2350");
  EXPECT_EQ(BoardModelImplemented[1], 1);
  EXPECT_EQ(BoardFiles[u"WEBMITERP2350"], u"picomite.txt,webmite.txt,rp2350.txt");
  EXPECT_EQ(BoardModelImplemented[2], 0);  // PicoMiteVGA stays unimplemented
  EXPECT_EQ(BoardMenu[2].text, u"PicoMiteVGA   (not implemented yet)");
  EXPECT_FALSE(BoardMenu[2].enabled);
  EXPECT_EQ(BoardModelName[3], u"PicoMiteRP2350");  // appended from the built-in list
  EXPECT_FALSE(BoardListNote.empty());
  EXPECT_EQ(BoardStatusText, u"Hardware: PicoMiteRP2040 - " + BoardListNote);
  // An unimplemented row cannot be chosen.
  SelectBoardModel(2);
  EXPECT_EQ(BoardIndex, 0);
  // Numbers beyond either end of the list are ignored and the board stays.
  SelectBoardModel(99);
  SelectBoardModel(-1);
  EXPECT_EQ(BoardName, u"PicoMiteRP2040");
}

TEST_F(BoardListTest, VgaAndHdmiBoardsSetTheirFlag) {
  Write("hardware.lst", "PicoMiteVGA = picomite.txt\nPicoMiteHDMI = picomite.txt\n");
  Write("common.txt", "CMD PRINT PRINT expr\n");
  Write("picomite.txt", "CMD SETPIN pin\n");
  Text panel = u"ILI9341";
  Text configured;
  BoardHooks.displayWindowExists = [] { return true; };
  BoardHooks.currentPanelName = [&] { return panel; };
  BoardHooks.configureDisplayPanel = [&](const Text& p, const Text& o) { configured = p + u" " + o; };
  ReadBoardList();
  // No board has been chosen by name, so the first row of hardware.lst is taken.
  EXPECT_EQ(BoardName, u"PicoMiteVGA");
  EXPECT_EQ(IsVgaBoard, 1);
  EXPECT_EQ(IsWebMite, 0);
  EXPECT_EQ(IsRp2350, 0);
  // The panel in use was ILI9341, which does not suit a VGA board, so choosing the board sets up
  // VGA_1.
  EXPECT_EQ(configured, u"VGA_1 LANDSCAPE");
  configured.clear();
  // With a VGA panel already in use the second board must leave it alone, so the hook is not
  // called and configured stays empty.
  panel = u"VGA_2";
  SelectBoardModel(1);
  EXPECT_EQ(IsVgaBoard, 1);
  EXPECT_TRUE(configured.empty());
}

TEST_F(BoardListTest, MissingBoardFilesAreNamed) {
  // The list is split at the commas and trimmed: picomite.txt, extra.txt, a blank entry that is
  // skipped, and gone.txt.
  Write("hardware.lst", "PicoMiteRP2040 = picomite.txt, extra.txt , ,gone.txt\n");
  Write("common.txt", "CMD PRINT PRINT expr\n");
  Write("picomite.txt", "CMD SETPIN pin\n");
  ReadBoardList();
  EXPECT_EQ(BoardCommandsLoaded, 1);
  // The files that do exist are still loaded: PRINT from common.txt and SETPIN from picomite.txt.
  EXPECT_EQ(BoardCommands.size(), 2u);
  EXPECT_EQ(BoardStatusText,
            u"Hardware: PicoMiteRP2040 - missing file(s) in the commands folder: extra.txt gone.txt (Vantrel's "
            u"built-in list is used; copy the new commands files next to Vantrel)");
}

TEST_F(BoardListTest, WebMiteAndRp2350ExtrasAreAddedOnlyWhenTheFilesLackThem) {
  Write("hardware.lst",
        "WebMiteRP2350 = picomite.txt\nWebMiteRP2040 = picomite.txt, web.txt\nPicoMiteRP2040 = picomite.txt\n"
        "PicoMiteRP2350 = picomite.txt, stepper.txt\n");
  Write("common.txt", "CMD OPTION OPTION BASE\n");
  Write("picomite.txt", "CMD SETPIN pin\n");
  Write("web.txt", "CMD WEB WEB mine\n");
  Write("stepper.txt", "CMD STEPPER STEPPER mine\n");
  ReadBoardList();
  ASSERT_EQ(BoardName, u"WebMiteRP2350");
  EXPECT_EQ(IsWebMite, 1);
  EXPECT_EQ(IsRp2350, 1);
  EXPECT_EQ(BoardFunctions[u"JSON$"], u"JSON$(array%(), item$)");
  EXPECT_EQ(BoardFunctions[u"MM.TOPIC$"], u"MM.TOPIC$");
  EXPECT_EQ(BoardFunctions[u"MM.MESSAGE$"], u"MM.MESSAGE$");
  // The extra OPTION forms are joined to the usage from common.txt and do not replace it.
  EXPECT_EQ(BoardCommands[u"OPTION"],
            u"OPTION BASE | WIFI | TCP SERVER PORT | UDP SERVER PORT | TELNET CONSOLE ON | OFF | ONLY | TFTP | WEB "
            u"MESSAGES");
  EXPECT_EQ(BoardCommands[u"WEB"].substr(0, 17), u"WEB CONNECT | NTP");
  EXPECT_EQ(BoardCommands[u"STEPPER"], u"STEPPER ...  (RP2350 only)");
  EXPECT_EQ(BoardCommands[u"CMM2"], u"CMM2 LOAD | RUN file$  (RP2350 only)");
  for (const char16_t* word : {u"ASTRO", u"STAR", u"LOCATION"}) EXPECT_TRUE(BoardCommands.count(word));

  SelectBoardModel(FindBoardModel(u"webmiterp2040"));
  EXPECT_EQ(BoardCommands[u"WEB"], u"WEB mine");
  // The WEB line in web.txt is enough to hold back all the WebMite extras, JSON$ included. OPTION
  // is also back to its plain usage, so the tables are built anew for each board and keep nothing
  // of the last one.
  EXPECT_EQ(BoardCommands[u"OPTION"], u"OPTION BASE");
  EXPECT_FALSE(BoardFunctions.count(u"JSON$"));
  EXPECT_FALSE(BoardCommands.count(u"STEPPER"));

  SelectBoardModel(FindBoardModel(u"PicoMiteRP2040"));
  EXPECT_EQ(IsWebMite, 0);
  EXPECT_FALSE(BoardCommands.count(u"WEB"));

  SelectBoardModel(FindBoardModel(u"PicoMiteRP2350"));
  EXPECT_EQ(BoardCommands[u"STEPPER"], u"STEPPER mine");
  // In the same way a STEPPER line from the files holds back the other RP2350 words.
  EXPECT_FALSE(BoardCommands.count(u"ASTRO"));
}

TEST_F(BoardListTest, OnlySixtyFourRowsAreListed) {
  std::string list;
  for (int i = 0; i < 70; ++i) list += "Board" + std::to_string(i) + " = picomite.txt\n";
  // This is row 71, past the limit. The 64 rows kept are Board0 to Board63, and with the table
  // full the built-in models cannot be appended either.
  list += "PicoMiteRP2040 = picomite.txt\n";
  Write("hardware.lst", list);
  Write("common.txt", "CMD PRINT PRINT expr\n");
  ReadBoardList();
  EXPECT_EQ(BoardModelCount, 64);
  EXPECT_EQ(BoardModelName[63], u"Board63");
  // The result for an unknown name is -1, which SelectBoardModel ignores, so the two can be nested
  // without a check.
  EXPECT_EQ(FindBoardModel(u"PicoMiteRP2040"), -1);
  EXPECT_EQ(BoardName, u"Board0");
}

TEST_F(BoardListTest, MenuChoicesAndNamesFollowTheRunState) {
  Write("common.txt", "CMD PRINT PRINT expr\n");
  int changed = 0;
  BoardHooks.boardChanged = [&] { ++changed; };
  ReadBoardList();
  EXPECT_EQ(changed, 1);
  // The second argument tells that a program is running, and then the choice is ignored; the same
  // item with false takes effect.
  ChooseBoardMenuItem(502, true);
  EXPECT_EQ(BoardName, u"PicoMiteRP2040");
  ChooseBoardMenuItem(502, false);
  EXPECT_EQ(BoardName, u"WebMiteRP2040");
  EXPECT_TRUE(BoardMenu[2].checked);
  EXPECT_FALSE(BoardMenu[0].checked);
  EXPECT_TRUE(SelectBoardByName(u"picomiterp2350"));
  EXPECT_EQ(BoardName, u"PicoMiteRP2350");
  // An unknown name returns false and keeps the current board.
  EXPECT_FALSE(SelectBoardByName(u"NoSuchBoard"));
  EXPECT_EQ(BoardName, u"PicoMiteRP2350");
}

// The commands folder of the build, as shipped: every word the interpreter
// handles is on every board unless it belongs to the WebMite or the RP2350.
TEST(ShippedCommands, EveryBoardHoldsEverySimulatedWord) {
  ResetBoardList();
  CommandsFolderOverride = BinaryPath("commands");
  ReadBoardList();
  // The folder found stays in CommandsFolder for the later loads. Clearing the override here,
  // before the first ASSERT, keeps a failure from passing it on to other tests.
  CommandsFolderOverride.clear();
  ASSERT_FALSE(CommandsFolder.empty());
  EXPECT_TRUE(BoardListNote.empty());
  const std::vector<Text> webOnlyCommands = {u"WEB"};
  const std::vector<Text> webOnlyFunctions = {u"JSON$", u"MM.MESSAGE$", u"MM.TOPIC$", u"MM.ADDRESS$"};
  const std::vector<Text> rp2350OnlyCommands = {u"STEPPER", u"LOCATION"};
  // MODE is a command of the VGA and HDMI boards only.
  const std::vector<Text> vgaOnlyCommands = {u"MODE"};
  auto contains = [](const std::vector<Text>& list, const Text& w) {
    return std::find(list.begin(), list.end(), w) != list.end();
  };
  // Splits a list of the form "|CLS|PRINT|" into CLS and PRINT. It starts at 1 to skip the leading
  // bar, and a word counts only when a bar follows it, so a list must end with one.
  auto words = [](const Text& list) {
    std::vector<Text> out;
    size_t start = 1;
    for (size_t bar; (bar = list.find(u'|', start)) != Text::npos; start = bar + 1)
      out.push_back(list.substr(start, bar - start));
    return out;
  };
  const auto commands = words(SimulatedCommands);
  const auto functions = words(SimulatedFunctionList);
  // The fixed counts keep the loops below from passing on an empty or cut list; they have to
  // change along with the interpreter's word lists.
  ASSERT_EQ(commands.size(), 143u);
  ASSERT_EQ(functions.size(), 114u);
  for (const Text model : {u"PicoMiteRP2040", u"PicoMiteRP2350", u"WebMiteRP2040", u"WebMiteRP2350"}) {
    ASSERT_TRUE(SelectBoardByName(model));
    SCOPED_TRACE(TextToUtf8(model));
    EXPECT_EQ(BoardCommandsLoaded, 1);
    EXPECT_EQ(BoardStatusText.find(u"missing"), Text::npos) << TextToUtf8(BoardStatusText);
    for (const Text& w : commands) {
      // A word is expected on every board unless one of the lists above ties it to a board flag,
      // so a new word for some boards only must be added there.
      bool expected = true;
      if (contains(webOnlyCommands, w)) expected = IsWebMite;
      if (contains(rp2350OnlyCommands, w)) expected = IsRp2350;
      if (contains(vgaOnlyCommands, w)) expected = IsVgaBoard;
      EXPECT_EQ(BoardCommands.count(w) == 1, expected) << TextToUtf8(w);
    }
    for (const Text& f : functions) {
      bool expected = contains(webOnlyFunctions, f) ? bool(IsWebMite) : true;
      EXPECT_EQ(BoardFunctions.count(f) == 1, expected) << TextToUtf8(f);
    }
    for (const auto& entry : BoardCommands) EXPECT_FALSE(entry.second.empty()) << TextToUtf8(entry.first);
    for (const auto& entry : BoardFunctions) EXPECT_FALSE(entry.second.empty()) << TextToUtf8(entry.first);
    // Words that the board offers but Vantrel does not carry out.
    EXPECT_EQ(BoardCommands.count(u"CMM2") == 1, bool(IsRp2350));
  }
  ResetBoardList();
}

}  // namespace
