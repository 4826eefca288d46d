// Typing aids in the running application, typed with real key presses into
// the code editor.
#include "aids_fixture.h"
#include "ide/find_replace.h"
#include "ide/typing_aids.h"
#include "interp/run/runctl.h"

namespace {

struct TypedCase {
  const char* name;
  bool autoCaps, autoComplete;
  const char* before;  // text already in the editor, the caret at its end
  const char* typed;
  const char* expected;
};

const TypedCase kTypedCases[] = {
    {"keyword at a blank", true, true, "", "print 1", "PRINT 1"},
    {"word before Enter then block", true, true, "", "for i = 1 to 3\n", "FOR i = 1 TO 3\r\n  \r\nNEXT i"},
    {"caps off keeps typed case", false, true, "", "do\n", "do\r\n  \r\nloop"},
    {"caps off mixed case", false, true, "", "Do\n", "Do\r\n  \r\nLoop"},
    {"caps off capitals", false, true, "", "DO\n", "DO\r\n  \r\nLOOP"},
    {"caps on lower do", true, true, "", "do\n", "DO\r\n  \r\nLOOP"},
    {"single-line IF", true, true, "", "if a then print 1\n", "IF a THEN PRINT 1\r\n"},
    {"IF THEN with comment", true, true, "", "if a then ' go\n", "IF a THEN ' go\r\n  \r\nENDIF"},
    {"SELECT CASE closed by CASE", true, true, "\r\nCASE 1", "", ""},
    {"TYPE with name", true, true, "", "type Point\n", "TYPE Point\r\n  \r\nEND TYPE"},
    {"TYPE alone", true, true, "", "type\n", "TYPE\r\n"},
    {"TYPE two blanks", true, true, "", "type  Point\n", "TYPE  Point\r\n"},
    {"indent kept", true, true, "", "  x = 1\n", "  x = 1\r\n  "},
    {"complete off only indents", true, false, "", "  for i = 1 to 2\n", "  FOR i = 1 TO 2\r\n  "},
    {"strings and comments untouched", true, true, "", "a$ = \"print \" ' print it\n",
     "a$ = \"print \" ' print it\r\n"},
    // Programs typed line by line, closing words included: each closing
    // line goes to its opener's indent and takes the place of the one the
    // completion put in, so the text is the program as typed.
    {"SUB, DO and IF typed line by line", true, true, "",
     "sub Count(n)\ndo\nif n > 3 then\nprint n\nend if\nn = n + 1\nloop until n > 5\nend sub\n",
     "SUB Count(n)\r\n  DO\r\n    IF n > 3 THEN\r\n      PRINT n\r\n    END IF\r\n    n = n + 1\r\n"
     "  LOOP UNTIL n > 5\r\nEND SUB\r\n"},
    {"FOR, SELECT CASE and ELSE typed line by line", true, true, "",
     "for i = 1 to 3\nselect case i\ncase 1\nprint \"one\"\ncase else\nif i = 2 then\nprint \"two\"\nelse\n"
     "print \"three\"\nendif\nend select\nnext i\n",
     "FOR i = 1 TO 3\r\n  SELECT CASE i\r\n  CASE 1\r\n    PRINT \"one\"\r\n  CASE ELSE\r\n    IF i = 2 THEN\r\n"
     "      PRINT \"two\"\r\n    ELSE\r\n      PRINT \"three\"\r\n    ENDIF\r\n  END SELECT\r\nNEXT i\r\n"},
    {"FUNCTION and WHILE typed line by line", true, true, "",
     "function Twice(x)\nwhile x < 10\nx = x * 2\nwend\nTwice = x\nend function\n",
     "FUNCTION Twice(x)\r\n  WHILE x < 10\r\n    x = x * 2\r\n  WEND\r\n  Twice = x\r\nEND FUNCTION\r\n"},
    {"one NEXT closes two FORs", true, true, "", "for i = 1 to 2\nfor j = 1 to 2\nprint i; j\nnext j, i\n",
     "FOR i = 1 TO 2\r\n  FOR j = 1 TO 2\r\n    PRINT i; j\r\nNEXT j, i\r\n"},
    {"typed with caps off", false, true, "", "do\nx = 1\nloop\n", "do\r\n  x = 1\r\nloop\r\n"},
    {"a loop on one line is complete", true, true, "", "do : x = x + 1 : loop until x > 3\n",
     "DO : x = x + 1 : LOOP UNTIL x > 3\r\n"},
    {"complete off leaves closing lines as typed", true, false, "", "  do\nx = 1\nloop\n",
     "  DO\r\n  x = 1\r\n  LOOP\r\n  "},
};

TEST_F(AidsTest, TypingInTheCodeEditor) {
  for (const TypedCase& c : kTypedCases) {
    if (!*c.typed) continue;
    SCOPED_TRACE(c.name);
    AutoCaps = c.autoCaps;
    AutoComplete = c.autoComplete;
    ed->ClearAll();
    ed->AddText(c.before);
    ed->GotoPos(0);
    Type(c.typed);
    EXPECT_EQ(ed->GetText().substr(0, ed->GetText().size() - std::string(c.before).size()),
              std::string(c.expected));
  }
}

// Enter after SELECT CASE or IF ... THEN is taken as closed by the line that
// follows at the same indent.
TEST_F(AidsTest, BlockAlreadyClosedBelow) {
  struct {
    const char* typed;
    const char* below;
    const char* expected;
  } cases[] = {
      {"select case x\n", "CASE 1", "SELECT CASE x\r\n  \r\nCASE 1"},
      {"select case x\n", "END SELECT", "SELECT CASE x\r\n  \r\nEND SELECT"},
      {"select case x\n", "  CASE 1", "SELECT CASE x\r\n  \r\nEND SELECT\r\n  CASE 1"},
      {"if a then\n", "ELSE", "IF a THEN\r\n  \r\nELSE"},
      {"if a then\n", "END IF", "IF a THEN\r\n  \r\nEND IF"},
      {"if a then\n", "x = 1", "IF a THEN\r\n  \r\nENDIF\r\nx = 1"},
      // A name that begins with a closing word closes nothing.
      {"do\n", "LOOPS = 1", "DO\r\n  \r\nLOOP\r\nLOOPS = 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.below);
    ed->ClearAll();
    ed->AddText(std::string("\r\n") + c.below);
    ed->GotoPos(0);
    Type(c.typed);
    EXPECT_EQ(ed->GetText(), c.expected);
  }
}

// A typed closing word takes only a closing line the completion put in and
// the user left alone: a closer the user typed, or one they added to, stays.
TEST_F(AidsTest, TypedClosersTakeOnlyTheCompletionsOwnLines) {
  AutoCaps = true;
  // The outer DO was closed by the user: the second LOOP typed is theirs too.
  ed->ClearAll();
  ed->AddText("\r\nLOOP");
  ed->GotoPos(0);
  Type("do\ndo\nx = 1\nloop\nloop\n");
  EXPECT_EQ(ed->GetText(), "DO\r\n  DO\r\n    x = 1\r\n  LOOP\r\nLOOP\r\n\r\nLOOP");
  // The inserted LOOP given a condition is the user's closing line now.
  ed->ClearAll();
  Type("do\n");
  ed->GotoPos(ed->GetLength());
  Type(" until x > 3");
  ed->GotoPos(ed->GetLineEndPosition(1));
  Type("x = x + 1\nloop\n");
  EXPECT_EQ(ed->GetText(), "DO\r\n  x = x + 1\r\nLOOP\r\n\r\nLOOP UNTIL x > 3");
  // Enter at the end of the inserted line itself leaves it.
  ed->ClearAll();
  Type("sub A\n");
  ed->GotoPos(ed->GetLength());
  Type("\n");
  EXPECT_EQ(ed->GetText(), "SUB A\r\n  \r\nEND SUB\r\n");
}

// A program typed from a listing, its last closing line typed by hand and
// nothing after it: the closing line completion put in is taken over at
// once, the typed one goes to its opener's indent, and when the caret
// leaves it is capitalised like the rest. Typed on into a name, the
// completion's closing line comes back.
TEST_F(AidsTest, ClosersTypedByHandAreNotDoubled) {
  AutoCaps = true;
  struct {
    const char* typed;
    const char* expected;
  } cases[] = {
      {"sub foo(a)\nprint a\nend sub", "SUB foo(a)\r\n  PRINT a\r\nEND SUB"},
      {"function f(a)\nf = a * 2\nend function", "FUNCTION f(a)\r\n  f = a * 2\r\nEND FUNCTION"},
      {"for i = 1 to 3\nprint i\nnext i", "FOR i = 1 TO 3\r\n  PRINT i\r\nNEXT i"},
      {"do\nx = x + 1\nloop until x > 3", "DO\r\n  x = x + 1\r\nLOOP UNTIL x > 3"},
      {"if x then\nprint 1\nend if", "IF x THEN\r\n  PRINT 1\r\nEND IF"},
      {"select case x\ncase 1\nprint 1\nend select", "SELECT CASE x\r\nCASE 1\r\n  PRINT 1\r\nEND SELECT"},
      {"type point\nx as integer\nend type", "TYPE point\r\n  x AS INTEGER\r\nEND TYPE"},
      {"while x < 3\nx = x + 1\nwend", "WHILE x < 3\r\n  x = x + 1\r\nWEND"},
      // the inner block's closer typed: the outer block keeps its own
      {"do\ndo\nx = 1\nloop", "DO\r\n  DO\r\n    x = 1\r\n  LOOP\r\nLOOP"},
      {"for i = 1 to 2\nfor j = 1 to 2\nprint i; j\nnext j, i", "FOR i = 1 TO 2\r\n  FOR j = 1 TO 2\r\n    PRINT i; j\r\nNEXT j, i"},
      // a name that begins like a closing word gives the closing line back
      {"do\nloopcount = 1", "DO\r\n  loopcount = 1\r\nLOOP"},
      {"for i = 1 to 3\nnextrow = 2", "FOR i = 1 TO 3\r\n  nextrow = 2\r\nNEXT i"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ed->ClearAll();
    // Line by line, the editor's timer running between them as it does
    // while the user types.
    const std::string typed = c.typed;
    for (size_t from = 0; from < typed.size();) {
      const size_t lf = typed.find('\n', from);
      const size_t to = lf == std::string::npos ? typed.size() : lf + 1;
      Type(typed.substr(from, to - from));
      from = to;
    }
    ed->GotoPos(0);
    Tick();
    EXPECT_EQ(ed->GetText(), c.expected);
  }
  // Typed over with Backspace and the caret moved away: the line that no
  // longer closes the block gives the completion's line back too.
  ed->ClearAll();
  Type("do\nloop");
  Key(Qt::Key_Backspace);
  ed->GotoPos(0);
  Tick();
  EXPECT_EQ(ed->GetText(), "DO\r\n  loo\r\nLOOP");
}

// Closing words inside a /* */ comment close nothing and open nothing.
TEST_F(AidsTest, BlockCommentLinesAreNoBlocks) {
  AutoCaps = true;
  ed->ClearAll();
  Type("/*\nfor each part\n*/\n");
  EXPECT_EQ(ed->GetText(), "/*\r\nfor each part\r\n*/\r\n");
  ed->ClearAll();
  Type("do\n");
  ed->GotoPos(0);
  ed->AddText("/*\r\nloop\r\n*/\r\n");
  ed->GotoPos(ed->GetLineEndPosition(4));
  Type("x = 1\n");
  Type("loop");
  ed->GotoPos(0);
  Tick();
  EXPECT_EQ(ed->GetText(), "/*\r\nloop\r\n*/\r\nDO\r\n  x = 1\r\nLOOP");
}

// Edit > Undo right after a typed closing word puts the completion's closing
// line and the typed line's indent back in one step; Redo takes them again.
TEST_F(AidsTest, UndoAfterATypedClosingWord) {
  AutoCaps = true;
  ed->ClearAll();
  Type("do\nx = 1\nloop");
  const std::string settled = "DO\r\n  x = 1\r\nloop";
  ASSERT_EQ(ed->GetText(), settled);
  Command(kCmdUndo);
  EXPECT_EQ(ed->GetText(), "DO\r\n  x = 1\r\n  loop\r\nLOOP");
  Command(kCmdRedo);
  EXPECT_EQ(ed->GetText(), settled);
}

// SUB and FUNCTION calls follow the definition's spelling, as each word is
// typed and, after the definition changes, once the caret leaves its line.
TEST_F(AidsTest, CallsFollowTheDefinition) {
  AutoCaps = true;
  ed->ClearAll();
  Type("sub Blink\nend sub\n");
  ed->GotoPos(ed->GetLength());
  Type("\nblink\nblink\nblink 1\n");
  std::string text = ed->GetText();
  EXPECT_NE(text.find("\r\nBlink\r\nBlink\r\nBlink 1"), std::string::npos) << text;
  // Rename the definition to BLINK, then leave the line.
  int pos = static_cast<int>(text.find("Blink"));
  ed->SetSel(pos, pos + 5);
  ed->ReplaceSel("BLINK");
  Tick();
  ed->GotoPos(ed->GetLength());
  Tick();
  Tick();
  text = ed->GetText();
  EXPECT_NE(text.find("\r\nBLINK\r\nBLINK\r\nBLINK 1"), std::string::npos) << text;
  EXPECT_EQ(StatusText(), "3 calls changed to match the SUB / FUNCTION name (Edit > Undo puts them back)");
}

TEST_F(AidsTest, CapitaliseKeywordsNowFromTheMenu) {
  AutoCaps = false;
  ed->ClearAll();
  Type("print 1\nif a then\n");  // Enter adds endif
  Command(kCmdCapitaliseNow);
  EXPECT_EQ(StatusText(), "4 reserved words changed to capitals (Edit > Undo puts them back)");
  EXPECT_EQ(ed->GetText(), "PRINT 1\r\nIF a THEN\r\n  \r\nENDIF");
  Command(kCmdCapitaliseNow);
  EXPECT_EQ(StatusText(), "All the reserved words were in capitals already");
  ed->SetText("print 1");
  Tick();
  Command(kCmdCapitaliseNow);
  EXPECT_EQ(StatusText(), "1 reserved word changed to capitals (Edit > Undo puts them back)");
}

TEST_F(AidsTest, CommentItemsOnSelectedLines) {
  ed->SetText("  a = 1\r\n\r\n  b = 2\r\n");
  ed->SetSel(0, ed->PositionFromLine(3));
  Command(kCmdMarkComments);
  EXPECT_EQ(ed->GetText(), "  'a = 1\r\n\r\n  'b = 2\r\n");
  ed->SetSel(0, ed->PositionFromLine(3));
  Command(kCmdRemoveComments);
  EXPECT_EQ(ed->GetText(), "  a = 1\r\n\r\n  b = 2\r\n");
  RunState = kRunning;
  Paused = false;
  Command(kCmdMarkComments);
  EXPECT_EQ(StatusText(), "Pause or stop the program first");
  Command(kCmdCapitaliseNow);
  EXPECT_EQ(StatusText(), "Stop or pause the program first");
  RunState = kStopped;
  EXPECT_EQ(ed->GetText(), "  a = 1\r\n\r\n  b = 2\r\n");
}

// The two Options items carry ticks, flip their settings and are kept.
TEST_F(AidsTest, TypingOptionsAreTickedAndKept) {
  EXPECT_TRUE(AutoCaps);
  EXPECT_TRUE(AutoComplete);
  Command(kCmdAutoCaps);
  Command(kCmdAutoComplete);
  EXPECT_FALSE(AutoCaps);
  EXPECT_FALSE(AutoComplete);
  EXPECT_FALSE(plat::GetMenuItemChecked(kMainMenuBar, kCmdAutoCaps));
  EXPECT_FALSE(plat::GetMenuItemChecked(kMainMenuBar, kCmdAutoComplete));
  Restart();
  EXPECT_FALSE(AutoCaps);
  EXPECT_FALSE(AutoComplete);
  EXPECT_FALSE(plat::GetMenuItemChecked(kMainMenuBar, kCmdAutoCaps));
  Command(kCmdAutoCaps);
  EXPECT_TRUE(AutoCaps);
  EXPECT_TRUE(plat::GetMenuItemChecked(kMainMenuBar, kCmdAutoCaps));
}

}  // namespace

namespace {

// With Capitalise Keywords As You Type off the editor shows the words as
// they were typed (no style shows them in capitals); on again, the keywords
// show in capitals as the Code Appearance says.
TEST_F(AidsTest, KeywordsShowAsTypedWhenCapitalisingIsOff) {
  plat::ScintillaView* editor = plat::Scintilla(kCodeEditor);
  ASSERT_NE(editor, nullptr);
  auto capitalStyles = [editor] {
    int count = 0;
    for (int style = 0; style <= 8; ++style) count += editor->StyleGetCase(style) != 0 ? 1 : 0;
    return count;
  };
  ASSERT_TRUE(AutoCaps);
  EXPECT_GT(capitalStyles(), 0) << "keywords show in capitals";
  Menu(kCmdAutoCaps);
  ASSERT_FALSE(AutoCaps);
  EXPECT_EQ(capitalStyles(), 0);
  Menu(kCmdAutoCaps);
  EXPECT_GT(capitalStyles(), 0);
}

}  // namespace
