// MATH SENSORFUSION MADGWICK | MAHONY: one step of an attitude filter on
// accelerometer, gyroscope and optional magnetometer readings; the filter's
// quaternion carries over from one statement to the next until a run starts.
#include <chrono>
#include <cmath>

#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "interp/values/variables.h"
#include "mathlib/mathlib.h"

namespace {

// Turns raw sensor readings into an attitude by integrating the gyroscope and pulling the result
// toward measured gravity and, when given, the magnetic field. SensorFusionCommand reads the
// arguments, works out the time since the previous step, runs MadgwickStep or MahonyStep on
// gFusion, and passes the new quaternion through FusionAngles into the program's variables. Both
// filters share gFusion, so a program that switches between them continues from the same attitude.
// ResetFusionState clears the attitude and the step time together, so that the first step of a run
// does not measure its interval from an earlier one.
FusionQuaternion gFusion;
int64_t gLastStepNs = 0;  // 0: no step yet

// Scales v to unit length in place. A zero vector gives false and stays as it was, which tells the
// filters to skip the correction that depends on it.
bool Normalise3(double v[3]) {
  double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (n == 0) return false;
  for (int k = 0; k < 3; ++k) v[k] /= n;
  return true;
}

// The earth's field in the body frame's reference (bx, bz) from the
// magnetometer, shared by both filters.
void ReferenceField(const double q[4], const double m[3], double& bx, double& bz) {
  const double q0q1 = q[0] * q[1], q0q2 = q[0] * q[2], q0q3 = q[0] * q[3], q1q1 = q[1] * q[1], q1q2 = q[1] * q[2],
               q1q3 = q[1] * q[3], q2q2 = q[2] * q[2], q2q3 = q[2] * q[3], q3q3 = q[3] * q[3];
  const double hx = 2 * (m[0] * (0.5 - q2q2 - q3q3) + m[1] * (q1q2 - q0q3) + m[2] * (q1q3 + q0q2));
  const double hy = 2 * (m[0] * (q1q2 + q0q3) + m[1] * (0.5 - q1q1 - q3q3) + m[2] * (q2q3 - q0q1));
  // Folding both horizontal parts into one length drops the field's compass direction. With q =
  // (1, 0, 0, 0) and m = (0, 0.6, 0.8), hx is 0 and hy is 0.6, so bx becomes 0.6 and bz 0.8.
  bx = std::sqrt(hx * hx + hy * hy);
  bz = 2 * (m[0] * (q1q3 - q0q2) + m[1] * (q2q3 + q0q1) + m[2] * (0.5 - q1q1 - q2q2));
}

void NormaliseQuaternion(double q[4]) {
  double n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  // A zero quaternion has no direction to keep, so it becomes the identity rotation instead of
  // being divided by 0.
  if (n == 0) {
    q[0] = 1;
    q[1] = q[2] = q[3] = 0;
    return;
  }
  for (int k = 0; k < 4; ++k) q[k] /= n;
}

}  // namespace

void MadgwickStep(FusionQuaternion& s, const double aIn[3], const double g[3], const double mIn[3], bool useMag,
                  double beta, double dt) {
  double* q = s.Q;
  const double q0 = q[0], q1 = q[1], q2 = q[2], q3 = q[3];
  // Rate of change of the quaternion from the gyroscope alone: half the quaternion product of q
  // and (0, g). The correction below is subtracted from it before the integration.
  double d[4] = {0.5 * (-q1 * g[0] - q2 * g[1] - q3 * g[2]), 0.5 * (q0 * g[0] + q2 * g[2] - q3 * g[1]),
                 0.5 * (q0 * g[1] - q1 * g[2] + q3 * g[0]), 0.5 * (q0 * g[2] + q1 * g[1] - q2 * g[0])};
  double a[3] = {aIn[0], aIn[1], aIn[2]}, m[3] = {mIn[0], mIn[1], mIn[2]};
  if (useMag && m[0] == 0 && m[1] == 0 && m[2] == 0) useMag = false;
  // Without a usable accelerometer reading the whole correction is skipped, the magnetometer's
  // part included, and the step integrates the gyroscope only.
  if (Normalise3(a)) {
    const double q0q0 = q0 * q0, q1q1 = q1 * q1, q2q2 = q2 * q2, q3q3 = q3 * q3;
    double sg[4];
    if (useMag && Normalise3(m)) {
      double bx = 0, bz = 0;
      ReferenceField(q, m, bx, bz);
      const double q0q1 = q0 * q1, q0q2 = q0 * q2, q0q3 = q0 * q3, q1q2 = q1 * q2, q1q3 = q1 * q3, q2q3 = q2 * q3;
      // f1 to f3 are the gaps between the gravity direction that q predicts and the measured one;
      // sg collects the gradient of the squared error.
      const double f1 = 2 * (q1q3 - q0q2) - a[0], f2 = 2 * (q0q1 + q2q3) - a[1], f3 = 2 * (0.5 - q1q1 - q2q2) - a[2];
      const double f4 = bx * (0.5 - q2q2 - q3q3) + bz * (q1q3 - q0q2) - m[0];
      const double f5 = bx * (q1q2 - q0q3) + bz * (q0q1 + q2q3) - m[1];
      const double f6 = bx * (q0q2 + q1q3) + bz * (0.5 - q1q1 - q2q2) - m[2];
      sg[0] = -2 * q2 * f1 + 2 * q1 * f2 - bz * q2 * f4 + (-bx * q3 + bz * q1) * f5 + bx * q2 * f6;
      sg[1] = 2 * q3 * f1 + 2 * q0 * f2 - 4 * q1 * f3 + bz * q3 * f4 + (bx * q2 + bz * q0) * f5 +
              (bx * q3 - 2 * bz * q1) * f6;
      sg[2] = -2 * q0 * f1 + 2 * q3 * f2 - 4 * q2 * f3 + (-2 * bx * q2 - bz * q0) * f4 + (bx * q1 + bz * q3) * f5 +
              (bx * q0 - 2 * bz * q2) * f6;
      sg[3] = 2 * q1 * f1 + 2 * q2 * f2 + (-2 * bx * q3 + bz * q1) * f4 + (-bx * q0 + bz * q2) * f5 + bx * q1 * f6;
    } else {
      // The same gravity gradient without the field terms, multiplied out. The products of q1, q2
      // and q3 in sg[0], for example, cancel between f1 and f2.
      sg[0] = 4 * q0 * q2q2 + 2 * q2 * a[0] + 4 * q0 * q1q1 - 2 * q1 * a[1];
      sg[1] = 4 * q1 * q3q3 - 2 * q3 * a[0] + 4 * q0q0 * q1 - 2 * q0 * a[1] - 4 * q1 + 8 * q1 * q1q1 + 8 * q1 * q2q2 +
              4 * q1 * a[2];
      sg[2] = 4 * q0q0 * q2 + 2 * q0 * a[0] + 4 * q2 * q3q3 - 2 * q3 * a[1] - 4 * q2 + 8 * q2 * q1q1 + 8 * q2 * q2q2 +
              4 * q2 * a[2];
      sg[3] = 4 * q1q1 * q3 - 2 * q1 * a[0] + 4 * q2q2 * q3 - 2 * q2 * a[1];
    }
    const double n = std::sqrt(sg[0] * sg[0] + sg[1] * sg[1] + sg[2] * sg[2] + sg[3] * sg[3]);
    // Only the direction of the gradient counts, so beta alone sets the correction speed. A
    // perfect match, such as q = (1, 0, 0, 0) with a = (0, 0, 1), has a zero gradient; dividing by
    // it would put NaN into the stored quaternion.
    if (n > 0)
      for (int k = 0; k < 4; ++k) d[k] -= beta * sg[k] / n;
  }
  for (int k = 0; k < 4; ++k) q[k] += d[k] * dt;
  NormaliseQuaternion(q);
}

void MahonyStep(FusionQuaternion& s, const double aIn[3], const double gIn[3], const double mIn[3], bool useMag,
                double kp, double ki, double dt) {
  double* q = s.Q;
  double g[3] = {gIn[0], gIn[1], gIn[2]}, a[3] = {aIn[0], aIn[1], aIn[2]}, m[3] = {mIn[0], mIn[1], mIn[2]};
  if (useMag && m[0] == 0 && m[1] == 0 && m[2] == 0) useMag = false;
  if (Normalise3(a)) {
    // Half of the gravity direction that q predicts: (0, 0, 0.5) for the identity. The factors of
    // 2 on kp and ki below make up for the half.
    const double vx = q[1] * q[3] - q[0] * q[2], vy = q[0] * q[1] + q[2] * q[3],
                 vz = q[0] * q[0] + q[3] * q[3] - 0.5;
    // Cross product of measured and predicted gravity: zero when they are parallel, otherwise the
    // axis about which to turn the estimate.
    double e[3] = {a[1] * vz - a[2] * vy, a[2] * vx - a[0] * vz, a[0] * vy - a[1] * vx};
    if (useMag && Normalise3(m)) {
      double bx = 0, bz = 0;
      ReferenceField(q, m, bx, bz);
      const double q0q1 = q[0] * q[1], q0q2 = q[0] * q[2], q0q3 = q[0] * q[3], q1q1 = q[1] * q[1],
                   q1q2 = q[1] * q[2], q1q3 = q[1] * q[3], q2q2 = q[2] * q[2], q2q3 = q[2] * q[3],
                   q3q3 = q[3] * q[3];
      const double wx = bx * (0.5 - q2q2 - q3q3) + bz * (q1q3 - q0q2);
      const double wy = bx * (q1q2 - q0q3) + bz * (q0q1 + q2q3);
      const double wz = bx * (q0q2 + q1q3) + bz * (0.5 - q1q1 - q2q2);
      e[0] += m[1] * wz - m[2] * wy;
      e[1] += m[2] * wx - m[0] * wz;
      e[2] += m[0] * wy - m[1] * wx;
    }
    for (int k = 0; k < 3; ++k) {
      // The integral learns a steady gyroscope bias over many steps. With ki at 0 it is cleared,
      // so an old bias does not return when ki is switched on later.
      if (ki > 0) {
        s.Integral[k] += 2 * ki * e[k] * dt;
        g[k] += s.Integral[k];
      } else {
        s.Integral[k] = 0;
      }
      g[k] += 2 * kp * e[k];
    }
  }
  for (double& v : g) v *= 0.5 * dt;
  // The first three components are overwritten while later lines still need their old values. q[3]
  // needs no copy because it changes last.
  const double qa = q[0], qb = q[1], qc = q[2];
  q[0] += -qb * g[0] - qc * g[1] - q[3] * g[2];
  q[1] += qa * g[0] + qc * g[2] - q[3] * g[1];
  q[2] += qa * g[1] - qb * g[2] + q[3] * g[0];
  q[3] += qa * g[2] + qb * g[1] - qc * g[0];
  NormaliseQuaternion(q);
}

void FusionAngles(const FusionQuaternion& s, double& pitch, double& roll, double& yaw) {
  const double* q = s.Q;
  const double toDegrees = 57.29577951308232;
  double sp = 2 * (q[1] * q[3] - q[0] * q[2]);
  // Rounding can push sp slightly beyond 1 in size, where asin gives NaN.
  sp = sp < -1 ? -1 : sp > 1 ? 1 : sp;
  pitch = -std::asin(sp) * toDegrees;
  roll = std::atan2(2 * (q[0] * q[1] + q[2] * q[3]), q[0] * q[0] - q[1] * q[1] - q[2] * q[2] + q[3] * q[3]) *
         toDegrees;
  yaw = std::atan2(2 * (q[1] * q[2] + q[0] * q[3]), q[0] * q[0] + q[1] * q[1] - q[2] * q[2] - q[3] * q[3]) *
        toDegrees;
}

void SensorFusionCommand() {
  const Text usage =
      u"Use MATH SENSORFUSION MAHONY | MADGWICK ax, ay, az, gx, gy, gz, [mx, my, mz,] pitch, roll, yaw [, p1 [, p2]]";
  const bool madgwick = MatchKeyword(u"MADGWICK");
  if (!madgwick && !MatchKeyword(u"MAHONY")) {
    RaiseError(usage);
    return;
  }
  std::vector<Text> parts;
  SplitArguments(RestOfStatement(), parts);
  const int count = int(parts.size());
  if (count < 9 || count > 14) {
    RaiseError(usage);
    return;
  }
  // Six readings and three outputs make 9 arguments, nine readings make 12; up to two tuning
  // values may follow. So 11 means six readings with two tuning values, and 12 means a
  // magnetometer with none.
  const bool withMag = count >= 12;
  if (madgwick && (count == 11 || count == 14)) {
    RaiseError("MATH SENSORFUSION MADGWICK takes one tuning value (beta)");
    return;
  }
  double readings[9] = {0};
  const int nReadings = withMag ? 9 : 6;
  for (int k = 0; k < nReadings; ++k)
    if (!ReadMathNumber(readings[k]) || !ExpectComma(usage)) return;
  int outPos[3];
  for (int k = 0; k < 3; ++k) {
    if (k > 0 && !ExpectComma(usage)) return;
    // The outputs are parsed now only to check them and note where they start. A bad one thus ends
    // the command before the filter state changes.
    outPos[k] = ParsePos;
    if (!ParseVariableRef() || ErrorPending) return;
  }
  double p1 = madgwick ? 0.5 : 10, p2 = 0;
  if (MatchChar(u',')) {
    if (!ReadMathNumber(p1)) return;
    if (MatchChar(u',') && !ReadMathNumber(p2)) return;
  }
  const int after = ParsePos;
  const int64_t now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
  double dt = 0.01;
  if (gLastStepNs != 0) {
    dt = double(now - gLastStepNs) / 1e9;
    // A pause of 5 s counts as 1 s, so one stale gyroscope reading is not integrated over the
    // whole gap. The lower bound keeps the step positive when two calls read the same clock value.
    if (dt > 1.0) dt = 1.0;
    if (dt <= 0) dt = 0.000001;
  }
  // 0 is kept as the mark for no step yet, so a clock reading of 0 is stored as 1.
  gLastStepNs = now == 0 ? 1 : now;
  if (madgwick)
    MadgwickStep(gFusion, readings, readings + 3, readings + 6, withMag, p1, dt);
  else
    MahonyStep(gFusion, readings, readings + 3, readings + 6, withMag, p1, p2, dt);
  double angles[3];
  FusionAngles(gFusion, angles[0], angles[1], angles[2]);
  for (int k = 0; k < 3 && !ErrorPending; ++k) {
    // Goes back to each output's text to assign it; the cursor returns to the end of the statement
    // afterwards.
    ParsePos = outPos[k];
    VarRef target = ParseVariableRef();
    if (!target || ErrorPending) return;
    ValueRecord value;
    MakeNumberValue(value, angles[k]);
    AssignVariable(target, value);
  }
  if (!ErrorPending) ParsePos = after;
}

void ResetFusionState() {
  gFusion = FusionQuaternion();
  gLastStepNs = 0;
}
