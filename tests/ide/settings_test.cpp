/*
 * Checks that settings survive a write and a read, that bad values and bad files give usable ones,
 * and that a file which could not be read is not written over. ReadSettings fills global variables
 * from the INI file and SaveSettings writes them out, so a test changes globals between the two
 * calls and compares them afterwards. The globals live on between tests in one process, so each
 * settings test reads before it checks or saves anything. The fixture gives such a test its own
 * folder through XDG_CONFIG_HOME. The INI parser and the search for the documents folder are
 * tested without those globals.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ide/code_style.h"
#include "ide/ini_file.h"
#include "ide/settings.h"
#include "interp/run/exec.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR LF and NUL bytes as they stand. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test runs going on at the same time out of each
    // other's folders.
    dir_ = fs::temp_directory_path() / ("vantrel_settings_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // This must be set before the first ReadSettings of the test, because the settings path is
    // expected to follow it.
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    path_ = (dir_ / "Vantrel" / "Vantrel.ini").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Reads a file holding the given text after a [Main] line.
  void ReadText(const std::string& text) {
    fs::create_directories(dir_ / "Vantrel");
    // The text goes to the file byte for byte with nothing put before it, so a case brings its own
    // group lines, byte-order mark and line ends.
    WriteAll(path_, text);
    ReadSettings();
  }
  fs::path dir_;
  std::string path_;
};

TEST_F(SettingsTest, NoFileGivesStartValuesAndCreatesPrivateFolder) {
  ReadSettings();
  EXPECT_EQ(SettingsFilePath, path_);
  EXPECT_TRUE(fs::is_directory(dir_ / "Vantrel"));
  EXPECT_FALSE(SettingsFileFound);
  EXPECT_TRUE(OpenUsedModules);
  EXPECT_EQ(MainWidth, 1000);
  EXPECT_EQ(MainHeight, 660);
  EXPECT_EQ(CodeFontName, DefaultFixedFont);
  EXPECT_EQ(ConsoleTextColour, 58880);
  EXPECT_EQ(CodeStyle[1].textColour, Rgb(0, 0, 200));
  EXPECT_TRUE(CodeStyle[1].bold);
}

TEST_F(SettingsTest, WrittenLayoutIsExact) {
  ReadSettings();
  ASSERT_TRUE(SaveSettings());
  std::string bytes = ReadAll(path_);
  // Three bytes of byte-order mark and an empty first line of CR LF make five bytes, so [Main]
  // starts at offset 5.
  EXPECT_EQ(bytes.substr(0, 5), "\xEF\xBB\xBF\r\n");
  EXPECT_EQ(bytes.substr(5, 8), "[Main]\r\n");
  EXPECT_NE(bytes.find("X = -1\r\nY = -1\r\nWidth = 1000\r\n"), std::string::npos);
  // Groups in order, no blank lines between them, every line CR LF.
  const char* order[] = {"[Main]", "[Options]", "[Console]", "[CodeWindow]", "[Appearance]",
                         "[I2CDevices]", "[WiFiSim]", "[Modules]", "[PinColours]"};
  size_t last = 0;
  for (const char* g : order) {
    size_t at = bytes.find(std::string(g) + "\r\n");
    ASSERT_NE(at, std::string::npos) << g;
    EXPECT_GT(at, last) << g;
    last = at;
  }
  // The search starts at 3, just after the byte-order mark, so a second line end straight after
  // the first one would be found too.
  EXPECT_EQ(bytes.find("\r\n\r\n", 3), std::string::npos);
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n') {
      ASSERT_EQ(bytes[i - 1], '\r');
    }
  EXPECT_NE(bytes.find("Detached = 0\r\n"), std::string::npos);
  // The fields are text colour, a second colour, bold, italic, capitals and font name; the empty
  // font name leaves the trailing comma. The text colour is Rgb(0, 0, 200), and 200 * 65536 =
  // 13107200, so blue is the highest byte.
  EXPECT_NE(bytes.find("Kind1 = 13107200,16777215,1,0,1,\r\n"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(path_.c_str(), &st), 0);
  // Nobody but the owner may open the file, which can hold passwords such as Password0 in
  // [WiFiSim].
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingsTest, RoundTripKeepsEveryKindOfValue) {
  ReadSettings();
  MainX = 12;
  MainY = -5;
  MainWidth = 1200;
  MainMaximised = true;
  LastFile = "/home/u/progs/blink.bas";
  HardwareSetting = "WebMite";
  ModuleTicked[3] = ModuleTicked[12] = true;
  GpsLat = 51.4779;
  // The doubles are compared for exact equality after the read, so the text written needs enough
  // digits to give back the same value, for very large numbers as well.
  GpsLon = -0.1234567890123;
  GpsSpeed = 1e300;
  RecentFiles = {"/a/one.bas", "/b/two.bas"};
  CommandHistory = {"? 1+1", "PRINT \"x\""};
  ToolWindowX[7] = 333;
  ToolOnTop[10] = true;
  CodeStyle[3].fontName = "DejaVu Sans Mono";
  CodeStyle[3].capitals = 2;
  HoverDelay = 1500;
  ConsoleShown = true;
  ASSERT_TRUE(SaveSettings());

  ReadSettings();
  EXPECT_TRUE(SettingsFileFound);
  EXPECT_EQ(MainX, 12);
  EXPECT_EQ(MainY, -5);
  EXPECT_EQ(MainWidth, 1200);
  EXPECT_TRUE(MainMaximised);
  EXPECT_EQ(LastFile, "/home/u/progs/blink.bas");
  EXPECT_EQ(HardwareSetting, "WebMite");
  EXPECT_TRUE(ModuleTicked[3]);
  EXPECT_TRUE(ModuleTicked[12]);
  EXPECT_FALSE(ModuleTicked[1]);
  EXPECT_EQ(GpsLat, 51.4779);
  EXPECT_EQ(GpsLon, -0.1234567890123);
  EXPECT_EQ(GpsSpeed, 1e300);
  EXPECT_EQ(RecentFiles, (std::vector<std::string>{"/a/one.bas", "/b/two.bas"}));
  EXPECT_EQ(CommandHistory, (std::vector<std::string>{"? 1+1", "PRINT \"x\""}));
  EXPECT_EQ(ToolWindowX[7], 333);
  EXPECT_TRUE(ToolOnTop[10]);
  EXPECT_EQ(CodeStyle[3].fontName, "DejaVu Sans Mono");
  EXPECT_EQ(CodeStyle[3].capitals, 2);
  EXPECT_EQ(HoverDelay, 1500);
  // The state saved from ConsoleShown comes back in a different variable, ShowConsoleAtStart.
  EXPECT_TRUE(ShowConsoleAtStart);
  EXPECT_TRUE(OpenUsedModules) << "on at the first start, and saved so";
}

// Sizes below the least allowed are raised to it: a main width of 100 becomes 400 and a height of
// 50 becomes 300. A font size of 99 gives 10, the same as when no size is read. The mixed case of
// group and key names and the bare LF line ends must not matter.
TEST_F(SettingsTest, ReadRulesCorrectOutOfRangeValues) {
  ReadText(
      "[main]\nwidth=100\nHEIGHT = 50\n[Console]\nHeight = 50\nWidth=10\n"
      "[Appearance]\nHoverDelay = 50\nZoom = 25\nKind0 = 1,2,3\nKind2 = 5,6,7,0,9, Mono \n"
      "[Options]\nFontSize = 99\nFontName =\nDeploySaveTo = 5\nGpsSats = abc\n"
      "[CodeWindow]\nWidth = 1\nDetached = 1\n");
  EXPECT_EQ(MainWidth, 400);
  EXPECT_EQ(MainHeight, 300);
  EXPECT_EQ(ConsoleHeight, 120);
  EXPECT_EQ(ConsoleWidth, 200);
  EXPECT_EQ(HoverDelay, 600);
  EXPECT_EQ(EditorZoom, 0);
  EXPECT_EQ(CodeStyle[0].textColour, Rgb(20, 20, 20)) << "fewer than five commas: ignored";
  // Kind2 = 5,6,7,0,9, Mono has the five commas it needs. Bold is 7, and any number but 0 counts
  // as on; italic is 0; capitals 9 is out of range and becomes 0; the blanks around the font name
  // are trimmed.
  EXPECT_EQ(CodeStyle[2].textColour, 5);
  EXPECT_TRUE(CodeStyle[2].bold);
  EXPECT_FALSE(CodeStyle[2].italic);
  EXPECT_EQ(CodeStyle[2].capitals, 0);
  EXPECT_EQ(CodeStyle[2].fontName, "Mono");
  EXPECT_EQ(CodeFontSize, 10);
  EXPECT_EQ(CodeFontName, DefaultFixedFont);
  EXPECT_EQ(DeploySaveTo, 0);
  EXPECT_EQ(GpsSats, 0);
  EXPECT_EQ(CodeWindowWidth, 250);
}

TEST_F(SettingsTest, MainWithoutOptionsGivesOptionDefaultsAndModulesOff) {
  ReadText("\xEF\xBB\xBF\r\n[Main]\r\nX = 5\r\n");
  EXPECT_EQ(MainX, 5);
  // With no file at all this starts as true, but a file that lacks the key turns it off, so the
  // two cases must stay apart in the read.
  EXPECT_FALSE(OpenUsedModules);
  EXPECT_TRUE(AutoCaps);
  EXPECT_EQ(Autorun, u"Off");
  EXPECT_EQ(FirmwareText, "PicoMite MMBasic V7.00.00");
}

TEST_F(SettingsTest, ListsAreSplitSkippingEmptiesAndCapped) {
  std::string history;
  for (int i = 1; i <= 25; ++i) history += "cmd" + std::to_string(i) + "\t\t";
  std::string recent;
  for (int i = 1; i <= 12; ++i) recent += "|/f" + std::to_string(i);
  // The doubled tabs and the bars at both ends produce empty pieces, which must not count towards
  // the limits. Of 25 commands the first 20 stay and of 12 files the first 10; the later ones are
  // dropped.
  ReadText("[CodeWindow]\nCommandHistory = " + history + "\nRecentFiles = " + recent + "||\n");
  ASSERT_EQ(CommandHistory.size(), 20u);
  EXPECT_EQ(CommandHistory.front(), "cmd1");
  EXPECT_EQ(CommandHistory.back(), "cmd20");
  ASSERT_EQ(RecentFiles.size(), 10u);
  EXPECT_EQ(RecentFiles[0], "/f1");
}

// A bar separates recent files, a tab separates commands, and a line break ends any value. An
// entry holding its own separator is dropped alone and its neighbours stay. Written raw, this
// LastFile would open another [Main] group with a Width of 1.
TEST_F(SettingsTest, ValuesThatWouldBreakTheFileAreLeftOut) {
  ReadSettings();
  RecentFiles = {"/ok/a.bas", "/odd|name.bas", "/line\nbreak.bas", "/ok/b.bas"};
  CommandHistory = {"a\tb", "PRINT 1"};
  LastFile = "/evil\r\n[Main]\r\nWidth = 1";
  HardwareSetting = "PicoMite";
  ASSERT_TRUE(SaveSettings());
  ReadSettings();
  EXPECT_EQ(RecentFiles, (std::vector<std::string>{"/ok/a.bas", "/ok/b.bas"}));
  EXPECT_EQ(CommandHistory, (std::vector<std::string>{"PRINT 1"}));
  EXPECT_EQ(LastFile, "");
  EXPECT_EQ(MainWidth, 1000);
  EXPECT_EQ(HardwareSetting, "PicoMite");
}

TEST_F(SettingsTest, GarbledOrTruncatedFilesStartWithDefaults) {
  const std::string cases[] = {
      "",
      std::string("\x00\xff\xfe garbage \x01\x02", 12),
      "[Main\nWidth = 700\n",  // broken group line: its keys belong nowhere
      "[Main]\r\nWidth = 7",   // cut off in the middle of a value
      "Width = 700\n",         // a key before any group
  };
  for (const auto& text : cases) {
    ReadText(text);
    // The value cut down to 7 is still read and raised to 400, while the other cases keep the
    // starting width, so a lower bound is what holds for all of them.
    EXPECT_GE(MainWidth, 400) << text;
    EXPECT_EQ(MainHeight, 660) << text;
    EXPECT_EQ(CodeFontName, DefaultFixedFont) << text;
  }
}

// A file that is no settings file at all (garbage, lines separated by NULs,
// UTF-16 text, text without a group and key) is never lost: the read keeps
// it beside under a name not taken yet and uses the defaults, and the file
// written at exit goes in its place. An empty file is simply replaced.
TEST_F(SettingsTest, AFileThatIsNoSettingsFileIsKeptBeside) {
  std::string utf16 = "\xFF\xFE";
  // Little-endian UTF-16 puts a zero byte after each ASCII character.
  for (char c : std::string("[Main]\r\nWidth = 900\r\n")) utf16 += std::string{c, '\0'};
  // The length is given because the literal holds NULs and would otherwise end at the first: 7 +
  // 12 + 13 = 32 bytes.
  const std::string nulLines = std::string("[Main]\0Width = 900\0Height = 500\0", 32);
  const std::string cases[] = {
      std::string("\x00\xff\xfe garbage \x01\x02", 12), nulLines, utf16, "Width = 900\nno groups here\n",
  };
  int kept = 0;
  for (const std::string& text : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    ReadText(text);
    EXPECT_EQ(MainWidth, 1000);
    EXPECT_FALSE(SettingsFileFound);
    // The first file kept has no number and the next ones get -2, -3 and -4. The increment is
    // finished before the right-hand branch runs, so the second pass sees kept as 2.
    const std::string name = "Vantrel.ini.unreadable" + (kept++ == 0 ? std::string() : "-" + std::to_string(kept));
    EXPECT_EQ(SettingsKeptAs, name);
    EXPECT_EQ(ReadAll((dir_ / "Vantrel" / name).string()), text);
    // The file is moved, not copied, which leaves its place free for the save that follows.
    EXPECT_FALSE(fs::exists(path_));
    ASSERT_TRUE(SaveSettings());
    ReadSettings();
    EXPECT_TRUE(SettingsFileFound) << "the file written at exit reads back";
    EXPECT_EQ(SettingsKeptAs, "");
  }
  // Nothing, or a byte-order mark with blanks alone, holds no text worth keeping, so no file is
  // set aside and the save may replace it.
  for (const std::string& text : {std::string(), std::string("\xEF\xBB\xBF \r\n\t\n")}) {
    ReadText(text);
    EXPECT_EQ(SettingsKeptAs, "");
    EXPECT_TRUE(SaveSettings());
  }
  // A file cut short by NULs where its last blocks were lost is read as far
  // as it goes.
  ReadText(std::string("[Main]\r\nWidth = 900\r\n\0\0\0\0", 25));
  // The first 21 bytes are whole lines and the last four are NULs, so the width before them still
  // counts.
  EXPECT_EQ(MainWidth, 900);
  EXPECT_EQ(SettingsKeptAs, "");
  EXPECT_FALSE(fs::exists(dir_ / "Vantrel" / ("Vantrel.ini.unreadable-" + std::to_string(kept + 1))));
}

// With every name beside it taken, such a file stays where it is, is noted,
// and is not written over at exit.
TEST_F(SettingsTest, AFileThatIsNoSettingsFileAndCannotBeKeptStaysInPlace) {
  fs::create_directories(dir_ / "Vantrel");
  WriteAll((dir_ / "Vantrel" / "Vantrel.ini.unreadable").string(), "first");
  // The plain name and the numbers 2 to 100 take up a hundred names, and the read must give up
  // after those and leave the file alone.
  for (int n = 2; n <= 100; ++n)
    WriteAll((dir_ / "Vantrel" / ("Vantrel.ini.unreadable-" + std::to_string(n))).string(), "taken");
  ReadText("garbage without a group");
  EXPECT_EQ(MainWidth, 1000);
  EXPECT_EQ(SettingsKeptAs, "");
  EXPECT_EQ(SettingsFileNote, "holds no setting Vantrel can read and cannot be renamed");
  // The save refuses because the file it would replace is still the user's unread text.
  EXPECT_FALSE(SaveSettings());
  EXPECT_EQ(ReadAll(path_), "garbage without a group");
  EXPECT_EQ(ReadAll((dir_ / "Vantrel" / "Vantrel.ini.unreadable").string()), "first");
}

TEST_F(SettingsTest, DeviceGroupsWithoutOwnerAreKeptAsRead) {
  ReadText(
      "[WiFiSim]\nCount = 1\nName0 = Home\nPassword0 = s3cret\n[PinColours]\nGP25 = 255\n"
      "[I2CDevices]\nCount = 0\n");
  // The save must carry these groups over from the last read. The saved bytes are parsed afresh to
  // see that names and values came through.
  ASSERT_TRUE(SaveSettings());
  IniFile f;
  f.Parse(ReadAll(path_));
  EXPECT_EQ(f.GetText("WiFiSim", "Password0", ""), "s3cret");
  EXPECT_EQ(f.GetInt("PinColours", "GP25", -1), 255);
  EXPECT_EQ(f.GetInt("I2CDevices", "Count", -1), 0);
}

TEST_F(SettingsTest, MissingDriveAFolderIsDroppedAndReported) {
  ReadText("[Options]\nDriveAFolder = " + (dir_ / "gone").string() + "\n");
  EXPECT_EQ(DriveAFolder, "");
  // The lost path is kept apart so that it can be reported, and the next read with a folder that
  // exists clears it again.
  EXPECT_EQ(DriveAMissingFolder, (dir_ / "gone").string());
  ReadText("[Options]\nDriveAFolder = " + dir_.string() + "\n");
  EXPECT_EQ(DriveAFolder, dir_.string());
  EXPECT_EQ(DriveAMissingFolder, "");
}

TEST_F(SettingsTest, FailedWriteKeepsThePreviousFile) {
  ReadSettings();
  MainWidth = 900;
  ASSERT_TRUE(SaveSettings());
  std::string before = ReadAll(path_);
  // A folder standing where the file must go makes the rename fail.
  EXPECT_FALSE(WriteFileReplacing((dir_ / "Vantrel").string(), "x", 0600));
  // The folder cannot take new files: the temporary file cannot be made.
  chmod((dir_ / "Vantrel").c_str(), 0500);
  // The new width makes the bytes of a successful write differ from the earlier ones.
  MainWidth = 1100;
  bool wrote = SaveSettings();
  // Write permission comes back before any check, since TearDown has to delete what is in the
  // folder.
  chmod((dir_ / "Vantrel").c_str(), 0700);
  // Root is not held back by permission bits, so the write may succeed there and failure is not
  // demanded.
  if (geteuid() != 0) {
    EXPECT_FALSE(wrote);
  }
  if (!wrote) {
    EXPECT_EQ(ReadAll(path_), before);
  }
  for (const auto& entry : fs::directory_iterator(dir_ / "Vantrel"))
    EXPECT_EQ(entry.path().filename(), "Vantrel.ini") << "no temporary file left behind";
}

TEST_F(SettingsTest, AFileThatCannotBeReadIsNotOverwritten) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  ReadText("[Main]\r\nWidth = 900\r\n");
  chmod(path_.c_str(), 0);
  ReadSettings();
  EXPECT_EQ(MainWidth, 1000);
  // The defaults are now in the globals, and saving them would wipe out the width of 900 that
  // could not be read.
  EXPECT_FALSE(SaveSettings());
  chmod(path_.c_str(), 0600);
  EXPECT_NE(ReadAll(path_).find("Width = 900"), std::string::npos);
}

// Keys past the first 10,000 are not read: a runaway file cannot hold up
// start-up. A repeated key is skipped as before and is not one of them.
TEST_F(SettingsTest, KeysPastTheFirstTenThousandAreIgnored) {
  std::string text = "[Main]\r\nWidth = 777\r\nwidth = 1\r\n[Filler]\r\n";
  // The first Width is key 1 and its repeat does not count, so the fillers from 1 to
  // kMaxSettingsKeys - 1 use up the limit exactly. FontSize and Height then come too late and are
  // the two keys reported as ignored.
  for (size_t i = 1; i < kMaxSettingsKeys; ++i) text += "Key" + std::to_string(i) + " = x\r\n";
  ReadText(text + "[Options]\r\nFontSize = 20\r\n[Main]\r\nHeight = 500\r\n");
  EXPECT_EQ(MainWidth, 777);
  EXPECT_EQ(CodeFontSize, 10);
  EXPECT_EQ(MainHeight, 660);
  EXPECT_EQ(SettingsKeysIgnored, 2u);
  ReadText("[Main]\r\nHeight = 500\r\n");
  EXPECT_EQ(MainHeight, 500);
  EXPECT_EQ(SettingsKeysIgnored, 0u);
}

// What is at the settings file's place but is no regular file, or is too
// large, is not read (a pipe is never waited for): the defaults are used,
// the reason is noted and the file is left as it is.
TEST_F(SettingsTest, OnlyARegularFileOfAtMost16MBIsRead) {
  fs::create_directories(dir_ / "Vantrel");
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
  alarm(60);  // a read that waits on the pipe ends the test here
  ReadSettings();
  alarm(0);
  EXPECT_EQ(MainWidth, 1000);
  EXPECT_EQ(SettingsFileNote, "is not a regular file");
  EXPECT_FALSE(SaveSettings());
  EXPECT_EQ(fs::status(path_).type(), fs::file_type::fifo);
  fs::remove(path_);
  // The link leads to a device that never ends, so the check has to look at the target's type and
  // not at the link.
  fs::create_symlink("/dev/zero", path_);
  ReadSettings();
  EXPECT_EQ(SettingsFileNote, "is not a regular file");
  EXPECT_FALSE(SaveSettings());
  // A save by renaming would have put a regular file in place of the link.
  EXPECT_TRUE(fs::is_symlink(path_));
  fs::remove(path_);
  std::string big = "[Main]\r\nWidth = 900\r\n";
  // One byte over the limit is refused, and the same text cut to exactly the limit is read further
  // down. The padding is blanks, so it adds no keys.
  big.resize(size_t(kMaxSettingsFileBytes) + 1, ' ');
  WriteAll(path_, big);
  ReadSettings();
  EXPECT_EQ(MainWidth, 1000);
  EXPECT_EQ(SettingsFileNote, "is larger than 16 MB");
  EXPECT_FALSE(SaveSettings());
  EXPECT_EQ(fs::file_size(path_), big.size());
  big.resize(size_t(kMaxSettingsFileBytes));
  ReadText(big);
  EXPECT_EQ(MainWidth, 900);
  EXPECT_EQ(SettingsFileNote, "");
}

// A file of nothing but group lines holds no more groups in memory than the
// key limit; the keys under the groups left out are counted as ignored.
TEST(IniFileTest, GroupsPastTheLimitAreLeftOut) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "[G" + std::to_string(i) + "]\n";
  text += "Key = under the last\n[G1]\nKept = yes\n";
  IniFile f;
  // G0 to G99 fill the limit of 100. The key under G199999 is counted as ignored, but the second
  // [G1] line names a group already held, so its key is still read.
  f.Parse(text, 100);
  EXPECT_EQ(f.Groups().size(), 100u);
  EXPECT_EQ(f.IgnoredKeys(), 1u);
  EXPECT_EQ(f.GetText("G1", "Kept", "?"), "yes");
  EXPECT_EQ(f.FindGroup("G100"), nullptr);
}

TEST(IniFileTest, NumbersAndNames) {
  // Blanks around a number are skipped, reading stops at the first character that does not fit,
  // text without digits gives 0, and a number too large stops at the largest 64-bit value.
  EXPECT_EQ(ParseIniInt(" -42 "), -42);
  EXPECT_EQ(ParseIniInt("12abc"), 12);
  EXPECT_EQ(ParseIniInt("abc"), 0);
  EXPECT_EQ(ParseIniInt("99999999999999999999"), INT64_MAX);
  EXPECT_EQ(ParseIniDouble("+Infinity"), HUGE_VAL);
  EXPECT_EQ(ParseIniDouble("-Infinity"), -HUGE_VAL);
  EXPECT_TRUE(std::isnan(ParseIniDouble("NaN")));
  EXPECT_EQ(FormatIniDouble(-HUGE_VAL), "-Infinity");
  EXPECT_EQ(FormatIniDouble(51.4779), "51.4779");
  IniFile f;
  // Blanks around the key and the value go but those inside the value stay, a line starting with a
  // semicolon is no key, and of two keys alike but for case the first wins.
  f.Parse("[Grp]\n  Key\t=\t value with  spaces \t\n;Comment = 1\nKEY = second\n");
  EXPECT_EQ(f.GetText("grp", "key", "?"), "value with  spaces");
  EXPECT_EQ(f.GetText("grp", ";Comment", "?"), "?");
  // Set finds a key without regard to case and keeps its spelling.
  f.Set("GRP", "kEy", "third");
  f.Set("grp", "Other", "4");
  EXPECT_EQ(f.GetText("Grp", "KEY", "?"), "third");
  EXPECT_EQ(f.Serialise(), "\xEF\xBB\xBF\r\n[Grp]\r\nKey = third\r\nOther = 4\r\n");
  // Latin-1 without a byte-order mark becomes UTF-8.
  f.Parse("[G]\nName = caf\xE9\n");
  EXPECT_EQ(f.GetText("G", "Name", ""), "caf\xC3\xA9");
}

}  // namespace

#include "ide/user_folders.h"

namespace {
// The order of preference is the XDG_DOCUMENTS_DIR variable, then the entry in user-dirs.dirs with
// $HOME filled in, then Documents under HOME. The test adds them from the weakest to the
// strongest, so each step must override the one before.
TEST(UserFoldersTest, DocumentsFolderFollowsXdg) {
  auto dir = fs::temp_directory_path() / ("vantrel_docs_" + std::to_string(getpid()));
  fs::create_directories(dir);
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  const char* oldHome = std::getenv("HOME");
  // The value is copied because the pointer from getenv may no longer be valid once setenv changes
  // HOME.
  std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", "/home/someone", 1);
  unsetenv("XDG_DOCUMENTS_DIR");
  EXPECT_EQ(UserDocumentsFolder(), "/home/someone/Documents");
  WriteAll((dir / "user-dirs.dirs").string(), "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  EXPECT_EQ(UserDocumentsFolder(), "/home/someone/Dokumente");
  setenv("XDG_DOCUMENTS_DIR", "/data/docs", 1);
  EXPECT_EQ(UserDocumentsFolder(), "/data/docs");
  unsetenv("XDG_DOCUMENTS_DIR");
  setenv("HOME", savedHome.c_str(), 1);
  fs::remove_all(dir);
}
}  // namespace
