// Key presses delivered to the editor widget, as the user types them.
#include <QWidget>

#include "editor_fixture.h"
#include "ide/ids.h"
#include "ide/settings.h"

namespace {

// Each character as a key press with no key code, as an input method sends it.
void TypeInto(QWidget* w, const std::string& text) {
  for (char c : text) {
    if (c == '\n')
      ide_session::SendKey(w, Qt::Key_Return, Qt::NoModifier, "\r");
    else
      ide_session::SendKey(w, 0, Qt::NoModifier, QString(QChar(c)));
  }
}

TEST_F(EditorTest, TypedKeysBecomeAColouredModifiedProgram) {
  QWidget* w = Ed().Widget();
  w->setFocus();
  TypeInto(w, "x = 1 ' one\nprint \"hi\"\n");
  EditorTimerTick();
  Text code = GetCodeText();
  // The text arrived with CR LF line ends inside the editor.
  EXPECT_NE(Ed().GetText().find("\r\n"), std::string::npos);
  EXPECT_NE(code.find(u"' one"), Text::npos);
  EXPECT_TRUE(ProgramModified);
  EXPECT_NE(plat::GetWindowTitle(kMainWindow).find(" *"), std::string::npos);
  EXPECT_EQ(Ed().GetStyleAt(0), kStyleNormal);
  EXPECT_EQ(Ed().GetStyleAt(2), kStyleOperator);
  EXPECT_EQ(Ed().GetStyleAt(4), kStyleNumber);
  EXPECT_EQ(Ed().GetStyleAt(6), kStyleComment);
  int line1 = Ed().PositionFromLine(1);
  EXPECT_EQ(Ed().GetStyleAt(line1), kStyleCommand);
  EXPECT_EQ(Ed().GetStyleAt(Ed().GetLineEndPosition(1) - 1), kStyleString);
}

// Each character as a key press ("\b" is Backspace), the editor's timer
// work after each one as between a user's keys.
void TypeTicking(QWidget* w, const std::string& text) {
  for (char c : text) {
    if (c == '\b')
      ide_session::SendKey(w, Qt::Key_Backspace);
    else
      TypeInto(w, std::string(1, c));
    ide_session::TickEditor();
  }
}

// A selection replaced by typing, Delete, Backspace, paste or Enter holds
// just what replaced it, with Capitalise and Auto Complete on or off: the
// aids change no text around it (the keyword typed last does not come back
// after Select All) and one Undo brings the replaced text back.
TEST_F(EditorTest, AReplacedSelectionHoldsJustWhatReplacedIt) {
  enum Select { kAll, kOneLeft, kTwoLeft };
  enum Action { kTypeX, kTypeBlank, kDelete, kBackspace, kPaste, kEnter };
  const struct {
    const char* typed;
    Select select;
    Action action;
    const char* expected;
  } cases[] = {
      {"print 1\nend", kAll, kTypeX, "x"},
      {"print 1\nend", kAll, kDelete, ""},
      {"print 1\nend", kAll, kBackspace, ""},
      {"print 1\nend", kAll, kPaste, "PRINT \"hi\""},
      {"print 1\nend", kAll, kEnter, "\r\n"},
      {"endx", kOneLeft, kTypeBlank, "end "},
      {"DO x", kTwoLeft, kEnter, "DO\r\n"},
      // LOOP typed took the completion's closing line; "LOO" no longer
      // closes, yet Select All gives nothing back outside the selection.
      {"DO\nLOOP\b", kAll, kTypeX, "x"},
  };
  QWidget* w = Ed().Widget();
  w->setFocus();
  for (bool caps : {true, false}) {
    for (bool complete : {true, false}) {
      for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        AutoCaps = caps;
        AutoComplete = complete;
        SetEditorText(u"");
        TypeTicking(w, c.typed);
        if (c.select == kAll) ide_session::SendKey(w, Qt::Key_A, Qt::ControlModifier);
        for (int n = c.select == kOneLeft ? 1 : c.select == kTwoLeft ? 2 : 0; n > 0; --n)
          ide_session::SendKey(w, Qt::Key_Left, Qt::ShiftModifier);
        ide_session::TickEditor();
        const std::string before = Ed().GetText();
        switch (c.action) {
          case kTypeX: TypeInto(w, "x"); break;
          case kTypeBlank: TypeInto(w, " "); break;
          case kDelete: ide_session::SendKey(w, Qt::Key_Delete); break;
          case kBackspace: ide_session::SendKey(w, Qt::Key_Backspace); break;
          case kPaste:
            plat::SetClipboardText("PRINT \"hi\"");
            ide_session::SendKey(w, Qt::Key_V, Qt::ControlModifier);
            break;
          case kEnter: TypeInto(w, "\n"); break;
        }
        ide_session::TickEditor();
        const std::string what = "case " + std::to_string(i) + (caps ? ", Capitalise" : "") +
                                 (complete ? ", Auto Complete" : "");
        EXPECT_EQ(Ed().GetText(), c.expected) << what;
        ide_session::SendKey(w, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Ed().GetText(), before) << what << ": one Undo";
      }
    }
  }
}

}  // namespace
