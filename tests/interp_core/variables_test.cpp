/*
 * Runs single BASIC statements against the interpreter's variable store and checks what is stored,
 * what is refused and with which exact message. Statements go in through Run; results are read
 * back by name with Num, Str or FindVariable, whose null result means there is no such variable.
 * The interpreter's state is global: the options and ScopeLevel are set directly, so a call is
 * imitated by raising ScopeLevel to 1 and lowering it again. After an expected refusal, ClearError
 * comes before the next statement runs.
 */
#include "core_fixture.h"
#include "interp/statements/calls.h"

using VariablesTest = CoreTest;

// With OptionDefault at 1 a name without a suffix is an integer, so 2.5 is stored as 3 and -2.5 as
// -3, away from zero on both sides. The ! suffix overrides the default and keeps the fraction.
TEST_F(VariablesTest, IntegerStoresRoundHalfAway) {
  OptionDefault = 1;
  Run("X = 2.5");
  EXPECT_EQ(Num("X"), 3);
  Run("X = -2.5");
  EXPECT_EQ(Num("X"), -3);
  Run("F! = 2.5");
  EXPECT_EQ(Num("F!"), 2.5);
  Run("Y = 0.49");
  EXPECT_EQ(Num("Y"), 0);
}

// A name's spellings with and without its suffix are one variable; an
// array is another than the plain variable of its name.
TEST_F(VariablesTest, SuffixesNameOneVariable) {
  Run("A = 1");
  Run("DIM A%(3)");
  Run("A%(2) = 3");
  EXPECT_EQ(Num("A"), 1);
  EXPECT_EQ(Num("A!"), 1);
  EXPECT_EQ(FindVariable(u"A%(2)")->Number(), 3);
  EXPECT_EQ(FindVariable(u"A(2)")->Number(), 3);
  EXPECT_FALSE(ErrorPending) << Error();
  Run("A$ = \"s\"");
  EXPECT_EQ(Error(), "A is a float variable, so it can't be used as A$ (a name is one variable, of one type)");
  EXPECT_EQ(Num("A"), 1);
}

// A refused store must leave the old value, so K still reads 5 after the attempt to set it to 6.
TEST_F(VariablesTest, StoreRules) {
  Run("CONST K = 5");
  Run("K = 6");
  EXPECT_EQ(Error(), "Cannot change a constant");
  EXPECT_EQ(Num("K"), 5);
  ClearError();
  Run("S$ = 1");
  EXPECT_EQ(Error(), "Expected a string");
  ClearError();
  Run("N = \"x\"");
  EXPECT_EQ(Error(), "Expected a number");
  ClearError();
  OptionExplicit = 1;
  Run("Q = 1");
  EXPECT_EQ(Error(), "Q is not declared");
}

// An undeclared name assigned at level 1 is created as a global and outlives the call, while LOCAL
// ties T to that level: back at level 0 the lookup finds nothing.
TEST_F(VariablesTest, AssignmentInsideACallMakesAGlobal) {
  ScopeLevel = 1;
  Run("G = 4");
  Run("LOCAL T = 2");
  ScopeLevel = 0;
  EXPECT_EQ(Num("G"), 4);
  EXPECT_EQ(FindVariable(u"T"), nullptr);
}

TEST_F(VariablesTest, DimTwiceAndDimOfAnAssignedName) {
  Run("DIM A(3)");
  Run("DIM A(3)");
  EXPECT_EQ(Error(), "A() is already declared");
  ClearError();
  // A name an assignment made is declared: a DIM after it meets it.
  Run("B = 1");
  Run("DIM B = 1");
  EXPECT_EQ(Error(), "B is already declared");
  ClearError();
  Run("DIM LEN");
  EXPECT_FALSE(ErrorPending) << "LEN takes brackets: without one the name is a variable";
  Run("DIM MAX(2)");
  EXPECT_EQ(Error(), "MAX is the name of a built-in function, so it can't be an array: choose another name");
  ClearError();
  Run("DIM PI");
  EXPECT_EQ(Error(), "PI is the name of a built-in function, so it can't be a variable: choose another name");
  ClearError();
}

TEST_F(VariablesTest, ArrayValueLists) {
  // With base 0 the bound 3 means elements 0 to 3, so three values fall one short. With base 1 the
  // same line declares elements 1 to 3 and fits exactly.
  Run("DIM A(3) = (1, 2, 3)");
  EXPECT_EQ(Error(), "Not enough values for A() (it has 4 elements)");
  ClearError();
  ResetVariables();
  OptionBase = 1;
  Run("DIM A(3) = (1, 2, 3)");
  EXPECT_FALSE(ErrorPending) << Error();
  EXPECT_EQ(FindVariable(u"A(3)")->Number(), 3);
  // The indexes below start at 0, so this reset has to return OptionBase to 0 as well.
  ResetVariables();
  Run("DIM M(1,1) = (1, 2, 3, 4)");
  // The first index runs fastest: the values 1, 2, 3, 4 go to M(0,0), M(1,0), M(0,1), M(1,1).
  EXPECT_EQ(FindVariable(u"M(1,0)")->Number(), 2);
  EXPECT_EQ(FindVariable(u"M(0,1)")->Number(), 3);
  Run("DIM B(1) = (1, 2, 3)");
  EXPECT_EQ(Error(), "Too many values for B() (it has 2 elements)");
  ClearError();
  Run("DIM C(1) = 1, 2");
  EXPECT_EQ(Error(), "Expected ( before the list of values");
  ClearError();
  Run("DIM INTEGER D(2), E$ AS STRING, F AS FLOAT = 1.5");
  EXPECT_FALSE(ErrorPending) << Error();
  EXPECT_EQ(FindVariable(u"D()")->IsInteger, 1);
  EXPECT_EQ(Num("F"), 1.5);
  Run("DIM G AS WORD");
  EXPECT_EQ(Error(), "Expected INTEGER, FLOAT or STRING");
  ClearError();
  Run("DIM H(1, 2, 3, 1, 2, 3, 1)");
  EXPECT_EQ(Error(), "Too many dimensions (an array has at most 6 on this board)");
}

// Bounds too large for an index, a product of about 10^10 elements and a failing expression must
// each end in an error; which message is left open here.
TEST_F(VariablesTest, HugeBoundsAreRefused) {
  const char* cases[] = {"DIM A(1E20)", "DIM A(-1E20)", "DIM A(100000, 100000)", "DIM A(1/0)"};
  for (const char* c : cases) {
    ClearError();
    ResetVariables();
    Run(c);
    EXPECT_TRUE(ErrorPending) << c;
  }
  // A negative bound is refused; with OPTION BASE 1 a bound of 0 gives an
  // array without elements.
  for (const char* c : {"DIM A(-1)", "DIM A(3, -1)", "DIM A(-0.5)"}) {
    // The bound is rounded before it is judged: -0.5 becomes -1 and is refused like the others,
    // and no array is left behind.
    ClearError();
    ResetVariables();
    Run(c);
    EXPECT_EQ(Error(), "Dimensions out of bounds") << c;
    EXPECT_EQ(FindVariable(u"A()"), nullptr) << c;
  }
  ClearError();
  OptionBase = 1;
  Run("DIM A(0)");
  EXPECT_FALSE(ErrorPending);
  Run("A(0) = 1");
  EXPECT_EQ(Error(), "Index out of bounds");
  OptionBase = 0;
}

// A plain N = 2.5 would be rounded to 3 under this default; CONST takes its type from the value
// instead and stays a float.
TEST_F(VariablesTest, ConstTakesTheKindOfItsValue) {
  OptionDefault = 1;
  Run("CONST N = 2.5");
  EXPECT_EQ(Num("N"), 2.5);
  EXPECT_EQ(FindVariable(u"N")->IsInteger, 0);
  Run("CONST S = \"x\"");
  EXPECT_EQ(Str("S"), "x");
  Run("CONST Z");
  EXPECT_EQ(Error(), "Expected CONST name = value");
}

TEST_F(VariablesTest, ArrayIndexing) {
  Run("DIM A(5)");
  // Indexes round as stored integers do: 2.5 reaches element 3, and -0.4 becomes 0, which is still
  // in range.
  Run("A(2.5) = 7");
  EXPECT_EQ(FindVariable(u"A(3)")->Number(), 7);
  Run("A(-0.4) = 1");
  EXPECT_EQ(FindVariable(u"A(0)")->Number(), 1);
  Run("A(6) = 1");
  EXPECT_EQ(Error(), "Index out of bounds");
  ClearError();
  // 1E300 fits no integer type, so it must be caught as out of range and not converted to some
  // valid index.
  Run("A(1E300) = 1");
  EXPECT_EQ(Error(), "Index out of bounds");
  ClearError();
  Run("A(1, 2) = 1");
  EXPECT_EQ(Error(), "Array A has 1 dimension(s)");
  ClearError();
  Run("B(1) = 1");
  EXPECT_EQ(Error(), "Array B is not declared (use DIM B(n))");
  ClearError();
  // The lower limit is taken from OptionBase at the time of access, not of the DIM: element 0 was
  // written above, yet is now refused.
  OptionBase = 1;
  Run("A(0) = 1");
  EXPECT_EQ(Error(), "Index out of bounds");
}

TEST_F(VariablesTest, EraseAndClear) {
  Run("DIM A(3)");
  Run("A(1) = 5");
  Run("ERASE A");
  EXPECT_FALSE(ErrorPending) << Error();
  EXPECT_EQ(FindVariable(u"A(1)"), nullptr);
  EXPECT_EQ(FindVariable(u"A()"), nullptr);
  Run("ERASE A");
  EXPECT_EQ(Error(), "ERASE: cannot find A");
  ClearError();
  Run("ERASE A(1)");
  EXPECT_EQ(Error(), "ERASE takes whole arrays, e.g. dat()");
  ClearError();
  Run("G = 1");
  // ERASE reaches a global from inside a call, whereas CLEAR is refused at any level but 0.
  ScopeLevel = 1;
  Run("ERASE G");
  EXPECT_FALSE(ErrorPending);
  Run("CLEAR");
  EXPECT_EQ(Error(), "CLEAR cannot be used inside a SUB or FUNCTION");
  ScopeLevel = 0;
  ClearError();
  Run("H = 2");
  Run("CLEAR");
  EXPECT_EQ(FindVariable(u"H"), nullptr);
}

TEST_F(VariablesTest, StaticKeepsItsValueBetweenCalls) {
  for (int call = 1; call <= 3; ++call) {
    ScopeLevel = 1;
    // A fresh record stands for a new call and carries no static names over; only the routine's
    // name is the same. N starts at 0, so the three passes read 1, 2 and 3.
    ScopeTable[1] = ScopeRecord();
    ScopeTable[1].RoutineName = u"COUNTER";
    Run("STATIC N");
    Run("N = N + 1");
    EXPECT_EQ(Num("N"), call);
    // What the call's return does with the static names.
    SaveStaticVariables(1);
    ScopeLevel = 0;
  }
  Run("STATIC N");
  EXPECT_EQ(Error(), "STATIC can only be used inside a SUB or FUNCTION");
}

TEST_F(VariablesTest, SetNumericVariable) {
  SetNumericVariable(u"IR%", 2.6);
  EXPECT_EQ(Num("IR%"), 3);
  Run("S$ = \"keep\"");
  // A string variable is skipped silently: its text stays and no error is raised.
  SetNumericVariable(u"S$", 1);
  EXPECT_EQ(Str("S$"), "keep");
  EXPECT_FALSE(ErrorPending);
}

TEST_F(VariablesTest, DescribeVariableLines) {
  Run("CONST LIMIT = 2.5");
  Run("DIM INTEGER GRID(10, 5)");
  Run("S$ = \"hi\"");
  EXPECT_EQ(U(DescribeVariable(u"LIMIT", *FindVariable(u"LIMIT"))), "CONST FLOAT LIMIT = 2.5");
  // An array is looked up and described under its name with empty brackets; the line shows its
  // bounds, not its values.
  EXPECT_EQ(U(DescribeVariable(u"GRID()", *FindVariable(u"GRID()"))), "INTEGER GRID(10, 5)");
  EXPECT_EQ(U(DescribeVariable(u"S$", *FindVariable(u"S$"))), "STRING S$ = \"hi\"");
}

TEST_F(VariablesTest, StaticInitialValueOnlyAtTheFirstCall) {
  for (int call = 1; call <= 2; ++call) {
    ScopeLevel = 1;
    ScopeTable[1] = ScopeRecord();
    ScopeTable[1].RoutineName = u"SCAN";
    Run("STATIC INTEGER first, total = 10, buf(2)");
    EXPECT_FALSE(ErrorPending) << Error();
    // The initial value counts once: the first pass reads 10 and leaves 11, and the second must
    // read 11 though the same STATIC line runs again.
    EXPECT_EQ(Num("TOTAL"), call == 1 ? 10 : 11);
    Run("total = total + 1");
    Run("buf(1) = buf(1) + 1");
    EXPECT_EQ(FindVariable(u"BUF(1)")->Number(), call);
    // Each name is stored in capitals between its own pair of bars, and an array without its
    // brackets.
    EXPECT_EQ(U(ScopeTable[1].StaticNames), "|FIRST||TOTAL||BUF|");
    SaveStaticVariables(1);
    ScopeLevel = 0;
  }
}
