// Regular expressions in the boards' syntax, searched by PCRE2 (8-bit
// library) over the string's bytes, as the boards search them: positions
// and lengths count bytes, and "." matches one byte.
#include "interp/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <string>
#include <vector>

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

Text Pcre2Message(int code) {
  PCRE2_UCHAR buffer[256];
  int n = pcre2_get_error_message(code, buffer, sizeof buffer);
  if (n < 0) return u"error " + IntToText(code);
  return BytesToText(std::string_view(reinterpret_cast<const char*>(buffer), size_t(n)));
}

// A pattern in the boards' syntax rewritten for PCRE, and what the search
// must know about it; Problem is set when the pattern is not a valid POSIX
// basic regular expression.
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
  // does.
  void Repeat(TextView mark, bool star) {
    if (atomStart_ == kAtStart) return Literal(mark[0]);
    if (repeated_ && star) return Refuse(u"quantifier does not follow a repeatable item");
    if (repeated_) {
      out_.Pattern.insert(atomStart_, u"(?:");
      out_.Pattern += u')';
    }
    out_.Pattern += mark;
    repeated_ = true;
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
  size_t i_ = 0;
  PcrePattern out_;
  size_t atomStart_ = kAtStart;
  bool repeated_ = false;
  std::vector<size_t> groups_;  // where each open group starts in the output
};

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

}  // namespace

int64_t RegexSearch(TextView text, const Text& pattern, int64_t start, int64_t& length) {
  length = 0;
  const PcrePattern translated = BasicToPcre(pattern).Translate();
  if (!translated.Problem.empty()) {
    RaiseError(u"Bad regular expression: " + translated.Problem);
    return 0;
  }
  const std::string pat = TextToBytes(translated.Pattern);
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pat.data()), pat.size(),
                                   PCRE2_DOTALL | PCRE2_DOLLAR_ENDONLY, &errorCode, &errorOffset, nullptr);
  if (code == nullptr) {
    RaiseError(u"Bad regular expression: " + Pcre2Message(errorCode));
    return 0;
  }
  if (start < 1) start = 1;
  if (start > int64_t(text.size())) {
    pcre2_code_free(code);
    return 0;
  }
  const std::string subject = TextToBytes(text.substr(size_t(start - 1)));
  pcre2_match_context* context = pcre2_match_context_create(nullptr);
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
  int64_t position = 0;
  if (context == nullptr || data == nullptr) {
    RaiseError("Out of memory for the regular expression");
  } else {
    pcre2_set_match_limit(context, kMatchLimit);
    pcre2_set_depth_limit(context, kDepthLimit);
    pcre2_set_heap_limit(context, kHeapLimitKiB);
    const int rc = translated.HasBackReference ? BacktrackingMatch(code, subject, data, context)
                                               : LongestMatch(code, subject, data, context);
    if (rc >= 0) {
      PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
      const auto from = int64_t(ov[0]);
      const auto to = int64_t(ov[1]);
      position = from + start;
      length = to - from;
    } else if (rc != PCRE2_ERROR_NOMATCH) {
      RaiseError(u"Regular expression search failed: " + Pcre2Message(rc));
    }
  }
  if (data) pcre2_match_data_free(data);
  if (context) pcre2_match_context_free(context);
  pcre2_code_free(code);
  return position;
}
