// Regular expressions in the boards' syntax, searched by PCRE2 (8-bit
// library) over the string's bytes, as the boards search them: positions
// and lengths count bytes, and "." matches one byte.
#include "interp/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interp/long_work.h"
#include "interp/parse.h"

namespace {

// Backtracking limits: generous for real patterns, small enough that a
// pathological pattern ends in a fraction of a second instead of hanging.
constexpr uint32_t kMatchLimit = 5'000'000;
constexpr uint32_t kDepthLimit = 5'000;
constexpr uint32_t kHeapLimitKiB = 64 * 1024;
// The DFA matcher's workspace, in ints: what nearly every pattern needs, and
// the most it may grow to.
constexpr size_t kDfaWorkspace = 1000;
constexpr size_t kMostDfaWorkspace = 1 << 20;

// A callout in the pattern: the search stops there a moment to count its
// work. One stands at the pattern's start (each position a match is tried
// at) and, for the longest-match search in a text longer than kShortText,
// one in every repetition (each turn of it), so no stretch of the search,
// however long the text, runs without passing one. (The backtracking search
// has PCRE2 put one before every item instead: it goes back into a
// repetition without turning it again, and a repeated group costs it a
// frame of memory per turn.)
constexpr char16_t kCallout[] = u"(?C)";
// A text no longer than a string (INSTR's) is searched in a few ms whatever
// the pattern: the callouts at the start suffice there, and its repetitions
// keep their full speed.
constexpr size_t kShortText = 256;
// A search may pass this many callouts, and this many more for each byte it
// searches: a search that needs more does more than a linear pass's work
// for any reasonable pattern (a quadratic one: a match tried at every
// position, each running on to the end) and is refused as too complex.
constexpr uint64_t kCalloutBudget = uint64_t(1) << 20;
constexpr uint64_t kCalloutsPerByte = 32;
// Steps of long work (WorkMeter's unit) a callout counts for: the run's
// check-in (Stop, Break, the time-out) comes every few thousand of them.
constexpr uint64_t kCalloutSteps = 256;
// What a callout returns to end the search (PCRE2 hands it back).
constexpr int kSearchAbandoned = PCRE2_ERROR_CALLOUT;

Text Pcre2Message(int code) {
  PCRE2_UCHAR buffer[256];
  int n = pcre2_get_error_message(code, buffer, sizeof buffer);
  if (n < 0) return u"error " + IntToText(code);
  return BytesToText(std::string_view(reinterpret_cast<const char*>(buffer), size_t(n)));
}

// A pattern in the boards' syntax rewritten for PCRE (with the callouts that
// count the search's work), and what the search must know about it; Problem
// is set when the pattern is not a valid POSIX basic regular expression.
struct PcrePattern {
  Text Pattern;
  bool HasBackReference = false;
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
  // loopCallouts: a callout in every repetition that loops.
  BasicToPcre(const Text& pattern, bool loopCallouts) : in_(pattern), loopCallouts_(loopCallouts) {}

  PcrePattern Translate() {
    out_.Pattern.reserve(in_.size() + 8);
    out_.Pattern += kCallout;
    for (i_ = 0; i_ < in_.size() && out_.Problem.empty(); ++i_) {
      const char16_t c = in_[i_];
      if (c == u'\\' && i_ + 1 < in_.size()) Escaped(in_[++i_]);
      else if (c == u'[') Bracket();
      else if (c == u'*') Repeat(u"*", true, true);
      else if (c == u'^' && atomStart_ == kAtStart) Anchor(u"^");
      else if (c == u'$' && AtPatternEnd()) Anchor(u"$");
      else if (c == u'.') Atom(u".");
      else Literal(c);
    }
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
        groups_.push_back(out_.Pattern.size());
        Anchor(u"(");
        return;
      case u')':
        CloseGroup();
        return;
      case u'|': Anchor(u"|"); return;
      case u'+': Repeat(u"+", false, true); return;
      case u'?': Repeat(u"?", false, false); return;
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
      Atom(Text(u"\\g{") + d + u"}");
    } else if ((d >= u'a' && d <= u'z') || (d >= u'A' && d <= u'Z') || (d >= u'0' && d <= u'9') || d > 127) {
      Atom(Text(1, d));  // any other letter stands for itself
    } else {
      Literal(d);
    }
  }

  // One item that a repetition mark can follow.
  void Atom(TextView text) {
    atomStart_ = out_.Pattern.size();
    repeated_ = false;
    out_.Pattern += text;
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
    atomStart_ = groups_.back();
    groups_.pop_back();
  }

  // "*", "\+" or "\?". A second "\+" or "\?" repeats the repetition before
  // it, which PCRE must see as a group; a second "*" is refused, as POSIX
  // does. A repetition that loops (all but "\?") repeats a group that ends
  // with a callout.
  void Repeat(TextView mark, bool star, bool loops) {
    if (atomStart_ == kAtStart) return Literal(mark[0]);
    if (repeated_ && star) return Refuse(u"quantifier does not follow a repeatable item");
    if (repeated_ || (loops && loopCallouts_)) GroupAtom(loops && loopCallouts_);
    out_.Pattern += mark;
    repeated_ = true;
  }

  // The atom before the output's end made a group of its own, with a
  // callout at its end when it is to be repeated without a bound.
  void GroupAtom(bool withCallout) {
    out_.Pattern.insert(atomStart_, u"(?:");
    if (withCallout) out_.Pattern += kCallout;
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
    if (bound.back() == u',' && loopCallouts_) GroupAtom(true);  // no upper bound: it loops
    out_.Pattern += u'{' + bound + u'}';
    repeated_ = true;
    i_ = close + 1;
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
  const bool loopCallouts_;
  size_t i_ = 0;
  PcrePattern out_;
  size_t atomStart_ = kAtStart;
  bool repeated_ = false;
  std::vector<size_t> groups_;  // where each open group starts in the output
};

// What one search may still do: the callouts it passes count against its
// budget, and every so many of them it checks in with the run, so it ends
// at Stop and at the time-out, and holds at Break, whatever the pattern.
class SearchBudget {
 public:
  explicit SearchBudget(size_t subjectBytes)
      : most_(kCalloutBudget + kCalloutsPerByte * uint64_t(subjectBytes)), meter_(WindowServingCheck(true)) {}
  // The search passed a callout: 0 to go on, kSearchAbandoned to end it.
  int Passed() {
    if (++passed_ > most_) {
      tooComplex_ = true;
      return kSearchAbandoned;
    }
    return meter_.Add(kCalloutSteps) ? 0 : kSearchAbandoned;
  }
  // Whether the budget ended the search (else the run stopped it).
  bool TooComplex() const { return tooComplex_; }

 private:
  uint64_t most_;
  uint64_t passed_ = 0;
  WorkMeter meter_;
  bool tooComplex_ = false;
};

int CountCallout(pcre2_callout_block*, void* budget) { return static_cast<SearchBudget*>(budget)->Passed(); }

// Whether PCRE2 ended a search at one of its own limits, which the budget's
// refusal stands for too.
bool AtMatcherLimit(int rc) {
  return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
         rc == PCRE2_ERROR_DFA_WSSIZE || rc == PCRE2_ERROR_DFA_RECURSE;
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

// The first match as PCRE finds it: the first alternative that matches at
// the leftmost position. Only for a pattern with a back-reference, which the
// longest-match search cannot follow.
int BacktrackingMatch(pcre2_code* code, const std::string& subject, pcre2_match_data* data,
                      pcre2_match_context* context) {
  return pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0, data, context);
}

// The longest match at the leftmost position where one starts, as POSIX
// asks ("a\|ab" takes two characters of "abcd"): PCRE2's DFA matcher, whose
// first match is its longest. Its workspace grows, up to a bound, for a
// pattern that keeps many paths open at once.
int LongestMatch(pcre2_code* code, const std::string& subject, pcre2_match_data* data,
                 pcre2_match_context* context) {
  std::vector<int> workspace(kDfaWorkspace);
  for (;;) {
    const int rc = pcre2_dfa_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0, data,
                                   context, workspace.data(), workspace.size());
    if (rc != PCRE2_ERROR_DFA_WSSIZE || workspace.size() >= kMostDfaWorkspace) return rc;
    workspace.resize(workspace.size() * 4);
  }
}

// The pattern translated and compiled for its search in a text of
// `textBytes`: with a callout in every loop for the longest-match search in
// a long text, with one before every item for the backtracking search a
// back-reference needs. Null after an error.
pcre2_code* CompileForSearch(const Text& pattern, size_t textBytes, bool& backReference) {
  const bool longText = textBytes > kShortText;
  PcrePattern translated = BasicToPcre(pattern, longText).Translate();
  backReference = translated.HasBackReference;
  if (backReference && longText) translated = BasicToPcre(pattern, false).Translate();
  if (!translated.Problem.empty()) {
    RaiseError(u"Bad regular expression: " + translated.Problem);
    return nullptr;
  }
  const std::string pat = TextToBytes(translated.Pattern);
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  const uint32_t options = PCRE2_DOTALL | PCRE2_DOLLAR_ENDONLY | (backReference ? PCRE2_AUTO_CALLOUT : 0);
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pat.data()), pat.size(), options, &errorCode,
                                   &errorOffset, nullptr);
  if (code == nullptr) RaiseError(u"Bad regular expression: " + Pcre2Message(errorCode));
  return code;
}

}  // namespace

int64_t RegexSearch(TextView text, const Text& pattern, int64_t start, int64_t& length) {
  length = 0;
  if (start < 1) start = 1;
  const size_t from = size_t(std::min<int64_t>(start - 1, int64_t(text.size())));
  bool backReference = false;
  pcre2_code* code = CompileForSearch(pattern, text.size() - from, backReference);
  if (code == nullptr) return 0;
  if (start > int64_t(text.size())) {
    pcre2_code_free(code);
    return 0;
  }
  const std::string subject = TextToBytes(text.substr(from));
  pcre2_match_context* context = pcre2_match_context_create(nullptr);
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
  int64_t position = 0;
  if (context == nullptr || data == nullptr) {
    RaiseError("Out of memory for the regular expression");
  } else {
    pcre2_set_match_limit(context, kMatchLimit);
    pcre2_set_depth_limit(context, kDepthLimit);
    pcre2_set_heap_limit(context, kHeapLimitKiB);
    SearchBudget budget(subject.size());
    pcre2_set_callout(context, CountCallout, &budget);
    const int rc = backReference ? BacktrackingMatch(code, subject, data, context)
                                 : LongestMatch(code, subject, data, context);
    if (rc >= 0) {
      PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
      position = int64_t(ov[0]) + start;
      length = int64_t(ov[1]) - int64_t(ov[0]);
    } else if (rc != PCRE2_ERROR_NOMATCH) {
      RaiseSearchError(rc, budget, pattern);
    }
  }
  if (data) pcre2_match_data_free(data);
  if (context) pcre2_match_context_free(context);
  pcre2_code_free(code);
  return position;
}
