// The numeric library's insides: the computations (plain functions on lists
// of numbers and bytes, tested on their own) and the argument readers the
// MATH statement and function words share.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "interp/run/long_work.h"
#include "interp/program/text.h"

class CommandArguments;
class ValueRecord;


// ---- Computations ---------------------------------------------------------------
// Matrices are lists in flat order: element (column c, row r) at c + r * cols.

// Determinant by elimination with partial pivoting; `values` is scratch.
double MatrixDeterminant(std::vector<double>& values, int n, const KeepGoing& keepGoing = {});
// Gauss-Jordan inverse of an n x n matrix; false when its determinant is 0
// (or the work was stopped).
bool MatrixInverse(const std::vector<double>& values, int n, std::vector<double>& inverse,
                   const KeepGoing& keepGoing = {});
// out (cols2 x rows1) = in1 (cols1 x rows1) times in2 (cols2 x cols1).
void MatrixMultiply(const std::vector<double>& in1, int64_t cols1, int64_t rows1, const std::vector<double>& in2,
                    int64_t cols2, std::vector<double>& out, const KeepGoing& keepGoing = {});

// Quaternions are w, x, y, z, m.
void QuatMultiply(const double* a, const double* b, double* out);

// The discrete Fourier transform of n samples, n a power of 2. `keepGoing` is asked
// now and then during a long transform; when it gives false the transform
// stops and the result is false.
bool DiscreteFourier(const std::vector<double>& re, const std::vector<double>& im, bool inverse,
                     std::vector<double>& outRe, std::vector<double>& outIm,
                     const KeepGoing& keepGoing = {});

double MedianOf(std::vector<double> values);
double SampleDeviation(const std::vector<double>& values);
double Correlation(const std::vector<double>& a, const std::vector<double>& b);
// Chi-square statistic of a cols x rows table; false when the total is 0.
bool ChiSquare(const std::vector<double>& table, int64_t cols, int64_t rows, double& chi);
double LogGamma(double x);
// Regularised upper incomplete gamma Q(a, x).
double IncompleteGamma(double a, double x);

uint64_t ReflectBits(uint64_t value, int n);
struct CrcParameters {
  int Width = 32;  // 8, 12, 16 or 32
  uint64_t Polynomial = 0x04C11DB7;
  uint64_t Start = 0;
  uint64_t FinalXor = 0;
  bool ReflectIn = false;
  bool ReflectOut = false;
};
uint64_t DefaultCrcPolynomial(int width);
uint64_t ComputeCrc(const uint8_t* data, size_t length, const CrcParameters& p);

using ByteList = std::vector<uint8_t>;
// One 16-byte block through AES-128 (FIPS-197), encrypting or decrypting.
void AesBlock(bool encrypt, const uint8_t key[16], const uint8_t in[16], uint8_t out[16]);
// AES-128 in "ECB", "CBC" or "CTR" mode over whole 16-byte blocks; CBC and
// CTR output starts with the IV, and their input does when decrypting.
// An empty `iv` when encrypting draws one from the program's RND generator.
// Empty text: done; otherwise the message of what was wrong.
Text RunAes128(bool encrypt, const std::string& mode, const ByteList& key, const ByteList& input,
               const ByteList& iv, ByteList& output);
ByteList Base64Encode(const ByteList& input);
ByteList Base64Decode(const ByteList& input);

// One PID controller step on the 14 parameters (gains, limits, T and the
// state 9 to 13, which it updates); the output.
double PidStep(double p[14], double setpoint, double measurement);

struct FusionQuaternion {
  double Q[4] = {1, 0, 0, 0};
  double Integral[3] = {0, 0, 0};
};
// One filter step; accelerometer a, gyroscope g (rad/s), magnetometer m
// (useMag false or all 0: six-value form); q is normalised afterwards.
void MadgwickStep(FusionQuaternion& s, const double a[3], const double g[3], const double m[3], bool useMag,
                  double beta, double dt);
void MahonyStep(FusionQuaternion& s, const double a[3], const double g[3], const double m[3], bool useMag, double kp,
                double ki, double dt);
// Pitch, roll and yaw in degrees of the quaternion.
void FusionAngles(const FusionQuaternion& s, double& pitch, double& roll, double& yaw);

// ---- Argument readers of the MATH words (interpreter side) -------------------------
// Shape of the last array read by ReadMathArray.
struct ArrayShape {
  int Dims = 1;
  int64_t Cols = 0;
  int64_t Rows = 1;
};
// A whole numeric input array at the cursor into values; false after an error.
bool ReadMathArray(std::vector<double>& values, ArrayShape* shape = nullptr);
// The same through an argument list.
bool ReadMathArray(CommandArguments& a, std::vector<double>& values, ArrayShape* shape = nullptr);
// A number argument; false after an error.
bool ReadMathNumber(double& out);
bool ReadMathNumber(CommandArguments& a, double& out);
// Whole number rounded halves away from zero.
bool ReadMathRounded(int64_t& out);
// The result writer: "name()" at the cursor receives values in flat order;
// columns 0 asks only for the element count, else also the shape.
void GetResultArray(const std::vector<double>& values, int64_t columns, int64_t rows);
void GetResultArray(CommandArguments& a, const std::vector<double>& values, int64_t columns, int64_t rows);
// A number as PRINT writes whole numbers (no leading blank).
Text WholeText(int64_t n);
// The name of the array the last reader saw.
Text LastMathArrayName();

// Dispatch of the words beyond the first ones.
void MathCommandTail(const Text& word);
void MathFunctionTail(const Text& word, ValueRecord& result);

// The sub-commands, each with the cursor after its word.
// The matrix, cell and vector words read through an argument list.
void MatrixCommand(CommandArguments& a, const Text& word);
void CellCommand(CommandArguments& a, const Text& word);
void VectorCommand(CommandArguments& a, const Text& word);
void QuaternionCommand(CommandArguments& args, const Text& word);
void FftCommand();
void MathAes128Command();
void MathPidCommand();
void SensorFusionCommand();
void MathPidFunction(ValueRecord& result);
void MathCrcFunction(const Text& word, ValueRecord& result);
void MathBase64Function(ValueRecord& result);
bool IsMatrixWord(const Text& word);
bool IsVectorWord(const Text& word);
bool IsQuaternionWord(const Text& word);
bool IsCellWord(const Text& word);

// Byte-list arguments: 2 for an array, 1 for a string, 0 after an error.
int ReadByteListArg(ByteList& list);
void SkipOutputArg();
void StoreByteResult(const ByteList& list, const Text& context);

// Run reset of the PID channels and the fusion state; tick step of the channels.
void ResetPidChannels();
void ResetFusionState();
void PidTick(int64_t now);
