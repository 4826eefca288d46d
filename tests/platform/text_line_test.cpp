// Rewriting one line of a multi-line editor in place: the other lines, the
// view and the caret stay, and the change comes back as no event.
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextBlock>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"

using namespace plat;

namespace {

// Checks that single lines of a multi-line editor can be replaced without disturbing the rest. The
// fixture fills a read-only editor with 300 numbered lines and empties the event queue, so that
// later counts see only what a test causes. Tests change the text through the platform calls and
// read the outcome both from there and from the Qt widget underneath: scroll position, caret and
// undo steps. The last test stands outside the fixture and checks a fresh read-only editor.
constexpr int kWindow = 1, kEditor = 18, kLines = 300;

class TextLine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitPlatform());
    ASSERT_TRUE(OpenWindow(kWindow, 10, 10, 400, 300, "Test", WindowResizable));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(detail::WindowWidget(kWindow)));
    ASSERT_TRUE(CreateTextEditor(kEditor, 0, 0, 380, 200, FieldReadOnly));
    std::string text;
    // The break goes before each line but the first, so the text ends without one and has exactly
    // 300 lines, not 301.
    for (int i = 0; i < kLines; ++i) text += (i ? "\n" : "") + Line(i);
    SetControlText(kEditor, text);
    QTest::qWait(5);
    FlushEvents();
  }
  void TearDown() override { ShutdownPlatform(); }

  static std::string Line(int i) { return "line " + std::to_string(i); }
  static QPlainTextEdit* Editor() { return static_cast<QPlainTextEdit*>(detail::ControlWidget(kEditor)); }
  // The vertical bar of a QPlainTextEdit counts lines, not pixels, so as long as no line wraps its
  // value is the index of the top line.
  static int Top() { return Editor()->verticalScrollBar()->value(); }
  static std::vector<std::string> Lines() {
    std::vector<std::string> out;
    std::string all = GetControlText(kEditor), cur;
    for (char c : all) {
      if (c == '\n') {
        out.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    // The piece after the last break is added even when empty, so an empty last line is counted
    // too.
    out.push_back(cur);
    return out;
  }
  // Events other than focus and window changes.
  static int ControlEvents() {
    int n = 0;
    // Counting also empties the queue, so the next call sees only newer events.
    for (Event e = WaitEvent(0); e.kind != EventKind::None; e = WaitEvent(0))
      if (e.kind == EventKind::Control && e.type != ControlEventType::Focus &&
          e.type != ControlEventType::LostFocus)
        ++n;
    return n;
  }
};

TEST_F(TextLine, OneLineChangesAndTheViewStays) {
  Editor()->verticalScrollBar()->setValue(120);
  ASSERT_EQ(Top(), 120);
  QTextCursor caret(Editor()->document()->findBlockByNumber(2));
  caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
  Editor()->setTextCursor(caret);
  Editor()->verticalScrollBar()->setValue(120);
  FlushEvents();

  struct Case {
    int line;
    std::string text, shown;
  };
  // The cases run in order on the same text. In the last one each CR and each LF becomes one
  // space, so CR LF leaves two and the line count stays at 300.
  const std::vector<Case> cases = {
      {5, "five rewritten", "five rewritten"},  // above the view
      {130, "in view", "in view"},
      {299, "last", "last"},                    // the last line, below the view
      {0, "", ""},                              // emptied
      {7, "two\r\nlines\rin\none", "two  lines in one"},
  };
  std::vector<std::string> expected;
  for (int i = 0; i < kLines; ++i) expected.push_back(Line(i));
  for (const Case& c : cases) {
    EXPECT_TRUE(ReplaceTextLine(kEditor, c.line, c.text)) << c.line;
    expected[c.line] = c.shown;
    EXPECT_EQ(ControlEvents(), 0) << "line " << c.line;
    EXPECT_EQ(Top(), 120) << "line " << c.line;
  }
  EXPECT_EQ(Lines(), expected);
  EXPECT_EQ(TextLineCount(kEditor), kLines);
  EXPECT_EQ(Editor()->textCursor().blockNumber(), 2) << "the caret stays";
  EXPECT_EQ(Editor()->textCursor().positionInBlock(), 3);
}

TEST_F(TextLine, MissingLinesAndControlsAreRefused) {
  EXPECT_FALSE(ReplaceTextLine(kEditor, -1, "x"));
  // Line numbers start at 0, so 300 is one past the last line.
  EXPECT_FALSE(ReplaceTextLine(kEditor, kLines, "x"));
  EXPECT_FALSE(ReplaceTextLine(99, 0, "x"));
  ASSERT_TRUE(CreateStringField(23, 0, 220, 100, 22, "field"));
  // A single-line field is refused as well, and its text stays as it was.
  EXPECT_FALSE(ReplaceTextLine(23, 0, "x"));
  EXPECT_EQ(GetControlText(23), "field");
  EXPECT_EQ(TextLineCount(kEditor), kLines);
  EXPECT_EQ(Lines()[kLines - 1], Line(kLines - 1));
}

TEST_F(TextLine, AskedForItTheViewShowsTheLine) {
  Editor()->verticalScrollBar()->setValue(0);
  ASSERT_TRUE(ReplaceTextLine(kEditor, 200, "far down", true));
  EXPECT_LE(Top(), 200);
  // The quotient is the number of rows that fit. With 13 rows, for example, the top line must lie
  // between 188 and 200.
  EXPECT_GT(Top(), 200 - Editor()->viewport()->height() / Editor()->fontMetrics().lineSpacing())
      << "the line is shown at the bottom of the view";
  QTest::qWait(5);
  const QRect r = Editor()->cursorRect(QTextCursor(Editor()->document()->findBlockByNumber(200)));
  EXPECT_GE(r.top(), 0);
  EXPECT_LE(r.bottom(), Editor()->viewport()->height());

  ASSERT_TRUE(ReplaceTextLine(kEditor, 10, "back up", true));
  EXPECT_EQ(Top(), 10);
  const int top = Top();
  ASSERT_TRUE(ReplaceTextLine(kEditor, 12, "already shown", true));
  EXPECT_EQ(Top(), top) << "a visible line needs no scrolling";
  EXPECT_EQ(ControlEvents(), 0);
}

// An editor that changes all the time (a console, a log) can drop its undo
// history; otherwise every replaced or trimmed line would be kept in it.
TEST_F(TextLine, WithoutUndoHistoryNoChangeIsKept) {
  // The fixture's editor is read-only and starts without a history, so it is switched on first to
  // have a step to drop.
  SetTextUndo(kEditor, true);
  ASSERT_TRUE(ReplaceTextLine(kEditor, 5, "kept for undo"));
  EXPECT_GT(Editor()->document()->availableUndoSteps(), 0);
  SetTextUndo(kEditor, false);
  EXPECT_EQ(Editor()->document()->availableUndoSteps(), 0);
  // Each turn appends one line and removes the first, so the count stays at 300 while all three
  // kinds of change are tried.
  for (int i = 0; i < 50; ++i) {
    ReplaceTextLine(kEditor, 5, "x" + std::to_string(i));
    AppendControlText(kEditor, "\nmore");
    RemoveFirstTextLines(kEditor, 1);
  }
  EXPECT_EQ(Editor()->document()->availableUndoSteps(), 0);
  EXPECT_EQ(TextLineCount(kEditor), kLines);
  // Switching the history back on records new changes again.
  SetTextUndo(kEditor, true);
  ReplaceTextLine(kEditor, 5, "again");
  EXPECT_GT(Editor()->document()->availableUndoSteps(), 0);
  EXPECT_EQ(ControlEvents(), 0);
}

}  // namespace

namespace {

// A read-only editor is a log: it keeps no undo history from the start.
TEST(LogEditor, ReadOnlyEditorsKeepNoUndoHistory) {
  ASSERT_TRUE(InitPlatform());
  ASSERT_TRUE(OpenWindow(0, 10, 10, 400, 300, "Main", WindowResizable));
  UseWindowControls(0);
  ASSERT_TRUE(CreateTextEditor(70, 0, 0, 300, 200, FieldReadOnly));
  // With a history, these appends would leave at least one undo step.
  for (int i = 0; i < 20; ++i) AppendControlText(70, "line\n");
  auto* editor = static_cast<QPlainTextEdit*>(detail::ControlWidget(70));
  EXPECT_EQ(editor->document()->availableUndoSteps(), 0);
  ShutdownPlatform();
}

}  // namespace
