#include "interp/values/record_pool.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "interp/values/memory_budget.h"

namespace {

constexpr size_t kAlign = alignof(std::max_align_t);

#if defined(__SANITIZE_ADDRESS__)
#define VANTREL_CHUNKS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_CHUNKS_ON_HEAP 1
#endif
#endif

#ifdef VANTREL_CHUNKS_ON_HEAP
// Under the address sanitizer chunks come from the heap: its leak check
// looks for pointers in heap blocks, not in mapped memory, and would take
// the texts records point to for lost.
void* MapChunk(size_t bytes) { return std::aligned_alloc(bytes, bytes); }
void UnmapChunk(void* chunk, size_t) { std::free(chunk); }
#else
// A chunk aligned to its own size, so the kernel can map it with one huge
// page; nullptr when no memory is left.
void* MapChunk(size_t bytes) {
  void* raw = mmap(nullptr, bytes * 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + bytes - 1) & ~uintptr_t(bytes - 1);
  if (aligned > start) munmap(raw, aligned - start);
  const uintptr_t tail = aligned + bytes, rawEnd = start + bytes * 2;
  if (rawEnd > tail) munmap(reinterpret_cast<void*>(tail), rawEnd - tail);
#ifdef MADV_HUGEPAGE
  madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(aligned);
}

void UnmapChunk(void* chunk, size_t bytes) { munmap(chunk, bytes); }
#endif

}  // namespace

BlockPool::BlockPool(size_t blockSize)
    : block_(((blockSize < sizeof(void*) ? sizeof(void*) : blockSize) + kAlign - 1) & ~(kAlign - 1)) {}

BlockPool::~BlockPool() { ReleaseChunks(0); }

void* BlockPool::Take() {
  if (free_) {
    void* block = free_;
    free_ = *static_cast<void**>(block);
    ++live_;
    return block;
  }
  if (next_ == nullptr || size_t(end_ - next_) < block_) {
    if (next_ != nullptr) ++chunk_;
    if (chunk_ >= chunks_.size()) {
      void* chunk = MapChunk(kChunkBytes);
      if (!chunk) throw std::bad_alloc();
      chunks_.push_back(chunk);
      chunk_ = chunks_.size() - 1;
    }
    next_ = static_cast<char*>(chunks_[chunk_]);
    end_ = next_ + kChunkBytes;
    if (chunk_ >= charged_) ChargeChunk();
  }
  void* block = next_;
  next_ += block_;
  ++live_;
  return block;
}

// A block goes on the free list; when the last one comes back (a run's
// variables were cleared) the pool starts again from its first chunk, and
// the chunks beyond those it keeps go back to the system.
void BlockPool::Give(void* block) {
  *static_cast<void**>(block) = free_;
  free_ = block;
  if (--live_ == 0) ReleaseChunks(kKeptChunks);
}

// Charged without fail: the blocks are handed out all the same, past the
// budget by at most this chunk, with the error raised for the statement.
void BlockPool::ChargeChunk() {
  if (!ChargeProgramMemory(kChunkCharge)) ForceProgramMemory(kChunkCharge);
  ++charged_;
}

void BlockPool::ReleaseChunks(size_t keep) {
  ReleaseProgramMemory(int64_t(charged_) * kChunkCharge);
  charged_ = 0;
  while (chunks_.size() > keep) {
    UnmapChunk(chunks_.back(), kChunkBytes);
    chunks_.pop_back();
  }
  free_ = nullptr;
  next_ = end_ = nullptr;
  chunk_ = 0;
}
