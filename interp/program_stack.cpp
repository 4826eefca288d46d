#include "interp/program_stack.h"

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

// Starts work on a thread that has taken a heap of its own (the second and
// last one allowed) before this returns: the program's thread, made after,
// is then given the main heap, the first one free.
std::thread StartSideThread(std::function<void()> work) {
  auto heapTaken = std::make_shared<std::atomic<bool>>(false);
  std::thread side([heapTaken, work = std::move(work)] {
    void* volatile first = std::malloc(1);  // a thread's first allocation picks its heap
    std::free(first);
    heapTaken->store(true);
    heapTaken->notify_one();
    work();
  });
  heapTaken->wait(false);
  return side;
}

}  // namespace

int RunWithProgramStack(const std::function<int()>& body, std::function<void()> sideWork) {
  // The calling thread only waits, so the program's thread may as well share
  // the main heap: a thread's own heap grows a page at a time, a system call
  // and a fault for every 4 KB a large array's elements take. Side work that
  // allocates much while the program's thread starts (the font configuration's
  // read) gets the one other heap, so the two threads don't queue for one.
  mallopt(M_ARENA_MAX, sideWork ? 2 : 1);
  std::thread side;
  if (sideWork) side = StartSideThread(std::move(sideWork));
  const int result = RunOnProgramStack(body);
  if (side.joinable()) side.join();
  return result;
}
