// Number and text formatting: the one number-to-text rule of the system and
// STR$, FORMAT$, HEX$, BIN$, OCT$ and BASE$.
#pragma once
#include <cstdint>

#include "interp/program/text.h"
#include "interp/values/value.h"

// Sizes the program asks for (widths, decimals, made texts) are limited so a
// bad argument gives an interpreter error instead of a huge allocation.
constexpr int64_t kMaxFormatWidth = 65536;
constexpr int64_t kMaxFormatDecimals = 512;
// FORMAT$'s %f, %e and %g without a precision give 4 digits, as the boards do.
constexpr int64_t kDefaultFormatPrecision = 4;
constexpr int64_t kMaxMadeTextLength = 16 * 1024 * 1024;

// Whole number of a size argument, ties to even; raises "<what> must be
// <lo> to <hi>" (and returns false) when outside or not finite.
bool SizeArgument(double x, int64_t lo, int64_t hi, const char* what, int64_t& out);

// A float: whole below 1E15 as an integer, from 0.0001 up to below 1E15 with
// up to ten decimals (at most 15 significant digits), else as a mantissa and
// a power of ten (4.56E-8, 7.5E+18).
Text FormatNumber(double x);
Text FormatNumberForPrint(double x);
// A number value as text: an integer with all its digits, a float as
// FormatNumber writes it; PRINT's form puts a blank before a number >= 0.
Text FormatValue(const ValueRecord& v);
Text FormatValueForPrint(const ValueRecord& v);
// STR$ with two to four arguments; raises on bad sizes.
Text FormatStr(double x, double m, double n, bool hasN, TextView pad);
// STR$ of an integer: every digit, n > 0 adding a point and n zeros; only a
// negative n (the exponent form) shows it as a float.
Text FormatStrInteger(int64_t x, double m, double n, bool hasN, TextView pad);
// FORMAT$.
Text FormatWithPattern(double x, TextView pattern);
// v in base 2 to 36, left-filled with "0" to width.
Text FormatBaseN(int64_t v, int base, int64_t width);
// HEX$, BIN$, OCT$ (w < 0: no width given); BASE$ checks its base.
Text HexText(int64_t v, int64_t width);
Text BinText(int64_t v, int64_t width);
Text OctText(int64_t v, int64_t width);
Text BaseText(double base, int64_t v, int64_t width);
