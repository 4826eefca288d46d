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
    std::vector<std::string> statements;
    for (int i = 1; i <= 40; ++i) statements.push_back("DIM a" + std::to_string(i) + "%(16000000)");
    const std::string error = RunStatements(statements);
    _exit(error == "Not enough memory" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}


// What a program makes counts against one budget: past it the statement gets
// "Not enough memory" before anything is allocated (eight arrays of 130 MB
// are counted, not touched), and what the variables held is given back when
// they go, so the next run has the whole budget again.
TEST(MemoryBudget, RefusedBeforeAllocatingAndGivenBackAfterTheRun) {
  ResetInterpreterTables();
  const int64_t before = ProgramMemoryInUse();
  std::vector<std::string> arrays;
  for (int k = 1; k <= 8; ++k) arrays.push_back("DIM a" + std::to_string(k) + "(15999999)");
  EXPECT_EQ(RunStatements(arrays), "");
  EXPECT_EQ(RunStatements({"DIM a9(15999999)"}), "Not enough memory");
  EXPECT_EQ(FindVariable(u"A9()"), nullptr) << "a refused DIM leaves no array behind";
  EXPECT_EQ(RunStatements({"a1(5) = 3", "a8(15999999) = 4"}), "");
  EXPECT_EQ(EvalText("a1(5) + a8(15999999)"), "7");

  // Fill what is left but a little: a longer string no longer fits, a
  // shorter one does, and an array given up makes room.
  EXPECT_EQ(RunStatements(FillBudgetBut(400)), "");
  EXPECT_EQ(RunStatements({"g$ = SPACE$(250)"}), "Not enough memory");
  EXPECT_EQ(RunStatements({"g$ = SPACE$(100)", "ERASE f1%", "g$ = SPACE$(250)"}), "");

  ResetInterpreterTables();
  ClearError();
  EXPECT_EQ(ProgramMemoryInUse(), before);
  EXPECT_EQ(RunStatements(arrays), "");
  ResetInterpreterTables();
  EXPECT_EQ(ProgramMemoryInUse(), before);
}

// Variables a program makes under new names each time (through EXECUTE)
// are bounded: with the budget all but 8 MB taken, making them meets the
// board's limit of global variables long before 200,000 of them (each
// takes some 150 bytes of the host's memory) or the end of the budget, and
// the records are given back with the variables.
TEST(MemoryBudget, VariablesMadeByExecuteAreCounted) {
  ResetInterpreterTables();
  const int64_t before = ProgramMemoryInUse();
  std::vector<std::string> arrays;
  for (int k = 1; k <= 8; ++k) arrays.push_back("DIM a" + std::to_string(k) + "(15999999)");
  ASSERT_EQ(RunStatements(arrays), "");
  ASSERT_EQ(RunStatements(FillBudgetBut(8 << 20)), "");
  std::string error;
  int made = 0;
  for (; made < 200000 && error.empty(); ++made)
    error = RunStatements({("EXECUTE \"v" + std::to_string(made) + "x = 1\"").c_str()});
  EXPECT_EQ(error, "Too many global variables (the board allows 256)");
  EXPECT_LE(made, 256);
  ResetInterpreterTables();
  ClearError();
  EXPECT_EQ(ProgramMemoryInUse(), before);
}

// A routine's LOCAL arrays are charged while a call holds them and given
// back when it returns, however the routine keeps them between calls: a
// program that called it holds no more than one that did not, and a call
// that no longer fits the budget is refused.
class LocalArrayBudget : public ProgramRunTest<> {};

TEST_F(LocalArrayBudget, ChargedOnlyWhileACallHoldsThem) {
  ResetInterpreterTables();
  const char* routine = "SUB t(n)\n  LOCAL a%(999), s$(9)\n  a%(n) = n : s$(n) = \"some text\"\nEND SUB\n";
  ASSERT_TRUE(Start(std::string("DIM g%(9)\nEND\n") + routine));
  RunSlices(1000);
  const int64_t without = ProgramMemoryInUse();
  ASSERT_TRUE(Start(std::string("DIM g%(9)\nFOR k = 1 TO 3 : t k : NEXT k\nEND\n") + routine));
  RunSlices(1000);
  EXPECT_EQ(ide.status, u"Program ended (END)");
  EXPECT_EQ(ProgramMemoryInUse(), without);
  // Called once, then again with the budget all but full: the second call's
  // arrays do not fit.
  ASSERT_TRUE(Start(std::string("t 1\nPAUSE 5\nt 2\nEND\n") + routine));
  RunSlices(2);
  ASSERT_NE(RunState, kStopped);
  std::vector<std::string> arrays;
  for (int k = 1; k <= 8; ++k) arrays.push_back("DIM a" + std::to_string(k) + "(15999999)");
  ASSERT_EQ(RunStatements(arrays), "");
  ASSERT_EQ(RunStatements(FillBudgetBut(4000)), "");
  RunSlices(1000);
  EXPECT_EQ(ide.status, u"Error in line 6: Not enough memory");
  ResetInterpreterTables();
  ClearError();
}

}  // namespace
