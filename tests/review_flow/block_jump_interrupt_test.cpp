// An interrupt that comes between a block statement's jump and the branch it
// jumps to must not change which branch runs.
#include <string>

#include "interp_calls/calls_fixture.h"

namespace {

// The statement (by its text) before which the test raises a pin interrupt,
// once; the handler is a SUB or a label.
Text triggerText;
Text triggerHandler;
bool triggered = false;

bool PendingBeforeTrigger() {
  if (!triggered && CurrentStatement >= 1 && CurrentStatement <= StatementCount &&
      StatementTable[CurrentStatement].Text == triggerText) {
    triggered = true;
    PinTable[2].PinIntHandler = triggerHandler;
    RaisePinInterrupt(2);
  }
  return IsInterruptPending();
}

struct JumpCase {
  const char* program;
  const char* trigger;  // the branch statement the interrupt comes before
  const char* handler;
  const char* output;
};

// The fixture puts the hook back after the test.
class InterruptBeforeBranch : public ProgramTest, public ::testing::WithParamInterface<JumpCase> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    IsInterruptPendingHook = &PendingBeforeTrigger;
    triggered = false;
  }
};

TEST_P(InterruptBeforeBranch, TheJumpedToBranchStillRuns) {
  triggerText = BytesToText(GetParam().trigger);
  triggerHandler = BytesToText(GetParam().handler);
  EXPECT_EQ(Run(GetParam().program), "Program ended (END)");
  EXPECT_TRUE(triggered);
  EXPECT_EQ(Output(), GetParam().output);
}

constexpr char kIfElse[] =
    "x = 0\nIF x THEN\nPRINT \"then\"\nELSE\nPRINT \"else\"\nEND IF\nEND\n"
    "SUB T\nPRINT \"irq\"\nEND SUB\nlab: PRINT \"lab\"\nIRETURN\n";
constexpr char kElseIf[] =
    "x = 2\nIF x = 1 THEN\nPRINT \"one\"\nELSEIF x = 2 THEN\nPRINT \"two\"\nEND IF\nEND\n"
    "SUB T\nPRINT \"irq\"\nEND SUB\n";
constexpr char kSelect[] =
    "x = 2\nSELECT CASE x\nCASE 1\nPRINT \"one\"\nCASE 2\nPRINT \"two\"\nEND SELECT\nEND\n"
    "SUB T\nPRINT \"irq\"\nEND SUB\n";

INSTANTIATE_TEST_SUITE_P(
    Table, InterruptBeforeBranch,
    ::testing::Values(JumpCase{kIfElse, "ELSE", "T", "irq|else"},
                      JumpCase{kIfElse, "ELSE", "LAB", "lab|else"},
                      JumpCase{kElseIf, "ELSEIF x = 2 THEN", "T", "irq|two"},
                      JumpCase{kSelect, "CASE 1", "T", "irq|two"},
                      JumpCase{kSelect, "CASE 2", "T", "irq|two"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
