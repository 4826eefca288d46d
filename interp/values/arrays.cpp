// Array elements: indexing, element keys, counts and bound checks.
#include "interp/values/arrays.h"

#include <cmath>
#include <vector>

#include "board/services.h"
#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"

Text LastArrayName;
int LastArrayDims = 0;
int64_t LastArraySize1 = 0;
int64_t LastArraySize2 = 0;
bool WatchArrays = false;
std::unordered_map<Text, Text> WatchLastElement;

namespace {

Text NotDeclared(const Text& name) { return u"Array " + name + u" is not declared (use DIM " + name + u"(n))"; }

using SimpleIndex = ElementPlace::Index;

// The usual index, a whole number or a numeric variable standing alone, is
// read without the expression evaluator; false (cursor unmoved) for any
// other index.
bool ReadSimpleIndex(double& out, SimpleIndex& form) {
  const int saved = ParsePos;
  char16_t c = PeekCode();
  if (c >= u'0' && c <= u'9') {
    double v = 0;
    int digits = 0;
    while (ParsePos <= ParseEnd && ParseText[ParsePos - 1] >= u'0' && ParseText[ParsePos - 1] <= u'9' && digits < 15) {
      v = v * 10 + (ParseText[ParsePos - 1] - u'0');
      ++ParsePos;
      ++digits;
    }
    char16_t next = PeekCode();
    if (next == u')' || next == u',') {
      out = v;
      form.Variable = nullptr;
      form.Number = int64_t(v);
      return true;
    }
  } else if (IsNameStartCode(c)) {
    static Text name;  // nothing runs between reading it and its use
    ReadNameInto(name);
    char16_t next = PeekCode();
    if ((next == u')' || next == u',') && IsPlainVariableName(name)) {
      const VariableRecord* v = FindVariable(name);
      if (v && v->Kind == 0) {
        out = std::round(v->Number());
        form.Variable = v;
        return true;
      }
    }
  }
  ParsePos = saved;
  return false;
}

double ReadIndex(SimpleIndex& form, bool& simple) {
  double v = 0;
  if (ReadSimpleIndex(v, form)) return v;
  simple = false;
  return std::round(EvalNumber());
}

// Reads "i)", "i, j)" ... (at most kMaxArrayDims indexes) at the cursor:
// rounded indexes (as doubles, so a huge value is compared, never converted;
// the second 0 for one) and their count; false after an error. `simple` tells
// whether each was a number or a variable standing alone.
bool ReadIndexes(int& count, double (&index)[kMaxArrayDims], SimpleIndex (&forms)[kMaxArrayDims], bool& simple) {
  simple = true;
  count = 0;
  do {
    index[count] = ReadIndex(forms[count], simple);
    ++count;
  } while (!ErrorPending && count < kMaxArrayDims && MatchChar(u','));
  if (ErrorPending) return false;
  if (count == 1) index[1] = 0;  // (the indexes past the count are never read)
  if (!ExpectChar(u')')) return false;
  return true;
}

bool ReadIndexes(int& count, double (&index)[kMaxArrayDims]) {
  SimpleIndex forms[kMaxArrayDims];
  bool simple;
  return ReadIndexes(count, index, forms, simple);
}

// The places in the program text where an element is reached with simple
// indexes ("A(I%)", "B(3, J)") remember what reading them found: the same
// text at the same place, while no plain record was made or freed anywhere
// and the scope level is the same, names the same array and index variables,
// so only their values are read again.
struct ElementSite {
  Text Name;
  Text IndexText;  // from "(" to ")"
  ElementPlace Place;
};
ElementSite Sites[64];

ElementSite& SiteFor(const Text& name, int open) {
  return Sites[(size_t(open) * 31 + name.size() * 7 + name[0]) & 63];
}

// A place's indexes read again; false when what it found no longer holds or
// an index variable is no longer a number.
bool ReadPlaceIndexes(const ElementPlace& place, double (&values)[kMaxArrayDims]) {
  if (place.Desc == nullptr || !FindStillHolds(place.Changes, place.Level)) return false;
  values[1] = 0;
  for (int k = 0; k < place.Count; ++k) {
    const VariableRecord* v = place.Indexes[k].Variable;
    if (place.Indexes[k].Operator != 0) return false;  // (the places of assignment targets only)
    if (v == nullptr) {
      values[k] = double(place.Indexes[k].Number);
    } else {
      if (v->Kind != 0) return false;
      values[k] = v->IsInteger ? v->Number() : std::round(v->Number());  // a whole number rounds to itself
    }
  }
  return true;
}

// The remembered site of the element text at `open`, or nullptr.
const ElementSite* RememberedSite(const Text& name, int open) {
  const ElementSite& site = SiteFor(name, open);
  const size_t length = size_t(site.Place.Length);
  if (length == 0 || size_t(open - 1) + length > size_t(ParseEnd) || !SameText(site.Name, name) ||
      !SameText(TextView(ParseText).substr(size_t(open - 1), length), site.IndexText))
    return nullptr;
  return &site;
}

const ElementSite* RememberSite(const Text& name, int open, VariableRecord* desc, int scope, int count,
                                const SimpleIndex (&forms)[kMaxArrayDims]) {
  ElementSite& site = SiteFor(name, open);
  site.Name = name;
  site.IndexText.assign(ParseText, size_t(open - 1), size_t(ParsePos - open));
  ElementPlace& place = site.Place;
  place.Changes = PlainRecordChanges;
  place.Level = ScopeLevel;
  place.Desc = desc;
  place.Scope = scope;
  place.Count = count;
  place.Length = ParsePos - open;
  for (int k = 0; k < count; ++k) place.Indexes[k] = forms[k];
  return &site;
}

// The indexes name an element of an array of `dims` dimensions and these
// bounds (the test of the usual element; CheckIndexes says what is wrong).
bool IndexesFit(int count, double i, double j, int dims, int64_t b1, int64_t b2) {
  return count == dims && i >= OptionBase && i <= double(b1) && (dims != 2 || (j >= OptionBase && j <= double(b2)));
}

}  // namespace

namespace {

// An operand of a place's operator index as an integer; false when its
// variable holds no integer now.
inline bool IntegerLeaf(const VariableRecord* v, int64_t number, int64_t& out) {
  if (v == nullptr) {
    out = number;
    return true;
  }
  if (v->Kind != 0 || !v->IsInteger) return false;
  out = v->Integer();
  return true;
}

}  // namespace

bool PlaceOperation(const ElementPlace::Index& index, int64_t& out) {
  int64_t a = 0, b = 0;
  if (!IntegerLeaf(index.Variable, index.Number, a) || !IntegerLeaf(index.Variable2, index.Number2, b)) return false;
  switch (index.Operator) {
    case '+': return !__builtin_add_overflow(a, b, &out);
    case '-': return !__builtin_sub_overflow(a, b, &out);
    case '*': return !__builtin_mul_overflow(a, b, &out);
    default: return false;
  }
}

bool CheckIndexes(const Text& name, int count, double i, double j, int dims, int64_t b1, int64_t b2) {
  if (IndexesFit(count, i, j, dims, b1, b2)) return true;
  if (count != dims) {
    RaiseError(u"Array " + name + u" has " + IntToText(dims) + u" dimension(s)");
    return false;
  }
  if (!(i >= OptionBase && i <= double(b1)) || (dims == 2 && !(j >= OptionBase && j <= double(b2)))) {
    RaiseError("Index out of bounds");
    return false;
  }
  return true;
}

Text ElementKey(const Text& name, int dims, int64_t i, int64_t j) {
  Text key;
  key.reserve(name.size() + 8);
  BuildElementKey(key, name, dims, i, j);
  return key;
}

namespace {

// The descriptor "NAME()" of an array and its scope; nullptr when there is
// none. (A reused buffer: an element reached in a loop makes no allocation.)
VariableRecord* FindArrayDescriptor(const Text& name, int& scope) {
  static Text descKey;
  descKey = name;
  descKey += u"()";
  return LookUpVariable(descKey, scope);
}

// The element at `position` of the block `a` of the array `name`, made,
// with its key noted when wanted and for a watched array.
VarRef TouchPosition(ArrayValues& a, int scope, const Text& name, int64_t position, bool setKey) {
  a.Touch(position);
  LastRefScope = scope;
  if (setKey) BuildElementKey(LastRefKey, name, a, position);
  if (WatchArrays) {
    static Text watchKey;
    BuildElementKey(watchKey, name, a, position);
    WatchLastElement[name + u"()"] = watchKey;
  }
  return VarRef(&a, position);
}

// The element at indexes checked against the descriptor already, made.
// (Kept out of ElementAt, whose usual element then needs no stack work.)
[[gnu::noinline]] VarRef TouchElement(VariableRecord& desc, int scope, const Text& name, int64_t i, int64_t j,
                                      bool setKey) {
  ArrayValues* a = ElementsOf(desc);
  if (a == nullptr) return VarRef();
  return TouchPosition(*a, scope, name, a->Position(i, j), setKey);
}

}  // namespace

bool ManyElementAt(const VariableRecord& desc, int scope, const int64_t* at, int count, VarRef& element) {
  ArrayValues* a = desc.Elements.get();
  if (a == nullptr || count != desc.Dims || count < 3 || WatchArrays || !BlockFitsDescriptor(*a, desc)) return false;
  for (int k = 0; k < count; ++k)
    if (at[k] < OptionBase || at[k] > DimensionBound(desc, k)) return false;
  const int64_t position = a->PositionOf(at);
  a->Touch(position);
  LastRefScope = scope;
  element = VarRef(a, position);
  return true;
}

VarRef ElementAtIndexes(VariableRecord& desc, int scope, const Text& name, int count,
                        const double (&index)[kMaxArrayDims], bool setKey) {
  if (count <= 2) return ElementAt(desc, scope, name, count, index[0], index[1], setKey);
  if (count != desc.Dims) {
    RaiseError(u"Array " + name + u" has " + IntToText(desc.Dims) + u" dimension(s)");
    return VarRef();
  }
  int64_t at[kMaxArrayDims] = {};
  for (int k = 0; k < count; ++k) {
    if (!(index[k] >= OptionBase && index[k] <= double(DimensionBound(desc, k)))) {
      RaiseError("Index out of bounds");
      return VarRef();
    }
    at[k] = int64_t(index[k]);
  }
  ArrayValues* a = ElementsOf(desc);
  if (a == nullptr) return VarRef();
  return TouchPosition(*a, scope, name, a->PositionOf(at), setKey);
}

// (an array of the name but another type is the clash the text's target names)
void RaiseArrayNotDeclared(const Text& name) {
  if (!RefuseNameClash(name + u"()")) RaiseError(NotDeclared(name));
}

namespace {

// The element at the cursor ("(" after the name); `found` is the site that
// remembers this text when its indexes are simple (else nullptr).
VarRef ReadElementAt(const Text& name, bool setKey, const ElementSite*& found) {
  found = nullptr;
  SkipSpaces();
  const int open = ParsePos;
  double index[kMaxArrayDims];
  if (const ElementSite* site = RememberedSite(name, open); site && ReadPlaceIndexes(site->Place, index)) {
    found = site;
    const ElementPlace& place = site->Place;
    ParsePos = open + place.Length;
    return ElementAtIndexes(*place.Desc, place.Scope, name, place.Count, index, setKey);
  }
  int scope = 0, count;
  VariableRecord* desc = FindArrayDescriptor(name, scope);
  if (!desc) {
    if (FindVariableScope(name + u"{}") >= 0) return ResolveStructureRef(name);
    RaiseArrayNotDeclared(name);
    return VarRef();
  }
  if (!ExpectChar(u'(')) return VarRef();
  const uint64_t entries = RoutineEntries;
  SimpleIndex forms[kMaxArrayDims];
  bool simple;
  if (!ReadIndexes(count, index, forms, simple)) return VarRef();
  // The index expressions may have run a FUNCTION that erased the array,
  // and an element in them used the buffer.
  if (RoutineEntries != entries) {
    desc = FindArrayDescriptor(name, scope);
    if (!desc) {
      RaiseError(NotDeclared(name));
      return VarRef();
    }
  } else if (simple) {
    found = RememberSite(name, open, desc, scope, count, forms);
  }
  return ElementAtIndexes(*desc, scope, name, count, index, setKey);
}

}  // namespace

VarRef GetArrayElement(const Text& name, bool setKey) {
  const ElementSite* found;
  return ReadElementAt(name, setKey, found);
}

bool ElementOfPlaceFully(const Text& name, const ElementPlace& place, VarRef& element) {
  double index[kMaxArrayDims];
  if (!ReadPlaceIndexes(place, index)) return false;
  element = ElementAtIndexes(*place.Desc, place.Scope, name, place.Count, index, false);
  return true;
}

VarRef GetArrayElementAt(const Text& name, ElementPlace& place) {
  SkipSpaces();
  VarRef held;
  if (ElementOfPlace(name, place, held)) {
    ParsePos += place.Length;
    return held;
  }
  const ElementSite* found;
  VarRef element = ReadElementAt(name, false, found);
  // What the shared table remembers for this text is this place's from now on.
  place = element && !ErrorPending && found != nullptr ? found->Place : ElementPlace();
  return element;
}

VariableRecord* ArrayDescriptorOf(const Text& name, int& scope) { return FindArrayDescriptor(name, scope); }

bool RoundedWholeIndex(double value, int64_t& out) { return WholeIndex(std::round(value), out); }

VarRef ElementAt(VariableRecord& desc, int scope, const Text& name, int count, double i, double j, bool setKey) {
  // The usual element (no key wanted) the short way; anything else goes
  // the full way, with its messages.
  if (ArrayValues* a = setKey ? nullptr : UsualBlock(desc, count)) {
    int64_t wi, wj;
    VarRef element;
    if (WholeIndex(i, wi) && WholeIndex(j, wj) && UsualElementAt(*a, desc, scope, wi, wj, element)) return element;
  }
  if (!CheckIndexes(name, count, i, j, desc.Dims, desc.Bound1, desc.Bound2)) return VarRef();
  return TouchElement(desc, scope, name, int64_t(i), int64_t(j), setKey);
}

// The indexes (from 0 in the block) of flat position `flat` of an array,
// first index fastest from OPTION BASE. The last index takes what is left,
// so a position past the end gives an index past its bound.
static void FlatIndexes(const VariableRecord& desc, int64_t flat, int64_t (&at)[kMaxArrayDims]) {
  for (int k = 0; k < kMaxArrayDims; ++k) at[k] = 0;
  if (desc.Dims < 1) return;
  for (int k = 0; k + 1 < desc.Dims; ++k) {
    int64_t c = DimensionBound(desc, k) - OptionBase + 1;
    if (c < 1) c = 1;
    at[k] = OptionBase + flat % c;
    flat /= c;
  }
  at[desc.Dims - 1] = OptionBase + flat;
}

VarRef FlatElement(VariableRecord& desc, int64_t flat, bool make) {
  int64_t at[kMaxArrayDims];
  FlatIndexes(desc, flat, at);
  ArrayValues* a = desc.Elements.get();
  if (make && (a == nullptr || !BlockFitsDescriptor(*a, desc))) a = ElementsOf(desc);
  if (a == nullptr || a->Dims() != desc.Dims) return VarRef();
  for (int k = 0; k < desc.Dims; ++k)
    if (at[k] >= a->Extent(k)) return VarRef();
  const int64_t position = a->PositionOf(at);
  if (make) a->Touch(position);
  else if (!a->IsMade(position)) return VarRef();
  return VarRef(a, position);
}

bool FindArray(const Text& name, ArrayHandle& out) {
  int scope = 0;
  VariableRecord* desc = FindArrayDescriptor(name, scope);
  if (desc == nullptr) return false;
  out.Desc = desc;
  out.Scope = scope;
  out.Level = ScopeLevel;
  out.Changes = PlainRecordChanges;
  out.Name = name;
  return true;
}

VarRef ArrayElement(const ArrayHandle& h, int count, double i, double j) {
  if (!ArrayHandleValid(h)) {
    RaiseError(NotDeclared(h.Name));
    return VarRef();
  }
  i = std::round(i);
  j = count == 2 ? std::round(j) : 0;
  const VariableRecord& desc = *h.Desc;
  if (!CheckIndexes(h.Name, count, i, j, desc.Dims, desc.Bound1, desc.Bound2)) return VarRef();
  return TouchElement(*h.Desc, h.Scope, h.Name, int64_t(i), int64_t(j), false);
}

bool ReadArrayElement(const ArrayHandle& h, int count, double i, double j, ValueRecord& out) {
  VarRef element = ArrayElement(h, count, i, j);
  if (!element) return false;
  GetVariableValue(element, out);
  return true;
}

bool WriteArrayElement(const ArrayHandle& h, int count, double i, double j, const ValueRecord& value) {
  VarRef element = ArrayElement(h, count, i, j);
  if (!element) return false;
  AssignVariable(element, value);
  return !ErrorPending;
}

Text ParseArrayIndex(const Text& name, int dims, int64_t bound1, int64_t bound2) {
  int count;
  double read[kMaxArrayDims];
  if (!ReadIndexes(count, read)) return Text();
  const double i = read[0], j = read[1];
  if (!CheckIndexes(name, count, i, j, dims, bound1, bound2)) return Text();
  Text index = u"(";
  AppendDecimal(index, int64_t(i));
  if (count == 2) {
    index += u',';
    AppendDecimal(index, int64_t(j));
  }
  index += u')';
  return index;
}

int64_t ArrayElementCount(int dims, int64_t bound1, int64_t bound2) {
  int64_t c1 = bound1 - OptionBase + 1;
  if (c1 < 0) c1 = 0;
  if (dims != 2) return c1;
  int64_t c2 = bound2 - OptionBase + 1;
  if (c2 < 0) c2 = 0;
  return c1 * c2;
}

Text ArrayElementName(const Text& name, int dims, int64_t bound1, int64_t flatPos) {
  if (dims != 2) return ElementKey(name, 1, OptionBase + flatPos, 0);
  int64_t c = bound1 - OptionBase + 1;
  if (c < 1) c = 1;
  return ElementKey(name, 2, OptionBase + flatPos % c, OptionBase + flatPos / c);
}

bool CheckArrayBounds(int dims, double bound1, double bound2, int64_t& b1, int64_t& b2) {
  const double raw[2] = {bound1, dims == 2 ? bound2 : 0};
  int64_t bounds[2] = {0, 0};
  const bool ok = CheckArrayBounds(dims > 2 ? 2 : dims, raw, bounds);
  b1 = bounds[0];
  b2 = bounds[1];
  return ok;
}

bool CheckArrayBounds(int dims, const double* raw, int64_t* bounds) {
  // A negative bound is refused; a bound below the lower bound (0 under
  // OPTION BASE 1) gives no elements. A bound past the size limit is refused
  // for its size, like a product of bounds that is.
  const double limit = double(kMaxArrayElements);
  bool tooLarge = false;
  double elements = 1;
  for (int k = 0; k < dims; ++k) {
    const double r = std::round(raw[k]);
    if (!(r >= 0)) {
      RaiseError("Dimensions out of bounds");
      return false;
    }
    tooLarge = tooLarge || r > limit;
    bounds[k] = tooLarge ? 0 : int64_t(r);
    const double count = r - OptionBase + 1;
    elements *= count < 0 ? 0 : count;
  }
  if (tooLarge || elements > limit) {
    RaiseError("Array too large (at most 16777216 elements)");
    return false;
  }
  return true;
}

int MaxArrayDims() { return IsRp2350 ? 5 : 6; }

int ReadArrayBounds(double (&raw)[kMaxArrayDims]) {
  int count = 0;
  for (;;) {
    if (count == MaxArrayDims()) {
      RaiseError(u"Too many dimensions (an array has at most " + IntToText(MaxArrayDims()) + u" on this board)");
      return 0;
    }
    raw[count++] = EvalNumber();
    if (ErrorPending) return 0;
    if (!MatchChar(u',')) break;
  }
  if (!ExpectChar(u')')) return 0;
  return count;
}

int64_t ArrayElementCount(const VariableRecord& desc) {
  if (desc.Dims <= 2) return ArrayElementCount(desc.Dims, desc.Bound1, desc.Bound2);
  int64_t count = 1;
  for (int k = 0; k < desc.Dims; ++k) {
    const int64_t c = DimensionBound(desc, k) - OptionBase + 1;
    count *= c < 0 ? 0 : c;
  }
  return count;
}

Text ArrayElementName(const Text& name, const VariableRecord& desc, int64_t flatPos) {
  if (desc.Dims <= 2) return ArrayElementName(name, desc.Dims, desc.Bound1, flatPos);
  int64_t at[kMaxArrayDims];
  FlatIndexes(desc, flatPos, at);
  Text key = name + u"(";
  for (int k = 0; k < desc.Dims; ++k) {
    if (k > 0) key += u',';
    AppendDecimal(key, at[k]);
  }
  key += u')';
  return key;
}

Text ArrayBoundsText(const VariableRecord& desc) {
  Text out;
  for (int k = 0; k < desc.Dims; ++k) {
    if (k > 0) out += u", ";
    AppendDecimal(out, DimensionBound(desc, k));
  }
  return out;
}
