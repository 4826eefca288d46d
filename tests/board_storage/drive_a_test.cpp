// MMBasic file names map into the drive A: folder and never out of it.
#include <gtest/gtest.h>

#include <filesystem>

#include "board/services.h"
#include "board/storage/drive_a.h"
#include "interp/program/parse.h"

namespace {

struct MapCase {
  const char16_t* dir;   // current folder of drive A:
  const char16_t* name;  // the program's file name
  const char* path;      // expected PC path below the drive A: folder
};

class DriveAMapping : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearError();
    savedPath = DriveAPath;
    savedDir = DriveADir;
    DriveAPath = "/drive/";
  }
  void TearDown() override {
    DriveAPath = savedPath;
    DriveADir = savedDir;
    ClearError();
  }
  std::string savedPath;
  Text savedDir;
};

TEST_F(DriveAMapping, NamesStayInsideTheFolder) {
  const MapCase cases[] = {
      {u"/", u"prog.bas", "/drive/prog.bas"},
      {u"/", u"A:prog.bas", "/drive/prog.bas"},
      {u"/", u"a:/games/x.bas", "/drive/games/x.bas"},
      {u"/games", u"x.bas", "/drive/games/x.bas"},
      {u"/games", u"/x.bas", "/drive/x.bas"},
      {u"/games", u"..\\x.bas", "/drive/x.bas"},
      {u"/", u"../../../etc/passwd", "/drive/etc/passwd"},
      {u"/", u"A:/a/./b/../c.txt", "/drive/a/c.txt"},
      {u"/", u"  spaced.txt  ", "/drive/spaced.txt"},
      {u"/", u"", "/drive"},
  };
  for (const MapCase& c : cases) {
    DriveADir = c.dir;
    EXPECT_EQ(MapDrivePath(c.name), c.path) << TextToUtf8(c.name);
    EXPECT_FALSE(ErrorPending) << TextToUtf8(c.name);
  }
}

TEST_F(DriveAMapping, DriveBIsRefused) {
  EXPECT_EQ(MapDrivePath(u"B:data.txt"), "");
  EXPECT_TRUE(ErrorPending);
  EXPECT_EQ(TextToUtf8(ErrorMessage), "Drive B: is not simulated (only A:)");
}

// A name as a program sees it keeps every byte, UTF-8 or not (the bytes
// that are no UTF-8 character were <XX>, which no wildcard of the bytes
// matched); only control characters, 127 and "<" are <XX>.
TEST(DriveANames, AProgramSeesANamesOwnBytes) {
  const struct {
    std::string bytes;
    const char16_t* text;
  } cases[] = {
      {"plain.txt", u"plain.txt"},
      {"caf\xE9.txt", u"caf\u00E9.txt"},
      {"caf\xC3\xA9", u"caf\u00C3\u00A9"},
      {"\xC0\xAF\xFF", u"\u00C0\u00AF\u00FF"},
      {"a<b\x7F\nc", u"a<3C>b<7F><0A>c"},
  };
  for (const auto& c : cases) EXPECT_EQ(DriveNameText(c.bytes), Text(c.text)) << c.bytes;
}

// A name as a window shows it: its UTF-8 characters keep their bytes; every
// byte that starts no whole, shortest-form character, every control
// character and "<" is <XX>.
TEST(DriveANames, AWindowShowsBytesThatAreNoCharacterEscaped) {
  const struct {
    std::string bytes;
    const char16_t* shown;
  } cases[] = {
      {"plain.txt", u"plain.txt"},
      {"caf\xC3\xA9 \xE2\x82\xAC", u"caf\u00C3\u00A9 \u00E2\u0082\u00AC"},
      {"\xF0\x9F\x98\x80", u"\u00F0\u009F\u0098\u0080"},
      {"\xC0\xAF", u"<C0><AF>"},                       // overlong "/"
      {"\xED\xA0\x80", u"<ED><A0><80>"},              // a surrogate
      {"\xF4\x90\x80\x80", u"<F4><90><80><80>"},     // beyond U+10FFFF
      {"x\xE2\x82", u"x<E2><82>"},                     // cut short
      {"\xC3(", u"<C3>("},                             // no continuation byte
      {"a<b\x7F\nc", u"a<3C>b<7F><0A>c"},
  };
  for (const auto& c : cases) EXPECT_EQ(DriveNameShown(c.bytes), Text(c.shown)) << c.bytes;
}

TEST(DriveAFolder, DefaultIsBesideTheExecutableOnlyWhenThatFolderExists) {
  EXPECT_EQ(DefaultDriveAFolder("/nonexistent-vantrel", "/home/u/Documents"), "/home/u/Documents/Vantrel Drive A");
  auto exe = std::filesystem::temp_directory_path() / "vantrel_exe_folder_test";
  std::filesystem::create_directories(exe / "Drive A");
  EXPECT_EQ(DefaultDriveAFolder(exe.string(), "/home/u/Documents"), (exe / "Drive A").string());
  std::filesystem::remove_all(exe);
}

}  // namespace
