// A new run starts with no interrupt left over from the last one: neither a
// pending event nor the name of a routine it would enter.
#include "input_fixture.h"

namespace {

using RunResetTest = InputTest;

TEST_F(RunResetTest, NoPendingSourceOrRoutineNameCarriesIntoTheNextRun) {
  KeypadIntPending = true;
  KeypadIntHandler = u"OLD";
  IrIntPending = true;
  IrIntHandler = u"OLD";
  AdcIntPending = true;
  AdcIntHandler = u"OLD";
  TouchDownPending = true;
  TouchDownInterrupt = u"OLD";
  PioPendingInterrupt = u"OLD";
  OnKeyAsciiHandler = u"OLD";
  OnKeyPending = true;
  ASSERT_TRUE(Start("PRINT \"new\"\nPAUSE 10\nPRINT \"end\"\nSUB Old\nPRINT \"stale\"\nEND SUB\n"));
  RunSlices(50);
  EXPECT_EQ(Output(), "new|end");
  EXPECT_EQ(U(AdcIntHandler), "");
  EXPECT_EQ(U(TouchDownInterrupt), "");
}

}  // namespace
