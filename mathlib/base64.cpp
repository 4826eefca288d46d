// Base64 of RFC 4648 (standard alphabet, "=" padding, no line breaks) and
// MATH(BASE64 ENCODE | DECODE in, out).
#include "interp/program/parse.h"
#include "interp/values/variables.h"
#include "mathlib/mathlib.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

ByteList Base64Encode(const ByteList& input) {
  ByteList out;
  out.reserve((input.size() + 2) / 3 * 4);
  for (size_t i = 0; i < input.size(); i += 3) {
    const size_t left = input.size() - i;
    uint32_t v = uint32_t(input[i]) << 16;
    if (left > 1) v |= uint32_t(input[i + 1]) << 8;
    if (left > 2) v |= input[i + 2];
    out.push_back(uint8_t(kAlphabet[(v >> 18) & 63]));
    out.push_back(uint8_t(kAlphabet[(v >> 12) & 63]));
    out.push_back(left > 1 ? uint8_t(kAlphabet[(v >> 6) & 63]) : uint8_t('='));
    out.push_back(left > 2 ? uint8_t(kAlphabet[v & 63]) : uint8_t('='));
  }
  return out;
}

// Characters outside the alphabet (line breaks, blanks) are passed over and
// decoding ends at the first "="; a missing "=" at the end is not needed.
ByteList Base64Decode(const ByteList& input) {
  ByteList out;
  uint32_t bits = 0;
  int count = 0;
  for (uint8_t c : input) {
    if (c == '=') break;
    int v = SextetOf(c);
    if (v < 0) continue;
    bits = (bits << 6) | uint32_t(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(uint8_t((bits >> count) & 255));
    }
  }
  return out;
}

void MathBase64Function(ValueRecord& result) {
  const Text usage = u"Use MATH(BASE64 ENCODE | DECODE in, out)";
  const bool encode = MatchKeyword(u"ENCODE");
  if (!encode && !MatchKeyword(u"DECODE")) {
    RaiseError(usage);
    return;
  }
  MatchChar(u',');
  ByteList in;
  if (!ReadByteListArg(in) || !ExpectComma(usage)) return;
  const ByteList out = encode ? Base64Encode(in) : Base64Decode(in);
  StoreByteResult(out, u"MATH(BASE64)");
  if (!ErrorPending) MakeNumberValue(result, double(out.size()));
}
