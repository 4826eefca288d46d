// REDIM, SORT and whole-array arguments.
#include <gtest/gtest.h>

#include <cstring>

#include "interp/values/arrays.h"
#include "interp/statements/arrays_ops.h"
#include "interp/run/exec.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/values/variables.h"

namespace {

// Feeds single statements to the interpreter and reads back the global variables they leave, to
// pin down array resizing, sorting and whole-array reads. Run gives the first error message,
// Values prints a range of elements, and ElementExists tells a stored element from one that merely
// reads as zero. The interpreter's state lives outside the fixture, so arrays made by one Run are
// still there for the next Run of the same test.
class ArrayOps : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetParseState();
    ResetVariables();
    SubMap.clear();
    FunctionSet.clear();
  }
  // The same reset again, so that variables and declarations do not reach a later test that shares
  // these globals.
  void TearDown() override { SetUp(); }
  // Runs statements; the first error message, or "".
  std::string Run(std::initializer_list<const char*> statements) {
    for (const char* s : statements) {
      ClearError();
      ExecuteStatement(BytesToText(s));
      // Stops at the first failure, so the statements after it do not run. The error stays pending
      // until the next ClearError.
      if (ErrorPending) return TextToUtf8(ErrorMessage);
    }
    return "";
  }
  std::string Values(const char* name, int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i) {
      ValueRecord v;
      Text key = ElementKey(BytesToText(name), 1, i, 0);
      // The kind follows the last character of the name, so the name must not be empty.
      int kind = name[std::strlen(name) - 1] == '$' ? 1 : 0;
      LoadVarValue(0, key, kind, v);
      if (i > from) out += ",";
      // The cast drops fractions, so numeric tests here need whole values.
      out += kind ? TextToUtf8(v.Str()) : TextToUtf8(IntToText((long long)v.Number()));
    }
    return out;
  }
  bool ElementExists(const char* key) { return ScopeTable[0].Variables.count(BytesToText(key)) != 0; }
};

TEST_F(ArrayOps, RedimPreserveKeepsWhatFits) {
  EXPECT_EQ(Run({"DIM A(10)", "A(0) = 1", "A(5) = 5", "A(6) = 6", "REDIM PRESERVE A(5)"}), "");
  EXPECT_EQ(Values("A", 0, 5), "1,0,0,0,0,5");
  // The shrink must erase A(6) itself, not only move the bound; the next line checks the bound.
  EXPECT_FALSE(ElementExists("A(6)"));
  EXPECT_EQ(Run({"A(6) = 1"}), "Index out of bounds");
  EXPECT_EQ(Run({"REDIM A(20)"}), "");
  // Without PRESERVE the old contents go: A(0) held 1 and now reads 0.
  EXPECT_EQ(Values("A", 0, 1), "0,0");
  EXPECT_EQ(Run({"A(20) = 2"}), "");
}

TEST_F(ArrayOps, RedimTwoDimensions) {
  EXPECT_EQ(Run({"DIM M(4, 4)", "M(4, 4) = 9", "REDIM PRESERVE M(3, 9)"}),
            "With PRESERVE only the last dimension can change");
  // The refused REDIM left M at (4, 4), so keeping 4 as the first dimension is accepted. Widening
  // to 9 keeps M(4,4); narrowing to 3 then puts it outside and erases it.
  EXPECT_EQ(Run({"REDIM PRESERVE M(4, 9)"}), "");
  EXPECT_TRUE(ElementExists("M(4,4)"));
  EXPECT_EQ(Run({"REDIM PRESERVE M(4, 3)"}), "");
  EXPECT_FALSE(ElementExists("M(4,4)"));
}

TEST_F(ArrayOps, RedimErrors) {
  struct Case {
    const char* statement;
    const char* message;
  };
  Run({"DIM A(3)", "DIM M(2, 2)", "X = 1"});
  // Seven dimensions give the limit message although A has one, so the limit wins over the
  // dimension count check. M(5000, 5000) has two acceptable dimensions, but their product, at
  // least 25,000,000, is over the limit.
  for (const Case& c : {Case{"REDIM B(3)", "Array B is not declared (DIM it first)"},
                        Case{"REDIM A(2, 2)", "REDIM cannot change the number of dimensions of A()"},
                        Case{"REDIM M(2)", "REDIM cannot change the number of dimensions of M()"},
                        Case{"REDIM A(-1)", "Dimensions out of bounds"}, Case{"REDIM A", "Expected array(dimensions)"},
                        Case{"REDIM A(3", "Expected )"}, Case{"REDIM A(1, 2, 3)", "REDIM cannot change the number of dimensions of A()"},
                        Case{"REDIM A(1, 1, 1, 1, 1, 1, 1)", "Too many dimensions (an array has at most 6 on this board)"},
                        Case{"REDIM A(1E9)", "Array too large (at most 16777216 elements)"},
                        Case{"REDIM M(5000, 5000)", "Array too large (at most 16777216 elements)"},
                        Case{"REDIM A(2) X", "Syntax error near 'X'"}})
    EXPECT_EQ(Run({c.statement}), c.message) << c.statement;
}

TEST_F(ArrayOps, SortWithIndexIsStable) {
  EXPECT_EQ(Run({"DIM V(2)", "DIM IDX(2)", "V(0) = 30", "V(1) = 10", "V(2) = 20", "SORT V(), IDX()"}), "");
  EXPECT_EQ(Values("V", 0, 2), "10,20,30");
  // The index array gets the old position of each sorted value: 10 came from 1, 20 from 2 and 30
  // from 0.
  EXPECT_EQ(Values("IDX", 0, 2), "1,2,0");
  EXPECT_EQ(Run({"V(0) = 5", "V(1) = 5", "V(2) = 1", "SORT V(), IDX()"}), "");
  // The two 5s keep their order, 0 before 1, behind the 1 that came from position 2.
  EXPECT_EQ(Values("IDX", 0, 2), "2,0,1");
}

TEST_F(ArrayOps, SortRangesAndFlags) {
  // The arguments after the index array are flags, start and count. Flag 1 sorts downwards, and
  // start 2 with count 3 touches only V(2) to V(4): 1,3,2 becomes 3,2,1.
  EXPECT_EQ(Run({"DIM V(5)", "V(0) = 9", "V(2) = 1", "V(3) = 3", "V(4) = 2", "V(5) = 7", "SORT V(), , 1, 2, 3"}), "");
  EXPECT_EQ(Values("V", 0, 5), "9,0,3,2,1,7");
  EXPECT_EQ(Run({"SORT V(), , , 0, 1"}), "");
  EXPECT_EQ(Values("V", 0, 5), "9,0,3,2,1,7");
  // With flags 6 the empty string goes last; the plain SORT below puts it first.
  EXPECT_EQ(Run({"DIM S$(3)", "S$(0) = \"b\"", "S$(1) = \"\"", "S$(2) = \"A\"", "S$(3) = \"c\"", "SORT S$(), , 6"}), "");
  EXPECT_EQ(Values("S$", 0, 3), "A,b,c,");
  EXPECT_EQ(Run({"SORT S$()"}), "");
  EXPECT_EQ(Values("S$", 0, 3), ",A,b,c");
}

TEST_F(ArrayOps, SortErrors) {
  Run({"DIM V(3)", "DIM M(2, 2)", "DIM S$(3)", "DIM SMALL(1)"});
  struct Case {
    const char* statement;
    const char* message;
  };
  // V has four elements, 0 to 3, so start 2 with count 5 runs past the end, and SMALL with two
  // elements cannot hold the positions.
  for (const Case& c : {Case{"SORT M()", "SORT needs a one dimensional array"},
                        Case{"SORT V(), S$()", "The index array must be numeric"},
                        Case{"SORT V(), , , 2, 5", "SORT: start or count out of bounds"},
                        Case{"SORT V(), , , -1", "SORT: start or count out of bounds"},
                        Case{"SORT V(), , , 0, -1", "SORT: start or count out of bounds"},
                        Case{"SORT V(), SMALL()", "SORT: start or count out of bounds"},
                        Case{"SORT V", "Array expected, e.g. V()"}, Case{"SORT", "Array expected, e.g. a()"},
                        Case{"SORT Q()", "Array Q is not declared (use DIM Q(n))"},
                        Case{"SORT V() 1", "Syntax error near '1'"}})
    EXPECT_EQ(Run({c.statement}), c.message) << c.statement;
}

TEST_F(ArrayOps, NumericArrayInFlatOrder) {
  Run({"OPTION BASE 1", "DIM M(2, 3)", "M(1,1) = 11", "M(2,1) = 21", "M(1,2) = 12", "M(2,3) = 23", "DIM S$(2)"});
  SetParseText(u"M()");
  std::vector<double> out;
  EXPECT_EQ(GetNumericArray(out), 6);
  // The first index runs fastest: M(1,1), M(2,1), M(1,2), M(2,2), M(1,3), M(2,3). The two that
  // were not assigned come out as 0.
  EXPECT_EQ(out, (std::vector<double>{11, 21, 12, 0, 0, 23}));
  EXPECT_EQ(LastArraySize1, 2);
  EXPECT_EQ(LastArraySize2, 3);
  EXPECT_EQ(LastArrayDims, 2);
  EXPECT_FALSE(ElementExists("M(1,3)"));  // reading made nothing
  SetParseText(u"S$()");
  EXPECT_EQ(GetNumericArrayArg(out), -1);
  EXPECT_EQ(TextToUtf8(ErrorMessage), "A numeric array is needed, not S$()");
  ClearError();
  Run({"DIM V(3)", "V(2) = 4"});
  EXPECT_EQ(FindElementVar(0, u"V", 2), 4);
  EXPECT_EQ(FindElementVar(0, u"V", 3), 0);
}

}  // namespace
