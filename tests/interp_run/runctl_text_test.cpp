#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "interp/run/runctl.h"
#include "support/test_paths.h"

namespace {

std::string Bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s += static_cast<char>(b);
  return s;
}

// A program's text is its bytes, as a board holds them: a UTF-8 or 8-bit
// file's own bytes, UTF-16 and UTF-32 as UTF-8.
TEST(ReadTextFileTest, EncodingByMarkOrContent) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
    TextEncoding encoding;
  } cases[] = {
      {"utf8 mark", Bytes({0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA9}), "a\xC3\xA9", TextEncoding::kUtf8},
      {"utf16le", Bytes({0xFF, 0xFE, 'a', 0, '\r', 0, '\n', 0, 'b', 0}), "a\nb", TextEncoding::kUtf16Le},
      {"utf16be", Bytes({0xFE, 0xFF, 0, 'a', 0, '\r', 0, '\n', 0x20, 0xAC}), "a\n\xE2\x82\xAC", TextEncoding::kUtf16Be},
      {"utf32le", Bytes({0xFF, 0xFE, 0, 0, 'x', 0, 0, 0, 0x00, 0xF6, 0x01, 0x00}), "x\xF0\x9F\x98\x80",
       TextEncoding::kUtf32Le},
      {"utf32be", Bytes({0, 0, 0xFE, 0xFF, 0, 0, 0, 'y'}), "y", TextEncoding::kUtf32Be},
      {"utf8 without mark", Bytes({'P', 0xC3, 0xA9, '\r', 'Q'}), "P\xC3\xA9\nQ", TextEncoding::kUtf8},
      {"8-bit text", Bytes({'a', 0xE9, 0x80, '\r', '\n'}), "a\xE9\x80\n", TextEncoding::kEightBit},
      {"empty", "", "", TextEncoding::kUtf8},
  };
  for (const Case& c : cases) {
    TextEncoding encoding = TextEncoding::kUtf8;
    EXPECT_EQ(TextToBytes(DecodeTextFileBytes(c.bytes, &encoding)), c.text) << c.name;
    EXPECT_EQ(encoding, c.encoding) << c.name;
  }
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
    EXPECT_EQ(EncodeTextFileBytes(text, encoding), c.bytes) << c.name;
  }
  // A UTF-8 mark is not written back; the characters are the same.
  TextEncoding encoding = TextEncoding::kEightBit;
  Text text = DecodeTextFileBytes(Bytes({0xEF, 0xBB, 0xBF, 'a', '\n'}), &encoding);
  EXPECT_EQ(encoding, TextEncoding::kUtf8);
  EXPECT_EQ(EncodeTextFileBytes(text, encoding), "a\r\n");
}

// The editor holds an 8-bit program as characters: it runs and is saved as
// their 8-bit codes, Windows-1252 between 0x80 and 0x9F, Latin-1 above;
// most characters have none.
TEST(ReadTextFileTest, EightBitProgramsAndTheEditorsCharacters) {
  Text bytes;
  size_t at = 99;
  const Text editor = BytesToText("\xE2\x82\xAC\xC3\xBF\xC2\x81\n");  // the UTF-8 of U+20AC, U+00FF, U+0081
  EXPECT_TRUE(ProgramBytesOf(editor, TextEncoding::kEightBit, bytes, &at));
  EXPECT_EQ(TextToBytes(bytes), Bytes({0x80, 0xFF, 0x81, '\n'}));
  EXPECT_EQ(at, 99u);
  EXPECT_EQ(EditorTextOf(bytes, TextEncoding::kEightBit), editor);
  const Text noCode = BytesToText("ab\ncd\xC4\xA7" "e");  // U+0127 has no 8-bit code
  EXPECT_FALSE(ProgramBytesOf(noCode, TextEncoding::kEightBit, bytes, &at));
  EXPECT_EQ(at, 5u);
  EXPECT_EQ(bytes, noCode);
  EXPECT_TRUE(ProgramBytesOf(noCode, TextEncoding::kUtf8, bytes));
  EXPECT_EQ(bytes, noCode);
  EXPECT_EQ(EditorTextOf(noCode, TextEncoding::kUtf16Le), noCode);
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
  EXPECT_EQ(TextByteSizeCrLf(BytesToText("\xC3\xA9\xE2\x82\xAC")), 5);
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
