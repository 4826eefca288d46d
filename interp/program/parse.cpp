// Parse cursor, error state and the quote-aware text utilities.
#include "interp/program/parse.h"

#include <cmath>
#include <limits>

#include "interp/expressions/eval.h"
#include "interp/program/loader.h"
#include "interp/program/run_state.h"
#include "interp/values/variables.h"

// Keeps the one global cursor that statements and expressions are read through, and the pending
// error beside it. A setter puts a statement or part of one in ParseText, the Match and Read
// functions then move ParsePos over what they accept, and an error raised on the way stays until
// ClearError. ParseOwner, ParseBase and ParseGeneration travel with the text and tell which
// statement it came from, so that StatementPlaceOf can map a view back into StatementTable. Nested
// parsing saves or parks the whole set and puts it back afterwards. The bracket, word and number
// scanners further down work on the view they are given and leave the cursor alone.
Text ParseText;
// Counts from 1, as ParseEnd does. ParseEnd is the last readable position, so ParsePos > ParseEnd
// means nothing is left.
int ParsePos = 1;
#ifdef VANTREL_TEXT_READ_PROBE
uint64_t TextReadProbe = 0;
#endif
int ParseEnd = 0;
// Index in StatementTable of the statement the text came from; 0 when its origin is not known.
int ParseOwner = 0;
// 0-based offset of ParseText's first character in the owner's text; it has meaning only while
// ParseOwner is set.
int ParseBase = 0;
// The value of ProgramGeneration when the owner was set. Once the two differ, the owner's index
// may point at another statement and is not used.
uint32_t ParseGeneration = 0;
uint32_t ProgramGeneration = 1;

// While this is set, RaiseError ignores further errors, so the first one is what gets reported.
bool ErrorPending = false;
Text ErrorMessage;
int ErrorStatement = 0;

namespace {

// Character at a 1-based position, 0 past the end.
inline char16_t At(TextView text, int pos) {
  return (pos >= 1 && pos <= int(text.size())) ? text[pos - 1] : 0;
}

}  // namespace

// Copies the text and leaves the cursor usable as it stands. ParkParseCursor moves the text out
// instead, for callers that start on a new one.
ParseCursor SaveParseCursor() {
  ParseCursor saved;
  saved.SavedText = ParseText;
  saved.SavedPos = ParsePos;
  saved.SavedEnd = ParseEnd;
  saved.SavedOwner = ParseOwner;
  saved.SavedBase = ParseBase;
  saved.SavedGeneration = ParseGeneration;
  return saved;
}

// Swaps the text rather than copying it, so `saved` ends up holding the abandoned text and can be
// restored only once.
void RestoreParseCursor(ParseCursor& saved) {
  ParseText.swap(saved.SavedText);
  ParsePos = saved.SavedPos;
  ParseEnd = saved.SavedEnd;
  ParseOwner = saved.SavedOwner;
  ParseBase = saved.SavedBase;
  ParseGeneration = saved.SavedGeneration;
}

// Sets the cursor aside without copying characters: `saved` takes the text, and the cursor goes
// on, empty, in the room that `spare` brought. ResumeParseCursor must follow with the same pair.
void ParkParseCursor(ParseCursor& saved, Text& spare) {
  saved.SavedPos = ParsePos;
  saved.SavedEnd = ParseEnd;
  saved.SavedOwner = ParseOwner;
  saved.SavedBase = ParseBase;
  saved.SavedGeneration = ParseGeneration;
  // Emptied first, because this buffer passes through ParseText into `spare` by the two swaps.
  saved.SavedText.clear();
  saved.SavedText.swap(ParseText);
  ParseText.swap(spare);
  ParseText.clear();
  ParsePos = 1;
  ParseEnd = 0;
  // With no owner, ParseGeneration can keep its old value: it is looked at only when an owner is
  // set.
  ParseOwner = 0;
  ParseBase = 0;
}

void ResumeParseCursor(ParseCursor& saved, Text& spare) {
  // Must come before the restore: `spare` gets back the buffer the nested parse used, with its
  // room, for the next park.
  spare.swap(ParseText);
  RestoreParseCursor(saved);
}

namespace {
// The innermost RestCopy alive, if any.
const RestCopy* liveCopy = nullptr;
// The texts of the copies alive, one per nesting level, kept with their room
// from one statement to the next: a device command in a loop copies its
// rest on every pass, and needs no fresh room for it. A text that grew past
// kKeptRoom gives its room back when its copy ends.
std::vector<std::unique_ptr<Text>> copyTexts;
// How many entries of copyTexts are in use. Those from here on are idle and kept for reuse.
size_t copyDepth = 0;
constexpr size_t kKeptRoom = 4096;

// Each Text sits behind a unique_ptr so that its address holds when the vector grows under a
// deeper copy.
Text& CopyText(TextView rest) {
  if (copyDepth == copyTexts.size()) copyTexts.push_back(std::make_unique<Text>());
  Text& text = *copyTexts[copyDepth++];
  text.assign(rest.data(), rest.size());
  return text;
}
}  // namespace

// Copies `rest` and, when it is a view into the current parse text with a valid owner, notes its
// place in the statement. With ParseBase 6 and `rest` starting 4 characters in, base_ is 10.
// Parsing the copy later can then still be traced to the statement.
RestCopy::RestCopy(TextView rest) : text_(CopyText(rest)), outer_(liveCopy) {
  const char16_t* current = ParseText.data();
  if (ParseOwner > 0 && ParseGeneration == ProgramGeneration && rest.data() >= current &&
      rest.data() + rest.size() <= current + ParseText.size()) {
    owner_ = ParseOwner;
    base_ = ParseBase + int(rest.data() - current);
    generation_ = ParseGeneration;
  }
  liveCopy = this;
}

// Copies must end in the reverse order of their making, since both the chain and copyDepth are
// taken back by one step.
RestCopy::~RestCopy() {
  liveCopy = outer_;
  --copyDepth;
  if (text_.capacity() > kKeptRoom) Text().swap(text_);
}

// The parse text about to be set is a live copy's own text (the same
// buffer, which nothing can change while the copy lives): the cursor takes
// the place the copy came from.
bool TakePlaceOfCopy(TextView text) {
  // Searched from the innermost copy outwards. Address and length must both match, so a view of
  // just part of a copy does not count.
  for (const RestCopy* copy = liveCopy; copy != nullptr; copy = copy->outer_) {
    if (text.data() != copy->text_.data() || text.size() != copy->text_.size()) continue;
    // The copy was made from text of unknown origin, so there is no place to take.
    if (copy->owner_ == 0) return false;
    ParseOwner = copy->owner_;
    ParseBase = copy->base_;
    ParseGeneration = copy->generation_;
    return true;
  }
  return false;
}

// Makes `text` the parse text and keeps its origin where that can be known. `text` may be a view
// into ParseText itself: with "PRINT a, b" and a view from offset 6, "a, b" moves to the front and
// ParseBase grows by 6. Other views into the buffer no longer show the same characters after that.
void SetParseText(TextView text) {
  // The very same text is just read again from its start; owner, base and end stay.
  if (text.data() == ParseText.data() && text.size() == ParseText.size()) {
    ParsePos = 1;
    return;
  }
  const char16_t* current = ParseText.data();
  const bool inside = text.data() >= current && text.data() + text.size() <= current + ParseText.size();
  // A part of the present text shifts the base along its owner. Text from elsewhere has an owner
  // only if it is a live copy's; otherwise the old owner must go, or places would be looked up in
  // the wrong statement.
  if (ParseOwner != 0 && inside)
    ParseBase += int(text.data() - current);
  else if (inside || !TakePlaceOfCopy(text))
    ParseOwner = 0;
  if (inside) {
    // A part of the text already here (a handler's rest): moved to the
    // start and the end cut, without the general replace's overlap handling.
    const size_t offset = size_t(text.data() - current), size = text.size();
    // The ranges may overlap, which move allows and copy does not.
    if (offset > 0) std::char_traits<char16_t>::move(ParseText.data(), ParseText.data() + offset, size);
    ParseText.resize(size);
  } else {
    ParseText.assign(text.data(), text.size());
  }
  ParsePos = 1;
  ParseEnd = int(ParseText.size());
}

// Goes on with `text` without moving characters when it is the tail of the parse text: in a text
// of 10 characters, a tail of 4 sets ParsePos to 7. Owner and base stay right because the front is
// still there. A view that stops short of the end goes through SetParseText, which cuts off what
// follows it.
void ParseRestInPlace(TextView text) {
  const char16_t* start = ParseText.data();
  if (ParseEnd == int(ParseText.size()) && text.data() >= start && text.data() + text.size() == start + ParseEnd) {
    ParsePos = int(text.data() - start) + 1;
    return;
  }
  SetParseText(text);
}

// `text` must be the whole text of statement `index`, since the base is set to 0.
void SetStatementParseText(int index, const Text& text) {
  if (text.data() != ParseText.data()) ParseText = text;  // a plain copy: no overlap to check
  ParsePos = 1;
  ParseEnd = int(ParseText.size());
  ParseOwner = index;
  ParseBase = 0;
  ParseGeneration = ProgramGeneration;
}

// For text that starts `base` characters (0-based) into statement `index`. The caller vouches for
// both; they are not checked here.
void SetStatementPartParseText(int index, int base, TextView text) {
  ParseText.assign(text.data(), text.size());
  ParsePos = 1;
  ParseEnd = int(ParseText.size());
  ParseOwner = index;
  ParseBase = base;
  ParseGeneration = ProgramGeneration;
}

// Finds the statement and 0-based offset that `view` shows, if it lies in the parse text and the
// owner is still valid. With ParseBase 6, a view starting 3 characters in gives offset 9. On
// false, `index` and `base` are left as they were.
bool StatementPlaceOf(TextView view, int& index, int& base) {
  if (ParseOwner < 1 || ParseOwner > StatementCount || ParseGeneration != ProgramGeneration) return false;
  const char16_t* start = ParseText.data();
  if (view.data() < start || view.data() + view.size() > start + ParseText.size()) return false;
  // Every writer of the parse buffer keeps its owner and base (the buffer
  // is written only here), and a statement's text changes only with the
  // generation: the view is the statement's text at `at` without a compare.
  const int at = ParseBase + int(view.data() - start);
  if (at < 0 || size_t(at) + view.size() > StatementTable[size_t(ParseOwner)].Text.size()) return false;
  index = ParseOwner;
  base = at;
  return true;
}

// The next character after blanks, without passing it; an empty Text at the end.
Text PeekChar() {
  SkipSpaces();
  if (ParsePos > ParseEnd) return Text();
  return Text(1, ParseText[ParsePos - 1]);
}

// Compares exactly, case included, and does not look at what follows: "<" also matches the front
// of "<=", so the longer token has to be tried first. After a failure the skipped blanks stay
// skipped.
bool MatchToken(TextView token) {
  SkipSpaces();
  int n = int(token.size());
  if (n == 0 || ParsePos + n - 1 > ParseEnd) return false;
  if (TextView(ParseText).substr(ParsePos - 1, n) != token) return false;
  ParsePos += n;
  return true;
}

// Ignores case and takes whole words only: "TO" does not match the start of "TOTAL". On failure
// just the blanks before it have been passed.
bool MatchKeyword(TextView keyword) {
  SkipSpaces();
  int n = int(keyword.size());
  if (n == 0 || ParsePos + n - 1 > ParseEnd) return false;
  const char16_t* p = ParseText.data() + ParsePos - 1;
  for (int i = 0; i < n; ++i)
    if (AsciiUpper(p[i]) != AsciiUpper(keyword[i])) return false;
  if (ParsePos + n <= ParseEnd) {
    char16_t next = ParseText[ParsePos + n - 1];
    if (IsNameCode(next)) return false;
  }
  ParsePos += n;
  return true;
}

// Reads a name in upper case with its type suffix, so "count%" gives "COUNT%". `out` is empty when
// no name starts here. Filling the caller's Text lets its room be used again.
void ReadNameInto(Text& out) {
  out.clear();
  SkipSpaces();
  if (ParsePos > ParseEnd || !IsNameStartCode(ParseText[ParsePos - 1])) return;
  int start = ParsePos;
  while (ParsePos <= ParseEnd && IsNameCode(ParseText[ParsePos - 1])) ++ParsePos;
  // One suffix character at most belongs to the name.
  if (ParsePos <= ParseEnd) {
    char16_t c = ParseText[ParsePos - 1];
    if (c == u'%' || c == u'!' || c == u'$') ++ParsePos;
  }
  out.resize(ParsePos - start);
  for (int i = 0; i < ParsePos - start; ++i) out[i] = AsciiUpper(ParseText[start - 1 + i]);
}

Text ReadName() {
  Text name;
  ReadNameInto(name);
  return name;
}

// An error already pending is kept, as it tells more than the usage text.
bool ExpectComma(TextView usage) {
  if (MatchChar(u',')) return true;
  if (!ErrorPending) RaiseError(usage);
  return false;
}

bool AtStatementEnd() {
  SkipSpaces();
  return ParsePos > ParseEnd;
}

// Turns leftover text into an error: with "5" still unread the message is "Syntax error near '5'".
// AtStatementEnd has already passed the blanks, so the quoted part starts at the offending
// character.
void ExpectStatementEnd() {
  if (ErrorPending || AtStatementEnd()) return;
  Text message = u"Syntax error near '";
  message.append(ParseText, ParsePos - 1, Text::npos);
  message += u"'";
  RaiseError(message);
}

// A trimmed copy; the cursor does not move.
Text RestOfStatement() {
  if (ParsePos > ParseEnd) return Text();
  return TrimSpaces(TextView(ParseText).substr(ParsePos - 1));
}

// Reads ", value" where the value may be left out. False means absent, empty or failed, and `out`
// is then untouched, so callers can preset a default and check ErrorPending. In ",,5" the first
// call takes one comma and returns false, and the second reads 5.
bool ParseOptionalInt(int64_t& out) {
  SkipSpaces();
  if (ParsePos > ParseEnd || ErrorPending) return false;
  if (!MatchChar(u',')) return false;
  char16_t next = PeekCode();
  if (next == u',' || next == 0) return false;
  double value = EvalNumber();
  if (ErrorPending) return false;
  out = RoundHalfAway(value);
  return true;
}

// A word may be given bare or quoted: mode and "mode" both give MODE. Without a leading quote it
// is taken as the word itself and not looked up as a variable.
Text ReadWordArg() {
  if (PeekCode() == u'"') return UpperCase(TrimSpaces(EvalStringExpr()));
  return ReadName();
}

// Looks ahead for a name with empty brackets, true for "a()" and false for "a(1)". The position is
// put back either way.
bool IsWholeArrayArg() {
  int saved = ParsePos;
  Text name = ReadName();
  bool result = !name.empty() && MatchChar(u'(') && MatchChar(u')');
  ParsePos = saved;
  return result;
}

bool IsEmptyArrayRef() { return IsWholeArrayArg(); }

// Keeps the first error only and ties it to the statement running now. It just records; callers
// have to return and check ErrorPending.
void RaiseError(TextView message) {
  if (ErrorPending) return;
  ErrorPending = true;
  AskForLook();
  ErrorMessage.assign(message.data(), message.size());
  ErrorStatement = CurrentStatement;
}

// Checks before converting, so a message that would be dropped costs no conversion.
void RaiseError(std::string_view asciiMessage) {
  if (ErrorPending) return;
  RaiseError(TextView(BytesToText(asciiMessage)));
}

// Kind 0 passes as a number, and Kind 1 as a string in ExpectedString.
bool RequireNumber(const ValueRecord& value) {
  if (value.Kind() == 0) return true;
  RaiseError("Expected a number");
  return false;
}

bool ExpectedString(const ValueRecord& value) {
  if (value.Kind() == 1) return true;
  RaiseError("Expected a string");
  return false;
}

void ClearError() {
  ErrorPending = false;
  ErrorMessage.clear();
  ErrorStatement = 0;
}

bool IsNameStart(TextView text) { return !text.empty() && IsNameStartCode(text[0]); }

bool StartsWithDigit(TextView text) { return !text.empty() && text[0] >= u'0' && text[0] <= u'9'; }

bool IsNameCharDot(TextView ch) { return !ch.empty() && IsNameCode(ch[0]); }

// The range is checked before the cast, which would otherwise cut 0x10041 down to 0x41, the letter
// A.
bool IsNameChar(int code) { return code >= 0 && code <= 0xFFFF && IsNameCode(char16_t(code)); }

// Cuts at the first dot, brace or bracket: "p.x(3)" gives "p", where NameBeforeParen gives "p.x".
// A text with none of them comes back whole.
Text BaseName(TextView text) {
  size_t pos = text.find_first_of(u".{(");
  return Text(text.substr(0, pos));
}

Text NameBeforeParen(TextView text) { return Text(text.substr(0, text.find(u'('))); }

Text StripTypeSuffix(TextView text) {
  if (!text.empty()) {
    char16_t last = text.back();
    if (last == u'%' || last == u'!' || last == u'$') return Text(text.substr(0, text.size() - 1));
  }
  return Text(text);
}

// Positions count from 1. A start below 1 is taken as 1, and the result is the length plus 1 when
// nothing but blanks is left.
int SkipBlanks(TextView text, int start) {
  int pos = start < 1 ? 1 : start;
  while (pos <= int(text.size())) {
    char16_t c = text[pos - 1];
    if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') return pos;
    ++pos;
  }
  return int(text.size()) + 1;
}

// Counts the arguments of the bracket at the 1-based `openPos`. For "f(a, g(1,2))" and openPos 2
// the result is 2 with closePos 12. "()" gives 0 while "(,)" gives 2. closePos stays 0 when the
// bracket is not closed, and the count then runs to the end of the text.
int CountBracketArguments(TextView text, int openPos, int& closePos) {
  closePos = 0;
  int depth = 0, commas = 0;
  bool written = false, inString = false;
  for (int pos = openPos + 1; pos <= int(text.size()); ++pos) {
    char16_t c = text[pos - 1];
    if (c == u'"') {
      inString = !inString;
      written = true;
      continue;
    }
    if (inString) continue;
    if (c == u'(') {
      ++depth;
      written = true;
    } else if (c == u')') {
      if (depth == 0) {
        closePos = pos;
        break;
      }
      --depth;
    } else if (c == u',' && depth == 0) {
      ++commas;
    } else if (c != u' ') {
      written = true;
    }
  }
  return (written || commas > 0) ? commas + 1 : 0;
}

// Gives the counts of CountBracketArguments for each opening bracket in one pass, by its 0-based
// position, with -1 elsewhere. In "f(a, g(1,2))" entries 1 and 6 are both 2. The innermost open
// bracket is on top of the stack and collects the commas.
void CountAllBracketArguments(TextView text, std::vector<int>& counts) {
  counts.assign(text.size(), -1);
  struct Open {
    size_t pos;
    int commas;
    bool written;
  };
  std::vector<Open> open;
  auto finish = [&](const Open& o) { counts[o.pos] = (o.written || o.commas > 0) ? o.commas + 1 : 0; };
  bool inString = false;
  for (size_t pos = 0; pos < text.size(); ++pos) {
    char16_t c = text[pos];
    if (c == u'"') {
      inString = !inString;
      if (!open.empty()) open.back().written = true;
      continue;
    }
    if (inString) continue;
    if (c == u'(') {
      // A nested bracket is content for the one around it, so "((" makes the outer count at least
      // 1.
      if (!open.empty()) open.back().written = true;
      open.push_back({pos, 0, false});
    } else if (c == u')') {
      if (open.empty()) continue;
      finish(open.back());
      open.pop_back();
    } else if (!open.empty()) {
      if (c == u',') ++open.back().commas;
      else if (c != u' ') open.back().written = true;
    }
  }
  // Brackets never closed count to the end of the text, as one scan would.
  for (const Open& o : open) finish(o);
}

// Cuts at commas outside strings and brackets: "1, MAX(2,3)" gives two items. Empty places are
// kept, so "a,,b" gives three, and an empty text gives one empty item.
void SplitArguments(TextView text, std::vector<Text>& list) {
  list.clear();
  int depth = 0;
  bool inString = false;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'"') {
      inString = !inString;
    } else if (!inString) {
      if (c == u'(') {
        ++depth;
      } else if (c == u')') {
        --depth;
      } else if (c == u',' && depth == 0) {
        list.push_back(TrimSpaces(text.substr(start, i - start)));
        start = i + 1;
      }
    }
  }
  list.push_back(TrimSpaces(text.substr(start)));
}

// True when the first bracket closes on the last character: "((a)+b)" is one group, "(a)+(b)" is
// not.
bool IsWholeParenGroup(TextView text) {
  if (text.empty() || text[0] != u'(') return false;
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'"') {
      inString = !inString;
    } else if (!inString) {
      if (c == u'(') {
        ++depth;
      } else if (c == u')') {
        --depth;
        // The first return to depth 0 settles it, as that is where the opening bracket ends.
        if (depth == 0) return i == text.size() - 1;
      }
    }
  }
  return false;
}

// `shift` is the number of bits in a digit: 4 for hexadecimal, 3 for octal, 1 for binary. An 8
// with shift 3 is not below 1 << 3, so it gives -1.
int BasedDigit(char16_t c, int shift) {
  int digit;
  if (c >= u'0' && c <= u'9') digit = c - u'0';
  else if (c >= u'A' && c <= u'F') digit = c - u'A' + 10;
  else if (c >= u'a' && c <= u'f') digit = c - u'a' + 10;
  else return -1;
  return digit < (1 << shift) ? digit : -1;
}

// Length of the unsigned number at the 0-based `at`, or 0 when none starts there: 4 for "&HFF", 6
// for "1.5E-3". It measures and does not validate: "&H" without digits has length 2.
size_t NumberLiteralLength(TextView text, size_t at) {
  const size_t n = text.size();
  auto isDigit = [&](size_t k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
  if (at >= n) return 0;
  if (text[at] == u'&') {
    if (at + 1 >= n) return 0;
    const char16_t sel = UpperChar(text[at + 1]);
    const int shift = sel == u'H' ? 4 : sel == u'O' ? 3 : sel == u'B' ? 1 : 0;
    if (shift == 0) return 0;
    size_t k = at + 2;
    while (k < n && BasedDigit(text[k], shift) >= 0) ++k;
    return k - at;
  }
  size_t k = at;
  while (isDigit(k) || (k < n && text[k] == u'.')) ++k;
  if (k == at) return 0;
  // An E is the exponent's only when digits (after an optional sign) follow:
  // "3ELSE" is 3 and the word ELSE.
  if (k < n && (text[k] == u'E' || text[k] == u'e')) {
    size_t p = k + 1;
    if (p < n && (text[p] == u'+' || text[p] == u'-')) ++p;
    if (isDigit(p)) {
      k = p;
      while (isDigit(k)) ++k;
    }
  }
  return k - at;
}

namespace {

// True when the number that the name characters before `pos` belong to ends
// at `pos` ("14" in "14THEN", "&HFF" in "&HFFTHEN").
bool NumberEndsAt(TextView text, size_t pos) {
  // Goes back to where the run of name characters begins, then measures the number forward from
  // there. "&HFFTHEN" at 4 measures 4 and fits. "&HFFELSE" at 4 does not, because the E is a
  // hexadecimal digit and the number measures 5. The caller has made sure that a name character
  // stands before `pos`.
  size_t start = pos;
  while (start > 0 && IsNameCode(text[start - 1])) --start;
  if (start > 0 && text[start - 1] == u'&') --start;
  else if (!(text[start] >= u'0' && text[start] <= u'9') && text[start] != u'.') return false;
  return NumberLiteralLength(text, start) == pos - start;
}

}  // namespace

// A word may follow a number directly, as THEN does in "14THEN", but not a name, as in "XTHEN".
bool WordMayStartAt(TextView text, size_t pos) {
  return pos == 0 || pos > text.size() || !IsNameCode(text[pos - 1]) || NumberEndsAt(text, pos);
}

namespace {

bool WordNeighboursOk(TextView text, size_t pos, size_t len) {
  if (!WordMayStartAt(text, pos)) return false;
  if (pos + len < text.size() && IsNameCode(text[pos + len])) return false;
  return true;
}

}  // namespace

// Compares case and looks inside strings too, unlike FindWordOutsideQuotes.
bool ContainsWord(TextView text, TextView word) {
  if (word.empty()) return false;
  size_t pos = text.find(word);
  while (pos != TextView::npos) {
    if (WordNeighboursOk(text, pos, word.size())) return true;
    // Goes on after an occurrence inside another word: for OR in "XOR OR" the first fails and the
    // second counts.
    pos = text.find(word, pos + 1);
  }
  return false;
}

// Ignores case and returns a 1-based position, 0 for none. In a = "THEN" THEN the quoted word is
// passed over and the result is 12.
int FindWordOutsideQuotes(TextView text, TextView word) {
  if (word.empty()) return 0;
  bool inString = false;
  size_t n = word.size();
  // Every IF runs this over its condition: most places fail on the first
  // character, which is told without looking further.
  const char16_t first = UpperChar(word[0]);
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'"') {
      inString = !inString;
      continue;
    }
    if (inString || i + n > text.size() || UpperChar(c) != first) continue;
    bool same = true;
    for (size_t k = 1; k < n && same; ++k) same = UpperChar(text[i + k]) == UpperChar(word[k]);
    if (same && WordNeighboursOk(text, i, n)) return int(i) + 1;
  }
  return 0;
}

namespace {

// THEN, ELSE or GOTO as a word at the 0-based `pos`: its length, else 0.
size_t PartWordAt(TextView text, size_t pos) {
  for (TextView word : {TextView(u"THEN"), TextView(u"ELSE"), TextView(u"GOTO")})
    if (StartsWithNoCase(text.substr(pos), word) && WordNeighboursOk(text, pos, word.size())) return word.size();
  return 0;
}

// A complete operand may end with this character: a name, a number, a
// closing bracket or quote, a type suffix.
bool EndsOperand(char16_t c) {
  return IsNameCode(c) || c == u')' || c == u'"' || c == u'$' || c == u'%' || c == u'!';
}

// What follows the bracket at `pos` ends its argument or statement part.
bool ArgumentEndsAfter(TextView text, size_t pos) {
  size_t next = pos + 1;
  while (next < text.size() && text[next] == u' ') ++next;
  return next == text.size() || text[next] == u',' || text[next] == u':' || PartWordAt(text, next) > 0;
}

}  // namespace

// Finds closing brackets one too many, as 0-based positions: "PRINT (a))" gives 9. It is all or
// nothing: one surplus bracket that does not fit the pattern empties the result, so a doubtful
// statement is not altered in part.
std::vector<size_t> StrayClosingBrackets(TextView statement) {
  std::vector<size_t> found;
  size_t lead = 0;
  while (lead < statement.size() && statement[lead] == u' ') ++lead;
  // DATA items are plain text, and a bracket in them is part of the item.
  if (StartsWithNoCase(statement.substr(lead), u"DATA") && WordNeighboursOk(statement, lead, 4))
    return found;
  bool inString = false;
  int depth = 0;
  bool opened = false;  // the argument or part so far opened a bracket
  for (size_t i = 0; i < statement.size(); ++i) {
    const char16_t c = statement[i];
    if (c == u'"') inString = !inString;
    if (inString || c == u'"') continue;
    if (c == u'(') {
      ++depth;
      opened = true;
    } else if (c == u')' && depth > 0) {
      --depth;
    } else if (c == u')') {
      size_t before = i;
      while (before > 0 && statement[before - 1] == u' ') --before;
      const bool afterOperand = before > 0 && EndsOperand(statement[before - 1]);
      // Counts as stray only when its part opened a bracket earlier, an operand stands before it
      // and the part ends after it. "PRINT a)" fails the first test.
      if (!opened || !afterOperand || !ArgumentEndsAfter(statement, i)) return {};
      found.push_back(i);
    } else if (c == u':' || (c == u',' && depth == 0)) {
      // A colon starts a new statement, so brackets left open before it no longer count. A comma
      // inside brackets does not end the part.
      if (c == u':') depth = 0;
      opened = false;
    } else if (depth == 0 && IsNameStartCode(c)) {
      if (const size_t length = PartWordAt(statement, i); length > 0) {
        opened = false;
        // One less than the word's length, because the loop adds one.
        i += length - 1;
      }
    }
  }
  return found;
}

// 2^63 as a double: every double below it (and at least -2^63) converts to a
// 64-bit integer without undefined behaviour.
static constexpr double kTwo63 = 9223372036854775808.0;

// The upper bound is excluded: 2^63 is one more than the largest 64-bit integer. NaN fails both
// comparisons.
bool InInt64Range(double value) { return value >= -kTwo63 && value < kTwo63; }

// 2.5 gives 3 and -2.5 gives -3. NaN gives 0 and values out of range stop at the nearest limit, so
// the cast is defined for any input.
int64_t RoundHalfAway(double value) {
  if (std::isnan(value)) return 0;
  double r = std::round(value);
  if (r >= kTwo63) return std::numeric_limits<int64_t>::max();
  if (r < -kTwo63) return std::numeric_limits<int64_t>::min();
  return int64_t(r);
}

// 2.5 gives 2 and 3.5 gives 4; otherwise as RoundHalfAway.
int64_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  double r = std::nearbyint(value);  // default rounding mode: halves to even
  if (r >= kTwo63) return std::numeric_limits<int64_t>::max();
  if (r < -kTwo63) return std::numeric_limits<int64_t>::min();
  return int64_t(r);
}

// The limits are inclusive and apply after rounding: with `high` 255, 255.4 passes as 255 and
// 255.5 fails as 256. On failure `out` is not written.
bool CheckedRound(double value, int64_t low, int64_t high, std::string_view message, int64_t& out) {
  double r = std::round(value);
  // NaN and the 64-bit range come first, since the casts after them are undefined for such values.
  if (std::isnan(r) || !InInt64Range(r) || int64_t(r) < low || int64_t(r) > high) {
    RaiseError(message);
    return false;
  }
  out = int64_t(r);
  return true;
}

// Clears the pending error as well as the cursor; ProgramGeneration is left alone.
void ResetParseState() {
  ParseText.clear();
  ParseOwner = 0;
  ParseBase = 0;
  ParsePos = 1;
  ParseEnd = 0;
  ClearError();
}

// Returns false in every case, so a caller can report and fail in one return.
bool MissingChar(char16_t c) {
  RaiseError(u"Expected " + Text(1, c));
  return false;
}
