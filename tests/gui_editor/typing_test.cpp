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

// Typing over a selection is undone as the same typing elsewhere is: a
// word typed after Select All goes with one Undo, the replaced text coming
// back with it (never a lone first character left), and with Capitalise on
// the capitals are a step of their own, as they are elsewhere.
TEST_F(EditorTest, TypingOverASelectionIsUndoneAsTypingElsewhere) {
  QWidget* w = Ed().Widget();
  w->setFocus();
  const std::string before = "x = 1\r\n";
  // The texts each Undo leaves until the text before the typing is back.
  auto undoSteps = [&](bool overSelection, const std::string& typed) {
    SetEditorText(u"");
    TypeTicking(w, "x = 1\n");
    if (overSelection) ide_session::SendKey(w, Qt::Key_A, Qt::ControlModifier);
    ide_session::TickEditor();
    TypeTicking(w, typed);
    std::vector<std::string> steps;
    for (int n = 0; n < 20 && Ed().GetText() != before; ++n) {
      ide_session::SendKey(w, Qt::Key_Z, Qt::ControlModifier);
      const std::string now = Ed().GetText();
      // (Typed elsewhere, the text before it stays in front.)
      steps.push_back(!overSelection && now.rfind(before, 0) == 0 && now != before ? now.substr(before.size()) : now);
    }
    return steps;
  };
  for (bool caps : {true, false}) {
    AutoCaps = caps;
    for (const char* typed : {"print abc", "abc", "abc def", "if x then"}) {
      SCOPED_TRACE(std::string(typed) + (caps ? ", Capitalise" : ""));
      const std::vector<std::string> elsewhere = undoSteps(false, typed);
      EXPECT_EQ(undoSteps(true, typed), elsewhere);
    }
  }
  AutoCaps = true;
  EXPECT_EQ(undoSteps(true, "print abc"), (std::vector<std::string>{"PRINT ", "print ", before}));
  EXPECT_EQ(undoSteps(true, "abc"), std::vector<std::string>{before}) << "a word goes with one Undo";
}

}  // namespace
