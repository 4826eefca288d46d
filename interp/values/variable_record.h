// One variable, constant, array descriptor or structure marker, and the
// reference an assignment target resolves to: a record, or an element in its
// array's block.
#pragma once
#include <cstddef>
#include <cstdint>

#include "interp/values/array_values.h"
#include "interp/values/memory_budget.h"
#include "interp/program/parse.h"
#include "interp/program/text.h"

struct VariableRecord;

// A parameter's link to the caller's variable it names for the whole call:
// place Index of its call level's list (an index, so the list may grow while
// the call runs). A copy of a record never carries it: only the binding sets
// it.
struct SharedLink {
  int32_t Level = 0;
  int32_t Index = -1;  // -1: not linked
  SharedLink() = default;
  SharedLink(const SharedLink&) {}
  SharedLink& operator=(const SharedLink&) {
    Index = -1;
    return *this;
  }
  bool Linked() const { return Index >= 0; }
  void Clear() { Index = -1; }
};

// The record a parameter linked to its caller's variable stands for (calls.cpp).
VariableRecord* SharedTarget(VariableRecord* record);

// A number record holds its value in the form its IsInteger says: an exact
// 64-bit integer or a float. An array descriptor "NAME()" owns the block of
// its elements (made when the first element is).
struct VariableRecord {
  int Kind = 0;  // 0 number, 1 string
  int IsInteger = 0;
  int IsConstant = 0;
  int Dims = 0;
  ::Text Text;
  int64_t Bound1 = 0;
  int64_t Bound2 = 0;
  // The bounds of the third and later dimensions of an array of more than two.
  int64_t MoreBounds[kMaxArrayDims - 2] = {};
  ArrayBox Elements;
  // The share of the memory budget Text holds as the last store charged it.
  MemoryCharge TextCharge;
  // Set while this parameter and the caller's variable are one variable.
  SharedLink Link;
  // The longest text a string record takes: a structure member's LENGTH, or
  // for a parameter that stands for an array's element, the array's.
  int32_t TextLimit = int32_t(kMaxStringLength);
  bool LimitIsArrays = false;  // TextLimit is an array's

  // The number as a float (exact below 2^53 for an integer record).
  double Number() const { return IsInteger ? double(int_) : float_; }
  // The number as an integer: exact for an integer record, a float rounded
  // halves away from zero (clamped to the 64-bit range).
  int64_t Integer() const { return IsInteger ? int_ : RoundHalfAway(float_); }
  // Raw stores for code that has chosen by IsInteger already.
  void SetFloat(double v) { float_ = v; }
  void SetInteger(int64_t v) { int_ = v; }
  // Zero in either form (both are all zero bits).
  void ClearNumber() { int_ = 0; }
  // The number copied from a record of the same IsInteger.
  void CopyNumber(const VariableRecord& other) { int_ = other.int_; }

 private:
  union {
    double float_ = 0;
    int64_t int_;
  };
};

// The upper bound of dimension k (from 0) of an array descriptor.
inline int64_t DimensionBound(const VariableRecord& desc, int k) {
  return k == 0 ? desc.Bound1 : k == 1 ? desc.Bound2 : desc.MoreBounds[k - 2];
}
inline void SetDimensionBound(VariableRecord& desc, int k, int64_t bound) {
  if (k == 0) desc.Bound1 = bound;
  else if (k == 1) desc.Bound2 = bound;
  else desc.MoreBounds[k - 2] = bound;
}

// The record a look-up by name stands for: the caller's variable for a
// parameter bound to it, else the record itself.
inline VariableRecord* Resolved(VariableRecord* record) {
  return record->Link.Index < 0 ? record : SharedTarget(record);
}

// A descriptor's kind and bounds without its elements: kept across code that
// may erase or re-make the array, at no cost for a large one. CopyShape gives
// them to a record in place.
inline void CopyShape(VariableRecord& shape, const VariableRecord& desc) {
  shape.Kind = desc.Kind;
  shape.IsInteger = desc.IsInteger;
  shape.IsConstant = desc.IsConstant;
  shape.Dims = desc.Dims;
  shape.Bound1 = desc.Bound1;
  shape.Bound2 = desc.Bound2;
  for (int k = 0; k < kMaxArrayDims - 2; ++k) shape.MoreBounds[k] = desc.MoreBounds[k];
}
inline VariableRecord ShapeOf(const VariableRecord& desc) {
  VariableRecord shape;
  CopyShape(shape, desc);
  return shape;
}

// Element `position` of a block as a record of its own: its value.
inline VariableRecord ElementRecord(const ArrayValues& a, int64_t position) {
  VariableRecord record;
  record.Kind = a.Kind();
  record.IsInteger = a.IsInteger();
  if (a.Kind() == 1) {
    record.Text = a.TextAt(position);
  } else {
    if (a.IsInteger()) record.SetInteger(a.Integer(position));
    else record.SetFloat(a.Number(position));
  }
  return record;
}

// What an assignment target, a FOR variable or a device's result variable
// resolved to: a record, or element `Position` of an array's block. Good
// while no code ran that may have freed either (the holders look the target
// up again by key after running a FUNCTION).
class VarRef {
 public:
  VarRef() = default;
  VarRef(std::nullptr_t) {}
  VarRef(VariableRecord* record) : record_(record) {}
  VarRef(ArrayValues* array, int64_t position) : array_(array), position_(position) {}

  explicit operator bool() const { return record_ != nullptr || array_ != nullptr; }
  bool operator==(std::nullptr_t) const { return !*this; }
  bool operator!=(std::nullptr_t) const { return bool(*this); }
  bool operator==(const VarRef& other) const {
    return record_ == other.record_ && array_ == other.array_ && position_ == other.position_;
  }

  // The record; nullptr for an element in a block.
  VariableRecord* Record() const { return record_; }
  ArrayValues* Array() const { return array_; }
  int64_t Position() const { return position_; }

  int Kind() const { return record_ ? record_->Kind : array_->Kind(); }
  int IsInteger() const { return record_ ? record_->IsInteger : array_->IsInteger(); }
  int IsConstant() const { return record_ ? record_->IsConstant : 0; }
  double Number() const { return record_ ? record_->Number() : array_->Number(position_); }
  int64_t Integer() const { return record_ ? record_->Integer() : array_->Integer(position_); }
  // The text of a string (empty for a number).
  const ::Text& Str() const {
    if (record_) return record_->Text;
    return array_->TextAt(position_);
  }
  // Raw number stores, chosen by IsInteger already.
  void SetFloat(double v) const {
    if (record_) record_->SetFloat(v);
    else array_->SetFloat(position_, v);
  }
  void SetInteger(int64_t v) const {
    if (record_) record_->SetInteger(v);
    else array_->SetInteger(position_, v);
  }
  // Stores the text of a string target, charged by its length; false after
  // "Not enough memory".
  bool SetText(const ::Text& text) const;
  bool SetText(::Text&& text) const;

 private:
  VariableRecord* record_ = nullptr;
  ArrayValues* array_ = nullptr;
  int64_t position_ = 0;
};

// The text of a record, charged by its length; false after "Not enough memory".
bool StoreRecordText(VariableRecord& record, const ::Text& text);
bool StoreRecordText(VariableRecord& record, ::Text&& text);

inline bool VarRef::SetText(const ::Text& text) const {
  return record_ ? StoreRecordText(*record_, text) : array_->SetText(position_, text);
}
inline bool VarRef::SetText(::Text&& text) const {
  return record_ ? StoreRecordText(*record_, std::move(text)) : array_->SetText(position_, std::move(text));
}
