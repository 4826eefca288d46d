// The numeric library's computations against independent reference values:
// published CRC check values, the FIPS-197 and SP 800-38A AES-128 vectors,
// the RFC 4648 Base64 vectors, identity checks for matrices, a complex direct
// sum for the transform and statistics worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "mathlib/mathlib.h"

namespace {

// Checks the numeric library function by function against published vectors, mathematical
// identities and small sums done by hand. Hex and Bytes turn literals into the byte lists that the
// CRC, AES and Base64 tests feed in; the other tests pass plain vectors or arrays. Results are
// compared exactly where the arithmetic allows it and within a tolerance elsewhere. The PID and
// fusion steps update the state handed to them, so the order of calls within those tests matters.
ByteList Hex(const std::string& hex) {
  ByteList out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

ByteList Bytes(const std::string& s) { return ByteList(s.begin(), s.end()); }

TEST(Crc, CheckValuesOfTheNamedVariants) {
  const ByteList data = Bytes("123456789");
  // The parameters are the width, the polynomial without its top bit, the start value, the final
  // XOR and two reflection flags. The 12 bit variant covers a width that is not a whole number of
  // bytes.
  struct Case {
    const char* name;
    CrcParameters p;
    uint64_t check;
  } cases[] = {
      {"CRC-8", {8, 0x07, 0, 0, false, false}, 0xF4},
      {"CRC-8/MAXIM", {8, 0x31, 0, 0, true, true}, 0xA1},
      {"CRC-16/XMODEM", {16, 0x1021, 0, 0, false, false}, 0x31C3},
      {"CRC-16/CCITT-FALSE", {16, 0x1021, 0xFFFF, 0, false, false}, 0x29B1},
      {"CRC-16/KERMIT", {16, 0x1021, 0, 0, true, true}, 0x2189},
      {"CRC-16/ARC", {16, 0x8005, 0, 0, true, true}, 0xBB3D},
      {"CRC-16/MODBUS", {16, 0x8005, 0xFFFF, 0, true, true}, 0x4B37},
      {"CRC-32", {32, 0x04C11DB7, 0xFFFFFFFF, 0xFFFFFFFF, true, true}, 0xCBF43926},
      {"CRC-32/BZIP2", {32, 0x04C11DB7, 0xFFFFFFFF, 0xFFFFFFFF, false, false}, 0xFC891918},
      {"CRC-32/MPEG-2", {32, 0x04C11DB7, 0xFFFFFFFF, 0, false, false}, 0x0376E6E7},
      {"CRC-32C", {32, 0x1EDC6F41, 0xFFFFFFFF, 0xFFFFFFFF, true, true}, 0xE3069283},
      {"CRC-12/DECT", {12, 0x80F, 0, 0, false, false}, 0xF5B},
  };
  for (const Case& c : cases) EXPECT_EQ(ComputeCrc(data.data(), data.size(), c.p), c.check) << c.name;
  // No data leaves start XOR final XOR.
  CrcParameters p{16, 0x1021, 0x1234, 0x00FF, false, false};
  // The low bytes give 0x34 XOR 0xFF = 0xCB and the high byte 0x12 stays, hence 0x12CB.
  EXPECT_EQ(ComputeCrc(data.data(), 0, p), 0x12CBu);
  EXPECT_EQ(ReflectBits(0x01, 8), 0x80u);
  // Only the given width is mirrored: 1000 0000 1101 becomes 1011 0000 0001.
  EXPECT_EQ(ReflectBits(0x80D, 12), 0xB01u);
}

TEST(Aes, Fips197BlockVectorsBothWays) {
  struct Case {
    const char *key, *plain, *cipher;
  } cases[] = {
      {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
      {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32"},
  };
  for (const Case& c : cases) {
    ByteList key = Hex(c.key), plain = Hex(c.plain), cipher = Hex(c.cipher);
    uint8_t out[16];
    // The first argument picks the direction, true for encryption; both directions take the same
    // key.
    AesBlock(true, key.data(), plain.data(), out);
    EXPECT_EQ(ByteList(out, out + 16), cipher) << c.key;
    AesBlock(false, key.data(), cipher.data(), out);
    EXPECT_EQ(ByteList(out, out + 16), plain) << c.key;
  }
}

// The chaining modes with the SP 800-38A AES-128 examples.
TEST(Aes, EcbCbcCtrVectors) {
  const ByteList key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
  const ByteList plain = Hex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e5130c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17"
      "ad2b417be66c3710");
  struct Case {
    const char *mode, *iv, *cipher;
  } cases[] = {
      {"ECB", "",
       "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f"
       "8223207104725dd4"},
      {"CBC", "000102030405060708090a0b0c0d0e0f",
       "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b273bed6b8e3c1743b7116e69e222295163ff1caa1681fac09"
       "120eca307586e1a7"},
      {"CTR", "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff",
       "874d6191b620e3261bef6864990db6ce9806f66b7970fdff8617187bb9fffdff5ae4df3edbd5d35e5b4f09020db03eab1e031dda2fbe03d1"
       "792170a0f3009cee"},
  };
  for (const Case& c : cases) {
    const ByteList iv = Hex(c.iv);
    // Encryption puts the IV in front of the cipher text, so the expected output starts with it;
    // for ECB it is empty and adds nothing.
    ByteList expected = iv, cipher = Hex(c.cipher);
    expected.insert(expected.end(), cipher.begin(), cipher.end());
    ByteList out, back;
    ASSERT_EQ(RunAes128(true, c.mode, key, plain, iv, out), u"") << c.mode;
    EXPECT_EQ(out, expected) << c.mode;
    // Decryption gets no separate IV: it takes the first 16 bytes of the data, so the output of
    // the encryption goes back in unchanged. In CTR mode the counter ends in feff, so the second
    // block already needs a carry, to ff00.
    ASSERT_EQ(RunAes128(false, c.mode, key, out, {}, back), u"") << c.mode;
    EXPECT_EQ(back, plain) << c.mode;
  }
}

TEST(Aes, RefusesWrongSizes) {
  ByteList out;
  EXPECT_EQ(RunAes128(true, "ECB", ByteList(15), ByteList(16), {}, out),
            u"AES128: the key must be 16 bytes (128 bits), not 15");
  EXPECT_EQ(RunAes128(true, "ECB", ByteList(16), ByteList(20), {}, out),
            u"AES128: the input must be a multiple of 16 bytes long (it is 20)");
  // Zero is a multiple of 16 as well, yet empty input is refused with the same message.
  EXPECT_EQ(RunAes128(true, "ECB", ByteList(16), ByteList(), {}, out),
            u"AES128: the input must be a multiple of 16 bytes long (it is 0)");
  EXPECT_EQ(RunAes128(true, "CBC", ByteList(16), ByteList(16), ByteList(8), out),
            u"AES128: the IV must be 16 bytes, not 8");
  // The 16 bytes given are just enough for the IV and leave no data to decrypt.
  EXPECT_EQ(RunAes128(false, "CBC", ByteList(16), ByteList(16), {}, out),
            u"AES128: CBC decryption needs the 16 byte IV followed by the data");
}

TEST(Base64, Rfc4648Vectors) {
  const char* cases[][2] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},      {"foo", "Zm9v"},
                            {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (auto& c : cases) {
    EXPECT_EQ(Base64Encode(Bytes(c[0])), Bytes(c[1])) << c[0];
    EXPECT_EQ(Base64Decode(Bytes(c[1])), Bytes(c[0])) << c[1];
  }
  ByteList all(256);
  for (int k = 0; k < 256; ++k) all[size_t(k)] = uint8_t(k);
  // Covers every byte value, those above 127 included. 256 is 85 x 3 + 1, so the text also ends in
  // padding.
  EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
}

// A x inverse(A) is the identity; det(A B) = det(A) det(B).
TEST(Matrix, InverseAndDeterminantByIdentities) {
  // Matrices are stored row by row: the element in row r and column c of a 4 x 4 matrix is at c +
  // r * 4.
  const std::vector<double> a = {2, -1, 0, 3, -1, 2, -1, 1, 0, -1, 2, 4, 1, 0, 5, -2};
  const std::vector<double> b = {1, 2, 0, 0, 0, 1, 3, 0, 4, 0, 1, 1, 0, 0, 2, 5};
  std::vector<double> inv, product;
  ASSERT_TRUE(MatrixInverse(a, 4, inv));
  MatrixMultiply(a, 4, 4, inv, 4, product);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(product[size_t(c + r * 4)], c == r ? 1 : 0, 1e-12);
  std::vector<double> ab;
  MatrixMultiply(a, 4, 4, b, 4, ab);
  std::vector<double> sa = a, sb = b;
  const double da = MatrixDeterminant(sa, 4), db = MatrixDeterminant(sb, 4);
  // The tolerance scales with the product, since the rounding error grows with the size of the
  // determinants.
  EXPECT_NEAR(MatrixDeterminant(ab, 4), da * db, 1e-9 * std::fabs(da * db));
  std::vector<double> si = inv;
  EXPECT_NEAR(MatrixDeterminant(si, 4), 1 / da, 1e-12);
  // Two equal rows: singular, no inverse.
  EXPECT_FALSE(MatrixInverse({1, 2, 3, 1, 2, 3, 4, 5, 6}, 3, inv));
  // Row swaps: rows (0, 1) and (1, 0) are their own inverse; det -1.
  ASSERT_TRUE(MatrixInverse({0, 1, 1, 0}, 2, inv));
  EXPECT_EQ(inv, (std::vector<double>{0, 1, 1, 0}));
  std::vector<double> swap = {0, 1, 1, 0};
  // The zero in the top left corner cannot serve as a pivot, so the rows must be exchanged; one
  // exchange flips the sign, in line with 0 x 0 - 1 x 1 = -1.
  EXPECT_EQ(MatrixDeterminant(swap, 2), -1);
}

TEST(Fourier, MatchesTheComplexDirectSum) {
  for (size_t n : {2u, 8u, 32u, 1024u}) {
    std::vector<double> re(n), im(n);
    for (size_t k = 0; k < n; ++k) {
      re[k] = std::sin(0.7 * double(k)) + 0.25 * double(k % 3);
      im[k] = std::cos(1.3 * double(k)) * 0.5;
    }
    for (bool inverse : {false, true}) {
      std::vector<double> xr, xi;
      ASSERT_TRUE(DiscreteFourier(re, im, inverse, xr, xi));
      // The forward transform has the negative exponent and the inverse the positive one. The sum
      // is not divided by n in either direction, so a forward and an inverse pass in a row return
      // the input times n.
      const double sign = inverse ? 1 : -1;
      for (size_t j = 0; j < n; ++j) {
        std::complex<double> sum = 0;
        for (size_t k = 0; k < n; ++k)
          sum += std::complex<double>(re[k], im[k]) * std::polar(1.0, sign * 2 * M_PI * double(j * k) / double(n));
        EXPECT_NEAR(xr[j], sum.real(), 1e-9) << n << " bin " << j;
        EXPECT_NEAR(xi[j], sum.imag(), 1e-9) << n << " bin " << j;
      }
    }
  }
  std::vector<double> xr, xi;
  // The last argument is a callback that lets the work go on while it returns true. Here it
  // refuses at once, and 64 points must be enough for it to be asked.
  EXPECT_FALSE(DiscreteFourier(std::vector<double>(64, 1), std::vector<double>(64, 0), false, xr, xi,
                               [] { return false; }));
}

TEST(Statistics, ValuesWorkedOutByHand) {
  EXPECT_EQ(MedianOf({3, 1, 2}), 2);
  // With an even count the median is the mean of the two middle values, 2 and 3.
  EXPECT_EQ(MedianOf({4, 1, 3, 2}), 2.5);
  // Mean 5, squared deviations 32, divisor 7.
  EXPECT_NEAR(SampleDeviation({2, 4, 4, 4, 5, 5, 7, 9}), std::sqrt(32.0 / 7), 1e-15);
  // A single value would make the divisor n - 1 zero; the result is defined as 0 instead.
  EXPECT_EQ(SampleDeviation({42}), 0);
  EXPECT_NEAR(Correlation({1, 2, 3}, {2, 4, 6}), 1, 1e-15);
  EXPECT_NEAR(Correlation({1, 2, 3}, {3, 2, 1}), -1, 1e-15);
  // A constant series has no spread, so the usual quotient would be 0 / 0; the function answers 0,
  // not NaN.
  EXPECT_EQ(Correlation({1, 2, 3}, {5, 5, 5}), 0);
  // Table (10, 20 / 30, 40): expected 12, 18, 28, 42; chi = 4/12 + 4/18 + 4/28 + 4/42.
  double chi = 0;
  // An expected count is row sum times column sum over the total, for the first cell 30 x 40 / 100
  // = 12. Each cell is off by 2, which gives the 4 above every fraction.
  ASSERT_TRUE(ChiSquare({10, 20, 30, 40}, 2, 2, chi));
  EXPECT_NEAR(chi, 4.0 / 12 + 4.0 / 18 + 4.0 / 28 + 4.0 / 42, 1e-12);
  // With a total of zero there are no expected counts to divide by, so the call reports failure.
  EXPECT_FALSE(ChiSquare({0, 0, 0, 0}, 2, 2, chi));
  // Chi-square tail: 3.841 with 1 degree of freedom is the 5% point; with 2
  // degrees of freedom Q(1, x/2) = exp(-x/2).
  EXPECT_NEAR(IncompleteGamma(0.5, 3.841 / 2), 0.05, 1e-4);
  EXPECT_NEAR(IncompleteGamma(1, 3.0), std::exp(-3.0), 1e-10);
  EXPECT_NEAR(IncompleteGamma(1, 0.2), std::exp(-0.2), 1e-10);
  // The tail starting at 0 is the whole distribution.
  EXPECT_EQ(IncompleteGamma(2, 0), 1);
  // Gamma(5) is 4! = 24.
  EXPECT_NEAR(LogGamma(5), std::log(24.0), 1e-9);
}

TEST(Pid, StepsWorkedOutByHand) {
  // Kp 1 only: output = error.
  double p[14] = {1, 0, 0, 0, -10, 10, -10, 10, 0.1, 0, 0, 0, 0, 0};
  // The setpoint comes before the measurement, so the error is 5 - 2 = 3. The step also writes to
  // the array: slot 13 takes the output and slot 10 the error, for use in the next step.
  EXPECT_EQ(PidStep(p, 5, 2), 3);
  EXPECT_EQ(p[13], 3);
  EXPECT_EQ(p[10], 3);
  // Ki 2, T 0.5: the integrator gains 0.5, clamped to 0.2.
  double q[14] = {0, 2, 0, 0, -10, 10, 0, 0.2, 0.5, 0, 0, 0, 0, 0};
  // The integrator adds half of Ki x T times the sum of this error and the last: 0.5 x 2 x 0.5 x
  // (1 + 0) = 0.5. Slot 7 is its upper limit and cuts that to 0.2.
  EXPECT_NEAR(PidStep(q, 1, 0), 0.2, 1e-15);
  q[7] = 10;
  // Slot 9 is the integrator and slot 10 the previous error. With the error of 1 left in place,
  // the step would add 1 instead of 0.5.
  q[9] = 0;
  q[10] = 0;
  EXPECT_NEAR(PidStep(q, 1, 0), 0.5, 1e-15);
  // Kd 1, T 0.1, measurement rising by 0.1: the differentiator becomes -2.
  double d[14] = {0, 0, 1, 0, -10, 10, -10, 10, 0.1, 0, 0, 0, 1, 0};
  // Slot 12 holds the previous measurement, 1. The derivative follows the measurement, not the
  // error, hence the minus sign: -(2 x 1 x 0.1) / 0.1 = -2.
  PidStep(d, 0, 1.1);
  EXPECT_NEAR(d[11], -2, 1e-12);
  // tau 0 and T 0: the differentiator keeps its value; output limits hold.
  double e[14] = {100, 0, 1, 0, 0, 1, -10, 10, 0, 0, 0, 7, 0, 0};
  // With tau and T both 0 the derivative's divisor 2 x tau + T is zero, so slot 11 must stay at 7.
  // The raw output, 100 x 5 + 7, is then cut to the upper limit of 1, and the next call with -5 to
  // the lower limit of 0.
  EXPECT_EQ(PidStep(e, 5, 0), 1);
  EXPECT_EQ(e[11], 7);
  EXPECT_EQ(PidStep(e, -5, 0), 0);
}

TEST(Fusion, LevelAndStillKeepsTheState) {
  // Gravity lies wholly on z and nothing turns, which agrees with the starting attitude, so the
  // correction is zero. The exact comparisons below would also catch a NaN from scaling a zero
  // correction to unit length.
  const double a[3] = {0, 0, 1}, g[3] = {0, 0, 0}, m[3] = {0, 0, 0};
  for (bool madgwick : {true, false}) {
    FusionQuaternion s;
    if (madgwick)
      MadgwickStep(s, a, g, m, false, 0.5, 0.01);
    else
      MahonyStep(s, a, g, m, false, 10, 0, 0.01);
    EXPECT_EQ(s.Q[0], 1);
    EXPECT_EQ(s.Q[1], 0);
    double pitch, roll, yaw;
    FusionAngles(s, pitch, roll, yaw);
    EXPECT_EQ(pitch, 0);
    EXPECT_EQ(roll, 0);
    EXPECT_EQ(yaw, 0);
  }
  // Gyroscope alone (no accelerometer): a turn about z at 1 rad/s for 0.5 s
  // in small steps reaches about 28.6 degrees of yaw.
  FusionQuaternion s;
  // A zero accelerometer vector has no direction to correct towards, so only the rotation rate
  // moves the attitude.
  const double none[3] = {0, 0, 0}, spin[3] = {0, 0, 1};
  for (int k = 0; k < 500; ++k) MadgwickStep(s, none, spin, none, false, 0.5, 0.001);
  double pitch, roll, yaw;
  FusionAngles(s, pitch, roll, yaw);
  // 500 steps of 0.001 s at 1 rad/s make 0.5 rad, and 0.5 x 180 / pi = 28.6479 degrees.
  EXPECT_NEAR(yaw, 28.6479, 1e-2);
}

}  // namespace
