#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "interp/runctl.h"
#include "support/test_paths.h"

namespace {

std::string Bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s += static_cast<char>(b);
  return s;
}

TEST(ReadTextFileTest, EncodingByMarkOrContent) {
  struct Case {
    const char* name;
    std::string bytes;
    Text text;
  } cases[] = {
      {"utf8 mark", Bytes({0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA9}), u"a\u00e9"},
      {"utf16le", Bytes({0xFF, 0xFE, 'a', 0, '\r', 0, '\n', 0, 'b', 0}), u"a\nb"},
      {"utf16be", Bytes({0xFE, 0xFF, 0, 'a', 0, '\r', 0, '\n', 0x20, 0xAC}), u"a\n\u20ac"},
      {"utf32le", Bytes({0xFF, 0xFE, 0, 0, 'x', 0, 0, 0, 0x00, 0xF6, 0x01, 0x00}), u"x\U0001F600"},
      {"utf32be", Bytes({0, 0, 0xFE, 0xFF, 0, 0, 0, 'y'}), u"y"},
      {"utf8 without mark", Bytes({'P', 0xC3, 0xA9, '\r', 'Q'}), u"P\u00e9\nQ"},
      {"8-bit text", Bytes({'a', 0xE9, 0x80, '\r', '\n'}), u"a\u00e9\u20ac\n"},
      {"empty", "", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeTextFileBytes(c.bytes), c.text) << c.name;
}

TEST(ReadTextFileTest, MissingFileAndRealFile) {
  bool ok = true;
  EXPECT_TRUE(ReadTextFile("", ok).empty());
  EXPECT_FALSE(ok);
  ReadTextFile("/nonexistent/dir/x.bas", ok);
  EXPECT_FALSE(ok);
  std::string path = BinaryPath("read_text_file_test.bas");
  {
    std::ofstream out(path, std::ios::binary);
    out << "PRINT 1\r\nPRINT 2\r\n";
  }
  EXPECT_EQ(ReadTextFile(path, ok), u"PRINT 1\nPRINT 2\n");
  EXPECT_TRUE(ok);
  std::remove(path.c_str());
}

TEST(RunControlTextTest, ByteSizeWithCrLf) {
  EXPECT_EQ(TextByteSizeCrLf(u"ab\ncd\n"), 8);
  EXPECT_EQ(TextByteSizeCrLf(u"\u00e9\u20ac\U0001F600"), 2 + 3 + 4);
}

TEST(RunControlTextTest, WordList) {
  EXPECT_EQ(FormatWordList(u"|b|a|a||REM|"), u"    a, b\r\n");
  EXPECT_EQ(FormatWordList(u""), u"");
  Text many;
  for (int i = 0; i < 20; ++i) many += u"|WORD" + IntToText(10 + i);
  Text out = FormatWordList(many);
  // Each line starts with four spaces, ends with CR LF and stays below 69 + a word.
  size_t start = 0;
  int lines = 0;
  while (start < out.size()) {
    size_t end = out.find(u"\r\n", start);
    ASSERT_NE(end, Text::npos);
    EXPECT_EQ(out.substr(start, 4), u"    ");
    EXPECT_LT(end - start, 69u + 6u);
    start = end + 2;
    ++lines;
  }
  EXPECT_GT(lines, 1);
}

}  // namespace

namespace {

// A folder or a device is no text file: the read fails cleanly.
TEST(ReadTextFileTargets, FoldersAndDevicesAreNotRead) {
  bool ok = true;
  EXPECT_EQ(ReadTextFile(std::filesystem::temp_directory_path().string(), ok), Text());
  EXPECT_FALSE(ok);
  ok = true;
  EXPECT_EQ(ReadTextFile("/dev/zero", ok), Text());
  EXPECT_FALSE(ok);
}

}  // namespace
