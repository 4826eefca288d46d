// Programs and drive contents that try the host's limits through the
// headless driver: memory measured by the driver's peak, time by the wall
// clock, a race with a real second process.
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "programs_runner/driver_run.h"

namespace {

using namespace driver_run;

// Far below the memory budget (1 GB) and what each fault took before.
constexpr long kSmallPeakKb = 160 * 1024;

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}


// LIBRARY LOAD of one file named many times is refused once the whole would
// pass what a library may hold, without building the whole in memory.
TEST(HostLimits, LibraryLoadOfOneFileManyTimesStaysSmall) {
  const std::string part = Repeat("PRINT 1234567890123456789012345678\n", 25000);  // 875,000 characters
  std::string list = "LIBRARY LOAD \"part\"" + Repeat(", \"part\"", 59) + "\n";
  DriverResult r = RunDriver(list, {{"part.bas", part}});
  EXPECT_EQ(r.status, "Error in line 1: Program too large: the library would have 1750000 characters (at most 1048576)");
  EXPECT_LT(r.peakKb, kSmallPeakKb);
}

}  // namespace
