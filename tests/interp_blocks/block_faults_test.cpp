// Faults of the block words met by the run, as the boards meet them: a
// stray ELSE, ELSEIF or CASE skips to its END IF or END SELECT, a stray END
// SELECT is passed over, and a missing end is an error only when the run
// must skip to it (never inside a SUB that is not called).
#include <string>

#include "support/program_run.h"

namespace {

using BlockFaults = ProgramRunTest<>;

TEST_F(BlockFaults, MetWhenTheRunReachesThem) {
  struct Case {
    const char* program;
    const char* output;  // console lines joined by "|"
    std::string status;
  };
  const std::string noEndIf = ": IF without END IF: there is no END IF to skip to";
  const std::string noEndSelect = ": SELECT CASE without END SELECT: there is no END SELECT to skip to";
  const Case cases[] = {
      // A stray ELSE after a single-line IF skips to its END IF whether the
      // IF's test held or not; so does a stray ELSEIF, without its test.
      {"m = 9 : n = 7\nIF n > 5 THEN m = 1\nELSE\nm = 2\nENDIF\nPRINT m", " 1", "Program finished"},
      {"m = 9 : n = 3\nIF n > 5 THEN m = 1\nELSE\nm = 2\nENDIF\nPRINT m", " 9", "Program finished"},
      {"IF 0 THEN PRINT 0\nELSEIF 1 THEN\nPRINT 1\nELSE\nPRINT 2\nEND IF\nPRINT 3", " 3", "Program finished"},
      // With no END IF after it: an error only when the run reaches it.
      {"GOTO on\nELSE\non:\nPRINT 1", " 1", "Program finished"},
      {"PRINT 1\nELSE\nPRINT 2", " 1", "Error in line 2" + noEndIf},
      // A stray CASE skips to its END SELECT; a stray END SELECT is passed
      // over; with no END SELECT a stray CASE is an error when reached.
      {"PRINT 1\nCASE 2\nPRINT 2\nCASE ELSE\nPRINT 3\nEND SELECT\nPRINT 4\nEND SELECT\nPRINT 5", " 1| 4| 5",
       "Program finished"},
      {"PRINT 1\nCASE 2\nPRINT 2", " 1", "Error in line 2" + noEndSelect},
      // A stray END SELECT in a FUNCTION called while a CASE is tested
      // leaves the selector of the SELECT CASE around the call alone.
      {"SELECT CASE 1\nCASE f()\nPRINT 9\nCASE 1\nPRINT 1\nEND SELECT\n"
       "FUNCTION f()\nEND SELECT\nf = 9\nEND FUNCTION",
       " 1", "Program finished"},
      // A SELECT CASE without END SELECT runs until it must skip to it: at
      // the next CASE after a body, or when no CASE matches.
      {"SELECT CASE 2\nCASE 1\nPRINT 1\nCASE 2\nPRINT 2\nEND", " 2", "Program ended (END)"},
      {"SELECT CASE 1\nCASE 1\nPRINT 1\nCASE 2\nPRINT 2", " 1", "Error in line 4" + noEndSelect},
      {"SELECT CASE 3\nCASE 1\nPRINT 1\nCASE 2\nPRINT 2", "", "Error in line 4" + noEndSelect},
      {"SELECT CASE 3\nPRINT 3", "", "Error in line 1" + noEndSelect},
      // In a SUB that is never called they are no error at all; called, the
      // first the run meets stops it.
      {"PRINT 1\nEND\nSUB s\nELSE\nCASE 1\nEND SELECT\nSELECT CASE x\nCASE 2\nEND SUB", " 1",
       "Program ended (END)"},
      {"PRINT 1\ns\nSUB s\nPRINT 2\nCASE 1\nEND SUB", " 1| 2", "Error in line 5" + noEndSelect},
  };
  for (const Case& c : cases) {
    ResetConsoleModel();
    LastEndStatus.clear();
    ASSERT_TRUE(Start(c.program)) << c.program << "\n" << U(LastEndStatus);
    RunSlices(1000);
    EXPECT_EQ(RunState, kStopped) << c.program;
    EXPECT_EQ(Output(), c.output) << c.program;
    EXPECT_EQ(U(LastEndStatus), c.status) << c.program;
  }
}

}  // namespace
