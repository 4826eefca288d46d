// Regular expressions through PCRE2 (8-bit library, UTF-8 mode). Texts are
// converted to UTF-8 for the search and byte offsets mapped back to UTF-16
// positions, which is what MMBasic programs count in.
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

// An open lower repeat bound "{," becomes "{0,".
Text WithOpenBoundsFixed(const Text& pattern) {
  Text out;
  out.reserve(pattern.size() + 4);
  for (size_t i = 0; i < pattern.size(); ++i) {
    out += pattern[i];
    if (pattern[i] == u'{' && i + 1 < pattern.size() && pattern[i + 1] == u',') out += u'0';
  }
  return out;
}

}  // namespace

int64_t RegexSearch(const Text& text, const Text& pattern, int64_t start, int64_t& length) {
  length = 0;
  std::string pat = TextToUtf8(WithOpenBoundsFixed(pattern));
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pat.data()), pat.size(), PCRE2_UTF, &errorCode,
                                   &errorOffset, nullptr);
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
