// MATH FFT and its INVERSE, MAGNITUDE and PHASE forms: a discrete Fourier
// transform summed from its definition with a table of n cosines and sines.
// A large transform takes seconds, so it checks in with the windows now and
// then; the same check serves the other long matrix computations.
#include <chrono>
#include <cmath>
#include <memory>

#include "interp/ide_link.h"
#include "interp/parse.h"
#include "interp/runctl.h"
#include "mathlib/mathlib.h"

KeepGoing WindowServingCheck() {
  using Clock = std::chrono::steady_clock;
  // Only a running program can be stopped; a command-box line runs to its end.
  const bool running = RunState != kStopped;
  auto next = std::make_shared<Clock::time_point>(Clock::now() + std::chrono::milliseconds(50));
  return [running, next]() {
    if (Clock::now() < *next) return true;
    Ide().PumpEvents();
    *next = Clock::now() + std::chrono::milliseconds(50);
    if (running && RunState == kStopped) {
      RaiseError("Stopped");
      return false;
    }
    return true;
  };
}

bool DiscreteFourier(const std::vector<double>& re, const std::vector<double>& im, bool inverse,
                     std::vector<double>& outRe, std::vector<double>& outIm, const KeepGoing& keepGoing) {
  const size_t n = re.size();
  std::vector<double> c(n), s(n);
  const double pi = std::acos(-1.0);
  // Quarter turns are exact (a cosine of 0 is 0, not 6e-17): each angle is
  // reduced to its first quadrant and turned back by whole quarters.
  const size_t quarter = n % 4 == 0 ? n / 4 : n;
  for (size_t k = 0; k < n; ++k) {
    const size_t q = k / quarter, r = k % quarter;
    const double cr = r == 0 ? 1 : std::cos(2 * pi * double(r) / double(n));
    const double sr = r == 0 ? 0 : std::sin(2 * pi * double(r) / double(n));
    c[k] = q == 0 ? cr : q == 1 ? -sr : q == 2 ? -cr : sr;
    s[k] = q == 0 ? sr : q == 1 ? cr : q == 2 ? -sr : -cr;
  }
  outRe.assign(n, 0.0);
  outIm.assign(n, 0.0);
  for (size_t j = 0; j < n; ++j) {
    if (keepGoing && (j & 63) == 0 && !keepGoing()) return false;
    double sr = 0, si = 0;
    size_t t = 0;  // (j * k) mod n, stepped by j
    for (size_t k = 0; k < n; ++k) {
      if (inverse) {
        sr += re[k] * c[t] - im[k] * s[t];
        si += re[k] * s[t] + im[k] * c[t];
      } else {
        sr += re[k] * c[t] + im[k] * s[t];
        si += im[k] * c[t] - re[k] * s[t];
      }
      t += j;
      if (t >= n) t -= n;
    }
    outRe[j] = sr;
    outIm[j] = si;
  }
  return true;
}

void FftCommand() {
  const Text usage =
      u"Use MATH FFT signal(), fft(), MATH FFT INVERSE fft(), signal(), MATH FFT MAGNITUDE | PHASE signal(), out()";
  const bool inverse = MatchKeyword(u"INVERSE");
  const bool magnitude = !inverse && MatchKeyword(u"MAGNITUDE");
  const bool phase = !inverse && !magnitude && MatchKeyword(u"PHASE");
  std::vector<double> in;
  ArrayShape shape;
  if (!ReadMathArray(in, &shape) || !ExpectComma(usage)) return;
  size_t n = in.size();
  if (inverse) {
    if (shape.Dims != 2 || shape.Cols != 2) {
      RaiseError("MATH FFT INVERSE needs the fft(1, n) array that MATH FFT made");
      return;
    }
    n = size_t(shape.Rows);
  }
  if (n < 2 || (n & (n - 1)) != 0) {
    RaiseError("MATH FFT: the number of samples must be a power of 2");
    return;
  }
  std::vector<double> re(n), im(n, 0.0);
  for (size_t k = 0; k < n; ++k) {
    re[k] = inverse ? in[2 * k] : in[k];
    if (inverse) im[k] = in[2 * k + 1];
  }
  std::vector<double> xr, xi;
  if (!DiscreteFourier(re, im, inverse, xr, xi, WindowServingCheck())) return;
  std::vector<double> out(n);
  if (!inverse && !magnitude && !phase) {
    out.resize(2 * n);
    for (size_t j = 0; j < n; ++j) {
      out[2 * j] = xr[j];
      out[2 * j + 1] = xi[j];
    }
    GetResultArray(out, 2, int64_t(n));
    return;
  }
  for (size_t j = 0; j < n; ++j)
    out[j] = inverse ? xr[j] / double(n) : magnitude ? std::hypot(xr[j], xi[j]) : std::atan2(xi[j], xr[j]);
  GetResultArray(out, 0, 0);
}
