// Regular expressions in the boards' syntax, searched by PCRE2 (8-bit
// library, UTF-8 mode). Texts are converted to UTF-8 for the search and byte
// offsets mapped back to UTF-16 positions, which is what MMBasic programs
// count in.
#include "interp/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <string>

#include "interp/parse.h"

namespace {

// Backtracking limits: generous for real patterns, small enough that a
// pathological pattern ends in a fraction of a second instead of hanging.
constexpr uint32_t kMatchLimit = 5'000'000;
constexpr uint32_t kDepthLimit = 5'000;
constexpr uint32_t kHeapLimitKiB = 64 * 1024;

Text Pcre2Message(int code) {
  PCRE2_UCHAR buffer[256];
  int n = pcre2_get_error_message(code, buffer, sizeof buffer);
  if (n < 0) return u"error " + IntToText(code);
  return Utf8ToText(std::string_view(reinterpret_cast<const char*>(buffer), size_t(n)));
}

// UTF-16 code units in the first bytes of a UTF-8 text made by TextToUtf8:
// every character is one unit, except those of four bytes (surrogate pairs).
int64_t Utf16UnitsIn(const std::string& utf8, size_t bytes) {
  int64_t units = 0;
  for (size_t i = 0; i < bytes && i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if ((c & 0xC0) == 0x80) continue;
    units += (c >= 0xF0) ? 2 : 1;
  }
  return units;
}

// The boards' patterns are POSIX basic regular expressions (with the GNU
// additions \+ \? \| \< \> \w \s \b): (, ), {, }, |, + and ? are plain
// characters and their backslashed forms the operators. They are rewritten
// into PCRE's syntax so the search keeps PCRE's match limits: the C
// library's own matcher has none, and some back-reference patterns send it
// into unbounded recursion. A bracket expression is copied with its
// backslashes made plain; an open lower repeat bound "\{,n\}" becomes {0,n}.
Text BasicToPcre(const Text& pattern) {
  Text out;
  out.reserve(pattern.size() + 8);
  // Where "*" and "^" are operators: at the start and after \( or \|.
  bool atStart = true;
  const size_t n = pattern.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = pattern[i];
    const bool wasStart = atStart;
    atStart = false;
    if (c == u'\\' && i + 1 < n) {
      const char16_t d = pattern[++i];
      switch (d) {
        case u'(': out += u'('; atStart = true; break;
        case u'|': out += u'|'; atStart = true; break;
        case u')': case u'+': case u'?': case u'}': out += d; break;
        case u'{':
          out += u'{';
          if (i + 1 < n && pattern[i + 1] == u',') out += u'0';
          break;
        case u'<': out += u"\\b(?=\\w)"; break;
        case u'>': out += u"\\b(?<=\\w)"; break;
        case u'`': out += u"\\A"; break;
        case u'\'': out += u"\\z"; break;
        case u'w': case u'W': case u's': case u'S': case u'b': case u'B':
          out += u'\\';
          out += d;
          break;
        default:
          if (d >= u'1' && d <= u'9') {
            out += u'\\';
            out += d;
          } else if ((d >= u'a' && d <= u'z') || (d >= u'A' && d <= u'Z') || (d >= u'0' && d <= u'9') || d > 127) {
            out += d;  // any other letter stands for itself
          } else {
            out += u'\\';
            out += d;
          }
      }
      continue;
    }
    if (c == u'[') {
      // The bracket expression whole: "]" first is a member, and so is every
      // backslash; [:class:], [=c=] and [.c.] are copied as written.
      size_t j = i + 1;
      Text body;
      if (j < n && pattern[j] == u'^') body += pattern[j++];
      if (j < n && pattern[j] == u']') body += pattern[j++];
      bool closed = false;
      while (j < n) {
        const char16_t e = pattern[j];
        if (e == u']') {
          closed = true;
          break;
        }
        if (e == u'[' && j + 1 < n && (pattern[j + 1] == u':' || pattern[j + 1] == u'=' || pattern[j + 1] == u'.')) {
          const char16_t kind = pattern[j + 1];
          size_t k = j + 2;
          while (k + 1 < n && !(pattern[k] == kind && pattern[k + 1] == u']')) ++k;
          if (k + 1 < n) {
            body.append(pattern, j, k + 2 - j);
            j = k + 2;
            continue;
          }
        }
        if (e == u'\\') body += u'\\';
        body += e;
        ++j;
      }
      if (!closed) {
        out += u"\\[";  // no closing bracket: PCRE reports no error for a plain one
        continue;
      }
      out += u'[';
      out += body;
      out += u']';
      i = j;
      continue;
    }
    if (c == u'*' && wasStart) {
      out += u"\\*";
      continue;
    }
    if (c == u'^') {
      if (wasStart) {
        out += u'^';
        atStart = true;
      } else {
        out += u"\\^";
      }
      continue;
    }
    if (c == u'$') {
      const bool atEnd =
          i + 1 == n || (i + 2 < n && pattern[i + 1] == u'\\' && (pattern[i + 2] == u')' || pattern[i + 2] == u'|'));
      out += atEnd ? u"$" : u"\\$";
      continue;
    }
    if (c == u'(' || c == u')' || c == u'{' || c == u'}' || c == u'|' || c == u'+' || c == u'?' || c == u'\\') {
      out += u'\\';
      out += c;
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace

int64_t RegexSearch(const Text& text, const Text& pattern, int64_t start, int64_t& length) {
  length = 0;
  std::string pat = TextToUtf8(BasicToPcre(pattern));
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pat.data()), pat.size(),
                                   PCRE2_UTF | PCRE2_DOTALL | PCRE2_DOLLAR_ENDONLY, &errorCode, &errorOffset, nullptr);
  if (code == nullptr) {
    RaiseError(u"Bad regular expression: " + Pcre2Message(errorCode));
    return 0;
  }
  if (start < 1) start = 1;
  if (start > int64_t(text.size())) {
    pcre2_code_free(code);
    return 0;
  }
  std::string subject = TextToUtf8(TextView(text).substr(size_t(start - 1)));
  pcre2_match_context* context = pcre2_match_context_create(nullptr);
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
  int64_t position = 0;
  if (context == nullptr || data == nullptr) {
    RaiseError("Out of memory for the regular expression");
  } else {
    pcre2_set_match_limit(context, kMatchLimit);
    pcre2_set_depth_limit(context, kDepthLimit);
    pcre2_set_heap_limit(context, kHeapLimitKiB);
    int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0, data, context);
    if (rc >= 0) {
      PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
      int64_t from = Utf16UnitsIn(subject, ov[0]);
      int64_t to = Utf16UnitsIn(subject, ov[1]);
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
