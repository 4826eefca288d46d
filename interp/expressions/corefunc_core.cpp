// Core built-in functions: one handler per name, made of the argument checks
// of its shape and its body. Arguments arrive evaluated; every fault is
// raised, never thrown.
#include "interp/expressions/corefunc_core.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <iterator>
#include <string>

#include "interp/run/console_model.h"
#include "interp/run/exec.h"
#include "interp/program/parse.h"
#include "interp/expressions/regex.h"

using namespace std::literals;

namespace {

// PI, RAD, DEG and the degree option of the angle functions share this one value, so their
// conversions agree.
constexpr double kPi = 3.141592653589793;

// Argument shapes of the check table.
enum Shape {
  kNone,          // no arguments
  kRnd,           // none or one of any kind
  kNumbers,       // one or more numbers (MAX, MIN)
  kOneString,     // LEN, UCASE$, ...
  kStringNumber,  // LEFT$, RIGHT$, BYTE
  kMid,           // string, number [, number]
  kInstr,         // two to four, kinds checked later
  kStringOf,      // STRING$: number, then number or string
  kTwoNumbers,    // BIT, ATAN2
  kChoice,        // number, any, any
  kField,         // string, number, string [, string]
  kTrim,          // string [, string [, where]]
  kTab,           // always refused
  kOneNumber      // every other name
};

// When this or IsString says false, the callers here return without a message of their own, so the
// check they wrap is what reports the wrong kind.
bool IsNumber(const ValueRecord& v) { return RequireNumber(v); }
bool IsString(const ValueRecord& v) { return ExpectedString(v); }

// The argument checks of the table; true when the call may go on.
bool CheckArguments(const Text& name, Shape shape, std::vector<ValueRecord>& a, int n) {
  // In each shape the count is tested before any argument is read, so a[k] stays inside the
  // vector. The handler bodies rely on this and index their arguments without testing again.
  switch (shape) {
    case kNone:
      if (n != 0) RaiseError(name + u" takes no arguments");
      return n == 0;
    case kRnd:
      if (n > 1) RaiseError("RND takes at most one argument");
      return n <= 1;
    case kNumbers:
      if (n < 1) {
        RaiseError(name + u" needs arguments");
        return false;
      }
      for (int k = 0; k < n; ++k)
        if (!IsNumber(a[k])) return false;
      return true;
    case kOneString:
      if (n != 1) {
        RaiseError(name + u" needs one argument");
        return false;
      }
      return IsString(a[0]);
    case kStringNumber:
      if (n != 2) {
        RaiseError(name + u" needs two arguments");
        return false;
      }
      return IsString(a[0]) && IsNumber(a[1]);
    case kMid:
      if (n < 2 || n > 3) {
        RaiseError("MID$ needs two or three arguments");
        return false;
      }
      return IsString(a[0]) && IsNumber(a[1]) && (n < 3 || IsNumber(a[2]));
    // Only the count is settled here: what the first of three arguments means depends on its kind,
    // which InstrFunction looks at.
    case kInstr:
      if (n < 2 || n > 4) RaiseError("INSTR needs two to four arguments");
      return n >= 2 && n <= 4;
    case kStringOf:
      if (n != 2) {
        RaiseError("STRING$ needs two arguments");
        return false;
      }
      // The second argument may be a character code or a text, so StringFunction tells the two
      // apart itself.
      return IsNumber(a[0]);
    case kTwoNumbers:
      if (n != 2) {
        RaiseError(name + u" needs two arguments");
        return false;
      }
      return IsNumber(a[0]) && IsNumber(a[1]);
    case kChoice:
      if (n != 3) {
        RaiseError("CHOICE needs three arguments");
        return false;
      }
      // The two alternatives may be of any kind, as one of them is handed back as it is.
      return IsNumber(a[0]);
    case kField:
      if (n < 3 || n > 4) {
        RaiseError("FIELD$ needs three or four arguments");
        return false;
      }
      return IsString(a[0]) && IsNumber(a[1]) && IsString(a[2]) && (n < 4 || IsString(a[3]));
    case kTrim:
      if (n < 1 || n > 3) {
        RaiseError("TRIM$ needs one to three arguments");
        return false;
      }
      // The third argument is left to TrimFunction, which has its own message for a wrong kind as
      // well as for a wrong letter.
      return IsString(a[0]) && (n < 2 || IsString(a[1]));
    case kTab:
      RaiseError("TAB() can only be used in PRINT");
      return false;
    case kOneNumber:
      if (n != 1) {
        RaiseError(name + u" needs one argument");
        return false;
      }
      return IsNumber(a[0]);
  }
  // Each listed shape returns from its own case, so only a value outside the enumeration gets
  // here, and it is refused.
  return false;
}

// A length, position, count, code or bit: ties go to the even neighbour.
int64_t WholeEven(double x) { return RoundHalfEven(x); }

void OutOfBounds() { RaiseError("Number out of bounds"); }

// The size argument of the regular-expression INSTR must name a variable or
// an array element of the caller.
bool IsSizeVariable(const ArgumentSource& v) {
  const Text& source = v.SourceName;
  // An argument without a name cannot receive the length, and neither can a name ending in "()".
  if (source.empty() || (source.size() >= 2 && source.compare(source.size() - 2, 2, u"()") == 0)) return false;
  if (source.compare(0, 3, u"{S}") == 0) return false;
  // For a dotted name the part before the first point is looked up with "{}" added: A.B is refused
  // when A{} is found in some scope, and is taken as an ordinary name with a point in it
  // otherwise.
  size_t dot = source.find(u'.');
  if (dot != Text::npos && FindVariableScope(source.substr(0, dot) + u"{}") >= 0) return false;
  return true;
}

}  // namespace

// Positions and counts are rounded here, before SliceOfWholes sees them, with ties going to the
// even number: a first of 2.5 becomes 2 and 3.5 becomes 4. A count that was not given is passed as
// 0 together with the false flag, so the flag and not the 0 tells the two cases apart. False means
// the numbers were refused, and the caller raises the error.
bool SliceOfText(TextSliceKind kind, const Text& text, double first, bool countGiven, double count,
                 TextSlice& slice) {
  return SliceOfWholes(kind, int64_t(text.size()), WholeEven(first), countGiven, countGiven ? WholeEven(count) : 0,
                       slice);
}

// Positions count from 1 and 0 means not found. A start below 1 is moved to 1, while an empty text
// to find, or a start past the end, gives 0. For "banana", "an" and start 3 the search begins at
// index 2, finds index 3 and returns 4.
double InstrPosition(const Text& text, const Text& find, int64_t start) {
  if (start < 1) start = 1;
  if (find.empty() || start > int64_t(text.size())) return 0;
  const size_t at = text.find(find, size_t(start - 1));
  return at == Text::npos ? 0 : double(at + 1);
}

namespace {

void InstrFunction(std::vector<ValueRecord>& a, int n, ValueRecord& result, const std::vector<ArgumentSource>* sources) {
  // Four arguments are the regular-expression form with a start. Three are ambiguous: a string
  // first means text, pattern and size variable, anything else first means start, text and text to
  // find. Two are the plain search from position 1.
  const bool regex = n == 4 || (n == 3 && a[0].Kind() == 1);
  if (!regex) {
    int64_t start = 1;
    // Index of the text to search; a leading start argument shifts it and the argument after it by
    // one.
    int first = 0;
    if (n == 3) {
      start = WholeEven(a[0].Number());
      first = 1;
    }
    if (!IsString(a[first]) || !IsString(a[first + 1])) return;
    MakeNumberValue(result, InstrPosition(a[first].Str(), a[first + 1].Str(), start));
    return;
  }
  int64_t start = 1;
  int first = 0;
  if (n == 4) {
    if (!IsNumber(a[0])) return;
    start = WholeEven(a[0].Number());
    first = 1;
  }
  if (!IsString(a[first]) || !IsString(a[first + 1])) return;
  static const ArgumentSource kNoSource;
  // The size argument follows the text and the pattern, so it is at index 2, or at 3 when a start
  // comes first. What matters is where it came from, not its value, hence the look into sources;
  // without sources an empty default entry goes through the same check.
  const ArgumentSource& size = sources != nullptr ? (*sources)[size_t(first + 2)] : kNoSource;
  if (!IsSizeVariable(size)) {
    RaiseError("INSTR: the size must be a variable (it gets the length of the match)");
    return;
  }
  if (start < 1) start = 1;
  int64_t length = 0;
  // The search returns the position and fills length. A pattern it cannot use is reported through
  // ErrorPending, so neither the size variable nor the result is touched after a fault.
  int64_t position = RegexSearch(a[first].Str(), a[first + 1].Str(), start, length);
  if (ErrorPending) return;
  // A size variable that did not exist yet is made, as an assignment would.
  if (VarRef target = RefindVariable(size.SourceScope, size.SourceName)) {
    ValueRecord matched;
    MakeIntegerValue(matched, length);
    AssignVariable(target, matched);
  }
  // Making or assigning the size variable can raise an error too, and then the call gives no
  // position.
  if (ErrorPending) return;
  MakeNumberValue(result, double(position));
}

void TrimFunction(std::vector<ValueRecord>& a, int n, ValueRecord& result) {
  // The defaults are a space as the character to trim and the left side as the place.
  Text chars = n >= 2 ? a[1].Str() : Text(u" ");
  Text where = u"L";
  if (n == 3) {
    // The shape check covers the first two arguments only, so the kind of the third is tested
    // before its text is read.
    if (a[2].Kind() != 1) {
      RaiseError("TRIM$: where must be \"L\", \"R\" or \"B\"");
      return;
    }
    Text w = TrimSpaces(a[2].Str());
    where = w.empty() ? Text() : Text(1, UpperChar(w[0]));
    // Only the first letter counts, in either case: "both" becomes B and is accepted. A blank text
    // leaves where empty and is refused here.
    if (where != u"L"sv && where != u"R"sv && where != u"B"sv) {
      RaiseError("TRIM$: where must be L, R or B");
      return;
    }
  }
  // TrimChars treats chars as a set of characters, not as a word to remove.
  SetStringResult(result, TrimChars(a[0].Str(), chars, where));
}

// In the order of ApplyNumberFunction's cases; those with an integer form first.
constexpr std::u16string_view kNumberFunctions[] = {u"ABS", u"INT", u"FIX", u"CINT", u"SGN", u"SQR",
                                                u"SIN", u"COS", u"TAN", u"ATN",  u"ACOS", u"ASIN",
                                                u"EXP", u"LOG", u"RAD", u"DEG"};
// The first five names, ABS to SGN, numbers 0 to 4. A new function with an integer form must go
// among them, with this count, the cases of ApplyNumberFunction and the numbers in kCoreBuiltins
// moved to match.
constexpr int kWholeFormFunctions = 5;

}  // namespace

// The position in kNumberFunctions is the number the other functions here take, so a caller can
// look a name up once and then work by number. The comparison is exact, and -1 stands for a name
// not in the list.
int NumberFunctionIndex(const Text& name) {
  for (int k = 0; k < int(std::size(kNumberFunctions)); ++k)
    if (name == kNumberFunctions[k]) return k;
  return -1;
}

// The -1 of NumberFunctionIndex may be passed straight in and gives false.
bool NumberFunctionHasWholeForm(int index) { return index >= 0 && index < kWholeFormFunctions; }

// The sign matches the result of CompareNumbers that makes a later argument win, as in
// BestFunction; 0 means the name is neither of the two.
int BestFunctionOrder(const Text& name) { return name == u"MAX"sv ? 1 : name == u"MIN"sv ? -1 : 0; }

// When the answer is false, value is left as it was.
bool NumberConstantFunction(const Text& name, double& value) {
  if (name != u"PI"sv) return false;
  value = kPi;
  return true;
}

// Read at each call, so a change counts from the next one. It converts what SIN, COS and TAN take
// and what ATN, ACOS, ASIN and ATAN2 give; RAD and DEG convert regardless of it.
bool OptionAngleDegrees = false;

namespace {

// An angle a program gives, in radians.
double AngleIn(double x) { return OptionAngleDegrees ? x * kPi / 180 : x; }

}  // namespace

// With degrees on, ATN(1) comes out as 45 instead of about 0.785.
double AngleOut(double x) { return OptionAngleDegrees ? x * 180 / kPi : x; }

// A value outside a function's domain raises an error and still returns 0, so the caller must look
// at ErrorPending before using the result. The case numbers are positions in kNumberFunctions.
double ApplyNumberFunction(int index, double x) {
  switch (index) {
    // The next four differ on negatives and halves: for -2.5, INT gives -3, FIX -2 and CINT -3.
    // CINT of 2.5 is 3, whereas positions and counts elsewhere in these functions round 2.5 to 2.
    case 0: return std::fabs(x);
    case 1: return std::floor(x);
    case 2: return std::trunc(x);
    case 3: return std::round(x);  // halves away from zero
    case 4: return x > 0 ? 1 : x < 0 ? -1 : 0;
    case 5:
      if (x < 0) OutOfBounds();
      return x < 0 ? 0 : std::sqrt(x);
    case 6: return std::sin(AngleIn(x));
    case 7: return std::cos(AngleIn(x));
    case 8: return std::tan(AngleIn(x));
    case 9: return AngleOut(std::atan(x));
    case 10:
    case 11:
      if (x < -1 || x > 1) {
        OutOfBounds();
        return 0;
      }
      return AngleOut(index == 10 ? std::acos(x) : std::asin(x));
    case 12: return std::exp(x);
    case 13:
      // Written as "not above zero" so that a NaN is refused along with zero and negative numbers.
      if (!(x > 0)) {
        OutOfBounds();
        return 0;
      }
      return std::log(x);
    case 14: return x * kPi / 180;
    case 15: return x * 180 / kPi;
    default: return 0;
  }
}

// For "xxaxx", "x" and "B", from stops at 2 and to at 3, leaving "a". The second loop stops at
// from, so a text made up of the given characters gives an empty string. A where other than L, R
// or B trims nothing.
Text TrimChars(const Text& text, const Text& chars, const Text& where) {
  if (chars.empty()) return text;
  size_t from = 0, to = text.size();
  if (where == u"L"sv || where == u"B"sv)
    while (from < to && chars.find(text[from]) != Text::npos) ++from;
  if (where == u"R"sv || where == u"B"sv)
    while (to > from && chars.find(text[to - 1]) != Text::npos) --to;
  return text.substr(from, to - from);
}

// Fields count from 1 and come back without surrounding spaces. For a,"b,c",d with a comma as
// delimiter and the double quote as quote, field 2 is b,c. An n below 1 or past the last field
// gives an empty text, since counter starts at 1 and only grows.
Text FieldFunction(const Text& text, int64_t n, const Text& delimiters, const Text& quotes) {
  int64_t counter = 1;
  Text field;
  bool inQuotes = false;
  for (char16_t c : text) {
    // Any character of quotes switches the state, so one kind may close what another opened. The
    // quote itself is dropped from the field. Testing it before the delimiters makes a character
    // found in both sets act as a quote.
    if (!quotes.empty() && quotes.find(c) != Text::npos) {
      inQuotes = !inQuotes;
      continue;
    }
    if (!inQuotes && !delimiters.empty() && delimiters.find(c) != Text::npos) {
      // The wanted field ends at this delimiter, so the rest of the text need not be read.
      if (counter == n) return TrimSpaces(field);
      ++counter;
      field.clear();
      continue;
    }
    field += c;
  }
  // The last field has no delimiter after it and is still in hand when the loop ends. Without
  // delimiters the whole text is field 1.
  return counter == n ? TrimSpaces(field) : Text();
}

namespace {

// VAL of a short number, read without the copies of the general reading: a
// text that is, between spaces, a sign and at most 17 digits with no point
// or exponent after them (they always fit in 64 bits) gives that integer;
// one with a point and at most 15 digits in all and nothing after them
// ("1234.5", " -0.25 ") gives a float: its digits are a whole number below
// 2^53 and its scale an exact power of ten, so one division gives the
// correctly rounded float the general reading gives. False, nothing set,
// for any other text.
bool ShortNumberVal(TextView text, ValueRecord& out) {
  size_t k = 0, end = text.size();
  while (k < end && text[k] == u' ') ++k;
  while (end > k && text[end - 1] == u' ') --end;
  const bool negative = k < end && text[k] == u'-';
  if (k < end && (text[k] == u'+' || text[k] == u'-')) ++k;
  // Digits are counted from here, after the sign, so leading zeros count towards the limits.
  const size_t first = k;
  int64_t value = 0;
  while (k < end && k - first < 18 && text[k] >= u'0' && text[k] <= u'9') value = value * 10 + (text[k++] - u'0');
  const size_t whole = k - first;
  // The loop above reads up to 18 digits just to notice an eighteenth; such a text goes to the
  // general reading, which checks for overflow.
  if (whole == 18) return false;
  if (k < end && text[k] == u'.') {
    size_t scale = 0;
    for (++k; k < end && text[k] >= u'0' && text[k] <= u'9'; ++k, ++scale) {
      // Tested before the digit is added, so whole and scale together reach 15 at most and scale
      // stays inside kPowers, whose last index is 15.
      if (whole + scale >= 15) return false;
      value = value * 10 + (text[k] - u'0');
    }
    // Trailing text, a point without digits, or 16 or 17 digits before the point are left to the
    // general reading.
    if (k != end || whole + scale == 0 || whole > 15) return false;
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // "1234.5" arrives here as value 12345 and scale 1, giving 12345 / 10. The sign is applied to
    // the float afterwards, so "-0.0" keeps its negative zero.
    const double number = double(value) / kPowers[scale];
    out.SetFloat(negative ? -number : number);
    return true;
  }
  if (whole == 0) return false;
  // An exponent mark or a further digit could change the number, so the general reading decides.
  // Other trailing text does not matter: "12abc" gives 12 here.
  if (k < end && (text[k] == u'E' || text[k] == u'e' || (text[k] >= u'0' && text[k] <= u'9'))) return false;
  out.SetInteger(negative ? -value : value);
  return true;
}

}  // namespace

// Text that does not start with a number is no error: it gives the integer 0. The short reading is
// tried first and must agree with the general one below, so a change to either has to be made in
// both.
void ValOfText(const Text& text, ValueRecord& out) {
  if (ShortNumberVal(text, out)) return;
  Text trimmed = TrimSpaces(text);
  Text upper = UpperCase(trimmed);
  if (upper.size() >= 2 && upper[0] == u'&' && (upper[1] == u'H' || upper[1] == u'B' || upper[1] == u'O')) {
    int base = upper[1] == u'H' ? 16 : upper[1] == u'B' ? 2 : 8;
    uint64_t v = 0;
    for (size_t k = 2; k < upper.size(); ++k) {
      char16_t c = upper[k];
      int digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : 99;
      // Reading stops at the first character that is no digit of the base: "&B102" gives 2, from
      // "10", and "&H" alone gives 0.
      if (digit >= base) break;
      v = v * uint64_t(base) + uint64_t(digit);
    }
    // The bits are taken as a signed number, so sixteen F digits after "&H" give -1.
    out.SetInteger(int64_t(v));
    return;
  }
  // The longest leading decimal number: sign, digits, point, digits, exponent.
  std::string number;
  size_t k = 0;
  auto digits = [&] {
    size_t begin = k;
    while (k < trimmed.size() && trimmed[k] >= u'0' && trimmed[k] <= u'9') number += char(trimmed[k++]);
    return k - begin;
  };
  if (k < trimmed.size() && (trimmed[k] == u'+' || trimmed[k] == u'-')) number += char(trimmed[k++]);
  size_t whole = digits();
  size_t fraction = 0;
  bool point = false;
  if (k < trimmed.size() && trimmed[k] == u'.') {
    number += '.';
    ++k;
    point = true;
    fraction = digits();
  }
  // A lone sign or point is not a number.
  if (whole + fraction == 0) {
    out.SetInteger(0);
    return;
  }
  bool exponent = false;
  if (k < trimmed.size() && (trimmed[k] == u'E' || trimmed[k] == u'e')) {
    size_t mark = k;
    // The mark belongs to the number only if digits follow it. For "12E+" the saved "12" is put
    // back and the result is the integer 12.
    std::string saved = number;
    number += 'e';
    ++k;
    if (k < trimmed.size() && (trimmed[k] == u'+' || trimmed[k] == u'-')) number += char(trimmed[k++]);
    exponent = digits() != 0;
    if (!exponent) {
      number = saved;
      k = mark;
    }
  }
  // Digits alone are an integer while they fit in 64 bits, as in a program.
  if (!point && !exponent) {
    // strtoll sets errno on overflow but does not clear it on success, so an older value would
    // look like a failure here.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(number.c_str(), &end, 10);
    // 9223372036854775808 is one past the largest 64-bit integer, so strtoll reports it and the
    // text is read as a float below.
    if (errno == 0 && end != nullptr && *end == 0) {
      out.SetInteger(v);
      return;
    }
  }
  // Plain strtod follows the program's locale, where the decimal mark may be a comma and "1.5"
  // would stop at 1. This locale is made on first use and kept for the later calls.
  static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
  out.SetFloat(strtod_l(number.c_str(), nullptr, cLocale));
}

namespace {

using Args = std::vector<ValueRecord>;
using Sources = std::vector<ArgumentSource>;

// ABS, INT, FIX, CINT and SGN (by their number) of an integer: the exact integer.
bool WholeNumberFunction(int index, const ValueRecord& v, ValueRecord& result) {
  // False means not handled, with result untouched, and the caller goes on with the float form.
  if (!v.IsInteger() || !NumberFunctionHasWholeForm(index)) return false;
  int64_t whole;
  if (WholeNumberOf(index, v.Integer(), whole)) result.SetInteger(whole);
  else result.SetFloat(-v.Number());
  return true;
}

// A function's body, run once the table's checks of its shape passed.
using Body = void (*)(const Text& name, Args& a, int n, ValueRecord& result, const Sources* sources);

// The handler of one built-in: the argument checks of its shape, then its body.
template <Shape kShape, Body kBody>
void Checked(const Text& name, Args& a, int n, ValueRecord& result, const Sources* sources) {
  // The table pairs a shape with a body, and the body may count on exactly what that shape checks.
  // Giving a name another shape therefore means reading its body again.
  if (CheckArguments(name, kShape, a, n)) kBody(name, a, n, result, sources);
}

// One of the plain functions of one number, by its number in kNumberFunctions.
template <int kIndex>
void NumberFunction(const Text&, Args& a, int, ValueRecord& result, const Sources*) {
  // Integers are tried first because a double holds whole numbers exactly only up to 2^53; ABS of
  // a larger one could otherwise lose its last digits.
  if (WholeNumberFunction(kIndex, a[0], result)) return;
  const double value = ApplyNumberFunction(kIndex, a[0].Number());
  if (!ErrorPending) MakeNumberValue(result, value);
}

void ChrFunction(const Text&, Args& a, int, ValueRecord& result, const Sources*) {
  const int64_t code = WholeEven(a[0].Number());
  // The range is tested after rounding: 255.5 becomes 256 and is refused, while -0.5 becomes 0 and
  // is accepted.
  if (code < 0 || code > 255) {
    OutOfBounds();
    return;
  }
  SetStringResult(result, Text(1, char16_t(code)));
}

void SpaceFunction(const Text&, Args& a, int, ValueRecord& result, const Sources*) {
  // A negative count gives an empty string, not an error.
  const int64_t count = std::max<int64_t>(0, WholeEven(a[0].Number()));
  // Asked before the text is built, so a huge count does not allocate memory first.
  if (!StringLengthAllowed(count)) return;
  SetStringResult(result, Text(size_t(count), u' '));
}

void PiFunction(const Text&, Args&, int, ValueRecord& result, const Sources*) { MakeNumberValue(result, kPi); }

void PosFunction(const Text&, Args&, int, ValueRecord& result, const Sources*) {
  MakeNumberValue(result, double(CursorColumn() + 1));
}

void InkeyFunction(const Text&, Args&, int, ValueRecord& result, const Sources*) {
  Text key;
  // A read takes one character off the front of the queue and does not wait: with nothing queued
  // the result is an empty string and the empty read is counted.
  if (!KeyQueue.empty()) {
    key = KeyQueue.substr(0, 1);
    KeyQueue.erase(0, 1);
  } else {
    ++EmptyKeyReads;
  }
  SetStringResult(result, std::move(key));
}

void RndFunction(const Text&, Args&, int, ValueRecord& result, const Sources*) {
  double r = std::floor(NextRandom() * 2147483647.0);
  // Keeps the result below 1: should NextRandom give 1 itself, the product would be 2147483647 and
  // the quotient exactly 1. The optional argument of RND has no effect.
  if (r > 2147483646.0) r = 2147483646.0;
  MakeNumberValue(result, r / 2147483647.0);
}

// MAX (wanted 1) and MIN (wanted -1): the first argument that no later one beats.
template <int kWanted>
void BestFunction(const Text&, Args& a, int n, ValueRecord& result, const Sources*) {
  // The shape check guarantees at least one argument. Only a strictly better one replaces the
  // choice, so in MAX(2, 7, 7) the first 7 is kept.
  int best = 0;
  for (int k = 1; k < n; ++k)
    if (CompareNumbers(a[k], a[best]) == kWanted) best = k;
  result.CopyNumber(a[best]);
}

void LenFunction(const Text&, Args& a, int, ValueRecord& result, const Sources*) {
  MakeNumberValue(result, double(a[0].Str().size()));
}

void UcaseFunction(const Text&, Args& a, int, ValueRecord& result, const Sources*) {
  SetStringResult(result, UpperCase(a[0].Str()));
}

void LcaseFunction(const Text&, Args& a, int, ValueRecord& result, const Sources*) {
  SetStringResult(result, LowerCase(a[0].Str()));
}

void ValFunction(const Text&, Args& a, int, ValueRecord& result, const Sources*) { ValOfText(a[0].Str(), result); }

void AscFunction(const Text&, Args& a, int, ValueRecord& result, const Sources*) {
  // An empty string has no first character and gives 0, the same as a string starting with
  // character 0.
  MakeNumberValue(result, a[0].Str().empty() ? 0 : double(a[0].Str()[0]));
}

// LEFT$, RIGHT$ and MID$ as the part of their text they give.
template <TextSliceKind kKind>
void SliceFunction(const Text&, Args& a, int n, ValueRecord& result, const Sources*) {
  TextSlice slice;
  // Only MID$ can have a third argument, as the shape of LEFT$ and RIGHT$ demands exactly two, so
  // for those countGiven is false.
  if (!SliceOfText(kKind, a[0].Str(), a[1].Number(), n == 3, n == 3 ? a[2].Number() : 0, slice)) {
    OutOfBounds();
    return;
  }
  SetStringResult(result, a[0].Str().substr(slice.From, slice.Count));
}

void InstrBody(const Text&, Args& a, int n, ValueRecord& result, const Sources* sources) {
  InstrFunction(a, n, result, sources);
}

void StringFunction(const Text&, Args& a, int, ValueRecord& result, const Sources*) {
  const int64_t count = std::max<int64_t>(0, WholeEven(a[0].Number()));
  if (!StringLengthAllowed(count)) return;
  Text out;
  if (a[1].Kind() == 0) {
    // A string holds bytes: a code past 255 is refused, as CHR$ refuses it.
    const int64_t code = WholeEven(a[1].Number());
    if (code < 0 || code > 255) {
      OutOfBounds();
      return;
    }
    out.assign(size_t(count), char16_t(code));
  } else if (!a[1].Str().empty()) {
    // Only the first character is repeated: STRING$(3, "ab") gives "aaa". An empty text leaves the
    // result empty whatever the count.
    out.assign(size_t(count), a[1].Str()[0]);
  }
  SetStringResult(result, std::move(out));
}

void ByteFunction(const Text&, Args& a, int, ValueRecord& result, const Sources*) {
  const Text& s = a[0].Str();
  const int64_t k = WholeEven(a[1].Number());
  // Positions count from 1, and a position outside the text is an error here, unlike in FIELD$,
  // which gives an empty text. BYTE("AB", 2) is 66.
  if (k < 1 || k > int64_t(s.size())) {
    RaiseError(u"BYTE: byte " + IntToText(k) + u" is outside the string");
    return;
  }
  MakeNumberValue(result, double(s[size_t(k - 1)]));
}

void BitFunction(const Text&, Args& a, int, ValueRecord& result, const Sources*) {
  const int64_t bit = WholeEven(a[1].Number());
  // A shift by 64 or more is undefined for a 64-bit value, so the bit must be 0 to 63.
  if (bit < 0 || bit > 63) {
    OutOfBounds();
    return;
  }
  // Taken as unsigned, so bit 63 is the sign bit of a negative number: BIT(-1, 63) is 1. BIT(5, 2)
  // is 1 and BIT(5, 1) is 0.
  const uint64_t v = uint64_t(a[0].Integer());
  MakeIntegerValue(result, int64_t((v >> bit) & 1));
}

void Atan2Function(const Text&, Args& a, int, ValueRecord& result, const Sources*) {
  // The vertical part comes first, as in atan2: ATAN2(1, 0) is a quarter turn, 90 with degrees on.
  MakeNumberValue(result, AngleOut(std::atan2(a[0].Number(), a[1].Number())));
}

void ChoiceFunction(const Text&, Args& a, int, ValueRecord& result, const Sources*) {
  // Both alternatives were evaluated before the call, so an error or side effect in the one not
  // chosen has already happened.
  result = a[0].Number() != 0 ? a[1] : a[2];
}

void FieldBody(const Text&, Args& a, int n, ValueRecord& result, const Sources*) {
  // Without a fourth argument the quote set is empty, and quote characters are ordinary text.
  SetStringResult(result, FieldFunction(a[0].Str(), WholeEven(a[1].Number()), a[2].Str(), n == 4 ? a[3].Str() : Text()));
}

void TrimBody(const Text&, Args& a, int n, ValueRecord& result, const Sources*) { TrimFunction(a, n, result); }

// TAB's check always refuses it outside PRINT.
void NoBody(const Text&, Args&, int, ValueRecord&, const Sources*) {}

// Names are matched exactly, so they stand here in upper case. The number given to NumberFunction
// must be the position of that name in kNumberFunctions; nothing checks that the two agree.
// BuiltinHandlerFor enters the formatting and date names first and keeps the first handler of a
// name, so a name repeated here would have no effect.
constexpr BuiltinEntry kCoreBuiltins[] = {
    {u"PI", &Checked<kNone, PiFunction>},
    {u"INKEY$", &Checked<kNone, InkeyFunction>},
    {u"POS", &Checked<kNone, PosFunction>},
    {u"RND", &Checked<kRnd, RndFunction>},
    {u"MAX", &Checked<kNumbers, BestFunction<1>>},
    {u"MIN", &Checked<kNumbers, BestFunction<-1>>},
    {u"LEN", &Checked<kOneString, LenFunction>},
    {u"UCASE$", &Checked<kOneString, UcaseFunction>},
    {u"LCASE$", &Checked<kOneString, LcaseFunction>},
    {u"VAL", &Checked<kOneString, ValFunction>},
    {u"ASC", &Checked<kOneString, AscFunction>},
    {u"LEFT$", &Checked<kStringNumber, SliceFunction<TextSliceKind::kLeft>>},
    {u"RIGHT$", &Checked<kStringNumber, SliceFunction<TextSliceKind::kRight>>},
    {u"MID$", &Checked<kMid, SliceFunction<TextSliceKind::kMid>>},
    {u"INSTR", &Checked<kInstr, InstrBody>},
    {u"STRING$", &Checked<kStringOf, StringFunction>},
    {u"BYTE", &Checked<kStringNumber, ByteFunction>},
    {u"BIT", &Checked<kTwoNumbers, BitFunction>},
    {u"ATAN2", &Checked<kTwoNumbers, Atan2Function>},
    {u"CHOICE", &Checked<kChoice, ChoiceFunction>},
    {u"FIELD$", &Checked<kField, FieldBody>},
    {u"TRIM$", &Checked<kTrim, TrimBody>},
    {u"TAB", &Checked<kTab, NoBody>},
    {u"CHR$", &Checked<kOneNumber, ChrFunction>},
    {u"SPACE$", &Checked<kOneNumber, SpaceFunction>},
    {u"ABS", &Checked<kOneNumber, NumberFunction<0>>},
    {u"INT", &Checked<kOneNumber, NumberFunction<1>>},
    {u"FIX", &Checked<kOneNumber, NumberFunction<2>>},
    {u"CINT", &Checked<kOneNumber, NumberFunction<3>>},
    {u"SGN", &Checked<kOneNumber, NumberFunction<4>>},
    {u"SQR", &Checked<kOneNumber, NumberFunction<5>>},
    {u"SIN", &Checked<kOneNumber, NumberFunction<6>>},
    {u"COS", &Checked<kOneNumber, NumberFunction<7>>},
    {u"TAN", &Checked<kOneNumber, NumberFunction<8>>},
    {u"ATN", &Checked<kOneNumber, NumberFunction<9>>},
    {u"ACOS", &Checked<kOneNumber, NumberFunction<10>>},
    {u"ASIN", &Checked<kOneNumber, NumberFunction<11>>},
    {u"EXP", &Checked<kOneNumber, NumberFunction<12>>},
    {u"LOG", &Checked<kOneNumber, NumberFunction<13>>},
    {u"RAD", &Checked<kOneNumber, NumberFunction<14>>},
    {u"DEG", &Checked<kOneNumber, NumberFunction<15>>},
};

}  // namespace

// The span points into a table that lasts as long as the program, so callers may keep it.
std::span<const BuiltinEntry> CoreBuiltinEntries() { return kCoreBuiltins; }
