#include "interp/program_stack.h"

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
