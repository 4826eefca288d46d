// The one parse cursor every statement handler reads its text through, the
// interpreter's error state (first error wins, nobody throws), and the small
// text utilities that respect quotes and brackets.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "interp/program/text.h"

class ValueRecord;

// ---- Parse cursor (positions are 1-based) ---------------------------------
extern Text ParseText;
extern int ParsePos;  // next character to read; may be ParseEnd + 1
extern int ParseEnd;  // length of ParseText

// ---- Error state -------------------------------------------------------------
extern bool ErrorPending;
extern Text ErrorMessage;
extern int ErrorStatement;

// Which program statement the parse text is part of, so a place in it can be
// named across runs of the statement: the statement's index (0 for text that
// is no program statement's: EXECUTE, the command box, text built at run
// time, a copy), where the parse text starts in the statement's text, and the
// generation of the program the index belongs to.
extern int ParseOwner;
extern int ParseBase;
extern uint32_t ParseGeneration;
// Bumped whenever the program, its SUBs or the board change: statement
// indexes of an older generation name nothing any more.
extern uint32_t ProgramGeneration;

// Parse text that is a part of program statement `index`, starting at `base`
// in the statement's text (a THEN or ELSE part of a single-line IF).
void SetStatementPartParseText(int index, int base, TextView text);
// Where a view into the parse text lies in the program's statement table:
// false when the parse text is not a program statement's of this generation.
bool StatementPlaceOf(TextView view, int& index, int& base);

// Something a handler works out from its text once per place in a program
// statement (the statement's text stays as it is while its program is
// loaded): At gives the place's entry, nullptr for other text; Known tells
// whether it holds a value kept there before. A statement keeps up to
// kPlaces places at once (both parts of a single-line IF, each with its own
// command), so places run in turn do not push each other out.
template <typename T>
class PlaceMemo {
 public:
  struct Entry {
    uint32_t Generation = 0;
    bool Known = false;
    int Base = -1;
    size_t Size = 0;
    T Value{};
    std::unique_ptr<Entry> Next;  // the statement's next place
  };
  Entry* At(TextView view) {
    int index = 0, base = 0;
    if (!StatementPlaceOf(view, index, base)) return nullptr;
    return AtPlace(index, base, view.size());
  }
  // The entry of the text at `base` of program statement `index`, `size`
  // long (as At finds it for a view of that text). A place not kept takes
  // an entry of an older program, else a new one while the statement has
  // fewer than kPlaces, else its last.
  Entry* AtPlace(int index, int base, size_t size) {
    if (entries_.size() <= size_t(index)) entries_.resize(size_t(index) + 1);
    std::unique_ptr<Entry>* link = &entries_[size_t(index)];
    Entry* last = nullptr;
    Entry* stale = nullptr;
    int count = 0;
    for (; *link; link = &(*link)->Next, ++count) {
      Entry& e = **link;
      if (e.Generation == ProgramGeneration && e.Base == base && e.Size == size) return &e;
      if (e.Generation != ProgramGeneration && stale == nullptr) stale = &e;
      last = &e;
    }
    Entry* e = stale;
    if (e == nullptr && count < kPlaces) e = (*link = std::make_unique<Entry>()).get();
    if (e == nullptr) e = last;
    e->Generation = ProgramGeneration;
    e->Known = false;
    e->Base = base;
    e->Size = size;
    return e;
  }
  static bool Known(const Entry* e) { return e != nullptr && e->Known; }
  static void Keep(Entry* e, const T& value) {
    if (e == nullptr) return;
    e->Value = value;
    e->Known = true;
  }

 private:
  static constexpr int kPlaces = 4;
  // An entry stays where it is as the memo grows: a caller may evaluate
  // (and run other places' memos) between At and Keep.
  std::vector<std::unique_ptr<Entry>> entries_;
};

// A saved cursor, for callers that parse another text mid-statement.
struct ParseCursor {
  Text SavedText;
  int SavedPos = 1;
  int SavedEnd = 0;
  int SavedOwner = 0;
  int SavedBase = 0;
  uint32_t SavedGeneration = 0;
};
ParseCursor SaveParseCursor();
void RestoreParseCursor(ParseCursor& saved);
// For a nested run that sets its own parse texts (a FUNCTION's statements):
// the cursor saved with its text moved, not copied, into `saved`, and the
// parse text left empty in `spare`'s room (a buffer its caller keeps from
// run to run, so the nested texts need no fresh room). The parse text comes
// back, the same buffer, with ResumeParseCursor.
void ParkParseCursor(ParseCursor& saved, Text& spare);
void ResumeParseCursor(ParseCursor& saved, Text& spare);

// The cursor at the start of a text. A part of the parse text keeps its
// statement (the base moves to the part); any other text has none.
void SetParseText(TextView text);
// SetParseText for a handler that reads its rest once from left to right
// (never going back to its start): a rest that runs to the end of the parse
// text is read where it stands, the cursor put at its start, with nothing
// moved. Its places in the statement are the same either way.
void ParseRestInPlace(TextView text);
// A handler's rest handed over as a copy of its own (the device commands,
// which keep it while their arguments run FUNCTIONs that set other parse
// texts). While the copy lives, setting it as the parse text keeps the place
// in the program statement it was copied from, so the expressions in it are
// decoded once per place, as those of a rest read in place are.
class RestCopy {
 public:
  explicit RestCopy(TextView rest);
  ~RestCopy();
  RestCopy(const RestCopy&) = delete;
  RestCopy& operator=(const RestCopy&) = delete;
  operator const Text&() const { return text_; }

 private:
  Text& text_;  // a room of its nesting level, kept from copy to copy
  const RestCopy* outer_;  // the copy of a command whose arguments run this one
  int owner_ = 0;
  int base_ = 0;
  uint32_t generation_ = 0;
  friend bool TakePlaceOfCopy(TextView text);
};
// The cursor at the start of program statement `index`, whose text it is.
void SetStatementParseText(int index, const Text& text);
// Past spaces and tabs (not CR or LF). Inline: every operator test runs it.
#ifdef VANTREL_TEXT_READ_PROBE
extern uint64_t TextReadProbe;  // every look at the parse text (tests/tools/text_reads.sh)
#endif
inline void SkipSpaces() {
#ifdef VANTREL_TEXT_READ_PROBE
  ++TextReadProbe;
#endif
  while (ParsePos <= ParseEnd) {
    char16_t c = ParseText[ParsePos - 1];
    if (c != u' ' && c != u'\t') break;
    ++ParsePos;
  }
}
Text PeekChar();
// PeekChar without building a text: the code unit after blanks, 0 at the end.
inline char16_t PeekCode() {
  SkipSpaces();
  return ParsePos <= ParseEnd ? ParseText[ParsePos - 1] : 0;
}
// Exact match of a punctuation token after blanks.
bool MatchToken(TextView token);
inline bool MatchChar(char16_t c) {
  SkipSpaces();
  if (ParsePos <= ParseEnd && ParseText[ParsePos - 1] == c) {
    ++ParsePos;
    return true;
  }
  return false;
}
// MatchChar that raises "Expected " and the character when it is not there.
bool MissingChar(char16_t c);  // raises that; false
inline bool ExpectChar(char16_t c) { return MatchChar(c) || MissingChar(c); }
// Word match without regard to case; the next character must not continue a name.
bool MatchKeyword(TextView keyword);
// A letter a to z as its capital; any other character as it is (how
// MatchKeyword compares).
inline char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }
// Upper-cased name with its one optional suffix; empty when none starts here.
Text ReadName();
// Same, into a buffer the caller keeps (no allocation once it has grown).
void ReadNameInto(Text& out);
bool ExpectComma(TextView usage);
bool AtStatementEnd();
void ExpectStatementEnd();
Text RestOfStatement();
bool ParseOptionalInt(int64_t& out);
Text ReadWordArg();
bool IsWholeArrayArg();
bool IsEmptyArrayRef();

// ---- Errors -------------------------------------------------------------------
void RaiseError(TextView message);
void RaiseError(std::string_view asciiMessage);
inline void RaiseError(const char* asciiMessage) { RaiseError(std::string_view(asciiMessage)); }
bool RequireNumber(const ValueRecord& value);
bool ExpectedString(const ValueRecord& value);
// Clears the error state (run control, command box, tests).
void ClearError();

// ---- Name and text utilities (never touch the cursor) -----------------------
bool IsNameStart(TextView text);
bool IsNameCharDot(TextView ch);
bool IsNameChar(int code);
inline bool IsNameStartCode(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}
inline bool IsNameCode(char16_t c) {
  return IsNameStartCode(c) || (c >= u'0' && c <= u'9') || c == u'.';
}
bool StartsWithDigit(TextView text);
Text BaseName(TextView text);
Text NameBeforeParen(TextView text);
Text StripTypeSuffix(TextView text);
// The longest name of a variable or a label, its suffix not counted.
constexpr size_t kMaxNameLength = 31;
int SkipBlanks(TextView text, int start);
int CountBracketArguments(TextView text, int openPos, int& closePos);
// CountBracketArguments for every "(" of the text at once, in one pass: the
// count at the 0-based position of each "(" outside quotes, -1 elsewhere.
// Scans that meet nested brackets use it to stay linear.
void CountAllBracketArguments(TextView text, std::vector<int>& counts);
void SplitArguments(TextView text, std::vector<Text>& list);
bool IsWholeParenGroup(TextView text);
// The value of a digit of a literal in base 2^shift (&B, &O, &H); -1 when
// the character is none.
int BasedDigit(char16_t c, int shift);
// How long the number written at the 0-based `at` is (digits and points with
// an exponent whose digits follow its E; or &H, &O, &B and their digits, the
// letter alone included); 0 when none starts there. What follows it, a word
// such as THEN in "14THEN", is no part of it.
size_t NumberLiteralLength(TextView text, size_t at);
// True when a word may start at the 0-based `pos`: no name character stands
// before it, or the number written there ends there ("IF a=14THEN").
bool WordMayStartAt(TextView text, size_t pos);
// Whole words only (WordMayStartAt and no name character after).
bool ContainsWord(TextView text, TextView word);
int FindWordOutsideQuotes(TextView text, TextView word);
// The closing brackets of a statement that close no bracket, where real
// programs carry one too many and the boards pass over it: inside an
// argument or a statement part that opened a bracket, right after a
// complete operand, and followed by a comma, a ":", the end, THEN, ELSE or
// GOTO ("IF (a > 1)) THEN", "DIM c(3)), d(3)"). The 0-based positions;
// none when the statement has none, is a DATA statement (whose items are
// text), or has a stray bracket anywhere else (it fails as written then).
std::vector<size_t> StrayClosingBrackets(TextView statement);

// ---- Checked whole-number conversions -----------------------------------------
// Rounding to the nearest whole number, halves away from zero / to even. A value
// outside the 64-bit range (or not a number) is clamped, never converted
// undefined: callers that need an exact range check with InInt64Range first.
bool InInt64Range(double value);
int64_t RoundHalfAway(double value);
int64_t RoundHalfEven(double value);
// Rounds half away and checks the result lies within [low, high]; raises the
// message and returns false otherwise (also for NaN and infinities).
bool CheckedRound(double value, int64_t low, int64_t high, std::string_view message, int64_t& out);

// Largest size a program may ask for (array elements, string lengths): beyond
// it the interpreter refuses with an error instead of exhausting memory.
constexpr int64_t kMaxProgramSize = 16 * 1024 * 1024;

// Test support.
void ResetParseState();
