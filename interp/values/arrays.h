// Arrays: the descriptor "NAME()" owns the block of its elements (made on
// first use, found by position; interp/values/array_values.h); an element's key
// "NAME(i)" / "NAME(i,j)" is built where an element is named.
#pragma once
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "interp/values/variables.h"

extern Text LastArrayName;
extern int LastArrayDims;
extern int64_t LastArraySize1;
extern int64_t LastArraySize2;
extern bool WatchArrays;
extern std::unordered_map<Text, Text> WatchLastElement;

// The most dimensions an array may have on the chosen board (6 on the
// RP2040, 5 on the RP2350).
int MaxArrayDims();

// Largest element count an array may have (DIM and REDIM refuse more).
constexpr int64_t kMaxArrayElements = 16 * 1024 * 1024;

// Cursor at "(" after the name: the element the indexes name, made when new;
// null after an error. Sets LastRefScope, and LastRefKey to the element's
// key when `setKey` (a structure member path always sets both).
VarRef GetArrayElement(const Text& name, bool setKey = false);
// What reading an element at one place of a program statement found: the
// array and its simple indexes (whole numbers, or numeric variables standing
// alone). Kept by the place's owner, which knows the text there is the same,
// and read again without comparing it while the name cache's rule holds (no
// plain record made or freed, the same scope level).
struct ElementPlace {
  // How an index was written when it was a whole number or a numeric
  // variable standing alone: the variable's record, or none and the number.
  struct Index {
    const VariableRecord* Variable = nullptr;
    int64_t Number = 0;  // (at most 15 digits)
    // The variable's slot number (FindBySlot), kept when the place is filled again.
    int32_t Slot = -1;
    // An index written as one +, - or * on two such leaves (i% + 1): its
    // operator (0: a leaf alone) and its second leaf, as the first.
    char Operator = 0;
    const VariableRecord* Variable2 = nullptr;
    int64_t Number2 = 0;
    int32_t Slot2 = -1;
  };
  uint64_t Changes = ~uint64_t(0);
  int Level = -1;
  VariableRecord* Desc = nullptr;
  int Scope = 0;
  int Count = 0;
  int Length = 0;  // from "(" to ")"
  Index Indexes[kMaxArrayDims];
};
// GetArrayElement (no key made) for a place whose text is the same as when
// `place` was filled; fills it when it does not hold.
VarRef GetArrayElementAt(const Text& name, ElementPlace& place);
// ElementOfPlace's way for every element the short way below does not take.
bool ElementOfPlaceFully(const Text& name, const ElementPlace& place, VarRef& element);

// ---- The usual element, inline ----
// Most elements a program reaches are of an array of one or two dimensions
// whose block is made, at whole indexes within its bounds: found here in a
// few instructions, with no name or message at hand. Everything else (and
// every error) goes the full way, which gives the same element or message.

// The block of `desc` when an element reached with `count` indexes may take
// the short way: made and fitting the descriptor, as many indexes as its one
// or two dimensions, no array watched; nullptr otherwise.
[[gnu::always_inline]] inline ArrayValues* UsualBlock(const VariableRecord& desc, int count) {
  ArrayValues* a = desc.Elements.get();
  if (a == nullptr || count != desc.Dims || count > 2 || WatchArrays || !BlockFitsDescriptor(*a, desc)) return nullptr;
  return a;
}
// A rounded float index as a whole number when it lies well within the
// 64-bit range; false otherwise (the full way compares it as a float).
inline bool WholeIndex(double rounded, int64_t& out) {
  if (!(rounded >= -4e18 && rounded <= 4e18)) return false;
  out = int64_t(rounded);
  return true;
}
// WholeIndex of a float rounded to the nearest whole number (out of line:
// the usual index is an integer or a whole float).
bool RoundedWholeIndex(double value, int64_t& out);
// The same, with a whole float (the usual float index) taken as it is.
[[gnu::always_inline]] inline bool FloatIndex(double value, int64_t& out) {
  if (value >= -4e18 && value <= 4e18 && double(int64_t(value)) == value) {
    out = int64_t(value);
    return true;
  }
  return RoundedWholeIndex(value, out);
}
// The element at whole indexes (j 0 for one) of the usual block `a` of
// `desc`, made, when they lie within its bounds; false otherwise.
[[gnu::always_inline]] inline bool UsualElementAt(ArrayValues& a, const VariableRecord& desc, int scope, int64_t i, int64_t j,
                           VarRef& element) {
  if (i < OptionBase || i > desc.Bound1 || (desc.Dims == 2 && (j < OptionBase || j > desc.Bound2))) return false;
  const int64_t position = a.Position(i, j);
  a.Touch(position);
  LastRefScope = scope;
  element = VarRef(&a, position);
  return true;
}
// The element at whole indexes `at` (`count` of them, three or more) of an
// array of as many dimensions whose block is made and fits it, no array
// watched, when each lies within its bound; false otherwise (the full way
// then finds it, or raises what is wrong).
bool ManyElementAt(const VariableRecord& desc, int scope, const int64_t* at, int count, VarRef& element);
// An operator index's value where both leaves hold integers and the
// result is one (no overflow): what the operator gives them; false for any
// other (the full way then works it out).
bool PlaceOperation(const ElementPlace::Index& index, int64_t& out);
// A place's index as a whole number now: its number, or its variable's
// (an integer as it is, a float rounded), or its operation's; false when
// the variable is no number any more or its value is far outside any bound.
[[gnu::always_inline]] inline bool PlaceIndex(const ElementPlace::Index& index, int64_t& out) {
  if (index.Operator != 0) return PlaceOperation(index, out);
  const VariableRecord* v = index.Variable;
  if (v == nullptr) {
    out = index.Number;
    return true;
  }
  if (v->Kind != 0) return false;
  if (v->IsInteger) {
    out = v->Integer();
    return true;
  }
  return FloatIndex(v->Number(), out);
}
// The element `place` names with its indexes' values now, the short way;
// false, with nothing done, when it cannot take it.
[[gnu::always_inline]] inline bool UsualElementOfPlace(const ElementPlace& place, VarRef& element) {
  if (place.Desc == nullptr || !FindStillHolds(place.Changes, place.Level)) return false;
  ArrayValues* a = UsualBlock(*place.Desc, place.Count);
  int64_t at[2] = {0, 0};
  if (a == nullptr || !PlaceIndex(place.Indexes[0], at[0]) || (place.Count == 2 && !PlaceIndex(place.Indexes[1], at[1])))
    return false;
  return UsualElementAt(*a, *place.Desc, place.Scope, at[0], at[1], element);
}

// The element `place` names with its indexes' values now, read without the
// text (an error raised leaves `element` empty); false, with nothing done,
// when the place no longer holds.
inline bool ElementOfPlace(const Text& name, const ElementPlace& place, VarRef& element) {
  return UsualElementOfPlace(place, element) || ElementOfPlaceFully(name, place, element);
}
// The descriptor "NAME()" of an array as a look-up at this level finds it,
// and its scope; nullptr when there is none.
VariableRecord* ArrayDescriptorOf(const Text& name, int& scope);
// The element at rounded indexes of any count of an array found already:
// one or two go the usual way (ElementAt), more are checked against each
// bound of the descriptor; made, with the same messages.
VarRef ElementAtIndexes(VariableRecord& desc, int scope, const Text& name, int count,
                        const double (&index)[kMaxArrayDims], bool setKey);
// Whether `count` rounded indexes (i, and j for two) name an element of an
// array of `dims` dimensions and these bounds; false after raising what is
// wrong ("Array NAME has n dimension(s)", "Index out of bounds").
bool CheckIndexes(const Text& name, int count, double i, double j, int dims, int64_t b1, int64_t b2);
// "Array NAME is not declared (use DIM NAME(n))".
void RaiseArrayNotDeclared(const Text& name);
// The element at rounded indexes (count 1 or 2) of an array found already:
// checked against its bounds and made, as GetArrayElement does.
VarRef ElementAt(VariableRecord& desc, int scope, const Text& name, int count, double i, double j,
                 bool setKey = false);
Text ParseArrayIndex(const Text& name, int dims, int64_t bound1, int64_t bound2);
int64_t ArrayElementCount(int dims, int64_t bound1, int64_t bound2);
Text ArrayElementName(const Text& name, int dims, int64_t bound1, int64_t flatPos);
// The same for an array descriptor of any number of dimensions.
int64_t ArrayElementCount(const VariableRecord& desc);
Text ArrayElementName(const Text& name, const VariableRecord& desc, int64_t flatPos);
// The bounds of a descriptor as a program declares them: "3", "3, 4", ...
Text ArrayBoundsText(const VariableRecord& desc);
// Element key from indexes ("A(3)", "M(0,2)").
Text ElementKey(const Text& name, int dims, int64_t i, int64_t j);
// Checks declared bounds: each at least OptionBase - 1 and the element count
// within kMaxArrayElements; raises the error and returns false otherwise.
bool CheckArrayBounds(int dims, double bound1, double bound2, int64_t& b1, int64_t& b2);
bool CheckArrayBounds(int dims, const double* raw, int64_t* bounds);
// Reads the bounds "b1 [, b2 ...])" after "(" of DIM or REDIM, at most
// MaxArrayDims of them: their count, or 0 after an error.
int ReadArrayBounds(double (&raw)[kMaxArrayDims]);

// The element at flat position `flat` (first index fastest) of the array
// `desc` describes, made when `make` (else null when never made).
VarRef FlatElement(VariableRecord& desc, int64_t flat, bool make);

// ---- Typed access for compiled code ----
// An array found once by name, for code that reaches its elements many
// times without reading their indexes from the program text. The handle is
// good while ArrayHandleValid says so (no record was made or freed anywhere
// and the call level is the same); find it again otherwise.
struct ArrayHandle {
  VariableRecord* Desc = nullptr;
  int Scope = -1;
  int Level = -1;
  uint64_t Changes = 0;
  Text Name;  // without "()", for messages
};
// Finds the array `name` (without "()") as an element reference would: in
// the innermost call's scope, else among the globals. False (nothing raised)
// when there is no such array.
bool FindArray(const Text& name, ArrayHandle& out);
inline bool ArrayHandleValid(const ArrayHandle& h) {
  return h.Desc != nullptr && FindStillHolds(h.Changes, h.Level);
}
// Element (i) or (i, j) of the array, `count` indexes given (1 or 2), each
// rounded to the nearest whole number as an index in the program text is;
// made when new. The same checks and messages as an element reached from the
// text: "Array NAME has N dimension(s)", "Index out of bounds". Null after an
// error.
VarRef ArrayElement(const ArrayHandle& h, int count, double i, double j = 0);
// Reads / stores the element (stores checked as any store: "Expected a
// number", "Number out of range for an integer"...); false after an error.
bool ReadArrayElement(const ArrayHandle& h, int count, double i, double j, ValueRecord& out);
bool WriteArrayElement(const ArrayHandle& h, int count, double i, double j, const ValueRecord& value);
