// The value every expression gives, every call argument and FUNCTION result:
// a float, an exact 64-bit integer or a text. It is one of the three at a
// time, so a number carries no text and a text no number.
#pragma once
#include <cmath>
#include <cstdint>
#include <new>
#include <utility>

#include "interp/program/text.h"

class ValueRecord {
 public:
  ValueRecord() noexcept : tag_(kFloat), float_(0) {}
  ValueRecord(const ValueRecord& other) : tag_(other.tag_) {
    if (tag_ == kString) new (&text_)::Text(other.text_);
    else int_ = other.int_;  // copies the float's bits too
  }
  ValueRecord(ValueRecord&& other) noexcept : tag_(other.tag_) {
    if (tag_ == kString) new (&text_)::Text(std::move(other.text_));
    else int_ = other.int_;
  }
  ValueRecord& operator=(const ValueRecord& other) {
    if (this == &other) return *this;
    if (other.tag_ == kString) SetString(other.text_);
    else CopyNumber(other);
    return *this;
  }
  ValueRecord& operator=(ValueRecord&& other) noexcept {
    if (this == &other) return *this;
    if (other.tag_ == kString) SetString(std::move(other.text_));
    else CopyNumber(other);
    return *this;
  }
  ~ValueRecord() { DropText(); }

  // 0 number, 1 string: the kinds variables and messages speak of.
  int Kind() const { return tag_ == kString ? 1 : 0; }
  bool IsString() const { return tag_ == kString; }
  bool IsNumber() const { return tag_ != kString; }
  bool IsInteger() const { return tag_ == kInteger; }

  // The number as a float (an integer converted, 0 for a text).
  double Number() const { return tag_ == kFloat ? float_ : tag_ == kInteger ? double(int_) : 0.0; }
  // The number as an integer: exact for an integer; a float rounded to the
  // nearest whole number, halves away from zero, clamped to the 64-bit range
  // (NaN gives 0); 0 for a text. (An integer's is read inline.)
  int64_t Integer() const { return tag_ == kInteger ? int_ : RoundedInteger(); }
  // The text (empty for a number).
  const ::Text& Str() const { return tag_ == kString ? text_ : EmptyText(); }
  // The text to change in place; a number becomes the empty text first.
  ::Text& MutableStr() {
    if (tag_ != kString) {
      new (&text_)::Text();
      tag_ = kString;
    }
    return text_;
  }

  void SetFloat(double v) {
    DropText();
    tag_ = kFloat;
    float_ = v;
  }
  void SetInteger(int64_t v) {
    DropText();
    tag_ = kInteger;
    int_ = v;
  }
  void SetString(const ::Text& t) {
    if (tag_ == kString) {
      text_ = t;
      return;
    }
    new (&text_)::Text(t);
    tag_ = kString;
  }
  void SetString(::Text&& t) {
    if (tag_ == kString) {
      text_ = std::move(t);
      return;
    }
    new (&text_)::Text(std::move(t));
    tag_ = kString;
  }
  void SetString(TextView t) { SetString(::Text(t)); }
  // The number of another value (a float or an integer as it is).
  void CopyNumber(const ValueRecord& other) {
    DropText();
    tag_ = other.tag_ == kString ? kFloat : other.tag_;
    int_ = other.tag_ == kString ? 0 : other.int_;
  }

 private:
  enum Tag : uint8_t { kFloat, kInteger, kString };
  static const ::Text& EmptyText();
  // Integer() of a float (rounded) or a text (0).
  int64_t RoundedInteger() const;
  void DropText() {
    if (tag_ == kString) {
      text_.~Text();
      tag_ = kFloat;
      float_ = 0;
    }
  }

  Tag tag_;
  union {
    double float_;
    int64_t int_;
    ::Text text_;
  };
};

// Exact integer arithmetic: false when the result leaves the 64-bit range
// (the caller then works in floats).
inline bool AddExact(int64_t a, int64_t b, int64_t& out) { return !__builtin_add_overflow(a, b, &out); }
inline bool SubExact(int64_t a, int64_t b, int64_t& out) { return !__builtin_sub_overflow(a, b, &out); }
inline bool MulExact(int64_t a, int64_t b, int64_t& out) { return !__builtin_mul_overflow(a, b, &out); }

// -x of a number: exact for an integer but the most negative one, which has
// no positive partner and becomes a float.
inline void NegateNumber(ValueRecord& v) {
  int64_t negated;
  if (v.IsInteger() && SubExact(0, v.Integer(), negated)) v.SetInteger(negated);
  else v.SetFloat(-v.Number());
}

// + and - of two numbers: exact between integers while the result fits in
// 64 bits, a float otherwise.
inline void AddNumbers(ValueRecord& result, const ValueRecord& right, bool plus) {
  int64_t sum;
  if (result.IsInteger() && right.IsInteger() &&
      (plus ? AddExact(result.Integer(), right.Integer(), sum) : SubExact(result.Integer(), right.Integer(), sum))) {
    result.SetInteger(sum);
    return;
  }
  result.SetFloat(plus ? result.Number() + right.Number() : result.Number() - right.Number());
}

// Orders two numbers exactly, also an integer beyond 2^53 against a float:
// -1, 0 or 1, and 2 when either is NaN (unordered).
int CompareNumbers(const ValueRecord& a, const ValueRecord& b);
// Orders an integer against a float the same exact way: -1, 0, 1, or 2
// when the float is NaN.
int CompareIntegerWithFloat(int64_t i, double f);
