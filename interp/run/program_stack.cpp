#include "interp/run/program_stack.h"

#include <malloc.h>
#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

struct StackJob {
  const std::function<int()>* body;
  int result = 0;
};

void* RunJob(void* data) {
  auto* job = static_cast<StackJob*>(data);
  job->result = (*job->body)();
  return nullptr;
}

// Runs body on a thread with the program's stack, or on this one when no
// such thread can be made.
int RunOnProgramStack(const std::function<int()>& body) {
  StackJob job{&body};
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return body();
  pthread_t thread;
  const bool made = pthread_attr_setstacksize(&attr, kProgramStackBytes) == 0 &&
                    pthread_create(&thread, &attr, RunJob, &job) == 0;
  pthread_attr_destroy(&attr);
  if (!made) return body();
  pthread_join(thread, nullptr);
  return job.result;
}

// The side thread, when one was started, and whether it has taken its heap.
std::thread* gSide = nullptr;
std::atomic<bool> gSideHeapTaken{false};

}  // namespace

// A thread's first allocation picks its heap: the side thread takes the
// second and last one allowed at once, so that the program's thread, made
// after it has, is given the main heap, the first one free.
void StartSideWork(std::function<void()> work) {
  if (gSide) return;  // one at a time
  mallopt(M_ARENA_MAX, 2);
  gSide = new std::thread([work = std::move(work)] {
    void* volatile first = std::malloc(1);
    std::free(first);
    gSideHeapTaken.store(true);
    gSideHeapTaken.notify_one();
    work();
  });
}

int RunWithProgramStack(const std::function<int()>& body) {
  // The calling thread only waits, so the program's thread may as well share
  // the main heap: a thread's own heap grows a page at a time, a system call
  // and a fault for every 4 KB a large array's elements take. Side work that
  // allocates much while the program's thread starts (the font configuration's
  // read) has the one other heap, so the two threads don't queue for one.
  if (gSide)
    gSideHeapTaken.wait(false);
  else
    mallopt(M_ARENA_MAX, 1);
  const int result = RunOnProgramStack(body);
  if (gSide) {
    gSide->join();
    delete gSide;
    gSide = nullptr;
    gSideHeapTaken.store(false);
  }
  return result;
}
