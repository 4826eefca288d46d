// Typing in the code editor: keywords in capitals, SUB names in their
// definition's spelling, block completion, auto-indent and comment marks.
#include "edit_fixture.h"

namespace {

using TypingAids = EditAidsTest;

TEST_F(TypingAids, KeywordBecomesCapitalsAtTheBlankAndOneUndoTakesItBack) {
  Type("print ");
  // The blank ends the word and so sets off the change; until then the word stays as typed.
  EXPECT_EQ(Text(), "PRINT ");
  ed->Undo();
  EXPECT_EQ(Text(), "print ");  // the typing stays, only the capitals go
  // Undo may leave the caret elsewhere. Typing on from the end must not capitalise the same word
  // again.
  ed->GotoPos(ed->GetLength());
  Type("x");
  EXPECT_EQ(Text(), "print x");
}

TEST_F(TypingAids, WordsInStringsAndCommentsAreNeverTouched) {
  Type("print \"print for\" ' print do\n");
  // The comment ends in "do", yet Enter neither capitalises it nor adds a closing LOOP.
  EXPECT_EQ(Text(), "PRINT \"print for\" ' print do\r\n");
  // SetText goes past the typing aids, so the words stay small until the whole-text pass runs.
  // That pass covers function names such as LEN too.
  SetText("if \"then\" then ' do\r\nx = len(\"loop\")");
  CapitaliseKeywordsNow();
  EXPECT_EQ(Text(), "IF \"then\" THEN ' do\r\nx = LEN(\"loop\")");
}

TEST_F(TypingAids, WordAtLineEndIsCapitalisedByEnterThenTheBlockIsCompleted) {
  Type("for i = 1 to 10\n");
  // The closing line takes its variable from the FOR line, and the caret waits on the indented
  // line between them.
  EXPECT_EQ(Text(), "FOR i = 1 TO 10\r\n  \r\nNEXT i");
  EXPECT_EQ(ed->GetCurrentPos(), ed->PositionFromLine(1) + 2);
  ed->Undo();  // the completion is one step
  EXPECT_EQ(Text(), "FOR i = 1 TO 10\r\n");
}

TEST_F(TypingAids, WithAutoCapsOffNothingIsRecasedButCapitaliseNowWorks) {
  AutoCaps = false;
  Type("print 1\n");
  EXPECT_EQ(Text(), "print 1\r\n");
  // This obeys AutoCaps, while the command further down is an explicit request and works without
  // it.
  RecaseEditedLine(0);
  EXPECT_EQ(Text(), "print 1\r\n");
  SetText("print x\r\nif x then end\r\n");
  CapitaliseKeywordsNow();
  EXPECT_EQ(Text(), "PRINT x\r\nIF x THEN END\r\n");
  // The four are print, if, then and end; x is no reserved word.
  EXPECT_EQ(StatusText(), "4 reserved words changed to capitals (Edit > Undo puts them back)");
  CapitaliseKeywordsNow();
  EXPECT_EQ(StatusText(), "All the reserved words were in capitals already");
  ed->Undo();
  EXPECT_EQ(Text(), "print x\r\nif x then end\r\n");  // one step for the whole pass
}

TEST_F(TypingAids, CapitaliseNowIsRefusedWhileTheProgramRuns) {
  SetText("print 1");
  RunState = kRunning;
  CapitaliseKeywordsNow();
  EXPECT_EQ(StatusText(), "Stop or pause the program first");
  EXPECT_EQ(Text(), "print 1");
  // A paused program still has RunState at kRunning, so both values decide whether the text may be
  // changed.
  Paused = true;
  CapitaliseKeywordsNow();
  EXPECT_EQ(Text(), "PRINT 1");
}

TEST_F(TypingAids, RecaseEditedLineCatchesWordsWithoutAFollowingCharacter) {
  SetText("x = 1\r\nprint len(a$)");
  // The last word has no character after it to set off the change, so the line is recased as a
  // whole.
  RecaseEditedLine(1);
  EXPECT_EQ(Text(), "x = 1\r\nPRINT LEN(a$)");
  RecaseEditedLine(5);  // beyond the last line: nothing, no crash
  RecaseEditedLine(-1);
}

TEST_F(TypingAids, SubNamesFollowTheirDefinition) {
  spellings["BLINK"] = "Blink";
  SetText("SUB Blink\r\nEND SUB\r\n");
  Type("blink ");
  EXPECT_EQ(Text(), "SUB Blink\r\nEND SUB\r\nBlink ");
  // The definition becomes BLINK: every call follows, as one undo step.
  SetText("SUB BLINK\r\nEND SUB\r\nBlink\r\nblink ' blink\r\nx = 1: bLink\r\n");
  spellings["BLINK"] = "BLINK";
  // OTHER has no spelling in the map and is passed over without harm.
  subsToRecase = {"BLINK", "OTHER"};
  FixNameCase();
  EXPECT_EQ(Text(), "SUB BLINK\r\nEND SUB\r\nBLINK\r\nBLINK ' blink\r\nx = 1: BLINK\r\n");
  // The three are one call on each line after END SUB. The name in the comment is left alone, and
  // the definition already matches.
  EXPECT_EQ(StatusText(), "3 calls changed to match the SUB / FUNCTION name (Edit > Undo puts them back)");
  EXPECT_EQ(known["BLINK"], "BLINK");
  EXPECT_TRUE(subsToRecase.empty());
  ed->Undo();
  EXPECT_EQ(Text(), "SUB BLINK\r\nEND SUB\r\nBlink\r\nblink ' blink\r\nx = 1: bLink\r\n");
}

TEST_F(TypingAids, KeywordCaseFollowsTheTypedWord) {
  AutoCaps = false;
  // Mixed case keeps the keyword's own spelling, while all small or all capitals is copied from
  // the typed word. With AutoCaps on, the result is capitals whatever was typed.
  EXPECT_EQ(KeywordCase("EndIf", "If"), "EndIf");
  EXPECT_EQ(KeywordCase("Next", "for"), "next");
  EXPECT_EQ(KeywordCase("Next", "FOR"), "NEXT");
  AutoCaps = true;
  EXPECT_EQ(KeywordCase("Loop", "do"), "LOOP");
}

struct BlockCase {
  const char* before;  // the text; the caret is at the end of its first line
  bool autoCaps;
  const char* after;   // after Enter
};

TEST_F(TypingAids, EnterAfterABlockOpener) {
  // Text after Then makes a one-line If without a closing line, but a comment there does not. A
  // following Case, Else or End Select at the opener's indent shows that the block already goes
  // on, so no closing line is added; a deeper Else does not count. Type needs a name after exactly
  // one blank. In a completed block a leading tab counts as two columns, while a plain line's tab
  // is copied as it is.
  const BlockCase cases[] = {
      {"do", false, "do\r\n  \r\nloop"},
      {"Do", false, "Do\r\n  \r\nLoop"},
      {"DO", false, "DO\r\n  \r\nLOOP"},
      {"do", true, "DO\r\n  \r\nLOOP"},
      {"  For i = 1 To 10", false, "  For i = 1 To 10\r\n    \r\n  Next i"},
      {"For n=1 To 3", false, "For n=1 To 3\r\n  \r\nNext n"},
      {"Sub Go(a)", false, "Sub Go(a)\r\n  \r\nEnd Sub"},
      {"Function F()", false, "Function F()\r\n  \r\nEnd Function"},
      {"While x < 3", false, "While x < 3\r\n  \r\nWend"},
      {"If x Then Print 1", false, "If x Then Print 1\r\n"},
      {"If x Then ' check", false, "If x Then ' check\r\n  \r\nEndIf"},
      {"If x = \"'\" Then", false, "If x = \"'\" Then\r\n  \r\nEndIf"},
      {"Select Case x", false, "Select Case x\r\n  \r\nEnd Select"},
      {"Select Case x\r\nCase 1", false, "Select Case x\r\n  \r\nCase 1"},
      {"Select Case x\r\n\r\nEnd Select", false, "Select Case x\r\n  \r\n\r\nEnd Select"},
      {"If x Then\r\nElse", false, "If x Then\r\n  \r\nElse"},
      {"If x Then\r\n  Else", false, "If x Then\r\n  \r\nEndIf\r\n  Else"},
      {"Type Point", false, "Type Point\r\n  \r\nEnd Type"},
      {"Type", false, "Type\r\n"},
      {"Type  Point", false, "Type  Point\r\n"},
      {"  x = 1", false, "  x = 1\r\n  "},
      {"\tx = 1", false, "\tx = 1\r\n\t"},
      {"\tDo", false, "\tDo\r\n    \r\n  Loop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    AutoCaps = c.autoCaps;
    SetText(c.before);
    // SetText leaves the caret at the end of the text, which is the wrong line in the cases with
    // several lines.
    ed->GotoPos(ed->GetLineEndPosition(0));
    Type("\n");
    EXPECT_EQ(Text(), c.after);
  }
}

TEST_F(TypingAids, AutoCompleteOffOnlyIndents) {
  AutoComplete = false;
  AutoCaps = false;
  SetText("  do");
  Type("\n");
  // The new line still takes over the two blanks of the line above, but no closing line is added.
  EXPECT_EQ(Text(), "  do\r\n  ");
}

TEST_F(TypingAids, NoAidChangesAReadOnlyEditor) {
  SetText("  do");
  ed->GotoPos(4);
  ed->SetReadOnly(true);
  // False tells the caller that no block was completed. The aids are called directly, since typing
  // would itself need a writable editor.
  EXPECT_FALSE(AutoCompleteBlock());
  AutoIndent();
  CommentSelectedLines(true);
  EXPECT_EQ(Text(), "  do");
}

TEST_F(TypingAids, CommentMarksOnSelectedLinesAreOneStepEach) {
  const std::string text = "  a = 1\r\n\r\nb = 2\r\nc = 3\r\n";
  SetText(text);
  ed->MarkerDefine(0, plat::sci::SC_MARK_CIRCLE);
  ed->MarkerAdd(2, 0);  // a breakpoint on b = 2 stays on its line
  ed->SetSel(0, ed->PositionFromLine(3));  // ends at the start of line 3: not included
  CommentSelectedLines(true);
  // The mark goes in after the indent, and the empty line gets none.
  EXPECT_EQ(Text(), "  'a = 1\r\n\r\n'b = 2\r\nc = 3\r\n");
  EXPECT_EQ(ed->MarkerNext(0, 1), 2);
  // The inserted marks have moved the positions, so the selection is worked out again.
  ed->SetSel(0, ed->PositionFromLine(3));
  CommentSelectedLines(false);
  EXPECT_EQ(Text(), text);
  ed->Undo();
  EXPECT_EQ(Text(), "  'a = 1\r\n\r\n'b = 2\r\nc = 3\r\n");
  ed->Undo();
  EXPECT_EQ(Text(), text);
  EXPECT_EQ(ed->MarkerNext(0, 1), 2);
  EXPECT_EQ(ed->MarkerNext(3, 1), -1);
  // A comment mark that is not at the indent stays.
  SetText("x = 1 ' note");
  ed->SetSel(0, 3);
  CommentSelectedLines(false);
  EXPECT_EQ(Text(), "x = 1 ' note");
}

TEST_F(TypingAids, CommentCommandsAreRefusedWhileTheProgramRuns) {
  SetText("a = 1");
  ed->SetSel(0, 5);
  RunState = kRunning;
  plat::Event e;
  e.kind = plat::EventKind::Menu;
  e.menu = kCmdMarkComments;
  // A refused command still counts as handled, so the event goes no further. The same event works
  // once the program is stopped.
  EXPECT_TRUE(HandleEditAidsEvent(e));
  EXPECT_EQ(StatusText(), "Pause or stop the program first");
  EXPECT_EQ(Text(), "a = 1");
  RunState = kStopped;
  EXPECT_TRUE(HandleEditAidsEvent(e));
  EXPECT_EQ(Text(), "'a = 1");
}

}  // namespace
