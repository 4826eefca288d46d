// A scope's records by key. To its users the map is one unordered map from
// key to record: "NAME", "NAME()", "NAME{}", "NAME.MEMBER" and the element
// keys "A(3)" / "B(1,2)" / "C(1,2,3)" of every element made so far. Inside, records live
// in a hash table, and an array's elements live in the block its descriptor
// "A()" owns (interp/values/array_values.h), found by position: an element key is
// built only when the map is walked or an element is found by key. An
// element key that no array's block can hold (no descriptor here, an index
// outside the block, a sign or a leading zero) gets a record of its own in a
// second table, as any other key would.
//
// Walking the map or finding an element by key shows the element as a
// record of its own, a copy made for the look: it stays readable until a few
// more elements have been shown that way, and changing it changes nothing.
// Elements are stored through Ref / Make (a VarRef), or through the
// variable store's StoreVariableInScope.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "interp/values/record_pool.h"
#include "interp/program/text.h"
#include "interp/values/variable_record.h"

// An element key ends in ")" after something other than "(" (a descriptor
// "A()" ends in "()").
inline bool IsElementKey(const Text& key) {
  const size_t n = key.size();
  return n >= 3 && key[n - 1] == u')' && key[n - 2] != u'(';
}

// One name is one variable, whatever type suffix it is written with: "N",
// "N%", "N!" and "N$" are keys of one variable, and so are "A()" and "A%()",
// "A(3)" and "A$(3)". A key is kept as it was first written (the variables
// list shows it so); look-ups by any spelling find it. Only the variable's
// own name counts: the part before the first "(", "." or "{", less its
// suffix. Structure members ("P.X$") and a STATIC's routine ("F$|N") keep
// their suffixes.
inline bool IsTypeSuffix(char16_t c) { return c == u'%' || c == u'!' || c == u'$'; }
// Where a key's own name ends (its first "(", "." or "{", else its end) and
// how long the name is without its suffix.
inline void SplitVariableKey(TextView key, size_t& nameEnd, size_t& stemLength) {
  size_t i = 0;
  const size_t n = key.size();
  while (i < n && key[i] != u'(' && key[i] != u'.' && key[i] != u'{') ++i;
  nameEnd = i;
  stemLength = i > 0 && IsTypeSuffix(key[i - 1]) ? i - 1 : i;
}
// Equal texts, compared unit by unit in line: keys are short, and the
// library's compare is a call.
inline bool SameKeyText(TextView a, TextView b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
// Whether the suffix at key[at] ends the variable's own name: no "(", "."
// or "{" before it, and the end of the key or its "(" after it.
inline bool InOwnName(TextView key, size_t at) {
  for (size_t k = 0; k < at; ++k)
    if (key[k] == u'(' || key[k] == u'.' || key[k] == u'{') return false;
  return at + 1 == key.size() || key[at + 1] == u'(';
}
// Whether `longer` is `shorter` with a suffix after the variable's name.
inline bool OneSuffixMore(TextView longer, TextView shorter) {
  size_t i = 0;
  while (i < shorter.size() && longer[i] == shorter[i]) ++i;
  if (i == 0 || !IsTypeSuffix(longer[i])) return false;
  for (size_t k = i; k < shorter.size(); ++k)
    if (longer[k + 1] != shorter[k]) return false;
  return InOwnName(longer, i);
}
// Whether two keys name one variable (or one element, member...). The
// tables compare a key with every key of a small scope: most pairs differ
// in their first units, and are told apart there.
inline bool SameVariableKey(TextView a, TextView b) {
  const size_t n = a.size();
  if (n == b.size()) {
    size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    if (i == n) return true;
    // Two spellings of one length differ in their suffixes alone.
    if (i == 0 || !IsTypeSuffix(a[i]) || !IsTypeSuffix(b[i])) return false;
    for (size_t k = i + 1; k < n; ++k)
      if (a[k] != b[k]) return false;
    return InOwnName(a, i);
  }
  if (n + 1 == b.size()) return OneSuffixMore(b, a);
  if (b.size() + 1 == n) return OneSuffixMore(a, b);
  return false;
}
// A hash of a key's units but its type suffixes (FNV-1a), which keys naming
// one variable share. (A look-up in a scope of a few records compares keys
// without hashing.)
struct VariableKeyHash {
  size_t operator()(const Text& key) const {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (const char16_t c : key) {
      if (IsTypeSuffix(c)) continue;
      h = (h ^ c) * 0x100000001b3ULL;
    }
    return size_t(h);
  }
};
struct VariableKeyEqual {
  bool operator()(const Text& a, const Text& b) const { return SameVariableKey(a, b); }
};
#ifdef __GLIBCXX__
// The tables keep each key's hash with it, as they did with the library's
// own hash of texts: a look-up then compares keys only on equal hashes.
template <>
struct std::__is_fast_hash<VariableKeyHash> : std::false_type {};
#endif

// Bumped whenever a record (not an array element) may have been made or
// freed in any such map: a remembered look-up of a plain name, or of an
// array's descriptor, is good while this count stays the same.
extern uint64_t PlainRecordChanges;
// The marks of maps' removals (VariableMap::Removals) come from one count for
// every map, so that no two maps, nor one map at two moments, ever show the
// same mark: a place that noted a map's mark finds it again only on that map
// and only while nothing was freed there, even after the map traded what it
// holds with another (VariableMap::TradeWhole).
inline constinit uint64_t RemovalMarks = 0;

// The largest index an element key may have to name a position in a block;
// well past the largest bound an array may have.
constexpr uint32_t kMaxBlockIndex = (uint32_t(1) << 26) - 1;

// Appends `v` in decimal.
inline void AppendDecimal(Text& out, int64_t v) {
  char16_t buf[24];
  int n = 24;
  uint64_t u = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
  do {
    buf[--n] = char16_t(u'0' + u % 10);
    u /= 10;
  } while (u);
  if (v < 0) buf[--n] = u'-';
  out.append(buf + n, size_t(24 - n));
}

// Writes the key of element (i) or (i, j) of the array `name` into `key`.
inline void BuildElementKey(Text& key, TextView name, int dims, int64_t i, int64_t j) {
  key.clear();
  key += name;
  key += u'(';
  AppendDecimal(key, i);
  if (dims == 2) {
    key += u',';
    AppendDecimal(key, j);
  }
  key += u')';
}

// Reads one index of an element key at `p`: decimal digits without sign or
// leading zero, at most kMaxBlockIndex; false for anything else.
inline bool ReadKeyIndex(const Text& key, size_t& p, uint32_t& out) {
  const size_t start = p;
  uint64_t v = 0;
  while (p < key.size() && key[p] >= u'0' && key[p] <= u'9') {
    v = v * 10 + uint64_t(key[p] - u'0');
    if (v > kMaxBlockIndex) return false;
    ++p;
  }
  if (p == start || (key[start] == u'0' && p - start > 1)) return false;
  out = uint32_t(v);
  return true;
}

// Writes the key of the element at `position` of the block `a` of the array
// `name`, with as many indexes as the block has dimensions.
inline void BuildElementKey(Text& key, TextView name, const ArrayValues& a, int64_t position) {
  if (a.Dims() <= 2) {
    BuildElementKey(key, name, a.Dims(), a.IndexI(position), a.IndexJ(position));
    return;
  }
  int64_t indexes[kMaxArrayDims];
  a.IndexesOf(position, indexes);
  key.clear();
  key += name;
  key += u'(';
  for (int k = 0; k < a.Dims(); ++k) {
    if (k > 0) key += u',';
    AppendDecimal(key, indexes[k]);
  }
  key += u')';
}

// Splits an element key in the usual form, NAME(i) or NAME(i,j,...) with at
// most kMaxArrayDims indexes, into the name's length and the indexes; false
// when the key is not in that form.
inline bool SplitElementKey(const Text& key, size_t& nameLength, int& dims, uint32_t (&indexes)[kMaxArrayDims]) {
  const size_t open = key.find(u'(');
  if (open == Text::npos || open == 0) return false;
  size_t p = open + 1;
  dims = 0;
  for (;;) {
    if (dims == kMaxArrayDims || !ReadKeyIndex(key, p, indexes[dims])) return false;
    ++dims;
    if (p >= key.size() || key[p] != u',') break;
    ++p;
  }
  for (int k = dims; k < kMaxArrayDims; ++k) indexes[k] = 0;
  if (p + 1 != key.size() || key[p] != u')') return false;
  nameLength = open;
  return true;
}

// The block of the array `desc` describes, made (or reshaped to the
// descriptor's kind and bounds) when needed; nullptr when the record is no
// array descriptor, or after "Not enough memory".
ArrayValues* ElementsOf(VariableRecord& desc);

// True when the descriptor's block has the descriptor's kind and shape.
// (Out of line for three or more dimensions: the usual element has one or
// two, and a small check stays in line where it is asked.)
bool BlockFitsManyDimensions(const ArrayValues& a, const VariableRecord& desc);
[[gnu::always_inline]] inline bool BlockFitsDescriptor(const ArrayValues& a, const VariableRecord& desc) {
  if (desc.Dims > 2) [[unlikely]]
    return BlockFitsManyDimensions(a, desc);
  const int64_t e1 = desc.Bound1 + 1 < 1 ? 1 : desc.Bound1 + 1;
  const int64_t e2 = desc.Dims == 2 && desc.Bound2 + 1 > 1 ? desc.Bound2 + 1 : 1;
  return a.Dims() == desc.Dims && a.Extent1() == e1 && a.Extent2() == e2 && a.Kind() == desc.Kind &&
         a.IsInteger() == (desc.Kind == 1 ? 0 : desc.IsInteger);
}

class VariableMap {
 public:
  using key_type = Text;
  using mapped_type = VariableRecord;
  using value_type = std::pair<const Text, VariableRecord>;

 private:
  using Table = std::unordered_map<Text, VariableRecord, VariableKeyHash, VariableKeyEqual,
                                   PoolAllocator<value_type>>;

  // Elements shown as records live in a ring of views owned by the map.
  static constexpr int kViews = 16;
  struct View {
    alignas(value_type) unsigned char raw[sizeof(value_type)];
    bool live = false;
    value_type* Entry() { return std::launder(reinterpret_cast<value_type*>(raw)); }
  };

  // Walks the records, each array descriptor followed by its made elements,
  // then the element records of the second table.
  template <bool Const>
  class Cursor {
    using MapPtr = std::conditional_t<Const, const VariableMap*, VariableMap*>;
    using TableIt = std::conditional_t<Const, typename Table::const_iterator, typename Table::iterator>;

   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = VariableMap::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const value_type*, value_type*>;
    using reference = std::conditional_t<Const, const value_type&, value_type&>;

    Cursor() = default;
    // A mutable cursor converts to a constant one.
    template <bool C2, typename = std::enable_if_t<Const && !C2>>
    Cursor(const Cursor<C2>& o)
        : map_(o.map_), part_(o.part_), table_(o.table_), element_(o.element_), view_(o.view_),
          withElements_(o.withElements_) {}

    reference operator*() const { return *Entry(); }
    pointer operator->() const { return Entry(); }
    Cursor& operator++() {
      if (part_ == 0 && withElements_) {
        const ArrayValues* a = table_->second.Elements.get();
        if (element_ < 0 && a != nullptr && a->MadeCount() > 0) {
          element_ = 0;
          Settle();
          return *this;
        }
        if (element_ >= 0) {
          ++element_;
          Settle();
          return *this;
        }
      }
      ++table_;
      element_ = -1;
      Settle();
      return *this;
    }
    Cursor operator++(int) {
      Cursor old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Cursor& o) const {
      if (part_ != o.part_) return false;
      if (part_ == 2) return true;
      return table_ == o.table_ && element_ == o.element_;
    }
    bool operator!=(const Cursor& o) const { return !(*this == o); }

    // True at an element of an array's block (shown as a record of its own).
    bool IsElement() const { return part_ == 0 && element_ >= 0; }

   private:
    friend class VariableMap;
    template <bool C2>
    friend class Cursor;

    pointer Entry() const { return element_ >= 0 ? view_ : &*table_; }
    // From a table position (or an element position searched from) moves on
    // to the first entry at or after it.
    void Settle() {
      if (part_ == 0) {
        for (;;) {
          if (table_ == map_->plain_.end()) {
            part_ = 1;
            table_ = map_->unusual_.begin();
            element_ = -1;
            break;
          }
          if (element_ < 0) {
            if (!map_->IsParkedEntry(&*table_)) return;
            ++table_;
            continue;
          }
          const ArrayValues* a = table_->second.Elements.get();
          const int64_t next = a ? a->NextMade(element_) : -1;
          if (next >= 0) {
            element_ = next;
            view_ = map_->ShowElement(table_->first, *a, next);
            return;
          }
          ++table_;
          element_ = -1;
        }
      }
      if (part_ == 1 && table_ == map_->unusual_.end()) part_ = 2;
    }

    MapPtr map_ = nullptr;
    int part_ = 2;  // 0 records, 1 element records of the second table, 2 end
    TableIt table_{};
    int64_t element_ = -1;  // the element's position in the block, or -1 at the record
    value_type* view_ = nullptr;
    bool withElements_ = true;
  };

 public:
  using iterator = Cursor<false>;
  using const_iterator = Cursor<true>;

  VariableMap() = default;
  // (A copy holds what a look-up finds: the records parked here stay behind.)
  VariableMap(const VariableMap& other) : plain_(other.plain_), unusual_(other.unusual_) {
    for (const value_type* parked : other.parked_)
      if (parked != nullptr) plain_.erase(parked->first);
  }
  VariableMap(VariableMap&& other) noexcept
      : plain_(std::move(other.plain_)), unusual_(std::move(other.unusual_)), parked_(std::move(other.parked_)),
        parkedLive_(other.parkedLive_), nextRevive_(other.nextRevive_), parkedMisses_(other.parkedMisses_),
        dropped_(std::move(other.dropped_)) {
    other.ForgetParked();
    other.removals_ = ++RemovalMarks;
    ++PlainRecordChanges;
  }
  VariableMap& operator=(const VariableMap& other) {
    if (this == &other) return *this;
    VariableMap copy(other);
    return *this = std::move(copy);
  }
  VariableMap& operator=(VariableMap&& other) noexcept {
    removals_ = ++RemovalMarks;
    ++PlainRecordChanges;
    if (this == &other) return *this;
    other.removals_ = ++RemovalMarks;
    plain_ = std::move(other.plain_);
    unusual_ = std::move(other.unusual_);
    parked_ = std::move(other.parked_);
    parkedLive_ = other.parkedLive_;
    nextRevive_ = other.nextRevive_;
    parkedMisses_ = other.parkedMisses_;
    dropped_ = std::move(other.dropped_);
    other.ForgetParked();
    return *this;
  }
  ~VariableMap() { DropViews(); }

  iterator begin() { return Start<iterator>(this, true); }
  iterator end() { return End<iterator>(this); }
  const_iterator begin() const { return Start<const_iterator>(this, true); }
  const_iterator end() const { return End<const_iterator>(this); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

  // The records alone, without the elements of the arrays' blocks (an array
  // goes with its descriptor).
  template <typename It>
  struct Range {
    It first, last;
    It begin() const { return first; }
    It end() const { return last; }
  };
  Range<iterator> Records() { return {Start<iterator>(this, false), end()}; }
  Range<const_iterator> Records() const { return {Start<const_iterator>(this, false), end()}; }

  // Records and made elements.
  size_t size() const {
    size_t n = plain_.size() - parkedLive_ + unusual_.size();
    for (const auto& entry : plain_)
      if (entry.second.Elements) n += size_t(entry.second.Elements->MadeCount());
    return n;
  }
  bool empty() const { return plain_.size() == parkedLive_ && unusual_.empty(); }
  // Plain records only (variables and array descriptors), without counting elements.
  size_t RecordCount() const { return plain_.size() - parkedLive_; }
  // True when some element key has a record of its own (see the head).
  bool HasElementRecords() const { return !unusual_.empty(); }
  size_t count(const Text& key) const { return find(key) == end() ? 0 : 1; }

  iterator find(const Text& key) { return Find<iterator>(this, key); }
  const_iterator find(const Text& key) const { return Find<const_iterator>(this, key); }

  // A record made when missing. For an element of an array's block the
  // element is made and its view returned: see the head of this file.
  VariableRecord& operator[](const Text& key) { return try_emplace(key).first->second; }
  std::pair<iterator, bool> try_emplace(const Text& key) { return Emplace(key, nullptr); }
  std::pair<iterator, bool> try_emplace(const Text& key, const VariableRecord& value) { return Emplace(key, &value); }
  std::pair<iterator, bool> emplace(const Text& key, const VariableRecord& value) { return Emplace(key, &value); }
  std::pair<iterator, bool> insert(const value_type& entry) { return Emplace(entry.first, &entry.second); }

  // The record or element under `key`; null when there is none.
  VarRef Ref(const Text& key) {
    if (!IsElementKey(key)) {
      auto it = FindShown(this, key);
      if (it == plain_.end()) return VarRef();
      return VarRef(Resolved(&it->second));
    }
    int64_t position;
    if (ArrayValues* a = BlockOf(key, position)) return a->IsMade(position) ? VarRef(a, position) : VarRef();
    auto it = unusual_.find(key);
    return it == unusual_.end() ? VarRef() : VarRef(&it->second);
  }
  // The same, made when missing: a new record with the kind and integer
  // flag given, an element with its array's. Null only after "Not enough
  // memory". `made` tells whether it was made now.
  VarRef Make(const Text& key, int kind, int isInteger, bool* made = nullptr) {
    if (made) *made = false;
    int64_t position;
    if (IsElementKey(key)) {
      const bool errorBefore = ErrorPending;
      ArrayValues* a = BlockOf(key, position, true);
      if (!errorBefore && ErrorPending) return VarRef();
      if (a) {
        if (made) *made = !a->IsMade(position);
        a->Touch(position);
        return VarRef(a, position);
      }
    }
    auto [it, fresh] = try_emplace(key);
    if (fresh) {
      it->second.Kind = kind;
      it->second.IsInteger = isInteger;
    }
    if (made) *made = fresh;
    return VarRef(Resolved(&it->second));
  }

  // The entry a look-up of the plain key `key` finds here, or null: for a
  // caller that keeps it while FindStillHolds says so and reaches elements
  // through ElementOfEntry.
  value_type* FindEntry(const Text& key) {
    auto it = FindShown(this, key);
    return it == plain_.end() ? nullptr : &*it;
  }
  // What Ref (make false) or Make (true) of the element key NAME(i) or
  // NAME(i,j) (`dims` indexes) gives, where `entry` is what FindEntry of
  // "NAME()" gave under the look-up cache's rule: true, the result in
  // `out`, where the array's block holds the element; false, with nothing
  // but the block made, where the key's own way is needed (the entry
  // parked since, an element with a record of its own). No key is written
  // or hashed: simulated memory reaches an element per byte.
  bool ElementOfEntry(value_type* entry, int dims, int64_t i, int64_t j, bool make, VarRef& out) {
    if (entry == nullptr || IsParkedEntry(entry)) return false;
    if (i < 0 || j < 0 || i > int64_t(kMaxBlockIndex) || j > int64_t(kMaxBlockIndex)) return false;
    VariableRecord& desc = entry->second;
    if (desc.Dims != dims) return false;
    ArrayValues* a = desc.Elements.get();
    if (make && (a == nullptr || !BlockFitsDescriptor(*a, desc))) {
      const bool errorBefore = ErrorPending;
      a = ElementsOf(desc);
      if (!errorBefore && ErrorPending) {
        out = VarRef();
        return true;
      }
    }
    if (a == nullptr || a->Dims() != dims || i >= a->Extent(0) || (dims == 2 && j >= a->Extent(1))) return false;
    const int64_t at[kMaxArrayDims] = {i, j};
    const int64_t position = a->PositionOf(at);
    if (make) {
      a->Touch(position);
      out = VarRef(a, position);
    } else {
      out = a->IsMade(position) ? VarRef(a, position) : VarRef();
    }
    return true;
  }

  // Stores a copy of `record` under `key`; for an element of an array's
  // block its value goes into the block.
  void Put(const Text& key, const VariableRecord& record) {
    int64_t position;
    if (IsElementKey(key)) {
      if (ArrayValues* a = BlockOf(key, position, true)) {
        a->Touch(position);
        if (a->Kind() == 1) {
          a->SetText(position, record.Text);
        } else {
          if (a->IsInteger()) a->SetInteger(position, record.Integer());
          else a->SetFloat(position, record.Number());
        }
        return;
      }
      unusual_[key] = record;
      return;
    }
    if (parkedLive_ != 0) [[unlikely]]
      DropParked(key);
    auto [it, made] = plain_.try_emplace(key, record);
    if (made) NoteMade();
    else it->second = record;
  }

  size_t erase(const Text& key) {
    removals_ = ++RemovalMarks;
    if (IsElementKey(key)) {
      int64_t position;
      if (ArrayValues* a = BlockOf(key, position)) {
        if (!a->IsMade(position)) return 0;
        a->Unmake(position);
        return 1;
      }
      return unusual_.erase(key);
    }
    ++PlainRecordChanges;
    auto it = plain_.find(key);
    if (it == plain_.end() || IsParkedEntry(&*it)) return 0;
    plain_.erase(it);
    return 1;
  }
  iterator erase(const_iterator pos) {
    removals_ = ++RemovalMarks;
    iterator next;
    next.map_ = this;
    next.part_ = pos.part_;
    next.withElements_ = pos.withElements_;
    if (pos.part_ == 1) {
      next.table_ = unusual_.erase(pos.table_);
      next.Settle();
      return next;
    }
    if (pos.element_ >= 0) {
      // (Erasing an empty range turns a constant position into a mutable one.)
      next.table_ = plain_.erase(pos.table_, pos.table_);
      next.table_->second.Elements->Unmake(pos.element_);
      next.element_ = pos.element_ + 1;
      next.Settle();
      return next;
    }
    ++PlainRecordChanges;
    next.table_ = plain_.erase(pos.table_);
    next.Settle();
    return next;
  }
  iterator erase(iterator pos) { return erase(const_iterator(pos)); }
  void clear() {
    removals_ = ++RemovalMarks;
    ++PlainRecordChanges;
    plain_.clear();
    unusual_.clear();
    ForgetParked();
    dropped_.clear();
  }
  void swap(VariableMap& other) noexcept {
    removals_ = ++RemovalMarks;
    ++PlainRecordChanges;
    other.removals_ = ++RemovalMarks;
    TradeRecords(other);
  }

  // Trades everything with `other`, its counts too, as if each map had been
  // the other all along: a routine's kept frame set aside at its call level
  // and brought back later holds its records, parked ones included, under
  // the counts the places that found them noted.
  void TradeWhole(VariableMap& other) noexcept {
    TradeRecords(other);
    std::swap(misses_, other.misses_);
    std::swap(removals_, other.removals_);
    std::swap(made_, other.made_);
    views_.swap(other.views_);
    std::swap(nextView_, other.nextView_);
  }

  // ---- Parked records ----
  // A routine's LOCAL variables stay with its kept frame between its calls
  // (calls.cpp): at its return each is parked where it lies, so no look-up
  // finds it and the map's walks and counts pass it by, and its next LOCAL
  // takes the same record back, at the same address, where every place that
  // found it before finds it again. Parking moves nothing: the entry stays in
  // the table and only this map's list of parked entries says it is hidden,
  // so taking it back needs no hashing. The next LOCAL names them in the
  // order they were parked: each is looked for first where the last one was
  // taken.
  //
  // Parks the entries (records of this map, not elements; each once only),
  // in their order; `entries` is left empty. When nothing is parked the list
  // itself becomes the parked one, without a copy.
  void ParkAll(std::vector<value_type*>& entries) {
    if (parkedLive_ == 0) [[likely]] {
      parked_.swap(entries);
      entries.clear();
      parkedLive_ = parked_.size();
      nextRevive_ = 0;
      parkedMisses_ = misses_;
      return;
    }
    for (value_type* entry : entries) Park(entry);
    entries.clear();
  }
  // Parks one entry (a record of this map, not an element); once only.
  // (Those parked before keep the older count of misses: a take-back then
  // looks afresh at worst.)
  void Park(value_type* entry) {
    if (IsParkedEntry(entry)) return;
    if (parkedLive_ == 0) parkedMisses_ = misses_;
    parked_.push_back(entry);
    ++parkedLive_;
  }
  // Takes the parked record of `key` (written alike) back and gives it; null
  // when none is parked. A look-up that missed here while it was parked may
  // have found a global of its name, so look-ups then find names afresh
  // (PlainRecordChanges).
  value_type* Revive(const Text& key) { return ReviveAt(ParkedIndex(key)); }
  bool IsParked(const Text& key) const { return ParkedIndex(key) != kNoParked; }
  // How many records are parked now.
  size_t ParkedCount() const { return parkedLive_; }
  // Where the parked record of `key` is in the list of parked ones, looked
  // for first where the last one was taken back; kNoParked when none is.
  static constexpr size_t kNoParked = ~size_t(0);
  size_t ParkedIndex(const Text& key) const {
    const size_t n = parked_.size();
    size_t i = nextRevive_;
    for (size_t k = 0; k < n && parkedLive_ != 0; ++k, ++i) {
      if (i == n) i = 0;
      if (parked_[i] != nullptr && SameKeyText(parked_[i]->first, key)) return i;
    }
    return kNoParked;
  }
  // Takes back, in one go, the `count` records parked next in line (from
  // where the last one was taken back), when they are those of the keys
  // keyOf(0) ... keyOf(count - 1) in that order, as a kept frame's LOCAL
  // takes its names back in the order they were parked; take(k, entry) is
  // told of each. What a Revive of each key in turn does. False, with
  // nothing done, otherwise.
  template <typename KeyOf, typename Take>
  bool ReviveRun(size_t count, const KeyOf& keyOf, const Take& take) {
    const size_t from = nextRevive_;
    if (from + count > parked_.size()) return false;
    value_type** const run = parked_.data() + from;
    for (size_t k = 0; k < count; ++k) {
      const value_type* entry = run[k];
      if (entry == nullptr || !SameKeyText(entry->first, keyOf(k))) return false;
    }
    for (size_t k = 0; k < count; ++k) {
      take(k, run[k]);
      run[k] = nullptr;
    }
    if (parkedMisses_ != misses_) ++PlainRecordChanges;
    nextRevive_ = from + count;
    parkedLive_ -= count;
    if (parkedLive_ == 0) ForgetParked();
    return true;
  }
  // Takes back the first `count` records parked, in one go, when none has
  // been taken back since they were parked and each of them is still parked:
  // their entries go into `into` (empty) in the order they were parked,
  // without a look at their keys (the whole list itself when it is all of
  // them). What ReviveRun does for their keys. False, with nothing done,
  // otherwise.
  bool ReviveFront(size_t count, std::vector<value_type*>& into) {
    if (parked_.size() != count || parkedLive_ != count || count == 0 || !into.empty()) [[unlikely]]
      return ReviveFrontOfMore(count, into);
    // (All of them, all still parked: the list itself goes.)
    if (parkedMisses_ != misses_) ++PlainRecordChanges;
    into.swap(parked_);
    parkedLive_ = 0;
    nextRevive_ = 0;
    return true;
  }
  // ReviveFront for a list that holds more than `count`.
  // (Out of line: a routine with one LOCAL statement parks just its names.)
  [[gnu::noinline]] bool ReviveFrontOfMore(size_t count, std::vector<value_type*>& into) {
    const size_t n = parked_.size();
    if (nextRevive_ != 0 || count == 0 || n <= count || parkedLive_ < count || !into.empty()) return false;
    for (size_t k = 0; k < count; ++k)
      if (parked_[k] == nullptr) return false;
    if (parkedMisses_ != misses_) ++PlainRecordChanges;
    into.assign(parked_.begin(), parked_.begin() + std::ptrdiff_t(count));
    std::fill_n(parked_.begin(), count, nullptr);
    nextRevive_ = count;
    parkedLive_ -= count;
    return true;
  }

  // Revive for the place ParkedIndex gave (null for kNoParked).
  value_type* ReviveAt(size_t at) {
    if (at == kNoParked) return nullptr;
    value_type* entry = parked_[at];
    if (parkedMisses_ != misses_) ++PlainRecordChanges;
    TakeBack(at);
    return entry;
  }

  // Counts the times a record or element of this map may have been freed
  // (erase, clear, whole-map assignment or swap).
  uint64_t Removals() const { return removals_; }
  // Counts the times the names a look-up finds here may have changed: a
  // record made or dropped, or one freed. (Parking and taking back leave it:
  // a parked entry is told by IsParkedEntry.)
  uint64_t Shape() const { return removals_ + made_; }
  // True when `entry` is parked here (see Park).
  bool IsParkedEntry(const value_type* entry) const {
    if (parkedLive_ == 0) [[likely]]
      return false;
    for (const value_type* parked : parked_)
      if (parked == entry) return true;
    return false;
  }

 private:
  // The records, parked ones included, change maps; the counts stay.
  void TradeRecords(VariableMap& other) noexcept {
    plain_.swap(other.plain_);
    unusual_.swap(other.unusual_);
    parked_.swap(other.parked_);
    dropped_.swap(other.dropped_);
    std::swap(parkedLive_, other.parkedLive_);
    std::swap(nextRevive_, other.nextRevive_);
    std::swap(parkedMisses_, other.parkedMisses_);
  }

  template <typename It, typename MapPtr>
  static It Start(MapPtr map, bool withElements) {
    It c;
    c.map_ = map;
    c.part_ = 0;
    c.table_ = map->plain_.begin();
    c.withElements_ = withElements;
    c.Settle();
    return c;
  }
  template <typename It, typename MapPtr>
  static It End(MapPtr map) {
    It c;
    c.map_ = map;
    c.part_ = 2;
    return c;
  }
  // A cursor on an entry of one of the tables (part 0 plain, 1 unusual).
  template <typename It, typename MapPtr, typename TableIt>
  static It CursorAt(MapPtr map, int part, TableIt table) {
    It c;
    c.map_ = map;
    c.part_ = part;
    c.table_ = table;
    return c;
  }
  // Entry `at` of the list taken back: the list is emptied once all are.
  void TakeBack(size_t at) {
    parked_[at] = nullptr;
    nextRevive_ = at + 1;
    if (--parkedLive_ == 0) ForgetParked();
  }
  void ForgetParked() {
    parked_.clear();
    parkedLive_ = 0;
    nextRevive_ = 0;
  }
  // A parked record of a name that is being made anew goes: the name gets a
  // record of its own, as it would with nothing parked.
  // (Out of line: records are parked only between a routine's calls.)
  [[gnu::noinline]] void DropParked(const Text& key) {
    auto it = plain_.find(key);
    if (it == plain_.end()) return;
    for (size_t i = 0; i < parked_.size(); ++i) {
      if (parked_[i] != &*it) continue;
      TakeBack(i);
      removals_ = ++RemovalMarks;
      // (Kept alive: a place that found it before may still hold it.)
      dropped_.push_back(plain_.extract(it));
      return;
    }
  }
  // The plain record `key` finds, as a look-up sees it: a parked one is not
  // there. A miss is counted.
  template <typename MapPtr>
  static std::conditional_t<std::is_const_v<std::remove_pointer_t<MapPtr>>, typename Table::const_iterator,
                            typename Table::iterator>
  FindShown(MapPtr map, const Text& key) {
    auto it = map->plain_.find(key);
    if (it != map->plain_.end() && map->IsParkedEntry(&*it)) [[unlikely]]
      it = map->plain_.end();
    if (it == map->plain_.end()) ++map->misses_;
    return it;
  }

  template <typename It, typename MapPtr>
  static It Find(MapPtr map, const Text& key) {
    if (!IsElementKey(key)) {
      auto it = FindShown(map, key);
      if (it == map->plain_.end()) return End<It>(map);
      return CursorAt<It>(map, 0, it);
    }
    int64_t position;
    auto desc = map->plain_.end();
    if (const ArrayValues* a = BlockIn(map, key, position, desc, false)) {
      if (!a->IsMade(position)) return End<It>(map);
      It c = CursorAt<It>(map, 0, desc);
      c.element_ = position;
      c.view_ = map->ShowElement(desc->first, *a, position);
      return c;
    }
    auto it = map->unusual_.find(key);
    if (it == map->unusual_.end()) return End<It>(map);
    return CursorAt<It>(map, 1, it);
  }

  // The block and position an element key names: its array's descriptor is
  // in this map and the indexes lie in the block (made first when `make`).
  template <typename MapPtr, typename TableIt>
  static ArrayValues* BlockIn(MapPtr map, const Text& key, int64_t& position, TableIt& desc, bool make) {
    size_t nameLength;
    int dims;
    uint32_t indexes[kMaxArrayDims];
    if (!SplitElementKey(key, nameLength, dims, indexes)) return nullptr;
    map->probe_.assign(key, 0, nameLength);
    map->probe_ += u"()";
    desc = FindShown(map, map->probe_);
    if (desc == map->plain_.end() || desc->second.Dims != dims) return nullptr;
    ArrayValues* a = desc->second.Elements.get();
    if constexpr (!std::is_const_v<std::remove_pointer_t<MapPtr>>) {
      if (make && (a == nullptr || !BlockFitsDescriptor(*a, desc->second))) a = ElementsOf(desc->second);
    }
    if (a == nullptr || a->Dims() != dims) return nullptr;
    int64_t at[kMaxArrayDims];
    for (int k = 0; k < dims; ++k) {
      if (int64_t(indexes[k]) >= a->Extent(k)) return nullptr;
      at[k] = indexes[k];
    }
    position = a->PositionOf(at);
    return a;
  }
  ArrayValues* BlockOf(const Text& key, int64_t& position, bool make = false) {
    auto desc = plain_.end();
    return BlockIn(this, key, position, desc, make);
  }

  std::pair<iterator, bool> Emplace(const Text& key, const VariableRecord* value) {
    if (!IsElementKey(key)) {
      if (parkedLive_ != 0) [[unlikely]]
        DropParked(key);
      auto [it, made] = value ? plain_.try_emplace(key, *value) : plain_.try_emplace(key);
      if (made) NoteMade();
      iterator c;
      c.map_ = this;
      c.part_ = 0;
      c.table_ = it;
      return {c, made};
    }
    int64_t position;
    auto desc = plain_.end();
    if (ArrayValues* a = BlockIn(this, key, position, desc, true)) {
      const bool made = !a->IsMade(position);
      a->Touch(position);
      if (made && value) {
        VarRef element(a, position);
        if (a->Kind() == 1) element.SetText(value->Text);
        else if (a->IsInteger()) element.SetInteger(value->Integer());
        else element.SetFloat(value->Number());
      }
      iterator c;
      c.map_ = this;
      c.part_ = 0;
      c.table_ = desc;
      c.element_ = position;
      c.view_ = ShowElement(desc->first, *a, position);
      return {c, made};
    }
    auto [it, made] = value ? unusual_.try_emplace(key, *value) : unusual_.try_emplace(key);
    iterator c;
    c.map_ = this;
    c.part_ = 1;
    c.table_ = it;
    return {c, made};
  }

  // A plain record was made.
  void NoteMade() {
    ++made_;
    ++PlainRecordChanges;
  }

  // A view of element `position` of the block the descriptor `descKey` owns.
  value_type* ShowElement(const Text& descKey, const ArrayValues& a, int64_t position) const {
    if (!views_) views_ = std::make_unique<std::array<View, kViews>>();
    View& view = (*views_)[nextView_++ % kViews];
    if (view.live) view.Entry()->~value_type();
    view.live = false;
    Text key;
    BuildElementKey(key, TextView(descKey).substr(0, descKey.size() - 2), a, position);
    VariableRecord record = ElementRecord(a, position);
    value_type* entry = new (view.raw) value_type(std::move(key), std::move(record));
    view.live = true;
    return entry;
  }
  void DropViews() {
    if (!views_) return;
    for (View& view : *views_)
      if (view.live) view.Entry()->~value_type();
  }

  Table plain_;
  Table unusual_;
  // Parked records (null once taken back), how many are still parked, where
  // the next LOCAL's is looked for first, and the misses counted when the
  // first of them was parked.
  std::vector<value_type*> parked_;
  size_t parkedLive_ = 0;
  size_t nextRevive_ = 0;
  uint64_t parkedMisses_ = 0;
  // Parked records dropped for a name made anew, kept until the map is
  // emptied.
  std::vector<typename Table::node_type> dropped_;
  // Look-ups of a plain key (a name or a descriptor) that found nothing.
  mutable uint64_t misses_ = 0;
  uint64_t removals_ = ++RemovalMarks;
  // Plain records made here (see Shape).
  uint64_t made_ = 0;
  mutable Text probe_;
  // Made at the first element shown: most maps never show one, and the
  // ring is most of a map's size.
  mutable std::unique_ptr<std::array<View, kViews>> views_;
  mutable unsigned nextView_ = 0;
};
