// The memory a running program may keep: what it makes that lives on
// (variables' and elements' texts, arrays, long strings, framebuffers,
// sprites, pictures and sound files read whole) is charged against one
// budget, so a program that would take the host's memory gets "Not enough
// memory" at the statement that asked instead of taking the IDE down with it.
// Temporaries of an expression are not charged: each is at most one text;
// the copies of whole arrays a statement works on are (ScratchScope).
#pragma once
#include <cstdint>

// 1 GB: far more than any program written for a microcontroller needs, well
// below a desktop's memory.
constexpr int64_t kProgramMemoryBudget = int64_t(1) << 30;

// Bytes charged now.
int64_t ProgramMemoryInUse();
// Charges `bytes` more; past the budget nothing is charged and "Not enough
// memory" is raised (false).
bool ChargeProgramMemory(int64_t bytes);
// Charges without a check: for copies of what was already allowed once.
void ForceProgramMemory(int64_t bytes);
void ReleaseProgramMemory(int64_t bytes);

// A share of the budget held by one owner (an array, a text, a buffer) and
// given back when the owner goes. A copy holds a share of its own.
class MemoryCharge {
 public:
  MemoryCharge() = default;
  MemoryCharge(const MemoryCharge& other) : bytes_(other.bytes_) { ForceProgramMemory(bytes_); }
  MemoryCharge(MemoryCharge&& other) noexcept : bytes_(other.bytes_) { other.bytes_ = 0; }
  MemoryCharge& operator=(const MemoryCharge& other) {
    if (this != &other) Force(other.bytes_);
    return *this;
  }
  MemoryCharge& operator=(MemoryCharge&& other) noexcept {
    if (this != &other) {
      ReleaseProgramMemory(bytes_);
      bytes_ = other.bytes_;
      other.bytes_ = 0;
    }
    return *this;
  }
  ~MemoryCharge() { ReleaseProgramMemory(bytes_); }

  int64_t Bytes() const { return bytes_; }
  // Holds `bytes` from now on; growing past the budget raises "Not enough
  // memory" and keeps the old share (false).
  bool Set(int64_t bytes) {
    if (bytes > bytes_ && !ChargeProgramMemory(bytes - bytes_)) return false;
    if (bytes < bytes_) ReleaseProgramMemory(bytes_ - bytes);
    bytes_ = bytes;
    return true;
  }
  bool Add(int64_t bytes) { return Set(bytes_ + bytes); }
  void Force(int64_t bytes) {
    ForceProgramMemory(bytes);
    ReleaseProgramMemory(bytes_);
    bytes_ = bytes;
  }

 private:
  int64_t bytes_ = 0;
};

// While a whole-array statement or function runs (MATH and ARRAY), the
// copies it makes of its arrays are charged: a copy that would pass the
// budget is refused with "Not enough memory" before it is made, and what
// the scope charged is given back when it ends. Scopes nest (a MATH( in a
// MATH statement's argument gives back only its own copies).
class ScratchScope {
 public:
  ScratchScope();
  ~ScratchScope();
  ScratchScope(const ScratchScope&) = delete;
  ScratchScope& operator=(const ScratchScope&) = delete;

 private:
  int64_t before_;
};
// Charges a copy of `bytes` to the scope that runs; true (nothing charged)
// outside every scope.
bool ChargeScratch(int64_t bytes);
