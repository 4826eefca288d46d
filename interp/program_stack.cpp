#include "interp/program_stack.h"

#include <malloc.h>
#include <pthread.h>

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

}  // namespace

int RunWithProgramStack(const std::function<int()>& body) {
  // The calling thread only waits, so the program's thread may as well share
  // the main heap: a thread's own heap grows a page at a time, a system call
  // and a fault for every 4 KB a large array's elements take.
  mallopt(M_ARENA_MAX, 1);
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
