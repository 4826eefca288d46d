/*
 * Counts a program's lasting memory in one atomic total and refuses a charge that would pass the
 * budget. The copies a statement works on go through the same total, with their sum kept apart so
 * that each scope can return its own share when it ends.
 */
#include "interp/values/memory_budget.h"

#include <atomic>

#include "interp/program/parse.h"

namespace {

// Framebuffers and sounds may be made or freed off the program's thread.
std::atomic<int64_t> BytesInUse{0};

// What the scopes that run have charged, and how many run.
int64_t ScratchBytes = 0;
int ScratchDepth = 0;

}  // namespace

int64_t ProgramMemoryInUse() { return BytesInUse.load(std::memory_order_relaxed); }

bool ChargeProgramMemory(int64_t bytes) {
  if (bytes <= 0) return true;
  int64_t now = BytesInUse.load(std::memory_order_relaxed);
  do {
    // Subtracting from the budget keeps a huge request from overflowing a sum; a failed exchange
    // reloads now, so the test is repeated.
    if (bytes > kProgramMemoryBudget - now) {
      RaiseError("Not enough memory");
      return false;
    }
  } while (!BytesInUse.compare_exchange_weak(now, now + bytes, std::memory_order_relaxed));
  return true;
}

void ForceProgramMemory(int64_t bytes) {
  if (bytes > 0) BytesInUse.fetch_add(bytes, std::memory_order_relaxed);
}

void ReleaseProgramMemory(int64_t bytes) {
  if (bytes > 0) BytesInUse.fetch_sub(bytes, std::memory_order_relaxed);
}

ScratchScope::ScratchScope() : before_(ScratchBytes) { ++ScratchDepth; }

ScratchScope::~ScratchScope() {
  --ScratchDepth;
  ReleaseProgramMemory(ScratchBytes - before_);
  ScratchBytes = before_;
}

bool ChargeScratch(int64_t bytes) {
  if (ScratchDepth == 0 || bytes <= 0) return true;
  if (!ChargeProgramMemory(bytes)) return false;
  ScratchBytes += bytes;
  return true;
}
