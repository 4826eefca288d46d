// A program that asks for more memory than there is gets an error at the
// statement that asked; the process (and so the IDE) goes on.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "support/program_run.h"

namespace {

// Bytes of address space the process holds now.
long long AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0;
  statm >> pages;
  return pages * sysconf(_SC_PAGESIZE);
}

TEST(MemoryLimit, FailedAllocationBecomesAnError) {
  // Run in a child whose address space is capped, so the allocation fails
  // for certain (and the test process keeps its own memory).
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = rlim_t(AddressSpaceInUse() + (256ll << 20));
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
    ResetInterpreterTables();
    std::vector<std::string> statements = {"DIM a$(40)"};
    for (int i = 1; i <= 40; ++i) statements.push_back("a$(" + std::to_string(i) + ") = SPACE$(16000000)");
    const std::string error = RunStatements(statements);
    _exit(error == "Not enough memory" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
