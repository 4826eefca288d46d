/*
 * Converts between UTF-8 bytes and 16-bit text, and folds case, compares and trims that text. The
 * functions keep no state of their own and return new strings or plain values, so they can be
 * called in any order. Decoding and encoding never fail: what cannot be represented becomes
 * U+FFFD, and a caller that must tell bad input apart asks IsValidUtf8 first. Case folding maps
 * one code unit to one code unit, which lets the comparisons reject unequal lengths before looking
 * at a character.
 */
#include "interp/text.h"

#include <cwctype>

Text Utf8ToText(std::string_view s) {
    Text out;
    // Enough for any input: no sequence yields more code units than it has bytes (four bytes give
    // two units).
    out.reserve(s.size());
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        // A stray continuation byte leaves len at 0, and a sequence cut off by the end of the
        // input fails here, before s[i + k] could read past it.
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        if (ok) {
            // Smallest code point allowed for each length, indexed by len. The bytes C0 80 decode
            // to 0, below 0x80, and are refused as overlong.
            static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
            if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) ok = false;
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so decoding resumes at the very next one: a truncated E2
            // 82 at the end gives two U+FFFD, and a valid character after a bad byte is kept.
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here; its upper bits 0x3D give D83D and its low ten bits 0x200
            // give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

std::string TextToUtf8(TextView t) {
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        char32_t cp = t[i];
        // The bound on i + 1 keeps a high surrogate at the very end from reading past the text; it
        // then falls to the next branch as unpaired.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (t[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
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
    return out;
}

Text AsciiToText(std::string_view s) {
    Text out(s.size(), u'\0');
    // Without the unsigned cast, byte 0xE9 would become 0xFFE9 where char is signed.
    for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<unsigned char>(s[i]);
    return out;
}

// Applies the same tests as Utf8ToText, so true means that decoding replaces nothing; change both
// together.
bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) { ++i; continue; }
        int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        char32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

char16_t UpperCharBeyondAscii(char16_t c) {
    // Half of a surrogate pair is no character by itself, so it passes through unchanged.
    if (c >= 0xD800 && c <= 0xDFFF) return c;
    wint_t u = std::towupper(static_cast<wint_t>(c));
    // A result that does not fit one code unit is dropped in favour of the original character.
    return u <= 0xFFFF ? static_cast<char16_t>(u) : c;
}

static char16_t LowerChar(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    if (c >= 0xD800 && c <= 0xDFFF) return c;
    wint_t u = std::towlower(static_cast<wint_t>(c));
    return u <= 0xFFFF ? static_cast<char16_t>(u) : c;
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
    // Folds character by character, so no upper-cased copies are made.
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperChar(a[i]) != UpperChar(b[i])) return false;
    return true;
}

bool StartsWithNoCase(TextView text, TextView prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

Text TrimSpaces(TextView t) {
    size_t a = 0, b = t.size();
    while (a < b && t[a] == u' ') ++a;
    while (b > a && t[b - 1] == u' ') --b;
    // For a text of spaces only, a has reached b and the result is empty.
    return Text(t.substr(a, b - a));
}

Text TrimBlanks(TextView t) {
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    size_t a = 0, b = t.size();
    while (a < b && blank(t[a])) ++a;
    while (b > a && blank(t[b - 1])) --b;
    return Text(t.substr(a, b - a));
}

Text IntToText(long long value) { return AsciiToText(std::to_string(value)); }

std::string LfLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      // Skips the LF of a CR LF pair so that it counts once: CR CR LF gives two line ends, not
      // three.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}
