// Key presses delivered to the editor widget, as the user types them.
#include <QWidget>

#include "editor_fixture.h"
#include "ide/ids.h"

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

}  // namespace
