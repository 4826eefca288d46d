/*
 * Converts program text between its in-memory form, raw bytes, UTF-8 and UTF-16, and offers small
 * case, trim and number helpers. A unit below 0x100 may be a character by itself or one byte of a
 * UTF-8 sequence, while larger units are UTF-16. The display conversions, the validity check and
 * the offset map share one sequence test, so they agree on where a character begins and ends. The
 * functions keep no state between calls.
 */
#include "interp/program/text.h"

#include <charconv>
#include <type_traits>

// The cast through unsigned char keeps a byte such as 0xE9 at 0x00E9; where char is signed it
// would otherwise widen to 0xFFE9.
Text BytesToText(std::string_view s) {
    Text out(s.size(), u'\0');
    for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<unsigned char>(s[i]);
    return out;
}

namespace {

// The UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

// Needs i < t.size(). For a pair, i is left on the low surrogate, so the caller's own ++i steps
// past both: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate without its partner
// becomes U+FFFD.
char32_t Utf16CodePoint(std::u16string_view t, size_t& i) {
    char32_t cp = t[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (t[i + 1] - 0xDC00);
        ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
        cp = 0xFFFD;
    }
    return cp;
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

namespace {

// The length of the valid UTF-8 character of two to four bytes at v[at]
// (no overlong form, no surrogate, nothing past U+10FFFF), else 0, and its
// code point when asked; for the bytes of a string and for the byte units
// of a Text alike.
template <typename View>
size_t Utf8Length(View v, size_t at, char32_t* codePoint = nullptr) {
    const unsigned c = static_cast<std::make_unsigned_t<typename View::value_type>>(v[at]);
    // Units of 0x100 and up are ruled out first, since masking alone would take 0x1C3 for the lead
    // byte 0xC3. ASCII and stray continuation bytes also give 0, so callers must treat 0 as one
    // unit standing alone.
    const size_t len = c >= 0x100 ? 0 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || at + len > v.size()) return 0;
    char32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < len; ++k) {
        const unsigned cc = static_cast<std::make_unsigned_t<typename View::value_type>>(v[at + k]);
        // The inverted mask keeps the high bits, so a wide unit such as 0x182 fails here too.
        if ((cc & ~0x3Fu) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Indexed by length, the smallest code point that needs that many bytes: C0 80 decodes to 0,
    // below 0x80, and is refused as overlong.
    static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    if (codePoint) *codePoint = cp;
    return len;
}

}  // namespace

size_t Utf8CharLength(TextView t, size_t at, char32_t* codePoint) { return Utf8Length(t, at, codePoint); }
size_t Utf8CharLength(std::string_view bytes, size_t at) { return Utf8Length(bytes, at); }

// Units below 0x100 go out as the same single byte, which undoes BytesToText. Wide units are
// encoded, so 0x20AC becomes the three bytes E2 82 AC.
std::string TextToBytes(TextView t) {
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] < 0x100) out.push_back(static_cast<char>(t[i]));
        else AppendUtf8(out, Utf16CodePoint(t, i));
    }
    return out;
}

// The units C3 A9 join into U+00E9, and a lone E9 gives the same character.
std::u16string TextAsUtf16(TextView t) {
    std::u16string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size();) {
        char32_t cp = 0;
        const size_t len = Utf8Length(t, i, &cp);
        if (len == 0) {
            out.push_back(t[i++]);  // ASCII, a byte of its own (the character of its number) or a wide unit
            continue;
        }
        AppendUtf16(out, cp);
        i += len;
    }
    return out;
}

// Maps each unit of t to its index in TextAsUtf16(t), with one extra entry for the end. "A", C3,
// A9, "B" gives 0, 1, 1, 2, 3: both bytes of a sequence point at the one character shown.
std::vector<int> ShownOffsets(TextView t) {
    std::vector<int> offsets(t.size() + 1);
    int shown = 0;
    for (size_t i = 0; i < t.size();) {
        const size_t len = Utf8Length(t, i);
        if (len == 0) {
            offsets[i++] = shown++;
            continue;
        }
        for (size_t k = 0; k < len; ++k) offsets[i + k] = shown;
        shown += len == 4 ? 2 : 1;  // a character past U+FFFF is a surrogate pair
        i += len;
    }
    offsets[t.size()] = shown;
    return offsets;
}

void AppendEscapedByte(Text& out, unsigned byte) {
    static const char kHex[] = "0123456789ABCDEF";
    out += u'<';
    out += char16_t(kHex[(byte >> 4) & 15]);
    out += char16_t(kHex[byte & 15]);
    out += u'>';
}

Text QuotedForShow(TextView t) {
    Text out(1, u'"');
    out.reserve(t.size() + 2);
    for (size_t i = 0; i < t.size();) {
        const char16_t c = t[i];
        const size_t len = Utf8Length(t, i);
        // Sequences are tested before the control range, because their continuation bytes can fall
        // in 0x80 to 0x9F and would be escaped one by one.
        if (len > 0) {
            out.append(t.substr(i, len));
            i += len;
        } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
            AppendEscapedByte(out, c);
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    out += u'"';
    return out;
}

std::string Utf16ToUtf8(std::u16string_view t) {
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) AppendUtf8(out, Utf16CodePoint(t, i));
    return out;
}

// Byte sequences are joined first; encoding the units directly would turn C3 A9 into C3 83 C2 A9.
std::string TextToUtf8(TextView t) { return Utf16ToUtf8(TextAsUtf16(t)); }

bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        // ASCII is passed here because Utf8Length returns 0 for it, which below means invalid.
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t len = Utf8Length(s, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

Text UpperCase(TextView text) {
    Text out(text);
    for (auto& c : out) c = UpperChar(c);
    return out;
}

Text LowerCase(TextView text) {
    Text out(text);
    for (auto& c : out) c = LowerChar(c);
    return out;
}

bool EqualsNoCase(TextView a, TextView b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperChar(a[i]) != UpperChar(b[i])) return false;
    return true;
}

bool StartsWithNoCase(TextView text, TextView prefix) {
    // The size test comes first, so a text shorter than the prefix is refused; an empty prefix
    // matches every text.
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// Strips spaces only, leaving tabs and line ends, unlike TrimBlanks. A text of nothing but spaces
// gives an empty one.
Text TrimSpaces(TextView t) {
    size_t a = 0, b = t.size();
    while (a < b && t[a] == u' ') ++a;
    while (b > a && t[b - 1] == u' ') --b;
    return Text(t.substr(a, b - a));
}

Text TrimBlanks(TextView t) {
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    size_t a = 0, b = t.size();
    while (a < b && blank(t[a])) ++a;
    while (b > a && blank(t[b - 1])) --b;
    return Text(t.substr(a, b - a));
}

// (Digits written straight into the text: every number printed comes here.)
Text IntToText(long long value) {
    // The longest 64-bit value, the minimum, takes 20 characters with its sign. to_chars writes no
    // terminator, so the text is built from the returned end.
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return Text(static_cast<const char*>(digits), static_cast<const char*>(end));
}

std::string LfLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      // Skipping the LF of a CR LF pair makes it one line end, while a lone CR still counts as
      // one: "a\r\n\rb" becomes "a\n\nb".
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}
