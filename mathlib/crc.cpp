// MATH(CRC8 | CRC12 | CRC16 | CRC32 data [, length [, polynomial [, start
// [, final XOR [, reflect in [, reflect out]]]]]]): a bitwise CRC of any of
// the common variants, over a string or the bytes of a numeric array.
#include <cmath>

#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "interp/values/variables.h"
#include "mathlib/mathlib.h"

uint64_t ReflectBits(uint64_t value, int n) {
  uint64_t out = 0;
  for (int k = 0; k < n; ++k)
    if (value & (uint64_t(1) << k)) out |= uint64_t(1) << (n - 1 - k);
  return out;
}

uint64_t DefaultCrcPolynomial(int width) {
  switch (width) {
    case 8: return 0x07;
    case 12: return 0x80D;
    case 16: return 0x1021;
    default: return 0x04C11DB7;
  }
}

uint64_t ComputeCrc(const uint8_t* data, size_t length, const CrcParameters& p) {
  const int w = p.Width;
  const uint64_t mask = (uint64_t(1) << w) - 1, top = uint64_t(1) << (w - 1);
  uint64_t crc = p.Start & mask;
  for (size_t i = 0; i < length; ++i) {
    uint64_t b = p.ReflectIn ? ReflectBits(data[i], 8) : data[i];
    crc ^= b << (w - 8);
    for (int bit = 0; bit < 8; ++bit) crc = (crc & top) ? ((crc << 1) ^ p.Polynomial) & mask : (crc << 1) & mask;
  }
  if (p.ReflectOut) crc = ReflectBits(crc, w);
  return (crc ^ p.FinalXor) & mask;
}

void MathCrcFunction(const Text& word, ValueRecord& result) {
  CrcParameters p;
  const Text digits = word.substr(3);
  p.Width = digits == u"8" ? 8 : digits == u"12" ? 12 : digits == u"16" ? 16 : digits == u"32" ? 32 : 0;
  if (p.Width == 0) {
    RaiseError("Use MATH(CRC8 | CRC12 | CRC16 | CRC32 data ...)");
    return;
  }
  p.Polynomial = DefaultCrcPolynomial(p.Width);
  ByteList data;
  if (IsWholeArrayArg()) {
    // Whole numbers round halves away from zero here (the byte lists of
    // AES and Base64 round halves to even).
    std::vector<double> values;
    if (!ReadMathArray(values)) return;
    for (double v : values) data.push_back(uint8_t(RoundHalfAway(v) & 255));
  } else {
    Text s = EvalStringExpr();
    if (ErrorPending) return;
    for (char16_t c : s) data.push_back(uint8_t(c & 255));
  }
  size_t length = data.size();
  // Optional arguments in order; an empty one keeps its default.
  for (int arg = 0; arg < 6; ++arg) {
    if (!MatchChar(u',')) break;
    char16_t next = PeekCode();
    if (next == u',' || next == u')') continue;
    double v = 0;
    if (!ReadMathNumber(v)) return;
    const uint64_t whole = uint64_t(RoundHalfAway(v));
    switch (arg) {
      case 0:
        if (v < double(length)) length = v <= 0 ? 0 : size_t(RoundHalfAway(v));
        break;
      case 1: p.Polynomial = whole; break;
      case 2: p.Start = whole; break;
      case 3: p.FinalXor = whole; break;
      case 4: p.ReflectIn = v != 0; break;
      default: p.ReflectOut = v != 0; break;
    }
  }
  MakeNumberValue(result, double(ComputeCrc(data.data(), length, p)));
}
