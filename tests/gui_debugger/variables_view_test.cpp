/*
 * Checks the variables list, the change-value dialog and the hover tips against real runs of small
 * BASIC programs. A test types a program, usually stops it at a breakpoint, and then compares the
 * list as joined rows of text or asks for the tip at an editor position. The rows are read from
 * the list control itself, so the state a run has reached is looked at after RefreshVarsPanel.
 * PauseInSub gives several tests the same paused state, and DialogAnswer and DialogOk carry a
 * test's answer into the open dialog.
 */
#include "ide/settings.h"
#include "ide/watch_rows.h"
#include "ide_fixture.h"
#include "interp/program/parse.h"
#include "platform/scintilla_view.h"

namespace {

// The list's rows as "name|type|value|pin|use|scope".
std::vector<std::string> ListRows() {
  std::vector<std::string> rows;
  for (int r = 0; r < plat::CountControlItems(kVarsList); ++r) {
    std::string row;
    // The bar goes in front of each column but the first, so empty cells still show as bars side
    // by side: a variable with no pin and no use reads X|FLOAT|1|||global.
    for (int c = 0; c < 6; ++c) row += (c ? "|" : "") + plat::GetControlItemText(kVarsList, r, c);
    rows.push_back(row);
  }
  return rows;
}

bool HasRow(const std::string& row) {
  // One copy is kept because begin and end must belong to the same vector; two calls of ListRows
  // would give iterators of two different ones.
  auto rows = ListRows();
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// Editor position of the n-th occurrence (from 0) of a text.
int PositionOf(const std::string& what, int n = 0) {
  std::string all = plat::Scintilla(kCodeEditor)->GetText();
  size_t at = all.find(what);
  while (n-- > 0 && at != std::string::npos) at = all.find(what, at + 1);
  // Each further search starts one character after the last match, so overlapping matches count
  // too. A text that is not there ends as npos, which becomes -1 as an int.
  return static_cast<int>(at);
}

const char* kProgram =
    "CONST LIMIT = 10\n"
    "DIM a(5)\n"
    "x = 1 : s$ = \"hi\" : i = 2 : a(2) = 42\n"
    "SETPIN GP4, DOUT : led = 4\n"
    "foo 7\n"
    "SUB foo(x)\n"
    "  LOCAL y% = x * 2\n"
    "  PRINT f(y%) + RND + a(i) + LEN(s$)\n"
    "END SUB\n"
    "FUNCTION f(v)\n"
    "  f = v\n"
    "END FUNCTION\n";

class VarsTest : public IdeTest {
 protected:
  void PauseInSub() {
    ShowVars = true;
    Type(kProgram);
    ToggleBreakpoint(8);
    ASSERT_TRUE(RunProgram()) << (link_.boxes.empty() ? "" : link_.boxes.back());
    Slices();
    ASSERT_TRUE(Paused);
    ASSERT_EQ(Line(), 8);
    RefreshVarsPanel();
  }
};

TEST_F(VarsTest, ListShowsGlobalsLocalsConstantsArraysAndPins) {
  PauseInSub();
  EXPECT_TRUE(HasRow("X|FLOAT|1|||global"));
  EXPECT_TRUE(HasRow("X|FLOAT|7|||FOO"));
  EXPECT_TRUE(HasRow("Y%|INTEGER|14|||FOO"));
  EXPECT_TRUE(HasRow("LIMIT|CONST FLOAT|10|||global"));
  EXPECT_TRUE(HasRow("A()|FLOAT|array (5)|||global"));
  EXPECT_TRUE(HasRow("A(2)|FLOAT|42|||global"));
  EXPECT_TRUE(HasRow("S$|STRING|\"hi\"|||global"));
  auto rows = ListRows();
  // The comparison takes the whole joined row in upper case, not the name alone, so the two X rows
  // must stand in the order of their values as text: 1 before 7.
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) {
    return UpperCase(BytesToText(a)) < UpperCase(BytesToText(b));
  }));
}

// The program's top-level DIM and CONST names are listed from its text until
// the run declares them: before the run and while the run has not reached
// them. Once the run has ended the list shows what it left.
TEST_F(VarsTest, DeclaredGlobalsAreListedUntilTheRunDeclaresThem) {
  ShowVars = true;
  Type("PRINT 1\nDIM a(5), n%\nCONST LIMIT = 10, NAME = \"x\"\nEND\nDIM later$\n");
  // Nothing of this program has run at this point, so the rows below can come from its text alone.
  ResetProgramState();
  RefreshVarsPanel();
  // The rows are in name order, not in the order of the text. N% gets its type from the suffix,
  // while NAME has none and takes STRING from its quoted value.
  const std::vector<std::string> before = {
      "A()|FLOAT|not declared yet|||global",       "LATER$|STRING|not declared yet|||global",
      "LIMIT|CONST FLOAT|not declared yet|||global", "N%|INTEGER|not declared yet|||global",
      "NAME|CONST STRING|not declared yet|||global"};
  EXPECT_EQ(ListRows(), before);
  ToggleBreakpoint(2);
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_TRUE(Paused);
  RefreshVarsPanel();
  EXPECT_EQ(ListRows(), before) << "the run has not reached the DIM";
  // Toggling a second time takes the breakpoint away, so the program now gets as far as END.
  ToggleBreakpoint(2);
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_EQ(RunState, kStopped);
  RefreshVarsPanel();
  // LATER$ is gone because its DIM stands behind END and was not reached. N% was declared without
  // a value and holds 0.
  EXPECT_EQ(ListRows(), (std::vector<std::string>{"A()|FLOAT|array (5)|||global", "LIMIT|CONST FLOAT|10|||global",
                                                  "N%|INTEGER|0|||global", "NAME|CONST STRING|\"x\"|||global"}));
}

// A string's value reads as the console shows it: UTF-8 as its characters,
// a byte of its own as the character of its number, and a byte that prints
// nothing as <XX>; a watch shows the same.
TEST_F(VarsTest, AStringsBytesShowAsTheConsoleShowsThem) {
  ShowVars = true;
  Type("s$ = \"\xE2\x86\x92\" + CHR$(200) + CHR$(7) + CHR$(150) + \"<\"\nPRINT\n");
  // The stop is on the PRINT, once s$ has its value.
  ToggleBreakpoint(2);
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_TRUE(Paused);
  RefreshVarsPanel();
  // Piece by piece: the three arrow bytes stay one character, 200 becomes the two UTF-8 bytes C3
  // 88, 7 and 150 print nothing and show as <07> and <96>, and a real < is left as it is.
  const std::string shown = "\"\xE2\x86\x92\xC3\x88<07><96><\"";
  EXPECT_TRUE(HasRow("S$|STRING|" + shown + "|||global"));
  EXPECT_EQ(TextToUtf8(FormatWatchValue(u"S$")), shown);
}

TEST_F(VarsTest, ChangeValueRoundsIntegersAndCancelKeepsStrings) {
  PauseInSub();
  // A half is rounded away from zero: 2.5 is stored as 3 and, below, -2.5 as -3. The status line
  // repeats the typed text, not the stored number.
  ApplyChangeValue(u"Y%", u"FOO", "2.5", false);
  EXPECT_EQ(ScopeTable[ScopeLevel].Variables[u"Y%"].Number(), 3);
  EXPECT_EQ(StatusText(), "Y% changed to 2.5");
  ApplyChangeValue(u"Y%", u"FOO", "-2.5", false);
  EXPECT_EQ(ScopeTable[ScopeLevel].Variables[u"Y%"].Number(), -3);
  ApplyChangeValue(u"X", u"global", "", false);
  EXPECT_EQ(Number("X"), 1) << "an empty answer leaves a number alone";
  // Text that is no number is read as 0, unlike the empty answer before it.
  ApplyChangeValue(u"X", u"global", "abc", false);
  EXPECT_EQ(Number("X"), 0);
  // The last argument says that the dialog was cancelled. A string needs it, since the answer is
  // empty both here and in the next call, which does empty the string.
  ApplyChangeValue(u"S$", u"global", "", true);
  EXPECT_EQ(Global("S$")->Text, u"hi") << "cancel leaves a string as it was";
  ApplyChangeValue(u"S$", u"global", "", false);
  EXPECT_EQ(Global("S$")->Text, u"") << "an empty answer given with OK empties it";
  // An unknown scope changes nothing: X keeps the 0 from the step above and does not become 5.
  ApplyChangeValue(u"X", u"NOSUCH", "5", false);
  EXPECT_EQ(Number("X"), 0);
}

// The dialog itself: the test answers it once it is open.
std::string DialogAnswer;
// True ends the dialog with Enter, false with Esc. The answer is kept in globals because
// AnswerDialog takes no arguments, so a test sets it beforehand.
bool DialogOk = true;
void AnswerDialog() {
  plat::SetControlText(kChangeValueField, DialogAnswer);
  // Enter and Esc of the dialog arrive as its own menu numbers.
  plat::Event e;
  e.kind = plat::EventKind::Menu;
  e.window = kChangeValueWindow;
  e.menu = DialogOk ? kChangeValueEnterKey : kChangeValueEscKey;
  plat::PostEvent(e);
}

// The name alone is not enough, as X can be listed both as global and under FOO. Gives -1 when no
// row matches both.
int RowOf(const std::string& name, const std::string& scope) {
  for (int r = 0; r < plat::CountControlItems(kVarsList); ++r)
    if (plat::GetControlItemText(kVarsList, r, 0) == name && plat::GetControlItemText(kVarsList, r, 5) == scope)
      return r;
  return -1;
}

TEST_F(VarsTest, DoubleClickDialogChangesOrRefuses) {
  PauseInSub();
  ChangeValueOpenedHook = &AnswerDialog;
  DialogAnswer = "hello";
  DialogOk = true;
  // The dialog works on the list's selected row, so the row is chosen before it opens.
  plat::SetControlState(kVarsList, RowOf("S$", "global"));
  ShowChangeValueDialog();
  EXPECT_EQ(StatusText(), "S$ changed to hello");
  EXPECT_EQ(Global("S$")->Text, u"hello");
  EXPECT_TRUE(HasRow("S$|STRING|\"hello\"|||global"));
  DialogAnswer = "";
  DialogOk = false;
  plat::SetControlState(kVarsList, RowOf("S$", "global"));
  ShowChangeValueDialog();
  // The status still names the earlier change, which shows that Esc wrote nothing.
  EXPECT_EQ(StatusText(), "S$ changed to hello");
  EXPECT_EQ(Global("S$")->Text, u"hello");
  plat::SetControlState(kVarsList, RowOf("LIMIT", "global"));
  ShowChangeValueDialog();
  EXPECT_EQ(StatusText(),
            "LIMIT can't be changed here (a constant, an array or a structure: change its elements)");
  EXPECT_FALSE(plat::IsWindowVisible(kChangeValueWindow));
}

TEST_F(VarsTest, HoverValuesOnlyForWhatHasNoSideEffect) {
  PauseInSub();
  // Adding 6 to this position below skips the word PRINT and its space and lands on the f of the
  // call.
  const int line8 = PositionOf("PRINT f(y%)");
  EXPECT_EQ(HoverValueText(PositionOf("a(i)", 0)), "a(i) = 42");
  EXPECT_EQ(HoverValueText(PositionOf("y%)", 0)), "y% = 14");
  // On the function's name the tip covers the whole call; on the argument inside it, as in the
  // next check, it covers s$ alone.
  EXPECT_EQ(HoverValueText(PositionOf("LEN(s$)")), "LEN(s$) = 2");
  EXPECT_EQ(HoverValueText(PositionOf("s$)")), "s$ = \"hi\"");
  EXPECT_EQ(HoverValueText(line8 + 6), "") << "a user FUNCTION";
  EXPECT_EQ(HoverValueText(PositionOf("RND")), "");
  EXPECT_EQ(HoverValueText(PositionOf("LIMIT")), "LIMIT = 10");
  EXPECT_EQ(HoverValueText(PositionOf("foo 7")), "") << "a SUB";
  // Nothing of the hovered expression may run the program's code or leave
  // an error or a new element behind.
  EXPECT_FALSE(IsSideEffectFree(u"a(f(1))"));
  EXPECT_FALSE(IsSideEffectFree(u"EVAL(\"1\")"));
  EXPECT_FALSE(IsSideEffectFree(u"INKEY$"));
  EXPECT_FALSE(IsSideEffectFree(u"PIN(4)"));
  EXPECT_FALSE(IsSideEffectFree(u"TIMER"));
  EXPECT_FALSE(IsSideEffectFree(u"nosuchvar"));
  EXPECT_TRUE(IsSideEffectFree(u"x * 2 + &HFF + 1.5E-3 AND NOT i"));
  // The f(1) here stands inside a quoted string, so it is text and not a call.
  EXPECT_TRUE(IsSideEffectFree(u"LEFT$(s$, 1) + \"f(1)\""));
  const size_t before = ScopeTable[0].Variables.size();
  // New text in the editor leaves the paused run's variables alone, so a(4) is looked up in the
  // array that is already there. It lies within DIM a(5) but was not assigned, hence 0.
  Type(std::string(kProgram) + "a(4)\n");
  EXPECT_EQ(HoverValueText(PositionOf("a(4)")), "a(4) = 0");
  EXPECT_EQ(ScopeTable[0].Variables.size(), before) << "reading a(4) made no element";
  Type(std::string(kProgram) + "a(9)\n");
  // Index 9 is beyond DIM a(5): the tip stays empty and no error is left pending for the run.
  EXPECT_EQ(HoverValueText(PositionOf("a(9)")), "");
  EXPECT_FALSE(ErrorPending);
  ContinueRun();
  EXPECT_EQ(HoverValueText(PositionOf("x")), "") << "not paused";
}

TEST_F(VarsTest, StructuresAndNamedPinsInTheList) {
  ShowVars = true;
  Type("TYPE pt\n  x AS INTEGER\nEND TYPE\nDIM p AS pt\nled = 4\nSETPIN led, DOUT\nPRINT 1\n");
  ToggleBreakpoint(7);
  ASSERT_TRUE(RunProgram()) << (link_.boxes.empty() ? "" : link_.boxes.back());
  Slices();
  ASSERT_TRUE(Paused);
  RefreshVarsPanel();
  EXPECT_TRUE(HasRow("P|STRUCT|AS PT|||global")) << ::testing::PrintToString(ListRows());
  // A missing LED row gives -1, which the ASSERT catches before the number is used as a row.
  const int row = [] {
    for (int r = 0; r < plat::CountControlItems(kVarsList); ++r)
      if (plat::GetControlItemText(kVarsList, r, 0) == "LED") return r;
    return -1;
  }();
  ASSERT_GE(row, 0);
  // Calling rfind with position 0 tests for a prefix, so the pin's number is left open.
  EXPECT_EQ(plat::GetControlItemText(kVarsList, row, 3).rfind("GP", 0), 0u);
  EXPECT_EQ(plat::GetControlItemText(kVarsList, row, 4), "Output");
  for (int r = 0; r < plat::CountControlItems(kVarsList); ++r)
    if (plat::GetControlItemText(kVarsList, r, 0) == "P") plat::SetControlState(kVarsList, r);
  ShowChangeValueDialog();
  EXPECT_EQ(StatusText(), "P can't be changed here (a constant, an array or a structure: change its elements)");
}

TEST_F(VarsTest, LongTipsAreCut) {
  ShowVars = true;
  Type("s$ = STRING$(250, \"z\")\nPRINT s$\n");
  ToggleBreakpoint(2);
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_TRUE(Paused);
  std::string tip = HoverValueText(PositionOf("s$", 1));
  // The opening s$ = and quote take 6 characters and the 194 z make it 200, after which the dots
  // replace the rest and the closing quote.
  EXPECT_EQ(tip, "s$ = \"" + std::string(194, 'z') + " ...");
}

// The last run's variables go as soon as a program with none starts (by Run
// or by Step) and when the file is closed.
TEST_F(VarsTest, ListIsEmptiedWhenARunStartsAndWhenTheFileCloses) {
  ShowVars = true;
  // Leaves an ended run with A in the list, so that each case below has something to clear.
  auto runOldProgram = [&] {
    Type("a = 21\n");
    ASSERT_TRUE(RunProgram());
    Slices();
    ASSERT_EQ(RunState, kStopped);
    RefreshVarsPanel();
    ASSERT_TRUE(HasRow("A|FLOAT|21|||global")) << ::testing::PrintToString(ListRows());
  };
  runOldProgram();
  Type("PRINT 1\nPRINT 2\n");
  Command(kCmdStep);
  ASSERT_TRUE(Paused);
  RefreshVarsPanel();
  EXPECT_EQ(ListRows(), std::vector<std::string>{}) << "Step starts a run";
  // Ends the stepped run, which is still paused after its first step, before the old program is
  // run again.
  EndProgramRun(u"Stopped");

  runOldProgram();
  Type("PRINT 1\n");
  ASSERT_TRUE(RunProgram());
  // The list is refreshed before Slices, so it has to be empty as the run starts and not just once
  // it is over.
  RefreshVarsPanel();
  EXPECT_EQ(ListRows(), std::vector<std::string>{}) << "Run starts a run";
  Slices();

  runOldProgram();
  ProgramModified = false;
  Command(kCmdCloseFile);
  RefreshVarsPanel();
  EXPECT_EQ(ListRows(), std::vector<std::string>{}) << "Close File";
}

}  // namespace

// An array's elements that exist are rows up to the first thousand, and one
// row counts the rest: the list, rebuilt every 300 ms, took seconds each
// time for an array of millions and froze the window.
TEST_F(VarsTest, AnArrayListsItsFirstThousandElementsAndCountsTheRest) {
  ShowVars = true;
  // Indexes start at 0, so there are 1500 elements, and MATH SET makes them all exist with the
  // value 2. Rows go up to A(999), which leaves 500 to be counted.
  Type("DIM a(1499)\nMATH SET 2, a()\nPRINT a(0)\n");
  ASSERT_TRUE(RunProgram());
  Slices();
  RefreshVarsPanel();
  EXPECT_TRUE(HasRow("A(999)|FLOAT|2|||global"));
  EXPECT_FALSE(HasRow("A(1000)|FLOAT|2|||global"));
  EXPECT_TRUE(HasRow("A(...)|FLOAT|500 more elements|||global"));
  EXPECT_EQ(ListRows().size(), 1002u);  // A(), 1000 elements and the count
}
