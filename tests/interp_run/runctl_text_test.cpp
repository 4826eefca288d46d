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

// The encoding a file is read in is the one it is written back in: a file
// with CR LF line ends comes back byte for byte, NUL and 8-bit bytes too.
TEST(ReadTextFileTest, EveryByteComesBackInTheEncodingItWasReadIn) {
  std::string allBytes;
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n') allBytes += static_cast<char>(b);
  struct Case {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
  } cases[] = {
      {"utf8 with NUL", Bytes({'a', 0, 'b', '\r', '\n', 0xC3, 0xA9}), TextEncoding::kUtf8},
      {"8-bit, every byte", allBytes + "\r\n" + allBytes, TextEncoding::kEightBit},
      {"utf16le with NUL", Bytes({0xFF, 0xFE, 'a', 0, 0, 0, '\r', 0, '\n', 0, 0xAC, 0x20}), TextEncoding::kUtf16Le},
      {"utf16le starting with NUL", Bytes({0xFF, 0xFE, 0, 0, 'a', 0}), TextEncoding::kUtf16Le},
      {"utf16be", Bytes({0xFE, 0xFF, 0, 'a', 0xD8, 0x3D, 0xDE, 0x00}), TextEncoding::kUtf16Be},
      {"utf32le", Bytes({0xFF, 0xFE, 0, 0, 'x', 0, 0, 0, 0x00, 0xF6, 0x01, 0x00}), TextEncoding::kUtf32Le},
      {"utf32be", Bytes({0, 0, 0xFE, 0xFF, 0, 0, 0, 'y'}), TextEncoding::kUtf32Be},
      // Bytes that are not the text their mark names are 8-bit text, mark and all.
      {"utf8 mark, not utf8", Bytes({0xEF, 0xBB, 0xBF, 'a', 0xE9}), TextEncoding::kEightBit},
      {"utf16le, odd byte", Bytes({0xFF, 0xFE, 'a', 0, 'b'}), TextEncoding::kEightBit},
      {"utf16le, lone surrogate", Bytes({0xFF, 0xFE, 0x00, 0xD8, 'a', 0}), TextEncoding::kEightBit},
      {"utf32be, beyond Unicode", Bytes({0, 0, 0xFE, 0xFF, 0, 0x11, 0, 0}), TextEncoding::kEightBit},
  };
  for (const Case& c : cases) {
    TextEncoding encoding = TextEncoding::kUtf8;
    Text text = DecodeTextFileBytes(c.bytes, &encoding);
    EXPECT_EQ(encoding, c.encoding) << c.name;
    std::string written;
    EXPECT_TRUE(EncodeTextFileBytes(text, encoding, written)) << c.name;
    EXPECT_EQ(written, c.bytes) << c.name;
  }
  // A UTF-8 mark is not written back; the characters are the same.
  TextEncoding encoding = TextEncoding::kEightBit;
  Text text = DecodeTextFileBytes(Bytes({0xEF, 0xBB, 0xBF, 'a', '\n'}), &encoding);
  EXPECT_EQ(encoding, TextEncoding::kUtf8);
  std::string written;
  EXPECT_TRUE(EncodeTextFileBytes(text, encoding, written));
  EXPECT_EQ(written, "a\r\n");
}

TEST(ReadTextFileTest, EightBitTextHasNoCodeForMostCharacters) {
  std::string bytes = "x";
  size_t at = 99;
  EXPECT_TRUE(EncodeTextFileBytes(u"\u20ac\u00ff\u0081\r", TextEncoding::kEightBit, bytes, &at));
  EXPECT_EQ(bytes, Bytes({0x80, 0xFF, 0x81, '\r', '\n'}));
  EXPECT_EQ(at, 99u);
  EXPECT_FALSE(EncodeTextFileBytes(u"ab\ncd\u0127e\u0080", TextEncoding::kEightBit, bytes, &at));
  EXPECT_EQ(at, 5u);
  EXPECT_EQ(bytes, "");
  EXPECT_FALSE(EncodeTextFileBytes(u"\U0001F600", TextEncoding::kEightBit, bytes));
  EXPECT_TRUE(EncodeTextFileBytes(u"\u0127", TextEncoding::kUtf8, bytes));
  EXPECT_EQ(bytes, "\xC4\xA7");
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
