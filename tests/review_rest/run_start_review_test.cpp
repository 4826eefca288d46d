// What a new run starts afresh and what it keeps: simulated addresses and
// scratch bytes start over, the trace history and saved context stay.
#include "../interp_progcmds/progcmds_fixture.h"

namespace {

using RunStartReview = ProgCmdTest;

TEST_F(RunStartReview, EachRunGivesAddressesFromTheStartAgain) {
  ASSERT_TRUE(Start("x = 1\nPRINT HEX$(VARADDR x)\nPOKE BYTE &H30000000, 9\nPRINT PEEK(BYTE &H30000000)\n"));
  RunSlices(10);
  ASSERT_EQ(RunState, kStopped);
  std::string first;
  for (const Text& line : Lines()) first += TextToUtf8(line) + "|";
  ASSERT_TRUE(Start("y$ = \"a\"\nPRINT HEX$(VARADDR y$)\nPRINT PEEK(BYTE &H30000000)\n"));
  RunSlices(10);
  ASSERT_EQ(RunState, kStopped);
  std::string all;
  for (const Text& line : Lines()) all += TextToUtf8(line) + "|";
  EXPECT_EQ(first, "20010000| 9|");
  // The second run starts at the first address again; the scratch byte is gone.
  EXPECT_NE(all.find("20010000| 0|"), std::string::npos) << all;
}

TEST_F(RunStartReview, SavedContextOutlivesARun) {
  ASSERT_TRUE(Start("a = 5 : b$ = \"k\"\nSAVE CONTEXT\n"));
  RunSlices(10);
  ASSERT_EQ(RunState, kStopped);
  ASSERT_TRUE(Start("PRINT a\nLOAD CONTEXT\nPRINT a; b$\n"));
  RunSlices(10);
  std::vector<Text> lines = Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(TextToUtf8(lines[0]), " 0");
  EXPECT_EQ(TextToUtf8(lines[1]), " 5k");
}

}  // namespace
