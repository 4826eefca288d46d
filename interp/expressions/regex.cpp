// Regular expressions in the boards' syntax, searched by PCRE2 (8-bit
// library) over the string's bytes, as the boards search them: positions
// and lengths count bytes, and "." matches one byte.
#include "interp/expressions/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interp/run/long_work.h"
#include "interp/program/parse.h"

namespace {

// Backtracking limits: generous for real patterns, small enough that a
// pathological pattern ends in a fraction of a second instead of hanging.
constexpr uint32_t kMatchLimit = 5'000'000;
constexpr uint32_t kDepthLimit = 5'000;
constexpr uint32_t kHeapLimitKiB = 64 * 1024;
// The DFA matcher's workspace, in ints: what nearly every pattern needs, and
// the most it may grow to (by fours). The matcher compares each path it
// keeps open at a position with every one before it, so its work at a
// position grows with the square of the workspace; a pattern that keeps more
// than about 2,600 paths open at once is refused as too complex.
constexpr size_t kDfaWorkspace = 1000;
constexpr size_t kMostDfaWorkspace = 16 * kDfaWorkspace;

// The paths the first workspace holds (six ints each, in two lists).
constexpr size_t kFirstWorkspacePaths = kDfaWorkspace / 6;

// A search counts its work at callouts, where the matcher stops a moment.
// PCRE2_AUTO_CALLOUT puts one before every item, so no stretch of the
// search, whatever the pattern (a repetition bounded or not) and however
// long the text, runs far without passing one: such a callout stands for
// an item's work at one position, 1 unit with the first workspace and the
// square of the workspace's growth with a larger one (kItemSteps of long
// work each). While no attempt at a match can reach past kShortAttempt
// bytes (a short text, or a pattern of bounded length) and the first
// workspace suffices, a callout at the pattern's start is enough, and far
// quicker: an attempt's work is bounded, 1 unit for the budget, and as
// many steps as the most it can cost.
constexpr size_t kShortAttempt = 256;
constexpr uint64_t kItemSteps = 256;
constexpr char16_t kStartCallout[] = u"(?C)";
constexpr uint32_t kAutomaticCallout = 255;  // PCRE2's number for them
// A search may pass this many units, and this many more for each byte it
// searches: a search that needs more does more than a linear pass's work
// for any reasonable pattern (a quadratic one: a match tried at every
// position, each running on to the end) and is refused as too complex, as
// it is when the callouts before every item make the pattern larger than
// the matcher takes.
constexpr uint64_t kCalloutBudget = uint64_t(1) << 20;
constexpr uint64_t kCalloutsPerByte = 32;
// What a callout returns to end the search (PCRE2 hands it back), and the
// two ends of a search that PCRE2 does not name.
constexpr int kSearchAbandoned = PCRE2_ERROR_CALLOUT;
constexpr int kTooLargeToCount = -100000;
constexpr int kNoMatchData = -100001;

Text Pcre2Message(int code) {
  PCRE2_UCHAR buffer[256];
  int n = pcre2_get_error_message(code, buffer, sizeof buffer);
  if (n < 0) return u"error " + IntToText(code);
  return BytesToText(std::string_view(reinterpret_cast<const char*>(buffer), size_t(n)));
}

// A match length no bound holds (a loop, a back-reference).
constexpr size_t kUnbounded = SIZE_MAX;

size_t AddLengths(size_t a, size_t b) { return a > kUnbounded - b ? kUnbounded : a + b; }
size_t TimesLength(size_t length, size_t times) {
  if (length == 0 || times == 0) return 0;
  return length > kUnbounded / times ? kUnbounded : length * times;
}

// A pattern in the boards' syntax rewritten for PCRE, and what the search
// must know about it; Problem is set when the pattern is not a valid POSIX
// basic regular expression.
struct PcrePattern {
  Text Pattern;
  bool HasBackReference = false;
  // The most bytes a match can span (kUnbounded with a loop).
  size_t LongestMatch = 0;
  Text Problem;
};

// The boards' patterns are POSIX basic regular expressions (with the GNU
// additions \+ \? \| \< \> \w \s \b): (, ), {, }, |, + and ? are plain
// characters and their backslashed forms the operators. They are rewritten
// into PCRE's syntax so the search keeps PCRE's match limits: the C
// library's own matcher has none, and some back-reference patterns send it
// into unbounded recursion. Only what POSIX means reaches PCRE, never one of
// PCRE's own forms: a repetition mark with nothing before it (at the start,
// after \( or \| or an anchor) is a plain character, so "\(\?i\)" is a group
// starting with "?i", not an option; a repetition of a repetition ("a*\+",
// "a\{1,3\}\?") repeats the whole, never making it possessive or lazy; a
// back-reference is \g{n}, so a digit after it stays a digit.
class BasicToPcre {
 public:
  explicit BasicToPcre(const Text& pattern) : in_(pattern) {}

  PcrePattern Translate() {
    out_.Pattern.reserve(in_.size() + 8);
    for (i_ = 0; i_ < in_.size() && out_.Problem.empty(); ++i_) {
      const char16_t c = in_[i_];
      if (c == u'\\' && i_ + 1 < in_.size()) Escaped(in_[++i_]);
      else if (c == u'[') Bracket();
      else if (c == u'*') Repeat(u"*", true);
      else if (c == u'^' && atomStart_ == kAtStart) Anchor(u"^");
      else if (c == u'$' && AtPatternEnd()) Anchor(u"$");
      else if (c == u'.') Atom(u".");
      else Literal(c);
    }
    out_.LongestMatch = std::max(best_, branch_);
    return out_;
  }

 private:
  // atomStart_ when no atom precedes: a repetition mark is then a plain
  // character.
  static constexpr size_t kAtStart = size_t(-1);

  // The operator after a backslash.
  void Escaped(char16_t d) {
    switch (d) {
      case u'(':
        groups_.push_back({out_.Pattern.size(), branch_, best_});
        branch_ = best_ = 0;
        Anchor(u"(");
        return;
      case u')':
        CloseGroup();
        return;
      case u'|':
        best_ = std::max(best_, branch_);
        branch_ = 0;
        Anchor(u"|");
        return;
      case u'+': Repeat(u"+", false); return;
      case u'?': Repeat(u"?", false); return;
      case u'{': Bound(); return;
      case u'<': Anchor(u"\\b(?=\\w)"); return;
      case u'>': Anchor(u"\\b(?<=\\w)"); return;
      case u'`': Anchor(u"\\A"); return;
      case u'\'': Anchor(u"\\z"); return;
      case u'b': Anchor(u"\\b"); return;
      case u'B': Anchor(u"\\B"); return;
      case u'w': case u'W': case u's': case u'S': Atom(Text(u"\\") + d); return;
      default: break;
    }
    if (d >= u'1' && d <= u'9') {
      out_.HasBackReference = true;
      Atom(Text(u"\\g{") + d + u"}", kUnbounded);
    } else if ((d >= u'a' && d <= u'z') || (d >= u'A' && d <= u'Z') || (d >= u'0' && d <= u'9') || d > 127) {
      Atom(Text(1, d));  // any other letter stands for itself
    } else {
      Literal(d);
    }
  }

  // One item that a repetition mark can follow, matching at most `length`
  // bytes.
  void Atom(TextView text, size_t length = 1) {
    atomStart_ = out_.Pattern.size();
    repeated_ = false;
    out_.Pattern += text;
    atomLength_ = length;
    branch_ = AddLengths(branch_, length);
  }

  // A character that stands for itself.
  void Literal(char16_t c) {
    static constexpr char16_t kPcreSpecial[] = u"\\^$.|?*+()[]{}";
    if (TextView(kPcreSpecial).find(c) != TextView::npos) Atom(Text(u"\\") + c);
    else Atom(Text(1, c));
  }

  // What no repetition mark can follow: a group's or an alternative's start,
  // or an anchor.
  void Anchor(TextView text) {
    out_.Pattern += text;
    atomStart_ = kAtStart;
    repeated_ = false;
  }

  void CloseGroup() {
    out_.Pattern += u')';
    atomStart_ = kAtStart;
    repeated_ = false;
    if (groups_.empty()) return;  // PCRE reports the unmatched parenthesis
    const OpenGroup outer = groups_.back();
    groups_.pop_back();
    atomStart_ = outer.start;
    atomLength_ = std::max(best_, branch_);
    branch_ = AddLengths(outer.branch, atomLength_);
    best_ = outer.best;
  }

  // The atom before the output's end now matches at most `length` bytes.
  void Repeated(size_t length) {
    if (branch_ != kUnbounded) branch_ = AddLengths(branch_ - atomLength_, length);
    atomLength_ = length;
  }

  // "*", "\+" or "\?". A second "\+" or "\?" repeats the repetition before
  // it, which PCRE must see as a group; a second "*" is refused, as POSIX
  // does.
  void Repeat(TextView mark, bool star) {
    if (atomStart_ == kAtStart) return Literal(mark[0]);
    if (repeated_ && star) return Refuse(u"quantifier does not follow a repeatable item");
    if (repeated_) GroupAtom();
    out_.Pattern += mark;
    repeated_ = true;
    if (mark != u"?") Repeated(TimesLength(atomLength_, kUnbounded));
  }

  // The atom before the output's end made a group of its own.
  void GroupAtom() {
    out_.Pattern.insert(atomStart_, u"(?:");
    out_.Pattern += u')';
  }

  // "\{m\}", "\{m,\}", "\{m,n\}" or "\{,n\}" (from 0), checked whole.
  void Bound() {
    const size_t close = in_.find(u"\\}", i_ + 1);
    if (close == Text::npos) return Refuse(u"unmatched \\{");
    Text bound;
    if (!BoundInPcre(TextView(in_).substr(i_ + 1, close - i_ - 1), bound))
      return Refuse(u"invalid content of \\{\\}");
    if (atomStart_ == kAtStart || repeated_) return Refuse(u"quantifier does not follow a repeatable item");
    out_.Pattern += u'{' + bound + u'}';
    repeated_ = true;
    Repeated(TimesLength(atomLength_, MostTimes(bound)));
    i_ = close + 1;
  }

  // The upper count of a bound as PCRE writes it, kUnbounded for none.
  static size_t MostTimes(TextView bound) {
    const size_t comma = bound.find(u',');
    const TextView most = comma == TextView::npos ? bound : bound.substr(comma + 1);
    if (most.empty()) return kUnbounded;
    size_t times = 0;
    for (char16_t d : most) times = AddLengths(TimesLength(times, 10), size_t(d - u'0'));
    return times;
  }

  // The inside of a bound, "m", "m,", "m,n" or ",n", as PCRE writes it;
  // false for anything else.
  static bool BoundInPcre(TextView content, Text& bound) {
    const size_t comma = content.find(u',');
    const TextView least = content.substr(0, comma);
    const TextView most = comma == TextView::npos ? TextView() : content.substr(comma + 1);
    auto digits = [](TextView t) { return t.find_first_not_of(u"0123456789") == TextView::npos; };
    if (!digits(least) || !digits(most) || (least.empty() && comma == TextView::npos)) return false;
    bound = least.empty() ? Text(u"0") : Text(least);
    if (comma != TextView::npos) bound += u',' + Text(most);
    return true;
  }

  // The bracket expression whole: "]" first is a member, and so is every
  // backslash; [:class:], [=c=] and [.c.] are copied as written.
  void Bracket() {
    size_t j = i_ + 1;
    const size_t n = in_.size();
    Text body;
    if (j < n && in_[j] == u'^') body += in_[j++];
    if (j < n && in_[j] == u']') body += in_[j++];
    while (j < n && in_[j] != u']') {
      const char16_t e = in_[j];
      if (e == u'[' && j + 1 < n && (in_[j + 1] == u':' || in_[j + 1] == u'=' || in_[j + 1] == u'.')) {
        const char16_t kind = in_[j + 1];
        size_t k = j + 2;
        while (k + 1 < n && !(in_[k] == kind && in_[k + 1] == u']')) ++k;
        if (k + 1 < n) {
          body.append(in_, j, k + 2 - j);
          j = k + 2;
          continue;
        }
      }
      if (e == u'\\') body += u'\\';
      body += e;
      ++j;
    }
    if (j >= n) return Literal(u'[');  // no closing bracket: a plain "["
    Atom(u"[" + body + u"]");
    i_ = j;
  }

  // "$" is an anchor at the pattern's end and before "\)" or "\|".
  bool AtPatternEnd() const {
    return i_ + 1 == in_.size() ||
           (i_ + 2 < in_.size() && in_[i_ + 1] == u'\\' && (in_[i_ + 2] == u')' || in_[i_ + 2] == u'|'));
  }

  void Refuse(TextView problem) { out_.Problem = Text(problem); }

  const Text& in_;
  size_t i_ = 0;
  PcrePattern out_;
  size_t atomStart_ = kAtStart;
  bool repeated_ = false;
  // A group not closed yet: where it starts in the output, and the
  // lengths of the alternative it stands in.
  struct OpenGroup {
    size_t start;
    size_t branch;
    size_t best;
  };
  std::vector<OpenGroup> groups_;
  // The most bytes the last atom, the alternative so far and the longest
  // alternative before it (in the innermost open group) can match.
  size_t atomLength_ = 0;
  size_t branch_ = 0;
  size_t best_ = 0;
};

// What one search may still do: the callouts it passes count against its
// budget, and every so many steps of work it checks in with the run, so it
// ends at Stop and at the time-out, and holds at Break, whatever the pattern.
class SearchBudget {
 public:
  SearchBudget(size_t subjectBytes, size_t longestMatch)
      : most_(kCalloutBudget + kCalloutsPerByte * uint64_t(subjectBytes)),
        longestMatch_(longestMatch),
        meter_(WindowServingCheck(true)) {}
  // The search passed a callout: 0 to go on, kSearchAbandoned to end it.
  int Passed(const pcre2_callout_block& block) {
    const bool beforeItem = block.callout_number == kAutomaticCallout;
    passed_ += beforeItem ? unitsPerItem_ : 1;
    if (passed_ > most_) {
      tooComplex_ = true;
      return kSearchAbandoned;
    }
    return meter_.Add(beforeItem ? kItemSteps * unitsPerItem_ : AttemptSteps(block)) ? 0 : kSearchAbandoned;
  }
  // The DFA matcher starts again with a workspace `growth` times the first:
  // each of its callouts now stands for growth squared units.
  void WorkspaceGrew(uint64_t growth) { unitsPerItem_ = growth * growth; }
  // Whether the budget ended the search (else the run stopped it).
  bool TooComplex() const { return tooComplex_; }

 private:
  // The most an attempt starting where the callout at the pattern's start
  // stands can cost: every path the first workspace holds open at every
  // position it can reach, each as much as a callout before an item.
  uint64_t AttemptSteps(const pcre2_callout_block& block) const {
    const size_t reach = std::min(block.subject_length - block.start_match, longestMatch_);
    return (uint64_t(reach) + 1) * kFirstWorkspacePaths * kItemSteps;
  }

  uint64_t most_;
  size_t longestMatch_;
  uint64_t passed_ = 0;
  uint64_t unitsPerItem_ = 1;
  WorkMeter meter_;
  bool tooComplex_ = false;
};

int CountCallout(pcre2_callout_block* block, void* budget) {
  return static_cast<SearchBudget*>(budget)->Passed(*block);
}

// Whether PCRE2 ended a search at one of its own limits, which the budget's
// refusal stands for too.
bool AtMatcherLimit(int rc) {
  return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
         rc == PCRE2_ERROR_DFA_WSSIZE || rc == PCRE2_ERROR_DFA_RECURSE || rc == kTooLargeToCount;
}

// The error of a search that did not end with a match or without one.
void RaiseSearchError(int rc, const SearchBudget& budget, const Text& pattern) {
  if (rc == kSearchAbandoned && !budget.TooComplex()) {
    if (!ErrorPending) RaiseError("Stopped");  // (the check-in has raised why)
    return;
  }
  if (rc == kSearchAbandoned || AtMatcherLimit(rc)) return RaiseError(u"Regular expression too complex: " + pattern);
  RaiseError(u"Regular expression search failed: " + Pcre2Message(rc));
}

// The translated pattern compiled: with a callout at its start only, or
// with PCRE2_AUTO_CALLOUT's before every item. These stay before every
// item only when no repetition is made possessive: the DFA matcher runs a
// possessive one to its end without looking at what follows. Null, with
// the library's error code, when it does not compile.
pcre2_code* Compile(const PcrePattern& translated, bool beforeEveryItem, int& errorCode) {
  const std::string pat = TextToBytes(beforeEveryItem ? translated.Pattern : kStartCallout + translated.Pattern);
  PCRE2_SIZE errorOffset = 0;
  const uint32_t options =
      PCRE2_DOTALL | PCRE2_DOLLAR_ENDONLY | (beforeEveryItem ? PCRE2_AUTO_CALLOUT | PCRE2_NO_AUTO_POSSESS : 0);
  return pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pat.data()), pat.size(), options, &errorCode, &errorOffset,
                       nullptr);
}

// One search of a subject with its match context and budget.
class Search {
 public:
  Search(std::string_view subject, pcre2_match_context* context, SearchBudget& budget)
      : subject_(subject), context_(context), budget_(budget) {}
  ~Search() { Release(); }

  // The first match as PCRE finds it: the first alternative that matches
  // at the leftmost position. Only for a pattern with a back-reference,
  // which the longest-match search cannot follow.
  int Backtracking() {
    return pcre2_match(code_, Subject(), subject_.size(), 0, 0, data_, context_);
  }

  // The longest match at the leftmost position where one starts, as POSIX
  // asks ("a\|ab" takes two characters of "abcd"): PCRE2's DFA matcher,
  // whose first match is its longest, with the first workspace only.
  int Longest() {
    std::vector<int> workspace(kDfaWorkspace);
    return Dfa(workspace);
  }

  // The same with a workspace that grows, up to a bound, for a pattern that
  // keeps many paths open at once; the budget counts each callout's work
  // by it.
  int LongestGrowing() {
    std::vector<int> workspace(kDfaWorkspace);
    for (;;) {
      const int rc = Dfa(workspace);
      if (rc != PCRE2_ERROR_DFA_WSSIZE || workspace.size() >= kMostDfaWorkspace) return rc;
      workspace.resize(workspace.size() * 4);
      budget_.WorkspaceGrew(workspace.size() / kDfaWorkspace);
    }
  }

  // The compiled pattern the matchers run from now on (the search frees
  // it); false when there is no memory for its match data.
  bool Use(pcre2_code* code) {
    Release();
    code_ = code;
    data_ = pcre2_match_data_create_from_pattern(code, nullptr);
    return data_ != nullptr;
  }
  size_t SubjectBytes() const { return subject_.size(); }
  // Where the match found starts in the subject, and where it ends.
  const PCRE2_SIZE* Found() const { return pcre2_get_ovector_pointer(data_); }

 private:
  PCRE2_SPTR Subject() const { return reinterpret_cast<PCRE2_SPTR>(subject_.data()); }
  int Dfa(std::vector<int>& workspace) {
    return pcre2_dfa_match(code_, Subject(), subject_.size(), 0, 0, data_, context_, workspace.data(),
                           workspace.size());
  }
  void Release() {
    if (data_) pcre2_match_data_free(data_);
    if (code_) pcre2_code_free(code_);
    data_ = nullptr;
    code_ = nullptr;
  }

  std::string_view subject_;
  pcre2_match_context* context_;
  SearchBudget& budget_;
  pcre2_code* code_ = nullptr;
  pcre2_match_data* data_ = nullptr;
};

// The matcher the pattern needs run over the subject (the search owns
// `code`, compiled for the first matcher run, from here). A back-reference needs
// the backtracking matcher, with a callout before every item. Otherwise the
// DFA matcher runs with a callout at the pattern's start only while no
// attempt at a match can reach past kShortAttempt bytes and the first
// workspace holds the paths it keeps open, else with one before every item.
int RunMatchers(const PcrePattern& translated, pcre2_code* code, Search& search) {
  if (!search.Use(code)) return kNoMatchData;
  if (translated.HasBackReference) return search.Backtracking();
  if (std::min(search.SubjectBytes(), translated.LongestMatch) <= kShortAttempt) {
    const int rc = search.Longest();
    if (rc != PCRE2_ERROR_DFA_WSSIZE) return rc;
  }
  int errorCode = 0;
  pcre2_code* everyItem = Compile(translated, true, errorCode);
  if (everyItem == nullptr) return kTooLargeToCount;
  if (!search.Use(everyItem)) return kNoMatchData;
  return search.LongestGrowing();
}

// The search itself over `subject`, the text from `start` (1-based) on;
// `pastEnd` when start lies past the subject's end (nothing to search, but
// the pattern is still checked).
int64_t SearchFrom(std::string_view subject, bool pastEnd, const Text& pattern, int64_t start, int64_t& length) {
  length = 0;
  const PcrePattern translated = BasicToPcre(pattern).Translate();
  if (!translated.Problem.empty()) {
    RaiseError(u"Bad regular expression: " + translated.Problem);
    return 0;
  }
  // The pattern as the first matcher run takes it: with a callout before
  // every item for a back-reference, else at its start only.
  int errorCode = 0;
  pcre2_code* code = Compile(translated, translated.HasBackReference, errorCode);
  if (code == nullptr) {
    RaiseError(u"Bad regular expression: " + Pcre2Message(errorCode));
    return 0;
  }
  if (pastEnd) {
    pcre2_code_free(code);
    return 0;
  }
  pcre2_match_context* context = pcre2_match_context_create(nullptr);
  if (context == nullptr) {
    pcre2_code_free(code);
    RaiseError("Out of memory for the regular expression");
    return 0;
  }
  pcre2_set_match_limit(context, kMatchLimit);
  pcre2_set_depth_limit(context, kDepthLimit);
  pcre2_set_heap_limit(context, kHeapLimitKiB);
  SearchBudget budget(subject.size(), translated.LongestMatch);
  pcre2_set_callout(context, CountCallout, &budget);
  int64_t position = 0;
  {
    Search search(subject, context, budget);
    const int rc = RunMatchers(translated, code, search);
    if (rc >= 0) {
      position = int64_t(search.Found()[0]) + start;
      length = int64_t(search.Found()[1]) - int64_t(search.Found()[0]);
    } else if (rc == kNoMatchData) {
      RaiseError("Out of memory for the regular expression");
    } else if (rc != PCRE2_ERROR_NOMATCH) {
      RaiseSearchError(rc, budget, pattern);
    }
  }
  pcre2_match_context_free(context);
  return position;
}

}  // namespace

int64_t RegexSearch(TextView text, const Text& pattern, int64_t start, int64_t& length) {
  if (start < 1) start = 1;
  const bool pastEnd = start > int64_t(text.size());
  const std::string subject = pastEnd ? std::string() : TextToBytes(text.substr(size_t(start - 1)));
  return SearchFrom(subject, pastEnd, pattern, start, length);
}

int64_t RegexSearchBytes(std::string_view bytes, const Text& pattern, int64_t start, int64_t& length) {
  if (start < 1) start = 1;
  const bool pastEnd = start > int64_t(bytes.size());
  return SearchFrom(pastEnd ? std::string_view() : bytes.substr(size_t(start - 1)), pastEnd, pattern, start, length);
}
