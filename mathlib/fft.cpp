// MATH FFT and its INVERSE, MAGNITUDE and PHASE forms: a radix-2 fast
// Fourier transform with a table of n / 2 cosines and sines. A large
// transform checks in with the windows now and then.
#include <cmath>
#include <memory>
#include <utility>

#include "interp/expressions/command_args.h"
#include "interp/program/parse.h"
#include "mathlib/mathlib.h"

namespace {

// Twiddle factors cos and sin of 2 pi k / n for k below n / 2. Quarter turns
// are exact (a cosine of 0 is 0, not 6e-17): each angle is reduced to its
// first quadrant and turned back by whole quarters.
void TwiddleTable(size_t n, std::vector<double>& c, std::vector<double>& s) {
  const size_t half = n / 2;
  c.resize(half);
  s.resize(half);
  const double pi = std::acos(-1.0);
  const size_t quarter = n % 4 == 0 ? n / 4 : n;
  for (size_t k = 0; k < half; ++k) {
    const size_t q = k / quarter, r = k % quarter;
    const double cr = r == 0 ? 1 : std::cos(2 * pi * double(r) / double(n));
    const double sr = r == 0 ? 0 : std::sin(2 * pi * double(r) / double(n));
    c[k] = q == 0 ? cr : -sr;
    s[k] = q == 0 ? sr : cr;
  }
}

// The samples put in bit-reversed order of their index, which the butterfly
// stages expect.
void BitReverse(std::vector<double>& re, std::vector<double>& im) {
  const size_t n = re.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j |= bit;
    if (i < j) {
      std::swap(re[i], re[j]);
      std::swap(im[i], im[j]);
    }
  }
}

}  // namespace

// An iterative radix-2 transform (n a power of 2): log2 n stages of n / 2
// butterflies each, so 2^24 samples take about a second, not hours.
bool DiscreteFourier(const std::vector<double>& re, const std::vector<double>& im, bool inverse,
                     std::vector<double>& outRe, std::vector<double>& outIm, const KeepGoing& keepGoing) {
  const size_t n = re.size();
  outRe = re;
  outIm = im;
  if (n < 2) return true;
  std::vector<double> c, s;
  TwiddleTable(n, c, s);
  BitReverse(outRe, outIm);
  WorkMeter meter(keepGoing);
  const double sign = inverse ? 1 : -1;  // e^(+2 pi i jk/n) or e^(-2 pi i jk/n)
  for (size_t len = 2; len <= n; len <<= 1) {
    if (!meter.Check()) return false;
    const size_t half = len / 2, step = n / len;
    for (size_t at = 0; at < n; at += len) {
      for (size_t k = 0; k < half; ++k) {
        const double wr = c[k * step], wi = sign * s[k * step];
        const size_t top = at + k, bottom = top + half;
        const double br = outRe[bottom], bi = outIm[bottom];
        const double vr = br * wr - bi * wi, vi = br * wi + bi * wr;
        outRe[bottom] = outRe[top] - vr;
        outIm[bottom] = outIm[top] - vi;
        outRe[top] += vr;
        outIm[top] += vi;
      }
      if (!meter.Add(half)) return false;
    }
  }
  return true;
}

void FftCommand() {
  const Text usage =
      u"Use MATH FFT signal(), fft(), MATH FFT INVERSE fft(), signal(), MATH FFT MAGNITUDE | PHASE signal(), out()";
  const int word = MatchKeptWord({u"INVERSE", u"MAGNITUDE", u"PHASE"});
  const bool inverse = word == 0, magnitude = word == 1, phase = word == 2;
  CommandArguments a;
  std::vector<double> in;
  ArrayShape shape;
  if (!ReadMathArray(a, in, &shape) || !a.ExpectComma(usage)) return;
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
    GetResultArray(a, out, 2, int64_t(n));
    a.ExpectEnd();
    return;
  }
  for (size_t j = 0; j < n; ++j)
    out[j] = inverse ? xr[j] / double(n) : magnitude ? std::hypot(xr[j], xi[j]) : std::atan2(xi[j], xr[j]);
  GetResultArray(a, out, 0, 0);
  a.ExpectEnd();
}
