/*
 * Keeps the elements of an array as made bits plus either a run of 64-bit numbers or, for strings
 * (kind 1), pages of texts created on demand. Make builds a zeroed block; Copy and Reshape start
 * from one and fill it. Memory is charged before it is taken, so a refusal leaves nothing half
 * stored. Storing a value and marking it made are separate steps, and callers do both: NextMade
 * and Unmake go by the bits alone.
 */
#include "interp/values/array_values.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "interp/program/parse.h"

namespace {

const Text& EmptyText() {
  static const Text empty;
  return empty;
}

// Characters only: the Text object itself is charged with its page in TextSlot.
int64_t TextBytes(const Text& text) { return int64_t(text.size()) * int64_t(sizeof(char16_t)); }

}  // namespace

ArrayValues::ArrayValues(int kind, int isInteger, int dims, const int64_t* extents)
    : kind_(kind), isInteger_(kind == 1 ? 0 : isInteger), dims_(dims < 1 ? 1 : dims) {
  // Extents below 1, and dimensions past dims_, become 1, so products and index arithmetic never
  // meet a zero. Extents 3, 4, 5 give extent1_ 3, extent2_ 20 and count_ 60.
  for (int k = 0; k < kMaxArrayDims; ++k) extents_[k] = k < dims_ && extents[k] > 1 ? extents[k] : 1;
  extent1_ = extents_[0];
  extent2_ = 1;
  for (int k = 1; k < dims_; ++k) extent2_ *= extents_[k];
  count_ = extent1_ * extent2_;
}

ArrayValues::~ArrayValues() {
  std::free(numbers_);
  std::free(made_);
}

// The numbers and made bits come zeroed from calloc: a large block costs the
// host no pages until its elements are written.
int64_t ArrayValues::BaseBytes() const {
  // Both divisions round up: 65 elements need 2 words, 1025 strings need 2 pages.
  const int64_t words = (count_ + 63) / 64;
  const int64_t pages = kind_ == 1 ? (count_ + kTextPage - 1) / kTextPage : 0;
  return (kind_ == 1 ? 0 : count_ * 8) + words * 8 + pages * int64_t(sizeof(void*));
}

bool ArrayValues::Allocate() {
  const int64_t words = (count_ + 63) / 64;
  const int64_t pages = kind_ == 1 ? (count_ + kTextPage - 1) / kTextPage : 0;
  if (!charge_.Set(BaseBytes())) return false;
  made_ = static_cast<uint64_t*>(std::calloc(size_t(words), 8));
  if (kind_ != 1) numbers_ = static_cast<int64_t*>(std::calloc(size_t(count_), 8));
  // Whichever block was obtained is freed by the destructor when Make drops the object.
  if (made_ == nullptr || (kind_ != 1 && numbers_ == nullptr)) {
    RaiseError("Not enough memory");
    return false;
  }
  textPages_.resize(size_t(pages));
  return true;
}

std::unique_ptr<ArrayValues> ArrayValues::Make(int kind, int isInteger, int dims, const int64_t* extents) {
  std::unique_ptr<ArrayValues> block(new ArrayValues(kind, isInteger, dims, extents));
  if (!block->Allocate()) return nullptr;
  return block;
}

std::unique_ptr<ArrayValues> ArrayValues::Copy(const ArrayValues& other) {
  auto block = Make(other.kind_, other.isInteger_, other.dims_, other.extents_);
  if (!block) return nullptr;
  std::memcpy(block->made_, other.made_, size_t((other.count_ + 63) / 64) * 8);
  block->madeCount_ = other.madeCount_;
  block->textLimit_ = other.textLimit_;
  block->longStringEnd_ = other.longStringEnd_;
  if (other.numbers_) std::memcpy(block->numbers_, other.numbers_, size_t(other.count_) * 8);
  for (size_t p = 0; p < other.textPages_.size(); ++p) {
    if (!other.textPages_[p]) continue;
    for (int64_t k = 0; k < kTextPage; ++k) {
      const Text& text = other.textPages_[p][size_t(k)];
      // SetText charges each text to the new block; it sets no made bit, hence the bits copied
      // above.
      if (!text.empty() && !block->SetText(int64_t(p) * kTextPage + k, text)) return nullptr;
    }
  }
  return block;
}

// (Every number is cleared, made or not: the blocks kept this way are small.)
void ArrayValues::Rest() {
  // The buffers and the page table's size stay, so Rearm has nothing to allocate or clear, just
  // BaseBytes to charge.
  std::memset(made_, 0, size_t((count_ + 63) / 64) * 8);
  if (numbers_ != nullptr) std::memset(numbers_, 0, size_t(count_) * 8);
  madeCount_ = 0;
  for (std::unique_ptr<Text[]>& page : textPages_) page.reset();
  textLimit_ = kMaxStringLength;
  longStringEnd_ = 0;
  charge_.Set(0);
  rested_ = true;
}

bool ArrayValues::Rearm() {
  const int64_t bytes = BaseBytes();
  // The budget is compared first, so a block that does not fit is turned down without calling Set.
  if (!rested_ || ProgramMemoryInUse() + bytes > kProgramMemoryBudget || !charge_.Set(bytes)) return false;
  rested_ = false;
  return true;
}

void ArrayValues::TouchRange(int64_t from, int64_t to) {
  while (from < to) {
    // Stops at the next word boundary: 60 to 130 goes as 60-63, 64-127 and 128-129.
    const int64_t end = std::min(to, (from | 63) + 1);
    const int width = int(end - from);
    // A full word is a case of its own because shifting a 64-bit value by 64 is undefined.
    const uint64_t bits = (width == 64 ? ~uint64_t(0) : (uint64_t(1) << width) - 1) << (from & 63);
    uint64_t& word = made_[from >> 6];
    // Counts just the bits not yet set, so it must come before the word is updated.
    madeCount_ += std::popcount(bits & ~word);
    word |= bits;
    from = end;
  }
}

void ArrayValues::Unmake(int64_t position) {
  uint64_t& word = made_[position >> 6];
  const uint64_t bit = uint64_t(1) << (position & 63);
  if (!(word & bit)) return;
  word &= ~bit;
  --madeCount_;
  // Number reads without looking at the made bit, so the value itself must go back to 0.
  if (numbers_) numbers_[position] = 0;
  if (kind_ == 1) {
    std::unique_ptr<Text[]>& page = textPages_[size_t(position >> kTextPageShift)];
    if (page) {
      Text& text = page[size_t(position & (kTextPage - 1))];
      charge_.Set(charge_.Bytes() - TextBytes(text));
      // Swapping with a temporary releases the characters' storage; the page stays, and stays
      // charged.
      Text().swap(text);
    }
  }
}

int64_t ArrayValues::NextMade(int64_t from) const {
  if (from < 0) from = 0;
  if (from >= count_ || madeCount_ == 0) return -1;
  const int64_t words = (count_ + 63) / 64;
  int64_t w = from >> 6;
  // Masks off positions before `from`. With 3 and 130 made, a search from 4 finds words 0 and 1
  // empty, then bit 2 of word 2: 128 + 2 = 130.
  uint64_t bits = made_[w] & (~uint64_t(0) << (from & 63));
  for (;;) {
    if (bits != 0) return (w << 6) + __builtin_ctzll(bits);
    if (++w >= words) return -1;
    bits = made_[w];
  }
}

int64_t ArrayValues::Integer(int64_t position) const {
  if (numbers_ == nullptr) return 0;
  return isInteger_ ? numbers_[position] : RoundHalfAway(std::bit_cast<double>(numbers_[position]));
}

const Text& ArrayValues::NoText() { return EmptyText(); }

Text* ArrayValues::TextSlot(int64_t position) {
  std::unique_ptr<Text[]>& page = textPages_[size_t(position >> kTextPageShift)];
  if (!page) {
    // A page is charged whole, 1024 Text objects, at the first text stored in it.
    if (!charge_.Add(kTextPage * int64_t(sizeof(Text)))) return nullptr;
    page.reset(new Text[size_t(kTextPage)]);
  }
  return &page[size_t(position & (kTextPage - 1))];
}

bool ArrayValues::SetText(int64_t position, const Text& text) {
  if (kind_ != 1) return true;
  // Without a page the element already reads "", so none is made for an empty text.
  if (text.empty() && !textPages_[size_t(position >> kTextPageShift)]) return true;
  Text* slot = TextSlot(position);
  // Charges the difference: 4 characters over 10 give back 12 bytes.
  if (slot == nullptr || !charge_.Add(TextBytes(text) - TextBytes(*slot))) return false;
  *slot = text;
  return true;
}

bool ArrayValues::SetText(int64_t position, Text&& text) {
  if (kind_ != 1) return true;
  if (text.empty() && !textPages_[size_t(position >> kTextPageShift)]) return true;
  Text* slot = TextSlot(position);
  // The size is taken before the move, which leaves the source's length unspecified.
  if (slot == nullptr || !charge_.Add(TextBytes(text) - TextBytes(*slot))) return false;
  *slot = std::move(text);
  return true;
}

bool ArrayValues::Reshape(int dims, const int64_t* extents) {
  // Old and new blocks are charged together until the swap, so the budget needs room for both.
  auto fresh = Make(kind_, isInteger_, dims, extents);
  if (!fresh) return false;
  int64_t at[kMaxArrayDims] = {};
  for (int64_t p = NextMade(0); p >= 0; p = NextMade(p + 1)) {
    IndexesOf(p, at);
    bool fits = true;
    // Unused dimensions have index 0 and extent 1. Going from two dimensions to one therefore
    // keeps just the elements whose second index is 0.
    for (int k = 0; k < kMaxArrayDims && fits; ++k) fits = at[k] < fresh->extents_[k];
    if (!fits) continue;
    // Positions shift with the extents: from 3 x 4 to 5 x 4, indexes (1, 2) move from 7 to 11.
    const int64_t q = fresh->PositionOf(at);
    fresh->Touch(q);
    if (numbers_) fresh->numbers_[q] = numbers_[p];
    if (kind_ == 1 && !TextAt(p).empty() && !fresh->SetText(q, TextAt(p))) return false;
  }
  // textLimit_ and longStringEnd_ are not swapped, so the array keeps its own; the old buffers
  // leave with `fresh`.
  std::swap(dims_, fresh->dims_);
  std::swap(extent1_, fresh->extent1_);
  std::swap(extent2_, fresh->extent2_);
  std::swap(extents_, fresh->extents_);
  std::swap(count_, fresh->count_);
  std::swap(numbers_, fresh->numbers_);
  std::swap(textPages_, fresh->textPages_);
  std::swap(made_, fresh->made_);
  std::swap(madeCount_, fresh->madeCount_);
  std::swap(charge_, fresh->charge_);
  return true;
}
