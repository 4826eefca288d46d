// MATH( ): the function entry and its dispatch, the scalar words, statistics
// over whole arrays, correlation, the chi-square test, threshold crossing and
// the determinant.
#include <algorithm>
#include <cmath>

#include "interp/expressions/corefunc_core.h"
#include "interp/run/exec.h"
#include "interp/values/memory_budget.h"
#include "interp/program/parse.h"
#include "interp/values/variables.h"
#include "mathlib/mathlib.h"
#include "mathlib/services.h"

namespace {

// MathFunction sends these words to StatsWord, where whatever has no branch of its own is worked
// out as DOTPRODUCT. A word added here needs a branch there too.
bool IsStatsWord(const Text& w) {
  return w == u"SUM" || w == u"MEAN" || w == u"MEDIAN" || w == u"MAX" || w == u"MIN" || w == u"SD" ||
         w == u"MAGNITUDE" || w == u"DOTPRODUCT";
}

// Assigns a number to the variable reference at the cursor.
bool AssignToRef(double number) {
  // The reference is parsed before the value is built, and ErrorPending is read again after the
  // store, so a failed assignment also reaches the caller as false.
  VarRef target = ParseVariableRef();
  if (!target || ErrorPending) return false;
  ValueRecord value;
  MakeNumberValue(value, number);
  AssignVariable(target, value);
  return !ErrorPending;
}

// SUM ... DOTPRODUCT over a() [, b() | index].
bool StatsWord(const Text& word, double& out) {
  std::vector<double> a;
  if (!ReadMathArray(a)) return false;
  // Past this point there is at least one element, which the division by n and the start from a[0]
  // below depend on.
  if (a.empty()) {
    RaiseError("The array is empty");
    return false;
  }
  double s = 0;
  for (double v : a) s += v;
  const double n = double(a.size());
  if (word == u"SUM") {
    out = s;
  } else if (word == u"MEAN") {
    out = s / n;
  } else if (word == u"MEDIAN") {
    // The array is handed over, not copied, so a must not be read after this; s and n were taken
    // before.
    out = MedianOf(std::move(a));
  } else if (word == u"MAX" || word == u"MIN") {
    // The strict comparisons keep the first of equal extremes: for 3, 9, 9 MAX stops at index 1,
    // not 2.
    size_t at = 0;
    for (size_t k = 1; k < a.size(); ++k)
      if (word == u"MAX" ? a[k] > a[at] : a[k] < a[at]) at = k;
    out = a[at];
    // An optional variable after the comma receives the position, counted from OptionBase: index 1
    // is stored as 2 when OptionBase is 1.
    if (MatchChar(u',') && !AssignToRef(double(at) + OptionBase)) return false;
  } else if (word == u"SD") {
    out = SampleDeviation(a);
  } else if (word == u"MAGNITUDE") {
    double q = 0;
    for (double v : a) q += v * v;
    out = std::sqrt(q);
  } else {
    // Only DOTPRODUCT gets here, since IsStatsWord admits no other word without a branch above.
    if (!MatchChar(u',')) {
      RaiseError("MATH(DOTPRODUCT a(), b()) needs two arrays");
      return false;
    }
    std::vector<double> b;
    if (!ReadMathArray(b)) return false;
    if (b.size() != a.size()) {
      RaiseError("The two arrays must be the same size");
      return false;
    }
    out = 0;
    for (size_t k = 0; k < a.size(); ++k) out += a[k] * b[k];
  }
  return true;
}

// Correlation indexes b by a's length, so equal sizes are enforced here, before the call.
bool CorrelWord(double& out) {
  std::vector<double> a, b;
  if (!ReadMathArray(a) || !ExpectComma(u"Use MATH(CORREL a(), b())") || !ReadMathArray(b)) return false;
  if (a.size() != b.size() || a.size() < 2) {
    RaiseError("MATH(CORREL): the arrays must be the same size");
    return false;
  }
  out = Correlation(a, b);
  return true;
}

// CHI returns the statistic and CHI_P the probability of one at least that large, with (columns -
// 1) * (rows - 1) degrees of freedom. The 2 x 2 table 10, 20, 20, 10 gives about 6.67 for CHI and
// about 0.0098 for CHI_P.
bool ChiWord(const Text& word, double& out) {
  std::vector<double> t;
  ArrayShape shape;
  if (!ReadMathArray(t, &shape)) return false;
  if (shape.Dims != 2 || shape.Cols < 2 || shape.Rows < 2) {
    RaiseError(u"MATH(" + word + u") needs a 2D array of at least 2 x 2");
    return false;
  }
  double chi = 0;
  if (!ChiSquare(t, shape.Cols, shape.Rows, chi)) {
    RaiseError(u"MATH(" + word + u"): the table is empty");
    return false;
  }
  out = word == u"CHI" ? chi : IncompleteGamma(double((shape.Cols - 1) * (shape.Rows - 1)) / 2, chi / 2);
  return true;
}

bool CrossingWord(double& out) {
  std::vector<double> a;
  if (!ReadMathArray(a)) return false;
  double level = 0;
  int64_t direction = 1;
  if (MatchChar(u',')) {
    // The level may be left out while a direction is given, as in a(), , -1; it then stays 0.
    if (PeekCode() != u',' && !ReadMathNumber(level)) return false;
    if (MatchChar(u',') && !ReadMathRounded(direction)) return false;
  }
  if (direction != 1 && direction != -1) {
    RaiseError("MATH(CROSSING): direction must be 1 or -1");
    return false;
  }
  // Stays -1 when no crossing is found, which can't be mistaken for a position.
  out = -1;
  for (size_t i = 1; i < a.size(); ++i) {
    // The earlier element must lie strictly beyond the level, while the later one may just reach
    // it. Rising through 0, the values -2, 0, 3 cross at index 1, but 0, 3 do not cross at all
    // because they start on the level.
    bool crossed = direction == 1 ? a[i - 1] < level && a[i] >= level : a[i - 1] > level && a[i] <= level;
    if (crossed) {
      out = double(i) + OptionBase;
      break;
    }
  }
  return true;
}

bool DeterminantWord(double& out) {
  std::vector<double> m;
  ArrayShape shape;
  if (!ReadMathArray(m, &shape)) return false;
  if (shape.Dims != 2 || shape.Cols != shape.Rows) {
    RaiseError("MATH(M_DETERMINANT) needs a square 2D matrix");
    return false;
  }
  out = MatrixDeterminant(m, int(shape.Cols), WindowServingCheck());
  // A number from the calculation counts only if no error is pending after it.
  return !ErrorPending;
}

}  // namespace

// The middle values are found by selection, in time linear in the count
// (a full sort of millions would run for seconds without checking in).
double MedianOf(std::vector<double> values) {
  // The values arrive as the function's own copy, because the selection below reorders them.
  const size_t n = values.size();
  if (n == 0) return 0;
  const auto middle = values.begin() + std::ptrdiff_t(n / 2);
  // Afterwards nothing before middle is greater than *middle, so for an even count the other
  // middle value is the largest of that lower part. For 7, 1, 5, 3 these are 5 and 3, and the
  // median is 4.
  std::nth_element(values.begin(), middle, values.end());
  if (n % 2) return *middle;
  return (*std::max_element(values.begin(), middle) + *middle) / 2;
}

// Divides by n - 1, so fewer than two values return 0 instead of dividing by zero. For 2, 4, 6 the
// mean is 4, the squares add up to 8, and the result is 2.
double SampleDeviation(const std::vector<double>& values) {
  const size_t n = values.size();
  if (n < 2) return 0;
  double s = 0;
  for (double v : values) s += v;
  const double mean = s / double(n);
  double q = 0;
  for (double v : values) q += (v - mean) * (v - mean);
  return std::sqrt(q / double(n - 1));
}

// Pearson's coefficient, from deviations about the two means. b must be at least as long as a.
double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const double n = double(a.size());
  double ma = 0, mb = 0;
  for (size_t k = 0; k < a.size(); ++k) {
    ma += a[k];
    mb += b[k];
  }
  ma /= n;
  mb /= n;
  double sab = 0, saa = 0, sbb = 0;
  for (size_t k = 0; k < a.size(); ++k) {
    sab += (a[k] - ma) * (b[k] - mb);
    saa += (a[k] - ma) * (a[k] - ma);
    sbb += (b[k] - mb) * (b[k] - mb);
  }
  // An array whose values do not vary has no defined correlation; 0 is returned instead of
  // dividing by zero.
  return saa == 0 || sbb == 0 ? 0 : sab / std::sqrt(saa * sbb);
}

// The table is laid out with the column running fastest, at c + r * cols. A zero total returns
// false and leaves chi as it was.
bool ChiSquare(const std::vector<double>& table, int64_t cols, int64_t rows, double& chi) {
  std::vector<double> rowSum(size_t(rows), 0.0), colSum(size_t(cols), 0.0);
  double total = 0;
  for (int64_t r = 0; r < rows; ++r)
    for (int64_t c = 0; c < cols; ++c) {
      double v = table[size_t(c + r * cols)];
      rowSum[size_t(r)] += v;
      colSum[size_t(c)] += v;
      total += v;
    }
  if (total == 0) return false;
  chi = 0;
  for (int64_t r = 0; r < rows; ++r)
    for (int64_t c = 0; c < cols; ++c) {
      // The count expected if rows and columns were independent: row sum 30, column sum 30 and
      // total 60 give 15.
      double e = rowSum[size_t(r)] * colSum[size_t(c)] / total;
      // A row or column that adds up to 0 expects 0 in its cells, and these are skipped to avoid
      // dividing by it.
      if (e > 0) {
        double d = table[size_t(c + r * cols)] - e;
        chi += d * d / e;
      }
    }
  return true;
}

// Lanczos approximation of the logarithm of the gamma function, for x above 0. Staying in
// logarithms lets IncompleteGamma combine large terms before it takes the exponential.
double LogGamma(double x) {
  static const double kCoefficients[6] = {76.18009172947146,     -86.50532032941678,    24.01409824083091,
                                          -1.231739572450155,    0.0012086509738661792, -5.395239384953e-06};
  double t = x + 5.5;
  t -= (x + 0.5) * std::log(t);
  double ser = 1.000000000190015, y = x;
  for (double c : kCoefficients) ser += c / ++y;
  return -t + std::log(2.5066282746310007 * ser / x);
}

// The upper regularised incomplete gamma function, falling from 1 at x = 0 towards 0. Below a + 1
// a series gives the lower part, which is taken from 1; from there on a continued fraction gives
// the upper part directly. Each is used where it converges quickly, and both stop after 500 steps
// at the latest.
double IncompleteGamma(double a, double x) {
  if (x <= 0) return 1;
  const double front = std::exp(-x + a * std::log(x) - LogGamma(a));
  if (x < a + 1) {
    double ap = a, sum = 1 / a, del = sum;
    for (int i = 0; i < 500; ++i) {
      ap += 1;
      del *= x / ap;
      sum += del;
      if (std::fabs(del) < std::fabs(sum) * 1e-12) break;
    }
    return 1 - sum * front;
  }
  // Evaluated by Lentz's method: the huge c stands in for an infinite start, and the 1e-300 floors
  // keep d and c from becoming zero divisors. With a = 1 and x = 2, h stays 0.5 and front is 2 *
  // exp(-2), giving exp(-2), about 0.135.
  double b = x + 1 - a, c = 1e300, d = 1 / b, h = d;
  for (int i = 1; i <= 500; ++i) {
    double an = -i * (i - a);
    b += 2;
    d = an * d + b;
    if (std::fabs(d) < 1e-300) d = 1e-300;
    c = b + an / c;
    if (std::fabs(c) < 1e-300) c = 1e-300;
    d = 1 / d;
    double del = d * c;
    h *= del;
    if (std::fabs(del - 1) < 1e-12) break;
  }
  return front * h;
}

// 0 is a real answer (RAND), so callers must test for >= 0, not for non-zero.
int MathScalarArity(const Text& word) {
  if (word == u"RAND") return 0;
  if (word == u"LOG10" || word == u"COSH" || word == u"SINH" || word == u"TANH") return 1;
  if (word == u"ATAN3") return 2;
  return -1;
}

void MathScalarOf(const Text& word, const double* args, ValueRecord& result) {
  double out = 0;
  // Read before the word is looked at, so args must point to at least one number even for RAND.
  const double x = args[0];
  if (word == u"RAND") {
    out = std::floor(NextRandom() * 2147483647.0) / 2147483647.0;
  } else if (word == u"ATAN3") {
    out = AngleOut(std::atan2(args[0], args[1]));
  } else if (word == u"LOG10") {
    if (x <= 0) {
      RaiseError("Number out of bounds");
      return;
    }
    out = std::log10(x);
  } else if (word == u"COSH") {
    out = std::cosh(x);
  } else if (word == u"SINH") {
    out = std::sinh(x);
  } else {
    // Whatever was not matched above is taken as TANH, so the word must already have passed
    // MathScalarArity.
    out = std::tanh(x);
  }
  MakeNumberValue(result, out);
}

// Tries the scalar words, then the array statistics, and leaves the rest to MathFunctionTail. The
// closing bracket is checked here on each route, after the result is set.
void MathFunction(ValueRecord& result) {
  const ScratchScope scratch;
  if (!MatchToken(u"(")) {
    RaiseError("Expected (");
    return;
  }
  Text word = ReadName();
  double out = 0;
  bool done = false;
  if (const int arity = MathScalarArity(word); arity >= 0) {
    // (ATAN3's numbers are read as the other scalar words' are)
    double args[2] = {0, 0};
    for (int k = 0; k < arity; ++k) {
      if (k > 0 && !ExpectComma(u"Use MATH(ATAN3 y, x)")) return;
      if (!ReadMathNumber(args[k])) return;
    }
    // Built aside, so an error such as LOG10 of 0 leaves result untouched.
    ValueRecord value;
    MathScalarOf(word, args, value);
    if (ErrorPending) return;
    result = std::move(value);
    if (!MatchChar(u')')) RaiseError("Expected )");
    return;
  } else if (IsStatsWord(word)) {
    done = StatsWord(word, out);
  } else {
    MathFunctionTail(word, result);
    if (!ErrorPending && !MatchChar(u')')) RaiseError("Expected )");
    return;
  }
  if (!done || ErrorPending) return;
  MakeNumberValue(result, out);
  if (!MatchChar(u')')) RaiseError("Expected )");
}

// The CRC, BASE64 and PID functions are handed result itself and return at once; the other words
// fill out, which becomes the result at the end. The closing bracket is left to MathFunction.
void MathFunctionTail(const Text& word, ValueRecord& result) {
  double out = 0;
  bool done = false;
  // A bare CRC is too short to match and ends in the unknown word error.
  if (word.size() > 3 && word.compare(0, 3, u"CRC") == 0) {
    MathCrcFunction(word, result);
    return;
  } else if (word == u"CORREL") {
    done = CorrelWord(out);
  } else if (word == u"CHI" || word == u"CHI_P") {
    done = ChiWord(word, out);
  } else if (word == u"CROSSING") {
    done = CrossingWord(out);
  } else if (word == u"M_DETERMINANT") {
    done = DeterminantWord(out);
  } else if (word == u"BASE64") {
    MathBase64Function(result);
    return;
  } else if (word == u"PID") {
    MathPidFunction(result);
    return;
  } else {
    RaiseError(u"MATH(" + word + u") is not a MATH function Vantrel knows");
    return;
  }
  if (done && !ErrorPending) MakeNumberValue(result, out);
}
