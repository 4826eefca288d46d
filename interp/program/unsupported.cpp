// Refusals made before the run: constructs this dialect does not have and
// firmware forms the simulation does not carry out, each named at its line.
#include "interp/program/unsupported.h"

#include <optional>
#include <vector>

#include "board/board_list.h"
#include "deploy/checker.h"  // DeployCheckMode
#include "interp/program/loader.h"
#include "interp/expressions/mminfo.h"
#include "interp/program/parse.h"
#include "media/services.h"

using namespace std::literals;

namespace {

const char16_t* const kBlockComment =
    u"/* opens a multi-line comment only as the first characters of a line, followed by a space or the line's end";
const char16_t* const kInlinePio =
    u"In-line PIO programs (.PROGRAM ... .END PROGRAM) are not simulated yet: give each line to PIO ASSEMBLE pio, "
    u"line$";

// Firmware command forms, each word matched in turn, that the simulation
// does not carry out although the board has the command. A form whose last
// word could also be a variable of the plain command's first argument (LINE
// AA, COLOUR MAP) is the form only when an argument follows that word.
struct UnsimulatedForm {
  const char16_t* Words[3];
  bool ArgumentFollows;
};
const UnsimulatedForm kUnsimulatedForms[] = {
    {{u"BLIT", u"FRAMEBUFFER", nullptr}, false},
    {{u"BLIT", u"MEMORY", nullptr}, false},
    {{u"BLIT", u"MERGE", nullptr}, false},
    {{u"BLIT", u"COMPRESSED", nullptr}, false},
    {{u"TRIANGLE", u"SAVE", nullptr}, false},
    {{u"TRIANGLE", u"RESTORE", nullptr}, false},
    {{u"SAVE", u"COMPRESSED", u"IMAGE"}, false},
    {{u"OPTION", u"LCDPANEL", u"CONSOLE"}, false},
    {{u"OPTION", u"LCDPANEL", u"NOCONSOLE"}, false},
    {{u"LINE", u"AA", nullptr}, true},
    {{u"COLOUR", u"MAP", nullptr}, true},
    {{u"COLOR", u"MAP", nullptr}, true},
    {{u"OPTION", u"DISK", u"SAVE"}, false},
    {{u"OPTION", u"DISK", u"LOAD"}, false},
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

// An argument starts at the cursor: a number, a string or a name that is no
// operator. After a comma, a bracket or an operator the word before was a
// variable ("LINE AA, 0, 9, 9" draws from the variable AA).
bool ArgumentAtCursor() {
  const char16_t c = PeekCode();
  if (c == u'"' || c == u'&' || c == u'.' || (c >= u'0' && c <= u'9')) return true;
  if (!IsNameStartCode(c)) return false;
  const int saved = ParsePos;
  const Text name = ReadName();
  ParsePos = saved;
  return name != u"MOD"sv && name != u"AND"sv && name != u"OR"sv && name != u"XOR"sv;
}

// Whether a statement word starts any form the simulation lacks.
bool StartsUnsimulatedForm(const Text& word) {
  if (word == u"GUI"sv) return true;
  for (const UnsimulatedForm& form : kUnsimulatedForms)
    if (word == form.Words[0]) return true;
  return false;
}

// A firmware command form the simulation lacks, read from after the
// statement's first word.
Text UnsimulatedCommandForm(const Text& word) {
  if (!StartsUnsimulatedForm(word) || !BoardOffers(BoardCommands, word)) return Text();
  if (word == u"GUI"sv) {
    Text form = ReadName();
    if (form.empty() || IsSimulatedGuiForm(form)) return Text();
    return NotSimulated(u"GUI " + form, u"command");
  }
  const int afterWord = ParsePos;
  for (const UnsimulatedForm& listed : kUnsimulatedForms) {
    if (word != listed.Words[0]) continue;
    ParsePos = afterWord;
    Text form = word;
    bool all = true;
    for (int k = 1; k < 3 && listed.Words[k] && all; ++k) {
      all = MatchKeyword(listed.Words[k]);
      form += Text(u" ") + listed.Words[k];
    }
    if (all && (!listed.ArgumentFollows || ArgumentAtCursor())) return NotSimulated(form, u"command");
  }
  return Text();
}

}  // namespace

Text UnsimulatedFormRefusal(const Text& form) {
  for (const UnsimulatedForm& listed : kUnsimulatedForms) {
    Text words = listed.Words[0];
    for (int k = 1; k < 3 && listed.Words[k]; ++k) words += Text(u" ") + listed.Words[k];
    if (words == form && BoardOffers(BoardCommands, listed.Words[0])) return NotSimulated(form, u"command");
  }
  return Text();
}

Text UnsimulatedFormAtCursor(const Text& word) {
  const int saved = ParsePos;
  Text refusal = UnsimulatedCommandForm(word);
  ParsePos = saved;
  return refusal;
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

// The first form the simulation lacks among the statements of a
// single-line IF's THEN and ELSE parts: refused there as at a statement's
// start. The parse text becomes each statement's in turn.
Text UnsimulatedFormInIfParts(TextView statement) {
  for (const size_t from : SingleLineIfPartStarts(statement)) {
    SetParseText(statement.substr(from));
    const Text form = UnsimulatedCommandForm(ReadName());
    if (!form.empty()) return form;
  }
  return Text();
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
  if (form.empty() && word == u"IF"sv) form = UnsimulatedFormInIfParts(statement);
  if (form.empty()) form = UnsimulatedMmInfoForm(statement);
  return form;
}

std::vector<size_t> SingleLineIfPartStarts(TextView statement) {
  std::vector<size_t> starts;
  bool inString = false;
  for (size_t k = 0; k < statement.size();) {
    const char16_t c = statement[k];
    if (c == u'"') inString = !inString;
    if (inString || c == u'"') {
      ++k;
      continue;
    }
    if (c == u'\'') break;
    if (c == u':') {
      starts.push_back(++k);
    } else if (IsNameStartCode(c) && WordMayStartAt(statement, k)) {
      const Text name = NameAt(statement, k);
      if (name == u"REM"sv) break;
      if (name == u"THEN"sv || name == u"ELSE"sv) starts.push_back(k);
    } else {
      ++k;
    }
  }
  return starts;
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
