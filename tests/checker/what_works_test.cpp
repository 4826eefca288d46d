// The What works text: its layout and the two word lists it shares with the
// checker.
#include "deploy/what_works.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "deploy/checker.h"
#include "interp/program/word_lists.h"

namespace {

// Checks the help text by taking its layout apart again and comparing the pieces with the
// checker's own lists. The text is cut at each CR LF, the indented word lists are split back into
// single words, and those are looked up between bars in SimulatedCommands and
// CheckerFunctionNames. The two lists must agree with the checker, while the examples of missing
// features must not appear among the simulated commands. Characters after the last CR LF fail the
// test and are not returned as a line.
std::vector<Text> SplitCrLf(const Text& text) {
  std::vector<Text> lines;
  size_t start = 0;
  for (size_t at; (at = text.find(u"\r\n", start)) != Text::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  EXPECT_EQ(start, text.size()) << "the text ends with CR LF";
  return lines;
}

// The words of a formatted word list.
std::vector<Text> ListWords(const Text& body) {
  std::vector<Text> words;
  for (const Text& line : SplitCrLf(body)) {
    EXPECT_EQ(line.substr(0, 4), u"    ");
    Text rest = line.substr(4);
    size_t start = 0;
    for (;;) {
      size_t comma = rest.find(u", ", start);
      // Only a comma followed by a blank separates words: in "ABS, ACOS" the comma is at 3, so ABS
      // is taken and the next search starts at 5. A comma at the very end of a line would stay on
      // its word.
      words.push_back(rest.substr(start, comma == Text::npos ? Text::npos : comma - start));
      if (comma == Text::npos) break;
      start = comma + 2;
    }
  }
  return words;
}

TEST(WhatWorks, SectionsInOrderWithTheTitleFirst) {
  const std::vector<Text> lines = SplitCrLf(WhatWorksText());
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(lines[0], u"Vantrel (Ver 1.2a)  -  what works and needs testing");
  const char16_t* headings[] = {
      u"COMMANDS",
      u"FUNCTIONS",
      u"LANGUAGE",
      u"PINS AND THE PICO PICTURE",
      u"MODULES (View and Window menus: a module is listed once the program uses it)",
      u"THE SIMULATED PICO (the code window is the program memory)",
      u"BOARDS (the Hardware button above the Pico picture, or Simulate > Hardware)",
      u"SOUND",
      u"GRAPHICS",
      u"A REAL PICO",
      u"EDITOR AND DEBUGGING",
      u"NOT SIMULATED YET"};
  size_t at = 0;
  for (const char16_t* heading : headings) {
    auto found = std::find(lines.begin() + at, lines.end(), Text(heading));
    // This has to be an ASSERT, because the next line steps back from the iterator and reads
    // through it.
    ASSERT_NE(found, lines.end()) << TextToUtf8(heading);
    EXPECT_EQ(*(found - 1), u"") << "a blank line before " << TextToUtf8(heading);
    // The next search starts behind this heading, so a heading that exists but stands too early is
    // not found. That is what checks the order.
    at = found - lines.begin() + 1;
  }
  for (const Text& line : lines) {
    if (line.empty() || line[0] != u' ') continue;
    EXPECT_TRUE(line.rfind(u"    ", 0) == 0);
    EXPECT_LE(line.size(), 78u) << TextToUtf8(line);
  }
}

TEST(WhatWorks, WordListsMatchTheCheckersListsWithoutRemOrRepeats) {
  const auto sections = WhatWorksSections();
  ASSERT_EQ(sections.size(), 13u);
  const std::vector<Text> commands = ListWords(sections[0].body);
  const std::vector<Text> functions = ListWords(sections[1].body);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), u"REM"), 0);
  EXPECT_EQ(std::set<Text>(commands.begin(), commands.end()).size(), commands.size());
  EXPECT_EQ(std::set<Text>(functions.begin(), functions.end()).size(), functions.size());
  // The lookups below go only from the help text to the lists and cannot notice a word that the
  // text has dropped. The fixed counts do, so they change together with the lists.
  EXPECT_EQ(commands.size(), 142u);  // the simulated commands without REM
  EXPECT_EQ(functions.size(), 114u);
  // The bars on both sides make this a whole-word match: |PRINT| is not found inside |SPRINT|.
  for (const Text& w : commands) EXPECT_NE(SimulatedCommands.find(u"|" + w + u"|"), Text::npos) << TextToUtf8(w);
  for (const Text& w : functions)
    EXPECT_NE(CheckerFunctionNames.find(u"|" + w + u"|"), Text::npos) << TextToUtf8(w);
}

// The examples of what is not simulated yet name no command the simulator
// carries out (a plural counts as its word).
TEST(WhatWorks, NotSimulatedExamplesAreNoSimulatedCommands) {
  const auto sections = WhatWorksSections();
  const auto last = sections.back();
  ASSERT_EQ(last.heading, u"NOT SIMULATED YET");
  Text body;
  for (char16_t c : last.body) body += c == u'\r' || c == u'\n' ? u' ' : c;
  // First opening and last closing bracket, so that brackets nested among the examples stay inside
  // the range.
  const size_t open = body.find(u'('), close = body.rfind(u')');
  ASSERT_NE(open, Text::npos);
  ASSERT_NE(close, Text::npos);
  const Text examples = UpperCase(TextView(body).substr(open + 1, close - open - 1));
  int named = 0;
  for (size_t at = 0; at < examples.size();) {
    size_t end = at;
    while (end < examples.size() && (std::isalnum(int(examples[end])) || examples[end] == u'$')) ++end;
    // A separator is stepped over one character at a time; without this the loop would stay at the
    // same place forever.
    if (end == at) {
      ++at;
      continue;
    }
    const Text word = examples.substr(at, end - at);
    at = end;
    ++named;
    EXPECT_EQ(SimulatedCommands.find(u"|" + word + u"|"), Text::npos) << TextToUtf8(word);
    // A lone S is left out, since cutting it would leave no word to look up.
    if (word.size() > 1 && word.back() == u'S') {
      EXPECT_EQ(SimulatedCommands.find(u"|" + word.substr(0, word.size() - 1) + u"|"), Text::npos)
          << TextToUtf8(word);
    }
  }
  // Without this the test would pass with nothing checked if the brackets held no word.
  EXPECT_GT(named, 0);
}

TEST(WhatWorks, LongItemsWrapWithDeeperContinuationLines) {
  // The whole item has 13 characters and cannot fit into 12 even without its indent, so the last
  // word moves to a line indented by eight.
  EXPECT_EQ(WrapHelpItem(u"one two three", 12), u"    one two\r\n        three\r\n");
  EXPECT_EQ(WrapHelpItem(u"short"), u"    short\r\n");
  EXPECT_EQ(WrapHelpItem(u""), u"");
}

}  // namespace
