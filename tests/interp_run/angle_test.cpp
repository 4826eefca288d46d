// OPTION ANGLE lasts for its run only: every run starts in radians.
#include "support/program_run.h"

namespace {

using AngleTest = ProgramRunTest<>;

TEST_F(AngleTest, EachRunStartsInRadians) {
  ASSERT_TRUE(Start("OPTION ANGLE DEGREES\nPRINT SIN(90); ATN(1)\n"));
  RunSlices(1000);
  EXPECT_EQ(Output(), " 1 45");
  ASSERT_TRUE(Start("PRINT SIN(90); ATN(1) * 4; \" \"; MM.INFO(OPTION ANGLE)\n"));
  RunSlices(1000);
  EXPECT_EQ(Output(), " 0.8939966636 3.1415926536 Radians");
}

}  // namespace
