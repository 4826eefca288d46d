// Number and text formatting. Every number the interpreter shows as text
// comes through FormatNumber or one of the width/base forms built on it.
#include "interp/values/format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "interp/program/parse.h"

namespace {

const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

Text SpecialText(double x) {
  if (std::isnan(x)) return u"NaN";
  return x < 0 ? u"-Infinity" : u"+Infinity";
}

// x with d decimals (0 to 15) as "%.*f" writes it, when that can be told
// from doubles alone: x * 10^d well below 2^52 and not within a hair of a
// half, so the integer nearest to it is the one nearest to the exact scaled
// value (fma gives the remainder with one rounding), which is what printf
// rounds to. False, with nothing written, otherwise. Reports and
// statements format thousands of such numbers; printf's exact arithmetic
// costs several times as much.
bool QuickFixedAscii(double x, int64_t d, std::string& out) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (d > 15 || !std::isfinite(x)) return false;
  const double scaled = x * kPowers[d];
  if (!(std::fabs(scaled) < 4e15)) return false;
  const double nearest = std::nearbyint(scaled);
  if (!(std::fabs(std::fma(x, kPowers[d], -nearest)) < 0.4999)) return false;
  uint64_t n = static_cast<uint64_t>(std::fabs(nearest));
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0 || count <= d);  // at least one digit before the point
  out.clear();
  if (std::signbit(x)) out += '-';
  for (int k = count - 1; k >= 0; --k) {
    out += digits[k];
    if (k == d && d > 0) out += '.';
  }
  return true;
}

// Fixed-point text with exactly d decimals (C rounding), d clamped to 0..512.
std::string FixedAscii(double x, int64_t d) {
  if (d < 0) d = 0;
  if (d > kMaxFormatDecimals) d = kMaxFormatDecimals;
  std::string s;
  if (QuickFixedAscii(x, d, s)) return s;
  int size = std::snprintf(nullptr, 0, "%.*f", static_cast<int>(d), x);
  s.assign(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(s.data(), s.size(), "%.*f", static_cast<int>(d), x);
  s.resize(static_cast<size_t>(size));
  return s;
}

Text Fixed(double x, int64_t d) {
  if (!std::isfinite(x)) return SpecialText(x);
  return BytesToText(FixedAscii(x, d));
}

// Removes trailing zeros after a decimal point, then a bare point.
void TrimZeros(std::string& s) {
  if (s.find('.') == std::string::npos) return;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
}

// 10^e without overflow or underflow for the exponents doubles have.
double ScaleDown(double a, int e) {
  if (e < -300) return (a * 1e300) / std::pow(10.0, e + 300);
  if (e > 300) return (a / 1e300) / std::pow(10.0, e - 300);
  return a / std::pow(10.0, e);
}

// Mantissa and exponent of a > 0 such that the mantissa written with d
// decimals reads at least 1 and below 10.
void SplitExponent(double a, int64_t d, double& mantissa, int& e) {
  if (a == 0) {
    mantissa = 0;
    e = 0;
    return;
  }
  e = static_cast<int>(std::floor(std::log10(a)));
  mantissa = ScaleDown(a, e);
  // log10 can be off by one near powers of ten: mend that first, then carry
  // a mantissa that rounds up to 10 (9.99 with one decimal is 1.0e+01; taking
  // the steps the other way round would undo the carry and give 10.0e+00).
  if (mantissa < 1) {
    mantissa *= 10;
    --e;
  }
  if (std::stod(FixedAscii(mantissa, d)) >= 10) {
    mantissa /= 10;
    ++e;
  }
}

std::string ExponentSuffix(char letter, int e) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%c%02d", letter, e < 0 ? '-' : '+', e < 0 ? -e : e);
  return buf;
}

Text ReplacePercentPairs(TextView t) {
  Text out;
  for (size_t i = 0; i < t.size(); ++i) {
    out += t[i];
    if (t[i] == u'%' && i + 1 < t.size() && t[i + 1] == u'%') ++i;
  }
  return out;
}

// Reads decimal digits, saturating far above any limit.
int64_t ReadDigits(TextView p, size_t& i) {
  int64_t v = 0;
  while (i < p.size() && p[i] >= u'0' && p[i] <= u'9') {
    if (v < 1000000000000LL) v = v * 10 + (p[i] - u'0');
    ++i;
  }
  return v;
}

Text PatternWidthError() {
  return BytesToText("FORMAT$: the width must be 0 to " + std::to_string(kMaxFormatWidth));
}

// Decimals of a number that is not whole: ten, but never so many that more
// than 15 significant digits show (a double holds no more: 1234567.1 would
// show its binary noise as 1234567.1000000001).
int64_t FractionDigits(double x) {
  const double whole = std::floor(std::fabs(x));
  if (whole < 1) return 10;
  const int64_t digits = static_cast<int64_t>(FixedAscii(whole, 0).size());
  return digits >= 15 ? 0 : std::min<int64_t>(10, 15 - digits);
}

// Numbers from 0.0001 up to below 1E15 are written in full; a smaller one
// would lose its digits (1.5E-11 as 0) and a larger one run into the
// double's noise (7.5E18 as nineteen digits), so those are written as a
// mantissa and a power of ten instead.
constexpr double kFullFormFrom = 1e-4;
constexpr double kFullFormAbove = 1e15;
// The mantissa keeps the decimals a number between 1 and 10 shows in full.
constexpr int kMantissaDecimals = 10;

// The full form of a number that is not whole: its fraction digits, trailing
// zeros and a bare point removed.
std::string FullFormAscii(double x) {
  std::string s = FixedAscii(x, FractionDigits(x));
  if (!s.empty() && s.back() == '0') TrimZeros(s);
  return s;
}

size_t WholeDigits(const std::string& s) {
  size_t point = s.find('.');
  size_t end = point == std::string::npos ? s.size() : point;
  return !s.empty() && s[0] == '-' ? end - 1 : end;
}

// x (finite, not 0) as a mantissa of at most kMantissaDecimals decimals,
// "E", the exponent's sign and its digits without leading zeros: 4.56E-8,
// -7.5E+18. The C library rounds the mantissa and carries into the exponent.
std::string ScientificAscii(double x, int& exponent) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*e", kMantissaDecimals, x);
  std::string s = buffer;
  const size_t e = s.find('e');
  if (e == std::string::npos) return s;
  exponent = std::atoi(s.c_str() + e + 1);
  std::string mantissa = s.substr(0, e);
  TrimZeros(mantissa);
  return mantissa + (exponent < 0 ? "E-" : "E+") + std::to_string(exponent < 0 ? -exponent : exponent);
}

}  // namespace

bool SizeArgument(double x, int64_t lo, int64_t hi, const char* what, int64_t& out) {
  if (!std::isfinite(x) || x < static_cast<double>(lo) - 0.5 || x > static_cast<double>(hi) + 0.5) {
    RaiseError(std::string(what) + " must be " + std::to_string(lo) + " to " + std::to_string(hi));
    out = 0;
    return false;
  }
  out = RoundHalfEven(x);
  if (out < lo) out = lo;
  if (out > hi) out = hi;
  return true;
}

Text FormatNumber(double x) {
  if (!std::isfinite(x)) return SpecialText(x);
  const double a = std::fabs(x);
  if (std::floor(x) == x && a < kFullFormAbove) {
    return IntToText(static_cast<long long>(x));
  }
  if (a >= kFullFormFrom && a < kFullFormAbove) {
    std::string s = FullFormAscii(x);
    // A fraction that rounds up to 1E15 is written as the number it shows.
    if (WholeDigits(s) < 16) return BytesToText(s);
  }
  int exponent = 0;
  std::string s = ScientificAscii(x, exponent);
  // A number just below 0.0001 whose mantissa rounds up to 10 shows 0.0001,
  // as 0.0001 itself does.
  if (exponent == -4) s = FullFormAscii(x);
  return BytesToText(s);
}

Text FormatNumberForPrint(double x) {
  if (x < 0) return FormatNumber(x);
  return u" " + FormatNumber(x);
}

Text FormatValue(const ValueRecord& v) {
  if (v.IsInteger()) return IntToText(static_cast<long long>(v.Integer()));
  return FormatNumber(v.Number());
}

Text FormatValueForPrint(const ValueRecord& v) {
  if (!v.IsInteger()) return FormatNumberForPrint(v.Number());
  if (v.Integer() < 0) return FormatValue(v);
  return u" " + FormatValue(v);
}

namespace {
// STR$'s width (m) and decimals (n) arguments as whole numbers; false, with
// the error raised, when one cannot be used.
bool StrSizes(double m, double n, bool hasN, int64_t& width, int64_t& decimals) {
  if (!SizeArgument(m, -kMaxFormatWidth, kMaxFormatWidth, "STR$: the width", width)) return false;
  decimals = 0;
  if (!hasN) return true;
  if (!std::isfinite(n)) {
    RaiseError("STR$: the number of decimals must be a number");
    return false;
  }
  // Decimals beyond the fixed form's limit are limited, not refused.
  double clamped = std::fmax(-static_cast<double>(kMaxFormatDecimals),
                             std::fmin(static_cast<double>(kMaxFormatDecimals), n));
  decimals = RoundHalfEven(clamped);
  return true;
}

// STR$'s sign: "-" for a negative number, "+" for any other when the width
// is negative.
Text StrSign(bool negative, int64_t width) {
  if (negative) return u"-";
  return width < 0 ? u"+" : u"";
}

// STR$'s padding: the sign and the digits before the point (or the exponent)
// fill at least |width|, with spaces before the sign or the pad character
// after it; the decimals are never cut.
Text PadStrDigits(const Text& sign, const Text& digits, int64_t width, TextView pad) {
  char16_t padChar = pad.empty() ? u' ' : pad[0];
  int64_t w = width < 0 ? -width : width;
  size_t cut = digits.find(u'.');
  if (cut == Text::npos) cut = digits.find_first_of(u"eE");
  size_t intLen = cut == Text::npos ? digits.size() : cut;
  int64_t used = static_cast<int64_t>(sign.size() + intLen);
  const size_t fill = w > used ? static_cast<size_t>(w - used) : 0;
  Text out;
  out.reserve(fill + sign.size() + digits.size());
  if (padChar == u' ') out.append(fill, u' ').append(sign);
  else out.append(sign).append(fill, padChar);
  out += digits;
  return out;
}
}  // namespace

Text FormatStr(double x, double m, double n, bool hasN, TextView pad) {
  int64_t width = 0, decimals = 0;
  if (!StrSizes(m, n, hasN, width, decimals)) return {};
  double a = std::fabs(x);
  Text digits;
  if (!hasN) {
    digits = FormatNumber(a);
  } else if (decimals >= 0) {
    digits = Fixed(a, decimals);
  } else if (!std::isfinite(a)) {
    digits = SpecialText(a);
  } else {
    double mantissa;
    int e;
    SplitExponent(a, -decimals, mantissa, e);
    digits = BytesToText(FixedAscii(mantissa, -decimals) + ExponentSuffix('e', e));
  }
  return PadStrDigits(StrSign(x < 0, width), digits, width, pad);
}

Text FormatStrInteger(int64_t x, double m, double n, bool hasN, TextView pad) {
  int64_t width = 0, decimals = 0;
  if (!StrSizes(m, n, hasN, width, decimals)) return {};
  // The exponent form is a float's form: the integer is shown as one.
  if (decimals < 0) return FormatStr(static_cast<double>(x), m, n, hasN, pad);
  const uint64_t magnitude = x < 0 ? 0 - static_cast<uint64_t>(x) : static_cast<uint64_t>(x);
  Text digits = BytesToText(std::to_string(magnitude));
  if (decimals > 0) digits += u"." + Text(static_cast<size_t>(decimals), u'0');
  return PadStrDigits(StrSign(x < 0, width), digits, width, pad);
}

Text FormatWithPattern(double x, TextView pattern) {
  size_t pct = Text::npos;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != u'%') continue;
    if (i + 1 < pattern.size() && pattern[i + 1] == u'%') {
      ++i;
      continue;
    }
    pct = i;
    break;
  }
  if (pct == Text::npos) return ReplacePercentPairs(pattern);
  Text prefix = ReplacePercentPairs(pattern.substr(0, pct));
  size_t i = pct + 1;
  Text flags;
  while (i < pattern.size() && Text(u"-+ 0#").find(pattern[i]) != Text::npos) flags += pattern[i++];
  int64_t width = ReadDigits(pattern, i);
  bool hasPrecision = false;
  int64_t precision = 0;
  if (i < pattern.size() && pattern[i] == u'.') {
    ++i;
    hasPrecision = true;
    precision = ReadDigits(pattern, i);
  }
  if (width > kMaxFormatWidth) {
    RaiseError(PatternWidthError());
    return {};
  }
  if (precision > kMaxFormatDecimals) precision = kMaxFormatDecimals;
  char16_t conv = i < pattern.size() ? pattern[i++] : u'\0';
  Text suffix = ReplacePercentPairs(i <= pattern.size() ? pattern.substr(i) : TextView());

  auto has = [&](char16_t f) { return flags.find(f) != Text::npos; };
  Text sign;
  if (x < 0) sign = u"-";
  else if (has(u'+')) sign = u"+";
  else if (has(u' ')) sign = u" ";
  double a = std::fabs(x);
  Text body;
  if (!std::isfinite(x)) {
    sign.clear();
    body = FormatNumber(x);
  } else if (conv == u'f' || conv == u'F') {
    body = Fixed(a, hasPrecision ? precision : kDefaultFormatPrecision);
  } else if (conv == u'e' || conv == u'E') {
    int64_t p = hasPrecision ? precision : kDefaultFormatPrecision;
    double mantissa;
    int e;
    SplitExponent(a, p, mantissa, e);
    body = BytesToText(FixedAscii(mantissa, p) + ExponentSuffix(static_cast<char>(conv), e));
  } else if (conv == u'd' || conv == u'i') {
    body = BytesToText(FixedAscii(std::round(a), 0));
  } else if (conv == u'x' || conv == u'X') {
    sign.clear();
    uint64_t bits = static_cast<uint64_t>(RoundHalfAway(x));
    char buf[24];
    std::snprintf(buf, sizeof buf, conv == u'x' ? "%llx" : "%llX", static_cast<unsigned long long>(bits));
    body = BytesToText(buf);
  } else {
    int64_t p = hasPrecision ? precision : kDefaultFormatPrecision;
    if (p == 0) p = 1;
    int e = a > 0 ? static_cast<int>(std::floor(std::log10(a))) : 0;
    std::string s;
    if (a == 0 || (e >= -4 && e < p)) {
      int64_t d = p - e - 1;
      s = FixedAscii(a, d < 0 ? 0 : d);
      if (!has(u'#')) TrimZeros(s);
    } else {
      double mantissa;
      int ex;
      SplitExponent(a, p - 1, mantissa, ex);
      s = FixedAscii(mantissa, p - 1);
      if (!has(u'#')) TrimZeros(s);
      s += ExponentSuffix(conv == u'G' ? 'E' : 'e', ex);
    }
    body = BytesToText(s);
  }
  int64_t len = static_cast<int64_t>(sign.size() + body.size());
  Text number;
  if (len >= width) {
    number = sign + body;
  } else if (has(u'-')) {
    number = sign + body + Text(static_cast<size_t>(width - len), u' ');
  } else if (has(u'0')) {
    number = sign + Text(static_cast<size_t>(width - len), u'0') + body;
  } else {
    number = Text(static_cast<size_t>(width - len), u' ') + sign + body;
  }
  return prefix + number + suffix;
}

Text FormatBaseN(int64_t v, int base, int64_t width) {
  if (width > kMaxFormatWidth) {
    RaiseError(BytesToText("The width must be at most " + std::to_string(kMaxFormatWidth)));
    return {};
  }
  if (base < 2 || base > 36) base = 10;
  std::string s;
  auto digitsOf = [&](uint64_t u, unsigned b) {
    std::string d;
    do {
      d.insert(d.begin(), kDigits[u % b]);
      u /= b;
    } while (u != 0);
    return d;
  };
  if (v >= 0) {
    s = digitsOf(static_cast<uint64_t>(v), static_cast<unsigned>(base));
  } else if (base == 16 || base == 2 || base == 8) {
    s = digitsOf(static_cast<uint64_t>(v), static_cast<unsigned>(base));
  } else {
    s = "-" + digitsOf(0 - static_cast<uint64_t>(v), static_cast<unsigned>(base));
  }
  if (width > static_cast<int64_t>(s.size())) s.insert(0, static_cast<size_t>(width) - s.size(), '0');
  return BytesToText(s);
}

Text HexText(int64_t v, int64_t width) { return FormatBaseN(v, 16, width < 0 ? 0 : width); }
Text BinText(int64_t v, int64_t width) { return FormatBaseN(v, 2, width < 0 ? 0 : width); }
Text OctText(int64_t v, int64_t width) { return FormatBaseN(v, 8, width < 0 ? 0 : width); }

Text BaseText(double base, int64_t v, int64_t width) {
  if (!std::isfinite(base) || base < 1.5 || base > 36.5) {
    RaiseError("BASE$: the base must be 2 to 36");
    return {};
  }
  int64_t b = RoundHalfEven(base);
  if (b < 2 || b > 36) {
    RaiseError("BASE$: the base must be 2 to 36");
    return {};
  }
  return FormatBaseN(v, static_cast<int>(b), width < 0 ? 0 : width);
}
