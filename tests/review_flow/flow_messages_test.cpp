// Exact messages and limits of the block, jump, call and interrupt
// statements, run as whole programs through the run control.
#include <string>

#include "interp_calls/calls_fixture.h"

namespace {

struct StatusCase {
  std::string program;
  std::string status;
};

// One line of n single-line IFs nested in each other's THEN part.
std::string NestedIfs(int n) {
  std::string line;
  for (int k = 0; k < n; ++k) line += "IF 1 THEN ";
  return line + "x = 5\n";
}

class FlowStatus : public ProgramTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(FlowStatus, EndsWithTheExactStatus) {
  EXPECT_EQ(Run(GetParam().program), GetParam().status) << GetParam().program.substr(0, 80);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FlowStatus,
    ::testing::Values(
        StatusCase{"FUNCTION\nEND FUNCTION\n", "not started: Error in line 1: FUNCTION name expected"},
        StatusCase{"SELECT 1\nEND SELECT\n", "Error in line 1: Expected SELECT CASE"},
        StatusCase{"SELECT CASE 1\nCASE IS 1\nEND SELECT\n", "Error in line 2: Expected a comparison after IS"},
        StatusCase{"DO\nLOOP 1\n", "Error in line 2: Expected WHILE or UNTIL after LOOP"},
        StatusCase{"x = 1\nEXIT DO\n", "Error in line 2: EXIT DO outside a DO loop"},
        StatusCase{"CONTINUE DO\n", "Error in line 1: CONTINUE DO outside a DO loop"},
        StatusCase{"DO\nCONTINUE FOR\nLOOP\n", "Error in line 2: CONTINUE FOR outside a FOR loop"},
        StatusCase{"CALL nosub\n", "Error in line 1: Unknown SUB NOSUB"},
        // A FUNCTION whose body jumps past the end of the program.
        StatusCase{"x = f()\nEND\nFUNCTION f\nGOTO fin\nEND FUNCTION\nfin: x = 1\n",
                   "Error in line 1: FUNCTION F has no END FUNCTION"},
        // Single-line IFs nest on the machine stack: a line deep enough to
        // strain it is far past the board's 255 characters, and is refused
        // before the run; the deepest line the board takes runs.
        StatusCase{NestedIfs(24), "Program finished"},
        StatusCase{"x = 1\n" + NestedIfs(300),
                   "not started: Error in line 2: Line too long (the board allows 255 characters in a line)"},
        StatusCase{NestedIfs(20000),
                   "not started: Error in line 1: Line too long (the board allows 255 characters in a line)"}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return "Case" + std::to_string(info.index); });

// A period far beyond any run must not wrap the timer's due time round to
// the past (which made the tick fire at every chance).
TEST_F(ProgramTest, HugeSetTickPeriodNeverFires) {
  EXPECT_EQ(Run("SETTICK 1E300, t\nPAUSE 100\nPRINT n\nEND\nSUB t\nn = n + 1\nEND SUB\n"), "Program ended (END)");
  EXPECT_EQ(Output(), " 0");
}

}  // namespace
