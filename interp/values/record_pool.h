// Blocks of one size for the nodes of the variable tables. A program that
// fills a large array makes hundreds of thousands of records; taking them
// from 2 MB chunks the kernel may back with huge pages costs a few page
// faults instead of one per 4 KB, and no heap bookkeeping per record. The
// chunks in use are what the records cost, and are charged to the program's
// memory budget a chunk at a time: however a program makes variables (EXECUTE
// with new names each time), they count, at no cost per record.
// Variables live on the one thread that runs programs: the pools take no lock.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

class BlockPool {
 public:
  explicit BlockPool(size_t blockSize);
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  // A block; when it starts a chunk that the program's memory budget cannot
  // take, "Not enough memory" is raised and the block is still handed out
  // (the statement that asked ends with the error, nothing is left half made).
  void* Take();
  void Give(void* block);
  // Bytes held in chunks (for tests).
  size_t ChunkBytes() const { return chunks_.size() * kChunkBytes; }

  static constexpr size_t kChunkBytes = size_t(2) << 20;
  // Chunks kept when every block has come back, for the next run to fill
  // without asking the system for fresh pages again.
  static constexpr size_t kKeptChunks = 32;
  // What each chunk in use is charged to the program's memory budget: its
  // records' keys (names past a few characters) and the tables' buckets come
  // to about half as much again as the records themselves.
  static constexpr int64_t kChunkCharge = int64_t(kChunkBytes) * 3 / 2;

 private:
  void ReleaseChunks(size_t keep);
  void ChargeChunk();

  size_t block_;
  void* free_ = nullptr;
  char* next_ = nullptr;
  char* end_ = nullptr;
  size_t live_ = 0;
  size_t chunk_ = 0;  // the chunk next_ points into
  size_t charged_ = 0;  // chunks charged to the memory budget since the pool was last empty
  std::vector<void*> chunks_;
};

// An allocator for node-based containers: single objects come from a pool of
// their size, arrays (a hash table's buckets) from the heap.
template <typename T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <typename U>
  PoolAllocator(const PoolAllocator<U>&) {}

  // Never destroyed: tables in static storage give their nodes back after
  // a function-local pool would have gone.
  static BlockPool& Pool() {
    static BlockPool& pool = *new BlockPool(sizeof(T));
    return pool;
  }
  T* allocate(size_t n) {
    if (n == 1) return static_cast<T*>(Pool().Take());
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, size_t n) {
    if (n == 1)
      Pool().Give(p);
    else
      std::allocator<T>().deallocate(p, n);
  }
  template <typename U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
  template <typename U>
  bool operator!=(const PoolAllocator<U>&) const {
    return false;
  }
};
