#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ide/editor.h"

namespace {

// The style of every byte of a line, one digit a byte.
std::string Styles(const std::string& line) {
  std::string out;
  StyleLineBytes(line, [&](int length, int style) { out.append(static_cast<size_t>(length), char('0' + style)); });
  return out;
}

// A line given as pieces with their expected style.
using Pieces = std::vector<std::pair<std::string, int>>;

class ColourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEditorState();
    BuildKeywordStyles();
    SubSpellings["BLINK"] = "Blink";
  }
  void TearDown() override { ResetEditorState(); }
};

TEST_F(ColourTest, TokensGetTheirStyles) {
  const Pieces cases[] = {
      // plain name, operators, prefixed and decimal numbers, comment to the end
      {{"x", 0}, {" ", 0}, {"=", 6}, {" ", 0}, {"&HFF", 3}, {" ", 0}, {"+", 6}, {" ", 0}, {"1.5", 3}, {" ", 0},
       {"' hi\r\n", 1}},
      // REMARK is a plain word; REM after a colon starts a comment
      {{"REMARK", 0}, {" ", 0}, {":", 6}, {" ", 0}, {"REM x = 1", 1}},
      {{"x", 0}, {"=", 6}, {"1", 3}, {":", 6}, {"rem hi", 1}},
      // a label at the statement start; a colon inside quotes stays quoted
      {{"top", 7}, {":", 6}, {" ", 0}, {"PRINT", 4}, {" ", 0}, {"\"a:b\"", 2}},
      // two assignments: nothing is a label
      {{"a", 0}, {" ", 0}, {"=", 6}, {" ", 0}, {"1", 3}, {" ", 0}, {":", 6}, {" ", 0}, {"b", 0}, {" ", 0},
       {"=", 6}, {" ", 0}, {"2", 3}},
      // a keyword followed by a colon keeps its keyword style
      {{"CLS", 4}, {":", 6}},
      // an unterminated quote stops before the line end
      {{"print", 4}, {" ", 0}, {"\"abc", 2}, {"\r", 0}, {"\n", 0}},
      // function words with "$", the program's own SUB names
      {{"a$", 0}, {" ", 0}, {"=", 6}, {" ", 0}, {"Left$", 5}, {"(", 6}, {"b$", 0}, {",", 6}, {" ", 0}, {"2", 3},
       {")", 6}, {" ", 0}, {":", 6}, {" ", 0}, {"blink", 8}},
      // numbers: leading point, binary, octal, exponent run
      {{".5", 3}, {" ", 0}, {"&b101", 3}, {" ", 0}, {"&o7", 3}, {" ", 0}, {"12e3", 3}},
      // a label right after a colon (a new statement), MM. names
      {{"x", 0}, {"=", 6}, {"1", 3}, {":", 6}, {"lbl", 7}, {":", 6}, {"MM.INFO$", 5}, {"(", 6}, {")", 6}},
      // a word in both lists takes the function style; other bytes are plain
      {{"PIN", 5}, {"#", 0}, {"@", 0}},
  };
  for (const Pieces& pieces : cases) {
    std::string line, expect;
    for (const auto& [text, style] : pieces) {
      line += text;
      expect.append(text.size(), char('0' + style));
    }
    EXPECT_EQ(Styles(line), expect) << line;
  }
}

TEST_F(ColourTest, EmptyLineAndUtf8BytesAreCovered) {
  EXPECT_EQ(Styles(""), "");
  std::string line = "PRINT \"\xC3\xA9\" \xC3\xA9";
  EXPECT_EQ(Styles(line).size(), line.size());
}

TEST_F(ColourTest, BoardWordsJoinTheKeywordTable) {
  EXPECT_EQ(KeywordStyleMap.at("PRINT"), kStyleCommand);
  EXPECT_EQ(KeywordStyleMap.at("MM.ERRNO"), kStyleFunction);
  EXPECT_EQ(KeywordStyleMap.at("MID$"), kStyleFunction);  // in both lists: function
  EXPECT_EQ(KeywordStyleMap.count("BLINK"), 0u);
}

}  // namespace
