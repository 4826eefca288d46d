// The Find/Replace window: searching with each option, replacing one match
// and all of them, the kept selection range and the histories.
#include "edit_fixture.h"

namespace {

using plat::GetControlState;
using plat::GetControlText;
using plat::SetControlState;
using plat::SetControlText;

// Adds the Find/Replace window to the editor fixture. Tests fill in its controls and then call the
// search functions directly, or send a click where the event handling matters.
class FindReplace : public EditAidsTest {
 protected:
  void TearDown() override {
    // Closing stores the options in globals and needs the platform still running, so it comes
    // before the base TearDown. The next SetUp resets the find state.
    CloseFindWindow();
    EditAidsTest::TearDown();
  }
  // Opens the window and types a search (and replacement) into it.
  void Search(const std::string& find, const std::string& replace = "", bool withReplace = false) {
    // The window is opened first because opening can fill the search box from the selection; the
    // texts set afterwards replace that. The option boxes are left as they are.
    OpenFindReplace();
    ASSERT_TRUE(plat::IsWindow(kFindWindow));
    SetControlText(kFindCombo, find);
    SetControlText(kReplaceCombo, replace);
    SetControlState(kReplaceEnableBox, withReplace);
  }
  void Click(int control) { ClickIn(kFindWindow, control); }
  std::string Selected() const { return ed->GetTextRange(ed->GetSelectionStart(), ed->GetSelectionEnd()); }
};

TEST_F(FindReplace, SkippingCommentsAndStrings) {
  SetText("a = 1 ' x marks\r\n");
  // SetText leaves the caret at the end, so it is moved to the start to make the search run
  // forward over the whole text.
  ed->GotoPos(0);
  Search("x");
  SetControlState(kFindNoCommentsBox, 1);
  EXPECT_FALSE(FindInCode(false));
  EXPECT_EQ(GetControlText(kFindMessage), "Text not found...");
  EXPECT_EQ(StatusText(), "Find: \"x\" not found");

  SetText("a$ = \"x\" + x$ ' x\r\nx = 2\r\n");
  ed->GotoPos(0);
  SetControlState(kFindNoStringsBox, 1);
  ASSERT_TRUE(FindInCode(false));
  // The quoted x is at 6 and is skipped; the x of x$ is at 11. The next search passes the x in the
  // comment and lands on the second line.
  EXPECT_EQ(ed->GetSelectionStart(), 11);  // the x after the string, same line
  ASSERT_TRUE(FindInCode(false));
  EXPECT_EQ(ed->LineFromPosition(ed->GetSelectionStart()), 1);
  // The status bar counts lines from 1, the editor from 0.
  EXPECT_EQ(StatusText(), "Find: line 2");
  EXPECT_EQ(GetControlText(kFindMessage), "");
}

TEST_F(FindReplace, WrapRoundOrStopAtTheEnd) {
  SetText("x\r\ny\r\nx\r\n");
  // With a match already selected, the search goes on from beyond it. Otherwise it would find the
  // same x again and never reach the end.
  ed->SetSel(6, 7);  // the last x
  Search("x");
  SetControlState(kFindWrapBox, 0);
  EXPECT_FALSE(FindInCode(false));
  EXPECT_EQ(StatusText(), "Find: no more matches to the end (tick AutoWrap to go round)");
  EXPECT_EQ(GetControlText(kFindMessage),
            "Text not found... (no more matches this way; tick AutoWrap to go round)");
  ed->SetSel(0, 1);
  EXPECT_FALSE(FindInCode(true));
  EXPECT_EQ(StatusText(), "Find: no more matches before this point (tick AutoWrap to go round)");
  SetControlState(kFindWrapBox, 1);
  ed->SetSel(6, 7);
  ASSERT_TRUE(FindInCode(false));
  EXPECT_EQ(ed->GetSelectionStart(), 0);
  EXPECT_EQ(StatusText(), "Find: wrapped round to the other end");
  // The selection is now the first x at 0, so a backward search has nothing before it and goes
  // round to 6.
  ASSERT_TRUE(FindInCode(true));  // backwards from the first x wraps to the last
  EXPECT_EQ(ed->GetSelectionStart(), 6);
}

// One combination of the two options. Case alone leaves Count and Counter, whole words alone
// leaves Count and count, and both together leave Count.
struct FlagCase {
  bool matchCase, wholeWords;
  int matches;  // of "Count" in the text below
};

TEST_F(FindReplace, CaseAndWholeWordOptions) {
  const FlagCase cases[] = {{false, false, 4}, {true, false, 2}, {false, true, 2}, {true, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.matchCase) + std::to_string(c.wholeWords));
    // The text is put back for every case, because the replacement before has used up the matches.
    SetText("Count count Counter counted\r\n");
    Search("Count", "N", true);
    SetControlState(kFindCaseBox, c.matchCase);
    SetControlState(kFindWholeBox, c.wholeWords);
    ReplaceAllInCode();
    EXPECT_EQ(StatusText(), "Replace All: " + std::to_string(c.matches) + " replaced");
  }
  // Both boxes are still ticked from the last case, so both flags are expected.
  EXPECT_EQ(FindSearchFlags(), plat::sci::SCFIND_MATCHCASE | plat::sci::SCFIND_WHOLEWORD);
}

TEST_F(FindReplace, ReplaceFindsFirstThenReplacesEachSelectedMatch) {
  SetText("a = 1\r\nb = a + a\r\n");
  ed->GotoPos(0);
  Search("a", "zz", true);
  ReplaceInCode();  // nothing selected yet: only finds
  EXPECT_EQ(Text(), "a = 1\r\nb = a + a\r\n");
  EXPECT_EQ(ed->GetSelectionStart(), 0);
  ReplaceInCode();
  EXPECT_EQ(Text(), "zz = 1\r\nb = a + a\r\n");
  EXPECT_EQ(Selected(), "a");  // the next match
  // "zz = 1" and its CR LF take 8 characters and "b = " takes 4, so the next a is at 12. It has
  // moved on by one with the longer replacement.
  EXPECT_EQ(ed->GetSelectionStart(), 12);
  EXPECT_EQ(FindHistory.front(), "a");
  EXPECT_EQ(ReplaceHistory.front(), "zz");
}

TEST_F(FindReplace, ReplaceAllIsOneUndoStepAndNamesTheCount) {
  SetText("x = x + 1 ' x\r\nprint \"x\", x\r\n");
  Search("x", "total", true);
  Click(kReplaceAllButton);
  EXPECT_EQ(Text(), "total = total + 1 ' total\r\nprint \"total\", total\r\n");
  // Three on the first line and two on the second: comments and strings count too while their skip
  // boxes are unticked.
  EXPECT_EQ(StatusText(), "Replace All: 5 replaced");
  EXPECT_EQ(plat::GetWindowTitle(kFindWindow), "Find/Replace  -  5 replaced");
  ed->Undo();
  EXPECT_EQ(Text(), "x = x + 1 ' x\r\nprint \"x\", x\r\n");
  // A replacement that holds the search text does not loop.
  Search("x", "xx", true);
  ReplaceAllInCode();
  EXPECT_EQ(Text(), "xx = xx + 1 ' xx\r\nprint \"xx\", xx\r\n");
}

TEST_F(FindReplace, ReplaceAllKeepsBreakpointMarkersAlsoAfterUndo) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "x = x + " + std::to_string(i) + "\r\n";
  SetText(text);
  ed->MarkerDefine(0, plat::sci::SC_MARK_CIRCLE);
  // Takes in the first and last lines and two neighbours, so a marker lost, merged or shifted by a
  // line would show.
  const int marked[] = {0, 7, 8, 29};
  for (int line : marked) ed->MarkerAdd(line, 0);
  Search("x", "value", true);
  ReplaceAllInCode();
  EXPECT_EQ(StatusText(), "Replace All: 60 replaced");
  EXPECT_EQ(ed->GetLine(8), "value = value + 8\r\n");
  auto markedLines = [this] {
    std::vector<int> lines;
    // The mask 1 selects marker 0. Starting again at l + 1 avoids finding the same line for ever,
    // and a negative result ends the loop.
    for (int l = ed->MarkerNext(0, 1); l >= 0; l = ed->MarkerNext(l + 1, 1)) lines.push_back(l);
    return lines;
  };
  EXPECT_EQ(markedLines(), (std::vector<int>{0, 7, 8, 29}));
  ed->Undo();
  EXPECT_EQ(Text(), text);
  EXPECT_EQ(markedLines(), (std::vector<int>{0, 7, 8, 29}));
  // SetText emptied the undo buffer, so having nothing left after one Undo proves that all 60
  // replacements were a single step.
  EXPECT_FALSE(ed->CanUndo());
}

TEST_F(FindReplace, ReplaceIsRefusedWhileTheEditorIsReadOnly) {
  SetText("x");
  Search("x", "y", true);
  ed->SetReadOnly(true);
  ReplaceInCode();
  EXPECT_EQ(StatusText(), "Replace: stop or pause the program first");
  ReplaceAllInCode();
  EXPECT_EQ(StatusText(), "Replace All: stop or pause the program first");
  EXPECT_EQ(Text(), "x");
  // The test switched the editor to read-only itself, so the buttons have to be refreshed by hand.
  UpdateFindButtons();
  EXPECT_TRUE(plat::IsControlDisabled(kReplaceAllButton));
  ed->SetReadOnly(false);
  // "Replace with:" unticked: nothing happens.
  SetControlState(kReplaceEnableBox, 0);
  // Changing the box's state sends no event; the click lets the window disable the replacement
  // field.
  Click(kReplaceEnableBox);
  EXPECT_TRUE(plat::IsControlDisabled(kReplaceCombo));
  ReplaceAllInCode();
  EXPECT_EQ(Text(), "x");
}

TEST_F(FindReplace, SelectionOfSeveralLinesKeepsTheRangeForReplaceAll) {
  SetText("x1\r\nx2\r\nx3\r\nx4\r\nx5\r\n");
  // Runs from 4 to 16 and covers three whole lines, ending at the start of the fourth line after
  // the first.
  int start = ed->PositionFromLine(1), end = ed->PositionFromLine(4);
  ed->SetSel(start, end);
  OpenFindReplace();
  EXPECT_EQ(GetControlState(kFindSelectionBox), 1);
  EXPECT_FALSE(plat::IsControlDisabled(kFindSelectionBox));
  EXPECT_EQ(SearchRangeStart, start);
  EXPECT_EQ(SearchRangeEnd, end);
  SetControlText(kFindCombo, "x");
  SetControlText(kReplaceCombo, "yyy");
  SetControlState(kReplaceEnableBox, 1);
  ReplaceAllInCode();
  EXPECT_EQ(Text(), "x1\r\nyyy2\r\nyyy3\r\nyyy4\r\nx5\r\n");
  // Three replacements add two characters each, so the range end must move from 16 to 22. Left at
  // 16, it would cut off the last selected line in later searches.
  EXPECT_EQ(SearchRangeEnd, ed->PositionFromLine(4));  // still where the selected lines end
  // Find stays inside the kept range and wraps within it.
  SetControlText(kFindCombo, "yyy");
  // This is the last match in the range, so the next search must wrap to the range's start at 4,
  // not to the start of the text.
  ed->SetSel(ed->PositionFromLine(3), ed->PositionFromLine(3) + 3);
  ASSERT_TRUE(FindInCode(false));
  EXPECT_EQ(ed->GetSelectionStart(), start);
}

TEST_F(FindReplace, OneSelectedWordBecomesTheSearchText) {
  SetText("print count\r\n");
  ed->SetSel(6, 11);
  OpenFindReplace();
  EXPECT_EQ(GetControlText(kFindCombo), "count");
  EXPECT_EQ(GetControlState(kFindSelectionBox), 0);
  EXPECT_TRUE(plat::IsControlDisabled(kFindSelectionBox));
  // An end of 0 means that no range is kept: a selection within one line serves as search text
  // instead.
  EXPECT_EQ(SearchRangeEnd, 0);
}

TEST_F(FindReplace, ClosingDestroysTheWindowAndKeepsTheOptions) {
  SetText("abc\r\n");
  Search("b");
  SetControlState(kFindCaseBox, 1);
  SetControlState(kFindWrapBox, 0);
  plat::Event e;
  e.kind = plat::EventKind::Menu;
  e.window = kFindWindow;
  e.menu = kCmdFindWindowClose;  // Esc
  EXPECT_TRUE(HandleEditAidsEvent(e));
  EXPECT_FALSE(plat::IsWindow(kFindWindow));
  // The options and the search text are read from the controls before the window is destroyed.
  // That is why F3 still works below and the reopened window shows them again.
  EXPECT_TRUE(FindCase);
  EXPECT_FALSE(FindAutoWrap);
  EXPECT_EQ(FindText, "b");
  ed->GotoPos(0);
  RunFindNext(false);  // F3 with the window closed searches
  EXPECT_EQ(ed->GetSelectionStart(), 1);
  EXPECT_FALSE(plat::IsWindow(kFindWindow));
  OpenFindReplace();
  EXPECT_EQ(GetControlState(kFindCaseBox), 1);
  EXPECT_EQ(GetControlState(kFindWrapBox), 0);
  EXPECT_EQ(GetControlText(kFindCombo), "b");
}

TEST_F(FindReplace, FindNextWithNothingToSearchForOpensTheWindow) {
  SetText("abc");
  RunFindNext(false);
  EXPECT_TRUE(plat::IsWindow(kFindWindow));
  // Opening the window is not a search: the field is still empty, so a search reports this and
  // returns false.
  EXPECT_FALSE(FindInCode(false));
  EXPECT_EQ(StatusText(), "Find: nothing to search for");
}

TEST_F(FindReplace, HistoriesHoldFifteenDistinctEntriesNewestFirst) {
  std::vector<std::string> h;
  for (int i = 0; i < 20; ++i) h = PushHistoryText(h, "t" + std::to_string(i));
  // Twenty entries go in and the oldest five, t0 to t4, drop out.
  ASSERT_EQ(h.size(), 15u);
  EXPECT_EQ(h.front(), "t19");
  EXPECT_EQ(h.back(), "t5");
  // A text already in the list moves to the front instead of being added twice, so nothing drops
  // off the end.
  h = PushHistoryText(h, "t10");
  EXPECT_EQ(h.size(), 15u);
  EXPECT_EQ(h[0], "t10");
  EXPECT_EQ(h[1], "t19");
  EXPECT_EQ(std::count(h.begin(), h.end(), "t10"), 1);
  EXPECT_EQ(PushHistoryText(h, ""), h);
  // An empty entry already in the list is dropped, and entries are compared with case, so "A"
  // stays beside "a".
  EXPECT_EQ(PushHistoryText({"", "a", "A"}, "a"), (std::vector<std::string>{"a", "A"}));
}

TEST_F(FindReplace, SearchingFillsTheHistoryAndItsList) {
  SetText("one two");
  Search("one");
  FindInCode(false);
  SetControlText(kFindCombo, "two");
  FindInCode(false);
  EXPECT_EQ(FindHistory, (std::vector<std::string>{"two", "one"}));
  EXPECT_EQ(plat::CountControlItems(kFindCombo), 2);
  // Refilling the list after a search must not lose the text in the edit field.
  EXPECT_EQ(GetControlText(kFindCombo), "two");
}

}  // namespace
