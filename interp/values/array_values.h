// The values of one array, in one block owned by its descriptor "NAME()":
// numbers as doubles, integers as int64_t, strings as texts, each element at
// its position i + j * Extent1 (indexes from 0 whatever OPTION BASE says, so
// a change of base moves nothing). For more than two dimensions j stands for
// the later indexes together (i2 + e2 * (i3 + e3 * ...)), so the block is
// laid out as one of two dimensions whose second extent is the product of
// the later extents. A bit per position says whether the
// element was made: an element is made the first time it is reached, as a
// variable of its own would be, and only made elements are listed, saved and
// copied by key. Elements never made read 0 or "". Element keys ("A(3)") are
// built only where an element is shown by name.
#pragma once
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "interp/values/memory_budget.h"
#include "interp/program/text.h"

// The longest string a variable, an element or an expression's value holds,
// as on the boards (a long string, kept in an integer array, has its own room).
constexpr int64_t kMaxStringLength = 255;

// Most dimensions an array may have (the larger board's limit; DIM checks
// the chosen board's).
constexpr int kMaxArrayDims = 6;

class ArrayValues {
 public:
  // A block for `dims` dimensions (up to kMaxArrayDims), `extents` holding
  // one extent (at least 1) for each, every element not made; nullptr after
  // "Not enough memory".
  static std::unique_ptr<ArrayValues> Make(int kind, int isInteger, int dims, const int64_t* extents);
  // A copy of every element and its made bit; nullptr after "Not enough memory".
  static std::unique_ptr<ArrayValues> Copy(const ArrayValues& other);
  ~ArrayValues();
  ArrayValues(const ArrayValues&) = delete;
  ArrayValues& operator=(const ArrayValues&) = delete;

  int Kind() const { return kind_; }
  int IsInteger() const { return isInteger_; }
  int Dims() const { return dims_; }
  int64_t Extent1() const { return extent1_; }
  int64_t Extent2() const { return extent2_; }
  int64_t Positions() const { return count_; }
  bool Holds(int64_t i, int64_t j) const { return i >= 0 && i < extent1_ && j >= 0 && j < extent2_; }
  int64_t Position(int64_t i, int64_t j) const { return i + j * extent1_; }
  int64_t IndexI(int64_t position) const { return position % extent1_; }
  int64_t IndexJ(int64_t position) const { return position / extent1_; }
  // The extent of dimension k (from 0).
  int64_t Extent(int k) const { return extents_[k]; }
  // The indexes (from 0, one for each dimension) of a position, and the
  // position of indexes the block holds.
  void IndexesOf(int64_t position, int64_t* indexes) const {
    for (int k = 0; k < dims_; ++k) {
      indexes[k] = position % extents_[k];
      position /= extents_[k];
    }
  }
  int64_t PositionOf(const int64_t* indexes) const {
    int64_t p = 0;
    for (int k = dims_ - 1; k >= 0; --k) p = p * extents_[k] + indexes[k];
    return p;
  }

  bool IsMade(int64_t position) const { return made_[position >> 6] >> (position & 63) & 1; }
  // Marks the element made (it reads as before).
  [[gnu::always_inline]] void Touch(int64_t position) {
    uint64_t& word = made_[position >> 6];
    const uint64_t bit = uint64_t(1) << (position & 63);
    if (!(word & bit)) {
      word |= bit;
      ++madeCount_;
    }
  }
  // Marks positions [from, to) made, a word of bits at a time (a long
  // string's bytes written in place).
  void TouchRange(int64_t from, int64_t to);
  // The element is no longer made: it reads 0 or "" and is listed no more.
  void Unmake(int64_t position);
  int64_t MadeCount() const { return madeCount_; }
  // The first made position at or after `from`; -1 when there is none.
  int64_t NextMade(int64_t from) const;

  // The number as a float / as an integer (a float rounded halves away from
  // zero), whatever the element type; 0 for a string array.
  double Number(int64_t position) const {
    if (numbers_ == nullptr) return 0;
    return isInteger_ ? double(numbers_[position]) : std::bit_cast<double>(numbers_[position]);
  }
  int64_t Integer(int64_t position) const;
  // Raw stores for code that has chosen by IsInteger already.
  void SetFloat(int64_t position, double v) { numbers_[position] = std::bit_cast<int64_t>(v); }
  void SetInteger(int64_t position, int64_t v) { numbers_[position] = v; }
  // The whole numbers of a numeric block in position order (doubles' bits
  // for a float block), for bulk copies; nullptr for a string block.
  int64_t* NumberBits() { return numbers_; }
  const int64_t* NumberBits() const { return numbers_; }

  // (Inline: a SORT of strings reads it for every comparison.)
  const Text& TextAt(int64_t position) const {
    if (kind_ != 1) return NoText();
    const std::unique_ptr<Text[]>& page = textPages_[size_t(position >> kTextPageShift)];
    return page ? page[size_t(position & (kTextPage - 1))] : NoText();
  }
  // Stores the text of a string element, charged by its length; false after
  // "Not enough memory" (the element keeps its text).
  bool SetText(int64_t position, const Text& text);
  bool SetText(int64_t position, Text&& text);

  // The longest text an element of a string array takes: its LENGTH.
  int64_t TextLimit() const { return textLimit_; }
  void SetTextLimit(int64_t limit) { textLimit_ = limit; }

  // How far (in bytes after its first element) the changes of a long string
  // kept in this integer block have written: a change that leaves it shorter
  // clears its old bytes up to there.
  int64_t LongStringEnd() const { return longStringEnd_; }
  void SetLongStringEnd(int64_t end) { longStringEnd_ = end; }

  // A routine's LOCAL array kept with its frame between calls: every
  // element back to not made (0 or ""), its texts freed, its LENGTH and long
  // string end forgotten, and its whole charge given back, so the budget
  // counts it no more than a freed block.
  void Rest();
  // A rested block taken again for a declaration of its shape: charged as
  // a new one would be; false, with nothing charged, where the budget has
  // no room for it (a new block raises the error).
  bool Rearm();
  // Rested and not yet taken again.
  bool Rested() const { return rested_; }
  // Takes the shape of `dims` dimensions of these extents, keeping every
  // element whose indexes still fit; false after "Not enough memory"
  // (unchanged).
  bool Reshape(int dims, const int64_t* extents);

 private:
  ArrayValues(int kind, int isInteger, int dims, const int64_t* extents);
  bool Allocate();
  // What the numbers, made bits and text pages of the block take.
  int64_t BaseBytes() const;
  Text* TextSlot(int64_t position);

  static const Text& NoText();
  static constexpr int kTextPageShift = 10;
  static constexpr int64_t kTextPage = int64_t(1) << kTextPageShift;

  int kind_;
  int isInteger_;
  int dims_;
  int64_t extent1_;
  int64_t extent2_;
  int64_t extents_[kMaxArrayDims];
  int64_t count_;
  int64_t* numbers_ = nullptr;  // numeric arrays: an integer or a double's bits each
  // String arrays: pages of texts, made when a text is first stored there.
  std::vector<std::unique_ptr<Text[]>> textPages_;
  uint64_t* made_ = nullptr;
  int64_t madeCount_ = 0;
  int64_t textLimit_ = kMaxStringLength;
  int64_t longStringEnd_ = 0;
  bool rested_ = false;
  // The numbers, the made bits, the text pages and every text's characters.
  MemoryCharge charge_;
};

// A descriptor's ownership of its block: a copied descriptor gets a copy of
// the values (or none after "Not enough memory"). A routine's array parameter
// and a STATIC array share the block of the array they stand for, so each
// write is the other's at once; a block is never reshaped while shared (see
// ElementsOf), so a holder's positions stay good.
class ArrayBox {
 public:
  ArrayBox() = default;
  ArrayBox(const ArrayBox& other) : values_(other.values_ ? ArrayValues::Copy(*other.values_) : nullptr) {}
  ArrayBox(ArrayBox&&) noexcept = default;
  ArrayBox& operator=(const ArrayBox& other) {
    if (this != &other) values_ = other.values_ ? ArrayValues::Copy(*other.values_) : nullptr;
    return *this;
  }
  ArrayBox& operator=(ArrayBox&&) noexcept = default;

  ArrayValues* get() const { return values_.get(); }
  ArrayValues* operator->() const { return values_.get(); }
  ArrayValues& operator*() const { return *values_; }
  explicit operator bool() const { return values_ != nullptr; }
  void reset(std::unique_ptr<ArrayValues> values = nullptr) { values_ = std::move(values); }

  // This box holds the other's block itself, not a copy.
  void ShareWith(const ArrayBox& other) { values_ = other.values_; }
  // True while another box or holder has the same block.
  bool IsShared() const { return values_.use_count() > 1; }
  // The block for a holder that must keep it alive (an element bound to a
  // parameter).
  const std::shared_ptr<ArrayValues>& Block() const { return values_; }

 private:
  std::shared_ptr<ArrayValues> values_;
};
