// Regular expressions read as POSIX basic ones: none of PCRE's own forms
// reaches the matcher through the translation, repetitions of repetitions
// stay plain repetitions, and the match is the longest at the leftmost
// position (the C library's matcher gives the same for each row).
#include <gtest/gtest.h>

#include <string>

#include "interp/parse.h"
#include "interp/regex.h"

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

}  // namespace
