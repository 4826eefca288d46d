#include <cstdlib>
#include <random>

#include "core_fixture.h"

// Random statements built from the language's own tokens: each must end in a
// clean result or an interpreter error, never a crash or a stuck cursor.
TEST_F(CoreTest, RandomTokenStatementsNeverCrash) {
  const char* first[] = {"x = ", "a(1) = ", "s$ = ", "DIM ", "LET ", "INC ", "CONST ", "ERASE ", "MID$(", "BIT(",
                         "BYTE(", "LOCAL ", "EXECUTE ", "ERROR ", "OPTION ", "? ", "m(", "CLEAR ", "RANDOMIZE "};
  const char* tokens[] = {"x", "a(", "m(", ")", "(", "\"", "\"ab\"", "+", "-", "*", "/", "\\", "^", " MOD ", " AND ",
                          " NOT ", " OR ", "=", "<", ">", "<<", ">>", ",", "1", "0", "2.5", "1e308", "1e999", "&HFFFF",
                          "&B", "EVAL(", "s$", "x%", "BASE ", "DEFAULT ", "INTEGER ", " AS ", "STRING ", ":", "'",
                          "-1", "63", "64", ".", "_", "t.u"};
  // VANTREL_ROUNDS and VANTREL_SEED widen a local search; the default run is fixed.
  const char* rounds = std::getenv("VANTREL_ROUNDS");
  const char* seed = std::getenv("VANTREL_SEED");
  const int total = rounds ? std::atoi(rounds) : 20000;
  std::mt19937 random(seed ? unsigned(std::atoi(seed)) : 20251214u);
  for (int round = 0; round < total; ++round) {
    std::string statement = first[random() % (sizeof first / sizeof *first)];
    int n = int(random() % 8);
    for (int k = 0; k < n; ++k) statement += tokens[random() % (sizeof tokens / sizeof *tokens)];
    ClearError();
    if (round % 500 == 0) {
      ResetVariables();
      Run("DIM a(3), m(2, 2)");
    }
    Run(statement.c_str());
    EXPECT_EQ(ExpressionDepth, 0) << statement;
    EXPECT_GE(ParsePos, 1) << statement;
    EXPECT_LE(ParsePos, ParseEnd + 1) << statement;
  }
  RunState = kStopped;
}

// Random program texts for the loader: block markers, labels, quotes and
// separators in any order.
TEST_F(CoreTest, RandomProgramTextsLoad) {
  const char* pieces[] = {"DEFINEFONT #9", "END DEFINEFONT", "CSUB x", "END CSUB", "10 ", "lbl: ", "\"", "'", ":",
                          "IF a THEN ", " ELSE ", "REM ", "DATA 1,\"a,b\"", "x = 1", "\t", "0A 08 20 01", "&HFF",
                          "ELSE: ", "\n", "\n", "\r", "12345678 ", "a::b"};
  const char* rounds = std::getenv("VANTREL_ROUNDS");
  const int total = rounds ? std::atoi(rounds) / 10 : 2000;
  std::mt19937 random(7);
  for (int round = 0; round < total; ++round) {
    std::string text;
    int n = int(random() % 40);
    for (int k = 0; k < n; ++k) text += pieces[random() % (sizeof pieces / sizeof *pieces)];
    PrepareProgramText(BytesToText(text));
    CollectDataItems();
    for (int i = 1; i <= StatementCount; ++i) {
      ASSERT_FALSE(StatementTable[i].Text.empty());
      ASSERT_LE(StatementTable[i].StartColumn, StatementTable[i].EndColumn);
    }
    for (const auto& [label, index] : LabelMap) ASSERT_LE(index, StatementCount + 1);
  }
}
