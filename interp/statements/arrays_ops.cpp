// Whole-array operations: array arguments of commands, numeric copies for
// the device and maths commands, REDIM and SORT.
#include "interp/statements/arrays_ops.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <type_traits>
#include <vector>

#include "interp/values/arrays.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/run/long_work.h"
#include "interp/values/memory_budget.h"
#include "interp/program/parse.h"

namespace {

Text NotDeclared(const Text& name) { return u"Array " + name + u" is not declared (use DIM " + name + u"(n))"; }

// The indexes of an element key "NAME(i)" / "NAME(i,j)" given its name part.
bool ElementIndexes(const Text& key, size_t nameLength, int64_t& i, int64_t& j, int& dims) {
  if (key.size() < nameLength + 3 || key[nameLength] != u'(' || key.back() != u')') return false;
  TextView inner = TextView(key).substr(nameLength + 1, key.size() - nameLength - 2);
  if (inner.empty()) return false;
  size_t comma = inner.find(u',');
  auto parse = [](TextView t, int64_t& out) {
    if (t.empty()) return false;
    bool negative = t[0] == u'-';
    if (negative) t.remove_prefix(1);
    if (t.empty()) return false;
    int64_t v = 0;
    for (char16_t c : t) {
      if (c < u'0' || c > u'9') return false;
      v = v * 10 + (c - u'0');
    }
    out = negative ? -v : v;
    return true;
  };
  j = 0;
  dims = comma == TextView::npos ? 1 : 2;
  if (dims == 1) return parse(inner, i);
  return parse(inner.substr(0, comma), i) && parse(inner.substr(comma + 1), j);
}

// The number of an element as a float or as an exact integer.
void ReadNumber(const ArrayValues& a, int64_t position, double& out) { out = a.Number(position); }
void ReadNumber(const ArrayValues& a, int64_t position, int64_t& out) { out = a.Integer(position); }
void MakeValue(ValueRecord& value, double number) { value.SetFloat(number); }
void MakeValue(ValueRecord& value, int64_t number) { value.SetInteger(number); }

// An element read or written through its block costs about as much as a
// few dozen steps of a computation (WorkMeter's unit).
constexpr uint64_t kElementSteps = 64;

// Calls visit(k, position) for each flat position k (first index fastest) of
// the array `desc` describes, with its position in the array's block. A copy
// of millions checks in as long work does; false once it was stopped.
template <typename Visit>
bool EachFlatPosition(const VariableRecord& desc, const ArrayValues& a, int64_t count, Visit visit) {
  WorkMeter meter(WindowServingCheck());
  // Indexes counted up first index fastest, each from OPTION BASE to its
  // bound, and the block position kept in step: one index moved moves the
  // position by that dimension's stride.
  const int dims = desc.Dims;
  int64_t at[kMaxArrayDims] = {}, last[kMaxArrayDims] = {}, stride[kMaxArrayDims] = {};
  int64_t position = 0;
  for (int d = 0; d < dims; ++d) {
    at[d] = OptionBase;
    last[d] = DimensionBound(desc, d);
    stride[d] = d == 0 ? 1 : stride[d - 1] * a.Extent(d - 1);
    if (at[d] >= a.Extent(d)) return true;
    position += OptionBase * stride[d];
  }
  for (int64_t k = 0; k < count; ++k) {
    if (!meter.Add(kElementSteps)) return false;
    visit(k, position);
    for (int d = 0; d < dims; ++d) {
      if (++at[d] <= last[d]) {
        position += stride[d];
        break;
      }
      position -= (at[d] - 1 - OptionBase) * stride[d];
      at[d] = OptionBase;
    }
  }
  return true;
}

// Copies the array `desc` (named LastArrayName) into out; -1 after an error.
template <typename Number>
int64_t CopyNumericArrayOf(VariableRecord* desc, std::vector<Number>& out, bool setShape, int64_t most = -1) {
  const Text& name = LastArrayName;
  if (desc->Kind != 0) {
    RaiseError(u"A numeric array is needed, not " + name + u"()");
    return -1;
  }
  const int dims = desc->Dims;
  const int64_t b1 = desc->Bound1, b2 = desc->Bound2;
  int64_t count = ArrayElementCount(*desc);
  if (setShape) {
    // (An array of more than two dimensions counts as its first index by
    // all the others together.)
    LastArrayDims = dims;
    LastArraySize1 = b1 - OptionBase + 1;
    LastArraySize2 = dims == 2 ? b2 - OptionBase + 1 : 1;
    if (dims > 2) LastArraySize2 = LastArraySize1 > 0 ? count / LastArraySize1 : 0;
  }
  if (most >= 0 && most < count) count = most;
  if (!ChargeScratch(count * int64_t(sizeof(Number)))) return -1;
  out.assign(size_t(count), Number(0));
  // Elements never made read 0, as they hold.
  const ArrayValues* a = desc->Elements.get();
  if (a != nullptr && !BlockFitsDescriptor(*a, *desc)) a = ElementsOf(*desc);
  if (a != nullptr && a->Kind() == 0 &&
      !EachFlatPosition(*desc, *a, count, [&](int64_t k, int64_t p) { ReadNumber(*a, p, out[size_t(k)]); }))
    return -1;
  return count;
}

// Copies the array argument at the cursor into out; -1 after an error.
template <typename Number>
int64_t CopyNumericArray(std::vector<Number>& out, bool setShape) {
  int scope = 0;
  VariableRecord* desc = ParseArrayArg(scope);
  return desc == nullptr ? -1 : CopyNumericArrayOf(desc, out, setShape);
}

template <typename Number>
void StoreFlatInto(VariableRecord& desc, const std::vector<Number>& values);

template <typename Number>
void StoreFlat(int scope, const Text& name, const VariableRecord& shape, const std::vector<Number>& values) {
  if (scope < 0 || scope >= kScopeCount) return;
  // The array itself (`shape` may be a copy of its descriptor).
  auto& map = ScopeTable[scope].Variables;
  auto found = map.find(name + u"()");
  if (found == map.end() || found->second.Dims != shape.Dims) {
    ValueRecord value;
    WorkMeter meter(WindowServingCheck());
    for (size_t k = 0; k < values.size() && !ErrorPending && meter.Add(kElementSteps); ++k) {
      MakeValue(value, values[k]);
      StoreVariableInScope(scope, ArrayElementName(name, shape, int64_t(k)), shape.Kind,
                           shape.IsInteger, value);
    }
    return;
  }
  StoreFlatInto(found->second, values);
}

// Into the array's own record in its scope's map.
template <typename Number>
void StoreFlatInto(VariableRecord& desc, const std::vector<Number>& values) {
  ArrayValues* a = ElementsOf(desc);
  if (a == nullptr) return;
  const int64_t count = std::min<int64_t>(int64_t(values.size()), ArrayElementCount(desc));
  if (std::is_same_v<Number, double> && a->Kind() == 0 && !a->IsInteger()) {
    // (A float stores as it is: what the assignment below does for it.)
    EachFlatPosition(desc, *a, count, [&](int64_t k, int64_t p) {
      if (ErrorPending) return;
      a->Touch(p);
      a->SetFloat(p, double(values[size_t(k)]));
    });
    return;
  }
  ValueRecord value;
  EachFlatPosition(desc, *a, count, [&](int64_t k, int64_t p) {
    if (ErrorPending) return;
    a->Touch(p);
    MakeValue(value, values[size_t(k)]);
    AssignVariable(VarRef(a, p), value);
  });
}

// One "name(b1 [, b2 ...])" of REDIM; false after an error.
bool RedimOne(bool preserve) {
  Text name = ReadName();
  if (name.empty() || !MatchChar(u'(')) {
    RaiseError("Expected array(dimensions)");
    return false;
  }
  double bounds[kMaxArrayDims] = {};
  const int count = ReadArrayBounds(bounds);
  if (count == 0) return false;
  const Text descKey = name + u"()";
  int scope = FindVariableScope(descKey);
  if (scope < 0) {
    if (RefuseNameClash(descKey)) return false;
    RaiseError(u"Array " + name + u" is not declared (DIM it first)");
    return false;
  }
  VariableMap& map = ScopeTable[scope].Variables;
  VariableRecord& desc = map.find(descKey)->second;
  if (count != desc.Dims) {
    RaiseError(u"REDIM cannot change the number of dimensions of " + name + u"()");
    return false;
  }
  for (int k = 0; k < count; ++k) {
    if (std::round(bounds[k]) < OptionBase) {
      RaiseError("Dimensions out of bounds");
      return false;
    }
  }
  int64_t checked[kMaxArrayDims] = {};
  if (!CheckArrayBounds(count, bounds, checked)) return false;
  const int64_t b1 = checked[0], b2 = checked[1];
  for (int k = 0; preserve && k + 1 < count; ++k) {
    if (checked[k] != DimensionBound(desc, k)) {
      RaiseError("With PRESERVE only the last dimension can change");
      return false;
    }
  }
  // The block keeps the elements that still fit (all go without PRESERVE);
  // element records of their own under the name go the same way.
  if (!preserve) desc.Elements.reset();
  const Text prefix = name + u"(";
  auto records = map.Records();
  for (auto it = records.begin(); it != map.end();) {
    const Text& key = it->first;
    if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 && key != descKey) {
      int64_t i = 0, j = 0;
      int dims = 0;
      bool keep = preserve && ElementIndexes(key, name.size(), i, j, dims) && i <= b1 && (count == 1 || j <= b2);
      if (!keep) {
        it = map.erase(it);
        continue;
      }
    }
    ++it;
  }
  VariableRecord& after = map.find(descKey)->second;
  for (int k = 0; k < kMaxArrayDims; ++k) SetDimensionBound(after, k, k < count ? checked[k] : 0);
  if (after.Elements) return ElementsOf(after) != nullptr;
  return true;
}

// The block of the one-dimensional array `name` in `scope` for SORT; nullptr
// after an error.
ArrayValues* SortBlock(int scope, const Text& name, int dims) {
  auto& map = ScopeTable[scope].Variables;
  auto found = map.find(name + u"()");
  if (found == map.end() || found->second.Dims != dims) {
    RaiseError(NotDeclared(name));
    return nullptr;
  }
  return ElementsOf(found->second);
}

// A position in a SORT's range: a sort orders these, half the size of the
// positions themselves. The top bit marks one done while the values move.
using SortIndex = uint32_t;
constexpr SortIndex kPlaced = SortIndex(1) << 31;
constexpr int64_t kMostSorted = kPlaced - 1;

// A stable sort of `order` that checks in with the windows as it works (a
// sort of millions takes seconds): short runs sorted in place, then merged
// pairwise. `weight` is the cost of one comparison in the meter's steps.
// False, with the array's order unchanged for the caller, when stopped.
template <class Less>
bool SortStoppably(std::vector<SortIndex>& order, Less less, uint64_t weight) {
  WorkMeter meter(WindowServingCheck());
  constexpr size_t kRun = 1024;
  const size_t n = order.size();
  for (size_t at = 0; at < n; at += kRun) {
    std::stable_sort(order.begin() + std::ptrdiff_t(at), order.begin() + std::ptrdiff_t(std::min(n, at + kRun)), less);
    if (!meter.Add(kRun * 10 * weight)) return false;
  }
  // Each pass writes every position in turn, so the second buffer is only
  // reserved: its pages are touched by the merging, which checks in.
  std::vector<SortIndex> merged;
  if (n > kRun) merged.reserve(n);
  for (size_t width = kRun; width < n; width *= 2) {
    merged.clear();
    for (size_t low = 0; low < n; low += 2 * width) {
      const size_t mid = std::min(low + width, n), high = std::min(low + 2 * width, n);
      size_t i = low, j = mid;
      // The right run's element goes first only when strictly less: stable.
      while (i < mid && j < high) {
        merged.push_back(less(order[j], order[i]) ? order[j++] : order[i++]);
        if (!meter.Add(weight)) return false;
      }
      merged.insert(merged.end(), order.begin() + std::ptrdiff_t(i), order.begin() + std::ptrdiff_t(mid));
      merged.insert(merged.end(), order.begin() + std::ptrdiff_t(j), order.begin() + std::ptrdiff_t(high));
    }
    order.swap(merged);
  }
  return true;
}


// The value at `p` (0 or "" for an element never written).
ValueRecord ValueAt(ArrayValues* values, int64_t p) {
  ValueRecord out;
  if (values->IsMade(p)) GetVariableValue(VarRef(values, p), out);
  else if (values->Kind() == 1) out.SetString(Text());
  else if (values->IsInteger()) out.SetInteger(0);
  else out.SetFloat(0);
  return out;
}

// Stores `value` at `p`; an element never written that is to hold 0 or ""
// need not be made.
void StoreAt(ArrayValues* values, int64_t p, const ValueRecord& value) {
  const bool isDefault = value.IsString()    ? value.Str().empty()
                         : value.IsInteger() ? value.Integer() == 0
                                             : value.Number() == 0;
  if (isDefault && !values->IsMade(p)) return;
  values->Touch(p);
  AssignVariable(VarRef(values, p), value);
}

// Puts the values from `start` in the sorted order (position start + k gets
// the value of start + order[k]) by following each cycle of the order with
// one value held aside. A stop puts the held value in the cycle's open
// place: every value is still there, once.
void PlaceInOrder(ArrayValues* values, int64_t start, std::vector<SortIndex>& order, WorkMeter& meter) {
  const size_t count = order.size();
  bool going = true;
  for (size_t first = 0; first < count && going && !ErrorPending; ++first) {
    if (order[first] & kPlaced) continue;
    const ValueRecord held = ValueAt(values, start + int64_t(first));
    size_t open = first;
    for (;;) {
      const size_t from = order[open];
      order[open] |= kPlaced;
      going = going && meter.Add(16);
      if (from == first || !going) break;
      StoreAt(values, start + int64_t(open), ValueAt(values, start + int64_t(from)));
      open = from;
    }
    StoreAt(values, start + int64_t(open), held);
  }
  for (SortIndex& from : order) from &= ~kPlaced;
}
}  // namespace

VariableRecord* ParseArrayArg(int& scope) {
  Text name = ReadName();
  if (name.empty()) {
    RaiseError("Array expected, e.g. a()");
    return nullptr;
  }
  if (!MatchChar(u'(') || !MatchChar(u')')) {
    RaiseError(u"Array expected, e.g. " + name + u"()");
    return nullptr;
  }
  return ArrayNamed(name, scope);
}

VariableRecord* ArrayNamed(const Text& name, int& scope) {
  VariableRecord* found = ArrayRecordNamed(name, scope);
  if (found == nullptr) {
    if (!RefuseNameClash(name + u"()")) RaiseError(NotDeclared(name));
    return nullptr;
  }
  LastArrayName = name;
  return found;
}

VariableRecord* ArrayRecordNamed(const Text& name, int& scope) {
  static Text key;
  key = name;
  key += u"()";
  scope = -1;
  return LookUpVariable(key, scope) ? &ScopeTable[scope].Variables.find(key)->second : nullptr;
}

VariableRecord* KeptArrayNamed(ArrayHandle& kept) {
  if (!ArrayHandleValid(kept)) {
    kept.Desc = ArrayRecordNamed(kept.Name, kept.Scope);
    kept.Changes = PlainRecordChanges;
    kept.Level = ScopeLevel;
  }
  return kept.Desc;
}

int64_t GetNumericArray(std::vector<double>& out) { return CopyNumericArray(out, true); }
int64_t GetNumericArrayOf(VariableRecord& desc, std::vector<double>& out) {
  return CopyNumericArrayOf(&desc, out, true);
}
int64_t GetNumericArrayFirst(VariableRecord& desc, int64_t most, std::vector<double>& out) {
  return CopyNumericArrayOf(&desc, out, false, most);
}
int64_t GetNumericArrayArg(std::vector<double>& out) { return CopyNumericArray(out, false); }
int64_t GetIntegerArrayArg(std::vector<int64_t>& out) { return CopyNumericArray(out, false); }
int64_t GetIntegerArrayOf(VariableRecord& desc, std::vector<int64_t>& out) {
  return CopyNumericArrayOf(&desc, out, false);
}

void StoreFlatNumbers(int scope, const Text& name, const VariableRecord& desc, const std::vector<double>& values) {
  StoreFlat(scope, name, desc, values);
}
void StoreFlatIntegers(int scope, const Text& name, const VariableRecord& desc, const std::vector<int64_t>& values) {
  StoreFlat(scope, name, desc, values);
}
void StoreFlatNumbersInto(VariableRecord& array, const std::vector<double>& values) { StoreFlatInto(array, values); }
void StoreFlatIntegersInto(VariableRecord& array, const std::vector<int64_t>& values) {
  StoreFlatInto(array, values);
}
// Through the blocks: each element's position worked out from its indexes,
// read as ValueAt reads it and stored as StoreFlatInto stores.
bool MoveArrayLine(VariableRecord& array, const int64_t* at, int open, VariableRecord& vector, int64_t count,
                   bool toVector) {
  ArrayValues* a = ElementsOf(array);
  if (a == nullptr || ErrorPending) return false;
  ArrayValues* v = ElementsOf(vector);
  if (v == nullptr || ErrorPending || a->Dims() != array.Dims || v->Dims() != 1) return false;
  int64_t indexes[kMaxArrayDims] = {};
  for (int d = 0; d < array.Dims; ++d) indexes[d] = at[d];
  WorkMeter meter(WindowServingCheck());
  for (int64_t k = 0; k < count && !ErrorPending && meter.Add(kElementSteps); ++k) {
    indexes[open] = OptionBase + k;
    const int64_t item = OptionBase + k;
    const int64_t p = a->PositionOf(indexes), q = v->PositionOf(&item);
    ArrayValues* to = toVector ? v : a;
    const int64_t there = toVector ? q : p;
    const ValueRecord value = toVector ? ValueAt(a, p) : ValueAt(v, q);
    to->Touch(there);
    AssignVariable(VarRef(to, there), value);
  }
  return true;
}

double FindElementVar(int scope, const Text& name, int64_t index) {
  if (scope < 0 || scope >= kScopeCount) return 0;
  VarRef element = ScopeTable[scope].Variables.Ref(ElementKey(name, 1, index, 0));
  return element ? element.Number() : 0;
}

bool CompareSortValues(int numberOrder, const Text& textA, const Text& textB, int kind, int flags) {
  const bool reverse = flags & 1;
  if (kind == 1) {
    if (flags & 4) {
      if (textB.empty()) return false;
      if (textA.empty()) return true;
    }
    int order;
    if (flags & 2) {
      Text a = UpperCase(textA), b = UpperCase(textB);
      order = a.compare(b);
    } else {
      order = textA.compare(textB);
    }
    if (order == 0) return false;
    return reverse ? order < 0 : order > 0;
  }
  if (numberOrder == 0) return false;
  return reverse ? numberOrder < 0 : numberOrder > 0;
}

void RedimCommand(TextView rest) {
  SetParseText(rest);
  bool preserve = MatchKeyword(u"PRESERVE");
  do {
    if (!RedimOne(preserve)) return;
  } while (MatchChar(u','));
  ExpectStatementEnd();
}

// SORT reads its arguments through the list kept per place, so a program's
// SORT reads no text after its first run.
void SortCommand(TextView rest) {
  SetParseText(rest);
  CommandArguments a;
  int scope = 0;
  VariableRecord* desc = a.WholeArray(scope);
  if (desc == nullptr) return;
  if (desc->Dims != 1) {
    RaiseError("SORT needs a one dimensional array");
    return;
  }
  const Text name = LastArrayName;
  const int kind = desc->Kind, isInteger = desc->IsInteger;
  const int64_t bound1 = desc->Bound1;
  Text indexName;
  int indexScope = -1;
  int64_t indexBound = 0;
  int flags = 0;
  int64_t start = OptionBase, count = 0;
  bool haveCount = false;
  // An optional argument: one stands before the next comma.
  auto given = [&a]() {
    const char16_t c = a.Peek();
    return c != 0 && c != u',';
  };
  if (a.MatchComma()) {
    if (given()) {
      VariableRecord* index = a.WholeArray(indexScope);
      if (index == nullptr) return;
      if (index->Kind != 0) {
        RaiseError("The index array must be numeric");
        return;
      }
      indexName = LastArrayName;
      indexBound = index->Dims == 1 ? index->Bound1 : -1;
    }
    if (a.MatchComma()) {
      if (given()) {
        double f = a.Number();
        if (ErrorPending) return;
        flags = int(RoundHalfAway(f) & 0xFF);
      }
      if (a.MatchComma()) {
        if (given()) {
          double s = a.Number();
          if (ErrorPending) return;
          start = RoundHalfAway(s);
        }
        if (a.MatchComma()) {
          double c = a.Number();
          if (ErrorPending) return;
          count = RoundHalfAway(c);
          haveCount = true;
        }
      }
    }
  }
  a.ExpectEnd();
  if (ErrorPending) return;
  if (start < OptionBase || start > bound1 + 1) {
    RaiseError("SORT: start or count out of bounds");
    return;
  }
  if (!haveCount) count = bound1 - start + 1;
  if (count < 0 || count > bound1 - start + 1) {
    RaiseError("SORT: start or count out of bounds");
    return;
  }
  const bool withIndex = indexScope >= 0;
  // The index array receives positions start to start + count - 1 too, so
  // they must lie inside it.
  if (withIndex && count > 0 && (indexBound < 0 || start + count - 1 > indexBound)) {
    RaiseError("SORT: start or count out of bounds");
    return;
  }
  if ((count < 2 && !withIndex) || count == 0) return;

  // Only the order is made: the sort compares the values where they stand
  // and then moves each once, so what it holds at any moment (two lists of
  // positions, reserved here and filled as it goes) does not grow with how
  // far it got before a stop.
  if (count > kMostSorted) return RaiseError("Not enough memory");
  std::vector<SortIndex> order;
  order.reserve(size_t(count));
  // The arguments may have run a FUNCTION: the arrays are taken again.
  ArrayValues* values = SortBlock(scope, name, 1);
  ArrayValues* indexes = withIndex ? SortBlock(indexScope, indexName, 1) : nullptr;
  if (ErrorPending) return;
  // Listing the positions and putting the values in place check in as the
  // sort does.
  WorkMeter meter(WindowServingCheck());
  for (int64_t k = 0; k < count; ++k) {
    if (!meter.Add(1)) return;
    order.push_back(SortIndex(k));
  }
  // (An element never written reads 0 or "" where it stands.)
  static const Text kNoText;
  auto textOf = [&](int64_t k) -> const Text& { return kind == 1 ? values->TextAt(start + k) : kNoText; };
  const int64_t* bits = kind == 1 ? nullptr : values->NumberBits() + start;
  // -1, 0 or 1 as number x is below, equal to (or unordered with) or above y.
  auto numberOrder = [&](int64_t x, int64_t y) {
    if (kind == 1) return 0;
    if (isInteger) return bits[x] < bits[y] ? -1 : int(bits[x] > bits[y]);
    const double a = std::bit_cast<double>(bits[x]), b = std::bit_cast<double>(bits[y]);
    return a < b ? -1 : int(a > b);
  };
  // Stable: equal elements never pass each other.
  const bool sorted = SortStoppably(
      order,
      [&](SortIndex x, SortIndex y) {
        return CompareSortValues(numberOrder(y, x), textOf(y), textOf(x), kind, flags);
      },
      kind == 1 ? 16 : 1);
  if (!sorted) return;
  PlaceInOrder(values, start, order, meter);
  for (int64_t k = 0; withIndex && k < count && !ErrorPending && meter.Add(16); ++k) {
    const int64_t p = start + k;
    ValueRecord position;
    MakeNumberValue(position, double(start + order[size_t(k)]));
    indexes->Touch(p);
    AssignVariable(VarRef(indexes, p), position);
  }
}
