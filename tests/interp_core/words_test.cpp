#include "core_fixture.h"

namespace {
int CountWords(const Text& list) {
  int n = 0;
  for (char16_t c : list) n += c == u'|';
  return n - 1;
}
}  // namespace

TEST(WordLists, SizesAsBuiltIn) {
  EXPECT_EQ(CountWords(SimulatedCommands), 143);
  EXPECT_EQ(SimulatedCommands.size(), 843u);
  EXPECT_EQ(CountWords(SimulatedFunctionList), 113);
  EXPECT_EQ(CountWords(FunctionArityTable), 91);
}

TEST(WordLists, Lookups) {
  EXPECT_TRUE(IsSimulatedCommand(u"PRINT"));
  EXPECT_FALSE(IsSimulatedCommand(u"PRIN"));
  EXPECT_TRUE(IsSimulatedFunction(u"MM.INFO$"));
  int least = 0, greatest = 0;
  ASSERT_TRUE(FunctionArity(u"PORT", least, greatest));
  EXPECT_EQ(least, 2);
  EXPECT_EQ(greatest, 99);
  EXPECT_FALSE(FunctionArity(u"VARADDR", least, greatest));
  EXPECT_TRUE(IsBuiltinFunction(u"len(x)"));
  EXPECT_FALSE(IsBuiltinFunction(u"PI"));
  EXPECT_FALSE(IsBuiltinFunction(u"TIMER"));
  EXPECT_FALSE(IsBuiltinFunction(u""));
}
