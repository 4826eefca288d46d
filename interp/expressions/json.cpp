// The JSON$ path walk: objects by key, arrays by index, strings unescaped.
#include "interp/expressions/json.h"

namespace {

constexpr size_t kMaxJsonResult = 255;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The unit of a \u escape's up to four hexadecimal digits from json[p] on;
// p moves past them.
char16_t EscapedUnit(TextView json, size_t& p) {
  unsigned code = 0;
  for (int d = 0; d < 4 && p < json.size() && HexDigitValue(json[p]) >= 0; ++d) code = code * 16 + HexDigitValue(json[p++]);
  return char16_t(code);
}

size_t SkipBlanks(TextView json, size_t p) {
  while (p < json.size() && IsBlank(json[p])) ++p;
  return p;
}

// Past a string that starts at p (the opening quote).
size_t StringEnd(TextView json, size_t p, bool* closed = nullptr) {
  ++p;
  while (p < json.size()) {
    if (json[p] == u'\\') {
      p += 2;
      continue;
    }
    if (json[p] == u'"') {
      if (closed) *closed = true;
      return p + 1;
    }
    ++p;
  }
  if (closed) *closed = false;
  return json.size();
}

Text Cut(Text text) {
  if (text.size() > kMaxJsonResult) text.resize(kMaxJsonResult);
  return text;
}

// Past the value at p; closed tells whether a string or container found its end.
size_t ValueEnd(TextView json, size_t p, bool& closed) {
  closed = true;
  if (p >= json.size()) return json.size();
  char16_t c = json[p];
  if (c == u'"') {
    return StringEnd(json, p, &closed);
  }
  if (c == u'{' || c == u'[') {
    // Nesting is counted, not recursed into: depth is a number, not a stack.
    int64_t depth = 0;
    while (p < json.size()) {
      char16_t k = json[p];
      if (k == u'"') {
        p = StringEnd(json, p);
        continue;
      }
      if (k == u'{' || k == u'[') ++depth;
      if (k == u'}' || k == u']') {
        if (--depth == 0) return p + 1;
      }
      ++p;
    }
    closed = false;
    return json.size();
  }
  while (p < json.size()) {
    char16_t k = json[p];
    if (k == u',' || k == u'}' || k == u']' || IsBlank(k)) break;
    ++p;
  }
  return p;
}

}  // namespace

size_t JsonValueEnd(TextView json, size_t p) {
  bool closed;
  return ValueEnd(json, p, closed);
}

Text JsonUnescape(TextView json, size_t p) {
  Text out;
  ++p;
  while (p < json.size() && json[p] != u'"') {
    char16_t c = json[p++];
    if (c != u'\\') {
      out += c;
      continue;
    }
    if (p >= json.size()) break;
    char16_t e = json[p++];
    switch (e) {
      case u'n': out += u'\n'; break;
      case u'r': out += u'\r'; break;
      case u't': out += u'\t'; break;
      case u'b': out += char16_t(8); break;
      case u'f': out += char16_t(12); break;
      case u'u': {
        // A string holds bytes: the character is its UTF-8, a surrogate
        // pair one character, a lone surrogate U+FFFD.
        std::u16string units(1, EscapedUnit(json, p));
        if (units[0] >= 0xD800 && units[0] < 0xDC00 && p + 1 < json.size() && json[p] == u'\\' && json[p + 1] == u'u') {
          size_t next = p + 2;
          const char16_t low = EscapedUnit(json, next);
          if (low >= 0xDC00 && low < 0xE000) {
            units += low;
            p = next;
          }
        }
        out += BytesToText(Utf16ToUtf8(units));
        break;
      }
      default: out += e; break;
    }
  }
  return out;
}

Text JsonLookup(TextView json, TextView path) {
  size_t p = SkipBlanks(json, 0);
  size_t i = 0;
  while (i < path.size()) {
    char16_t c = path[i];
    if (c == u'.') {
      ++i;
      continue;
    }
    p = SkipBlanks(json, p);
    if (c == u'[') {
      size_t close = path.find(u']', i + 1);
      if (close == TextView::npos) return {};
      int64_t index = 0;
      for (size_t d = i + 1; d < close && path[d] >= u'0' && path[d] <= u'9'; ++d) {
        index = index * 10 + (path[d] - u'0');
        if (index > int64_t(json.size())) break;  // more values than the text can hold
      }
      if (p >= json.size() || json[p] != u'[') return {};
      ++p;
      for (int64_t k = 0; k < index; ++k) {
        p = SkipBlanks(json, p);
        if (p >= json.size() || json[p] == u']') return {};
        p = SkipBlanks(json, JsonValueEnd(json, p));
        if (p >= json.size() || json[p] != u',') return {};
        ++p;
      }
      p = SkipBlanks(json, p);
      if (p >= json.size() || json[p] == u']') return {};
      i = close + 1;
      continue;
    }
    size_t keyEnd = i;
    while (keyEnd < path.size() && path[keyEnd] != u'.' && path[keyEnd] != u'[') ++keyEnd;
    TextView key = path.substr(i, keyEnd - i);
    i = keyEnd;
    if (p >= json.size() || json[p] != u'{') return {};
    ++p;
    while (true) {
      p = SkipBlanks(json, p);
      if (p >= json.size() || json[p] != u'"') return {};
      Text name = JsonUnescape(json, p);
      p = SkipBlanks(json, StringEnd(json, p));
      if (p >= json.size() || json[p] != u':') return {};
      p = SkipBlanks(json, p + 1);
      if (name == key) break;
      p = SkipBlanks(json, JsonValueEnd(json, p));
      if (p >= json.size() || json[p] != u',') return {};
      ++p;
    }
  }
  p = SkipBlanks(json, p);
  if (p >= json.size()) return {};
  // A string or container that never ends runs to the end of the text.
  size_t end = JsonValueEnd(json, p);
  if (json[p] == u'"') return Cut(JsonUnescape(json, p));
  return Cut(TrimSpaces(json.substr(p, end - p)));
}
