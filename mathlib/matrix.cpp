// Matrices (M_INVERSE, M_TRANSPOSE, M_MULT) and the cell-wise words (C_ADD,
// C_SUB, C_MUL, C_MULT, C_DIV). Matrices are flat lists with the first index
// as the column: element (c, r) sits at c + r * cols.
#include <cmath>
#include <utility>

#include "interp/expressions/command_args.h"
#include "interp/program/parse.h"
#include "mathlib/mathlib.h"

namespace {

// Index of the row from `from` on whose entry in `column` is largest in size;
// on equal sizes the earlier row stays.
int PivotRow(const std::vector<double>& a, int n, int column, int from) {
  int p = from;
  for (int r = from + 1; r < n; ++r)
    if (std::fabs(a[size_t(column + r * n)]) > std::fabs(a[size_t(column + p * n)])) p = r;
  return p;
}

// Exchanges two whole rows, including the columns that elimination has already cleared.
void SwapRows(std::vector<double>& a, int n, int r1, int r2) {
  for (int c = 0; c < n; ++c) std::swap(a[size_t(c + r1 * n)], a[size_t(c + r2 * n)]);
}

}  // namespace

// Reduces the matrix to upper triangular form, overwriting a, and multiplies the pivots. Rows (0,
// 2) and (3, 4) are swapped first, giving pivots 3 and 2 and a result of -6. A stopped run also
// returns 0, so the result alone does not tell it from a singular matrix.
double MatrixDeterminant(std::vector<double>& a, int n, const KeepGoing& keepGoing) {
  double d = 1;
  WorkMeter meter(keepGoing);
  for (int i = 0; i < n; ++i) {
    if (!meter.Check()) return 0;
    int p = PivotRow(a, n, i, i);
    // The pivot row holds the largest entry left in this column, so a 0 here means that nothing
    // below can serve either and the determinant is 0.
    if (a[size_t(i + p * n)] == 0) return 0;
    if (p != i) {
      SwapRows(a, n, i, p);
      // Exchanging two rows changes the sign of the determinant.
      d = -d;
    }
    const double pivot = a[size_t(i + i * n)];
    d *= pivot;
    for (int r = i + 1; r < n; ++r) {
      // The factor must be taken before the inner loop, whose first pass clears the very entry it
      // is read from.
      double f = a[size_t(i + r * n)] / pivot;
      for (int c = i; c < n; ++c) a[size_t(c + r * n)] -= f * a[size_t(c + i * n)];
      if (!meter.Add(uint64_t(n - i))) return 0;
    }
  }
  return d;
}

bool MatrixInverse(const std::vector<double>& values, int n, std::vector<double>& inverse,
                   const KeepGoing& keepGoing) {
  std::vector<double> a = values;
  // The determinant routine destroys its input, so it works on a copy that is filled again before
  // the inversion.
  if (MatrixDeterminant(a, n, keepGoing) == 0) return false;
  a = values;
  std::vector<double> b(size_t(n) * size_t(n), 0.0);
  // b starts as the identity and receives the same row operations as a; once a has become the
  // identity, b holds the inverse.
  for (int c = 0; c < n; ++c) b[size_t(c + c * n)] = 1;
  WorkMeter meter(keepGoing);
  for (int i = 0; i < n; ++i) {
    if (!meter.Check()) return false;
    int p = PivotRow(a, n, i, i);
    if (p != i) {
      SwapRows(a, n, i, p);
      SwapRows(b, n, i, p);
    }
    // Kept in a local because the loop sets the diagonal entry to 1 on the way; dividing by the
    // entry itself would leave the later columns unscaled.
    const double pv = a[size_t(i + i * n)];
    for (int c = 0; c < n; ++c) {
      a[size_t(c + i * n)] /= pv;
      b[size_t(c + i * n)] /= pv;
    }
    // Clears the column above the pivot as well as below it, so no back substitution is needed.
    for (int r = 0; r < n; ++r) {
      if (r == i) continue;
      double f = a[size_t(i + r * n)];
      if (f == 0) continue;
      for (int c = 0; c < n; ++c) {
        a[size_t(c + r * n)] -= f * a[size_t(c + i * n)];
        b[size_t(c + r * n)] -= f * b[size_t(c + i * n)];
      }
      if (!meter.Add(uint64_t(n))) return false;
    }
  }
  // The caller's list is replaced only on success; a singular matrix or a stopped run leaves it
  // untouched.
  inverse = std::move(b);
  return true;
}

void MatrixMultiply(const std::vector<double>& in1, int64_t cols1, int64_t rows1, const std::vector<double>& in2,
                    int64_t cols2, std::vector<double>& out, const KeepGoing& keepGoing) {
  out.assign(size_t(cols2 * rows1), 0.0);
  WorkMeter meter(keepGoing);
  if (!meter.Check()) return;
  for (int64_t r = 0; r < rows1; ++r) {
    for (int64_t c = 0; c < cols2; ++c) {
      double sum = 0;
      // Row r of in1 times column c of in2: the row (1, 2) and the column (3, 4) give 3 + 8 = 11.
      for (int64_t k = 0; k < cols1; ++k) sum += in1[size_t(k + r * cols1)] * in2[size_t(c + k * cols2)];
      out[size_t(c + r * cols2)] = sum;
      // A stop leaves the remaining elements at 0 and nothing is returned to say so, so the caller
      // has to look at ErrorPending.
      if (!meter.Add(uint64_t(cols1) + 1)) return;
    }
  }
}

bool IsMatrixWord(const Text& word) { return word == u"M_INVERSE" || word == u"M_TRANSPOSE" || word == u"M_MULT"; }

bool IsCellWord(const Text& word) {
  return word == u"C_ADD" || word == u"C_SUB" || word == u"C_MUL" || word == u"C_MULT" || word == u"C_DIV";
}

void MatrixCommand(CommandArguments& args, const Text& word) {
  const Text usage = word == u"M_INVERSE"     ? Text(u"Use MATH M_INVERSE array(), inverse()")
                     : word == u"M_TRANSPOSE" ? Text(u"Use MATH M_TRANSPOSE in(), out()")
                                              : Text(u"Use MATH M_MULT in1(), in2(), out()");
  std::vector<double> a;
  ArrayShape sa;
  if (!ReadMathArray(args, a, &sa)) return;
  if (word == u"M_INVERSE") {
    if (sa.Dims != 2 || sa.Cols != sa.Rows) {
      RaiseError("MATH M_INVERSE needs a square 2D matrix");
      return;
    }
    if (!args.ExpectComma(usage)) return;
    std::vector<double> inverse;
    if (!MatrixInverse(a, int(sa.Cols), inverse, WindowServingCheck())) {
      RaiseError("Determinant of the matrix is zero");  // unless stopped: the first error counts
      return;
    }
    GetResultArray(args, inverse, sa.Cols, sa.Rows);
    return;
  }
  if (!args.ExpectComma(usage)) return;
  if (word == u"M_TRANSPOSE") {
    // Element (c, r) moves to (r, c) and the row length becomes sa.Rows. With 3 columns and 2
    // rows, element (2, 0) goes from index 2 to index 0 + 2 * 2 = 4.
    std::vector<double> out(a.size());
    for (int64_t r = 0; r < sa.Rows; ++r)
      for (int64_t c = 0; c < sa.Cols; ++c) out[size_t(r + c * sa.Rows)] = a[size_t(c + r * sa.Cols)];
    GetResultArray(args, out, sa.Rows, sa.Cols);
    return;
  }
  std::vector<double> b;
  ArrayShape sb;
  if (!ReadMathArray(args, b, &sb) || !args.ExpectComma(usage)) return;
  if (sa.Cols != sb.Rows) {
    RaiseError(u"MATH M_MULT: in1() has " + WholeText(sa.Cols) + u" columns but in2() has " + WholeText(sb.Rows) +
               u" rows");
    return;
  }
  std::vector<double> out;
  MatrixMultiply(a, sa.Cols, sa.Rows, b, sb.Cols, out, WindowServingCheck());
  if (ErrorPending) return;
  GetResultArray(args, out, sb.Cols, sa.Rows);
}

void CellCommand(CommandArguments& args, const Text& word) {
  const Text usage = u"Use MATH " + word + u" a(), b(), out()";
  std::vector<double> a, b;
  if (!ReadMathArray(args, a) || !args.ExpectComma(usage) || !ReadMathArray(args, b) || !args.ExpectComma(usage)) return;
  // Only the element counts are compared, so a 2 x 3 and a 3 x 2 array pass and are paired in flat
  // order.
  if (a.size() != b.size()) {
    RaiseError("The arrays must be the same size");
    return;
  }
  for (size_t k = 0; k < a.size(); ++k) {
    if (word == u"C_ADD") {
      a[k] += b[k];
    } else if (word == u"C_SUB") {
      a[k] -= b[k];
    } else if (word == u"C_DIV") {
      // Raised as an error instead of storing an infinity. The results collect in the local list
      // a, so out() has not been written at this point.
      if (b[k] == 0) {
        RaiseError("Divide by zero");
        return;
      }
      a[k] /= b[k];
    } else {
      a[k] *= b[k];
    }
  }
  GetResultArray(args, a, 0, 0);
}
