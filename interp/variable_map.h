// A scope's records by key, kept in two hash tables: array elements ("A(3)",
// "B(1,2)") in one, every other record (plain variables, constants, array
// descriptors "A()", structures) in the other. A program with a large array
// holds thousands of element keys; kept apart, they no longer slow down the
// lookup of the plain variables every statement reads. To its users the map
// is one unordered map: a key always lives in the same half, so find, erase
// and iteration see each record once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "interp/record_pool.h"
#include "interp/text.h"

// An element key ends in ")" after something other than "(" (a descriptor
// "A()" ends in "()").
inline bool IsElementKey(const Text& key) {
  const size_t n = key.size();
  return n >= 3 && key[n - 1] == u')' && key[n - 2] != u'(';
}

// Bumped whenever a record other than an array element may have been made or
// freed in any such map: a remembered look-up of a plain name is good while
// this count stays the same.
extern uint64_t PlainRecordChanges;

template <typename Record>
class SplitRecordMap {
  using Table = std::unordered_map<Text, Record, std::hash<Text>, std::equal_to<Text>,
                                   PoolAllocator<std::pair<const Text, Record>>>;

  // Walks the plain table, then the element table.
  template <typename Map, typename It, typename Value>
  class Cursor {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = typename Table::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;

    Cursor() = default;
    Cursor(Map* map, bool inElements, It it) : map_(map), inElements_(inElements), it_(it) { SkipToElements(); }
    // A mutable cursor converts to a constant one.
    template <typename M2, typename I2, typename V2>
    Cursor(const Cursor<M2, I2, V2>& other) : map_(other.map_), inElements_(other.inElements_), it_(other.it_) {}

    reference operator*() const { return *it_; }
    pointer operator->() const { return &*it_; }
    Cursor& operator++() {
      ++it_;
      SkipToElements();
      return *this;
    }
    Cursor operator++(int) {
      Cursor old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Cursor& other) const { return inElements_ == other.inElements_ && it_ == other.it_; }
    bool operator!=(const Cursor& other) const { return !(*this == other); }

   private:
    template <typename M2, typename I2, typename V2>
    friend class Cursor;
    friend class SplitRecordMap;
    void SkipToElements() {
      if (!inElements_ && map_ && it_ == map_->plain_.end()) {
        inElements_ = true;
        it_ = map_->elements_.begin();
      }
    }
    Map* map_ = nullptr;
    bool inElements_ = true;
    It it_{};
  };

 public:
  using key_type = Text;
  using mapped_type = Record;
  using value_type = typename Table::value_type;
  using iterator = Cursor<SplitRecordMap, typename Table::iterator, value_type>;
  using const_iterator = Cursor<const SplitRecordMap, typename Table::const_iterator, const value_type>;

  SplitRecordMap() = default;
  SplitRecordMap(const SplitRecordMap&) = default;
  SplitRecordMap(SplitRecordMap&& other) noexcept
      : plain_(std::move(other.plain_)), elements_(std::move(other.elements_)) {
    ++other.removals_;
    ++PlainRecordChanges;
  }
  SplitRecordMap& operator=(const SplitRecordMap& other) {
    ++removals_;
    ++PlainRecordChanges;
    plain_ = other.plain_;
    elements_ = other.elements_;
    return *this;
  }
  SplitRecordMap& operator=(SplitRecordMap&& other) noexcept {
    ++removals_;
    ++PlainRecordChanges;
    ++other.removals_;
    plain_ = std::move(other.plain_);
    elements_ = std::move(other.elements_);
    return *this;
  }

  iterator begin() { return iterator(this, false, plain_.begin()); }
  iterator end() { return iterator(this, true, elements_.end()); }
  const_iterator begin() const { return const_iterator(this, false, plain_.begin()); }
  const_iterator end() const { return const_iterator(this, true, elements_.end()); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

  size_t size() const { return plain_.size() + elements_.size(); }
  bool empty() const { return plain_.empty() && elements_.empty(); }
  size_t count(const Text& key) const { return Half(key).count(key); }

  iterator find(const Text& key) {
    const bool element = IsElementKey(key);
    Table& half = element ? elements_ : plain_;
    auto it = half.find(key);
    if (it == half.end()) return end();
    return iterator(this, element, it);
  }
  const_iterator find(const Text& key) const {
    const bool element = IsElementKey(key);
    const Table& half = element ? elements_ : plain_;
    auto it = half.find(key);
    if (it == half.end()) return end();
    return const_iterator(this, element, it);
  }

  Record& operator[](const Text& key) {
    if (!IsElementKey(key)) ++PlainRecordChanges;
    return Half(key)[key];
  }

  template <typename... Args>
  std::pair<iterator, bool> try_emplace(const Text& key, Args&&... args) {
    const bool element = IsElementKey(key);
    auto [it, made] = (element ? elements_ : plain_).try_emplace(key, std::forward<Args>(args)...);
    if (made && !element) ++PlainRecordChanges;
    return {iterator(this, element, it), made};
  }
  template <typename Value>
  std::pair<iterator, bool> emplace(const Text& key, Value&& value) {
    return try_emplace(key, std::forward<Value>(value));
  }
  std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }

  size_t erase(const Text& key) {
    ++removals_;
    ++PlainRecordChanges;
    return Half(key).erase(key);
  }
  iterator erase(iterator pos) {
    ++removals_;
    ++PlainRecordChanges;
    if (pos.inElements_) return iterator(this, true, elements_.erase(pos.it_));
    return iterator(this, false, plain_.erase(pos.it_));
  }
  iterator erase(const_iterator pos) {
    ++removals_;
    ++PlainRecordChanges;
    if (pos.inElements_) return iterator(this, true, elements_.erase(pos.it_));
    return iterator(this, false, plain_.erase(pos.it_));
  }
  void clear() {
    ++removals_;
    ++PlainRecordChanges;
    plain_.clear();
    elements_.clear();
  }
  void swap(SplitRecordMap& other) noexcept {
    ++removals_;
    ++PlainRecordChanges;
    ++other.removals_;
    plain_.swap(other.plain_);
    elements_.swap(other.elements_);
  }

  // Counts the times a record of this map may have been freed (erase, clear,
  // whole-map assignment or swap): a record pointer kept from before is only
  // trusted while the count stays the same.
  uint64_t Removals() const { return removals_; }

  // Room for `count` elements, so a big DIM followed by filling the array
  // does not rehash the element table again and again.
  void ReserveElements(size_t count) {
    if (count > elements_.size()) elements_.reserve(count);
  }

 private:
  Table& Half(const Text& key) { return IsElementKey(key) ? elements_ : plain_; }
  const Table& Half(const Text& key) const { return IsElementKey(key) ? elements_ : plain_; }

  Table plain_;
  Table elements_;
  uint64_t removals_ = 0;
};
