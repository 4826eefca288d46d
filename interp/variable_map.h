// A scope's records by key. To its users the map is one unordered map from
// key to record whose records never move; inside, records live in three
// places:
//  - plain variables, constants, array descriptors "A()" and structures in a
//    hash table;
//  - array elements "A(3)" and "B(1,2)" in blocks of 64 neighbours per
//    array, found by the array's name and the element's position without
//    hashing its key, and kept next to each other in memory, so a loop over
//    a large array touches few cache lines and a large array no longer slows
//    down the lookup of the plain variables every statement reads;
//  - the rare element key not in the usual form (a sign, a leading zero, a
//    huge index) in a second hash table.
// A key always lives in the same place, so find, erase and iteration see
// each record once. Each element keeps its key text beside its record: the
// variables list, watch rows and saved variables read keys as before.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <type_traits>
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

// Indexes up to this value are kept in blocks; it is well past the largest
// bound an array may have.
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
inline void BuildElementKey(Text& key, const Text& name, int dims, int64_t i, int64_t j) {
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

// Splits an element key in the usual form, NAME(i) or NAME(i,j), into the
// name's length and the indexes; false when the key is not in that form.
inline bool SplitElementKey(const Text& key, size_t& nameLength, int& dims, uint32_t& i, uint32_t& j) {
  const size_t open = key.find(u'(');
  if (open == Text::npos || open == 0) return false;
  size_t p = open + 1;
  if (!ReadKeyIndex(key, p, i)) return false;
  dims = 1;
  j = 0;
  if (p < key.size() && key[p] == u',') {
    ++p;
    if (!ReadKeyIndex(key, p, j)) return false;
    dims = 2;
  }
  if (p + 1 != key.size() || key[p] != u')') return false;
  nameLength = open;
  return true;
}

template <typename Record>
class SplitRecordMap {
 public:
  using key_type = Text;
  using mapped_type = Record;
  using value_type = std::pair<const Text, Record>;

 private:
  using Table = std::unordered_map<Text, Record, std::hash<Text>, std::equal_to<Text>,
                                   PoolAllocator<value_type>>;

  // 64 neighbouring elements of one row of an array; `made` marks the slots
  // that hold an element.
  static constexpr int kBlockSlots = 64;
  struct Block {
    uint64_t made = 0;
    alignas(value_type) unsigned char raw[kBlockSlots * sizeof(value_type)];
    value_type* At(int k) { return std::launder(reinterpret_cast<value_type*>(raw) + k); }
    const value_type* At(int k) const { return std::launder(reinterpret_cast<const value_type*>(raw) + k); }
  };
  static BlockPool& Blocks() {
    static BlockPool& pool = *new BlockPool(sizeof(Block));
    return pool;
  }
  // The block holding (i, j): a 1-D and a 2-D element never share one.
  static uint64_t BlockId(int dims, uint32_t i, uint32_t j) {
    const uint64_t column = i / kBlockSlots;
    return dims == 2 ? (uint64_t(1) << 63) | (uint64_t(j) << 32) | column : column;
  }
  using BlockTable = std::unordered_map<uint64_t, Block*>;
  struct ArrayBlocks {
    BlockTable blocks;
  };
  using Arrays = std::unordered_map<Text, ArrayBlocks>;

  // Walks the plain table, the unusual elements, then each array's blocks.
  template <bool Const>
  class Cursor {
    using MapPtr = std::conditional_t<Const, const SplitRecordMap*, SplitRecordMap*>;
    using TableIt = std::conditional_t<Const, typename Table::const_iterator, typename Table::iterator>;
    using ArrayIt = std::conditional_t<Const, typename Arrays::const_iterator, typename Arrays::iterator>;
    using BlockIt = std::conditional_t<Const, typename BlockTable::const_iterator, typename BlockTable::iterator>;

   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = typename SplitRecordMap::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const value_type*, value_type*>;
    using reference = std::conditional_t<Const, const value_type&, value_type&>;

    Cursor() = default;
    // A mutable cursor converts to a constant one.
    template <bool C2, typename = std::enable_if_t<Const && !C2>>
    Cursor(const Cursor<C2>& o)
        : map_(o.map_), part_(o.part_), table_(o.table_), array_(o.array_), block_(o.block_), slot_(o.slot_) {}

    reference operator*() const { return *Entry(); }
    pointer operator->() const { return Entry(); }
    Cursor& operator++() {
      if (part_ < 2) {
        ++table_;
      } else {
        ++slot_;
      }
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
      if (part_ < 2) return table_ == o.table_;
      if (array_ != o.array_) return false;
      return array_ == map_->arrays_.end() || (block_ == o.block_ && slot_ == o.slot_);
    }
    bool operator!=(const Cursor& o) const { return !(*this == o); }

   private:
    friend class SplitRecordMap;
    template <bool C2>
    friend class Cursor;

    pointer Entry() const {
      if (part_ < 2) return &*table_;
      return block_->second->At(slot_);
    }
    // From a table position, or a block and slot, moves on to the first
    // record at or after it.
    void Settle() {
      if (part_ == 0 && table_ == map_->plain_.end()) {
        part_ = 1;
        table_ = map_->unusual_.begin();
      }
      if (part_ == 1) {
        if (table_ != map_->unusual_.end()) return;
        part_ = 2;
        array_ = map_->arrays_.begin();
        if (array_ == map_->arrays_.end()) return;
        block_ = array_->second.blocks.begin();
        slot_ = 0;
      }
      while (array_ != map_->arrays_.end()) {
        while (block_ != array_->second.blocks.end()) {
          const uint64_t rest = slot_ < kBlockSlots ? block_->second->made >> slot_ : 0;
          if (rest != 0) {
            slot_ += __builtin_ctzll(rest);
            return;
          }
          ++block_;
          slot_ = 0;
        }
        ++array_;
        if (array_ == map_->arrays_.end()) return;
        block_ = array_->second.blocks.begin();
        slot_ = 0;
      }
    }

    MapPtr map_ = nullptr;
    int part_ = 2;  // 0 plain, 1 unusual elements, 2 array blocks
    TableIt table_{};
    ArrayIt array_{};
    BlockIt block_{};
    int slot_ = 0;
  };

 public:
  using iterator = Cursor<false>;
  using const_iterator = Cursor<true>;

  SplitRecordMap() = default;
  ~SplitRecordMap() { FreeBlocks(); }
  SplitRecordMap(const SplitRecordMap& other) : plain_(other.plain_), unusual_(other.unusual_) {
    CopyBlocksFrom(other);
  }
  SplitRecordMap(SplitRecordMap&& other) noexcept
      : plain_(std::move(other.plain_)),
        unusual_(std::move(other.unusual_)),
        arrays_(std::move(other.arrays_)),
        elements_(other.elements_) {
    other.arrays_.clear();
    other.elements_ = 0;
    ++other.removals_;
    ++PlainRecordChanges;
  }
  SplitRecordMap& operator=(const SplitRecordMap& other) {
    if (this == &other) return *this;
    SplitRecordMap copy(other);
    return *this = std::move(copy);
  }
  SplitRecordMap& operator=(SplitRecordMap&& other) noexcept {
    ++removals_;
    ++PlainRecordChanges;
    if (this == &other) return *this;
    ++other.removals_;
    FreeBlocks();
    plain_ = std::move(other.plain_);
    unusual_ = std::move(other.unusual_);
    arrays_ = std::move(other.arrays_);
    elements_ = other.elements_;
    other.arrays_.clear();
    other.elements_ = 0;
    return *this;
  }

  iterator begin() { return Start<iterator>(this); }
  iterator end() { return End<iterator>(this); }
  const_iterator begin() const { return Start<const_iterator>(this); }
  const_iterator end() const { return End<const_iterator>(this); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

  size_t size() const { return plain_.size() + unusual_.size() + elements_; }
  bool empty() const { return size() == 0; }
  size_t count(const Text& key) const { return find(key) == end() ? 0 : 1; }

  iterator find(const Text& key) { return Find<iterator>(this, key); }
  const_iterator find(const Text& key) const { return Find<const_iterator>(this, key); }

  Record& operator[](const Text& key) { return try_emplace(key).first->second; }

  template <typename... Args>
  std::pair<iterator, bool> try_emplace(const Text& key, Args&&... args) {
    if (!IsElementKey(key)) {
      auto [it, made] = plain_.try_emplace(key, std::forward<Args>(args)...);
      if (made) ++PlainRecordChanges;
      return {TableCursor<iterator>(this, 0, it), made};
    }
    size_t nameLength;
    int dims;
    uint32_t i, j;
    if (!SplitElementKey(key, nameLength, dims, i, j)) {
      auto [it, made] = unusual_.try_emplace(key, std::forward<Args>(args)...);
      return {TableCursor<iterator>(this, 1, it), made};
    }
    auto array = arrays_.find(Text(key, 0, nameLength));
    if (array == arrays_.end()) array = arrays_.try_emplace(Text(key, 0, nameLength)).first;
    return EmplaceInArray(array, dims, i, j, [&key]() -> const Text& { return key; },
                          std::forward<Args>(args)...);
  }
  template <typename Value>
  std::pair<iterator, bool> emplace(const Text& key, Value&& value) {
    return try_emplace(key, std::forward<Value>(value));
  }
  std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }

  // Element (i) or (i, j) of the array `name`, made (with its key) when it
  // is not there yet; true in the pair when it was made. The way a program's
  // array accesses come in: no key is built for an element already there.
  std::pair<value_type*, bool> Element(const Text& name, int dims, int64_t i, int64_t j) {
    if (i < 0 || i > kMaxBlockIndex || (dims == 2 && (j < 0 || j > kMaxBlockIndex)) || name.empty()) {
      static Text key;
      BuildElementKey(key, name, dims, i, j);
      auto [it, made] = try_emplace(key);
      return {&*it, made};
    }
    auto array = arrays_.find(name);
    if (array == arrays_.end()) array = arrays_.try_emplace(name).first;
    auto [it, made] = EmplaceInArray(
        array, dims, uint32_t(i), uint32_t(j),
        [&]() -> const Text& {
          static Text key;
          BuildElementKey(key, name, dims, i, j);
          return key;
        });
    return {&*it, made};
  }

  size_t erase(const Text& key) {
    ++removals_;
    ++PlainRecordChanges;
    auto it = find(key);
    if (it == end()) return 0;
    erase(it);
    return 1;
  }
  iterator erase(const_iterator pos) {
    ++removals_;
    ++PlainRecordChanges;
    if (pos.part_ == 0) return TableCursor<iterator>(this, 0, plain_.erase(pos.table_));
    if (pos.part_ == 1) return TableCursor<iterator>(this, 1, unusual_.erase(pos.table_));
    // (Erasing an empty range turns a constant position into a mutable one.)
    auto array = arrays_.erase(pos.array_, pos.array_);
    auto& blocks = array->second.blocks;
    auto block = blocks.erase(pos.block_, pos.block_);
    Block* b = block->second;
    b->At(pos.slot_)->~value_type();
    b->made &= ~(uint64_t(1) << pos.slot_);
    --elements_;
    iterator next;
    next.map_ = this;
    next.part_ = 2;
    next.array_ = array;
    next.slot_ = pos.slot_ + 1;
    if (b->made == 0) {
      Blocks().Give(b);
      block = blocks.erase(block);
      next.slot_ = 0;
      if (blocks.empty()) {
        next.array_ = arrays_.erase(array);
        if (next.array_ == arrays_.end()) return next;
        block = next.array_->second.blocks.begin();
      }
    }
    next.block_ = block;
    next.Settle();
    return next;
  }
  iterator erase(iterator pos) { return erase(const_iterator(pos)); }
  void clear() {
    ++removals_;
    ++PlainRecordChanges;
    plain_.clear();
    unusual_.clear();
    FreeBlocks();
  }
  void swap(SplitRecordMap& other) noexcept {
    ++removals_;
    ++PlainRecordChanges;
    ++other.removals_;
    plain_.swap(other.plain_);
    unusual_.swap(other.unusual_);
    arrays_.swap(other.arrays_);
    std::swap(elements_, other.elements_);
  }

  // Counts the times a record of this map may have been freed (erase, clear,
  // whole-map assignment or swap): a record pointer kept from before is only
  // trusted while the count stays the same.
  uint64_t Removals() const { return removals_; }

 private:
  template <typename It, typename MapPtr>
  static It TableCursor(MapPtr map, int part, decltype(It().table_) at) {
    It c;
    c.map_ = map;
    c.part_ = part;
    c.table_ = at;
    c.Settle();
    return c;
  }
  template <typename It, typename MapPtr>
  static It Start(MapPtr map) {
    return TableCursor<It>(map, 0, map->plain_.begin());
  }
  template <typename It, typename MapPtr>
  static It End(MapPtr map) {
    It c;
    c.map_ = map;
    c.part_ = 2;
    c.array_ = map->arrays_.end();
    return c;
  }
  template <typename It, typename MapPtr>
  static It Find(MapPtr map, const Text& key) {
    if (!IsElementKey(key)) {
      auto it = map->plain_.find(key);
      return it == map->plain_.end() ? End<It>(map) : TableCursor<It>(map, 0, it);
    }
    size_t nameLength;
    int dims;
    uint32_t i, j;
    if (!SplitElementKey(key, nameLength, dims, i, j)) {
      auto it = map->unusual_.find(key);
      return it == map->unusual_.end() ? End<It>(map) : TableCursor<It>(map, 1, it);
    }
    auto array = map->arrays_.find(Text(key, 0, nameLength));
    if (array == map->arrays_.end()) return End<It>(map);
    auto block = array->second.blocks.find(BlockId(dims, i, j));
    const int slot = int(i % kBlockSlots);
    if (block == array->second.blocks.end() || !(block->second->made >> slot & 1)) return End<It>(map);
    return BlockCursor<It>(map, array, block, slot);
  }

  template <typename It, typename MapPtr, typename ArrayIt, typename BlockIt>
  static It BlockCursor(MapPtr map, ArrayIt array, BlockIt block, int slot) {
    It c;
    c.map_ = map;
    c.part_ = 2;
    c.array_ = array;
    c.block_ = block;
    c.slot_ = slot;
    return c;
  }

  // The element at (i, j) in `array`'s blocks, made from `key()` and `args`
  // when its slot is empty.
  template <typename KeyFn, typename... Args>
  std::pair<iterator, bool> EmplaceInArray(typename Arrays::iterator array, int dims, uint32_t i, uint32_t j,
                                           KeyFn key, Args&&... args) {
    auto& blocks = array->second.blocks;
    auto [block, fresh] = blocks.try_emplace(BlockId(dims, i, j), nullptr);
    if (fresh) {
      try {
        block->second = static_cast<Block*>(Blocks().Take());
      } catch (...) {
        blocks.erase(block);
        if (blocks.empty()) arrays_.erase(array);
        throw;
      }
      block->second->made = 0;
    }
    Block* b = block->second;
    const int slot = int(i % kBlockSlots);
    bool made = false;
    if (!(b->made >> slot & 1)) {
      try {
        new (b->At(slot)) value_type(std::piecewise_construct, std::forward_as_tuple(key()),
                                     std::forward_as_tuple(std::forward<Args>(args)...));
      } catch (...) {
        if (b->made == 0) {
          Blocks().Give(b);
          blocks.erase(block);
          if (blocks.empty()) arrays_.erase(array);
        }
        throw;
      }
      b->made |= uint64_t(1) << slot;
      ++elements_;
      made = true;
    }
    return {BlockCursor<iterator>(this, array, block, slot), made};
  }

  void FreeBlocks() {
    for (auto& [name, array] : arrays_) {
      for (auto& [id, b] : array.blocks) {
        for (uint64_t rest = b->made; rest != 0; rest &= rest - 1) b->At(__builtin_ctzll(rest))->~value_type();
        Blocks().Give(b);
      }
    }
    arrays_.clear();
    elements_ = 0;
  }
  void CopyBlocksFrom(const SplitRecordMap& other) {
    for (const auto& [name, array] : other.arrays_) {
      auto& mine = arrays_[name].blocks;
      for (const auto& [id, from] : array.blocks) {
        Block* b = static_cast<Block*>(Blocks().Take());
        b->made = 0;
        mine[id] = b;
        for (uint64_t rest = from->made; rest != 0; rest &= rest - 1) {
          const int k = __builtin_ctzll(rest);
          new (b->At(k)) value_type(*from->At(k));
          b->made |= uint64_t(1) << k;
          ++elements_;
        }
      }
    }
  }

  Table plain_;
  Table unusual_;
  Arrays arrays_;
  size_t elements_ = 0;
  uint64_t removals_ = 0;
};
