// Refusals made before the run: constructs this dialect does not have and
// firmware forms the simulation does not carry out, each named at its line.
#include "interp/unsupported.h"

#include <optional>

#include "board/board_list.h"
#include "deploy/checker.h"  // DeployCheckMode
#include "interp/loader.h"
#include "interp/mminfo.h"
#include "interp/parse.h"
#include "media/services.h"

using namespace std::literals;

namespace {

const char16_t* const kBlockComment =
    u"/* opens a multi-line comment only as the first characters of a line, followed by a space or the line's end";
const char16_t* const kInlinePio =
    u"In-line PIO programs (.PROGRAM ... .END PROGRAM) are not simulated yet: give each line to PIO ASSEMBLE pio, "
    u"line$";

// Firmware command forms, each word matched in turn, that the simulation
// does not carry out although the board has the command.
const char16_t* const kUnsimulatedForms[][3] = {
    {u"BLIT", u"FRAMEBUFFER", nullptr},
    {u"BLIT", u"MEMORY", nullptr},
    {u"BLIT", u"MERGE", nullptr},
    {u"BLIT", u"COMPRESSED", nullptr},
    {u"TRIANGLE", u"SAVE", nullptr},
    {u"TRIANGLE", u"RESTORE", nullptr},
    {u"SAVE", u"COMPRESSED", u"IMAGE"},
    {u"OPTION", u"LCDPANEL", u"CONSOLE"},
    {u"OPTION", u"LCDPANEL", u"NOCONSOLE"},
};

// The position of `pair` in the text at or after `from`, outside strings
// (a string open before `from` is not known here); npos when none.
size_t FindOutsideStrings(TextView text, TextView pair, size_t from = 0) {
  bool inString = false;
  for (size_t k = from; k + pair.size() <= text.size(); ++k) {
    if (text[k] == u'"') inString = !inString;
    else if (!inString && text.substr(k, pair.size()) == pair) return k;
  }
  return TextView::npos;
}

}  // namespace

bool EndsInLineContinuation(TextView text) {
  const size_t n = text.size();
  if (n < 2 || text[n - 1] != u'_' || text[n - 2] != u' ') return false;
  bool inString = false;
  for (size_t k = 0; k + 1 < n; ++k)
    if (text[k] == u'"') inString = !inString;
  return !inString;
}

namespace {

bool BoardOffers(const BoardWordMap& words, const Text& word) {
  return BoardCommandsLoaded && !DeployCheckMode && words.count(word) != 0;
}

Text NotSimulated(const Text& form, const char16_t* kind) {
  return form + u" is a " + BoardName + u" " + kind + u" that Vantrel does not simulate yet";
}

// A firmware command form the simulation lacks, read from after the
// statement's first word.
Text UnsimulatedCommandForm(const Text& word) {
  if (!BoardOffers(BoardCommands, word)) return Text();
  if (word == u"GUI"sv) {
    Text form = ReadName();
    if (form.empty() || IsSimulatedGuiForm(form)) return Text();
    return NotSimulated(u"GUI " + form, u"command");
  }
  const int afterWord = ParsePos;
  for (const auto& words : kUnsimulatedForms) {
    if (word != words[0]) continue;
    ParsePos = afterWord;
    Text form = word;
    bool all = true;
    for (int k = 1; k < 3 && words[k] && all; ++k) {
      all = MatchKeyword(words[k]);
      form += Text(u" ") + words[k];
    }
    if (all) return NotSimulated(form, u"command");
  }
  return Text();
}

}  // namespace

Text UnsimulatedFormRefusal(const Text& form) {
  for (const auto& words : kUnsimulatedForms) {
    Text listed = words[0];
    for (int k = 1; k < 3 && words[k]; ++k) listed += Text(u" ") + words[k];
    if (listed == form && BoardOffers(BoardCommands, words[0])) return NotSimulated(form, u"command");
  }
  return Text();
}

namespace {

// The name starting at `k` (letters, digits, "_", "." and one suffix),
// upper-cased; `k` moves past it.
Text NameAt(TextView text, size_t& k) {
  const size_t start = k;
  while (k < text.size() && IsNameCode(text[k])) ++k;
  if (k < text.size() && (text[k] == u'$' || text[k] == u'%' || text[k] == u'!')) ++k;
  return UpperCase(text.substr(start, k - start));
}

void SkipBlanksAt(TextView text, size_t& k) {
  while (k < text.size() && (text[k] == u' ' || text[k] == u'\t')) ++k;
}

// Calls `check` at the start of each name outside double quotes, with `k` at
// its first character; `check` moves `k` past what it read and gives a
// result to end the scan with, or nothing to go on.
template <typename Check>
Text ScanNamesOutsideStrings(TextView text, Check check) {
  bool inString = false;
  for (size_t k = 0; k < text.size();) {
    const char16_t c = text[k];
    if (c == u'"') inString = !inString;
    if (inString || !IsNameStartCode(c) || (k > 0 && IsNameCode(text[k - 1]))) {
      ++k;
      continue;
    }
    if (std::optional<Text> found = check(k)) return *found;
  }
  return Text();
}

// MM.INFO(item word) where the item is answered on its own word: a firmware
// form with a further word the simulation does not know.
Text UnsimulatedMmInfoForm(TextView text) {
  if (!BoardCommandsLoaded || DeployCheckMode) return Text();
  return ScanNamesOutsideStrings(text, [&](size_t& k) -> std::optional<Text> {
    // Most names are passed over without being copied.
    if (k + 3 > text.size() || UpperChar(text[k]) != u'M' || UpperChar(text[k + 1]) != u'M' || text[k + 2] != u'.') {
      while (k < text.size() && IsNameCode(text[k])) ++k;
      return std::nullopt;
    }
    const Text name = NameAt(text, k);
    if (name != u"MM.INFO"sv && name != u"MM.INFO$"sv) return std::nullopt;
    size_t at = k;
    SkipBlanksAt(text, at);
    if (at >= text.size() || text[at] != u'(') return std::nullopt;
    ++at;
    SkipBlanksAt(text, at);
    const Text item = NameAt(text, at);
    SkipBlanksAt(text, at);
    if (at >= text.size() || !IsNameStartCode(text[at]) || !IsSingleWordMmInfoItem(item)) return std::nullopt;
    if (!BoardOffers(BoardFunctions, name)) return Text();
    return NotSimulated(name + u"(" + item + u" " + NameAt(text, at) + u")", u"function");
  });
}

}  // namespace

namespace {

// A statement of the table that ends in " _": either the text's last line
// ends so, or a comment or another statement follows the "_" on its line,
// which then does not go on in the next.
Text ContinuationRefusal(int statement) {
  if (statement == DanglingContinuation) return u"The program's last line ends in _ but no line follows to continue it";
  const StatementRecord& record = StatementTable[size_t(statement)];
  const int line = record.SourceLine + (record.SourceLine < 0 ? -record.SpanLines : record.SpanLines);
  return LineRefText(line) + u" has a comment or statement after its _, so it does not go on in the next line";
}

// The upper-case directive word a line of an in-line PIO program starts
// with (".PROGRAM", ".WRAP"): "." and a letter, which begin no MMBasic
// statement; empty text for any other statement.
Text PioDirectiveWord(TextView statement) {
  size_t k = 0;
  SkipBlanksAt(statement, k);
  if (k + 1 >= statement.size() || statement[k] != u'.' || !IsNameStartCode(statement[k + 1])) return Text();
  ++k;
  return u"." + NameAt(statement, k);
}

}  // namespace

Text UnsupportedConstruct(int index) {
  const TextView statement = StatementTable[size_t(index)].Text;
  if (FindOutsideStrings(statement, u"/*") != TextView::npos) return kBlockComment;
  if (EndsInLineContinuation(statement)) return ContinuationRefusal(index);
  // The board runs its in-line PIO programs, so Check and Deploy lets them through.
  if (!PioDirectiveWord(statement).empty()) return DeployCheckMode ? Text() : Text(kInlinePio);
  SetParseText(statement);
  if (MatchChar(u'#')) {
    if (MatchKeyword(u"INCLUDE")) return u"#INCLUDE is not supported: copy the included code into the program";
    return Text();
  }
  const Text word = ReadName();
  if (word == u"SUB"sv || word == u"FUNCTION"sv) return Text();
  Text form = UnsimulatedCommandForm(word);
  if (form.empty()) form = UnsimulatedMmInfoForm(statement);
  return form;
}

int BlockCommentEnd(int statement) {
  if (statement < 1 || statement > StatementCount) return 0;
  const TextView first = StatementTable[statement].Text;
  const size_t open = FindOutsideStrings(first, u"/*");
  if (open == TextView::npos) return 0;
  if (FindOutsideStrings(first, u"*/", open + 2) != TextView::npos) return statement;
  for (int i = statement + 1; i <= StatementCount; ++i)
    if (FindOutsideStrings(StatementTable[i].Text, u"*/") != TextView::npos) return i;
  return StatementCount;
}

int InlinePioProgramEnd(int statement) {
  if (statement < 1 || statement > StatementCount) return 0;
  if (PioDirectiveWord(StatementTable[statement].Text) != u".PROGRAM"sv) return 0;
  for (int i = statement + 1; i <= StatementCount; ++i)
    if (PioDirectiveWord(StatementTable[i].Text) == u".END"sv) return i;
  return StatementCount;
}
