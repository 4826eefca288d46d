#include "editor_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include "ide/ids.h"
#include "interp/run/runctl.h"

namespace {

TEST_F(EditorTest, TypedProgramIsColouredWithinATimerTick) {
  Ed().AddText("' blink\r\nx = &H10 + 2.5\r\nPRINT \"on\"; x\r\n");
  EditorTimerTick();
  EXPECT_EQ(LineStyles(0), std::vector<int>(7, kStyleComment));
  EXPECT_EQ(Ed().GetStyleAt(Ed().PositionFromLine(1)), kStyleNormal);        // x
  EXPECT_EQ(Ed().GetStyleAt(Ed().PositionFromLine(1) + 2), kStyleOperator);  // =
  EXPECT_EQ(Ed().GetStyleAt(Ed().PositionFromLine(1) + 4), kStyleNumber);    // &H10
  EXPECT_EQ(Ed().GetStyleAt(Ed().PositionFromLine(1) + 11), kStyleNumber);   // 2.5
  int line2 = Ed().PositionFromLine(2);
  EXPECT_EQ(Ed().GetStyleAt(line2), kStyleCommand);      // PRINT
  EXPECT_EQ(Ed().GetStyleAt(line2 + 6), kStyleString);   // "on"
  EXPECT_EQ(Ed().GetStyleAt(line2 + 10), kStyleOperator);  // ;
}

// Every line from one starting with /* to the next starting with */ is
// comment: no keyword colouring or capitals inside; a /* typed above code
// turns the lines below into comment, and taking it away gives them back.
TEST_F(EditorTest, BlockCommentsAreColouredAsComments) {
  SetEditorText(u"x = 1\n/* print these\nfor i = 1 to 3\n  */ next\nprint x\n");
  for (int line : {1, 2, 3}) {
    const std::vector<int> styles = LineStyles(line);
    EXPECT_EQ(styles, std::vector<int>(styles.size(), kStyleComment)) << line;
  }
  EXPECT_EQ(Ed().GetStyleAt(0), kStyleNormal);
  EXPECT_EQ(Ed().GetStyleAt(Ed().PositionFromLine(4)), kStyleCommand);
  // A /* that is not the line's first text, or not followed by a blank,
  // opens nothing (as the loader reads it).
  SetEditorText(u"x = 1 /* no\n/*no\nprint x\n");
  EXPECT_EQ(Ed().GetStyleAt(Ed().PositionFromLine(2)), kStyleCommand);

  SetEditorText(u"PRINT 1\nPRINT 2\n");
  Ed().GotoPos(0);
  Ed().AddText("/*\r\n");
  EditorTimerTick();
  EXPECT_EQ(Ed().GetStyleAt(Ed().PositionFromLine(1)), kStyleComment);
  EXPECT_EQ(Ed().GetStyleAt(Ed().PositionFromLine(2)), kStyleComment);
  Ed().GotoPos(Ed().PositionFromLine(2));
  Ed().AddText("*/\r\n");
  EditorTimerTick();
  EXPECT_EQ(Ed().GetStyleAt(Ed().PositionFromLine(2)), kStyleComment);
  EXPECT_EQ(Ed().GetStyleAt(Ed().PositionFromLine(3)), kStyleCommand);
  Ed().DeleteRange(0, 4);
  EditorTimerTick();
  EXPECT_EQ(Ed().GetStyleAt(Ed().PositionFromLine(0)), kStyleCommand);
}

TEST_F(EditorTest, ANewSubNameColoursEveryUseAfterATick) {
  SetEditorText(u"Blink\r\nx = 1\r\n");
  EXPECT_EQ(Ed().GetStyleAt(0), kStyleNormal);
  Ed().GotoPos(Ed().GetLength());
  Ed().AddText("SUB Blink\r\nEND SUB\r\n");
  EditorTimerTick();
  EXPECT_EQ(SubSpellings.at("BLINK"), "Blink");
  EXPECT_EQ(Ed().GetStyleAt(0), kStyleSubName);
  EXPECT_EQ(SubDefinitionLine.at("BLINK"), 2);
}

TEST_F(EditorTest, SubListSkipsKeywordsCsubAndDefinitionsAfterALabel) {
  SetEditorText(u"  sub Go(a)\nFUNCTION Twice%(n)\nCSUB Fast\nlbl: SUB Late\nSUB Print\nSUB go\n");
  EXPECT_EQ(SubSpellings.size(), 2u);
  EXPECT_EQ(SubSpellings.at("GO"), "Go");  // the first definition wins
  EXPECT_EQ(SubSpellings.at("TWICE%"), "Twice%");
  EXPECT_EQ(KnownSubSpellings.at("GO"), "Go");
}

TEST_F(EditorTest, LoadingLeavesNothingToUndoAndUndoingAnEditClearsTheMark) {
  SetEditorText(u"PRINT 1\r\n");
  SavedProgramText = GetCodeText();
  EXPECT_FALSE(Ed().CanUndo());
  Ed().GotoPos(0);
  Ed().AddText("x");
  EXPECT_TRUE(ProgramModified);
  EXPECT_NE(plat::GetWindowTitle(kMainWindow).find("untitled *  ["), std::string::npos);
  Ed().DeleteRange(0, 1);
  EXPECT_FALSE(ProgramModified);
  EXPECT_EQ(plat::GetWindowTitle(kMainWindow).find(" *"), std::string::npos);
}

TEST_F(EditorTest, CodeTextHasLfLineEndsWhateverTheEditorHolds) {
  Ed().SetText("a\r\nb\rc\nd");
  EXPECT_EQ(GetCodeText(), u"a\nb\nc\nd");
}

// Text copied or cut from the editor (Ctrl+C, Ctrl+X, Edit > Copy) goes to
// the clipboard with LF line ends; pasted back it has the editor's CR LF.
TEST_F(EditorTest, CopiedTextHasLfLineEnds) {
  QWidget* w = Ed().Widget();
  w->setFocus();
  const struct {
    const char* name;
    int key;
    int command;
  } ways[] = {{"Ctrl+C", Qt::Key_C, 0}, {"Ctrl+X", Qt::Key_X, 0}, {"Edit > Copy", 0, kCmdCopy}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    QGuiApplication::clipboard()->clear();
    SetEditorText(u"a = 1\r\nb = 2\r\n");
    Ed().SelectAll();
    if (way.key) ide_session::SendKey(w, way.key, Qt::ControlModifier);
    else Command(way.command);
    Pump();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "a = 1\nb = 2\n");
  }
  SetEditorText(u"");
  Ed().Paste();
  EXPECT_EQ(Ed().GetText(), "a = 1\r\nb = 2\r\n");
}

TEST_F(EditorTest, WholeLineSelection) {
  SetEditorText(u"a\r\nbb\r\nccc");
  SelectLines(1, 1);
  EXPECT_TRUE(IsWholeLineSelected(1));
  EXPECT_FALSE(IsWholeLineSelected(0));
  SelectLines(2, 0);  // upwards: caret at the start
  EXPECT_EQ(Ed().GetSelectionStart(), 0);
  EXPECT_EQ(Ed().GetSelectionEnd(), Ed().GetLength());
  EXPECT_EQ(Ed().GetCurrentPos(), 0);
  EXPECT_TRUE(IsWholeLineSelected(2) == false);
  SelectLines(2, 2);  // the last line runs to the text end
  EXPECT_TRUE(IsWholeLineSelected(2));
}

TEST_F(EditorTest, EditCommandsDoNothingWhileReadOnly) {
  SetEditorText(u"abc");
  Ed().SelectAll();
  Ed().SetReadOnly(true);
  EXPECT_TRUE(DoEditCommand(kCmdCut));
  EXPECT_EQ(GetCodeText(), u"abc");
  Ed().SetReadOnly(false);
  DoEditCommand(kCmdCut);
  EXPECT_EQ(GetCodeText(), u"");
  DoEditCommand(kCmdUndo);
  EXPECT_EQ(GetCodeText(), u"abc");
  EXPECT_FALSE(DoEditCommand(kCmdFindReplace));
}

TEST_F(EditorTest, MarginClicksSelectDeselectAndDoubleClickToggles) {
  SetEditorText(u"a = 1\r\nb = 2\r\nc = 3\r\n");
  std::vector<int> toggled;
  EditorHooks.toggleBreakpoint = [&](int line) { toggled.push_back(line); };
  plat::SciNotification click;
  click.code = plat::sci::SCN_MARGINCLICK;
  click.margin = 1;
  click.position = Ed().PositionFromLine(1);
  Ed().Notify(click);
  EXPECT_TRUE(IsWholeLineSelected(1));
  EXPECT_TRUE(LineDragActive);
  Ed().Notify(click);  // at once again: a double click
  EXPECT_EQ(toggled, std::vector<int>{2});
  EXPECT_FALSE(LineDragActive);
  // Shift+click from an anchor extends the selection over whole lines.
  LastMarginClickLine = -1;
  click.position = 0;
  Ed().Notify(click);
  LastMarginClickLine = -1;
  click.position = Ed().PositionFromLine(2);
  click.modifiers = plat::sci::SCMOD_SHIFT;
  Ed().Notify(click);
  EXPECT_EQ(Ed().GetSelectionStart(), 0);
  EXPECT_EQ(Ed().GetSelectionEnd(), Ed().PositionFromLine(3));
  // A single click on a line that alone is selected deselects it.
  SelectLines(1, 1);
  LastMarginClickLine = -1;
  click.modifiers = 0;
  click.position = Ed().PositionFromLine(1);
  Ed().Notify(click);
  EXPECT_FALSE(HasEditorSelection());
  EditorHooks.toggleBreakpoint = nullptr;
}

TEST_F(EditorTest, ProblemMarksComeAndGo) {
  SetEditorText(u"a = 1\r\n  PRNT 2\r\n");
  MarkProblemLine(2);
  EXPECT_TRUE(Ed().MarkerGet(1) & (1 << kMarkProblem));
  EXPECT_EQ(Ed().IndicatorValueAt(kIndicProblem, Ed().PositionFromLine(1) + 3), 1);
  EXPECT_EQ(Ed().IndicatorValueAt(kIndicProblem, Ed().PositionFromLine(1)), 0);
  MarkProblemLine(99);  // out of range: nothing
  ClearProblemMarks();
  EXPECT_EQ(Ed().MarkerGet(1), 0);
}

}  // namespace
