/*
 * Pins the built-in word lists by size and checks the lookups made on them, so a word lost from or
 * added to a list shows up here.
 */
#include "core_fixture.h"

namespace {
// Expects single bars around and between the words: "|A|B|" has three bars and gives 2. An empty
// list would give -1.
int CountWords(const Text& list) {
  int n = 0;
  for (char16_t c : list) n += c == u'|';
  return n - 1;
}
}  // namespace

TEST(WordLists, SizesAsBuiltIn) {
  EXPECT_EQ(CountWords(SimulatedCommands), 143);
  // The length in characters also catches a changed word that leaves the count the same.
  EXPECT_EQ(SimulatedCommands.size(), 843u);
  EXPECT_EQ(CountWords(SimulatedFunctionList), 114);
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
  // Called without brackets, or a system value: reading the name calls it.
  for (const char16_t* name : {u"PI", u"TIMER", u"POS", u"DIR$", u"CWD$", u"RND", u"INKEY$", u"MM.HRES",
                               u"MM.ONEWIRE", u"MM.ERRNO", u"MM.I2C"})
    EXPECT_TRUE(IsBuiltinFunction(name)) << TextToUtf8(name);
  // The whole name must match: a type suffix or further letters make it an ordinary name, though a
  // bracket may follow, as in len(x) above.
  for (const char16_t* name : {u"", u"POS%", u"PI!", u"POSITION", u"MM.MINE", u"PIN2"})
    EXPECT_FALSE(IsBuiltinFunction(name)) << TextToUtf8(name);
}
