#include "interp/program_stack.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// The body runs on a thread of its own and gives its result; side work runs
// on another thread beside it and has ended when the call returns, also when
// it takes longer than the body.
TEST(ProgramStack, SideWorkRunsBesideTheBodyAndIsWaitedFor) {
  std::thread::id bodyThread, sideThread;
  std::atomic<bool> sideDone{false};
  const int result = RunWithProgramStack(
      [&] {
        bodyThread = std::this_thread::get_id();
        return 7;
      },
      [&] {
        sideThread = std::this_thread::get_id();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        sideDone = true;
      });
  EXPECT_EQ(result, 7);
  EXPECT_TRUE(sideDone) << "the call returned before the side work ended";
  EXPECT_NE(bodyThread, std::this_thread::get_id());
  EXPECT_NE(sideThread, std::this_thread::get_id());
  EXPECT_NE(sideThread, bodyThread);
  EXPECT_EQ(RunWithProgramStack([] { return 3; }), 3) << "without side work";
}
