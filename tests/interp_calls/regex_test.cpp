// Regular expressions read as POSIX basic ones: none of PCRE's own forms
// reaches the matcher through the translation, repetitions of repetitions
// stay plain repetitions, and the match is the longest at the leftmost
// position (the C library's matcher gives the same for each row).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "interp/program/parse.h"
#include "interp/expressions/regex.h"
#include "interp/run/runctl.h"
#include "support/program_run.h"

namespace {

struct RegexCase {
  const char* pattern;
  const char* text;
  const char* found;  // "position length", or the error message
};

std::string Search(const RegexCase& c) {
  ClearError();
  int64_t length = 0;
  const int64_t position = RegexSearch(BytesToText(c.text), BytesToText(c.pattern), 1, length);
  if (ErrorPending) {
    const std::string message = TextToUtf8(ErrorMessage);
    ClearError();
    return message;
  }
  return std::to_string(position) + " " + std::to_string(length);
}

TEST(RegexPosix, FormsAreReadAsPosixBasic) {
  const RegexCase cases[] = {
      // PCRE's group forms are a group that starts with a plain "?".
      {"\\(\\?i\\)abc", "ABC abc ?iabc", "9 5"},
      {"x\\(\\?=y\\)", "xy x?=y", "4 4"},
      {"x\\(\\?!y\\)", "xz x?!y", "4 4"},
      {"\\(\\?R\\)", "?R", "1 2"},
      {"x\\(\\?:a\\)", "xa x?:a", "4 4"},
      {"\\(\\?<n>a\\)", "a ?<n>a", "3 5"},
      // A repetition mark with nothing to repeat is a plain character.
      {"\\?a", "a ?a", "3 2"},
      {"\\+a", "a +a", "3 2"},
      {"*a", "a *a", "3 2"},
      {"x\\|\\?b", "b ?b", "3 2"},
      {"^*a", "*a", "1 2"},
      {"a\\>*", "a*", "1 2"},
      // Repetitions of repetitions are plain repetitions, never possessive
      // or lazy.
      {"a*\\+", "aaa", "1 3"},
      {"a*\\+a", "aaa", "1 3"},
      {"a\\{1,3\\}\\?", "aaaa", "1 3"},
      {"a\\{1\\}\\?", "aa", "1 1"},
      {"a\\+\\?b", "aab", "1 3"},
      {"a\\?\\?", "aaa", "1 1"},
      {"\\(ab\\)*\\+", "ababx", "1 4"},
      {"a**", "aaa", "Bad regular expression: quantifier does not follow a repeatable item"},
      {"a\\{2\\}\\{3\\}", "aaaaaa", "Bad regular expression: quantifier does not follow a repeatable item"},
      {"\\{1\\}a", "a", "Bad regular expression: quantifier does not follow a repeatable item"},
      // Bounds: only digits and one comma.
      {"a\\{,2\\}", "aaa", "1 2"},
      {"a\\{2,\\}", "aaaa", "1 4"},
      {"a\\{x\\}", "a{x}", "Bad regular expression: invalid content of \\{\\}"},
      {"a\\{\\}", "a", "Bad regular expression: invalid content of \\{\\}"},
      {"a\\{1", "a", "Bad regular expression: unmatched \\{"},
      // A back-reference followed by a digit is the reference and the digit.
      {"\\(a\\)\\10", "aa0", "1 3"},
      {"\\(ab\\)\\1", "abab", "1 4"},
      // The longest match at the leftmost position, whatever the order of
      // the alternatives.
      {"a\\|ab", "abcd", "1 2"},
      {"ab\\|abcd\\|abc", "xabcd", "2 4"},
      {"a\\(b\\|bc\\)", "abcd", "1 3"},
      {"x*", "abc", "1 0"},
      {"\\(a\\|ab\\)\\(c\\|bcd\\)", "abcd", "1 4"},
      // PCRE's specials are plain characters.
      {"(x)+{2}|", "(x)+{2}|", "1 8"},
      {"\\Qa\\E", "QaE", "1 3"},
  };
  for (const RegexCase& c : cases) EXPECT_EQ(Search(c), c.found) << c.pattern << " on " << c.text;
}

// A search whose work grows faster than its text (a match tried at every
// position, each running on to the end) ends with an error naming the
// pattern once it has done a linear pass's work many times over; these ran
// for minutes (the longest-match search had no limit at all). The same
// patterns on a short text, and the ordinary ones on a long text, are
// searched as before.
TEST(RegexBudget, ASearchTooComplexForItsTextIsRefused) {
  const std::string as40k(40000, 'a'), as100k(100000, 'a');
  const struct {
    const char* pattern;
    std::string text;
    std::string found;
  } cases[] = {
      {"\\(a*\\)*b", as40k + "cb", "Regular expression too complex: \\(a*\\)*b"},
      {"\\(a\\|a\\)*\\(a\\|a\\)*[^a]a", as100k + "b",
       "Regular expression too complex: \\(a\\|a\\)*\\(a\\|a\\)*[^a]a"},
      {"\\(a*\\)*\\1b", as40k + "cb", "Regular expression too complex: \\(a*\\)*\\1b"},
      {"\\(a*\\)*b", std::string(200, 'a') + "cb", "202 1"},
      {"\\(a\\|a\\)*\\(a\\|a\\)*[^a]a", std::string(250, 'a') + "b", "0 0"},
      {"a*b", as100k + "b", "1 100001"},
      {"c\\(a*\\)\\1b", "c" + as100k + "b", "1 100002"},
  };
  for (const auto& c : cases) {
    ClearError();
    int64_t length = 0;
    const int64_t position = RegexSearch(BytesToText(c.text), BytesToText(c.pattern), 1, length);
    const std::string found = ErrorPending ? TextToUtf8(ErrorMessage) : std::to_string(position) + " " + std::to_string(length);
    ClearError();
    EXPECT_EQ(found, c.found) << c.pattern << " on " << c.text.size() << " bytes";
  }
}

// A long search checks in with the run as long work does, whatever its
// text's length and whether its repetitions are bounded or not: Stop ends
// it (each ran on, past Stop and the time-out, for seconds to minutes),
// and Break holds it where it stands until the program goes on, when it
// ends as it would have.
TEST(RegexBudget, ALongSearchEndsAtStopAndHoldsAtBreak) {
  const struct {
    const char* pattern;
    std::string text;
  } searches[] = {
      {"\\(a\\|a\\)*\\(a\\|a\\)*[^a]a", std::string(100000, 'a') + "b"},
      {"\\(a\\{1,3\\}\\)\\{1,20\\}[xy]", std::string(100000, 'a')},
      {"\\(a*\\)\\{1,20\\}[xy]", std::string(100000, 'a')},
      {"\\(a\\?a\\?a\\?a\\?a\\?a\\?a\\?a\\?a\\?a\\?\\)\\{0,5\\}b", std::string(253, 'a') + "cb"},
  };
  int64_t length = 0;
  for (const auto& search : searches) {
    // (The windows are served only once their interval has passed since
    // they last were, which a quick machine's search may not reach.)
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    StoppingIde stopping;
    SetIdeLink(&stopping);
    RunState = kRunning;
    ClearError();
    RegexSearch(BytesToText(search.text), BytesToText(search.pattern), 1, length);
    EXPECT_EQ(PendingError(), "Stopped") << search.pattern;
    EXPECT_GE(stopping.pumps, 1) << search.pattern;
    ClearError();
  }

  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  ScriptedIde breaking;
  breaking.onPump = [&breaking] { Paused = breaking.pumps < 4; };  // Break, then Continue
  SetIdeLink(&breaking);
  RunState = kRunning;
  const Text all = BytesToText(std::string(1 << 20, 'a'));
  EXPECT_EQ(RegexSearch(all, BytesToText("a*"), 1, length), 1);
  EXPECT_EQ(length, 1 << 20);
  EXPECT_EQ(PendingError(), "");
  EXPECT_GE(breaking.pumps, 4);
  SetIdeLink(nullptr);
  RunState = kStopped;
  Paused = false;
}

}  // namespace
