// The typed Scintilla wrapper: round trips of the messages the editor uses
// and notifications delivered while the call is still running.
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/scintilla_view.h"

#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

using namespace plat;

namespace {

// Drives a Scintilla editor through its typed wrapper and checks text, styling, searching, undo,
// notifications and lifetime. The fixture starts the platform layer, opens window 0, creates
// editor 13 in it and keeps a wrapper pointer that must not be used after the shutdown in
// TearDown. Edits go straight to the editor and the getters read the result back at once.
// Notifications arrive in a handler during the call, while context menus and dropped files are
// read from the event queue with WaitEvent. The tests outside the fixture start and shut down the
// layer themselves.
class Sci : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitPlatform());
    ASSERT_TRUE(OpenWindow(0, 0, 0, 600, 400, "Editor", WindowResizable));
    ASSERT_TRUE(CreateScintilla(13, 0, 24, 600, 376));
    ed = Scintilla(13);
    ASSERT_NE(ed, nullptr);
    ed->SetCodePage(sci::SC_CP_UTF8);
    ed->SetEolMode(sci::SC_EOL_CRLF);
    // With the container lexer, styling is left to the program, so no built-in lexer overwrites
    // the style bytes a test writes.
    ed->SetLexerContainer();
  }
  void TearDown() override { ShutdownPlatform(); }
  ScintillaView* ed = nullptr;
};

TEST_F(Sci, TextLinesAndPositions) {
  const std::string text = "PRINT \"h\xC3\xA9llo\"\r\nx = 1\r\n";
  SetControlText(13, text);
  EXPECT_EQ(ed->GetText(), text);
  EXPECT_EQ(GetControlText(13), text);
  EXPECT_EQ(ed->GetLength(), int(text.size()));
  // The final CR LF opens an empty third line, which counts.
  EXPECT_EQ(ed->GetLineCount(), 3);
  EXPECT_EQ(ed->PositionFromLine(1), 16);
  EXPECT_EQ(ed->LineFromPosition(17), 1);
  // The end position leaves out the line break, while GetLine returns the line with it.
  EXPECT_EQ(ed->GetLineEndPosition(1), 21);
  EXPECT_EQ(ed->GetLine(1), "x = 1\r\n");
  EXPECT_EQ(ed->GetTextRange(0, 5), "PRINT");
  EXPECT_EQ(ed->GetCharAt(0), 'P');
  EXPECT_EQ(ed->GetCharAt(8), 0xC3);           // bytes, not characters
  EXPECT_EQ(ed->PositionRelative(7, 2), 10);   // é is two bytes
  EXPECT_EQ(ed->GetTextRange(-5, 1000), text);  // clamped, no crash
  ed->SetSel(0, 5);
  EXPECT_EQ(ed->GetSelText(), "PRINT");
  EXPECT_EQ(ed->GetSelectionStart(), 0);
  EXPECT_EQ(ed->GetSelectionEnd(), 5);
  ed->GotoLine(1);
  EXPECT_EQ(ed->GetCurrentPos(), 16);
  ed->SetReadOnly(true);
  EXPECT_TRUE(ed->GetReadOnly());
  ed->ReplaceSel("ignored");
  EXPECT_EQ(ed->GetText(), text);
  ed->SetReadOnly(false);
  EXPECT_EQ(ed->GetLine(99), "");
}

// A NUL byte is text like any other: the text after it is set too, as one
// undo step, with the caret at the start.
TEST_F(Sci, TextHoldingANulByteIsSetWhole) {
  // The length is passed because construction from a plain literal would stop at the NUL.
  const std::string text("a\0b\r\nc\r\n", 8);
  ed->SetText("old");
  // Emptying the history leaves the next SetText as the only change that Undo can take back.
  ed->EmptyUndoBuffer();
  // The caret leaves 0 here, so finding it at 0 later shows that SetText moved it.
  ed->GotoPos(2);
  ed->SetText(text);
  EXPECT_EQ(ed->GetText(), text);
  EXPECT_EQ(ed->GetLineCount(), 3);
  EXPECT_EQ(ed->GetLine(0), std::string("a\0b\r\n", 5));
  EXPECT_EQ(ed->GetCurrentPos(), 0);
  ed->Undo();
  EXPECT_EQ(ed->GetText(), "old");
  // Redo brings back the text with the NUL, which the read-only check then expects to find
  // unchanged.
  ed->Redo();
  ed->SetReadOnly(true);
  ed->SetText("x");
  EXPECT_EQ(ed->GetText(), text);
  ed->SetReadOnly(false);
}

TEST_F(Sci, StylingMarkersAndIndicators) {
  ed->SetText("a = 1 ' note\r\nb\r\n");
  // Each SetStyling takes a length and a style and continues where the last one stopped: byte 0
  // gets style 0, bytes 1 to 3 style 6, 4 and 5 style 3, 6 to 11 style 1. The styled end is 1 + 3
  // + 2 + 6 = 12, just before the CR.
  ed->StartStyling(0);
  ed->SetStyling(1, 0);
  ed->SetStyling(3, 6);
  ed->SetStyling(2, 3);
  ed->SetStyling(6, 1);
  EXPECT_EQ(ed->GetStyleAt(0), 0);
  EXPECT_EQ(ed->GetStyleAt(2), 6);
  EXPECT_EQ(ed->GetStyleAt(4), 3);
  EXPECT_EQ(ed->GetStyleAt(7), 1);
  EXPECT_EQ(ed->GetEndStyled(), 12);

  ed->StyleSetFore(4, Rgb(0, 0, 200));
  EXPECT_EQ(ed->StyleGetFore(4), Rgb(0, 0, 200));
  ed->StyleSetBold(4, true);
  EXPECT_TRUE(ed->StyleGetBold(4));

  ed->MarkerDefine(0, sci::SC_MARK_CIRCLE);
  ed->MarkerDefine(3, sci::SC_MARK_SHORTARROW);
  EXPECT_GE(ed->MarkerAdd(1, 0), 0);
  EXPECT_GE(ed->MarkerAdd(1, 3), 0);
  EXPECT_EQ(ed->MarkerAdd(50, 0), -1);
  // The result has one bit per marker number: markers 0 and 3 give 1 + 8 = 9, and deleting marker
  // 3 leaves 1.
  EXPECT_EQ(ed->MarkerGet(1), (1 << 0) | (1 << 3));
  EXPECT_EQ(ed->MarkerNext(0, 1 << 0), 1);
  EXPECT_EQ(ed->MarkerNext(2, 1 << 0), -1);
  ed->MarkerDelete(1, 3);
  EXPECT_EQ(ed->MarkerGet(1), 1);
  ed->MarkerDeleteAll(0);
  EXPECT_EQ(ed->MarkerGet(1), 0);

  ed->IndicSetStyle(9, sci::INDIC_STRAIGHTBOX);
  ed->SetIndicatorCurrent(9);
  // The arguments are start and length, so bytes 2 to 4 are filled: 3 lies inside, 6 outside. Fill
  // and clear both act on the indicator chosen by SetIndicatorCurrent.
  ed->IndicatorFillRange(2, 3);
  EXPECT_EQ(ed->IndicatorValueAt(9, 3), 1);
  EXPECT_EQ(ed->IndicatorValueAt(9, 6), 0);
  ed->IndicatorClearRange(0, ed->GetLength());
  EXPECT_EQ(ed->IndicatorValueAt(9, 3), 0);

  ed->SetMarginType(0, sci::SC_MARGIN_NUMBER);
  ed->SetMarginWidth(1, 16);
  EXPECT_EQ(ed->GetMarginWidth(1), 16);
  // The pixel width depends on the font, so only its sign is checked.
  EXPECT_GT(ed->TextWidth(sci::STYLE_LINENUMBER, "_99999"), 0);
  ed->SetZoom(3);
  EXPECT_EQ(ed->GetZoom(), 3);
  ed->CallTipShow(0, "A = 5");
  EXPECT_TRUE(ed->CallTipActive());
  ed->CallTipCancel();
  EXPECT_FALSE(ed->CallTipActive());
}

TEST_F(Sci, TargetSearchAndUndoGrouping) {
  ed->SetText("Print print PRINTER print\r\n");
  ed->EmptyUndoBuffer();
  EXPECT_FALSE(ed->CanUndo());
  struct Case {
    int flags;
    int from;
    int expect;
  };
  // The four words start at 0, 6, 12 and 20. From 7, an unrestricted search stops at PRINTER (12),
  // while matching case or whole words skips it and reaches 20.
  for (const Case& c : {Case{0, 0, 0}, Case{sci::SCFIND_MATCHCASE, 0, 6}, Case{sci::SCFIND_MATCHCASE, 7, 20},
                        Case{sci::SCFIND_WHOLEWORD, 7, 20}, Case{0, 7, 12}}) {
    // A successful search shrinks the target to the match, so the range has to be set again before
    // the next one.
    ed->SetTargetRange(c.from, ed->GetLength());
    ed->SetSearchFlags(c.flags);
    EXPECT_EQ(ed->SearchInTarget("print"), c.expect) << c.flags << " from " << c.from;
  }
  // Backwards: a target whose end lies before its start.
  ed->SetTargetStart(ed->GetLength());
  // Searching down from the end finds the last match, at 20, rather than the one at 6.
  ed->SetTargetEnd(0);
  ed->SetSearchFlags(sci::SCFIND_MATCHCASE);
  EXPECT_EQ(ed->SearchInTarget("print"), 20);
  EXPECT_EQ(ed->SearchInTarget(""), -1);
  ed->SetTargetRange(0, ed->GetLength());
  EXPECT_EQ(ed->SearchInTarget("nothing"), -1);

  ed->SetTargetRange(0, ed->GetLength());
  ed->SetSearchFlags(sci::SCFIND_MATCHCASE);
  ASSERT_EQ(ed->SearchInTarget("print"), 6);
  // The return value is the length of the new text, and the target then spans it, 6 to 11. This
  // replacement is an undo step of its own, taken back by the second Undo below.
  EXPECT_EQ(ed->ReplaceTarget("PRINT"), 5);
  EXPECT_EQ(ed->GetTargetStart(), 6);
  EXPECT_EQ(ed->GetTargetEnd(), 11);

  ed->BeginUndoAction();
  ed->InsertText(0, "' one\r\n");
  ed->AppendText("' two\r\n");
  ed->EndUndoAction();
  EXPECT_TRUE(ed->CanUndo());
  ed->Undo();  // the grouped pair goes in one step
  EXPECT_EQ(ed->GetText(), "Print PRINT PRINTER print\r\n");
  ed->Undo();
  EXPECT_EQ(ed->GetText(), "Print print PRINTER print\r\n");
  ed->Redo();
  EXPECT_EQ(ed->GetText(), "Print PRINT PRINTER print\r\n");
}

// Notifications reach the handler at once, inside the message that caused
// them, and never go through the event queue.
TEST_F(Sci, NotificationsAreSynchronous) {
  std::vector<SciNotification> seen;
  ed->SetNotifyHandler([&](const SciNotification& n) { seen.push_back(n); });
  FlushEvents();
  // Six bytes with two line breaks go in at position 0, which gives the length and linesAdded
  // expected below.
  ed->SetText("a\r\nb\r\n");
  bool inserted = false;
  for (const SciNotification& n : seen)
    if (n.code == sci::SCN_MODIFIED && (n.modificationType & sci::SC_MOD_INSERTTEXT)) {
      inserted = true;
      EXPECT_EQ(n.position, 0);
      EXPECT_EQ(n.linesAdded, 2);
      EXPECT_EQ(n.length, 6);
    }
  EXPECT_TRUE(inserted);

  QWidget* top = detail::WindowWidget(0);
  // The window has to be exposed and active before the editor can take the focus for the simulated
  // key.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
  top->activateWindow();
  ed->SetFocus();
  ed->GotoPos(ed->GetLength());
  seen.clear();
  QTest::keyClick(detail::ControlWidget(13), Qt::Key_Z);
  bool charAdded = false;
  for (const SciNotification& n : seen)
    if (n.code == sci::SCN_CHARADDED && n.ch == 'z') charAdded = true;
  EXPECT_TRUE(charAdded);
  EXPECT_EQ(ed->GetText(), "a\r\nb\r\nz");

  ed->SetZoom(2);
  bool zoom = false;
  for (const SciNotification& n : seen) zoom = zoom || n.code == sci::SCN_ZOOM;
  EXPECT_TRUE(zoom);
  // Draining the queue until None covers everything since FlushEvents: neither SetText nor the
  // typed key may have posted a Change event.
  for (Event e = WaitEvent(0); e.kind != EventKind::None; e = WaitEvent(0))
    EXPECT_FALSE(e.kind == EventKind::Control && e.control == 13 && e.type == ControlEventType::Change);

  // The mouse handler can keep a context-menu request from Scintilla and post
  // its own event instead.
  ed->SetMouseHandler([](const SciMouse& m) {
    if (m.kind != SciMouse::ContextMenu) return false;
    Event e;
    e.kind = EventKind::Control;
    e.control = 13;
    e.window = 0;
    e.type = ControlEventType::ContextMenu;
    PostEvent(e);
    return true;
  });
  // The editor widget is a scroll area, and Qt delivers mouse, context-menu and drop events to its
  // viewport, so the test sends them there.
  QWidget* vp = static_cast<QAbstractScrollArea*>(detail::ControlWidget(13))->viewport();
  QContextMenuEvent cm(QContextMenuEvent::Mouse, QPoint(30, 5), vp->mapToGlobal(QPoint(30, 5)));
  QApplication::sendEvent(vp, &cm);
  bool asked = false;
  for (Event e = WaitEvent(0); e.kind != EventKind::None; e = WaitEvent(0))
    asked = asked || (e.kind == EventKind::Control && e.type == ControlEventType::ContextMenu);
  EXPECT_TRUE(asked);
  // The handler refers to the local vector, so it is removed while the vector still exists.
  ed->SetNotifyHandler(nullptr);

  // Files dropped on the editor: one event for its window, text untouched.
  EnableWindowDrop(0, true);
  std::string before = ed->GetText();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/tmp/a.bas"), QUrl::fromLocalFile("/tmp/b.bas")});
  // Qt announces a drag with an enter event before the drop. Both events only point to the mime
  // data, which must outlive them.
  QDragEnterEvent enter(QPoint(30, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &enter);
  QDropEvent drop(QPointF(30, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &drop);
  int drops = 0;
  for (Event e = WaitEvent(0); e.kind != EventKind::None; e = WaitEvent(0))
    if (e.kind == EventKind::FilesDropped) {
      ++drops;
      EXPECT_EQ(e.window, 0);
      EXPECT_EQ(e.text, "/tmp/a.bas\n/tmp/b.bas");
    }
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(ed->GetText(), before);
}

}  // namespace

namespace {

// Freeing an editor (alone, inside a container, or with its window) must cut
// its handlers off before the widget goes, and the layer can be started again.
TEST(SciLifetime, FreeingDetachesHandlersAndRestartWorks) {
  // Each round destroys the editor another way: 0 frees its container, 1 closes the window, 2
  // shuts the whole layer down. Starting again in the next round shows that nothing stale is left
  // behind.
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(InitPlatform());
    ASSERT_TRUE(OpenWindow(0, 0, 0, 400, 300, "Main", WindowResizable));
    ASSERT_TRUE(CreateContainer(1, 0, 0, 400, 300));
    OpenControlList(1);
    ASSERT_TRUE(CreateScintilla(13, 0, 0, 400, 300));
    // Closing the list ends the container's scope, so field 23 is not created inside it and is
    // still there in round 0 to receive the focus.
    CloseControlList();
    ASSERT_TRUE(CreateStringField(23, 0, 0, 10, 10, ""));
    QWidget* top = detail::WindowWidget(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    top->activateWindow();
    {
      auto calls = std::make_unique<int>(0);
      int* counter = calls.get();
      Scintilla(13)->SetNotifyHandler([counter](const SciNotification&) { ++*counter; });
      // The count is never negative here, so the handler returns false and the input still reaches
      // the editor.
      Scintilla(13)->SetMouseHandler([counter](const SciMouse&) { return ++*counter < 0; });
      Scintilla(13)->SetFocus();
      QTest::qWait(5);
      if (round == 0) FreeControl(1);  // the container with the editor in it
      else if (round == 1) CloseWindow(0);
      else ShutdownPlatform();
      // The handlers hold a raw pointer to this counter, so a late call during the focus change or
      // the wait would write to freed memory.
      calls.reset();                    // the handlers' state is gone now
      SetControlFocus(23);
      QTest::qWait(5);
    }
    EXPECT_EQ(Scintilla(13), nullptr);
    // Round 2 has already shut the layer down above.
    if (round < 2) ShutdownPlatform();
    EXPECT_FALSE(IsWindow(0));
  }
}

}  // namespace

namespace {

// Positions past the end of the text are held to it instead of aborting
// inside the editor component.
TEST(SciPositions, PositionsPastTheEndAreHeldToTheText) {
  ASSERT_TRUE(plat::InitPlatform());
  ASSERT_TRUE(plat::OpenWindow(0, 10, 10, 400, 300, "Main", plat::WindowResizable));
  plat::UseWindowControls(0);
  ASSERT_TRUE(plat::CreateScintilla(60, 0, 0, 300, 200));
  plat::ScintillaView& sci = *plat::Scintilla(60);
  sci.SetText("abc");
  // The text ends at 3, so the target collapses to 3..3 and the replacement appends X. Position 99
  // then becomes 4, which appends Y, and the deletion from 50 finds nothing to remove.
  sci.SetTargetRange(10, 20);
  sci.ReplaceTarget("X");
  sci.InsertText(99, "Y");
  sci.DeleteRange(50, 5);
  EXPECT_EQ(sci.GetText(), "abcXY");
  plat::ShutdownPlatform();
}

}  // namespace
