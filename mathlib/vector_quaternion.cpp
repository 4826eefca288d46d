// Vectors (V_NORMALISE, V_MULT, V_CROSS, V_ROTATE) and quaternions (Q_INVERT,
// Q_VECTOR, Q_CREATE, Q_EULER, Q_MULT, Q_ROTATE). A quaternion is a 5-element
// array w, x, y, z, m: m is a magnitude carried alongside.
#include <cmath>

#include "interp/expressions/command_args.h"
#include "interp/program/parse.h"
#include "mathlib/mathlib.h"

namespace {

// A quaternion argument: exactly 5 elements.
bool CheckQuaternionArg(CommandArguments& a, std::vector<double>& q) {
  if (!ReadMathArray(a, q)) return false;
  if (q.size() != 5) {
    RaiseError("A quaternion is a 5 element array (w, x, y, z, m)");
    return false;
  }
  return true;
}

// A comma is demanded after the last number too, so this suits only numbers that are followed by a
// further argument.
bool ReadNumbers(CommandArguments& a, double* out, int count, const Text& usage) {
  for (int k = 0; k < count; ++k)
    if (!ReadMathNumber(a, out[k]) || !a.ExpectComma(usage)) return false;
  return true;
}

// Turns the points about (x, y). Both results are complete before the first is handed over, so an
// output may name the same array as an input.
void VRotate(CommandArguments& a) {
  const Text usage = u"Use MATH V_ROTATE x, y, angle, xin(), yin(), xout(), yout()";
  double v[3];
  if (!ReadNumbers(a, v, 3, usage)) return;
  std::vector<double> xs, ys;
  if (!ReadMathArray(a, xs) || !a.ExpectComma(usage) || !ReadMathArray(a, ys) || !a.ExpectComma(usage)) return;
  if (xs.size() != ys.size()) {
    RaiseError("xin() and yin() must be the same size");
    return;
  }
  // The angle goes straight to cos and sin, so it counts in radians.
  const double c = std::cos(v[2]), s = std::sin(v[2]);
  std::vector<double> xo(xs.size()), yo(ys.size());
  for (size_t k = 0; k < xs.size(); ++k) {
    // The centre is moved to the origin, the point turned, and the centre added back. Turning (2,
    // 1) about (1, 1) by pi / 2 has dx = 1, dy = 0 and gives (1, 2).
    double dx = xs[k] - v[0], dy = ys[k] - v[1];
    xo[k] = v[0] + dx * c - dy * s;
    yo[k] = v[1] + dx * s + dy * c;
  }
  GetResultArray(a, xo, 0, 0);
  if (ErrorPending || !a.ExpectComma(usage)) return;
  GetResultArray(a, yo, 0, 0);
}

}  // namespace

// Hamilton product, in which order matters: x times y gives z, but y times x gives -z. out must
// not be a or b, since its elements are written while theirs are still being read. The magnitudes
// simply multiply.
void QuatMultiply(const double* a, const double* b, double* out) {
  out[0] = a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3];
  out[1] = a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2];
  out[2] = a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1];
  out[3] = a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0];
  out[4] = a[4] * b[4];
}

// VectorCommand treats a word it has no test for as V_CROSS, so a word added here needs its own
// branch there.
bool IsVectorWord(const Text& word) {
  return word == u"V_NORMALISE" || word == u"V_NORMALIZE" || word == u"V_MULT" || word == u"V_CROSS" ||
         word == u"V_ROTATE";
}

// Likewise, QuaternionCommand's last branch takes whatever is left as Q_ROTATE.
bool IsQuaternionWord(const Text& word) {
  return word == u"Q_INVERT" || word == u"Q_VECTOR" || word == u"Q_CREATE" || word == u"Q_EULER" ||
         word == u"Q_MULT" || word == u"Q_ROTATE";
}

void VectorCommand(CommandArguments& args, const Text& word) {
  if (word == u"V_ROTATE") return VRotate(args);
  if (word == u"V_NORMALISE" || word == u"V_NORMALIZE") {
    const Text usage = u"Use MATH V_NORMALISE in(), out()";
    std::vector<double> in;
    if (!ReadMathArray(args, in) || !args.ExpectComma(usage)) return;
    double sum = 0;
    for (double v : in) sum += v * v;
    const double m = std::sqrt(sum);
    // A zero vector has no direction and comes out as zeros, avoiding a division by 0.
    for (double& v : in) v = m == 0 ? 0 : v / m;
    GetResultArray(args, in, 0, 0);
    return;
  }
  if (word == u"V_MULT") {
    const Text usage = u"Use MATH V_MULT matrix(), in(), out()";
    std::vector<double> m, in;
    ArrayShape sm;
    if (!ReadMathArray(args, m, &sm) || !args.ExpectComma(usage) || !ReadMathArray(args, in) || !args.ExpectComma(usage)) return;
    // One vector element is needed per matrix column, and the result has one per row: 2 columns by
    // 3 rows turn 2 elements into 3.
    if (int64_t(in.size()) != sm.Cols) {
      RaiseError(u"MATH V_MULT: the matrix has " + WholeText(sm.Cols) + u" columns but the vector has " +
                 WholeText(int64_t(in.size())) + u" elements");
      return;
    }
    std::vector<double> out(size_t(sm.Rows), 0.0);
    // Columns run fastest in m, so row r starts at r * sm.Cols.
    for (int64_t r = 0; r < sm.Rows; ++r)
      for (int64_t c = 0; c < sm.Cols; ++c) out[size_t(r)] += m[size_t(c + r * sm.Cols)] * in[size_t(c)];
    GetResultArray(args, out, 0, 0);
    return;
  }
  // V_CROSS
  const Text usage = u"Use MATH V_CROSS a(), b(), out()  (3 element vectors)";
  std::vector<double> a, b;
  if (!ReadMathArray(args, a) || !args.ExpectComma(usage) || !ReadMathArray(args, b) || !args.ExpectComma(usage)) return;
  if (a.size() != 3 || b.size() != 3) {
    RaiseError(usage);
    return;
  }
  // Right-handed: (1, 0, 0) cross (0, 1, 0) gives (0, 0, 1).
  GetResultArray(args, {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}, 0, 0);
}

// Each branch reads its inputs and fills out; the output array, last in each form, is taken once
// at the end. A branch that fails returns before that, so nothing is stored.
void QuaternionCommand(CommandArguments& args, const Text& word) {
  const Text usage = word == u"Q_INVERT"   ? Text(u"Use MATH Q_INVERT in(), out()")
                     : word == u"Q_VECTOR" ? Text(u"Use MATH Q_VECTOR x, y, z, out()")
                     : word == u"Q_CREATE" ? Text(u"Use MATH Q_CREATE theta, x, y, z, out()")
                     : word == u"Q_EULER"  ? Text(u"Use MATH Q_EULER yaw, pitch, roll, out()")
                     : word == u"Q_MULT"   ? Text(u"Use MATH Q_MULT a(), b(), out()")
                                           : Text(u"Use MATH Q_ROTATE rq(), in(), out()");
  std::vector<double> out(5, 0.0);
  if (word == u"Q_INVERT") {
    std::vector<double> q;
    if (!CheckQuaternionArg(args, q) || !args.ExpectComma(usage)) return;
    // The conjugate, which undoes the rotation when w, x, y, z have unit length; m is carried over
    // unchanged.
    out = {q[0], -q[1], -q[2], -q[3], q[4]};
  } else if (word == u"Q_VECTOR") {
    double v[3];
    if (!ReadNumbers(args, v, 3, usage)) return;
    const double m = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // The direction goes into x, y, z and the length into m: 3, 0, 4 becomes 0, 0.6, 0, 0.8, 5. A
    // zero vector leaves the five zeros out started with.
    if (m != 0) out = {0, v[0] / m, v[1] / m, v[2] / m, m};
  } else if (word == u"Q_CREATE") {
    double v[4];
    if (!ReadNumbers(args, v, 4, usage)) return;
    const double m = std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
    // The axis is divided by its length below, so it may have any length but 0.
    if (m == 0) {
      RaiseError("MATH Q_CREATE: the axis can't be 0, 0, 0");
      return;
    }
    // A quaternion holds half the angle, because Q_ROTATE applies it twice, once from each side.
    const double s = std::sin(v[0] / 2);
    out = {std::cos(v[0] / 2), s * v[1] / m, s * v[2] / m, s * v[3] / m, 1};
  } else if (word == u"Q_EULER") {
    double v[3];
    if (!ReadNumbers(args, v, 3, usage)) return;
    const double cy = std::cos(v[0] / 2), sy = std::sin(v[0] / 2), cp = std::cos(v[1] / 2), sp = std::sin(v[1] / 2),
                 cr = std::cos(v[2] / 2), sr = std::sin(v[2] / 2);
    // Roll about x is applied first, then pitch about y, then yaw about z. With yaw alone this
    // reduces to cos(yaw / 2), 0, 0, sin(yaw / 2).
    out = {cr * cp * cy + sr * sp * sy, sr * cp * cy - cr * sp * sy, cr * sp * cy + sr * cp * sy,
           cr * cp * sy - sr * sp * cy, 1};
  } else if (word == u"Q_MULT") {
    std::vector<double> a, b;
    if (!CheckQuaternionArg(args, a) || !args.ExpectComma(usage) || !CheckQuaternionArg(args, b) || !args.ExpectComma(usage)) return;
    QuatMultiply(a.data(), b.data(), out.data());
  } else {  // Q_ROTATE
    // A comma directly after the word is accepted and skipped.
    args.MatchComma();
    std::vector<double> rq, in;
    if (!CheckQuaternionArg(args, rq) || !args.ExpectComma(usage) || !CheckQuaternionArg(args, in) || !args.ExpectComma(usage)) return;
    // The rotated quaternion keeps the m of in(); rq's own m has no effect on the result.
    const double keptM = in[4];
    rq[4] = 1;
    in[4] = 1;
    double t[5], conj[5] = {rq[0], -rq[1], -rq[2], -rq[3], rq[4]};
    // Forms rq * in * conjugate of rq, through t because QuatMultiply can't write over its inputs.
    // A quarter turn about z (0.7071, 0, 0, 0.7071) takes the direction (1, 0, 0) to (0, 1, 0).
    QuatMultiply(rq.data(), in.data(), t);
    QuatMultiply(t, conj, out.data());
    out[4] = keptM;
  }
  GetResultArray(args, out, 0, 0);
}
