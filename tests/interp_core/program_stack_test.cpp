#include "interp/run/program_stack.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// The body runs on a thread of its own and gives its result; side work
// started before runs on another thread beside it and has ended when the call
// returns, also when it takes longer than the body. A second start while the
// first is pending is ignored, and after the call side work can start again.
TEST(ProgramStack, SideWorkRunsBesideTheBodyAndIsWaitedFor) {
  std::thread::id bodyThread, sideThread;
  std::atomic<int> sideRuns{0};
  std::atomic<bool> sideDone{false};
  StartSideWork([&] {
    sideThread = std::this_thread::get_id();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    sideDone = true;
    ++sideRuns;
  });
  StartSideWork([&] { ++sideRuns; });
  const int result = RunWithProgramStack([&] {
    bodyThread = std::this_thread::get_id();
    return 7;
  });
  EXPECT_EQ(result, 7);
  EXPECT_TRUE(sideDone) << "the call returned before the side work ended";
  EXPECT_EQ(sideRuns, 1) << "the second start ran while the first was pending";
  EXPECT_NE(bodyThread, std::this_thread::get_id());
  EXPECT_NE(sideThread, std::this_thread::get_id());
  EXPECT_NE(sideThread, bodyThread);
  EXPECT_EQ(RunWithProgramStack([] { return 3; }), 3) << "without side work";

  std::atomic<bool> again{false};
  StartSideWork([&] { again = true; });
  EXPECT_EQ(RunWithProgramStack([] { return 4; }), 4);
  EXPECT_TRUE(again) << "side work started after the first call did not run";
}
